#pragma once
// The platform's services of the running program: the machine settings store and the process
// table of this system.

class TServicosPrograma;

void InstalarPlataforma(TServicosPrograma& servicos);
