#pragma once
// The people who receive alimony from the taxpayer ("alimentandos").

#include "TAlimentando.h"
#include <declaration/TColecao.h>

class TAlimentandos final : public TColecao<TAlimentandos, TAlimentando>
{
public:
    TAlimentandos();
    const TDescricaoElemento& Descricao() const override;

    TAlimentando& AddAlimentando(const QString& v_sCpf, const QString& v_sNome,
                                 const QString& v_dtDataNascimento, const QString& v_sResidente);
};
