#pragma once
// The office area's services of the running program: the appointments that the agenda reports
// print.

class TServicosPrograma;

void InstalarEscritorio(TServicosPrograma& servicos);
