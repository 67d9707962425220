// The annual IRPF rules by base year: the shipped tables worked by hand, a year without rows
// refused, and the office's own files replacing or adding years, with their errors located.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <common/ModeloAno.h>
#include <common/TTabelaIrpf.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

Valor R(const char* texto)
{
    return Valor::DeTextoBR(QString::fromUtf8(texto)).value();
}

TRegrasIrpf Regras(int ano)
{
    const Resultado<TRegrasIrpf> r = TTabelaIrpf::Carregar(QString()).Valor().DoAnoBase(ano);
    EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
    return r.ValorOu(TRegrasIrpf());
}

const char* const CABECALHO_FAIXAS =
    "ano_base;exercicio;limite_inferior;limite_superior;aliquota;parcela_deduzir\n";
const char* const CABECALHO_LIMITES = "ano_base;exercicio;desconto_simplificado_limite;"
                                      "deducao_por_dependente;limite_instrucao_por_pessoa;"
                                      "deducao_empregado_domestico\n";

}   // namespace

// Tax of the table, to the cent as the tax program truncates it, for the same bases in four
// years: the brackets of Lei 13.149/2015 (2019), of Lei 14.663/2023 (2023), of Lei 14.848/2024
// (2024) and of Lei 15.191/2025 (2025).
TEST(TTabelaIrpf, ImpostoPorAnoBase)
{
    struct Caso
    {
        int ano;
        const char* base;
        const char* imposto;
    };
    const Caso casos[] = {
        // 25.000,00 x 7,5 % less the year's deduction; in 2024 it is below the exempt limit.
        {2024, "25.000,00", "0,00"},
        {2023, "25.000,00", "36,61"},
        {2019, "25.000,00", "161,42"},
        // 55.000,00 x 22,5 % = 12.375,00 less 8.054,97 / 7.942,17 / 7.758,32 / 7.633,51.
        {2025, "55.000,00", "4.320,03"},
        {2024, "55.000,00", "4.432,83"},
        {2023, "55.000,00", "4.616,68"},
        {2019, "55.000,00", "4.741,49"},
        // 100.000,00 x 27,5 % = 27.500,00 less 10.740,98.
        {2024, "100.000,00", "16.759,02"},
        // 30.000,00 x 7,5 % = 2.250,00 less 1.608,99 (2014), 1.687,43 (2015), 2.135,04 (2025).
        {2014, "30.000,00", "641,01"},
        {2015, "30.000,00", "562,57"},
        {2025, "30.000,00", "114,96"},
        // The last cent of an exempt bracket and the first one taxed: 26.963,21 x 7,5 % =
        // 2.022,24075, truncated to the deduction itself.
        {2024, "26.963,20", "0,00"},
        {2024, "26.963,21", "0,00"},
        {2025, "28.467,20", "0,00"},
        {2025, "28.467,21", "0,00"},
        // Half a cent and more is dropped, never rounded up: 40.000,10 x 15 % = 6.000,015,
        // 30.000,20 x 7,5 % = 2.250,015, 50.000,20 x 22,5 % = 11.250,045, 100.001,00 x 27,5 % =
        // 27.500,275 and 60.000,03 x 27,5 % = 16.500,00825.
        {2019, "40.000,10", "1.742,44"},
        {2019, "30.000,20", "536,43"},
        {2019, "50.000,20", "3.616,53"},
        {2019, "100.001,00", "17.067,95"},
        {2025, "60.000,03", "5.646,22"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.ano) + " " + c.base);
        EXPECT_EQ(Regras(c.ano).ImpostoDevido(R(c.base)), R(c.imposto));
    }
}

TEST(TTabelaIrpf, LimitesPorAnoBase)
{
    struct Caso
    {
        int ano;
        const char* desconto;
        const char* dependente;
        const char* instrucao;
        bool domestico;
    };
    const Caso casos[] = {
        {2014, "15.880,89", "2.156,52", "3.375,83", true},
        {2018, "16.754,34", "2.275,08", "3.561,50", true},
        {2019, "16.754,34", "2.275,08", "3.561,50", false},
        {2024, "16.754,34", "2.275,08", "3.561,50", false},
        {2025, "16.754,34", "2.275,08", "3.561,50", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ano);
        const TRegrasIrpf r = Regras(c.ano);
        EXPECT_EQ(r.AnoBase, c.ano);
        EXPECT_EQ(r.DescontoSimplificadoLimite, R(c.desconto));
        EXPECT_EQ(r.DeducaoPorDependente, R(c.dependente));
        EXPECT_EQ(r.LimiteInstrucao, R(c.instrucao));
        EXPECT_EQ(r.DeducaoEmpregadoDomestico, c.domestico);
    }
}

TEST(TTabelaIrpf, AnoSemLinhasERecusado)
{
    const TTabelaIrpf tabela = TTabelaIrpf::Carregar(QString()).Valor();
    for (int ano : {2026, 2013}) {
        const Resultado<TRegrasIrpf> r = tabela.DoAnoBase(ano);
        ASSERT_FALSE(r.Ok());
        EXPECT_EQ(r.Erro(),
                  QStringLiteral("Tabela do imposto de renda do ano-calendário %1 não disponível.")
                      .arg(ano));
    }
}

// The office adds 2026 and changes 2024's limits in its year's Dados folder; the other years
// stay shipped.
TEST(TTabelaIrpf, ArquivosDoEscritorioSobrepoemEAcrescentam)
{
    TRaizTemporaria raiz;
    const QString dados =
        QDir(DIR_Exercicio(QStringLiteral("2026"))).filePath(QStringLiteral("Dados"));
    ASSERT_TRUE(QDir().mkpath(dados));
    const auto gravar = [&](const QString& nome, const QByteArray& texto) {
        QFile f(QDir(dados).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    gravar(TTabelaIrpf::ARQUIVO_FAIXAS, QByteArray(CABECALHO_FAIXAS)
                                            + "2026;2027;0,00;30000,00;0;0,00\r\n"
                                              "2026;2027;30000,01;;10;3000,00\r\n");
    gravar(TTabelaIrpf::ARQUIVO_LIMITES, QByteArray(CABECALHO_LIMITES)
                                             + "2026;2027;17000,00;2300,00;3600,00;nao\r\n"
                                               "2024;2025;16000,00;2275,08;3561,50;Sim\r\n");
    const Resultado<TTabelaIrpf> tabela = TTabelaIrpf::Carregar(dados);
    ASSERT_TRUE(tabela.Ok()) << tabela.Erro().toStdString();
    const TRegrasIrpf novo = tabela.Valor().DoAnoBase(2026).Valor();
    // 40.000,00 x 10 % - 3.000,00.
    EXPECT_EQ(novo.ImpostoDevido(R("40.000,00")), R("1.000,00"));
    EXPECT_EQ(novo.ImpostoDevido(R("30.000,00")), Valor());
    EXPECT_EQ(novo.DeducaoPorDependente, R("2.300,00"));
    const TRegrasIrpf mudado = tabela.Valor().DoAnoBase(2024).Valor();
    EXPECT_EQ(mudado.DescontoSimplificadoLimite, R("16.000,00"));
    EXPECT_TRUE(mudado.DeducaoEmpregadoDomestico);
    EXPECT_EQ(mudado.ImpostoDevido(R("55.000,00")), R("4.432,83"));   // shipped brackets
    EXPECT_EQ(tabela.Valor().DoAnoBase(2019).Valor().ImpostoDevido(R("55.000,00")), R("4.741,49"));
    EXPECT_EQ(tabela.Valor().DoAnoBase(2025).Valor().ImpostoDevido(R("55.000,00")), R("4.320,03"));
    EXPECT_TRUE(TTabelaIrpf::RegrasDoAnoBase(dados, 2026).Ok());

    // The declaration's folder: without the start-up's setting, the Dados folder of the version's
    // exercise (which has no 2026 rows); the setting wins over the process model's year.
    EXPECT_EQ(PastaTabelasIrpf(),
              QDir(DIR_Exercicio(QStringLiteral("2025"))).filePath(QStringLiteral("Dados")));
    EXPECT_FALSE(TTabelaIrpf::RegrasDoAnoBase(PastaTabelasIrpf(), 2026).Ok());
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2024")).Ok());
    {
        TServicosTeste servicos;
        servicos.Instalar(std::make_shared<TPastaTabelasIrpf>(TPastaTabelasIrpf{dados}));
        EXPECT_EQ(PastaTabelasIrpf(), dados);
        EXPECT_TRUE(TTabelaIrpf::RegrasDoAnoBase(PastaTabelasIrpf(), 2026).Ok());
    }
    AtualizaPlataformaRefs(QStringLiteral("2025"));
}

TEST(TTabelaIrpf, ErrosDoArquivoDizemOnde)
{
    struct Caso
    {
        const char* nome;
        const char* faixas;
        const char* limites;
        const char* erro;
    };
    const Caso casos[] = {
        {"campos a menos", "2025;2026;0,00;;0\n", "",
         "irpf-tabela-anual.csv, linha 2: são esperados 6 campos separados por \";\"."},
        {"ano", "25;26;0,00;;0;0,00\n", "",
         "irpf-tabela-anual.csv, linha 2: o ano-calendário \"25\" não é um ano."},
        {"exercício", "2025;2025;0,00;;0;0,00\n", "",
         "linha 2: o exercício \"2025\" não é o ano seguinte ao ano-calendário 2025."},
        {"valor", "2025;2026;0,00;abc;0;0,00\n2025;2026;1,00;;10;0,00\n", "",
         "linha 2: \"abc\" não é um valor válido."},
        {"alíquota", "2025;2026;0,00;;150;0,00\n", "",
         "linha 2: a alíquota \"150\" não está entre 0 e 100."},
        {"faixas sem fim", "2025;2026;0,00;100,00;0;0,00\n", "",
         "as faixas do ano-calendário 2025 devem começar em 0,00"},
        {"faixas sobrepostas", "2025;2026;0,00;100,00;0;0,00\n2025;2026;50,00;;10;5,00\n", "",
         "as faixas do ano-calendário 2025 devem começar em 0,00"},
        {"doméstico", "", "2025;2026;1,00;1,00;1,00;talvez\n",
         "irpf-limites-anuais.csv, linha 2: \"talvez\" não é \"sim\" nem \"nao\"."},
        {"limites repetidos", "", "2025;2026;1,00;1,00;1,00;nao\n\n2025;2026;1,00;1,00;1,00;nao\n",
         "linha 4: o ano-calendário 2025 aparece mais de uma vez."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Resultado<TTabelaIrpf> t = TTabelaIrpf::DeTextos(
            QString::fromUtf8(CABECALHO_FAIXAS) + QString::fromUtf8(c.faixas),
            QString::fromUtf8(CABECALHO_LIMITES) + QString::fromUtf8(c.limites),
            QStringLiteral("/escritorio/Dados"));
        ASSERT_FALSE(t.Ok());
        EXPECT_TRUE(t.Erro().startsWith(QStringLiteral("Tabela do imposto de renda em ")))
            << t.Erro().toStdString();
        EXPECT_TRUE(t.Erro().contains(QString::fromUtf8(c.erro))) << t.Erro().toStdString();
    }
    // A year with brackets and no limits, or limits and no brackets, is not available.
    const Resultado<TTabelaIrpf> parcial = TTabelaIrpf::DeTextos(
        QString::fromUtf8(CABECALHO_FAIXAS) + QStringLiteral("2025;2026;0,00;;0;0,00\n"),
        QString::fromUtf8(CABECALHO_LIMITES) + QStringLiteral("2026;2027;1,00;1,00;1,00;nao\n"),
        QStringLiteral("/escritorio/Dados"));
    ASSERT_TRUE(parcial.Ok()) << parcial.Erro().toStdString();
    EXPECT_FALSE(parcial.Valor().DoAnoBase(2025).Ok());
    EXPECT_FALSE(parcial.Valor().DoAnoBase(2026).Ok());
}
