// One name, one class: a class or struct defined outside every namespace in two files of two
// places breaks the one-definition rule. With the areas linked as shared libraries the program
// then runs one area's destructor or copy on the other area's object.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The text without comments, string and character literals (raw strings included), and
// preprocessor lines, so that only the code's own braces remain.
QString SoCodigo(const QString& s)
{
    QString r;
    r.reserve(s.size());
    qsizetype i = 0;
    const qsizetype n = s.size();
    bool inicioLinha = true;
    while (i < n) {
        const QChar c = s[i];
        if (inicioLinha && c == u'#') {
            // A directive runs to the end of the line, continued by a backslash.
            while (i < n && !(s[i] == u'\n' && s[i - 1] != u'\\'))
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'/') {
            while (i < n && s[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype fim = s.indexOf(QStringLiteral("*/"), i + 2);
            i = fim < 0 ? n : fim + 2;
            continue;
        }
        if (c == u'R' && i + 1 < n && s[i + 1] == u'"'
            && (i == 0 || !(s[i - 1].isLetterOrNumber() || s[i - 1] == u'_') || s[i - 1] == u'8'
                || s[i - 1] == u'u' || s[i - 1] == u'L' || s[i - 1] == u'U')) {
            const qsizetype abre = s.indexOf(u'(', i + 2);
            if (abre > 0) {
                const QString fecho = u')' + s.mid(i + 2, abre - i - 2) + u'"';
                const qsizetype fim = s.indexOf(fecho, abre + 1);
                i = fim < 0 ? n : fim + fecho.size();
                r += u' ';
                continue;
            }
        }
        if (c == u'"' || c == u'\'') {
            ++i;
            while (i < n && s[i] != c) {
                if (s[i] == u'\\')
                    ++i;
                ++i;
            }
            ++i;
            r += u' ';
            continue;
        }
        if (c == u'\n')
            inicioLinha = true;
        else if (!c.isSpace())
            inicioLinha = false;
        r += c;
        ++i;
    }
    return r;
}

// Names of the classes and structs a file defines outside every namespace and every brace.
QStringList DefinicoesGlobais(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral(
        R"(\bnamespace\b(?:\s+[A-Za-z_][\w:]*)?\s*\{|\b(?:class|struct)\s+([A-Za-z_]\w*)\b(?!\s*[>,=]))"
        R"(\s*)"
        R"((::)?[^;{}()]*\{|[{}])"));
    const QString codigo = SoCodigo(texto);
    QStringList nomes;
    int profundidade = 0;
    for (auto it = re.globalMatch(codigo); it.hasNext();) {
        const auto m = it.next();
        const QString t = m.captured(0);
        if (t == QLatin1String("}")) {
            if (profundidade > 0)
                --profundidade;
            continue;
        }
        // A definition "struct A::B {" belongs to A; it adds no name of its own.
        if (!m.captured(1).isEmpty() && profundidade == 0 && m.captured(2).isEmpty())
            nomes << m.captured(1);
        ++profundidade;
    }
    return nomes;
}

// "Nome: a.h, b.cpp" for every name defined globally in more than one file below `raiz`.
QStringList NomesRepetidos(const QString& raiz)
{
    QMap<QString, QStringList> onde;
    QDirIterator it(raiz, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    const QDir base(raiz);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList nomes = DefinicoesGlobais(QString::fromUtf8(f.readAll()));
        for (const QString& nome : nomes) {
            QStringList& lista = onde[nome];
            const QString relativo = base.relativeFilePath(caminho);
            if (!lista.contains(relativo))
                lista << relativo;
        }
    }
    QStringList repetidos;
    for (auto it2 = onde.cbegin(); it2 != onde.cend(); ++it2) {
        if (it2.value().size() < 2)
            continue;
        QStringList arquivos = it2.value();
        arquivos.sort();
        repetidos << it2.key() + QStringLiteral(": ") + arquivos.join(QStringLiteral(", "));
    }
    return repetidos;
}

void Gravar(const QString& caminho, const QByteArray& texto)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

}   // namespace

TEST(NomesGlobais, NenhumaClasseDefinidaEmDoisLugaresForaDeNamespace)
{
    const QStringList repetidos = NomesRepetidos(QStringLiteral(FISCOR_SOURCE_DIR "/src"));
    EXPECT_TRUE(repetidos.isEmpty()) << repetidos.join(u'\n').toStdString();
}

TEST(NomesGlobais, AchaARepeticaoEIgnoraNamespacesComentariosETextos)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString raiz = dir.path();
    Gravar(raiz + QStringLiteral("/a/TLinha.h"), "#pragma once\nstruct TLinha { int x; };\n");
    Gravar(raiz + QStringLiteral("/b/Outro.cpp"), "// struct TComentario {\n"
                                                  "#define M struct TMacro {\n"
                                                  "namespace { struct TLocal { int y; }; }\n"
                                                  "namespace caixa { class TBloco {}; }\n"
                                                  "static const char* s = \"struct TTexto {\";\n"
                                                  "static const char* r = R\"(class TCru {)\";\n"
                                                  "struct TLinha::Dados { int z; };\n"
                                                  "void f() { struct TFuncao {}; }\n"
                                                  "template <class T> struct TModelo { T t; };\n"
                                                  "struct TLinha {\n  int w;\n};\n");
    Gravar(raiz + QStringLiteral("/c/Local.cpp"),
           "namespace { struct TLocal { int q; }; }\nnamespace caixa { class TBloco {}; }\n"
           "template <typename T, class U> struct TModelo2 { T t; };\nstruct T;\n");
    const QStringList repetidos = NomesRepetidos(raiz);
    ASSERT_EQ(repetidos.size(), 1) << repetidos.join(u'\n').toStdString();
    EXPECT_EQ(repetidos.first(), QStringLiteral("TLinha: a/TLinha.h, b/Outro.cpp"));
}
