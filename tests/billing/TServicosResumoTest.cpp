// The cash analysis and the fee record reaching the registry's summaries once the services are
// installed: the dashboard row, the per-taxpayer figures and the recalculation of the analysis.

#include "BaseFaturamento.h"

#include <billing/honorarios/THonorario.h>
#include <billing/resumo/TServicosResumo.h>
#include <common/Documentos.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TIdentificador.h>
#include <platform/CaminhoArquivo.h>
#include <registry/TCargaContribuintesRFB.h>
#include <registry/TContribuinte.h>
#include <registry/TResumosDashboard.h>

namespace {

const QString CPF = QStringLiteral("11144477735");

// SetUp builds a small tax program folder with one saved declaration, a price table and a
// registered taxpayer, then installs TServicosResumo. The tests go through the registry's classes
// and check what reaches the summaries and the AnaliseCaixa table.
class TServicosResumoTest : public BaseFaturamento
{
protected:
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        // Saved folders are cleared before and after each test, so a path recorded by one test
        // cannot answer for another.
        LimparPathsSalvos();
        DefinirModoExibir(false);
        servicos.Instalar(std::make_shared<TRaizesBuscaIrpf>(
            TRaizesBuscaIrpf{{raiz.CriarPasta(QStringLiteral("disco"))}}));
        const QString programa = raiz.CriarPasta(QStringLiteral("IRPF2025"));
        // The taxpayer's folder must exist before SalvarXML writes the declaration into it further
        // down.
        raiz.CriarPasta(QStringLiteral("IRPF2025/aplicacao/dados/") + CPF);
        raiz.CriarArquivo(QStringLiteral("IRPF2025/irpf.jar"), "");
        GravarDiretorioIRPF(QStringLiteral("IRPF2025"), programa);

        // Only a salary of 30.000,00: the balance is the salary.
        TDeclaracao d;
        d.DefinirDataHoraSalvamento(QStringLiteral("01/04/2025 10:00:00"));
        d.Identificador().Fcpf = CPF;
        d.Identificador().Fexercicio = QStringLiteral("2025");
        d.Identificador().FtipoDeclaracao = QStringLiteral("0");
        d.Identificador().Fnome = QStringLiteral("ANA DE TESTE");
        auto& fontes = d.RendimentosPJ().ColecaoRendPJTitular();
        auto& fonte = fontes.Add();
        fonte.FNIFontePagadora = QStringLiteral("11222333000181");
        fonte.FNomeFontePagadora = QStringLiteral("Empresa");
        fonte.FRendRecebidoPJ = QStringLiteral("30.000,00");
        // The collection's total is filled by hand and has to agree with the single source added
        // above.
        fontes.FTotaisRendRecebidoPJ = QStringLiteral("30.000,00");
        auto& bem = d.Bens().Add();
        bem.FGrupo = QStringLiteral("01");
        // The asset is worth zero in both years, so it does not move the balance and the salary
        // alone makes up the 30.000,00.
        bem.FValorExercicioAnterior = QStringLiteral("0,00");
        bem.FValorExercicioAtual = QStringLiteral("0,00");
        const ResultadoSimples s =
            d.SalvarXML(raiz.Em(QStringLiteral("IRPF2025/aplicacao/dados/") + CPF + u'/' + CPF
                                + QStringLiteral("-0000000000.xml")));
        ASSERT_TRUE(s.Ok()) << s.Erro().toStdString();

        CriarTabelaA(4, QStringLiteral("ValorDeclaracaoBens, ValorMinimo, ValorHora"),
                     QStringLiteral("8, 150, 50"));
        // Kept for the queries on AnaliseCaixa, which identifies the taxpayer by id and not by
        // CPF.
        id = Contribuinte(CPF, QStringLiteral("Ana"), 4);
        // The service asks for the exercise through a lambda that holds this fixture, so it must
        // not be used after the fixture is gone.
        servicos.Instalar<IServicosResumo>(
            std::make_shared<TServicosResumo>([this] { return ex; }));
    }
    void TearDown() override
    {
        LimparPathsSalvos();
        BaseFaturamento::TearDown();
    }
    // Stores an unpaid fee of 1.339,50 for base year 2024 under price table 4. A failed ASSERT
    // here leaves this helper but not the calling test, which then fails on its own checks.
    void Honorario()
    {
        THonorario h;
        h.Cpf = CPF;
        h.Nome = QStringLiteral("Ana");
        h.Data = QDate(2025, 6, 10);
        h.Hora = QTime(9, 30);
        h.ValorHonorario = Valor::Fixo("1339.5");
        h.DataVencimento = QDate(2025, 7, 1);
        h.PrecogrupoContribId = 4;
        h.AnoBase = QStringLiteral("2024");
        ASSERT_TRUE(h.Incluir(ex).Ok());
    }
    // The fees' exercise with the tax program's locator, as the registry is given it.
    TExercicio ComPrograma() const { return ex.ComLocalizadorIrpf(&PastaProgramaIrpf); }
    int id = 0;
};

TEST_F(TServicosResumoTest, RefrescoGravaOSaldoNoResumoSemGravarAAnalise)
{
    // The call names the exercise, 2025, while the analysis is filed under the base year, 2024.
    const ResultadoSimples r =
        TResumosDashboard::GravarTotializadorIRPF(ComPrograma(), CPF, 1, QStringLiteral("2025"));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(Ler(QStringLiteral("SELECT SaldoCaixa || '|' || Situacao FROM ResumoDeclaracao "
                                 "WHERE CPF = ? AND Ano = '2025'"),
                  {CPF})
                  .toString(),
              QStringLiteral("30000.0|Positivo"));
    // The dashboard's refresh computes without storing the analysis.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM AnaliseCaixa")), 0);
}

TEST_F(TServicosResumoTest, DadosDoContribuinteComAnaliseEHonorario)
{
    Honorario();
    TVariosRetornos r;
    TResumosDashboard::DadosContribuinte(ComPrograma(), CPF, true, r);
    EXPECT_EQ(r.SaldoCaixa.trimmed(), QStringLiteral("30.000,00"));
    // The balance is padded to 15 characters: "30.000,00" has nine, so six are spaces. The texts
    // are trimmed before the other comparisons for the same reason.
    EXPECT_EQ(r.SaldoCaixa.size(), 15);
    // The average is per month: 30.000,00 / 12 = 2.500,00.
    EXPECT_EQ(r.Media.trimmed(), QStringLiteral("2.500,00"));
    EXPECT_EQ(r.Situacao, QStringLiteral("Positivo"));
    EXPECT_EQ(r.BensDireitoAtual, QStringLiteral("0"));
    EXPECT_EQ(r.HonEmissao, QStringLiteral("10/06/2025"));
    EXPECT_EQ(r.HonValor.trimmed(), QStringLiteral("1.339,50"));
    EXPECT_EQ(r.HonVencimento, QStringLiteral("01/07/2025"));
    // The fee has no payment yet, so its date stays empty.
    EXPECT_EQ(r.HonDataPagamento, QString());
    // With the analysis switch on, the current year's result is stored.
    EXPECT_EQ(Ler(QStringLiteral("SELECT ResultSaldoCaixa FROM AnaliseCaixa WHERE "
                                 "ContribuinteId = ? AND AnoBase = '2024'"),
                  {id})
                  .toDouble(),
              30000.0);
}

TEST_F(TServicosResumoTest, HonorarioSoComPrecoDoAno)
{
    // A second instance, asked directly, shows the answer of the service itself before the
    // registry's figures are checked.
    TServicosResumo s([this] { return ex; });
    // No fee record exists yet, so the answer is empty although the price table is there.
    EXPECT_FALSE(s.Honorario(CPF, QStringLiteral("2024")).has_value());
    Honorario();
    EXPECT_TRUE(s.Honorario(CPF, QStringLiteral("2024")).has_value());
    // A table without prices for the record's year: no fee to show.
    Executar(QStringLiteral("DELETE FROM Preco"));
    EXPECT_FALSE(s.Honorario(CPF, QStringLiteral("2024")).has_value());
    TVariosRetornos r;
    // The missing price blanks the fee and nothing else: the balance is still worked out, here
    // with the analysis switch off.
    TResumosDashboard::DadosContribuinte(ComPrograma(), CPF, false, r);
    EXPECT_TRUE(r.HonValor.isEmpty());
    EXPECT_FALSE(r.SaldoCaixa.isEmpty());
}

TEST_F(TServicosResumoTest, RecalculoDoCadastroGravaAAnaliseDoAno)
{
    TContribuinte c(ComPrograma());
    // Starts from the registry's own class, so the row found below proves that the recalculation
    // reached the analysis and was stored, unlike the dashboard's refresh.
    c.AtualizaAnaliseAnoAtual(CPF);
    EXPECT_EQ(Ler(QStringLiteral("SELECT ResultSaldoCaixa || '|' || ResultSaldoNegativo FROM "
                                 "AnaliseCaixa WHERE ContribuinteId = ?"),
                  {id})
                  .toString(),
              QStringLiteral("30000.0|0"));
}

// A refresh pass over taxpayers who all name a spouse without a declaration: the data folder is
// listed once and the index read once for the whole pass, however many taxpayers (the index
// written in small letters, as some installations have it).
TEST_F(TServicosResumoTest, PassagemComConjugesAusentesListaAPastaELeOIndiceUmaVez)
{
    const QString dados = raiz.Em(QStringLiteral("IRPF2025/aplicacao/dados"));
    // The first CPF is the one from SetUp; its declaration is written again under the same file
    // name, this time with a spouse.
    const QStringList cpfs = {CPF, QStringLiteral("52998224725"), QStringLiteral("12345678909")};
    QByteArray indice = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes>";
    for (const QString& cpf : cpfs) {
        TDeclaracao d;
        d.DefinirDataHoraSalvamento(QStringLiteral("01/04/2025 10:00:00"));
        // The declaration and the index carry the CPF with punctuation, while the folder and file
        // names use the bare digits.
        d.Identificador().Fcpf = FormatarCpf(cpf);
        d.Identificador().Fexercicio = QStringLiteral("2025");
        d.Identificador().FtipoDeclaracao = QStringLiteral("0");
        d.Identificador().Fnome = QStringLiteral("CONTRIBUINTE ") + cpf;
        d.DadosContribuinte().FConjuge = QStringLiteral("1");
        // No folder or index entry is made for this CPF, so the search for the spouse comes up
        // empty for each of the three taxpayers.
        d.DadosContribuinte().FCPFConjuge = QStringLiteral("987.654.321-00");
        // mkpath also succeeds when the folder exists, as it does for the first CPF.
        QDir().mkpath(dados + u'/' + cpf);
        const ResultadoSimples g =
            d.SalvarXML(dados + u'/' + cpf + u'/' + cpf + QStringLiteral("-0000000000.xml"));
        ASSERT_TRUE(g.Ok()) << g.Erro().toStdString();
        indice += "<item cpf=\"" + FormatarCpf(cpf).toUtf8() + "\" nome=\"CONTRIBUINTE "
                  + cpf.toUtf8()
                  + "\" numReciboTransmitido=\"0000000000\" tipoDeclaracao=\"0\" "
                    "declaracaoRetificadora=\"0\"/>";
    }
    indice += "</declaracoes>";
    raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/dados/iddeclaracoes.xml"), indice);

    auto observador = std::make_shared<TObservadorLeituras>();
    int listagens = 0;
    int indices = 0;
    observador->AoListarPasta = [&](const QString& pasta) {
        // The prefix also matches the folders of the single taxpayers, so listing each of them
        // would raise the count beyond one. Folders elsewhere are ignored.
        if (pasta.startsWith(dados))
            ++listagens;
    };
    observador->AoLerIndice = [&](const QString&) { ++indices; };
    // Installed after the files are written and right before the pass, so the counters see nothing
    // of the preparation.
    servicos.Instalar(observador);
    const ResultadoSimples r = TCargaContribuintesRFB::CarregaContribuintesRFB(
        ComPrograma(), QStringLiteral("2025"), true, nullptr);
    // The observer's lambdas refer to local counters, so it is removed before the ASSERT below,
    // which would leave the test on failure and keep it installed with dead references.
    servicos.Instalar<TObservadorLeituras>(nullptr);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // Three summary rows prove that the pass handled every taxpayer; without this, a pass that
    // stopped early could also show the low counts below.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ResumoDeclaracao WHERE Ano = '2025'")),
              3);
    EXPECT_EQ(listagens, 1);
    EXPECT_EQ(indices, 1);
}

}   // namespace
