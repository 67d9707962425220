#pragma once
// The "Preparação da declaração" tab: the office chooses the year, the worksheet model and
// sections, the letters and labels, a title and observations (kept between sessions), lists,
// searches, groups and ticks its taxpayers, and turns the ticked ones into worksheet PDFs,
// printed worksheets, letters, labels and workbooks, publishes one workbook to the portal,
// hands them to the worksheet e-mail and opens what was made. The documents themselves are
// business code; the screen chooses, loops with its progress panel and names the files.

#include "../DeclaracaoImpressa.h"

#include <controls/telas/TfrmMOFormBase.h>
#include <data/TExercicio.h>

#include <QModelIndex>
#include <QStringList>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;
class TContribuinte;
class TListaAgrupadaTela;
class TMOButton;
class TModeloGradeContribuintes;
class TParametros;
struct TAnosPlanilha;
struct TOpcoesPlanilha;
struct TLinhaPreparacao;
struct TPedidoPlanilhaDados;

class TfrmPreparacao : public TfrmMOFormBase
{
    Q_OBJECT
public:
    // The kit of the exercise `exercicio` (its preparation mode chooses the year captions).
    explicit TfrmPreparacao(const TExercicio& exercicio, QWidget* pai = nullptr);
    ~TfrmPreparacao() override;

    // The button bar's actions.
    void btnGerarPDFClick();
    // The printed worksheets of the ticked taxpayers, on the default printer.
    void btnImprimirClick();
    void btnExcelClick();
    void btnPublicarClick();
    void btnEnviarEmailClick();
    void btnVisualizarClick();
    // Every taxpayer ticked or cleared (groups expanded first).
    void MarcarTodos(bool marcar);
    // The options written from the controls and saved.
    void AtualizarParametros();
    TParametros& Parametros() { return *FParametros; }
    const TExercicio& Exercicio() const { return FExercicio; }

public slots:
    // The office's parameters read again (the main window's settings changed them).
    void RelerParametros();

public:
    // The ticked taxpayers' CPFs and whether one of them has no e-mail (the e-mail hand-over).
    QStringList LstContr;
    bool bContSemEmail = false;

    TMOButton* btnGerarPDF = nullptr;
    TMOButton* btnImprimir = nullptr;
    TMOButton* btnVisualizar = nullptr;
    TMOButton* btnExcel = nullptr;
    TMOButton* btnEnviarEmail = nullptr;
    TMOButton* btnCEEditar = nullptr;
    TMOButton* btnPublicar = nullptr;
    QWidget* pnlOpcoes = nullptr;
    QWidget* pnlLista = nullptr;
    QRadioButton* rbAnoAtual = nullptr;
    QRadioButton* rbAnoSequinte = nullptr;
    QRadioButton* rbAnoAnterior = nullptr;
    QTabWidget* pcPreparacao = nullptr;
    QRadioButton* rdbModelo1 = nullptr;
    QRadioButton* rdbModelo2 = nullptr;
    QCheckBox* chkImprimirCarta = nullptr;
    QCheckBox* chkImprimirAutorizacao = nullptr;
    QComboBox* cbGrupos = nullptr;
    QLabel* lblOpcoes = nullptr;
    QCheckBox* chkImprimirDeclarante = nullptr;
    QCheckBox* chkImprimirFPTitular = nullptr;
    QCheckBox* chkImprimirFPDependente = nullptr;
    QCheckBox* chkImprimirDoacoes = nullptr;
    QCheckBox* chkImprimirBens = nullptr;
    QCheckBox* chkImprimirDividas = nullptr;
    QRadioButton* rbCartaApresentacao = nullptr;
    QRadioButton* rbCartaAutorizacao = nullptr;
    QRadioButton* rbEtiquetaEnderecamento = nullptr;
    QRadioButton* rbEtiquetaIdentificacao = nullptr;
    QLabel* lblTitulo = nullptr;
    QLineEdit* edTitulo = nullptr;
    QCheckBox* chkImprimirObservacoes = nullptr;
    QWidget* pnlTipoImpressao = nullptr;
    QRadioButton* rbTILaser = nullptr;
    QRadioButton* rbTIMatricial = nullptr;
    QWidget* pnlModelos = nullptr;
    QLabel* lblModelos = nullptr;
    QWidget* pnlTipoCarta = nullptr;
    QRadioButton* rbPadrao = nullptr;
    QRadioButton* rbPerson = nullptr;
    QLabel* pnlInfo = nullptr;
    QPlainTextEdit* memObservacoes = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QComboBox* cbxFiltroGrupos = nullptr;
    QCheckBox* chkContXML = nullptr;
    QTreeView* grdContribuinte = nullptr;
    QMenu* popup = nullptr;
    QAction* acMarcarTodos = nullptr;
    QAction* acDesmarcarTodos = nullptr;
    QWidget* pnlImpressao = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* lblContribuinte = nullptr;
    QPushButton* btnCancelar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    friend class TAcompanhamentoTela;
    friend class TProgressoImpressaoTela;

    void MontarTela();
    void CarregarParametros();
    void AnoClick(bool anterior);
    void ModeloClick();
    void OpcaoCartaClick();
    void TipoCartaClick(bool personalizado);
    void PaginaMudou();
    void CarregarLista(bool comFiltro);
    void AjustarColunas();
    void GruposClick(int indice);
    void ClicarLinha();
    void Editar();
    void Cancelar();
    // The interruption check of the loops: pending messages, then the question when asked.
    bool InterromperProcesso();
    void MostrarProgresso(const QString& acao);
    void EsconderProgresso();

    QList<TLinhaPreparacao> Marcados() const;
    // The ticked rows for a run (its interruption request cleared); none: the warning.
    QList<TLinhaPreparacao> MarcadosParaExecucao();
    int QuantidadeMarcados() const;
    QString PastaPdfs(const QString& cpf) const;
    bool Previa() const;   // the previous exercise option is selected
    void AbrirArquivo(const QString& arquivo);
    TOpcoesPlanilha OpcoesMarcadas() const;
    TPedidoPlanilhaDados PedidoPlanilha(const TLinhaPreparacao& linha, const TAnosPlanilha& anos,
                                        bool prox) const;

    TExercicio FExercicio;
    std::unique_ptr<TParametros> FParametros;
    std::unique_ptr<TContribuinte> FContribuinte;
    str_Declaracao FDeclaracao;
    TModeloGradeContribuintes* FModelo = nullptr;
    TListaAgrupadaTela* FLista = nullptr;
    bool FVersaoPreparacao = false;
    bool FInterromper = false;
    bool FCarregando = false;
    bool FRestaurando = false;
};
