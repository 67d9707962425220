#pragma once
// The journal on disk of an operation that rewrites the tax program's files (a unification, a
// separation, their undos): every step is planned first, with the new bytes and the old ones
// kept in the journal's own folder, the journal is written and synced, then the steps run, each
// noted on disk when done. A stopped program leaves the journal open; the next run finishes it
// (every file step done: only the record is left) or puts every file back from it. Each step
// can be run again or undone again without harm, so a stop at any point is recoverable.

#include <platform/Resultado.h>

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QLockFile;

// The file operations of the steps; tests make one of them fail.
struct TOperacoesArquivoDesfazer
{
    // Writes a new file with these bytes.
    std::function<bool(const QString& arquivo, const QByteArray& bytes)> Gravar;
    // Renames a file, replacing the target when it exists.
    std::function<bool(const QString& de, const QString& para)> Renomear;
    std::function<bool(const QString& arquivo)> Remover;
    std::function<bool(const QString& pasta)> RemoverPasta;   // an empty folder
    std::function<bool(const QString& pasta)> CriarPasta;

    static TOperacoesArquivoDesfazer Padrao();
};

class TDiarioOperacao
{
public:
    // The journal's file inside its folder.
    static const QString ARQUIVO;

    // `pasta`: the journal's own folder (…/SIM_<id>/diario), made by the planning and removed
    // when the journal closes.
    explicit TDiarioOperacao(
        QString pasta, TOperacoesArquivoDesfazer operacoes = TOperacoesArquivoDesfazer::Padrao());
    ~TDiarioOperacao();
    TDiarioOperacao(const TDiarioOperacao&) = delete;
    TDiarioOperacao& operator=(const TDiarioOperacao&) = delete;

    const QString& Pasta() const { return FPasta; }
    // Files and folders the steps make below this folder (the backups) take the access of the
    // office's data (AcessoArquivo::Escritorio); the journal's own always do.
    void DefinirPastaRestrita(const QString& pasta) { FPastaRestrita = QDir::cleanPath(pasta); }

    // Takes the journal's lock (a file beside its folder), held until the object goes. Fails
    // while another live program holds it (on this computer or, for ten minutes, on another).
    ResultadoSimples Travar();
    // Travar for a new operation: what a stopped planning left in the folder goes, and an open
    // journal there (not finished or put back yet) refuses it.
    ResultadoSimples TravarParaNova();

    // What the journal is about: the kind of operation, the record, the taxpayers and whatever
    // the record's step needs; read back by Dado.
    void DefinirDado(const QString& chave, const QString& valor);
    QString Dado(const QString& chave) const;

    // Planning, before anything changes. Each step keeps in the journal's folder what it needs:
    // the new bytes of a write, the old bytes of a file that is written over or removed.
    // `mensagem` heads the failure of the step when it runs.
    ResultadoSimples PlanejarGravacao(const QString& alvo, const QByteArray& bytes,
                                      const QString& mensagem = {});
    ResultadoSimples PlanejarCopia(const QString& origem, const QString& alvo,
                                   const QString& mensagem = {});
    // A file that does not exist (nor will, by the steps before) gives no step.
    ResultadoSimples PlanejarRemocao(const QString& alvo, const QString& mensagem = {});
    // One step for every missing level of the folder.
    void PlanejarPasta(const QString& pasta, const QString& mensagem = {});
    // The folder goes when nothing is left in it at that step.
    void PlanejarRemocaoPastaVazia(const QString& pasta, const QString& mensagem = {});
    // To a name that does not exist.
    ResultadoSimples PlanejarRenomeacao(const QString& de, const QString& para,
                                        const QString& mensagem = {});
    // Whether the file exists once the steps planned so far have run.
    bool Existira(const QString& caminho) const;
    int Passos() const { return int(FPassos.size()); }

    // Writes the journal and syncs it: from here on a stop is finished or undone from it.
    ResultadoSimples Abrir();
    // Runs the steps not noted yet, in order, noting each. A failure gives the step's message
    // and its cause; the journal stays open (Reverter puts everything back).
    ResultadoSimples Executar();
    // Abrir, then Executar with `aoPasso` as the test seam.
    ResultadoSimples AbrirEExecutar(std::function<void(int passo, bool depois)> aoPasso);
    // Every file step done, the record's step done: notes it and closes the journal.
    ResultadoSimples Concluir();
    // Undoes the steps that may have run, last first, and closes the journal. What cannot be
    // put back is logged and comes back as the failure (the journal then stays open).
    ResultadoSimples Reverter();
    // A failure of the operation: logs its cause under `origem`/`passo`, puts everything back
    // (a failure of that logged too) and answers the cause.
    ResultadoSimples Abandonar(const QString& origem, const QString& passo,
                               const ResultadoSimples& causa);

    // Reads the open journal of the folder (after Travar): true when there is one; false when
    // there is none or its planning never ended (its staged files are then removed); a failure
    // when it cannot be read.
    Resultado<bool> CarregarAberto();
    // True when the folder holds a journal (open or being planned).
    static bool Existe(const QString& pasta);
    // The data of the journal in the folder, read without touching it (empty when there is no
    // written journal).
    static QHash<QString, QString> LerDados(const QString& pasta);

    // Read back: every file step ran (noted), and the record's step too.
    bool ArquivosFeitos() const { return FArquivosFeitos; }
    bool RegistroFeito() const { return FRegistroFeito; }
    // Notes the record's step (before Concluir, by whoever marks the record).
    ResultadoSimples AnotarRegistro();

    // Test seam: called before each step runs (its number, from 0) and after it, before it is
    // noted, then once with the number of steps when every file step is noted (before the
    // record's step). The kill tests stop the program there.
    std::function<void(int passo, bool depois)> AoPasso;

private:
    struct TPasso
    {
        enum ETipo
        {
            Gravar,       // Alvo receives the bytes of Novo; Antes: what it held (empty: nothing)
            Remover,      // Alvo goes; Antes: what it held
            Pasta,        // Alvo, a folder, is made
            PastaVazia,   // Alvo, a folder, goes when empty
            Renomear      // Alvo takes the name Outro
        };
        ETipo Tipo = Gravar;
        QString Alvo;
        QString Outro;
        QString Novo;
        QString Antes;
        QString Mensagem;
    };
    ResultadoSimples Anotar(const QString& linha);
    ResultadoSimples ExecutarPasso(const TPasso& p);
    bool DesfazerPasso(const TPasso& p);
    ResultadoSimples Guardar(const QString& nome, const QByteArray& bytes);
    void Fechar();
    QString Em(const QString& nome) const;
    bool Restrita(const QString& caminho) const;

    QString FPasta;
    QString FPastaRestrita;
    TOperacoesArquivoDesfazer FOp;
    QList<QPair<QString, QString>> FDados;
    QList<TPasso> FPassos;
    QHash<QString, bool> FPlanejado;   // existence of a path after the planned steps
    int FFeitos = 0;                   // steps noted done
    bool FAberto = false;
    bool FArquivosFeitos = false;
    bool FRegistroFeito = false;
    std::unique_ptr<QLockFile> FTrava;
    QStringList FPastasDaTrava;   // folders made for the lock, removed after it when empty
};

// Reads the whole file, none when it is missing or cannot be read.
std::optional<QByteArray> LerArquivoInteiro(const QString& arquivo);
