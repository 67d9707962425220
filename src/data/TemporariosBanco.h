#pragma once
// The temporary files our own database work makes beside its target (a year copy under
// "Fiscor.adb.<id>.copiando", a new database under "<name>.<id>.criando") and their clean-up
// after a run that was killed half-way.

#include <QDateTime>
#include <QString>
#include <QStringList>

// When the running program started (taken when this module was loaded).
QDateTime InicioDoProcesso();

// The temporary name for a run on `alvo`: "<alvo>.<12 hexadecimal digits>.<sufixo>".
QString NomeTemporarioBanco(const QString& alvo, const QString& sufixo);

// Removes what a killed earlier run of the same step left beside `alvo`: the files named as
// NomeTemporarioBanco gives, with their "-wal", "-shm" and "-journal" companions, last written
// before this program started. Files of other names, and newer ones (a run going on right now
// in another program), stay. Each removal is logged; the result lists the removed paths.
QStringList RemoverTemporariosAbandonados(const QString& alvo, const QString& sufixo);
