// Unification of a spouse's declaration into the holder's and separation of a dependant: every
// item taken over kept whole, the summary worked out again, both documents saved and loaded
// again, and either document freed first.

#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TAlimentandos.h>
#include <declaration/cadastro/TDadosConjuge.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/ganhocapital/TGanhoCapital.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TDoacoesEleitorais.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDividas.h>
#include <declaration/rendimentos/TColecaoRendAcm.h>
#include <declaration/rendimentos/TColecaoRendPJ.h>
#include <declaration/rendimentos/TColecaoRendPJES.h>
#include <declaration/rendimentos/TQuadroAuxiliarM1.h>
#include <declaration/rendimentos/TRendAcm.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/rendimentos/TRendPF.h>
#include <declaration/rendimentos/TRendPFDependentes.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendPJES.h>
#include <declaration/rendimentos/TRendTribExclusiva.h>
#include <declaration/resumo/TResumo.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const QString DADOS = QStringLiteral(FISCOR_TEST_DATA "/calculo/");
const QString CONJUGE = QStringLiteral("987.654.321-00");
const QString ANA = QStringLiteral("529.982.247-25");
const QString PEDRO = QStringLiteral("123.456.789-09");

// A declaration of the tests' folder; the files say exercise 2025, the figures worked by hand
// below are of the table of base years 2016 to 2022 unless an exercise is given.
std::unique_ptr<TDeclaracao> Carregar(const char* nome, const char* exercicio = "2021")
{
    auto d = std::make_unique<TDeclaracao>();
    EXPECT_EQ(d->CarregarXml(DADOS + QString::fromUtf8(nome)), 0) << nome;
    d->Identificador().Fexercicio = QString::fromUtf8(exercicio);
    return d;
}

// A new declaration of an exercise.
void Exercicio(TDeclaracao& d, const char* exercicio = "2021")
{
    d.Identificador().Fexercicio = QString::fromUtf8(exercicio);
}

QString Xml(const TMOBase& o)
{
    return o.RetornarXml("item");
}

// Saves the declaration, loads the file again and checks it writes the same text.
void SalvaECarregaDeNovo(const TDeclaracao& d, const QString& arquivo)
{
    const ResultadoSimples salvo = d.SalvarXML(arquivo);
    ASSERT_TRUE(salvo.Ok()) << salvo.Erro().toStdString();
    TDeclaracao lida;
    ASSERT_EQ(lida.CarregarXml(arquivo), 0) << lida.ErroCarga().toStdString();
    EXPECT_EQ(lida.GerarXml().ValorOu(QByteArray()), d.GerarXml().ValorOu(QByteArray()));
}

// The last n items of the merged collection are the other's, whole, in order.
template <class TCol>
void ItensIguaisNoFim(const TCol& unida, const TCol& outra, const char* nome)
{
    SCOPED_TRACE(nome);
    ASSERT_GE(unida.Count(), outra.Count());
    const int inicio = unida.Count() - outra.Count();
    for (int i = 0; i < outra.Count(); ++i)
        EXPECT_EQ(Xml(unida.Items(inicio + i)), Xml(outra.Items(i))) << i;
}

}   // namespace

TEST(TDeclaracaoUnificacao, ConjugeUnificadoNoTitular)
{
    TRaizTemporaria raiz;
    auto titular = Carregar("holder.xml");
    auto conjuge = Carregar("spouse.xml");
    const int dependentes = titular->Dependentes().Count();
    const int pjDep = titular->RendimentosPJ().FColecaoRendPJDependentes.Count();
    const int pagamentos = titular->Pagamentos().Count();
    const int poupanca = titular->RendIsentos().FPoupancaQuadroAuxiliar.Count();

    const auto unidas = titular->UnificarDeclaracao(*conjuge, "11");
    ASSERT_TRUE(unidas.Ok()) << unidas.Erro().toStdString();
    const std::vector<ESecao>& naoUnidas = unidas.Valor();

    // The sections that are not merged and that the spouse fills are reported.
    for (ESecao s : {ESecao::RendaVariavel, ESecao::FundoInvestimento, ESecao::GanhoCapital,
                     ESecao::MoedaEstrangeira, ESecao::AtividadeRural, ESecao::DoacoesECA})
        EXPECT_NE(std::find(naoUnidas.begin(), naoUnidas.end(), s), naoUnidas.end())
            << static_cast<int>(s);

    // The spouse is a dependant, followed by the spouse's own dependants, whole.
    const TDependentes& deps = titular->Dependentes();
    ASSERT_EQ(deps.Count(), dependentes + 2);
    const TDependente& novo = deps.Items(dependentes);
    EXPECT_EQ(novo.FCodigo, QStringLiteral("11"));
    EXPECT_EQ(novo.FCpf, CONJUGE);
    EXPECT_EQ(novo.FNome, QStringLiteral("MARIA CONJUGE"));
    EXPECT_EQ(novo.FDataNascimento, QStringLiteral("20/07/1982"));
    EXPECT_TRUE(Xml(deps.Items(dependentes + 1)).contains(QStringLiteral("atributoNovo=\"D\"")));
    ItensIguaisNoFim(deps, conjuge->Dependentes(), "dependentes");
    ItensIguaisNoFim(titular->Alimentandos(), conjuge->Alimentandos(), "alimentandos");
    ItensIguaisNoFim(titular->Bens(), conjuge->Bens(), "bens");
    ItensIguaisNoFim(titular->Dividas(), conjuge->Dividas(), "dividas");
    ItensIguaisNoFim(titular->Doacoes(), conjuge->Doacoes(), "doacoes");
    ItensIguaisNoFim(titular->DoacoesEleitorais(), conjuge->DoacoesEleitorais(), "eleitorais");
    ItensIguaisNoFim(titular->RendAcm().FColecaoRendAcmDependentes,
                     conjuge->RendAcm().FColecaoRendAcmDependentes, "acumulados");

    // Company income of the spouse as a dependant's, tagged with the spouse's CPF.
    const TColecaoRendPJ& pj = titular->RendimentosPJ().FColecaoRendPJDependentes;
    const TColecaoRendPJ& pjConjuge = conjuge->RendimentosPJ().FColecaoRendPJTitular;
    ASSERT_EQ(pj.Count(), pjDep + pjConjuge.Count()
                              + conjuge->RendimentosPJ().FColecaoRendPJDependentes.Count());
    for (int i = 0; i < pjConjuge.Count(); ++i) {
        const TRendPJItem& n = pj.Items(pjDep + i);
        const TRendPJItem& o = pjConjuge.Items(i);
        EXPECT_EQ(n.FCpfDependente, CONJUGE);
        EXPECT_EQ(n.FNomeDependente, QStringLiteral("MARIA CONJUGE"));
        EXPECT_EQ(n.FRendRecebidoPJ, o.FRendRecebidoPJ);
        EXPECT_EQ(n.FIRRFDecimoTerceiro, o.FIRRFDecimoTerceiro);
        EXPECT_EQ(n.FNomeFontePagadora, o.FNomeFontePagadora);
    }

    // Payments: whole, with the spouse's CPF; unknown attributes kept.
    const TPagamentos& pags = titular->Pagamentos();
    ASSERT_EQ(pags.Count(), pagamentos + conjuge->Pagamentos().Count());
    for (int i = 0; i < conjuge->Pagamentos().Count(); ++i) {
        TPagamento esperado = conjuge->Pagamentos().Items(i);
        esperado.FCpfDependente = CONJUGE;
        EXPECT_EQ(Xml(pags.Items(pagamentos + i)), Xml(esperado)) << i;
    }

    // Exempt detail tables merged, the spouse's own lines now a dependant's.
    const TQuadroAuxiliarM1& q = titular->RendIsentos().FPoupancaQuadroAuxiliar;
    ASSERT_EQ(q.Count(), poupanca + conjuge->RendIsentos().FPoupancaQuadroAuxiliar.Count());
    EXPECT_EQ(q.Items(poupanca).FTipo, QStringLiteral("Dependente"));
    EXPECT_EQ(q.Items(poupanca).FValor, QStringLiteral("350,25"));
    EXPECT_EQ(q.FTotais, QStringLiteral("700,50"));
    EXPECT_EQ(titular->RendIsentos().FPoupanca, QStringLiteral("700,50"));
    EXPECT_EQ(titular->RendIsentos().FJurosRra, QStringLiteral("24,68"));
    EXPECT_EQ(titular->RendTribExclusiva().FLei14754, QStringLiteral("5.000,00"));
    EXPECT_EQ(titular->Dividas().FTotalPgtoAnual, QStringLiteral("4.000,00"));

    // The spouse's individual income as a dependant's block, sharing the account block.
    const TRendPFDependentes& pf = titular->RendPFDep();
    bool achou = false;
    for (int i = 0; i < pf.Count(); ++i) {
        if (pf.Item(i).FCpf != CONJUGE)
            continue;
        achou = true;
        EXPECT_EQ(pf.Item(i).FRendPFDep.FTotalPessoaFisica,
                  conjuge->RendimentosPF().FTotalPessoaFisica);
        EXPECT_EQ(pf.Item(i).FRendPFDep.ContasAno(), conjuge->RendimentosPF().ContasAno());
    }
    EXPECT_TRUE(achou);

    // Spouse-data block with code "11".
    const TDadosConjuge& dc = titular->DadosConjuge();
    EXPECT_EQ(dc.FResultado, QStringLiteral("0,00"));
    EXPECT_EQ(dc.FImpRetidoFonte, QStringLiteral("0,00"));
    EXPECT_TRUE(dc.FDecEntregou.isEmpty());
    EXPECT_TRUE(dc.FCpfConjuge.isEmpty());

    // The summary: the spouse's added, the tax of the whole worked out again (worked by hand).
    const TResumoRendimentosTributaveisDeducoes& rt =
        titular->Resumo().FRendimentosTributaveisDeducoes;
    const TResumoCalculoImposto& ci = titular->Resumo().FCalculoImposto;
    struct Caso
    {
        const char* nome;
        const QString& valor;
        const char* esperado;
    };
    const Caso casos[] = {
        {"previdenciaOficial", rt.FPrevidenciaOficial, "9.800,00"},
        {"previdenciaFAPI", rt.FPrevidenciaFAPI, "1.700,00"},
        {"totalRendimentos", rt.FTotalRendimentos, "120.000,00"},
        {"totalDeducoes", rt.FTotalDeducoes, "23.181,66"},
        {"impostoRetidoFonteTitular", ci.FImpostoRetidoFonteTitular, "8.000,00"},
        {"impostoRetidoFonteDependentes", ci.FImpostoRetidoFonteDependentes, "3.100,00"},
        {"carneLeaoTitular", ci.FCarneLeaoTitular, "0,00"},
        {"carneLeaoDependentes", ci.FCarneLeaoDependentes, "200,00"},
        {"impostoComplementar", ci.FImpostoComplementar, "50,00"},
        {"baseCalculo", ci.FBaseCalculo, "95.000,00"},
        {"rendPJRecebidoDependentes", ci.FRendPJRecebidoDependentes, "40.000,00"},
        {"descontoSimplificado", ci.FDescontoSimplificado, "16.754,34"},
        // (120.000,00 - 2.275,08 - 23.181,66) x 27,5 % = 25.999,3965, truncated to 25.999,39,
        // less 10.432,32.
        {"imposto", ci.FImposto, "15.567,07"},
        {"impostoDevidoI", ci.FImpostoDevidoI, "15.557,07"},
        {"impostoDevidoII", ci.FImpostoDevidoII, "15.557,07"},
        {"impostoDevido", ci.FImpostoDevido, "15.557,07"},
        {"totalImpostoPago", ci.FTotalImpostoPago, "11.350,00"},
        {"saldoImpostoPagar", ci.FSaldoImpostoPagar, "4.207,07"},
        {"impostoRestituir", ci.FImpostoRestituir, "0,00"},
        {"bensDireitosExercicioAtual",
         titular->Resumo().FOutrasInformacoes.FBensDireitosExercicioAtual, "510.000,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.valor, QString::fromUtf8(c.esperado));
    }

    // The spouse's document freed first: the merged one still writes, saves and loads again.
    const QByteArray antes = titular->GerarXml().ValorOu(QByteArray());
    conjuge.reset();
    EXPECT_EQ(titular->GerarXml().ValorOu(QByteArray()), antes);
    SalvaECarregaDeNovo(*titular, raiz.Em(QStringLiteral("unificada.xml")));
}

// The tax of the whole by the table of the holder's base year; without it nothing is merged.
TEST(TDeclaracaoUnificacao, ImpostoPeloAnoBaseDoTitular)
{
    TRaizTemporaria raiz;
    struct Caso
    {
        const char* exercicio;
        const char* imposto;
    };
    // (120.000,00 - 2.275,08 - 23.181,66) x 27,5 % = 25.999,3965, truncated to 25.999,39, less
    // 10.432,32 (2016-2022), 10.740,98 (2024) or 10.853,78 (2025).
    const Caso casos[] = {{"2021", "15.567,07"}, {"2025", "15.258,41"}, {"2026", "15.145,61"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.exercicio);
        auto titular = Carregar("holder.xml", c.exercicio);
        auto conjuge = Carregar("spouse.xml", "2023");
        ASSERT_TRUE(titular->UnificarDeclaracao(*conjuge, "11").Ok());
        EXPECT_EQ(titular->Resumo().FCalculoImposto.FImposto, QString::fromUtf8(c.imposto));
    }
    auto titular = Carregar("holder.xml", "2027");
    auto conjuge = Carregar("spouse.xml");
    const QByteArray antes = titular->GerarXml().ValorOu(QByteArray());
    const auto r = titular->UnificarDeclaracao(*conjuge, "11");
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(),
              QStringLiteral("Tabela do imposto de renda do ano-calendário 2026 não disponível."));
    EXPECT_EQ(titular->GerarXml().ValorOu(QByteArray()), antes);
}

// The deductions from the tax of the whole go no further than the tax they reduce. Base year
// 2018: (30.000,00 - 2.275,08) x 7,5 % = 2.079,369, truncated to 2.079,36, less 1.713,58 =
// 365,78; the other's incentives and the domestic worker's 1.093,77 against it; 100,00 paid.
TEST(TDeclaracaoUnificacao, DeducoesDoImpostoNaoPassamDoImposto)
{
    struct Caso
    {
        const char* incentivo;
        const char* deducao;
        const char* devidoI;
        const char* domestico;
    };
    const Caso casos[] = {
        {"500,00", "365,78", "0,00", "0,00"},
        {"200,00", "200,00", "165,78", "165,78"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.incentivo);
        TDeclaracao titular;
        Exercicio(titular, "2019");
        TResumoCalculoImposto& ci = titular.Resumo().FCalculoImposto;
        titular.Resumo().FRendimentosTributaveisDeducoes.FTotalRendimentos =
            QStringLiteral("30.000,00");
        ci.FImpostoRetidoFonteTitular = QStringLiteral("100,00");
        ci.FTotalContribEmpregadoDomestico = QStringLiteral("1.093,77");
        TDeclaracao outra;
        outra.Resumo().FCalculoImposto.FDeducaoIncentivo = QString::fromUtf8(c.incentivo);
        ASSERT_TRUE(titular.UnificarDeclaracao(outra, "21").Ok());
        EXPECT_EQ(ci.FImposto, QStringLiteral("365,78"));
        EXPECT_EQ(ci.FDeducaoIncentivo, QString::fromUtf8(c.deducao));
        EXPECT_EQ(ci.FImpostoDevidoI, QString::fromUtf8(c.devidoI));
        EXPECT_EQ(ci.FTotalContribEmpregadoDomestico, QString::fromUtf8(c.domestico));
        EXPECT_EQ(ci.FImpostoDevidoII, QStringLiteral("0,00"));
        EXPECT_EQ(ci.FImpostoDevido, QStringLiteral("0,00"));
        EXPECT_EQ(ci.FImpostoRestituir, QStringLiteral("100,00"));
        EXPECT_EQ(ci.FSaldoImpostoPagar, QStringLiteral("0,00"));
    }
}

TEST(TDeclaracaoUnificacao, OutroCodigoSomaOsDadosDoConjugeEOTitularPodeSairPrimeiro)
{
    TRaizTemporaria raiz;
    auto titular = Carregar("holder.xml");
    auto conjuge = Carregar("spouse.xml");
    ASSERT_TRUE(titular->UnificarDeclaracao(*conjuge, "21").Ok());
    // -150,75 twice.
    EXPECT_EQ(titular->DadosConjuge().FResultado, QStringLiteral("-301,50"));
    EXPECT_TRUE(titular->DadosConjuge().FCpfConjuge.isEmpty());
    titular.reset();
    // The shared account block and every copied item still belong to the spouse's document.
    EXPECT_TRUE(conjuge->GerarXml().Ok());
    EXPECT_EQ(conjuge->Dependentes().Count(), 1);
}

TEST(TDeclaracaoSeparacao, DependenteSeparadoEmDeclaracaoPropria)
{
    TRaizTemporaria raiz;
    auto titular = Carregar("family.xml");
    auto nova = std::make_unique<TDeclaracao>();
    ASSERT_TRUE(
        nova->SeparacaoDeclaracaoNovaDependente(*titular, ANA, QStringLiteral("2023")).Ok());

    EXPECT_EQ(nova->Cpf(), ANA);
    EXPECT_EQ(nova->CpfSemPontuacao(), QStringLiteral("52998224725"));
    // Exactly Ana's items, as the holder's.
    const TColecaoRendPJ& pj = nova->RendimentosPJ().FColecaoRendPJTitular;
    ASSERT_EQ(pj.Count(), 1);
    EXPECT_EQ(pj.Items(0).FRendRecebidoPJ, QStringLiteral("5.000,00"));
    EXPECT_EQ(pj.FTotaisRendRecebidoPJ, QStringLiteral("5.000,00"));
    EXPECT_EQ(nova->RendimentosPJES().FColecaoRendPJESTitular.Count(), 1);
    ASSERT_EQ(nova->RendAcm().FColecaoRendAcmTitular.Count(), 1);
    EXPECT_EQ(nova->RendAcm().FColecaoRendAcmTitular.FTotaisRendRecebidos,
              QStringLiteral("5.000,00"));
    EXPECT_EQ(nova->RendimentosPF().FTotalPessoaFisica, QStringLiteral("200,00"));
    ASSERT_NE(nova->RendimentosPF().ContasAno(), nullptr);
    // Its own copy of the account block.
    EXPECT_NE(nova->RendimentosPF().ContasAno(),
              titular->RendPFDep().Item(0).FRendPFDep.ContasAno());
    ASSERT_EQ(nova->Pagamentos().Count(), 1);
    EXPECT_EQ(nova->Pagamentos().Items(0).FValorPago, QStringLiteral("100,00"));
    EXPECT_EQ(nova->Pagamentos().Items(0).FTipo, QStringLiteral("T"));
    const TQuadroAuxiliarM1& transf = nova->RendIsentos().FTransferenciasQuadroAuxiliar;
    ASSERT_EQ(transf.Count(), 1);
    EXPECT_EQ(transf.Items(0).FTipo, QStringLiteral("Titular"));
    EXPECT_EQ(nova->RendIsentos().FPoupancaQuadroAuxiliar.Count(), 0);
    // Ana's cumulative income is under the annual adjustment: taxable, not exclusive.
    EXPECT_EQ(nova->RendTribExclusiva().FRraTitular, QStringLiteral("0,00"));
    EXPECT_EQ(nova->Resumo().FRendimentosTributaveisDeducoes.FRendRecebidoPJTitular,
              QStringLiteral("5.000,00"));
    EXPECT_EQ(nova->Dependentes().Count(), 0);

    // The holder's declaration without Ana; Pedro's items stay.
    const int pagamentos = titular->Pagamentos().Count();
    ASSERT_TRUE(
        titular->SeparacaoDeclaracaoTitularRetiraDependente({ANA}, {QStringLiteral("ANA & FILHA")})
            .Ok());
    ASSERT_EQ(titular->Dependentes().Count(), 2);
    EXPECT_EQ(titular->Dependentes().Items(0).FCpf, PEDRO);
    const TColecaoRendPJ& pjDep = titular->RendimentosPJ().FColecaoRendPJDependentes;
    ASSERT_EQ(pjDep.Count(), 1);
    EXPECT_EQ(pjDep.Items(0).FCpfDependente, PEDRO);
    EXPECT_EQ(pjDep.FTotaisRendRecebidoPJ, QStringLiteral("3.000,00"));
    EXPECT_EQ(titular->RendimentosPJES().FColecaoRendPJESDependentes.Count(), 0);
    EXPECT_EQ(titular->RendAcm().FColecaoRendAcmDependentes.Count(), 0);
    EXPECT_EQ(titular->RendPFDep().Count(), 0);
    EXPECT_EQ(titular->Pagamentos().Count(), pagamentos - 1);
    EXPECT_EQ(titular->RendIsentos().FTransferenciasQuadroAuxiliar.Count(), 0);
    EXPECT_EQ(titular->RendTribExclusiva().FDecimoTerceiroDependentes, QStringLiteral("250,00"));
    EXPECT_EQ(titular->RendTribExclusiva().FRraDependentes, QStringLiteral("0,00"));
    EXPECT_EQ(titular->Resumo().FRendimentosTributaveisDeducoes.FDependentes,
              QStringLiteral("4.550,16"));

    // The holder's document freed first; both save and load again.
    SalvaECarregaDeNovo(*titular, raiz.Em(QStringLiteral("titular.xml")));
    titular.reset();
    SalvaECarregaDeNovo(*nova, raiz.Em(QStringLiteral("dependente.xml")));
}

// A cumulative income reaches the exclusive-taxation lines only when it is taxed exclusively;
// separating a dependant who has no income leaves the other dependants' lines as they were.
TEST(TDeclaracaoSeparacao, AcumuladoSoNaTributacaoExclusivaQuandoExclusivo)
{
    struct Caso
    {
        const char* opcao;
        const char* exclusivo;
    };
    for (const Caso& c : {Caso{"A", "0,00"}, Caso{"E", "5.000,00"}}) {
        SCOPED_TRACE(c.opcao);
        auto titular = Carregar("family.xml");
        TColecaoRendAcm& acm = titular->RendAcm().FColecaoRendAcmDependentes;
        ASSERT_EQ(acm.Count(), 1);
        acm.Items(0).FOpcaoTributacao = QString::fromLatin1(c.opcao);

        auto nova = std::make_unique<TDeclaracao>();
        ASSERT_TRUE(
            nova->SeparacaoDeclaracaoNovaDependente(*titular, ANA, QStringLiteral("2023")).Ok());
        EXPECT_EQ(nova->RendTribExclusiva().FRraTitular, QString::fromLatin1(c.exclusivo));

        ASSERT_TRUE(titular
                        ->SeparacaoDeclaracaoTitularRetiraDependente(
                            {PEDRO}, {QStringLiteral("PEDRO FILHO")})
                        .Ok());
        ASSERT_EQ(titular->RendAcm().FColecaoRendAcmDependentes.Count(), 1);
        EXPECT_EQ(titular->RendTribExclusiva().FRraDependentes, QString::fromLatin1(c.exclusivo));
    }
}

TEST(TDeclaracaoSeparacao, DependenteSemCpfSaiSozinhoPeloNome)
{
    TRaizTemporaria raiz;
    auto titular = Carregar("family.xml");
    const int pagamentos = titular->Pagamentos().Count();
    ASSERT_TRUE(titular
                    ->SeparacaoDeclaracaoTitularRetiraDependente({QStringLiteral("0")},
                                                                 {QStringLiteral("BEBE SEM CPF")})
                    .Ok());
    const TDependentes& deps = titular->Dependentes();
    ASSERT_EQ(deps.Count(), 2);
    EXPECT_EQ(deps.Items(0).FCpf, ANA);
    EXPECT_EQ(deps.Items(1).FCpf, PEDRO);
    EXPECT_EQ(titular->Pagamentos().Count(), pagamentos);
    EXPECT_EQ(titular->RendimentosPJ().FColecaoRendPJDependentes.Count(), 2);
}

TEST(TDeclaracaoUnificacao, OutraVaziaAcrescentaSoODependenteENadaASeAvisar)
{
    TDeclaracao titular;
    Exercicio(titular);
    const TDeclaracao outra;
    EXPECT_TRUE(titular.UnificarDeclaracao(outra, "21").ValorOu({ESecao::Resumo}).empty());
    EXPECT_EQ(titular.Dependentes().Count(), 1);
    // A declaration merged into itself takes its own items once.
    ASSERT_TRUE(titular.UnificarDeclaracao(titular, "21").Ok());
    EXPECT_EQ(titular.Dependentes().Count(), 3);
}

// The other holder's monthly income goes into the slot of its month, not of its place in the
// file: a sparse or shuffled list used to write two Marches and no February.
TEST(TDeclaracaoUnificacao, RendimentoMensalNoMesDaEntrada)
{
    TDeclaracao outra;
    const struct
    {
        const char* mes;
        const char* valor;
    } entradas[] = {{"2", "300,00"}, {"1", "200,00"}, {"11", "1.200,00"}};
    for (const auto& e : entradas) {
        TRendPFItem& item = outra.RendimentosPF().Add();
        item.FMes = QString::fromUtf8(e.mes);
        item.FPessoaFisica = QString::fromUtf8(e.valor);
    }
    TDeclaracao titular;
    Exercicio(titular);
    ASSERT_TRUE(titular.UnificarDeclaracao(outra, "11").Ok());
    ASSERT_EQ(titular.RendPFDep().Count(), 1);
    const TRendPFDep& bloco = titular.RendPFDep().Item(0).FRendPFDep;
    const char* esperado[TRendPFDep::MESES] = {"0,00", "200,00", "300,00", "0,00",
                                               "0,00", "0,00",   "0,00",   "0,00",
                                               "0,00", "0,00",   "0,00",   "1.200,00"};
    for (int m = 0; m < TRendPFDep::MESES; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(bloco.Item(m).FMes, QString::number(m));
        EXPECT_EQ(bloco.Item(m).FPessoaFisica, QString::fromUtf8(esperado[m]));
    }
    EXPECT_EQ(bloco.FTotalPessoaFisica, QStringLiteral("1.700,00"));
}

// A section that is not merged is reported only when it holds data: an attribute this build does
// not know, or an older year's class name, is not data.
TEST(TDeclaracaoUnificacao, SecaoSemDadosComAtributoDesconhecidoNaoEhAvisada)
{
    TRaizTemporaria raiz;
    TDeclaracao vazia;
    QByteArray texto = vazia.GerarXml().ValorOu(QByteArray());
    texto.replace("<gcap ", "<gcap campoFuturo=\"1\" ");
    texto.replace("tipoItens=\"serpro.ppgd.irpf.eca.EstatutoCriancaAdolescente\"",
                  "tipoItens=\"serpro.ppgd.irpf2019.eca.ItemECA\" outro=\"x\"");
    TDeclaracao outra;
    ASSERT_EQ(outra.CarregarXml(raiz.CriarArquivo(QStringLiteral("outra.xml"), texto)), 0);
    TDeclaracao titular;
    Exercicio(titular);
    EXPECT_TRUE(titular.UnificarDeclaracao(outra, "21").ValorOu({ESecao::Resumo}).empty());
    // With data, the section is reported.
    outra.GanhoCapital().BensMoveis().Add();
    const std::vector<ESecao> avisadas = titular.UnificarDeclaracao(outra, "21").ValorOu({});
    ASSERT_EQ(avisadas.size(), 1u);
    EXPECT_EQ(avisadas[0], ESecao::GanhoCapital);
}
