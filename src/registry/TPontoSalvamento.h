#pragma once
// A savepoint inside the connection's open transaction: the writes made under it are undone
// unless Confirmar() is called, while the enclosing transaction goes on.

#include <platform/Resultado.h>

#include <QSqlDatabase>
#include <QString>

class TPontoSalvamento
{
public:
    TPontoSalvamento(QSqlDatabase banco, const QString& nome);
    ~TPontoSalvamento();
    TPontoSalvamento(const TPontoSalvamento&) = delete;
    TPontoSalvamento& operator=(const TPontoSalvamento&) = delete;

    const ResultadoSimples& Inicio() const { return FInicio; }
    ResultadoSimples Confirmar();
    void Desfazer();

private:
    QSqlDatabase FBanco;
    QString FNome;
    ResultadoSimples FInicio;
    bool FAtivo = false;
};
