#pragma once
// The one-page PDF of a simulation in the layout of the cash analysis report, titled as a
// simulation: the amounts are the editor's box texts; printed in the model chosen in the editor
// ("SAC" + base year + CPF + "DC.pdf" or "DS.pdf"), or for the e-mail in the declaration's model
// with the exercise year in the name.

#include <analysis/relatorios/TfrmGabaritoAnaliseCaixaAnoAtual.h>
#include <data/TParametros.h>
#include <platform/Resultado.h>

#include <QByteArray>
#include <QMap>
#include <QString>

namespace simulacao {

class TSimulacaoAnaliseCaixa;

// The editor's texts by the names of the cash tab's labels: "lblRendIsentos3" reads the box
// "edRendIsentos3", the totals read the editor's result labels, rows the editor has no box for
// are empty.
class TOrigemCamposSimulacao : public IOrigemCamposGabarito
{
public:
    explicit TOrigemCamposSimulacao(QMap<QString, QString> textos) : FTextos(std::move(textos)) {}
    QString Texto(const QString& nome) const override;
    QString Sinal(const QString&) const override { return {}; }

private:
    QMap<QString, QString> FTextos;
};

class TRelatorioSimulacao
{
public:
    static inline const QString TITULO = QStringLiteral("SIMULAÇÃO - Imposto de Renda");

    // The simulation (its declaration, office options and negative flag), the editor's texts
    // (box name -> text, with lblSaldoCaixa and lblMediaMensal) and the editor's base year.
    // The office's name and footer are read from the system parameters.
    TRelatorioSimulacao(const TSimulacaoAnaliseCaixa& simulacao, QMap<QString, QString> textos,
                        QString anoBase);
    void DefinirEscritorio(const TEscritorio& escritorio) { FEscritorio = escritorio; }

    QString Cpf() const;
    // "SAC" + year + CPF + "DC.pdf" / "DS.pdf".
    QString NomeArquivo(const QString& ano, bool completa) const;

    // The drawn page of either model.
    Resultado<QByteArray> Documento(bool completa) const;
    // "Imprimir / PDF": the page of the model chosen in the editor, written in one step into
    // the taxpayer's PDF folder; gives the file. A file that cannot be written leaves the older
    // one as it was: "Não foi possível gerar o arquivo PDF: <causa>".
    Resultado<QString> Imprimir(bool completa) const;
    // The e-mail's PDF: the declaration's model, the exercise year in the name.
    Resultado<QString> GerarPDF() const;

private:
    Resultado<QString> Gravar(bool completa, const QString& ano) const;

    const TSimulacaoAnaliseCaixa& FSimulacao;
    TOrigemCamposSimulacao FOrigem;
    QString FAnoBase;
    TEscritorio FEscritorio;
};

}   // namespace simulacao
