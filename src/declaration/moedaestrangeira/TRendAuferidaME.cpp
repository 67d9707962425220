// One foreign-currency operation tied to income earned in foreign currency (an item of
// "rendAuferidosMoedaEstrangeira").

#include "TRendAuferidaME.h"

TRendAuferidaME::TRendAuferidaME()
{
    LimparDados();
}

const TDescricaoElemento& TRendAuferidaME::Descricao() const
{
    static const TDescricaoElemento d{
        {},
        {
            "identificacao",
            "dadoME",
            "colecaoParcelaApuracaoME",
        },
    };
    return d;
}

TMOBase* TRendAuferidaME::SubElemento(int indice)
{
    switch (indice) {
    case 0: return &FIdentificacao;
    case 1: return &FDadosME;
    case 2: return &FParcelasME;
    default: return nullptr;
    }
}
