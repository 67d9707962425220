// The cash sections of a simulation: each total from the lines its table names, and the typed
// total that clears those lines only.

#include <simulation/secoes/TImpostosPagos.h>
#include <simulation/secoes/TPagamentos.h>
#include <simulation/secoes/TRendIsentos.h>
#include <simulation/secoes/TRendTribExclusiva.h>
#include <simulation/secoes/TRendTribExigSusp.h>
#include <simulation/secoes/TResAtivRural.h>
#include <simulation/secoes/TResConjuge.h>
#include <simulation/secoes/TVarPatrimonial.h>

#include <gtest/gtest.h>

#include <functional>

using namespace simulacao;

namespace {

// Parses Brazilian text such as "1.234,56". The result is unwrapped without a check, so the
// literals in the tables below must be valid.
Valor R(const char* texto)
{
    return Valor::DeTextoBR(QString::fromUtf8(texto)).value();
}

// One section filled and computed: its total, a line outside the total and a line of it.
struct TConferencia
{
    Valor Total;
    Valor Fora;
    Valor Dentro;
};

// One row serves both tests: with computed totals the expected total is the one in the row, and
// with a typed total it is the 9,99 that every section starts with.
struct TCaso
{
    const char* nome;
    // A callable and not a ready section, so that each run fills a fresh one and nothing carries
    // over between the computed and the typed run.
    std::function<TConferencia(bool manual)> calcular;
    const char* total;    // computed from the lines
    const char* fora;     // kept whatever the flag
    const char* dentro;   // computed: as filled; typed: 0
};

// Every section starts with a total of 9,99: the computed run must replace it and the typed run
// must keep it.
const TCaso CASOS[] = {
    {"impostos pagos com o ano anterior e o ganho de capital",
     [](bool manual) {
         // 1.000 + 200 + 300 + 50 = 1.550. The previous year's tax is the line checked, since it
         // must be part of the sum.
         TImpostosPagos s;
         s.FTotalManual = manual;
         s.FTotalImpostosPagos = R("9,99");
         s.FImpRetFonteTitular = R("1.000,00");
         s.FCarneLeaoTitular = R("200,00");
         s.FIRPFDeclAnoAnterior = R("300,00");
         s.FImpPagoSobreGanhoCapital = R("50,00");
         s.Calcular();
         return TConferencia{s.FTotalImpostosPagos, Valor(), s.FIRPFDeclAnoAnterior};
     },
     "1.550,00", "0,00", "300,00"},
    {"pagamentos sem a deducao dos dependentes",
     [](bool manual) {
         // 1.000 + 100 + 50 + 25 + 10 = 1.185. The dependants' deduction of 2.275,08 stays out of
         // the sum, so a typed total must not clear it either.
         TPagamentos s;
         s.FTotalManual = manual;
         s.FTotalPagamentos = R("9,99");
         s.FTotalPagos = R("1.000,00");
         s.FTotalDoacoes = R("100,00");
         s.FPagosPrevidencia = R("50,00");
         s.FLivroCaixa = R("25,00");
         s.FTotalSalarioMinimoDomestico = R("10,00");
         s.FDependentes = R("2.275,08");
         s.Calcular();
         return TConferencia{s.FTotalPagamentos, s.FDependentes, s.FTotalSalarioMinimoDomestico};
     },
     "1.185,00", "2.275,08", "10,00"},
    {"isentos sem os outros rendimentos dos dependentes",
     [](bool manual) {
         // 100 + 50 = 150; the dependants' 700,00 is filled but not added.
         simulacao::TRendIsentos s;
         s.FTotalManual = manual;
         s.FRendimentoIsentos = R("9,99");
         s.FRIBolsaEstudos = R("100,00");
         s.FRIOutros = R("50,00");
         s.FRIRendDependentes = R("700,00");
         s.Calcular();
         return TConferencia{s.FRendimentoIsentos, s.FRIRendDependentes, s.FRIBolsaEstudos};
     },
     "150,00", "700,00", "100,00"},
    {"exclusiva com o ganho liquido das suas duas partes",
     [](bool manual) {
         // 1.000 + 300 + 200 = 1.500, with the day trade and the real estate fund lines added
         // separately.
         TRendTribExclusiva s;
         s.FTotalManual = manual;
         s.FRendimentosTributacaoExclusiva = R("9,99");
         s.FRTEDecimoTerceiroSalario = R("1.000,00");
         s.FRTEOperacoesComunsDayTrade = R("300,00");
         s.FRTEOperacoesFundoInvestImob = R("200,00");
         s.Calcular();
         return TConferencia{s.FRendimentosTributacaoExclusiva, Valor(),
                             s.FRTEOperacoesComunsDayTrade};
     },
     "1.500,00", "0,00", "300,00"},
    {"exigibilidade suspensa",
     [](bool manual) {
         TRendTribExigSusp s;
         s.FTotalManual = manual;
         s.FRendTribComExigibilidadeSuspensa = R("9,99");
         s.FRTESRendimentosTitular = R("100,00");
         s.FRTESRendimentosDependentes = R("200,00");
         s.Calcular();
         return TConferencia{s.FRendTribComExigibilidadeSuspensa, Valor(),
                             s.FRTESRendimentosDependentes};
     },
     "300,00", "0,00", "200,00"},
    {"variacao patrimonial com vendas e compras do ano",
     [](bool manual) {
         // Assets grow by 2.000,00, purchases exceed sales by 2.000,00 and debts grow by 3.000,00:
         // 2.000 + 2.000 - 3.000 = 1.000. The current year's assets survive a typed total although
         // they enter the computation, while the debts are cleared.
         TVarPatrimonial s;
         s.FTotalManual = manual;
         s.FVariacaoPatrimonial = R("9,99");
         s.FBensAnoAnterior = R("10.000,00");
         s.FBensDireitosAnoAtual = R("12.000,00");
         s.FVendasImoveisNoAno = R("3.000,00");
         s.FComprasImoveisNoAno = R("5.000,00");
         s.FDividasAnoAnterior = R("1.000,00");
         s.FDividasAnoAtual = R("4.000,00");
         s.Calcular();
         return TConferencia{s.FVariacaoPatrimonial, s.FBensDireitosAnoAtual, s.FDividasAnoAtual};
     },
     "1.000,00", "12.000,00", "4.000,00"},
    {"atividade rural menos os bens",
     [](bool manual) {
         // The total starts from the amount passed to Calcular: 10.000 + 2.000 of debts - 500 of
         // assets = 11.500. The gross revenue and the costs are filled to show that they do not
         // enter it directly.
         TResAtivRural s;
         s.FTotalManual = manual;
         s.FResultadoAtividadeRural = R("9,99");
         s.FReceitaBrutaTotal = R("100.000,00");
         s.FDespesasCusteio = R("30.000,00");
         s.FVariacaoDividas = R("2.000,00");
         s.FBens = R("500,00");
         s.Calcular(R("10.000,00"));
         return TConferencia{s.FResultadoAtividadeRural, s.FBens, s.FVariacaoDividas};
     },
     "11.500,00", "500,00", "2.000,00"},
};

// With the flag off the sections only write their total; the lines keep what was filled in.
TEST(SecoesCaixa, TotalDasLinhasDaTabela)
{
    for (const TCaso& c : CASOS) {
        SCOPED_TRACE(c.nome);
        const TConferencia r = c.calcular(false);
        EXPECT_EQ(r.Total, R(c.total));
        EXPECT_EQ(r.Fora, R(c.fora));
        EXPECT_EQ(r.Dentro, R(c.dentro));
    }
}

// With the flag on the typed 9,99 stays and the lines that would make it up go to zero, so that no
// line contradicts the total. Lines outside the total are kept.
TEST(SecoesCaixa, TotalDigitadoZeraSoAsLinhasDoTotal)
{
    for (const TCaso& c : CASOS) {
        SCOPED_TRACE(c.nome);
        const TConferencia r = c.calcular(true);
        EXPECT_EQ(r.Total, R("9,99"));
        EXPECT_EQ(r.Fora, R(c.fora));
        EXPECT_EQ(r.Dentro, Valor());
    }
}

// The spouse's section ignores the flag: in both runs 24.000 - 12.000 + 600 = 12.600, and the
// monthly average is a twelfth of it, 1.050.
TEST(SecoesCaixa, SaldoDoConjugeMesmoComTotalDigitado)
{
    for (const bool manual : {false, true}) {
        TResConjuge s;
        s.FTotalManual = manual;
        s.FRCTotalRendimentos = R("24.000,00");
        s.FRCPagamentosDoacoes = R("12.000,00");
        s.FRCOutros = R("600,00");
        s.Calcular();
        EXPECT_EQ(s.FRCSaldoCaixa, R("12.600,00"));
        EXPECT_EQ(s.FRCMediaMensal, R("1.050,00"));
        EXPECT_EQ(s.FResultadoConjuge, R("12.600,00"));
    }
}

}   // namespace
