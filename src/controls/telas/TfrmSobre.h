#pragma once
// The about box: the picture "IMAGENS/Sobre.jpg" of the data folder, when it exists.

#include <QDialog>

class QLabel;

class TfrmSobre : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget* parent = nullptr);

    QLabel* imgSobre = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};
