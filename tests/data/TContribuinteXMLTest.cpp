// The legacy taxpayer store: new file form, numbers never reissued, defaults of the optional
// attributes, look-ups, import with telephones from declarations, export and the list fillers.

#include <data/legado/ServicosIrpfLegado.h>
#include <data/legado/TContribuinteXML.h>
#include <data/legado/TDocumentoXmlLegado.h>
#include <data/legado/TGrupoXML.h>
#include <data/legado/TPendenciaXML.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <common/ModeloAno.h>
#include <platform/Cp1252.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Drives the taxpayer store against real files under a temporary root and judges it by its
// getters, its result values and the exact bytes left on disk. A test either lets the constructor
// create the file or writes one with Gravar, from text built by Loja and Entrada, and then opens a
// store on the same path. What the store would learn from the tax program is supplied by functions
// installed through the fixture's services, which must be in place before the call that uses them.
// The store object holds one current entry, so look-ups and reads change what the getters give
// next.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString EXERCICIO = QStringLiteral("2025");
const QString CPF_A = QStringLiteral("11144477735");
const QString CPF_B = QStringLiteral("52998224725");

// An entry with all eighteen attributes; `extra` is placed before the closing.
QByteArray Entrada(int id, const char* cpf, const char* nome, const char* grupo = "",
                   const char* fim = "saldoNegativo=\"N\" fechado=\"S\" perdasCapital=\"0,00\" "
                                     "outros=\"0,00\" travado=\"N\" fatorSVM=\"0,00\" "
                                     "valorFixo=\"0,00\" descontoPorcentagem=\"0\" "
                                     "descontoValor=\"0,00\" gerouEP=\"N\" "
                                     "consideraConjuge=\"S\"")
{
    return QByteArray("<Contribuinte id=\"") + QByteArray::number(id) + "\" cpf=\"" + cpf
           + "\" nome=\"" + nome + "\" email=\"" + nome + "@exemplo.com.br\" telefone=\"\""
           + " grupoid=\"" + grupo + "\" observacao=\"\" " + fim + "/>";
}

QByteArray Loja(const QByteArray& entradas, const char* total = "9")
{
    // The counter is text and is not tied to the number of entries: a test can pass "1" to fix the
    // next number at 2, or "um" to give a counter that is not a number.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Relacao xmlns=\"x\">"
                      "<Contribuintes TotalContribuintes=\"")
           + total + "\">" + entradas + "</Contribuintes></Relacao>";
}

class TContribuinteXMLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The model on another year: the store works on the exercise it is given.
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
        // The store does not create a missing folder, and Gravar cannot open a file in one, so the
        // folder must exist before either is used.
        QDir().mkpath(Pasta() + QStringLiteral("/Dados"));
    }

    static QString Pasta() { return DIR_Exercicio(EXERCICIO); }
    QString Arquivo() const { return Pasta() + QStringLiteral("/Dados/contribuinte.xml"); }
    // Writes the bytes as given, with no text mode, so "\r\n" stays as it is on every platform.
    // The file is closed when `f` goes out of scope, so the caller can open the returned path at
    // once.
    QString Gravar(const QByteArray& conteudo) const
    {
        QFile f(Arquivo());
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        return Arquivo();
    }

    // The result of the addition is dropped here; tests see whether it worked by a later search, a
    // count or the file's bytes.
    void Adicionar(TContribuinteXML& c, const QString& cpf, const QString& nome)
    {
        c.DefinirCpf(cpf);
        c.DefinirNome(nome);
        c.AdicionarContribuinte();
    }

    // Declared before the services, so it is built first and destroyed last: the temporary root is
    // still there while the services are taken down.
    TRaizTemporaria FRaiz;
    TServicosTeste servicos;
};

TEST_F(TContribuinteXMLTest, NovoArquivoTemAFormaExataEPrimeiroNumeroE1)
{
    // The constructor itself writes the empty store, before any entry is added.
    TContribuinteXML c(Arquivo(), EXERCICIO);
    EXPECT_EQ(Ler(Arquivo()), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                         "<Relacao xmlns=\"http://www.tarvel.com.br/fiscor\">\r\n"
                                         "  <Contribuintes TotalContribuintes=\"0\"/>\r\n"
                                         "</Relacao>\r\n"));
    // Opening the taxpayer store also leaves a group store beside it, although this test makes no
    // group object.
    EXPECT_TRUE(QFile::exists(Pasta() + QStringLiteral("/Dados/Grupo.xml")));
    c.DefinirCpf(CPF_A);
    c.DefinirNome(QStringLiteral("José da Silva"));
    c.AdicionarContribuinte();
    // The counter is raised from 0 to 1 and the new entry takes the raised value. Just the CPF and
    // the name were set, yet all eighteen attributes are written, the last eleven with their
    // defaults.
    EXPECT_EQ(Ler(Arquivo()),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         "<Relacao xmlns=\"http://www.tarvel.com.br/fiscor\">\r\n"
                         "  <Contribuintes TotalContribuintes=\"1\">\r\n"
                         "    <Contribuinte id=\"1\" cpf=\"11144477735\" nome=\"José da Silva\""
                         " email=\"\" telefone=\"\" grupoid=\"\" observacao=\"\""
                         " saldoNegativo=\"N\" fechado=\"S\" perdasCapital=\"0,00\""
                         " outros=\"0,00\" travado=\"N\" fatorSVM=\"0,00\" valorFixo=\"0,00\""
                         " descontoPorcentagem=\"0\" descontoValor=\"0,00\" gerouEP=\"N\""
                         " consideraConjuge=\"S\"/>\r\n"
                         "  </Contribuintes>\r\n"
                         "</Relacao>\r\n"));
    EXPECT_TRUE(c.ID().isEmpty());   // adding does not set the number
}

TEST_F(TContribuinteXMLTest, NumerosNuncaSaoReemitidos)
{
    TContribuinteXML c(Arquivo(), EXERCICIO);
    Adicionar(c, QStringLiteral("1"), QStringLiteral("A"));
    Adicionar(c, QStringLiteral("2"), QStringLiteral("B"));
    Adicionar(c, QStringLiteral("3"), QStringLiteral("C"));
    // Removing entry 3 leaves the counter at 3, so the next addition raises it to 4 instead of
    // giving 3 again.
    EXPECT_TRUE(c.DeletarContribuinte(3));
    Adicionar(c, QStringLiteral("4"), QStringLiteral("D"));
    EXPECT_EQ(c.PesquisarCpf(QStringLiteral("4")), QStringLiteral("4"));
    // The total counts the entries present, 1, 2 and 4, while the file's TotalContribuintes
    // attribute holds the last number issued. The two differ as soon as an entry has been removed.
    EXPECT_EQ(c.TotalContribuintes(), 3);
    EXPECT_TRUE(Ler(Arquivo()).contains("TotalContribuintes=\"4\""));

    const QByteArray antes = Ler(Arquivo());
    // Removing a number that does not exist counts as success and leaves the same bytes.
    EXPECT_TRUE(c.DeletarContribuinte(77));
    EXPECT_EQ(Ler(Arquivo()), antes);
}

TEST_F(TContribuinteXMLTest, AtributosOpcionaisAusentesTomamOsPadroes)
{
    // The first entry ends after observacao, so its eleven optional attributes are absent; the
    // second also lacks observacao, which has no default.
    Gravar(Loja(Entrada(1, "11144477735", "Antigo", "", "")
                + "<Contribuinte id=\"2\" cpf=\"52998224725\" nome=\"Sem obs\" email=\"\""
                  " telefone=\"\" grupoid=\"\"/>"));
    TContribuinteXML c(Arquivo(), EXERCICIO);
    ASSERT_TRUE(c.LerContribuinte(1));
    const QStringList lidos{c.SaldoNegativo(), c.Fechado(),  c.PerdasCapital(),   c.Outros(),
                            c.Travado(),       c.FatorSVM(), c.ValorFixo(),       c.DescontoP(),
                            c.DescontoV(),     c.GerouEP(),  c.ConsideraConjuge()};
    // An absent fatorSVM reads as "0", whereas a newly added entry is written with "0,00". The
    // texts are compared exactly, so the two forms are not interchangeable here.
    EXPECT_EQ(lidos,
              (QStringList{"N", "S", "0,00", "0,00", "N", "0", "0,00", "0", "0,00", "N", "S"}));
    EXPECT_FALSE(c.LerContribuinte(2));   // observacao is required
    // An entry without a required attribute is not found by its CPF either, although the CPF
    // itself is there and matches.
    EXPECT_TRUE(c.PesquisarCpf(CPF_B).isEmpty());
}

TEST_F(TContribuinteXMLTest, PesquisaPegaOPrimeiroELeituraOUltimo)
{
    // Two entries share a CPF and two share the number 3, to show which one each kind of look-up
    // takes.
    Gravar(Loja(Entrada(1, "11144477735", "Primeiro") + Entrada(2, "11144477735", "Segundo")
                + Entrada(3, "52998224725", "Terceiro") + Entrada(3, "52998224725", "Quarto")));
    TContribuinteXML c(Arquivo(), EXERCICIO);
    // The search by CPF stops at the first match and loads that entry into the object, so the name
    // can be read straight after.
    EXPECT_EQ(c.PesquisarCpf(CPF_A), QStringLiteral("1"));
    EXPECT_EQ(c.Nome(), QStringLiteral("Primeiro"));
    // Reading by number takes the last of the entries with that number, so "Quarto" wins over
    // "Terceiro".
    ASSERT_TRUE(c.LerContribuinte(3));
    EXPECT_EQ(c.Nome(), QStringLiteral("Quarto"));
    // The argument is compared as text with the stored digits; the same CPF with punctuation does
    // not match.
    EXPECT_TRUE(c.PesquisarCpf(QStringLiteral("111.444.777-35")).isEmpty());
    EXPECT_EQ(c.RetornarEmail(CPF_B), QStringLiteral("Terceiro@exemplo.com.br"));
    // The object held "Quarto" before the failed search. Its name is now empty, so the e-mail
    // above reached the caller as a return value and not through a loaded entry.
    EXPECT_TRUE(c.Nome().isEmpty());

    // Set away from the default on purpose: getting "S" back after the failed read shows that the
    // read resets the fields instead of leaving the old ones.
    c.DefinirFechado(QStringLiteral("N"));
    EXPECT_FALSE(c.LerContribuinte(9));
    EXPECT_EQ(c.Fechado(), QStringLiteral("S"));
    // After a failed read this field is "0,00", not the "0" given for an attribute absent from an
    // entry that was found.
    EXPECT_EQ(c.FatorSVM(), QStringLiteral("0,00"));
}

TEST_F(TContribuinteXMLTest, AlterarGravaOsCamposENaoMudaONumero)
{
    TContribuinteXML c(Arquivo(), EXERCICIO);
    Adicionar(c, CPF_A, QStringLiteral("Maria"));
    // The search loads the entry together with its number, which adding had left empty; the change
    // below takes its number from there.
    ASSERT_EQ(c.PesquisarCpf(CPF_A), QStringLiteral("1"));
    c.DefinirSaldoNegativo(QStringLiteral("S"));
    // An XML reader turns raw line breaks inside an attribute into spaces, so this text survives
    // only if the breaks are written as character references and the quotes, ampersand and angle
    // brackets are escaped.
    c.DefinirObservacao(QStringLiteral("linha 1\r\nlinha 2 \"aspas\" & <tags>"));
    c.AlterarContribuinte(c.ID().toInt());
    // A second store reads the file anew, so the checks see what was written and not the fields
    // still held by the first object.
    TContribuinteXML outro(Arquivo(), EXERCICIO);
    ASSERT_TRUE(outro.LerContribuinte(1));
    EXPECT_EQ(outro.SaldoNegativo(), QStringLiteral("S"));
    EXPECT_EQ(outro.Observacao(), QStringLiteral("linha 1\r\nlinha 2 \"aspas\" & <tags>"));
    EXPECT_EQ(outro.Nome(), QStringLiteral("Maria"));
}

TEST_F(TContribuinteXMLTest, RetirarIntegrantesGrupo)
{
    Gravar(
        Loja(Entrada(1, "1", "A", "5") + Entrada(2, "2", "B", "6") + Entrada(3, "3", "C", "5")));
    TContribuinteXML c(Arquivo(), EXERCICIO);
    const QByteArray antes = Ler(Arquivo());
    // "0" stands for having no group, so there is nobody to take out and the file keeps its bytes.
    c.RetirarIntegrantesGrupo(QStringLiteral("0"));
    EXPECT_EQ(Ler(Arquivo()), antes);
    c.RetirarIntegrantesGrupo(QStringLiteral("5"));
    // Entries 1 and 3 left group 5 and are now listed under "0"; each list item is the number, " -
    // " and the name.
    EXPECT_EQ(c.CarregarIntegrantesGrupo(QStringLiteral("0")),
              (QStringList{QStringLiteral("1 - A"), QStringLiteral("3 - C")}));
    EXPECT_EQ(c.CarregarIntegrantesGrupoCombo(QStringLiteral("6")),
              QStringList{QStringLiteral("2 - B")});
}

// The model comes from the tax program's index through the wiring (read by the declaration
// area; the real reading is tested with the program's wiring); without it, nothing.
TEST_F(TContribuinteXMLTest, TipoDeclaracaoDoIndiceDoPrograma)
{
    TContribuinteXML c(Arquivo(), EXERCICIO);
    // No service has been installed yet, and the answer is an empty text rather than an error.
    EXPECT_TRUE(c.LerTipoDeclaracao(CPF_A).isEmpty());
    QStringList pedidos;
    TServicosIrpfLegado s;
    s.ModeloDeclaracao = [&pedidos](const TAnoTrabalho&, const QString& cpf) {
        pedidos << cpf;
        return QStringLiteral("Completa");
    };
    servicos.Instalar(std::make_shared<TServicosIrpfLegado>(s));
    // The services were installed after the store was built and are used all the same, so the
    // store looks them up at the time of the call.
    EXPECT_EQ(c.LerTipoDeclaracao(CPF_A), QStringLiteral("Completa"));
    EXPECT_EQ(pedidos, QStringList{CPF_A});
}

TEST_F(TContribuinteXMLTest, ImportarAtualizaAcrescentaECompletaTelefones)
{
    // Each value that the import file omits differs from its default here where that matters
    // below, so a kept value can be told from a reset one. The counter is 1, which makes 2 the
    // next number.
    Gravar(Loja(Entrada(1, "11144477735", "Antigo", "",
                        "saldoNegativo=\"S\" fechado=\"N\" perdasCapital=\"10,00\" "
                        "outros=\"0,00\" travado=\"N\" fatorSVM=\"1,50\" valorFixo=\"300,00\" "
                        "descontoPorcentagem=\"5\" descontoValor=\"0,00\" gerouEP=\"S\" "
                        "consideraConjuge=\"N\""),
                "1"));
    // The numbers 40 and 41 and the total of 50 belong to the other store; the checks show that
    // none of them is taken over.
    const QString importado = FRaiz.CriarArquivo(
        QStringLiteral("importar.xml"),
        "<Relacao><Contribuintes TotalContribuintes=\"50\">"
        "<Contribuinte id=\"40\" cpf=\"111.444.777-35\" nome=\"Novo Nome\" email=\"novo@e.br\""
        " telefone=\"\" grupoid=\"\" observacao=\"obs\"/>"
        "<Contribuinte id=\"41\" cpf=\"529.982.247-25\" nome=\"Beatriz\" email=\"b@e.br\""
        " telefone=\"11 5555-0000\" grupoid=\"\" observacao=\"\" consideraConjuge=\"N\"/>"
        "</Contribuintes></Relacao>");
    // The previous exercise holds a declaration of the first taxpayer only.
    const QString decl = FRaiz.CriarArquivo(QStringLiteral("decl/11144477735.xml"), "<x/>");
    TServicosIrpfLegado s;
    // Answers only for 2024, the exercise before the store's 2025, and for the CPF in bare digits,
    // so the telephone is found only if the store asks with both in that form.
    s.BuscaDiretorioXML = [decl](const TAnoTrabalho&, const QString& ano, const QString& cpf,
                                 bool) {
        return ano == QStringLiteral("2024") && cpf == QStringLiteral("11144477735") ? decl
                                                                                     : QString();
    };
    // Area code and number come apart and are joined with a space: "61" and "3333-4444" give "61
    // 3333-4444".
    s.TelefoneDeclaracao = [](const QString&) {
        return std::pair{QStringLiteral("61"), QStringLiteral("3333-4444")};
    };
    servicos.Instalar(std::make_shared<TServicosIrpfLegado>(s));

    TContribuinteXML c(Arquivo(), EXERCICIO);
    ASSERT_TRUE(c.Importar(importado).Ok());
    // The entry "111.444.777-35" was matched to the stored 11144477735 by its digits, so entry 1
    // was updated under its own number instead of a second one being added.
    ASSERT_EQ(c.PesquisarCpf(CPF_A), QStringLiteral("1"));
    EXPECT_EQ(c.Nome(), QStringLiteral("Novo Nome"));
    EXPECT_EQ(c.Email(), QStringLiteral("novo@e.br"));
    EXPECT_EQ(c.Telefone(), QStringLiteral("61 3333-4444"));
    // This and the next three values are absent from the import file and keep what the store had;
    // the spouse flag below does not follow that rule and takes its default.
    EXPECT_EQ(c.SaldoNegativo(), QStringLiteral("S"));
    EXPECT_EQ(c.Fechado(), QStringLiteral("N"));
    EXPECT_EQ(c.FatorSVM(), QStringLiteral("1,50"));
    EXPECT_EQ(c.ValorFixo(), QStringLiteral("300,00"));
    EXPECT_EQ(c.ConsideraConjuge(), QStringLiteral("S"));    // absent in the import: "S"
    ASSERT_EQ(c.PesquisarCpf(CPF_B), QStringLiteral("2"));   // a new number of this store
    EXPECT_EQ(c.Cpf(), CPF_B);
    // The telephone given in the import file is stored as it came.
    EXPECT_EQ(c.Telefone(), QStringLiteral("11 5555-0000"));
    EXPECT_EQ(c.ConsideraConjuge(), QStringLiteral("N"));
}

TEST_F(TContribuinteXMLTest, ImportarComFalhaDevolveAMensagem)
{
    TContribuinteXML c(Arquivo(), EXERCICIO);
    // The first entry is complete and the second has no CPF, so the import fails midway. The first
    // has a telephone, "1", so it does not depend on one from a declaration.
    const QString semCpf = FRaiz.CriarArquivo(
        QStringLiteral("semcpf.xml"),
        "<Relacao><Contribuintes>"
        "<Contribuinte id=\"1\" cpf=\"11144477735\" nome=\"A\" email=\"\" telefone=\"1\""
        " grupoid=\"\" observacao=\"\"/>"
        "<Contribuinte id=\"2\" nome=\"Sem CPF\"/></Contribuintes></Relacao>");
    const ResultadoSimples r = c.Importar(semCpf);
    EXPECT_FALSE(r.Ok());
    EXPECT_FALSE(r.Erro().isEmpty());
    EXPECT_EQ(c.PesquisarCpf(CPF_A), QStringLiteral("1"));   // merged before the fault

    const QString malformado = FRaiz.CriarArquivo(QStringLiteral("ruim.xml"), "<Relacao><");
    EXPECT_FALSE(c.Importar(malformado).Ok());
    // A file that does not exist counts as nothing to import and gives success, unlike one that
    // exists and cannot be parsed.
    EXPECT_TRUE(c.Importar(FRaiz.Em(QStringLiteral("nao-existe.xml"))).Ok());
}

// An entry that cannot be written to this store stops the import with the cause, instead of
// vanishing unseen: the store's counter does not read, so no entry can be added.
TEST_F(TContribuinteXMLTest, ImportarPassaAdianteAFalhaDeGravacao)
{
    const QByteArray loja = Loja(Entrada(1, "11144477735", "Ana"), "um");
    Gravar(loja);
    const QString importado = FRaiz.CriarArquivo(
        QStringLiteral("importar.xml"),
        "<Relacao><Contribuintes>"
        "<Contribuinte id=\"7\" cpf=\"529.982.247-25\" nome=\"Bia\" email=\"\" telefone=\"1\""
        " grupoid=\"\" observacao=\"\"/></Contribuintes></Relacao>");
    TContribuinteXML c(Arquivo(), EXERCICIO);
    const ResultadoSimples r = c.Importar(importado);
    EXPECT_FALSE(r.Ok());
    // The message says that the entry was not written and quotes the counter's text, so the cause
    // can be found in the file.
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("não foi gravado"))) << r.Erro().toStdString();
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("\"um\""))) << r.Erro().toStdString();
    EXPECT_EQ(Ler(Arquivo()), loja);
}

// The CPF of an entry makes a path into the tax program's folder only when it is a CPF: 11
// digits (punctuation dropped) with valid check digits. Other texts never probe the disk.
TEST_F(TContribuinteXMLTest, SoUmCpfValidoFormaCaminhoDeDeclaracao)
{
    // Each row plants a real file, so a row that must not be listed fails its check if the store
    // looks at that path.
    struct Caso
    {
        const char* cpf;
        const char* arquivo;   // planted where the CPF's path points (relative to the root)
        bool listado;
    };
    // The row "../.." shows how the planted names are worked out: Dados/../../../..-0000000000.xml
    // climbs three folders from Dados to the root and ends in "..-0000000000.xml". The last two
    // rows are digits only: 11144477736 has a wrong check digit, as 35 is the valid ending, and
    // 1114447773 has ten digits.
    const Caso casos[] = {
        {"52998224725", "IRPF/aplicacao/Dados/52998224725/52998224725-0000000000.xml", true},
        {"111.444.777-35", "IRPF/aplicacao/Dados/11144477735/11144477735-0000000000.xml", true},
        {"../..", "..-0000000000.xml", false},
        {"../../IRPF/aplicacao/Dados/52998224725",
         "IRPF/aplicacao/Dados/52998224725/52998224725-0000000000.xml", false},
        {"11144477736", "IRPF/aplicacao/Dados/11144477736/11144477736-0000000000.xml", false},
        {"1114447773", "IRPF/aplicacao/Dados/1114447773/1114447773-0000000000.xml", false},
    };
    FRaiz.CriarPasta(QStringLiteral("IRPF/aplicacao/Dados"));
    TServicosIrpfLegado s;
    const QString pasta = FRaiz.Em(QStringLiteral("IRPF"));
    s.DiretorioIrpf = [pasta](const TAnoTrabalho&) { return pasta; };
    QStringList pedidos;
    // Records each CPF asked for and finds nothing, so the number of requests is what gets
    // checked.
    s.BuscaDiretorioXML = [&pedidos](const TAnoTrabalho&, const QString&, const QString& cpf,
                                     bool) {
        pedidos << cpf;
        return QString();
    };
    servicos.Instalar(std::make_shared<TServicosIrpfLegado>(s));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cpf);
        FRaiz.CriarArquivo(QString::fromUtf8(c.arquivo), "<x/>");
        Gravar(Loja(Entrada(1, c.cpf, "Ana")));
        TContribuinteXML loja(Arquivo(), EXERCICIO);
        EXPECT_EQ(loja.CarregarComboboxAnoAtual().size(), c.listado ? 1 : 0);
        // The services stay installed for the whole loop, so requests recorded earlier must be
        // dropped before this call is counted.
        pedidos.clear();
        loja.CarregarListView(true, false);
        EXPECT_EQ(pedidos.size(), c.listado ? 1 : 0);
        // The CPF is asked for without punctuation: "111.444.777-35" has 14 characters and arrives
        // as 11.
        for (const QString& p : std::as_const(pedidos))
            EXPECT_EQ(p.size(), 11) << p.toStdString();
        // Removed so that a later row cannot find this row's file; the fourth row points at the
        // same file as the first.
        QFile::remove(FRaiz.Em(QString::fromUtf8(c.arquivo)));
    }
}

// The stores' writer gives what its reader reads back: load, save, load and save again gives
// the same bytes, and a text of blanks only (which the reader would drop if written raw)
// keeps its blanks.
TEST_F(TContribuinteXMLTest, GravacaoDaLojaEEstavel)
{
    struct Caso
    {
        const char* nome;
        QByteArray xml;
        const char* texto;   // the text of the first element <Obs>, after the round trip
    };
    // The texts differ from the source where reading changes them: the character reference 1 is
    // not allowed in XML and is dropped, and a line break "\r\n" inside an element reads as "\n".
    // The last row is declared as ISO-8859-1, where the byte e9 is an accented letter.
    const Caso casos[] = {
        {"brancos por referência", "<Raiz><Obs>&#32;&#9;</Obs><Lista/></Raiz>", " \t"},
        {"misto com branco", "<Raiz><Obs>a<b/>&#32;<c/></Obs></Raiz>", "a"},
        {"só caractere inválido", "<Raiz><Obs>&#1;</Obs><Lista/></Raiz>", ""},
        {"branco entre elementos", "<Raiz>&#10;<Obs/><Lista/></Raiz>", ""},
        {"loja com recuo e comentário",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Relacao xmlns=\"x\">\r\n\t"
         "<!-- contribuintes -->\r\n\t<Contribuintes TotalContribuintes=\"1\">\r\n\t\t"
         "<Contribuinte id=\"1\" nome=\"Jos\xe9\" observacao=\"a&#10;b\"/>\r\n\t"
         "</Contribuintes>\r\n\t<Obs>linha 1\r\nlinha 2</Obs>\r\n</Relacao>\r\n",
         "linha 1\nlinha 2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDocumentoXmlLegado doc;
        ASSERT_TRUE(doc.Carregar(Gravar(c.xml)));
        ASSERT_TRUE(doc.Gravar(Arquivo()).Ok());
        // The first saved form is the reference, not the original bytes, because saving may change
        // the indentation and the encoding.
        const QByteArray primeira = Ler(Arquivo());
        TDocumentoXmlLegado relido;
        ASSERT_TRUE(relido.Carregar(Arquivo()));
        ASSERT_TRUE(relido.Gravar(Arquivo()).Ok());
        EXPECT_EQ(Ler(Arquivo()), primeira);
        const pugi::xml_node obs = relido.Raiz().find_child(
            [](const pugi::xml_node& n) { return QByteArray(n.name()) == "Obs"; });
        // pugixml's text() gives the first text child, hence just "a" for the mixed content, and
        // an empty text where there is none.
        EXPECT_EQ(QString::fromUtf8(obs.text().get()), QString::fromUtf8(c.texto));
    }
}

TEST_F(TContribuinteXMLTest, ListViewInicioComGrupoTipoSaldoEStatus)
{
    // Written to the path the taxpayer store uses for its groups, so the list below can turn
    // grupoid "1" into this description.
    TGrupoXML grupos(Pasta() + QStringLiteral("/Dados/Grupo.xml"));
    grupos.DefinirDescricao(QStringLiteral("Família"));
    ASSERT_EQ(grupos.Incluir().ValorOu(QString()), QStringLiteral("1"));
    Gravar(Loja(Entrada(1, "11144477735", "Ana", "1", "saldoNegativo=\"S\" fechado=\"N\"")
                + Entrada(2, "52998224725", "Bia", "8")));   // group 8 no longer exists
    // The tax program's folder, whose index holds Ana's complete declaration only.
    const QString irpf = FRaiz.CriarPasta(QStringLiteral("IRPF"));
    TServicosIrpfLegado s;
    s.DiretorioIrpf = [irpf](const TAnoTrabalho&) { return irpf; };
    s.ModeloDeclaracao = [](const TAnoTrabalho&, const QString& cpf) {
        return cpf == CPF_A ? QStringLiteral("Completa") : QString();
    };
    servicos.Instalar(std::make_shared<TServicosIrpfLegado>(s));

    TContribuinteXML c(Arquivo(), EXERCICIO);
    const QList<TLinhaListView> linhas = c.CarregarListViewInicio(false, true);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].Caption, CPF_A);
    // The columns are name, e-mail, group, number, declaration model, balance and status.
    EXPECT_EQ(linhas[0].SubItens.mid(0, 7), (QStringList{"Ana", "Ana@exemplo.com.br", "Família",
                                                         "1", "Completa", "Negativo", "Aberta"}));
    // Images for columns 4 to 6, in step with their texts: 0 for "Completa", 5 for "Negativo", 2
    // for "Aberta". The second row gives 1, 6 and 3 for the opposite values.
    EXPECT_EQ(linhas[0].ImagensSubItens.mid(4, 3), (QList<int>{0, 5, 2}));
    EXPECT_EQ(linhas[0].GrupoId, 1);
    // A group that is gone is shown like no group, with GrupoId 0 in place of 8, and a taxpayer
    // without an index entry is shown as "Simplificada".
    EXPECT_EQ(linhas[1].SubItens.mid(2, 5),
              (QStringList{"Sem grupo definido", "2", "Simplificada", "Positivo", "Fechada"}));
    EXPECT_EQ(linhas[1].ImagensSubItens.mid(4, 3), (QList<int>{1, 6, 3}));
    EXPECT_EQ(linhas[1].GrupoId, 0);

    const QList<TLinhaListView> simples = c.CarregarListView(false, false);
    ASSERT_EQ(simples.size(), 2);
    // value() gives an empty text when the row has fewer columns, so a short row fails the check
    // instead of stopping the test program.
    EXPECT_EQ(simples[1].SubItens.value(8), QStringLiteral("2"));
    EXPECT_EQ(c.CarregarCombobox(), (QStringList{"11144477735 - Ana", "52998224725 - Bia"}));

    // With the declaration filter only the taxpayer whose declaration exists is listed.
    FRaiz.CriarArquivo(QStringLiteral("IRPF/aplicacao/Dados/52998224725/"
                                      "52998224725-0000000000.xml"),
                       "<x/>");
    // The file on disk decides here, not the index: the first taxpayer has a model in the index
    // but no declaration file, and is left out.
    EXPECT_EQ(c.CarregarComboboxAnoAtual(), QStringList{QStringLiteral("52998224725 - Bia")});
    EXPECT_EQ(c.CarregarListView(true, true).size(), 1);
}

TEST_F(TContribuinteXMLTest, ListViewInicioFiltro)
{
    Gravar(Loja(Entrada(1, "11144477735", "Ana", "", "saldoNegativo=\"S\" fechado=\"N\"")
                + Entrada(2, "52998224725", "Bia")));
    // Kept in the same Dados folder as the taxpayers; the pending item is tied to the second
    // taxpayer by CPF, which is what the "ComPendencias" filter picks up.
    TPendenciaXML pend(Pasta() + QStringLiteral("/Dados/Pendencia.xml"));
    pend.DefinirContribuinte(CPF_B);
    ASSERT_EQ(pend.Incluir().ValorOu(QString()), QStringLiteral("1"));

    TContribuinteXML c(Arquivo(), EXERCICIO);
    struct Caso
    {
        const char* tipo;
        QStringList cpfs;
    };
    // The second entry uses the default attributes, closed and without a negative balance, so each
    // filter separates the two. An unknown filter name gives an empty list, not the full one.
    const Caso casos[] = {
        {"SaldoNegativo", {CPF_A}}, {"EmAberto", {CPF_A}}, {"Fechado", {CPF_B}},
        {"ComPendencias", {CPF_B}}, {"Outro", {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        QStringList cpfs;
        for (const TLinhaListView& l :
             c.CarregarListViewInicioFiltro(QString::fromLatin1(caso.tipo), false, false))
            cpfs << l.Caption;
        EXPECT_EQ(cpfs, caso.cpfs);
    }
    const QList<TLinhaListView> l =
        c.CarregarListViewInicioFiltro(QStringLiteral("Fechado"), false, false);
    ASSERT_EQ(l.size(), 1);
    // No tax program folder is installed here, so the model's text is empty, yet its image is
    // still 1, the one used for "Simplificada".
    EXPECT_TRUE(l[0].SubItens.value(4).isEmpty());
    EXPECT_EQ(l[0].ImagensSubItens.mid(4, 3), (QList<int>{1, 6, 3}));
}

TEST_F(TContribuinteXMLTest, ArquivoDefeituosoDaValorDeFalhaEFicaIntacto)
{
    const QByteArray malformado = "<Relacao><Contribuintes TotalContribuintes=\"1\"><Contribuinte";
    const QByteArray contador = Loja(Entrada(1, "11144477735", "Ana"), "um");
    // The faulty entry comes first and a complete one second. The look-ups fail on the second as
    // well, because an entry that cannot be read ends the operation instead of being skipped.
    const QByteArray semCpf =
        Loja("<Contribuinte id=\"1\" nome=\"x\"/>" + Entrada(2, "11144477735", "Ana"));
    const QByteArray semId = Loja("<Contribuinte cpf=\"1\"/>" + Entrada(2, "11144477735", "Ana"));
    struct Caso
    {
        const char* nome;
        QByteArray conteudo;
        // Gives true when the operation returned its failure value. The lambdas capture nothing,
        // so they convert to this plain function pointer.
        bool (*falha)(TContribuinteXML&);
    };
    const Caso casos[] = {
        {"malformado: Adicionar", malformado,
         [](TContribuinteXML& c) {
             const ResultadoSimples r = c.AdicionarContribuinte();
             return !r.Ok() && r.Erro().contains(QStringLiteral("Não foi possível ler"));
         }},
        {"malformado: PesquisarCpf", malformado,
         [](TContribuinteXML& c) { return c.PesquisarCpf(CPF_A).isEmpty(); }},
        {"malformado: Total", malformado,
         [](TContribuinteXML& c) { return c.TotalContribuintes() == 0; }},
        {"contador: Adicionar", contador,
         [](TContribuinteXML& c) {
             const ResultadoSimples r = c.AdicionarContribuinte();
             return !r.Ok() && r.Erro().contains(QStringLiteral("\"um\""));
         }},
        {"malformado: Alterar", malformado,
         [](TContribuinteXML& c) {
             const ResultadoSimples r = c.AlterarContribuinte(1);
             return !r.Ok() && r.Erro().contains(QStringLiteral("Não foi possível ler"));
         }},
        {"sem cpf antes: PesquisarCpf", semCpf,
         [](TContribuinteXML& c) {
             return c.PesquisarCpf(CPF_A).isEmpty() && c.Nome().isEmpty();
         }},
        {"sem cpf antes: RetornarEmail", semCpf,
         [](TContribuinteXML& c) { return c.RetornarEmail(CPF_A).isEmpty(); }},
        {"sem id antes: Ler", semId, [](TContribuinteXML& c) { return !c.LerContribuinte(2); }},
        {"sem id antes: Deletar", semId,
         [](TContribuinteXML& c) { return !c.DeletarContribuinte(2); }},
        {"sem id antes: Alterar", semId,
         [](TContribuinteXML& c) {
             const ResultadoSimples r = c.AlterarContribuinte(2);
             return !r.Ok() && r.Erro().contains(QStringLiteral("\"id\""));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Gravar(c.conteudo);
        TContribuinteXML loja(Arquivo(), EXERCICIO);
        // The object is filled before each operation, so a change or an addition has data to write
        // and the unchanged bytes below mean something.
        loja.DefinirCpf(CPF_B);
        loja.DefinirNome(QStringLiteral("Nova"));
        EXPECT_TRUE(c.falha(loja));
        EXPECT_EQ(Ler(Arquivo()), c.conteudo);
    }
}

TEST_F(TContribuinteXMLTest, PastaAusenteFazTudoFalhar)
{
    // Em gives a path without creating the folder, so the constructor cannot write its new file
    // and the later calls find none.
    TContribuinteXML c(FRaiz.Em(QStringLiteral("SemPasta/contribuinte.xml")), EXERCICIO);
    c.DefinirCpf(CPF_A);
    const ResultadoSimples r = c.AdicionarContribuinte();
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("SemPasta"))) << r.Erro().toStdString();
    EXPECT_FALSE(c.AlterarContribuinte(1).Ok());
    EXPECT_EQ(c.TotalContribuintes(), 0);
    EXPECT_TRUE(c.PesquisarCpf(CPF_A).isEmpty());
    EXPECT_FALSE(c.DeletarContribuinte(1));
    EXPECT_FALSE(QFile::exists(FRaiz.Em(QStringLiteral("SemPasta/contribuinte.xml"))));
}

}   // namespace
