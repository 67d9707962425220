#pragma once
// The maker's application controller: one adapter that describes the user, the application,
// the owner and the database connection. The program's controller is a service of its services
// (the online services install one with the default adapter).

#include "TCorvaneVersion.h"

#include <QString>

#include <memory>
#include <mutex>

class ICorvaneCoreControllerUsuario
{
public:
    virtual ~ICorvaneCoreControllerUsuario() = default;
    virtual int GetId() const = 0;
    virtual QString GetNomeCompleto() const = 0;
    virtual QString GetLogin() const = 0;
    virtual QString GetSenha() const = 0;
    virtual QString GetEmail() const = 0;
    virtual void SetId(int v) = 0;
    virtual void SetLogin(const QString& v) = 0;
    virtual void SetNomeCompleto(const QString& v) = 0;
    virtual void SetSenha(const QString& v) = 0;
    virtual void SetEmail(const QString& v) = 0;
};

class ICorvaneCoreControllerAplicativo
{
public:
    virtual ~ICorvaneCoreControllerAplicativo() = default;
    virtual QString GetLinha() const = 0;
    virtual QString GetSchema() const = 0;
    virtual QString GetNome() const = 0;
    virtual QString GetTitulo() const = 0;
    virtual Resultado<TCorvaneVersion> GetVersao() const = 0;
};

class ICorvaneCoreControllerProprietario
{
public:
    virtual ~ICorvaneCoreControllerProprietario() = default;
    virtual QString GetInscricao() const = 0;
    virtual QString GetCRM() const = 0;
};

class ICorvaneCoreControllerConexao
{
public:
    virtual ~ICorvaneCoreControllerConexao() = default;
    virtual QString GetDatabase() const = 0;
    virtual QString GetServidor() const = 0;
    virtual QString GetProvedor() const = 0;
    virtual int GetPorta() const = 0;
};

class ICorvaneCoreControllerAdapter
{
public:
    virtual ~ICorvaneCoreControllerAdapter() = default;
    virtual ICorvaneCoreControllerUsuario& Usuario() = 0;
    virtual ICorvaneCoreControllerAplicativo& Aplicativo() = 0;
    virtual ICorvaneCoreControllerProprietario& Proprietario() = 0;
    virtual ICorvaneCoreControllerConexao& Conexao() = 0;
};

// The default adapter: an empty user (id 0), empty texts, port 0 and the running program's
// version.
std::shared_ptr<ICorvaneCoreControllerAdapter> CriarAdaptadorPadraoCorvane();

class TCorvaneCoreController
{
public:
    TCorvaneCoreController();
    void SetAdapter(std::shared_ptr<ICorvaneCoreControllerAdapter> adaptador);
    std::shared_ptr<ICorvaneCoreControllerAdapter> Adapter() const;

private:
    mutable std::mutex FTrava;
    std::shared_ptr<ICorvaneCoreControllerAdapter> FAdaptador;
};
