#pragma once
// The please-wait notice shown before long work starts.

#include <QDialog>

class QLabel;

class TFrmAvisoProcessamento : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmAvisoProcessamento(QWidget* parent = nullptr);

    QLabel* lblAguarde = nullptr;
};
