#pragma once
// The base of embeddable screens: borderless, freed when closed, Enter and Esc move between the
// fields, and an edit state that tells the screen to enable or disable its controls.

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
    // Whether closing now would lose work: by default, while editing or inserting.
    virtual bool TemAlteracoesPendentes() const
    {
        return FEstadoVisualizador != TEstadoVisualizador::evNone;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TEstadoVisualizador FEstadoVisualizador = TEstadoVisualizador::evNone;
};
