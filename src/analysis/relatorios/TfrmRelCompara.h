#pragma once
// The printed page of one pie chart of the analysis tab: the selection's table (up to 31 rows)
// and the chart's picture.

#include "TDadosGraficosAnalise.h"
#include "TDadosRelatorioComparacao.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QPainter;

class TfrmRelCompara
{
public:
    static constexpr int LINHAS = 31;

    QString lblContribuinte, lblCpfContribuinte, lblDataEmissao, txtTipoRelatorio,
        txtTipoRelatorio2, lblAno, lblTipoRelatorio;
    // Rows 0 to 30 of the table; a row whose line is black (brdLinha) is printed.
    QStringList lblDesc, lblVlContribl, lblPartcipacao;
    QList<bool> brdLinha;
    QImage imgGraficoComparativo;
    QImage EPCLogo;
    QString txtPersonalizado, txtEmpresaLicenciada;
    // Rows of the selection grid (heading included).
    int LinhasGrade = 0;

    TfrmRelCompara();

    // Fills the page for chart `a` (1 to 3) from its selection and the print copy's picture.
    void CarregaRelComparativos(int a, const TSelecaoGrafico& selecao, const QImage& grafico,
                                const TDadosRelatorioComparacao& dados);

    // Draws the page `Relatorio` on a 72 dpi A4 painter.
    void Desenhar(QPainter& pintor) const;
};
