#pragma once
// The cover letter handed to each client with the data worksheet, from the office's RTF model
// <install root>/Modelos/Apresentacao.rtf, written as "CA" + CPF + ".pdf" in the taxpayer's PDF
// folder. Two routes, chosen by the office's FTipoImpressaoAP:
// - standard (any value but 1): the model's non-empty lines, variables filled, poured into the
//   fixed one-page layout (logo, office name, heading, title, two body paragraphs, signature);
// - personalised (1): the variables replaced inside the RTF source itself (values escaped as
//   RTF), the logo and the office name put on top, and the document laid out with its own
//   formatting.

#include <data/TListagemPaginada.h>
#include <platform/Resultado.h>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

struct str_Declaracao;
class TExercicio;
class TParametros;

// Paths of the two letter models.
QString ModeloCartaApresentacao();
QString ModeloCartaAutorizacao();

// Writes the taxpayer's cover letter of the exercise `exercicio` (the record filled for that
// taxpayer) and gives its path.
// Fails, with the reason in Portuguese, when the model cannot be read, the logo is not a
// readable JPEG image, the folder cannot be made or the PDF cannot be written.
Resultado<QString> CartaApresentacaoPDF(const TExercicio& exercicio, const QString& cpf,
                                        const str_Declaracao& declaracao,
                                        const TParametros& parametros, const QDate& hoje);

// ---- standard route ----

// The model's lines with every variable filled (the years those of `exercicio`): the years,
// office and date variables in any letter case (TrocaAnosDocto), then the record's and office's
// in exact case (TrataLinha, twice, so that a value holding a variable is filled too).
Resultado<QStringList> LinhasCartaPadrao(const TExercicio& exercicio, const QByteArray& modelo,
                                         const str_Declaracao& declaracao,
                                         const TParametros& parametros, const QDate& hoje);

// The cover letter printed on the default printer (the standard page, job "Carta de
// Apresentação"); without a printer "Carta de Apresentação <CPF>.pdf" in the taxpayer's folder.
Resultado<TDestinoImpresso> CartaApresentacao(const TExercicio& exercicio,
                                              const str_Declaracao& declaracao,
                                              const TParametros& parametros, const QDate& hoje);

// The standard page (776 x 900 points) from the filled lines.
ResultadoSimples CartaPadraoPDF(const QStringList& linhas, const TParametros& parametros,
                                const QString& arquivoPdf);

// ---- personalised route ----

// Replaces, in this order, "$MUNICIPIO", "$DIA", "$MES" (lower-case month), "$TITULO" and
// "$NOME" in exact case, "$EMITENTE", "[ANO_BASE]", "[ANO_EXERCICIO]", "$ANO_BASE",
// "$ANO_EXERCICIO", "$PROXIMO_EXERCICIO" and "$CINCO_ANOS" in any case, then "$ANO" in exact
// case. Each value goes in as RTF text: "\", "{" and "}" escaped, other characters outside
// ASCII as "\'hh" (Windows-1252) or "\uN?".
QByteArray SubstituirVariaveisRTF(const TExercicio& exercicio, const QByteArray& modelo,
                                  const str_Declaracao& declaracao, const TParametros& parametros,
                                  const QDate& hoje);

// Puts the JPEG logo, the office name and a rule above the document: the document becomes a
// group of a new one. Fails when the logo is not a readable JPEG image.
Resultado<QByteArray> InserirLogoRTF(const QByteArray& rtf, const QString& arquivoLogo,
                                     const QString& nomeEscritorio);

// The model filled and, when the office's logo file exists, with the logo on top.
Resultado<QByteArray> FonteCartaPersonalizada(const TExercicio& exercicio,
                                              const QByteArray& modelo,
                                              const str_Declaracao& declaracao,
                                              const TParametros& parametros, const QDate& hoje);

// Lays out an RTF document with its formatting on its paper (A4 when it names none) and
// margins (2 cm when it names none) and writes it as a PDF. Destinations it skips are logged
// once.
ResultadoSimples ExportRTFToPDF(const QByteArray& rtf, const QString& arquivoPdf);

// RTF text of a value: "\", "{", "}" escaped; other characters outside ASCII as "\'hh" when
// Windows-1252 has them, else "\uN?".
QByteArray TextoRtf(const QString& valor);
