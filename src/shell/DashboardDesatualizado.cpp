// The dashboard's refresh stamp against the registry's change stamp.

#include "DashboardDesatualizado.h"

#include <common/ArquivoConfiguracao.h>
#include <data/TimeLogHist.h>
#include <platform/Identidade.h>

#include <QDateTime>
#include <QTimeZone>

// Compares two stamps kept as text in different formats and zones. The overload taking the data
// module reads both and hands them to the text one, which decides. The change stamp is checked
// first, so an unreadable one gives false whatever the user's stamp holds.
bool DashboardDesatualizado(const QString& ultimaUsuario, const QString& mudancaUtc)
{
    QDateTime mudanca =
        QDateTime::fromString(mudancaUtc.trimmed(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!mudanca.isValid())
        return false;
    // Relabels the parsed clock reading as UTC without shifting it.
    mudanca.setTimeZone(QTimeZone::utc());
    const QDateTime usuario =
        QDateTime::fromString(ultimaUsuario.trimmed(), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (!usuario.isValid())
        return true;
    // Equal stamps count as up to date.
    return usuario < mudanca.toLocalTime();
}

bool DashboardDesatualizado(Tdm& dados)
{
    const auto mudanca = TimeLogHist(dados);
    if (!mudanca)
        return false;
    const QString usuario = LerConfiguracao(
        QStringLiteral("Config"), NomeUsuarioSistema() + QStringLiteral("UltimaAtualizacao"));
    return DashboardDesatualizado(usuario, mudanca.Valor());
}
