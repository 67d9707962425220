#pragma once
// The comparison PDF of the analysis tab ("COMP" + CPF + ".PDF" in the taxpayer's PDF folder):
// the page of the chart shown (pies 0 to 2) or the taxpayer-and-spouse table (3), with the
// document's author, creator and creation date.

#include "TDadosGraficosAnalise.h"
#include "TDadosRelatorioComparacao.h"

#include <platform/Resultado.h>

class TExercicio;

#include <QByteArray>
#include <QImage>
#include <QString>

class TRelatorioComparacao
{
public:
    static constexpr int PAGINA_TABELA = 3;

    // "COMP" + CPF + ".PDF".
    static QString NomeArquivo(const QString& cpf);
    static QString MensagemFalha();

    // The document of chart page `pagina` (0 to 3, the index of the charts' page control):
    // `selecao` is that page's selection (page 4's for the table) and `grafico` its print
    // copy. Any other index gives no document.
    static Resultado<QByteArray> Documento(int pagina, const TSelecaoGrafico& selecao,
                                           const QImage& grafico,
                                           const TDadosRelatorioComparacao& dados);
    // Writes it at `caminho` in one step; any failure leaves the old file and gives
    // "Arquivo PDF já gerado. Verifique se este encontra-se aberto." (the cause is logged).
    static ResultadoSimples Gerar(int pagina, const TSelecaoGrafico& selecao,
                                  const QImage& grafico, const TDadosRelatorioComparacao& dados,
                                  const QString& caminho);
    // The same into the taxpayer's PDF folder of the exercise (dados.Cpf, digits taken); gives
    // the file.
    static Resultado<QString> ImprimirPDF(const TExercicio& exercicio, int pagina,
                                          const TSelecaoGrafico& selecao, const QImage& grafico,
                                          const TDadosRelatorioComparacao& dados);
};
