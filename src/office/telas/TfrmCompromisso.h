#pragma once
// One appointment inserted, changed or deleted outside the agenda: the small modal dialog the
// home panel opens on a day of its calendar.

#include "CamposCompromisso.h"

#include <office/agenda/TCompromisso.h>

#include <controls/telas/TfrmMOFormBase.h>

#include <QDate>

class TMOFlatButton;

class TfrmCompromisso : public TfrmMOFormBase, public TCamposCompromissoTela
{
    Q_OBJECT
public:
    // `id` 0 for a new appointment on `dia` (a past day becomes today); else the appointment
    // of the exercise's registry to change or delete.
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

    qint64 FID = 0;
    TCompromisso FCompromisso;
};
