// A statement kept compiled per connection and thread.
#include "TConsultaPreparada.h"

#include "Tdm.h"

#include <QHash>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>

struct TConsultaPreparada::TEntrada
{
    std::unique_ptr<QSqlQuery> Consulta;
    QPointer<QSqlDriver> Driver;   // the connection it was compiled on
    bool EmUso = false;
};

namespace {

// The kept statements of the calling thread by connection name and text.
thread_local QHash<QString, std::shared_ptr<TConsultaPreparada::TEntrada>> t_guardadas;

// Closing a connection discards its compiled statements (the handle becomes null); a
// connection made again under the same name has another driver.
bool AindaCompilada(const TConsultaPreparada::TEntrada& e, const QSqlDatabase& banco)
{
    if (!e.Consulta || e.Driver.isNull() || e.Driver != banco.driver())
        return false;
    const QSqlResult* r = e.Consulta->result();
    if (!r)
        return false;
    const QVariant h = r->handle();
    return h.isValid() && *static_cast<void* const*>(h.constData()) != nullptr;
}

}   // namespace

TConsultaPreparada::TConsultaPreparada(const QSqlDatabase& banco, const QString& sql)
    : FBanco(banco), FSql(sql)
{
    auto& entrada = t_guardadas[banco.connectionName() + QLatin1Char('\n') + sql];
    if (!entrada)
        entrada = std::make_shared<TEntrada>();
    if (entrada->EmUso) {
        // A nested use of the same text (a spouse's analysis inside the holder's) gets its own.
        FPropria = std::make_unique<QSqlQuery>(banco);
        FConsulta = FPropria.get();
        FPreparada = Preparar();
        return;
    }
    entrada->EmUso = true;
    FEntrada = entrada.get();
    if (AindaCompilada(*entrada, banco)) {
        FConsulta = entrada->Consulta.get();
        FPreparada = true;
        return;
    }
    entrada->Consulta = std::make_unique<QSqlQuery>(banco);
    entrada->Driver = banco.driver();
    FConsulta = entrada->Consulta.get();
    FPreparada = Preparar();
}

TConsultaPreparada::~TConsultaPreparada()
{
    FConsulta->finish();
    if (FEntrada)
        FEntrada->EmUso = false;
}

bool TConsultaPreparada::Preparar()
{
    FConsulta->setForwardOnly(true);
    if (FConsulta->prepare(FSql))
        return true;
    FErroPreparo = Tdm::MensagemErro(FConsulta->lastError(), FBanco);
    // Not kept: the next use compiles it again.
    if (FEntrada)
        FEntrada->Consulta.reset(new QSqlQuery(FBanco));
    FConsulta = FEntrada ? FEntrada->Consulta.get() : FConsulta;
    return false;
}

ResultadoSimples TConsultaPreparada::Executar(const QVariantList& valores)
{
    if (!FPreparada)
        return ResultadoSimples::Falha(FErroPreparo);
    FConsulta->finish();
    for (int i = 0; i < valores.size(); ++i)
        FConsulta->bindValue(i, valores.at(i));
    if (!FConsulta->exec())
        return ResultadoSimples::Falha(Tdm::MensagemErro(FConsulta->lastError(), FBanco));
    return {};
}

ResultadoSimples TConsultaPreparada::Executar(const QVariantMap& valores)
{
    if (!FPreparada)
        return ResultadoSimples::Falha(FErroPreparo);
    FConsulta->finish();
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        FConsulta->bindValue(it.key(), it.value());
    if (!FConsulta->exec())
        return ResultadoSimples::Falha(Tdm::MensagemErro(FConsulta->lastError(), FBanco));
    return {};
}
