/*
 * Gives both kinds of instalment their fourteen common fields and one way to describe them.
 * Descricao joins the common entries with those that the derived class returns from
 * AtributosProprios, then keeps the result for later calls. A derived class therefore adds only
 * its own fields and their entries.
 */
#pragma once
// What an instalment of the foreign-currency and of the reais calculation of a foreign-currency
// operation share.
//
// The derived class clears itself on construction (its own fields exist only then).
// TSelf provides `static std::vector<TAtributo> AtributosProprios()` (its other attributes).

#include <declaration/AtributosEmOrdem.h>
#include <declaration/TMOBase.h>

// TSelf is the deriving class itself, as in TParcelaME : TParcelaBase<TParcelaME>. This lets the
// base call a static function of the derived class without a virtual call.
template <class TSelf>
class TParcelaBase : public TMOSecao<TSelf>
{
    using B = TParcelaBase;

public:
    const TDescricaoElemento& Descricao() const final
    {
        // Each TSelf has its own copy of this static, because each instantiation of the template
        // is a separate class. For TParcelaME the table joins 14 common entries and 3 of its own,
        // 17 in all; for TParcelaReal it joins 14 and 1, making 15. AtributosProprios is called
        // only while the table is first built, so its result must not depend on later state.
        static const TDescricaoElemento d{AtributosEmOrdem(
            {
                Dinheiro("compensacaoParcelaMP252", &B::FcompensacaoParcelaMP252),
                Texto("cpf", &B::Fcpf),
                Dinheiro("custoParcela", &B::FcustoParcela),
                Texto("dataRecebimentoParcela", &B::FdataRecebimentoParcela),
                Dinheiro("ganhoCapital1Parcela", &B::FganhoCapital1Parcela),
                Dinheiro("ganhoCapital2Parcela", &B::FganhoCapital2Parcela),
                Dinheiro("ganhoCapital3Parcela", &B::FganhoCapital3Parcela),
                Dinheiro("impostoDevidoParcela", &B::FimpostoDevidoParcela),
                Dinheiro("impostoPagoParcela", &B::FimpostoPagoParcela),
                Texto("numeroItem", &B::FnumeroItem),
                Texto("numeroOrdem", &B::FnumeroOrdem),
                Dinheiro("recebidoParcela", &B::FrecebidoParcela),
                Dinheiro("reducaoParcela", &B::FreducaoParcela),
                Dinheiro("reducaoParcelaMP252", &B::FreducaoParcelaMP252),
            },
            TSelf::AtributosProprios())};
        return d;
    }

    MO_TEXTO(compensacaoParcelaMP252)
    MO_TEXTO(cpf)
    MO_TEXTO(custoParcela)
    MO_TEXTO(dataRecebimentoParcela)
    MO_TEXTO(ganhoCapital1Parcela)
    MO_TEXTO(ganhoCapital2Parcela)
    MO_TEXTO(ganhoCapital3Parcela)
    MO_TEXTO(impostoDevidoParcela)
    MO_TEXTO(impostoPagoParcela)
    MO_TEXTO(numeroItem)
    MO_TEXTO(numeroOrdem)
    MO_TEXTO(recebidoParcela)
    MO_TEXTO(reducaoParcela)
    MO_TEXTO(reducaoParcelaMP252)
};
