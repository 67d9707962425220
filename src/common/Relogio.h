#pragma once
// The program's clock: the local date and time that business rules compare with ("due today",
// "overdue"). Tests set a fixed clock; the program uses the system's.

#include <QDateTime>

#include <functional>

// The local date and time now.
QDateTime AgoraLocal();
// Replaces the clock; an empty function restores the system's.
void DefinirRelogio(std::function<QDateTime()> relogio);
