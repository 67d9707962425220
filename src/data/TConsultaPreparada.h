#pragma once
// A statement compiled once per connection and thread and kept for the next use of the same
// text, for the look-ups that run once per taxpayer (thousands of times in a batch). Values
// are always bound. The rows are released when the object goes; a statement already in use
// (a nested call) or one whose connection was closed is compiled afresh.

#include <platform/Resultado.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class TConsultaPreparada
{
public:
    TConsultaPreparada(const QSqlDatabase& banco, const QString& sql);
    ~TConsultaPreparada();
    TConsultaPreparada(const TConsultaPreparada&) = delete;
    TConsultaPreparada& operator=(const TConsultaPreparada&) = delete;

    // Binds the values by position and runs the statement; a failure carries the data
    // module's message.
    ResultadoSimples Executar(const QVariantList& valores);
    // The same with the values bound by name (":nome" -> valor).
    ResultadoSimples Executar(const QVariantMap& valores);
    QSqlQuery& Consulta() { return *FConsulta; }

    struct TEntrada;

private:
    bool Preparar();

    QSqlDatabase FBanco;
    QString FSql;
    TEntrada* FEntrada = nullptr;   // the kept statement, null when a private one
    std::unique_ptr<QSqlQuery> FPropria;
    QSqlQuery* FConsulta = nullptr;
    bool FPreparada = false;
    QString FErroPreparo;
};
