// Message boxes and file/folder choosers shown with Qt Widgets, captions in Portuguese.

#include "TDialogosQt.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QUrl>

#include <utility>

namespace {

// Shows message boxes, file, folder and colour choosers and modal windows for code that may run on
// a background thread or with no screens at all. A request first checks that a widget application
// exists, giving a neutral answer when there is none, then moves to the interface thread and
// blocks until the user has answered. One table translates between the program's answers and Qt's
// buttons in both directions, so the default button and the result agree. The parent is looked up
// at the moment of showing, since the window given at construction may be gone by then.
struct Botao
{
    RespostaDialogo resposta;
    QMessageBox::StandardButton padrao;
};

// Searched from either side, so an answer and a button may each appear only once. Nenhuma has no
// row: it is what RespostaDe gives for a button that is not here.
constexpr Botao kBotoes[] = {
    {RespostaDialogo::Ok, QMessageBox::Ok},
    {RespostaDialogo::Cancelar, QMessageBox::Cancel},
    {RespostaDialogo::Sim, QMessageBox::Yes},
    {RespostaDialogo::Nao, QMessageBox::No},
    {RespostaDialogo::Abortar, QMessageBox::Abort},
    {RespostaDialogo::Repetir, QMessageBox::Retry},
    {RespostaDialogo::Ignorar, QMessageBox::Ignore},
};

QMessageBox::StandardButton BotaoDe(RespostaDialogo r)
{
    for (const Botao& b : kBotoes) {
        if (b.resposta == r)
            return b.padrao;
    }
    return QMessageBox::NoButton;
}

RespostaDialogo RespostaDe(int botao)
{
    for (const Botao& b : kBotoes) {
        if (b.padrao == botao)
            return b.resposta;
    }
    return RespostaDialogo::Nenhuma;
}

QMessageBox::Icon IconeDe(TipoDialogo tipo)
{
    switch (tipo) {
    case TipoDialogo::Aviso: return QMessageBox::Warning;
    case TipoDialogo::Erro: return QMessageBox::Critical;
    case TipoDialogo::Pergunta: return QMessageBox::Question;
    case TipoDialogo::Informacao: break;
    }
    // Reached by Informacao and by a value outside the enumeration; having no default lets the
    // compiler warn about a new type left without an icon.
    return QMessageBox::Information;
}

bool HaTelas()
{
    // The cast fails both when there is no application object and when it is a plain
    // QCoreApplication, as in a console run, where creating a widget would abort the process.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// Runs `f` on the thread of the user interface, waiting for its result: a dialog asked for by
// background work is still shown by the main thread.
template <typename F>
auto NaTelaPrincipal(F f) -> decltype(f())
{
    QCoreApplication* app = QCoreApplication::instance();
    // A blocking queued call to the thread already running would wait for itself forever, so there
    // `f` is called directly.
    if (QThread::currentThread() == app->thread())
        return f();
    // The result type must be default-constructible. The lambda may write to this local by
    // reference because the calling thread stays blocked until it has run.
    decltype(f()) r{};
    QMetaObject::invokeMethod(
        app, [&] { r = f(); }, Qt::BlockingQueuedConnection);
    return r;
}

}   // namespace

TDialogosQt::TDialogosQt(QWidget* pai) : FPai(pai) {}

QString TDialogosQt::TextoDoBotao(RespostaDialogo resposta)
{
    switch (resposta) {
    case RespostaDialogo::Ok: return QStringLiteral("OK");
    case RespostaDialogo::Cancelar: return QStringLiteral("Cancelar");
    case RespostaDialogo::Sim: return QStringLiteral("Sim");
    case RespostaDialogo::Nao: return QStringLiteral("Não");
    case RespostaDialogo::Abortar: return QStringLiteral("Abortar");
    case RespostaDialogo::Repetir: return QStringLiteral("Repetir");
    case RespostaDialogo::Ignorar: return QStringLiteral("Ignorar");
    case RespostaDialogo::Nenhuma: break;
    }
    return {};
}

QWidget* TDialogosQt::Pai() const
{
    // The QPointer turns null when the window is destroyed, and the active window then takes its
    // place. It asks Qt about widgets, so it is called only inside the lambdas that run on the
    // interface thread.
    return FPai ? FPai.data() : QApplication::activeWindow();
}

RespostaDialogo TDialogosQt::Mostrar(const PedidoDialogo& pedido)
{
    // With no one to ask, the request's own default counts as the answer.
    if (!HaTelas())
        return pedido.padrao;
    return NaTelaPrincipal([&] { return MostrarAqui(pedido); });
}

RespostaDialogo TDialogosQt::MostrarAqui(const PedidoDialogo& pedido)
{
    QMessageBox caixa(IconeDe(pedido.tipo), pedido.titulo, pedido.texto, QMessageBox::NoButton,
                      Pai());
    QList<RespostaDialogo> botoes = pedido.botoes;
    // A request without buttons still needs one to close it, so it gets OK.
    if (botoes.isEmpty())
        botoes = {RespostaDialogo::Ok};
    for (const RespostaDialogo r : std::as_const(botoes)) {
        const QMessageBox::StandardButton b = BotaoDe(r);
        if (b == QMessageBox::NoButton)
            continue;
        caixa.addButton(b);
        // Replaces the caption Qt chose with ours; the button keeps its standard identity, which
        // the result is translated from.
        if (QAbstractButton* botao = caixa.button(b))
            botao->setText(TextoDoBotao(r));
    }
    const QMessageBox::StandardButton padrao = BotaoDe(pedido.padrao);
    // A default that is not among the buttons added finds no button here and is ignored.
    if (caixa.button(padrao))
        caixa.setDefaultButton(padrao);
    const int escolhido = caixa.exec();
    const RespostaDialogo r = RespostaDe(escolhido);
    // When the result matches no row of the table but only one answer was on offer, that answer is
    // returned; with several on offer the caller gets Nenhuma.
    return r == RespostaDialogo::Nenhuma && botoes.size() == 1 ? botoes.first() : r;
}

QString TDialogosQt::EscolherPasta(const QString& titulo, const QString& inicial)
{
    if (!HaTelas())
        return {};
    return NaTelaPrincipal([&] {
        return QFileDialog::getExistingDirectory(Pai(), titulo, inicial,
                                                 QFileDialog::ShowDirsOnly);
    });
}

QString TDialogosQt::EscolherArquivo(const QString& titulo, const QString& inicial,
                                     const QString& filtro, bool paraSalvar)
{
    if (!HaTelas())
        return {};
    // The caller of a save dialog asks its own question before it replaces a file.
    return NaTelaPrincipal([&] {
        return paraSalvar ? QFileDialog::getSaveFileName(Pai(), titulo, inicial, filtro, nullptr,
                                                         QFileDialog::DontConfirmOverwrite)
                          : QFileDialog::getOpenFileName(Pai(), titulo, inicial, filtro);
    });
}

QStringList TDialogosQt::EscolherArquivos(const QString& titulo, const QString& inicial,
                                          const QString& filtro)
{
    if (!HaTelas())
        return {};
    return NaTelaPrincipal(
        [&] { return QFileDialog::getOpenFileNames(Pai(), titulo, inicial, filtro); });
}

QString TDialogosQt::EscolherCor(const QString& inicial, const QString& titulo)
{
    if (!HaTelas())
        return {};
    return NaTelaPrincipal([&] {
        const QColor inicio = QColor::fromString(inicial);
        // An empty or unreadable starting colour opens the chooser on white.
        const QColor cor =
            QColorDialog::getColor(inicio.isValid() ? inicio : QColor(Qt::white), Pai(), titulo);
        // Cancelling yields an invalid colour, passed on as an empty text; a chosen one comes back
        // as "#rrggbb".
        return cor.isValid() ? cor.name() : QString();
    });
}

int TDialogosQt::ExibirJanela(QDialog* janela)
{
    // 0 equals QDialog::Rejected, so a window that cannot be shown reads as cancelled.
    if (!janela || !HaTelas())
        return 0;
    // The caller owns the window it shows (often on its own stack): Qt must not free it when it
    // closes, whatever the form set for its life inside a tab.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    return NaTelaPrincipal([&] { return janela->exec(); });
}

bool TDialogosQt::AbrirEndereco(const QUrl& endereco)
{
    // The address is checked before anything is handed to the desktop; a refused one gives false
    // with no message to the user.
    if (!EnderecoWebPermitido(endereco) || !HaTelas())
        return false;
    return NaTelaPrincipal([&] { return QDesktopServices::openUrl(endereco); });
}

bool TDialogosQt::AbrirArquivo(const QString& caminho)
{
    if (!HaTelas())
        return false;
    // A file the program made stays where it is when no program opens it: the user is told where.
    return NaTelaPrincipal([&] {
        const QUrl url = QUrl::fromLocalFile(caminho);
        // An opener set through DefinirAbridor takes the desktop's place entirely; its false leads
        // to the same message.
        if (FAbridor ? FAbridor(url) : QDesktopServices::openUrl(url))
            return true;
        PedidoDialogo p;
        p.titulo = QStringLiteral("Atenção");
        p.texto = QStringLiteral("Arquivo gerado em: ") + QDir::toNativeSeparators(caminho);
        // Called directly rather than through Mostrar because this lambda already runs on the
        // interface thread. The result stays false after the message: the file was not opened.
        MostrarAqui(p);
        return false;
    });
}
