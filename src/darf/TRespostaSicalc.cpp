// Reading and filling the SICALC pages.

#include "TRespostaSicalc.h"

#include <common/FormatoN.h>

#include <QRegularExpression>

namespace sicalc {

namespace {

// Picks the due dates, fine and interest out of SICALC pages by plain text search, and reshapes
// grid values for its fields. Amounts pass through Apos, which skips 9 characters after the field
// name and reads up to the quote before the next '>': from `12,34">` it takes "12,34". A missing
// field or unreadable amount gives zero, so callers cannot tell it from a real zero.
Valor Apos(const QString& html, const QString& nome)
{
    const qsizetype inicio = html.indexOf(nome);
    if (inicio < 0)
        return Valor();
    const qsizetype de = inicio + nome.size() + 9;   // the name, then `" value="`
    if (de >= html.size())
        return Valor();
    const QString trecho = html.mid(de, 20);
    const qsizetype fim = trecho.indexOf(u'>');
    if (fim < 1)
        return Valor();
    return Valor::DeTextoBR(trecho.left(fim - 1).trimmed()).value_or(Valor());
}

}   // namespace

QStringList Vencimentos(const QString& html)
{
    // The result has eight entries whatever the page holds; dates not found stay empty.
    QStringList datas(8);
    const qsizetype inicio = html.indexOf(QStringLiteral("mVcto"));
    if (inicio < 0)
        return datas;
    const qsizetype fim = html.indexOf(QStringLiteral("</option></select>"), inicio);
    QString t = fim < 0 ? html.mid(inicio) : html.mid(inicio, fim - inicio);
    const QString trecho = t;
    for (int k = 0; k < 8; ++k) {
        const qsizetype apostrofo = t.indexOf(u'\'');
        if (apostrofo < 0)
            break;
        const QString data = t.mid(apostrofo + 1, 10);
        if (data.size() == 10)
            datas[k] = data;
        // Skips the opening quote, ten date characters and closing quote, 12 in all, so the next
        // search starts past this date.
        t = t.mid(apostrofo + 12, 500);
    }
    if (!datas.join(QString()).isEmpty())
        return datas;
    // The embedded browser gives the page back with its attributes in double quotes: the
    // options' dates then come from their `value="dd/mm/yyyy"`.
    static const QRegularExpression OPCAO(QStringLiteral("value=\"(\\d{2}/\\d{2}/\\d{4})\""));
    QRegularExpressionMatchIterator it = OPCAO.globalMatch(trecho);
    for (int k = 0; k < 8 && it.hasNext(); ++k)
        datas[k] = it.next().captured(1);
    return datas;
}

Valor Multa(const QString& html)
{
    return Apos(html, QStringLiteral("VA_MULTA_MORA_ATUALIZADO"));
}

Valor Juros(const QString& html)
{
    return Apos(html, QStringLiteral("VA_JUROS_MORA_IMPOSTO_ATUALIZADO"));
}

QString Texto(const Valor& valor)
{
    return FormatoN(valor, 10, 2, Arredonda::MeioParaCima);
}

QString AnoPA(const QString& periodo)
{
    bool ok = false;
    // "31/12/2024" has its year at position 6 and gives "2025"; a non-numeric year gives an empty
    // text.
    const int ano = periodo.mid(6, 4).toInt(&ok);
    return ok ? QString::number(ano + 1) : QString();
}

QString ValorRecolher(const QString& celula)
{
    QString v = celula;
    // Drops thousands points only: "1.234,56" becomes "1234,56".
    v.remove(u'.');
    return v.trimmed();
}

QString CpfPrincipal(const QString& cpf)
{
    // Expects bare digits; with punctuation both this cut and the one in CpfDigitos would fall in
    // the wrong place.
    return cpf.left(9);
}

QString CpfDigitos(const QString& cpf)
{
    return cpf.mid(9, 2);
}

}   // namespace sicalc
