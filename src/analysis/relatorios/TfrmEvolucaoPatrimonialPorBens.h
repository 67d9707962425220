#pragma once
// The asset-type evolution reports ("REPT" of the declaration's types, "REPTRural" of the rural
// ones): pages of 22 type lines built from the type grid, then one page of six pies (the five
// years and the yearly totals). The pies are drawn by the caller from the data given here.

#include "TRelatoriosEvolucao.h"

#include <functional>

class TGradeEvolucao;

struct TFatiaPizzaEvolucao
{
    QString Rotulo;
    double Valor = 0;
    QColor Cor;
};

struct TPizzaEvolucao
{
    QString Titulo;
    QList<TFatiaPizzaEvolucao> Fatias;
};

// The lines pages of one report; `rural` chooses the rural report's names and measures.
class TfrmEvolucaoPatrimonialPorBens
{
public:
    static constexpr int LINHAS_PAGINA = 22;

    explicit TfrmEvolucaoPatrimonialPorBens(const QStringList& anos);
    virtual ~TfrmEvolucaoPatrimonialPorBens() = default;

    bool Rural() const { return FRural; }
    QSizeF Tamanho() const;
    // Every lines page of the grid (type rows and the "Total" row) and then the chart page
    // with the six pies that `desenharPizza` draws.
    void AtualizarDadosPorTipo(TDocumentoEvolucao& documento, const TGradeEvolucao& grade,
                               const TCabecalhoEvolucao& cabecalho,
                               const std::function<QImage(const TPizzaEvolucao&)>& desenharPizza);

    // The percentage of a type in a year column (1 to 5) against the year's total: "0" when
    // either is zero, else the year's format ("%17.2n" for year 1 of the asset report, "%3.0n"
    // otherwise).
    QString Percentual(const QString& valor, const QString& total, int coluna) const;
    // The pie of year column `coluna`: the type rows with a value, the palette from its start.
    TPizzaEvolucao PizzaTipo(const TGradeEvolucao& grade, int coluna) const;
    // The pie of the five yearly totals.
    TPizzaEvolucao PizzaGeral(const TGradeEvolucao& grade) const;

protected:
    TfrmEvolucaoPatrimonialPorBens(const QStringList& anos, bool rural);

private:
    void DesenharLinhas(QPainter& pintor, const TGradeEvolucao& grade,
                        const QList<int>& linhas) const;

    bool FRural;
    QStringList FAnos;
    TCabecalhoEvolucao FCabecalho;
};

class TfrmEvPatrAtivRuralPBens : public TfrmEvolucaoPatrimonialPorBens
{
public:
    explicit TfrmEvPatrAtivRuralPBens(const QStringList& anos);
};

// The chart page of the asset-type report: six pies of 280 x 220 in three columns of two.
class TfrmEvolucaoPatrimonialPorBensGrafico
{
public:
    explicit TfrmEvolucaoPatrimonialPorBensGrafico(const QStringList& anos);
    virtual ~TfrmEvolucaoPatrimonialPorBensGrafico() = default;

    static QSizeF Tamanho() { return QSizeF(937, 673); }
    // Pies of year columns 1 to 5, then the totals pie.
    void Preencher(const TCabecalhoEvolucao& cabecalho, const QList<QImage>& pizzas);
    void Desenhar(QPainter& pintor) const;

protected:
    TfrmEvolucaoPatrimonialPorBensGrafico(const QStringList& anos, QString titulo);

private:
    QString FTitulo;
    QString FPeriodo;
    TCabecalhoEvolucao FCabecalho;
    QList<QImage> FPizzas;
};

class TfrmRelEvPatrAtivRuralPBens : public TfrmEvolucaoPatrimonialPorBensGrafico
{
public:
    explicit TfrmRelEvPatrAtivRuralPBens(const QStringList& anos);
};
