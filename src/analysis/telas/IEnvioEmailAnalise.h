#pragma once
// The e-mail window of the analysis files, as the analysis screen opens it: a service of the
// program's services object. Without it the screen's e-mail entry stays disabled.

#include <QString>

#include <functional>

class QWidget;

struct TPedidoEmailAnalise
{
    QString Nome;
    QString Cpf;   // digits only
    QString Ano;   // exercise year
    QString ArquivoPDF;
    QString Email;
};

class IEnvioEmailAnalise
{
public:
    virtual ~IEnvioEmailAnalise() = default;
    // False while there is no e-mail window.
    virtual bool Disponivel() const { return false; }
    // Shows the window modally. `regenerar` makes the analysis PDF again (of the screen that
    // opened the window) and gives its path, empty on failure.
    virtual void Enviar(const TPedidoEmailAnalise&, const std::function<QString()>&, QWidget*) {}
};

// The window of the running program's services; one that is never available without it.
IEnvioEmailAnalise& EnvioEmailAnalise();
