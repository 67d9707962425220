#pragma once
// The start-up work behind the splash screen: stale marker files, the election of the copy that
// does the one-time work, the year copy and the database upgrades, the tax program's folders,
// the registry load and the output folders. Reports through IProgresso and shows nothing: the
// messages for the user are collected for the splash screen.

#include <common/IProgresso.h>
#include <data/TExercicio.h>
#include <platform/Resultado.h>
#include <platform/ServicoDialogos.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What the start-up work takes from other parts of the program (each may stay empty).
struct TGanchosInicio
{
    // Folder of the tax program of an exercise year ("" when none); default: GetIrpfPath.
    std::function<QString(const QString& ano)> LocalizarIrpf;
    // Loads the taxpayers of the exercise's tax program into the registry ("Atualizando CPF:
    // ...").
    std::function<void(const TExercicio& exercicio, IProgresso& progresso)> CarregarContribuintes;
    // Finishes or puts back what a stopped program left half done in the tax program's files
    // (unifications, separations, their undos, the prior-year transfer): one sentence for the
    // user per operation. Runs before the taxpayers are loaded.
    std::function<QStringList(const TExercicio& exercicio)> RetomarOperacoes;
    // The price tables' yearly work on the exercise (the program installs the price migration).
    std::function<void(const TExercicio& exercicio, IProgresso& progresso)> TabelasPreco;
    // Pauses the work (ms); default: the thread sleeps.
    std::function<void(int ms)> Esperar;
    // Further folders of the exercise's data folder made when missing (the 2019 program's
    // "PDFs").
    QStringList PastasAno;
    // A failed database check ends the program with "Ocorreu erro durante a verificação do banco
    // de dados. Verifique o arquivo de LOG." (the 2019 program); otherwise the start goes on.
    bool EncerrarSeVerificacaoFalhar = false;
};

// A message the splash screen shows once the work is done.
struct TMensagemInicio
{
    TipoDialogo FTipo = TipoDialogo::Informacao;
    QString FTexto;
};

class TTrabalhoInicial
{
public:
    // The work on the exercise chosen for the run (its own copy).
    TTrabalhoInicial(const TExercicio& exercicio, IProgresso& progresso,
                     TGanchosInicio ganchos = {});

    // The markers in the install root.
    static QString CaminhoInc();   // INC.TXT: a copy is doing the one-time work
    static QString CaminhoAtu();   // ATU.TXT
    static QString CaminhoCre();   // CRE.TXT: a database creation was interrupted

    // Deletes a stale INC.TXT (another day, or more than 60 s away by time of day) and, while
    // INC.TXT exists, an ATU.TXT of another day.
    static void ValidaArquivoProcessamentoRede();
    // The election: INC.TXT made exclusively makes this copy the first; when it exists (or
    // another copy made it a moment ago) this copy waits 5 s and is not first.
    bool EleicaoPrimeiraCopia();

    // The whole work, in its order (markers included).
    void Executar();

    bool Primeiro() const { return FPrimeiro; }
    bool CopiaAnoFeita() const { return FCopiaFeita; }
    // An upgrade step failed: the program ends after the splash.
    bool EncerrarPedido() const { return FEncerrar; }
    const QList<TMensagemInicio>& Mensagens() const { return FMensagens; }
    const QString& CaminhoIrpfAtual() const { return FCaminhoIrpfAtual; }
    const TExercicio& Exercicio() const { return FExercicio; }

    // The previous exercise's fees copied into the exercise's yearly database, once per
    // database.
    static ResultadoSimples MigraHonorarioAnoBase2016(const TExercicio& exercicio);
    // The text of the box shown when the exercise's tax program is not found.
    static QString MensagemIrpfNaoEncontrado(const QString& ano);

private:
    void UmaVez();   // the first copy's database work
    void FalhaCadeia(const ResultadoSimples& r);
    void CriarPastasSaida();
    void Esperar(int ms);

    TExercicio FExercicio;
    IProgresso& FProgresso;
    TGanchosInicio FGanchos;
    bool FPrimeiro = false;
    bool FCopiaFeita = false;
    bool FEncerrar = false;
    QString FCaminhoIrpfAtual;
    QList<TMensagemInicio> FMensagens;
};
