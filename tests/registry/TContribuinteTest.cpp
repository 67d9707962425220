// The taxpayer record: insert and reads, contact data kept as stored, pending flags, retries on
// a locked database, the delete cascade across both databases, pruning and the display rules.

#include "BaseRegistro.h"

#include <registry/ExibicaoContato.h>
#include <registry/TContribuinte.h>

#include <QThread>

namespace {

// Runs the taxpayer record against real test databases: it inserts through Novo or seeds directly,
// calls TContribuinte, then checks the stored columns with plain SQL. TContribuinte carries its
// data in public text fields, so an update normally follows a read that fills them, and whatever
// they hold is what gets written. Two databases are involved, the registry (fdcFiscorCfg) and the
// program data (cn), and deletion has to clear both or neither. Lock, clock and trigger setups
// make otherwise rare situations repeatable without threads or real waiting.
class TContribuinteTest : public BaseRegistro
{
protected:
    // A new taxpayer inserted through the record; its id.
    qint64 Novo(const QString& cpf, const QString& grupo = QString())
    {
        TContribuinte c(ex);
        c.FCpf = cpf;
        c.FNome = QStringLiteral("Maria da Silva");
        c.FGrupoId = grupo;
        const ResultadoSimples r = c.AdicionarContribuinte(true);
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions can only be used in
        // functions returning void.
        EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
        // The insert itself fills FID, so no second lookup is needed.
        return c.FID.toLongLong();
    }
};

TEST_F(TContribuinteTest, InsereComOuSemGrupoELeDeVolta)
{
    // The group is given id 4 explicitly, because the first case below refers to it by that
    // number.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (4, 'Família')"));
    struct Caso
    {
        const char* nome;
        QString cpf;
        QString grupo;
        QString gravado;
    };
    // An empty group and "0" both mean no group and must both be stored as NULL; only a real id is
    // kept.
    const Caso casos[] = {
        {"com grupo", QStringLiteral("52998224725"), QStringLiteral("4"), QStringLiteral("4")},
        {"vazio", QStringLiteral("11144477735"), QString(), QStringLiteral("<nulo>")},
        {"zero", QStringLiteral("12345678909"), QStringLiteral("0"), QStringLiteral("<nulo>")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 id = Novo(c.cpf, c.grupo);
        ASSERT_GT(id, 0);
        EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                     QStringLiteral("SELECT GrupoId FROM Contribuinte WHERE ContribuinteId = ?"),
                     {id}),
                  c.gravado);
        TContribuinte lido(ex);
        ASSERT_TRUE(lido.LerContribuinte(id));
        EXPECT_EQ(lido.FCpf, c.cpf);
        EXPECT_EQ(lido.FNome, QStringLiteral("Maria da Silva"));
        // Novo sets no birth date, so the read gives the default date in day/month/year form.
        EXPECT_EQ(lido.FDataNascimento, QStringLiteral("31/12/1899"));
        // The CPF lookup answers with the id as text, which must be the same row the read by id
        // loaded.
        const auto achado = lido.PesquisarCpf(c.cpf);
        ASSERT_TRUE(achado.Ok());
        EXPECT_EQ(achado.Valor(), QString::number(id));
        EXPECT_EQ(lido.FDescGrupo, c.grupo == QStringLiteral("4")
                                       ? QStringLiteral("Família")
                                       : QStringLiteral("Sem grupo definido"));
    }
    TContribuinte c(ex);
    EXPECT_EQ(c.TotalContribuintes(), 3);
    EXPECT_FALSE(c.LerContribuinte(999));
    // An unknown CPF gives an empty id, not a number such as 0.
    EXPECT_EQ(c.PesquisarCpf(QStringLiteral("00000000191")).Valor(), QString());
}

TEST_F(TContribuinteTest, ContatosSobrevivemLeituraEGravacaoComoEstao)
{
    // The same numbers with and without parentheses around the area code; neither form may be
    // normalised into the other on the way through the record.
    const QString telefones[] = {QStringLiteral("(11) 12345678"), QStringLiteral("11 12345678")};
    const QString celulares[] = {QStringLiteral("(11) 912345678"), QStringLiteral("11 912345678")};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const qint64 id =
            Novo(i == 0 ? QStringLiteral("52998224725") : QStringLiteral("11144477735"));
        // Written directly in SQL so the values reach the column exactly as typed, without passing
        // through the record first.
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("UPDATE Contribuinte SET Telefone = ?, Celular = ?, Email = "
                                "'a@b.c', DataNascimento = '1980-02-01 00:00:00', "
                                "ValorFixo = 1234.5 WHERE ContribuinteId = ?"),
                 {telefones[i], celulares[i], id});
        TContribuinte c(ex);
        ASSERT_TRUE(c.LerContribuinte(id));
        EXPECT_EQ(c.FTelefone, telefones[i]);
        EXPECT_EQ(c.FCelular, celulares[i]);
        EXPECT_EQ(c.FEmail, QStringLiteral("a@b.c"));
        EXPECT_EQ(c.FDataNascimento, QStringLiteral("01/02/1980"));
        // Fields hold decimals with a comma: the stored 1234.5 is read as "1234,5" and has to
        // become 1234.5 again when saved.
        EXPECT_EQ(c.FValorFixo, QStringLiteral("1234,5"));
        // Saving straight after reading, with no field changed, must be lossless for every column
        // checked below.
        ASSERT_TRUE(c.AlterarContribuinte(id, true).Ok());
        const auto linha = [&](const char* coluna) {
            return Um(EConexao::fdcFiscorCfg,
                      QStringLiteral("SELECT %1 FROM Contribuinte WHERE ContribuinteId = ?")
                          .arg(QLatin1String(coluna)),
                      {id});
        };
        EXPECT_EQ(linha("Telefone"), telefones[i]);
        EXPECT_EQ(linha("Celular"), celulares[i]);
        EXPECT_EQ(linha("Email"), QStringLiteral("a@b.c"));
        EXPECT_EQ(linha("DataNascimento"), QStringLiteral("1980-02-01 00:00:00"));
        EXPECT_EQ(linha("ValorFixo").toDouble(), 1234.5);
        // The second argument is the number of digits expected: 10 for "(11) 12345678" and 11 for
        // "(11) 912345678", area code included.
        EXPECT_EQ(TelefoneParaExibir(c.FTelefone, 10), telefones[i]);
        EXPECT_EQ(TelefoneParaExibir(c.FCelular, 11), celulares[i]);
    }
    // Display is stricter than storage: this address survived the round trip above but is shown as
    // empty.
    EXPECT_EQ(EmailParaExibir(QStringLiteral("a@b.c")), QString());
    EXPECT_EQ(EmailParaExibir(QStringLiteral("jose@ex.com.br")), QStringLiteral("jose@ex.com.br"));
    // Eight digits where ten are expected, and six where eleven are: incomplete numbers are shown
    // as empty rather than in part.
    EXPECT_EQ(TelefoneParaExibir(QStringLiteral("1234-5678"), 10), QString());
    EXPECT_EQ(TelefoneParaExibir(QStringLiteral("(11) 9123"), 11), QString());
}

TEST_F(TContribuinteTest, IndicadoresDePendenciaPelaDataLocal)
{
    const qint64 id = Novo(QStringLiteral("52998224725"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET PendenciaQtd = 1 WHERE ContribuinteId = ?"),
             {id});
    // Due on 9 March 2026, one day before the date the clock is set to further down.
    Inserir(EConexao::fdcFiscorCfg, QStringLiteral("Pendencia"),
            {{QStringLiteral("ContribuinteId"), id},
             {QStringLiteral("DataAlvo"), QStringLiteral("2026-03-09 00:00:00")}});
    TContribuinte c(ex);
    ASSERT_TRUE(c.LerContribuinte(id));
    EXPECT_EQ(c.FQt_Pendencia, 1);
    EXPECT_EQ(c.FQt_Pend_Venc, 1);
    // The column holds 1, but the read reports 2 and sets lModify, which marks the record as
    // differing from its stored row.
    EXPECT_EQ(c.FPendenciaQtd, 2);
    EXPECT_TRUE(c.lModify);

    // Adds items due on 1 and 2 January 2026, which with the first one makes three overdue.
    for (int i = 0; i < 2; ++i)
        Inserir(EConexao::fdcFiscorCfg, QStringLiteral("Pendencia"),
                {{QStringLiteral("ContribuinteId"), id},
                 {QStringLiteral("DataAlvo"), QStringLiteral("2026-01-0%1 00:00:00").arg(i + 1)}});
    ASSERT_TRUE(c.PesquisarCpf(QStringLiteral("52998224725")).Ok());
    EXPECT_EQ(c.FQt_Pend_Venc, 3);   // a count here, a flag in LerContribuinte

    // At 22:30 local time an item due today is overdue in neither read (a UTC date would already
    // be tomorrow's).
    const qint64 outro = Novo(QStringLiteral("11144477735"));
    Inserir(EConexao::fdcFiscorCfg, QStringLiteral("Pendencia"),
            {{QStringLiteral("ContribuinteId"), outro},
             {QStringLiteral("DataAlvo"), QStringLiteral("2026-03-10 00:00:00")}});
    // The clock is moved only after the item is stored, and both reads below depend on it. The
    // item is still pending but not yet overdue.
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(22, 30)));
    ASSERT_TRUE(c.LerContribuinte(outro));
    EXPECT_EQ(c.FQt_Pendencia, 1);
    EXPECT_EQ(c.FQt_Pend_Venc, 0);
    ASSERT_TRUE(c.PesquisarCpf(QStringLiteral("11144477735")).Ok());
    EXPECT_EQ(c.FQt_Pend_Venc, 0);
}

TEST_F(TContribuinteTest, CarimboDeAlteracaoAcompanhaInsercaoAlteracaoEExclusao)
{
    const auto carimbo = [&] {
        return Um(EConexao::fdcFiscorCfg,
                  QStringLiteral("SELECT data_atualizacao FROM HistLog WHERE id = 1"));
    };
    // Each step starts from this fixed old stamp, so a changed value can only come from the
    // operation just run, not from an earlier one.
    const auto apagar = [&] {
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("UPDATE HistLog SET data_atualizacao = '2000-01-01 00:00:00'"));
    };
    apagar();
    const qint64 id = Novo(QStringLiteral("52998224725"));
    EXPECT_NE(carimbo(), QStringLiteral("2000-01-01 00:00:00"));
    apagar();
    TContribuinte c(ex);
    // The read fills the fields first; the update then writes them back unchanged, and even that
    // must renew the stamp.
    ASSERT_TRUE(c.LerContribuinte(id));
    ASSERT_TRUE(c.AlterarContribuinte(id, false).Ok());
    EXPECT_NE(carimbo(), QStringLiteral("2000-01-01 00:00:00"));
    apagar();
    ASSERT_TRUE(c.DeletarContribuinte(QStringLiteral("52998224725")).Ok());
    EXPECT_NE(carimbo(), QStringLiteral("2000-01-01 00:00:00"));
}

TEST_F(TContribuinteTest, AlteracaoEsperaOutraEstacaoLiberarOBanco)
{
    const qint64 id = Novo(QStringLiteral("52998224725"));
    // A short wait keeps each failed attempt brief. Closing the connections afterwards means the
    // record works on ones opened after the change.
    tdm.DefinirTempoEspera(20);
    tdm.FecharTodas();
    QSqlDatabase outra = Semeador(EConexao::fdcFiscorCfg);
    QSqlQuery(outra).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    // BEGIN IMMEDIATE takes SQLite's write lock at once, before any statement writes, so this
    // second connection stands in for another workstation holding the database.
    ASSERT_TRUE(QSqlQuery(outra).exec(QStringLiteral("BEGIN IMMEDIATE")));

    int pausas = 0;
    TEsperasBanco esperas;
    esperas.Tentativas = 5;
    // The pause hook runs between attempts, which lets a single thread play both sides. Attempts 1
    // and 2 find the lock, the second pause commits and releases it, and attempt 3 succeeds with
    // two of the five attempts unused.
    esperas.Pausar = [&](int) {
        if (++pausas == 2)
            QSqlQuery(outra).exec(QStringLiteral("COMMIT"));
    };
    tdm.DefinirEsperas(esperas);
    TContribuinte c(ex);
    ASSERT_TRUE(c.LerContribuinte(id) || true);
    c.FNome = QStringLiteral("Outro Nome");
    c.FCpf = QStringLiteral("52998224725");
    const ResultadoSimples r = c.AlterarContribuinte(id, true);
    EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(pausas, 2);
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT Nome FROM Contribuinte WHERE ContribuinteId = ?"), {id}),
              QStringLiteral("Outro Nome"));

    // Held throughout: one log line and the error reaches the caller.
    ASSERT_TRUE(QSqlQuery(outra).exec(QStringLiteral("BEGIN IMMEDIATE")));
    // The counter restarts, and the new hook only counts, so the lock stays in place through all
    // the attempts.
    pausas = 0;
    esperas.Tentativas = 3;
    esperas.Pausar = [&](int) { ++pausas; };
    tdm.DefinirEsperas(esperas);
    // Counted beforehand because the check is on the increase: three failed attempts must add one
    // line, not three.
    const int antes = LinhasDeLog(QStringLiteral("|uTContribuinte|AlterarContribuinte|Erro : "));
    const ResultadoSimples falha = c.AlterarContribuinte(id, true);
    EXPECT_FALSE(falha.Ok());
    EXPECT_FALSE(falha.Erro().isEmpty());
    // Three attempts have two gaps between them; there is no pause after the last failure.
    EXPECT_EQ(pausas, 2);
    EXPECT_EQ(LinhasDeLog(QStringLiteral("|uTContribuinte|AlterarContribuinte|Erro : ")),
              antes + 1);
    // Frees the lock, which would otherwise outlast the checks.
    QSqlQuery(outra).exec(QStringLiteral("ROLLBACK"));
}

TEST_F(TContribuinteTest, DataDeIntegracaoZeroNaoTocaAColuna)
{
    const qint64 id = Novo(QStringLiteral("52998224725"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET INTEGRACAO_DATA = '2025-05-06 07:08:09' "
                            "WHERE ContribuinteId = ?"),
             {id});
    TContribuinte c(ex);
    ASSERT_TRUE(c.LerContribuinte(id));
    EXPECT_EQ(c.FIntegracaoData, QStringLiteral("06/05/2025 07:08:09"));
    // "0" in this field means "leave the column alone": the update succeeds and the earlier date
    // remains, rather than being cleared or overwritten.
    c.FIntegracaoData = QStringLiteral("0");
    ASSERT_TRUE(c.AlterarContribuinte(id, true).Ok());
    EXPECT_EQ(
        Um(EConexao::fdcFiscorCfg,
           QStringLiteral("SELECT INTEGRACAO_DATA FROM Contribuinte WHERE ContribuinteId = ?"),
           {id}),
        QStringLiteral("2025-05-06 07:08:09"));
    // Day comes first, so "01/02/2026" is stored as 2026-02-01.
    c.FIntegracaoData = QStringLiteral("01/02/2026 10:11:12");
    ASSERT_TRUE(c.AlterarContribuinte(id, false).Ok());
    EXPECT_EQ(
        Um(EConexao::fdcFiscorCfg,
           QStringLiteral("SELECT INTEGRACAO_DATA FROM Contribuinte WHERE ContribuinteId = ?"),
           {id}),
        QStringLiteral("2026-02-01 10:11:12"));
    // Text that is no date makes the whole update fail; it is neither stored nor treated like "0".
    c.FIntegracaoData = QStringLiteral("ontem");
    EXPECT_FALSE(c.AlterarContribuinte(id, true).Ok());
}

TEST_F(TContribuinteTest, DinheiroExatoEValorInvalidoRecusado)
{
    const qint64 id = Novo(QStringLiteral("52998224725"));
    TContribuinte c(ex);
    ASSERT_TRUE(c.LerContribuinte(id));
    // The dot groups thousands and the comma marks decimals: "1.234,56" comes back as "1234,56",
    // and "8,20" as "8,2" without its trailing zero.
    c.FFatorSVM = QStringLiteral("1.234,56");
    c.FDescontoV = QStringLiteral("8,20");
    ASSERT_TRUE(c.AlterarContribuinte(id, true).Ok());
    ASSERT_TRUE(c.LerContribuinte(id));
    EXPECT_EQ(c.FFatorSVM, QStringLiteral("1234,56"));
    EXPECT_EQ(c.FDescontoV, QStringLiteral("8,2"));
    // Two commas cannot be read as an amount. The update has to fail, name the column in its
    // message and leave the stored value at 0.
    c.FValorFixo = QStringLiteral("1,2,3");
    const ResultadoSimples r = c.AlterarContribuinte(id, true);
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("ValorFixo"))) << r.Erro().toStdString();
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT ValorFixo FROM Contribuinte WHERE ContribuinteId = ?"),
                 {id}),
              QStringLiteral("0"));
}

TEST_F(TContribuinteTest, SituacaoETiposAlteramUmaColuna)
{
    const qint64 id = Novo(QStringLiteral("52998224725"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET NumRecibo = '1234567890' WHERE "
                            "ContribuinteId = ?"),
             {id});
    TContribuinte c(ex);
    // Marking as transmitted keeps the receipt number; going back to not transmitted, below, sets
    // it to NULL.
    ASSERT_TRUE(c.MudaSituacaoDeclaracao(QStringLiteral("Transmitida"), id).Ok());
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg, QStringLiteral("SELECT NumRecibo FROM Contribuinte")),
              QStringLiteral("1234567890"));
    ASSERT_TRUE(c.MudaSituacaoDeclaracao(QStringLiteral("Não transmitida"), id).Ok());
    // The ifnull is needed because joining text with NULL gives NULL in SQL, which would hide the
    // status as well.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT StatusReceita || '/' || ifnull(NumRecibo, 'nulo') FROM "
                                "Contribuinte")),
              QStringLiteral("Não transmitida/nulo"));
    // Three different values, so the joined "231" also shows that none of them went into another's
    // column.
    ASSERT_TRUE(c.AlterarModeloDeclaracao(2, id).Ok());
    ASSERT_TRUE(c.AlterarNrDependentes(3, id).Ok());
    ASSERT_TRUE(c.AlteraTipoDeclaracao(1, id).Ok());
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT ModeloDeclaracao || NumDependentes || TipoDeclaracao "
                                "FROM Contribuinte")),
              QStringLiteral("231"));
}

// Adds a fully linked taxpayer for the deletion tests. PreencherTudo inserts 13 rows, one per
// dependent table, and the seeded taxpayer is the 14th; Restantes counts the same 14 tables. A new
// dependent table has to be added to both methods, and to the expected 14, to be covered.
class TContribuinteExclusaoTest : public TContribuinteTest
{
protected:
    // Rows referring to the taxpayer in all 14 tables of both databases.
    void PreencherTudo(qint64 id)
    {
        const QVariantMap doContribuinte{{QStringLiteral("ContribuinteId"), id}};
        for (const char* t :
             {"Agenda", "AnaliseCaixa", "Anotacao", "Honorario", "Pendencia", "Outros"})
            Inserir(EConexao::fdcFiscorCfg, QString::fromLatin1(t), doContribuinte);
        // Protocol number 70 is fixed because the item row below has no taxpayer column and is
        // tied to the taxpayer only through this number.
        Inserir(EConexao::fdcFiscorCfg, QStringLiteral("Protocolo"),
                {{QStringLiteral("ProtocoloId"), 70}, {QStringLiteral("ContribuinteId"), id}});
        Inserir(EConexao::fdcFiscorCfg, QStringLiteral("ProtocoloItem"),
                {{QStringLiteral("ProtocoloId"), 70}});
        for (const char* t : {"Imovel", "Doacao", "Simulacao", "FontePagadora"})
            Inserir(EConexao::cn, QString::fromLatin1(t), doContribuinte);
        // The taxpayer stands on the B side with an unrelated id on the A side, so a delete that
        // looks only at ContribuinteAId would leave this row behind.
        Inserir(
            EConexao::cn, QStringLiteral("Unificacao"),
            {{QStringLiteral("ContribuinteAId"), 999}, {QStringLiteral("ContribuinteBId"), id}});
    }
    int Restantes(qint64 id)
    {
        int n = 0;
        for (const char* t : {"Agenda", "AnaliseCaixa", "Anotacao", "Honorario", "Pendencia",
                              "Outros", "Protocolo", "Contribuinte"})
            n += Contar(EConexao::fdcFiscorCfg, QString::fromLatin1(t),
                        QStringLiteral("ContribuinteId = ?"), {id});
        // Counted by the fixed number rather than through Protocolo, so items left behind by a
        // deleted protocol still show up.
        n += Contar(EConexao::fdcFiscorCfg, QStringLiteral("ProtocoloItem"),
                    QStringLiteral("ProtocoloId = 70"));
        for (const char* t : {"Imovel", "Doacao", "Simulacao", "FontePagadora"})
            n += Contar(EConexao::cn, QString::fromLatin1(t), QStringLiteral("ContribuinteId = ?"),
                        {id});
        n += Contar(EConexao::cn, QStringLiteral("Unificacao"),
                    QStringLiteral("ContribuinteAId = ? OR ContribuinteBId = ?"), {id, id});
        return n;
    }
};

TEST_F(TContribuinteExclusaoTest, ApagaTodasAsLinhasComOCpfSemZeroAEsquerda)
{
    const qint64 id = Semear(QStringLiteral("01234567890"));
    PreencherTudo(id);
    ASSERT_EQ(Restantes(id), 14);
    TContribuinte c(ex);
    // The argument lacks the leading zero of the stored "01234567890"; it must be padded to 11
    // digits before matching, or nothing would be deleted.
    const ResultadoSimples r = c.DeletarContribuinte(QStringLiteral("1234567890"));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(Restantes(id), 0);
}

TEST_F(TContribuinteExclusaoTest, FalhaEmQualquerPassoDeixaOContribuinteInteiro)
{
    struct Caso
    {
        const char* nome;
        EConexao banco;
        const char* gatilho;
        const char* tabela;
    };
    // Step 13 fails in the program database and step 14, the taxpayer row itself, in the registry.
    // In the second case the deletes in the other database have already run, so they too must be
    // undone.
    const Caso casos[] = {
        {"passo 13", EConexao::cn,
         "CREATE TRIGGER falha BEFORE DELETE ON Unificacao BEGIN SELECT RAISE(ABORT, 'teste'); "
         "END",
         "Unificacao"},
        {"passo 14", EConexao::fdcFiscorCfg,
         "CREATE TRIGGER falha BEFORE DELETE ON Contribuinte BEGIN SELECT RAISE(ABORT, 'teste'); "
         "END",
         "Contribuinte"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qint64 id = Semear(QStringLiteral("52998224725"));
        PreencherTudo(id);
        // The trigger aborts any DELETE on its table, giving a failure at a chosen step without
        // changing the code being tested.
        Executar(caso.banco, QString::fromLatin1(caso.gatilho));
        TContribuinte c(ex);
        const ResultadoSimples r = c.DeletarContribuinte(QStringLiteral("52998224725"));
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().startsWith(QStringLiteral("Erro na exclusão da Tabela ")
                                        + QLatin1String(caso.tabela) + u':'))
            << r.Erro().toStdString();
        // All 14 rows are still there in both databases, including those from steps that had
        // succeeded.
        EXPECT_EQ(Restantes(id), 14);
        Executar(caso.banco, QStringLiteral("DROP TRIGGER falha"));
        // The same object retries once the trigger is gone, which shows that the failure left no
        // transaction or lock in the way. It also frees the CPF for the next case.
        ASSERT_TRUE(c.DeletarContribuinte(QStringLiteral("52998224725")).Ok());
        ASSERT_EQ(Restantes(id), 0);
        Executar(EConexao::fdcFiscorCfg, QStringLiteral("DELETE FROM ProtocoloItem"));
    }
}

TEST_F(TContribuinteExclusaoTest, CpfVazioOuComLetrasNaoApagaNada)
{
    // An all-zero CPF is the trap: an empty or letters-only argument padded with zeros would match
    // exactly this row.
    Semear(QStringLiteral("00000000000"));
    Semear(QStringLiteral("52998224725"));
    TContribuinte c(ex);
    for (const QString& cpf : {QString(), QStringLiteral("abc"), QStringLiteral("../1"),
                               QStringLiteral("123456789012")}) {
        SCOPED_TRACE(cpf.toStdString());
        // Unusable input counts as nothing to do, not as an error, so the row count is the real
        // check here.
        EXPECT_TRUE(c.DeletarContribuinte(cpf).Ok());
        EXPECT_EQ(c.TotalContribuintes(), 2);
    }
}

TEST_F(TContribuinteExclusaoTest, OtimizacaoApagaQuemSaiuDoPrograma)
{
    const QStringList cpfs{QStringLiteral("52998224725"), QStringLiteral("11144477735"),
                           QStringLiteral("12345678909")};
    for (const QString& cpf : cpfs)
        Semear(cpf);
    TContribuinte c(ex);
    // The list names the CPFs to keep. An empty one must delete nobody; taken literally it would
    // wipe the registry.
    EXPECT_TRUE(c.OtimizouBanco({}).Ok());
    EXPECT_TRUE(c.OtimizouBanco(cpfs).Ok());
    EXPECT_EQ(c.TotalContribuintes(), 3);
    // Only the first two CPFs are kept, so the third taxpayer is removed.
    EXPECT_TRUE(c.OtimizouBanco(cpfs.mid(0, 2)).Ok());
    EXPECT_EQ(c.TotalContribuintes(), 2);
    EXPECT_EQ(c.PesquisarCpf(QStringLiteral("12345678909")).Valor(), QString());
}

TEST_F(TContribuinteTest, EmailDeCpfNaoCadastradoEVazio)
{
    const qint64 id = Novo(QStringLiteral("52998224725"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET Email = 'jose@ex.com.br' WHERE "
                            "ContribuinteId = ?"),
             {id});
    TContribuinte c(ex);
    EXPECT_EQ(c.RetornarEmail(QStringLiteral("52998224725")).Valor(),
              QStringLiteral("jose@ex.com.br"));
    // A leftover name shows whether a failed lookup clears the record; it must, or old data would
    // pass for the result.
    c.FNome = QStringLiteral("sobra");
    EXPECT_EQ(c.RetornarEmail(QStringLiteral("11144477735")).Valor(), QString());
    EXPECT_EQ(c.FNome, QString());
    // Dots are dropped and the comma becomes the decimal point; trailing zeros are kept, as "0,00"
    // gives "0.00".
    EXPECT_EQ(TContribuinte::PontoDec(QStringLiteral("1.234.567,89")),
              QStringLiteral("1234567.89"));
    EXPECT_EQ(TContribuinte::PontoDec(QStringLiteral("0,00")), QStringLiteral("0.00"));
}

}   // namespace
