#pragma once
// The simulation editor: one simulation of one taxpayer beside the taxpayer's last
// declaration. Every value box writes its field when it is left and the whole simulation is
// recomputed and shown again; the model switches between complete and simplified; the
// simulation is saved, printed as PDF and sent by e-mail. Hosted by the simulation centre in a
// tab of its own, which it asks to close.

#include <controls/telas/TfrmMOFormBase.h>

#include <common/Valor.h>

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;
class TAnaliseCaixa;
class TMOFlatButton;
class IJanelaPrincipalSimulacao;

namespace simulacao {
class TListaImoveis;
class TSimulacaoAnaliseCaixa;
}   // namespace simulacao

class TfrmAnaliseSimulacao : public TfrmMOFormBase
{
    Q_OBJECT
public:
    // The simulation to edit (already made or read by the centre) of the taxpayer `cpf` named
    // `nome`; `janela` opens the unification (may be null).
    TfrmAnaliseSimulacao(std::unique_ptr<simulacao::TSimulacaoAnaliseCaixa> simulacao,
                         const QString& cpf, const QString& nome,
                         IJanelaPrincipalSimulacao* janela, QWidget* parent = nullptr);
    ~TfrmAnaliseSimulacao() override;

    simulacao::TSimulacaoAnaliseCaixa& Simulacao() { return *FSimulacaoAnaliseCaixa; }
    // The current calendar year less one.
    const QString& AnoBase() const { return FAnoBase; }

    // Recomputes the simulation and shows every value again.
    void AtualizarDados();
    // Whether the detail panel of that section ('a' .. 'm') is open.
    bool PainelAberto(char secao) const;
    // The texts of every value box and of the result labels, by name.
    QMap<QString, QString> TextosCaixas() const;

    // The e-mail's PDF (the declaration's model); its path, empty on failure (shown).
    QString GerarPDF();

signals:
    // "Fechar" was confirmed: the centre closes the editor's tab.
    void PedidoFechar();
    // A new name: the caption of the editor's tab.
    void NomeAlterado(const QString& nome);
    // The simulation was stored: the centre's list shows it at once.
    void Salva();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void MontarTela();
    QWidget* MontarAnaliseCaixa();
    QWidget* MontarComparativo();
    QWidget* MontarImpostos();
    QLineEdit* NovaCaixa(const QString& nome, QWidget* pai);

    void SairCaixa(const QString& nome);
    void AlternarPainel(char secao);
    void CarregarDadosImposto();
    void CarregarCaixas();
    void CarregarDeclaraPrincipal();
    void CarregarDadosSimulacao();
    void MostrarQuotas();

    void edtNomeSimulacaoExit();
    void rdbCompletaClick();
    void rdbSimplificadaClick();
    void rdbRuralClick(bool limite);
    void edQuotasChange(int quotas);
    void btnSalvarClick();
    void btnCancelarClick();
    void btnGerarPdfClick();
    void btnEnviarClick();
    void Indisponivel();

public:
    // The side screens: each works on the simulation and returns to a recomputed editor.
    void AbrirDependentes();
    void AbrirPagamentos();
    void AbrirDoacoes();
    void AbrirFontesPagadoras();
    void AbrirImoveis();
    void VinculaFormGanhoDeCapital();
    // The embedded screens of the tabs "Prev. Complementar" and "Trab. Doméstico", made anew
    // (refused in the simplified model); null while none is shown.
    void VinculaFormPrevidenciaComplementar();
    void VinculaFormTrabalhoDomestico();
    TfrmMOFormBase* FormAporte() const { return FAporte.data(); }
    TfrmMOFormBase* FormDomestico() const { return FDomestico.data(); }

private:
    bool RecusarSimplificada();
    void Embutir(QPointer<TfrmMOFormBase>& atual, TfrmMOFormBase* nova, int aba);
    // At most one payment "Simulação Aporte" (code 36) carries the chosen column's
    // contribution; none when it is 0.
    void AjustarValorAporte();

    QPointer<TfrmMOFormBase> FAporte;
    QPointer<TfrmMOFormBase> FDomestico;
    QPointer<TfrmMOFormBase> FGanhoCapital;
    QString sValorDiferencaAporte;

    std::unique_ptr<simulacao::TSimulacaoAnaliseCaixa> FSimulacaoAnaliseCaixa;
    std::unique_ptr<TAnaliseCaixa> FAnaliseCaixa;
    std::unique_ptr<simulacao::TListaImoveis> FImoveis;
    IJanelaPrincipalSimulacao* FJanela = nullptr;
    QString FCPF;
    QString FNome;
    QString FAnoBase;
    QString FEmail;
    // The cause of the last failed recompute, shown once while it lasts.
    QString FFalhaSimular;
    bool bSimulacaoSimplificada = false;
    bool FMostrando = false;
    bool FFechando = false;

    QHash<QString, QLineEdit*> FCaixas;
    QHash<QChar, QWidget*> FPaineis;
    QHash<QString, QLabel*> FRotulos;

    QLineEdit* edtNomeSimulacao = nullptr;
    QRadioButton* rdbCompleta = nullptr;
    QRadioButton* rdbSimplificada = nullptr;
    QRadioButton* rdbLimite = nullptr;
    QRadioButton* rdbResultado = nullptr;
    QSpinBox* edQuotas = nullptr;
    QTabWidget* pgCtrlSimulacao = nullptr;
    TMOFlatButton* btnEnviar = nullptr;
};
