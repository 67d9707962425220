// The sharing mode of default.xml, the product version file and the exercise years offered.

#include "BaseShell.h"

#include <shell/AnosExercicio.h>
#include <shell/TCompartilhamento.h>
#include <shell/VerificaVersaoProduto.h>

#include <platform/ConfiguracoesMaquina.h>

namespace {

class CompartilhamentoTest : public BaseShell
{};

// LerModo looks for the words anywhere in the text, ignoring case: in an element name, an
// attribute or the content, and even inside a longer word, as <SERVERS/> gives Server. When both
// words occur, Server wins over Nexo. With neither word, or with an empty or absent file, the mode
// is Client.
TEST_F(CompartilhamentoTest, ModoDoArquivoDefaultXml)
{
    struct Caso
    {
        const char* nome;
        const char* conteudo;   // null: no file
        const char* modo;
    };
    const Caso casos[] = {
        {"servidor e nexo", "<config modo=\"server\"><x>nexo</x></config>", "Server"},
        {"nexo em atributo", "<config><servico tipo=\"Nexo\"/></config>", "Nexo"},
        {"nome de elemento", "<SERVERS/>", "Server"},
        {"sem as palavras", "<config><modo>local</modo></config>", "Client"},
        {"arquivo vazio", "", "Client"},
        {"sem arquivo", nullptr, "Client"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts without the file, or the null case would read the one left by the case
        // before it.
        QFile::remove(TCompartilhamento::CaminhoDefaultXml());
        // Tests the pointer and not the length, so "" still makes an empty file while null makes
        // none.
        if (c.conteudo)
            raiz.CriarArquivo(QStringLiteral("Modelos/default.xml"), QByteArray(c.conteudo));
        EXPECT_EQ(TCompartilhamento::LerModo(TCompartilhamento::CaminhoDefaultXml()),
                  QString::fromUtf8(c.modo));
    }
}

TEST_F(CompartilhamentoTest, SincronizadorRecebeTrueEOAnoEFaltaEAvisada)
{
    // The year is the exercise's given, whatever the year model says.
    const TExercicio exercicio(2025, tdm.get());
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2023")).Ok());
    // No synchronization program is registered yet, so there is no command to build.
    EXPECT_FALSE(TCompartilhamento::ComandoSync(exercicio).Ok());
    const QString saida = raiz.Em(QStringLiteral("args.txt"));
    // The script writes each argument on its own line, so the file shows their number and order.
    // QString::arg fills only %1 and leaves the %s of printf alone.
    const QString script = raiz.CriarArquivo(
        QStringLiteral("sync.sh"),
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(saida).toUtf8());
    // Without the owner's execute bit the script could not be started.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor"),
                                              QStringLiteral("ProgramaSincronizacao"), script));
    auto comando = TCompartilhamento::ComandoSync(exercicio);
    ASSERT_TRUE(comando.Ok()) << comando.Erro().toStdString();
    EXPECT_EQ(comando.Valor().FArgumentos,
              (QStringList{QStringLiteral("true"), QStringLiteral("2025")}));
    ASSERT_TRUE(TCompartilhamento::Executar(comando.Valor()).Ok());
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is read right after Executar returns, so the program must have finished by then.
    EXPECT_EQ(f.readAll(), QByteArray("true\n2025\n"));
    // QFile refuses to open while already open, and the same object reads the second run's output
    // below.
    f.close();
    // The run after the choice of the shared files takes the word "False".
    comando = TCompartilhamento::ComandoSync(exercicio, QStringLiteral("False"));
    ASSERT_TRUE(comando.Ok());
    ASSERT_TRUE(TCompartilhamento::Executar(comando.Valor()).Ok());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("False\n2025\n"));

    // A program that cannot be started is a failure, not a wait.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(TCompartilhamento::Executar(comando.Valor()).Ok());
}

TEST_F(CompartilhamentoTest, ArquivoDeVersaoSoEReescritoQuandoDifere)
{
    const QString pasta = raiz.CriarPasta(QStringLiteral("programa"));
    const QString vp = pasta + QStringLiteral("/Update/vp.txt");
    // The marker keeps a missing file distinct from an empty one.
    auto ler = [&] {
        QFile f(vp);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    };
    // Only the programa folder exists here, so this call has to make Update as well as the file.
    ASSERT_TRUE(VerificaVersaoProduto(pasta, QStringLiteral("25.11.0.0")).Ok());
    EXPECT_EQ(ler(), QByteArray("25.11.0.0"));

    // The version on the first line matches, so the text after it must survive byte for byte.
    raiz.CriarArquivo(QStringLiteral("programa/Update/vp.txt"), "25.11.0.0\r\nobservação\r\n");
    ASSERT_TRUE(VerificaVersaoProduto(pasta, QStringLiteral("25.11.0.0")).Ok());
    EXPECT_EQ(ler(), QByteArray("25.11.0.0\r\nobservação\r\n"));

    // A different version is replaced, and the rewritten file ends in CR LF, unlike the newly made
    // one above.
    raiz.CriarArquivo(QStringLiteral("programa/Update/vp.txt"), "25.10.0.0");
    ASSERT_TRUE(VerificaVersaoProduto(pasta, QStringLiteral("25.11.0.0")).Ok());
    EXPECT_EQ(ler(), QByteArray("25.11.0.0\r\n"));
}

TEST_F(CompartilhamentoTest, AnosDoSeletor)
{
    // The list runs from 2025 to the year after the one given, so 2027 yields 2025 to 2028.
    EXPECT_EQ(AnosExercicio(false, 2025),
              (QStringList{QStringLiteral("2025"), QStringLiteral("2026")}));
    EXPECT_EQ(AnosExercicio(true, 2025), QStringList{QStringLiteral("2025")});
    EXPECT_EQ(AnosExercicio(false, 2027),
              (QStringList{QStringLiteral("2025"), QStringLiteral("2026"), QStringLiteral("2027"),
                           QStringLiteral("2028")}));
    EXPECT_EQ(AnosExercicio(false), (QStringList{QStringLiteral("2025"), QStringLiteral("2026")}));
}

}   // namespace
