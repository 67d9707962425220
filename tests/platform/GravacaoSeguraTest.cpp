// Tests of atomic writing: a failure never touches the old file.

#include <platform/GravacaoSegura.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty. The expected contents in these tests are never
// empty, so a missing file still fails the comparison.
QByteArray LerBytes(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// No write bit for anyone. On a folder the execute bits must be added, otherwise the files inside
// could not be reached.
constexpr QFileDevice::Permissions SO_LEITURA = QFileDevice::ReadOwner | QFileDevice::ReadUser
                                                | QFileDevice::ReadGroup | QFileDevice::ReadOther;

}   // namespace

TEST(GravacaoSegura, GravaArquivoNovoESubstituiOAntigoMantendoPermissoes)
{
    TRaizTemporaria raiz;
    const QString arquivo = raiz.Em(QStringLiteral("dados.txt"));
    const ResultadoSimples gravacao = GravarArquivoAtomico(arquivo, "primeiro");
    ASSERT_TRUE(gravacao);
    EXPECT_TRUE(gravacao.Erro().isEmpty());
    EXPECT_EQ(LerBytes(arquivo), QByteArray("primeiro"));

    // This is 0640 in Unix terms, unlike the usual mode of a new file, so a replacement that kept
    // its own default mode would be noticed. The User flags repeat the Owner ones because Qt
    // reports both for a file owned by the running user, and the comparison below is for equality.
    const auto permissoes = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                            | QFileDevice::ReadUser | QFileDevice::WriteUser
                            | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(arquivo, permissoes));
    // The permissions were changed between the two writes, so this one has to carry them over to
    // the new content.
    ASSERT_TRUE(GravarArquivoAtomico(arquivo, "segundo"));
    EXPECT_EQ(LerBytes(arquivo), QByteArray("segundo"));
    EXPECT_EQ(QFile::permissions(arquivo), permissoes);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(raiz.Caminho()).entryList(QDir::Files),
              QStringList{QStringLiteral("dados.txt")});
}

TEST(GravacaoSegura, AlvoOuPastaSomenteLeituraFalhaSemTocarNoArquivo)
{
    struct Caso
    {
        const char* nome;
        bool pastaSoLeitura;
        const char* trecho;
    };
    // Only one of the two is locked in each row. With a read-only file in a writable folder, Unix
    // would still allow another file to be renamed over it, so the writer has to look at the
    // target's own permission. With a read-only folder the file itself stays writable, and the
    // failure has to come from the folder.
    const Caso casos[] = {
        {"arquivo somente leitura", false, "o arquivo é somente leitura"},
        {"pasta somente leitura", true, "é somente leitura"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new root for each row, so the permissions changed in one do not reach the other.
        TRaizTemporaria raiz;
        const QString pasta = raiz.CriarPasta(QStringLiteral("p"));
        const QString arquivo =
            raiz.CriarArquivo(QStringLiteral("p/FiscorCFG.ini"), "[Config]\r\nA=1\r\n");
        if (c.pastaSoLeitura)
            ASSERT_TRUE(QFile::setPermissions(pasta, SO_LEITURA | QFileDevice::ExeOwner
                                                         | QFileDevice::ExeUser));
        else
            ASSERT_TRUE(QFile::setPermissions(arquivo, SO_LEITURA));

        const ResultadoSimples gravacao = GravarArquivoAtomico(arquivo, "novo");
        const QString& erro = gravacao.Erro();
        EXPECT_FALSE(gravacao);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("Não foi possível gravar")));
        // Content and listing are both checked: the old bytes must be whole, and no temporary file
        // may stay behind after a failed write.
        EXPECT_EQ(LerBytes(arquivo), QByteArray("[Config]\r\nA=1\r\n"));
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files),
                  QStringList{QStringLiteral("FiscorCFG.ini")});

        // Write access goes back before the root goes out of scope: on Unix, deleting a file needs
        // write permission on the folder that holds it.
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                         | QFileDevice::ExeOwner);
        QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST(GravacaoSegura, PastaAusenteFalhaComMensagem)
{
    TRaizTemporaria raiz;
    // The folder "falta" is not created beforehand. The writer must report its absence with a
    // message instead of making the folder.
    const ResultadoSimples gravacao =
        GravarArquivoAtomico(raiz.Em(QStringLiteral("falta/x.txt")), "x");
    EXPECT_FALSE(gravacao);
    EXPECT_TRUE(gravacao.Erro().contains(QStringLiteral("não existe")))
        << gravacao.Erro().toStdString();
}
