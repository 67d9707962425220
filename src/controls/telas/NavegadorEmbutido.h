#pragma once
// The embedded browser as the screens drive it: open a page, wait for it, fill and click its
// elements, run our own scripts in it, read it back as text or HTML, capture it as a picture,
// and the rules a screen sets for it (where downloads go, which file pages it may show, new
// windows, the portal login's return address). The engine lives in the online services; the
// program's services give the factory, and without it no browser is made.

#include <platform/Resultado.h>

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <cstddef>
#include <functional>
#include <memory>

class QWidget;

// A script of ours: only a string literal of the program's source makes one, so no text read
// from a page or typed by a user can ever become script. It is a JavaScript function (or the
// name of one of the page's own functions) that ExecJavaScript calls with its arguments.
class TScriptConstante
{
public:
    template <std::size_t N>
    consteval TScriptConstante(const char (&texto)[N]) : FTexto(texto), FTamanho(N - 1)
    {}

    QString Texto() const { return QString::fromUtf8(FTexto, qsizetype(FTamanho)); }

private:
    const char* FTexto;
    std::size_t FTamanho;
};

class INavegadorEmbutido
{
public:
    virtual ~INavegadorEmbutido() = default;

    // The view to place on a screen (owned by the browser object; a screen may reparent it).
    virtual QWidget* Visao() = 0;
    // The view is made but never shown on screen (scripts run; captures come out blank).
    virtual void DefinirOculto(bool oculto) = 0;

    // The address that OpenURL opens.
    virtual void DefinirURL(const QString& url) = 0;
    virtual QString URL() const = 0;
    // The address the page shows now.
    virtual QUrl EnderecoAtual() const = 0;

    // Starts the navigation to URL without waiting; false when the address is refused.
    virtual bool OpenURL() = 0;
    // Waits, keeping the window alive, until the page has loaded: false when the time limit of
    // the machine settings passed first (logged) or the load failed.
    virtual bool WaitLoading() = 0;
    // Waits whole seconds, keeping the window alive.
    virtual void WaitSeconds(int segundos) = 0;
    // Sets the value of the first element whose id or name is `id`, then pauses 500 ms; false at
    // once, without the pause, when there is none.
    virtual bool FillControl(const QString& id, const QString& valor) = 0;
    // Clicks the element `id` / the input element number `seq` (from 0), then pauses 500 ms.
    virtual bool ClickControlID(const QString& id) = 0;
    virtual bool ClickControlInputSeq(int seq) = 0;
    // Gives the focus to the view and to the element `id`, then pauses 500 ms.
    virtual bool SetFocusID(const QString& id) = 0;
    // `quantidade` Tab keys to the view (never to another window), each followed by 500 ms.
    virtual bool PressTab(int quantidade) = 0;
    // The page's visible text (the clipboard is left alone); "ERRO" when it cannot be read.
    virtual QString ReturnContent() = 0;
    // The body's inner HTML; the whole document as HTML.
    virtual Resultado<QString> ReturnHTML() = 0;
    virtual Resultado<QString> ReturnHTML2() = 0;
    virtual bool CheckPageContains(const QString& procura) = 0;
    virtual bool CheckHTMLContains(const QString& procura) = 0;
    // Up to ten reads of ReturnHTML until one contains `procura`.
    virtual bool WaitUntilHTMLContains(const QString& procura) = 0;
    // Calls our script with the arguments, each written as a JSON literal (texts, numbers,
    // booleans); the script's result.
    virtual Resultado<QVariant> ExecJavaScript(TScriptConstante script,
                                               const QList<QVariant>& argumentos = {}) = 0;
    // The view's picture as a JPEG file; with a rectangle, columns X1..X2-1 and rows Y1..Y2-1
    // of it. No page, an empty rectangle or one outside the picture: nothing written, failure.
    virtual ResultadoSimples SaveImageToFile(const QString& arquivo) = 0;
    virtual ResultadoSimples CutImageToFile(int x1, int y1, int x2, int y2,
                                            const QString& arquivo) = 0;
    virtual ResultadoSimples CutImageToFile2(int x1, int y1, int x2, int y2, const QString& de,
                                             const QString& para) = 0;
    // The page printed as a PDF file.
    virtual ResultadoSimples SalvarPdf(const QString& arquivo) = 0;

    // Rules the screen sets. The portal login's return ("offline://on-premises/fiscor#..."):
    // given to the function, never loaded.
    virtual void DefinirRetornoLogin(std::function<void(const QUrl&)> retorno) = 0;
    // File pages allowed only inside this folder (none: no file page).
    virtual void DefinirPastaArquivos(const QString& pasta) = 0;
    // Where downloads go (none: every download refused).
    virtual void DefinirPastaDownload(const QString& pasta) = 0;
    // Whether the page may open new windows (in this view).
    virtual void DefinirNovaJanela(bool permitir) = 0;
    // Hands each window the page opens (window.open) over as a browser of its own, sharing this
    // one's storage, to be placed by the screen; an empty function stops it. Engines without
    // separate windows ignore it (new windows then follow DefinirNovaJanela).
    virtual void DefinirReceberJanela(
        std::function<void(std::unique_ptr<INavegadorEmbutido>)> receber)
    {
        (void)receber;
    }
    // Decides every http/https navigation besides the rules above: false refuses it.
    virtual void DefinirAntesNavegar(std::function<bool(const QUrl&)> decidir) = 0;
    // Told when a page fails to load.
    virtual void DefinirErroNavegacao(std::function<void()> erro) = 0;
    // Told when the page closes its browser (window.close()); engines without it ignore it.
    virtual void DefinirAoFechar(std::function<void()> aoFechar) { (void)aoFechar; }
    // Pauses last `escala` times their length (tests shorten them); 1 by default.
    virtual void DefinirEscalaPausas(double escala) = 0;
};

// Whose storage a browser uses: the user's (cookies, cache and site data kept between runs in
// his own folder), or a private one of its own that keeps nothing and starts with nothing (the
// portal login: every login asks the password again).
enum class ESessaoNavegador
{
    Usuario,
    Privada
};

// The program's browser factory, a service of the program's services (the online services').
struct TFabricaNavegador
{
    std::function<std::unique_ptr<INavegadorEmbutido>(QWidget* pai, ESessaoNavegador sessao)>
        Criar;
};

// A new browser for a screen; nullptr when this installation has none.
std::unique_ptr<INavegadorEmbutido>
CriarNavegadorEmbutido(QWidget* pai, ESessaoNavegador sessao = ESessaoNavegador::Usuario);
// "O navegador embutido não está disponível nesta instalação."
QString MensagemNavegadorIndisponivel();
