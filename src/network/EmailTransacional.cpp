// The transactional e-mail call, its signature and the report e-mail body.

#include "EmailTransacional.h"

#include "RequisicaoHttp.h"
#include <common/EscritorJson.h>
#include <common/Log.h>

#include <platform/ConfiguracoesMaquina.h>
#include <platform/Cp1252.h>
#include <platform/GravacaoSegura.h>

#include <QDateTime>
#include <QDir>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace {

// Sends one e-mail through an HTTP API and, separately, writes the default HTML page for report
// e-mails. EnviarEmail reads the machine settings, checks the base address, builds the JSON with
// Corpo, signs the request and posts it through RequisicaoHttp. Key and time must be the same in
// the signed text and in the query, or the signature does not match the request. The outcome comes
// back as a ResultadoEmail: Resposta makes it when a server answered, Falha when no answer came.
const QString ORIGEM = QStringLiteral("EmailTransacional");
// Used twice, at the end of the request's path and inside the signed text, so a change here alters
// both.
const QString CAMINHO_ENVIO = QStringLiteral("/api/send_mail/");
constexpr int TEMPO_CONEXAO_PADRAO = 15;
constexpr int TEMPO_LIMITE_PADRAO = 120;

// A value that is missing or holds only blanks counts as not set and gives `padrao`.
QString Ler(const QString& nome, const QString& padrao = {})
{
    const QString v =
        ConfiguracoesMaquina().Ler(ChaveEmailTransacional(), nome).value_or(QString()).trimmed();
    return v.isEmpty() ? padrao : v;
}

// Only a whole number above zero is taken. With a default of 15, "30" gives 30, while "", "abc",
// "0" and "-5" give 15.
int LerSegundos(const QString& nome, int padrao)
{
    bool ok = false;
    const int v = Ler(nome).toInt(&ok);
    return ok && v > 0 ? v : padrao;
}

// The log line names the place, the returned result does not: with `onde` "servidor/api" and the
// message "X" the log reads "Erro : servidor/api: X" and the caller gets "X".
ResultadoEmail Falhar(const QString& onde, const QString& mensagem)
{
    RegistrarLog(ORIGEM, QStringLiteral("EnviarEmail"),
                 QStringLiteral("Erro : ")
                     + (onde.isEmpty() ? QString() : onde + QStringLiteral(": ")) + mensagem);
    return ResultadoEmail::Falha(mensagem);
}

// Local time of sending: day/month/two-digit year - hh:mm:ss:milliseconds.
QString MomentoEnvio(const QDateTime& agora)
{
    // The milliseconds are a plain number without leading zeros: 45 ms past 09:08:07 ends in
    // "09:08:07:45".
    return agora.toString(QStringLiteral("dd/MM/yy - hh:mm:ss:"))
           + QString::number(agora.time().msec());
}

// The file's name without its folder; a Windows path with "\" counts too.
QString NomeArquivo(const QString& caminho)
{
    // lastIndexOf gives -1 for an absent character, so a bare name starts at -1 + 1 = 0 and comes
    // back whole. In "C:\rel/ev.pdf" the separators are at 2 and 6, and mid(7) gives "ev.pdf".
    const qsizetype barra =
        std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\')));
    return caminho.mid(barra + 1);
}

// The JSON body: its members in the provider's order (subject, from, message_html,
// recipient_list, attachments), the attachments' objects separated by ", ", every text escaped
// by the JSON writer.
QByteArray Corpo(const QString& assunto, const QString& remetente, const QString& mensagemHtml,
                 const QString& destinatario, const QStringList& anexosBase64,
                 const QStringList& anexosCaminhos, const QDateTime& agora)
{
    // Works on a copy of the message. Double quotes become single ones, as in the two fixed
    // paragraphs around it, and CR LF pairs are dropped; a lone LF stays.
    QString mensagem = mensagemHtml;
    mensagem.replace(QLatin1Char('"'), QLatin1Char('\''));
    mensagem.remove(QStringLiteral("\r\n"));
    const QString html =
        QStringLiteral("<p style='color:gray; font-size:80%;'>Não responda este e-mail. Este "
                       "endereço é utilizado de forma automática e segura para envios aos "
                       "clientes. Caso precise responder, envie a resposta diretamente para o "
                       "endereço de e-mail de seu contador.</p>")
        + mensagem
        + QStringLiteral("<p style='color:gray; font-size:50%;'>Data e hora do envio desse "
                         "E-mail: ")
        + MomentoEnvio(agora) + QStringLiteral("</p>");

    TEscritorJson o;
    o.Texto(QStringLiteral("subject"), assunto)
        .Texto(QStringLiteral("from"), remetente)
        .Texto(QStringLiteral("message_html"), html)
        .ListaTextos(QStringLiteral("recipient_list"), {destinatario});
    if (!anexosBase64.isEmpty()) {
        QStringList anexos;
        for (qsizetype i = 0; i < anexosBase64.size(); ++i) {
            // Entry i here belongs to entry i of `anexosCaminhos`, so both lists must have the
            // same length; EnviarEmail checks that before it calls. CR LF breaks inside the Base64
            // text are taken out.
            QString conteudo = anexosBase64.at(i);
            conteudo.remove(QStringLiteral("\r\n"));
            anexos << TEscritorJson()
                          .Texto(QStringLiteral("file"), conteudo)
                          .Texto(QStringLiteral("name"), NomeArquivo(anexosCaminhos.at(i)))
                          .Texto();
        }
        // The objects are finished JSON already, so the list goes in through Bruto; Texto would
        // escape it into one quoted string.
        o.Bruto(QStringLiteral("attachments"),
                QLatin1Char('[') + anexos.join(QStringLiteral(", ")) + QLatin1Char(']'));
    }
    return o.Utf8();
}

}   // namespace

QString ChaveEmailTransacional()
{
    return QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\EmailTransacional");
}

// The characters are deleted, not replaced by blanks, and the ends are trimmed afterwards: "Silva
// <Contas>" becomes "Silva Contas".
QString NomeExibicaoEmail(const QString& nome)
{
    QString n = nome;
    n.remove(QRegularExpression(QStringLiteral("[\\r\\n<>\"]")));
    return n.trimmed();
}

QString RemetenteEmail(const QString& nomeExibicao)
{
    return nomeExibicao + QStringLiteral(" <") + Ler(QStringLiteral("RemetenteSemResposta"))
           + QStringLiteral(">");
}

// FErro is built by Texto(), which reads FStatus and FResposta, so both must be set first. Status
// 503 with the body "busy" gives "503 - busy"; with 200 FErro stays empty, as Ok() requires.
ResultadoEmail ResultadoEmail::Resposta(int status, QString resposta)
{
    ResultadoEmail r;
    r.FStatus = status;
    r.FResposta = std::move(resposta);
    if (status != 200)
        r.FErro = r.Texto();
    return r;
}

// FStatus keeps its initial 0, so Ok() is false even when the message is empty.
ResultadoEmail ResultadoEmail::Falha(QString mensagem)
{
    ResultadoEmail r;
    r.FErro = std::move(mensagem);
    return r;
}

QString ResultadoEmail::Texto() const
{
    return QString::number(FStatus) + QStringLiteral(" - ") + FResposta;
}

// Three lines joined by LF: method, path and parameters, in this fixed order. For key K and time
// 1700000000 the last line is "auth_key=K&auth_timestamp=1700000000&auth_version=1.0". Only
// CAMINHO_ENVIO is covered, not a path that the configured base address has of its own.
QString TextoAssinaturaEmail(const QString& chave, qint64 timestamp)
{
    return QStringLiteral("POST\n") + CAMINHO_ENVIO + QStringLiteral("\nauth_key=") + chave
           + QStringLiteral("&auth_timestamp=") + QString::number(timestamp)
           + QStringLiteral("&auth_version=1.0");
}

// Qt's hash takes the message first and the key second, the reverse of the order here; swapped
// arguments would still compile and give another digest.
QString HmacSha256Hex(const QByteArray& chave, const QByteArray& dados)
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(dados, chave, QCryptographicHash::Sha256).toHex());
}

// `chave` becomes part of the signed text, while `segredo` only keys the HMAC. `timestamp` must be
// the value sent as auth_timestamp; EnviarEmail passes one variable to both.
QString CalculateHMACSHA256(const QString& chave, const QString& segredo, qint64 timestamp)
{
    return HmacSha256Hex(segredo.toUtf8(), TextoAssinaturaEmail(chave, timestamp).toUtf8());
}

ResultadoEmail EnviarEmail(const QString& assunto, const QString& remetente,
                           const QString& mensagemHtml, const QString& destinatario,
                           const QStringList& anexosBase64, const QStringList& anexosCaminhos)
{
    const QString base = Ler(QStringLiteral("Endereco"));
    if (base.isEmpty())
        return Falhar({}, QStringLiteral("O endereço do serviço de e-mail não está configurado."));
    QUrl url(base, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    const QString host = url.host().toLower();
    const bool local = host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost");
    // Plain http passes only for this machine. A base address with a query is refused because
    // setQuery below replaces the whole query and would drop it unnoticed.
    if (!url.isValid() || host.isEmpty() || !url.query().isEmpty()
        || !(esquema == QLatin1String("https") || (esquema == QLatin1String("http") && local)))
        return Falhar(RequisicaoHttp::Descrever(url),
                      QStringLiteral("O endereço do serviço de e-mail deve usar HTTPS."));
    if (anexosBase64.size() != anexosCaminhos.size())
        return Falhar({}, QStringLiteral("Os anexos do e-mail não conferem: %1 conteúdo(s) para "
                                         "%2 arquivo(s).")
                              .arg(anexosBase64.size())
                              .arg(anexosCaminhos.size()));

    const QDateTime agora = QDateTime::currentDateTime();
    const QByteArray corpo =
        Corpo(assunto, remetente, mensagemHtml, destinatario, anexosBase64, anexosCaminhos, agora);

    const QString chave = Ler(QStringLiteral("Chave"), QStringLiteral("c7d14e92a05b3f68e1d7"));
    const QString segredo = Ler(QStringLiteral("Segredo"), QStringLiteral("8f2a6c0e94d71b53a2c9"));
    // Rounded to the nearest second: 1700000000499 ms gives 1700000000, and 1700000000500 ms gives
    // 1700000001.
    const qint64 t = (QDateTime::currentMSecsSinceEpoch() + 500) / 1000;
    QString caminho = url.path();
    // CAMINHO_ENVIO starts with a slash, so those at the end go first: "/v2//" leads to
    // "/v2/api/send_mail/", and an empty path to "/api/send_mail/".
    while (caminho.endsWith(QLatin1Char('/')))
        caminho.chop(1);
    url.setPath(caminho + CAMINHO_ENVIO);
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("auth_key"), chave);
    consulta.addQueryItem(QStringLiteral("auth_timestamp"), QString::number(t));
    consulta.addQueryItem(QStringLiteral("auth_version"), QStringLiteral("1.0"));
    consulta.addQueryItem(QStringLiteral("auth_signature"),
                          CalculateHMACSHA256(chave, segredo, t));
    url.setQuery(consulta);

    const int tempoConexao = LerSegundos(QStringLiteral("TempoConexao"), TEMPO_CONEXAO_PADRAO);
    const int tempoLimite = LerSegundos(QStringLiteral("TempoLimite"), TEMPO_LIMITE_PADRAO);
    RequisicaoHttp http;
    http.DefinirTempoConexao(tempoConexao);
    http.DefinirTempoLimite(tempoLimite);
    http.AdicionarCabecalho(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    const Resultado<RespostaHttp> r = http.Post(url, corpo);
    // The URL's query now holds key and signature; Descrever cuts it off, so `onde` can go to the
    // log.
    const QString onde = RequisicaoHttp::Descrever(url);
    // Only a request without a usable answer ends here. A status such as 404 or 500 is an Ok()
    // result for RequisicaoHttp and is handled further down.
    if (!r.Ok()) {
        switch (http.UltimaFalha()) {
        case FalhaHttp::TempoEsgotado:
            return Falhar(onde, QStringLiteral("O serviço de e-mail não respondeu em %1 segundos.")
                                    .arg(tempoLimite));
        case FalhaHttp::Certificado:
            return Falhar(onde, QStringLiteral("Não foi possível verificar o certificado do "
                                               "serviço de e-mail (%1).")
                                    .arg(url.host()));
        default:
            return Falhar(onde, QStringLiteral("Não foi possível conectar ao serviço de e-mail "
                                               "(%1): %2.")
                                    .arg(url.host(), http.UltimaCausa()));
        }
    }
    const int status = r.Valor().status;
    ResultadoEmail resultado =
        ResultadoEmail::Resposta(status, QString::fromUtf8(r.Valor().corpo));
    // The log gets the place and the status only; the text of the answer goes to the caller inside
    // the result.
    if (status != 200)
        RegistrarLog(
            ORIGEM, QStringLiteral("EnviarEmail"),
            QStringLiteral("Erro : %1: o serviço de e-mail respondeu %2.").arg(onde).arg(status));
    return resultado;
}

// Gathers the page as a list of lines, then joins, encodes and writes it in one go. The $
// placeholders are written out literally.
ResultadoSimples GerarArqHTMLMensagens(const QString& tipo, const QString& arquivo)
{
    // Stays empty for an unknown kind, which is what leaves the report paragraph out below. The
    // comparison is exact, so "evo" is unknown.
    QString assunto;
    if (tipo == QLatin1String("EVO"))
        assunto = QStringLiteral("Evolução Patrimonial");
    else if (tipo == QLatin1String("EVOSDCX"))
        assunto = QStringLiteral("Evolução Saldo de Caixa");
    else if (tipo == QLatin1String("EVOATVRURAL"))
        assunto = QStringLiteral("Evolução Atividade Rural");
    else if (tipo == QLatin1String("EVOFAT"))
        assunto = QStringLiteral("Evolução do Faturamento");
    const QString titulo =
        tipo == QLatin1String("EVO") ? QStringLiteral("EvolucaoPat.htm") : QString();

    QStringList l;
    l << QStringLiteral("<html>") << QStringLiteral("<head>")
      << QStringLiteral("<title>") + titulo + QStringLiteral("</title>")
      << QStringLiteral("</head>") << QStringLiteral("<body>") << QStringLiteral("<br>")
      << QStringLiteral("<br>");
    l << QStringLiteral("<p style=\"font-family: serif; margin: 12px; font-size: 12pt;\">"
                        "Prezado cliente,</p>")
      << QStringLiteral("<div>&nbsp;</div>") << QStringLiteral("<p>&nbsp;</p>")
      << QStringLiteral("<br>");
    if (!assunto.isEmpty())
        l << QStringLiteral("<p style=\"font-family:serif; margin: 8px; font-size: 12pt;\">"
                            "Estamos enviando anexo o(s) Relatório(s) referente a sua ")
                 + assunto
                 + QStringLiteral(" da Declaração de Imposto de Renda - Pessoa Física, "
                                  "Ano-Calendário $ANO_BASE, Exercício $ANO_EXERCICIO.</p>");
    l << QStringLiteral("<p>&nbsp;</p>");
    for (int i = 0; i < 5; ++i)
        l << QStringLiteral("<br>");
    l << QStringLiteral("<p style=\"font-family: serif; margin: 5px; font-size: 12pt;\">"
                        "Atenciosamente,</p>")
      << QStringLiteral("<p style=\"font-family: serif; margin: 5px; font-size: 12pt;\">"
                        "$EMITENTE</p>")
      << QStringLiteral("<p>&nbsp;</p>");
    for (int i = 0; i < 3; ++i)
        l << QStringLiteral("<br>");
    l << QStringLiteral("<p style=\"font-size: 8pt;\">Tarvel Fiscor</p>")
      << QStringLiteral("<br>");
    l << QStringLiteral("<p style=\"font-size: 12pt;\">Esta mensagem e quaisquer arquivos "
                        "transmitidos com ela foram direcionados somente aos destinatários "
                        "relacionados e podem conter informações confidenciais. Caso tenha "
                        "recebido este e-mail por engano,\rpor favor comunique o remetente "
                        "imediatamente e a seguir apague a mensagem.</p>");
    l << QStringLiteral("<p style=\"color: red; font-size: 7pt;\">Antes de imprimir pense no seu "
                        "compromisso com o meio ambiente, se possível leia somente na tela.</p>");

    QString texto;
    // Each line ends in CR LF, the last one too; as_const keeps the loop from detaching the shared
    // list.
    for (const QString& linha : std::as_const(l))
        texto += linha + QStringLiteral("\r\n");
    const ResultadoSimples gravacao = GravarArquivoAtomico(arquivo, CodificarCp1252(texto));
    if (!gravacao) {
        const QString mensagem = QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(QDir::toNativeSeparators(arquivo), gravacao.Erro());
        RegistrarLog(ORIGEM, QStringLiteral("GerarArqHTMLMensagens"),
                     QStringLiteral("Erro : ") + mensagem);
        return ResultadoSimples::Falha(mensagem);
    }
    return {};
}
