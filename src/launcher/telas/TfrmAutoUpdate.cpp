// The question window of the launcher.

#include "TfrmAutoUpdate.h"

#include "TFrmBoasVindasFiscor.h"

#include <controls/telas/TMOFlatButton.h>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace {

constexpr int LARGURA = 478;
constexpr int ALTURA = 387;

QLabel* Rotulo(const QString& texto, const QString& nome, QWidget* pai, bool destaque = false)
{
    auto* r = new QLabel(texto, pai);
    r->setObjectName(nome);
    QFont f = r->font();
    f.setPixelSize(17);
    f.setBold(destaque);
    r->setFont(f);
    // The highlighted label, "Fiscor" in the question, is bold and green; the others keep the
    // default colour.
    if (destaque)
        r->setStyleSheet(QStringLiteral("color: #009148;"));
    return r;
}

}   // namespace

TfrmAutoUpdate::TfrmAutoUpdate(const QString& pastaDados, std::function<bool()> sim,
                               std::function<void()> nao, QWidget* pai)
    : QDialog(pai), FPastaDados(pastaDados), FSim(std::move(sim)), FNao(std::move(nao))
{
    // Registers the built-in picture that FormShow() falls back to, so it must run before the
    // first show.
    InicializarRecursosLancador();
    setObjectName(QStringLiteral("frmAutoUpdate"));
    setWindowTitle(QStringLiteral("Fiscor"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(LARGURA, ALTURA);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);

    FImagem = new QLabel(this);
    FImagem->setObjectName(QStringLiteral("Image1"));
    FImagem->setGeometry((LARGURA - 215) / 2, 24, 215, 209);
    FImagem->setAlignment(Qt::AlignCenter);

    // "Existe uma nova versão do Fiscor, deseja efetuar a atualização?" in four labels.
    FPergunta = new QWidget(this);
    FPergunta->setObjectName(QStringLiteral("pnlPergunta"));
    FPergunta->setGeometry(10, 246, LARGURA - 20, 60);
    auto* linha1 = new QHBoxLayout;
    // With no spacing between them, the three labels read as one sentence; the blanks between the
    // words are part of the label texts. The stretches on both sides centre the line.
    linha1->setSpacing(0);
    linha1->addStretch();
    linha1->addWidget(
        Rotulo(QStringLiteral("Existe uma nova versão do "), QStringLiteral("Label1"), FPergunta));
    linha1->addWidget(Rotulo(QStringLiteral("Fiscor"), QStringLiteral("Label2"), FPergunta, true));
    linha1->addWidget(
        Rotulo(QStringLiteral(", deseja efetuar a "), QStringLiteral("Label3"), FPergunta));
    linha1->addStretch();
    auto* linha2 = new QHBoxLayout;
    linha2->addStretch();
    linha2->addWidget(Rotulo(QStringLiteral("atualização?"), QStringLiteral("Label4"), FPergunta));
    linha2->addStretch();
    // Created with FPergunta as its parent, this layout becomes the panel's own, and the two rows
    // added below pass into its ownership.
    auto* colunas = new QVBoxLayout(FPergunta);
    colunas->setContentsMargins(0, 0, 0, 0);
    colunas->setSpacing(2);
    colunas->addLayout(linha1);
    colunas->addLayout(linha2);

    FMensagem = Rotulo(QStringLiteral("Aguarde, fazendo download da atualização!"),
                       QStringLiteral("lblMsgAtualizacao"), this);
    // Lies over the question's area, 260 to 290 within 246 to 306, so it starts hidden and
    // MostrarPergunta() shows one or the other.
    FMensagem->setGeometry(10, 260, LARGURA - 20, 30);
    FMensagem->setAlignment(Qt::AlignCenter);
    FMensagem->hide();

    FBtnSim = new TMOFlatButton(QStringLiteral("&Sim"), this);
    FBtnSim->setObjectName(QStringLiteral("BtnSim"));
    // Half the width is 239, so "&Sim" spans 129 to 229 and "&Não" 249 to 349, with 20 pixels
    // between them around the middle.
    FBtnSim->setGeometry(LARGURA / 2 - 110, 320, 100, 36);
    FBtnNao = new TMOFlatButton(QStringLiteral("&Não"), this);
    FBtnNao->setObjectName(QStringLiteral("btnNao"));
    FBtnNao->setGeometry(LARGURA / 2 + 10, 320, 100, 36);
    connect(FBtnSim, &QAbstractButton::clicked, this, [this] { btnSimClick(); });
    connect(FBtnNao, &QAbstractButton::clicked, this, [this] { btnNaoClick(); });
}

void TfrmAutoUpdate::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TfrmAutoUpdate::FormShow()
{
    const QString figura = FPastaDados + QStringLiteral("/IMAGENS/Fiscor02.jpg");
    // A picture in the data folder takes precedence over the built-in one, and is looked for again
    // at every show. It is scaled to fit 215 by 209 without distortion; a null pixmap leaves the
    // label as it was.
    QPixmap imagem(QFileInfo::exists(figura) ? figura : QStringLiteral(":/launcher/fiscor.png"));
    if (!imagem.isNull())
        FImagem->setPixmap(
            imagem.scaled(FImagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    FBtnSim->show();
    FBtnNao->show();
}

void TfrmAutoUpdate::MostrarPergunta(bool mostrar)
{
    FPergunta->setVisible(mostrar);
    FBtnSim->setVisible(mostrar);
    FBtnNao->setVisible(mostrar);
    FMensagem->setVisible(!mostrar);
}

void TfrmAutoUpdate::btnSimClick()
{
    // Hiding the buttons first keeps a second click from starting the work again while FSim()
    // runs.
    MostrarPergunta(false);
    // FSim() is called directly and holds up this event loop, so the wait message is painted now;
    // a merely scheduled repaint could come only after the work.
    FMensagem->repaint();
    // An empty callback counts as false. Then, as when the installer is missing or does not
    // verify, the question comes back with both buttons.
    if (FSim && FSim()) {
        done(QDialog::Accepted);
        return;
    }
    MostrarPergunta(true);
}

void TfrmAutoUpdate::btnNaoClick()
{
    // The callback runs while the window is still open, so a message from AbrirFiscor() appears
    // before the window closes.
    if (FNao)
        FNao();
    done(QDialog::Rejected);
}

// QDialog brings both Esc and a close request here, and the empty body drops them. The buttons
// close through done(), which does not pass through reject().
void TfrmAutoUpdate::reject()
{
    // Only the buttons leave the window.
}
