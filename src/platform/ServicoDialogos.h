#pragma once
// Every message box, question and file/folder choice of the system passes through this service,
// so that the program shows real dialogs and tests script the answers without ever blocking.

#include <QList>
#include <QString>
#include <QStringList>

class QDialog;
class QUrl;

enum class TipoDialogo
{
    Informacao,
    Aviso,
    Erro,
    Pergunta
};

enum class RespostaDialogo
{
    Nenhuma,
    Ok,
    Cancelar,
    Sim,
    Nao,
    Abortar,
    Repetir,
    Ignorar
};

struct PedidoDialogo
{
    TipoDialogo tipo = TipoDialogo::Informacao;
    QString titulo;
    QString texto;
    QList<RespostaDialogo> botoes;                  // empty: just "Ok"
    RespostaDialogo padrao = RespostaDialogo::Ok;   // answer when nobody can be asked
};

class IServicoDialogos
{
public:
    virtual ~IServicoDialogos() = default;
    virtual RespostaDialogo Mostrar(const PedidoDialogo& pedido) = 0;
    // Empty text when cancelled. A save dialog never asks whether to replace an existing file:
    // the caller asks its own question.
    virtual QString EscolherPasta(const QString& titulo, const QString& inicial) = 0;
    virtual QString EscolherArquivo(const QString& titulo, const QString& inicial,
                                    const QString& filtro, bool paraSalvar) = 0;
    // Several files to open; empty when cancelled. By default the one file of EscolherArquivo.
    virtual QStringList EscolherArquivos(const QString& titulo, const QString& inicial,
                                         const QString& filtro)
    {
        const QString um = EscolherArquivo(titulo, inicial, filtro, false);
        return um.isEmpty() ? QStringList() : QStringList{um};
    }
    // The colour chooser, opened on `inicial` ("#rrggbb"; empty: none): the chosen colour as
    // "#rrggbb", empty when cancelled. Nothing is chosen where no user can be asked.
    virtual QString EscolherCor(const QString& inicial, const QString& titulo)
    {
        (void)inicial;
        (void)titulo;
        return {};
    }
    // Shows a window of the system modally and gives its result (QDialog::done code). The caller
    // owns the window: closing it never frees it.
    virtual int ExibirJanela(QDialog* janela) = 0;
    // Opens a web address (http or https only) in the default browser; false when refused.
    virtual bool AbrirEndereco(const QUrl& endereco) = 0;
    // Opens a file in the program the system associates with it (PDF viewer, spreadsheet).
    virtual bool AbrirArquivo(const QString& caminho) = 0;
};

// Whether an address may be handed to the browser: http or https with a host, nothing else.
bool EnderecoWebPermitido(const QUrl& endereco);

// The service of the running program's services object. When none is installed, a silent
// service answers every request with its default and writes nothing on screen (business code run
// without a user interface).
IServicoDialogos& Dialogos();

// Shortcuts. The title defaults to "Atenção", as every message of the system.
void MostrarInformacao(const QString& texto, const QString& titulo = QStringLiteral("Atenção"));
void MostrarAviso(const QString& texto, const QString& titulo = QStringLiteral("Atenção"));
void MostrarErro(const QString& texto, const QString& titulo = QStringLiteral("Atenção"));
// Yes/No question; `padrao` is the answer when nobody can be asked.
bool PerguntarSimNao(const QString& texto, const QString& titulo = QStringLiteral("Atenção"),
                     bool padrao = false);
