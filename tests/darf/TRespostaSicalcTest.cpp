// What the bar-coded DARF reads from the SICALC pages: the offered due dates, the updated fine
// and interest, each slice bound-checked, and the values it types.

#include <darf/TRespostaSicalc.h>

#include <gtest/gtest.h>

namespace {

// Builds a page offering the given number of dates. Option k has day 20 + k and month k, so k = 1
// is 21/01/2025 and k = 8 is 28/08/2025. The month is a literal 0 and one digit, so k must stay
// below 10.
QString Opcoes(int quantas)
{
    QString html = QStringLiteral("<select name=\"mVcto\">");
    for (int k = 1; k <= quantas; ++k)
        html += QStringLiteral("<option value='%1/0%2/2025'>%1/0%2/2025")
                    .arg(QString::number(20 + k), QString::number(k));
    // The quoted date after the list is a decoy: with three options offered, exactly three dates
    // must come back, so reading has to stop at the end of the list.
    return html + QStringLiteral("</option></select><p>'99/99/9999'</p>");
}

TEST(RespostaSicalcTest, OitoVencimentosOferecidos)
{
    const QStringList datas = sicalc::Vencimentos(Opcoes(8));
    ASSERT_EQ(datas.size(), 8);
    EXPECT_EQ(datas.at(0), QStringLiteral("21/01/2025"));
    EXPECT_EQ(datas.at(1), QStringLiteral("22/02/2025"));
    EXPECT_EQ(datas.at(7), QStringLiteral("28/08/2025"));
    // Fewer offered, none, or a page cut short: the missing ones are empty.
    const struct
    {
        QString html;
        // How many of the eight entries hold a date. The list keeps its length of 8 whatever the
        // page offers, so a quota can index it directly. A date cut at "21/0" doesn't count, while
        // a whole one without its closing quote does.
        int preenchidas;
    } casos[] = {{Opcoes(3), 3},
                 {QStringLiteral("<p>sem datas</p>"), 0},
                 {QStringLiteral("mVcto'21/0"), 0},
                 {QStringLiteral("mVcto'21/01/2025"), 1},
                 // As the embedded browser writes the page back: double quotes.
                 {QStringLiteral("<select name=\"mVcto\"><option value=\"\">Selecione</option>"
                                 "<option value=\"21/01/2025\">21/01/2025</option><option "
                                 "value=\"22/02/2025\">22/02/2025</option></select>"),
                  2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.html.toStdString());
        const QStringList d = sicalc::Vencimentos(c.html);
        ASSERT_EQ(d.size(), 8);
        int n = 0;
        for (const QString& x : d)
            n += x.isEmpty() ? 0 : 1;
        EXPECT_EQ(n, c.preenchidas);
    }
}

TEST(RespostaSicalcTest, MultaEJurosDepoisDoNome)
{
    const QString html =
        QStringLiteral("<input name=\"VA_MULTA_MORA_ATUALIZADO\" value=\"2,00\"><input "
                       "name=\"VA_JUROS_MORA_IMPOSTO_ATUALIZADO\" value=\"1.010,50\">");
    // Fixo takes a decimal point, while the page writes a thousands dot and a decimal comma:
    // "1.010,50" must be read as 1010.5.
    EXPECT_EQ(sicalc::Multa(html), Valor::Fixo("2"));
    EXPECT_EQ(sicalc::Juros(html), Valor::Fixo("1010.5"));
    // The text is padded on the left to ten characters, two spaces before 1.010,50 and six before
    // 0,00.
    EXPECT_EQ(sicalc::Texto(sicalc::Juros(html)), QStringLiteral("  1.010,50"));
    // Absent, cut short or not a number: zero.
    for (const QString& torto : {QString(), QStringLiteral("VA_MULTA_MORA_ATUALIZADO"),
                                 QStringLiteral("VA_MULTA_MORA_ATUALIZADO\" value=\"2,0"),
                                 QStringLiteral("VA_MULTA_MORA_ATUALIZADO\" value=\"abc\">")}) {
        // The value cut at "2,0" lacks its closing quote and must give zero, not the part that
        // happened to arrive.
        SCOPED_TRACE(torto.toStdString());
        EXPECT_EQ(sicalc::Multa(torto), Valor());
        EXPECT_EQ(sicalc::Texto(sicalc::Multa(torto)), QStringLiteral("      0,00"));
    }
}

TEST(RespostaSicalcTest, ValoresDigitados)
{
    // The year typed is the one after the end of the period: 31/12/2024 gives 2025. A date without
    // a year gives an empty text.
    EXPECT_EQ(sicalc::AnoPA(QStringLiteral("31/12/2024")), QStringLiteral("2025"));
    EXPECT_EQ(sicalc::AnoPA(QStringLiteral("31/12")), QString());
    // Padding and thousands dots are dropped and the decimal comma stays.
    EXPECT_EQ(sicalc::ValorRecolher(QStringLiteral("  1.000,00")), QStringLiteral("1000,00"));
    // The eleven digits are typed into two fields, the first nine and the two check digits.
    EXPECT_EQ(sicalc::CpfPrincipal(QStringLiteral("11144477735")), QStringLiteral("111444777"));
    EXPECT_EQ(sicalc::CpfDigitos(QStringLiteral("11144477735")), QStringLiteral("35"));
}

}   // namespace
