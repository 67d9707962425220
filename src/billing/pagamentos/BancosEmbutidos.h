#pragma once
// The bank list the system ships: 258 lines of a three-digit clearing code, a blank and the
// institution's name. Position matters: a bank's id in the table is its position (from 1).

#include <QStringList>

const QStringList& BancosEmbutidos();
