// The captcha calibration screen.

#include "TfrmDarfCalibrarCaptcha.h"

#include <common/ModeloAno.h>
#include <platform/ServicoDialogos.h>

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

// The snapshot at its natural size (a mouse position is a snapshot pixel) with the outline.
class TImagemCaptcha final : public QWidget
{
public:
    // Holds no marking of its own: each paint reads the corners and flags from the screen through
    // the reference, and mouse events go back to it.
    explicit TImagemCaptcha(TfrmDarfCalibrarCaptcha& tela, QWidget* pai)
        : QWidget(pai), FTela(tela)
    {
        setObjectName(QStringLiteral("imgCaptcha"));
        // Qt sends move events without a pressed button only when tracking is on, and the outline
        // has to follow the free mouse between the two clicks.
        setMouseTracking(true);
        setCursor(Qt::SizeAllCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, FTela.FImagem);
        if (!FTela.bDesenha || !FTela.bCanto1)
            return;
        QPen caneta(Qt::red, 4, FTela.bCanto2 ? Qt::SolidLine : Qt::DotLine);
        p.setPen(caneta);
        p.setBackground(Qt::white);
        // In opaque mode the gaps of the dotted pen are filled with the white background, so the
        // outline stays visible over red or dark parts of the snapshot.
        p.setBackgroundMode(Qt::OpaqueMode);
        // The open end follows the mouse until the second corner is fixed. With Canto1 at (100,50)
        // and fim at (300,120) the polygon runs (100,50), (300,50), (300,120), (100,120).
        const QPoint fim = FTela.bCanto2 ? FTela.Canto2 : FTela.Ultima;
        p.drawPolygon(QPolygon({FTela.Canto1, QPoint(fim.x(), FTela.Canto1.y()), fim,
                                QPoint(FTela.Canto1.x(), fim.y())}));
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        FTela.imgCaptchaMouseMove(e->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        // The position is refreshed before the click is handled, so the corner lands where the
        // button was released even if no move event came just before.
        FTela.imgCaptchaMouseMove(e->position().toPoint());
        FTela.imgCaptchaClick();
    }

private:
    TfrmDarfCalibrarCaptcha& FTela;
};

TfrmDarfCalibrarCaptcha::TfrmDarfCalibrarCaptcha(const TExercicio& exercicio, TAreaCaptcha& emUso,
                                                 QWidget* pai)
    : TfrmMOForm(pai), FExercicio(exercicio), FEmUso(emUso)
{
    setObjectName(QStringLiteral("frmDarfCalibrarCaptcha"));
    setWindowTitle(QStringLiteral("Calibrar o captcha"));
    FRolagem = new QScrollArea(this);
    FRolagem->setFrameShape(QFrame::NoFrame);
    auto* imagem = new TImagemCaptcha(*this, FRolagem);
    imgCaptcha = imagem;
    FRolagem->setWidget(imgCaptcha);
    auto* geral = new QVBoxLayout(this);
    geral->setContentsMargins(0, 0, 0, 0);
    geral->addWidget(FRolagem);

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("pnlInstrucoes"));
    painel->setStyleSheet(QStringLiteral("#pnlInstrucoes { background: white; }"));
    // Placed by hand and outside the layout, so the panel floats over the top left of the
    // snapshot; raise() at the end keeps it above the scroll area.
    painel->setGeometry(0, 0, 337, 209);
    memo = new QPlainTextEdit(painel);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setFrameShape(QFrame::NoFrame);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont pequena = memo->font();
    pequena.setPointSize(7);
    memo->setFont(pequena);
    memo->setGeometry(0, 0, 337, 209);
    const QString recuo(5, u' ');
    memo->setPlainText(QStringList{
        recuo + QStringLiteral("Selecione a região retangular da imagem do captcha :"), QString(),
        recuo + QStringLiteral("1) Posicione o mouse no canto superior esquerdo, dê um clique"),
        QStringLiteral("no botão esquerdo."), QString(),
        recuo + QStringLiteral("2) Mova o mouse, \"esticando\" o retângulo de modo a conter a"),
        QStringLiteral("região da imagem do captcha."), QString(),
        recuo + QStringLiteral("3) Clique no botão esquerdo do mouse novamente, para"),
        QStringLiteral("confirmar a marcação."), QString(),
        recuo + QStringLiteral("Caso queira redefinir a área, basta clicar no botão esquerdo do"),
        QStringLiteral("mouse e repetir o processo."), QString(),
        recuo + QStringLiteral("Feche a tela e os captchas serão gerados conforme a região"),
        QStringLiteral("selecionada.")}
                           .join(u'\n'));
    painel->raise();
}

TfrmDarfCalibrarCaptcha::~TfrmDarfCalibrarCaptcha() = default;

void TfrmDarfCalibrarCaptcha::JPGtoBMP(const QString& caminho)
{
    const QString jpg = caminho + QStringLiteral(".JPG");
    QImage imagem;
    // A missing or unreadable JPG ends here without a message and leaves an earlier BMP in place,
    // which showEvent then loads.
    if (!QFileInfo::exists(jpg) || !imagem.load(jpg, "JPG"))
        return;
    QImage bitmap(imagem.size(), QImage::Format_RGB32);
    QPainter p(&bitmap);
    p.drawImage(0, 0, imagem);
    p.end();
    bitmap.save(caminho + QStringLiteral(".BMP"), "BMP");
}

void TfrmDarfCalibrarCaptcha::showEvent(QShowEvent* e)
{
    TfrmMOForm::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running the rest again would throw away the marking.
    if (e->spontaneous() || FMostrada)
        return;
    FMostrada = true;
    setWindowState(windowState() | Qt::WindowMaximized);
    bDesenha = true;
    bCanto1 = bCanto2 = false;
    Canto1 = Canto2 = QPoint();
    const QString base = QDir(FExercicio.Pasta()).filePath(QStringLiteral("Dados/SICALC_DARF"));
    JPGtoBMP(base);
    const QString bmp = base + QStringLiteral(".BMP");
    if (!FImagem.load(bmp, "BMP")) {
        MostrarErro(QStringLiteral("Não foi possível carregar a imagem ")
                    + QDir::toNativeSeparators(bmp) + u'.');
        return;
    }
    // The scroll area is not set to resize its widget, so the widget takes the image's size here;
    // without this the snapshot would be cut off.
    imgCaptcha->resize(FImagem.size());
    imgCaptcha->update();
}

void TfrmDarfCalibrarCaptcha::imgCaptchaMouseMove(const QPoint& p)
{
    Ultima = p;
    imgCaptcha->update();
}

void TfrmDarfCalibrarCaptcha::imgCaptchaClick()
{
    // Clicks run in a cycle of three. A click at (100,50) sets Canto1, one at (300,120) sets
    // Canto2 and hands both on, and a third clears the marking without setting a corner, so a
    // fourth starts the new rectangle.
    if (!bCanto1) {
        Canto1 = Ultima;
        bCanto1 = true;
        imgCaptcha->setCursor(Qt::ClosedHandCursor);
    } else if (!bCanto2) {
        Canto2 = Ultima;
        bCanto2 = true;
        bDesenha = true;
        imgCaptcha->setCursor(Qt::ArrowCursor);
        // FEmUso is the caller's own object, so its next cut uses the new corners while this
        // screen is still open. Clearing the marking later leaves that rectangle as it was.
        FEmUso.Definir(Canto1, Canto2);
    } else {
        bCanto1 = bCanto2 = false;
        bDesenha = true;
        imgCaptcha->setCursor(Qt::SizeAllCursor);
    }
    imgCaptcha->update();
}

void TfrmDarfCalibrarCaptcha::closeEvent(QCloseEvent* e)
{
    // Written on every close, changed or not; a refusal keeps the rectangle in use.
    const ResultadoSimples gravado = FEmUso.Gravar(FExercicio.Exercicio());
    if (!gravado)
        MostrarAviso(gravado.Erro());
    TfrmMOForm::closeEvent(e);
}
