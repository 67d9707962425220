// Message window: lines appended on show, caret at the start, closed by "&Fechar" or Alt+F.

#include "TFrmMensagem.h"

#include "TMOFlatButton.h"

#include <QHBoxLayout>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

// Shows a list of lines in a read-only box. The constructor only builds the window and centres it
// over the parent's; showEvent fills in the text from FMensagem, so the lines must be set before
// the window is shown.
TFrmMensagem::TFrmMensagem(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Mensagem"));
    resize(515, 186);
    memMensagem = new QTextEdit(this);
    memMensagem->setReadOnly(true);
    memMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnFechar = new TMOFlatButton(QStringLiteral("&Fechar"), this);
    btnFechar->setFixedSize(100, 33);
    btnFechar->SetColorFocused(QColor(20, 70, 126));
    btnFechar->SetColorDown(QColor(20, 70, 126));
    connect(btnFechar, &TMOFlatButton::clicked, this, &QDialog::accept);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(memMensagem, 1);
    layout->addLayout(rodape);
    if (parent)
        move(parent->window()->frameGeometry().center() - rect().center());
}

void TFrmMensagem::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can be shown more than once; without clearing, the lines would be repeated.
    memMensagem->clear();
    for (const QString& linha : std::as_const(FMensagem))
        memMensagem->append(linha);
    // Brings a long text back to its first line after the appends.
    memMensagem->moveCursor(QTextCursor::Start);
}
