#pragma once
// The launcher's question to the maker's service centre: the version request (a small XML text,
// scrambled with the key of the day), the SOAP call that carries it, and the reading of the
// scrambled answer (whether a newer version exists, its number and its installer's address).

#include <platform/Resultado.h>

#include <QDate>
#include <QString>
#include <QUrl>

#include <functional>

// The product code the launcher sends with every version request.
inline const QString PRODUTO_LANCADOR = QStringLiteral("KVB2025");
// The version sent when the main program is not installed.
inline const QString VERSAO_SEM_PROGRAMA = QStringLiteral("20.2.11.0");

// The request text: eight lines joined by CR LF, no break after the last; the values go in as
// they are (they are digits and dots). The security code is that of `hoje`.
QString XmlVerificarVersao(const QString& codigo, const QString& produto, const QString& versao,
                           const QDate& hoje);
// The same text scrambled with the key of `hoje`.
QString RequisicaoVerificarVersao(const QString& codigo, const QString& produto,
                                  const QString& versao, const QDate& hoje);

// The answer's text (Dinamico) made readable: unscrambled with the key of `hoje`, line breaks
// removed, tabs made blanks, accents folded and blanks trimmed. An answer that does not
// unscramble into an XML document with today's key is tried with yesterday's (a request sent
// before midnight and answered after it). Empty when neither key gives a document.
QString TextoRespostaCentral(const QString& dinamico, const QDate& hoje);

// The text of the first child ExisteVersaoMaisRecente of the answer's root; empty when none.
QString LerExisteVersaoMaisRecente(const QString& dinamico, const QDate& hoje);

// Attributes versao and url of the answer's first child info (empty when absent).
struct TInfoVersao
{
    QString Versao;
    QString Url;
};
TInfoVersao LerInfoVersao(const QString& dinamico, const QDate& hoje);

// What the SOAP operation ExecutarXML answers.
struct TRetornoKRVWebService
{
    int Numero = 0;
    QString Mensagem;
    QString Dinamico;
};

// Where the service centre is: machine settings "SOFTWARE\Tarvel\TvFiscor\CentralServico",
// "Endereco" (the SOAP endpoint; no default) and "NamespaceSoap" ("http://tempuri.org/").
struct TConfigCentralServico
{
    QUrl Endereco;
    QString Namespace;
    int TempoConexao = 15;   // seconds
    int TempoLimite = 30;    // seconds
};
TConfigCentralServico LerConfigCentralServico();

// The SOAP 1.1 envelope of ExecutarXML with its one argument, and the reading of its answer
// (a SOAP fault, or an answer without ExecutarXMLResult, fails).
QByteArray EnvelopeExecutarXml(const QString& espacoNomes, const QString& xmlCriptografado);
Resultado<TRetornoKRVWebService> LerRespostaExecutarXml(const QByteArray& corpo);

// Calls ExecutarXML: https only (plain http for 127.0.0.1 and localhost), certificate checked,
// status 200 only.
Resultado<TRetornoKRVWebService> ExecutarXML(const TConfigCentralServico& config,
                                             const QString& xmlCriptografado);

// The version check as the launchers make it: "S" with the newer version's number and address,
// "N" when there is none or when anything fails (never an error), or empty when the service
// answered a Mensagem other than "OK".
struct TVersaoDisponivel
{
    QString Existe;
    QString Versao;
    QString Url;
};
// `registrar` receives each failure's text for the log.
TVersaoDisponivel VerificarVersaoDisponivel(quint32 codigoCliente, const QString& versaoPrograma,
                                            const QDate& hoje,
                                            const std::function<void(const QString&)>& registrar);
