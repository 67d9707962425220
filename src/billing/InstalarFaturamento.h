#pragma once
// The fees area's services of the running program: the price tables of the registry screen,
// the cash analysis and fee figures of the dashboard summaries and the billing that the
// analysis screen takes.

class TServicosPrograma;

void InstalarFaturamento(TServicosPrograma& servicos);
