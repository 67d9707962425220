#pragma once
// Progress of long work: business code reports each step through this interface and asks whether
// the user cancelled; a progress window or a test implements it. Business code never opens a
// window nor runs the event loop itself.

#include <QString>

class IProgresso
{
public:
    virtual ~IProgresso() = default;

    // Number of steps of the work; 0 means the total is unknown (a busy indicator).
    virtual void DefinirTotal(int total) = 0;
    // Step reached, from 0 to the total.
    virtual void DefinirPasso(int passo) = 0;
    // Text shown beside the bar ("Atualizando CPF: ...").
    virtual void DefinirTexto(const QString& texto) = 0;
    // True once the user asked to stop; the work stops at its next step.
    virtual bool Cancelado() const = 0;
};

// Progress that nobody watches: for batch work and callers without a window.
class TProgressoSilencioso final : public IProgresso
{
public:
    void DefinirTotal(int) override {}
    void DefinirPasso(int) override {}
    void DefinirTexto(const QString&) override {}
    bool Cancelado() const override { return false; }
};
