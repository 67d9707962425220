// The previous exercise's fee: the declaration found by its fixed name or through the tax
// program's index, priced with that year's old price list and taxpayer record, nothing written.

#include "BaseFaturamento.h"

#include <billing/calculo/IUnificacaoFaturamento.h>
#include <billing/calculo/TFaturamentoAnoAnterior.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <QDir>
#include <QDirIterator>

namespace {

const QString CPF = QStringLiteral("11144477735");

class TUnificacaoFixa final : public IUnificacaoFaturamento
{
public:
    int Simulacoes(const QString&) override { return 0; }
    bool TemUnificacao(const QString&) override { return tem; }
    bool tem = false;
};

class TFaturamentoAnoAnteriorTest : public BaseFaturamento
{
protected:
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        LimparPathsSalvos();
        servicos.Instalar(std::make_shared<TRaizesBuscaIrpf>(
            TRaizesBuscaIrpf{{raiz.CriarPasta(QStringLiteral("disco"))}}));
    }
    void TearDown() override
    {
        LimparPathsSalvos();
        AtualizaPlataformaRefs(QStringLiteral("2025"));
        BaseFaturamento::TearDown();
    }
    // The tax program of exercise `ano` and its data folder.
    QString Programa(const QString& ano)
    {
        const QString p = raiz.CriarPasta(QStringLiteral("IRPF") + ano);
        raiz.CriarArquivo(QStringLiteral("IRPF%1/IRPF%1.exe").arg(ano), "programa");
        GravarDiretorioIRPF(QStringLiteral("IRPF") + ano, p);
        return raiz.CriarPasta(QStringLiteral("IRPF%1/aplicacao/Dados/%2").arg(ano, CPF));
    }
    void Indice(const QString& ano, const QString& recibo)
    {
        raiz.CriarArquivo(QStringLiteral("IRPF%1/aplicacao/Dados/iddeclaracoes.xml").arg(ano),
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes>"
                          "<item cpf=\"111.444.777-35\" numReciboTransmitido=\""
                              + recibo.toUtf8()
                              + "\" declaracaoRetificadora=\"N\"/></declaracoes>");
    }
    void DadosAntigos(const QString& ano)
    {
        raiz.CriarArquivo(ano + QStringLiteral("/Dados/Preco.xml"),
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Fiscor><Precos "
                          "valorFontePagadoraTitular=\"10,00\" "
                          "valorFontePagadoraDependente=\"8,00\" valorDoacaoPagamento=\"5,00\" "
                          "valorDeclaracaoBens=\"3,00\" valorMinimo=\"150,00\"/></Fiscor>");
        raiz.CriarArquivo(ano + QStringLiteral("/Dados/Contribuinte.xml"),
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relacao><Contribuintes "
                          "TotalContribuintes=\"1\"><Contribuinte id=\"1\" cpf=\"11144477735\" "
                          "fatorSVM=\"0\" valorFixo=\"0,00\" descontoPorcentagem=\"10\" "
                          "descontoValor=\"0,00\" gerouEP=\"N\"/></Contribuintes></Relacao>");
    }
    QStringList Arquivos()
    {
        QStringList l;
        QDirIterator it(raiz.Caminho(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString a = it.next();
            // SQLite's own companions of an opened database are not our writing.
            if (!a.endsWith(QStringLiteral("-wal")) && !a.endsWith(QStringLiteral("-shm")))
                l << a;
        }
        l.sort();
        return l;
    }
    std::shared_ptr<TUnificacaoFixa> unificacao = std::make_shared<TUnificacaoFixa>();
};

TEST_F(TFaturamentoAnoAnteriorTest, TransmitidaPeloIndice)
{
    const QString pasta = Programa(QStringLiteral("2024"));
    Indice(QStringLiteral("2024"), QStringLiteral("1234567890"));
    SalvarDeclaracaoExemplo(pasta + u'/' + CPF + QStringLiteral("-1234567890.xml"));
    DadosAntigos(QStringLiteral("2024"));
    const QStringList antes = Arquivos();
    TFaturamentoAnoAnterior f(CPF, unificacao);
    EXPECT_EQ(f.Titulo(), QStringLiteral("Recibo de Honorário de 2024"));
    f.Calcular();
    EXPECT_FALSE(f.Vazia());
    EXPECT_EQ(f.TextoTotal(), QStringLiteral("215,10"));
    EXPECT_EQ(f.Celula(1, 1), QStringLiteral("3"));
    EXPECT_EQ(f.Celula(1, 0), QStringLiteral("Fontes pagadoras - Titular"));
    EXPECT_EQ(f.Celula(11, 1), QStringLiteral("0"));
    EXPECT_EQ(f.Celula(14, 2), QStringLiteral("150,00"));
    EXPECT_EQ(f.Celula(17, 3), QStringLiteral("23,90"));
    EXPECT_EQ(f.Celula(0, 3), QStringLiteral("Sub-total"));
    EXPECT_EQ(Arquivos(), antes);   // nothing written
    unificacao->tem = true;
    f.Calcular();
    EXPECT_EQ(f.Celula(11, 1), QStringLiteral("1"));
}

TEST_F(TFaturamentoAnoAnteriorTest, SemArquivoFicaVazio)
{
    Programa(QStringLiteral("2024"));
    TFaturamentoAnoAnterior f(CPF, unificacao);
    f.Calcular();
    EXPECT_TRUE(f.Vazia());
    EXPECT_EQ(f.TextoTotal(), QStringLiteral("0,00"));
    EXPECT_TRUE(f.Celula(1, 1).isEmpty());
}

TEST_F(TFaturamentoAnoAnteriorTest, ModeloAntigoProcuraOCpfPontoXml)
{
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2020")).Ok());
    const QString pasta = Programa(QStringLiteral("2019"));
    const QString arquivo = pasta + u'/' + CPF + QStringLiteral(".xml");
    SalvarDeclaracaoExemplo(arquivo);
    TFaturamentoAnoAnterior f(CPF, unificacao);
    EXPECT_EQ(QDir::cleanPath(f.ArquivoDeclaracao()), QDir::cleanPath(arquivo));
}

}   // namespace
