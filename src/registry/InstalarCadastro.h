#pragma once
// The registry's services of the running program: the taxpayers' portal login that the
// spreadsheet exports read.

class TServicosPrograma;

void InstalarCadastro(TServicosPrograma& servicos);
