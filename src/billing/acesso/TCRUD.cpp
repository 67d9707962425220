// Editing state of an in-memory list shown by a screen.
#include "TCRUD.h"

// Guards a small state machine: ctLoad is idle, Entrar starts an action only from there, and
// Carregar or Cancelar returns to it.
bool TCRUD::Carregar()
{
    FCRUDStatus = TCRUDStatus::ctLoad;
    return false;
}

bool TCRUD::Entrar(TCRUDStatus acao)
{
    if (FCRUDStatus != TCRUDStatus::ctLoad)
        return false;
    FCRUDStatus = acao;
    return true;
}

bool TCRUD::Ler()
{
    return Entrar(TCRUDStatus::ctRead);
}

// Selects one past the last index: with 3 entries, 3.
bool TCRUD::Incluir()
{
    if (!Entrar(TCRUDStatus::ctCreate))
        return false;
    FIdSelecionado = QtdItems();
    return true;
}

bool TCRUD::Alterar()
{
    return Entrar(TCRUDStatus::ctUpdate);
}
bool TCRUD::Excluir()
{
    return Entrar(TCRUDStatus::ctDelete);
}

// Only answers; the state stays unchanged.
bool TCRUD::Gravar()
{
    return FCRUDStatus == TCRUDStatus::ctCreate || FCRUDStatus == TCRUDStatus::ctUpdate
           || FCRUDStatus == TCRUDStatus::ctDelete;
}

bool TCRUD::Cancelar()
{
    FCRUDStatus = TCRUDStatus::ctLoad;
    return true;
}
