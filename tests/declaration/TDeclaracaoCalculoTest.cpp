// Tax computation of a declaration: the annual table, the simplified model's balance and the
// summary rebuilt from the sections.

#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/rendimentos/TColecaoRendPJ.h>
#include <declaration/rendimentos/TImpostoPago.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendPJItem.h>
#include <declaration/resumo/TResumo.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <gtest/gtest.h>

namespace {

const QString DADOS = QStringLiteral(FISCOR_TEST_DATA "/calculo/");

Valor R(const char* texto)
{
    return Valor::DeTextoBR(QString::fromUtf8(texto)).value();
}

// The rules of a base year as shipped.
TRegrasIrpf Regras(int anoBase)
{
    return TTabelaIrpf::Carregar(QString()).Valor().DoAnoBase(anoBase).Valor();
}

// A declaration of an exercise with one company paying the income given.
void Renda(TDeclaracao& d, const char* exercicio, const char* renda)
{
    d.Identificador().Fexercicio = QString::fromUtf8(exercicio);
    TRendPJItem& item = d.RendimentosPJ().FColecaoRendPJTitular.Add();
    item.FRendRecebidoPJ = QString::fromUtf8(renda);
    d.Calcular();
}

}   // namespace

// The table of base years 2016 to 2022 (Lei 13.149/2015), here 2019's: the product of base and
// rate truncated to the cent, less the bracket's deduction.
TEST(TDeclaracaoCalculo, TabelaAnual)
{
    const TRegrasIrpf regras = Regras(2019);
    struct Caso
    {
        const char* nome;
        const char* base;
        const char* imposto;
    };
    const Caso casos[] = {
        {"faixa de 7,5 %", "30000", "536,42"},
        {"faixa de 27,5 %", "60000", "6067,68"},
        // 1.713,58275 truncated is the deduction itself.
        {"inicio da primeira faixa", "22847,77", "0"},
        // 12.594,636 -> 12.594,63 and 15.393,44675 -> 15.393,44.
        {"fim da terceira faixa a 22,5 %", "55976,16", "4961,12"},
        {"um centavo acima, a 27,5 %", "55976,17", "4961,12"},
        {"abaixo da primeira faixa", "22847,76", "0"},
        {"base negativa", "-5000", "0"},
        // 2.543,985 -> 2.543,98 and 5.087,9715 -> 5.087,97.
        {"fim da primeira faixa", "33919,80", "830,40"},
        {"inicio da segunda faixa", "33919,81", "830,40"},
        // A fraction of a cent between two brackets takes the rate of the first bracket whose
        // upper bound it does not exceed: 15 % and 27,5 % here.
        {"entre a primeira e a segunda faixa", "33919,805", "830,40"},
        {"entre a terceira e a quarta faixa", "55976,165", "4961,12"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TDeclaracao::getCalculaImpostoDevido(R(c.base), regras), R(c.imposto));
    }
}

// The summary takes the table of the declaration's base year, the exercise less one; a year
// without rows is refused and the summary stays as it was.
TEST(TDeclaracaoCalculo, ResumoPeloAnoBaseDaDeclaracao)
{
    struct Caso
    {
        const char* exercicio;
        const char* renda;
        const char* imposto;
    };
    const Caso casos[] = {
        {"2025", "25.000,00", "0,00"},
        {"2024", "25.000,00", "36,61"},
        {"2020", "25.000,00", "161,42"},
        {"2025", "55.000,00", "4.432,83"},
        {"2024", "55.000,00", "4.616,68"},
        {"2020", "55.000,00", "4.741,49"},
        {"2025", "100.000,00", "16.759,02"},
        // Base year 2025 (exercise 2026): 55.000,00 x 22,5 % = 12.375,00 less 8.054,97, and
        // 30.000,00 x 7,5 % = 2.250,00 less 2.135,04; 28.467,20 is still exempt.
        {"2026", "55.000,00", "4.320,03"},
        {"2026", "30.000,00", "114,96"},
        {"2026", "28.467,20", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.exercicio) + " " + c.renda);
        TDeclaracao d;
        Renda(d, c.exercicio, c.renda);
        ASSERT_TRUE(d.AtualizarResumo().Ok());
        EXPECT_EQ(d.Resumo().FCalculoImposto.FBaseCalculo, QString::fromUtf8(c.renda));
        EXPECT_EQ(d.Resumo().FCalculoImposto.FImpostoDevido, QString::fromUtf8(c.imposto));
    }

    for (const char* exercicio : {"2027", ""}) {
        SCOPED_TRACE(exercicio);
        TDeclaracao d;
        Renda(d, exercicio, "55.000,00");
        d.Resumo().FCalculoImposto.FImpostoDevido = QStringLiteral("1,00");
        const ResultadoSimples r = d.AtualizarResumo();
        ASSERT_FALSE(r.Ok());
        EXPECT_EQ(r.Erro(), *exercicio ? QStringLiteral("Tabela do imposto de renda do "
                                                        "ano-calendário 2026 não disponível.")
                                       : QStringLiteral("A declaração não informa o exercício: o "
                                                        "imposto não pode ser calculado."));
        EXPECT_EQ(d.Resumo().FCalculoImposto.FImpostoDevido, QStringLiteral("1,00"));
        EXPECT_FALSE(d.CalculaIRSimplificado().Ok());
    }
}

TEST(TDeclaracaoCalculo, SimplificadoComDescontoNoLimite)
{
    TDeclaracao d;
    d.Identificador().Fexercicio = QStringLiteral("2020");
    TResumo& resumo = d.Resumo();
    resumo.FRendimentosTributaveisDeducoes.FRendRecebidoPJTitular = QStringLiteral("100.000,00");
    resumo.FCalculoImposto.FImpostoRetidoFonteTitular = QStringLiteral("15.000,00");
    // 100.000,00 - 16.754,34 = 83.245,66; x 27,5 % = 22.892,5565, truncated 22.892,55, less
    // 10.432,32 = 12.460,23; 15.000,00 paid.
    EXPECT_EQ(d.CalculaIRSimplificado().Valor(), R("2539,77"));
    // The same income in 2024: 22.892,55 - 10.740,98 = 12.151,57.
    EXPECT_EQ(d.CalculaIRSimplificado(Regras(2024)), R("2848,43"));
}

// The summary rebuilt from calc.xml as a declaration of exercise 2019, the last whose base year
// deducts the domestic worker: two dependants, two education payments of 5.000,00, a medical
// payment of 100,00 with 30,00 not deductible, the domestic worker paid 1.500,00 in two parts,
// public-deed alimony, private pension, a code that counts nowhere; income from a company, from
// individuals (1.000,00 and 500,00 of rent) and with suspended liability (2.000,00).
TEST(TDeclaracaoCalculo, ResumoRefeitoDasSecoes)
{
    TRaizTemporaria raiz;
    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(DADOS + QStringLiteral("calc.xml")), 0) << d.ErroCarga().toStdString();
    d.Identificador().Fexercicio = QStringLiteral("2019");
    ASSERT_TRUE(d.AtualizarResumo().Ok());
    const TResumoRendimentosTributaveisDeducoes& rt = d.Resumo().FRendimentosTributaveisDeducoes;
    const TResumoCalculoImposto& ci = d.Resumo().FCalculoImposto;
    const TResumoOutrasInformacoes& oi = d.Resumo().FOutrasInformacoes;
    struct Caso
    {
        const char* nome;
        const QString& valor;
        const char* esperado;
    };
    const Caso casos[] = {
        {"dependentes", rt.FDependentes, "4.550,16"},
        {"despesasInstrucao", rt.FDespesasInstrucao, "7.123,00"},
        {"despesasMedicas", rt.FDespesasMedicas, "70,00"},
        {"pensaoAlimenticia", rt.FPensaoAlimenticia, "1.200,00"},
        {"previdenciaFAPI", rt.FPrevidenciaFAPI, "2.000,00"},
        {"previdenciaOficial", rt.FPrevidenciaOficial, "800,00"},
        {"livroCaixa", rt.FLivroCaixa, "100,00"},
        {"rendRecebidoPJTitular", rt.FRendRecebidoPJTitular, "10.000,00"},
        // Individuals and abroad from their own section, not from the suspended liability.
        {"rendRecebidoPFEXTTitular", rt.FRendRecebidoPFEXTTitular, "1.500,00"},
        {"rendTributaveisExigibilidadeSuspensa", oi.FRendTributaveisExigibilidadeSuspensa,
         "2.000,00"},
        {"depositosJudiciais", oi.FDepositosJudiciais, "300,00"},
        {"totalRendimentos", rt.FTotalRendimentos, "11.500,00"},
        {"totalDeducoes", rt.FTotalDeducoes, "15.843,16"},
        {"baseCalculo", ci.FBaseCalculo, "-4.343,16"},
        {"impostoDevido", ci.FImpostoDevido, "0,00"},
        {"imposto", ci.FImposto, "0,00"},
        // The domestic worker's 1.093,77 goes no further than the tax of 0,00: no refund
        // beyond the 100,00 paid.
        {"totalContribEmpregadoDomestico", ci.FTotalContribEmpregadoDomestico, "0,00"},
        {"impostoDevidoI", ci.FImpostoDevidoI, "0,00"},
        {"impostoDevidoII", ci.FImpostoDevidoII, "0,00"},
        {"totalImpostoPago", ci.FTotalImpostoPago, "100,00"},
        {"impostoRestituir", ci.FImpostoRestituir, "100,00"},
        {"saldoImpostoPagar", ci.FSaldoImpostoPagar, "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.valor, QString::fromUtf8(c.esperado));
    }
    EXPECT_EQ(d.ImpostoPago().FImpostoDevidoSemRendExterior, QStringLiteral("0,00"));

    // As the file's own exercise, 2025: the domestic worker no longer counts.
    d.Identificador().Fexercicio = QStringLiteral("2025");
    ASSERT_TRUE(d.AtualizarResumo().Ok());
    EXPECT_EQ(ci.FTotalContribEmpregadoDomestico, QStringLiteral("0,00"));
    EXPECT_EQ(ci.FImpostoDevidoII, QStringLiteral("0,00"));
    EXPECT_EQ(ci.FImpostoRestituir, QStringLiteral("100,00"));
    EXPECT_EQ(rt.FDependentes, QStringLiteral("4.550,16"));
}

// Half a cent and more of the tax program's arithmetic, worked by hand with the table of base
// year 2019: the product truncated to the cent, never rounded, in the tax, the simplified
// discount and the balance.
TEST(TDeclaracaoCalculo, CentavosTruncadosComoNoProgramaDaReceita)
{
    struct Caso
    {
        const char* nome;
        const char* renda;
        const char* pago;
        const char* imposto;
        const char* saldo;
        const char* restituir;
    };
    const Caso completos[] = {
        // 40.000,10 x 15 % = 6.000,015 -> 6.000,01, less 4.257,57.
        {"15 % com meio centavo", "40.000,10", "0,00", "1.742,44", "1.742,44", "0,00"},
        // 30.000,20 x 7,5 % = 2.250,015 -> 2.250,01, less 1.713,58; 1.000,00 paid.
        {"7,5 % com meio centavo", "30.000,20", "1.000,00", "536,43", "0,00", "463,57"},
        // 50.000,20 x 22,5 % = 11.250,045 -> 11.250,04, less 7.633,51; paid as much.
        {"22,5 % com meio centavo", "50.000,20", "3.616,53", "3.616,53", "0,00", "0,00"},
        // 100.001,00 x 27,5 % = 27.500,275 -> 27.500,27, less 10.432,32; 0,05 paid.
        {"27,5 % com meio centavo", "100.001,00", "0,05", "17.067,95", "17.067,90", "0,00"},
    };
    for (const Caso& c : completos) {
        SCOPED_TRACE(c.nome);
        TDeclaracao d;
        Renda(d, "2020", c.renda);
        d.ImpostoPago().FImpostoRetidoFonteTitular = QString::fromUtf8(c.pago);
        ASSERT_TRUE(d.AtualizarResumo().Ok());
        const TResumoCalculoImposto& ci = d.Resumo().FCalculoImposto;
        EXPECT_EQ(ci.FImpostoDevido, QString::fromUtf8(c.imposto));
        EXPECT_EQ(ci.FSaldoImpostoPagar, QString::fromUtf8(c.saldo));
        EXPECT_EQ(ci.FImpostoRestituir, QString::fromUtf8(c.restituir));
    }

    // Simplified: 50.000,13 x 20 % = 10.000,026 -> 10.000,02 (not 10.000,03); the base
    // 40.000,11 x 15 % = 6.000,0165 -> 6.000,01, less 4.257,57 = 1.742,44.
    const struct
    {
        const char* pago;
        const char* saldo;
    } simplificados[] = {{"0,00", "1742,44"}, {"2.000,00", "257,56"}};
    for (const auto& c : simplificados) {
        SCOPED_TRACE(c.pago);
        TDeclaracao d;
        d.Identificador().Fexercicio = QStringLiteral("2020");
        d.Resumo().FRendimentosTributaveisDeducoes.FRendRecebidoPJTitular =
            QStringLiteral("50.000,13");
        d.Resumo().FCalculoImposto.FImpostoRetidoFonteTitular = QString::fromUtf8(c.pago);
        EXPECT_EQ(d.CalculaIRSimplificado().Valor(), R(c.saldo));
    }
}

// A deduction from the tax reduces it to zero at most: the domestic worker (base year 2018) and
// the incentives each against a tax of 536,42 (30.000,00 x 7,5 % - 1.713,58).
TEST(TDeclaracaoCalculo, DeducaoDoImpostoNaoPassaDoImposto)
{
    struct Caso
    {
        const char* nome;
        const char* domestico;
        const char* incentivo;
        const char* contribuicao;
        const char* deducao;
        const char* devidoI;
        const char* devidoII;
        const char* restituir;
        const char* saldo;
    };
    const Caso casos[] = {
        // 1.500,00 paid, capped at 1.093,77 and then at the tax: nothing to pay, the 600,00
        // withheld come back, not 1.157,35.
        {"domestico maior que o imposto", "1.500,00", "0,00", "536,42", "0,00", "536,42", "0,00",
         "600,00", "0,00"},
        {"domestico menor que o imposto", "400,00", "0,00", "400,00", "0,00", "536,42", "136,42",
         "463,58", "0,00"},
        // The incentives reduce tax due I only; the balance follows tax due II.
        {"incentivo maior que o imposto", "0,00", "1.000,00", "0,00", "536,42", "0,00", "536,42",
         "63,58", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDeclaracao d;
        Renda(d, "2019", "30.000,00");
        d.ImpostoPago().FImpostoRetidoFonteTitular = QStringLiteral("600,00");
        TPagamento& p = d.Pagamentos().Add();
        p.FCodigo = QStringLiteral("50");
        p.FValorPago = QString::fromUtf8(c.domestico);
        d.Doacoes().FTotalDeducaoIncentivo = QString::fromUtf8(c.incentivo);
        ASSERT_TRUE(d.AtualizarResumo().Ok());
        const TResumoCalculoImposto& ci = d.Resumo().FCalculoImposto;
        EXPECT_EQ(ci.FImpostoDevido, QStringLiteral("536,42"));
        EXPECT_EQ(ci.FTotalContribEmpregadoDomestico, QString::fromUtf8(c.contribuicao));
        EXPECT_EQ(ci.FDeducaoIncentivo, QString::fromUtf8(c.deducao));
        EXPECT_EQ(ci.FImpostoDevidoI, QString::fromUtf8(c.devidoI));
        EXPECT_EQ(ci.FImpostoDevidoII, QString::fromUtf8(c.devidoII));
        EXPECT_EQ(ci.FImpostoRestituir, QString::fromUtf8(c.restituir));
        EXPECT_EQ(ci.FSaldoImpostoPagar, QString::fromUtf8(c.saldo));
    }
}

TEST(TDeclaracaoCalculo, PagoIgualAoDevidoDeixaOsDoisSaldosZerados)
{
    TDeclaracao d;
    Renda(d, "2020", "30.000,00");
    d.ImpostoPago().FImpostoRetidoFonteTitular = QStringLiteral("536,42");
    ASSERT_TRUE(d.AtualizarResumo().Ok());
    const TResumoCalculoImposto& ci = d.Resumo().FCalculoImposto;
    EXPECT_EQ(ci.FBaseCalculo, QStringLiteral("30.000,00"));
    EXPECT_EQ(ci.FImpostoDevido, QStringLiteral("536,42"));
    EXPECT_EQ(ci.FTotalImpostoPago, QStringLiteral("536,42"));
    EXPECT_EQ(ci.FSaldoImpostoPagar, QStringLiteral("0,00"));
    EXPECT_EQ(ci.FImpostoRestituir, QStringLiteral("0,00"));
}

TEST(TDeclaracaoCalculo, DeclaracaoVaziaTemBaseEImpostoZerados)
{
    TDeclaracao d;
    d.Identificador().Fexercicio = QStringLiteral("2025");
    ASSERT_TRUE(d.AtualizarResumo().Ok());
    const TResumoCalculoImposto& ci = d.Resumo().FCalculoImposto;
    EXPECT_EQ(ci.FBaseCalculo, QStringLiteral("0,00"));
    EXPECT_EQ(ci.FImpostoDevido, QStringLiteral("0,00"));
    EXPECT_EQ(ci.FSaldoImpostoPagar, QStringLiteral("0,00"));
    EXPECT_EQ(ci.FImpostoRestituir, QStringLiteral("0,00"));
}
