// Cancellable progress window: the lines, the bar, the waiting dots and the elapsed time.

#include "TFrmMOProgresso.h"

#include "../Tag.h"
#include "TMOFlatButton.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The dot counter of the waiting line, shared by the progress windows and reset by each new one.
qint16 g_nAguarde = 0;

}   // namespace

// The window starts idle: the timer is created but first started by SetValorPosicao, and both
// message lines stay hidden until a title or text shows them. The clock must be set before FInicio
// is read from it.
TFrmMOProgresso::TFrmMOProgresso(QWidget* parent) : TfrmMOFormBase(parent)
{
    g_nAguarde = 0;
    FRelogio = [] { return QDateTime::currentDateTime(); };
    FInicio = FRelogio();
    setWindowTitle(QStringLiteral("Atualizando Status"));
    setFixedSize(460, 189);

    pnlDetalhe = new QFrame(this);
    DefinirTag(pnlDetalhe, 105);
    pnlDetalhe->setFrameShape(QFrame::Box);
    pnlDetalhe->setFont(QFont(QStringLiteral("Arial"), 10));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 5);
    layout->addWidget(pnlDetalhe);

    auto* painel = new QWidget(pnlDetalhe);
    painel->setGeometry(1, 1, 458, 125);
    lblAguarde = new QLabel(painel);
    lblAguarde->move(8, 8);
    lblMensagem01 = new QLabel(painel);
    lblMensagem01->move(8, 30);
    lblMensagem02 = new QLabel(painel);
    lblMensagem02->move(8, 52);
    lblMensagem03 = new QLabel(painel);
    lblMensagem03->setGeometry(8, 75, 429, 17);
    for (QLabel* l : {lblAguarde, lblMensagem01, lblMensagem02})
        l->resize(429, 17);
    prgAguarde = new QProgressBar(painel);
    prgAguarde->setGeometry(8, 100, 429, 20);
    prgAguarde->setTextVisible(false);
    prgAguarde->setStyleSheet(
        QStringLiteral("QProgressBar { background: palette(window); border: 1px solid #C6C6C6; }"
                       "QProgressBar::chunk { background: rgb(124,174,214); }"));
    JvAnimate1 = new QProgressBar(painel);
    JvAnimate1->setGeometry(173, 18, 272, 12);
    JvAnimate1->setRange(0, 0);
    JvAnimate1->setTextVisible(false);

    lblTempoDecorrido = new QLabel(pnlDetalhe);
    lblTempoDecorrido->setGeometry(9, 140, 300, 17);
    btnCancelar = new TMOFlatButton(QStringLiteral("C&ancelar"), pnlDetalhe);
    btnCancelar->setGeometry(338, 131, 100, 33);
    btnCancelar->setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Nothing is stopped here: the work has to poll Cancelado(). The flag stays raised until
    // SetCancelar(false), so a window used for a second run needs that call first.
    connect(btnCancelar, &TMOFlatButton::clicked, this, [this] { FCancelar = true; });

    tmrProgresso = new QTimer(this);
    tmrProgresso->setInterval(1000);
    connect(tmrProgresso, &QTimer::timeout, this, &TFrmMOProgresso::tmrProgressoTimer);

    lblMensagem01->setVisible(false);
    lblMensagem02->setVisible(false);
    lblMensagem03->setVisible(true);
    AtualizarAnimacao();
}

// The clock is called at once, so an empty function would throw here.
void TFrmMOProgresso::DefinirRelogio(std::function<QDateTime()> relogio)
{
    FRelogio = std::move(relogio);
    FInicio = FRelogio();
}

// Shows the line but writes no text; the title appears with the next SetMensagem01, so set it
// first. An empty title does not hide the line again.
void TFrmMOProgresso::SetTitulo01(const QString& t)
{
    FTitulo01 = t;
    if (!t.trimmed().isEmpty())
        lblMensagem01->setVisible(true);
    AtualizarAnimacao();
}

void TFrmMOProgresso::SetTitulo02(const QString& t)
{
    FTitulo02 = t;
    if (!t.trimmed().isEmpty())
        lblMensagem02->setVisible(true);
    AtualizarAnimacao();
}

namespace {

// "CPF: 123": the separator once, whether the title brings its colon or not.
QString Linha(const QString& titulo, const QString& mensagem)
{
    // Only colons at the very end go: "CPF:" and "CPF" both give "CPF: 123".
    QString t = titulo;
    while (t.endsWith(u':'))
        t.chop(1);
    return t + QStringLiteral(": ") + mensagem;
}

}   // namespace

// Writes zero at once instead of waiting for the next tick, and leaves the timer as it is.
void TFrmMOProgresso::ReiniciarTempo()
{
    FInicio = FRelogio();
    lblTempoDecorrido->setText(TextoTempoDecorrido(0));
}

// Without a title the message is only stored; DefinirTexto handles the untitled case.
void TFrmMOProgresso::SetMensagem01(const QString& m)
{
    FMensagem01 = m;
    if (!FTitulo01.trimmed().isEmpty())
        lblMensagem01->setText(Linha(FTitulo01, m));
}

void TFrmMOProgresso::SetMensagem02(const QString& m)
{
    FMensagem02 = m;
    if (!FTitulo02.trimmed().isEmpty())
        lblMensagem02->setText(Linha(FTitulo02, m));
}

void TFrmMOProgresso::SetValorMaximo(int valor)
{
    // Stored first because SetValorPosicao writes it into the step line, as in "0 de 20".
    FValorMaximo = valor;
    SetValorPosicao(0);
    prgAguarde->setMaximum(std::max(valor, 0));   // 0: a busy bar
    prgAguarde->repaint();
}

void TFrmMOProgresso::SetValorPosicao(int valor)
{
    if (!tmrProgresso->isActive())
        tmrProgresso->start();
    FValorPosicao = valor;
    // QProgressBar ignores a value above its maximum, so it is clipped: step 12 of 10 fills the
    // bar, while the line still reads "12 de 10".
    prgAguarde->setValue(std::min(valor, prgAguarde->maximum()));
    lblMensagem03->setText(QStringLiteral("Processando: ") + FTituloProgresso
                           + QStringLiteral(" %1 de %2").arg(valor).arg(FValorMaximo));
    AtualizarAnimacao();
    // Painted directly, so the step shows even if the work does not return to the event loop.
    prgAguarde->repaint();
    lblMensagem03->repaint();
}

// Uses isHidden(), which holds the line's own setting; isVisible() would be false for both lines
// until the window itself is shown.
void TFrmMOProgresso::AtualizarAnimacao()
{
    // The clip plays only while neither message line is shown.
    JvAnimate1->setVisible(lblMensagem01->isHidden() && lblMensagem02->isHidden());
}

void TFrmMOProgresso::SetCancelarProcesso(bool c)
{
    FCancelarProcesso = c;
    btnCancelar->setVisible(c);
}

QString TFrmMOProgresso::TextoTempoDecorrido(qint64 segundos)
{
    // The second modulo keeps the result positive if the clock goes back: -5 becomes 86395, shown
    // as 23:59:55. A count of 90061 drops one day and gives 3661, shown as 01:01:01.
    const qint64 doDia = ((segundos % 86400) + 86400) % 86400;
    const qint64 h = doDia / 3600, m = (doDia / 60) % 60, s = doDia % 60;
    QString texto = QStringLiteral("Tempo decorrido: ");
    // Hours are left out when zero: 75 seconds read 01:15.
    if (h != 0)
        texto += QStringLiteral("%1:").arg(h, 2, 10, QLatin1Char('0'));
    return texto
           + QStringLiteral("%1:%2")
                 .arg(m, 2, 10, QLatin1Char('0'))
                 .arg(s, 2, 10, QLatin1Char('0'));
}

void TFrmMOProgresso::tmrProgressoTimer()
{
    lblAguarde->setText(QStringLiteral("Aguarde ") + QString(g_nAguarde, QLatin1Char('.')));
    // Raised after use, so the ticks show 0, 1, 2, 3 dots and then none again.
    g_nAguarde = g_nAguarde >= 3 ? 0 : qint16(g_nAguarde + 1);
    lblTempoDecorrido->setText(TextoTempoDecorrido(FInicio.secsTo(FRelogio())));
}

void TFrmMOProgresso::DefinirTotal(int total)
{
    SetValorMaximo(total);
}

// Other handlers can run inside this call, in the middle of the work, so check Cancelado() after
// it returns.
void TFrmMOProgresso::DefinirPasso(int passo)
{
    SetValorPosicao(passo);
    // Lets the window repaint and the Cancel button be pressed between the steps.
    QCoreApplication::processEvents();
}

void TFrmMOProgresso::DefinirTexto(const QString& texto)
{
    // Untitled text goes straight to the label and does not change Mensagem01(); an empty one
    // hides the line. With a title, an empty text leaves the title standing.
    if (FTitulo01.trimmed().isEmpty()) {
        lblMensagem01->setText(texto);
        lblMensagem01->setVisible(!texto.isEmpty());
    } else {
        SetMensagem01(texto);
    }
    AtualizarAnimacao();
    lblMensagem01->repaint();
}
