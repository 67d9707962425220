// The annual fee screen's receipt figures, worked by hand on the office's example (3 holder's
// and 2 dependants' sources, 4 payments and 1 donation, 6 assets; prices 10,00 / 8,00 / 5,00 /
// 3,00, minimum 150,00, hour 50,00; 2 hours; withholding 1,5 %).

#include "ExemploRecibo.h"

#include <billing/recibos/ReciboFaturamentoAnual.h>

#include <gtest/gtest.h>

namespace {

// Runs the office's example through CalculaValoresFaturamentoAnual and compares the receipt's
// texts with figures worked by hand. Each case takes a fresh copy of the example, overrides the
// fee's inputs and asks for the complete or the summary receipt. The complete one lists the items,
// while the summary puts the whole fee on its last row.
TEntradaRecibo Exemplo()
{
    return ExemploRecibo();
}

TEST(ReciboFaturamentoAnual, TotaisPelaOrdemDaTela)
{
    struct Caso
    {
        const char* nome;
        bool completa;
        bool minimo;   // ControlarMinimo "Sim"
        int fixo;      // the record's fixed value
        int fator;
        int desconto;   // per cent
        int cadastro;   // the registry's fixed fee
        const char* total;
        const char* descontoTexto;
        const char* irf;
        const char* liquido;
    };
    // The items are 30 + 16 + 25 + 18 = 89,00, and two hours make 189,00. Adding the minimum gives
    // 339,00; with control on, 189,00 already exceeds it. Withholding is cut to cents: 1,5 % of
    // 339,00 is 5,085 and reads 5,08. In the factor case it is taken before the discount: 2 x
    // 150,00 = 300,00, less 30,00 and 4,50, is 265,50.
    const Caso casos[] = {
        {"completa, Não", true, false, 0, 0, 0, 0, "339,00", "0,00", "5,08", "333,92"},
        {"completa, Sim", true, true, 0, 0, 0, 0, "189,00", "0,00", "2,83", "186,17"},
        {"resumida, fixo 500", false, false, 500, 0, 0, 0, "500,00", "0,00", "7,50", "492,50"},
        {"fator 2 e 10 %", false, false, 0, 2, 10, 0, "300,00", "30,00", "4,50", "265,50"},
        {"fixo do cadastro", false, false, 0, 0, 0, 400, "400,00", "0,00", "6,00", "394,00"},
        {"completa, Sim, fixo não usado", true, true, 500, 0, 0, 0, "189,00", "0,00", "2,83",
         "186,17"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEntradaRecibo e = Exemplo();
        e.ControlarMinimo = c.minimo;
        // A zero in any of these overrides means the input is not used.
        e.FixoHonorario = Valor::DeInteiro(c.fixo);
        e.FatorSVM = Valor::DeInteiro(c.fator);
        e.PorcentagemDesconto = Valor::DeInteiro(c.desconto);
        e.FixoCadastro = Valor::DeInteiro(c.cadastro);
        TReciboHonorario r;
        ASSERT_TRUE(CalculaValoresFaturamentoAnual(e, c.completa, r).Ok());
        EXPECT_EQ(r.TextoTotal().trimmed(), QString::fromLatin1(c.total));
        EXPECT_EQ(r.TextoDesconto().trimmed(), QString::fromLatin1(c.descontoTexto));
        EXPECT_EQ(r.TextoIrf().trimmed(), QString::fromLatin1(c.irf));
        EXPECT_EQ(r.TextoLiquido().trimmed(), QString::fromLatin1(c.liquido));
        if (c.completa) {
            EXPECT_EQ(r.Linhas[14].Descricao, QStringLiteral("Valor por Hora"));
            EXPECT_EQ(r.Linhas[14].Valor, QStringLiteral("100,00"));
            EXPECT_EQ(r.Linhas[2].Qtde, QStringLiteral("5"));
            // The minimum's row reads 0 when the fee is a fixed value.
            EXPECT_EQ(r.Linhas[13].Valor,
                      c.fixo > 0 ? QStringLiteral("0,00") : QStringLiteral("150,00"));
        } else {
            // The first 14 rows must be blank in the summary, or items would be printed beside the
            // single line that already contains them.
            for (int i = 0; i < 14; ++i)
                EXPECT_TRUE(r.Linhas[static_cast<size_t>(i)].Descricao.isEmpty()) << i;
            EXPECT_EQ(r.Linhas[14].Qtde, QStringLiteral("1"));
            EXPECT_EQ(r.Linhas[14].Descricao, QStringLiteral("Elaboração Declaração Física 2025"));
            EXPECT_EQ(r.Linhas[14].Valor.trimmed(), QString::fromLatin1(c.total));
        }
    }
}

TEST(ReciboFaturamentoAnual, RetencaoInvalidaRecusada)
{
    TEntradaRecibo e = Exemplo();
    // The rate arrives as text, so one that cannot be read must fail the calculation and not pass
    // as 0 %.
    e.Irf = QStringLiteral("abc");
    TReciboHonorario r;
    EXPECT_FALSE(CalculaValoresFaturamentoAnual(e, true, r).Ok());
}

}   // namespace
