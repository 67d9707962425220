// The layers of the areas, read from the source: every include of another area's header must go
// down to an area of a lower level (cmake/FiscorTargets.cmake), never up nor sideways.

#include "ImpressaoQt.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Levels of the areas, as the build declares them: set(FISCOR_LEVEL_<area> <n>).
QHash<QString, int> NiveisDasAreas(const QString& arquivoCmake)
{
    // Stays empty when the file can't be opened, so a caller must check for an empty result before
    // trusting the levels.
    QHash<QString, int> niveis;
    QFile f(arquivoCmake);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return niveis;
    // The whole file is matched as one text, so the multiline option is what lets ^ match at the
    // start of each line. Only blanks may come before "set", which leaves out a line commented
    // with #. From "set(FISCOR_LEVEL_common 1)" the captures are "common" and "1".
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*set\(FISCOR_LEVEL_(\w+)\s+(\d+)\s*\))"),
        QRegularExpression::MultilineOption);
    const QString texto = QString::fromUtf8(f.readAll());
    for (auto it = re.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        // An area set twice keeps the level of its last line, since insert replaces the earlier
        // value.
        niveis.insert(m.captured(1), m.captured(2).toInt());
    }
    return niveis;
}

// Area of a path below `raiz` ("common" for <raiz>/common/x/Y.h), or empty when outside it.
QString AreaDe(const QDir& raiz, const QString& caminho)
{
    // A path outside the root comes back starting with "..", or still absolute when it is on
    // another Windows drive; neither belongs to an area.
    const QString relativo = raiz.relativeFilePath(caminho);
    if (relativo.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relativo))
        return {};
    // A file directly in the root has no slash in its relative path and so no area.
    const qsizetype barra = relativo.indexOf(u'/');
    return barra < 0 ? QString() : relativo.left(barra);
}

// One line per include that breaks the layers: "common/X.cpp:12: ...". Reads every C++ file
// below `raizSrc`; an include reaches another area either as <area/...> (the include root is
// the source folder) or as a quoted path that leads into another area's folder.
QStringList IncludesForaDasCamadas(const QString& raizSrc, const QHash<QString, int>& niveis)
{
    // Capture 1 is the opening delimiter, which decides below how the path is resolved; capture 2
    // is the path itself. Blanks are accepted before and after the #.
    static const QRegularExpression reInclude(
        QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    const QDir raiz(raizSrc);
    QStringList erros;
    QDirIterator it(raizSrc,
                    {QStringLiteral("*.h"), QStringLiteral("*.hpp"), QStringLiteral("*.cpp"),
                     QStringLiteral("*.inl")},
                    QDir::Files, QDirIterator::Subdirectories);
    // QDirIterator promises no order, so the paths are gathered and sorted first; the test below
    // compares the errors as an ordered list.
    QStringList arquivos;
    while (it.hasNext())
        arquivos << it.next();
    arquivos.sort();
    for (const QString& arquivo : std::as_const(arquivos)) {
        const QString nome = raiz.relativeFilePath(arquivo);
        const QString area = AreaDe(raiz, arquivo);
        // A file whose folder has no level gets this single error and its includes are not
        // examined, as there is no level to compare them with.
        if (!niveis.contains(area)) {
            erros << QStringLiteral("%1: a pasta %2 não é uma área com nível em "
                                    "FiscorTargets.cmake")
                         .arg(nome, area);
            continue;
        }
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            erros << QStringLiteral("%1: não foi possível ler").arg(nome);
            continue;
        }
        int linha = 0;
        while (!f.atEnd()) {
            const QString texto = QString::fromUtf8(f.readLine());
            ++linha;
            const auto m = reInclude.match(texto);
            if (!m.hasMatch())
                continue;
            const QString incluido = m.captured(2);
            // Stays empty for an include that can't be placed in an area, such as a Qt or standard
            // header, and the line is then passed over.
            QString alvo;
            if (m.captured(1) == QLatin1String("\"")) {
                // Quoted: beside the file first, then from the include root.
                const QString aoLado =
                    QDir::cleanPath(QFileInfo(arquivo).absolutePath() + u'/' + incluido);
                // From common/sub, "../../declaration/Doc.h" cleans to declaration/Doc.h below the
                // root, giving "declaration". The existence test matters: "common/Util.h" written
                // in data/Banco.h would otherwise be taken as data/common/Util.h, count as data's
                // own header and never be compared.
                alvo = QFileInfo::exists(aoLado) ? AreaDe(raiz, aoLado) : QString();
                if (alvo.isEmpty() && QFileInfo::exists(raiz.filePath(incluido)))
                    alvo = AreaDe(raiz, raiz.filePath(incluido));
            } else {
                // Decided by the text alone, without looking for the file: the first folder must
                // be an area with a level. <common/Util.h> gives "common", while <QString> has no
                // slash and gives nothing.
                const qsizetype barra = incluido.indexOf(u'/');
                if (barra > 0 && niveis.contains(incluido.left(barra)))
                    alvo = incluido.left(barra);
            }
            if (alvo.isEmpty() || alvo == area)
                continue;
            // Only a quoted include gets here, because the angle-bracket branch accepts no area
            // without a level.
            if (!niveis.contains(alvo)) {
                erros << QStringLiteral("%1:%2: inclui %3, de uma pasta sem nível")
                             .arg(nome)
                             .arg(linha)
                             .arg(incluido);
                continue;
            }
            // Only a strictly lower target passes: common (1) may include platform (0), but not
            // declaration (2), and declaration (2) may not include data (2) either.
            const int de = niveis.value(area);
            const int para = niveis.value(alvo);
            if (para < de)
                continue;
            // Each arg call fills the lowest marker still left, so the calls must keep the order
            // of %1 to %8; the call with two strings fills %5 and %6 together.
            erros << QStringLiteral("%1:%2: %3 (nível %4) inclui %5, de %6 (nível %7): %8")
                         .arg(nome)
                         .arg(linha)
                         .arg(area)
                         .arg(de)
                         .arg(incluido, alvo)
                         .arg(para)
                         .arg(para == de ? QStringLiteral("área do mesmo nível")
                                         : QStringLiteral("área de nível acima"));
        }
    }
    return erros;
}

TEST(Camadas, NenhumIncludeSobeOuVaiParaOLado)
{
    const QString fonte = QStringLiteral(FISCOR_SOURCE_DIR);
    const auto niveis = NiveisDasAreas(fonte + QStringLiteral("/cmake/FiscorTargets.cmake"));
    // Stops here because with no levels every source file would be reported as lying in an unknown
    // folder, hiding the real cause.
    ASSERT_FALSE(niveis.isEmpty()) << "níveis não lidos de FiscorTargets.cmake";
    const QStringList erros = IncludesForaDasCamadas(fonte + QStringLiteral("/src"), niveis);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST(Camadas, NiveisLidosDoArquivoDoBuild)
{
    const auto niveis =
        NiveisDasAreas(QStringLiteral(FISCOR_SOURCE_DIR "/cmake/FiscorTargets.cmake"));
    // The default of -1 tells a missing area from one at level 0, which a plain value() would also
    // give as 0.
    EXPECT_EQ(niveis.value(QStringLiteral("platform"), -1), 0);
    EXPECT_EQ(niveis.value(QStringLiteral("common"), -1), 1);
    EXPECT_EQ(niveis.value(QStringLiteral("declaration"), -1), 2);
    EXPECT_EQ(niveis.value(QStringLiteral("data"), -1), 2);
}

// The check itself, on a small tree of our own: what it must refuse and what it must let pass.
TEST(Camadas, ApontaArquivoELinhaDeCadaIncludeForaDasCamadas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QHash<QString, int> niveis = {{QStringLiteral("platform"), 0},
                                        {QStringLiteral("common"), 1},
                                        {QStringLiteral("declaration"), 2},
                                        {QStringLiteral("data"), 2}};
    // Creates the folders on the way to the file. The QFile closes when the lambda returns, so the
    // content is on disk before the check reads it. A failed ASSERT_TRUE leaves only the lambda,
    // not the test.
    const auto escrever = [&](const QString& relativo, const QByteArray& conteudo) {
        const QString caminho = dir.filePath(relativo);
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    escrever(QStringLiteral("platform/Base.h"), "#pragma once\n");
    escrever(QStringLiteral("common/Util.h"),
             "#pragma once\n#include <platform/Base.h>\n#include \"Outro.h\"\n");
    escrever(QStringLiteral("common/Outro.h"), "#pragma once\n#include <QString>\n");
    escrever(QStringLiteral("common/Sobe.cpp"),
             "// sobe\n#include \"Util.h\"\n\n#include <declaration/Doc.h>\n");
    escrever(QStringLiteral("common/sub/SobeRelativo.cpp"),
             "#include \"../../declaration/Doc.h\"\n");
    escrever(QStringLiteral("declaration/Doc.h"),
             "#pragma once\n#include <common/Util.h>\n  #  include <data/Banco.h>\n");
    // No common folder exists beside this file, so the quoted path has to be found from the root.
    escrever(QStringLiteral("data/Banco.h"), "#pragma once\n#include \"common/Util.h\"\n");
    escrever(QStringLiteral("data/telas/Tela.cpp"),
             "#include <data/Banco.h>\n#include <QWidget>\n#include <platform/Base.h>\n");

    const QStringList erros = IncludesForaDasCamadas(dir.path(), niveis);
    // In path order: "Sobe.cpp" comes before "sub/" because the sort is case-sensitive and
    // capitals come first.
    const QStringList esperados = {
        QStringLiteral("common/Sobe.cpp:4: common (nível 1) inclui declaration/Doc.h, de "
                       "declaration (nível 2): área de nível acima"),
        QStringLiteral("common/sub/SobeRelativo.cpp:1: common (nível 1) inclui "
                       "../../declaration/Doc.h, de declaration (nível 2): área de nível acima"),
        QStringLiteral("declaration/Doc.h:3: declaration (nível 2) inclui data/Banco.h, de data "
                       "(nível 2): área do mesmo nível"),
    };
    EXPECT_EQ(erros, esperados);

    // A folder the build does not know is reported as such.
    escrever(QStringLiteral("novaarea/X.h"), "#pragma once\n");
    // Looks for one entry only, since the three errors above are still in the result.
    EXPECT_TRUE(IncludesForaDasCamadas(dir.path(), niveis)
                    .contains(QStringLiteral("novaarea/X.h: a pasta novaarea não é uma área com "
                                             "nível em FiscorTargets.cmake")));
}

}   // namespace

namespace {

// Every include of the embedded browser's engine (QtWebEngine) outside the online services'
// screens, as "area/X.cpp:12".
QStringList IncludesDoMotorForaDoLugar(const QString& raizSrc)
{
    // The optional module folder lets both <QWebEngineView> and
    // <QtWebEngineCore/QWebEngineProfile> match, in either kind of delimiter.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*#\s*include\s*[<"](QtWebEngine\w*/)?QWebEngine)"));
    const QDir raiz(raizSrc);
    QStringList erros;
    QDirIterator it(raizSrc, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString relativo = raiz.relativeFilePath(caminho);
        // The closing slash limits the exemption to that folder and what is below it; a file
        // directly in online/ is still checked.
        if (relativo.startsWith(QLatin1String("online/telas/")))
            continue;
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        int linha = 0;
        while (!f.atEnd()) {
            ++linha;
            if (re.match(QString::fromUtf8(f.readLine())).hasMatch())
                erros << QStringLiteral("%1:%2").arg(relativo).arg(linha);
        }
    }
    erros.sort();
    return erros;
}

TEST(Camadas, MotorDoNavegadorSoNasTelasDosServicosOnline)
{
    EXPECT_EQ(IncludesDoMotorForaDoLugar(QStringLiteral(FISCOR_SOURCE_DIR "/src")), QStringList());
    QTemporaryDir tmp;
    QDir().mkpath(tmp.filePath(QStringLiteral("darf/telas")));
    // Also creates online/ itself, which C.cpp below needs.
    QDir().mkpath(tmp.filePath(QStringLiteral("online/telas")));
    for (const auto& [arquivo, texto] :
         {std::pair{QStringLiteral("darf/telas/A.cpp"), QByteArray("#include <QWebEngineView>\n")},
          std::pair{QStringLiteral("online/telas/B.cpp"),
                    QByteArray("#include <QWebEnginePage>\n")},
          std::pair{QStringLiteral("online/C.cpp"),
                    QByteArray("// x\n#include <QtWebEngineCore/QWebEngineProfile>\n")}}) {
        QFile f(tmp.filePath(arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    EXPECT_EQ(
        IncludesDoMotorForaDoLugar(tmp.path()),
        (QStringList{QStringLiteral("darf/telas/A.cpp:1"), QStringLiteral("online/C.cpp:2")}));
}

}   // namespace
