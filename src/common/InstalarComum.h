#pragma once
// The common routines' services of the running program: the daily log as the place where the
// platform's failed checks are written.

class TServicosPrograma;

void InstalarComum(TServicosPrograma& servicos);
