#pragma once
// The kinds and quantities of shares or quotas of a share sale ("colGCapQuota").

#include <declaration/TColecao.h>
#include "TQuota.h"

class TGCapQuota final : public TColecao<TGCapQuota, TQuota>
{
public:
    TGCapQuota();
    const TDescricaoElemento& Descricao() const override;

};
