// One mixed foreign-currency operation, income earned partly in reais and partly in foreign
// currency (an item of "rendAuferidosReaisMoedaEstrangeira").

#include "TRendAuferidaReaisME.h"

// Describes a mixed operation purely through seven child elements, with no attributes of its own.
// Descricao names the children and SubElemento returns the object for each position.
TRendAuferidaReaisME::TRendAuferidaReaisME()
{
    LimparDados();
}

const TDescricaoElemento& TRendAuferidaReaisME::Descricao() const
{
    static const TDescricaoElemento d{
        {},
        {
            "identificacao",
            "dadoReais",
            "dadoME",
            "dadoConsolidadoReaisME",
            "colecaoParcelaApuracaoReais",
            "colecaoParcelaApuracaoME",
            "colecaoDadoConsolidadoReaisME",
        },
    };
    return d;
}

TMOBase* TRendAuferidaReaisME::SubElemento(int indice)
{
    // Data sections come first and lists last, so the indexes differ from those of the simple
    // operations: "colecaoParcelaApuracaoReais" is 4 here but 2 in TRendAuferidaReais.
    switch (indice) {
    case 0: return &FIdentificacao;
    case 1: return &FDadosReais;
    case 2: return &FDadosME;
    case 3: return &FDadosConsolidados;
    case 4: return &FParcelasReais;
    case 5: return &FParcelasME;
    case 6: return &FColecaoDadosConsolidados;
    default: return nullptr;
    }
}
