// Rural revenue and expenses abroad.

#include "TReceitasDespesasExt.h"

TReceitasDespesasExt::TReceitasDespesasExt()
{
    LimparDados();
}

const TDescricaoElemento& TReceitasDespesasExt::Descricao() const
{
    static const TDescricaoElemento d{{
        Fixo("tipoItens", "serpro.ppgd.irpf.atividaderural.exterior.ReceitaDespesa"),
        Dinheiro("totais", &TReceitasDespesasExt::FTotais),
    }};
    return d;
}

void TReceitasDespesasExt::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // Taken before the base load, which may overwrite the member. With a total of "10,00" held, an
    // element lacking the attribute leaves "10,00", while one that has it, even with empty text,
    // keeps what the base load stored.
    const QString antes = FTotais;
    TColecao::CarregarDados(elemento, contexto);
    if (!elemento.attribute("totais"))
        FTotais = antes;
}

QString TReceitasDespesasExt::RetornarXml() const
{
    return TMOBase::RetornarXml("receitasDespesas");
}
