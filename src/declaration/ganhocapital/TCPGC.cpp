// One instalment received of a capital-gains sale (an item of "colecaoParcelaAlienacao").

#include "TCPGC.h"

TCPGC::TCPGC()
{
    // Gives a new instalment its cleared values before anything is read into it.
    LimparDados();
}

const TDescricaoElemento& TCPGC::Descricao() const
{
    using S = TCPGC;
    // The nature code, month and item number are text; the other six rows are amounts. The empty
    // second list means that an instalment has no child elements.
    static const TDescricaoElemento d{
        {
            Texto("codNatureza", &S::FCodNatureza),
            Dinheiro("ganhoCapital", &S::FGanhoCapital),
            Dinheiro("impostoAposComp", &S::FImpostoAposComp),
            Dinheiro("impostoDevido", &S::FImpostoDevido),
            Dinheiro("impostoPago", &S::FImpostoPago),
            Dinheiro("impostoRendaFonte", &S::FImpostoRendaFonte),
            Texto("mesRecebimento", &S::FMesRecebimento),
            Texto("numeroItem", &S::FNumeroItem),
            Dinheiro("valorRecebido", &S::FValorRecebido),
        },
        {},
    };
    return d;
}
