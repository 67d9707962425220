#pragma once
// The web-desktop page of the main window's first tab: the maker's web desktop shown inside the
// program by the embedded browser, its pop-up windows sent to the default browser, and a button
// that opens the page in the default browser. Without a configured address (or without the
// embedded browser) the page says so and the button still answers.

#include <QWidget>

#include <memory>
#include <vector>

class INavegadorEmbutido;
class QLabel;
class QUrl;
class TMOFlatButton;

class TfrmPontelar : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPontelar(QWidget* parent = nullptr);
    ~TfrmPontelar() override;

    // The web desktop's address: the configured address with the program's page path; empty
    // when no address is configured.
    static QString EnderecoAreaTrabalho();
    // Loads the web desktop in the embedded browser; false when there is no address or no
    // browser (the page then shows why).
    bool Carregar();
    // Opens the web desktop in the default browser, or says why it cannot.
    bool AbrirNoNavegador();
    // A page's request to open a window: only web addresses go to the browser.
    bool AbrirJanelaExterna(const QUrl& endereco);

    // The embedded browser; null when this installation has none.
    INavegadorEmbutido* Navegador() const { return FNavegador.get(); }

    bool lCancel = false;
    QLabel* lblInfo = nullptr;
    TMOFlatButton* btnAbrir = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ReceberJanela(std::unique_ptr<INavegadorEmbutido> janela);

    std::unique_ptr<INavegadorEmbutido> FNavegador;
    // Windows the page opened, kept until their first address went to the default browser.
    std::vector<std::unique_ptr<INavegadorEmbutido>> FJanelas;
    QString FCarregado;
};
