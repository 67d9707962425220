/*
 * Declares the portal the registry screen works with, as an implementation of IPortalCadastro that
 * holds no token and no connection. Its single piece of state is the function that returns the
 * exercise, so a change of year in the main window reaches the next call without rebuilding the
 * object. A usual sequence is to test availability, obtain a token or log in, and then pass that
 * token to EnviaContribuinte.
 */
#pragma once
// The registry screen's portal and integration service over the online services.

#include "ExercicioPrincipal.h"

#include <registry/telas/IPortalCadastro.h>

#include <functional>
#include <utility>

class TPortalCadastro final : public IPortalCadastro
{
public:
    // The portal's tokens and the registry's integration are the exercise's that `exercicio`
    // gives at each call (the program's: the open main window's).
    explicit TPortalCadastro(std::function<TExercicio()> exercicio = &ExercicioDoPrograma)
        : FExercicio(std::move(exercicio))
    {}

    bool Disponivel() const override;
    bool InternetDisponivel() override;
    bool AccessTokenExpirado() override;
    Resultado<QString> AccessToken() override;
    Resultado<QString> RefreshToken() override;
    ResultadoSimples GravaTokenLogin(const QString& acesso, const QString& renovacao) override;
    ResultadoSimples ResetTokenLogin() override;
    QString GerarAccessToken(const QString& renovacao) override;
    TLoginPortalCadastro LoginInterativo(QWidget* pai, bool naoAutorizado) override;
    Resultado<EEnvioPortalCadastro> EnviaContribuinte(const QString& json, const QString& cpf,
                                                      const QString& token) override;
    bool IntegradoPortal(const QString& cpf) override;
    TErroPortalCadastro ErroMessage(const QByteArray& resposta) override;
    Resultado<QString> GeraListaIntegradosTXT(const QString& pasta, const QStringList& integrados,
                                              const QStringList& naoIntegrados,
                                              const QStringList& jaIntegrados) override;
    QString URLDetalhePortal(const QString& codigo) override;
    QString ConsultaCpfContribuinte(const QString& cpf) override;
    QString EnviarRequisicaoContribuinte(const TRegistroIntegracao& dados) override;
    qint64 LerRetornoContribuinte(const QByteArray& resposta) override;

private:
    // Called anew for each operation that needs an exercise, so it must hold a callable target,
    // and whatever it captures must outlive this object.
    std::function<TExercicio()> FExercicio;
};
