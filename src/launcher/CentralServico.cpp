// The version request to the service centre and the reading of its answer.

#include "CentralServico.h"

#include <common/Criptografia.h>
#include <common/RotinasTexto.h>
#include <network/RequisicaoHttp.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

namespace {

// Asks a SOAP service whether a newer program version exists and reads its scrambled answer.
// VerificarVersaoDisponivel drives the path: it loads the settings, builds and scrambles the
// request, and has ExecutarXML post the envelope and parse the reply, whose Dinamico text is then
// unscrambled and searched. The date passed in selects the key in both directions, so one check
// must use the same date throughout. Transport and SOAP failures travel as Resultado values and
// become "N" only at the top.
const QString CHAVE_CENTRAL = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\CentralServico");
const QString NAMESPACE_PADRAO = QStringLiteral("http://tempuri.org/");
const QString SOAP_ENVELOPE = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// The unscrambled, cleaned text with the key of one date; empty when it does not unscramble.
QString Limpar(const QString& dinamico, const QDate& data)
{
    // The key and the unscrambling must use the same rule, so it is fetched once and passed to
    // both.
    const TRegraCentralServico regra = RegraCentralServico();
    const Resultado<QString> aberto =
        DescriptografarTexto(dinamico, RetornarChaveCriptografia(data, regra), regra);
    if (!aberto)
        return {};
    return AnsiToAscii(LimpaTexto(aberto.Valor())).trimmed();
}

// Whether the text is one well-formed XML document.
bool EhDocumentoXml(const QString& texto)
{
    // The whole text is read because an error may come after a valid root. The reader also reports
    // its end once it hits an error, so broken input cannot loop forever.
    QXmlStreamReader xml(texto);
    bool temRaiz = false;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            temRaiz = true;
    }
    return temRaiz && !xml.hasError();
}

// Walks the root's children; `visitar` gets each child element (positioned on its start) and
// answers true to stop.
void PercorrerFilhos(const QString& texto, const std::function<bool(QXmlStreamReader&)>& visitar)
{
    if (texto.isEmpty())
        return;
    QXmlStreamReader xml(texto);
    if (!xml.readNextStartElement())
        return;
    // A visitor that answers false must leave the reader on the child's start, because
    // skipCurrentElement then skips that child with all its descendants. Grandchildren are
    // therefore never offered to the visitor.
    while (xml.readNextStartElement()) {
        if (visitar(xml))
            return;
        xml.skipCurrentElement();
    }
}

// The reason of a SOAP fault in the body; nothing when the body holds no fault.
std::optional<QString> MotivoFalhaSoap(const QByteArray& corpo)
{
    QXmlStreamReader xml(corpo);
    while (!xml.atEnd()) {
        // Both the name and the envelope namespace must match, so an element called Fault in the
        // service's own data is not taken for a SOAP fault.
        if (xml.readNext() != QXmlStreamReader::StartElement
            || xml.name() != QLatin1String("Fault") || xml.namespaceUri() != SOAP_ENVELOPE)
            continue;
        QString motivo;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("faultstring"))
                motivo = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            else
                xml.skipCurrentElement();
        }
        // A fault without faultstring returns empty text, which still differs from nullopt, so
        // callers treat it as a refusal.
        return motivo;
    }
    return std::nullopt;
}

// The host is compared whole, so plain http passes for "localhost" but not for a longer name that
// merely starts with it. The scheme and host are lowercased first, so case does not matter.
bool EnderecoDaCentralAceito(const QUrl& endereco)
{
    const QString esquema = endereco.scheme().toLower();
    const QString host = endereco.host().toLower();
    if (!endereco.isValid() || host.isEmpty())
        return false;
    return esquema == QLatin1String("https")
           || (esquema == QLatin1String("http")
               && (host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost")));
}

}   // namespace

QString XmlVerificarVersao(const QString& codigo, const QString& produto, const QString& versao,
                           const QDate& hoje)
{
    const QStringList linhas = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
        QStringLiteral("<krvexecucaogenerica>"),
        QStringLiteral("<acao>autoupdate_verificar</acao>"),
        QStringLiteral("<codseguranca>") + RetornarCodigoSeguranca(hoje, RegraCentralServico())
            + QStringLiteral("</codseguranca>"),
        QStringLiteral("<param1>") + codigo + QStringLiteral("</param1>"),
        QStringLiteral("<param2>") + produto + QStringLiteral("</param2>"),
        QStringLiteral("<param3>") + versao + QStringLiteral("</param3>"),
        QStringLiteral("</krvexecucaogenerica>"),
    };
    return linhas.join(QStringLiteral("\r\n"));
}

QString RequisicaoVerificarVersao(const QString& codigo, const QString& produto,
                                  const QString& versao, const QDate& hoje)
{
    const TRegraCentralServico regra = RegraCentralServico();
    // The security code inside the text and the key that scrambles it both come from `hoje`;
    // passing different dates would make them disagree.
    return CriptografarTexto(XmlVerificarVersao(codigo, produto, versao, hoje),
                             RetornarChaveCriptografia(hoje, regra), regra);
}

QString TextoRespostaCentral(const QString& dinamico, const QDate& hoje)
{
    // Today's key goes first. A wrong key may still yield some text, so a candidate counts only if
    // it also parses as a complete XML document.
    for (const QDate& data : {hoje, hoje.addDays(-1)}) {
        const QString texto = Limpar(dinamico, data);
        if (!texto.isEmpty() && EhDocumentoXml(texto))
            return texto;
    }
    return {};
}

QString LerExisteVersaoMaisRecente(const QString& dinamico, const QDate& hoje)
{
    QString existe;
    // When neither key opened the answer the text is empty, PercorrerFilhos returns at once and
    // the result stays empty.
    PercorrerFilhos(TextoRespostaCentral(dinamico, hoje), [&](QXmlStreamReader& xml) {
        if (xml.name() != QLatin1String("ExisteVersaoMaisRecente"))
            return false;
        existe = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        return true;
    });
    return existe;
}

TInfoVersao LerInfoVersao(const QString& dinamico, const QDate& hoje)
{
    TInfoVersao info;
    PercorrerFilhos(TextoRespostaCentral(dinamico, hoje), [&](QXmlStreamReader& xml) {
        if (xml.name() != QLatin1String("info"))
            return false;
        // Both attributes come from the same element, so the number and the address always belong
        // together. A missing attribute gives empty text.
        info.Versao = xml.attributes().value(QLatin1String("versao")).toString();
        info.Url = xml.attributes().value(QLatin1String("url")).toString();
        return true;
    });
    return info;
}

TConfigCentralServico LerConfigCentralServico()
{
    TConfigCentralServico c;
    const IConfiguracoesMaquina& cfg = ConfiguracoesMaquina();
    // A missing setting and a blank one both end as an empty address, which
    // VerificarVersaoDisponivel takes as "not configured".
    c.Endereco =
        QUrl(cfg.Ler(CHAVE_CENTRAL, QStringLiteral("Endereco")).value_or(QString()).trimmed());
    c.Namespace =
        cfg.Ler(CHAVE_CENTRAL, QStringLiteral("NamespaceSoap")).value_or(QString()).trimmed();
    if (c.Namespace.isEmpty())
        c.Namespace = NAMESPACE_PADRAO;
    return c;
}

QByteArray EnvelopeExecutarXml(const QString& espacoNomes, const QString& xmlCriptografado)
{
    QByteArray corpo;
    QXmlStreamWriter xml(&corpo);
    xml.writeStartDocument();
    // Declared before any element is open, the prefix is attached to the Envelope element that
    // follows.
    xml.writeNamespace(SOAP_ENVELOPE, QStringLiteral("soap"));
    xml.writeStartElement(SOAP_ENVELOPE, QStringLiteral("Envelope"));
    xml.writeStartElement(SOAP_ENVELOPE, QStringLiteral("Body"));
    // The operation's element declares the service's namespace as its default.
    xml.writeStartElement(QStringLiteral("ExecutarXML"));
    // This must come right after the start of ExecutarXML, while its tag can still take
    // declarations. The argument element inherits the namespace, and the writer escapes its text.
    xml.writeDefaultNamespace(espacoNomes);
    xml.writeTextElement(QStringLiteral("v_sXMLCriptografado"), xmlCriptografado);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return corpo;
}

Resultado<TRetornoKRVWebService> LerRespostaExecutarXml(const QByteArray& corpo)
{
    using R = Resultado<TRetornoKRVWebService>;
    // A fault is looked for first, whatever the status was, so its reason is reported instead of a
    // missing ExecutarXMLResult. A malformed body gives no fault here and is reported by the
    // second reader below.
    if (const std::optional<QString> motivo = MotivoFalhaSoap(corpo))
        return R::Falha(QStringLiteral("A central de serviços recusou o pedido: %1").arg(*motivo));
    QXmlStreamReader xml(corpo);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement
            || xml.name() != QLatin1String("ExecutarXMLResult"))
            continue;
        TRetornoKRVWebService r;
        while (xml.readNextStartElement()) {
            const QString nome = xml.name().toString();
            // Reading the text moves the reader to the child's end, so the loop goes on to the
            // next sibling and stops at the end of ExecutarXMLResult. Unknown children are read
            // and dropped.
            const QString texto = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // A Numero that is not an integer becomes 0, the same as an absent one.
            if (nome == QLatin1String("Numero"))
                r.Numero = texto.trimmed().toInt();
            else if (nome == QLatin1String("Mensagem"))
                r.Mensagem = texto;
            else if (nome == QLatin1String("Dinamico"))
                r.Dinamico = texto;
        }
        // A document that breaks off inside the result must not return half-filled fields; leaving
        // the loop leads to the error report below.
        if (xml.hasError())
            break;
        return r;
    }
    if (xml.hasError())
        return R::Falha(QStringLiteral("Resposta da central de serviços ilegível (linha %1): %2")
                            .arg(xml.lineNumber())
                            .arg(xml.errorString()));
    return R::Falha(QStringLiteral("Resposta da central de serviços sem ExecutarXMLResult."));
}

Resultado<TRetornoKRVWebService> ExecutarXML(const TConfigCentralServico& config,
                                             const QString& xmlCriptografado)
{
    using R = Resultado<TRetornoKRVWebService>;
    if (config.Endereco.isEmpty())
        return R::Falha(QStringLiteral("Endereço da central de serviços não configurado."));
    // The address is checked before the request object exists, so nothing is sent to a refused
    // address.
    if (!EnderecoDaCentralAceito(config.Endereco))
        return R::Falha(QStringLiteral("Endereço da central de serviços recusado (%1): use "
                                       "HTTPS.")
                            .arg(RequisicaoHttp::Descrever(config.Endereco)));
    RequisicaoHttp http;
    http.DefinirTempoConexao(config.TempoConexao);
    http.DefinirTempoLimite(config.TempoLimite);
    http.AdicionarCabecalho(QStringLiteral("Content-Type"),
                            QStringLiteral("text/xml; charset=utf-8"));
    // The namespace and the operation name are joined with nothing between them, so a configured
    // NamespaceSoap has to bring its own trailing separator. The quotes are part of the header
    // value.
    http.AdicionarCabecalho(QStringLiteral("SOAPAction"), QLatin1Char('"') + config.Namespace
                                                              + QStringLiteral("ExecutarXML")
                                                              + QLatin1Char('"'));
    const Resultado<RespostaHttp> resposta =
        http.Post(config.Endereco, EnvelopeExecutarXml(config.Namespace, xmlCriptografado));
    if (!resposta)
        return R::Falha(resposta.Erro());
    // A 404 with an ordinary page as its body holds no SOAP fault, so the message falls back to
    // the status code.
    if (resposta.Valor().status != 200) {
        // A SOAP fault comes with status 500: its reason says more than the status.
        if (const std::optional<QString> motivo = MotivoFalhaSoap(resposta.Valor().corpo))
            return R::Falha(
                QStringLiteral("A central de serviços recusou o pedido: %1").arg(*motivo));
        return R::Falha(QStringLiteral("A central de serviços respondeu com o código %1.")
                            .arg(resposta.Valor().status));
    }
    return LerRespostaExecutarXml(resposta.Valor().corpo);
}

TVersaoDisponivel VerificarVersaoDisponivel(quint32 codigoCliente, const QString& versaoPrograma,
                                            const QDate& hoje,
                                            const std::function<void(const QString&)>& registrar)
{
    TVersaoDisponivel v;
    const TConfigCentralServico config = LerConfigCentralServico();
    // Without an address the check ends quietly: ExecutarXML would report the same condition as a
    // failure, and that would be logged on every check.
    if (config.Endereco.isEmpty()) {
        v.Existe = QStringLiteral("N");
        return v;
    }
    const QString codigo = CompletarEsquerda(QString::number(codigoCliente), 5, u'0');
    const Resultado<TRetornoKRVWebService> r = ExecutarXML(
        config, RequisicaoVerificarVersao(codigo, PRODUTO_LANCADOR, versaoPrograma, hoje));
    if (!r) {
        if (registrar)
            registrar(r.Erro());
        v.Existe = QStringLiteral("N");
        return v;
    }
    // Mensagem is compared exactly as received, untrimmed, so "OK" followed by a blank counts as
    // another answer. Existe then stays empty, which lets the caller tell this case from "N".
    if (r.Valor().Mensagem != QLatin1String("OK")) {
        if (registrar)
            registrar(
                QStringLiteral("A central de serviços respondeu \"%1\".").arg(r.Valor().Mensagem));
        return v;
    }
    v.Existe = LerExisteVersaoMaisRecente(r.Valor().Dinamico, hoje);
    // Only an exact "S" leads to the second read, which unscrambles the same Dinamico again;
    // otherwise Versao and Url stay empty.
    if (v.Existe == QLatin1String("S")) {
        const TInfoVersao info = LerInfoVersao(r.Valor().Dinamico, hoje);
        v.Versao = info.Versao;
        v.Url = info.Url;
    }
    return v;
}
