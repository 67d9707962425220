// The audit rules: dependants, alimony beneficiaries, assets and medical expenses, with the
// exercise of the audited declaration and unreadable input that never stops the audit.

#include "AuditoriaTeste.h"

#include <controls/VariantePrograma.h>
#include <data/TParametros.h>

#include <QSqlQuery>

#include <functional>

namespace {

// The audit texts hold U+00A0 at fixed places. An ordinary space looks the same in a failure
// printout but does not compare equal, so the expected texts are joined with this constant.
const QString NBSP = QString(QChar(0x00A0));
// Closing sentence for one missing item. The asset with two gaps ends in a plural wording, which
// is written out in its own case in BensPorGrupoECodigo.
const QString MALHA =
    QStringLiteral("A ausência dessa informação pode expor a declaração a Malha Fina da RFB.");
const QString MUNICIPAL = QStringLiteral("Não existe") + NBSP
                          + QStringLiteral("Inscrição Municipal informada") + NBSP
                          + QStringLiteral("em Bens e Direitos.");
const QString MATRICULA =
    QStringLiteral("Não existe") + NBSP
    + QStringLiteral("Matricula do Imóvel Informado, ou Nome do Cartório está em branco") + NBSP
    + QStringLiteral("no Programa do IRPF, em Bens e Direitos.");
const QString CPF_DEP = QStringLiteral("Para Dependente o preenchimento do CPF é obrigatório, "
                                       "conforme consta no manual do IRPF - Dependentes.");

// Holds the last audit run, so that a test can read its counters after it has looked at the
// findings.
class AuditoriaRegrasTest : public TAuditoriaTeste
{
protected:
    // Runs a new audit over d and returns its findings. Income defaults to Valor() and the options
    // to those of the base fixture, so a test passes only what its rule depends on.
    std::vector<TInconsistencia> Auditar(const TDeclaracao& d, Valor renda = Valor(),
                                         TOpcoesAuditoria o = Opcoes())
    {
        // Each call replaces the audit before it, so FAuditoria's counters and exercise describe
        // the latest call only.
        FAuditoria = std::make_unique<TAuditoriaDeclaracao>(FExercicio, d, renda, o);
        FAuditoria->Executar();
        return FAuditoria->Inconsistencias();
    }
    std::unique_ptr<TAuditoriaDeclaracao> FAuditoria;
};

// One dependant and the finding expected for it. The mensagem field is a short key, "cpf" or
// "nasc", which the test turns into the full text.
struct CasoDependente
{
    const char* codigo;
    const char* cpf;
    const char* nascimento;
    const char* mensagem;   // nullptr: no finding
};

TEST_F(AuditoriaRegrasTest, DependentesPorCodigoIdadeECpf)
{
    // In exercise 2025 a dependant born in 2017 (2025 - 2017 = 8) needs a CPF and one born in 2018
    // (7) does not. Code 27 goes without one even at 25. A CPF holding only its mask counts as
    // blank. A blank or unreadable birth date gives the birth date finding alone, although the CPF
    // is empty too, since no age can be worked out. The code "xx" yields nothing and does not stop
    // the audit.
    const CasoDependente casos[] = {
        {"21", "", "01/01/2017", "cpf"},
        {"21", "", "31/12/2018", nullptr},
        {"27", "", "01/01/2000", nullptr},
        {"41", "", "01/01/2000", "cpf"},
        {"51", " .   .   -  ", "01/01/2000", "cpf"},
        {"22", "123.456.789-09", "01/01/2000", nullptr},
        {"21", "", "  /  /    ", "nasc"},
        {"21", "", "01/01/abcd", "nasc"},
        {"xx", "", "01/01/2000", nullptr},
    };
    for (const CasoDependente& c : casos) {
        // Puts the code and birth date of the row into each failure message, because all rows
        // share the same expectations.
        SCOPED_TRACE(std::string(c.codigo) + " " + c.nascimento);
        TDeclaracao d;
        Exercicio(d, QStringLiteral("2025"));
        // The name goes in with spaces around it, and the finding must bring it back trimmed.
        Dependente(d, QString::fromLatin1(c.codigo), QStringLiteral("  Ana Teste  "),
                   QString::fromLatin1(c.cpf), QString::fromLatin1(c.nascimento));
        const auto achados = Auditar(d);
        if (!c.mensagem) {
            EXPECT_TRUE(achados.empty());
            continue;
        }
        // ASSERT rather than EXPECT: with an empty list the access to achados[0] below would be
        // out of range.
        ASSERT_EQ(achados.size(), 1u);
        const TInconsistencia& f = achados[0];
        EXPECT_EQ(f.Tipo, TTipoInconsistencia::tiDependente);
        // The finding carries the dependant's own code as a number, so "21" becomes 21. Alimony
        // beneficiaries differ in this, as the next test shows.
        EXPECT_EQ(f.Codigo, QString::fromLatin1(c.codigo).toInt());
        EXPECT_EQ(f.Nome, QStringLiteral("Ana Teste"));
        EXPECT_EQ(f.LinhasMensagem, 2);
        EXPECT_EQ(f.Mensagem, QString::fromLatin1(c.mensagem) == QStringLiteral("cpf")
                                  ? CPF_DEP
                                  : QStringLiteral("Data de Nascimento do dependente não foi "
                                                   "informada."));
    }
}

// Four beneficiaries and two findings. Bruno has neither date nor CPF and gets only the birth date
// message. Carla (2025 - 2009 = 16) needs a CPF, Davi (2025 - 2010 = 15) does not, and Eva has
// one.
TEST_F(AuditoriaRegrasTest, AlimentandosSempreComCodigoDois)
{
    TDeclaracao d;
    Exercicio(d, QStringLiteral("2025"));
    Alimentando(d, QStringLiteral("Bruno Teste"), QString(), QString());
    Alimentando(d, QStringLiteral("Carla Teste"), QString(), QStringLiteral("10/05/2009"));
    Alimentando(d, QStringLiteral("Davi Teste"), QString(), QStringLiteral("10/05/2010"));
    Alimentando(d, QStringLiteral("Eva Teste"), QStringLiteral("529.982.247-25"),
                QStringLiteral("10/05/2000"));
    const auto achados = Auditar(d);
    ASSERT_EQ(achados.size(), 2u);
    // Findings keep the order of entry, so Bruno comes before Carla.
    EXPECT_EQ(achados[0].Mensagem,
              QStringLiteral("Data de Nascimento do alimentando não foi informada."));
    EXPECT_EQ(achados[1].Mensagem,
              QStringLiteral("Para Alimentando o preenchimento do CPF é obrigatório, conforme "
                             "consta no manual do IRPF - Alimentandos."));
    for (const auto& f : achados) {
        EXPECT_EQ(f.Tipo, TTipoInconsistencia::tiAlimentando);
        // Bruno is the first entry and Carla the second, yet both findings carry 2: the code is
        // fixed and is not a position.
        EXPECT_EQ(f.Codigo, 2);
        EXPECT_EQ(f.LinhasMensagem, 2);
    }
}

// Ages follow the exercise written in the declaration: 2021 - 2013 = 8 reports Ana and 2021 - 2014
// = 7 spares Bia. Counted from 2025, Bia would be 11 and would be reported as well.
TEST_F(AuditoriaRegrasTest, DeclaracaoAntigaJulgaIdadePeloProprioExercicio)
{
    TDeclaracao d;
    Exercicio(d, QStringLiteral("2021"));
    Dependente(d, QStringLiteral("21"), QStringLiteral("Ana"), QString(),
               QStringLiteral("01/01/2013"));
    Dependente(d, QStringLiteral("21"), QStringLiteral("Bia"), QString(),
               QStringLiteral("01/01/2014"));
    const auto achados = Auditar(d);
    ASSERT_EQ(achados.size(), 1u);
    EXPECT_EQ(achados[0].Nome, QStringLiteral("Ana"));
    EXPECT_EQ(FAuditoria->Exercicio(), 2021);

    // A declaration that names no exercise falls back to the one of the context passed in, here
    // 2025.
    TDeclaracao semAno;
    EXPECT_EQ(TAuditoriaDeclaracao::ExercicioDeclaracao(FExercicio, semAno), 2025);
}

// One asset with the outcome expected of it. An asset can be examined without giving a finding, so
// examinado is kept apart from mensagem and is compared with the audit's counter.
struct CasoBem
{
    const char* grupo;
    const char* codigo;
    const char* registroBem;
    const char* registrado;
    const char* matricula;
    const char* cartorio;
    // A function rather than a finished text, so that each message is put together when its row is
    // tested. Several of them capture the local q by reference and must be called while it is
    // alive.
    std::function<QString()> mensagem;   // empty text: no finding
    // Expected LinhasMensagem: 3 for the municipal text, 4 for the property registry text or a
    // vehicle, 5 when both property texts are joined.
    int linhas;
    bool examinado;
};

TEST_F(AuditoriaRegrasTest, BensPorGrupoECodigo)
{
    // Paragraphs of an asset message are parted by two carriage returns, with no line feed.
    const QString q = QStringLiteral("\r\r");
    // Group 01 needs a municipal registration, and a registered property also needs both its
    // registry number and its office. "N" and the unreadable "xyz" count as not registered, so
    // only the municipal text appears; "S" and "true" count as registered. A blank such as " " is
    // missing data. Codes wrapped in single quotes are still recognised. In group 02 the codes 01,
    // 02 and 03 each have their own text. The pairs 01/19, 02/04 and 03/01 are not examined at
    // all.
    const CasoBem casos[] = {
        {"01", "11", "", "N", "", "", [&] { return MUNICIPAL + q + MALHA; }, 3, true},
        {"01", "11", "", "xyz", "", "", [&] { return MUNICIPAL + q + MALHA; }, 3, true},
        {"01", "12", " ", "S", "", "",
         [&] {
             // With both items missing the two texts are joined into one finding, and the closing
             // sentence turns plural.
             return MUNICIPAL + q + MATRICULA + q
                    + QStringLiteral("A ausência dessas informações pode expor a declaração a "
                                     "Malha Fina da RFB.");
         },
         5, true},
        {"01", "13", "123", "true", "55", "", [&] { return MATRICULA + q + MALHA; }, 4, true},
        {"01", "13", "123", "1", "55", "Cartório", [] { return QString(); }, 0, true},
        {"01", "02", "", "S", "55", "Cartório", [&] { return MUNICIPAL + q + MALHA; }, 3, true},
        {"'01'", "'18'", "9", "n", "", "", [] { return QString(); }, 0, true},
        {"01", "19", "", "", "", "", [] { return QString(); }, 0, false},
        {"02", "01", "", "", "", "",
         [&] {
             return QStringLiteral("Não existe") + NBSP
                    + QStringLiteral("Número de Renavam Informado no Programa do IRPF, em Bens e "
                                     "Direitos.")
                    + q + MALHA;
         },
         4, true},
        {"02", "02", "", "", "", "",
         [&] {
             return QStringLiteral("Não existe") + NBSP
                    + QStringLiteral("Número de Registro de Aeronave Informado") + NBSP
                    + QStringLiteral("no Programa do IRPF, em Bens e Direitos.") + q + MALHA;
         },
         4, true},
        {"02", "03", "", "", "", "",
         [&] {
             return QStringLiteral("Não existe") + NBSP + QStringLiteral("Número de Registro de")
                    + NBSP + QStringLiteral("Embarcação Informado") + NBSP
                    + QStringLiteral("no Programa do IRPF, em Bens e Direitos.") + q + MALHA;
         },
         4, true},
        {"02", "01", "ABC123", "", "", "", [] { return QString(); }, 0, true},
        {"02", "04", "", "", "", "", [] { return QString(); }, 0, false},
        {"03", "01", "", "", "", "", [] { return QString(); }, 0, false},
    };
    for (const CasoBem& c : casos) {
        SCOPED_TRACE(std::string(c.grupo) + "/" + c.codigo + " " + c.registrado);
        TDeclaracao d;
        Exercicio(d, QStringLiteral("2025"));
        // An asset outside the examined groups goes first. The tested one is then second in the
        // declaration, which separates its position (2) from the number of examined assets (1).
        Bem(d, QStringLiteral("99"), QStringLiteral("99"), QString());
        Bem(d, QString::fromLatin1(c.grupo), QString::fromLatin1(c.codigo),
            QString::fromLatin1(c.registroBem), QString::fromLatin1(c.registrado),
            QString::fromLatin1(c.matricula), QString::fromLatin1(c.cartorio),
            QStringLiteral("  Imóvel da rua A  "));
        const auto achados = Auditar(d);
        // Compared before the early continue, so that rows without a finding still show whether
        // the asset was examined and found complete or was passed over.
        EXPECT_EQ(FAuditoria->QtdBensConsistidos(), c.examinado ? 1 : 0);
        const QString msg = c.mensagem();
        if (msg.isEmpty()) {
            EXPECT_TRUE(achados.empty());
            continue;
        }
        ASSERT_EQ(achados.size(), 1u);
        EXPECT_EQ(achados[0].Tipo, TTipoInconsistencia::tiBem);
        // The code of an asset finding is its place in the declaration counted from 1. The skipped
        // 99/99 asset counts as a place.
        EXPECT_EQ(achados[0].Codigo, 2);
        EXPECT_EQ(achados[0].Descricao, QStringLiteral("Imóvel da rua A"));
        EXPECT_EQ(achados[0].Mensagem, msg);
        EXPECT_EQ(achados[0].LinhasMensagem, c.linhas);
    }
}

// Asset findings are named after their type in the database table, looked up by group and code
// together.
TEST_F(AuditoriaRegrasTest, NomeDoBemVemDaTabelaDeTipos)
{
    TDeclaracao d;
    Bem(d, QStringLiteral("01"), QStringLiteral("11"), QString());
    Bem(d, QStringLiteral("02"), QStringLiteral("01"), QString());
    const auto achados = Auditar(d);
    ASSERT_EQ(achados.size(), 2u);
    EXPECT_EQ(achados[0].Nome, QStringLiteral("Apartamento"));
    EXPECT_FALSE(achados[1].Nome.isEmpty());
    // An unknown pair gives an empty text and no error, so an odd code cannot stop the audit.
    EXPECT_EQ(TAuditoriaDeclaracao::ConsultarTipoBem22(FExercicio, QStringLiteral("07"),
                                                       QStringLiteral("77")),
              QString());
}

// A code to look up and the description expected back. Both are read as UTF-8 because the
// descriptions carry accents.
struct CasoTipoBem
{
    const char* codigo;
    const char* descricao;
};

// Covers the lookup by a single code, then shows which of the two tables names a finding under
// each program variant.
TEST_F(AuditoriaRegrasTest, Programa2019ConsultaATabelaAntigaDeTiposDeBem)
{
    {
        // The inner block destroys this query before the test closes the connection further down.
        // Qt wants no live query on a connection that is being closed.
        QSqlQuery q(FTdm.Abrir(EConexao::cn).Valor());
        // Three rows that try the cutting of the description: one without a final point, one of a
        // single character and one that is empty.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO TipoBem (TipoBemId, Codigo, Descricao) "
                                          "VALUES (90, '88', 'Bem sem ponto'), "
                                          "(91, '87', 'X'), (92, '86', '')")));
    }
    // The lookup drops the last character whatever it is: 'Bem sem ponto' comes back as "Bem sem
    // pont", 'X' as an empty text, and the empty description stays empty. Codes must match
    // exactly, so "1", " 11" and "11 " find nothing. A code with quotes inside is compared as
    // plain text and matches no row.
    const CasoTipoBem casos[] = {
        {"11", "Apartamento"},
        {"01", "Prédio residencial"},
        {"99", "Outros bens e direitos"},
        {"88", "Bem sem pont"},
        {"87", ""},
        {"86", ""},
        {"1", ""},
        {" 11", ""},
        {"11 ", ""},
        {"77", ""},
        {"", ""},
        {"11' OR '1'='1", ""},
    };
    // An empty declaration is enough here, since the lookup reads only the type table.
    TDeclaracao vazia;
    TAuditoriaDeclaracao auditoria(FExercicio, vazia, Valor(), Opcoes());
    for (const CasoTipoBem& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(auditoria.ConsultarTipoBem(QString::fromUtf8(c.codigo)),
                  QString::fromUtf8(c.descricao));
    }
    // The kept query survives a closing of the yearly connection.
    FTdm.Fechar(EConexao::cn);
    // Code 12 was not asked for above, so the answer cannot be left over from an earlier lookup.
    EXPECT_EQ(auditoria.ConsultarTipoBem(QStringLiteral("12")), QStringLiteral("Casa"));

    // The finding's name: the current build reads the two-code table within the group, the
    // 2019 program the old table by the code alone.
    TDeclaracao d;
    // Code 01 exists in both tables with different meanings, which is what tells the variants
    // apart. The 01/11 asset is named "Apartamento" by either table and serves as the control.
    Bem(d, QStringLiteral("02"), QStringLiteral("01"), QString());
    Bem(d, QStringLiteral("01"), QStringLiteral("11"), QString());
    const QString atual = TAuditoriaDeclaracao::ConsultarTipoBem22(
        FExercicio, QStringLiteral("02"), QStringLiteral("01"));
    // Guards for the loop below: if the current name were empty or equal to the old one, the two
    // variants would not be told apart.
    ASSERT_FALSE(atual.isEmpty());
    ASSERT_NE(atual, QStringLiteral("Prédio residencial"));
    const struct
    {
        bool programa2019;
        QString veiculo;
    } programas[] = {{false, atual}, {true, QStringLiteral("Prédio residencial")}};
    for (const auto& p : programas) {
        SCOPED_TRACE(p.programa2019);
        // Installed before Auditar, which builds a new audit each time, so each round runs under
        // its own variant.
        FServicos.Instalar(std::make_shared<TVariantePrograma>(TVariantePrograma{p.programa2019}));
        const auto achados = Auditar(d);
        ASSERT_EQ(achados.size(), 2u);
        EXPECT_EQ(achados[0].Nome, p.veiculo);
        EXPECT_EQ(achados[1].Nome, QStringLiteral("Apartamento"));
    }
    // Releases the last audit inside the test body, while the declaration it was built from still
    // exists.
    FAuditoria.reset();
}

// One payment against an income and a percentage. The examinados field is the expected count of
// payments looked at, which is separate from whether a finding results.
struct CasoMedico
{
    const char* renda;
    const char* codigo;
    const char* valor;
    int percentual;
    bool achado;
    int examinados;
};

TEST_F(AuditoriaRegrasTest, DespesasMedicasEmCentavosExatos)
{
    // The limit is inclusive: 29% of 10,000 is 2,900.00, which is reported, while 2,899.99 is not.
    // Code 15 is not a medical one and is not even counted. With zero income 100,00 is reported,
    // but a total of zero is not, even at 0%, where it equals the limit. The unreadable "abc" adds
    // nothing to the total and still counts as examined.
    const CasoMedico casos[] = {
        {"10000", "10", "2.900,00", 29, true, 1},  {"10000", "10", "2.899,99", 29, false, 1},
        {"10000", "15", "5.000,00", 29, false, 0}, {"10000", "21", "2.900,00", 29, true, 1},
        {"0", "09", "100,00", 29, true, 1},        {"0", "09", "0,00", 0, false, 1},
        {"10000", "09", "abc", 0, false, 1},       {"10000", "09", "10.000,00", 100, true, 1},
    };
    for (const CasoMedico& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.valor);
        TDeclaracao d;
        Pagamento(d, QString::fromLatin1(c.codigo), QString::fromLatin1(c.valor));
        TOpcoesAuditoria o = Opcoes();
        // Only the percentage is changed; the other options stay as the fixture gives them.
        o.PercentualDespMedicas = c.percentual;
        // The income must be readable Brazilian text, because value() is taken without a check.
        const auto achados = Auditar(d, Valor::DeTextoBR(QString::fromLatin1(c.renda)).value(), o);
        EXPECT_EQ(FAuditoria->QtdDespConsistidas(), c.examinados);
        ASSERT_EQ(achados.size(), c.achado ? 1u : 0u);
        if (!c.achado)
            continue;
        const TInconsistencia& f = achados[0];
        EXPECT_EQ(f.Tipo, TTipoInconsistencia::tiDespMedica);
        EXPECT_EQ(f.Codigo, 1);
        EXPECT_EQ(f.Nome, QStringLiteral("Despesas Médicas"));
        // The medical message has two parts joined by '#', the sign at which the window and the
        // report break it into lines.
        const QStringList partes = f.Mensagem.split(QLatin1Char('#'));
        ASSERT_EQ(partes.size(), 2);
        // Only %1 is a placeholder; the second percent sign is printed, so 29 gives "29%".
        EXPECT_EQ(partes[0], QStringLiteral("O valor das despesas médicas no Brasil, ultrapassou "
                                            "o correspondente a %1% dos rendimentos tributáveis.")
                                 .arg(c.percentual));
        EXPECT_TRUE(partes[1].endsWith(QStringLiteral("processamento da declaração") + NBSP
                                       + QStringLiteral("pela") + NBSP + QStringLiteral("RFB.")));
    }
}

// Parameters arrive as text. Spaces around a number are accepted, so " 8 " gives 8, while text
// that is no number is replaced by the default, here 20.
TEST_F(AuditoriaRegrasTest, ParametrosIlegiveisTomamValorFresco)
{
    TParametrosCaixa caixa;
    caixa.FIdadeMinimaCpfDependente = QStringLiteral(" 8 ");
    caixa.FIdadeMinimaCpfAlimentado = QStringLiteral("16");
    caixa.FPercentualdespesasMedicas = QStringLiteral("abc");
    const TOpcoesAuditoria o = TOpcoesAuditoria::DeParametros(caixa);
    EXPECT_EQ(o.IdadeMinimaDependente, 8);
    EXPECT_EQ(o.IdadeMinimaAlimentando, 16);
    EXPECT_EQ(o.PercentualDespMedicas, 20);
    // The replaced value leaves one log line that names its parameter.
    EXPECT_EQ(LinhasLog(QStringLiteral("PercentualdespesasMedicas")).size(), 1);
    // The two readable ages leave no trace in the log, not even the one padded with spaces.
    EXPECT_TRUE(LinhasLog(QStringLiteral("IdadeMinimaCpf")).isEmpty());
}

// A second Executar starts again from an empty list and zeroed counters: three findings, not six,
// and one examined asset, not two.
TEST_F(AuditoriaRegrasTest, NovaExecucaoRefazALista)
{
    TDeclaracao d;
    // Filled in as dependant, asset, payment, while the findings are expected with the asset
    // first. The order therefore comes from the audit and not from how the declaration was filled
    // in.
    Dependente(d, QStringLiteral("21"), QStringLiteral("Ana"), QString(), QString());
    Bem(d, QStringLiteral("01"), QStringLiteral("11"), QString());
    // With no income even 1,00 is above the limit, so this payment is sure to give the third
    // finding.
    Pagamento(d, QStringLiteral("10"), QStringLiteral("1,00"));
    // Built by hand because Auditar makes a new object at each call, which would hide anything
    // left over from the first run.
    TAuditoriaDeclaracao a(FExercicio, d, Valor(), Opcoes());
    a.Executar();
    a.Executar();
    EXPECT_EQ(a.Inconsistencias().size(), 3u);
    EXPECT_EQ(a.QtdBensConsistidos(), 1);
    EXPECT_EQ(a.QtdDespConsistidas(), 1);
    // Order of the families: assets, dependants, medical.
    EXPECT_EQ(a.Inconsistencias()[0].Tipo, TTipoInconsistencia::tiBem);
    // Blank in both birth date and CPF, Ana gives a single finding, so the medical one sits at
    // index 2.
    EXPECT_EQ(a.Inconsistencias()[1].Tipo, TTipoInconsistencia::tiDependente);
    EXPECT_EQ(a.Inconsistencias()[2].Tipo, TTipoInconsistencia::tiDespMedica);
}

}   // namespace
