// Donations of a simulation: incentive limits, the amount still available for a direct
// donation and the stored element.
#include <simulation/doacoes/TListaDoacao.h>

#include <pugixml.hpp>

#include <gtest/gtest.h>

using namespace simulacao;

namespace {

// Fills the item through the reference that Add returns, so the donation is already in the list
// while it is being edited. Amounts are comma-decimal texts, as the item stores them; the
// non-deductible part is zero unless given.
void Doar(TListaDoacao& l, const char* codigo, const char* pago, const char* nd = "0,00")
{
    TDoacaoItem& i = l.Add();
    i.Codigo = QString::fromLatin1(codigo);
    i.ValorPago = QString::fromLatin1(pago);
    i.ParcelaNaoDedutivel = QString::fromLatin1(nd);
}

}   // namespace

// With 10.000 of tax due the limit is 600, 6 %. In the second case the 900 of code 40 counts as
// 600, and codes 45 and 46 add 150 of their 200 on top of it, giving 750.
TEST(TListaDoacao, DeducaoDentroDosLimites)
{
    struct Caso
    {
        std::vector<std::array<const char*, 3>> itens;
        // TotalGrupo1 is the paid amount less its non-deductible part, before the limit: 1.000 -
        // 200 = 800. The total keeps the full payment, and codes such as 00, 81 or an empty one
        // enter only that total.
        Valor incentivo, total, grupo1;
    };
    const Caso casos[] = {
        {{{"40", "900,00", "0,00"}}, Valor::Fixo("600"), Valor::Fixo("900"), Valor::Fixo("900")},
        {{{"40", "900,00", "0,00"}, {"45", "150,00", "0,00"}, {"46", "50,00", "0,00"}},
         Valor::Fixo("750"),
         Valor::Fixo("1100"),
         Valor::Fixo("900")},
        {{{"41", "1.000,00", "200,00"}},
         Valor::Fixo("600"),
         Valor::Fixo("1000"),
         Valor::Fixo("800")},
        {{{"00", "5.000,00", "0,00"}, {"81", "10,00", "0,00"}, {"", "1,00", "0,00"}},
         Valor(),
         Valor::Fixo("5011"),
         Valor()},
        {{}, Valor(), Valor(), Valor()},
    };
    for (const Caso& c : casos) {
        TListaDoacao l;
        for (const auto& i : c.itens)
            Doar(l, i[0], i[1], i[2]);
        // The limits are percentages of the tax due, so it has to be set before the calculations
        // run.
        l.TotalImpostoDevido = Valor::Fixo("10000");
        l.CalcularTotalDoacao();
        l.Calcular();
        EXPECT_EQ(l.TotalDoacaoIncentivo, c.incentivo);
        EXPECT_EQ(l.TotalDoacao, c.total);
        EXPECT_EQ(l.TotalGrupo1, c.grupo1);
        // The limit depends on the tax alone and is the same for the empty list.
        EXPECT_EQ(l.TotalLimiteDeducao, Valor::Fixo("600"));
    }
}

TEST(TListaDoacao, DisponivelParaDoacaoDireta)
{
    struct Caso
    {
        std::vector<std::array<const char*, 2>> itens;
        Valor disponivel;
    };
    // 100 + 50 leaves 600 - 150 = 450, and 700 of code 40 leaves zero, not a negative amount.
    // Without a code 40 item the expected figure is 300, 3 % of the tax, even after 700 of code
    // 41.
    const Caso casos[] = {{{}, Valor::Fixo("300")},
                          {{{"40", "100,00"}, {"41", "50,00"}}, Valor::Fixo("450")},
                          {{{"40", "700,00"}}, Valor()},
                          {{{"41", "700,00"}}, Valor::Fixo("300")}};
    for (const Caso& c : casos) {
        TListaDoacao l;
        for (const auto& i : c.itens)
            Doar(l, i[0], i[1]);
        l.TotalImpostoDevido = Valor::Fixo("10000");
        l.Calcular();
        EXPECT_EQ(l.ValorDisponivelDoacao, c.disponivel);
    }
    // With no tax due set the limit is zero, so nothing counts as incentive although the payment
    // still enters the total.
    TListaDoacao zero;
    Doar(zero, "40", "100,00");
    zero.CalcularTotalDoacao();
    EXPECT_TRUE(zero.TotalDoacaoIncentivo.EhZero());
    EXPECT_EQ(zero.TotalDoacao, Valor::Fixo("100"));
}

TEST(TListaDoacao, ElementoIdaEVoltaEImoveis)
{
    TListaDoacao l;
    // The leading blanks must survive the round trip, as must the quotes, ampersand and angle
    // brackets in the name below, which break the element if they are not escaped.
    Doar(l, "81", "   150.000,00", "0,00");
    l.Item(0).NomeBeneficiario = QStringLiteral("Casa \"da praia\" & <terreno>");
    l.Item(0).DoacaoImovel = QStringLiteral("S");
    l.Item(0).IdImovel = 12;
    Doar(l, "00", "10,00");
    l.Item(1).TipoFundo = QStringLiteral("M");
    l.Item(1).Uf = QStringLiteral("SP");
    Doar(l, "81", "1,00");
    // Same property id as item 0 but without the "S" mark, so the deletion further down must leave
    // this item alone.
    l.Item(2).IdImovel = 12;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(l.RetornarXml().toUtf8().constData()));
    TListaDoacao lida;
    lida.CarregarDados(doc.first_child());
    ASSERT_EQ(lida.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lida.Item(i).ValorPago, l.Item(i).ValorPago);
        EXPECT_EQ(lida.Item(i).NomeBeneficiario, l.Item(i).NomeBeneficiario);
        EXPECT_EQ(lida.Item(i).TipoFundo, l.Item(i).TipoFundo);
        EXPECT_EQ(lida.Item(i).IdImovel, l.Item(i).IdImovel);
        EXPECT_EQ(lida.Item(i).DoacaoImovel, l.Item(i).DoacaoImovel);
    }
    EXPECT_EQ(lida.TotalDeducaoIncentivo, QStringLiteral("0,0000"));
    EXPECT_TRUE(lida.PesquisarDoacaoPorIDImovel(12));
    lida.ApagarRegistroSimulacaoDoacaoImovel(12);
    EXPECT_EQ(lida.Count(), 2);
    // The former third item has moved up to index 1: only the marked property donation was
    // removed.
    EXPECT_EQ(lida.Item(1).ValorPago, QStringLiteral("1,00"));
    auto m = lida.ModeloGrade();
    // Row 0 is now the former second item. The grid pads amounts on the left to 15 characters so
    // that they line up.
    EXPECT_EQ(m->Texto(0, 1), QStringLiteral("00"));
    EXPECT_EQ(m->Texto(0, 4), QStringLiteral("          10,00"));
}
