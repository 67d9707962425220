// One instalment of the foreign-currency calculation of a foreign-currency operation.

#include "TParcelaME.h"

// Builds the table that ties seventeen names to members of TParcelaME. Fourteen are the fields
// common to both kinds of instalment; cotacaoDolar, ganhoCapital1Real and totalReducaoParcela are
// particular to this one.
TParcelaME::TParcelaME()
{
    LimparDados();
}

const TDescricaoElemento& TParcelaME::Descricao() const
{
    using S = TParcelaME;
    // The names stand in character order, with the three particular ones placed among the common
    // ones: ganhoCapital1Real follows ganhoCapital1Parcela because "P" sorts before "R". Entries
    // are given member pointers, so the same table can describe any instalment.
    static const TDescricaoElemento d{
        {
            Dinheiro("compensacaoParcelaMP252", &S::FcompensacaoParcelaMP252),
            Dinheiro("cotacaoDolar", &S::FcotacaoDolar),
            Texto("cpf", &S::Fcpf),
            Dinheiro("custoParcela", &S::FcustoParcela),
            Texto("dataRecebimentoParcela", &S::FdataRecebimentoParcela),
            Dinheiro("ganhoCapital1Parcela", &S::FganhoCapital1Parcela),
            Dinheiro("ganhoCapital1Real", &S::FganhoCapital1Real),
            Dinheiro("ganhoCapital2Parcela", &S::FganhoCapital2Parcela),
            Dinheiro("ganhoCapital3Parcela", &S::FganhoCapital3Parcela),
            Dinheiro("impostoDevidoParcela", &S::FimpostoDevidoParcela),
            Dinheiro("impostoPagoParcela", &S::FimpostoPagoParcela),
            Texto("numeroItem", &S::FnumeroItem),
            Texto("numeroOrdem", &S::FnumeroOrdem),
            Dinheiro("recebidoParcela", &S::FrecebidoParcela),
            Dinheiro("reducaoParcela", &S::FreducaoParcela),
            Dinheiro("reducaoParcelaMP252", &S::FreducaoParcelaMP252),
            Dinheiro("totalReducaoParcela", &S::FtotalReducaoParcela),
        },
        {},
    };
    return d;
}
