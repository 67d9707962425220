// The date columns of the administration database in every form a row may hold them.

#include <billing/acesso/DataBanco.h>

#include <gtest/gtest.h>

namespace {

// Checks that LerDataBanco reads the same day out of ISO text, day-first text and day counts, and
// gives a null QDate for whatever holds no date.
TEST(DataBancoTest, CadaFormaGravada)
{
    // 45818 counts days from 1899-12-30: 45658 is 1 January 2025, so 160 days later is 10 June,
    // and the .75 is a time of day that is dropped.
    const struct
    {
        QVariant coluna;
        QDate esperada;
    } casos[] = {
        {QVariant(QStringLiteral("2025-06-10 00:00:00")), QDate(2025, 6, 10)},
        {QVariant(QStringLiteral(" 2025-06-10")), QDate(2025, 6, 10)},
        {QVariant(QStringLiteral("10/06/2025")), QDate(2025, 6, 10)},
        {QVariant(45818.75), QDate(2025, 6, 10)},
        {QVariant(QStringLiteral("45818")), QDate(2025, 6, 10)},
        {QVariant(QStringLiteral("1899-12-30 00:00:00")), QDate()},
        {QVariant(0), QDate()},
        {QVariant(-3), QDate()},
        {QVariant(QStringLiteral("amanhã")), QDate()},
        {QVariant(QStringLiteral("")), QDate()},
        {QVariant(), QDate()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LerDataBanco(c.coluna), c.esperada) << c.coluna.toString().toStdString();
}

}   // namespace
