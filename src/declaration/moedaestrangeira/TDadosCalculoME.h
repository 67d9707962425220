#pragma once
// What the calculation data in foreign currency and in reais of a foreign-currency operation
// share.
//
// The derived class clears itself on construction (its own fields exist only then).
// TSelf provides `static constexpr const char* ALIENACAO_AUSENTE` (the sale value when the file
// lacks it) and `static std::vector<TAtributo> AtributosProprios()` (its other attributes).

#include <declaration/AtributosEmOrdem.h>
#include <declaration/TMOBase.h>

template <class TSelf>
class TDadosCalculoME : public TMOSecao<TSelf>
{
    using B = TDadosCalculoME;

public:
    const TDescricaoElemento& Descricao() const final
    {
        static const TDescricaoElemento d{AtributosEmOrdem(
            {
                Campo("alienacao", &B::Falienacao, "0,00", TSelf::ALIENACAO_AUSENTE),
                Dinheiro("aquisicao", &B::Faquisicao),
                Dinheiro("compensacaoMP252", &B::FcompensacaoMP252),
                Texto("cpf", &B::Fcpf),
                Dinheiro("ganhoCapital1", &B::FganhoCapital1),
                Dinheiro("ganhoCapital2", &B::FganhoCapital2),
                Dinheiro("ganhoCapital3", &B::FganhoCapital3),
                Texto("numeroItem", &B::FnumeroItem),
                Dinheiro("reducao7713", &B::Freducao7713),
                Dinheiro("reducaoMP252", &B::FreducaoMP252),
                Dinheiro("totalCustoParcelas", &B::FtotalCustoParcelas),
                Dinheiro("totalImpostoDevido", &B::FtotalImpostoDevido),
                Dinheiro("totalImpostoDevido2", &B::FtotalImpostoDevido2),
                Dinheiro("totalImpostoPago", &B::FtotalImpostoPago),
                Dinheiro("totalImpostoPagoExteriorPassivelCompensacao",
                         &B::FtotalImpostoPagoExteriorPassivelCompensacao),
                Dinheiro("totalRecebidoParcelas", &B::FtotalRecebidoParcelas),
                Dinheiro("totalReducao", &B::FtotalReducao),
            },
            TSelf::AtributosProprios())};
        return d;
    }

    MO_TEXTO(alienacao)
    MO_TEXTO(aquisicao)
    MO_TEXTO(compensacaoMP252)
    MO_TEXTO(cpf)
    MO_TEXTO(ganhoCapital1)
    MO_TEXTO(ganhoCapital2)
    MO_TEXTO(ganhoCapital3)
    MO_TEXTO(numeroItem)
    MO_TEXTO(reducao7713)
    MO_TEXTO(reducaoMP252)
    MO_TEXTO(totalCustoParcelas)
    MO_TEXTO(totalImpostoDevido)
    MO_TEXTO(totalImpostoDevido2)
    MO_TEXTO(totalImpostoPago)
    MO_TEXTO(totalImpostoPagoExteriorPassivelCompensacao)
    MO_TEXTO(totalRecebidoParcelas)
    MO_TEXTO(totalReducao)
};
