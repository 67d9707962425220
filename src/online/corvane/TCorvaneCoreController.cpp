// The maker's controller and its default adapter.

#include "TCorvaneCoreController.h"

namespace {

// Supplies the controller's starting adapter and guards its replacement. The adapter holds four
// small objects by value and hands out references to them: the user keeps what its setters store,
// the application reads the running program's version on request, and the owner and connection
// answer with constants. The controller starts with such an adapter, and its mutex covers the
// swapping and copying of that pointer, not calls made on the adapter itself.
class TUsuarioPadrao final : public ICorvaneCoreControllerUsuario
{
public:
    int GetId() const override { return FId; }
    QString GetNomeCompleto() const override { return FNomeCompleto; }
    QString GetLogin() const override { return FLogin; }
    QString GetSenha() const override { return FSenha; }
    QString GetEmail() const override { return FEmail; }
    void SetId(int v) override { FId = v; }
    void SetLogin(const QString& v) override { FLogin = v; }
    void SetNomeCompleto(const QString& v) override { FNomeCompleto = v; }
    void SetSenha(const QString& v) override { FSenha = v; }
    void SetEmail(const QString& v) override { FEmail = v; }

private:
    int FId = 0;
    QString FNomeCompleto, FLogin, FSenha, FEmail;
};

class TAplicativoPadrao final : public ICorvaneCoreControllerAplicativo
{
public:
    QString GetLinha() const override { return {}; }
    QString GetSchema() const override { return {}; }
    QString GetNome() const override { return {}; }
    QString GetTitulo() const override { return {}; }
    Resultado<TCorvaneVersion> GetVersao() const override
    {
        // Parsed anew at every call; a version text that cannot be parsed reaches the caller as a
        // failed result, not as 0.0.0.0.
        return TCorvaneVersionFactory::FromApplication();
    }
};

class TProprietarioPadrao final : public ICorvaneCoreControllerProprietario
{
public:
    QString GetInscricao() const override { return {}; }
    QString GetCRM() const override { return {}; }
};

class TConexaoPadrao final : public ICorvaneCoreControllerConexao
{
public:
    QString GetDatabase() const override { return {}; }
    QString GetServidor() const override { return {}; }
    QString GetProvedor() const override { return {}; }
    int GetPorta() const override { return 0; }
};

class TAdaptadorPadrao final : public ICorvaneCoreControllerAdapter
{
public:
    // The reference points into this adapter, so a caller must hold the adapter's shared pointer
    // for as long as it uses the reference.
    ICorvaneCoreControllerUsuario& Usuario() override { return FUsuario; }
    ICorvaneCoreControllerAplicativo& Aplicativo() override { return FAplicativo; }
    ICorvaneCoreControllerProprietario& Proprietario() override { return FProprietario; }
    ICorvaneCoreControllerConexao& Conexao() override { return FConexao; }

private:
    TUsuarioPadrao FUsuario;
    TAplicativoPadrao FAplicativo;
    TProprietarioPadrao FProprietario;
    TConexaoPadrao FConexao;
};

}   // namespace

std::shared_ptr<ICorvaneCoreControllerAdapter> CriarAdaptadorPadraoCorvane()
{
    return std::make_shared<TAdaptadorPadrao>();
}

TCorvaneCoreController::TCorvaneCoreController() : FAdaptador(CriarAdaptadorPadraoCorvane()) {}

// Replaces the adapter for later callers; a null pointer is stored as given, and Adapter() then
// returns null.
void TCorvaneCoreController::SetAdapter(std::shared_ptr<ICorvaneCoreControllerAdapter> adaptador)
{
    const std::lock_guard<std::mutex> t(FTrava);
    FAdaptador = std::move(adaptador);
}

std::shared_ptr<ICorvaneCoreControllerAdapter> TCorvaneCoreController::Adapter() const
{
    const std::lock_guard<std::mutex> t(FTrava);
    // The copy is made under the lock and shares ownership, so an adapter replaced meanwhile lives
    // until its last holder lets go.
    return FAdaptador;
}
