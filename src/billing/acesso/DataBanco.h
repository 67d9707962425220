#pragma once
// Reading the date columns of the administration database, whatever form a row was stored in.

#include <QDate>
#include <QVariant>

// A stored date: "yyyy-MM-dd[ HH:mm:ss]" text, "dd/MM/yyyy" text or a day number counted from
// 30/12/1899 (older rows); NULL, unreadable or 30/12/1899 is none (an invalid date).
QDate LerDataBanco(const QVariant& coluna);
