// The sales of foreign currency held in cash, one item per currency ("especie").

#include "TDinheiros.h"

TEspecies::TEspecies()
{
    LimparDados();
}

const TDescricaoElemento& TEspecies::Descricao() const
{
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens", "serpro.ppgd.irpf.moedaestrangeira.especie.ItemDadosEspecie"),
        },
        {},
        true,
    };
    return d;
}
