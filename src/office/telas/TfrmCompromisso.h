#pragma once
// One appointment inserted, changed or deleted outside the agenda: the small modal dialog the
// home panel opens on a day of its calendar.

#include "CamposCompromisso.h"

#include <office/agenda/TCompromisso.h>

#include <data/TExercicio.h>

#include <controls/telas/TfrmMOFormBase.h>

#include <QDate>

class TMOFlatButton;

class TfrmCompromisso : public TfrmMOFormBase, public TCamposCompromissoTela
{
    Q_OBJECT
public:
    // `id` 0 for a new appointment on `dia` (a past day becomes today); else the appointment
    // to change or delete. The taxpayers are those of the registry of the exercise.
    TfrmCompromisso(const TExercicio& exercicio, qint64 id, const QDate& dia,
                    QWidget* parent = nullptr);

    qint64 ID() const { return FID; }

    TMOFlatButton* btnExcluir = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Limpar();
    void Carregar();
    void btnSalvarClick();
    void btnExcluirClick();

    TExercicio FExercicio;
    qint64 FID = 0;
    TCompromisso FCompromisso;
};
