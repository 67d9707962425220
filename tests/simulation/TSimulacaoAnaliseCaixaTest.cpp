// The simulation document: the annual calculation, the recomputation from its lists, the stored
// document with its rows, and a simulation seeded from a declaration.
#include "../registry/BaseRegistro.h"

#include <simulation/documento/TSimulacaoAnaliseCaixa.h>
#include <simulation/documento/TSimulacoes.h>

#include <analysis/TAnaliseCaixa.h>
#include <data/TParametros.h>
#include <declaration/TDeclaracao.h>
#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/cadastro/TDadosConjuge.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TDependente.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/pagamentos/TDoacao.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TDoacoesEleitorais.h>
#include <declaration/pagamentos/TPagamento.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBem.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDividas.h>
#include <declaration/rendavariavel/TRenda.h>
#include <declaration/rendavariavel/TRendaVariavel.h>
#include <declaration/rendimentos/TColecaoRendAcm.h>
#include <declaration/rendimentos/TColecaoRendPJ.h>
#include <declaration/rendimentos/TImpostoPago.h>
#include <declaration/rendimentos/TRendAcm.h>
#include <declaration/rendimentos/TRendAcmItem.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/rendimentos/TRendPF.h>
#include <declaration/rendimentos/TRendPFItem.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendPJItem.h>
#include <declaration/rendimentos/TRendTribExclusiva.h>
#include <declaration/resumo/TResumo.h>
#include <declaration/resumo/TResumoCalculoImposto.h>

#include <common/Conversoes.h>

#include <pugixml.hpp>

#include <sstream>

using namespace simulacao;

namespace {

const QString CPF = QStringLiteral("52998224725");
const QString NAO_CADASTRADO_CPF = QStringLiteral("11144477735");

// Unwraps the parsed value without a check, so it is meant for literals known to be valid.
Valor R(const char* texto)
{
    return Valor::DeTextoBR(QString::fromUtf8(texto)).value();
}

// Reads the texts of the declaration's summary, where R serves the literals of the tests.
Valor V(const QString& texto)
{
    return ConverteStringValor(texto);
}

// Values are compared as text with six decimals: differences beyond the sixth decimal do not
// count, and a failure shows readable amounts.
std::string T(const Valor& v)
{
    return v.EmTextoBR(6, Arredonda::MeioParaCima).toStdString();
}

// The source belongs to the taxpayer and not to a dependant. The caller fills in the field that
// goes with the kind of income.
TRegistroFontePagadora& Fonte(TSimulacaoAnaliseCaixa& s, int tipo)
{
    TRegistroFontePagadora& f = s.FListaFontesPagadoras.Add();
    f.TipoDoRendimento = tipo;
    f.ReferenteAoTitular = true;
    return f;
}

void PJ(TSimulacaoAnaliseCaixa& s, const char* valor)
{
    Fonte(s, RENDIMENTO_PJ).RecPJ_ValorRecebidoPJ = R(valor);
}

// The payment is the taxpayer's own; a test that needs a dependant changes the type and the name
// on the returned item.
TItemPagamento& Pagamento(TSimulacaoAnaliseCaixa& s, const char* codigo, const char* valor)
{
    TItemPagamento& p = s.FListaPagamentos.Add();
    p.Codigo = QString::fromLatin1(codigo);
    p.Tipo = QStringLiteral("T");
    p.ValorPago = QString::fromUtf8(valor);
    return p;
}

class TSimulacaoTest : public BaseRegistro
{
protected:
    void SetUp() override
    {
        BaseRegistro::SetUp();
        ASSERT_TRUE(AtualizaEstrutura(tdm).Ok());
        ASSERT_TRUE(AtualizaEstrutura2(tdm).Ok());
    }

    // A new simulation of a registered taxpayer, started empty.
    std::unique_ptr<TSimulacaoAnaliseCaixa> Nova(const QString& descricao = QStringLiteral("A"))
    {
        auto s = TSimulacaoAnaliseCaixa::Nova(exercicio, CPF, descricao, true);
        EXPECT_TRUE(s.Ok()) << s.Erro().toStdString();
        // A failure is reported here but does not stop the test, so the caller must check the
        // pointer before using it.
        return s.Ok() ? std::move(s.Valor()) : nullptr;
    }

    // The exercise the simulations are of (the one the base's yearly database belongs to).
    TExercicio exercicio{2025, &tdm};

    // Counts the whole table, whoever the taxpayer is.
    int Linhas() { return Contar(EConexao::cn, QStringLiteral("Simulacao"), QStringLiteral("1")); }

    // The simulations of another exercise, with its yearly database and its tax program's
    // folder (the process-wide year model stays on the base's exercise).
    void Exercicio(const QString& ano)
    {
        // The exercise is replaced first because the database path used below is taken from it.
        // The folder and the file must exist before the structure updates can run on that path.
        exercicio = TExercicio(ano.toInt(), &tdm).ComLocalizadorIrpf(&PastaProgramaIrpf);
        raiz.CriarPasta(ano + QStringLiteral("/Dados"));
        ASSERT_TRUE(tdm.CriarBancoAnual(exercicio.CaminhoBanco()).Ok());
        ASSERT_TRUE(AtualizaEstrutura(tdm, exercicio.CaminhoBanco()).Ok());
        ASSERT_TRUE(AtualizaEstrutura2(tdm, exercicio.CaminhoBanco()).Ok());
        const QString pasta = raiz.CriarPasta(QStringLiteral("IRPF") + ano);
        raiz.CriarPasta(QStringLiteral("IRPF%1/aplicacao/Dados").arg(ano));
        raiz.CriarArquivo(QStringLiteral("IRPF%1/irpf.jar").arg(ano), "");
        // Registers the folder under the name of that year's program, so the declarations a test
        // saves below it can be found.
        GravarDiretorioIRPF(QStringLiteral("IRPF") + ano, pasta);
    }
};

}   // namespace

// Total income and deductions are set directly and only the tax step is called, so no list takes
// part and each row tests the annual table alone.
TEST_F(TSimulacaoTest, CalculoAnualPorModelo)
{
    // The year in each row is the exercise, one more than the base year whose table applies:
    // "2020" uses the table of 2019. First row: 55.000,00 x 22,5 % = 12.375,00, less 7.633,51 =
    // 4.741,49.
    struct Caso
    {
        const char* nome;
        const char* exercicio;
        bool completa;
        const char* rendimentos;
        const char* deducoes;
        const char* base;
        const char* imposto;
    };
    const Caso casos[] = {
        // The table of base years 2016 to 2022.
        {"completa na terceira faixa", "2020", true, "60.000,00", "5.000,00", "55.000,00",
         "4.741,49"},
        // 83.245,66 x 27,5 % = 22.892,5565, truncated to 22.892,55, less 10.432,32.
        {"simplificada no limite do desconto", "2020", false, "100.000,00", "0", "83.245,66",
         "12.460,23"},
        {"abaixo da primeira faixa", "2020", true, "22.847,76", "0", "22.847,76", "0"},
        // 22.847,80 x 7,5 % = 1.713,585, truncated to the deduction itself.
        {"meio centavo truncado", "2020", true, "22.847,80", "0", "22.847,80", "0"},
        {"deducoes maiores que a renda", "2020", true, "1.000,00", "2.000,00", "0", "0"},
        // The same bases by the tables of 2023 and 2024, worked by hand: 25.000,00 x 7,5 %
        // less 1.713,58 / 1.838,39 / nothing in 2024; 55.000,00 x 22,5 % less 7.633,51 /
        // 7.758,32 / 7.942,17; 100.000,00 x 27,5 % less 10.740,98.
        {"2019 na primeira faixa", "2020", true, "25.000,00", "0", "25.000,00", "161,42"},
        {"2023 na primeira faixa", "2024", true, "25.000,00", "0", "25.000,00", "36,61"},
        {"2024 isento", "2025", true, "25.000,00", "0", "25.000,00", "0"},
        {"2023 na terceira faixa", "2024", true, "60.000,00", "5.000,00", "55.000,00", "4.616,68"},
        {"2024 na terceira faixa", "2025", true, "60.000,00", "5.000,00", "55.000,00", "4.432,83"},
        {"2024 na quarta faixa", "2025", true, "100.000,00", "0", "100.000,00", "16.759,02"},
        // 22.892,55 - 10.740,98.
        {"2024 simplificada", "2025", false, "100.000,00", "0", "83.245,66", "12.151,57"},
        // Base year 2025: 55.000,00 x 22,5 % less 8.054,97; 30.000,00 x 7,5 % less 2.135,04.
        {"2025 na terceira faixa", "2026", true, "60.000,00", "5.000,00", "55.000,00", "4.320,03"},
        {"2025 na primeira faixa", "2026", true, "30.000,00", "0", "30.000,00", "114,96"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TSimulacaoAnaliseCaixa s(exercicio, CPF);
        // The table follows the simulation's own year and not the fixture's exercise, which stays
        // at 2025 for every row.
        s.FParametrosSimulacao.FAnoBase = QString::fromLatin1(c.exercicio);
        s.FParametrosSimulacao.FTipoCompleta = c.completa;
        s.FRendimentos.FTotalRendimentos = R(c.rendimentos);
        s.FDeducoes.FTotalDeducoes = R(c.deducoes);
        // A domestic-worker deduction is present in every row to show that the tax checked below
        // is the one before that deduction.
        s.FCalculoImposto.FImpDevContrPrevEmpDomest = R("100,00");
        ASSERT_TRUE(s.CalcularImpostos().Ok());
        EXPECT_EQ(T(s.FCalculoImposto.FImpDevBaseCalculo), T(R(c.base)));
        EXPECT_EQ(T(s.FResultadoSimulacao.FImposto), T(R(c.imposto)));
    }
    TSimulacaoAnaliseCaixa s(exercicio, CPF);
    s.FParametrosSimulacao.FTipoCompleta = false;
    s.FRendimentos.FTotalRendimentos = R("100.000,00");
    ASSERT_TRUE(s.CalcularImpostos().Ok());
    // The discount stops at its ceiling: 20 % would be 20.000,00, but 100.000,00 - 83.245,66
    // leaves 16.754,34.
    EXPECT_EQ(T(s.FResultadoSimulacao.FDescontoSimplificado), T(R("16.754,34")));

    // No tax at all, also half a cent truncated away: the domestic-worker deduction goes; one
    // cent of tax (22.847,91 x 7,5 % = 1.713,59325) keeps it.
    for (const char* renda : {"22.847,76", "22.847,80"}) {
        SCOPED_TRACE(renda);
        TSimulacaoAnaliseCaixa zero(exercicio, CPF);
        zero.FParametrosSimulacao.FAnoBase = QStringLiteral("2019");
        zero.FRendimentos.FTotalRendimentos = R(renda);
        zero.FCalculoImposto.FImpDevContrPrevEmpDomest = R("100,00");
        ASSERT_TRUE(zero.CalcularImpostos().Ok());
        EXPECT_TRUE(zero.FCalculoImposto.FImpDevContrPrevEmpDomest.EhZero());
    }
    TSimulacaoAnaliseCaixa centavo(exercicio, CPF);
    centavo.FParametrosSimulacao.FAnoBase = QStringLiteral("2019");
    centavo.FRendimentos.FTotalRendimentos = R("22.847,91");
    centavo.FCalculoImposto.FImpDevContrPrevEmpDomest = R("100,00");
    ASSERT_TRUE(centavo.CalcularImpostos().Ok());
    // 1.713,59325 is truncated to 1.713,59; less 1.713,58 one cent is left.
    EXPECT_EQ(T(centavo.FResultadoSimulacao.FImposto), T(R("0,01")));
    EXPECT_EQ(T(centavo.FCalculoImposto.FImpDevContrPrevEmpDomest), T(R("100,00")));
}

// A simulation of a base year without a table is refused and keeps its figures.
TEST_F(TSimulacaoTest, AnoSemTabelaRecusado)
{
    TSimulacaoAnaliseCaixa s(exercicio, CPF);
    PJ(s, "80.000,00");
    s.FParametrosSimulacao.FAnoBase = QStringLiteral("2027");
    // A figure that a recalculation would change, so that the comparison of the documents shows
    // whether anything was touched.
    s.FResultadoSimulacao.FImposto = R("1,00");
    const QString antes = s.RetornarXml();
    // Both ways into the calculation must refuse. The list is built before the loop starts, so
    // both calls have run when the first result is checked.
    for (const ResultadoSimples& r : {s.Simular(), s.CalcularImpostos()}) {
        ASSERT_FALSE(r.Ok());
        // The message names the base year, 2026, one less than the exercise 2027 that was set.
        EXPECT_EQ(r.Erro(), QStringLiteral("Tabela do imposto de renda do ano-calendário 2026 "
                                           "não disponível."));
    }
    EXPECT_EQ(s.RetornarXml(), antes);
}

// The employer's contribution for a domestic worker reduces the tax up to base year 2018: in
// a simulation of exercise 2019, not in one of 2024. 80.000,00 x 27,5 % less 10.432,32 (2018)
// and 10.557,13 (2023); the contribution of 2.000,00 counts up to 1.182,20.
TEST_F(TSimulacaoTest, EmpregadoDomesticoSoAteOAnoBase2018)
{
    struct Caso
    {
        const char* exercicio;
        const char* domestico;
        const char* imposto;
        const char* devidoII;
    };
    const Caso casos[] = {{"2019", "1.182,20", "11.567,68", "10.385,48"},
                          {"2024", "0", "11.442,87", "11.442,87"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.exercicio);
        // No year is set on the simulation itself here, so it is the exercise given to the
        // constructor that decides whether the contribution counts.
        exercicio = TExercicio(QString::fromLatin1(c.exercicio).toInt(), &tdm);
        TSimulacaoAnaliseCaixa s(exercicio, CPF);
        PJ(s, "80.000,00");
        Pagamento(s, "50", "2.000,00");
        ASSERT_TRUE(s.Simular().Ok());
        // In the later exercise the deduction is zero although the payment is still in the list,
        // so both tax figures are equal there.
        EXPECT_EQ(T(s.FCalculoImposto.FImpDevContrPrevEmpDomest), T(R(c.domestico)));
        EXPECT_EQ(T(s.FResultadoSimulacao.FImposto), T(R(c.imposto)));
        EXPECT_EQ(T(s.FResultadoSimulacao.FImpostoDevidoII), T(R(c.devidoII)));
    }
}

TEST_F(TSimulacaoTest, RecalculoAPartirDasListas)
{
    struct Caso
    {
        const char* nome;
        // Fills the lists and typed fields of an empty simulation before its single recalculation.
        std::function<void(TSimulacaoAnaliseCaixa&)> montar;
        std::function<Valor(const TSimulacaoAnaliseCaixa&)> ler;
        const char* esperado;
        // Whether the recalculation must raise the warning flag, expected here only when the
        // pension deduction is cut.
        bool advertencia;
    };
    // Builds a setup for a foreign income and the tax paid on it. The captured pointers refer to
    // string literals, so they stay valid after this function returns.
    const auto exterior = [](const char* renda, const char* pago) {
        return [renda, pago](TSimulacaoAnaliseCaixa& s) {
            PJ(s, "60.000,00");
            Fonte(s, RENDIMENTO_PF_EXTERIOR).RecPFEx_RendExterior = R(renda);
            s.FImpostosPagos.FImpostoPagoExterior = R(pago);
        };
    };
    // The credit is limited to the tax the foreign income adds. With 10.000,00 on top of 60.000,00
    // that is 27,5 %, or 2.750,00, so 900,00 is accepted whole and 3.000,00 is cut. A negative
    // income gives no credit.
    const auto creditoExterior = [](const TSimulacaoAnaliseCaixa& s) {
        return s.FCalculoImposto.FImpostoPagoExterior;
    };
    const auto previdencia = [](const TSimulacaoAnaliseCaixa& s) {
        return s.FDeducoes.FContrPrevComplFAPI;
    };
    const Caso casos[] = {
        {"previdencia acima de 12 %",
         [](TSimulacaoAnaliseCaixa& s) {
             // 12 % of 50.000,00 is 6.000,00, so 4.000,00 of the payment is lost and the warning
             // is raised. Without any income the limit is zero and the warning is raised as well.
             PJ(s, "50.000,00");
             Pagamento(s, "36", "10.000,00");
         },
         previdencia, "6.000,00", true},
        {"previdencia sem renda tributavel",
         [](TSimulacaoAnaliseCaixa& s) { Pagamento(s, "36", "10.000,00"); }, previdencia, "0",
         true},
        {"instrucao de duas pessoas",
         [](TSimulacaoAnaliseCaixa& s) {
             // The names keep the two apart, so the limit applies to each: 5.000,00 is cut to
             // 3.561,50 and 2.000,00 counts whole, 5.561,50 together.
             for (const auto& [nome, valor] :
                  {std::pair{"Ana", "5.000,00"}, std::pair{"Bia", "2.000,00"}}) {
                 TItemPagamento& p = Pagamento(s, "01", valor);
                 p.Tipo = QStringLiteral("D");
                 p.DependenteOuAlimentando = QString::fromLatin1(nome);
             }
         },
         [](const TSimulacaoAnaliseCaixa& s) { return s.FDeducoes.FDespesasInstrucao; },
         "5.561,50", false},
        {"empregado domestico no limite",
         [](TSimulacaoAnaliseCaixa& s) {
             // The payment of 2.000,00 is above the ceiling of 1.182,20, and the tax on 80.000,00
             // is high enough not to lower it further.
             PJ(s, "80.000,00");
             Pagamento(s, "50", "2.000,00");
         },
         [](const TSimulacaoAnaliseCaixa& s) {
             return s.FCalculoImposto.FImpDevContrPrevEmpDomest;
         },
         "1.182,20", false},
        {"imposto no exterior abaixo do limite", exterior("10.000,00", "900,00"), creditoExterior,
         "900,00", false},
        {"imposto no exterior acima do limite", exterior("10.000,00", "3.000,00"), creditoExterior,
         "2.750,00", false},
        {"renda do exterior negativa", exterior("-1.000,00", "500,00"), creditoExterior, "0",
         false},
        {"total tributavel digitado",
         [](TSimulacaoAnaliseCaixa& s) {
             // The typed total stands in for the missing income sources: 50.000,00 x 22,5 % =
             // 11.250,00, less 7.633,51 = 3.616,49.
             s.FRendTributavel.FTotalManual = true;
             s.FRendTributavel.FRendimentoTributavel = R("50.000,00");
         },
         [](const TSimulacaoAnaliseCaixa& s) { return s.FResultadoSimulacao.FImposto; },
         "3.616,49", false},
        {"rural pela opcao de 20 %",
         [](TSimulacaoAnaliseCaixa& s) {
             // The option takes 20 % of the gross revenue and leaves the costs aside; revenue less
             // costs would give only 10.000,00.
             s.FResAtivRural.FOpcao20Porcento = true;
             s.FResAtivRural.FReceitaBrutaTotal = R("100.000,00");
             s.FResAtivRural.FDespesasCusteio = R("90.000,00");
         },
         [](const TSimulacaoAnaliseCaixa& s) { return s.FResAtivRural.FResultadoTributavel; },
         "20.000,00", false},
        {"saldo negativo", [](TSimulacaoAnaliseCaixa& s) { s.FGanhoCapital = R("1.200,00"); },
         [](const TSimulacaoAnaliseCaixa& s) { return s.FMediaSaldoCaixa; }, "-100,00", false},
    };
    // Worked by the table of base years 2016 to 2022, in 2018 with the domestic worker: the
    // simulations are of the program's exercise, 2019.
    exercicio = TExercicio(2019, &tdm);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TSimulacaoAnaliseCaixa s(exercicio, CPF);
        c.montar(s);
        ASSERT_TRUE(s.Simular().Ok());
        // A single call to Simular must be enough to bring the figure read here up to date.
        EXPECT_EQ(T(c.ler(s)), T(R(c.esperado)));
        EXPECT_EQ(s.FParametrosSimulacao.fAdvertencia, c.advertencia);
    }
    TSimulacaoAnaliseCaixa negativo(exercicio, CPF);
    // A capital loss is held as a positive amount and lowers the cash. With nothing else filled
    // in, the balance is -1.200,00, the monthly average a twelfth of it, and the negative balance
    // is marked "S".
    negativo.FGanhoCapital = R("1.200,00");
    ASSERT_TRUE(negativo.Simular().Ok());
    EXPECT_EQ(T(negativo.FSaldoCaixa), T(R("-1.200,00")));
    EXPECT_EQ(negativo.FSaldoNegativo, QStringLiteral("S"));
}

TEST_F(TSimulacaoTest, UmRecalculoBastaDepoisDeUmaDoacao)
{
    exercicio = TExercicio(2020, &tdm);
    TSimulacaoAnaliseCaixa s(exercicio, CPF);
    PJ(s, "80.000,00");
    // The first run leaves results from before the donation, which the next run must not use as
    // its starting point.
    ASSERT_TRUE(s.Simular().Ok());
    // The donation is added after a full calculation, as when a user edits the list of an open
    // simulation.
    TDoacaoItem& d = s.FListaDoacao.Add();
    d.Codigo = QStringLiteral("40");
    d.TipoDoacao = QStringLiteral("D");
    d.ValorPago = QStringLiteral("5.000,00");
    ASSERT_TRUE(s.Simular().Ok());
    const QString primeiro = s.RetornarXml();
    // 6 % of the table tax of this run, 80.000,00 × 27,5 % − 10.432,32 = 11.567,68: 694,0608,
    // truncated to the cent.
    EXPECT_EQ(T(s.FCalculoImposto.FImpDevDeducaoIncentivo), T(R("694,06")));
    // The limit affects only the tax deduction; the cash side counts the whole 5.000,00 donated.
    EXPECT_EQ(T(s.FPagamentos.FTotalDoacoes), T(R("5.000,00")));
    // Another run without changes must give the same document, which shows that the limit was not
    // waiting for figures of an earlier run.
    ASSERT_TRUE(s.Simular().Ok());
    EXPECT_EQ(s.RetornarXml(), primeiro);
}

TEST_F(TSimulacaoTest, SimplificadaNoCaixaUsaODescontoDesteCalculo)
{
    TSimulacaoAnaliseCaixa s(exercicio, CPF);
    s.FParametrosSimulacao.FTipoCompleta = false;
    // Makes the cash side use the simplified discount in place of the listed payments.
    s.FParametrosCaixa.FDescontoSimplificado = QStringLiteral("S");
    PJ(s, "50.000,00");
    // One run only: the cash must take the discount computed in this same run, because there is no
    // earlier one to take it from.
    ASSERT_TRUE(s.Simular().Ok());
    // 50.000,00 less the 20 % discount of 10.000,00.
    EXPECT_EQ(T(s.FSaldoCaixa), T(R("40.000,00")));
}

TEST_F(TSimulacaoTest, DocumentoVoltaIgualDoBanco)
{
    Semear(CPF);
    // The description has quotes, an ampersand and angle brackets, so both the stored document and
    // the database column must keep them intact.
    auto s = Nova(QStringLiteral("O'Neil & <Filhos> \"A\""));
    ASSERT_TRUE(s);
    // The file name is an "S", the CPF digits and a sequence number of at least four digits.
    EXPECT_EQ(s->FParametrosSimulacao.FArquivo, QStringLiteral("S529982247250001.xml"));
    s->SetTotaisManuais(true);
    s->FResAtivRural.FBens = R("-10,25");
    // Decimal arithmetic gives exactly 0,3, as the attribute is checked to hold; a binary
    // floating-point sum would leave extra digits.
    s->FRendIsentos.FRIRendDependentes = R("0,1") + R("0,2");
    s->FRendTributavel.FRendimentoTributavel = R("12.345,5");
    s->FCalculoImposto.FTotalManualRetido = true;
    // The line break in the name must survive the trip through an attribute, where a raw one would
    // be read as a space.
    s->FListaDependentes.AddDependente(QStringLiteral("21"), QStringLiteral("111.444.777-35"),
                                       QStringLiteral("Ana\nMaria"), QStringLiteral("01/01/2010"),
                                       QString(), false);
    // Set on the parameters and read back below from the document itself, so opening must copy the
    // value across.
    s->FParametrosSimulacao.FOutrosValores = R("77,7");
    // The typed political donations and capital losses, kept by no section of their own.
    s->FDoacoesPartidos = R("100");
    s->FGanhoCapital = R("234,56");
    ASSERT_TRUE(s->Salvar().Ok());
    const QString xml = s->RetornarXml();
    EXPECT_TRUE(
        xml.contains(QStringLiteral("descricao=\"O'Neil &amp; &lt;Filhos&gt; &quot;A&quot;\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("rIRendDependentes=\"0,3\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("bens=\"-10,25\"")));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.toStdString().c_str()));
    QStringList ordem;
    // The order of the sections is part of the stored format and is compared as one text, so a
    // section that is moved, added or missing shows up.
    for (pugi::xml_node n : doc.document_element().children())
        ordem << QString::fromUtf8(n.name());
    EXPECT_EQ(ordem.join(u' ').toStdString(),
              "parametrosSimulacao resultadoSimulacao rendTributavel resAtivRural rendIsentos "
              "rendTribExclusiva rendTribExigSusp resConjuge varPatrimonial impostosPagos "
              "pagamentos listaPagamentos dependentes bens imoveis fontes_pagadoras rendimentos "
              "deducoes calculoImposto outrasInformacoes simulacaoAporte doacoes");

    auto aberta = TSimulacaoAnaliseCaixa::Abrir(exercicio, s->FParametrosSimulacao.FArquivo, CPF);
    ASSERT_TRUE(aberta.Ok()) << aberta.Erro().toStdString();
    // Comparing the whole text covers every attribute at once; the checks after it look at values
    // the text alone could hide.
    EXPECT_EQ(aberta.Valor()->RetornarXml(), xml);
    EXPECT_EQ(aberta.Valor()->FListaDependentes.Item(0).Nome, QStringLiteral("Ana\nMaria"));
    EXPECT_EQ(T(aberta.Valor()->FOutrosValores), T(R("77,7")));
    EXPECT_EQ(T(aberta.Valor()->FDoacoesPartidos), T(R("100")));
    EXPECT_EQ(T(aberta.Valor()->FGanhoCapital), T(R("234,56")));

    // The clock is fixed so that the generation date written by the next save is known.
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(14, 25)));
    ASSERT_TRUE(aberta.Valor()->Salvar().Ok());
    // Saving an opened simulation updates its row; a second row would mean that it had been
    // inserted again.
    EXPECT_EQ(Linhas(), 1);
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT DataGeracao FROM Simulacao")),
              QStringLiteral("2026-03-10 14:25:00"));
    TSimulacoes lista(exercicio);
    ASSERT_TRUE(lista.Carregar(CPF).Ok());
    ASSERT_EQ(lista.rowCount(), 1);
    // The list splits the one stored date and time into two columns, each in the format shown to
    // the user.
    EXPECT_EQ(lista.index(0, TSimulacoes::COL_DATA).data().toString(),
              QStringLiteral("10/03/2026"));
    EXPECT_EQ(lista.index(0, TSimulacoes::COL_HORA).data().toString(), QStringLiteral("14:25:00"));
    EXPECT_EQ(lista.Descricao(0), QStringLiteral("O'Neil & <Filhos> \"A\""));
    ASSERT_TRUE(lista.Abrir(0).Ok());
    // The deletion must take the row out of both the loaded list and the table, without a new
    // load.
    ASSERT_TRUE(lista.Excluir(0).Ok());
    EXPECT_EQ(lista.rowCount(), 0);
    EXPECT_EQ(Linhas(), 0);
}

TEST_F(TSimulacaoTest, AtributosIlegiveisLeemZero)
{
    TSimulacaoAnaliseCaixa s(exercicio, CPF);
    // A value set beforehand shows that reading replaces what the object held.
    s.FRendTributavel.FRTPessoaJuridicaTitular = R("5,00");
    // The text covers an unreadable number, a number with thousands separators, a flag in capitals
    // and an element nobody knows. None of them makes the reading fail.
    ASSERT_TRUE(s.LerXml("<simulacao><rendTributavel rendimentoTributavel=\"abc\" "
                         "rTPessoaJuridicaTitular=\"1.234,56\" totalManual=\"TRUE\"/>"
                         "<outroElemento x=\"1\"/></simulacao>")
                    .Ok());
    EXPECT_TRUE(s.FRendTributavel.FRendimentoTributavel.EhZero());
    EXPECT_EQ(T(s.FRendTributavel.FRTPessoaJuridicaTitular), T(R("1.234,56")));
    EXPECT_TRUE(s.FRendTributavel.FRTPessoaJuridicaAcmTitular.EhZero());
    // Only the exact lower-case text counts as true, so "TRUE" is read as false.
    EXPECT_FALSE(s.FRendTributavel.FTotalManual);
}

TEST_F(TSimulacaoTest, LinhasQueNaoAbrem)
{
    const qint64 id = Semear(CPF);
    const QString arquivo = QStringLiteral("S529982247250007.xml");
    // The row exists but its content is not XML, so the failure comes from parsing and not from
    // the search.
    Executar(
        EConexao::cn,
        QStringLiteral("INSERT INTO Simulacao (ContribuinteId, AnoBase, Arquivo, DataGeracao, "
                       "XmlSimulacao) VALUES (?, '2024', ?, 1, 'abc')"),
        {id, arquivo});
    auto s = TSimulacaoAnaliseCaixa::Abrir(exercicio, arquivo, CPF);
    ASSERT_FALSE(s.Ok());
    // Only the start of the message is compared, because the rest is the parser's own text.
    EXPECT_TRUE(s.Erro().startsWith(
        QStringLiteral("Não foi possível ler a simulação S529982247250007.xml: ")))
        << s.Erro().toStdString();
    // A failed opening must leave the stored text as it was.
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT XmlSimulacao FROM Simulacao")),
              QStringLiteral("abc"));
    // A file name without a row is also an error, never an empty simulation.
    auto nenhuma =
        TSimulacaoAnaliseCaixa::Abrir(exercicio, QStringLiteral("S529982247259999.xml"), CPF);
    EXPECT_FALSE(nenhuma.Ok());

    // A row migrated from the older program: UTF-8 bytes under the root "Simulacao".
    QFile legado(QStringLiteral(FISCOR_SOURCE_DIR)
                 + QStringLiteral(
                     "/tests/data/data/migracao-xml/Simulações/11144477735/S111444777350001.xml"));
    ASSERT_TRUE(legado.open(QIODevice::ReadOnly));
    // The file's bytes are bound as they are, without conversion to text, to store the row as the
    // migration would. The row belongs to the taxpayer seeded above, who is the one it is opened
    // with.
    Executar(
        EConexao::cn,
        QStringLiteral("INSERT INTO Simulacao (ContribuinteId, AnoBase, Arquivo, DataGeracao, "
                       "XmlSimulacao) VALUES (?, '2015', 'S111444777350001.xml', 1, ?)"),
        {id, legado.readAll()});
    auto migrada =
        TSimulacaoAnaliseCaixa::Abrir(exercicio, QStringLiteral("S111444777350001.xml"), CPF);
    ASSERT_TRUE(migrada.Ok()) << migrada.Erro().toStdString();
    // The accented description proves that the bytes were read as UTF-8.
    EXPECT_EQ(migrada.Valor()->FParametrosSimulacao.FDescricao, QStringLiteral("Simulação 0001"));
    EXPECT_FALSE(migrada.Valor()->FParametrosSimulacao.FTipoCompleta);
}

TEST_F(TSimulacaoTest, ContribuinteNaoCadastradoNaoGrava)
{
    // Creating a simulation does not need a registered taxpayer; the check comes only when saving,
    // and nothing may be written then.
    auto s =
        TSimulacaoAnaliseCaixa::Nova(exercicio, NAO_CADASTRADO_CPF, QStringLiteral("X"), true);
    ASSERT_TRUE(s.Ok()) << s.Erro().toStdString();
    const ResultadoSimples r = s.Valor()->Salvar();
    EXPECT_EQ(r.Erro(), TSimulacaoAnaliseCaixa::NAO_CADASTRADO);
    EXPECT_EQ(Linhas(), 0);
    // Eleven characters, the right length for a CPF, but the last one is no digit, so the
    // simulation is refused at creation.
    EXPECT_FALSE(TSimulacaoAnaliseCaixa::Nova(exercicio, QStringLiteral("1234567890\\"),
                                              QStringLiteral("X"), true)
                     .Ok());
}

TEST_F(TSimulacaoTest, ProximoArquivo)
{
    const qint64 id = Semear(CPF);
    const qint64 outro = Semear(NAO_CADASTRADO_CPF, QStringLiteral("Outro"));
    const auto inserir = [this](qint64 linha, qint64 contribuinte, const QString& arquivo) {
        Executar(EConexao::cn,
                 QStringLiteral("INSERT INTO Simulacao (SimulacaoId, ContribuinteId, AnoBase, "
                                "Arquivo, DataGeracao) VALUES (?, ?, '2024', ?, 1)"),
                 {linha, contribuinte, arquivo});
    };
    // Returns the file name a new simulation would get, or the error text, so that a failure
    // appears in the comparison.
    const auto proximo = [this] {
        TSimulacaoAnaliseCaixa s(exercicio, CPF);
        auto n = TSimulacaoAnaliseCaixa::Nova(exercicio, CPF, QStringLiteral("x"), true);
        return n.Ok() ? n.Valor()->FParametrosSimulacao.FArquivo : n.Erro();
    };
    EXPECT_EQ(proximo(), QStringLiteral("S529982247250001.xml"));
    inserir(41, id, QStringLiteral("S529982247250041.xml"));
    // The number follows this taxpayer's last one, 41, and does not fill the gap from 2 to 40.
    EXPECT_EQ(proximo(), QStringLiteral("S529982247250042.xml"));
    // A name already stored (here by another taxpayer) is passed over.
    inserir(50, outro, QStringLiteral("S529982247250042.xml"));
    EXPECT_EQ(proximo(), QStringLiteral("S529982247250043.xml"));
    inserir(10006, id, QStringLiteral("S5299822472510006.xml"));
    // Past 9999 the number simply gets a fifth digit, and the next one goes on from it.
    EXPECT_EQ(proximo(), QStringLiteral("S5299822472510007.xml"));
}

TEST_F(TSimulacaoTest, ExcluirComBancoOcupado)
{
    Semear(CPF);
    auto s = Nova();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->Salvar().Ok());
    // A second connection to the same yearly database, used only to hold the write lock.
    QSqlDatabase outro = Semeador(EConexao::cn);
    QSqlQuery(outro).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so the deletion through the program's own
    // connection cannot write.
    ASSERT_TRUE(QSqlQuery(outro).exec(QStringLiteral("BEGIN IMMEDIATE")));
    const ResultadoSimples r =
        TSimulacaoAnaliseCaixa::Excluir(exercicio, s->FParametrosSimulacao.FArquivo);
    // A busy database must come back as a failure with a message, and the row must still be there
    // afterwards.
    EXPECT_FALSE(r.Ok());
    EXPECT_FALSE(r.Erro().isEmpty());
    // The lock is released before the table is read again and the fixture is torn down.
    QSqlQuery(outro).exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(TSimulacaoTest, SemeadaDaDeclaracaoConfereComOResumo)
{
    // The declaration is built in memory, calculated and saved where the tax program keeps its
    // files, and the simulation is then seeded from that file.
    Semear(CPF);
    raiz.CriarArquivo(QStringLiteral("IRPF2025/irpf.jar"), "");
    TDeclaracao d;
    d.DefinirDataHoraSalvamento(QStringLiteral("01/04/2025 10:00:00"));
    d.Identificador().Fcpf = CPF;
    d.Identificador().Fexercicio = QStringLiteral("2025");
    d.Identificador().FtipoDeclaracao = QStringLiteral("0");
    TRendPJItem& pj = d.RendimentosPJ().ColecaoRendPJTitular().Add();
    pj.FNIFontePagadora = QStringLiteral("11.222.333/0001-81");
    pj.FNomeFontePagadora = QStringLiteral("Empresa");
    pj.FRendRecebidoPJ = QStringLiteral("25.000,00");
    pj.FContribuicaoPrevOficial = QStringLiteral("2.500,00");
    pj.FImpostoRetidoFonte = QStringLiteral("150,00");
    // The summary is filled from the calculated sections, so the order is calculate, update the
    // summary, save; the simulation is later compared with that summary.
    d.Calcular();
    ASSERT_TRUE(d.AtualizarResumo().Ok());
    const QString pasta = raiz.CriarPasta(QStringLiteral("IRPF2025/aplicacao/Dados/%1").arg(CPF));
    ASSERT_TRUE(d.SalvarXML(pasta + QStringLiteral("/%1-0000000000.xml").arg(CPF)).Ok());

    // With false as the last argument the simulation starts from the saved declaration and not
    // empty.
    auto s = TSimulacaoAnaliseCaixa::Nova(exercicio, CPF, QStringLiteral("F3"), false);
    ASSERT_TRUE(s.Ok()) << s.Erro().toStdString();
    TSimulacaoAnaliseCaixa& sim = *s.Valor();
    // Confirms that the declaration was found and loaded; without it the comparisons below would
    // have nothing to compare with.
    ASSERT_EQ(sim.Declaracao().CpfSemPontuacao(), CPF);
    ASSERT_EQ(sim.FListaFontesPagadoras.Count(), 1);
    const auto& resumo = d.Resumo().CalculoImposto();
    // 25.000,00 less the official contribution of 2.500,00. That is below the first taxed bracket,
    // so the 150,00 withheld is refunded whole.
    EXPECT_EQ(T(sim.FCalculoImposto.FImpDevBaseCalculo), T(R("22.500,00")));
    EXPECT_EQ(T(sim.FCalculoImposto.FImpDevBaseCalculo), T(R(resumo.FBaseCalculo.toUtf8())));
    EXPECT_EQ(T(sim.FResultadoSimulacao.FImposto), T(R(resumo.FImposto.toUtf8())));
    EXPECT_EQ(T(sim.FResultadoSimulacao.FValorARestituir), T(R("150,00")));
    EXPECT_EQ(T(sim.FCalculoImposto.FImpostoRetidoFonteTit), T(R("150,00")));

    sim.FParametrosSimulacao.FTipoCompleta = false;
    ASSERT_TRUE(sim.Simular().Ok());
    // The simplified model replaces the contribution with 20 % of the income: 25.000,00 -
    // 5.000,00.
    EXPECT_EQ(T(sim.FCalculoImposto.FImpDevBaseCalculo), T(R("20.000,00")));
    EXPECT_EQ(T(sim.FResultadoSimulacao.FValorARestituir), T(R("150,00")));
    ASSERT_TRUE(sim.Salvar().Ok());
    auto aberta = TSimulacaoAnaliseCaixa::Abrir(exercicio, sim.FParametrosSimulacao.FArquivo, CPF);
    ASSERT_TRUE(aberta.Ok()) << aberta.Erro().toStdString();
    ASSERT_TRUE(aberta.Valor()->Simular().Ok());
    // A recalculation after opening must give the document that was saved, so nothing used by the
    // calculation may be missing from the stored text.
    EXPECT_EQ(aberta.Valor()->RetornarXml(), sim.RetornarXml());
}

namespace {

// Amounts are texts, as the declaration holds them. The item is returned so that the caller can
// add a dependant's name or the thirteenth salary.
TRendPJItem& PJDeclarado(TColecaoRendPJ& c, const char* recebido, const char* irrf,
                         const char* oficial)
{
    TRendPJItem& i = c.Add();
    i.FNIFontePagadora = QStringLiteral("11.222.333/0001-81");
    i.FNomeFontePagadora = QStringLiteral("Empresa");
    i.FRendRecebidoPJ = QString::fromLatin1(recebido);
    i.FImpostoRetidoFonte = QString::fromLatin1(irrf);
    i.FContribuicaoPrevOficial = QString::fromLatin1(oficial);
    return i;
}

// The non-deductible share and the sponsor's contribution are written as "0,00" and not left
// empty, as in a payment filled in by hand.
void PagamentoDeclarado(TDeclaracao& d, const char* codigo, const char* valor,
                        const char* naoDedutivel = "0,00")
{
    ::TPagamento& p = d.Pagamentos().Add();
    p.FCodigo = QString::fromLatin1(codigo);
    p.FTipo = QStringLiteral("T");
    p.FValorPago = QString::fromLatin1(valor);
    p.FParcelaNaoDedutivel = QString::fromLatin1(naoDedutivel);
    p.FContribuicaoEntePatrocinador = QStringLiteral("0,00");
}

// Every dependant gets the same CPF and birth date, so only the name tells them apart and a
// declaration here has one at most.
void Dependente(TDeclaracao& d, const char* nome)
{
    ::TDependente& dep = d.Dependentes().Add();
    dep.FCodigo = QStringLiteral("21");
    dep.FCpf = QStringLiteral("111.444.777-35");
    dep.FNome = QString::fromLatin1(nome);
    dep.FDataNascimento = QStringLiteral("01/01/2010");
}

// Expected result of one model of the declaration. At most one of the last two amounts is above
// zero.
struct TFigura
{
    const char* base;
    const char* imposto;
    const char* aPagar;
    const char* restituir;
};

// Checks the last run of the simulation; the caller must choose the model and call Simular first.
void Conferir(const TSimulacaoAnaliseCaixa& s, const TFigura& f)
{
    EXPECT_EQ(T(s.FCalculoImposto.FImpDevBaseCalculo), T(R(f.base)));
    EXPECT_EQ(T(s.FResultadoSimulacao.FImposto), T(R(f.imposto)));
    EXPECT_EQ(T(s.FResultadoSimulacao.FImpostoAPagar), T(R(f.aPagar)));
    EXPECT_EQ(T(s.FResultadoSimulacao.FValorARestituir), T(R(f.restituir)));
}

}   // namespace

TEST_F(TSimulacaoTest, DeclaracoesConferemComOModeloDaDeclaracao)
{
    struct Caso
    {
        const char* nome;
        const char* cpf;
        const char* tipo;
        // Fills the declaration. The tax-paid section is filled by hand as well, so its amounts
        // must agree with those withheld in the income items.
        std::function<void(TDeclaracao&)> montar;
        TFigura completa;
        TFigura simplificada;
    };
    const Caso casos[] = {
        {"F1",
         "52998224725",
         "0",
         [](TDeclaracao& d) {
             // Complete: 80.000 - 7.000 - 2.275,08 - 2.500 - 2.000 - 5.000 = 61.224,92, whose tax
             // is 16.836,85 - 10.432,32 = 6.404,53; less the 9.000,00 withheld, 2.595,47 is
             // refunded. Simplified: 20 % off gives 64.000,00.
             PJDeclarado(d.RendimentosPJ().ColecaoRendPJTitular(), "80.000,00", "9.000,00",
                         "7.000,00");
             d.ImpostoPago().FImpostoRetidoFonteTitular = QStringLiteral("9.000,00");
             Dependente(d, "Ana");
             PagamentoDeclarado(d, "10", "3.000,00", "500,00");
             PagamentoDeclarado(d, "01", "2.000,00");
             PagamentoDeclarado(d, "36", "5.000,00");
         },
         {"61.224,92", "6.404,53", "0", "2.595,47"},
         {"64.000,00", "7.167,68", "0", "1.832,32"}},
        {"F2",
         "11144477735",
         "1",
         [](TDeclaracao& d) {
             PJDeclarado(d.RendimentosPJ().ColecaoRendPJTitular(), "40.000,00", "1.000,00",
                         "4.400,00");
             d.ImpostoPago().FImpostoRetidoFonteTitular = QStringLiteral("1.000,00");
             // Income from individuals joins the 40.000,00: 64.000,00 less 4.400,00 = 59.600,00.
             // The monthly payments of 2.400,00 count with the 1.000,00 withheld, so 5.957,68 -
             // 3.400,00 leaves 2.557,68 to pay.
             TRendPFItem& mes = d.RendimentosPF().Add();
             mes.FMes = QStringLiteral("1");
             mes.FAlugueis = QStringLiteral("24.000,00");
             mes.FDarfPago = QStringLiteral("2.400,00");
             d.ImpostoPago().FCarneLeaoTitular = QStringLiteral("2.400,00");
         },
         {"59.600,00", "5.957,68", "2.557,68", "0"},
         {"51.200,00", "3.886,49", "486,49", "0"}},
        {"F3",
         "12345678909",
         "0",
         [](TDeclaracao& d) {
             // Too little income for any tax in either model, so both refund all that was
             // withheld.
             PJDeclarado(d.RendimentosPJ().ColecaoRendPJTitular(), "25.000,00", "150,00",
                         "2.500,00");
             d.ImpostoPago().FImpostoRetidoFonteTitular = QStringLiteral("150,00");
         },
         {"22.500,00", "0", "0", "150,00"},
         {"20.000,00", "0", "0", "150,00"}},
        {"F4",
         "98765432100",
         "0",
         [](TDeclaracao& d) {
             PJDeclarado(d.RendimentosPJ().ColecaoRendPJTitular(), "50.000,00", "3.000,00",
                         "5.500,00");
             Dependente(d, "Caio");
             // The dependant's income is added to the taxpayer's, and the accumulated income below
             // brings it to 90.000,00. Less contributions of 9.900,00 and 2.275,08 for the
             // dependant, the base is 77.824,92.
             PJDeclarado(d.RendimentosPJ().ColecaoRendPJDependentes(), "30.000,00", "1.200,00",
                         "3.300,00")
                 .FNomeDependente = QStringLiteral("Caio");
             TRendAcmItem& rra = d.RendAcm().ColecaoRendAcmTitular().Add();
             rra.FNomeFontePagadora = QStringLiteral("Tribunal");
             rra.FNiFontePagadora = QStringLiteral("11.222.333/0001-81");
             rra.FRendRecebidos = QStringLiteral("10.000,00");
             rra.FContribuicaoPrevOficial = QStringLiteral("1.100,00");
             rra.FImpostoRetidoFonte = QStringLiteral("300,00");
             // The option "A" brings the accumulated income into the annual adjustment, which is
             // why its 10.000,00 is part of both bases.
             rra.FOpcaoTributacao = QStringLiteral("A");
             rra.FMesRecebimento = QStringLiteral("5");
             rra.FNumMeses = QStringLiteral("1");
             // The totals of the collection are written by hand and must repeat the figures of its
             // single item.
             auto& acm = d.RendAcm().ColecaoRendAcmTitular();
             acm.FTotaisRendRecebidos = QStringLiteral("10.000,00");
             acm.FTotaisRendRecebidosAjuste = QStringLiteral("10.000,00");
             acm.FTotaisContribuicaoPrevOficial = QStringLiteral("1.100,00");
             acm.FTotaisContribuicaoPrevOficialAjuste = QStringLiteral("1.100,00");
             acm.FTotaisImpostoRetidoFonte = QStringLiteral("300,00");
             acm.FTotaisImpostoRetidoFonteAjuste = QStringLiteral("300,00");
             // The 3.000,00 of the salary plus the 300,00 of the accumulated income; with the
             // dependant's 1.200,00 the tax already paid is 4.500,00.
             d.ImpostoPago().FImpostoRetidoFonteTitular = QStringLiteral("3.300,00");
             d.ImpostoPago().FImpostoRetidoFonteDependentes = QStringLiteral("1.200,00");
         },
         {"77.824,92", "10.969,53", "6.469,53", "0"},
         // 73.245,66 x 27,5 % = 20.142,5565, truncated to 20.142,55, less 10.432,32.
         {"73.245,66", "9.710,23", "5.210,23", "0"}},
    };
    // The figures are of the table of base years 2016 to 2022: declarations and simulations of
    // exercise 2021.
    Exercicio(QStringLiteral("2021"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString cpf = QString::fromLatin1(c.cpf);
        // Each declaration has its own taxpayer, who must be registered for the simulation to be
        // saved at the end of the loop.
        Semear(cpf);
        TDeclaracao d;
        d.DefinirDataHoraSalvamento(QStringLiteral("01/04/2021 10:00:00"));
        d.Identificador().Fcpf = cpf;
        d.Identificador().Fexercicio = QStringLiteral("2021");
        d.Identificador().FtipoDeclaracao = QString::fromLatin1(c.tipo);
        c.montar(d);
        d.Calcular();
        ASSERT_TRUE(d.AtualizarResumo().Ok());
        const QString pasta =
            raiz.CriarPasta(QStringLiteral("IRPF2021/aplicacao/Dados/%1").arg(cpf));
        ASSERT_TRUE(d.SalvarXML(pasta + QStringLiteral("/%1-0000000000.xml").arg(cpf)).Ok());

        auto nova = TSimulacaoAnaliseCaixa::Nova(exercicio, cpf, QStringLiteral("Cruzada"), false);
        ASSERT_TRUE(nova.Ok()) << nova.Erro().toStdString();
        TSimulacaoAnaliseCaixa& s = *nova.Valor();
        // The model is taken from the declaration: type "1" is the simplified one, and only F2 has
        // it. QByteArray compares the characters, where two plain pointers would compare
        // addresses.
        EXPECT_EQ(s.FParametrosSimulacao.FTipoCompleta, QByteArray(c.tipo) != "1");
        // Both models are then run on the same seeded simulation, whatever the declaration chose.
        s.FParametrosSimulacao.FTipoCompleta = true;
        ASSERT_TRUE(s.Simular().Ok());
        Conferir(s, c.completa);
        const auto& resumo = d.Resumo().CalculoImposto();
        // Besides the fixed figures, the complete model must match the declaration's own
        // calculation, done by separate code.
        EXPECT_EQ(T(s.FCalculoImposto.FImpDevBaseCalculo), T(V(resumo.FBaseCalculo)));
        EXPECT_EQ(T(s.FResultadoSimulacao.FImposto), T(V(resumo.FImposto)));
        EXPECT_EQ(T(s.FResultadoSimulacao.FTotalImpostoPago), T(V(resumo.FTotalImpostoPago)));
        const Valor saldo = V(resumo.FSaldoImpostoPagar);
        // The simulation holds the amount to pay and the refund separately, so their difference
        // gives a signed balance; a refund in the summary is turned negative to match.
        EXPECT_EQ(T(s.FResultadoSimulacao.FImpostoAPagar - s.FResultadoSimulacao.FValorARestituir),
                  T(saldo > Valor() ? saldo : -V(resumo.FImpostoRestituir)));

        s.FParametrosSimulacao.FTipoCompleta = false;
        ASSERT_TRUE(s.Simular().Ok());
        Conferir(s, c.simplificada);
        // One of the two amounts is zero, so their sum is the size of the balance, which the
        // declaration's simplified calculation returns without a sign, for a refund too.
        EXPECT_EQ(T(s.FResultadoSimulacao.FImpostoAPagar + s.FResultadoSimulacao.FValorARestituir),
                  T(d.CalculaIRSimplificado().Valor().Arredondado(2, Arredonda::MeioParaCima)));

        ASSERT_TRUE(s.Salvar().Ok());
        auto aberta =
            TSimulacaoAnaliseCaixa::Abrir(exercicio, s.FParametrosSimulacao.FArquivo, cpf);
        ASSERT_TRUE(aberta.Ok()) << aberta.Erro().toStdString();
        ASSERT_TRUE(aberta.Valor()->Simular().Ok());
        // The simulation was saved in the simplified model, so after opening and recalculating it
        // must give the simplified figures.
        Conferir(*aberta.Valor(), c.simplificada);
    }
}

TEST_F(TSimulacaoTest, CaixaSemeadoIgualAoDaAnalise)
{
    {
        TParametros p(exercicio);
        ASSERT_TRUE(p.Carregar(QString()).Ok());
        TParametrosCaixa& c = p.FParametrosCaixa;
        // Every optional part of the cash analysis is switched off, so both calculations run with
        // the same known settings.
        for (QString* campo :
             {&c.FDescontoSimplificado, &c.FRendTribPJExigSusp, &c.FRendaVariavelPrejuizo,
              &c.FRendaVariavelPrejuizoCompensar, &c.FAtividadeRuralPrejuizo,
              &c.FAtividadeRuralBens, &c.FAtividadeRuralDividas})
            *campo = QStringLiteral("N");
        // Saved before the simulation and the analysis are created, since both take their settings
        // from what is stored.
        ASSERT_TRUE(p.Salvar().Ok());
    }
    const qint64 id = Semear(CPF);
    // One registry amount of each kind: type 1 adds and type 0 subtracts, so 1.000,00 - 250,50 =
    // 749,50.
    for (const auto& [tipo, valor] : {std::pair{1, 1000.0}, std::pair{0, 250.5}})
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("INSERT INTO Outros (ContribuinteId, AnoBase, Descricao, Valor, "
                                "TipoOutros) VALUES (?, '2024', 'x', ?, ?)"),
                 {id, valor, tipo});
    raiz.CriarArquivo(QStringLiteral("IRPF2025/irpf.jar"), "");
    TDeclaracao d;
    d.DefinirDataHoraSalvamento(QStringLiteral("01/04/2025 10:00:00"));
    d.Identificador().Fcpf = CPF;
    d.Identificador().Fexercicio = QStringLiteral("2025");
    d.Identificador().FtipoDeclaracao = QStringLiteral("0");
    TRendPJItem& i =
        PJDeclarado(d.RendimentosPJ().ColecaoRendPJTitular(), "60.000,00", "4.500,00", "6.600,00");
    // The thirteenth salary and its tax are given in the income item, and the same 5.000,00 is
    // repeated below in the section of exclusively taxed income.
    i.FIRRFDecimoTerceiro = QStringLiteral("300,00");
    i.FDecimoTerceiro = QStringLiteral("5.000,00");
    d.RendIsentos().FPoupanca = QStringLiteral("1.234,56");
    d.RendTribExclusiva().FRendAplicacoes = QStringLiteral("750,25");
    d.RendTribExclusiva().FDecimoTerceiro = QStringLiteral("5.000,00");
    PagamentoDeclarado(d, "10", "2.000,00", "500,00");
    PagamentoDeclarado(d, "01", "1.000,00");
    d.Doacoes().Add().FValorPago = QStringLiteral("200,00");
    d.DoacoesEleitorais().FTotalDoacoes = QStringLiteral("100,00");
    // Assets grow by 30.000,00 and debts shrink by 10.000,00, so both parts of the change in
    // wealth take part in the balance.
    d.Bens().FTotalExercicioAnterior = QStringLiteral("100.000,00");
    d.Bens().FTotalExercicioAtual = QStringLiteral("130.000,00");
    d.Dividas().FTotalExercicioAnterior = QStringLiteral("20.000,00");
    d.Dividas().FTotalExercicioAtual = QStringLiteral("10.000,00");
    d.Calcular();
    ASSERT_TRUE(d.AtualizarResumo().Ok());
    const QString pasta = raiz.CriarPasta(QStringLiteral("IRPF2025/aplicacao/Dados/%1").arg(CPF));
    ASSERT_TRUE(d.SalvarXML(pasta + QStringLiteral("/%1-0000000000.xml").arg(CPF)).Ok());

    auto s = TSimulacaoAnaliseCaixa::Nova(exercicio, CPF, QStringLiteral("A"), false);
    ASSERT_TRUE(s.Ok()) << s.Erro().toStdString();
    EXPECT_EQ(T(s.Valor()->FOutrosValores), T(R("749,50")));
    EXPECT_EQ(T(s.Valor()->FSaldoCaixa), T(R("13.534,31")));
    // A twelfth of the balance, 13.534,31 / 12, kept with more than two decimals.
    EXPECT_EQ(T(s.Valor()->FMediaSaldoCaixa), T(R("1.127,859167")));
    TAnaliseCaixa a(exercicio);
    // The analysis receives the very declaration the simulation loaded, so a difference in the
    // balance could only come from the two calculations.
    ASSERT_TRUE(a.SetDeclaracao(&s.Valor()->Declaracao()).Ok());
    ASSERT_TRUE(a.CalcularAnalise(false).Ok());
    EXPECT_EQ(T(s.Valor()->FSaldoCaixa), T(a.FSaldoCaixa));
}

TEST_F(TSimulacaoTest, SemeaduraDaDeclaracao)
{
    struct Caso
    {
        const char* nome;
        // Runs before the declaration's data is taken over, so it may change the declaration, the
        // registry data and the parameters.
        std::function<void(TSimulacaoAnaliseCaixa&)> montar;
        std::function<void(TSimulacaoAnaliseCaixa&)> conferir;
    };
    const Caso casos[] = {
        {"simplificada com desconto no caixa",
         [](TSimulacaoAnaliseCaixa& s) {
             s.FParametrosCaixa.FDescontoSimplificado = QStringLiteral("S");
             s.Declaracao().Identificador().FtipoDeclaracao = QStringLiteral("1");
             s.Declaracao().Resumo().CalculoImposto().FDescontoSimplificado =
                 QStringLiteral("8.000,00");
             PagamentoDeclarado(s.Declaracao(), "10", "3.000,00");
         },
         [](TSimulacaoAnaliseCaixa& s) {
             // Seeding puts the declared discount of 8.000,00 in place of the payments; the
             // recalculation then goes back to the 3.000,00 of the payment list.
             EXPECT_EQ(T(s.FPagamentos.FTotalPagos), T(R("8.000,00")));
             ASSERT_TRUE(s.Simular().Ok());
             EXPECT_EQ(T(s.FPagamentos.FTotalPagos), T(R("3.000,00")));
         }},
        {"renda variavel negativa",
         [](TSimulacaoAnaliseCaixa& s) {
             s.FParametrosCaixa.FRendaVariavelPrejuizoCompensar = QStringLiteral("S");
             auto& rv = s.Declaracao().RendaVariavel();
             // The months are added with their signs, -2.000,00 + 500,00, and the net loss is kept
             // as a positive 1.500,00.
             rv.Mes(1).OperacoesComuns().FResultadoLiquidoMes = QStringLiteral("-2.000,00");
             rv.Mes(3).OperacoesComuns().FResultadoLiquidoMes = QStringLiteral("500,00");
         },
         [](TSimulacaoAnaliseCaixa& s) { EXPECT_EQ(T(s.FGanhoCapital), T(R("1.500,00"))); }},
        {"perdas do cadastro",
         [](TSimulacaoAnaliseCaixa& s) {
             // The loss typed in the registry counts even when the declaration has no variable
             // income.
             s.FContribuinte.FPerdasCapital = QStringLiteral("700,00");
         },
         [](TSimulacaoAnaliseCaixa& s) { EXPECT_EQ(T(s.FGanhoCapital), T(R("700,00"))); }},
        {"so imoveis pelo codigo exato",
         [](TSimulacaoAnaliseCaixa& s) {
             // Only "11" is a real estate code here. "21" shares its last digit and "1" is its
             // first, so a partial match would let one of them in.
             for (const char* codigo : {"11", "21", "1"}) {
                 TBem& b = s.Declaracao().Bens().Add();
                 b.FCodigo = QString::fromLatin1(codigo);
                 b.FValorExercicioAtual = QStringLiteral("100,00");
             }
             s.Declaracao().Bens().FTotalExercicioAtual = QStringLiteral("300,00");
         },
         [](TSimulacaoAnaliseCaixa& s) {
             ASSERT_EQ(s.FListaBens.Count(), 1);
             EXPECT_EQ(s.FListaBens.Item(0).Codigo, QStringLiteral("11"));
             // The total is the declared one, for all assets, and not the sum of the items that
             // were kept.
             EXPECT_EQ(s.FListaBens.TotalExercicioAtual, QStringLiteral("300,00"));
         }},
        {"iniciada vazia",
         [](TSimulacaoAnaliseCaixa& s) {
             // The declaration is filled on purpose, so that the empty lists show the flag at work
             // and not a lack of data.
             s.FParametrosSimulacao.fInicializarZerada = true;
             Dependente(s.Declaracao(), "Ana");
             PagamentoDeclarado(s.Declaracao(), "10", "3.000,00");
             s.Declaracao().Doacoes().Add().FValorPago = QStringLiteral("200,00");
             PJDeclarado(s.Declaracao().RendimentosPJ().ColecaoRendPJTitular(), "1.000,00", "0,00",
                         "0,00");
             s.Declaracao().Calcular();
         },
         [](TSimulacaoAnaliseCaixa& s) {
             EXPECT_EQ(s.FListaDependentes.Count(), 0);
             EXPECT_EQ(s.FListaPagamentos.Count(), 0);
             EXPECT_EQ(s.FListaDoacao.Count(), 0);
             EXPECT_EQ(s.FListaFontesPagadoras.Count(), 0);
             EXPECT_TRUE(s.FRendTributavel.FRTPessoaJuridicaTitular.EhZero());
         }},
        {"rural no exterior so pelo resultado em reais",
         [](TSimulacaoAnaliseCaixa& s) {
             auto& ar = s.Declaracao().AtividadeRural();
             ar.Brasil().Apuracao().FReceitaBrutaTotal = QStringLiteral("2.400,00");
             ar.Brasil().Apuracao().FDespesaCusteio = QStringLiteral("1.200,00");
             ar.Brasil().Apuracao().FResultadoTributavel = QStringLiteral("1.200,00");
             // 1.000 and 700 in the country's own currency.
             auto& item = ar.Exterior().ReceitasDespesas().Add();
             // The foreign revenue and costs are in another currency, so adding them to the
             // Brazilian 2.400,00 and 1.200,00 would mix units. Only the foreign result, already
             // in reais, is added: 1.200,00 + 1.500,00 = 2.700,00.
             item.FReceitaBruta = QStringLiteral("1.000,00");
             item.FDespesaCusteio = QStringLiteral("700,00");
             ar.Exterior().Apuracao().FResultadoTributavel = QStringLiteral("1.500,00");
         },
         [](TSimulacaoAnaliseCaixa& s) {
             EXPECT_EQ(T(s.FResAtivRural.FReceitaBrutaTotal), T(R("2.400,00")));
             EXPECT_EQ(T(s.FResAtivRural.FDespesasCusteio), T(R("1.200,00")));
             EXPECT_EQ(T(s.FResAtivRural.FResultadoTributavel), T(R("2.700,00")));
         }},
        {"sem declaracao", [](TSimulacaoAnaliseCaixa&) {},
         [](TSimulacaoAnaliseCaixa& s) {
             // With an untouched declaration the whole calculation must still succeed and give
             // zeros.
             ASSERT_TRUE(s.Simular().Ok());
             EXPECT_TRUE(s.FSaldoCaixa.EhZero());
             EXPECT_TRUE(s.FResultadoSimulacao.FImpostoDevido.EhZero());
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TSimulacaoAnaliseCaixa s(exercicio, CPF);
        c.montar(s);
        // Read after the setup, which may have switched it on, and handed over as the argument of
        // the seeding.
        const bool vazia = s.FParametrosSimulacao.fInicializarZerada;
        ASSERT_TRUE(s.CarregarDadosDeclaracao(vazia).Ok());
        c.conferir(s);
    }
}

TEST_F(TSimulacaoTest, ConjugeSoQuandoOCadastroConsidera)
{
    const QString conjuge = QStringLiteral("12345678909");
    raiz.CriarArquivo(QStringLiteral("IRPF2025/irpf.jar"), "");
    TDeclaracao dc;
    dc.DefinirDataHoraSalvamento(QStringLiteral("01/04/2025 10:00:00"));
    dc.Identificador().Fcpf = conjuge;
    dc.Identificador().Fexercicio = QStringLiteral("2025");
    dc.Identificador().FtipoDeclaracao = QStringLiteral("0");
    // The only income of the spouse, so the simulation can show 10.000,00 only if it read this
    // file.
    PJDeclarado(dc.RendimentosPJ().ColecaoRendPJTitular(), "10.000,00", "0,00", "0,00");
    dc.Calcular();
    ASSERT_TRUE(dc.AtualizarResumo().Ok());
    const QString pasta =
        raiz.CriarPasta(QStringLiteral("IRPF2025/aplicacao/Dados/%1").arg(conjuge));

    struct Caso
    {
        const char* nome;
        const char* considera;
        bool comArquivo;
        const char* esperado;
    };
    const Caso casos[] = {{"considera", "S", true, "10.000,00"},
                          {"nao considera", "N", true, "0"},
                          {"sem arquivo", "S", false, "0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The former row's file is removed first, so that the row without a file does not find one
        // left behind.
        QFile::remove(pasta + QStringLiteral("/%1-0000000000.xml").arg(conjuge));
        if (c.comArquivo) {
            ASSERT_TRUE(
                dc.SalvarXML(pasta + QStringLiteral("/%1-0000000000.xml").arg(conjuge)).Ok());
        }
        TSimulacaoAnaliseCaixa s(exercicio, CPF);
        s.Declaracao().Identificador().Fexercicio = QStringLiteral("2025");
        // The CPF is typed with punctuation, while the folder and the file use digits only, so it
        // has to be normalised for the search.
        s.Declaracao().DadosContribuinte().FCPFConjuge = QStringLiteral("123.456.789-09");
        s.FContribuinte.FConsideraConjuge = QString::fromLatin1(c.considera);
        // A spouse without a file is not an error: the seeding succeeds and the spouse's income
        // stays at zero.
        ASSERT_TRUE(s.CarregarDadosDeclaracao(false).Ok());
        EXPECT_EQ(T(s.FResultadoConjuge.FRCTotalRendimentos), T(R(c.esperado)));
    }
}

// Before the exercise 2018 the spouse is the one of the declaration's spouse section, and the
// registry's choice does not count.
TEST_F(TSimulacaoTest, ConjugeAntesDe2018PelaSecaoDoConjuge)
{
    // The database and program folder of that exercise must exist before the spouse's file can be
    // saved under them.
    Exercicio(QStringLiteral("2017"));
    // The search of the spouse's declaration file still finds only the year model's exercise
    // and the four before it.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2017")).Ok());
    tdm.FecharTodas();
    tdm.ApontarRegistroParaAdministracao();
    const QString conjuge = QStringLiteral("12345678909");
    TDeclaracao dc;
    dc.DefinirDataHoraSalvamento(QStringLiteral("01/04/2017 10:00:00"));
    dc.Identificador().Fcpf = conjuge;
    dc.Identificador().Fexercicio = QStringLiteral("2017");
    dc.Identificador().FtipoDeclaracao = QStringLiteral("0");
    PJDeclarado(dc.RendimentosPJ().ColecaoRendPJTitular(), "8.000,00", "0,00", "0,00");
    dc.Calcular();
    ASSERT_TRUE(dc.AtualizarResumo().Ok());
    const QString pasta =
        raiz.CriarPasta(QStringLiteral("IRPF2017/aplicacao/Dados/%1").arg(conjuge));
    ASSERT_TRUE(dc.SalvarXML(pasta + QStringLiteral("/%1-0000000000.xml").arg(conjuge)).Ok());

    TSimulacaoAnaliseCaixa s(exercicio, CPF);
    s.Declaracao().Identificador().Fexercicio = QStringLiteral("2017");
    s.Declaracao().DadosConjuge().FCpfConjuge = QStringLiteral("123.456.789-09");
    // (the contributor section's spouse field, read from 2018 on, names nobody here)
    s.Declaracao().DadosContribuinte().FCPFConjuge = QStringLiteral("111.444.777-35");
    // The registry says no, and the other spouse field holds a different CPF, so 8.000,00 can only
    // come through the spouse section.
    s.FContribuinte.FConsideraConjuge = QStringLiteral("N");
    ASSERT_TRUE(s.CarregarDadosDeclaracao(false).Ok());
    EXPECT_EQ(T(s.FResultadoConjuge.FRCTotalRendimentos), T(R("8.000,00")));
}

// Every attribute of every section set to a value of its own comes back from a read and a
// write unchanged.
TEST_F(TSimulacaoTest, TodosOsCamposDasSecoesVoltam)
{
    TSimulacaoAnaliseCaixa origem(exercicio, CPF);
    // An empty simulation is enough, because every attribute is written even when it is zero or
    // false.
    const std::string escrito = origem.RetornarXml().toStdString();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(escrito.c_str()));
    // The sections whose attributes are numbers and flags. The parameters and the lists stay out,
    // as they hold texts and items.
    const char* secoes[] = {"resultadoSimulacao", "rendTributavel",    "resAtivRural",
                            "rendIsentos",        "rendTribExclusiva", "rendTribExigSusp",
                            "resConjuge",         "varPatrimonial",    "impostosPagos",
                            "pagamentos",         "rendimentos",       "deducoes",
                            "calculoImposto",     "outrasInformacoes"};
    int n = 0;
    for (const char* nome : secoes) {
        pugi::xml_node no = doc.document_element().child(nome);
        ASSERT_TRUE(no) << nome;
        for (pugi::xml_attribute a : no.attributes()) {
            // The counter runs on across the sections, so no two numbers are alike and two fields
            // exchanged on reading or writing would be noticed.
            ++n;
            const std::string v = a.value();
            // A flag is recognised by its text "false" and turned to true. The numbers alternate
            // in sign, as in -1,25 then 2,25, so signs and decimals are tested too.
            if (v == "false")
                a.set_value("true");
            else
                a.set_value((std::string(n % 2 ? "-" : "") + std::to_string(n) + ",25").c_str());
        }
    }
    std::ostringstream alterado;
    doc.save(alterado, "", pugi::format_raw);
    TSimulacaoAnaliseCaixa lida(exercicio, CPF);
    ASSERT_TRUE(lida.LerXml(QByteArray::fromStdString(alterado.str())).Ok());
    pugi::xml_document volta;
    const std::string reescrito = lida.RetornarXml().toStdString();
    ASSERT_TRUE(volta.load_string(reescrito.c_str()));
    for (const char* nome : secoes) {
        SCOPED_TRACE(nome);
        const pugi::xml_node antes = doc.document_element().child(nome);
        // Attributes are found by name, so their order does not matter. One that was not written
        // back reads as an empty text and fails the comparison.
        const pugi::xml_node depois = volta.document_element().child(nome);
        for (pugi::xml_attribute a : antes.attributes())
            EXPECT_STREQ(depois.attribute(a.name()).value(), a.value()) << a.name();
    }
}

// One quota of the tax to pay: the tax program's division, truncated to the cent; nothing
// without quotas.
TEST(TResultadoSimulacao, ValorDaQuotaTruncadoNoCentavo)
{
    TResultadoSimulacao r;
    // 1.000,00, given in cents so that the expected quotas are whole numbers too.
    r.FImpostoAPagar = Valor::DeCentavos(100000);
    const struct
    {
        int quotas;
        qint64 centavos;
    } casos[] = {{1, 100000}, {3, 33333}, {7, 14285}, {8, 12500}, {0, 0}};
    // 1.000,00 / 7 = 142,857..., truncated to 142,85 where rounding would give 142,86. With zero
    // quotas the result is zero and no division takes place.
    for (const auto& c : casos) {
        r.FQtdQuotas = Valor::DeInteiro(c.quotas);
        EXPECT_EQ(r.ValorQuota(), Valor::DeCentavos(c.centavos)) << c.quotas;
    }
}
