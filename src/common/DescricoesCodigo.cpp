// Descriptions of dependant relations, of the year's code lists and the deduction per dependant.

#include "DescricoesCodigo.h"

#include "Valor.h"

#include <platform/Cp1252.h>

#include <QFile>
#include <QStringList>

#include <array>

namespace {

// Turns codes into descriptions and a year into the deduction per dependant. Dependant relations
// come from a table in the code, while payment, donation and debt types come from text lists that
// are opened and searched again on each call. A code that is not found gives an empty text and a
// year without an amount gives zero, so callers get no error to handle.
struct CodigoDescricao
{
    int Codigo;
    const char16_t* Descricao;
};

constexpr std::array<CodigoDescricao, 10> DEPENDENTES = {{
    {11, u"Companheiro"},
    {21, u"Filho até 21 anos"},
    {22, u"Filho estudante até 24 anos"},
    {23, u"Filho incapacitado"},
    {24, u"Irmão, neto ou bisneto até 21 anos"},
    {25, u"Irmão, neto ou bisneto estudante, até 24 anos"},
    {26, u"Irmão, neto ou bisneto incapacitado"},
    {31, u"Pais, avós e bisavós com rendimento inferior ao mínimo exigido para a entrega da "
         u"declaração"},
    {41, u"Menor pobre até 21 anos"},
    {51, u"Pessoa absolutamente incapaz"},
}};

QString ListaDoAno(const QString& pastaAno, const QString& nome)
{
    return pastaAno + QStringLiteral("/TabelasBase/") + nome;
}

}   // namespace

QString getDescCodigoDependente(const QString& codigo)
{
    // The code is compared as a number, so "021" also finds 21; the list look-up below compares
    // texts instead.
    bool ok = false;
    const int n = codigo.toInt(&ok);
    if (!ok)
        return QString();
    for (const CodigoDescricao& c : DEPENDENTES) {
        if (c.Codigo == n)
            return QString::fromUtf16(c.Descricao);
    }
    return QString();
}

Valor RetornarSalarioFamilia(const QString& ano)
{
    // Years after 2016 keep its amount. This test reads a number, whereas the earlier years must
    // match as exact text.
    if (ano.toInt() >= 2016)
        return Valor::Fixo("2275.08");
    if (ano == u"2015")
        return Valor::Fixo("2156.52");
    if (ano == u"2014")
        return Valor::Fixo("2063.64");
    if (ano == u"2013")
        return Valor::Fixo("1974.72");
    if (ano == u"2012")
        return Valor::Fixo("1889.64");
    if (ano == u"2011")
        return Valor::Fixo("1808.28");
    return Valor();
}

QString LerDescricaoLista(const QString& arquivo, const QString& codigo)
{
    if (codigo.isEmpty())
        return QString();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QString texto = DecodificarAnsiOuUtf8(f.readAll());
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (QString linha : linhas) {
        // The file is opened without text translation, so lines ending in CR LF still carry the
        // CR, which would otherwise count as a character of a very short line.
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        // The first match wins, and a code of three or more characters matches nothing. The 110
        // characters are counted after decoding, so an accented letter counts as one.
        if (linha.left(2) == codigo)
            return linha.mid(2, 110).trimmed();
    }
    return QString();
}

QString LerDescricaoPagamento(const QString& pastaAno, const QString& codigo)
{
    return LerDescricaoLista(ListaDoAno(pastaAno, QStringLiteral("TipoPagamentoEfetuado.txt")),
                             codigo);
}

QString LerDescricaoDoacao(const QString& pastaAno, const QString& codigo)
{
    return LerDescricaoLista(ListaDoAno(pastaAno, QStringLiteral("TipoDoacao.txt")), codigo);
}

QString LerDescricaoDivida(const QString& pastaAno, const QString& codigo)
{
    return LerDescricaoLista(ListaDoAno(pastaAno, QStringLiteral("TipoDividaOnus.txt")), codigo);
}
