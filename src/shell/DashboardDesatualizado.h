#pragma once
// Whether this Windows user's dashboard refresh is older than the registry's last change.

#include <QString>

class Tdm;

// `ultimaUsuario`: the user's last refresh as kept in FiscorCFG.ini ("dd/MM/yyyy hh:mm:ss",
// local time); `mudancaUtc`: the registry's change stamp (TimeLogHist, UTC, "yyyy-MM-dd
// hh:mm:ss"), turned into local time before the comparison. A user who never refreshed is
// outdated once there is a change; without a change stamp nothing is outdated.
bool DashboardDesatualizado(const QString& ultimaUsuario, const QString& mudancaUtc);

// The same with the stamps read: key "<user>UltimaAtualizacao" of section Config of
// FiscorCFG.ini and the registry's change stamp of the data module `dados`.
bool DashboardDesatualizado(Tdm& dados);
