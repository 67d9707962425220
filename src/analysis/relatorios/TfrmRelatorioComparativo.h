#pragma once
// The printed comparison of the taxpayer and the spouse: the five items of the bar chart page,
// their two subtotals, each side's share of every row and the chart's picture.

#include "TDadosGraficosAnalise.h"
#include "TDadosRelatorioComparacao.h"

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

class QPainter;
class TDeclaracao;

class TfrmRelatorioComparativo
{
public:
    QString txtTipoRelatorio, lblContribuinte, lblCpfContribuinte, lblNomeConjuge, lblCPFConjuge,
        lblDataEmissao, lblAnoBase, txtPersonalizado, lblEAEmpresaLicenciada;
    QImage imgGraficoComparativo;
    QImage EPCLogo;

    // The table's row keys in print order and their captions.
    static QStringList Linhas();
    static QString Legenda(const QString& linha);

    // The spouse CPF of a declaration: before exercise 2016 from the spouse section, from then
    // on from the taxpayer data.
    static QString CpfConjuge(const TDeclaracao& declaracao);

    // Fills the table from page 4's selection: each of the five items is found by its
    // description (an unticked item counts 0).
    void AtualizarDadosAnalise(const TSelecaoGrafico& selecao, const QImage& grafico,
                               const TDadosRelatorioComparacao& dados);

    // Cell `lbtContrib`R, `lblPercContribr`R, `lblConjuge`R, `lblPercConj`R or `lbtTotGeral`R.
    QString Celula(const QString& nome) const { return FCelulas.value(nome); }

    // Draws the page `EvolucaoAnaliseCaixa` on a 72 dpi A4 painter.
    void Desenhar(QPainter& pintor) const;

private:
    QMap<QString, QString> FCelulas;
};
