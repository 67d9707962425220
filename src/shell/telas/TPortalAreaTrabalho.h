#pragma once
// The workspace's portal through the online services' portal integration and login form.

#include <analysis/telas/IPortalAreaTrabalho.h>

class TPortalAreaTrabalho final : public IPortalAreaTrabalho
{
public:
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
    bool FTokenRecusado = false;
};
