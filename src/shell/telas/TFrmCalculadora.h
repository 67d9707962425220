#pragma once
// The small calculator of the main window (F2): two amounts, an operation, the exact result.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

class TFrmCalculadora : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmCalculadora(QWidget* pai = nullptr);

    // Computes from the fields into lblResultado ("" when an amount is not a number).
    void Calcular();

    QLineEdit* edtValor1 = nullptr;
    QLineEdit* edtValor2 = nullptr;
    QComboBox* cmbOperacao = nullptr;
    QLabel* lblResultado = nullptr;
};
