// The prior-year fee window driven offscreen: its caption, the seventeen read-only rows and the
// receipt's value of the previous exercise, an empty grid without the declaration file, nothing
// written; and the analysis screen's menu item that opens it.

#include "BaseFaturamento.h"
#include "CapturaTela.h"

#include <billing/acesso/TModeloGradeTexto.h>
#include <billing/calculo/IUnificacaoFaturamento.h>
#include <billing/telas/TFaturamentoAnaliseTela.h>
#include <billing/telas/TfrmReciboAnoAnterior.h>
#include <controls/telas/TMOFlatButton.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QTableView>
#include <QTest>

namespace {

const QString CPF = QStringLiteral("11144477735");

class TUnificacaoFixa final : public IUnificacaoFaturamento
{
public:
    int Simulacoes(const QString&) override { return 0; }
    bool TemUnificacao(const QString&) override { return tem; }
    bool tem = false;
};

class TfrmReciboAnoAnteriorTest : public BaseFaturamento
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

TEST_F(TfrmReciboAnoAnteriorTest, DezesseteLinhasSoDeLeitura)
{
    const QString pasta = Programa(QStringLiteral("2024"));
    Indice(QStringLiteral("2024"), QStringLiteral("1234567890"));
    SalvarDeclaracaoExemplo(pasta + u'/' + CPF + QStringLiteral("-1234567890.xml"));
    DadosAntigos(QStringLiteral("2024"));
    const QStringList antes = Arquivos();
    TfrmReciboAnoAnterior janela(CPF, nullptr, unificacao);
    janela.resize(680, 640);
    janela.show();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Recibo de Honorário de 2024"));
    ASSERT_EQ(janela.Modelo()->rowCount(), 17);
    EXPECT_EQ(janela.Modelo()->Texto(0, 0), QStringLiteral("Fontes pagadoras - Titular"));
    EXPECT_EQ(janela.Modelo()->Texto(0, 1), QStringLiteral("3"));
    EXPECT_EQ(janela.Modelo()->Texto(16, 3), QStringLiteral("23,90"));
    EXPECT_EQ(janela.lblTotal->text(), QStringLiteral("215,10"));
    EXPECT_EQ(janela.grdAnFaturamento->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QAbstractItemModel* m = janela.grdAnFaturamento->model();
    EXPECT_FALSE(m->flags(m->index(16, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(m->data(m->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignCenter);
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Sub-total"));
    CapturarTela(janela, QStringLiteral("ReciboAnoAnterior"));
    EXPECT_EQ(Arquivos(), antes);   // nothing written
}

TEST_F(TfrmReciboAnoAnteriorTest, SemArquivoFicaVazioEAbrePeloServico)
{
    Programa(QStringLiteral("2024"));
    TDialogosRoteirizados::Padrao().Limpar();
    QString titulo;
    int linhas = -1;
    QString total;
    TDialogosRoteirizados::Padrao().ResponderJanela([&](QDialog* d) {
        auto* j = qobject_cast<TfrmReciboAnoAnterior*>(d);
        j->show();
        titulo = j->windowTitle();
        linhas = j->Modelo()->rowCount();
        total = j->lblTotal->text();
        QTest::mouseClick(j->btnFechar, Qt::LeftButton);
        return d->result();
    });
    TFaturamentoAnaliseTela servico;
    servico.MostrarReciboAnoAnterior(CPF, nullptr);
    EXPECT_EQ(titulo, QStringLiteral("Recibo de Honorário de 2024"));
    EXPECT_EQ(linhas, 0);
    EXPECT_EQ(total, QStringLiteral("0,00"));
}

}   // namespace
