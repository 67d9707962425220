#pragma once
// The start-up wiring of Fiscorv25: every area's services installed in order into the program's
// services object, and the list of the services the program cannot do without.

#include <QString>
#include <QStringList>

#include <vector>

class TServicosPrograma;

// Installs the services of the areas (platform, common routines, controls, data, registry,
// office, online services, simulation, fees and the shell) and declares the required ones.
void MontarServicosFiscor(TServicosPrograma& servicos);

// The names of the empty slots the program's screens use: the required services left empty,
// then the main window's hooks and the e-mail screens.
QStringList ServicosVazios(const TServicosPrograma& servicos);
// Writes one log line "Serviço não instalado: <nome>" for each of them.
void VerificarServicosExigidos(const TServicosPrograma& servicos);

// One file of each resource bundle the program embeds (a bundle is linked, or left out, whole):
// where the program reads it and what it is for.
struct TRecursoExigido
{
    QString Caminho;   // ":/office/ProvedoresEmail.txt"
    QString Nome;      // "Provedores de e-mail do assistente de conta"
};

// The embedded files the program cannot do without, one per bundle of the areas it links.
std::vector<TRecursoExigido> RecursosExigidos();

// Writes one log line for every required embedded file the program lacks and returns their
// names (empty when all are present).
QStringList
VerificarRecursosEmbutidos(const std::vector<TRecursoExigido>& recursos = RecursosExigidos());

// The message shown at start for the embedded files the program lacks.
QString MensagemRecursosAusentes(const QStringList& nomes);

// The start's care of the machine's secrets: the log says where this user's vault keeps its key,
// and every clear secret of the machine settings moves into the vault.
void ProtegerSegredosDaMaquina();
