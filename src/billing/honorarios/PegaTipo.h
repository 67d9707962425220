#pragma once
// The name of a payment kind by its code (1 "Pix" to 7 "Outros"); empty for any other code.

#include <QString>

QString PegaTipo(int tipo);
