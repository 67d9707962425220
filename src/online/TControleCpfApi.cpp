// The status query with records.

#include "TControleCpfApi.h"

#include "TComunicacaoApi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

// Turns a list of CPFs into status records in two steps: SitucaoRFBCpfs has a TComunicacaoApi post
// the query, then hands the body to LerResposta, which parses it as a JSON array and builds the
// records. Neither method keeps state, and the API client lives for one call. Failures travel in
// the Resultado, so an empty vector means that the service did answer with an array, one holding
// no objects.
Resultado<std::vector<TRegistroSit_RFB>> TControleCpfApi::LerResposta(const QByteArray& corpo)
{
    using R = Resultado<std::vector<TRegistroSit_RFB>>;
    static const QRegularExpression soDigitos(QStringLiteral("^\\s*\\d+\\s*$"));
    const QString texto = QString::fromUtf8(corpo);
    // A body of digits alone, such as "503", counts as a status code in place of an answer and
    // gets the no-reply message instead of the invalid-answer one.
    if (texto.trimmed().isEmpty() || soDigitos.match(texto).hasMatch())
        return R::Falha(QStringLiteral("O serviço de integração não respondeu à consulta da "
                                       "situação na Receita Federal."));
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isArray())
        return R::Falha(QStringLiteral("A resposta da consulta da situação na Receita Federal "
                                       "não é válida."));
    std::vector<TRegistroSit_RFB> registros;
    for (const QJsonValue& v : doc.array()) {
        if (!v.isObject())
            continue;
        const QJsonObject o = v.toObject();
        TRegistroSit_RFB r;
        r.Nome = o.value(QStringLiteral("nome")).toString();
        r.CPF = o.value(QStringLiteral("cpf")).toString();
        const QJsonValue ano = o.value(QStringLiteral("anoExercicio"));
        // A JSON number 2024 becomes the text "2024"; a string is taken as it stands, and a
        // missing or null year gives an empty text.
        r.AnoExercicio = ano.isDouble() ? QString::number(ano.toInteger()) : ano.toString();
        r.StatusEcac = o.value(QStringLiteral("statusEcac")).toString();
        r.StatusCadastroEcac = o.value(QStringLiteral("statusCadastroEcac")).toString();
        // Only an absent key gives "N/A"; a "motivo" that is null or "" gives an empty text.
        r.Motivo = o.contains(QStringLiteral("motivo"))
                       ? o.value(QStringLiteral("motivo")).toString()
                       : QStringLiteral("N/A");
        registros.push_back(r);
    }
    return registros;
}

Resultado<std::vector<TRegistroSit_RFB>> TControleCpfApi::SitucaoRFBCpfs(const QStringList& cpfs,
                                                                         const QString& exercicio)
{
    TComunicacaoApi api;
    const Resultado<QByteArray> r =
        api.EnviarRequisicaoSitucaoRFBCpfs(cpfs, exercicio.toInt(), QString());
    if (!r)
        return Resultado<std::vector<TRegistroSit_RFB>>::Falha(r.Erro());
    return LerResposta(r.Valor());
}
