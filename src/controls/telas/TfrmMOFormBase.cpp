// Embeddable base form: frameless window, delete on close, field navigation by Enter and Esc.

#include "TfrmMOFormBase.h"

#include <QKeyEvent>

#include <algorithm>

TfrmMOFormBase::TfrmMOFormBase(QWidget* parent) : TfrmMOForm(parent)
{
    resize(818, 478);
    setWindowTitle(QStringLiteral("..."));
    setWindowFlag(Qt::FramelessWindowHint, true);
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmMOFormBase::SetEstadoVisualizador(TEstadoVisualizador estado)
{
    FEstadoVisualizador = estado;
    HabilitaControle();
}

bool TfrmMOFormBase::TemAlteracoesPendentes() const
{
    if (FEstadoVisualizador != TEstadoVisualizador::evNone)
        return true;
    const QList<TfrmMOFormBase*> embutidos = findChildren<TfrmMOFormBase*>();
    return std::any_of(embutidos.cbegin(), embutidos.cend(),
                       [](const TfrmMOFormBase* f) { return f->TemAlteracoesPendentes(); });
}

void TfrmMOFormBase::keyPressEvent(QKeyEvent* e)
{
    // Enter goes to the next field, Esc to the previous one; the key is passed on as it came
    // (never to the dialog's own Enter/Esc handling, which would close the form).
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        focusNextPrevChild(true);
    else if (e->key() == Qt::Key_Escape)
        focusNextPrevChild(false);
    QWidget::keyPressEvent(e);
}
