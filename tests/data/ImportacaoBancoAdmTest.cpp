// The move of the registry into the administration database: repeated CPFs become one
// taxpayer with every row pointing at it, empty names and notes and the dates arrive as the
// administration database wants them, only tables copied whole leave the yearly database, a
// second start changes nothing, and the install tidy-up never replaces the office's settings.

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>
#include <data/TBaseDados.h>
#include <data/Tdm.h>
#include <data/migracao/ImportacaoBancoAdm.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// A yearly database at the last version: taxpayer 2 repeats taxpayer 1's CPF without the
// leading blank, taxpayer 4 repeats taxpayer 3's with blanks around it.
const char* const LINHAS[] = {
    "INSERT INTO Grupo (GrupoId, Descricao, RepresentanteId) VALUES (1, 'Família', 2)",
    "INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome, GrupoId, PorcentagemDesconto, "
    "DataNascimento, INTEGRACAO_DATA, DataUltPublicacao) VALUES (1, ' 12345678901', '', 1, 0, "
    "julianday('1980-05-17 13:45:00'), '2024-03-01 10:20:30', julianday('2024-06-30 23:59:00'))",
    "INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome, PorcentagemDesconto) "
    "VALUES (2, '12345678901', 'Fulano Repetido', 0)",
    "INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome, PorcentagemDesconto) "
    "VALUES (3, '11144477735', 'Maria Silva', 0)",
    "INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome, PorcentagemDesconto) "
    "VALUES (4, ' 11144477735 ', 'Maria S.', 0)",
    "INSERT INTO Anotacao (ContribuinteId, Anotacao) VALUES (2, 'Trazer recibos')",
    "INSERT INTO Anotacao (ContribuinteId, Anotacao) VALUES (3, '')",
    "INSERT INTO Anotacao (ContribuinteId, Anotacao) VALUES (4, 'Mudou de endereço')",
    "INSERT INTO Historico (HistoricoId, Descricao) VALUES (1, 'Declaração entregue')",
    "INSERT INTO Pendencia (Descricao, ContribuinteId, DataAlvo) "
    "VALUES ('Informe do banco', 2, julianday('2024-04-10'))",
    "INSERT INTO Agenda (AgendaId, DataInicio, DataTermino, ContribuinteId, ResponsavelNome, "
    "ResponsavelTelefone, Observacoes) VALUES (1, julianday('2024-04-03 09:00'), "
    "julianday('2024-04-03 10:00'), 2, 'Ana', '1133334444', 'Trazer informes')",
    "INSERT INTO Protocolo (ProtocoloId, Data, Para, TotalItens, ContribuinteId, Assunto) "
    "VALUES (7, julianday('2024-04-01'), 'Fulano', 1, 2, 'Recibo')",
    "INSERT INTO ProtocoloItem (ProtocoloItemId, ProtocoloId, Numero, HistoricoId, Descricao) "
    "VALUES (1, 7, '001', 1, 'Recibo de entrega')",
    "INSERT INTO AnaliseCaixa (ContribuinteId, AnoBase, ResultSaldoCaixa, ResultMediaMensal, "
    "ResultValorOutros, ResultValorPerdaCapital, ResultValorOutrosPrejAtivRural, "
    "ResultValorOutrosTotal) VALUES (2, '2023', 1000.5, 83.37, 0, 0, 0, 0)",
    "INSERT INTO Outros (OutrosId, ContribuinteId, AnoBase, Descricao, Valor, TipoOutros) "
    "VALUES (1, 4, '2023', 'Venda de carro', 25000.0, 1)",
    "INSERT INTO Preco (PrecoId, ValorDeclaracaoBens) VALUES (1, 12.5)",
    "INSERT INTO PrecoGrupoContrib (PrecoGrupoContribId, Titulo) VALUES (1, 'Tabela 2024')",
    "INSERT INTO ParametrosSistema (Id, Nome) VALUES (1, 'Escritório Modelo')",
    // Rows of tables that stay in the yearly database.
    "INSERT INTO Honorario (HonorarioId, Data, Hora, _Situacao, ContribuinteId, Nome, Valor) "
    "VALUES (1, julianday('2024-05-02'), 0, 0, 2, 'Fulano', 350.0)",
    "INSERT INTO Imovel (ImovelId, ContribuinteId, TipoBemId, Discriminacao) "
    "VALUES (1, 4, 1, 'Casa na Rua das Flores, 10')",
};

// Everything a database holds, in a fixed order.
QString Despejo(const QSqlDatabase& db)
{
    QString r;
    QSqlQuery m(db);
    EXPECT_TRUE(m.exec(QStringLiteral("SELECT type, name, ifnull(sql, '') FROM sqlite_master "
                                      "ORDER BY type, name")));
    QStringList tabelas;
    while (m.next()) {
        r += m.value(1).toString() + QLatin1Char('\n') + m.value(2).toString() + QLatin1Char('\n');
        if (m.value(0).toString() == QLatin1String("table"))
            tabelas.append(m.value(1).toString());
    }
    for (const QString& t : std::as_const(tabelas)) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t)));
        while (q.next()) {
            r += t + QLatin1Char(':');
            for (int i = 0; i < q.record().count(); ++i)
                r += QLatin1Char('|')
                     + (q.isNull(i) ? QStringLiteral("<nulo>") : q.value(i).toString());
            r += QLatin1Char('\n');
        }
    }
    return r;
}

QByteArray Ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ImportacaoBancoAdmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
        TDialogosRoteirizados::Padrao().Limpar();
        raiz.CriarPasta(QStringLiteral("2025/Dados"));
        const ResultadoSimples r = tdm.CriarBancoAnual(tdm.CaminhoBanco(EConexao::cn));
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        ASSERT_TRUE(AtualizaEstrutura(tdm));
        ASSERT_TRUE(AtualizaEstrutura2(tdm));
        ASSERT_EQ(Um(EConexao::cn, QStringLiteral("SELECT VersaoBanco FROM Parametro")),
                  QStringLiteral("46"));
    }
    void TearDown() override { tdm.FecharTodas(); }

    void Executar(const QString& sql)
    {
        QSqlQuery q(tdm.Abrir(EConexao::cn).Valor());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << " " << q.lastError().text().toStdString();
    }
    void Linhas()
    {
        for (const char* sql : LINHAS)
            Executar(QString::fromUtf8(sql));
    }

    QStringList Consulta(EConexao c, const QString& sql)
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
    QString Um(EConexao c, const QString& sql) { return Consulta(c, sql).value(0); }
    QString Contagem(EConexao c, const QString& tabela)
    {
        return Um(c, QStringLiteral("SELECT count(*) FROM ") + tabela);
    }
    bool Existe(EConexao c, const QString& tabela)
    {
        return Um(c, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                    "AND name = '%1'")
                         .arg(tabela))
               == QLatin1String("1");
    }
    QString Log() const
    {
        QFile f(raiz.Em(QStringLiteral("2025/Log/FSC")
                        + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                        + QStringLiteral(".log")));
        return f.open(QIODevice::ReadOnly) ? DecodificarLog(f.readAll()) : QString();
    }

    void Mover(const TFalhaImportacao& falha = {})
    {
        const ResultadoSimples r = ImportaDadosBancoAdm(TExercicio(2025, &tdm), falha);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_EQ(tdm.ConexaoRegistro(), EConexao::fdcFiscorCfg);
    }

    // The checks of a complete move of LINHAS.
    void ConferirMovimento()
    {
        const EConexao adm = EConexao::fdcFiscorCfg;
        EXPECT_EQ(Consulta(adm, QStringLiteral(
                                    "SELECT ContribuinteId, Cpf, Nome, GrupoId, DataNascimento, "
                                    "INTEGRACAO_DATA, DataUltPublicacao FROM Contribuinte "
                                    "ORDER BY ContribuinteId")),
                  (QStringList{QStringLiteral("1|12345678901|12345678901|1|1980-05-17 00:00:00|"
                                              "2024-03-01 00:00:00|2024-06-30 00:00:00"),
                               QStringLiteral("3|11144477735|Maria Silva|NULL|NULL|NULL|NULL")}));
        EXPECT_EQ(Consulta(adm, QStringLiteral("SELECT ContribuinteId, Anotacao FROM Anotacao "
                                               "ORDER BY ContribuinteId")),
                  (QStringList{QStringLiteral("1|Trazer recibos"),
                               QString::fromUtf8("3|a\r\nMudou de endereço")}));
        // Every row of a repeated taxpayer points at the one kept.
        for (const char* t : {"Pendencia", "Agenda", "Protocolo", "AnaliseCaixa"}) {
            SCOPED_TRACE(t);
            EXPECT_EQ(
                Consulta(adm,
                         QStringLiteral("SELECT ContribuinteId FROM %1").arg(QLatin1String(t))),
                QStringList{QStringLiteral("1")});
        }
        EXPECT_EQ(Um(adm, QStringLiteral("SELECT ContribuinteId FROM Outros")),
                  QStringLiteral("3"));
        EXPECT_EQ(Um(adm, QStringLiteral("SELECT RepresentanteId FROM Grupo")),
                  QStringLiteral("1"));
        for (const char* t :
             {"Historico", "ProtocoloItem", "Preco", "PrecoGrupoContrib", "ParametrosSistema"}) {
            SCOPED_TRACE(t);
            EXPECT_EQ(Contagem(adm, QLatin1String(t)), QStringLiteral("1"));
        }
        EXPECT_EQ(Contagem(adm, QStringLiteral("Honorario")), QStringLiteral("0"));
        EXPECT_EQ(Um(adm, QStringLiteral("PRAGMA foreign_key_check")), QString());

        // The yearly database keeps the fees, the protocols and what is not registry; the rows
        // that stay point at the taxpayer kept.
        for (const char* t : {"Agenda", "Anotacao", "Contribuinte", "Contribuinte_Old", "Grupo",
                              "Pendencia", "Preco", "Outros", "ParametrosSistema", "Municipio"}) {
            SCOPED_TRACE(t);
            EXPECT_FALSE(Existe(EConexao::cn, QLatin1String(t)));
        }
        for (const char* t : {"Honorario", "Protocolo", "ProtocoloItem", "Imovel", "Parametro"}) {
            SCOPED_TRACE(t);
            EXPECT_TRUE(Existe(EConexao::cn, QLatin1String(t)));
        }
        EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT ContribuinteId FROM Honorario")),
                  QStringLiteral("1"));
        EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT ContribuinteId FROM Imovel")),
                  QStringLiteral("3"));
    }

    TRaizTemporaria raiz;
    Tdm tdm{EsperasSemPausa()};
};

TEST_F(ImportacaoBancoAdmTest, CpfsRepetidosViramUmContribuinteESegundaPartidaNaoMudaNada)
{
    Linhas();
    Mover();
    ConferirMovimento();
    EXPECT_TRUE(AtualizaEstruturaCFG(tdm));
    EXPECT_TRUE(Log().contains(QStringLiteral("CPF repetido")));

    // A second start finds the administration database made and changes neither database.
    const QString anual = Despejo(tdm.Abrir(EConexao::cn).Valor());
    const QString adm = Despejo(tdm.Abrir(EConexao::fdcFiscorCfg).Valor());
    tdm.FecharTodas();
    Mover();
    EXPECT_EQ(Despejo(tdm.Abrir(EConexao::cn).Valor()), anual);
    EXPECT_EQ(Despejo(tdm.Abrir(EConexao::fdcFiscorCfg).Valor()), adm);
}

// A date the move does not recognise sends the taxpayers through the row-by-row copy, which
// logs it: the outcome is the same move.
TEST_F(ImportacaoBancoAdmTest, DataNaoReconhecidaEhRegistradaEOMovimentoEhOMesmo)
{
    Linhas();
    Executar(QStringLiteral("UPDATE Contribuinte SET DataUltPublicacao = 'ontem' "
                            "WHERE ContribuinteId = 3"));
    Mover();
    ConferirMovimento();
    EXPECT_TRUE(Log().contains(QStringLiteral("Data não reconhecida não copiada: "
                                              "DataUltPublicacao")));
}

// A file that is there but holds no table (a start that stopped before the move, or a
// connection that made the file) is still a new administration database.
TEST_F(ImportacaoBancoAdmTest, ArquivoSemTabelasContaComoNovo)
{
    Linhas();
    raiz.CriarArquivo(QStringLiteral("Fiscor/FiscorAdm.adb"), QByteArray());
    Mover();
    ConferirMovimento();
}

// An error while copying the third table ends the copy: the first two tables move, that one
// and the later ones stay whole in the yearly database.
TEST_F(ImportacaoBancoAdmTest, FalhaNaTerceiraTabelaMantemElaEAsSeguintes)
{
    Linhas();
    ASSERT_EQ(TabelasImportacaoAdm().value(2), QStringLiteral("Grupo"));
    Mover([](const QString& t) {
        return t == QLatin1String("Grupo") ? QStringLiteral("Falha simulada") : QString();
    });
    const EConexao adm = EConexao::fdcFiscorCfg;
    EXPECT_EQ(Contagem(adm, QStringLiteral("Agenda")), QStringLiteral("1"));
    EXPECT_FALSE(Existe(EConexao::cn, QStringLiteral("Agenda")));
    EXPECT_FALSE(Existe(EConexao::cn, QStringLiteral("Bancos")));
    for (const QString& t : TabelasImportacaoAdm().mid(2)) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_TRUE(Existe(EConexao::cn, t));
        EXPECT_EQ(Contagem(adm, t), QStringLiteral("0"));
    }
    EXPECT_EQ(Contagem(EConexao::cn, QStringLiteral("Contribuinte")), QStringLiteral("4"));
    EXPECT_EQ(Contagem(EConexao::cn, QStringLiteral("Anotacao")), QStringLiteral("3"));
    EXPECT_TRUE(Log().contains(QStringLiteral("Falha simulada")));
}

// A row that the administration database refuses: that table is not copied at all and stays
// in the yearly database with all its rows; the others move.
TEST_F(ImportacaoBancoAdmTest, LinhaRecusadaMantemATabelaInteiraNoBancoDoAno)
{
    Linhas();
    // An appointment without notes, as an older build could leave it.
    Executar(QStringLiteral("ALTER TABLE Agenda RENAME TO AgendaAntiga"));
    Executar(QStringLiteral("CREATE TABLE Agenda (AgendaId INTEGER PRIMARY KEY NOT NULL, "
                            "DataInicio REAL NOT NULL, DataTermino REAL NOT NULL, "
                            "ContribuinteId INTEGER NOT NULL, ResponsavelNome TEXT NOT NULL, "
                            "ResponsavelTelefone TEXT NOT NULL, Observacoes TEXT, "
                            "LocalCompromisso TEXT)"));
    Executar(QStringLiteral("INSERT INTO Agenda SELECT * FROM AgendaAntiga"));
    Executar(QStringLiteral("DROP TABLE AgendaAntiga"));
    Executar(QStringLiteral("INSERT INTO Agenda (AgendaId, DataInicio, DataTermino, "
                            "ContribuinteId, ResponsavelNome, ResponsavelTelefone) VALUES "
                            "(2, julianday('2024-04-04 09:00'), julianday('2024-04-04 10:00'), "
                            "3, 'Ana', '1133334444')"));
    // A yearly database without protocols moves everything else.
    Executar(QStringLiteral("DROP TABLE ProtocoloItem"));
    Executar(QStringLiteral("DROP TABLE Protocolo"));

    Mover();
    EXPECT_EQ(Contagem(EConexao::fdcFiscorCfg, QStringLiteral("Agenda")), QStringLiteral("0"));
    EXPECT_EQ(Contagem(EConexao::cn, QStringLiteral("Agenda")), QStringLiteral("2"));
    EXPECT_EQ(Contagem(EConexao::fdcFiscorCfg, QStringLiteral("Contribuinte")),
              QStringLiteral("2"));
    EXPECT_EQ(Contagem(EConexao::fdcFiscorCfg, QStringLiteral("Pendencia")), QStringLiteral("1"));
    EXPECT_FALSE(Existe(EConexao::cn, QStringLiteral("Contribuinte")));
    EXPECT_FALSE(Existe(EConexao::cn, QStringLiteral("Pendencia")));
    const QString log = Log();
    EXPECT_TRUE(log.contains(QStringLiteral("Linha da tabela Agenda n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("AgendaId=2")));
}

TEST_F(ImportacaoBancoAdmTest, SemBancoDoAnoNadaEhMovido)
{
    tdm.FecharTodas();
    QFile::remove(tdm.CaminhoBanco(EConexao::cn));
    const ResultadoSimples r = ImportaDadosBancoAdm(TExercicio(2025, &tdm));
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(tdm.ConexaoRegistro(), EConexao::cn);
    // The administration database is still new for the next start.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg, QStringLiteral("SELECT count(*) FROM sqlite_master")),
              QStringLiteral("0"));
}

// An installation of the XML era: its stores are migrated into the new yearly database at
// start-up, the upgrade chain runs, and the move then carries every migrated pending item,
// note, price and appointment into the administration database.
TEST_F(ImportacaoBancoAdmTest, MigracaoLegadaChegaInteiraAoBancoDeAdministracao)
{
    tdm.FecharTodas();
    QFile::remove(tdm.CaminhoBanco(EConexao::cn));
    const QString fixture = QStringLiteral(FISCOR_TEST_DATA "/migracao-xml");
    QDirIterator it(fixture, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString origem = it.next();
        raiz.CriarArquivo(QStringLiteral("2025/") + QDir(fixture).relativeFilePath(origem),
                          Ler(origem));
    }
    {
        TBaseDados base(TExercicio(2025, &tdm), QStringLiteral("ana"), QStringLiteral("ESTACAO1"));
        ASSERT_TRUE(base.VerificarBaseDados()) << base.ErroDescricao().toStdString();
    }
    ASSERT_TRUE(AtualizaEstrutura(tdm));
    ASSERT_TRUE(AtualizaEstrutura2(tdm));

    const QStringList tabelas = {"Pendencia", "Anotacao", "Preco", "Agenda"};
    QHash<QString, QStringList> colunas, antes;
    for (const QString& t : tabelas) {
        SCOPED_TRACE(t.toStdString());
        colunas[t] = Consulta(EConexao::cn, QStringLiteral("SELECT name FROM pragma_table_info("
                                                           "'%1') ORDER BY cid")
                                                .arg(t));
        // An empty note arrives as "a".
        const QString lista = colunas[t]
                                  .join(QStringLiteral(", "))
                                  .replace(QStringLiteral("Anotacao,"),
                                           QStringLiteral("CASE WHEN ifnull(Anotacao, '') = '' "
                                                          "THEN 'a' ELSE Anotacao END,"));
        antes[t] = Consulta(EConexao::cn,
                            QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(lista, t));
        EXPECT_FALSE(antes[t].isEmpty());
    }
    Mover();
    for (const QString& t : tabelas) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(
            Consulta(EConexao::fdcFiscorCfg, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                                 .arg(colunas[t].join(QStringLiteral(", ")), t)),
            antes[t]);
        EXPECT_FALSE(Existe(EConexao::cn, t));
    }
}

// A donation that names a municipality keeps the municipalities (and the states they point at)
// in the yearly database, and the log says which rows hold them; everything else moves.
TEST_F(ImportacaoBancoAdmTest, MunicipioReferenciadoPorDoacaoFicaComOMotivoNoLog)
{
    Linhas();
    if (Contagem(EConexao::cn, QStringLiteral("UnidadeFederacao")) == QLatin1String("0"))
        Executar(QStringLiteral("INSERT INTO UnidadeFederacao (UnidadeFederacaoId, Sigla, Nome) "
                                "VALUES (26, 'SP', 'São Paulo')"));
    if (Contagem(EConexao::cn, QStringLiteral("Municipio")) == QLatin1String("0"))
        Executar(QStringLiteral("INSERT INTO Municipio (MunicipioId, Codigo, Nome, "
                                "UnidadeFederacaoId) VALUES (7107, '7107', 'São Paulo', "
                                "(SELECT min(UnidadeFederacaoId) FROM UnidadeFederacao))"));
    const QString municipios = Contagem(EConexao::cn, QStringLiteral("Municipio"));
    Executar(QStringLiteral("INSERT INTO Doacao (ContribuinteId, Codigo, ValorPago, MunicipioId) "
                            "VALUES (3, '80', 100.0, (SELECT min(MunicipioId) FROM Municipio))"));
    Mover();
    EXPECT_TRUE(Existe(EConexao::cn, QStringLiteral("Municipio")));
    EXPECT_EQ(Contagem(EConexao::cn, QStringLiteral("Municipio")), municipios);
    EXPECT_TRUE(Existe(EConexao::cn, QStringLiteral("UnidadeFederacao")));
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("PRAGMA foreign_key_check")), QString());
    for (const char* t : {"Agenda", "Contribuinte", "Contribuinte_Old", "Pendencia", "Outros"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(Existe(EConexao::cn, QLatin1String(t)));
    }
    const QString log = Log();
    EXPECT_TRUE(log.contains(QStringLiteral("Tabela Municipio mantida no banco do ano: ainda é "
                                            "referenciada")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("1 registro(s) da tabela Doacao (MunicipioId) a "
                                            "referenciam")));
}

namespace {

// The first line where two dumps differ, both sides ("" when they are equal).
// The moments written in the history of changes are left out: they tell when, not what.
std::string PrimeiraDiferenca(const QString& obtido, const QString& esperado)
{
    static const QRegularExpression momento(
        QStringLiteral("^(HistLog:.*)\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"),
        QRegularExpression::MultilineOption);
    const QStringList a =
        QString(obtido).replace(momento, QStringLiteral("\\1<momento>")).split(QLatin1Char('\n'));
    const QStringList b = QString(esperado)
                              .replace(momento, QStringLiteral("\\1<momento>"))
                              .split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i))
            return QStringLiteral("linha %1: obtido \"%2\", esperado \"%3\"")
                .arg(i + 1)
                .arg(a.value(i), b.value(i))
                .toStdString();
    }
    return {};
}

// Copies a database file with its journal companions (or removes them where the source has none).
void CopiarBanco(const QString& de, const QString& para)
{
    for (const char* sufixo : {"", "-wal", "-shm"}) {
        const QString a = de + QLatin1String(sufixo);
        const QString b = para + QLatin1String(sufixo);
        QFile::remove(b);
        if (QFileInfo::exists(a)) {
            ASSERT_TRUE(QFile::copy(a, b)) << b.toStdString();
        }
    }
}

}   // namespace

// A move stopped after the administration database was committed and before the yearly one was
// cleaned: the next start drops what the administration database holds in full, as the move would
// have, and keeps a table that holds a row the administration database does not have.
TEST_F(ImportacaoBancoAdmTest, LimpezaInterrompidaEhRetomadaNaPartidaSeguinte)
{
    for (const bool alterada : {false, true}) {
        SCOPED_TRACE(alterada ? "linha alterada depois da cópia" : "tabelas como copiadas");
        tdm.FecharTodas();
        const QString anual = tdm.CaminhoBanco(EConexao::cn);
        const QString adm = Tdm::CaminhoBancoAdm();
        for (const char* sufixo : {"", "-wal", "-shm"}) {
            QFile::remove(adm + QLatin1String(sufixo));
            QFile::remove(anual + QLatin1String(sufixo));
        }
        const ResultadoSimples criado = tdm.CriarBancoAnual(anual);
        ASSERT_TRUE(criado.Ok()) << criado.Erro().toStdString();
        ASSERT_TRUE(AtualizaEstrutura(tdm));
        ASSERT_TRUE(AtualizaEstrutura2(tdm));
        Linhas();
        tdm.FecharTodas();
        const QString antes = raiz.Em(QStringLiteral("antes.adb"));
        CopiarBanco(anual, antes);

        Mover();
        tdm.FecharTodas();
        // As if the program had stopped right after the copy: the yearly file as it was.
        CopiarBanco(antes, anual);
        if (alterada)
            Executar(QStringLiteral("UPDATE Pendencia SET Descricao = 'Outra' WHERE "
                                    "ContribuinteId = 2"));
        ASSERT_TRUE(Existe(EConexao::cn, QStringLiteral("Contribuinte")));
        tdm.FecharTodas();

        Mover();
        EXPECT_TRUE(Log().contains(QStringLiteral("Limpeza do banco do ano retomada")));
        if (!alterada) {
            ConferirMovimento();
        } else {
            EXPECT_TRUE(Existe(EConexao::cn, QStringLiteral("Pendencia")));
            EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT Descricao FROM Pendencia")),
                      QStringLiteral("Outra"));
            EXPECT_FALSE(Existe(EConexao::cn, QStringLiteral("Contribuinte")));
            EXPECT_FALSE(Existe(EConexao::cn, QStringLiteral("Agenda")));
            EXPECT_TRUE(Log().contains(QStringLiteral("Pendencia (1 linha(s) fora do banco de "
                                                      "administração)")));
        }
        // Taken up once: a further start changes nothing.
        const QString anualDepois = Despejo(tdm.Abrir(EConexao::cn).Valor());
        tdm.FecharTodas();
        Mover();
        EXPECT_EQ(Despejo(tdm.Abrir(EConexao::cn).Valor()), anualDepois);
        tdm.FecharTodas();
        QFile::remove(antes);
    }
}

// The child process of the test below: one start's move, announced on its output just before
// it begins. Outside that test it does nothing.
TEST(ImportacaoBancoAdmFilho, Mover)
{
    if (qEnvironmentVariableIsEmpty("FISCOR_TESTE_FILHO_MOVIMENTO"))
        GTEST_SKIP() << "só como processo filho do teste de interrupção";
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
    Tdm tdm{EsperasSemPausa()};
    std::fputs("movendo\n", stdout);
    std::fflush(stdout);
    const ResultadoSimples r = ImportaDadosBancoAdm(TExercicio(2025, &tdm));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    tdm.FecharTodas();
}

// The move killed at random points, a few dozen times: after the next start both databases are
// exactly as after a move that was never interrupted (every row in the administration database,
// no registry table left in the yearly one), and no file of the move is left behind.
TEST_F(ImportacaoBancoAdmTest, MovimentoInterrompidoAoAcasoTerminaNaPartidaSeguinte)
{
    Linhas();
    // An office large enough for the move to take a while.
    Executar(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 800) "
        "INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome, PorcentagemDesconto) "
        "SELECT 100 + i, CASE WHEN i % 100 = 0 THEN ' ' ELSE '' END "
        "|| printf('%011d', 20000000000 + i - (i % 100 = 0)), 'Contribuinte ' || i, 0 FROM n"));
    Executar(QStringLiteral(
        "INSERT INTO Pendencia (Descricao, ContribuinteId, DataAlvo) "
        "SELECT 'Informe ' || ContribuinteId, ContribuinteId, julianday('2024-04-10') "
        "FROM Contribuinte WHERE ContribuinteId > 100"));
    Executar(QStringLiteral("INSERT INTO Anotacao (ContribuinteId, Anotacao) "
                            "SELECT ContribuinteId, 'Nota ' || ContribuinteId FROM Contribuinte "
                            "WHERE ContribuinteId > 100"));
    tdm.FecharTodas();
    const QString anual = tdm.CaminhoBanco(EConexao::cn);
    const QString adm = Tdm::CaminhoBancoAdm();
    const QString modelo = raiz.Em(QStringLiteral("modelo.adb"));
    ASSERT_TRUE(QFile::copy(anual, modelo));
    const auto restaurar = [&] {
        for (const char* sufixo : {"", "-wal", "-shm"}) {
            QFile::remove(anual + QLatin1String(sufixo));
            QFile::remove(adm + QLatin1String(sufixo));
        }
        return QFile::copy(modelo, anual);
    };

    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FISCOR_TESTE_FILHO_MOVIMENTO"), QStringLiteral("1"));
    // Starts the child and waits until the move begins; the time since then.
    const auto iniciar = [&](QProcess& filho, QElapsedTimer& relogio) {
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::SeparateChannels);
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ImportacaoBancoAdmFilho.Mover")});
        if (!filho.waitForStarted(30000))
            return false;
        for (;;) {
            while (!filho.canReadLine()) {
                if (!filho.waitForReadyRead(60000))
                    return false;
            }
            if (filho.readLine().startsWith("movendo")) {
                relogio.start();
                return true;
            }
        }
    };

    // The move once, whole: how long it takes and what it leaves.
    ASSERT_TRUE(restaurar());
    qint64 duracao = 0;
    {
        QProcess filho;
        QElapsedTimer relogio;
        ASSERT_TRUE(iniciar(filho, relogio));
        ASSERT_TRUE(filho.waitForFinished(120000));
        duracao = relogio.elapsed();
        ASSERT_EQ(filho.exitCode(), 0) << filho.readAllStandardOutput().toStdString();
    }
    const QString esperadoAnual = Despejo(tdm.Abrir(EConexao::cn).Valor());
    const QString esperadoAdm = Despejo(tdm.Abrir(EConexao::fdcFiscorCfg).Valor());
    ASSERT_TRUE(esperadoAdm.contains(QStringLiteral("Contribuinte 799")));
    tdm.FecharTodas();
    const auto arquivos = [&] {
        return QDir(QFileInfo(anual).path()).entryList(QDir::Files, QDir::Name)
               + QDir(QFileInfo(adm).path()).entryList(QDir::Files, QDir::Name);
    };
    const QStringList esperadoArquivos = arquivos();

    const quint32 semente = QRandomGenerator::global()->generate();
    SCOPED_TRACE(
        QStringLiteral("semente %1, movimento de %2 ms").arg(semente).arg(duracao).toStdString());
    QRandomGenerator acaso(semente);
    for (int vez = 0; vez < 30; ++vez) {
        const qint64 espera = acaso.bounded(duracao + 1);
        SCOPED_TRACE(
            QStringLiteral("vez %1, morto depois de %2 ms").arg(vez).arg(espera).toStdString());
        ASSERT_TRUE(restaurar());
        {
            QProcess filho;
            QElapsedTimer relogio;
            ASSERT_TRUE(iniciar(filho, relogio));
            QThread::msleep(static_cast<unsigned long>(espera));
            filho.kill();
            ASSERT_TRUE(filho.waitForFinished(30000));
        }
        // The next start, a program of its own.
        {
            QProcess filho;
            QElapsedTimer relogio;
            ASSERT_TRUE(iniciar(filho, relogio));
            ASSERT_TRUE(filho.waitForFinished(120000));
            ASSERT_EQ(filho.exitCode(), 0) << filho.readAllStandardOutput().toStdString();
        }
        EXPECT_EQ(
            PrimeiraDiferenca(Despejo(tdm.Abrir(EConexao::fdcFiscorCfg).Valor()), esperadoAdm),
            std::string());
        EXPECT_EQ(PrimeiraDiferenca(Despejo(tdm.Abrir(EConexao::cn).Valor()), esperadoAnual),
                  std::string());
        tdm.FecharTodas();
        EXPECT_EQ(arquivos(), esperadoArquivos);
        if (HasFailure())
            break;
    }
}

// The Windows tidy-up of the exercise-2025 folder, run on a temporary root.
TEST(OrganizaDiretorios, MoveOsArquivosSemTrocarAConfiguracaoDoEscritorio)
{
    TRaizTemporaria raiz;
#ifndef Q_OS_WIN
    raiz.CriarArquivo(QStringLiteral("2025/Leiame.txt"), "novo");
    ASSERT_TRUE(OrganizaDiretorios().Ok());
    EXPECT_TRUE(QFileInfo::exists(raiz.Em(QStringLiteral("2025/Leiame.txt"))));
#endif
    const struct
    {
        const char* arquivo;
        QByteArray conteudo;
    } arquivos[] = {
        {"2025/Fiscor.exe", "exe"},
        {"2025/FiscorV25.exe", "exe"},
        {"2025/Fiscorv10.jar", "jar"},
        {"2025/FiscorCFG.ini", "[ano]"},
        {"FiscorCFG.ini", "[escritorio]"},
        {"2025/Leiame.txt", "novo"},
        {"Leiame.txt", "antigo"},
        {"2025/Dados/Fiscor.adb", "db"},
        {"2025/Dados/Fiscor.adb-wal", "wal"},
        {"2025/Dados/fiscor.adb-journal", "j"},
        {"2025/Dados/Logo.png", "png"},
        {"2025/Dados/Carta.rtf", "rtf"},
        {"2025/Dados/Recibo.docx", "docx"},
    };
    for (const auto& a : arquivos)
        raiz.CriarArquivo(QString::fromLatin1(a.arquivo), a.conteudo);
    ASSERT_TRUE(detail::OrganizaDiretoriosEm(raiz.Caminho()).Ok());

    const auto lista = [&raiz](const QString& rel) {
        return QDir(raiz.Em(rel)).entryList(QDir::Files, QDir::Name);
    };
    EXPECT_EQ(lista(QStringLiteral("2025")), (QStringList{"FiscorCFG.ini", "Fiscorv10.jar"}));
    EXPECT_EQ(Ler(raiz.Em(QStringLiteral("FiscorCFG.ini"))), QByteArray("[escritorio]"));
    EXPECT_EQ(Ler(raiz.Em(QStringLiteral("Leiame.txt"))), QByteArray("novo"));
    EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("Fiscor.exe"))));
    EXPECT_EQ(lista(QStringLiteral("2025/Dados")),
              (QStringList{"Fiscor.adb", "Fiscor.adb-wal", "Logo.png", "fiscor.adb-journal"}));
    EXPECT_EQ(lista(QStringLiteral("Modelos")), (QStringList{"Carta.rtf", "Recibo.docx"}));
    // A second run has nothing left to do.
    EXPECT_TRUE(detail::OrganizaDiretoriosEm(raiz.Caminho()).Ok());
}

}   // namespace
