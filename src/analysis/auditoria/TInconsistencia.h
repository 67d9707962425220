#pragma once
// One gap the declaration audit found: its kind, the item it is about and the message shown.

#include <QString>

enum class TTipoInconsistencia
{
    tiDependente,
    tiAlimentando,
    tiDespMedica,
    tiBem
};

class TInconsistencia
{
public:
    TTipoInconsistencia Tipo = TTipoInconsistencia::tiDependente;
    int Codigo = 0;
    QString Nome;
    QString Descricao;
    QString Mensagem;
    // Text lines the message needs: the screen multiplies the row height by it.
    int LinhasMensagem = 1;
};
