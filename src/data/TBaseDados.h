#pragma once
// Makes sure the active exercise year has its yearly database: creates it when missing and, for
// a folder of the XML era, migrates the legacy XML stores into it once, in a fixed order, with
// a proved copy of every store kept in Dados/Conversao.
//
// The migration runs in one transaction on the yearly connection: it is committed only when
// the group and taxpayer stores went through, and the store files are deleted only after the
// commit. A failed migration changes nothing but the copies in Dados/Conversao (identical to the
// files, which stay), leaves the marker file MigracaoXml.pendente beside the database, is
// reported to the caller (naming the log) and runs again at the next start. The class shows
// nothing itself: progress goes to an IProgresso, messages to the caller. Pending items,
// prices, notes and appointments go into the yearly database, which holds the registry at that
// moment of the start-up; the later move of the registry carries them into the administration
// database.

#include <common/IProgresso.h>
#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <functional>

enum class EConexao;
namespace migracao {
class TXmlLegado;
}

class TBaseDados
{
public:
    // What happened to one store: rows written, rows not written, and whether its file stays.
    struct TContagem
    {
        QString FArquivo;
        int FMigrados = 0;
        int FIgnorados = 0;
        bool FMantido = false;
    };

    // One store of the driver's table (defined with the table).
    struct TPassoMigracao;

    // Slots of FXmlMigrado and FXmlHash.
    enum ESlot
    {
        kGrupo = 0,
        kContribuinte = 1,
        kAnalise = 2,
        kUnificacao = 3,
        kCentral = 4,
        kPreco = 5,
        kAnotacao = 6,
        kPendencia = 7,
        kAgenda = 8
    };

    // Works on the exercise `exercicio`: its data folder and its yearly database (through its
    // data module).
    TBaseDados(const TExercicio& exercicio, QString usuario, QString maquina);
    ~TBaseDados();
    TBaseDados(const TBaseDados&) = delete;
    TBaseDados& operator=(const TBaseDados&) = delete;

    // Where the progress goes (the splash screen's label and bar); none: nobody watches. The
    // object must outlive the runs.
    void DefinirProgresso(IProgresso* progresso) { FProgresso = progresso; }

    // The check-and-create run of the start-up. Fails, with the message for the user, when the
    // database could not be made or its migration failed. A yearly database of 0 bytes (with
    // no journal holding its pages) is no database: it is kept aside under
    // "Fiscor.adb.vazio.<date and time>" and a new one is made as for a missing file. After a
    // migration that went through but kept some files, Aviso() holds what to tell the user.
    ResultadoSimples VerificarBaseDados();
    // The notice of the last run for the user; empty when there is nothing to tell.
    const QString& Aviso() const { return FAviso; }
    // Whether DIR_P/Dados/Fiscor.adb exists.
    bool VerificarSeBaseExiste() const;
    // Opens the yearly connection on the active year's database (never creating it).
    bool ConnectDatabase();
    void DisconnectDatabase() {}
    // VersaoBanco of the first Parametro row; empty when there is none.
    Resultado<QString> ObterVersaoBase();
    // Runs the store migrations in their order inside one transaction (see above).
    bool MigrarDados();

    // MD5 of the file's bytes, 32 upper-case hexadecimal digits; fails when it cannot be read.
    Resultado<QString> CalcularHashXml(const QString& caminho) const;
    // Copies pasta_origem/arquivo to pasta_destino/arquivo (the destination folder is created);
    // false when the source is missing or a file of that name (any letter case) is already
    // there, which is then left unchanged.
    bool CopiarArquivosXml(const QString& arquivo, const QString& origem,
                           const QString& destino) const;
    // Whether the MD5 of DIR_P/Dados/Conversao/arquivo equals `esperado` (logged).
    bool CompararHashXml(const QString& arquivo, const QString& esperado);
    // Reports the text and the position to the progress.
    void OnProgresso(const QString& texto, int posicao, int maximo);

    // The store migrations, in the driver's order, each done by its store's class (folder
    // migracao). Each runs inside the driver's transaction.
    bool MigrarGrupoXml();
    bool MigrarContribuinteXml();
    bool MigrarAnaliseCaixaXml();
    bool MigrarSimulacaoXml();
    bool MigrarCentralSimulacao();
    bool MigrarAnotacaoXml();
    bool MigrarPendenciaXml();
    bool MigrarAgendaXml();
    bool MigrarPrecoXml();
    bool MigrarSimulacaoCaixa(qint64 contribuinteId, const QString& cpf);
    bool MigrarFontePagadora(qint64 contribuinteId, const QString& cpf);
    bool MigrarImoveis(qint64 contribuinteId, const QString& cpf);

    const QString& ErroDescricao() const { return FErroDescricao; }
    const QString& Usuario() const { return FUsuario; }
    const QString& Maquina() const { return FMaquina; }
    bool XmlMigrado(int slot) const { return FXmlMigrado.at(size_t(slot)); }
    QString XmlHash(int slot) const { return FXmlHash.at(size_t(slot)); }
    // The tally of the last migration, one entry per store file handled.
    const QList<TContagem>& Contagens() const { return FContagens; }

    // A database file of 0 bytes (with no journal holding its pages) is no database: the
    // connection `conexao` is closed and the file kept aside as "<file>.vazio.<date and
    // time>", logged. Gives where it went, "" when the file is absent or not empty; fails when
    // it cannot be moved.
    static Resultado<QString> PorDeLadoBancoVazio(Tdm& dados, const QString& caminho,
                                                  EConexao conexao);
    // What the user is told after a database file was kept aside and a new one made.
    static QString AvisoBancoVazio(const QString& caminho, const QString& deLado);

    // <data folder>/Dados/MigracaoXml.pendente: a migration that has to run (again).
    static QString CaminhoMarcaPendente(const QString& pastaAno);
    // The install root's CRE.TXT: a database is being created.
    static QString CaminhoMarcaCriacao();

    // Finds the tax program's folders of the exercise worked on and of the four
    // exercises before it, each through `localizar` (exercise year -> folder, "" when none); a
    // year without one keeps "Não foi encontrado diretório do IRPF". Gives the exercise's own.
    QString MensagemDirIrpf(const std::function<QString(const QString& ano)>& localizar);
    // What the last MensagemDirIrpf found: 0 the active exercise, 1 to 4 the ones before it.
    QString CaminhoIrpf(int anosAntes) const;

private:
    friend class TMigracaoArquivo;
    enum class ECopia
    {
        Provada,
        Recusada,
        Diferente
    };
    struct TApagar
    {
        QString FCaminho;
        QString FRotina;
        QString FNome;
    };

    void Log(const QString& rotina, const QString& passo, const QString& detalhe = QString());
    QString Dados(const QString& nome = QString()) const;   // DIR_P/Dados[/nome], resolved
    QString Conversao() const;                              // DIR_P/Dados/Conversao
    // Hash, copy into Conversao and comparison of one store file, logged under `rotina` with
    // `nome` as the file's name in the texts. A copy already there with the same digest (left
    // by an earlier attempt) counts as proved.
    ECopia ProvarCopia(const QString& rotina, const QString& nome, const QString& pasta,
                       const QString& arquivo, int slot, QString& hash);
    // Deletes the file after the commit (deletions are logged then).
    void ApagarDepois(const QString& caminho, const QString& rotina, const QString& nome);
    int NovaContagem(const QString& arquivo);   // index into FContagens
    QSqlDatabase Banco();
    void ExecutarMigracao();
    bool MigrarArquivo(const TPassoMigracao& passo);
    // The message of a failed migration, and the notice of one that kept files.
    QString MensagemFalhaMigracao() const;
    QString AvisoMigracao() const;

    TExercicio FExercicio;
    QString FUsuario;
    QString FMaquina;
    QString FErroDescricao;
    std::array<bool, 16> FXmlMigrado{};
    std::array<QString, 16> FXmlHash{};
    IProgresso* FProgresso = nullptr;
    QString FAviso;
    std::array<QString, 5> FCaminhosIrpf;
    QList<TContagem> FContagens;
    QList<TApagar> FApagar;
};
