#pragma once
// The assistant's page host: the embedded browser filling it, with the local chat page of the
// Complementos folder (written there when missing) or the maker's hosted page, and the page's
// rule for every navigation: it stays on its page; a picture of the maker's site goes to the
// image viewer; anything else opens in the default browser.

#include <controls/telas/NavegadorEmbutido.h>

#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class TCorvaneIAIvuBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit TCorvaneIAIvuBrowser(QWidget* parent = nullptr);
    ~TCorvaneIAIvuBrowser() override;

    // Makes the browser and loads the page; fails when this installation has no browser or
    // the page did not load.
    ResultadoSimples Open();
    // Runs our script in the page (nothing while no page is there: failure).
    Resultado<QVariant> ExecuteJS(TScriptConstante script, const QList<QVariant>& argumentos);
    void SetOnImageClick(std::function<void(const QUrl&)> aoClicar);

    bool PaginaLocal() const { return FLocal; }
    INavegadorEmbutido* Navegador() const { return FNavegador.get(); }

private:
    bool AntesNavegar(const QUrl& url);

    std::unique_ptr<INavegadorEmbutido> FNavegador;
    std::function<void(const QUrl&)> FAoClicarImagem;
    bool FLocal = false;
    QUrl FHospedada;
};
