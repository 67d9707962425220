// The vault of secrets: values come back, are never in the clear on disk, stay the user's own
// (0600 files in a 0700 folder) and are refused when damaged or enciphered under another key.

#include "ImpressaoQt.h"

#include <platform/CofreSegredos.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray TudoDaPasta(const QString& pasta)
{
    QByteArray tudo;
    QDirIterator it(pasta, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            tudo += f.readAll();
    }
    return tudo;
}

TEST(CofreSegredos, GuardaLeEApagaSemTextoClaroNoDisco)
{
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath(QStringLiteral("Cofre"));
    auto cofre = CriarCofreEmPasta(pasta);
    const QString token = QStringLiteral("eyJhbGciOiJSUzI1NiJ9.token-de-acesso-ç");
    EXPECT_EQ(cofre->Ler(QStringLiteral("portal/2025/acesso")).Valor(), QString());
    ASSERT_TRUE(cofre->Gravar(QStringLiteral("portal/2025/acesso"), token).Ok());
    ASSERT_TRUE(cofre->Gravar(QStringLiteral("portal/2024/acesso"), QStringLiteral("outro")).Ok());
    EXPECT_EQ(cofre->Ler(QStringLiteral("portal/2025/acesso")).Valor(), token);
    EXPECT_EQ(CriarCofreEmPasta(pasta)->Ler(QStringLiteral("portal/2024/acesso")).Valor(),
              QStringLiteral("outro"));

    const QByteArray disco = TudoDaPasta(pasta);
    EXPECT_FALSE(disco.contains("token-de-acesso"));
    EXPECT_FALSE(disco.contains("portal/2025"));
    EXPECT_EQ(QFile::permissions(pasta)
                  & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                      | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::Permissions());
    QDirIterator it(pasta, QDir::Files);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        SCOPED_TRACE(arquivo.toStdString());
        EXPECT_EQ(QFile::permissions(arquivo)
                      & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                         | QFileDevice::WriteOther),
                  QFileDevice::Permissions());
    }

    ASSERT_TRUE(cofre->Apagar(QStringLiteral("portal/2025/acesso")).Ok());
    EXPECT_EQ(cofre->Ler(QStringLiteral("portal/2025/acesso")).Valor(), QString());
    EXPECT_TRUE(cofre->Apagar(QStringLiteral("portal/2025/acesso")).Ok());
}

TEST(CofreSegredos, ValorDanificadoOuDeOutraChaveFalha)
{
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath(QStringLiteral("Cofre"));
    auto cofre = CriarCofreEmPasta(pasta);
    ASSERT_TRUE(cofre->Gravar(QStringLiteral("a"), QStringLiteral("segredo")).Ok());
    // Another user's key (or a new one): the value cannot be read back.
    QFile chave(pasta + QStringLiteral("/chave"));
    ASSERT_TRUE(chave.open(QIODevice::WriteOnly));
    chave.write(QByteArray(32, 'x'));
    chave.close();
    const auto lido = cofre->Ler(QStringLiteral("a"));
    ASSERT_FALSE(lido.Ok());
    EXPECT_FALSE(lido.Erro().contains(QStringLiteral("segredo")));
}

}   // namespace
