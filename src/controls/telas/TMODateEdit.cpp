/*
 * Compares the current section before and after the base date box handles a key; when a digit has
 * moved it forward, the next separator is swallowed once.
 */
#include "TMODateEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

TMODateEdit::TMODateEdit(QWidget* parent) : QDateEdit(parent) {}

void TMODateEdit::keyPressEvent(QKeyEvent* e)
{
    const QString texto = e->text();
    const bool separador =
        texto == QLatin1String("/") || texto == QLatin1String("-") || texto == QLatin1String(".");
    // In "10/05", the "0" moves to the month, so this "/" is dropped; a second "/" goes to the
    // base class.
    if (separador && FAvancou) {
        FAvancou = false;
        e->accept();
        return;
    }
    const bool digito = texto.size() == 1 && texto.front().isDigit();
    const int antes = currentSectionIndex();
    QDateEdit::keyPressEvent(e);
    FAvancou = digito && currentSectionIndex() > antes;
}

void TMODateEdit::focusInEvent(QFocusEvent* e)
{
    QDateEdit::focusInEvent(e);
    // A move made before the focus was lost must not swallow a separator typed now.
    FAvancou = false;
}
