// The year-to-year copy: a new year starts from the previous year's database and files with the
// one-year tables emptied, the base-year columns added and the statuses cleared; a copy taken
// while another workstation writes is consistent; nothing is copied over an existing year, from
// a missing one, into a missing folder or from a locked database.

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"

#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>
#include <data/TBaseDados.h>
#include <data/Tdm.h>
#include <data/migracao/TMigraDadosFiscor.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Rows of the previous year: every table that the copy empties or changes, and some that it
// keeps as they are.
const char* const LINHAS[] = {
    "INSERT INTO Grupo (GrupoId, Descricao) VALUES (1, 'Família Silva')",
    "INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome, GrupoId, PorcentagemDesconto, Fechado, "
    "StatusReceita, StatusEnvioCarta) VALUES (1, '11144477735', 'Maria Silva', 1, 0, 1, "
    "'Processada', 'Enviada')",
    "INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome, PorcentagemDesconto, Fechado) "
    "VALUES (2, '52998224725', 'João Souza', 0, 0)",
    "INSERT INTO Alerta (AlertaId, Titulo, DataInclusao, OrigemId, Status) "
    "VALUES (1, 'Prazo', '2024-03-10 08:00:00', 1, 0)",
    "INSERT INTO Honorario (HonorarioId, Data, Hora, _Situacao, ContribuinteId, Nome, Valor) "
    "VALUES (1, julianday('2024-05-02'), 0, 0, 1, 'Maria Silva', 350.0)",
    "INSERT INTO Protocolo (ProtocoloId, Data, Para, TotalItens, ContribuinteId, Assunto) "
    "VALUES (7, julianday('2024-04-01'), 'Maria', 1, 1, 'Recibo')",
    "INSERT INTO Historico (HistoricoId, Descricao) VALUES (1, 'Declaração entregue')",
    "INSERT INTO ProtocoloItem (ProtocoloItemId, ProtocoloId, Numero, HistoricoId, Descricao) "
    "VALUES (1, 7, '001', 1, 'Recibo de entrega')",
    "INSERT INTO Agenda (AgendaId, DataInicio, DataTermino, ContribuinteId, ResponsavelNome, "
    "ResponsavelTelefone, Observacoes) VALUES (1, julianday('2024-04-03 09:00'), "
    "julianday('2024-04-03 10:00'), 1, 'Ana', '1133334444', 'Trazer informes')",
    "INSERT INTO Log (DataLog, Status) VALUES (julianday('2024-04-05'), 0)",
    "INSERT INTO Pendencia (Descricao, ContribuinteId, DataAlvo) "
    "VALUES ('Informe do banco', 1, julianday('2024-04-10'))",
    "INSERT INTO Preco (PrecoId, ValorDeclaracaoBens) VALUES (1, 12.5)",
    "INSERT INTO Anotacao (ContribuinteId, Anotacao) VALUES (1, 'Cliente antigo')",
    // A base-year column of an older build, as text: it gets the previous year.
    "ALTER TABLE Pendencia ADD ANOBASE TEXT",
};

const QStringList ESVAZIADAS = {"Agenda", "Alerta",        "Honorario",
                                "Log",    "ProtocoloItem", "Protocolo"};
const QStringList MANTIDAS = {"Grupo", "Contribuinte", "Historico", "Pendencia",
                              "Preco", "Anotacao",     "Parametro", "Municipio"};

QByteArray Ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TMigraDadosFiscorTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
        TDialogosRoteirizados::Padrao().Limpar();
        raiz.CriarPasta(QStringLiteral("2024/Dados"));
        raiz.CriarPasta(QStringLiteral("2025/Dados"));
        anterior = raiz.Em(QStringLiteral("2024/Dados/Fiscor.adb"));
        atual = raiz.Em(QStringLiteral("2025/Dados/Fiscor.adb"));
    }
    void TearDown() override
    {
        outro = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("outra-estacao"));
        tdm.FecharTodas();
    }

    // The previous year's database with its rows, closed again.
    void CriarAnterior()
    {
        const ResultadoSimples r = tdm.CriarBancoAnual(anterior);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        tdm.DefinirCaminho(EConexao::cn_aux, anterior);
        QSqlDatabase db = tdm.Abrir(EConexao::cn_aux).Valor();
        for (const char* sql : LINHAS) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql)))
                << sql << " " << q.lastError().text().toStdString();
        }
        tdm.Fechar(EConexao::cn_aux);
    }

    // Another workstation's connection to a database (not through the data module).
    QSqlDatabase OutraEstacao(const QString& caminho)
    {
        outro =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outra-estacao"));
        outro.setDatabaseName(caminho);
        EXPECT_TRUE(outro.open());
        return outro;
    }

    QStringList Linhas(EConexao c, const QString& sql)
    {
        const Resultado<QSqlDatabase> db = tdm.Abrir(c);
        if (!db)
            return {QStringLiteral("<") + db.Erro() + QStringLiteral(">")};
        QSqlQuery q(db.Valor());
        if (!q.exec(sql))
            return {QStringLiteral("<erro: ") + q.lastError().text() + QStringLiteral(">")};
        QStringList r;
        while (q.next()) {
            QStringList c2;
            for (int i = 0; i < q.record().count(); ++i)
                c2 << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            r << c2.join(u'|');
        }
        return r;
    }
    QString Um(EConexao c, const QString& sql) { return Linhas(c, sql).value(0); }

    TMigraDadosFiscor Migracao(int* chamadas = nullptr)
    {
        Resultado<TMigraDadosFiscor> m =
            TMigraDadosFiscor::Create(tdm, EConexao::cn, QStringLiteral("2025"));
        EXPECT_TRUE(m.Ok());
        if (chamadas)
            m.Valor().SetOnAfterMigrate([chamadas] { ++*chamadas; });
        return m.Valor();
    }

    QStringList ArquivosDe(const QString& rel) const
    {
        return QDir(raiz.Em(rel)).entryList(QDir::Files, QDir::Name);
    }

    TRaizTemporaria raiz;
    Tdm tdm{EsperasSemPausa()};
    QString anterior;
    QString atual;
    QSqlDatabase outro;
};

TEST_F(TMigraDadosFiscorTest, NovoAnoComecaDaCopiaDoAnterior)
{
    CriarAnterior();
    raiz.CriarArquivo(QStringLiteral("2024/Dados/Contribuinte.html"), "<html/>");
    raiz.CriarArquivo(QStringLiteral("2024/Dados/Modelo.xml"), "<novo/>");
    raiz.CriarArquivo(QStringLiteral("2024/Dados/Carta.RTF"), "{\\rtf1 carta}");
    raiz.CriarArquivo(QStringLiteral("2024/EMAIL/conta1.dat"), "conta 1");
    raiz.CriarArquivo(QStringLiteral("2024/EMAIL/conta2.dat"), "conta 2");
    raiz.CriarArquivo(QStringLiteral("2025/Dados/Modelo.xml"), "<antigo/>");
    raiz.CriarPasta(QStringLiteral("2025/EMAIL"));

    int chamadas = 0;
    TMigraDadosFiscor m = Migracao(&chamadas);
    EXPECT_EQ(m.GetAnoCopiaAnterior(), 2024);
    EXPECT_TRUE(m.PodeAtualizar());
    const Resultado<bool> r = m.ExecutaMigracao();
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_TRUE(r.Valor());
    EXPECT_EQ(chamadas, 1);

    // The marker tells a taxpayer refresh that a database is being copied; the start-up
    // deletes it at its end.
    EXPECT_TRUE(QFileInfo(TBaseDados::CaminhoMarcaCriacao()).isFile());
    EXPECT_EQ(QFileInfo(TBaseDados::CaminhoMarcaCriacao()).size(), 0);

    // The yearly connection works on the new file, which is the only one left in the folder
    // besides the copied files.
    EXPECT_EQ(QFileInfo(tdm.CaminhoBanco(EConexao::cn)).absoluteFilePath(),
              QFileInfo(atual).absoluteFilePath());
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    for (const QString& t : ESVAZIADAS) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT count(*) FROM ") + t),
                  QStringLiteral("0"));
    }
    for (const QString& t : MANTIDAS) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_NE(Um(EConexao::cn, QStringLiteral("SELECT count(*) FROM ") + t),
                  QStringLiteral("0"));
    }
    EXPECT_EQ(Linhas(EConexao::cn, QStringLiteral("SELECT Cpf, Nome, Fechado, StatusReceita, "
                                                  "StatusEnvioCarta FROM Contribuinte "
                                                  "ORDER BY ContribuinteId")),
              (QStringList{QStringLiteral("11144477735|Maria Silva|0|NULL|NULL"),
                           QStringLiteral("52998224725|João Souza|0|NULL|NULL")}));
    // Base-year columns: added as INT and left empty; an older text column gets the
    // previous year.
    for (const char* t : {"Doacao", "FontePagadora", "Preco"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT type FROM pragma_table_info('%1') "
                                                  "WHERE name = 'ANOBASE'")
                                       .arg(QLatin1String(t))),
                  QStringLiteral("INT"));
    }
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT ANOBASE FROM Preco")),
              QStringLiteral("NULL"));
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT ANOBASE FROM Pendencia")),
              QStringLiteral("2024"));

    // The previous year is untouched.
    tdm.DefinirCaminho(EConexao::cn_aux, anterior);
    EXPECT_EQ(Um(EConexao::cn_aux, QStringLiteral("SELECT count(*) FROM Agenda")),
              QStringLiteral("1"));
    EXPECT_EQ(Um(EConexao::cn_aux, QStringLiteral("SELECT Fechado FROM Contribuinte "
                                                  "WHERE ContribuinteId = 1")),
              QStringLiteral("1"));

    // Files: XML and RTF of Dados (over an older copy), e-mail accounts; nothing else.
    tdm.FecharTodas();
    EXPECT_EQ(ArquivosDe(QStringLiteral("2025/Dados")),
              (QStringList{"Carta.RTF", "Fiscor.adb", "Modelo.xml"}));
    EXPECT_EQ(Ler(raiz.Em(QStringLiteral("2025/Dados/Modelo.xml"))), QByteArray("<novo/>"));
    EXPECT_EQ(ArquivosDe(QStringLiteral("2025/EMAIL")), (QStringList{"conta1.dat", "conta2.dat"}));

    // Once the year has its database there is nothing more to copy.
    TMigraDadosFiscor m2 = Migracao(&chamadas);
    EXPECT_FALSE(m2.PodeAtualizar());
    const Resultado<bool> r2 = m2.ExecutaMigracao();
    ASSERT_TRUE(r2.Ok());
    EXPECT_FALSE(r2.Valor());
    EXPECT_EQ(chamadas, 1);
}

// Another workstation holds a write transaction on the previous year (with committed rows
// still only in its WAL): the copy has every committed row, none of the pending ones, and is
// a sound database.
TEST_F(TMigraDadosFiscorTest, CopiaComOutraEstacaoGravandoEIntegra)
{
    CriarAnterior();
    QSqlDatabase db = OutraEstacao(anterior);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
    for (int i = 10; i < 60; ++i)
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) "
                                          "VALUES (%1, 'Grupo %1')")
                               .arg(i)));
    ASSERT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) "
                                      "VALUES (99, 'Ainda não gravado')")));
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Contribuinte SET Nome = 'Alterado'")));
    EXPECT_GT(QFileInfo(anterior + QStringLiteral("-wal")).size(), 0);

    TMigraDadosFiscor m = Migracao();
    const Resultado<bool> r = m.ExecutaMigracao();
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_TRUE(r.Valor());
    ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));

    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT count(*) FROM Grupo")),
              QStringLiteral("51"));
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT count(*) FROM Grupo WHERE GrupoId = 99")),
              QStringLiteral("0"));
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT Nome FROM Contribuinte "
                                              "WHERE ContribuinteId = 1")),
              QStringLiteral("Maria Silva"));
}

TEST_F(TMigraDadosFiscorTest, EntradasRuinsNaoCopiamNada)
{
    struct Caso
    {
        const char* nome;
        std::function<void(TMigraDadosFiscorTest&)> preparar;
        bool marca;        // CRE.TXT is made
        bool bancoAtual;   // the current year has a database afterwards
        bool falha;        // the result is the copy's error message
    };
    const Caso casos[] = {
        {"ano anterior sem banco", [](TMigraDadosFiscorTest&) {}, false, false, false},
        {"ano atual sem Dados",
         [](TMigraDadosFiscorTest& t) {
             t.CriarAnterior();
             QDir(t.raiz.Em(QStringLiteral("2025"))).removeRecursively();
         },
         true, false, false},
        {"os dois anos com banco",
         [](TMigraDadosFiscorTest& t) {
             t.CriarAnterior();
             ASSERT_TRUE(t.tdm.CriarBancoAnual(t.atual).Ok());
         },
         false, true, false},
        {"banco anterior travado",
         [](TMigraDadosFiscorTest& t) {
             t.CriarAnterior();
             t.tdm.DefinirTempoEspera(100);
             QSqlDatabase db = t.OutraEstacao(t.anterior);
             QSqlQuery q(db);
             ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
             ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
             ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM Log")));
         },
         true, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TearDown();
        QDir(raiz.Em(QStringLiteral("2024"))).removeRecursively();
        QDir(raiz.Em(QStringLiteral("2025"))).removeRecursively();
        QDir().mkpath(raiz.Em(QStringLiteral("2024/Dados")));
        QDir().mkpath(raiz.Em(QStringLiteral("2025/Dados")));
        tdm.DefinirTempoEspera(10000);
        c.preparar(*this);
        const QByteArray antes = Ler(atual);

        int chamadas = 0;
        TMigraDadosFiscor m = Migracao(&chamadas);
        const Resultado<bool> r = m.ExecutaMigracao();
        EXPECT_EQ(!r.Ok(), c.falha);
        if (r.Ok())
            EXPECT_FALSE(r.Valor());
        else
            EXPECT_TRUE(r.Erro().startsWith(
                QStringLiteral("Ocorreu um problema ao copiar a base de dados\r\n")))
                << r.Erro().toStdString();
        EXPECT_EQ(chamadas, 0);
        EXPECT_EQ(QFileInfo::exists(TBaseDados::CaminhoMarcaCriacao()), c.marca);
        EXPECT_EQ(QFileInfo::exists(atual), c.bancoAtual);
        EXPECT_EQ(Ler(atual), antes);
        // No temporary copy is left behind, and the connection keeps its own file.
        EXPECT_EQ(ArquivosDe(QStringLiteral("2025/Dados")),
                  c.bancoAtual ? QStringList{"Fiscor.adb"} : QStringList{});
        EXPECT_EQ(QFileInfo(tdm.CaminhoBanco(EConexao::cn)).absoluteFilePath(),
                  QFileInfo(atual).absoluteFilePath());
        if (c.marca)
            QFile::remove(TBaseDados::CaminhoMarcaCriacao());
    }
}

// A table absent from the previous year does not undo the copy: the price table that the
// registry move took to the administration database is absent on purpose, another one is
// logged; in both cases the copy is made, the result says so and the start-up's callback runs.
TEST_F(TMigraDadosFiscorTest, TabelaAusenteNaoDesfazACopia)
{
    for (const char* tabela : {"Preco", "Doacao"}) {
        SCOPED_TRACE(tabela);
        TearDown();
        QDir(raiz.Em(QStringLiteral("2024"))).removeRecursively();
        QDir(raiz.Em(QStringLiteral("2025"))).removeRecursively();
        QDir().mkpath(raiz.Em(QStringLiteral("2024/Dados")));
        QDir().mkpath(raiz.Em(QStringLiteral("2025/Dados")));
        CriarAnterior();
        tdm.DefinirCaminho(EConexao::cn_aux, anterior);
        {
            QSqlQuery q(tdm.Abrir(EConexao::cn_aux).Valor());
            ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE ") + QLatin1String(tabela)));
        }
        tdm.Fechar(EConexao::cn_aux);

        int chamadas = 0;
        TMigraDadosFiscor m = Migracao(&chamadas);
        const Resultado<bool> r = m.ExecutaMigracao();
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_TRUE(r.Valor());
        EXPECT_EQ(chamadas, 1);
        EXPECT_TRUE(QFileInfo(atual).isFile());
        EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT count(*) FROM Agenda")),
                  QStringLiteral("0"));
        EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT count(*) FROM pragma_table_info("
                                                  "'FontePagadora') WHERE name = 'ANOBASE'")),
                  QStringLiteral("1"));
        QFile::remove(TBaseDados::CaminhoMarcaCriacao());
    }
}

// Temporary copies that a copy killed half-way left in the new year's folder are removed at
// the next copy, with their companions; only names of that step, and only files older than the
// running program: another program's copy going on now, other names and the creation's
// temporaries stay.
TEST_F(TMigraDadosFiscorTest, TemporariosDeCopiaInterrompidaSaoRemovidos)
{
    struct Arquivo
    {
        const char* nome;
        bool antigo;
        bool fica;
    };
    const Arquivo arquivos[] = {
        {"Fiscor.adb.0123456789ab.copiando", true, false},
        {"Fiscor.adb.0123456789ab.copiando-wal", true, false},
        {"Fiscor.adb.0123456789ab.copiando-shm", true, false},
        {"Fiscor.adb.0123456789ab.copiando-journal", true, false},
        {"Fiscor.adb.abcdef012345.copiando", false, true},
        {"Fiscor.adb.copiando", true, true},
        {"Outro.adb.0123456789ab.copiando", true, true},
        {"Fiscor.adb.0123456789ab.criando", true, true},
        {"Fiscor.adb.0123456789ab.copiando.bak", true, true},
    };
    for (const bool anoAtualComBanco : {false, true}) {
        SCOPED_TRACE(anoAtualComBanco ? "ano atual com banco" : "ano atual sem banco");
        TearDown();
        QDir(raiz.Em(QStringLiteral("2024"))).removeRecursively();
        QDir(raiz.Em(QStringLiteral("2025"))).removeRecursively();
        QDir().mkpath(raiz.Em(QStringLiteral("2024/Dados")));
        QDir().mkpath(raiz.Em(QStringLiteral("2025/Dados")));
        CriarAnterior();
        if (anoAtualComBanco) {
            ASSERT_TRUE(tdm.CriarBancoAnual(atual).Ok());
        }
        QStringList esperados{QStringLiteral("Fiscor.adb")};
        for (const Arquivo& a : arquivos) {
            const QString caminho =
                raiz.CriarArquivo(QStringLiteral("2025/Dados/") + QLatin1String(a.nome), "resto");
            if (a.antigo) {
                QFile f(caminho);
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                          QFileDevice::FileModificationTime));
            }
            if (a.fica)
                esperados << QLatin1String(a.nome);
        }
        esperados.sort();

        TMigraDadosFiscor m = Migracao();
        const Resultado<bool> r = m.ExecutaMigracao();
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_EQ(r.Valor(), !anoAtualComBanco);
        EXPECT_EQ(ArquivosDe(QStringLiteral("2025/Dados")), esperados);
        QFile::remove(TBaseDados::CaminhoMarcaCriacao());
    }
}

#ifdef FISCOR_FILHO_COPIA
// The copy killed at random points, a few dozen times, each followed by a start that runs to
// its end: a new year's database that exists is always whole (the copy takes its name only
// when complete), the previous year's is untouched, and after the next start the folder holds
// the database and no temporary.
TEST_F(TMigraDadosFiscorTest, CopiaMortaNoMeioNaoDeixaRestos)
{
    CriarAnterior();
    {
        tdm.DefinirCaminho(EConexao::cn_aux, anterior);
        QSqlDatabase db = tdm.Abrir(EConexao::cn_aux).Valor();
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
        for (int i = 10; i < 4000; ++i) {
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Historico (HistoricoId, Descricao) "
                                              "VALUES (%1, 'Histórico %1 de um ano cheio')")
                                   .arg(i)));
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Log (DataLog, Status) "
                                              "VALUES (julianday('2024-04-05'), %1)")
                                   .arg(i)));
        }
        ASSERT_TRUE(q.exec(QStringLiteral("COMMIT")));
        tdm.Fechar(EConexao::cn_aux);
    }
    const QByteArray antes = Ler(anterior);
    const QString programa = QStringLiteral(FISCOR_FILHO_COPIA);

    const auto rodar = [&](int matarEm, int* codigo) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(programa, {});
        if (!p.waitForStarted(30000))
            return false;
        if (matarEm >= 0 && !p.waitForFinished(matarEm)) {
            p.kill();
            p.waitForFinished(30000);
            *codigo = -1;
            return true;
        }
        p.waitForFinished(120000);
        *codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        return true;
    };
    const auto conferirAtual = [&](const char* momento) {
        SCOPED_TRACE(momento);
        if (!QFileInfo::exists(atual))
            return;
        tdm.DefinirCaminho(EConexao::cn_aux, atual);
        EXPECT_EQ(Um(EConexao::cn_aux, QStringLiteral("PRAGMA integrity_check")),
                  QStringLiteral("ok"));
        EXPECT_EQ(Um(EConexao::cn_aux, QStringLiteral("SELECT count(*) FROM Historico")),
                  QStringLiteral("3991"));
        EXPECT_EQ(Um(EConexao::cn_aux, QStringLiteral("SELECT count(*) FROM Log")),
                  QStringLiteral("0"));
        tdm.Fechar(EConexao::cn_aux);
        tdm.DefinirCaminho(EConexao::cn_aux, QString());
    };

    // One run to its end gives the length of a copy.
    QElapsedTimer relogio;
    relogio.start();
    int codigo = 0;
    ASSERT_TRUE(rodar(-1, &codigo));
    ASSERT_EQ(codigo, 0);
    const int duracao = std::max<int>(int(relogio.elapsed()), 20);

    QRandomGenerator sorteio(20250417u);
    int mortos = 0;
    for (int vez = 0; vez < 30; ++vez) {
        QDir(raiz.Em(QStringLiteral("2025/Dados"))).removeRecursively();
        QDir().mkpath(raiz.Em(QStringLiteral("2025/Dados")));
        const int matarEm = int(sorteio.bounded(duracao));
        SCOPED_TRACE(QStringLiteral("vez %1, morto em %2 ms de %3")
                         .arg(vez)
                         .arg(matarEm)
                         .arg(duracao)
                         .toStdString());
        ASSERT_TRUE(rodar(matarEm, &codigo));
        if (codigo == -1)
            ++mortos;
        conferirAtual("depois da morte");
        // The next start: past the killed run's files in time, it makes the copy when missing.
        QThread::msleep(20);
        ASSERT_TRUE(rodar(-1, &codigo));
        EXPECT_TRUE(codigo == 0 || codigo == 1) << codigo;
        EXPECT_TRUE(QFileInfo(atual).isFile());
        conferirAtual("depois do novo início");
        EXPECT_EQ(ArquivosDe(QStringLiteral("2025/Dados")).filter(QStringLiteral("copiando")),
                  QStringList());
        EXPECT_EQ(Ler(anterior), antes);
    }
    EXPECT_GT(mortos, 0);
}
#endif

TEST_F(TMigraDadosFiscorTest, AnoDoConstrutor)
{
    const QString erro = QStringLiteral("Atenção o parametro AAnoAtivo do constructor não foi "
                                        "passado ou esta com um valor inválido.");
    for (const char* ano : {"", "abcd", "0", "20x5"}) {
        SCOPED_TRACE(ano);
        const auto m = TMigraDadosFiscor::Create(tdm, EConexao::cn, QString::fromLatin1(ano));
        ASSERT_FALSE(m.Ok());
        EXPECT_EQ(m.Erro(), erro);
    }
    const auto m = TMigraDadosFiscor::Create(tdm, EConexao::cn, QStringLiteral("2025"));
    ASSERT_TRUE(m.Ok());
    EXPECT_EQ(m.Valor().AnoAtual(), 2025);
}

}   // namespace
