#pragma once
// A window of the e-mail screens shown modally through the dialog service and freed when that
// returns, whether it was shown (and closed) or not.

#include <platform/ServicoDialogos.h>

#include <QDialog>
#include <QPointer>

inline int ExibirEFechar(QDialog* janela)
{
    const QPointer<QDialog> guarda(janela);
    const int resultado = Dialogos().ExibirJanela(janela);
    delete guarda.data();
    return resultado;
}
