// Windows-1252 ("ANSI") encoding and decoding, and the choice between it and UTF-8.

#include "Cp1252.h"

#include <array>

namespace {

// Characters of bytes 0x80..0x9F; the five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the control character of the same number, as Windows does.
constexpr std::array<char16_t, 32> FAIXA_80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,   // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,   // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,   // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,   // 98..9F
};

// The byte of one character, or '?' when the code page has none.
char ByteDe(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < FAIXA_80.size(); ++i) {
        if (FAIXA_80[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

}   // namespace

QByteArray CodificarCp1252(const QString& texto)
{
    QByteArray r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            ++i;   // one character outside the plane: one "?"
            r.append('?');
            continue;
        }
        r.append(ByteDe(c.unicode()));
    }
    return r;
}

QString DecodificarCp1252(const QByteArray& bytes)
{
    QString r;
    r.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u <= 0x9F)
            r.append(QChar(FAIXA_80[u - 0x80]));
        else
            r.append(QChar(u));
    }
    return r;
}

bool EhUtf8Valido(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int seguintes = 0;
        char32_t minimo = 0;
        char32_t c = 0;
        if ((b & 0xE0) == 0xC0) {
            seguintes = 1;
            minimo = 0x80;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            seguintes = 2;
            minimo = 0x800;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            seguintes = 3;
            minimo = 0x10000;
            c = b & 0x07;
        } else {
            return false;
        }
        for (int k = 1; k <= seguintes; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += seguintes + 1;
    }
    return true;
}

QString DecodificarAnsiOuUtf8(const QByteArray& bytes)
{
    if (EhUtf8Valido(bytes)) {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
        return QString::fromUtf8(bytes);
    }
    return DecodificarCp1252(bytes);
}
