#pragma once
// The authorization letter of a taxpayer, from the office's RTF templates: printed (with the
// template's own formatting) or written as "CAT" + CPF + ".pdf" with the office's logo and name.

#include <data/TListagemPaginada.h>
#include <platform/Resultado.h>

#include <QDate>
#include <QString>

struct str_Declaracao;
class TExercicio;
class TParametros;

// Templates: the printed letter's in the exercise's data folder (<folder>/Dados), the PDF's in
// the install root's Modelos folder.
QString ModeloCartaAutorizacaoImpressa(const TExercicio& exercicio);
QString ModeloCartaAutorizacaoPdf();

// Prints the letter for the taxpayer of the record as the job "Carta de Autorização": every
// paragraph of the template through TrataLinha with `ano`, laid out on the printer's pages.
// Without a printer it goes to "Carta de Autorização <CPF>.pdf" in the taxpayer's PDF folder of
// the exercise `exercicio`.
Resultado<TDestinoImpresso> Modelo2CartaAutorizacao(const TExercicio& exercicio,
                                                    const str_Declaracao& declaracao,
                                                    const TParametros& parametros,
                                                    const QString& ano, const QDate& hoje);

// Writes "CAT" + CPF + ".pdf" in the taxpayer's PDF folder of the exercise `exercicio` (an older
// file is replaced): the template's lines from the 15th on through TrataLinha with `ano` (the
// first 14 are the template's heading, replaced by the page's own) under "AUTORIZAÇÃO", with the
// office's logo and name on top. Gives the file's path.
Resultado<QString> Modelo2CartaAutorizacaoPDF(const TExercicio& exercicio, const QString& cpf,
                                              const str_Declaracao& declaracao,
                                              const TParametros& parametros, const QString& ano,
                                              const QDate& hoje);
