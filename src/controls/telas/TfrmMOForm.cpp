// Root form: white background, Tahoma 8, the title rule.

#include "TfrmMOForm.h"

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
