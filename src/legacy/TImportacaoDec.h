#pragma once
// Has the installed tax program of a DEC file's exercise import it, as a user would: finds its
// window (titled "IRPF " + the year) or starts the program and waits for it (with a limit),
// brings it to the front, types Ctrl+T, the file's path and four Enter into it, checking before
// every key that the window is still in front, and then waits for the taxpayer's declaration
// file of that year to appear or change, which is the only proof that the import took place.

#include <common/AnoTrabalho.h>
#include <platform/JanelasExternas.h>
#include <platform/Resultado.h>

#include <QSet>
#include <QString>

#include <functional>

enum class EImportacaoDec
{
    XmlOk,           // the declaration file appeared or changed
    NaoConfirmado,   // keys typed, no declaration file change within the limit
    Interrompido,    // the tax program lost the front; typing stopped
    SemPrograma,     // that year's tax program is not installed
    Manual           // other programs' windows cannot be driven here: the user does it
};

struct TAmbienteImportacaoDec
{
    // The folder of the year's tax program, "" when not installed (GetIrpfPath and
    // PastaTemProgramaIrpf by default).
    std::function<QString(const QString& ano)> PastaPrograma;
    // Starts the tax program in that folder; false when it could not be started.
    std::function<bool(const QString& pasta, const QString& ano)> IniciarPrograma;
    // The taxpayer's declaration file of the year ("" when none): BuscaDiretorioXML.
    std::function<QString(const QString& ano, const QString& cpf)> ArquivoDeclaracao;
    // A pause of `ms` with the window alive (a timer and an event loop by default).
    std::function<void(int ms)> Pausa;
    // Limits: the window search and the declaration file's change. Machine settings
    // "SOFTWARE\Tarvel\TvFiscor\ConversaoDEC", values "LimiteJanela" (60) and "LimiteXML" (120).
    int LimiteJanelaSegundos = 60;
    int LimiteXmlSegundos = 120;

    // The program's own, for the exercise `trabalho` worked on.
    static TAmbienteImportacaoDec Padrao(const TAnoTrabalho& trabalho);
};

class TImportacaoDec
{
public:
    TImportacaoDec(IJanelasExternas& janelas, TAmbienteImportacaoDec ambiente);

    // One file. A failure ends the run (its message for the user); the outcome otherwise, with
    // Mensagem() holding what to tell the user (empty when nothing).
    Resultado<EImportacaoDec> Importar(const QString& ano, const QString& cpf,
                                       const QString& caminho);
    const QString& Mensagem() const { return FMensagem; }

    // The grid's status text of an outcome.
    static QString TextoStatus(EImportacaoDec r);
    static QString MensagemSemPrograma(const QString& ano);
    static QString MensagemFoco();
    static QString MensagemManual(const QString& ano);

private:
    Resultado<IJanelasExternas::Janela> AbrirJanela(const QString& ano, const QString& pasta);
    IJanelasExternas::Janela ProcurarJanela(const QString& ano) const;
    bool NaFrente(IJanelasExternas::Janela j) const { return FJanelas.EmPrimeiroPlano(j); }

    IJanelasExternas& FJanelas;
    TAmbienteImportacaoDec FAmbiente;
    QString FMensagem;
    QSet<QString> FIniciados;   // started where windows cannot be driven
};
