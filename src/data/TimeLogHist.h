#pragma once
// The registry's change stamp: when any workstation last changed a taxpayer, pending item or
// fee, as the triggers of the administration database keep it.

#include <platform/Resultado.h>

#include <QString>

class Tdm;

// data_atualizacao of the HistLog row with id 1, read through the calling thread's
// administration connection of the data module `dados` (UTC, "yyyy-MM-dd hh:mm:ss"); empty when
// there is no such row. A database error is the result's message.
Resultado<QString> TimeLogHist(Tdm& dados);
