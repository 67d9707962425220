#pragma once
// Taxpayers created as users of the maker's portal, and the result file of such a batch.

#include "TIntegracaoPendencia.h"

#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

class TExercicio;
class TIntegracaoQUBERA;

// The members of the portal's answer to a new user.
struct RJSON_RETORNO_CADASTRO
{
    QString ID;
    qint64 UsuarioID = 0;
    QString Login;
};

class TIntegracaoContribuinte
{
public:
    explicit TIntegracaoContribuinte(TIntegracaoQUBERA& dono) : FOwner(dono) {}

    // The taxpayer of the CPF is registered in the exercise's registry and marked integrated.
    static bool IntegradoPortal(const TExercicio& exercicio, const QString& cpf);
    // Posts the JSON (Cpf, Nome, Email, login, DataNascimento, Observacao); the taxpayer of the
    // CPF records the outcome: integrated or not, the answer, the portal login and, when he had
    // none, the portal user id. No answer: failure, nothing changed.
    Resultado<EEnvioPortal> EnviaContribuinte(const QString& json, const QString& cpf);
    // The portal's error: "Erro no servidor WebApi." and the whole text when it has a
    // MessageDetail, else its PropertyName and Message.
    static TErroMessage ErroMessage(const QByteArray& json);
    // Writes the batch's result file in PathArquivoLog (Windows-1252): its path, empty when no
    // folder is set; failure when it cannot be written.
    Resultado<QString> GeraListaIntegradosTXT(const QStringList& integrados,
                                              const QStringList& naoIntegrados,
                                              const QStringList& jaIntegrados);

private:
    TIntegracaoQUBERA& FOwner;
};
