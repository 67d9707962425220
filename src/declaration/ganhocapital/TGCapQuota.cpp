// The kinds and quantities of shares or quotas of a share sale ("colGCapQuota").

#include "TGCapQuota.h"

TGCapQuota::TGCapQuota()
{
    LimparDados();
}

const TDescricaoElemento& TGCapQuota::Descricao() const
{
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens", "serpro.ppgd.irpf.ganhosdecapital.ItemDadosGCapQuota"),
        },
        {},
    };
    return d;
}
