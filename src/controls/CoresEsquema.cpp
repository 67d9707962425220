// Colours of the current scheme, read once per theme and file time, and the BMP hexadecimal text.

#include "CoresEsquema.h"

#include "Ganchos.h"
#include "TEsquemaCores.h"
#include "TextoCor.h"

#include <common/Log.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <array>
#include <optional>

namespace {

// Named colours are answered from the scheme file of the current theme, with a built-in default
// scheme behind it. EsquemaAtual turns the theme and data folder into a path and keeps the last
// scheme read in one static cache; a null pointer from it tells the public functions to use
// EsquemaPadrao. Each lookup checks the file's time again, so an edited file is picked up without
// a restart. BitmapToRTF stands apart and uses none of this state.
constexpr std::array<const char16_t*, 28> NOMES{
    u"CabecCorFonte",     u"CabecCorFundo",     u"PesquisaCorFonte",   u"PesquisaCorFundo",
    u"MenuCabecFonte",    u"MenuCabecFundo",    u"MenuItensFonte",     u"MenuItensFundo",
    u"GridCabecFonte",    u"GridCabecFundo",    u"GridDadosFonte",     u"GridDadosFundo",
    u"NavegFonte",        u"NavegFundo",        u"NavegBotaoFonte",    u"NavegBotaoFundo",
    u"EdicaoFonte",       u"EdicaoFundo",       u"EdicaoEditFonte",    u"EdicaoEditFundo",
    u"GridTitulosFonte",  u"GridTitulosFundo",  u"PaineisCabecFonte",  u"PaineisCabecFundo",
    u"PaineisCorpoFonte", u"PaineisCorpoFundo", u"HighLightMenuFundo", u"HighLightMenuFonte"};

// Holds one scheme, or one failure, for a single path and file time. Changing the theme replaces
// the entry, so going back to an earlier theme reads its file again.
struct Cache
{
    QString caminho;
    QDateTime alterado;
    std::optional<TEsquemaCores> esquema;
    bool falhou = false;   // the file at that time could not be read (logged once)
};

Cache& EsquemaEmUso()
{
    static Cache c;
    return c;
}

// The default scheme's colours, as a new scheme file gets them.
const TEsquemaCores& EsquemaPadrao()
{
    // The texts pair with NOMES by position, so both lists must change together. Note that the
    // last pair of NOMES has Fundo before Fonte, hence clBlack before clWhite. The two
    // HighLightBotao colours are not set here.
    static const TEsquemaCores padrao = [] {
        TEsquemaCores e;
        const QStringList padroes = {
            QStringLiteral("clWhite"),  QStringLiteral("$0043C17A"), QStringLiteral("clWhite"),
            QStringLiteral("clSilver"), QStringLiteral("clWhite"),   QStringLiteral("clBtnShadow"),
            QStringLiteral("clWhite"),  QStringLiteral("$00E5E5E5"), QStringLiteral("clBlack"),
            QStringLiteral("clWhite"),  QStringLiteral("clBlack"),   QStringLiteral("clWhite"),
            QStringLiteral("clWhite"),  QStringLiteral("clSilver"),  QStringLiteral("clBlack"),
            QStringLiteral("clWhite"),  QStringLiteral("clWhite"),   QStringLiteral("clSilver"),
            QStringLiteral("clBlack"),  QStringLiteral("clWhite"),   QStringLiteral("clBlack"),
            QStringLiteral("clWhite"),  QStringLiteral("clBlack"),   QStringLiteral("clWhite"),
            QStringLiteral("clBlack"),  QStringLiteral("clWhite"),   QStringLiteral("clBlack"),
            QStringLiteral("clWhite")};
        for (size_t i = 0; i < NOMES.size(); ++i)
            e.DefinirCor(QString::fromUtf16(NOMES[i]), padroes[qsizetype(i)]);
        return e;
    }();
    return padrao;
}

// The pointer leads into the cache. A later call that finds another path or file time destroys
// that scheme, so callers use it at once and do not keep it.
const TEsquemaCores* EsquemaAtual()
{
    Cache& c = EsquemaEmUso();
    // Without an office's theme (no office settings in this program) the default scheme, and
    // no file is made for it.
    const QString tema = TemaAtual().trimmed();
    if (tema.isEmpty())
        return nullptr;
    // A theme is a file name of the schemes' folder, never a path elsewhere.
    if (tema.contains(u'/') || tema.contains(u'\\') || tema.contains(QStringLiteral("..")))
        return nullptr;
    const QString pasta = PastaDadosTema();
    if (pasta.isEmpty())
        return nullptr;
    const QString caminho = CaminhoEsquema(pasta, tema);
    const QDateTime alterado = QFileInfo(caminho).lastModified();
    // A missing file has an invalid time, and two invalid times compare equal. The validity test
    // keeps a scheme from being reused after its file is deleted.
    if (c.esquema && c.caminho == caminho && c.alterado == alterado && alterado.isValid())
        return &*c.esquema;
    // A failed read is not tried again while path and time stay the same, which also keeps the log
    // from filling at each colour lookup.
    if (c.falhou && c.caminho == caminho && c.alterado == alterado)
        return nullptr;
    c.esquema.reset();
    c.caminho = caminho;
    c.falhou = false;
    Resultado<TEsquemaCores> r = TEsquemaCores::Abrir(tema, caminho);
    if (!r) {
        RegistrarLog(QStringLiteral("RetornaCor"), caminho, r.Erro());
        // The time is taken again because Abrir creates a missing file; the value read before the
        // call could be out of date.
        c.alterado = QFileInfo(caminho).lastModified();
        c.falhou = true;
        return nullptr;
    }
    c.esquema = std::move(r.Valor());
    c.alterado = QFileInfo(caminho).lastModified();
    return &*c.esquema;
}

}   // namespace

QString CaminhoEsquema(const QString& pastaDados, const QString& tema)
{
    QString caminho = QDir(pastaDados).filePath(QStringLiteral("Esquemas/") + tema);
    if (!caminho.contains(QStringLiteral(".xml")))
        caminho += QStringLiteral(".xml");
    return caminho;
}

const TEsquemaCores& EsquemaCoresAtual()
{
    const TEsquemaCores* e = EsquemaAtual();
    return e ? *e : EsquemaPadrao();
}

bool EsquemaPadraoEmUso()
{
    const TEsquemaCores* e = EsquemaAtual();
    if (!e)
        return true;
    // Parsed colours are compared, not texts, so two spellings that CorDeTexto turns into the same
    // colour count as equal.
    for (const char16_t* n : NOMES) {
        QString atual, padrao;
        e->Cor(QString::fromUtf16(n), atual);
        EsquemaPadrao().Cor(QString::fromUtf16(n), padrao);
        if (CorDeTexto(atual) != CorDeTexto(padrao))
            return false;
    }
    // The two button highlight colours, outside the names RetornaCor answers.
    QString texto;
    // These two are compared with literals because EsquemaPadrao holds no value for them.
    e->Cor(QStringLiteral("HighLightBotaoFonte"), texto);
    if (CorDeTexto(texto) != CorDeTexto(u"clWhite"))
        return false;
    e->Cor(QStringLiteral("HighLightBotaoFundo"), texto);
    return CorDeTexto(texto) == CorDeTexto(u"clBlack");
}

QColor RetornaCor(const QString& nome)
{
    bool conhecido = false;
    for (const char16_t* n : NOMES)
        conhecido = conhecido || nome == QStringView(n);
    if (!conhecido)
        return QColor(Qt::black);
    QString texto;
    if (const TEsquemaCores* e = EsquemaAtual(); e && e->Cor(nome, texto)) {
        if (const std::optional<QColor> cor = CorDeTexto(texto))
            return *cor;
        // Only unreadable files are remembered as failures, so a bad colour text is reported at
        // each request for that name.
        RegistrarLog(QStringLiteral("RetornaCor"), nome,
                     QStringLiteral("Cor inválida no esquema: ") + texto);
    }
    // This overwrites the rejected text, so the last conversion works on the default colour alone.
    EsquemaPadrao().Cor(nome, texto);
    return CorDeTexto(texto).value_or(QColor(Qt::black));
}

// The BMP is written to memory and turned into hexadecimal, two characters a byte, so the text
// starts with 424D, the letters BM. A null image writes nothing and gives an empty text.
QString BitmapToRTF(const QImage& imagem)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "BMP");
    return QString::fromLatin1(bytes.toHex().toUpper());
}
