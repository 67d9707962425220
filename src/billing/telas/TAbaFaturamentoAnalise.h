#pragma once
// The annual fee of the analysis screen's "Faturamento" tab: the fee grid of the taxpayer and
// exercise over its model, its total and the table it was priced with.

#include <billing/calculo/IDecisoesFaturamento.h>

#include <QWidget>

#include <memory>

class QLabel;
class QTableView;
class TFaturamentoAnual;

class TAbaFaturamentoAnalise : public QWidget, public IDecisoesFaturamento
{
    Q_OBJECT
public:
    TAbaFaturamentoAnalise(const QString& cpf, const QString& exercicio, QWidget* pai = nullptr);
    ~TAbaFaturamentoAnalise() override;

    // Recomputes from the declaration and the price table (a failure is logged).
    void Atualizar();
    void DefinirMostrar(bool mostrar);
    TFaturamentoAnual& Faturamento() { return *FFaturamento; }

    QTableView* grdFaturamento = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblTabela = nullptr;

    // The questions of the fee, through the dialog service.
    bool CancelarBaixa(const QString& pergunta) override;
    bool LimparVencimento(const QString& pergunta) override;
    bool AtrelarTabela(const QString& aviso, const QString& cpf) override;
    void Avisar(const QString& texto) override;

private:
    void MostrarTotais();

    std::unique_ptr<TFaturamentoAnual> FFaturamento;
};
