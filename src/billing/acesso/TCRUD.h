#pragma once
// Editing state of an in-memory list shown by a screen: which action (load, read, insert,
// update, delete) is under way and which entry is selected.

enum class TCRUDStatus
{
    ctLoad,
    ctUnload,
    ctCreate,
    ctRead,
    ctUpdate,
    ctDelete
};

class TCRUD
{
public:
    TCRUD() = default;
    virtual ~TCRUD() = default;
    TCRUD(const TCRUD&) = delete;
    TCRUD& operator=(const TCRUD&) = delete;

    TCRUDStatus Status() const { return FCRUDStatus; }
    int IdSelecionado() const { return FIdSelecionado; }

    // Enters the idle state; descendants answer their load's outcome.
    virtual bool Carregar();
    // Each enters its action from the idle state only; false, state kept, elsewhere.
    virtual bool Ler();
    virtual bool Incluir();
    virtual bool Alterar();
    virtual bool Excluir();
    virtual void Selecionar(int indice) { FIdSelecionado = indice; }
    // True exactly while an insert, update or delete is pending.
    virtual bool Gravar();
    virtual bool Cancelar();
    virtual int QtdItems() const = 0;
    virtual void Limpar() = 0;

protected:
    bool Entrar(TCRUDStatus acao);

    TCRUDStatus FCRUDStatus = TCRUDStatus::ctUnload;
    int FIdSelecionado = 0;
};
