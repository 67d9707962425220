// The maker's logger.

#include "TCorvaneLogger.h"

#include <platform/TServicosPrograma.h>

#include <array>

namespace {

// Filters messages by level and passes the accepted ones to a replaceable provider. The public
// level methods all go through Escrever, which tests the level and takes the provider under one
// lock, then writes outside it. The names here are indexed by the enum's numeric value, so they
// must keep the order of TCorvaneLoggerLevel. The category helpers add their prefix and use
// whichever logger Programa() finds at that moment.
constexpr std::array<const char*, 7> NOMES = {"levelALL",   "levelDEBUG", "levelINFO", "levelWARN",
                                              "levelERROR", "levelFATAL", "levelOFF"};

}   // namespace

QString TCorvaneLogger::NomeNivel(TCorvaneLoggerLevel nivel)
{
    return QString::fromLatin1(NOMES[size_t(nivel)]);
}

void TCorvaneLogger::SetProvider(std::shared_ptr<ICorvaneLoggerProvider> provedor)
{
    const std::lock_guard<std::mutex> t(FTrava);
    FProvedor = std::move(provedor);
}

void TCorvaneLogger::SetWarningLevel(const QString& nome)
{
    // " warn " becomes "levelwarn" and matches index 3, levelWARN; an empty name becomes just
    // "level", matches nothing and ends at levelOFF.
    const QString procurado = QStringLiteral("level") + nome.trimmed();
    for (size_t i = 0; i < NOMES.size(); ++i) {
        if (procurado.compare(QString::fromLatin1(NOMES[i]), Qt::CaseInsensitive) == 0) {
            SetWarningLevel(TCorvaneLoggerLevel(i));
            return;
        }
    }
    SetWarningLevel(TCorvaneLoggerLevel::levelOFF);
}

void TCorvaneLogger::SetWarningLevel(TCorvaneLoggerLevel nivel)
{
    {
        // The inner block frees the mutex before Info, which locks it again; std::mutex is not
        // recursive, so holding it here would deadlock.
        const std::lock_guard<std::mutex> t(FTrava);
        FNivel = nivel;
    }
    // The announcement passes the new filter: it is written at levelINFO or lower, but not after a
    // change to levelWARN or higher.
    Info(QStringLiteral("Warning level = ") + NomeNivel(nivel));
}

TCorvaneLoggerLevel TCorvaneLogger::GetWarningLevel() const
{
    const std::lock_guard<std::mutex> t(FTrava);
    return FNivel;
}

// The caller must already hold FTrava. Levels compare by enum order: with FNivel at levelWARN (3),
// levelERROR (4) passes and levelINFO (2) does not.
bool TCorvaneLogger::AcceptSemTrava(TCorvaneLoggerLevel nivel) const
{
    return FProvedor && nivel != TCorvaneLoggerLevel::levelOFF && int(nivel) >= int(FNivel);
}

bool TCorvaneLogger::Accept(TCorvaneLoggerLevel nivel) const
{
    const std::lock_guard<std::mutex> t(FTrava);
    return AcceptSemTrava(nivel);
}

void TCorvaneLogger::Escrever(TCorvaneLoggerLevel nivel, const QString& mensagem)
{
    std::shared_ptr<ICorvaneLoggerProvider> provedor;
    {
        const std::lock_guard<std::mutex> t(FTrava);
        if (!AcceptSemTrava(nivel))
            return;
        // The copied pointer keeps the provider alive if SetProvider replaces it during the write,
        // and writing without the lock lets a provider call the logger itself. A replaced provider
        // may therefore still receive a message already under way.
        provedor = FProvedor;
    }
    switch (nivel) {
    case TCorvaneLoggerLevel::levelDEBUG: provedor->Debug(mensagem); break;
    case TCorvaneLoggerLevel::levelINFO: provedor->Info(mensagem); break;
    case TCorvaneLoggerLevel::levelWARN: provedor->Warn(mensagem); break;
    case TCorvaneLoggerLevel::levelERROR: provedor->Error(mensagem); break;
    case TCorvaneLoggerLevel::levelFATAL: provedor->Fatal(mensagem); break;
    case TCorvaneLoggerLevel::levelALL:
    case TCorvaneLoggerLevel::levelOFF: break;
    }
}

void TCorvaneLogger::Debug(const QString& mensagem)
{
    Escrever(TCorvaneLoggerLevel::levelDEBUG, mensagem);
}
void TCorvaneLogger::Info(const QString& mensagem)
{
    Escrever(TCorvaneLoggerLevel::levelINFO, mensagem);
}
void TCorvaneLogger::Warn(const QString& mensagem)
{
    Escrever(TCorvaneLoggerLevel::levelWARN, mensagem);
}
void TCorvaneLogger::Error(const QString& mensagem)
{
    Escrever(TCorvaneLoggerLevel::levelERROR, mensagem);
}
void TCorvaneLogger::Fatal(const QString& mensagem)
{
    Escrever(TCorvaneLoggerLevel::levelFATAL, mensagem);
}

std::shared_ptr<TCorvaneLogger> TCorvaneLogger::Programa()
{
    if (auto instalado = ServicosPrograma().Obter<TCorvaneLogger>())
        return instalado;
    static TCorvaneLogger silencioso;   // no provider: writes nothing
    // The empty deleter is needed because the object is static; the shared pointer must not delete
    // it.
    return std::shared_ptr<TCorvaneLogger>(&silencioso, [](TCorvaneLogger*) {});
}

void TCorvaneLoggerContext::Debug(const QString& categoria, const QString& mensagem)
{
    // Both texts go in one arg call, so a "%1" or "%2" inside the category or message stays as
    // written.
    TCorvaneLogger::Programa()->Debug(QStringLiteral("[%1] %2").arg(categoria, mensagem));
}

void TCorvaneLoggerContext::Error(const QString& categoria, const QString& mensagem)
{
    TCorvaneLogger::Programa()->Error(QStringLiteral("[%1] %2").arg(categoria, mensagem));
}
