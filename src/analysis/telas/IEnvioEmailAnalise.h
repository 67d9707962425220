#pragma once
// The e-mail windows of the analysis files, the evolution reports and the pending items, as the
// analysis and workspace screens open them: a service of the program's services object. Without
// it the screens' e-mail entries stay disabled.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

struct TPedidoEmailAnalise
{
    QString Nome;
    QString Cpf;   // digits only
    QString Ano;   // the analysis's base year
    QString ArquivoPDF;
    QString Email;
};

// An evolution report to e-mail, as PDF and/or spreadsheet.
struct TPedidoEmailRelatorio
{
    QString ArquivoXLS;   // may be empty
    QString ArquivoPDF;
    QString TipoMensagem;      // "EVO", "EVOSDCX", "EVOATVRURAL" or "EVOFAT"
    QString ArquivoMensagem;   // template file name in Modelos
    QString Informacao;        // help text of the window's information panel
    QString Assunto;           // "9998"/"9997" become the current exercise and base year
    QString EmailContribuinte;
    QString NomeContribuinte;
    QString Titulo;
    QString Exercicio;   // the years that "9998" and "9997" stand for
    QString AnoBase;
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
    // Shows the report e-mail window modally.
    virtual void EnviarRelatorio(const TPedidoEmailRelatorio&, QWidget*) {}
    // Shows the pending-items e-mail window modally; `descricoes` are the ticked items'
    // descriptions in row order.
    virtual void EnviarPendencias(const QString& /*nome*/, const QString& /*email*/,
                                  const QString& /*cpf*/, const QStringList& /*descricoes*/,
                                  QWidget*)
    {}
};

// The window of the running program's services; one that is never available without it.
IEnvioEmailAnalise& EnvioEmailAnalise();
