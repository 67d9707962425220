#pragma once
// "Reajuste de Preços": fills the current base year's prices of the selected table from an
// earlier year raised by a percentage; the values reach the database when the table is saved.

#include <controls/telas/TfrmMOForm.h>

class QComboBox;
class TEditN;
class TMOFlatButton;
class TTabelaPrecos;

class TfrmReajustePrecos : public TfrmMOForm
{
    Q_OBJECT
public:
    TfrmReajustePrecos(TTabelaPrecos* tabelaPrecos, QWidget* pai = nullptr);

    QComboBox* cmbxAnoReferencia = nullptr;
    TEditN* mnEdtPercentual = nullptr;
    TMOFlatButton* BtnOK = nullptr;
    TMOFlatButton* btnCancelar = nullptr;

private:
    void Confirmar();

    TTabelaPrecos* fTabelaPrecos = nullptr;
};
