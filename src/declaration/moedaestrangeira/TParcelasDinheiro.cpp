// The disposals of a foreign currency held in cash ("colecaoParcelaEspecie").

#include "TParcelasDinheiro.h"

TParcelasEspecie::TParcelasEspecie()
{
    LimparDados();
}

const TDescricaoElemento& TParcelasEspecie::Descricao() const
{
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens", "serpro.ppgd.irpf.moedaestrangeira.especie.ParcelaEspecie"),
        },
        {},
    };
    return d;
}
