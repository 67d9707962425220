// Tests of the tax program's location per exercise year and of the taxpayers' files in it.

#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <common/ArquivoConfiguracao.h>
#include <common/ModeloAno.h>

#include <platform/CaminhoArquivo.h>
#include <platform/ConfiguracoesMaquina.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"
#include "TServicosTeste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <stop_token>

#include <gtest/gtest.h>

namespace {

// Both a return value and a stored value: a lookup that fails gives this text and writes it under
// the year's key. It is not empty, so an isEmpty() check does not detect it.
const QString NAO_ENCONTRADO = QStringLiteral("Não foi encontrado diretório do IRPF");

// Copies the fixture tree of a tax program (tests/declaration/data/indice/IRPF2025) to `destino`.
void CopiarProgramaFixture(const QString& destino)
{
    // FISCOR_TEST_DATA is joined to the next literal at compile time, so the build has to define
    // it as a quoted string without a trailing slash.
    const QString origem = QStringLiteral(FISCOR_TEST_DATA "/indice/IRPF2025");
    QDirIterator it(origem, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        // The part cut off still starts with a slash: IRPF2025/aplicacao/x becomes destino +
        // "/aplicacao/x". So `destino` comes without a final slash.
        const QString alvo = destino + arquivo.mid(origem.size());
        // QFile::copy neither creates folders nor overwrites a file, so the folder is made first
        // and the destination must not hold the same files yet.
        QDir().mkpath(QFileInfo(alvo).absolutePath());
        // A failed ASSERT leaves only this helper; the test that called it goes on with a partial
        // tree.
        ASSERT_TRUE(QFile::copy(arquivo, alvo)) << alvo.toStdString();
    }
}

// Gives each test its own temporary tree with two separate places: "disco", the root of the
// automatic search, and "ProgramasRFB", the base of the default folder. Because neither lies
// inside the other, a test can tell by the folder returned which way the program was found.
class Localizacao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The remembered folders outlive the fixture object, so they are cleared here and again in
        // TearDown; otherwise one test would answer with the folders of another.
        LimparPathsSalvos();
        // Confines the automatic search to the temporary "disco" folder. Tests that need other
        // roots or want to watch the searches install another TRaizesBuscaIrpf over this one.
        servicos.Instalar(std::make_shared<TRaizesBuscaIrpf>(
            TRaizesBuscaIrpf{{raiz.CriarPasta(QStringLiteral("disco"))}}));
        // The process's year model on another exercise and in preparation mode on purpose:
        // every lookup answers for the exercise it is given.
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
        DefinirModoExibir(true);
        // Moves the base of the default folder below the temporary root, so that 2025 maps to
        // ProgramasRFB/IRPF2025 there and not to a folder of the machine.
        ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE/Tarvel/TvFiscor"),
                                      QStringLiteral("PastaProgramasRFB"),
                                      raiz.Em(QStringLiteral("ProgramasRFB")));
        // The scripted dialogs are one shared object; emptying it lets a test's check that
        // Pedidos() is empty speak for that test alone.
        TDialogosRoteirizados::Padrao().Limpar();
    }
    void TearDown() override { LimparPathsSalvos(); }
    // Reads the stored setting directly, without passing through a lookup, so a test can check
    // what was saved apart from what was returned. The keys are "IRPF" followed by the year.
    QString Guardado(const char* chave) const
    {
        return LerConfiguracao(QStringLiteral("DiretoriosIRPF"), QString::fromLatin1(chave));
    }
    // A tax program installed below the root; gives its folder.
    QString Instalar(const QString& relativo, const QString& ano) const
    {
        // The file's name is what marks an installation, so two bytes of content are enough. The
        // year comes from `ano` and not from the folder: "IRPF" with 2025 gives IRPF/IRPF2025.exe.
        raiz.CriarArquivo(relativo + QStringLiteral("/IRPF") + ano + QStringLiteral(".exe"), "MZ");
        return raiz.Em(relativo);
    }
    // The exercise worked on, outside preparation mode.
    const TAnoTrabalho T{QStringLiteral("2025"), false};
    // Declared before `servicos`, so it is destroyed after it: the tree still exists while the
    // services that hold its paths go away.
    TRaizTemporaria raiz;
    TServicosTeste servicos;
};

}   // namespace

// The default folder is the base plus "/IRPF" and the year. It is only a computed path: nothing is
// installed here and an answer still comes.
TEST_F(Localizacao, PastaPadraoEConfiguravel)
{
    EXPECT_EQ(PastaPadraoIrpf(QStringLiteral("2025")),
              raiz.Em(QStringLiteral("ProgramasRFB/IRPF2025")));
    // An empty setting counts as not set, so the base falls back to the platform's own one.
    ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE/Tarvel/TvFiscor"),
                                  QStringLiteral("PastaProgramasRFB"), QString());
#ifdef Q_OS_WIN
    EXPECT_EQ(PastaPadraoIrpf(QStringLiteral("2024")),
              QStringLiteral("C:/Arquivos de Programas RFB/IRPF2024"));
#else
    EXPECT_EQ(PastaPadraoIrpf(QStringLiteral("2024")),
              QDir::homePath() + QStringLiteral("/ProgramasRFB/IRPF2024"));
#endif
}

// A program in the default folder is found without a question. One lookup leaves the folder in
// three places: the return value, the stored setting and the current path, which CaminhoIRPFAtual
// gives without being told a year.
TEST_F(Localizacao, AchaNaPastaPadraoEGuarda)
{
    const QString pasta =
        Instalar(QStringLiteral("ProgramasRFB/IRPF2025"), QStringLiteral("2025"));
    EXPECT_EQ(GetIrpfPath(T, QStringLiteral("2025"), false), pasta);
    EXPECT_EQ(Guardado("IRPF2025"), pasta);
    EXPECT_EQ(CaminhoIRPFAtual(), pasta);
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
}

TEST_F(Localizacao, PastaGuardada)
{
    // "Outro" is neither the default folder nor below the search root, so the answers that follow
    // can come only from the stored setting.
    const QString pasta = Instalar(QStringLiteral("Outro/IRPF2024"), QStringLiteral("2024"));
    GravarDiretorioIRPF(QStringLiteral("IRPF2024"), pasta);
    EXPECT_EQ(DIR_IRPF(T, 2024), pasta);
    EXPECT_EQ(GetIrpfPath(T, QStringLiteral("2024"), false), pasta);

    // A stored folder that no longer exists: DIR_IRPF still answers it, while the lookup of
    // the active exercise drops it and takes the default folder.
    const QString sumida = raiz.Em(QStringLiteral("Removida/IRPF2025"));
    GravarDiretorioIRPF(QStringLiteral("IRPF2025"), sumida);
    // This has to run before GetIrpfPath, which replaces the stored folder. PastaProgramaIrpf
    // hands back the setting without checking that the folder exists.
    EXPECT_EQ(PastaProgramaIrpf(T, false), sumida);
    const QString padrao =
        Instalar(QStringLiteral("ProgramasRFB/IRPF2025"), QStringLiteral("2025"));
    EXPECT_EQ(GetIrpfPath(T, QStringLiteral("2025"), false), padrao);
    EXPECT_EQ(Guardado("IRPF2025"), padrao);
}

TEST_F(Localizacao, NuloESentinela)
{
    // The text "Null" in the setting stands for no folder. DIR_IRPF answers it with an empty
    // string and rewrites the setting with the "not found" text, so the returned and the stored
    // values differ here.
    GravarDiretorioIRPF(QStringLiteral("IRPF2025"), QStringLiteral("Null"));
    EXPECT_EQ(DIR_IRPF(T, 2025), QString());
    EXPECT_EQ(Guardado("IRPF2025"), NAO_ENCONTRADO);

    // A past year with nothing anywhere: the "not found" value, without asking, and stored.
    QStringList perguntas;
    // Would agree to a search if asked, so the empty list further down shows that the question was
    // never put for a past year, not that it was refused.
    const auto perguntar = [&perguntas](const QString& p) {
        perguntas << p;
        return true;
    };
    EXPECT_EQ(GetIrpfPath(T, QStringLiteral("2023"), false, {}, {}, perguntar), NAO_ENCONTRADO);
    EXPECT_EQ(Guardado("IRPF2023"), NAO_ENCONTRADO);
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
}

TEST_F(Localizacao, BuscaNoDiscoPerguntandoAoUsuario)
{
    // Decoys first: a capital ".EXE", another year, a link loop; then the real one.
    raiz.CriarArquivo(QStringLiteral("disco/a/IRPF2025.EXE"), "MZ");
    Instalar(QStringLiteral("disco/b/IRPF2024"), QStringLiteral("2024"));
    // The link points back to the search root. A walk that followed links would go round
    // disco/a/laco/a/laco without end.
    ASSERT_TRUE(
        QFile::link(raiz.Em(QStringLiteral("disco")), raiz.Em(QStringLiteral("disco/a/laco"))));
    const QString pasta =
        Instalar(QStringLiteral("disco/c/Programas/IRPF2025"), QStringLiteral("2025"));

    // The question goes to the caller (the screen asks the user); no dialog is opened here.
    QStringList avisos;
    QStringList perguntas;
    // With no stored folder and nothing in the default one, the lookup puts its question through
    // the last callback. The answer true starts the search below "disco", which reports its
    // progress through the first callback, and the folder found is both returned and stored.
    const QString achada = GetIrpfPath(
        T, QStringLiteral("2025"), false, [&avisos](const QString& t) { avisos << t; }, {},
        [&perguntas](const QString& p) {
            perguntas << p;
            return true;
        });
    EXPECT_EQ(achada, pasta);
    EXPECT_EQ(Guardado("IRPF2025"), pasta);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Buscando diretório IRPF2025.exe ...")});
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
    // ASSERT and not EXPECT, because first() on an empty list is invalid.
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas.first(),
              QStringLiteral("Não encontramos o Irpf instalado no diretório padrão. \n"
                             "Realize a instalação do Programa IRPF2025 da Receita Federal.\n"
                             "Caso já tenha instalado, deseja realizar uma busca automática?\n\n"
                             "Importante: Este processo pode levar vários minutos."));

    // DIR_IRPF without a stored folder searches too and remembers the year.
    EXPECT_EQ(BuscarProgramaIrpfNasUnidades(QStringLiteral("2024")),
              raiz.Em(QStringLiteral("disco/b/IRPF2024")));
}

TEST_F(Localizacao, RespostaNaoGuardaSentinela)
{
    // Refusing the search ends the lookup with the "not found" text, which is returned and also
    // stored for the year.
    const auto recusar = [](const QString&) { return false; };
    EXPECT_EQ(GetIrpfPath(T, QStringLiteral("2025"), false, {}, {}, recusar), NAO_ENCONTRADO);
    EXPECT_EQ(Guardado("IRPF2025"), NAO_ENCONTRADO);

    // Without anyone to ask, the lookup answers "not found" at once.
    LimparPathsSalvos();
    // The refusal above left the "not found" text in the setting. Clearing the remembered folders
    // and emptying the setting gives the second lookup a fresh start.
    GravarDiretorioIRPF(QStringLiteral("IRPF2025"), QString());
    EXPECT_EQ(GetIrpfPath(T, QStringLiteral("2025"), false), NAO_ENCONTRADO);
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
}

TEST_F(Localizacao, BuscaCancelada)
{
    // The program does lie below the search root, so the empty answers can only come from the
    // cancellation.
    Instalar(QStringLiteral("disco/x/IRPF2025"), QStringLiteral("2025"));
    std::stop_source fonte;
    // Stop is requested before the search begins, so the token is already set on the first look
    // and the result does not depend on timing.
    fonte.request_stop();
    EXPECT_EQ(BuscarProgramaIrpfNasUnidades(QStringLiteral("2025"), fonte.get_token()), QString());
    // A cancelled search gives an empty string and not the "not found" text, and stores nothing.
    // That keeps an interrupted search apart from one that ended without a result.
    EXPECT_EQ(GetIrpfPath(T, QStringLiteral("2025"), true, {}, fonte.get_token()), QString());
    EXPECT_EQ(Guardado("IRPF2025"), QString());
}

TEST_F(Localizacao, UmaBuscaPorAnoAteOExercicioMudar)
{
    // Nothing installed: the declaration lookups of a whole grid, and both exercises.
    QStringList buscas;
    // Same search root as in SetUp, plus a callback that notes the year of each search as it
    // really runs; lookups answered from memory do not reach it.
    servicos.Instalar(std::make_shared<TRaizesBuscaIrpf>(
        TRaizesBuscaIrpf{{raiz.CriarPasta(QStringLiteral("disco"))},
                         [&buscas](const QString& ano) { buscas << ano; }}));
    // Fifty rounds of three lookups cause three searches in all, one for each year, since a search
    // without a result is remembered too. The year 2024 is not passed by any call here: the
    // lookups look at it on their own.
    for (int linha = 0; linha < 50; ++linha) {
        EXPECT_EQ(PastaProgramaIrpf(T, false), QString());
        EXPECT_EQ(DIR_IRPF(T, 2023), QString());   // a year this run does not remember
        EXPECT_FALSE(getExisteDeclaracaoAtual(T, QStringLiteral("52998224725")));
    }
    // The searches run in the order the lookups need them, while the expected list is ascending.
    buscas.sort();
    EXPECT_EQ(buscas, (QStringList{QStringLiteral("2023"), QStringLiteral("2024"),
                                   QStringLiteral("2025")}));
    // True although nothing was found: it says that the search for the year was made, not that the
    // program exists.
    EXPECT_TRUE(ProgramaIrpfJaLocalizado(QStringLiteral("2025")));

    // A new exercise looks again, once; so does a search the user asks for.
    buscas.clear();
    // Without this the failed search for 2025 would still be remembered, and the program installed
    // on the next line would not be seen.
    EsquecerLocalizacaoIrpf();
    const QString pasta = Instalar(QStringLiteral("disco/IRPF2025"), QStringLiteral("2025"));
    EXPECT_EQ(LocalizarProgramaIrpf(QStringLiteral("2025")), pasta);
    EXPECT_EQ(LocalizarProgramaIrpf(QStringLiteral("2025")), pasta);
    EXPECT_EQ(buscas, QStringList{QStringLiteral("2025")});
    // The argument true asks for a new search even though the folder is already known, hence the
    // second 2025 in the list.
    EXPECT_EQ(GetIrpfPath(T, QStringLiteral("2025"), true), pasta);
    EXPECT_EQ(buscas, (QStringList{QStringLiteral("2025"), QStringLiteral("2025")}));
}

#ifndef Q_OS_WIN
TEST_F(Localizacao, ForaDoWindowsSoOndeOProgramaSeInstala)
{
    // Without roots of a test, only the install folders are looked at: the configured one here
    // (a program elsewhere below the root is never found).
    servicos.Instalar(std::make_shared<TRaizesBuscaIrpf>());
    // This program lies below "disco", which is no longer a search root, so the first search must
    // miss it.
    Instalar(QStringLiteral("disco/c/IRPF2024"), QStringLiteral("2024"));
    EXPECT_EQ(BuscarProgramaIrpfNasUnidades(QStringLiteral("2024")), QString());
    const QString pasta =
        Instalar(QStringLiteral("ProgramasRFB/IRPF2024"), QStringLiteral("2024"));
    // The same call missed just before and finds the program now, so this function searches anew
    // each time. Remembering is done by the functions around it.
    EXPECT_EQ(BuscarProgramaIrpfNasUnidades(QStringLiteral("2024")), pasta);
    const QStringList raizes = RaizesInstalacaoIrpf();
    // The comparison includes the order: the configured base comes first, then the home folder,
    // then the system ones.
    EXPECT_EQ(raizes, (QStringList{raiz.Em(QStringLiteral("ProgramasRFB")),
                                   QDir::homePath() + QStringLiteral("/ProgramasRFB"),
                                   QStringLiteral("/usr/local/ProgramasRFB"),
                                   QStringLiteral("/opt/ProgramasRFB")}));
}
#endif

TEST_F(Localizacao, PastasLembradas)
{
    // The first folder remembered for a year stays: "/b" does not replace "/a". An empty folder is
    // kept as "*", which tells a year searched without result from a year not remembered, for
    // which GetPathSalvo gives an empty string.
    PostPathIRPF(QStringLiteral("2025"), QStringLiteral("/a"));
    PostPathIRPF(QStringLiteral("2025"), QStringLiteral("/b"));
    PostPathIRPF(QStringLiteral("2024"), QString());
    EXPECT_EQ(GetPathSalvo(QStringLiteral("2025")), QStringLiteral("/a"));
    EXPECT_EQ(GetPathSalvo(QStringLiteral("2024")), QStringLiteral("*"));
    // There is room for ten years. 2025 and 2024 already take two places and 2000 to 2007 the
    // other eight, so 2007 is still kept while 2009 finds no room.
    for (int ano = 2000; ano < 2010; ++ano)
        PostPathIRPF(QString::number(ano), QStringLiteral("/x"));
    EXPECT_EQ(GetPathSalvo(QStringLiteral("2007")), QStringLiteral("/x"));
    EXPECT_EQ(GetPathSalvo(QStringLiteral("2009")), QString());   // an eleventh year
}

TEST_F(Localizacao, ArquivoDoContribuintePeloIndice)
{
    const QString programa = raiz.Em(QStringLiteral("ProgramasRFB/IRPF2025"));
    CopiarProgramaFixture(programa);
    // Called only for its effect: it adds IRPF2025.exe to the copied tree, in the default folder,
    // so that the lookups find the program.
    Instalar(QStringLiteral("ProgramasRFB/IRPF2025"), QStringLiteral("2025"));
    const QString dados = programa + QStringLiteral("/aplicacao/Dados/");
    // `pasta` asks for the taxpayer's folder when there is no file to give. `esperado` is the full
    // answer, where an empty string means nothing was found.
    struct Caso
    {
        const char* nome;
        QString ano;
        QString cpf;
        bool pasta;
        QString esperado;
    };
    // The same taxpayer without a file gives the folder, with its final slash, or an empty string,
    // depending on `pasta`. An empty CPF gives the data folder itself. A CPF that is not a number
    // gives nothing even when the folder is asked for, so "../x" never becomes part of a path.
    const Caso casos[] = {
        {"usual", QStringLiteral("2025"), QStringLiteral("11144477735"), false,
         dados + QStringLiteral("11144477735/11144477735-0000000000.xml")},
        {"pelo recibo", QStringLiteral("2025"), QStringLiteral("52998224725"), false,
         dados + QStringLiteral("52998224725/52998224725-1234567890.xml")},
        {"sem arquivo, pasta pedida", QStringLiteral("2025"), QStringLiteral("39053344705"), true,
         dados + QStringLiteral("39053344705/")},
        {"sem arquivo", QStringLiteral("2025"), QStringLiteral("39053344705"), false, QString()},
        {"cpf vazio", QStringLiteral("2025"), QString(), false, dados},
        {"cpf hostil", QStringLiteral("2025"), QStringLiteral("../x"), true, QString()},
        {"seis anos antes", QStringLiteral("2019"), QStringLiteral("11144477735"), false,
         QString()},
    };
    for (const Caso& c : casos) {
        // Adds the name of the case to a failure message, as all the cases share the same EXPECT
        // line.
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(BuscaDiretorioXML(T, c.ano, c.cpf, c.pasta), c.esperado);
    }
    // Within a pass over the taxpayers the same answers, each year's index read once for all of
    // them (twice over), and read again by the next pass.
    auto observador = std::make_shared<TObservadorLeituras>();
    int indices = 0;
    observador->AoLerIndice = [&](const QString&) { ++indices; };
    servicos.Instalar(observador);
    {
        // The pass lasts as long as this object, so it needs a name: an unnamed one would end in
        // the same statement and nothing would be shared.
        const TPassagemDadosIrpf passagem;
        for (int vez = 0; vez < 2; ++vez) {
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.nome);
                EXPECT_EQ(BuscaDiretorioXML(T, c.ano, c.cpf, c.pasta), c.esperado);
            }
        }
        // Two rounds of seven cases are 14 lookups with a single read. The 2019 case adds none.
        EXPECT_EQ(indices, 1);
    }
    {
        // The first pass ended with its block, so this one reads the index again and the counter
        // goes from 1 to 2.
        const TPassagemDadosIrpf passagem;
        EXPECT_EQ(
            BuscaDiretorioXML(T, QStringLiteral("2025"), QStringLiteral("52998224725"), false),
            casos[1].esperado);
    }
    // Takes the observer away, so the checks that follow no longer reach the local counter.
    servicos.Instalar<TObservadorLeituras>(nullptr);
    EXPECT_EQ(indices, 2);
    EXPECT_TRUE(getExisteDeclaracaoAtual(T, QStringLiteral("52998224725")));
    // Punctuation in the CPF is ignored: this is the taxpayer 11144477735 of the table.
    EXPECT_TRUE(getExisteDeclaracaoAtual(T, QStringLiteral("111.444.777-35")));
    EXPECT_FALSE(getExisteDeclaracaoAtual(T, QStringLiteral("39053344705")));
    EXPECT_TRUE(Irpf_Exer_Existe(T, 2025));
    EXPECT_FALSE(Irpf_Exer_Existe(T, 2019));
}

TEST_F(Localizacao, PastaDoContribuinteListadaUmaVezPorPassagem)
{
    const QString programa = raiz.Em(QStringLiteral("ProgramasRFB/IRPF2025"));
    CopiarProgramaFixture(programa);
    Instalar(QStringLiteral("ProgramasRFB/IRPF2025"), QStringLiteral("2025"));
    const QString cpf = QStringLiteral("52998224725");
    const QString pasta = programa + QStringLiteral("/aplicacao/Dados/") + cpf;
    // The transmitted file in other letters than the receipt's name, no usual file.
    ASSERT_TRUE(QFile::rename(pasta + QStringLiteral("/52998224725-1234567890.xml"),
                              pasta + QStringLiteral("/52998224725-1234567890.XML")));
    auto observador = std::make_shared<TObservadorLeituras>();
    int listagens = 0;
    // Counts the listings of this taxpayer's folder alone; listings of other folders do not
    // disturb the totals.
    observador->AoListarPasta = [&](const QString& p) { listagens += p == pasta ? 1 : 0; };
    servicos.Instalar(observador);
    const QString transmitida = pasta + QStringLiteral("/52998224725-1234567890.XML");
    {
        const TPassagemDadosIrpf passagem;
        for (int vez = 0; vez < 2; ++vez) {
            // A pass inside (a grid's own) shares the listings of the one outside.
            const TPassagemDadosIrpf interna;
            // The index lookup and the two direct resolutions ask for the same folder, so they
            // share one listing and return the name as it is on disk. The inner pass ends with
            // each round, but the listing stays, because the outer pass is still open.
            EXPECT_EQ(BuscaDiretorioXML(T, QStringLiteral("2025"), cpf, false), transmitida);
            EXPECT_EQ(ResolverNaPasta(pasta, cpf + QStringLiteral("-1234567890.xml")),
                      transmitida);
            EXPECT_EQ(ResolverNaPasta(pasta, cpf + QStringLiteral("-1234567890.XML")),
                      transmitida);
        }
        EXPECT_EQ(listagens, 1);
        // A file added meanwhile is for the next pass.
        raiz.CriarArquivo(QStringLiteral("ProgramasRFB/IRPF2025/aplicacao/Dados/52998224725/"
                                         "52998224725-0000000000.Xml"),
                          "<x/>");
        // The new file has the usual name and would be preferred, but the answer still comes from
        // the listing made before it was created.
        EXPECT_EQ(BuscaDiretorioXML(T, QStringLiteral("2025"), cpf, false), transmitida);
        EXPECT_EQ(listagens, 1);
    }
    const QString usual = pasta + QStringLiteral("/52998224725-0000000000.Xml");
    {
        const TPassagemDadosIrpf passagem;
        // A new pass lists the folder again and sees the added file, which now comes before the
        // transmitted one. The second call reuses that listing, so the total is 2.
        EXPECT_EQ(BuscaDiretorioXML(T, QStringLiteral("2025"), cpf, false), usual);
        EXPECT_EQ(BuscaDiretorioXML(T, QStringLiteral("2025"), cpf, false), usual);
    }
    EXPECT_EQ(listagens, 2);
    // Outside a pass every question looks again.
    EXPECT_EQ(ResolverNaPasta(pasta, cpf + QStringLiteral("-0000000000.xml")), usual);
    // Two calls outside a pass make two listings, which takes the total from 2 to 4.
    EXPECT_EQ(ResolverNaPasta(pasta, cpf + QStringLiteral("-0000000000.xml")), usual);
    EXPECT_EQ(listagens, 4);
    servicos.Instalar<TObservadorLeituras>(nullptr);
}

TEST_F(Localizacao, ProgramaComIndiceVazioNaoTemDeclaracoes)
{
    // The program is installed, so the negative answers below come from the index and not from a
    // missing program.
    const QString pasta =
        Instalar(QStringLiteral("ProgramasRFB/IRPF2025"), QStringLiteral("2025"));
    raiz.CriarArquivo(QStringLiteral("ProgramasRFB/IRPF2025/aplicacao/dados/idDeclaracoes.xml"),
                      "<declaracoes/>");
    EXPECT_FALSE(Irpf_Exer_Existe(T, 2025));
    // An index cut off in the middle of a tag cannot be parsed. It counts as having no
    // declarations and does not raise an error.
    raiz.CriarArquivo(QStringLiteral("ProgramasRFB/IRPF2025/aplicacao/dados/idDeclaracoes.xml"),
                      "<declaracoes><item");
    EXPECT_FALSE(Irpf_Exer_Existe(T, 2025));
    EXPECT_EQ(BuscaDiretorioXML(T, QStringLiteral("2025"), QStringLiteral("52998224725"), false),
              QString());
    EXPECT_FALSE(pasta.isEmpty());
}

TEST_F(Localizacao, ReciboDaRetificadora)
{
    // The folder is neither the default one nor below "disco", so it is reached only through the
    // setting stored on the next line.
    const QString pasta = Instalar(QStringLiteral("IRPF"), QStringLiteral("2025"));
    GravarDiretorioIRPF(QStringLiteral("IRPF2025"), pasta);
    const QString arquivo =
        QStringLiteral("IRPF/Transmitidas/11144477735-IRPF-A-2025-2024-RETIF.DEC");
    // The receipt number is read by position: it takes the ten characters after the first 164 of
    // the first line. The rest of that line and the second line are there to be ignored.
    QByteArray linha(164, 'X');
    linha += "1234567890";
    linha += "RESTO\r\nsegunda linha\r\n";
    raiz.CriarArquivo(arquivo, linha);
    const Resultado<QString> lido = RetornaReciboRetiticada(T, QStringLiteral("11144477735"));
    ASSERT_TRUE(lido.Ok());
    // The ten digits read, 1234567890, followed by their two check digits, 91.
    EXPECT_EQ(lido.Valor(), QStringLiteral("123456789091"));

    // An unreadable receipt is a failure for the caller to show; nothing is shown here.
    raiz.CriarArquivo(arquivo, QByteArray(170, 'X') + "\r\n");
    TDialogosRoteirizados::Padrao().Limpar();
    const Resultado<QString> ilegivel = RetornaReciboRetiticada(T, QStringLiteral("11144477735"));
    ASSERT_FALSE(ilegivel.Ok());
    EXPECT_EQ(ilegivel.Erro(),
              QStringLiteral("Erro de leitura do rebico da retificação ref. ao Cpf:11144477735"));
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());

    // This taxpayer has no file, which is a success with an empty value. A caller has to tell
    // three outcomes apart: a number, no receipt, and a failure to read.
    const Resultado<QString> semArquivo =
        RetornaReciboRetiticada(T, QStringLiteral("52998224725"));
    ASSERT_TRUE(semArquivo.Ok());
    EXPECT_EQ(semArquivo.Valor(), QString());
}

TEST_F(Localizacao, ProgramaInstaladoOuMensagemParaATela)
{
    // Nothing is installed yet. The message comes back in the result and no dialog is opened, so
    // showing it is left to the caller.
    const ResultadoSimples ausente = VerificaIRPFExercicioAtualInstalado(T);
    ASSERT_FALSE(ausente.Ok());
    EXPECT_TRUE(ausente.Erro().startsWith(
        QStringLiteral("Não existe declaração de IRPF instalado nesse equipamento.")));
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());

    const QString pasta = Instalar(QStringLiteral("IRPF"), QStringLiteral("2025"));
    GravarDiretorioIRPF(QStringLiteral("IRPF2025"), pasta);
    // The failed check above may have left its result in memory; clearing it makes the next check
    // go by the folder just stored.
    LimparPathsSalvos();
    EXPECT_TRUE(VerificaIRPFExercicioAtualInstalado(T).Ok());
}

TEST(DigitosRecibo, ExemplosConhecidos)
{
    // The same number as in ReciboDaRetificadora, where this 91 completes the receipt
    // 123456789091.
    EXPECT_EQ(DigitoRecibo(QStringLiteral("1234567890")), QStringLiteral("91"));
    // 9 x 2 = 18; 11 - 18 mod 11 = 4.
    EXPECT_EQ(calcularModulo11(QStringLiteral("9"), QString(), 2), QStringLiteral("4"));
    // Sum 0: c = 11 -> rule 1 gives 1, rule 2 gives 0, other rules keep 11.
    EXPECT_EQ(calcularModulo11(QStringLiteral("0"), QString(), 1), QStringLiteral("1"));
    EXPECT_EQ(calcularModulo11(QStringLiteral("0"), QString(), 2), QStringLiteral("0"));
    // With this rule the result can have two characters, so a caller must not count on a single
    // digit.
    EXPECT_EQ(calcularModulo11(QStringLiteral("0"), QString(), 0), QStringLiteral("11"));
    // Weight 1 on the digit 1: sum 1, c = 10; rule 1 gives 0, other rules keep 10.
    EXPECT_EQ(calcularModulo11(QStringLiteral("1"), QStringLiteral("1"), 1), QStringLiteral("0"));
    EXPECT_EQ(calcularModulo11(QStringLiteral("1"), QStringLiteral("1"), 0), QStringLiteral("10"));
}
