// The QtWebEngine engine of the embedded browser.

#include "TMotorWebEngine.h"

#include "../PoliticaNavegacao.h"
#include "PrepararNavegador.h"
#include "TWebBrowserInteract.h"
#include "TfrmCertificadoCliente.h"

#include <common/Log.h>
#include <network/RequisicaoHttp.h>
#include <platform/ServicoDialogos.h>

#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QSslCertificate>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEngineClientCertificateSelection>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <memory>

namespace {

// Runs one QtWebEngine page for the browser automation built over it. TMotorWebEngine holds the
// view, the screen's rules and the load state, while TPaginaFiscor consults those rules when the
// engine asks about navigations, new windows and script dialogs. The page keeps references to the
// engine's FRegras and FOculto, so a change to them counts at once and the page must not outlive
// the engine. Scripts, text, HTML and PDF arrive by callback, and Esperar turns each into a
// blocking call with a time limit.
const QString ORIGEM = QStringLiteral("NavegadorEmbutido");

QString Descricao(const QUrl& url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    return url.scheme() + QStringLiteral("://") + RequisicaoHttp::Descrever(url);
}

// Waits, with the window alive, for a callback of the engine; false when `limiteMs` passed.
template <class T>
std::optional<T> Esperar(const std::function<void(std::function<void(const T&)>)>& pedir,
                         int limiteMs)
{
    struct TEstado
    {
        std::optional<T> valor;
        QEventLoop laco;
    };
    auto estado = std::make_shared<TEstado>();
    // The callback holds only a weak reference: an answer that comes after the limit finds the
    // state gone and is dropped, instead of touching a finished loop.
    std::weak_ptr<TEstado> fraco = estado;
    pedir([fraco](const T& v) {
        if (auto e = fraco.lock()) {
            e->valor = v;
            e->laco.quit();
        }
    });
    // The engine may answer inside pedir itself. Its quit() then has no running loop to stop, so
    // entering exec() would waste the whole limit.
    if (!estado->valor) {
        // The timer is tied to the loop object, so it dies with it when the answer comes first.
        QTimer::singleShot(limiteMs, &estado->laco, &QEventLoop::quit);
        estado->laco.exec();
    }
    return estado->valor;
}

}   // namespace

// The page with the screen's rules.
class TPaginaFiscor final : public QWebEnginePage
{
public:
    TPaginaFiscor(QWebEngineProfile* perfil, TRegrasNavegacao& regras, const bool& oculto,
                  QObject* pai)
        : QWebEnginePage(perfil, pai), FRegras(regras), FOculto(oculto)
    {
        connect(this, &QWebEnginePage::certificateError, this,
                [](const QWebEngineCertificateError& erro) {
                    // The signal hands over a const object and rejecting is not a const call,
                    // hence the copy; both share the same pending decision.
                    QWebEngineCertificateError e = erro;
                    RegistrarLog(ORIGEM, QStringLiteral("Certificado"),
                                 QStringLiteral("Certificado recusado: %1 (%2)")
                                     .arg(Descricao(e.url()), e.description()));
                    e.rejectCertificate();
                });
        connect(this, &QWebEnginePage::selectClientCertificate, this,
                [this](QWebEngineClientCertificateSelection selecao) {
                    EscolherCertificado(selecao);
                });
    }

protected:
    // The fixed policy comes first and applies to frames too; the screen's AntesNavegar is asked
    // only afterwards and can only narrow what the policy lets through.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool principal) override
    {
        switch (DecidirNavegacao(url, FRegras.PastaArquivos)) {
        case EDecisaoNavegacao::RetornoLogin:
            // Handed over after this call returns: the screen may close the page.
            if (FRegras.RetornoLogin)
                QTimer::singleShot(0, this,
                                   [retorno = FRegras.RetornoLogin, url] { retorno(url); });
            return false;
        case EDecisaoNavegacao::Recusar:
            RegistrarLog(ORIGEM, QStringLiteral("Navegacao"),
                         QStringLiteral("Navegação recusada: ") + Descricao(url));
            return false;
        case EDecisaoNavegacao::Seguir: break;
        }
        // Frames inside the page skip the screen's rule, so a rule that sends addresses to the
        // default browser does not fire for embedded content.
        if (principal && FRegras.AntesNavegar && !FRegras.AntesNavegar(url))
            return false;
        return true;
    }

    QWebEnginePage* createWindow(WebWindowType) override
    {
        if (FRegras.ReceberJanela) {
            // A browser of its own, on this page's storage, handed to the screen to place (a
            // copy of the function: the screen may stop receiving while it runs).
            const auto receber = FRegras.ReceberJanela;
            // The new engine borrows this page's profile and does not own it. A private profile
            // belongs to the engine that opened the window, so the new page has to be gone before
            // that one.
            auto motor = std::make_unique<TMotorWebEngine>(nullptr, profile());
            // The screen may destroy the browser while receiving it; the guarded pointer then
            // turns null, and returning null refuses the window.
            QPointer<QWebEnginePage> nova = motor->Pagina();
            receber(std::make_unique<TWebBrowserInteract>(std::move(motor)));
            return nova.data();
        }
        // A new window opens in this same view, or not at all.
        return FRegras.NovaJanela ? this : nullptr;
    }

    void javaScriptAlert(const QUrl&, const QString& texto) override
    {
        if (!FOculto)
            MostrarInformacao(texto);
    }
    bool javaScriptConfirm(const QUrl&, const QString& texto) override
    {
        // A hidden view answers "no" without asking, so a script's question cannot block an
        // unattended page.
        return !FOculto && PerguntarSimNao(texto);
    }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override
    {
        // Reported as cancelled for visible views as well; no text is ever returned to the script.
        return false;
    }

private:
    void EscolherCertificado(QWebEngineClientCertificateSelection selecao)
    {
        const QList<QSslCertificate> certificados = selecao.certificates();
        QList<TCertificadoCliente> lista;
        // The rows keep the order of certificados, because the dialog's chosen index is used
        // directly on that list.
        for (const QSslCertificate& c : certificados)
            lista.append(
                {c.subjectDisplayName(), c.issuerDisplayName(), c.expiryDate().toLocalTime()});
        TfrmCertificadoCliente dialogo(lista, selecao.host().host(),
                                       QWebEngineView::forPage(this));
        // With three certificates only 0 to 2 select one; -1, 3 or a cancelled dialog goes on to
        // selectNone, which lets the connection continue without a certificate.
        if (Dialogos().ExibirJanela(&dialogo) == QDialog::Accepted && dialogo.Escolhido() >= 0
            && dialogo.Escolhido() < certificados.size())
            selecao.select(certificados.at(dialogo.Escolhido()));
        else
            selecao.selectNone();
    }

    TRegrasNavegacao& FRegras;
    const bool& FOculto;
};

TMotorWebEngine::TMotorWebEngine(QWidget* pai, ESessaoNavegador sessao)
{
    // A private profile without a storage name keeps everything in memory; it is a child of
    // this engine, so it goes after the page (deleted with the view below).
    Montar(pai, sessao == ESessaoNavegador::Privada ? new QWebEngineProfile(this)
                                                    : PerfilNavegador());
}

TMotorWebEngine::TMotorWebEngine(QWidget* pai, QWebEngineProfile* perfil)
{
    Montar(pai, perfil);
}

QWebEnginePage* TMotorWebEngine::Pagina() const
{
    return FPagina.data();
}

void TMotorWebEngine::Montar(QWidget* pai, QWebEngineProfile* perfil)
{
    FVisao = new QWebEngineView(pai);
    // The view is the page's parent, so deleting the view in the destructor takes the page along.
    FPagina = new TPaginaFiscor(perfil, FRegras, FOculto, FVisao);
    FVisao->setPage(FPagina);
    // FEstado has three readings: no value while a load is pending, true after a good load, false
    // after a failed one.
    connect(FPagina, &QWebEnginePage::loadStarted, this, [this] { FEstado.reset(); });
    connect(FPagina, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        FEstado = ok;
        // FTemPagina is never reset, so after one good load a later failure still leaves Capturar
        // able to take a picture.
        if (ok)
            FTemPagina = true;
        else if (FRegras.ErroNavegacao)
            FRegras.ErroNavegacao();
    });
    connect(FPagina, &QWebEnginePage::windowCloseRequested, this, [this] {
        if (FRegras.AoFechar)
            FRegras.AoFechar();
    });
    connect(FPagina->profile(), &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest* pedido) {
                // The signal comes from the profile, which several engines may share, so each one
                // hears the others' downloads and must leave them alone.
                if (pedido->page() != FPagina)
                    return;
                const QString pasta = FRegras.PastaDownload;
                // An empty folder means the screen accepts no downloads; mkpath also succeeds when
                // the folder already exists.
                if (pasta.isEmpty() || !QDir().mkpath(pasta)) {
                    RegistrarLog(ORIGEM, QStringLiteral("Download"),
                                 QStringLiteral("Download recusado: ") + Descricao(pedido->url()));
                    pedido->cancel();
                    return;
                }
                // Folder and name have to be set before accept(), as the engine ignores changes to
                // them once the download has started.
                pedido->setDownloadDirectory(pasta);
                pedido->setDownloadFileName(NomeDownloadSeguro(pedido->downloadFileName()));
                pedido->accept();
            });
}

// If a parent widget has already destroyed the view, FVisao is null and the delete does nothing.
// Otherwise it runs before FRegras and a private child profile are destroyed, both of which the
// page still needs.
TMotorWebEngine::~TMotorWebEngine()
{
    // The view and its page go with the engine whose rules the page reads (a screen that
    // placed the view loses it here), always before the user's profile.
    delete FVisao.data();
}

QWidget* TMotorWebEngine::Visao()
{
    return FVisao;
}

void TMotorWebEngine::DefinirOculto(bool oculto)
{
    FOculto = oculto;
    // The attribute is set before show(), so the hidden view is laid out and rendered without a
    // window appearing. Passing false only clears the attribute; showing the view is left to the
    // caller.
    FVisao->setAttribute(Qt::WA_DontShowOnScreen, oculto);
    if (oculto)
        FVisao->show();
}

void TMotorWebEngine::Navegar(const QUrl& url)
{
    // Cleared here as well as on loadStarted, since that signal may come later and a caller
    // polling EstadoCarga meanwhile would take the previous page's result for this one.
    FEstado.reset();
    FPagina->load(url);
}

QUrl TMotorWebEngine::EnderecoAtual() const
{
    return FPagina->url();
}

std::optional<QVariant> TMotorWebEngine::ExecutarScript(const QString& codigo, int limiteMs)
{
    QPointer<QWebEnginePage> pagina = FPagina.data();
    return Esperar<QVariant>(
        [pagina, codigo](std::function<void(const QVariant&)> pronto) {
            // With the page gone nothing is requested, so Esperar runs to its limit and returns no
            // value; TextoVisivel, Html and SalvarPdf behave the same.
            if (pagina)
                pagina->runJavaScript(codigo, pronto);
        },
        limiteMs);
}

std::optional<QString> TMotorWebEngine::TextoVisivel(int limiteMs)
{
    QPointer<QWebEnginePage> pagina = FPagina.data();
    return Esperar<QString>(
        [pagina](std::function<void(const QString&)> pronto) {
            if (pagina)
                pagina->toPlainText(pronto);
        },
        limiteMs);
}

std::optional<QString> TMotorWebEngine::Html(int limiteMs)
{
    QPointer<QWebEnginePage> pagina = FPagina.data();
    return Esperar<QString>(
        [pagina](std::function<void(const QString&)> pronto) {
            if (pagina)
                pagina->toHtml(pronto);
        },
        limiteMs);
}

QImage TMotorWebEngine::Capturar()
{
    if (!FTemPagina)
        return {};
    return FVisao->grab().toImage();
}

void TMotorWebEngine::FocarVisao()
{
    FVisao->activateWindow();
    FVisao->setFocus(Qt::OtherFocusReason);
}

void TMotorWebEngine::TeclaTab()
{
    // Only to this view's page, never to another window.
    QWidget* alvo = FVisao->focusProxy() ? FVisao->focusProxy() : FVisao.data();
    QKeyEvent aperta(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    // sendEvent delivers at once and takes no ownership, which is why both events can live on the
    // stack.
    QCoreApplication::sendEvent(alvo, &aperta);
    QCoreApplication::sendEvent(alvo, &solta);
}

ResultadoSimples TMotorWebEngine::SalvarPdf(const QString& arquivo, int limiteMs)
{
    QPointer<QWebEnginePage> pagina = FPagina.data();
    const std::optional<QByteArray> pdf = Esperar<QByteArray>(
        [pagina](std::function<void(const QByteArray&)> pronto) {
            if (pagina)
                pagina->printToPdf(pronto);
        },
        limiteMs);
    // No value means the limit passed, and empty data that the engine could not print. The file is
    // opened only after this, so a failed print leaves an existing one untouched.
    if (!pdf || pdf->isEmpty())
        return ResultadoSimples::Falha(QStringLiteral("A página não pôde ser impressa em PDF."));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(*pdf) != pdf->size())
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    return {};
}

std::unique_ptr<INavegadorEmbutido> CriarNavegadorWebEngine(QWidget* pai, ESessaoNavegador sessao)
{
    // The returned browser owns the engine, and the engine deletes the view; pai is only the
    // view's parent widget.
    return std::make_unique<TWebBrowserInteract>(std::make_unique<TMotorWebEngine>(pai, sessao));
}
