#pragma once
// The base of embeddable screens: borderless, freed when closed (a tool tab, made on the heap),
// Enter and Esc move between the fields, and an edit state that tells the screen to enable or
// disable its controls. A form shown modally through the dialog service belongs to its caller:
// the service keeps Qt from freeing it when it closes.

#include "TfrmMOForm.h"

enum class TEstadoVisualizador
{
    evNone,
    evEdicao,
    evInsercao
};

class TfrmMOFormBase : public TfrmMOForm
{
    Q_OBJECT
public:
    explicit TfrmMOFormBase(QWidget* parent = nullptr);

    TEstadoVisualizador EstadoVisualizador() const { return FEstadoVisualizador; }
    // Stores the state, then lets the screen adjust its controls.
    void SetEstadoVisualizador(TEstadoVisualizador estado);

    // Enables or disables the controls for the current state; the base does nothing.
    virtual bool HabilitaControle() { return true; }
    // Whether closing now would lose work: by default, while editing or inserting, or while a
    // form embedded in this one (a page, a panel) has work of its own. A screen whose "Salvar"
    // marks an insert or edit under way answers true while it is enabled.
    virtual bool TemAlteracoesPendentes() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TEstadoVisualizador FEstadoVisualizador = TEstadoVisualizador::evNone;
};
