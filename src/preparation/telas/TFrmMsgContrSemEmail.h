#pragma once
// The notice shown when a ticked taxpayer has no e-mail address: what to do before sending.

#include <QDialog>

class QLabel;

class TFrmMsgContrSemEmail : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmMsgContrSemEmail(QWidget* pai = nullptr);

    // The lines shown, top to bottom; the first can be replaced before showing.
    QLabel* lblPrimeiraLinha = nullptr;
    QLabel* lblTexto = nullptr;
};
