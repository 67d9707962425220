// One instalment of the reais calculation of a foreign-currency operation.

#include "TParcelaReal.h"

// Builds the table that ties fifteen names to members of TParcelaReal: the fourteen common
// instalment fields and ultimaParcela.
TParcelaReal::TParcelaReal()
{
    LimparDados();
}

const TDescricaoElemento& TParcelaReal::Descricao() const
{
    using S = TParcelaReal;
    // Being static, the table is filled once and outlives each instalment, so the returned
    // reference stays valid after the object is gone. ultimaParcela is entered with Texto, unlike
    // indUltimaParcela in TDadosReais, which uses Campo with "0,00" and an empty text.
    static const TDescricaoElemento d{
        {
            Dinheiro("compensacaoParcelaMP252", &S::FcompensacaoParcelaMP252),
            Texto("cpf", &S::Fcpf),
            Dinheiro("custoParcela", &S::FcustoParcela),
            Texto("dataRecebimentoParcela", &S::FdataRecebimentoParcela),
            Dinheiro("ganhoCapital1Parcela", &S::FganhoCapital1Parcela),
            Dinheiro("ganhoCapital2Parcela", &S::FganhoCapital2Parcela),
            Dinheiro("ganhoCapital3Parcela", &S::FganhoCapital3Parcela),
            Dinheiro("impostoDevidoParcela", &S::FimpostoDevidoParcela),
            Dinheiro("impostoPagoParcela", &S::FimpostoPagoParcela),
            Texto("numeroItem", &S::FnumeroItem),
            Texto("numeroOrdem", &S::FnumeroOrdem),
            Dinheiro("recebidoParcela", &S::FrecebidoParcela),
            Dinheiro("reducaoParcela", &S::FreducaoParcela),
            Dinheiro("reducaoParcelaMP252", &S::FreducaoParcelaMP252),
            Texto("ultimaParcela", &S::FultimaParcela),
        },
        {},
    };
    return d;
}
