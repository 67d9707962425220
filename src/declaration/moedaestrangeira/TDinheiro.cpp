// One foreign currency held in cash, with its disposals (an item of "especie").

#include "TDinheiro.h"

TEspecie::TEspecie()
{
    LimparDados();
}

const TDescricaoElemento& TEspecie::Descricao() const
{
    static const TDescricaoElemento d{
        {},
        {
            "dadoEspecie",
            "colecaoParcelaEspecie",
        },
    };
    return d;
}

TMOBase* TEspecie::SubElemento(int indice)
{
    switch (indice) {
    case 0: return &FDadosEspecie;
    case 1: return &FParcelasEspecie;
    default: return nullptr;
    }
}
