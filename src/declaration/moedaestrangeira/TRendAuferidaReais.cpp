// One foreign-currency operation tied to income earned in reais (an item of "rendAuferidosReais").

#include "TRendAuferidaReais.h"

TRendAuferidaReais::TRendAuferidaReais()
{
    LimparDados();
}

const TDescricaoElemento& TRendAuferidaReais::Descricao() const
{
    static const TDescricaoElemento d{
        {},
        {
            "identificacao",
            "dadoReais",
            "colecaoParcelaApuracaoReais",
        },
    };
    return d;
}

TMOBase* TRendAuferidaReais::SubElemento(int indice)
{
    switch (indice) {
    case 0: return &FIdentificacao;
    case 1: return &FDadosReais;
    case 2: return &FParcelasReais;
    default: return nullptr;
    }
}
