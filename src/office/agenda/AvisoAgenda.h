#pragma once
// What the agenda screens tell a main window that shows appointments of its own: the agenda
// screen closed or saved an appointment, the appointment dialog saved or was cancelled. A
// program without such a window installs nothing and the notices go nowhere.

#include <functional>

enum class EAvisoAgenda
{
    AgendaAlterada,        // the agenda screen closed or saved an appointment
    CompromissoSalvo,      // the appointment dialog saved
    CompromissoCancelado   // the appointment dialog was cancelled
};

struct TAvisoAgenda
{
    std::function<void(EAvisoAgenda)> Avisar;
};

void AvisarAgenda(EAvisoAgenda aviso);
