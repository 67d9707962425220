#pragma once
// The shell's services of the running program: the main window's hooks with the tools the
// program has (the registry screen, the taxpayer's analysis tab), the taxpayer selection and
// the unified spreadsheet; the maker's addresses; the default printer of the listings; and the
// office's theme and the side menu that the controls take from the open main window.

class TServicosPrograma;

void InstalarPrincipal(TServicosPrograma& servicos);
