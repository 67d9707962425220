// The instalments received of a capital-gains sale, month by month, with their totals.

#include "TcolCPGC.h"

// Ties the totals of the instalment list to their XML attributes; the items themselves are TCPGC
// objects held by the collection base.
TcolCPGC::TcolCPGC()
{
    LimparDados();
}

const TDescricaoElemento& TcolCPGC::Descricao() const
{
    using S = TcolCPGC;
    // A "percentualDiferimento" missing from the file becomes "0,00", with two decimals, while the
    // other default is "0,0".
    static const TDescricaoElemento d{
        {
            Campo("percentualDiferimento", &S::FPercentualDiferimento, "0,0", "0,00"),
            Fixo("tipoItens", "serpro.ppgd.irpf.gcap.alienacao.ParcelaAlienacao"),
            Dinheiro("totalGanhoCapital", &S::FTotalGanhoCapital),
            Dinheiro("totalImpostoAposComp", &S::FTotalImpostoAposComp),
            Dinheiro("totalImpostoDevido", &S::FTotalImpostoDevido),
            Dinheiro("totalImpostoPago", &S::FTotalImpostoPago),
            Dinheiro("totalImpostoRendaFonte", &S::FTotalImpostoRendaFonte),
            Dinheiro("totalValorRecebido", &S::FTotalValorRecebido),
        },
        {},
    };
    return d;
}
