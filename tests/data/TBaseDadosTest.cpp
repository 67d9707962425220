// The yearly database at start-up: a new installation, and a data folder of the XML era whose
// stores are migrated with their legacy ids and links, proved copies and the logged texts; a
// broken group store that undoes everything and runs again; values and records that cannot
// be migrated are reported and their stores kept.

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Valor.h>
#include <data/TBaseDados.h>
#include <data/Tdm.h>
#include <data/migracao/ConversoesMigracao.h>
#include <platform/Cp1252.h>

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

// Each path below this folder is reused as a path below the year folder, so a file at
// Dados/Grupo.xml here stands for 2025/Dados/Grupo.xml in a run. The tests only read from it.
const QString FIXTURE = QStringLiteral(FISCOR_TEST_DATA "/migracao-xml");

// A file that cannot be opened gives the same empty array as an empty file, so a caller that must
// tell them apart also checks that the file exists.
QByteArray Ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Used only to compare two files byte for byte. A missing file hashes as empty content, so it
// still differs from an original that has content.
QString Md5(const QString& caminho)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(Ler(caminho), QCryptographicHash::Md5).toHex().toUpper());
}

// GoogleTest builds a new object for each test, so the root folder, the connections and the
// results of the last run start fresh. Within one test, successive runs share the same files on
// disk, which is how a restart is played out.
class TBaseDadosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body. The same call is repeated
        // wherever a test makes another temporary root, before anything runs against it.
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
        // The scripted dialogs are one shared object, so requests left by an earlier test would
        // break the checks that no dialog was asked for.
        TDialogosRoteirizados::Padrao().Limpar();
        raiz.CriarPasta(QStringLiteral("2025/Dados"));
    }
    // Runs before the members are destroyed, so the connections are closed while the root folder
    // object still exists.
    void TearDown() override { tdm.FecharTodas(); }

    // Always resolves against the member raiz. Tests that create a second root must use that
    // root's own Em, or they would look in the wrong folder.
    QString Ano(const QString& rel = QString()) const
    {
        return raiz.Em(QStringLiteral("2025/") + rel);
    }

    // The fixture folder copied into the year; the simulations folder in upper case, as a
    // Windows folder may be named.
    void CopiarFixture()
    {
        QDirIterator it(FIXTURE, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString origem = it.next();
            // The path below the fixture folder is kept, so every store lands in the subfolder it
            // had there.
            QString rel = QDir(FIXTURE).relativeFilePath(origem);
            rel.replace(QStringLiteral("Simulações"), QStringLiteral("SIMULAÇÕES"));
            raiz.CriarArquivo(QStringLiteral("2025/") + rel, Ler(origem));
        }
    }
    // Takes only the root element, since the UTF-8 declaration is put in front here. Called after
    // CopiarFixture it replaces the good store; called before, its content would be overwritten by
    // the fixture's.
    void Gravar(const QString& rel, const QByteArray& xml)
    {
        raiz.CriarArquivo(QStringLiteral("2025/") + rel,
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + xml);
    }

    // Progress written down as "text [position/total]".
    class TProgressoAnotado : public IProgresso
    {
    public:
        // Keeps a reference to the caller's list, so the lines outlive this object, which lives
        // only for one run.
        explicit TProgressoAnotado(QStringList& linhas) : FLinhas(linhas) {}
        void DefinirTotal(int total) override { FTotal = total; }
        void DefinirPasso(int passo) override { FPasso = passo; }
        // Records the step and total in force when the text arrives, so the order of calls shows:
        // with total 3 and step 1 already set, the line ends in [1/3]; if the step came after the
        // text, it would show the earlier step.
        void DefinirTexto(const QString& texto) override
        {
            FLinhas << QStringLiteral("%1 [%2/%3]").arg(texto).arg(FPasso).arg(FTotal);
        }
        // The run is never asked to stop, so cancelling is not covered by these tests.
        bool Cancelado() const override { return false; }

    private:
        QStringList& FLinhas;
        // Starting from zero, a text sent before any total is set reads [0/0].
        int FTotal = 0;
        int FPasso = 0;
    };

    // Plays one program start. The TBaseDados object is new each time, so whatever a second run
    // knows comes from the disk. The message, warning and counts are copied to members because
    // that object ends with the call; they are replaced by each run, while progresso keeps growing
    // until a test clears it.
    bool Executar()
    {
        TBaseDados base(TExercicio(2025, &tdm), QStringLiteral("ana"), QStringLiteral("ESTACAO1"));
        TProgressoAnotado p(progresso);
        base.DefinirProgresso(&p);
        const ResultadoSimples r = base.VerificarBaseDados();
        mensagem = r.Erro();
        aviso = base.Aviso();
        contagens = base.Contagens();
        // Closing here makes the following checks open the database again, so they see what was
        // really stored, and leaves its files free to be examined or replaced.
        tdm.FecharTodas();
        return r.Ok();
    }

    // The log has one file per day, named like FSC20250131.log. A missing file yields no text, so
    // a check that something is absent from the log means little unless another check finds a text
    // that must be there.
    QString Log() const
    {
        const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        return DecodificarLog(Ler(Ano(QStringLiteral("Log/FSC") + hoje + QStringLiteral(".log"))));
    }

    // Turns each row into one string with the columns joined by a bar, for example
    // "2|2|NULL|NULL|Empresa Souza". Writing NULL out keeps it distinct from an empty text. A
    // failed statement marks the test as failed and returns an empty list. SQLite promises no row
    // order without ORDER BY, so queries that expect several rows need one.
    QStringList Linhas(const QString& sql)
    {
        // Opens the connection that Executar closed and leaves it open; a test that then inspects
        // or replaces the database file closes it first.
        QSqlDatabase db = tdm.Abrir(EConexao::cn).Valor();
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList r;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            r << c.join(u'|');
        }
        return r;
    }

    // Declared before tdm so that it is destroyed after it; the root must outlast the connections
    // to files inside it.
    TRaizTemporaria raiz;
    Tdm tdm{EsperasSemPausa()};
    QStringList progresso;
    QString mensagem;   // of the last run's failure
    QString aviso;      // of the last run's success
    QList<TBaseDados::TContagem> contagens;
};

// The Dados folder exists but holds no XML store, which is what makes this a new installation.
TEST_F(TBaseDadosTest, NovaInstalacaoCriaABaseSemMigrar)
{
    EXPECT_TRUE(Executar());
    EXPECT_TRUE(QFileInfo(Ano(QStringLiteral("Dados/Fiscor.adb"))).isFile());
    EXPECT_TRUE(QFileInfo(TBaseDados::CaminhoMarcaCriacao()).isFile());
    // The pending mark stays on disk only after a migration that failed, so a new installation
    // must not leave one, or the next start would have unfinished work to consider.
    EXPECT_FALSE(QFileInfo::exists(TBaseDados::CaminhoMarcaPendente(TExercicio(2025).Pasta())));
    const QString log = Log();
    EXPECT_TRUE(log.contains(QStringLiteral("|Verificação|Nova instalação, migração não "
                                            "necessaria.|")));
    EXPECT_TRUE(log.contains(QStringLiteral("Fim da verificação da base de dados|Verificação "
                                            "OK|")));
    // Nothing was migrated, so no total or step was set and the closing text carries zeros.
    EXPECT_TRUE(progresso.contains(QStringLiteral("Verificação concluída com sucesso. [0/0]")));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT VersaoBanco FROM Parametro")),
              QStringList{QStringLiteral("1.0")});

    // A second start finds the database and only checks.
    EXPECT_TRUE(Executar());
}

// A yearly database of 0 bytes is no database: it is kept aside and a new one is made, as for
// a missing file; a 0-byte file whose journal holds pages is a database and stays.
TEST_F(TBaseDadosTest, BancoVazioEGuardadoAParteEUmNovoECriado)
{
    const QString banco = Ano(QStringLiteral("Dados/Fiscor.adb"));
    raiz.CriarArquivo(QStringLiteral("2025/Dados/Fiscor.adb"), QByteArray());
    EXPECT_TRUE(Executar()) << mensagem.toStdString();
    // The file under the original name must now have content, which shows that a new database took
    // the place of the empty one.
    EXPECT_GT(QFileInfo(banco).size(), 0);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT VersaoBanco FROM Parametro")),
              QStringList{QStringLiteral("1.0")});
    // Linhas opened the new database just above; it is closed before the folder is listed.
    tdm.FecharTodas();
    // The name of the file put aside ends in a part that varies, so it is found by pattern and not
    // by a fixed name.
    const QStringList deLado = QDir(Ano(QStringLiteral("Dados")))
                                   .entryList({QStringLiteral("Fiscor.adb.vazio.*")}, QDir::Files);
    // Must be fatal, since first() on an empty list is undefined.
    ASSERT_EQ(deLado.size(), 1);
    EXPECT_EQ(QFileInfo(Ano(QStringLiteral("Dados/") + deLado.first())).size(), 0);
    EXPECT_TRUE(Log().contains(QStringLiteral("|Verificação|Banco de dados vazio (0 bytes) "
                                              "guardado à parte; uma nova base de dados será "
                                              "criada|")));

    // An empty main file beside a journal with pages is left alone.
    TRaizTemporaria outra;
    // Repeated after the second root is created so that the next run works in that root and not in
    // raiz.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
    outra.CriarArquivo(QStringLiteral("2025/Dados/Fiscor.adb"), QByteArray());
    // The 64 bytes are not a real journal; only its size above zero matters to this case.
    outra.CriarArquivo(QStringLiteral("2025/Dados/Fiscor.adb-wal"), QByteArray(64, 'w'));
    // The result is ignored on purpose, because a made-up journal says nothing about whether the
    // start should succeed. Only what happened to the two files is checked, and through outra, as
    // Ano still points at the first root.
    Executar();
    EXPECT_TRUE(QDir(outra.Em(QStringLiteral("2025/Dados")))
                    .entryList({QStringLiteral("Fiscor.adb.vazio.*")}, QDir::Files)
                    .isEmpty());
    EXPECT_EQ(QFileInfo(outra.Em(QStringLiteral("2025/Dados/Fiscor.adb-wal"))).size(), 64);
}

// Follows one complete migration from the stores to the tables, the proved copies, the progress
// lines and the log. The expected rows depend on the fixture's content, so a change there must be
// carried into them.
TEST_F(TBaseDadosTest, PastaDaEraXmlMigraComIdsLigacoesECopiasProvadas)
{
    CopiarFixture();
    // Fatal, since every later check reads what this run wrote; the log is printed to show which
    // store stopped it.
    ASSERT_TRUE(Executar()) << Log().toStdString();
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());

    // Groups and contributors point at each other, so a group's representative can be linked only
    // once the contributors are in. Group 3 must end up pointing at contributor 5, and group 2,
    // which has no representative, holds NULL in both columns.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT GrupoId, IdAntigo, ReprIdAntigo, RepresentanteId, "
                                    "Descricao FROM Grupo ORDER BY GrupoId")),
              (QStringList{QStringLiteral("1|1|1|1|Família Silva"),
                           QStringLiteral("2|2|NULL|NULL|Empresa Souza"),
                           QStringLiteral("3|3|5|5|Avulsos")}));
    // The ids are 1, 2 and 5: the gap must survive, because groups, analyses and unifications
    // refer to contributors by these numbers. The year column reads 2017 although the run is for
    // 2025, so it must not be filled from the year being opened.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT ContribuinteId, IdAntigo, Cpf, GrupoId, AnoExercicio, "
                                    "SaldoNegativo, Fechado, ConsiderarConjuge, "
                                    "ValorPerdasCapital, ValorFixo FROM Contribuinte "
                                    "ORDER BY ContribuinteId")),
              (QStringList{QStringLiteral("1|1|11144477735|1|2017|1|0|1|1234.5|150"),
                           QStringLiteral("2|2|52998224725|2|2017|0|1|0|0|0"),
                           QStringLiteral("5|5|12345678909|3|2017|0|0|1|0|0")}));
    // One analysis row for each contributor, including a negative balance for 2 and a row of zeros
    // for 5.
    EXPECT_EQ(Linhas(QStringLiteral(
                  "SELECT ContribuinteId, AnoBase, ResultSaldoCaixa, ResultValorOutrosTotal, "
                  "ResultValorOutrosPrejAtivRural, ResultDeclaracaoFechada, ResultSaldoNegativo, "
                  "ParamConsiderarParametros, ParamRendaVariavelPrejuizoCompensar, "
                  "ParamAtividadeRuralPrejuizo FROM AnaliseCaixa ORDER BY ContribuinteId")),
              (QStringList{QStringLiteral("1|2016|1234.56|15.5|5.5|1|0|1|1|1"),
                           QStringLiteral("2|2016|-20.1|0|0|0|1|0|0|0"),
                           QStringLiteral("5|2016|0|0|0|0|0|0|0|0")}));
    // The first pair was never unified, so its unified contributor, CPF and dates are NULL. The
    // second was unified and later undone, and must keep both dates along with the Desfeita flag.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT ContribuinteAId, ContribuinteBId, Data, unificada, "
                                    "ContribuinteUId, CpfU, DataUnificacao, Desfeita, "
                                    "DataDesfeita FROM Unificacao ORDER BY UnificacaoId")),
              (QStringList{QStringLiteral("1|2|2016-05-02 00:00:00|0|NULL|NULL|NULL|0|NULL"),
                           QStringLiteral("1|5|2016-05-03 00:00:00|1|1|11144477735|"
                                          "2016-05-03 00:00:00|1|2016-05-10 00:00:00")}));
    // Spelled as in the fixture, because it is used to read the original file and not the
    // upper-case copy in the year folder.
    const QString pastaSim = QString::fromUtf8("Simulações/11144477735/");
    // Date and time are joined with seconds added, as in 2016-02-03 14:05:00. This sortable form
    // is what lets ORDER BY DataGeracao put the older simulation first.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT ContribuinteId, AnoBase, TipoCompleta, "
                                    "QtdeDependentesInformadoManualmente, DataGeracao, "
                                    "InicializarZerada FROM Simulacao ORDER BY DataGeracao")),
              (QStringList{QStringLiteral("1|2015|0|1|2016-02-03 14:05:00|0"),
                           QStringLiteral("1|2015|1|1|2016-02-04 09:30:00|0")}));
    {
        // Read directly and not through Linhas, since the stored XML must match the original byte
        // for byte and a conversion to text could hide a difference. The first row is the oldest
        // simulation, the one from file 0001. The block ends the query before the connection is
        // used again.
        QSqlQuery q(tdm.Abrir(EConexao::cn).Valor());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT XmlSimulacao FROM Simulacao "
                                          "ORDER BY DataGeracao")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toByteArray(), Ler(FIXTURE + QStringLiteral("/") + pastaSim
                                                + QStringLiteral("S111444777350001.xml")));
    }
    EXPECT_EQ(Linhas(QStringLiteral("SELECT ContribuinteId, ValorDeducoes, ValorRendimentos, "
                                    "ValorImpostoDevidoRRA, ReferenteTitular, AjusteAnual, "
                                    "TipoRendimento FROM FontePagadora")),
              QStringList{QStringLiteral("1|1234.56|50000|0|0|1|1")});
    // Dates in this table carry no time part, unlike those of the simulations, and a missing sale
    // date or unit becomes NULL and not an empty text.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT ContribuinteId, TipoBemId, DataAquisicaoImovel, "
                                    "DataAlienacaoImovel, ProprietarioResideImovel, "
                                    "HouveOutraAlienacaoUltimos5Anos, ImportadoBensDeclaracao, "
                                    "ValorAquisicaoImovel, Unidade, Estado, "
                                    "ContribuintePossuiOutroImovel, "
                                    "SeraUsadoCompraOutroAte180dias, "
                                    "ValorAuxiliar1, ValorAuxiliar2, ValorAuxiliar3, "
                                    "ValorAuxiliar4 FROM Imovel")),
              QStringList{QStringLiteral("1|1|2010-03-15|NULL|0|0|0|250000|NULL|SP|1|1|69|"
                                         "0.66181915|223|0.45880165")});
    EXPECT_EQ(Linhas(QStringLiteral("SELECT ContribuinteId, Anotacao FROM Anotacao")),
              QStringList{QStringLiteral("1|Cliente prefere contato pela manhã")});
    // An open item has a NULL delivery date. The second target date is day zero of the Delphi date
    // scale and is stored as that date, not as NULL.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT ContribuinteId, DataAlvo, Entrega FROM Pendencia "
                                    "ORDER BY PendenciaId")),
              (QStringList{QStringLiteral("1|2015-03-05 00:00:00|NULL"),
                           QStringLiteral("2|1899-12-30 00:00:00|2015-04-10 00:00:00")}));
    // The store keeps one date and two times; the table needs two full timestamps, so the date
    // appears in both.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT ContribuinteId, DataInicio, DataTermino, "
                                    "ResponsavelNome FROM Agenda")),
              QStringList{QStringLiteral("2|2016-04-05 09:00:00|2016-04-05 10:30:00|Marta")});
    EXPECT_EQ(Linhas(QStringLiteral("SELECT ValorMinimo, ValorGanhoCapital, ValorDeclaracaoBens "
                                    "FROM Preco")),
              QStringList{QStringLiteral("1250.5|0|80")});

    // Every store file is gone from its folder and its proved copy is in Dados/Conversao.
    QDirIterator it(FIXTURE, QDir::Files, QDirIterator::Subdirectories);
    // Counts the files visited by the loop below, which would otherwise pass without checking
    // anything if the fixture folder were empty or not found.
    int arquivos = 0;
    while (it.hasNext()) {
        const QString origem = it.next();
        // The copies all go into one folder without subfolders, so they are looked up by file name
        // alone and two fixture files must not share a name.
        const QString nome = QFileInfo(origem).fileName();
        SCOPED_TRACE(nome.toStdString());
        QString rel = QDir(FIXTURE).relativeFilePath(origem);
        // The same renaming as in CopiarFixture. Without it, on a file system that tells case
        // apart, the check for absence would look at a path that never existed and pass for
        // nothing.
        rel.replace(QStringLiteral("Simulações"), QStringLiteral("SIMULAÇÕES"));
        EXPECT_FALSE(QFileInfo::exists(Ano(rel)));
        // Compares with the fixture file, as the original in the year folder is already gone.
        EXPECT_EQ(Md5(Ano(QStringLiteral("Dados/Conversao/") + nome)), Md5(origem));
        ++arquivos;
    }
    // Must be raised or lowered with the number of files in the fixture.
    EXPECT_EQ(arquivos, 13);
    EXPECT_FALSE(QFileInfo::exists(TBaseDados::CaminhoMarcaPendente(TExercicio(2025).Pasta())));

    // std::as_const keeps the loop from detaching the Qt list, which would copy it.
    for (const TBaseDados::TContagem& c : std::as_const(contagens)) {
        SCOPED_TRACE(c.FArquivo.toStdString());
        EXPECT_EQ(c.FIgnorados, 0);
        EXPECT_FALSE(c.FMantido);
    }

    // A line matches only as a whole. The count in the text and the one in brackets must agree, so
    // (2/3) needs step 2 of 3 already set; (0/3) shows that the stage is announced before its
    // first record. The general texts expect [0/0], so step and total must be back at zero after
    // the stores are done.
    for (const char* texto :
         {"Migrando os dados do Grupo (1/3) [1/3]", "Migrando os dados do Grupo (3/3) [3/3]",
          "Migrando os dados do Contribuinte (0/3) [0/3]",
          "Migrando os dados do Contribuinte (2/3) [2/3]",
          "Migrando os dados do Contribuinte (3/3) [3/3]", "Arquivo migrado com sucesso. [3/3]",
          "Migrando os dados dos XML para a nova base de dados. [0/0]",
          "Verificação concluída com sucesso. [0/0]"}) {
        SCOPED_TRACE(texto);
        EXPECT_TRUE(progresso.contains(QString::fromUtf8(texto)));
    }
    const QString log = Log();
    // These match as parts of the log, so the last one can stop before the hash values. The
    // question marks are literal characters, not wildcards.
    for (const char* texto :
         {"|Migração|Migração do arquivo Grupo.Xml realizada com sucesso|",
          "|Migração|Migração do arquivo Contribuinte.Xml realizada com sucesso|",
          "|Migração|Atualização dos representantes dos grupos realizada com sucesso|",
          "|A???????????|Migração do arquivo A???????????.xml realizada com sucesso|",
          "|Migração|Migração do arquivo Simulacao.Xml realizada com sucesso|",
          "|Migração|Fim da migração de dados de unificação de declarações (simulacao.xml)|",
          "|Anotação|Migração do arquivo Anotacao.Xml realizada com sucesso|",
          "|Pendencias|Migração do arquivo Pendencia.Xml realizada com sucesso|",
          "|Agenda|Migração do arquivo agenda.Xml realizada com sucesso|",
          "|Preco|Migração do arquivo Preco.Xml realizada com sucesso|",
          "|Imovel|Migração do arquivo 11144477735_imoveis.xml realizada com sucesso|",
          "|Migração|Arquivo Contribuinte.xml excluído|",
          "|Verificação|Migração dos dados realizada com sucesso.|",
          "|Migração|Hashs comparados|Origem: "}) {
        SCOPED_TRACE(texto);
        EXPECT_TRUE(log.contains(QString::fromUtf8(texto)));
    }
}

TEST_F(TBaseDadosTest, GrupoDuplicadoParaACadeiaDesfazENaProximaInicializacaoMigra)
{
    CopiarFixture();
    // Both groups have id 1, so the second cannot be registered. It comes after CopiarFixture,
    // leaving the group store as the only broken one.
    Gravar(QStringLiteral("Dados/Grupo.xml"),
           "<Relacao><Grupos>"
           "<Grupo id=\"1\" descricao=\"A\" representante=\"\" reprid=\"\" email=\"\"/>"
           "<Grupo id=\"1\" descricao=\"B\" representante=\"\" reprid=\"\" email=\"\"/>"
           "</Grupos></Relacao>");
    EXPECT_FALSE(Executar());
    const QString log = Log();
    EXPECT_TRUE(log.contains(QStringLiteral("|Migração|Migração do arquivo Grupo Xml falhou - "
                                            "Passo 33|Falha ao registrar grupo. Erro ")));
    // Contributors refer to groups, so their migration must not even begin once the groups have
    // failed.
    EXPECT_FALSE(log.contains(QStringLiteral("Inicio da migração de dados do contribuinte.xml")));
    EXPECT_TRUE(log.contains(QStringLiteral("|Verificação|Migração dos dados falhou.|")));
    // Nothing stays written; every store is where it was; later stores were not even copied.
    EXPECT_TRUE(Linhas(QStringLiteral("SELECT * FROM Grupo")).isEmpty());
    // The price store is good, yet its table must be empty too: the failure stops the whole chain,
    // not just its own store.
    EXPECT_TRUE(Linhas(QStringLiteral("SELECT * FROM Preco")).isEmpty());
    EXPECT_TRUE(QFileInfo(Ano(QStringLiteral("Dados/Grupo.xml"))).isFile());
    EXPECT_TRUE(QFileInfo(Ano(QStringLiteral("Dados/Preco.xml"))).isFile());
    // Copies are made store by store, so the ones after the failed group must not have theirs yet.
    EXPECT_FALSE(QFileInfo::exists(Ano(QStringLiteral("Dados/Conversao/Contribuinte.xml"))));
    EXPECT_FALSE(QFileInfo::exists(Ano(QStringLiteral("Dados/Conversao/Preco.xml"))));
    // Left for the next start as the sign that the migration still has to be done.
    EXPECT_TRUE(QFileInfo(TBaseDados::CaminhoMarcaPendente(TExercicio(2025).Pasta())).isFile());
    // The caller shows the message; business code opens no dialog.
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
    // The text names the log file by its prefix, and the next check wants it to say that the work
    // is tried again at the next start.
    EXPECT_TRUE(mensagem.contains(QStringLiteral("FSC"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("próxima inicialização")));

    // The office corrects the store; the next start migrates everything. The earlier copy of
    // the broken store stays, the new one goes beside it.
    const QByteArray copiaAntiga = Ler(Ano(QStringLiteral("Dados/Conversao/Grupo.xml")));
    // Written without Gravar because the fixture file has its own declaration; the bytes must stay
    // identical for the hash comparison below.
    raiz.CriarArquivo(QStringLiteral("2025/Dados/Grupo.xml"),
                      Ler(FIXTURE + QStringLiteral("/Dados/Grupo.xml")));
    TDialogosRoteirizados::Padrao().Limpar();
    // The tables were already there after the first run, as the queries above show, so an existing
    // database must not keep the migration from running.
    EXPECT_TRUE(Executar()) << Log().toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM Contribuinte")),
              QStringList{QStringLiteral("3")});
    EXPECT_EQ(Ler(Ano(QStringLiteral("Dados/Conversao/Grupo.xml"))), copiaAntiga);
    // The name was taken by the copy of the broken store, so the new copy gets a number before the
    // extension.
    EXPECT_EQ(Md5(Ano(QStringLiteral("Dados/Conversao/Grupo.1.xml"))),
              Md5(FIXTURE + QStringLiteral("/Dados/Grupo.xml")));
    EXPECT_FALSE(QFileInfo::exists(TBaseDados::CaminhoMarcaPendente(TExercicio(2025).Pasta())));
    EXPECT_FALSE(QFileInfo::exists(Ano(QStringLiteral("Dados/Grupo.xml"))));
}

// Stores changed from the fixture, each with what must be true after the run.
struct TCasoRuim
{
    // Shown by GoogleTest when a check fails, to tell which case it was.
    const char* nome;
    // Relative to the year folder; the store of the fixture that the case replaces.
    const char* arquivo;
    // Without the XML declaration, which the loop puts in front.
    QByteArray xml;
    // What the run must return. False means the problem stops the start and leaves the pending
    // mark; true means it goes on and the problem is told in a warning.
    bool resultado;
    // A part of the log that must appear. It proves that the run met the intended problem and not
    // some other one.
    const char* noLog;
    const char* arquivoMantido;   // relative to the year; empty when none must stay
};

// Problems in the contributor store that prevent registration fail the run, since other stores
// depend on it. A bad record in the agenda, pending items or notes is only reported. In both kinds
// the store in question must stay in its folder.
TEST_F(TBaseDadosTest, EntradasRuinsSaoRelatadasENadaSePerde)
{
    // The first place mark is the value of perdasCapital, the second a whole attribute, so that a
    // case can leave the attribute out altogether.
    const QByteArray contrib =
        "<Relacao><Contribuintes><Contribuinte id=\"1\" cpf=\"11144477735\" nome=\"Ana\" "
        "email=\"\" telefone=\"\" grupoid=\"1\" observacao=\"\" saldoNegativo=\"N\" fechado=\"N\" "
        "perdasCapital=\"%1\" outros=\"0,00\" travado=\"N\" fatorSVM=\"0\" valorFixo=\"0,00\" "
        "descontoPorcentagem=\"0\" descontoValor=\"0,00\" gerouEP=\"N\" %2/>"
        "</Contribuintes></Relacao>";
    auto contribuinte = [&contrib](const char* perdas, const char* conjuge) {
        // Both texts go into one arg call, so a mark inside the first could not be filled by the
        // second.
        return QString::fromUtf8(contrib)
            .arg(QString::fromUtf8(perdas), QString::fromUtf8(conjuge))
            .toUtf8();
    };
    // Each case spoils one thing in an otherwise usable store. The value "1.234,50" has a
    // thousands point that the strict comma reading refuses. The agenda expects the year first, so
    // 05/04/2016 fails, while the pending items take the day first and fail on 31 February. The
    // CPF with punctuation has 14 characters, so the analysis file of that person is not looked
    // for and stays.
    const QList<TCasoRuim> casos = {
        {"valor com ponto de milhar", "Dados/Contribuinte.xml",
         contribuinte("1.234,50", "consideraConjuge=\"S\""), false,
         "Falha ao registrar contribuinte. Erro O valor \"1.234,50\"", "Dados/Contribuinte.xml"},
        {"atributo ausente", "Dados/Contribuinte.xml", contribuinte("0,00", ""), false,
         "Falha ao abrir a tabela Contribuinte. Erro O atributo \"consideraConjuge\"",
         "Dados/Contribuinte.xml"},
        {"id de contribuinte vazio no compromisso", "Dados/Agenda.xml",
         "<R><Compromissos><C id=\"1\" data=\"2016-04-05\" horarioinicio=\"09:00\" "
         "horariotermino=\"10:00\" contribid=\"\" contribnome=\"\" respnome=\"M\" "
         "resptelefone=\"\" observacoes=\"\"/></Compromissos></R>",
         true, "|Agenda|Compromisso sem contribuinte relacionado.|", "Dados/Agenda.xml"},
        {"data que o SQLite não lê", "Dados/Agenda.xml",
         "<R><Compromissos><C id=\"1\" data=\"05/04/2016\" horarioinicio=\"09:00\" "
         "horariotermino=\"10:00\" contribid=\"2\" contribnome=\"\" respnome=\"M\" "
         "resptelefone=\"\" observacoes=\"\"/></Compromissos></R>",
         true, "|Agenda|Comando executado com falha.|", "Dados/Agenda.xml"},
        {"data de pendência inexistente", "Dados/Pendencia.xml",
         "<R><Pendencias><P codigo=\"1\" contribuinte=\"11144477735\" descricao=\"x\" "
         "dataAlvo=\"31/02/2015\" entrega=\"\" observacoes=\"\"/></Pendencias></R>",
         true, "|Pendencias|Comando executado com falha.|", "Dados/Pendencia.xml"},
        {"segunda anotação para o mesmo CPF", "Dados/Anotacao.xml",
         "<R><Anotacoes><A anotacao=\"um\" contribuinte=\"11144477735\"/>"
         "<A anotacao=\"dois\" contribuinte=\"11144477735\"/></Anotacoes></R>",
         true, "|Anotação|Comando executado com falha.|", "Dados/Anotacao.xml"},
        {"CPF sem 11 dígitos não forma nome de arquivo", "Dados/Contribuinte.xml",
         "<Relacao><Contribuintes><Contribuinte id=\"1\" cpf=\"111.444.777-35\" nome=\"Ana\" "
         "email=\"\" telefone=\"\" grupoid=\"1\" observacao=\"\" saldoNegativo=\"N\" "
         "fechado=\"N\" perdasCapital=\"0\" outros=\"0\" travado=\"N\" fatorSVM=\"0\" "
         "valorFixo=\"0\" descontoPorcentagem=\"0\" descontoValor=\"0\" gerouEP=\"N\" "
         "consideraConjuge=\"S\"/></Contribuintes></Relacao>",
         true, "|A???????????|CPF sem 11 dígitos; nenhum arquivo de análise procurado|",
         "Dados/A11144477735.Xml"},
    };
    for (const TCasoRuim& c : casos) {
        SCOPED_TRACE(c.nome);
        {
            // Every case gets its own root, as stores, database, marks and log of one case would
            // change the next. The member raiz is not used here.
            TRaizTemporaria local;
            TDialogosRoteirizados::Padrao().Limpar();
            progresso.clear();
            // Has to follow the creation of the local root, as in SetUp.
            ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
            QDirIterator it(FIXTURE, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString origem = it.next();
                // The simulations folder keeps its original spelling here, unlike in
                // CopiarFixture, so both spellings are run.
                local.CriarArquivo(
                    QStringLiteral("2025/") + QDir(FIXTURE).relativeFilePath(origem), Ler(origem));
            }
            // Written after the copy loop so that the bad store replaces the good one.
            local.CriarArquivo(QStringLiteral("2025/") + QString::fromUtf8(c.arquivo),
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + c.xml);
            EXPECT_EQ(Executar(), c.resultado);
            // Log() reads below raiz, so the log of this case is read from the local root.
            const QString log = DecodificarLog(
                Ler(local.Em(QStringLiteral("2025/Log/FSC")
                             + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                             + QStringLiteral(".log"))));
            EXPECT_TRUE(log.contains(QString::fromUtf8(c.noLog))) << log.toStdString();
            EXPECT_TRUE(
                QFileInfo(local.Em(QStringLiteral("2025/") + QString::fromUtf8(c.arquivoMantido)))
                    .isFile());
            // The caller gets what to tell the user either way, and it names the log.
            EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
            // A run that went on leaves its text in the warning, a stopped one in the error
            // message.
            const QString texto = c.resultado ? aviso : mensagem;
            EXPECT_TRUE(texto.contains(QStringLiteral("FSC"))) << texto.toStdString();
            if (!c.resultado) {
                EXPECT_TRUE(QFileInfo(TBaseDados::CaminhoMarcaPendente(TExercicio(2025).Pasta()))
                                .isFile());
            }
        }
        // The next case opens a database at another path through the same tdm, so no connection
        // may be carried over.
        tdm.FecharTodas();
    }
}

// Checks the two number readings side by side, then the dates and integers. It needs neither files
// nor a database, so it does not use the fixture class.
TEST(ConversoesMigracao, LeiturasEstritas)
{
    struct TCaso
    {
        const char* texto;
        // Whether the comma reading accepts the text; v1 counts only when it does. The pair milhar
        // and v2 does the same for the reading that allows thousands points.
        bool virgula;
        Valor v1;
        bool milhar;
        Valor v2;
    };
    // "1.234,56" passes only where points are allowed. "1234.56" fails in both, as a point is
    // never the decimal mark, and "1.23,4" fails because the group after the point has two digits
    // and not three. Empty text is an error, not zero.
    const TCaso casos[] = {
        {"1234,5", true, Valor::Fixo("1234.5"), true, Valor::Fixo("1234.5")},
        {"1.234,56", false, Valor(), true, Valor::Fixo("1234.56")},
        {"1234.56", false, Valor(), false, Valor()},
        {"", false, Valor(), true, Valor()},
        {"-0,50", true, Valor::Fixo("-0.5"), true, Valor::Fixo("-0.5")},
        {"1.23,4", false, Valor(), false, Valor()},
        {"R$ 10,00", false, Valor(), false, Valor()},
        // Amounts past a double's exact digits stay exact.
        {"92233720368,54", true, Valor::Fixo("92233720368.54"), true,
         Valor::Fixo("92233720368.54")},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto v = NumeroVirgulaEstrito(QString::fromUtf8(c.texto));
        EXPECT_EQ(v.Ok(), c.virgula);
        // The value is read only after success, since a refused text has none to compare.
        if (v.Ok()) {
            EXPECT_EQ(v.Valor(), c.v1);
        }
        const auto m = NumeroMilharEstrito(QString::fromUtf8(c.texto));
        EXPECT_EQ(m.Ok(), c.milhar);
        if (m.Ok()) {
            EXPECT_EQ(m.Valor(), c.v2);
        }
    }
    // Day first in, ISO out. A well-formed date that is not in the calendar, such as 31 February,
    // is refused and not moved into March.
    EXPECT_EQ(DataIsoDeDma(QStringLiteral("15/03/2010")).Valor(), QStringLiteral("2010-03-15"));
    EXPECT_FALSE(DataIsoDeDma(QStringLiteral("31/02/2015")).Ok());
    EXPECT_EQ(DataHoraIsoDeDma(QStringLiteral("03/02/2016"), QStringLiteral("14:05")).Valor(),
              QStringLiteral("2016-02-03 14:05:00"));
    // This reading wants the year first, so a day-first date is an error; it is the same date that
    // the agenda case above uses.
    EXPECT_FALSE(DataHoraIsoDeAmd(QStringLiteral("05/04/2016"), QStringLiteral("09:00")).Ok());
    EXPECT_FALSE(InteiroEstrito(QString()).Ok());
}

}   // namespace
