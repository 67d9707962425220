// Refreshable panel screen: the three strips and the copy of the declaration-file list.

#include "TFrmMOAtualizar.h"

#include "../Tag.h"
#include "TMOFlatButton.h"

#include <declaration/arquivos/TMOListaArquivoDeclaracao.h>

#include <QFrame>
#include <QVBoxLayout>

namespace {

// Builds a screen of three coloured strips in one column, over an optional list of its own. Painel
// makes each strip, and the constructor then names it, sets its height and stacks it. The button
// of the first strip gets no handler here.
QFrame* Painel(QWidget* pai, int tag, const QColor& cor)
{
    auto* p = new QFrame(pai);
    p->setFrameShape(QFrame::NoFrame);
    DefinirTag(p, tag);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, cor);
    p->setPalette(pal);
    p->setAutoFillBackground(true);
    return p;
}

}   // namespace

// A null list leaves FLista empty, and MOListaArquivoDeclaracao() then returns null, so its users
// must check.
TFrmMOAtualizar::TFrmMOAtualizar(QWidget* parent, const TMOListaArquivoDeclaracao* lista)
    : TfrmMOFormBase(parent)
{
    resize(968, 466);
    // A single border with the system menu only.
    setWindowFlag(Qt::FramelessWindowHint, false);
    // Starts from the current flags so that the others set by the base form stay.
    setWindowFlags((windowFlags() & ~Qt::WindowMinMaxButtonsHint) | Qt::WindowSystemMenuHint);
    if (lista) {
        FLista = std::make_unique<TMOListaArquivoDeclaracao>();
        FLista->Assign(*lista);
    }
    pnlBotoes = Painel(this, 106, QColor(234, 234, 234));
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    pnlBotoes->setFixedHeight(42);
    btnAtualizar = new TMOFlatButton(QStringLiteral("Atualizar"), pnlBotoes);
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    // Placed by hand, as the strip has no layout; a derived screen can simply move it.
    btnAtualizar->setGeometry(3, 6, 100, 33);
    btnAtualizar->SetColorFocused(QColor(20, 70, 126));
    btnAtualizar->SetColorDown(QColor(20, 70, 126));
    btnAtualizar->setFont(QFont(QStringLiteral("Tahoma"), 8));

    const QFont arial(QStringLiteral("Arial"), 10);
    pnlDetalhe = Painel(this, 105, Qt::white);
    pnlDetalhe->setObjectName(QStringLiteral("pnlDetalhe"));
    pnlDetalhe->setFixedHeight(34);
    pnlDetalhe->setFont(arial);
    pnlGrade = Painel(this, 105, Qt::white);
    pnlGrade->setObjectName(QStringLiteral("pnlGrade"));
    pnlGrade->setMinimumHeight(100);
    pnlGrade->setFont(arial);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlBotoes);
    layout->addSpacing(5);
    layout->addWidget(pnlDetalhe);
    layout->addSpacing(10);
    // The only stretch in the column: extra height goes to the grid area.
    layout->addWidget(pnlGrade, 1);
    layout->addSpacing(5);
}

// Defined here because deleting the list needs its complete type, which the header only declares.
TFrmMOAtualizar::~TFrmMOAtualizar() = default;
