// Payments of a simulation: totals by code, education per person, the domestic employer's
// contribution and the stored element.
#include <simulation/pagamentos/TListaPagamentos.h>

#include <pugixml.hpp>

#include <gtest/gtest.h>

using namespace simulacao;

namespace {

// The returned reference is the item held by the list, so a test can go on to set fields such as
// the hire month on it before calculating. With the defaults the payment is fully deductible,
// belongs to the taxpayer ("T") and names no person.
TItemPagamento& Pagar(TListaPagamentos& l, const char* codigo, const char* pago,
                      const char* naoDedutivel = "0,00", const char* tipo = "T",
                      const char* pessoa = "")
{
    TItemPagamento& i = l.Add();
    i.Codigo = QString::fromLatin1(codigo);
    i.ValorPago = QString::fromLatin1(pago);
    i.ParcelaNaoDedutivel = QString::fromLatin1(naoDedutivel);
    i.Tipo = QString::fromLatin1(tipo);
    // The person is read as UTF-8, unlike the other texts, so an accented name can be passed here.
    i.DependenteOuAlimentando = QString::fromUtf8(pessoa);
    return i;
}

}   // namespace

TEST(TListaPagamentos, ListaVaziaZeraTudo)
{
    TListaPagamentos l;
    // The total starts at 10 so that the zero below proves Calcular resets totals even when there
    // is nothing to add up.
    l.TotalPago = Valor::Fixo("10");
    l.Calcular();
    EXPECT_TRUE(l.TotalPago.EhZero());
    EXPECT_TRUE(l.TotalSalarioMinimoDomestico.EhZero());
    EXPECT_EQ(l.ConsolidadoDependentes.Count(), 0);
}

// Education payments are grouped by person before the limit applies. The two payments of type T
// add up to 4.000,00; Ana has 3.000,00 less the non-deductible 500,00, plus 100,00 of code 02,
// which makes 2.600,00.
TEST(TListaPagamentos, InstrucaoLimitadaEPorPessoa)
{
    TListaPagamentos l;
    Pagar(l, "01", "2.000,00");
    Pagar(l, "01", "2.000,00");
    Pagar(l, "01", "3.000,00", "500,00", "D", "Ana");
    Pagar(l, "02", "100,00", "0,00", "D", "Ana");
    l.Calcular();
    ASSERT_EQ(l.ConsolidadoDependentes.Count(), 2);
    // The group key is the type and the name; a payment without a name falls under its type alone,
    // here "T-T". Groups keep the order in which their first payment appears.
    EXPECT_EQ(l.ConsolidadoDependentes.Item(0).NomeDependente, QStringLiteral("T-T"));
    EXPECT_EQ(l.ConsolidadoDependentes.Item(0).ValorInstrucao, Valor::Fixo("4000"));
    EXPECT_EQ(l.ConsolidadoDependentes.Item(1).ValorInstrucao, Valor::Fixo("2600"));
    // The 4.000,00 of the first group is cut to the limit of 3.561,50. Ana's 2.600,00, below the
    // limit, does not enter this total.
    EXPECT_EQ(l.TotalDeducoesInstrucao, Valor::Fixo("3561.5"));
    // Stored values use the decimal comma, no thousands separator and no trailing zero.
    EXPECT_NE(l.RetornarXml().indexOf(QStringLiteral("totalDeducoesInstrucao=\"3561,5\"")), -1);
    // The total paid is gross: 2.000 + 2.000 + 3.000 + 100, without taking off Ana's
    // non-deductible 500,00.
    EXPECT_EQ(l.TotalPago, Valor::Fixo("7100"));

    // The boundary: an amount equal to the limit enters the total in full.
    TListaPagamentos exato;
    Pagar(exato, "01", "3.561,50");
    exato.Calcular();
    EXPECT_EQ(exato.TotalDeducoesInstrucao, Valor::Fixo("3561.5"));
}

TEST(TListaPagamentos, TotaisPorCodigo)
{
    struct Caso
    {
        const char* codigo;
        const char* pago;
        const char* nd;
        // A pointer to member lets one loop check a different total in each row.
        Valor TListaPagamentos::*total;
        Valor esperado;
        // A second total that must get the remainder of the payment, or stay at zero when the code
        // does not belong to it.
        Valor TListaPagamentos::*outro;
        Valor esperadoOutro;
    };
    using L = TListaPagamentos;
    // Code 10 splits 1.000,00 into 700,00 of expense and 300,00 of refund. Code 37 reads the
    // non-deductible field the other way round: 600,00 goes to its own total and the remaining
    // 400,00 to the FAPI one; with 1.200,00 the share is capped at the 1.000,00 paid, so the
    // remainder is zero and not negative. Code 70 counts in the total paid only.
    const Caso casos[] = {
        {"10", "1.000,00", "300,00", &L::TotalDespesasMedicas, Valor::Fixo("700"),
         &L::ReembolsosMedicos, Valor::Fixo("300")},
        {"26", "50,00", "0,00", &L::TotalDespesasMedicas, Valor::Fixo("50"), &L::ReembolsosMedicos,
         Valor()},
        {"30", "100,00", "0,00", &L::TotalPensao, Valor::Fixo("100"), &L::TotalPensaoCartoral,
         Valor()},
        {"34", "100,00", "0,00", &L::TotalPensaoCartoral, Valor::Fixo("100"), &L::TotalPensao,
         Valor()},
        {"36", "80,00", "0,00", &L::TotalPrevComplementar, Valor::Fixo("80"),
         &L::TotalContribuicaoFAPI, Valor()},
        {"37", "1.000,00", "600,00", &L::TotalContribuicaoFunpresp, Valor::Fixo("600"),
         &L::TotalContribuicaoFAPI, Valor::Fixo("400")},
        {"37", "1.000,00", "1.200,00", &L::TotalContribuicaoFunpresp, Valor::Fixo("1000"),
         &L::TotalContribuicaoFAPI, Valor()},
        {"38", "90,00", "0,00", &L::TotalContribuicaoFAPI, Valor::Fixo("90"),
         &L::TotalContribuicaoFunpresp, Valor()},
        {"50", "90,00", "10,00", &L::TotalContribEmpregadoDomestico, Valor::Fixo("80"),
         &L::TotalDespesasMedicas, Valor()},
        {"70", "90,00", "0,00", &L::TotalPago, Valor::Fixo("90"), &L::TotalDespesasMedicas,
         Valor()},
    };
    for (const Caso& c : casos) {
        TListaPagamentos l;
        Pagar(l, c.codigo, c.pago, c.nd);
        l.Calcular();
        EXPECT_EQ(l.*c.total, c.esperado) << c.codigo;
        EXPECT_EQ(l.*c.outro, c.esperadoOutro) << c.codigo;
    }
}

// Each total is the monthly part plus the thirteenth salary plus the vacation third, as in 534,24
// + 76,32 + 25,44 = 636,00.
TEST(TListaPagamentos, TrabalhoDomesticoPorMesesEmpregados)
{
    struct Caso
    {
        const char* admissao;
        const char* demissao;
        Valor mensal, decimo, total, salarios;
    };
    // A month costs 74,96 in 2017 and 76,32 in 2018. Hired before 2018 and still employed: 74,96 +
    // 11 x 76,32 = 914,48. Hired in 05/2018: 7 x 76,32 = 534,24, while the salaries count eight
    // months, 8 x 954 = 7.632. A dismissal in 12/2018 adds the last month: 10 x 76,32 = 763,20.
    // From 06/2017 to 03/2018 the thirteenth is 74,96 x 7/12 + 76,32 x 3/12 = 62,806667.
    const Caso casos[] = {
        {"03/2015", "", Valor::Fixo("914.48"), Valor::Fixo("151.28"), Valor::Fixo("1091.20"),
         Valor::Fixo("11448")},
        {"05/2018", "", Valor::Fixo("534.24"), Valor::Fixo("76.32"), Valor::Fixo("636"),
         Valor::Fixo("7632")},
        {"06/2017", "03/2018", Valor::Fixo("303.92"), Valor::Fixo("62.806667"),
         Valor::Fixo("392.166667"), Valor::Fixo("2862")},
        {"03/2018", "03/2019", Valor::Fixo("686.88"), Valor::Fixo("76.32"), Valor::Fixo("788.64"),
         Valor::Fixo("9540")},
        {"01/2016", "12/2016", Valor(), Valor(), Valor::Fixo("25.44"), Valor()},
        {"01/2017", "12/2017", Valor::Fixo("74.96"), Valor::Fixo("74.96"), Valor::Fixo("175.36"),
         Valor()},
        {"03/2018", "12/2018", Valor::Fixo("763.20"), Valor::Fixo("63.6"), Valor::Fixo("852.24"),
         Valor::Fixo("9540")},
    };
    for (const Caso& c : casos) {
        TListaPagamentos l;
        TItemPagamento& i = Pagar(l, "50", "0,00");
        i.DataAdmissao = QString::fromLatin1(c.admissao);
        i.DataDemissao = QString::fromLatin1(c.demissao);
        // The calculation writes its results into the item at the given index, so they are read
        // back from the list.
        ASSERT_TRUE(l.CalcularTrabalhoDomestico(0, Valor::Fixo("900")).Ok());
        const TItemPagamento& r = l.Item(0);
        EXPECT_EQ(r.SalarioMensal, c.mensal) << c.admissao << " " << c.demissao;
        EXPECT_EQ(r.DecimoTerceiro, c.decimo) << c.admissao << " " << c.demissao;
        // The vacation third is the same for every period, even for a contract that ended in 2016,
        // where it is the whole contribution.
        EXPECT_EQ(r.TercoFerias, Valor::Fixo("25.44"));
        EXPECT_EQ(r.TotalContribuicaoPatronal, c.total) << c.admissao << " " << c.demissao;
        EXPECT_EQ(r.ParcelaNaoDedutivelDomestico, c.total);
        EXPECT_EQ(r.SalarioMinimoDomestico, c.salarios) << c.admissao << " " << c.demissao;
    }
}

TEST(TListaPagamentos, DeducaoDisponivelDoEmpregadorDomestico)
{
    struct Caso
    {
        Valor imposto;
        const char* anterior;
        Valor disponivel;
    };
    // A tax of 900,00 limits the deduction to itself; a tax of 2.000,00 leaves the ceiling of
    // 1.182,20. An earlier code 50 payment of 1.500,00 already exceeds that ceiling, so zero is
    // left, not a negative amount.
    const Caso casos[] = {{Valor::Fixo("900"), nullptr, Valor::Fixo("900")},
                          {Valor::Fixo("2000"), nullptr, Valor::Fixo("1182.20")},
                          {Valor::Fixo("2000"), "1.500,00", Valor()}};
    for (const Caso& c : casos) {
        TListaPagamentos l;
        if (c.anterior)
            Pagar(l, "50", c.anterior);
        // The item under test is added last, so its index is Count() - 1 with or without an
        // earlier payment.
        TItemPagamento& i = Pagar(l, "50", "0,00");
        i.DataAdmissao = QStringLiteral("03/2015");
        ASSERT_TRUE(l.CalcularTrabalhoDomestico(l.Count() - 1, c.imposto).Ok());
        const TItemPagamento& r = l.Item(l.Count() - 1);
        EXPECT_EQ(r.ValorDisponivelDeducao, c.disponivel);
        // The contribution for 03/2015 is 1.091,20, so the amount to deduct is 900,00, 1.091,20
        // and zero in the three rows.
        EXPECT_EQ(r.ValorDeduzir, std::min(c.disponivel, r.TotalContribuicaoPatronal));
    }
}

TEST(TListaPagamentos, MesInvalidoNaoMudaOItem)
{
    TListaPagamentos l;
    TItemPagamento& i = Pagar(l, "50", "0,00");
    i.DataAdmissao = QStringLiteral("03/2015");
    ASSERT_TRUE(l.CalcularTrabalhoDomestico(0, Valor::Fixo("900")).Ok());
    // A copy of the first valid result, to show that a refused month leaves the earlier figures in
    // place.
    const Valor antes = l.Item(0).TotalContribuicaoPatronal;
    l.Item(0).DataAdmissao = QStringLiteral("13/2018");
    auto r = l.CalcularTrabalhoDomestico(0, Valor::Fixo("900"));
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), QStringLiteral("Mês de admissão inválido."));
    EXPECT_EQ(l.Item(0).TotalContribuicaoPatronal, antes);
    l.Item(0).DataAdmissao = QStringLiteral("03/2015");
    l.Item(0).DataDemissao = QStringLiteral("xx/2018");
    r = l.CalcularTrabalhoDomestico(0, Valor::Fixo("900"));
    EXPECT_EQ(r.Erro(), QStringLiteral("Mês de demissão inválido."));

    // Two empty months are not an error: the calculation succeeds and clears the figures, the
    // vacation third included.
    l.Item(0).DataAdmissao.clear();
    l.Item(0).DataDemissao.clear();
    ASSERT_TRUE(l.CalcularTrabalhoDomestico(0, Valor::Fixo("900")).Ok());
    EXPECT_TRUE(l.Item(0).TotalContribuicaoPatronal.EhZero());
    EXPECT_TRUE(l.Item(0).TercoFerias.EhZero());
}

TEST(TListaPagamentos, ElementoIdaEVoltaComQuebraDeLinha)
{
    TListaPagamentos l;
    TItemPagamento& i = Pagar(l, "50", "1.234,56", "10,00");
    // The name holds a line break and the characters XML must escape. XML turns a raw line break
    // inside an attribute into a space, so the break is stored as the marker "#$A" and restored on
    // reading.
    i.NomeBeneficiario = QStringLiteral("Maria\r\nda Silva \"&<\"");
    i.DataAdmissao = QStringLiteral("05/2018");
    i.IdDependente = QStringLiteral("03");
    ASSERT_TRUE(l.CalcularTrabalhoDomestico(0, Valor::Fixo("500")).Ok());
    l.Calcular();
    const QString xml = l.RetornarXml();
    EXPECT_NE(xml.indexOf(QStringLiteral("nomeBeneficiario=\"Maria#$Ada Silva")), -1);
    EXPECT_NE(xml.indexOf(QStringLiteral("salariomensal=\"534,24\"")), -1);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.toUtf8().constData()));
    TListaPagamentos lida;
    lida.CarregarDados(doc.first_child());
    ASSERT_EQ(lida.Count(), 1);
    EXPECT_EQ(lida.Item(0).NomeBeneficiario, i.NomeBeneficiario);
    EXPECT_EQ(lida.Item(0).ValorPago, QStringLiteral("1.234,56"));
    EXPECT_EQ(lida.Item(0).TotalContribuicaoPatronal, l.Item(0).TotalContribuicaoPatronal);
    // No calculation runs on the list that was read, so these figures come from loading the
    // element alone: 8 x 954 = 7.632, and 1.234,56 less 10,00 = 1.224,56.
    EXPECT_EQ(lida.Item(0).SalarioMinimoDomestico, Valor::Fixo("7632"));
    EXPECT_EQ(lida.TotalContribEmpregadoDomestico, Valor::Fixo("1224.56"));
    // The stored id "03" matches the number 3, so the leading zero does not count.
    EXPECT_TRUE(lida.DependentePossuiPagamentos(3));
    EXPECT_FALSE(lida.DependentePossuiPagamentos(4));
}

TEST(TListaPagamentos, GradeEComboDeDomesticos)
{
    TListaPagamentos l;
    Pagar(l, "10", "1.234,5", "0", "D").CpfDependente = QStringLiteral("529.982.247-25");
    Pagar(l, "01", "10,00");
    Pagar(l, "50", "10,00").NomeBeneficiario = QStringLiteral("Rosa");
    auto m = l.ModeloGrade();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->Texto(0, 3), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(m->Texto(0, 4), QStringLiteral("Dependente"));
    // The amount typed as "1.234,5" is shown with two decimals and padded on the left.
    EXPECT_EQ(m->Texto(0, 5), QStringLiteral("       1.234,50"));
    EXPECT_EQ(m->Texto(2, 4), QStringLiteral("Titular"));
    // Only code 50 enters the combo, and the number in the text is the item's zero-based position
    // in the whole list, not among the domestic workers.
    EXPECT_EQ(l.TextosComboTrabalhoDomestico(), QStringList{QStringLiteral("2 - Rosa")});
    // Deletion goes by the item's own id and not by its position; a second deletion with the same
    // id finds nothing and returns false.
    const int id = l.Item(1).IdLista;
    EXPECT_TRUE(l.DeleteID(id));
    EXPECT_FALSE(l.DeleteID(id));
    EXPECT_EQ(l.Count(), 2);
}
