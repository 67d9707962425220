#pragma once
// The unification simulation: two spouses' declarations side by side with the declaration their
// merge would give, with the three cash analyses and taxes; the pair is recorded, the principal
// can be swapped, the comparison printed to PDF and the unification officialized.

#include <simulation/unificacao/TOficializacaoUnificacao.h>
#include <simulation/unificacao/TSimulacao.h>

#include <common/Valor.h>

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QTabWidget;
class TAnaliseCaixa;
class TDeclaracao;
class TMOFlatButton;
class TMOFlatCheckBox;

class TfrmSimulacao : public QWidget
{
    Q_OBJECT
public:
    // A unification simulation of the exercise `exercicio`.
    explicit TfrmSimulacao(const TExercicio& exercicio, QWidget* parent = nullptr);
    ~TfrmSimulacao() override;

    // Set by the opener before the screen is shown.
    QString FCpfA, FNomeA, FCpfB, FNomeB, FID;
    QString FCodigoDependente = QStringLiteral("11");

    // Where the screen works (the running program's folders unless set); tests replace the
    // file operations and the integrity step of the officialization.
    std::function<Resultado<TPastasUnificacao>()> FPastas = [this] {
        return TPastasUnificacao::DoExercicio(FExercicio);
    };
    TOperacoesArquivoDesfazer FOperacoes = TOperacoesArquivoDesfazer::Padrao();
    TIntegridadeDeclaracao FIntegridade;

    // Rows of the block "Análise do Caixa", top to bottom.
    static constexpr int LINHAS = 17;
    static const QStringList& Legendas();
    // The rows of the block from a cash analysis; the two totals are left at zero.
    static std::array<Valor, LINHAS> ValoresAnalise(const TAnaliseCaixa& a);

    // Header strip: 0 A, 1 B.
    std::array<QLabel*, 2> lblNome{}, lblCpf{}, lblTipo{}, lblStatus{};
    TMOFlatButton* btnUnificar = nullptr;
    TMOFlatButton* btnImprimirGerarPDF = nullptr;
    QTabWidget* pgcSimulacao = nullptr;
    QWidget* tbsComparativo = nullptr;
    // Panels: 0 A, 1 B, 2 S.
    std::array<QWidget*, 3> pnl{};
    std::array<QLabel*, 3> lblSubtitulo{}, lblContribuinte{}, lblSaldo{}, lblImpostoLegenda{},
        lblImposto{};
    std::array<std::array<QLabel*, LINHAS>, 3> lblValor{};
    TMOFlatCheckBox* chkPrincipalA = nullptr;
    TMOFlatCheckBox* chkPrincipalB = nullptr;

    void chkPrincipalAClick(bool marcado);
    void chkPrincipalBClick(bool marcado);
    void btnUnificarClick();
    void btnImprimirGerarPDFClick();

    // The PDF of the comparison ("COMP" + A's CPF + ".PDF" in A's PDF folder).
    Resultado<QString> GerarPdf();
    // The declaration that the merge produced (null before it).
    const TDeclaracao* DeclaracaoS() const { return FDeclaracaoS; }
    // The pair was refused on opening (no spouse, different taxation): the screen closes its
    // own tab.
    bool Recusada() const { return FRecusada; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TExercicio FExercicio;
    void FormShow();
    void HabilitarUnificacao(bool ligado);
    // Loads one side (0 A, 1 B) and fills its panel; false when an error was shown.
    bool CarregarLado(int lado);
    void PreencherPainel(int lado);
    void SimularUnificacao();
    QString Status(int lado);
    QString CaminhoDeclaracao(const QString& cpf) const;
    void Trocar(bool paraA);
    void AjustarPaineis();
    void Recusar();

    bool FMostrada = false;
    bool FRecusada = false;
    TPastasUnificacao FPastasUsadas{FExercicio, {}, {}, {}};
    std::unique_ptr<TDeclaracao> FDeclaracaoA, FDeclaracaoB;
    std::unique_ptr<TAnaliseCaixa> FAnaliseCaixaA, FAnaliseCaixaB, FAnaliseCaixaS;
    TDeclaracao* FDeclaracaoS = nullptr;
    TSimulacao FSimulacao{FExercicio};
    std::array<QString, 2> FTipo, FStatus;
};
