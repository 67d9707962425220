#pragma once
// The install root of the product on this machine, with one folder per exercise year.

#include <QString>

// The root folder, without a trailing separator. The environment variable FISCOR_ROOT overrides
// the default ("C:/Tarvel.win/TvFiscor" on Windows, "$HOME/Tarvel.win/TvFiscor" elsewhere).
QString RaizInstalacao();

// The root's parent, where the product keeps folders shared by every program of the maker
// (for example "C:/Tarvel.win").
QString RaizFabricante();
