#pragma once
// "Recibo de Honorário de <ano>": what the previous exercise's fee of a taxpayer comes to, read
// only, priced from that year's declaration and old stores; nothing is written or printed.

#include <controls/telas/TfrmMOForm.h>

#include <memory>

class IUnificacaoFaturamento;
class QLabel;
class QTableView;
class TExercicio;
class TFaturamentoAnoAnterior;
class TModeloGradeTexto;
class TMOFlatButton;

class TfrmReciboAnoAnterior : public TfrmMOForm
{
    Q_OBJECT
public:
    // The fee of the exercise before `exercicio`.
    TfrmReciboAnoAnterior(const TExercicio& exercicio, const QString& cpf, QWidget* pai = nullptr,
                          std::shared_ptr<IUnificacaoFaturamento> unificacao = {});
    ~TfrmReciboAnoAnterior() override;

    TModeloGradeTexto* Modelo() const { return FModelo; }

    QTableView* grdAnFaturamento = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblValorMinimo = nullptr;
    TMOFlatButton* btnFechar = nullptr;

protected:
    // Each activation computes again.
    void showEvent(QShowEvent* e) override;

private:
    void Calcular();

    std::unique_ptr<TFaturamentoAnoAnterior> FFaturamento;
    TModeloGradeTexto* FModelo = nullptr;
};
