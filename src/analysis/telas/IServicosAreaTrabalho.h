#pragma once
// What the taxpayer's workspace takes from higher areas: the declaration indicator panel of
// its header and the agenda tab. Installed by the program; without it the header's panel stays
// empty.

#include <QString>

#include <functional>

class QWidget;
class TExercicio;

class IServicosAreaTrabalho
{
public:
    virtual ~IServicosAreaTrabalho() = default;
    // The indicator panel of a taxpayer of the exercise inside `pai`; `aoClicarPendencias` runs
    // when its pending-items picture is clicked. Null when there is none.
    virtual QWidget* CriarIndicadores(const TExercicio& /*exercicio*/, const QString& /*cpf*/,
                                      QWidget* /*pai*/,
                                      std::function<void()> /*aoClicarPendencias*/)
    {
        return nullptr;
    }
    // Re-reads the panel's figures.
    virtual void AtualizaIndicadores(QWidget* /*indicadores*/) {}
    // The agenda tab of a taxpayer inside `pai` for the workspace of slot `numero` on its
    // exercise; null when there is none.
    virtual QWidget* CriarAbaAgenda(const TExercicio& /*exercicio*/, const QString& /*cpf*/,
                                    int /*numero*/, QWidget* /*pai*/)
    {
        return nullptr;
    }
    // Prepares that tab again (the workspace's reload).
    virtual void AtualizarAbaAgenda(QWidget* /*aba*/) {}
};

// The installed services, or ones that make nothing.
IServicosAreaTrabalho& ServicosAreaTrabalho();
