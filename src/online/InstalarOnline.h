#pragma once
// The online services' services of the running program: the embedded browser's factory, the
// declaration-status query of the integration API, the use of the portal, the telemetry of the
// screens, the maker framework's logger, controller and REST client, and the user's vault.

class TServicosPrograma;

void InstalarOnline(TServicosPrograma& servicos);
