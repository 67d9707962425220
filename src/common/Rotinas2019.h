#pragma once
// Common routines of the 2019 program: the data folder of exercise 2017 (its previous-year
// database) and the state codes of the SICALC page.

#include <QString>

// The data folder of exercise 2017: the machine setting "SOFTWARE\Tarvel\TvFiscor\2017\DIR_P",
// else <install root>/2017.
QString DIR_P2017();

// The SICALC page's code of a state: the abbreviation followed by its position in the page's
// list ("AC1" .. "TO27"); empty for an abbreviation of no state.
QString CodUFSicalc(const QString& uf);
