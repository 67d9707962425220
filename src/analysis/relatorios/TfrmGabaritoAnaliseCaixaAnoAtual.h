#pragma once
// The analysis report of one year: the complete-declaration page and the simplified one, their
// fields filled from the texts of the cash tab and drawn as A4 pages.

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

class QPainter;
class TValoresAnaliseCaixa;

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
};

class TfrmGabaritoAnaliseCaixaAnoAtual
{
public:
    TfrmGabaritoAnaliseCaixaAnoAtual(const TValoresAnaliseCaixa& valores,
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
    void Cabecalho();

    const TValoresAnaliseCaixa& FValores;
    TDadosGabaritoAnalise FDados;
    QMap<QString, QString> FCampos;
    // Exempt lines of the complete page: captions and fields in print order.
    QStringList FLegendasIsentos;
    QStringList FCamposIsentos;
};
