// Tests of the Windows-1252 table and of the choice between UTF-8 and Windows-1252.

#include <platform/Cp1252.h>

#include "ImpressaoQt.h"

#include <gtest/gtest.h>

TEST(Cp1252, AmostrasDaTabela)
{
    struct Caso
    {
        const char* nome;
        char16_t caractere;
        unsigned char byte;
    };
    // Each row is checked in both directions. Bytes 0x80 to 0x9F are where Windows-1252 departs
    // from Latin-1: the euro is U+20AC but byte 0x80, so copying the low byte of the code point
    // (0xAC) would fail. Byte 0x81 has no character in the page and must pass through as U+0081.
    const Caso casos[] = {
        {"c cedilha", u'ç', 0xE7},
        {"C cedilha", u'Ç', 0xC7},
        {"a til", u'ã', 0xE3},
        {"o til", u'õ', 0xF5},
        {"e agudo", u'é', 0xE9},
        {"a crase", u'à', 0xE0},
        {"euro", u'€', 0x80},
        {"aspas curvas", u'\u201C', 0x93},
        {"travessao", u'\u2014', 0x97},
        {"reticencias", u'\u2026', 0x85},
        {"S caron", u'\u0160', 0x8A},
        {"Y trema", u'\u0178', 0x9F},
        {"espaco fixo", u'\u00A0', 0xA0},
        {"ordinal", u'º', 0xBA},
        {"letra A", u'A', 0x41},
        {"indefinido 81", u'\u0081', 0x81},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString texto(QChar(c.caractere));
        const QByteArray bytes(1, static_cast<char>(c.byte));
        EXPECT_EQ(CodificarCp1252(texto), bytes);
        EXPECT_EQ(DecodificarCp1252(bytes), texto);
    }
}

TEST(Cp1252, TodoByteVoltaIgual)
{
    QByteArray todos;
    // The counter is an int because an unsigned char could never reach 256 to end the loop. The
    // round trip holds only if no two bytes decode to the same character, so the unassigned bytes
    // must not share one replacement character.
    for (int b = 0; b < 256; ++b)
        todos.append(static_cast<char>(b));
    EXPECT_EQ(CodificarCp1252(DecodificarCp1252(todos)), todos);
}

TEST(Cp1252, CaractereForaDaPaginaViraInterrogacao)
{
    EXPECT_EQ(CodificarCp1252(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    EXPECT_EQ(CodificarCp1252(QStringLiteral("x\U0001F600y")), QByteArray("x?y"));
}

TEST(Cp1252, Utf8ValidoOuWindows1252)
{
    struct Caso
    {
        const char* nome;
        QByteArray bytes;
        bool utf8;
        QString texto;
    };
    // Valid UTF-8 wins and anything else is read as Windows-1252. In the ansi row, E7 opens a
    // three-byte sequence but E3 is no continuation byte, so the text is not UTF-8. C0 AF is an
    // overlong slash, ED A0 80 encodes the surrogate U+D800 and a final C3 lacks its second byte:
    // each is refused and decoded byte by byte. A BOM counts as UTF-8 and is left out of the text.
    const Caso casos[] = {
        {"ascii", QByteArray("Declaracao"), true, QStringLiteral("Declaracao")},
        {"utf8", QByteArray("Declara\xC3\xA7\xC3\xA3o"), true, QStringLiteral("Declaração")},
        {"utf8 com BOM", QByteArray("\xEF\xBB\xBFS\xC3\xA3o"), true, QStringLiteral("São")},
        {"ansi", QByteArray("Declara\xE7\xE3o"), false, QStringLiteral("Declaração")},
        {"ansi euro", QByteArray("\x80 10"), false, QStringLiteral("€ 10")},
        {"forma longa", QByteArray("\xC0\xAF"), false, QStringLiteral("\u00C0\u00AF")},
        {"surrogate", QByteArray("\xED\xA0\x80"), false, QStringLiteral("í\u00A0€")},
        {"cortado", QByteArray("a\xC3"), false, QStringLiteral("aÃ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(EhUtf8Valido(c.bytes), c.utf8);
        EXPECT_EQ(DecodificarAnsiOuUtf8(c.bytes), c.texto);
    }
}
