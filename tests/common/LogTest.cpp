// The daily log and the identity and version values.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <common/Log.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

// Writes log lines through RegistrarLog below a temporary data root, then reads the day's file
// back as raw bytes to check fields, encoding and location. The exercise in force picks the year
// folder, and an installed TExercicioDoLog overrides the one taken from the program's version. The
// user and office come from an installed TFonteIdentidade and stay in a cache shared by the whole
// process, so the tests that use it clear it before and after. Failures to write must stay silent,
// because logging may not stop the program.
class LogTest : public ::testing::Test
{
protected:
    // No log's exercise installed: the version's (25.11.0.0), as before the start-up sets one.
    void SetUp() override { raiz.CriarPasta(QStringLiteral("2025")); }

    // Builds the path by hand instead of asking ArquivoLogDoDia, so the tests also check the
    // folder and the name. It always points to 2025, even while a test has another exercise
    // installed.
    QString ArquivoDeHoje() const
    {
        return raiz.Em(QStringLiteral("2025/Log/FSC")
                       + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                       + QStringLiteral(".log"));
    }

    // A missing file reads as empty bytes, so an empty result means either that nothing was
    // written or that no file exists.
    QByteArray Conteudo() const
    {
        QFile f(ArquivoDeHoje());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TRaizTemporaria raiz;
};

TEST_F(LogTest, LinhaTemSeisCamposNaCodificacaoDoSistemaComCrLf)
{
    RegistrarLog(QStringLiteral("ana"), QStringLiteral("PC01"), QStringLiteral("frmPrincipal"),
                 QStringLiteral("AtualizarContribuintes"), QStringLiteral("Erro : Ação negada"));
    const QByteArray c = Conteudo();
    // Every field, the last included, is closed by a bar, and the line ends in CR LF.
    ASSERT_TRUE(c.endsWith("|\r\n"));
    // Without the two line-end bytes the text still ends in a bar, so six fields split into seven
    // parts, the last one empty.
    const QList<QByteArray> campos = c.chopped(2).split('|');
    ASSERT_EQ(campos.size(), 7);
    // The time stamp is fourteen digits with no separators.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{14}$"))
                    .match(QString::fromLatin1(campos[0]))
                    .hasMatch());
    EXPECT_EQ(campos[1], "ana");
    EXPECT_EQ(campos[2], "PC01");
    EXPECT_EQ(campos[3], "frmPrincipal");
    EXPECT_EQ(campos[4], "AtualizarContribuintes");
#ifdef Q_OS_WIN
    EXPECT_EQ(campos[5], QByteArray("Erro : A\xE7\xE3o negada"));   // Windows-1252
#else
    EXPECT_EQ(campos[5], QStringLiteral("Erro : Ação negada").toUtf8());
#endif
    // DecodificarLog has to reverse the encoding of whichever platform wrote the line.
    EXPECT_EQ(DecodificarLog(campos[5]), QStringLiteral("Erro : Ação negada"));
    EXPECT_TRUE(campos[6].isEmpty());
}

TEST_F(LogTest, DuasChamadasAnexamEDetalheVazioMantemSeparadores)
{
    // Empty user, machine and detail still take their places, so a reader can rely on field
    // positions.
    RegistrarLog(QString(), QString(), QStringLiteral("a"), QStringLiteral("b"), QString());
    RegistrarLog(QString(), QString(), QStringLiteral("c"), QStringLiteral("d"), QString());
    const QList<QByteArray> linhas = Conteudo().split('\n');
    ASSERT_EQ(linhas.size(), 3);   // two lines and the empty rest after the last LF
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(linhas[i].count('|'), 6);
}

TEST_F(LogTest, QuebraDeLinhaNoCampoViraEspaco)
{
    // Each CR and each LF becomes one space, so a CR LF pair leaves two and a lone LF leaves one.
    // A raw break would split the record in two for any reader that works by line.
    RegistrarLog(QStringLiteral("u"), QStringLiteral("m"), QStringLiteral("o"),
                 QStringLiteral("p"), QStringLiteral("linha 1\r\nlinha 2\nlinha 3"));
    const QByteArray c = Conteudo();
    // The one LF left is the line's own ending.
    EXPECT_EQ(c.count('\n'), 1);
    EXPECT_TRUE(c.contains("linha 1  linha 2 linha 3|"));
}

// The start-up's setting places the log; without it, the exercise of the program's version.
TEST_F(LogTest, PastaDoExercicioDoLog)
{
    const QDate dia(2026, 3, 16);
    EXPECT_EQ(ExercicioDoLog(), QStringLiteral("2025"));
    EXPECT_EQ(ArquivoLogDoDia(dia), raiz.Em(QStringLiteral("2025/Log/FSC20260316.log")));
    {
        // The inner block limits the life of the installed 2023 setting to these checks.
        TServicosTeste servicos;
        servicos.Instalar(
            std::make_shared<TExercicioDoLog>(TExercicioDoLog{QStringLiteral("2023")}));
        // The year folder must exist beforehand: RegistrarLog creates the Log folder below it, but
        // not the year itself.
        raiz.CriarPasta(QStringLiteral("2023"));
        EXPECT_EQ(ExercicioDoLog(), QStringLiteral("2023"));
        EXPECT_EQ(ArquivoLogDoDia(dia), raiz.Em(QStringLiteral("2023/Log/FSC20260316.log")));
        RegistrarLog(QStringLiteral("o"), QStringLiteral("p"), QStringLiteral("d"));
        EXPECT_TRUE(QFileInfo::exists(ArquivoLogDoDia(QDate::currentDate())));
    }
    // ArquivoDeHoje looks in 2025, so finding nothing there shows that the line went to 2023
    // alone.
    EXPECT_TRUE(Conteudo().isEmpty());
}

TEST_F(LogTest, PastaDeDadosAusenteNaoCriaNadaNemLanca)
{
    TServicosTeste servicos;
    servicos.Instalar(std::make_shared<TExercicioDoLog>(
        TExercicioDoLog{QStringLiteral("2019")}));   // no 2019 folder
    // With the year folder absent the line is dropped without an exception, and no folder appears
    // that could be taken for a real exercise.
    EXPECT_NO_THROW(RegistrarLog(QStringLiteral("o"), QStringLiteral("p"), QStringLiteral("d")));
    EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("2019"))));
}

TEST_F(LogTest, PastaDeLogImpossivelDeCriarPerdeALinhaSemLancar)
{
    // A file where the Log folder should be: nobody, not even root, can write below it.
    raiz.CriarArquivo(QStringLiteral("2025/Log"), "ocupado");
    EXPECT_NO_THROW(RegistrarLog(QStringLiteral("o"), QStringLiteral("p"), QStringLiteral("d")));
    EXPECT_FALSE(QFileInfo(raiz.Em(QStringLiteral("2025/Log"))).isDir());
    QFile f(raiz.Em(QStringLiteral("2025/Log")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The blocking file must keep its content: the failed attempt neither replaces nor appends to
    // it.
    EXPECT_EQ(f.readAll(), QByteArray("ocupado"));
}

// Two threads write 300 lines each to the same file. Every line repeats its writer's letter in the
// user field and 200 times in the detail, so a piece of one line inside the other would show.
TEST_F(LogTest, DuasLinhasDeExecucaoNuncaSeMisturamNumaLinha)
{
    const int porLinha = 300;
    // The lambda needs no capture for porLinha, because a const int set from a constant can be
    // read as a constant expression.
    auto escrever = [](const QString& quem) {
        for (int i = 0; i < porLinha; ++i)
            RegistrarLog(quem, quem, quem, QString::number(i), QString(200, quem.at(0)));
    };
    std::thread a(escrever, QStringLiteral("A"));
    std::thread b(escrever, QStringLiteral("B"));
    a.join();
    b.join();
    const QList<QByteArray> linhas = Conteudo().split('\n');
    // 600 lines split into 601 parts, the last being the empty rest after the final LF; a lost or
    // merged line changes the count.
    ASSERT_EQ(linhas.size(), 2 * porLinha + 1);
    for (int i = 0; i < 2 * porLinha; ++i) {
        const QByteArray& l = linhas[i];
        // Splitting at LF leaves the CR on each part, so it is checked here and cut off below.
        ASSERT_TRUE(l.endsWith("|\r")) << l.toStdString();
        const QList<QByteArray> campos = l.chopped(1).split('|');
        ASSERT_EQ(campos.size(), 7);
        // The expected detail is built from the first letter of this line's own user field, so the
        // order in which the threads wrote does not matter.
        EXPECT_EQ(campos[5], QByteArray(200, campos[1].at(0)));
    }
}

TEST_F(LogTest, UsuarioEEmpresaBuscadosUmaVez)
{
    int chamadas = 0;
    // Without this, an identity cached by an earlier test would be returned and the source would
    // not be called.
    LimparCacheIdentidade();
    TServicosTeste servicos;
    // The source is asked for the log's exercise.
    servicos.Instalar(std::make_shared<TExercicioDoLog>(TExercicioDoLog{QStringLiteral("2023")}));
    // The lambda holds a reference to the local counter, so the source must not be called after
    // this test ends.
    servicos.Instalar(std::make_shared<TFonteIdentidade>(TFonteIdentidade{[&](const QString& ano) {
        ++chamadas;
        EXPECT_EQ(ano, QStringLiteral("2023"));
        return std::pair{QStringLiteral("maria"), QStringLiteral("Escritório Modelo")};
    }}));
    EXPECT_EQ(USUARIO(), QStringLiteral("maria"));
    EXPECT_EQ(USUARIO(), QStringLiteral("maria"));
    EXPECT_EQ(EMPRESA(), QStringLiteral("Escritório Modelo"));
    // One call fills both values: the second USUARIO() and the EMPRESA() are answered from the
    // cache.
    EXPECT_EQ(chamadas, 1);
    // Keeps "maria" from reaching the tests that follow in the same process.
    LimparCacheIdentidade();
}

// The source reads the database, and a failed read is logged: that line must not lock the
// program up nor ask the source again.
TEST_F(LogTest, FonteQueRegistraNoLogNaoTrava)
{
    int chamadas = 0;
    LimparCacheIdentidade();
    TServicosTeste servicos;
    servicos.Instalar(std::make_shared<TFonteIdentidade>(TFonteIdentidade{[&](const QString&) {
        ++chamadas;
        // This short form carries no user, so writing the line needs the identity that is being
        // fetched at that very moment. It has to go out with an empty user instead of waiting or
        // calling the source again.
        RegistrarLog(QStringLiteral("Dados"), QStringLiteral("Usuario"),
                     QStringLiteral("Erro : consulta falhou"));
        return std::pair{QStringLiteral("maria"), QStringLiteral("Escritório Modelo")};
    }}));
    EXPECT_EQ(USUARIO(), QStringLiteral("maria"));
    EXPECT_EQ(EMPRESA(), QStringLiteral("Escritório Modelo"));
    EXPECT_EQ(chamadas, 1);
    // No exercise is installed here, so the line lands in the 2025 file that Conteudo reads. Only
    // the first line's fields are used, at positions 0 to 5.
    const QList<QByteArray> campos = Conteudo().split('|');
    ASSERT_GE(campos.size(), 6);
    EXPECT_EQ(campos[1], QByteArray());   // the line written while asking: no user yet
    EXPECT_EQ(campos[5], QByteArray("Erro : consulta falhou"));
    LimparCacheIdentidade();
}

// A source that throws leaves the identity empty, and its message lands in the log.
TEST_F(LogTest, FonteQueLancaDeixaIdentidadeVaziaERegistraOMotivo)
{
    LimparCacheIdentidade();
    TServicosTeste servicos;
    servicos.Instalar(std::make_shared<TFonteIdentidade>(
        TFonteIdentidade{[](const QString&) -> std::pair<QString, QString> {
            throw std::runtime_error("banco fechado");
        }}));
    // The exception must not reach the caller; USUARIO() answers with empty text.
    EXPECT_EQ(USUARIO(), QString());
    const QList<QByteArray> campos = Conteudo().split('|');
    ASSERT_GE(campos.size(), 6);
    EXPECT_EQ(campos[1], QByteArray());
    // The log itself is named as the origin, since the line comes from the identity lookup and not
    // from a caller.
    EXPECT_EQ(campos[3], "Log");
    EXPECT_EQ(campos[4], "Identidade");
    EXPECT_EQ(DecodificarLog(campos[5]),
              QStringLiteral("Falha ao ler o usuário e o escritório: banco fechado"));
    LimparCacheIdentidade();
}

TEST_F(LogTest, VersaoTituloEGuid)
{
    EXPECT_EQ(Versao(), QStringLiteral("25.11.0.0"));
    EXPECT_EQ(Titulo(), QStringLiteral("Fiscor - Versão 25.11.0.0"));
    EXPECT_EQ(ProductVersion(), QStringLiteral("25.0.0"));
    const QString semVersao = raiz.CriarArquivo(QStringLiteral("x.exe"), "MZ");
    EXPECT_EQ(GetBuildInfo(semVersao), QStringLiteral("1.0.0.0"));
    EXPECT_EQ(GetBuildInfo(raiz.Em(QStringLiteral("nao-existe.exe"))), QStringLiteral("1.0.0.0"));
    // Creates the session's identifier before it is read; the pattern requires the braces and
    // upper-case hex digits.
    CriarGuidSecao();
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
            .match(GUIDSecao())
            .hasMatch())
        << GUIDSecao().toStdString();
}

}   // namespace
