// Colour texts: the standard and system colour names, the "$" hexadecimal form and decimals.

#include "TextoCor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace {

// Colour texts become QColor values and go back to text through one table of names, whose values
// hold blue in the higher byte and red in the lowest. CorDeTexto tries the names first, then
// Numero, and passes the value to CorDeValor, which sends a high byte of FF to CorDoSistema and
// splits other values into channels. TextoDeCor and NomeCorLegivel search the same table by value,
// the first match winning, so the order of its rows matters. System colours are resolved at each
// call, so they follow a palette change.
struct NomeCor
{
    const char16_t* nome;
    quint32 valor;   // $00BBGGRR, or $FF0000nn for the system colour of index nn
    const char16_t* legenda;   // the name the user reads
};

// Standard colours first (they are the names written back), then the system colours.
constexpr std::array<NomeCor, 51> NOMES{{
    {u"clBlack", 0x000000, u"Preto"},
    {u"clMaroon", 0x000080, u"Marrom"},
    {u"clGreen", 0x008000, u"Verde"},
    {u"clOlive", 0x008080, u"Verde-oliva"},
    {u"clNavy", 0x800000, u"Azul-marinho"},
    {u"clPurple", 0x800080, u"Roxo"},
    {u"clTeal", 0x808000, u"Azul-petróleo"},
    {u"clGray", 0x808080, u"Cinza"},
    {u"clSilver", 0xC0C0C0, u"Prata"},
    {u"clRed", 0x0000FF, u"Vermelho"},
    {u"clLime", 0x00FF00, u"Verde-limão"},
    {u"clYellow", 0x00FFFF, u"Amarelo"},
    {u"clBlue", 0xFF0000, u"Azul"},
    {u"clFuchsia", 0xFF00FF, u"Fúcsia"},
    {u"clAqua", 0xFFFF00, u"Ciano"},
    {u"clWhite", 0xFFFFFF, u"Branco"},
    {u"clMoneyGreen", 0xC0DCC0, u"Verde-claro"},
    {u"clSkyBlue", 0xF0CAA6, u"Azul-celeste"},
    {u"clCream", 0xF0FBFF, u"Creme"},
    {u"clMedGray", 0xA4A0A0, u"Cinza-médio"},
    {u"clScrollBar", 0xFF000000, u"Barra de rolagem (sistema)"},
    {u"clBackground", 0xFF000001, u"Área de trabalho (sistema)"},
    {u"clActiveCaption", 0xFF000002, u"Título ativo (sistema)"},
    {u"clInactiveCaption", 0xFF000003, u"Título inativo (sistema)"},
    {u"clMenu", 0xFF000004, u"Menu (sistema)"},
    {u"clWindow", 0xFF000005, u"Janela (sistema)"},
    {u"clWindowFrame", 0xFF000006, u"Moldura da janela (sistema)"},
    {u"clMenuText", 0xFF000007, u"Texto do menu (sistema)"},
    {u"clWindowText", 0xFF000008, u"Texto da janela (sistema)"},
    {u"clCaptionText", 0xFF000009, u"Texto do título (sistema)"},
    {u"clActiveBorder", 0xFF00000A, u"Borda ativa (sistema)"},
    {u"clInactiveBorder", 0xFF00000B, u"Borda inativa (sistema)"},
    {u"clAppWorkSpace", 0xFF00000C, u"Fundo do aplicativo (sistema)"},
    {u"clHighlight", 0xFF00000D, u"Seleção (sistema)"},
    {u"clHighlightText", 0xFF00000E, u"Texto selecionado (sistema)"},
    {u"clBtnFace", 0xFF00000F, u"Face do botão (sistema)"},
    {u"clBtnShadow", 0xFF000010, u"Sombra do botão (sistema)"},
    {u"clGrayText", 0xFF000011, u"Texto desabilitado (sistema)"},
    {u"clBtnText", 0xFF000012, u"Texto do botão (sistema)"},
    {u"clInactiveCaptionText", 0xFF000013, u"Texto do título inativo (sistema)"},
    {u"clBtnHighlight", 0xFF000014, u"Realce do botão (sistema)"},
    {u"cl3DDkShadow", 0xFF000015, u"Sombra 3D escura (sistema)"},
    {u"cl3DLight", 0xFF000016, u"Luz 3D (sistema)"},
    {u"clInfoText", 0xFF000017, u"Texto das dicas (sistema)"},
    {u"clInfoBk", 0xFF000018, u"Fundo das dicas (sistema)"},
    {u"clHotLight", 0xFF00001A, u"Destaque (sistema)"},
    {u"clGradientActiveCaption", 0xFF00001B, u"Degradê do título ativo (sistema)"},
    {u"clGradientInactiveCaption", 0xFF00001C, u"Degradê do título inativo (sistema)"},
    {u"clMenuHighlight", 0xFF00001D, u"Realce do menu (sistema)"},
    {u"clMenuBar", 0xFF00001E, u"Barra de menu (sistema)"},
    {u"clNone", 0x1FFFFFFF, u"Nenhuma"},
}};

// A system colour: the palette role standing for it when there is a screen, else the colour of
// the classic desktop.
QColor CorDoSistema(int indice)
{
    // Ties one system colour index to the palette role that stands for it and to the fixed colour
    // used when there is no palette.
    struct Papel
    {
        int indice;
        QPalette::ColorGroup grupo;
        QPalette::ColorRole papel;
        quint32 classico;   // $00BBGGRR
    };
    static constexpr Papel PAPEIS[] = {
        {0x05, QPalette::Active, QPalette::Base, 0xFFFFFF},
        {0x07, QPalette::Active, QPalette::WindowText, 0x000000},
        {0x08, QPalette::Active, QPalette::WindowText, 0x000000},
        {0x0D, QPalette::Active, QPalette::Highlight, 0x6A240A},
        {0x0E, QPalette::Active, QPalette::HighlightedText, 0xFFFFFF},
        {0x0F, QPalette::Active, QPalette::Button, 0xF0F0F0},
        {0x04, QPalette::Active, QPalette::Window, 0xF0F0F0},
        {0x10, QPalette::Active, QPalette::Dark, 0xA0A0A0},
        {0x11, QPalette::Disabled, QPalette::Text, 0x6D6D6D},
        {0x12, QPalette::Active, QPalette::ButtonText, 0x000000},
        {0x14, QPalette::Active, QPalette::Light, 0xFFFFFF},
        {0x15, QPalette::Active, QPalette::Shadow, 0x696969},
        {0x16, QPalette::Active, QPalette::Midlight, 0xE3E3E3},
        {0x17, QPalette::Active, QPalette::ToolTipText, 0x000000},
        {0x18, QPalette::Active, QPalette::ToolTipBase, 0xE1FFFF},
    };
    // A console application and a missing instance both give null here, because qobject_cast
    // accepts null; the fixed colours are then used and the palette is not touched.
    const bool haTela = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    for (const Papel& p : PAPEIS) {
        if (p.indice != indice)
            continue;
        if (haTela)
            return QGuiApplication::palette().color(p.grupo, p.papel);
        // The lowest byte is red: 0x6A240A for the highlight gives red 10, green 36, blue 106.
        return QColor(int(p.classico & 0xFF), int((p.classico >> 8) & 0xFF),
                      int((p.classico >> 16) & 0xFF));
    }
    // The rest of the system colours (captions, borders, work space) as the classic desktop.
    static constexpr quint32 CLASSICOS[] = {
        0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
        0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0,
        0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
        0xE1FFFF, 0xB5B5B5, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0};
    // The position in the array is the system colour index, so entries must not be moved or left
    // out. Index 2 reads 0xD1B499, which is red 153, green 180, blue 209; an index past the last
    // entry, 30, gives black.
    const quint32 v = indice >= 0 && indice < int(std::size(CLASSICOS)) ? CLASSICOS[indice] : 0;
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Reads "$" and "0x" forms as hexadecimal and the rest as decimal, in 64 bits so that a value too
// large for 32 bits can be recognised and refused instead of wrapping.
std::optional<qint64> Numero(QStringView t)
{
    bool ok = false;
    qint64 n = 0;
    if (t.startsWith(u'$'))
        n = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(u"0x") || t.startsWith(u"0X"))
        n = t.mid(2).toLongLong(&ok, 16);
    else
        n = t.toLongLong(&ok, 10);
    // toLongLong accepts a leading plus sign, so "+5" and "$+5" have to be turned down separately.
    if (!ok || t.mid(t.startsWith(u'$') ? 1 : 0).startsWith(u'+'))
        return std::nullopt;
    // The range joins signed and unsigned 32-bit numbers, since a system colour may be written as
    // a negative decimal: -16777211 masked to 32 bits is 0xFF000005, the value of clWindow.
    if (n < -2147483648LL || n > 0xFFFFFFFFLL)
        return std::nullopt;
    return n;
}

}   // namespace

QColor CorDeValor(quint32 valor)
{
    // Only a high byte of exactly FF selects a system colour, and then the lowest byte alone is
    // the index. Another high byte is dropped, so 0x02FFFFFF is plain white.
    if ((valor & 0xFF000000u) == 0xFF000000u)
        return CorDoSistema(int(valor & 0xFF));
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

std::optional<QColor> CorDeTexto(QStringView texto)
{
    const QStringView t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const NomeCor& n : NOMES) {
        // clNone has to be caught before CorDeValor, which would drop its high byte and return
        // opaque white.
        if (t.compare(QStringView(n.nome), Qt::CaseInsensitive) == 0)
            return n.valor == 0x1FFFFFFF ? QColor(Qt::transparent) : CorDeValor(n.valor);
    }
    const std::optional<qint64> n = Numero(t);
    if (!n)
        return std::nullopt;
    return CorDeValor(quint32(*n & 0xFFFFFFFF));
}

QString TextoDeCor(const QColor& cor)
{
    // Alpha does not enter the value, so the high byte is zero and a translucent colour gets the
    // same text as the opaque one.
    const quint32 valor =
        quint32(cor.red()) | (quint32(cor.green()) << 8) | (quint32(cor.blue()) << 16);
    for (const NomeCor& n : NOMES) {
        if (n.valor == valor)
            return QString::fromUtf16(n.nome);
        // The value has a zero high byte, so no row from the first system colour on can match.
        // This depends on the standard colours staying ahead of the system ones in the table.
        if (n.valor >= 0xFF000000u)
            break;
    }
    // Eight digits, filled with zeros: red 18, green 52, blue 86 make 0x563412 and the text
    // "$00563412".
    return QStringLiteral("$%1").arg(valor, 8, 16, QLatin1Char('0')).toUpper();
}

QString NomeCorLegivel(QStringView texto)
{
    const QStringView t = texto.trimmed();
    if (t.isEmpty())
        return {};
    for (const NomeCor& n : NOMES) {
        if (t.compare(QStringView(n.nome), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(n.legenda);
    }
    // Names were tried first; a text that is not a number either is returned trimmed, so the user
    // still sees what was stored.
    const std::optional<qint64> numero = Numero(t);
    if (!numero)
        return t.toString();
    const quint32 valor = quint32(*numero & 0xFFFFFFFF);
    for (const NomeCor& n : NOMES) {
        // The whole value is compared, high byte included, so "$FF00000F" is shown as "Face do
        // botão (sistema)" and not as a plain number.
        if (n.valor == valor)
            return QString::fromUtf16(n.legenda);
    }
    // QColor::name() puts red first, the reverse of the stored form: "$00563412" is shown as
    // "#123456".
    return CorDeValor(valor).name().toUpper();
}
