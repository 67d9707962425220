#pragma once
// The kinds and quantities of shares or quotas of a share sale ("colGCapQuota").

#include "TQuota.h"
#include <declaration/TColecao.h>

class TGCapQuota final : public TColecao<TGCapQuota, TQuota>
{
public:
    TGCapQuota();
    const TDescricaoElemento& Descricao() const override;
};
