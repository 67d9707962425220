#pragma once
// The screen of one declaration year of one taxpayer: the cash balance as two columns of
// expandable blocks, the status labels, the spouse option and the drill-downs, the detail tabs
// (taxes, dependants, assets, payments, donations, debts, fee, charts) and the actions of its
// button bar and "Mais Ações" menu. The workspace and the batch host it; what it needs above
// itself comes through the interfaces it is given.

#include <analysis/IServicosSimulacao.h>
#include <analysis/TAnaliseCaixa.h>
#include <analysis/TGradesDetalheAnalise.h>
#include <controls/telas/TfrmMOFormBase.h>
#include <data/TExercicio.h>
#include <platform/Resultado.h>
#include <registry/TContribuinte.h>

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IAnfitriaoAnalise;
class IJanelaPrincipalAnalise;
class QCheckBox;
class QLabel;
class QMenu;
class QAction;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TDeclaracao;
class TMOButton;
class TMOFlatButton;
class TValoresAnaliseCaixa;
class TfrmGraficosAnalise;

// Which detail tab shows beside the cash tab.
enum class TAbaExibicao
{
    beNenhum,
    beBens,
    beDependente,
    beDividaOnus,
    beDoacoesEfetuadas,
    beFaturamento,
    beGraficos,
    beImpostos,
    bePagamentoEfetuado,
    // The office tabs of the taxpayer's workspace.
    beAgenda,
    beAnotacoes,
    bePendencia
};

class TfrmAnalise : public TfrmMOFormBase
{
    Q_OBJECT
public:
    // Extra receipts and payments lists work from this base year on.
    static constexpr int ANO_INI_OUTROS = 2016;

    // `exercicio`: the exercise of the workspace (its newest year).
    explicit TfrmAnalise(const TExercicio& exercicio, QWidget* parent = nullptr);
    ~TfrmAnalise() override;

    // Set by the driver before opening.
    QString FAnoBase;
    QString FExercicio;
    QString FAnoAnterior;
    QString FValorHonorario = QStringLiteral("0");
    QString FNomeEmpresa;
    QString FCaminhoLogo;
    // The report's output (a batch sets the folder: the file goes there and is not opened).
    QString sDiretorioSalvar;
    QString sNomeArquivo;
    bool bExibeRelatorio = true;
    QString FArquivoPDF;
    QString FAnoSelecionado;

    // The driver's declaration (it keeps owning it); until then the screen's own empty one.
    void DefinirDeclaracao(TDeclaracao* declaracao);
    // The host (workspace or batch) and the main window; none: nothing is asked of them.
    void DefinirAnfitriao(IAnfitriaoAnalise* anfitriao) { FAnfitriao = anfitriao; }
    void DefinirJanela(IJanelaPrincipalAnalise* janela) { FJanela = janela; }

    // The opening sequence (the first show runs it; a batch calls it on the unseen screen).
    void FormShow();
    // Recomputes the analysis and reloads every display.
    void AtualizarDados();
    void CarregarRendimentos();
    // What the workspace, the batch and the annual fee screen ask of the screen.
    void actBensExecute() { MostrarAba(TAbaExibicao::beBens); }
    void actImprimirPDFExecute();
    void GerarAtualizarRegistroHonorario();
    void AtualizarEvolucaoCaixaExterno();
    // The analysed taxpayer's CPF, digits only.
    QString Cpf() const;

    // The taxpayer's name in the tax program's index of `exercicio` ("" when none).
    static QString getNomeContribuinte(const TExercicio& exercicio, const QString& cpf);

    // Replaces the analysis report of this year (gives the PDF's path, empty on failure);
    // unset, the report is drawn and written as the analysis report is.
    std::function<QString(TfrmAnalise&)> AoGerarPDF;
    // Seams of the processes this screen starts (integrity tool, tax program).
    std::function<ResultadoSimples(const QString& cpf, const QString& xml)> Integridade;
    // Whether the integrity step can run (VerificarFerramentaIntegridade), asked before a
    // declaration is rewritten.
    std::function<ResultadoSimples()> VerificacaoIntegridade;
    std::function<bool(const QString& programa, const QStringList& argumentos,
                       const QString& pasta)>
        IniciarPrograma;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // Button bar and menu.
    void btnAtualizarClick();
    void btnFecharClick();
    void btnAuditoriaClick();
    void btnIrpfClick();
    void btnTransferirClick();
    void btnDesfazer1Click();
    void actEnviarEmailExecute();
    void actGraficosExecute();
    void actFaturamentoExecute();
    void MostrarAba(TAbaExibicao aba);
    void AjustaAbas();

    // Drill-downs.
    void chkConsiderarDadosConjugeClick();
    void btnAbrirDeclaracaoConjugeClick();
    void AbrirOutros(int tipoOutros);
    void AbrirRelacao(int tipo);
    // Opens or closes an expandable block by its detail panel's name.
    void AlternarBloco(const QString& painel);

    // A label of the screen by name (value, caption or sign label); null when none.
    QLabel* Rotulo(const QString& nome) const;

    void MontarTela();
    QWidget* MontarBarra();
    void MontarMenu();
    QWidget* MontarCaixa();
    QWidget* MontarImpostos();
    QWidget* NovaGrade(QWidget* aba, QTableWidget*& grade, const QString& nome);
    void CriaFormFaturamento();
    void CarregarGraficos();
    void ImprimirComparacao();
    void pgcAnaliseCaixaChange(int indice);
    // The buttons that follow the page shown.
    void AtualizarBotoesPagina(int indice);
    void MarcarTodosConjuge();
    void PreencherRotulos(const TValoresAnaliseCaixa& v);
    void CarregarGrades();
    void CarregarDadosImposto();
    void PreencherGrade(QTableWidget* grade, const TGradeDetalhe& g, const QList<int>& direita);
    // The column widths of a detail grid, never narrower than a heading.
    void AjustarLarguras(QTableWidget* grade);
    // The cash tab's columns laid out for the fonts in force.
    void AjustarColunasCaixa();
    void LerRegistro();
    QString CpfConjuge() const;
    bool ConjugeDisponivel() const;
    void GravarSaldoNegativo();
    void GravarFechado(const QString& fechado);
    void TiposDeclaracao();
    void AtualizarStatusRfb();
    void AtualizarBotaoAnalise();
    void CarregarSimulacao();
    void DesfazerSeparacao(bool umDependente, const QString& outroCpf);
    bool Fechado() const;
    // Closed as the spouse block judges it: the old store's record for exercises before 2017.
    bool FechadoNoAno() const;

    // Widgets, named as the report and the tests address them.
    QWidget* Panel6 = nullptr;
    QTabWidget* pgcAnaliseCaixa = nullptr;
    QWidget* tabAnaliseCaixa = nullptr;
    QWidget* tabImpostos = nullptr;
    QWidget* AdvTabSheet1 = nullptr;
    QWidget* tabBens = nullptr;
    QWidget* tabPagtoEfetuados = nullptr;
    QWidget* tabDoacoes = nullptr;
    QWidget* tabDivida = nullptr;
    QWidget* TabComparativos = nullptr;
    QWidget* tbsFaturamento = nullptr;
    QLabel* lblTipo = nullptr;
    QLabel* lblTipoDeclaracao = nullptr;
    QLabel* lblStatusDeclaracao = nullptr;
    QLabel* lblStatusRFB = nullptr;
    TMOButton* btnAnalise = nullptr;
    TMOButton* btnAtualizar = nullptr;
    TMOButton* btnAuditoria = nullptr;
    TMOButton* btnIR = nullptr;
    TMOButton* btnTransferir = nullptr;
    TMOButton* btnDesfazer = nullptr;
    TMOButton* btnEnviar = nullptr;
    TMOButton* btnGerarPDF = nullptr;
    TMOButton* btnMaisAcoes = nullptr;
    QMenu* ppmMaisAcoes = nullptr;
    QAction* btnDesfazer1 = nullptr;
    QAction* actEnviarEmail = nullptr;
    QAction* actImprimirPDF = nullptr;
    QAction* actReciboAnoAnterior = nullptr;
    QScrollArea* pnlEsquerdo = nullptr;
    QScrollArea* pnlDireito = nullptr;
    QCheckBox* chkConsiderarDadosConjuge = nullptr;
    TMOFlatButton* btnAbrirDeclaracaoConjuge = nullptr;
    QToolButton* btnOutrosRecebimentos = nullptr;
    QToolButton* btnOutrosPagamentos = nullptr;
    QTableWidget* grdDependentes = nullptr;
    QTableWidget* grdBens = nullptr;
    QTableWidget* grdPagamentosEfetuados = nullptr;
    QTableWidget* grdDoacoesEfetuadas = nullptr;
    QTableWidget* grdDividasOnus = nullptr;
    QWidget* pnlQuotas = nullptr;
    QWidget* fFrmFaturamentoAnual = nullptr;
    TfrmGraficosAnalise* frmGraficos = nullptr;

    TAbaExibicao FAbaExibicao = TAbaExibicao::beNenhum;
    TDeclaracao* FDeclaracao = nullptr;
    TExercicio FExercicioTrabalho;
    std::unique_ptr<TDeclaracao> FDeclaracaoPropria;
    std::unique_ptr<TAnaliseCaixa> FAnaliseCaixa;
    TContribuinte FContribuinte{FExercicioTrabalho};
    TRegistroSimulacao FSimulacao;
    IAnfitriaoAnalise* FAnfitriao = nullptr;
    IJanelaPrincipalAnalise* FJanela = nullptr;
    QHash<QString, QLabel*> FRotulos;
    QHash<QString, QWidget*> FBlocos;
    QHash<QString, int> FAlturas;
    bool FbtnEmail = false;
    bool FbtnAnalise = true;
    bool FbtnTransferir = true;
    bool lMsgDadosConjugue = false;
    bool FAberta = false;
    bool FDesfazerVisivel = false;
};
