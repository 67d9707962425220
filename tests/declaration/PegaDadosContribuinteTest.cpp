// A taxpayer's birth date and contacts read from the current declaration in the tax program's
// folder: the six fields, empty fields without a file, a failure for a damaged file.

#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/PegaDadosContribuinte.h>

#include <common/ArquivoConfiguracao.h>
#include <platform/ConfiguracoesMaquina.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <gtest/gtest.h>

namespace {

// Builds a small stand-alone tax-program folder under a temporary root and asks
// PegaDadosContribuinte for one taxpayer's data. The fixture points the saved paths, the search
// roots and the configured program folder at that root before a test runs; a test that needs a
// declaration then writes one with Declaracao. CABECALHO leaves its root element open, so the
// caller adds the closing tag, or omits it to damage the file.
const QByteArray CABECALHO =
    "<classe xmlns=\"http://www.receita.fazenda.gov.br/declaracao\" "
    "classeJava=\"serpro.ppgd.irpf.DeclaracaoIRPF\" dataHoraSalvamento=\"01/03/2025 10:00:00\">";

class PegaDadosContribuinteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared here and again in TearDown, so a path saved by one test does not reach the next.
        LimparPathsSalvos();
        // The search root is a new folder without the program in it; the program sits under
        // ProgramasRFB, which the setting below names.
        servicos.Instalar(std::make_shared<TRaizesBuscaIrpf>(
            TRaizesBuscaIrpf{{raiz.CriarPasta(QStringLiteral("disco"))}}));
        ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE/Tarvel/TvFiscor"),
                                      QStringLiteral("PastaProgramasRFB"),
                                      raiz.Em(QStringLiteral("ProgramasRFB")));
        // The index of declarations stays empty, yet the first test still expects its declaration
        // to be found.
        raiz.CriarArquivo(QStringLiteral("ProgramasRFB/IRPF2025/IRPF2025.exe"), "MZ");
        raiz.CriarArquivo(QStringLiteral("ProgramasRFB/IRPF2025/aplicacao/Dados/"
                                         "iddeclaracoes.xml"),
                          "<declaracoes/>");
    }
    void TearDown() override { LimparPathsSalvos(); }
    void Declaracao(const QString& cpf, const QByteArray& conteudo)
    {
        // The CPF names both the folder and the file: 52998224725/52998224725-0000000000.xml under
        // Dados.
        raiz.CriarArquivo(QStringLiteral("ProgramasRFB/IRPF2025/aplicacao/Dados/") + cpf
                              + QLatin1Char('/') + cpf + QStringLiteral("-0000000000.xml"),
                          conteudo);
    }
    // The exercise worked on, outside preparation mode.
    const TAnoTrabalho T{QStringLiteral("2025"), false};
    TRaizTemporaria raiz;
    TServicosTeste servicos;
};

TEST_F(PegaDadosContribuinteTest, SeisCamposDaDeclaracao)
{
    Declaracao(QStringLiteral("52998224725"),
               CABECALHO
                   + "<contribuinte dataNascimento=\"10/05/1980\" "
                     "email=\"titular@exemplo.com.br\" telefone=\"33334444\" "
                     "celular=\"987654321\" ddd=\"61\" dddCelular=\"62\"/></classe>");
    const auto r = PegaDadosContribuinte(T, QStringLiteral("52998224725"));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // The values are positional, with the two area codes last: 61 from "ddd", then 62 from
    // "dddCelular".
    const TRetornosContribuinte esperado{
        QStringLiteral("10/05/1980"), QStringLiteral("titular@exemplo.com.br"),
        QStringLiteral("33334444"),   QStringLiteral("987654321"),
        QStringLiteral("61"),         QStringLiteral("62")};
    EXPECT_TRUE(r.Valor() == esperado) << r.Valor().Email.toStdString();
}

TEST_F(PegaDadosContribuinteTest, SemArquivoDevolveCamposVazios)
{
    // A CPF with no folder, an empty one and one holding path characters give success with empty
    // fields, not an error.
    for (const char* cpf : {"11144477735", "", "../x"}) {
        SCOPED_TRACE(cpf);
        const auto r = PegaDadosContribuinte(T, QString::fromUtf8(cpf));
        ASSERT_TRUE(r.Ok());
        EXPECT_TRUE(r.Valor() == TRetornosContribuinte{});
    }
}

TEST_F(PegaDadosContribuinteTest, ArquivoDanificadoFalha)
{
    // The text stops inside an attribute, so neither element is closed.
    Declaracao(QStringLiteral("52998224725"), CABECALHO + "<contribuinte email=");
    const auto r = PegaDadosContribuinte(T, QStringLiteral("52998224725"));
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("52998224725"))) << r.Erro().toStdString();
}

}   // namespace
