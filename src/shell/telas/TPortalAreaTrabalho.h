#pragma once
// The workspace's portal through the online services' portal integration and login form.

#include "ExercicioPrincipal.h"

#include <analysis/telas/IPortalAreaTrabalho.h>

#include <functional>
#include <utility>

class TPortalAreaTrabalho final : public IPortalAreaTrabalho
{
public:
    // The portal's tokens and items are the exercise's that `exercicio` gives at each call (the
    // program's: the open main window's).
    explicit TPortalAreaTrabalho(std::function<TExercicio()> exercicio = &ExercicioDoPrograma)
        : FExercicio(std::move(exercicio))
    {}

    bool Disponivel() const override;
    QString MotivoIndisponivel() const override;
    bool InternetDisponivel() override;
    bool AccessTokenExpirado() override;
    Resultado<QString> AccessToken() override;
    Resultado<QString> RefreshToken() override;
    ResultadoSimples GravaTokenLogin(const QString& acesso, const QString& renovacao) override;
    ResultadoSimples ResetTokenLogin() override;
    QString GerarAccessToken(const QString& renovacao) override;
    TLoginInterativoPortal LoginInterativo(QWidget* pai) override;
    QString GeraJSON(const TDadosPendenciaPortal& dados) override;
    Resultado<EEnvioPendenciaPortal> EnviaPendencia(const QString& json, qint64 id,
                                                    const QString& token) override;
    Resultado<TSincronismoPendenciaPortal> SincronizaPendencia(qint64 id,
                                                               const QString& token) override;
    TErroPortal ErroMessage(const QByteArray& resposta) override;
    QString URLDetalhePendencia(const QString& guid) override;
    bool TokenRecusado() const override { return FTokenRecusado; }

private:
    std::function<TExercicio()> FExercicio;
    bool FTokenRecusado = false;
};
