#pragma once
// The separation simulation: the holder's joint declaration, the holder without the chosen
// dependants and, for one dependant with a CPF, the dependant's own declaration, with their
// cash analyses and taxes; the simulation is recorded when first opened and can be
// officialized ("Separar declaração").

#include <simulation/unificacao/TOficializacaoSeparacao.h>
#include <simulation/unificacao/TRecCadNovoContribuinte.h>

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QRadioButton;
class QCheckBox;
class QTabWidget;
class QToolButton;
class TAnaliseCaixa;
class TDeclaracao;
class TMOFlatButton;

class TfrmSimulacaoSeparacao : public QWidget
{
    Q_OBJECT
public:
    // A separation simulation of the exercise `exercicio`.
    explicit TfrmSimulacaoSeparacao(const TExercicio& exercicio, QWidget* parent = nullptr);
    const TExercicio& Exercicio() const { return FExercicio; }
    ~TfrmSimulacaoSeparacao() override;

    // Set by the opener before the screen is shown.
    QString FCpfOrig, FNomeOrig;
    int FNrCpfs = 0;
    int FSeparacaoId = 0;
    QList<TSeparacaoDependente> vtDependente;

    // Where the screen works and how it asks the new taxpayer's data (tests replace them).
    std::function<Resultado<TPastasUnificacao>()> FPastas = [this] {
        return TPastasUnificacao::DoExercicio(FExercicio);
    };
    TOperacoesArquivoDesfazer FOperacoes = TOperacoesArquivoDesfazer::Padrao();
    TIntegridadeDeclaracao FIntegridade;
    // Shows the registration dialog on the record; true when confirmed.
    std::function<bool(TRecCadNovoContribuinte&, QWidget*)> FCadastro;

    static constexpr int LINHAS = 17;
    // The registration data of the new taxpayer (one dependant with CPF).
    TRecCadNovoContribuinte FDadosContribuinte;
    // The holder's declaration exists but did not read whole: nothing can be officialized.
    bool FTitularIlegivel = false;

    QLabel *lblNomeA = nullptr, *lblCpfA = nullptr, *ATipoDeclaracao = nullptr, *AStatus = nullptr;
    QLabel *lblNomeB = nullptr, *lblCpfB = nullptr, *BTipoDeclaracao = nullptr, *BStatus = nullptr;
    TMOFlatButton* btnUnificar = nullptr;
    TMOFlatButton* btnImprimirGerarPDF = nullptr;
    QWidget* tbsComparativo = nullptr;
    // Columns: 0 A (joint), 1 B (holder after the separation), 2 S (the dependant's).
    std::array<QWidget*, 3> pnl{};
    std::array<QLabel*, 3> lblDescricao{}, lblNome{}, lblSaldo{}, lblImpostoDescr{}, lblImposto{};
    std::array<std::array<QLabel*, LINHAS>, 3> lblValor{};
    QLabel* SImpostoSimp = nullptr;
    QRadioButton* rdbSImpDescComp = nullptr;
    QRadioButton* rdbSImpDescSimp = nullptr;
    QCheckBox* chkbxOficializar = nullptr;
    // The information icon beside the simplified tax of column S (at LeftImagem in its panel)
    // and the panel it opens over the page.
    QToolButton* img1 = nullptr;
    int LeftImagem = 220;
    QWidget* pnlInfoDigito = nullptr;
    QLabel* lblInfoDigito = nullptr;
    TMOFlatButton* btnFecharMsg = nullptr;
    // Several dependants: the list in place of column S (15 rows at most).
    QWidget* pnlRelDependentes = nullptr;
    std::array<QWidget*, 15> pnlDependente{};
    std::array<QLabel*, 15> lblCodigoDep{}, lblNomeDep{}, lblCpfDep{}, lblDtNascDep{};

    void btnUnificarClick();
    void btnImprimirGerarPDFClick();
    void img1Click();
    void btnFecharMsgClick();

    // The scenario: one dependant with a CPF.
    bool UmDependenteComCpf() const;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    TExercicio FExercicio;
    void FormShow();
    void Preencher(int coluna, const TDeclaracao& d, const TAnaliseCaixa& a, bool comImposto);
    void PreencheRelDependente();
    void GravaDadosSeparacao();
    void AjustarPaineis();
    // Keeps the icon at LeftImagem, on the line of the simplified tax.
    void PosicionarIcone();
    ResultadoSimples Oficializar(bool umDependente);

    bool FMostrada = false;
    TPastasUnificacao FPastasUsadas{FExercicio, {}, {}, {}};
    std::unique_ptr<TDeclaracao> FDeclaracaoOrig, FDeclaracaoSeparar;
    std::unique_ptr<TAnaliseCaixa> FAnaliseCaixaOrig, FAnaliseCaixaSeparar,
        FAnaliseCaixaTitSeparacao;
};
