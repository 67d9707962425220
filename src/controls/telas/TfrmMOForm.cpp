// Root form: white background, Tahoma 8, the title rule, the office's colour scheme when shown.

#include "TfrmMOForm.h"

#include "AparenciaPadrao.h"

#include <QDialogButtonBox>
#include <QPushButton>

TfrmMOForm::TfrmMOForm(QWidget* parent) : QDialog(parent)
{
    resize(472, 242);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
}

void TfrmMOForm::SetTitulo(const QString& titulo)
{
    FTitulo = titulo;
    if (!titulo.isEmpty())
        setWindowTitle(titulo);
}

void TfrmMOForm::showEvent(QShowEvent* e)
{
    // A form's push buttons (a header's, a tool strip's) are never pressed by an Enter typed
    // elsewhere: only a dialog's own button box keeps its default button.
    const QList<QPushButton*> botoes = findChildren<QPushButton*>();
    for (QPushButton* b : botoes) {
        if (!qobject_cast<QDialogButtonBox*>(b->parentWidget()) && !b->isDefault())
            b->setAutoDefault(false);
    }
    // The standard look where the screen asks for it, then the office's colour scheme on every
    // screen, each time it is shown.
    if (FLayoutPadrao)
        Aparencia::AplicaLayout(this);
    Aparencia::AplicarEsquemaAtual(this);
    Aparencia::AplicaCoresForm(this);
    QDialog::showEvent(e);
}
