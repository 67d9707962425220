// The numbered upgrade chains: a new yearly database with rows goes to the last version losing
// nothing, intermediate versions follow the chain's order, a failing step leaves the database as
// it was, a second run changes nothing, and bad input (unknown version, busy or foreign file)
// is refused without harm.

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>
#include <data/TExecutorScript.h>
#include <data/TScriptSql.h>
#include <data/Tdm.h>

#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

// Everything a database holds, in a fixed order: the schema texts and every row of every table.
QString Despejo(const QSqlDatabase& db)
{
    // The query on sqlite_master serves twice: its rows become the schema part of the text, and
    // the names of type table tell the loop below what to read. Tables that SQLite keeps for
    // itself, such as sqlite_sequence, are listed there too, so a moved AUTOINCREMENT counter also
    // makes two dumps differ.
    QString r;
    QSqlQuery m(db);
    // SQLite stores no text for the indexes it makes by itself, hence the ifnull. EXPECT is used
    // because the ASSERT macros can only stand in a function that returns void.
    EXPECT_TRUE(m.exec(QStringLiteral("SELECT type, name, ifnull(sql, '') FROM sqlite_master "
                                      "ORDER BY type, name")));
    QStringList tabelas;
    while (m.next()) {
        r += m.value(0).toString() + QLatin1Char(' ') + m.value(1).toString() + QLatin1Char('\n')
             + m.value(2).toString() + QLatin1Char('\n');
        if (m.value(0).toString() == QLatin1String("table"))
            tabelas.append(m.value(1).toString());
    }
    for (const QString& t : std::as_const(tabelas)) {
        QSqlQuery q(db);
        // The rowid gives each table one fixed order, so equal contents give equal text. The
        // quotes keep odd table names valid; a table made WITHOUT ROWID would make this query fail
        // and the test with it.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t)));
        while (q.next()) {
            r += t + QLatin1Char(':');
            // NULL gets its own mark, so a column that goes from NULL to an empty text, or back,
            // shows up as a change.
            for (int i = 0; i < q.record().count(); ++i)
                r += QLatin1Char('|')
                     + (q.isNull(i) ? QStringLiteral("<nulo>") : q.value(i).toString());
            r += QLatin1Char('\n');
        }
    }
    return r;
}

// Rows put in a new yearly database ("1.0") before the chain, one or more in every table that
// the chain adds to or rebuilds.
const char* const LINHAS[] = {
    "INSERT INTO Grupo (GrupoId, Descricao) VALUES (1, 'Família Silva')",
    "INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome, GrupoId, PorcentagemDesconto, "
    "Fechado, StatusReceita) VALUES (1, '11144477735', 'Maria Silva', 1, 0, 1, 'Em fila')",
    "INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome, PorcentagemDesconto) "
    "VALUES (2, '52998224725', 'João Souza', 5)",
    "INSERT INTO Historico (HistoricoId, Descricao) VALUES (1, 'Declaração entregue')",
    "INSERT INTO Alerta (AlertaId, Titulo, DataInclusao, OrigemId, Status) "
    "VALUES (1, 'Prazo', '1905-06-01 00:00:00', 1, 0)",
    "INSERT INTO Alerta (AlertaId, Titulo, DataInclusao, OrigemId, Status) "
    "VALUES (2, 'Recibo', '2024-03-10 08:00:00', 1, 0)",
    "INSERT INTO Imovel (ImovelId, ContribuinteId, TipoBemId, Discriminacao) "
    "VALUES (1, 1, 1, 'Casa na Rua das Flores, 10')",
    "INSERT INTO Honorario (HonorarioId, Data, Hora, _Situacao, ContribuinteId, Nome, Valor) "
    "VALUES (1, julianday('2016-05-02'), 0, 0, 1, 'Maria Silva', 350.0)",
    "INSERT INTO Protocolo (ProtocoloId, Data, Para, TotalItens, ContribuinteId, Assunto) "
    "VALUES (7, julianday('2024-04-01'), 'Maria', 1, 1, 'Recibo')",
    "INSERT INTO ProtocoloItem (ProtocoloItemId, ProtocoloId, Numero, HistoricoId, Descricao) "
    "VALUES (1, 7, '001', 1, 'Recibo de entrega')",
    "INSERT INTO Unificacao (UnificacaoId, ContribuinteAId, CpfA, NomeA, ContribuinteBId, CpfB, "
    "NomeB, Data, Hora) VALUES (3, 1, '11144477735', 'Maria', 2, '52998224725', 'João', "
    "julianday('2024-04-02'), 0.5)",
    "INSERT INTO Agenda (AgendaId, DataInicio, DataTermino, ContribuinteId, ResponsavelNome, "
    "ResponsavelTelefone, Observacoes) VALUES (1, julianday('2024-04-03 09:00'), "
    "julianday('2024-04-03 10:00'), 1, 'Ana', '1133334444', 'Trazer informes')",
    "INSERT INTO Pendencia (Descricao, ContribuinteId, DataAlvo) "
    "VALUES ('Informe do banco', 1, julianday('2024-04-10'))",
    "INSERT INTO AnaliseCaixa (ContribuinteId, AnoBase, ResultSaldoCaixa, ResultMediaMensal, "
    "ResultValorOutros, ResultValorPerdaCapital, ResultValorOutrosPrejAtivRural, "
    "ResultValorOutrosTotal) VALUES (1, '2023', 1000.5, 83.37, 0, 0, 0, 0)",
    "INSERT INTO Outros (OutrosId, ContribuinteId, AnoBase, Descricao, Valor, TipoOutros) "
    "VALUES (1, 1, '2023', 'Venda de carro', 25000.0, 1)",
    "INSERT INTO Preco (PrecoId, ValorDeclaracaoBens) VALUES (1, 12.5)",
    "INSERT INTO Anotacao (ContribuinteId, Anotacao) VALUES (1, 'Cliente antigo')",
    "INSERT INTO Simulacao (ContribuinteId, AnoBase, DataGeracao) "
    "VALUES (1, '2023', julianday('2024-04-04'))",
    "INSERT INTO Log (DataLog, Status) VALUES (julianday('2024-04-05'), 0)",
};

// The tables whose row counts are compared before and after the chain. Parametro, Darf, Geral and
// Municipio get no row from LINHAS, so for them the count is what the new database itself holds. A
// table newly filled in LINHAS must be added here as well, or its rows are not counted.
const QStringList TABELAS_COM_LINHAS = {
    "Grupo",     "Contribuinte",  "Historico",  "Alerta",    "Imovel",    "Honorario",
    "Protocolo", "ProtocoloItem", "Unificacao", "Agenda",    "Pendencia", "AnaliseCaixa",
    "Outros",    "Preco",         "Anotacao",   "Simulacao", "Log",       "Parametro",
    "Darf",      "Geral",         "Municipio"};

// Each test gets its own object of this class, and so its own folder, connections and new database
// at version "1.0". The helpers read and write through db, while the chains work through tdm on
// the same file, so db must be a handle to whatever file cn points at.
class AtualizacaoBancoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
        // The recorded dialogs are reached through a shared accessor rather than a member, so they
        // are cleared here; otherwise a text from an earlier test would break the checks that no
        // dialog was shown.
        TDialogosRoteirizados::Padrao().Limpar();
        raiz.CriarPasta(QStringLiteral("2025/Dados"));
        NovoBanco(tdm.CaminhoBanco(EConexao::cn));
    }
    // A QSqlDatabase is a handle that shares its connection with its copies, and Qt expects none
    // to be left when a connection is removed. This one is let go before tdm is destroyed.
    void TearDown() override { db = QSqlDatabase(); }

    // A new yearly database at `caminho`, pointed at by cn.
    void NovoBanco(const QString& caminho)
    {
        // The handle to the former file goes first. The path of cn is set only when it differs, so
        // the call from SetUp leaves the default path as it is, while a test that passes another
        // file moves cn to it before the file is made.
        db = QSqlDatabase();
        if (caminho != tdm.CaminhoBanco(EConexao::cn))
            tdm.DefinirCaminho(EConexao::cn, caminho);
        const ResultadoSimples r = tdm.CriarBancoAnual(caminho);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        Reabrir();
    }
    void Reabrir()
    {
        // The handle follows the path cn has at this moment, which lets a test look at two files
        // in turn by changing the path and calling this again.
        const auto aberto = tdm.Abrir(EConexao::cn);
        ASSERT_TRUE(aberto.Ok()) << aberto.Erro().toStdString();
        db = aberto.Valor();
    }
    QString Um(const QString& sql)
    {
        // Gives the first column of the first row as text. A failing query, or one without rows,
        // gives a text starting with "<erro:" instead, so a comparison with an expected value
        // fails and shows the cause. NULL comes out as an empty text.
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<erro: %1>").arg(q.lastError().text());
        return q.value(0).toString();
    }
    void Executar(const QString& sql)
    {
        // The ASSERT leaves only this helper; the calling test goes on, but is still marked as
        // failed.
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << " " << q.lastError().text().toStdString();
    }
    QString Versao() { return Um(QStringLiteral("SELECT VersaoBanco FROM Parametro")); }
    // Steps run one by one, as older builds of the program did, up to `ate`.
    void AteAVersao(const QString& ate)
    {
        // Expects a database at "1.0" and walks the same path as the chains. For "43": the step to
        // 2, then n = 2 to 30 up to version 31, the jump to 33, then n = 33 to 42; at n = 43 the
        // version matches and the loop ends. "32" can't be reached this way, since 31 goes
        // straight to 33.
        if (Versao() == ate)
            return;
        ASSERT_TRUE(AtualizaVersaoBancoDados(tdm, QStringLiteral("1.0"), QStringLiteral("2"),
                                             QStringLiteral("Script_upd_v2")));
        // The script bears the number of the version it leads to: the step from 5 to 6 runs
        // Script_upd_v6. Reading the version before each step stops the walk as soon as the target
        // is there.
        for (int n = 2; n < 31 && Versao() != ate; ++n)
            ASSERT_TRUE(AtualizaVersaoBancoDados(tdm, QString::number(n), QString::number(n + 1),
                                                 QStringLiteral("Script_upd_v%1").arg(n + 1)));
        if (Versao() == ate)
            return;
        ASSERT_TRUE(AtualizaVersaoBancoDados(tdm, QStringLiteral("31"), QStringLiteral("33"),
                                             QStringLiteral("Script_upd_v33")));
        for (int n = 33; n < 46 && Versao() != ate; ++n)
            ASSERT_TRUE(AtualizaVersaoBancoDados(tdm, QString::number(n), QString::number(n + 1),
                                                 QStringLiteral("Script_upd_v%1").arg(n + 1)));
        // A target that is not on the path would let the loops run on to 46, and this check
        // reports it.
        ASSERT_EQ(Versao(), ate);
    }
    QString Log() const
    {
        // The log has one file per day, shared by everything a test does. Text of earlier steps
        // therefore stays in it, and a file that can't be opened reads as empty.
        QFile f(raiz.Em(QStringLiteral("2025/Log/FSC")
                        + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                        + QStringLiteral(".log")));
        return f.open(QIODevice::ReadOnly) ? DecodificarLog(f.readAll()) : QString();
    }
    QStringList Dialogos() const { return TDialogosRoteirizados::Padrao().Textos(); }

    // The order of these members matters: C++ destroys them from the last to the first, so db and
    // tdm, which hold files in the folder open, are gone before raiz.
    TRaizTemporaria raiz;
    Tdm tdm{EsperasSemPausa()};
    QSqlDatabase db;
};

TEST_F(AtualizacaoBancoTest, BancoNovoComLinhasChegaAUltimaVersaoSemPerderNada)
{
    // The rows go in as listed, with a row before those that refer to it: Grupo 1 before
    // Contribuinte 1, and Protocolo 7 before its item. New rows must keep to this.
    for (const char* sql : LINHAS)
        Executar(QString::fromUtf8(sql));
    QHash<QString, QString> contagens;
    for (const QString& t : TABELAS_COM_LINHAS)
        contagens.insert(t, Um(QStringLiteral("SELECT count(*) FROM ") + t));

    // The upgrade takes two calls in this order: the first goes from "1.0" to "31" and stops
    // there, the second goes from "31" to "46".
    ASSERT_TRUE(AtualizaEstrutura(tdm));
    EXPECT_EQ(Versao(), QStringLiteral("31"));
    ASSERT_TRUE(AtualizaEstrutura2(tdm));
    Reabrir();
    EXPECT_EQ(Versao(), QStringLiteral("46"));
    EXPECT_EQ(VersaoAtualBancoAnual(), QStringLiteral("46"));
    EXPECT_TRUE(Dialogos().isEmpty()) << Dialogos().join('\n').toStdString();

    for (const QString& t : TABELAS_COM_LINHAS) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM ") + t), contagens.value(t));
    }
    // What the scripts change in the rows.
    EXPECT_EQ(Um(QStringLiteral("SELECT DescricaoLonga FROM Imovel")),
              QStringLiteral("Casa na Rua das Flores, 10"));
    // The row was inserted without AnoBase or PrecoGrupoContribId. After the chain the former
    // holds 2016, the year of its Data (2016-05-02), and the latter 1.
    EXPECT_EQ(Um(QStringLiteral("SELECT AnoBase || '|' || PrecoGrupoContribId FROM Honorario")),
              QStringLiteral("2016|1"));
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM Alerta WHERE DataInclusao LIKE '1905%'")),
              QStringLiteral("0"));
    // Of the two alerts, the one dated 1905 gets a new date two days before today, and the one
    // dated 2024 must keep its own to the second.
    EXPECT_EQ(Um(QStringLiteral("SELECT date(DataInclusao) FROM Alerta WHERE AlertaId = 1")),
              QDate::currentDate().addDays(-2).toString(Qt::ISODate));
    EXPECT_EQ(Um(QStringLiteral("SELECT DataInclusao FROM Alerta WHERE AlertaId = 2")),
              QStringLiteral("2024-03-10 08:00:00"));
    // Maria went in with Fechado 1 and StatusReceita 'Em fila'. A sum of 0 shows the flag was
    // reset, and as count() skips NULL, a count of 0 shows the status is NULL in both rows. Were
    // Fechado NULL in both, the sum and with it the whole joined text would be NULL, and the check
    // would fail.
    EXPECT_EQ(Um(QStringLiteral("SELECT sum(Fechado) || '|' || count(StatusReceita) || '|' || "
                                "group_concat(StatusDeclaracao) FROM Contribuinte")),
              QStringLiteral("0|0|Não Inicializada,Não Inicializada"));
    // The ids 7 here and 3 below are not what a fresh numbering would give, so they show that a
    // rebuilt table takes its keys over instead of counting again from 1.
    EXPECT_EQ(Um(QStringLiteral("SELECT ProtocoloId || '|' || Assunto FROM Protocolo")),
              QStringLiteral("7|Recibo"));
    EXPECT_EQ(Um(QStringLiteral("SELECT UnificacaoId || '|' || Tipo || '|' || NomeB "
                                "FROM Unificacao")),
              QStringLiteral("3|U|João"));
    // The table as it was before the rebuild stays under this name with its row. That is why a
    // table of this name already present makes the step to 44 fail in a later test.
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM UnificacaoOld")), QStringLiteral("1"));
    // 65 rows with 66 as the highest id mean the ids are not simply 1 to 65, so an id can't be
    // worked out from a row's position.
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) || '|' || max(TipoBem22Id) FROM TipoBem22")),
              QStringLiteral("65|66"));
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM GrupoTipoBem22")), QStringLiteral("9"));
    EXPECT_TRUE(Um(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = "
                                  "'PrecoGrupoContrib'"))
                    .contains(QStringLiteral("AUTOINCREMENT")));
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_check")),
              QStringLiteral("0"));
    EXPECT_EQ(Um(QStringLiteral("PRAGMA foreign_keys")), QStringLiteral("1"));

    // Every step of both runs left its line, and the repairs theirs.
    const QString log = Log();
    // The list of expected steps is built apart from the chain: 1 for "1.0" to 2, 29 for 2 to 31,
    // 1 for the jump to 33 and 13 for 33 to 46, which makes 44.
    QStringList pares = {"1.0|2"};
    for (int n = 2; n <= 30; ++n)
        pares.append(QStringLiteral("%1|%2").arg(n).arg(n + 1));
    pares.append("31|33");
    for (int n = 33; n <= 45; ++n)
        pares.append(QStringLiteral("%1|%2").arg(n).arg(n + 1));
    for (const QString& par : std::as_const(pares)) {
        SCOPED_TRACE(par.toStdString());
        const QStringList p = par.split('|');
        const QString linha = QStringLiteral("|AtualizaVersaoBancoDados|Atualizada a "
                                             "vers\u00e3o do banco de dados de %1 para : %2|");
        EXPECT_TRUE(log.contains(linha.arg(p.at(0), p.at(1))));
    }
    EXPECT_FALSE(log.contains("de 31 para : 32"));
    EXPECT_FALSE(log.contains("ERRO !"));
    // The columns the creation script already makes are skipped; the scripts that report what
    // they meet (v2, v4, v7, v8, v9) log it once each, as information: nothing failed.
    EXPECT_EQ(log.count(QStringLiteral("|CriacaoDados|Falha ao executar script|")), 0);
    EXPECT_EQ(log.count(QStringLiteral("|CriacaoDados|Alteração já presente no banco|")), 5);
    // One line for each of the 44 steps listed above, plus one for each of the two repair scripts,
    // Script_upd_v32 and Script_upd_v32a, which change no version number. A new step at the end of
    // the chain raises the 44, the version checks and the loop limits together.
    EXPECT_EQ(
        log.count(QStringLiteral("|AtualizaVersaoBancoDados|Script de atualização executado.|")),
        44 + 2);
}

TEST_F(AtualizacaoBancoTest, VersoesIntermediariasSeguemAOrdemDaCadeia)
{
    // Each case gives the starting version and the one expected after the first run. Only 32 is
    // moved by that run, to 33; 31 and 43 wait for the second run.
    const struct
    {
        const char* versao;
        const char* aposPrimeira;
        const char* passoDe;   // the step that takes it on, as logged
    } casos[] = {
        {"31", "31", "de 31 para : 33"},
        {"32", "33", "de 32 para : 33"},
        {"43", "43", "de 43 para : 44"},
    };
    int i = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.versao);
        // A file for each case (caso1.adb, caso2.adb, caso3.adb), as a database already taken to
        // 46 can't serve as the start of the next one.
        NovoBanco(raiz.Em(QStringLiteral("2025/Dados/caso%1.adb").arg(++i)));
        const QString versao = QString::fromUtf8(c.versao);
        // No step ends at 32, so the database goes to 31 and the number is then written by hand.
        if (versao == QLatin1String("32")) {
            AteAVersao(QStringLiteral("31"));
            Executar(QStringLiteral("UPDATE Parametro SET VersaoBanco = '32'"));
        } else {
            AteAVersao(versao);
        }
        // The step from 43 to 44 rebuilds Unificacao. This row, and the SeparacaoDependente row
        // that refers to it by id 5, are there to be carried through; the parent has to go in
        // first.
        if (versao == QLatin1String("43"))
            Executar(QStringLiteral("INSERT INTO Unificacao (UnificacaoId, ContribuinteAId, "
                                    "CpfA, NomeA, ContribuinteBId, CpfB, NomeB, Data, Hora) "
                                    "VALUES (5, 1, 'a', 'A', 2, 'b', 'B', 0, 0)"));
        if (versao == QLatin1String("43"))
            Executar(QStringLiteral("INSERT INTO SeparacaoDependente (SeparacaoDependenteId, "
                                    "UnificacaoId, CPF, Nome) VALUES (9, 5, '111', 'Filho')"));
        // The cases share the day's log, so its length is kept and only what comes after it is
        // searched. Otherwise a line written by an earlier case could satisfy the check.
        const qsizetype logAntes = Log().size();
        ASSERT_TRUE(AtualizaEstrutura(tdm));
        EXPECT_EQ(Versao(), QString::fromUtf8(c.aposPrimeira));
        if (versao == QLatin1String("31")) {
            EXPECT_EQ(Log().size(), logAntes);   // the first run leaves "31" alone
        }
        ASSERT_TRUE(AtualizaEstrutura2(tdm));
        Reabrir();
        EXPECT_EQ(Versao(), QStringLiteral("46"));
        EXPECT_TRUE(Log().mid(logAntes).contains(QString::fromUtf8(c.passoDe)));
        // The join finds a row only if the dependent still points at id 5 in the rebuilt table; if
        // not, Um returns its error text and the comparison fails.
        if (versao == QLatin1String("43")) {
            EXPECT_EQ(Um(QStringLiteral("SELECT s.Nome || '|' || u.NomeA FROM "
                                        "SeparacaoDependente s JOIN Unificacao u "
                                        "USING (UnificacaoId)")),
                      QStringLiteral("Filho|A"));
        }
    }
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(AtualizacaoBancoTest, SegundaExecucaoDasCadeiasNaoMudaNada)
{
    for (const char* sql : LINHAS)
        Executar(QString::fromUtf8(sql));
    ASSERT_TRUE(AtualizaEstrutura(tdm));
    ASSERT_TRUE(AtualizaEstrutura2(tdm));
    // The administration database has its own folder, file and chain, so it is made here and given
    // a row, for the comparison to cover data as well as schema.
    raiz.CriarPasta(QStringLiteral("Fiscor"));
    ASSERT_TRUE(CriarBancoAdm(tdm, Tdm::CaminhoBancoAdm()).Ok());
    const auto adm = tdm.Abrir(EConexao::fdcFiscorCfg);
    ASSERT_TRUE(adm.Ok());
    QSqlQuery(adm.Valor())
        .exec(QStringLiteral("INSERT INTO ParametrosSistema (Nome) "
                             "VALUES ('Escritório')"));
    ASSERT_TRUE(AtualizaEstruturaCFG(tdm));
    Reabrir();
    // The dumps are taken after one full pass of the three upgrades, and they are what the second
    // pass must reproduce exactly.
    const QString anual = Despejo(db);
    const QString administracao = Despejo(tdm.Abrir(EConexao::fdcFiscorCfg).Valor());
    // Without these two checks a pair of empty or wrong dumps would also compare as equal. The
    // first one shows the row of Parametro with version 46 in its place.
    ASSERT_TRUE(anual.contains(QStringLiteral("Parametro:|1|2017|2016|46|")));
    ASSERT_TRUE(administracao.contains(QStringLiteral("|Escritório|")));

    ASSERT_TRUE(AtualizaEstrutura(tdm));
    ASSERT_TRUE(AtualizaEstrutura2(tdm));
    ASSERT_TRUE(AtualizaEstruturaCFG(tdm));
    Reabrir();
    EXPECT_EQ(Despejo(db), anual);
    EXPECT_EQ(Despejo(tdm.Abrir(EConexao::fdcFiscorCfg).Valor()), administracao);
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(AtualizacaoBancoTest, PassoQueFalhaNoMeioDeixaOBancoComoEstava)
{
    // This row gives the UPDATE in the first case something to change, so a change that was not
    // undone would show in the dump.
    Executar(QString::fromUtf8(LINHAS[0]));
    // The field passo is the number expected in the log: 6 for a command that fails, 7 for a row
    // whose reference has no target, 4 for a call to an item the script lacks. In the first case
    // four commands succeed before the last one fails, so new columns, tables and dropped tables
    // have to be undone along with the rows.
    const struct
    {
        const char* caso;
        const char* script;
        const char* passo;
    } casos[] = {
        {"comando com erro depois de outros",
         "ALTER TABLE Contribuinte ADD COLUMN Extra TEXT;\n"
         "CREATE TABLE Nova (a INTEGER);\n"
         "UPDATE Grupo SET Descricao = 'mudada';\n"
         "DROP TABLE Historico;\n"
         "INSERT INTO TabelaQueNaoExiste VALUES (1);\n",
         "6"},
        {"referência quebrada",
         "INSERT INTO Municipio (MunicipioId, Codigo, Nome, UnidadeFederacaoId) "
         "VALUES (9999, '0001', 'Lugar Nenhum', 99);\n",
         "7"},
        {"item que não existe", "@Ausente\n", "4"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto script =
            TScriptSql::DeTexto(QStringLiteral("falho"), QStringLiteral("--! item: Principal\n")
                                                             + QString::fromUtf8(c.script));
        // The text must be accepted as a script, even the one that calls an absent item, so that
        // the failure tested below comes from running it and not from reading it.
        ASSERT_TRUE(script.Ok()) << script.Erro().toStdString();
        const QString antes = Despejo(db);
        EXPECT_FALSE(AtualizaVersaoBancoDados(tdm, QStringLiteral("1.0"), QStringLiteral("2"),
                                              script.Valor()));
        // The three cases share one database without making it anew; that works only because each
        // failing step leaves it at version "1.0", where the next one starts.
        EXPECT_EQ(Despejo(db), antes);
        EXPECT_EQ(Um(QStringLiteral("PRAGMA foreign_keys")), QStringLiteral("1"));
        EXPECT_TRUE(Log().contains(QStringLiteral("|ERRO ! - Passo : %1 - De : 1.0 - Para : 2 - "
                                                  "Script : falho|")
                                       .arg(QString::fromUtf8(c.passo))));
    }
    // A column or table already there is skipped and the step goes through.
    const auto tolerante = TScriptSql::DeTexto(
        QStringLiteral("tolerante"),
        QStringLiteral("--! item: Principal\nALTER TABLE Contribuinte ADD COLUMN Cpf TEXT;\n"
                       "CREATE TABLE Grupo (x);\nALTER TABLE Grupo ADD COLUMN Extra TEXT;\n"));
    ASSERT_TRUE(tolerante.Ok());
    EXPECT_TRUE(AtualizaVersaoBancoDados(tdm, QStringLiteral("1.0"), QStringLiteral("2"),
                                         tolerante.Valor()));
    EXPECT_EQ(Versao(), QStringLiteral("2"));
    // This column comes from the third command, after two that were skipped, so it shows that
    // skipping does not end the script.
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM pragma_table_info('Grupo') "
                                "WHERE name = 'Extra'")),
              QStringLiteral("1"));
    // Not at the "from" version: nothing done, true.
    const QString antes = Despejo(db);
    EXPECT_TRUE(AtualizaVersaoBancoDados(tdm, QStringLiteral("1.0"), QStringLiteral("2"),
                                         QStringLiteral("Script_upd_v2")));
    EXPECT_EQ(Despejo(db), antes);
}

TEST_F(AtualizacaoBancoTest, FalhaNaCadeiaParaComAMensagemEGuardaAVersao)
{
    AteAVersao(QStringLiteral("43"));
    // The repairs the second run would apply first, so that only the failing step is left.
    for (const char* reparo : {"Script_upd_v32", "Script_upd_v32a"})
        ASSERT_TRUE(TExecutorScript(db)
                        .Executar(TScriptSql::Carregar(QString::fromUtf8(reparo)).Valor())
                        .Ok());
    // A leftover of an interrupted rebuild makes the rename of Script_upd_v44 fail.
    Executar(QStringLiteral("CREATE TABLE UnificacaoOld (x)"));
    const QString antes = Despejo(db);
    const ResultadoSimples r = AtualizaEstrutura2(tdm);
    EXPECT_FALSE(r.Ok());
    // The caller gets one text that opens with the general message and then names the versions and
    // the script, which tells the failing step without the log.
    EXPECT_TRUE(r.Erro().startsWith(QString::fromUtf8(MENSAGEM_ERRO_ATUALIZACAO)))
        << r.Erro().toStdString();
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("43 para 44 (script Script_upd_v44)")))
        << r.Erro().toStdString();
    Reabrir();
    // Parametro is part of the dump, so this also proves that the version is still 43.
    EXPECT_EQ(Despejo(db), antes);
    // Business code shows nothing: the start-up shows the message.
    EXPECT_TRUE(Dialogos().isEmpty());
    EXPECT_TRUE(Log().contains(QStringLiteral("|ERRO ! - Passo : 6 - De : 43 - Para : 44 - "
                                              "Script : Script_upd_v44|")));
}

TEST_F(AtualizacaoBancoTest, VersaoDesconhecidaFicaIntacta)
{
    // 47 is one past the last version, so no step starts from it. Both runs still count as a
    // success, and the log is the only place that tells of it.
    Executar(QStringLiteral("UPDATE Parametro SET VersaoBanco = '47'"));
    const QString antes = Despejo(db);
    EXPECT_TRUE(AtualizaEstrutura(tdm));
    EXPECT_TRUE(AtualizaEstrutura2(tdm));
    Reabrir();
    EXPECT_EQ(Despejo(db), antes);
    EXPECT_TRUE(Dialogos().isEmpty());
    EXPECT_TRUE(
        Log().contains(QStringLiteral("|AtualizaVersaoBancoDados|Versão do banco de dados "
                                      "desconhecida: 47; nenhuma atualização foi feita.|")));
}

TEST_F(AtualizacaoBancoTest, BancoOcupadoPorOutroProcessoEsperaEDesiste)
{
    // The test's own connections are closed first, so that the lock below is held by the other
    // connection alone, and the waiting time is changed before the chain opens the database again.
    tdm.FecharTodas();
    db = QSqlDatabase();
    tdm.DefinirTempoEspera(300);
    const QString caminho = tdm.CaminhoBanco(EConexao::cn);
    {
        // A second connection in the same process is enough, as SQLite locks between connections.
        // The block matters: q and outro must be gone before removeDatabase is called for that
        // name.
        QSqlDatabase outro =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outro"));
        outro.setDatabaseName(caminho);
        ASSERT_TRUE(outro.open());
        QSqlQuery q(outro);
        // IMMEDIATE takes the write lock at once while others can still read. So the chain reads
        // the version, which is why the log says "De : 1.0", and is refused only when it wants to
        // write.
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Geral SET Nome = 'outro'")));

        const ResultadoSimples r = AtualizaEstrutura(tdm);
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().contains(QStringLiteral("está em uso por outro programa")))
            << r.Erro().toStdString();
        EXPECT_TRUE(Dialogos().isEmpty());
        EXPECT_TRUE(Log().contains(QStringLiteral("|ERRO ! - Passo : 5 - De : 1.0 - Para : 2 - "
                                                  "Script : Script_upd_v2|")));
        EXPECT_TRUE(Log().contains(QStringLiteral("está em uso por outro programa")));
        // The lock is given up and the uncommitted change dropped, so what is read afterwards can
        // only differ from a new database through the refused upgrade.
        ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
        outro.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outro"));
    Reabrir();
    EXPECT_EQ(Versao(), QStringLiteral("1.0"));
    // The version alone could be right on a half-changed schema, so the number of columns is
    // compared with the 32 of a new database.
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM pragma_table_info('Contribuinte')")),
              QStringLiteral("32"));
}

TEST_F(AtualizacaoBancoTest, ArquivoQueNaoESqliteERecusado)
{
    tdm.FecharTodas();
    db = QSqlDatabase();
    const QString caminho = tdm.CaminhoBanco(EConexao::cn);
    // The -wal and -shm files belong to the database being replaced; if left, SQLite could try to
    // apply them to the new contents.
    for (const char* sufixo : {"", "-wal", "-shm"})
        QFile::remove(caminho + QString::fromUtf8(sufixo));
    // The file needs some content, since SQLite takes an empty file for a new, empty database.
    // This text does not begin with the header of a SQLite file. The block below closes the file,
    // so the text is on disk before the chains run.
    const QByteArray conteudo("Planilha de clientes;CPF;Nome\n111.444.777-35;Maria\n");
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // Both runs are made on the same file, one after the other, as the second one can also be the
    // first to meet it.
    for (const ResultadoSimples& r : {AtualizaEstrutura(tdm), AtualizaEstrutura2(tdm)}) {
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().contains(QStringLiteral("não é um banco de dados SQLite")))
            << r.Erro().toStdString();
    }
    EXPECT_TRUE(Dialogos().isEmpty());
    EXPECT_TRUE(Log().contains(QStringLiteral("não é um banco de dados SQLite")));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Refused without harm means the bytes are the same, and no -wal file was put beside them
    // either.
    EXPECT_EQ(f.readAll(), conteudo);
    EXPECT_FALSE(QFile::exists(caminho + QStringLiteral("-wal")));
}

TEST_F(AtualizacaoBancoTest, TodosOsScriptsExistemEValidam)
{
    QStringList nomes = {"FDScriptFiscorAdm", "FDScriptApagaTabelas", "FDScriptRenomeiaTabelas",
                         "FDScriptRenProtocolo", "Script_upd_v32a"};
    // Number 32 belongs in this list although no step leads to version 32: that script is one of
    // the two repairs.
    for (int n = 2; n <= 46; ++n)
        nomes.append(QStringLiteral("Script_upd_v%1").arg(n));
    for (int n = 0; n <= 6; ++n)
        nomes.append(QStringLiteral("Script_upd_CFG_v%1").arg(n));
    for (const QString& nome : std::as_const(nomes)) {
        SCOPED_TRACE(nome.toStdString());
        const auto s = Tdm::Script(nome);
        ASSERT_TRUE(s.Ok()) << s.Erro().toStdString();
        EXPECT_TRUE(s.Valor().Validar().Ok());
        // Only names that begin with "Script" are held to this, the yearly and CFG upgrades. Those
        // that begin with "FDScript" may stop at their first error.
        EXPECT_FALSE(s.Valor().PararNoPrimeiroErro() && nome.startsWith(QLatin1String("Script")));
    }
    // The scripts that report their failures to the log: up to the two repairs.
    EXPECT_TRUE(Tdm::Script(QStringLiteral("Script_upd_v32a")).Valor().ComEventos());
    EXPECT_FALSE(Tdm::Script(QStringLiteral("Script_upd_v33")).Valor().ComEventos());
}

// The 2024 upgrade points the yearly connection at another file for the run and points it
// back.
TEST_F(AtualizacaoBancoTest, CadeiaEmOutroArquivoVoltaAoBancoDoAno)
{
    const QString principal = tdm.CaminhoBanco(EConexao::cn);
    raiz.CriarPasta(QStringLiteral("2024/Dados"));
    const QString outro = raiz.Em(QStringLiteral("2024/Dados/Fiscor.adb"));
    ASSERT_TRUE(tdm.CriarBancoAnual(outro).Ok());
    ASSERT_TRUE(AtualizaEstrutura(tdm, outro));
    ASSERT_TRUE(AtualizaEstrutura2(tdm, outro));
    // The path must be back after both runs. The year's own database, still at "1.0" below, then
    // shows that the steps went to the other file only.
    EXPECT_EQ(tdm.CaminhoBanco(EConexao::cn), principal);
    Reabrir();
    EXPECT_EQ(Versao(), QStringLiteral("1.0"));
    tdm.DefinirCaminho(EConexao::cn, outro);
    Reabrir();
    EXPECT_EQ(Versao(), QStringLiteral("46"));
    tdm.DefinirCaminho(EConexao::cn, QString());
}

// The chain given another file reports its failures as failures, with the cause: a version
// that cannot be read and a step that fails (the run stops there, the version stays).
TEST_F(AtualizacaoBancoTest, CadeiaEmOutroArquivoRelataAFalha)
{
    struct Caso
    {
        const char* nome;
        const char* preparo;   // run on the other file; nullptr: the file is removed
        int rodada;            // 1 or 2
        const char* causa;
        const char* versao;   // version afterwards; nullptr: not looked at
    };
    const Caso casos[] = {
        {"arquivo ausente", nullptr, 1, "não foi encontrado", nullptr},
        {"arquivo ausente, segunda rodada", nullptr, 2, "não foi encontrado", nullptr},
        {"sem tabela de versão", "DROP TABLE Parametro", 1,
         "Não foi possível ler a versão do banco de dados", nullptr},
        {"sem tabela de versão, segunda rodada", "DROP TABLE Parametro", 2,
         "Não foi possível ler a versão do banco de dados", nullptr},
        {"passo que falha", "CREATE TABLE UnificacaoOld (x)", 2,
         "43 para 44 (script Script_upd_v44)", "43"},
    };
    const QString principal = tdm.CaminhoBanco(EConexao::cn);
    raiz.CriarPasta(QStringLiteral("2024/Dados"));
    const QString outro = raiz.Em(QStringLiteral("2024/Dados/Fiscor.adb"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Connections are closed and the file removed with its side files before each case, so
        // nothing of the case before remains. Where preparo is null, this leaves the file absent,
        // which is the case itself.
        tdm.FecharTodas();
        db = QSqlDatabase();
        for (const char* sufixo : {"", "-wal", "-shm"})
            QFile::remove(outro + QString::fromUtf8(sufixo));
        if (c.preparo) {
            ASSERT_TRUE(tdm.CriarBancoAnual(outro).Ok());
            // The other file is prepared through cn_aux, so that cn keeps its path and the later
            // check on it tells only what the chain did.
            tdm.DefinirCaminho(EConexao::cn_aux, outro);
            {
                QSqlQuery q(tdm.Abrir(EConexao::cn_aux).Valor());
                // For the last case the number 43 is written straight into a new database instead
                // of climbing to it. The second run then starts at the step to 44, where the
                // UnificacaoOld made by preparo is in the way.
                if (c.versao) {
                    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Parametro SET VersaoBanco = '%1'")
                                           .arg(QString::fromUtf8(c.versao))));
                }
                ASSERT_TRUE(q.exec(QString::fromUtf8(c.preparo)));
            }
            tdm.Fechar(EConexao::cn_aux);
        }
        const ResultadoSimples r =
            c.rodada == 1 ? AtualizaEstrutura(tdm, outro) : AtualizaEstrutura2(tdm, outro);
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().startsWith(QString::fromUtf8(MENSAGEM_ERRO_ATUALIZACAO)))
            << r.Erro().toStdString();
        EXPECT_TRUE(r.Erro().contains(QString::fromUtf8(c.causa))) << r.Erro().toStdString();
        EXPECT_EQ(tdm.CaminhoBanco(EConexao::cn), principal);
        EXPECT_TRUE(Dialogos().isEmpty());
        // The version is read from the file again through cn_aux, with the query in its own block
        // so that it is gone before the connection is closed.
        if (c.versao) {
            tdm.DefinirCaminho(EConexao::cn_aux, outro);
            {
                QSqlQuery q(tdm.Abrir(EConexao::cn_aux).Valor());
                ASSERT_TRUE(q.exec(QStringLiteral("SELECT VersaoBanco FROM Parametro")));
                ASSERT_TRUE(q.next());
                EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(c.versao));
            }
            tdm.Fechar(EConexao::cn_aux);
        }
        tdm.DefinirCaminho(EConexao::cn_aux, QString());
    }
    Reabrir();
}

// The clean-up after the registry move: every drop and rename stands alone.
TEST_F(AtualizacaoBancoTest, LimpezaDoBancoAnualAposAMudancaDoCadastro)
{
    ASSERT_TRUE(AtualizaEstrutura(tdm));
    ASSERT_TRUE(AtualizaEstrutura2(tdm));
    Reabrir();
    // This row refers to state 26. With foreign keys on, SQLite refuses to drop a table whose rows
    // are still referred to, so the drop of UnidadeFederacao fails, and the script must go on past
    // it.
    Executar(QStringLiteral("INSERT INTO Doacao (ContribuinteId, Codigo, UnidadeFederacaoId) "
                            "VALUES (1, '01', 26)"));
    // The drops run before the renames. FInterrompido has to stay false in both, as a command that
    // fails must not keep the ones after it from running.
    const TResultadoScript apaga = tdm.ExecutarScript(db, QStringLiteral("FDScriptApagaTabelas"));
    EXPECT_FALSE(apaga.FInterrompido);
    const TResultadoScript renomeia =
        tdm.ExecutarScript(db, QStringLiteral("FDScriptRenomeiaTabelas"));
    EXPECT_FALSE(renomeia.FInterrompido);
    QStringList tabelas;
    QSqlQuery q(db);
    // The query asks for the plain names as well as the _Old ones, so a table that a script missed
    // appears in the list whichever name it has. Of the nine names two are expected, and the
    // ordering makes the comparison exact.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                      "name IN ('Contribuinte', 'Contribuinte_Old', 'Grupo', "
                                      "'Grupo_Old', 'Agenda', 'UnidadeFederacao', "
                                      "'PrecoGrupoContrib_Old', 'UnificacaoOld', 'Honorario') "
                                      "ORDER BY name")));
    while (q.next())
        tabelas.append(q.value(0).toString());
    // The states stay while a donation refers to them; the fees are neither copied nor dropped.
    EXPECT_EQ(tabelas, (QStringList{"Honorario", "UnidadeFederacao"}));
}

}   // namespace
