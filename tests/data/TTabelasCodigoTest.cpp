// Code-table look-ups on a yearly database made by the creation script, with the tables that
// later upgrades add made here.

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <common/ModeloAno.h>
#include <common/RotinasTexto.h>
#include <common/ServicosDeclaracao.h>
#include <data/InstalarDados.h>
#include <data/TExercicio.h>
#include <data/TTabelasCodigo.h>
#include <data/Tdm.h>

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks the code-table look-ups of TTabelasCodigo against a yearly database that Tdm creates
// afresh for each test. The exercise ex carries the year and a pointer to the module, and both the
// look-ups and the Executar helper reach the database through it. Some tests read the rows that
// creation puts in; others first place their own through Executar. The results follow one pattern:
// a code that matches nothing is a success with an empty or zero value, while a database that
// cannot answer is an error with a message.
class TTabelasCodigoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The year's folder is made before the database that goes inside it.
        raiz.CriarPasta(QStringLiteral("2025/Dados"));
        const ResultadoSimples criado = modulo.CriarBancoAnual(ex.CaminhoBanco());
        ASSERT_TRUE(criado.Ok()) << criado.Erro().toStdString();
    }
    // Connections are closed while the fixture's members still exist.
    void TearDown() override { modulo.FecharTodas(); }

    // Runs one statement to prepare data. A failed ASSERT here leaves just this helper, so the
    // calling test still goes on to its own checks.
    void Executar(const QString& sql)
    {
        Resultado<QSqlDatabase> banco = ex.AbrirBanco();
        ASSERT_TRUE(banco.Ok()) << banco.Erro().toStdString();
        QSqlQuery q(banco.Valor());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": "
                                 << q.lastError().text().toStdString();
    }

    // The order of these three members matters: they are destroyed in reverse, so ex goes before
    // the module it points to, and the module goes before the folder with its files.
    TRaizTemporaria raiz;
    Tdm modulo{EsperasSemPausa()};
    const TExercicio ex{2025, &modulo};
};

TEST_F(TTabelasCodigoTest, MunicipiosDeSaoPauloEmOrdemDeNome)
{
    const Resultado<QStringList> r = TTabelasCodigo::CarregaMunicipio(ex, QStringLiteral("SP"));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    const QStringList& nomes = r.Valor();
    // A fatal check, because first() and last() below need a list that is not empty.
    ASSERT_EQ(nomes.size(), 645);
    EXPECT_EQ(nomes.first(), QStringLiteral("Adamantina"));
    EXPECT_EQ(nomes.last(), QStringLiteral("Zacarias"));
    EXPECT_TRUE(nomes.contains(QStringLiteral("São Paulo")));
    // Accented initials sit among the plain ones.
    EXPECT_LT(nomes.indexOf(QStringLiteral("Águas de Lindóia")),
              nomes.indexOf(QStringLiteral("Alambari")));
    // The order is judged with accents and case removed. "Águas de Lindóia" compares as "Aguas"
    // and so comes before "Alambari"; by raw character codes, Á would sort after Z and this check
    // would fail.
    EXPECT_TRUE(std::is_sorted(nomes.begin(), nomes.end(), [](const QString& a, const QString& b) {
        return QString::compare(RemoverAcentuacao(a), RemoverAcentuacao(b), Qt::CaseInsensitive)
               < 0;
    }));
}

TEST_F(TTabelasCodigoTest, SiglaDesconhecidaDaListaVazia)
{
    // The state must match exactly: lower case, a null string and a lone first letter find
    // nothing. The last entry would make the condition true if it were pasted into the statement,
    // so its empty list shows that the text is compared as a plain value.
    for (const QString& sigla : {QStringLiteral("XX"), QStringLiteral("sp"), QString(),
                                 QStringLiteral("S"), QStringLiteral("SP' OR '1'='1")}) {
        SCOPED_TRACE(sigla.toStdString());
        const auto r = TTabelasCodigo::CarregaMunicipio(ex, sigla);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_TRUE(r.Valor().isEmpty());
    }
}

TEST_F(TTabelasCodigoTest, EstadosEmOrdemDeSigla)
{
    const auto r = TTabelasCodigo::CarregaUF(ex);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // Indexes start at zero, so with 27 states SP at 25 is the last but one and TO, at 26, closes
    // the list.
    ASSERT_EQ(r.Valor().size(), 27);
    EXPECT_EQ(r.Valor().first(), QStringLiteral("AC"));
    EXPECT_EQ(r.Valor().at(25), QStringLiteral("SP"));
    EXPECT_EQ(r.Valor().last(), QStringLiteral("TO"));
}

TEST_F(TTabelasCodigoTest, PesquisaMunicipioSoComONomeExato)
{
    const auto achado =
        TTabelasCodigo::PesquisaMunicipio(ex, QStringLiteral("SP"), QStringLiteral("São Paulo"));
    ASSERT_TRUE(achado.Ok()) << achado.Erro().toStdString();
    // A positive id marks a match; the misses below return 0.
    EXPECT_GT(achado.Valor().MunicipioId, 0);
    EXPECT_EQ(achado.Valor().Codigo, QStringLiteral("7107"));
    EXPECT_EQ(achado.Valor().Nome, QStringLiteral("São Paulo"));

    struct Caso
    {
        const char* nome;
        const char16_t* sigla;
        const char16_t* municipio;
    };
    // Each row differs from a stored pair in one respect: a missing accent, letter case, the
    // state, a trailing blank, an added accent. They fix that this search does no folding, unlike
    // the ordering of the municipality list.
    const Caso casos[] = {
        {"sem acento", u"SP", u"Sao Paulo"},     {"outra caixa", u"SP", u"SÃO PAULO"},
        {"outro estado", u"RJ", u"São Paulo"},   {"com brancos", u"SP", u"São Paulo "},
        {"acento a mais", u"SP", u"Adamantiná"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = TTabelasCodigo::PesquisaMunicipio(ex, QString::fromUtf16(c.sigla),
                                                         QString::fromUtf16(c.municipio));
        // A miss is a successful answer, so callers have to look at the id and not just at Ok().
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_EQ(r.Valor().MunicipioId, 0);
        // Qt compares a null and an empty QString as equal, so this holds for either.
        EXPECT_EQ(r.Valor().Codigo, QString());
        EXPECT_EQ(r.Valor().Nome, QString());
    }
}

TEST_F(TTabelasCodigoTest, DescricoesPorCodigo)
{
    struct Caso
    {
        const char* nome;
        // The description look-ups share this signature, which lets one loop run different
        // routines through a function pointer.
        Resultado<QString> (*rotina)(const TExercicio&, const QString&);
        const char* codigo;
        const char16_t* esperado;
    };
    // Codes must match whole. "7" is the last digit of 7107 and "1" the last of 11, yet both give
    // an empty text, in contrast to the main-occupation look-up, which accepts an ending.
    const Caso casos[] = {
        {"municipio", TTabelasCodigo::LerMunicipio, "7107", u"São Paulo"},
        {"municipio desconhecido", TTabelasCodigo::LerMunicipio, "7", u""},
        {"natureza", TTabelasCodigo::LerNaturezaOcupacao, "11",
         u"Profissional liberal ou autônomo sem vínculo de emprego"},
        {"natureza de um caractere", TTabelasCodigo::LerNaturezaOcupacao, "1", u""},
        {"bem rural", TTabelasCodigo::LerDescricaoBemRural, "11",
         u"Prédios, galpões, estábulos, mangueiras, currais, aviários, comportas e canais, "
         u"açudes e barragens."},
        {"bem desconhecido", TTabelasCodigo::LerDescricaoBem, "00", u""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = c.rotina(ex, QString::fromLatin1(c.codigo));
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_EQ(r.Valor(), QString::fromUtf16(c.esperado));
    }
    // Confirms that the look-up for goods does find rows, as its case in the table above covers
    // just an unknown code.
    const auto bem = TTabelasCodigo::LerDescricaoBem(ex, QStringLiteral("11"));
    ASSERT_TRUE(bem.Ok());
    EXPECT_FALSE(bem.Valor().isEmpty());

    const auto naturezas = TTabelasCodigo::CarregaNatOcupacao(ex);
    ASSERT_TRUE(naturezas.Ok()) << naturezas.Erro().toStdString();
    // Entries join code and description as "01 - ...", and the code 01 comes first.
    ASSERT_EQ(naturezas.Valor().size(), 22);
    EXPECT_EQ(naturezas.Valor().first(),
              QStringLiteral("01 - Empregado de empresa privada, exceto de inst. financeiras"));
}

TEST_F(TTabelasCodigoTest, OcupacaoPrincipalPeloFimDoCodigo)
{
    // Emptied first so that the three rows below are the only candidates.
    Executar(QStringLiteral("DELETE FROM OcupacaoPrincipal2"));
    Executar(QStringLiteral("INSERT INTO OcupacaoPrincipal2 (OcupacaoPrincipal2Id, Codigo, "
                            "Descricao) VALUES (1, '110', 'Primeira'), (2, '210', 'Segunda'), "
                            "(3, '10', 'Exata')"));
    // All three codes end in "10". The answer comes from the first row, '110', even though the
    // third row holds exactly '10', so an exact code gets no preference.
    EXPECT_EQ(TTabelasCodigo::LerOcupacaoPrincipal(ex, QStringLiteral("10")).Valor(),
              QStringLiteral("Primeira"));
    // Just '210' ends in these three digits, so a longer code narrows the match to the second row.
    EXPECT_EQ(TTabelasCodigo::LerOcupacaoPrincipal(ex, QStringLiteral("210")).Valor(),
              QStringLiteral("Segunda"));
    EXPECT_EQ(TTabelasCodigo::LerOcupacaoPrincipal(ex, QStringLiteral("99")).Valor(), QString());
}

TEST_F(TTabelasCodigoTest, BensDoLeiauteDeDoisCodigos)
{
    // IF NOT EXISTS lets this run whether or not the creation script already made the table; the
    // deletes further down then clear any rows it came with.
    Executar(QStringLiteral("CREATE TABLE IF NOT EXISTS GrupoTipoBem22 (GrupoTipoBem22Id "
                            "INTEGER PRIMARY KEY NOT NULL, Codigo TEXT NOT NULL, "
                            "Descricao TEXT NOT NULL)"));
    Executar(QStringLiteral("CREATE TABLE IF NOT EXISTS TipoBem22 (TipoBem22Id INTEGER PRIMARY "
                            "KEY NOT NULL, CodGrupoTipoId INTEGER NOT NULL, Codigo TEXT NOT NULL, "
                            "Descricao TEXT NOT NULL, AnoAnt CHAR(2))"));
    // Types go before groups because they refer to them through CodGrupoTipoId.
    Executar(QStringLiteral("DELETE FROM TipoBem22"));
    Executar(QStringLiteral("DELETE FROM GrupoTipoBem22"));
    Executar(QStringLiteral("INSERT INTO GrupoTipoBem22 VALUES (1, '01', 'Bens imóveis'), "
                            "(2, '03', 'Participações societárias')"));
    // The values are id, group id, code, description and AnoAnt. The third row belongs to group 2,
    // whose code is '03', and has '01' as its own code and '31' in AnoAnt, so it can be reached in
    // two ways.
    Executar(QStringLiteral("INSERT INTO TipoBem22 VALUES (1, 1, '11', 'Apartamento', '11'), "
                            "(2, 1, '13', 'Terreno', '13'), (3, 2, '01', 'Ações', '31'), "
                            "(4, 1, '47', 'Outro imóvel', '47')"));
    struct Caso
    {
        const char* nome;
        const char* codigo;
        const char* grupo;
        const char* campo;
        const char16_t* esperado;
    };
    // With no field named, the answer is the description. Code and group together find a row: "01"
    // in "03" gives Ações. With no group, the code is looked up in AnoAnt, so "31" gives Ações
    // too. Code 47 has a row described as "Outro imóvel" but answers "47", while 80, which has no
    // row, answers empty. A named field returns that column, and CodigoGrp returns the group's
    // code. An unknown field, or a field asked for without a group, gives an empty text and not an
    // error.
    const Caso casos[] = {
        {"codigo e grupo", "11", "01", "", u"Apartamento"},
        {"grupo de outro codigo", "01", "03", "", u"Ações"},
        {"codigo antigo sem grupo", "31", "", "", u"Ações"},
        {"nenhuma linha", "99", "01", "", u""},
        {"codigo que responde a si mesmo", "47", "01", "", u"47"},
        {"codigo proprio sem linha", "80", "01", "", u""},
        {"campo da linha", "13", "01", "AnoAnt", u"13"},
        {"campo do grupo", "13", "01", "CodigoGrp", u"01"},
        {"campo inexistente", "13", "01", "NaoExiste", u""},
        {"campo sem grupo", "11", "", "DESCRICAO", u""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = TTabelasCodigo::LerDescricaoBem22(ex, QString::fromLatin1(c.codigo),
                                                         QString::fromLatin1(c.grupo),
                                                         QString::fromLatin1(c.campo));
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_EQ(r.Valor(), QString::fromUtf16(c.esperado));
    }
}

TEST_F(TTabelasCodigoTest, ErroDoBancoVoltaComOComando)
{
    // Without the table the query itself fails, which is a different outcome from a query that
    // finds no row.
    Executar(QStringLiteral("DROP TABLE IF EXISTS TipoBem22"));
    const auto r = TTabelasCodigo::LerDescricaoBem22(
        ex, QStringLiteral("11"), QStringLiteral("01"), QStringLiteral("AnoAnt"));
    ASSERT_FALSE(r.Ok());
    // The message starts with the requested field and the statement, and the database's own text
    // follows " Erro: ".
    EXPECT_TRUE(r.Erro().startsWith(QStringLiteral("Field:AnoAnt  Sql:SELECT")))
        << r.Erro().toStdString();
    EXPECT_TRUE(r.Erro().contains(QStringLiteral(" Erro: ")));
}

TEST_F(TTabelasCodigoTest, GruposEGrupoDoContribuinte)
{
    // The names mix case and accents on purpose. Sorted by raw character codes they would run
    // Família Souza, Zeladoria, amigos, Élite; the expected list ignores both differences.
    Executar(QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (1, 'Zeladoria'), "
                            "(2, 'Élite'), (3, 'amigos'), (4, 'Família Souza')"));
    // The second taxpayer has a NULL group, to tell "no group" apart from "no such taxpayer".
    Executar(QStringLiteral("INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome, "
                            "PorcentagemDesconto, GrupoId) VALUES "
                            "(1, '529.982.247-25', 'Maria', 0, 4), "
                            "(2, '111.444.777-35', 'João', 0, NULL)"));
    const auto grupos = TTabelasCodigo::CarregaGrupo(ex);
    ASSERT_TRUE(grupos.Ok()) << grupos.Erro().toStdString();
    EXPECT_EQ(grupos.Valor(),
              (QStringList{QStringLiteral("amigos"), QStringLiteral("Élite"),
                           QStringLiteral("Família Souza"), QStringLiteral("Zeladoria")}));
    EXPECT_EQ(TTabelasCodigo::getDescricaoGrupoContribuinte(ex, QStringLiteral("529.982.247-25"))
                  .Valor(),
              QStringLiteral("Família Souza"));
    // A taxpayer without a group gives an empty text, not an error.
    EXPECT_EQ(TTabelasCodigo::getDescricaoGrupoContribuinte(ex, QStringLiteral("111.444.777-35"))
                  .Valor(),
              QString());
    // The CPF is compared in the punctuated form in which it is stored, so the bare digits find
    // nobody.
    EXPECT_EQ(
        TTabelasCodigo::getDescricaoGrupoContribuinte(ex, QStringLiteral("52998224725")).Valor(),
        QString());
}

TEST_F(TTabelasCodigoTest, Unificacoes)
{
    // SQLite has no IF NOT EXISTS for ADD COLUMN, so this statement relies on the creation script
    // making Unificacao without a Tipo column.
    Executar(QStringLiteral("ALTER TABLE Unificacao ADD COLUMN Tipo TEXT"));
    Executar(QStringLiteral("CREATE TABLE IF NOT EXISTS SeparacaoDependente ("
                            "SeparacaoDependenteId INTEGER PRIMARY KEY NOT NULL, "
                            "UnificacaoId INTEGER, CPF TEXT)"));
    // A1 is the first party in rows 1 and 2, and just row 2 has Unificada set to 1. A2 appears in
    // row 3 alone, where Unificada is 0.
    Executar(QStringLiteral(
        "INSERT INTO Unificacao (UnificacaoId, ContribuinteAId, CpfA, NomeA, ContribuinteBId, "
        "CpfB, NomeB, Data, Hora, Unificada, Tipo) VALUES "
        "(1, 1, 'A1', 'a', 2, 'B1', 'b', 0, 0, 0, '1'), "
        "(2, 1, 'A1', 'a', 3, 'B2', 'b', 0, 0, 1, '2'), "
        "(3, 4, 'A2', 'a', 5, 'B3', 'b', 0, 0, 0, '1')"));
    // Dependant D1 is recorded twice, first under unification 3 and then under 2; D2 is recorded
    // once and D3 not at all.
    Executar(QStringLiteral("INSERT INTO SeparacaoDependente VALUES (1, 3, 'D1'), (2, 2, 'D1'), "
                            "(3, 2, 'D2')"));

    EXPECT_EQ(TTabelasCodigo::SimulacaoContribuintePrincipal(ex, QStringLiteral("A1")).Valor(),
              QStringLiteral("2"));
    // With no row where Unificada is 1, the answer is the text "0" and not an empty string.
    EXPECT_EQ(TTabelasCodigo::SimulacaoContribuintePrincipal(ex, QStringLiteral("A2")).Valor(),
              QStringLiteral("0"));
    // Being the second party is not enough: the row with B2 has Unificada 1, while the row with B1
    // has 0.
    EXPECT_TRUE(TTabelasCodigo::UnificacaoContribuinteB(ex, QStringLiteral("B2")).Valor());
    EXPECT_FALSE(TTabelasCodigo::UnificacaoContribuinteB(ex, QStringLiteral("B1")).Valor());
    EXPECT_TRUE(TTabelasCodigo::DependenteSeparado(ex, QStringLiteral("D1")).Valor());
    EXPECT_TRUE(TTabelasCodigo::DependenteSeparado(ex, QStringLiteral("D2")).Valor());
    EXPECT_FALSE(TTabelasCodigo::DependenteSeparado(ex, QStringLiteral("D3")).Valor());
    // Of the two records for D1, the answer comes from the one with unification 3; an unknown
    // dependant gives 0.
    EXPECT_EQ(TTabelasCodigo::getUnificacaoIdDepSeparado(ex, QStringLiteral("D1")).Valor(), 3);
    EXPECT_EQ(TTabelasCodigo::getUnificacaoIdDepSeparado(ex, QStringLiteral("D3")).Valor(), 0);
}

TEST_F(TTabelasCodigoTest, LeitorDeMunicipioDaDeclaracao)
{
    // The start-up's service answers for the model's exercise.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
    TServicosTeste servicos;
    // The lambda builds an exercise when it is called and captures the fixture, so the fixture has
    // to be alive whenever the installed service is used.
    InstalarDados(servicos, [this] { return TExercicio(2025, &modulo); });
    // The leading :: picks the free function, which takes just a code, and not the member of
    // TTabelasCodigo that also needs an exercise.
    EXPECT_EQ(::LerMunicipio(QStringLiteral("7107")).Valor(), QStringLiteral("São Paulo"));
    EXPECT_EQ(::LerMunicipio(QStringLiteral("0000")).Valor(), QString());
    // A database error is not an unknown code: it reaches the caller with its message.
    modulo.ApontarRegistroParaAdministracao();
    // Nothing created an administration database in this test's folder, so a code that was found a
    // moment ago now ends in an error.
    const Resultado<QString> falha = ::LerMunicipio(QStringLiteral("7107"));
    ASSERT_FALSE(falha.Ok());
    EXPECT_FALSE(falha.Erro().isEmpty());
}

TEST_F(TTabelasCodigoTest, EstadosEMunicipiosSeguemORegistroParaAAdministracao)
{
    // After the registry moves, states, municipalities and groups come from the administration
    // database (missing here); the yearly tables stay where they are.
    modulo.ApontarRegistroParaAdministracao();
    EXPECT_FALSE(TTabelasCodigo::CarregaUF(ex).Ok());
    EXPECT_FALSE(TTabelasCodigo::CarregaMunicipio(ex, QStringLiteral("SP")).Ok());
    EXPECT_FALSE(TTabelasCodigo::CarregaGrupo(ex).Ok());
    // Uses the same ex as the failing calls above, which shows that the yearly database itself can
    // still be opened.
    EXPECT_TRUE(TTabelasCodigo::CarregaNatOcupacao(ex).Ok());
}

TEST(TTabelasCodigoSemBanco, FaltaDoBancoVoltaComoErro)
{
    TRaizTemporaria raiz;
    // Built without a module pointer, unlike the fixture's ex.
    const TExercicio ex(2025);
    EXPECT_FALSE(TTabelasCodigo::CarregaUF(ex).Ok());   // no data module yet
    Tdm modulo{EsperasSemPausa()};
    // A module exists by now, but no database was made in this folder, so the look-up still has to
    // return an error with a message.
    const auto r = TTabelasCodigo::CarregaUF(ex);
    ASSERT_FALSE(r.Ok());
    EXPECT_FALSE(r.Erro().isEmpty());
    EXPECT_FALSE(TTabelasCodigo::LerMunicipio(ex, QStringLiteral("7107")).Ok());
}

}   // namespace
