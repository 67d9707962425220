// One month of the yearly account block.

#include "TContasAnoMes.h"

#include "TContasAno.h"

TContasAnoMes::TContasAnoMes()
{
    LimparDados();
    FTipoItens.clear();   // a month made here has no item class until it is cleared or read
}

const TDescricaoElemento& TContasAnoMes::Descricao() const
{
    using T = TContasAnoMes;
    static const TDescricaoElemento d{
        {
            Texto("nomeMes", &T::FNomeMes),
            Campo("tipoItens", &T::FTipoItens, "serpro.ppgd.irpf.rendpf.Conta", ""),
            Dinheiro("totalRendTrabNaoAssPF", &T::FTotalRendTrabNaoAssPF),
        },
        {},
        true};
    return d;
}

void TContasAnoMes::CarregarMes(pugi::xml_node elemento, TContextoCarga& contexto, int posicao)
{
    const int antes = Count();
    CarregarDados(elemento, contexto);
    const QString nome = QString::fromUtf8(NomeMesDeclaracao(posicao));
    for (int i = antes; i < Count(); ++i)
        Items(i).FNomeMes = nome;
}
