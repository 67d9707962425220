#pragma once
// The analysis report of one year: the complete-declaration page and the simplified one, their
// fields filled from the texts of the cash tab and drawn as A4 pages.

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

class QPainter;
class TValoresAnaliseCaixa;

// Where the report reads the texts of the cash tab, by label name (lblSaldoCaixa,
// lblRendIsentos15, ...): the analysis of one year or any screen that shows the same labels.
class IOrigemCamposGabarito
{
public:
    virtual ~IOrigemCamposGabarito() = default;
    // The text of that label ("" for one the source does not have).
    virtual QString Texto(const QString& nome) const = 0;
    // The sign beside it ("+", "-" or "").
    virtual QString Sinal(const QString& nome) const = 0;
};

// What the report prints besides the cash tab's texts.
struct TDadosGabaritoAnalise
{
    QString Nome;   // the declaration's name and CPF, as it holds them
    QString Cpf;
    QString Exercicio;   // four digits each
    QString AnoBase;
    QString RendTribPJExigSusp = QStringLiteral("N");   // office options, "S" or "N"
    QString DescontoSimplificado = QStringLiteral("N");
    QString NomeEmpresa;   // header line of the office (empty: no line)
    QImage Logo;           // header picture (null: none)
    QString Rodape;        // office footer text and name
    QString NomeEscritorio;
    bool SaldoNegativo = false;
    // A what-if page: this title in place of "IMPOSTO DE RENDA - PESSOA FÍSICA" (empty: the
    // analysis of the declaration). Its totals of income and of applications are the sums of
    // the printed blocks, and the simplified page's payments line is the payments block with
    // its caption after "- ".
    QString TituloSimulacao;
};

class TfrmGabaritoAnaliseCaixaAnoAtual
{
public:
    TfrmGabaritoAnaliseCaixaAnoAtual(const TValoresAnaliseCaixa& valores,
                                     TDadosGabaritoAnalise dados);
    TfrmGabaritoAnaliseCaixaAnoAtual(const IOrigemCamposGabarito& origem,
                                     TDadosGabaritoAnalise dados);

    // "0" or "'0'": the complete page; anything else the simplified one.
    static bool ModeloCompleto(const QString& tipoDeclaracao);

    // Fill the fields of the complete or of the simplified page.
    void PreencheGabaritoAnalise();
    void PreencheGabaritoAnaliseSimples();
    // A field's text as filled ("" for one not filled).
    QString Campo(const QString& nome) const { return FCampos.value(nome); }

    // Draw the filled page on a 72 dpi A4 painter, from the page's top-left corner.
    void DesenharCompleta(QPainter& pintor) const;
    void DesenharSimplificada(QPainter& pintor) const;

private:
    QString T(const char* rotulo) const;
    QString Sinal(const char* rotulo, const QString& padrao) const;
    // "%14.2n" of a text read back as a number.
    static QString Formatado(const QString& texto);
    // "%14.2n" of the sum of filled fields.
    QString Soma(const QString& a, const QString& b) const;
    QString SomaLista(std::initializer_list<const char*> campos) const;
    void Cabecalho();

    // The analysis's texts when made from them.
    std::unique_ptr<IOrigemCamposGabarito> FAdaptador;
    const IOrigemCamposGabarito& FValores;
    TDadosGabaritoAnalise FDados;
    QMap<QString, QString> FCampos;
    // Exempt lines of the complete page: captions and fields in print order.
    QStringList FLegendasIsentos;
    QStringList FCamposIsentos;
};
