#pragma once
// The annual fee of the analysis screen's "Faturamento" tab: the price table's name, the fee
// grid of the taxpayer and exercise, the due date, the payment and calculation dates, the
// number of items and the receipt's value.

#include <billing/calculo/IDecisoesFaturamento.h>
#include <platform/Resultado.h>

#include <QWidget>

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QTableView;
class TExercicio;
class TFaturamentoAnual;

class TfrmFaturamentoAnual : public QWidget, public IDecisoesFaturamento
{
    Q_OBJECT
public:
    // The fee of exercise `anoExercicio` in the program working on `exercicio`.
    TfrmFaturamentoAnual(const TExercicio& exercicio, const QString& cpf,
                         const QString& anoExercicio, QWidget* pai = nullptr);
    ~TfrmFaturamentoAnual() override;

    // Recomputes from the declaration and the price table (a failure is logged).
    void Atualizar();
    void DefinirMostrar(bool mostrar);
    // The fee receipt PDF of the taxpayer, titled with `ano`, opened when written; asks for the
    // full description of the services unless a factor is set.
    ResultadoSimples ImprimirPDF(const QString& ano);
    TFaturamentoAnual& Faturamento() { return *FFaturamento; }

    QFrame* pnlNomeTabela = nullptr;
    QLabel* lblNomeTabela = nullptr;
    QTableView* grdFaturamento = nullptr;
    QFrame* pnlRodape = nullptr;
    QLabel* lblValorMinimo = nullptr;
    QLineEdit* edtDtVencimento = nullptr;
    QLabel* lblPagamento = nullptr;
    QLabel* lblDtPagamento = nullptr;
    QLabel* lblCalculado = nullptr;
    QLabel* lblDtCalculado = nullptr;
    QLabel* lblNrItens = nullptr;
    QLabel* lblValorRecibo = nullptr;
    QLabel* lblExercicio = nullptr;

    // The questions of the fee, through the dialog service; a missing price table opens the
    // attach dialog for the taxpayer.
    bool CancelarBaixa(const QString& pergunta) override;
    bool LimparVencimento(const QString& pergunta) override;
    bool AtrelarTabela(const QString& aviso, const QString& cpf) override;
    void Avisar(const QString& texto) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    // Each showing recomputes, when the host asked for it (DefinirMostrar).
    void showEvent(QShowEvent* e) override;

private:
    void MostrarTotais();
    void SairVencimento();

    std::unique_ptr<TFaturamentoAnual> FFaturamento;
};
