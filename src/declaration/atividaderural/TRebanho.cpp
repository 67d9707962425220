// The movement of one kind of herd in a year.

#include "TRebanho.h"

// Holds one kind of herd's movement; the kind is the element's name, not an attribute, so it is
// cleared and read apart from the described fields.
TRebanho::TRebanho()
{
    LimparDados();
}

const TDescricaoElemento& TRebanho::Descricao() const
{
    using T = TRebanho;
    static const TDescricaoElemento d{{
        Dinheiro("aquisicoesAno", &T::FAquisicoesAno),
        Dinheiro("consumo", &T::FConsumo),
        Dinheiro("estoqueFinal", &T::FEstoqueFinal),
        Dinheiro("estoqueInicial", &T::FEstoqueInicial),
        Campo("nascidosAno", &T::FNascidosAno, "0,00", ""),
        Dinheiro("vendas", &T::FVendas),
    }};
    return d;
}

void TRebanho::LimparDados()
{
    TMOSecao::LimparDados();
    FTipo.clear();
}

void TRebanho::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // TMovimentacaoRebanho writes the element back under this name, or as "item" when it is empty.
    FTipo = QString::fromUtf8(elemento.name());
    TMOSecao::CarregarDados(elemento, contexto);
}
