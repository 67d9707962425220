// A new administration database: its tables, triggers and change-stamp row, the stamp moved by
// the registry tables, and its upgrade chain up to the last Release.

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>
#include <data/Tdm.h>
#include <data/TimeLogHist.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Fixture that gives each test an administration database just made by CriarBancoAdm and already
// open in db. The helpers turn query results into strings, so a whole table list or row can be
// compared in one EXPECT_EQ. A test that needs an older or damaged database changes this one
// first.
class BancoAdmTest : public ::testing::Test
{
protected:
    // The year is set before the database path is asked for, and both folders exist before the
    // creation runs. The steps that can fail are asserted, and googletest skips the test body
    // after a fatal failure in SetUp, so no test runs against a db that did not open.
    void SetUp() override
    {
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
        // The dialog object is reached through a static call and outlives a single test. Requests
        // left in it by an earlier test would spoil the check on Pedidos() in
        // CadeiaAteOUltimoRelease.
        TDialogosRoteirizados::Padrao().Limpar();
        raiz.CriarPasta(QStringLiteral("2025/Dados"));
        raiz.CriarPasta(QStringLiteral("Fiscor"));
        const ResultadoSimples r = CriarBancoAdm(tdm, Tdm::CaminhoBancoAdm());
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        const auto aberto = tdm.Abrir(EConexao::fdcFiscorCfg);
        ASSERT_TRUE(aberto.Ok()) << aberto.Erro().toStdString();
        db = aberto.Valor();
    }
    // Lets go of the connection handle while tdm still exists, since Qt expects no QSqlDatabase
    // copy to be in use when a connection is removed.
    void TearDown() override { db = QSqlDatabase(); }

    // Returns the first column of the result, one string per row. Failures are recorded with
    // EXPECT, so a broken statement yields an empty list and the test goes on. NULL and '' both
    // become an empty string, which is why queries that must tell them apart use ifnull.
    QStringList Coluna(const QString& sql, const QVariantList& parametros = {})
    {
        QStringList r;
        QSqlQuery q(db);
        EXPECT_TRUE(q.prepare(sql)) << sql.toStdString();
        // Placeholders are bound by position from 0, so parametros.at(0) fills the first question
        // mark.
        for (int i = 0; i < parametros.size(); ++i)
            q.bindValue(i, parametros.at(i));
        EXPECT_TRUE(q.exec()) << sql.toStdString() << q.lastError().text().toStdString();
        while (q.next())
            r.append(q.value(0).toString());
        return r;
    }
    // Gives the first row and ignores further ones. The marker "<nenhum>" keeps "no row" apart
    // from a row that holds NULL or an empty text, which would both come back as "".
    QString Um(const QString& sql, const QVariantList& parametros = {})
    {
        const QStringList r = Coluna(sql, parametros);
        return r.isEmpty() ? QStringLiteral("<nenhum>") : r.constFirst();
    }
    // Takes one statement per call, as Qt's SQLite driver does not run several from one string.
    // The failure is recorded here with its SQL, so a caller such as ApagarCarimbo may ignore the
    // result, while others assert on it to stop the test.
    bool Executar(const QString& sql)
    {
        QSqlQuery q(db);
        const bool ok = q.exec(sql);
        EXPECT_TRUE(ok) << sql.toStdString() << " " << q.lastError().text().toStdString();
        return ok;
    }
    QStringList Colunas(const QString& tabela)
    {
        return Coluna(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"),
                      {tabela});
    }
    // Sets the stamp to a fixed old value and keeps the row, so a later move is easy to see. None
    // of the nine triggers sits on HistLog, so this update does not move the stamp itself.
    void ApagarCarimbo()
    {
        Executar(QStringLiteral(
            "UPDATE HistLog SET data_atualizacao = '2000-01-01 00:00:00' WHERE id = 1"));
    }
    // The stamp is the current UTC time (to the second, give or take a slow machine).
    void EsperarCarimboAgora(const char* caso)
    {
        SCOPED_TRACE(caso);
        const QString carimbo = Um(QStringLiteral("SELECT data_atualizacao FROM HistLog "
                                                  "WHERE id = 1"));
        QDateTime quando = QDateTime::fromString(carimbo, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // fromString reads the text as local time; setTimeZone keeps the clock fields and only
        // declares them to be UTC. Without it, a machine three hours behind UTC would see a
        // difference of 10800 seconds against the 5 allowed.
        quando.setTimeZone(QTimeZone::utc());
        // This has to be asserted before the comparison: secsTo returns 0 when one side is
        // invalid, so an unreadable stamp, or "<nenhum>" for a missing row, would pass as "now".
        ASSERT_TRUE(quando.isValid()) << carimbo.toStdString();
        EXPECT_LE(qAbs(quando.secsTo(QDateTime::currentDateTimeUtc())), 5);
    }
    // Adds the single parameter row from whose Release the upgrade chain starts. The values are
    // bound in the order of the column list. A failed ASSERT leaves this helper only, not the
    // calling test.
    void InserirParametros(const QString& release)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(QStringLiteral(
            "INSERT INTO ParametrosSistema (Nome, Cep, Release) VALUES (?, ?, ?)")));
        q.addBindValue(QStringLiteral("Escritório Modelo"));
        q.addBindValue(QStringLiteral("01310-100"));
        q.addBindValue(release);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    // Declared before tdm and db, so it is built first and destroyed last: the connections are
    // gone before the folder object is.
    TRaizTemporaria raiz;
    Tdm tdm{EsperasSemPausa()};
    QSqlDatabase db;
};

TEST_F(BancoAdmTest, TabelasGatilhosELinhas)
{
    // sqlite_sequence is left out because SQLite makes it by itself for AUTOINCREMENT keys. Both
    // lists are sorted, so the order of creation does not matter.
    QStringList tabelas = Coluna(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'"));
    tabelas.sort();
    QStringList esperadas = {"TipoPagamentoEfetuado",
                             "UnidadeFederacao",
                             "Municipio",
                             "Preco",
                             "Historico",
                             "Grupo",
                             "HistLog",
                             "Contribuinte",
                             "Anotacao",
                             "Honorario",
                             "Protocolo",
                             "ProtocoloItem",
                             "Agenda",
                             "Pendencia",
                             "AnaliseCaixa",
                             "Outros",
                             "TiposPagto",
                             "PrecoGrupoContrib",
                             "ParametrosSistema",
                             "Bancos",
                             "FiscorCfg",
                             "ResumoDeclaracao",
                             "ResumoBensDireitos"};
    esperadas.sort();
    EXPECT_EQ(tabelas, esperadas);
    EXPECT_EQ(tabelas.size(), 23);

    // Joining the name and the table shows that a trigger hangs on the right table. The sort is
    // case-sensitive, with capitals first, so the names ending in DELETE come before those ending
    // in insert.
    QStringList gatilhos = Coluna(QStringLiteral(
        "SELECT name || ':' || tbl_name FROM sqlite_master WHERE type = 'trigger'"));
    gatilhos.sort();
    EXPECT_EQ(gatilhos,
              (QStringList{"trg_contribuinte_delete:Contribuinte",
                           "trg_contribuinte_insert:Contribuinte",
                           "trg_contribuinte_update:Contribuinte",
                           "trg_honorario_DELETE:Honorario", "trg_honorario_insert:Honorario",
                           "trg_honorario_update:Honorario", "trg_pendencia_DELETE:Pendencia",
                           "trg_pendencia_insert:Pendencia", "trg_pendencia_update:Pendencia"}));
    // Besides the keys: the one behind the unique CPF and those of the per-taxpayer look-ups.
    QStringList indices =
        Coluna(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index'"));
    indices.sort();
    // The table names are compared and not the index names, since SQLite chooses the name of the
    // index behind a UNIQUE column. A second index on one table would show up as a repeated entry.
    EXPECT_EQ(indices, (QStringList{"AnaliseCaixa", "Contribuinte", "Honorario", "Outros",
                                    "Pendencia", "ResumoBensDireitos", "ResumoDeclaracao"}));

    // Um looks at the first row only, so the count that follows is what proves there is no second
    // one.
    EXPECT_EQ(Um(QStringLiteral("SELECT id || '|' || descricao FROM HistLog")),
              QStringLiteral("1|Modificacao"));
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM HistLog")), QStringLiteral("1"));
    EsperarCarimboAgora("criação");
    EXPECT_EQ(TimeLogHist(tdm).Valor(),
              Um(QStringLiteral("SELECT data_atualizacao FROM HistLog WHERE id = 1")));

    const struct
    {
        const char* tabela;
        const char* linhas;
    } contagens[] = {{"UnidadeFederacao", "27"}, {"TipoPagamentoEfetuado", "34"},
                     {"Municipio", "5565"},      {"ParametrosSistema", "0"},
                     {"Contribuinte", "0"},      {"FiscorCfg", "0"}};
    for (const auto& c : contagens) {
        SCOPED_TRACE(c.tabela);
        EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM ") + QString::fromUtf8(c.tabela)),
                  QString::fromUtf8(c.linhas));
    }
}

TEST_F(BancoAdmTest, ColunasQueDiferemDoBancoAnual)
{
    const QStringList contribuinte = Colunas(QStringLiteral("Contribuinte"));
    EXPECT_EQ(contribuinte.size(), 46);
    // mid(38) takes the columns from index 38 on: 46 - 38 = 8 names, the tail of the table.
    EXPECT_EQ(contribuinte.mid(38),
              (QStringList{"IdTABELAPRECO", "AnoDeclaracao", "SaldoNeg", "ArquivoXmlValidado",
                           "PendenciaQtd", "idPortal", "NomeArquivoXML", "StatusRfbOrigem"}));
    // dflt_value holds the default as SQL text, so a text default comes back with its quotes:
    // '2024', not 2024.
    EXPECT_EQ(Um(QStringLiteral("SELECT dflt_value FROM pragma_table_info('Contribuinte') "
                                "WHERE name = 'AnoDeclaracao'")),
              QStringLiteral("'2024'"));
    EXPECT_EQ(Colunas(QStringLiteral("Preco")).constLast(), QStringLiteral("ANOBASE"));
    EXPECT_EQ(Colunas(QStringLiteral("Pendencia")).constLast(), QStringLiteral("ANOBASE"));
    const QStringList honorario = Colunas(QStringLiteral("Honorario"));
    EXPECT_FALSE(honorario.contains(QStringLiteral("Delecao")));
    EXPECT_FALSE(honorario.contains(QStringLiteral("Login")));
    EXPECT_EQ(honorario.size(), 18);
    const QStringList parametros = Colunas(QStringLiteral("ParametrosSistema"));
    EXPECT_EQ(parametros.size(), 81);
    // Indexes 78 to 80, the last three of 81 columns. The yearly copy of this table stops at
    // TransferenciaExecutada with 79, so Release and TipoImpAP are the two that exist only here.
    EXPECT_EQ(parametros.mid(78), (QStringList{"TransferenciaExecutada", "Release", "TipoImpAP"}));
    // Nine characters leave room for the hyphen, as in "01310-100". SQLite does not enforce the
    // length, so the declared type is what can be checked.
    EXPECT_EQ(Um(QStringLiteral("SELECT type FROM pragma_table_info('ParametrosSistema') "
                                "WHERE name = 'Cep'")),
              QStringLiteral("VARCHAR (9)"));
    EXPECT_EQ(Colunas(QStringLiteral("FiscorCfg")),
              (QStringList{"ID", "UsuarioWindows", "ExibirMsgAlertaDesk", "DataCriacao",
                           "DataAtualizacao"}));
    EXPECT_EQ(Colunas(QStringLiteral("ResumoBensDireitos")),
              (QStringList{"CPF", "ANO", "ID", "GRUPO", "VALOR"}));
    EXPECT_EQ(Colunas(QStringLiteral("ResumoDeclaracao")).size(), 11);
}

TEST_F(BancoAdmTest, CarimboDeAlteracaoSoNasTabelasVigiadas)
{
    // The group must exist before the cases run. An UPDATE that matches no row fires no row
    // trigger, so without this row the "grupo alterado" case would pass whatever triggers Grupo
    // had.
    ASSERT_TRUE(Executar(QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) "
                                        "VALUES (1, 'Família')")));
    // The cases share one database and depend on their order: pendency and fee belong to taxpayer
    // 1 and are deleted before that taxpayer is, in the last case. The nine cases with move = true
    // match the nine triggers, one each.
    const struct
    {
        const char* caso;
        const char* sql;
        bool move;
    } casos[] = {
        {"contribuinte incluído",
         "INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome) "
         "VALUES (1, '11144477735', 'Maria')",
         true},
        {"contribuinte alterado", "UPDATE Contribuinte SET Nome = 'Maria S.'", true},
        {"pendência incluída",
         "INSERT INTO Pendencia (Descricao, ContribuinteId, DataAlvo) "
         "VALUES ('Informe', 1, julianday('2025-04-30'))",
         true},
        {"pendência alterada", "UPDATE Pendencia SET Observacoes = 'ligar'", true},
        {"pendência apagada", "DELETE FROM Pendencia", true},
        {"honorário incluído",
         "INSERT INTO Honorario (HonorarioId, Data, Hora, _Situacao, "
         "ContribuinteId, Nome, Valor) VALUES (1, julianday('now'), 0, 0, "
         "1, 'Maria', 350.0)",
         true},
        {"honorário alterado", "UPDATE Honorario SET Valor = 400.0", true},
        {"honorário apagado", "DELETE FROM Honorario", true},
        {"grupo alterado", "UPDATE Grupo SET Descricao = 'Família S.'", false},
        {"contribuinte apagado", "DELETE FROM Contribuinte", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Without this reset, the stamp left by the previous case would still be recent and a
        // trigger that did not fire would go unnoticed.
        ApagarCarimbo();
        ASSERT_TRUE(Executar(QString::fromUtf8(c.sql)));
        if (c.move)
            EsperarCarimboAgora(c.caso);
        else
            EXPECT_EQ(TimeLogHist(tdm).Valor(), QStringLiteral("2000-01-01 00:00:00"));
    }
}

TEST_F(BancoAdmTest, RestricoesDoCadastro)
{
    ASSERT_TRUE(Executar(QStringLiteral("INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome) "
                                        "VALUES (1, '52998224725', 'João')")));
    // The refused statements run on a plain query because Executar would record the expected
    // refusal as a test failure.
    QSqlQuery q(db);
    // A second row with the same CPF is refused.
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome) "
                                       "VALUES ('52998224725', 'Outro')")));
    // A taxpayer with notes cannot be deleted while foreign keys are enforced.
    ASSERT_TRUE(Executar(QStringLiteral("INSERT INTO Anotacao (ContribuinteId, Anotacao) "
                                        "VALUES (1, 'Trazer recibos')")));
    EXPECT_FALSE(q.exec(QStringLiteral("DELETE FROM Contribuinte WHERE ContribuinteId = 1")));
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO Anotacao (ContribuinteId) VALUES (1)")));
}

TEST_F(BancoAdmTest, TimeLogHistSemBancoPassaOErro)
{
    // The connections are closed and the handle dropped before the file is removed: Windows does
    // not delete an open file, and a live connection could still answer from it.
    tdm.FecharTodas();
    db = QSqlDatabase();
    ASSERT_TRUE(QFile::remove(Tdm::CaminhoBancoAdm()));
    const Resultado<QString> r = TimeLogHist(tdm);
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("não foi encontrado"))) << r.Erro().toStdString();
}

TEST_F(BancoAdmTest, CadeiaAteOUltimoRelease)
{
    // Without the parameter row the steps have nothing to act on.
    ASSERT_TRUE(AtualizaEstruturaCFG(tdm));
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM ParametrosSistema")), QStringLiteral("0"));

    // Starts the chain at "0" with TipoImpAP set to 1. A database without that column ends with 0
    // (see BancoAntigoGanhaOQueFalta), so the final "6|...|1" shows that an existing value is not
    // overwritten.
    InserirParametros(QStringLiteral("0"));
    ASSERT_TRUE(Executar(QStringLiteral("UPDATE ParametrosSistema SET TipoImpAP = 1")));
    ASSERT_TRUE(AtualizaEstruturaCFG(tdm));
    EXPECT_EQ(Um(QStringLiteral("SELECT Release || '|' || Nome || '|' || Cep || '|' || "
                                "TipoImpAP FROM ParametrosSistema")),
              QStringLiteral("6|Escritório Modelo|01310-100|1"));
    EXPECT_EQ(Colunas(QStringLiteral("ParametrosSistema")).size(), 81);
    EXPECT_EQ(Coluna(QStringLiteral("SELECT count(*) FROM sqlite_master "
                                    "WHERE type = 'trigger'")),
              QStringList{QStringLiteral("9")});
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
}

// A database made by an older build: no Release column, no summaries, no stamp, no per-user
// table, no TipoImpAP; the parameter row keeps its values through the rebuild of CFG_v3.
TEST_F(BancoAdmTest, BancoAntigoGanhaOQueFalta)
{
    // The names are read into a list before the first DROP. The triggers go first because they
    // write to HistLog, and SQLite rechecks the schema on ALTER TABLE: one that names a dropped
    // table would make the DROP COLUMN statements fail.
    for (const QString& gatilho :
         Coluna(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'")))
        ASSERT_TRUE(Executar(QStringLiteral("DROP TRIGGER ") + gatilho));
    // The statements run in this order, and the parameter row comes last so that it is written
    // without Release and TipoImpAP. Its Cep has eight digits and no hyphen, and the chain must
    // leave it in that form.
    for (const char* sql :
         {"DROP TABLE ResumoDeclaracao", "DROP TABLE ResumoBensDireitos", "DROP TABLE FiscorCfg",
          "DROP TABLE HistLog", "ALTER TABLE Contribuinte DROP COLUMN StatusRfbOrigem",
          "ALTER TABLE ParametrosSistema DROP COLUMN TipoImpAP",
          "ALTER TABLE ParametrosSistema DROP COLUMN Release",
          "DROP INDEX IX_AnaliseCaixa_Contribuinte", "DROP INDEX IX_Outros_Contribuinte",
          "INSERT INTO ParametrosSistema (Nome, Cep) VALUES "
          "('Escritório Antigo', '01310100')"})
        ASSERT_TRUE(Executar(QString::fromUtf8(sql)));

    ASSERT_TRUE(AtualizaEstruturaCFG(tdm));
    EXPECT_EQ(Um(QStringLiteral("SELECT Release || '|' || Nome || '|' || Cep || '|' || "
                                "TipoImpAP FROM ParametrosSistema")),
              QStringLiteral("6|Escritório Antigo|01310100|0"));
    // The look-ups of one taxpayer's analysis go through an index again.
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                "name IN ('IX_AnaliseCaixa_Contribuinte', "
                                "'IX_Outros_Contribuinte')")),
              QStringLiteral("2"));
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")),
              QStringLiteral("9"));
    EXPECT_EQ(Um(QStringLiteral("SELECT descricao FROM HistLog WHERE id = 1")),
              QStringLiteral("Modificacao"));
    // The column that was dropped comes back at the end, the same place it has in a new database.
    EXPECT_EQ(Colunas(QStringLiteral("Contribuinte")).constLast(),
              QStringLiteral("StatusRfbOrigem"));
    EXPECT_EQ(Um(QStringLiteral("SELECT type FROM pragma_table_info('ResumoDeclaracao') "
                                "WHERE name = 'SaldoCaixa'")),
              QStringLiteral("REAL (18, 2)"));
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'FiscorCfg'")),
              QStringLiteral("1"));
    // "3" with TipoImpAP absent becomes "4" with TipoImpAP 0: shown above by the full chain.
}

TEST_F(BancoAdmTest, ReleaseDesconhecidoFicaIntacto)
{
    // "9" lies beyond the last known Release, 6. The chain still reports success and leaves the
    // value alone, so the line in the day's log is the one sign of it that this test looks for.
    InserirParametros(QStringLiteral("9"));
    ASSERT_TRUE(AtualizaEstruturaCFG(tdm));
    EXPECT_EQ(Um(QStringLiteral("SELECT Release FROM ParametrosSistema")), QStringLiteral("9"));
    QFile log(raiz.Em(QStringLiteral("2025/Log/FSC")
                      + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                      + QStringLiteral(".log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(DecodificarLog(log.readAll())
                    .contains(QStringLiteral("Versão do banco de dados desconhecida: 9")));
}

}   // namespace
