// The file work of undoing a separation and the transfer of previous-year asset values.

#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <analysis/TDesfazerSeparacao.h>
#include <analysis/TTransferenciaBens.h>
#include <common/Relogio.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace {

// Tests two operations that rewrite declaration files on disk: undoing a separation, and copying
// previous-year asset values into the current year. TCenario builds the tree of a finished
// separation, and the tests run the undo on it and compare file contents and names. The transfer
// tests work on one small XML file and record the calls made to the integrity tool. Both fixtures
// fix the clock, because the time becomes part of the names of the copies kept. In the undo tests
// A is the titular, and D and D2 are dependants.
const QString A = QStringLiteral("11144477735");
const QString D = QStringLiteral("22233344405");
const QString D2 = QStringLiteral("12345678909");

QByteArray Ler(const QString& f)
{
    // The marker text keeps a file that cannot be opened distinct from an empty one when contents
    // are compared.
    QFile a(f);
    return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray("<ausente>");
}

// Every file below a folder with its bytes.
QMap<QString, QByteArray> Retrato(const QString& pasta)
{
    // Folders are entered too, with a marker as their content, so a folder removed or left behind
    // makes two portraits differ even when it holds no files.
    QMap<QString, QByteArray> r;
    QDirIterator it(pasta, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // The test is on the whole path, so a folder whose name starts with Log is dropped
        // together with what it contains.
        if (f.contains(QStringLiteral("/Log")))
            continue;   // the daily log of the failure
        // Keys are relative to the folder, and a map is ordered by key, so two portraits compare
        // equal whatever order the iterator visits the files in.
        r.insert(QDir(pasta).relativeFilePath(f),
                 QFileInfo(f).isDir() ? QByteArray("<pasta>") : Ler(f));
    }
    return r;
}

// A tax-program tree and a separation folder of one officialized separation.
struct TCenario
{
    // The current files, the kept copies and the data record must agree with each other; a test
    // then breaks one of them to get its case.
    TCenario()
    {
        irpf = raiz.CriarPasta(QStringLiteral("IRPF2025"));
        sep = raiz.CriarPasta(QStringLiteral("2025/Simulacao/Separacao/SIM_7"));
        // The titular's files after the separation, the dependant's new declaration.
        Declaracao(A, ".xml", "A separada");
        Declaracao(A, ".CONF", "conf A separada");
        Declaracao(A, ".BKP", "bkp A separada");
        Declaracao(D, ".xml", "D nova");
        // The dependant gets two files and no .BKP, which is why the tests expect two stamped
        // copies for D but three for A.
        Declaracao(D, ".CONF", "conf D");
        // The copies kept by the separation (mixed case, as the tax program leaves them).
        Copia("decl_T_" + A, ".XML", "A original");
        Copia("decl_T_" + A, ".CONF", "conf A original");
        Copia("decl_T_" + A, ".BKP", "bkp A original");
        // These three texts equal the titular's current files, so the undo sees no later change
        // until a test edits one of them.
        Copia("decl_ST_" + A, ".xml", "A separada");
        Copia("decl_ST_" + A, ".CONF", "conf A separada");
        Copia("decl_ST_" + A, ".BKP", "bkp A separada");
        Copia("decl_SDep_" + D, ".XML", "D nova");
        dados.Id = 7;
        dados.Oficializada = true;
        dados.CpfTitular = A;
        dados.CpfsDependentes = {D};
    }
    // With A and ".xml" the path is
    // IRPF2025/aplicacao/dados/11144477735/11144477735-0000000000.xml. Calling it again for the
    // same file replaces the text, which tests use to imitate a later edit.
    void Declaracao(const QString& cpf, const char* fim, const char* texto)
    {
        raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/dados/%1/%1-0000000000%2")
                              .arg(cpf, QString::fromLatin1(fim)),
                          texto);
    }
    void Copia(const QString& base, const char* fim, const char* texto)
    {
        raiz.CriarArquivo(QStringLiteral("2025/Simulacao/Separacao/SIM_7/") + base
                              + QStringLiteral("-0000000000") + QString::fromLatin1(fim),
                          texto);
    }
    QString Atual(const QString& cpf, const char* fim) const
    {
        return raiz.Em(QStringLiteral("IRPF2025/aplicacao/dados/%1/%1-0000000000%2")
                           .arg(cpf, QString::fromLatin1(fim)));
    }
    QStringList NaSeparacao(const QString& curinga) const
    {
        // Name filters in QDir ignore case by default, so one wildcard finds .XML and .xml alike.
        // The underscore after T in "decl_T_*" keeps the decl_TDS_ files out.
        return QDir(sep).entryList({curinga}, QDir::Files, QDir::Name);
    }

    TRaizTemporaria raiz;
    QString irpf;
    QString sep;
    TDadosSeparacao dados;
};

// TCenario is a base class, so its tree is complete before the members below are created and
// before SetUp runs, and each test starts from a new one.
class DesfazerSeparacaoTest : public ::testing::Test, public TCenario
{
protected:
    void SetUp() override
    {
        // This moment gives the stamp 10062025_093015 that the expected file names contain.
        servicos.FixarRelogio(QDateTime(QDate(2025, 6, 10), QTime(9, 30, 15)));
    }

    TServicosTeste servicos;
    int marcadas = 0;
    // Stands in for marking the record as undone: it counts its calls and reports success. It
    // captures this, so it must not outlive the fixture.
    std::function<ResultadoSimples()> marcar = [this] {
        ++marcadas;
        return ResultadoSimples();
    };
};

TEST_F(DesfazerSeparacaoTest, UmDependente)
{
    TDesfazerSeparacao u(irpf, sep);
    // The flag says whether the dependants are included in the undo; with false only the titular's
    // files are dealt with.
    EXPECT_TRUE(u.Alteracoes(dados, true).isEmpty());
    const ResultadoSimples r = u.Desfazer(dados, true, marcar);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(marcadas, 1);
    // The dependant's whole folder has to go, not just the files in it.
    EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("IRPF2025/aplicacao/dados/") + D)));
    EXPECT_EQ(Ler(Atual(A, ".xml")), "A original");
    EXPECT_EQ(Ler(Atual(A, ".CONF")), "conf A original");
    EXPECT_EQ(Ler(Atual(A, ".BKP")), "bkp A original");
    const QStringList desfeitos = NaSeparacao(QStringLiteral("decl_*desfeito"));
    EXPECT_EQ(NaSeparacao(QStringLiteral("decl_T_*desfeito")).size(), 3);
    EXPECT_EQ(NaSeparacao(QStringLiteral("decl_ST_*desfeito")).size(), 3);
    EXPECT_EQ(NaSeparacao(QStringLiteral("decl_SDep_*desfeito")).size(), 1);
    // The two stamped sets keep what was there just before.
    const QStringList tds =
        NaSeparacao(QStringLiteral("decl_TDS_") + A + QStringLiteral("_10062025_093015*"));
    EXPECT_EQ(tds.size(), 3);
    EXPECT_EQ(Ler(sep + QStringLiteral("/decl_TDS_") + A
                  + QStringLiteral("_10062025_093015-0000000000.xmldesfeito")),
              "A separada");
    EXPECT_EQ(NaSeparacao(QStringLiteral("decl_DDS_") + D + QStringLiteral("_*")).size(), 2);
    // Seven kept copies (3 decl_T_, 3 decl_ST_, 1 decl_SDep_), three stamped files of the titular
    // and two of the dependant make 12.
    EXPECT_EQ(desfeitos.size(), 7 + 3 + 2);
    // No file with the working suffix may remain once the undo has succeeded.
    EXPECT_TRUE(NaSeparacao(QStringLiteral("*.desfazendo")).isEmpty());
    EXPECT_TRUE(u.Avisos().isEmpty());
}

TEST_F(DesfazerSeparacaoTest, DoisDependentesSoOTitular)
{
    // D2 gets a current declaration but no decl_SDep_ copy; the undo still succeeds here because
    // the dependants are left out.
    Declaracao(D2, ".xml", "D2 nova");
    dados.CpfsDependentes = {D, D2};
    TDesfazerSeparacao u(irpf, sep);
    ASSERT_TRUE(u.Desfazer(dados, false, marcar).Ok());
    EXPECT_EQ(Ler(Atual(A, ".xml")), "A original");
    EXPECT_EQ(Ler(Atual(D, ".xml")), "D nova");
    EXPECT_EQ(Ler(Atual(D2, ".xml")), "D2 nova");
    EXPECT_EQ(NaSeparacao(QStringLiteral("decl_T_*desfeito")).size(), 3);
    EXPECT_EQ(NaSeparacao(QStringLiteral("decl_ST_*desfeito")).size(), 3);
    EXPECT_TRUE(NaSeparacao(QStringLiteral("decl_SDep_*desfeito")).isEmpty());
    EXPECT_TRUE(NaSeparacao(QStringLiteral("decl_DDS_*")).isEmpty());
    EXPECT_EQ(marcadas, 1);
}

TEST_F(DesfazerSeparacaoTest, TitularAlteradoDepoisAvisaEGuardaOAtual)
{
    // The current file now differs from its decl_ST_ copy, "A separada", which gives exactly one
    // line of changes. Such a change is reported but does not stop the undo, and the edited text
    // survives in the stamped copy.
    Declaracao(A, ".xml", "A mexida depois");
    TDesfazerSeparacao u(irpf, sep);
    const QStringList linhas = u.Alteracoes(dados, true);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas.first().contains(QStringLiteral("titular")));
    ASSERT_TRUE(u.Desfazer(dados, true, marcar).Ok());
    EXPECT_EQ(Ler(sep + QStringLiteral("/decl_TDS_") + A
                  + QStringLiteral("_10062025_093015-0000000000.xmldesfeito")),
              "A mexida depois");
}

TEST_F(DesfazerSeparacaoTest, SemBkpGuardadoOAtualFica)
{
    // A missing .BKP copy is tolerated: the current .BKP stays in place and only two decl_T_ files
    // are marked. A missing XML copy makes the undo fail, as the first case of the failure test
    // shows.
    QFile::remove(sep + QStringLiteral("/decl_T_") + A + QStringLiteral("-0000000000.BKP"));
    TDesfazerSeparacao u(irpf, sep);
    ASSERT_TRUE(u.Desfazer(dados, true, marcar).Ok());
    EXPECT_EQ(Ler(Atual(A, ".BKP")), "bkp A separada");
    EXPECT_EQ(NaSeparacao(QStringLiteral("decl_T_*desfeito")).size(), 2);
}

// Each failure leaves every file exactly as it was and the record untouched.
TEST_F(DesfazerSeparacaoTest, FalhasNaoMudamNada)
{
    struct TCaso
    {
        const char* nome;
        // Receives both the scenario and the file operations, so a case can spoil the data on disk
        // or make a single operation fail.
        std::function<void(TCenario&, TOperacoesArquivoDesfazer&)> preparar;
        bool marcarFalha = false;
    };
    const QList<TCaso> casos = {
        {"sem decl_T_",
         [](TCenario& t, TOperacoesArquivoDesfazer&) {
             QFile::remove(t.sep + QStringLiteral("/decl_T_") + A
                           + QStringLiteral("-0000000000.XML"));
         }},
        {"dependente 123",
         [](TCenario& t, TOperacoesArquivoDesfazer&) {
             t.dados.CpfsDependentes = {QStringLiteral("123")};
         }},
        {"não oficializada",
         [](TCenario& t, TOperacoesArquivoDesfazer&) { t.dados.Oficializada = false; }},
        {"sem programa",
         [](TCenario& t, TOperacoesArquivoDesfazer&) {
             t.irpf = t.raiz.Em(QStringLiteral("nenhum"));
         }},
        {"quinta gravação falha",
         [](TCenario&, TOperacoesArquivoDesfazer& op) {
             // The counter is shared because std::function copies its lambda, and all copies must
             // count together. Four writes really happen and the fifth returns false without
             // writing, so the undo has to clear away the first four.
             auto n = std::make_shared<int>(0);
             auto gravar = op.Gravar;
             op.Gravar = [n, gravar](const QString& f, const QByteArray& b) {
                 return ++*n == 5 ? false : gravar(f, b);
             };
         }},
        {"segunda troca falha",
         [](TCenario&, TOperacoesArquivoDesfazer& op) {
             // The first rename is real and the second is refused, so the undo must put back a
             // swap already made.
             auto n = std::make_shared<int>(0);
             auto renomear = op.Renomear;
             op.Renomear = [n, renomear](const QString& a, const QString& b) {
                 return ++*n == 2 ? false : renomear(a, b);
             };
         }},
        {"pasta do dependente não sai",
         [](TCenario&, TOperacoesArquivoDesfazer& op) {
             // Only the removal of the folder fails here; the comparison below then demands that
             // everything done before it is reversed.
             op.RemoverPasta = [](const QString&) { return false; };
         }},
        {"registro não marca", [](TCenario&, TOperacoesArquivoDesfazer&) {}, true},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TCenario t;
        TOperacoesArquivoDesfazer op = TOperacoesArquivoDesfazer::Padrao();
        c.preparar(t, op);
        // Taken after preparar, so a file the case itself deleted belongs to the starting state
        // and is not counted as a change.
        const auto antes = Retrato(t.raiz.Caminho());
        int chamadas = 0;
        TDesfazerSeparacao u(t.irpf, t.sep, op);
        const ResultadoSimples r = u.Desfazer(t.dados, true, [&] {
            ++chamadas;
            return c.marcarFalha ? ResultadoSimples::Falha(QStringLiteral("banco"))
                                 : ResultadoSimples();
        });
        EXPECT_FALSE(r.Ok());
        EXPECT_FALSE(r.Erro().isEmpty());
        // Marking comes after the file work: the other failures stop before it, and a failed
        // marking, called once, must still roll the files back.
        EXPECT_EQ(chamadas, c.marcarFalha ? 1 : 0);
        EXPECT_EQ(Retrato(t.raiz.Caminho()), antes);
    }
}

// ------------------------------------------------------------ transfer

class TransferenciaBensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        servicos.FixarRelogio(QDateTime(QDate(2025, 6, 10), QTime(9, 30, 15)));
        // Three items cover the choices: 1.000,00 against 0,00 is to be copied, 500,00 against
        // 500,00 already has a value, and the last has no previous value to copy. The \xe9 is a
        // single Latin-1 byte, as the XML header declares.
        arquivo = raiz.CriarArquivo(
            QStringLiteral("dados/decl.xml"),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
            "<DECLARACAOIRPF versao=\"1\">\n"
            "  <identificador cpf=\"111.444.777-35\" nome=\"Jos\xe9\"/>\n"
            "  <bens totalExercicioAnterior=\"1.500,00\" totalExercicioAtual=\"500,00\">\n"
            "    <item codigo=\"11\" valorExercicioAnterior=\"1.000,00\" "
            "valorExercicioAtual=\"0,00\" discriminacao=\"Casa\"/>\n"
            "    <item codigo=\"21\" valorExercicioAnterior=\"500,00\" "
            "valorExercicioAtual=\"500,00\"/>\n"
            "    <item codigo=\"31\" valorExercicioAtual=\"\"/>\n"
            "  </bens>\n"
            "</DECLARACAOIRPF>\n");
    }

    TRaizTemporaria raiz;
    TServicosTeste servicos;
    QString arquivo;
    QStringList chamadas;
    // Records each call as "cpf|path", so a test can check the arguments as well as the number of
    // calls.
    TTransferenciaBens::TIntegridade integridade = [this](const QString& cpf, const QString& xml) {
        chamadas << cpf + QLatin1Char('|') + xml;
        return ResultadoSimples();
    };
};

TEST_F(TransferenciaBensTest, CopiaSoOsZerados)
{
    const QByteArray antes = Ler(arquivo);
    TTransferenciaBens t(raiz.Em(QStringLiteral("2025")), raiz.Em(QStringLiteral("copias")),
                         integridade);
    const Resultado<int> r = t.Transferir(A, arquivo);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // The result is the number of items changed, here only the first.
    EXPECT_EQ(r.Valor(), 1);
    EXPECT_EQ(chamadas, QStringList{A + QLatin1Char('|') + arquivo});
    // The copy must hold the bytes from before the transfer, so it has to be made before the file
    // is rewritten.
    EXPECT_EQ(Ler(t.Copia()), antes);
    EXPECT_TRUE(t.Copia().endsWith(QStringLiteral("decl.xml_10062025_093015")));

    pugi::xml_document novo, velho;
    ASSERT_TRUE(novo.load_file(QFile::encodeName(arquivo).constData()));
    ASSERT_TRUE(velho.load_buffer(antes.constData(), size_t(antes.size())));
    pugi::xml_node bens = novo.document_element().child("bens");
    // The total follows the items: 1.000,00 copied plus the 500,00 already there gives 1.500,00.
    EXPECT_STREQ(bens.attribute("totalExercicioAtual").value(), "1.500,00");
    pugi::xml_node a = bens.first_child();
    EXPECT_STREQ(a.attribute("valorExercicioAtual").value(), "1.000,00");
    EXPECT_STREQ(a.next_sibling().attribute("valorExercicioAtual").value(), "500,00");
    EXPECT_STREQ(a.next_sibling().next_sibling().attribute("valorExercicioAtual").value(), "");
    // Everything else as it was.
    pugi::xml_node vb = velho.document_element().child("bens");
    // The two expected changes are made by hand in the old tree and both trees are then written by
    // the same library, so any other difference in elements or attributes shows up as different
    // text.
    vb.attribute("totalExercicioAtual").set_value("1.500,00");
    vb.first_child().attribute("valorExercicioAtual").set_value("1.000,00");
    std::ostringstream s1, s2;
    novo.save(s1);
    velho.save(s2);
    EXPECT_EQ(s1.str(), s2.str());
    // Checked on the raw bytes, because the comparison above works on parsed text and would not
    // show a change of encoding on disk.
    EXPECT_TRUE(Ler(arquivo).contains("Jos\xe9"));   // still Latin-1
}

TEST_F(TransferenciaBensTest, SemFerramentaDeIntegridadeNadaEGravado)
{
    const QByteArray antes = Ler(arquivo);
    const QString falta = QStringLiteral("A ferramenta de integridade não foi encontrada.\n"
                                         "Erro ao executar .BAT de geração arquivo .CONF.");
    // The optional last argument is a check made before anything is written. When it fails, its
    // message comes back unchanged, the integrity call is not made and not even the folder for
    // copies is created.
    TTransferenciaBens t(raiz.Em(QStringLiteral("2025")), raiz.Em(QStringLiteral("copias")),
                         integridade, [&falta] { return ResultadoSimples::Falha(falta); });
    const Resultado<int> r = t.Transferir(A, arquivo);
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), falta);
    EXPECT_EQ(Ler(arquivo), antes);
    EXPECT_TRUE(chamadas.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("copias"))));
}

TEST_F(TransferenciaBensTest, ArquivoInvalidoNadaMuda)
{
    struct TCaso
    {
        const char* nome;
        QByteArray conteudo;
        bool existe;
    };
    for (const TCaso& c :
         {TCaso{"malformado", "<DECLARACAOIRPF><bens>", true}, TCaso{"ausente", {}, false}}) {
        SCOPED_TRACE(c.nome);
        // Both cases share one fixture, so the calls are cleared to keep each case's check its
        // own.
        chamadas.clear();
        // One file exists but has unclosed tags, the other path is never created; both must end in
        // the same kind of error.
        const QString f = c.existe ? raiz.CriarArquivo(QStringLiteral("ruim.xml"), c.conteudo)
                                   : raiz.Em(QStringLiteral("nao-ha.xml"));
        TTransferenciaBens t(raiz.Em(QStringLiteral("2025")), raiz.Em(QStringLiteral("copias2")),
                             integridade);
        const Resultado<int> r = t.Transferir(A, f);
        ASSERT_FALSE(r.Ok());
        EXPECT_TRUE(
            r.Erro().startsWith(QStringLiteral("Não foi possível transferir os valores: ")));
        EXPECT_TRUE(chamadas.isEmpty());
        if (c.existe) {
            EXPECT_EQ(Ler(f), c.conteudo);
        }
        // The failure has to come before the copy is made, so the folder for copies must not
        // appear in either case.
        EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("copias2"))));
    }
}

}   // namespace
