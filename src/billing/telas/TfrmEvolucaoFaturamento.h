#pragma once
// The fee evolution of one taxpayer in the workspace's "Evolução do Faturamento" page: the grid
// of the five base years, the line and pie charts of the chosen row, the one-page PDF
// "REF<CPF>.PDF", the spreadsheet and the e-mail with both files. The batch of workspace reports
// makes the same form without showing it, only for the PDF.

#include <billing/calculo/TEvolucaoFaturamento.h>
#include <platform/Resultado.h>

#include <QImage>
#include <QWidget>

#include <memory>

class QTableView;
class QGroupBox;
class QFrame;
class TGraficosEvolucao;
class TModeloGradeTexto;
class TMOButton;

class TfrmEvolucaoFaturamento : public QWidget
{
    Q_OBJECT
public:
    // The evolution up to `exercicio`'s base year.
    TfrmEvolucaoFaturamento(const TExercicio& exercicio, const QString& cpf, const QString& nome,
                            const QString& email, QWidget* pai = nullptr,
                            std::shared_ptr<IUnificacaoFaturamento> unificacao = {});
    ~TfrmEvolucaoFaturamento() override;

    // Rebuilds the grid and draws the charts of row `linha` (1 to 20).
    void AtualizarEvolucaoFaturamento(int linha = 1);
    // The charts of grid row `linha`; nothing for 0 or less.
    void AtualizarGrafico(int linha);

    // The PDF: in the folder set by DefinirDiretorioSalvar (not opened), else in the taxpayer's
    // PDF folder (opened). Answers the file written.
    Resultado<QString> GerarPDF();
    // The spreadsheet "EvolucaoFaturamento-<CPF>.xlsx" of the taxpayer's spreadsheet folder.
    Resultado<QString> ExportarExcel();
    // Both files, then the e-mail window.
    void EnviarEmail();

    // The folder of the PDF of a batch (empty: the user prints).
    void DefinirDiretorioSalvar(const QString& pasta) { sDiretorioSalvar = pasta; }
    const QString& DiretorioSalvar() const { return sDiretorioSalvar; }
    const TEvolucaoFaturamento& Evolucao() const { return *FEvolucao; }
    TModeloGradeTexto& Modelo() { return *FModelo; }

    QGroupBox* brdGrid01 = nullptr;
    QTableView* grdEvolucaoFaturamento = nullptr;
    QGroupBox* brdGraficos05 = nullptr;
    TGraficosEvolucao* tcEvolucaoFaturamento = nullptr;    // the charts on screen
    TGraficosEvolucao* tcEvolucaoFaturamento2 = nullptr;   // the charts of the PDF
    QFrame* pnSuperior05 = nullptr;
    TMOButton* btnExcel = nullptr;
    TMOButton* btnGerarPDF = nullptr;
    TMOButton* btnEmailFatura = nullptr;

    static const QString MENSAGEM_PDF_ABERTO;
    static const QString MENSAGEM_SEM_EMAIL;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void PreencheGridEvolucao();
    ResultadoSimples DesenharPDF(QIODevice& destino, const QImage& logo) const;

    QString FCpf;
    QString sNomeContribuinte;
    QString sEmail;
    QString sDiretorioSalvar;
    std::unique_ptr<TEvolucaoFaturamento> FEvolucao;
    std::unique_ptr<TGraficosEvolucao> FGraficosPdf;
    TModeloGradeTexto* FModelo = nullptr;
    int FLinhaGrafico = 1;
    bool FMostrado = false;
};

// The batch's PDF of one taxpayer: "REF<CPF>.PDF" written into `pasta`, nothing shown. A
// taxpayer without a price table gets none (answered as done).
ResultadoSimples GerarPDFEvolucaoFaturamento(const TExercicio& exercicio, const QString& cpf,
                                             const QString& nome, const QString& pasta);
