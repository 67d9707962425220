#pragma once
// The client of the maker's integration API: an access token from the identity server, obtained
// with the refresh token that the online edition's sync program keeps in its cache, and the
// three resources: create a taxpayer, look one up by CPF, ask the declaration status of a list
// of CPFs. Addresses and the sync client's secret are machine settings of the environment that
// FiscorCFG.ini chooses, read before every request; without them nothing is sent.

#include <platform/Resultado.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The online record of a taxpayer as the creation answered it.
struct TContribuintePortal
{
    qint64 ContribuinteId = 0;
    QString ContribuinteGuid;
    QString CPF;
    QString Nome;
    QDateTime DataNascimento;
    int Status = 0;
    qint64 AgrupadorId = 0;
    QString Codigo;
    QDateTime DataHoraGravacao;
    QDateTime DataHoraAtualizacao;
};

class TComunicacaoApi
{
public:
    // The sync program's client at the identity server.
    static QString ClienteSincronizador();   // "Mob.FiscorVesta.Sync"

    // The resource of a selector ("CONTR", "CONS", "CadECAC"); empty for any other, or when the
    // environment has no address for it.
    QString GetUrl(const QString& api) const;

    // The refresh-token exchange at `url` (HTTP Basic client authentication): the access token.
    // A refused exchange fails and sets ErrCodHtp to its status.
    Resultado<QString> GetAccessToken(const QString& url, const QString& clientId,
                                      const QString& clientSecret, const QString& refreshToken);
    // An authorised GET of GetUrl(api) + cmd (cmd percent-encoded); the body of a 2xx answer.
    // Fails before the GET when no token could be had. `token` is a refresh token to use
    // instead of the cache's.
    Resultado<QByteArray> GetApiResponse(const QString& api, const QString& cmd,
                                         const QString& token);
    // The sync program's refresh token: the row "<login>_rtoken" of its cache, the login being
    // the row "login"; empty when there is no cache or no such row. The cache is only read.
    Resultado<QString> GetTokenCache() const;
    static bool IsJSON(const QByteArray& texto);

    // The status query: {"AnoExercicio":<year>,"ListaCpf":[...]}; the answer's body.
    Resultado<QByteArray> EnviarRequisicaoSitucaoRFBCpfs(const QStringList& cpfs, int anoExercicio,
                                                         const QString& token);
    // Creates a taxpayer online; the reply's body on status 200, empty otherwise.
    QString EnviarRequisicaoContribuinte(const QString& nome, const QString& apelido,
                                         const QString& email, const QString& cpf,
                                         const QString& dataNascimento, const QString& ddd,
                                         const QString& celular, const QString& anoExercicio);
    // The creation's reply: its "data"."value" when "success" is true, an empty record when
    // false; a text that is not such an object fails.
    static Resultado<TContribuintePortal> LerRetornoContribuinte(const QByteArray& json);
    // The online id of a CPF as decimal text: empty when the API answers 404, or on any failure.
    QString ConsultaCpfContribuinte(const QString& cpf);

    // HTTP status of the failed token request of the last request (0: none failed).
    int ErrCodHtp = 0;

private:
    // The access token for a request: the given refresh token or the cache's, exchanged.
    Resultado<QString> TokenDeAcesso(const QString& token);
    Resultado<QByteArray> Postar(const QString& url, const QByteArray& corpo,
                                 const QString& acesso, const QString& tipo, int* status);
};
