#pragma once
// Other programs' top-level windows, as far as this program may drive them: their titles, one
// found by its exact title, shown or minimised, whether it is in front, and keys typed into it
// (Ctrl with a letter, Unicode characters, Enter). Windows has it, and so has an X11 display
// (keys typed through its XTest extension); elsewhere the layer is unavailable and callers say
// what the user must do by hand. A service of the program's
// services object (tests install one of their own).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class IJanelasExternas
{
public:
    using Janela = quintptr;

    virtual ~IJanelasExternas() = default;

    // False where other programs' windows cannot be driven (every other call then does nothing).
    virtual bool Disponivel() const = 0;
    // Titles of the visible top-level windows that have one.
    virtual QStringList Titulos() const = 0;
    // The window with exactly this title; 0 when none.
    virtual Janela Procurar(const QString& titulo) const = 0;
    virtual void Minimizar(Janela janela) = 0;
    // Shown maximised and brought to the front.
    virtual void MostrarMaximizada(Janela janela) = 0;
    virtual bool EmPrimeiroPlano(Janela janela) const = 0;
    // Ctrl + `tecla` to the window in front; false when it could not be sent.
    virtual bool CtrlTecla(QChar tecla) = 0;
    // One character to the window, whatever its code (Unicode, never cut to 8 bits).
    virtual bool Caractere(Janela janela, char32_t codigo) = 0;
    // Enter pressed and released in the window.
    virtual bool Enter(Janela janela) = 0;
};

// The layer of the running program's services; the platform's own when none is installed.
IJanelasExternas& JanelasExternas();
// The platform's own layer: Windows', the X11 display of $DISPLAY, else unavailable.
std::unique_ptr<IJanelasExternas> CriarJanelasExternasSistema();
// A layer that drives nothing (no display, no window system to talk to).
std::unique_ptr<IJanelasExternas> CriarJanelasExternasIndisponiveis();
#ifndef Q_OS_WIN
// The layer over the X11 display `tela` ("" for $DISPLAY); unavailable when it cannot be
// opened or has no XTest extension.
std::unique_ptr<IJanelasExternas> CriarJanelasExternasX11(const QByteArray& tela);
#endif
