#pragma once
// The notice shown before taxpayers are sent to the portal, with "Não mostrar novamente".

#include <QDialog>

class TMOButton;
class TMOFlatCheckBox;

class TFrmMensagemInfoPortal : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmMensagemInfoPortal(QWidget* parent = nullptr);
    // The check box's state when "&OK" was pressed.
    bool FNaoApresentarMensagem = false;

    TMOFlatCheckBox* chkNaoMostrarMSG = nullptr;
    TMOButton* btnOK = nullptr;

protected:
    // Alt+O acts as "&OK".
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Ok();
};
