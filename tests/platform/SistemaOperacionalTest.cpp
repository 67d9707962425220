// The system's description of the update event and the user name.

#include <platform/Identidade.h>
#include <platform/SistemaOperacional.h>

#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SistemaOperacional, TresValoresSeparados)
{
#ifndef Q_OS_WIN
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("os-release"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Holds both names so that the choice is visible: NAME must be used, not PRETTY_NAME, with the
    // quotes removed from it and from VERSION_ID.
    f.write("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
            "VERSION_ID=\"12\"\nID=debian\n");
    // Closing flushes the buffered text to disk before the file is read by path.
    f.close();
    EXPECT_EQ(ObterVersaoWindows(arquivo),
              QStringLiteral("Debian GNU/Linux - 12 - ") + QSysInfo::kernelVersion());
    // A missing file leaves the first two values empty, but both separators stay, so the text
    // still splits into three.
    EXPECT_EQ(ObterVersaoWindows(pasta.filePath(QStringLiteral("nada"))),
              QStringLiteral(" -  - ") + QSysInfo::kernelVersion());
#endif
    EXPECT_EQ(ObterVersaoWindows().count(QStringLiteral(" - ")), 2);
    EXPECT_EQ(UsuarioWindows(), NomeUsuarioSistema().trimmed());
}
