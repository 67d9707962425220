// Data of a foreign currency held in cash: country and currency ("dadoEspecie").

#include "TDadosDinheiro.h"

TDadosEspecie::TDadosEspecie()
{
    LimparDados();
}

const TDescricaoElemento& TDadosEspecie::Descricao() const
{
    using S = TDadosEspecie;
    static const TDescricaoElemento d{
        {
            Texto("cpf", &S::Fcpf),
            Dinheiro("ganhoCapital", &S::FganhoCapital),
            Dinheiro("imposto", &S::Fimposto),
            Texto("nomeMoeda", &S::FnomeMoeda),
            Texto("numeroItem", &S::FnumeroItem),
            Texto("pais", &S::Fpais),
        },
        {},
    };
    return d;
}
