#pragma once
// The simulation area's services of the running program: the stored unifications and
// separations that the taxpayer selection lists.

class TServicosPrograma;

void InstalarSimulacao(TServicosPrograma& servicos);
