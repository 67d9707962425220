// The 2019 program's Geral.xml: created with its defaults, read with its fallbacks, rewritten in
// place without touching what it does not own, and read back by the current build's import.

#include "../online/BaseOnline.h"

#include <common/Criptografia.h>
#include <common/ModeloAno.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <legacy/InstalarLegado.h>
#include <legacy/TParametrosGeral.h>

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <pugixml.hpp>

#include <sstream>

namespace {

// Each test works on the Geral.xml of the fixture's exercise. Most go through TParametrosGeral and
// then open the file with pugixml, so that what is on disk is checked apart from what the class
// reads back.
class ParametrosGeralTest : public BaseOnline
{
protected:
    QString Arquivo() const { return TParametrosGeral::ArquivoDoExercicio(exercicio); }

    // A file that can't be opened gives an empty array, the same as an empty file.
    static QByteArray Ler(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Does not create the folder, so a test that writes before any LerArquivo must create Dados
    // itself. It returns void because ASSERT_TRUE needs that; a failure leaves only this helper,
    // not the test that called it.
    static void Gravar(const QString& arquivo, const QByteArray& bytes)
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // The element as text, to compare it before and after a save.
    static std::string Elemento(const QString& arquivo, const char* nome)
    {
        pugi::xml_document doc;
        const QByteArray b = Ler(arquivo);
        doc.load_buffer(b.constData(), static_cast<std::size_t>(b.size()));
        std::ostringstream s;
        // Raw format adds no indentation or line breaks, so two texts differ only when the
        // element's content does. A missing element gives an empty text.
        doc.document_element().child(nome).print(s, "", pugi::format_raw);
        return s.str();
    }

    // Gives "name=value" texts in file order, which lets the tests check position, count and value
    // with one list.
    static QStringList Atributos(const pugi::xml_node& no)
    {
        QStringList r;
        for (const pugi::xml_attribute& a : no.attributes())
            r << QString::fromUtf8(a.name()) + QLatin1Char('=') + QString::fromUtf8(a.value());
        return r;
    }
};

TEST_F(ParametrosGeralTest, ArquivoAusenteCriadoComOsPadroes)
{
    TParametrosGeral p(exercicio);
    // Reading a missing file succeeds and creates it; everything below looks at what that one call
    // wrote.
    ASSERT_TRUE(p.LerArquivo().Ok());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(Arquivo().toUtf8().constData()));
    EXPECT_TRUE(Ler(Arquivo()).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const pugi::xml_node geral = doc.document_element();
    EXPECT_STREQ(geral.name(), "Geral");
    EXPECT_STREQ(geral.attribute("xmlns").value(), TParametrosGeral::NAMESPACE);
    QStringList atributos = Atributos(geral);
    // pugixml lists xmlns as an ordinary attribute, and it comes first. It was checked above, so
    // it is dropped to leave only the options in the joined text.
    atributos.removeFirst();   // the namespace
    EXPECT_EQ(atributos.join(QLatin1Char('|')),
              QStringLiteral("OrdemDeclaracao=1|Tema=Merrin Oskand|TransferenciaExecutada=Não|"
                             "AssistiuVideo=Não|PainelCompromisso=2|MenuReduzido=0|"
                             "LarguraPainelEsquerdo=476|versaoProduto=|gerouRG=N|AutoUpdate=0"));
    QStringList filhos;
    for (const pugi::xml_node& n : geral.children())
        filhos << QString::fromUtf8(n.name());
    EXPECT_EQ(filhos.join(QLatin1Char(',')),
              QStringLiteral("Escritorio,Preparacao,Precos,ParametrosCaixa"));
    const QStringList escritorio = Atributos(geral.child("Escritorio"));
    ASSERT_EQ(escritorio.size(), 18);
    EXPECT_EQ(escritorio[10],
              QStringLiteral("Logo=") + exercicio.Pasta() + QStringLiteral("/logo.jpg"));
    // The filter keeps each attribute whose value starts with "Não". One result proves that no
    // other office option starts switched off that way.
    EXPECT_EQ(escritorio.filter(QStringLiteral("=Não")).join(QLatin1Char('|')),
              QStringLiteral("ControlarMinimo=Não"));
    const QStringList preparacao = Atributos(geral.child("Preparacao"));
    ASSERT_EQ(preparacao.size(), 17);
    EXPECT_EQ(preparacao.mid(0, 5).join(QLatin1Char('|')),
              QStringLiteral("Titulo=Att. Sr(a)|Observacao=|Rodape=|Ano=1|Modo=0"));
    const QStringList precos = Atributos(geral.child("Precos"));
    EXPECT_EQ(precos.size(), 11);
    // Together with the count of 11 above, this shows that every price starts with 0.
    EXPECT_EQ(precos.filter(QStringLiteral("=0")).size(), 11);
    EXPECT_EQ(
        Atributos(geral.child("ParametrosCaixa")).join(QLatin1Char('|')),
        QStringLiteral("AtividadeRuralPrejuizo=N|RendaVariavelPrejuizo=N|DescontoSimplificado=N|"
                       "RendTribPJExigSusp=S|RendaVariavelPrejuizoCompensar=S|PrimeiraAbertura=S|"
                       "AtividadeRuralBens=N|AtividadeRuralDividas=N|IdadeMinimaCpfDependente=8|"
                       "IdadeMinimaCpfAlimentado=8|PercentualDespesasMedicas=20"));

    // Read back: the created values; the logo picture does not exist, nor its fallback.
    EXPECT_EQ(p.FOrdemDeclaracao, 1);
    EXPECT_EQ(p.FTema, QStringLiteral("Merrin Oskand"));
    EXPECT_EQ(p.FLarguraPainelEsquerdo, QStringLiteral("476"));
    EXPECT_EQ(p.FVersaoProduto, QString());
    EXPECT_EQ(p.FSecoes.FPreparacao.FTitulo, QStringLiteral("Att. Sr(a)"));
    EXPECT_EQ(p.FSecoes.FParametrosCaixa.FIdadeMinimaCpfAlimentado, QStringLiteral("8"));
    EXPECT_EQ(p.FSecoes.FEscritorio.FVincularBaixa, QStringLiteral("Sim"));
    EXPECT_EQ(p.FSecoes.FEscritorio.FArquivoLogo, QString());
}

TEST_F(ParametrosGeralTest, LeituraComValoresInvalidosELogotipo)
{
    // ordem and autoUpdate are what the object must hold after a good read: an order of "x" falls
    // back to 1 and an empty AutoUpdate to 0. They are not looked at when ok is false.
    struct Caso
    {
        const char* nome;
        QByteArray xml;
        bool ok;
        int ordem;
        int autoUpdate;
    } casos[] = {
        {"ordem x", "<Geral OrdemDeclaracao=\"x\" AutoUpdate=\"\"><Escritorio/></Geral>", true, 1,
         0},
        {"valores", "<Geral OrdemDeclaracao=\"3\" AutoUpdate=\"2\"><Escritorio/></Geral>", true, 3,
         2},
        {"sem filhos", "<Geral OrdemDeclaracao=\"3\"/>", false, 0, 0},
    };
    // Gravar opens the file directly and would fail without this folder.
    raiz.CriarPasta(QStringLiteral("2025/Dados"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Gravar(Arquivo(), c.xml);
        TParametrosGeral p(exercicio);
        const ResultadoSimples r = p.LerArquivo();
        ASSERT_EQ(r.Ok(), c.ok);
        if (!c.ok) {
            EXPECT_EQ(r.Erro(), QStringLiteral("Não foi possível ler os dados gerais."));
            // A root without children is refused, and the refused file must keep its bytes: it is
            // not replaced by one with the defaults.
            EXPECT_EQ(Ler(Arquivo()), c.xml);
            continue;
        }
        EXPECT_EQ(p.FOrdemDeclaracao, c.ordem);
        EXPECT_EQ(p.FAutoUpdate, c.autoUpdate);
        // A section without an option of the cash analysis reads its fallback.
        EXPECT_EQ(p.FSecoes.FParametrosCaixa.FPercentualdespesasMedicas, QStringLiteral("20"));
        EXPECT_EQ(p.FSecoes.FParametrosCaixa.FIdadeMinimaCpfDependente, QStringLiteral("8"));
    }

    // A deleted logo: the fallback picture when there is one.
    Gravar(Arquivo(), "<Geral><Escritorio Logo=\"/nao/existe.jpg\"/></Geral>");
    TParametrosGeral p(exercicio);
    ASSERT_TRUE(p.LerArquivo().Ok());
    EXPECT_EQ(p.FSecoes.FEscritorio.FArquivoLogo, QString());
    // Created only after the first read, so the same object and the same file give first an empty
    // path and then this one. The fallback is looked up at each read.
    const QString padrao = raiz.CriarArquivo(QStringLiteral("2025/logo_MerrinOskand.jpg"), "x");
    ASSERT_TRUE(p.LerArquivo().Ok());
    EXPECT_EQ(p.FSecoes.FEscritorio.FArquivoLogo, padrao);
}

TEST_F(ParametrosGeralTest, GravacaoNoLugarSemTocarNoQueNaoEDela)
{
    raiz.CriarPasta(QStringLiteral("2025/Dados"));
    // Each part has its role: Escritorio and ParametrosCaixa are incomplete, Precos and
    // Desconhecido must survive as they are, and Preparacao is absent.
    Gravar(Arquivo(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<Geral TransferenciaExecutada=\"Sim\" Tema=\"Antigo\">"
                      "<Escritorio Nome=\"Velho\"/>"
                      "<Precos Processamento=\"12,50\" FontesPg=\"3\"/>"
                      "<Desconhecido a=\"1\"><b>texto</b></Desconhecido>"
                      "<ParametrosCaixa PercentualDespesasMedicas=\"15\"/>"
                      "</Geral>");
    // Taken before the save, because Salvar rewrites this same file and the old text could not be
    // had later.
    const std::string precos = Elemento(Arquivo(), "Precos");
    const std::string desconhecido = Elemento(Arquivo(), "Desconhecido");
    TParametrosGeral p(exercicio);
    ASSERT_TRUE(p.LerArquivo().Ok());
    p.FSecoes.FEscritorio.FNome = QStringLiteral("Escritório Ação & Cia");
    // A cleared option is saved as its default of 20, not as the 15 that the file held.
    p.FSecoes.FParametrosCaixa.FPercentualdespesasMedicas.clear();
    p.FTransferenciaExecutada = QStringLiteral("Não");   // never rewritten
    p.FTema = QStringLiteral("Novo");
    p.FOrdemDeclaracao = 4;
    p.FVersaoProduto = QStringLiteral("19.0.6.0");
    ASSERT_TRUE(p.Salvar().Ok());
    // Salvar also puts the default back into the object, so memory and file agree without another
    // read.
    EXPECT_EQ(p.FSecoes.FParametrosCaixa.FPercentualdespesasMedicas, QStringLiteral("20"));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(Arquivo().toUtf8().constData()));
    const pugi::xml_node r = doc.document_element();
    // The file's own value wins over the "Não" set in the object.
    EXPECT_STREQ(r.attribute("TransferenciaExecutada").value(), "Sim");
    EXPECT_STREQ(r.attribute("Tema").value(), "Novo");
    EXPECT_STREQ(r.attribute("OrdemDeclaracao").value(), "4");
    EXPECT_STREQ(r.child("ParametrosCaixa").attribute("PercentualDespesasMedicas").value(), "20");
    // The section had only Nome before; the save fills it up to the 18 attributes of a newly
    // created file.
    EXPECT_EQ(Atributos(r.child("Escritorio")).size(), 18);
    EXPECT_FALSE(r.child("Preparacao"));   // a missing section stays missing
    // Still just its two attributes: the save neither adds the missing prices nor rewrites the
    // ones there.
    EXPECT_EQ(Elemento(Arquivo(), "Precos"), precos);
    EXPECT_EQ(Elemento(Arquivo(), "Desconhecido"), desconhecido);

    TParametrosGeral outro(exercicio);
    ASSERT_TRUE(outro.LerArquivo().Ok());
    EXPECT_EQ(outro.FSecoes.FEscritorio.FNome, QStringLiteral("Escritório Ação & Cia"));
    EXPECT_EQ(outro.FVersaoProduto, QStringLiteral("19.0.6.0"));

    // Scrambled with another day's key: no version text, read as empty.
    pugi::xml_document d2;
    ASSERT_TRUE(d2.load_file(Arquivo().toUtf8().constData()));
    // This is the same version text that was read back correctly above, so only the key's day can
    // make it come out empty.
    const QString deOntem = CriptografarTexto(
        QStringLiteral("19.0.6.0"),
        RetornarChaveCriptografia(QDate::currentDate().addDays(-1), RegraCentralServico()));
    d2.document_element().attribute("versaoProduto").set_value(deOntem.toUtf8().constData());
    ASSERT_TRUE(d2.save_file(Arquivo().toUtf8().constData()));
    // A version that can't be deciphered does not make the whole read fail; the other options stay
    // available.
    ASSERT_TRUE(outro.LerArquivo().Ok());
    EXPECT_EQ(outro.FVersaoProduto, QString());
}

TEST_F(ParametrosGeralTest, FalhaDeGravacaoMantemOArquivo)
{
    TParametrosGeral p(exercicio);
    ASSERT_TRUE(p.LerArquivo().Ok());
    const QByteArray antes = Ler(Arquivo());
    const QString pasta = exercicio.Pasta() + QStringLiteral("/Dados");
    // Write permission is taken from the folder, not from the file. The test therefore counts on
    // Salvar needing to create or replace an entry in the folder; a save that only opened the
    // existing file for writing would still succeed.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    p.FTema = QStringLiteral("Outro");
    const ResultadoSimples r = p.Salvar();
    // Restored before any check can end the test, so that the folder is not left read-only for the
    // cleanup.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                     | QFileDevice::ExeOwner);
    // The superuser is not held back by folder permissions, so a successful save there says
    // nothing about the failure path.
    if (r.Ok())
        GTEST_SKIP() << "a pasta somente leitura não impede a gravação (superusuário)";
    EXPECT_EQ(r.Erro(), QStringLiteral("Não foi possível gravar os dados gerais."));
    // A failed save must leave the old file whole, byte for byte, not truncated or half written.
    EXPECT_EQ(Ler(Arquivo()), antes);
}

TEST_F(ParametrosGeralTest, ImportacaoDoArquivoGravadoDaAMesmaLinha)
{
    TParametrosGeral p(exercicio);
    ASSERT_TRUE(p.LerArquivo().Ok());
    // The values differ from the defaults, so an import that ignored the file could not pass.
    // "1,5" keeps its decimal comma because both sides hold it as text.
    p.FSecoes.FEscritorio.FNome = QStringLiteral("Contábil Ipê");
    p.FSecoes.FEscritorio.FIrf = QStringLiteral("1,5");
    p.FSecoes.FEscritorio.FRodape = QStringLiteral("Rodapé");
    p.FSecoes.FPreparacao.FTitulo = QStringLiteral("Prezado(a)");
    p.FSecoes.FParametrosCaixa.FDescontoSimplificado = QStringLiteral("S");
    ASSERT_TRUE(p.Salvar().Ok());

    TParametros importado(exercicio);
    ASSERT_TRUE(importado.Carregar(Arquivo()).Ok());
    EXPECT_EQ(importado.FEscritorio.FNome, p.FSecoes.FEscritorio.FNome);
    EXPECT_EQ(importado.FEscritorio.FIrf, p.FSecoes.FEscritorio.FIrf);
    EXPECT_EQ(importado.FEscritorio.FRodape, p.FSecoes.FEscritorio.FRodape);
    EXPECT_EQ(importado.FPreparacao.FTitulo, p.FSecoes.FPreparacao.FTitulo);
    EXPECT_EQ(importado.FParametrosCaixa.FDescontoSimplificado, QStringLiteral("S"));
    // Not set in this test: it shows that a default written by the save also reaches the import.
    EXPECT_EQ(importado.FParametrosCaixa.FPercentualdespesasMedicas, QStringLiteral("20"));
}

TEST_F(ParametrosGeralTest, SalvarOsParametrosDoEscritorioReescreveOArquivo)
{
    TParametros banco(exercicio);
    ASSERT_TRUE(banco.Carregar(QString()).Ok());
    banco.FEscritorio.FNome = QStringLiteral("Sem o programa de 2019");
    ASSERT_TRUE(banco.Salvar().Ok());
    // Until InstalarLegado has run, saving the office's parameters writes no Geral.xml at all.
    EXPECT_FALSE(QFileInfo::exists(Arquivo()));

    // The program's services write the file of their exercise, whatever the process model says.
    InstalarLegado(servicos, exercicio);
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2021")).Ok());
    banco.FEscritorio.FNome = QStringLiteral("Contábil Ipê");
    // Cleared on purpose: the file must receive the default of 8, as it does when TParametrosGeral
    // saves it itself.
    banco.FParametrosCaixa.FIdadeMinimaCpfDependente.clear();
    ASSERT_TRUE(banco.Salvar().Ok());
    TParametrosGeral geral(exercicio);
    ASSERT_TRUE(geral.LerArquivo().Ok());
    EXPECT_EQ(geral.FSecoes.FEscritorio.FNome, QStringLiteral("Contábil Ipê"));
    EXPECT_EQ(geral.FSecoes.FParametrosCaixa.FIdadeMinimaCpfDependente, QStringLiteral("8"));
    EXPECT_EQ(geral.FTema, QStringLiteral("Merrin Oskand"));   // the window's own, untouched

    // The office's kind as this file's readers take it.
    banco.FEscritorio.FFisica = QStringLiteral("S");
    ASSERT_TRUE(banco.Salvar().Ok());
    // The object does not follow the file by itself, so it has to read again to see the second
    // save.
    ASSERT_TRUE(geral.LerArquivo().Ok());
    // The office's parameters hold "S", while the file carries the word "Sim"; the translation
    // happens on the way to the file.
    EXPECT_EQ(geral.FSecoes.FEscritorio.FFisica, QStringLiteral("Sim"));
}

// The declaration folder the office set by hand: the search of an earlier exercise looks in
// <folder>/IRPF<year>; the current exercise's stays with the located tax program.
TEST_F(ParametrosGeralTest, PastaConfiguradaNaBuscaDeDeclaracaoDeOutroAno)
{
    const QString cpf = QStringLiteral("52998224725");
    // The year before the fixture's exercise: 2024 if the exercise is 2025. The configured folder
    // applies only to such other years.
    const QString ano = QString::number(exercicio.Exercicio().toInt() - 1);
    const QString manual = raiz.CriarPasta(QStringLiteral("Declaracoes manuais"));
    // %1 is the year and %2 the CPF, which names both the folder and the start of the file name:
    // IRPF2024/aplicacao/dados/52998224725/52998224725-0000000000.xml for 2024.
    const QString xml = raiz.CriarArquivo(
        QStringLiteral("Declaracoes manuais/IRPF%1/aplicacao/dados/%2/%2-0000000000.xml")
            .arg(ano, cpf),
        "<classe/>");
    InstalarLegado(servicos, exercicio);
    EXPECT_TRUE(PathConfiguradoManualmente(exercicio).isEmpty());
    const QString antes = BuscaDiretorioXML(exercicio.AnoTrabalho(), ano, cpf, false);
    // Proves that the file is not found by the normal search, so the match further down can only
    // come from the configured folder.
    EXPECT_NE(antes, xml);

    TParametrosGeral geral(exercicio);
    ASSERT_TRUE(geral.LerArquivo().Ok());
    geral.FSecoes.FEscritorio.FCaminhoDeclaracoesXML = manual;
    ASSERT_TRUE(geral.Salvar().Ok());
    EXPECT_EQ(PathConfiguradoManualmente(exercicio), manual);
    // Canonical paths are compared so that links or different spellings of the same folder do not
    // matter. They would be empty for a missing file, but xml was created above, so an empty
    // result can't match.
    EXPECT_EQ(
        QFileInfo(BuscaDiretorioXML(exercicio.AnoTrabalho(), ano, cpf, false)).canonicalFilePath(),
        QFileInfo(xml).canonicalFilePath());
    EXPECT_FALSE(BuscaDiretorioXML(exercicio.AnoTrabalho(), exercicio.Exercicio(), cpf, false)
                     .startsWith(manual));
}

}   // namespace
