#pragma once
// The web-desktop page of the main window's first tab: the web desktop opens in the browser.

#include <QWidget>

class QLabel;
class QUrl;
class TMOFlatButton;

class TfrmPontelar : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPontelar(QWidget* parent = nullptr);

    // The web desktop's address: the configured address with the program's page path.
    static QString EnderecoAreaTrabalho();
    // Opens the web desktop in the default browser.
    bool AbrirNoNavegador();
    // A page's request to open a window: only web addresses go to the browser.
    bool AbrirJanelaExterna(const QUrl& endereco);

    bool lCancel = false;
    QLabel* lblInfo = nullptr;
    TMOFlatButton* btnAbrir = nullptr;
};
