#pragma once
// "Controle de Baixa": records the payment of fee receipts, one in its own form (date, type)
// or many in a list, or cancels the payment of the listed ones.

#include <billing/pagamentos/TModeloRecibosBaixa.h>
#include <controls/telas/TfrmMOForm.h>

#include <QList>

class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;
class QWidget;
class TMOFlatButton;

class TfrmBaixa : public TfrmMOForm
{
    Q_OBJECT
public:
    // One receipt of `exercicio` to settle (the single form).
    TfrmBaixa(const TExercicio& exercicio, const TLinhaRecibo& linha, QWidget* pai = nullptr);
    // Many receipts to settle (`baixa`) or to cancel (the batch form).
    TfrmBaixa(const TExercicio& exercicio, const QList<TLinhaRecibo>& linhas, bool baixa,
              QWidget* pai = nullptr);

    bool Lote() const { return FLote; }
    bool Baixa() const { return FBaixa; }

    // Single form.
    QWidget* Panel4 = nullptr;
    QLabel* lblCPF = nullptr;
    QLabel* lblNome = nullptr;
    QLabel* lblData = nullptr;
    QLabel* lblValor = nullptr;
    QComboBox* cmbTipoPagto = nullptr;
    QDateEdit* edDataPagto = nullptr;
    TMOFlatButton* BtnBaixar = nullptr;
    TMOFlatButton* BtnCancelar = nullptr;
    // Batch form.
    QWidget* Panel1 = nullptr;
    QTableWidget* grdPagamentos = nullptr;
    QComboBox* cmbTipoPagLote = nullptr;
    QDateEdit* edPagtoLote = nullptr;
    TMOFlatButton* BtnBaixaLote = nullptr;
    TMOFlatButton* BtnFechar = nullptr;

    void btnBaixarClick();
    void btnBaixaLoteClick();
    // The date check of each picker (calendar closed, picker left).
    void edDataPagtoCloseUp();
    void edPagtoLoteCloseUp();

private:
    void Montar();
    void PreencheTipos();
    // False when the picker's date is after today: told, reset to today, focused.
    bool ValidaDtaBaixa(QDateEdit* picker);

    TExercicio FExercicio;
    QList<TLinhaRecibo> FLinhas;
    bool FLote = false;
    bool FBaixa = true;
};
