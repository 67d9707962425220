#pragma once
// The DARF centre ("Emissão de DARFs"): every taxpayer with a declaration of the exercise, with
// tax to pay, quotas, refund and automatic debit, the totals, filters, grouping, search and
// marks. The build with actions also shows the tool bar (DARF PDFs, publishing, viewing, other
// DARFs, e-mail, bar-coded DARF) and the parameter pages "DARF" and "Vencimentos"; the print
// button and the page "Relatórios" are hidden in both builds.

#include "../TCentralDarf.h"
#include "../TDarf.h"

#include <controls/telas/TfrmMOFormBase.h>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTreeView;
class QWidget;
class TAgrupamentoTela;
class TContribuinte;
class TListaAgrupadaTela;
class TEditN;
class TMOFlatButton;
class TMOFlatCheckBox;
class TMOFlatComboBox;
class TMOFlatRadioButton;
class TModeloGradeContribuintes;
class TOrdenacaoDarf;
class TParametros;

class TfrmDarf : public TfrmMOFormBase
{
    Q_OBJECT
public:
    // The centre of the exercise `exercicio`. acoesVisiveis: the tool bar and the pages "DARF"
    // and "Vencimentos" are shown.
    TfrmDarf(const TExercicio& exercicio, bool acoesVisiveis, QWidget* pai = nullptr);
    ~TfrmDarf() override;

    // The filter asked by the main window: "Pagar", "Restituir" or empty.
    QString sFiltroExterno;
    // The marked taxpayers handed to the e-mail screen: CPF, "Imp. Pagar", e-mail address. A
    // filled list restricts the next load to those CPFs.
    QList<QStringList> FListaCPFsSelecionados;

    // Loads everything (the show does it once).
    void FormShow();
    // Hides the data rows whose cell of that column is exactly "0,00".
    void FiltraColuna(int coluna);
    // Runs the handler of the filter option when it was not the selected one.
    void SelecionarOpcao(TMOFlatRadioButton* opcao);

    TModeloGradeContribuintes* Modelo() const { return FModelo; }
    const TDarf& Darf() const { return FDarf; }
    bool Agrupado() const;
    // The CPFs of the rows shown, in grid order.
    QStringList CpfsVisiveis() const;

    QGroupBox* GroupBox1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QLineEdit* edtPesquisar = nullptr;
    TMOFlatComboBox* cbxFiltroGrupos = nullptr;
    TMOFlatRadioButton* opcTodos = nullptr;
    TMOFlatRadioButton* opcPagar = nullptr;
    TMOFlatRadioButton* opcRestituir = nullptr;
    TMOFlatButton* btnAtualizar = nullptr;
    QTreeView* grdContribuinte = nullptr;
    QWidget* pnlTotal = nullptr;
    QLabel* lblTotais = nullptr;
    QLabel* lblTotalPagar = nullptr;
    QLabel* lblTotalRestituir = nullptr;
    QMenu* popup = nullptr;
    QAction* acMarcarTodos = nullptr;
    QAction* acDesmarcarTodos = nullptr;

    QWidget* Panel1 = nullptr;
    TMOFlatButton* btnGerarPdf = nullptr;
    TMOFlatButton* btnAbrir = nullptr;
    TMOFlatButton* btnEnviarEmail = nullptr;
    TMOFlatButton* btnVisualizar = nullptr;
    TMOFlatButton* btnDarfCodBarras = nullptr;
    TMOFlatButton* btnImprimir = nullptr;
    TMOFlatButton* btnPublicar = nullptr;

    QTabWidget* pgcDarf = nullptr;
    TMOFlatComboBox* cbxQuota = nullptr;
    TMOFlatComboBox* cbGrupos = nullptr;
    TMOFlatCheckBox* chkImprimirJuros = nullptr;
    TMOFlatCheckBox* chkImprimirValorTotal = nullptr;
    TMOFlatCheckBox* chkImprimirFolhaSolta = nullptr;
    TMOFlatCheckBox* chkImprimirHP = nullptr;
    QSpinBox* edCopias = nullptr;
    std::array<QDateEdit*, TDarf::QUOTAS> edVcto{};
    std::array<QLineEdit*, TDarf::QUOTAS - 2> edSelic{};   // quotas 3 to 8
    TEditN* edReceita = nullptr;
    TMOFlatRadioButton* rbSaldoCaixa = nullptr;
    TMOFlatRadioButton* rbImpostoPagar = nullptr;
    TMOFlatRadioButton* rbImpostoRestituir = nullptr;
    TMOFlatCheckBox* CBCOMDebitoAutomatico = nullptr;
    TMOFlatCheckBox* CBSEMDebitoAutomatico = nullptr;

    // The tool bar's actions.
    void btnGerarPdfClick();
    void btnPublicarClick();
    void btnAbrirClick();
    void btnImprimirClick();
    void btnDarfCodBarrasClick();
    void AbrirDarfCodBarras();
    // The waiting notice of the bar-coded DARF while it is on screen (null otherwise).
    QWidget* AguardeSicalc() const { return FAguardeSicalc; }
    void btnVisualizarClick();
    void btnEnviarEmailClick();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void MontarBarraAcoes(QWidget* pai);
    QWidget* MontarPaginaDarf();
    QWidget* MontarPaginaVencimentos();
    QWidget* MontarPaginaRelatorios();

    // The DARF PDFs of the marked taxpayers ("&Imprimir / PDF" or "Publicar").
    void GerarPdf(bool publicar);
    void btnAtualizarClick();
    void opcPagarClick();
    void opcRestituirClick();
    void Totaliza(const Valor& restituir, const Valor& pagar);
    void PosicionaTotal();
    void AjustarColunas();
    void MarcarTodos(bool marcar);
    void cbGruposClick();
    void ClicarLinha();
    void HabilitaDarfCodBarras();
    void pgcDarfChange(int pagina);
    void edCopiasChange(int valor);
    void OpcaoRelatorio();
    void CarregarParametros();
    void AtualizarParametros();
    // AtualizarParametros and Salvar of the parameters; nothing after a failed read.
    void GravarParametros();
    void AtualizarListaCpfsSelecionados();
    void PerguntarCodigoReceita();

    // Source rows of the model in grid order (the rows shown).
    QList<int> LinhasNaOrdem() const;
    QList<int> LinhasMarcadas() const;
    // The source row of the grid's current row (-1 for none or a group row).
    int LinhaAtual() const;
    QString CpfSelecionado() const;
    int ColunaGrade(int colunaModelo) const;
    bool PaginaDeDarf() const;
    // Whether every due date is filled on the page.
    bool VencimentosPreenchidos() const;

    bool FAcoesVisiveis = false;
    bool FMostrado = false;
    bool FParametrosLidos = false;
    QString fTotalPag = QStringLiteral("0,00");
    QString FTotalRest = QStringLiteral("0,00");

    std::unique_ptr<TContribuinte> FContribuinte;
    std::unique_ptr<TParametros> FParametros;
    TDarf FDarf;
    TModeloGradeContribuintes* FModelo = nullptr;
    TOrdenacaoDarf* FOrdenacao = nullptr;
    TListaAgrupadaTela* FLista = nullptr;
    TAgrupamentoTela* FGrupos = nullptr;   // the list's grouping
    QPointer<QWidget> FAguardeSicalc;
};
