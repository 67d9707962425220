#pragma once
// The registry screen's price tables served from the fees area: the base year's tables and
// their attaching to taxpayers.

#include <registry/IServicosTabelaPrecos.h>

class TServicosTabelaPrecos : public IServicosTabelaPrecos
{
public:
    Resultado<QList<TTabelaPrecoResumo>> Tabelas(const QString& anoBase) override;
    TAtribuicaoTabela Atribuir(const QString& listaCpf, qint64 idTabela) override;
};
