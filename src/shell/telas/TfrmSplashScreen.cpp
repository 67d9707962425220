// The splash window and the start-up work it runs.

#include "TfrmSplashScreen.h"

#include <data/Tdm.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/ServicoDialogos.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TfrmSplashScreen::TfrmSplashScreen(const TExercicio& exercicio, TGanchosInicio ganchos,
                                   int fecharMs, QWidget* pai)
    : QDialog(pai, Qt::SplashScreen | Qt::FramelessWindowHint), FExercicio(exercicio),
      FGanchos(std::move(ganchos))
{
    // The fixed size also serves the centring below, because rect() already has its final measures
    // before the window is first shown.
    setFixedSize(478, 295);
    setStyleSheet(QStringLiteral("TfrmSplashScreen { background: qlineargradient(x1:0, y1:0, "
                                 "x2:0, y2:1, stop:0 #222F39, stop:1 #1A4E7E); }"
                                 "QLabel { color: white; }"));
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Fiscor"), this);
    QFont f = titulo->font();
    f.setPointSize(28);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    auto* aguarde = new QLabel(QStringLiteral("Aguarde, atualizando dados do sistema..."), this);
    lblPasso = new QLabel(QStringLiteral("Verificando se existe base de dados criada."), this);
    lblPasso->setObjectName(QStringLiteral("lblPasso"));
    pbProgresso = new QProgressBar(this);
    pbProgresso->setTextVisible(false);
    pbProgresso->setFixedHeight(6);
    // A range of 0 to 0 makes the bar a busy indicator until the work reports its total through
    // DefinirTotal.
    pbProgresso->setRange(0, 0);
    l->addStretch(1);
    l->addWidget(titulo);
    l->addStretch(1);
    l->addWidget(aguarde);
    l->addWidget(lblPasso);
    l->addWidget(pbProgresso);
    Timer1.setSingleShot(true);
    Timer1.setInterval(fecharMs);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        Timer1.stop();
        accept();
    });
    // The database scripts tell where they are ("Iniciando a criação da base de dados" and
    // their console lines) in the step label.
    if (FExercicio.TemDados())
        connect(&FExercicio.Dados(), &Tdm::StatusScript, this,
                [this](const QString& texto) { DefinirTexto(texto); });
    // Moves the window's middle onto the middle of the usable screen area. Without a primary
    // screen the position is left to the window system.
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

TfrmSplashScreen::~TfrmSplashScreen() = default;

void TfrmSplashScreen::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can be shown more than once, for example after being hidden; the flag keeps the
    // start-up work to a single run.
    if (!FAtivado) {
        FAtivado = true;
        // The zero timer lets showEvent return first, so the work starts from the event loop and
        // not in the middle of showing the window.
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    }
}

// Runs the work synchronously on the interface thread, with this window as its IProgresso.
// FTrabalhando and FExecutado mark the stages before, during and after it, and the Esc handling
// depends on them.
void TfrmSplashScreen::FormActivate()
{
    LimparPathsSalvos();
    FTrabalhando = true;
    TTrabalhoInicial::ValidaArquivoProcessamentoRede();
    FTrabalho = std::make_unique<TTrabalhoInicial>(FExercicio, *this, FGanchos);
    FTrabalho->Executar();
    FTrabalhando = false;
    FExecutado = true;
    // The collected messages are shown before the closing timer starts, so the pause is counted
    // from the end of this loop.
    for (const TMensagemInicio& m : FTrabalho->Mensagens()) {
        if (m.FTipo == TipoDialogo::Erro)
            MostrarErro(m.FTexto);
        else if (m.FTipo == TipoDialogo::Aviso)
            MostrarAviso(m.FTexto);
        else
            MostrarInformacao(m.FTexto);
    }
    // An Esc noted earlier skips the pause and closes at once.
    if (FEscPressionado)
        accept();
    else
        Timer1.start();
}

void TfrmSplashScreen::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (FTrabalhando)
            FEscPressionado = true;
        else if (FExecutado)
            accept();
        // Esc stops here in every state, since QDialog's own handling would call reject().
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmSplashScreen::reject()
{
    // The work always runs to its end; Esc only shortens the wait after it.
    if (FExecutado)
        accept();
    else
        FEscPressionado = true;
}

void TfrmSplashScreen::Repintar()
{
    // The work occupies the interface thread, so pending paint events are processed here. User
    // input is excluded and stays queued, which keeps clicks and keys from re-entering the window
    // in the middle of a step.
    if (isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmSplashScreen::DefinirTotal(int total)
{
    // A negative total counts as 0, which puts the bar back into its busy state.
    pbProgresso->setRange(0, std::max(0, total));
    Repintar();
}

void TfrmSplashScreen::DefinirPasso(int passo)
{
    pbProgresso->setValue(passo);
    Repintar();
}

void TfrmSplashScreen::DefinirTexto(const QString& texto)
{
    lblPasso->setText(texto);
    // An empty text hides the label until the next step brings one.
    lblPasso->setVisible(!texto.isEmpty());
    Repintar();
}
