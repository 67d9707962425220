#pragma once
// One row of a list view as the legacy stores fill it: a screen shows it as it stands.

#include <QList>
#include <QString>
#include <QStringList>

struct TLinhaListView
{
    QString Caption;
    QStringList SubItens;         // by position
    QList<int> ImagensSubItens;   // image index of each sub-item, -1 for none
    int GrupoId = 0;              // list-view group the row belongs to
    bool Marcado = false;         // the row's check box
};
