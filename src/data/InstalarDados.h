#pragma once
// The data area's services of the running program: the municipality names of the declaration
// model (the code table of the yearly database), the office of the letters and e-mails and the
// user and office of the log lines (the office's parameters of the administration database).

class TServicosPrograma;

void InstalarDados(TServicosPrograma& servicos);
