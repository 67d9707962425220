// One kind of share or quota sold, with its quantity (an item of "colGCapQuota").

#include "TQuota.h"

TQuota::TQuota()
{
    LimparDados();
}

const TDescricaoElemento& TQuota::Descricao() const
{
    using S = TQuota;
    static const TDescricaoElemento d{
        {
            Texto("codigoEspecie", &S::FcodigoEspecie),
            Texto("numeroItem", &S::FnumeroItem),
            Campo("quantidadeAlienada", &S::FquantidadeAlienada, "0", "0"),
            Dinheiro("valorCusto", &S::FvalorCusto),
            Dinheiro("valorPonderado", &S::FvalorPonderado),
        },
        {},
    };
    return d;
}
