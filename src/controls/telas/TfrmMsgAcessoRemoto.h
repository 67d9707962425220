#pragma once
// The remote-access notice: what the user will do on the support page, and "Ok" to go there.

#include <QDialog>

class QLabel;
class TMOFlatButton;

class TfrmMsgAcessoRemoto : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmMsgAcessoRemoto(QWidget* parent = nullptr);

    QLabel* lblLinha1 = nullptr;
    QLabel* lblLinha2 = nullptr;
    TMOFlatButton* btnOk = nullptr;
};
