#pragma once
// The notice titled "Atenção" with one of two pages the caller picks before showing it: the
// confirmation after a taxpayer is saved ("OK"), and the request to adjust the browser's
// security settings for the dashboard charts ("Ajustar Agora" answers OK, "Lembrar Depois"
// Cancel; "aqui" opens the help page of the dashboard's first set-up).

#include <QDialog>

class QLabel;
class QStackedWidget;
class TMOFlatButton;

class TfrmMsgLogarSincr : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmMsgLogarSincr(QWidget* parent = nullptr);

    // Shows `pagina` (TabMsgDadosContr or TabMsgDash) and moves the focus to its first button.
    void SelecionarPagina(QWidget* pagina);

    QStackedWidget* pgcMensagens = nullptr;
    QWidget* TabMsgDadosContr = nullptr;
    QWidget* TabMsgDash = nullptr;
    TMOFlatButton* btnOk = nullptr;
    TMOFlatButton* btnAjustarAgora = nullptr;
    TMOFlatButton* btnLembrarDepois = nullptr;
    QLabel* lblAqui = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};
