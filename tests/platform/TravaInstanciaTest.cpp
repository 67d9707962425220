// Tests of the single-instance lock by name.

#include <platform/TravaInstancia.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {
// The pid keeps test programs running at the same time from sharing a lock, and the suffix keeps
// the tests of one program apart.
QString NomeDeTeste(const char* sufixo)
{
    return QStringLiteral("FiscorTeste%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QString::fromLatin1(sufixo));
}
}   // namespace

TEST(TravaInstancia, SegundaTravaFalhaAteAPrimeiraSerLiberada)
{
    const QString nome = NomeDeTeste("a");
    EXPECT_FALSE(TTravaInstancia::Existe(nome));
    TTravaInstancia primeira(nome);
    // Building the object does not take the lock. Both belong to the same process, so the refusal
    // below must hold between two objects and not only between two programs.
    TTravaInstancia segunda(nome);
    ASSERT_TRUE(primeira.Adquirir());
    EXPECT_TRUE(primeira.Adquirida());
    EXPECT_TRUE(TTravaInstancia::Existe(nome));
    EXPECT_FALSE(segunda.Adquirir());
    EXPECT_FALSE(segunda.Adquirida());

    primeira.Liberar();
    EXPECT_FALSE(primeira.Adquirida());
    EXPECT_FALSE(TTravaInstancia::Existe(nome));
    // The object that was refused can try again, but has to be asked: releasing the first does not
    // hand the lock over.
    EXPECT_TRUE(segunda.Adquirir());
    EXPECT_TRUE(TTravaInstancia::Existe(nome));
}

TEST(TravaInstancia, DestruirLiberaENomesDiferentesNaoSeBloqueiam)
{
    const QString nome = NomeDeTeste("b");
    {
        TTravaInstancia t(nome);
        ASSERT_TRUE(t.Adquirir());
        TTravaInstancia outra(NomeDeTeste("c"));
        EXPECT_TRUE(outra.Adquirir());
    }
    // Nothing was released by hand, so the destructor at the closing brace must have done it.
    EXPECT_FALSE(TTravaInstancia::Existe(nome));
}

TEST(TravaInstancia, NomeComBarrasNaoSaiDaPastaDasTravas)
{
    const QString nome = QStringLiteral("../../") + NomeDeTeste("d");
    TTravaInstancia t(nome);
    ASSERT_TRUE(t.Adquirir());
    EXPECT_TRUE(TTravaInstancia::Existe(nome));
    // The slashes still count in the lock's identity: cutting the name down to its last part would
    // make the plain name appear locked too.
    EXPECT_FALSE(TTravaInstancia::Existe(NomeDeTeste("d")));
}
