#pragma once
// The analysis report PDF of one year ("AC" + base year + CPF + "DC.pdf" or "DS.pdf"): the
// report page with, when the office has any, the page of its other receipts and payments,
// written in one step; the registry flag of the first report; what the e-mail window needs.

#include <data/TParametros.h>
#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>

class TAnaliseCaixa;
class TExercicio;
class TValoresAnaliseCaixa;

// How the screen wants the report.
struct TOpcoesRelatorioAnalise
{
    QString CaminhoLogo;        // office logo, a JPEG file (missing: no picture)
    QString NomeEmpresa;        // header line (empty: none)
    bool PaginaOutros = true;   // the other receipts and payments page, when there is any
};

// What the e-mail window of the analysis gets.
struct TDadosEmailAnalise
{
    QString Nome;         // the declaration's name
    QString Cpf;          // digits only
    QString Ano;          // the base year
    QString ArquivoPdf;   // the report written for the message
    QString Email;        // the taxpayer's address in the registry ("" when none)
    // The warning to show first when Email is empty ("" otherwise).
    QString AvisoSemEmail;
};

class TRelatorioAnaliseCaixa
{
public:
    // The analysis (calculated, with its declaration and registry record) and the tab's texts.
    // The office's name and footer are read from the system parameters (a failure is logged
    // and leaves them empty).
    TRelatorioAnaliseCaixa(const TAnaliseCaixa& caixa, const TValoresAnaliseCaixa& valores);
    // The office data to print instead of the stored one.
    void DefinirEscritorio(const TEscritorio& escritorio) { FEscritorio = escritorio; }

    QString Cpf() const;
    QString Exercicio() const;
    QString AnoBase() const;
    bool Completa() const;
    // "AC" + base year + CPF + "DC.pdf" (complete) or "DS.pdf" (simplified).
    QString NomeArquivo() const;

    // The drawn document.
    Resultado<QByteArray> Documento(const TOpcoesRelatorioAnalise& opcoes) const;
    // Draws and writes the document at `caminho` in one step: a failure leaves any old file
    // as it was and gives the message.
    ResultadoSimples Gerar(const TOpcoesRelatorioAnalise& opcoes, const QString& caminho) const;

    // The "Imprimir PDF" file work: the report into `diretorioSalvar` (empty: the taxpayer's
    // PDF folder) and then, at the taxpayer's first report, GerouRAC "N" -> "S" on the record
    // read again by its id and the registry refresh on an object of its own. Gives the file
    // written.
    Resultado<QString> ImprimirPDF(const QString& diretorioSalvar,
                                   const TOpcoesRelatorioAnalise& opcoes) const;
    // The report for the e-mail: no logo, no office line, no page of other values, always in
    // the taxpayer's PDF folder; no flag. Gives the file written.
    Resultado<QString> GerarPDF() const;
    // The e-mail window's data for the file written by GerarPDF.
    TDadosEmailAnalise DadosEmail(const QString& arquivoPdf) const;

    // GerouRAC of that record of the exercise's registry from "N" to "S" (anything else is left
    // alone); the registry refresh runs after a change.
    static ResultadoSimples MarcarGerouRAC(const TExercicio& exercicio, qint64 contribuinteId);

    static QString AvisoSemEmail();

private:
    Resultado<QString> Pasta(const QString& diretorioSalvar) const;

    const TAnaliseCaixa& FCaixa;
    const TValoresAnaliseCaixa& FValores;
    TEscritorio FEscritorio;
};
