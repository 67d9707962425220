// The workspace's services of the program.

#include "TServicosAreaTrabalho.h"

#include <office/telas/TAbaAgendaContribuinte.h>

// Creates the taxpayer's agenda tab with its appointments already loaded, and reloads them on
// request, ignoring a widget of another type or null.
QWidget* TServicosAreaTrabalho::CriarAbaAgenda(const QString& cpf, int numero, QWidget* pai)
{
    auto* aba = new TAbaAgendaContribuinte(cpf, numero, pai);
    aba->CarregarCompromissos();
    return aba;
}

void TServicosAreaTrabalho::AtualizarAbaAgenda(QWidget* aba)
{
    if (auto* a = qobject_cast<TAbaAgendaContribuinte*>(aba))
        a->CarregarCompromissos();
}
