#pragma once
// The start-up wiring of Fiscorv25: every area's services installed in order into the program's
// services object, and the list of the services the program cannot do without.

class TServicosPrograma;

// Installs the services of the areas (platform, common routines, controls, data, registry,
// office, online services, simulation, fees and the shell) and declares the required ones.
void MontarServicosFiscor(TServicosPrograma& servicos);

// Writes one log line for every required service left empty.
void VerificarServicosExigidos(const TServicosPrograma& servicos);

// The start's care of the machine's secrets: the log says where this user's vault keeps its key,
// and every clear secret of the machine settings moves into the vault.
void ProtegerSegredosDaMaquina();
