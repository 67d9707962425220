// The e-CAC tool's taxpayer list over a registry of the 2019 exercise.

#include <data/TExercicio.h>
#include <legacy/telas/TfrmBaixarDeclaracoes.h>
#include <legacy/telas/TfrmBaixarDeclaracoesECAC.h>

#include <common/ModeloAno.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/AtualizacaoBanco.h>
#include <data/Tdm.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <registry/telas/TAgrupamentoTela.h>
#include <registry/telas/TListaAgrupadaTela.h>

#include <CapturaTela.h>
#include <EsperasSemPausa.h>
#include <RaizTemporaria.h>
#include <TDialogosRoteirizados.h>
#include <TServicosTeste.h>

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Builds a small installation with programs for two years, databases and three taxpayers, then
// checks which of them the list shows and when its button can be used. SetUp prepares settings,
// folders and databases, and Inserir then adds each taxpayer both as a registry row and as a
// declaration file in a year's folder. The window is created in the test, once this data exists,
// and the dialog it opens is answered through Dlg.
class BaixarDeclaracoesTela : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Dlg.Limpar();
        LimparPathsSalvos();
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
        ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE/Tarvel/TvFiscor"),
                                      QStringLiteral("PastaProgramasRFB"),
                                      Raiz.Em(QStringLiteral("ProgramasRFB")));
        for (const char* ano : {"2019", "2018"})
            Raiz.CriarArquivo(
                QStringLiteral("ProgramasRFB/IRPF%1/IRPF%1.exe").arg(QLatin1String(ano)), "MZ");
        Raiz.CriarPasta(QStringLiteral("2019/Dados"));
        Raiz.CriarPasta(QStringLiteral("Fiscor"));
        // Both databases are created before the registry is pointed at the administration one, and
        // Inserir comes after all three because it needs the Contribuinte table.
        ASSERT_TRUE(CriarBancoAdm(Modulo, Tdm::CaminhoBancoAdm()).Ok());
        ASSERT_TRUE(Modulo.CriarBancoAnual(Tdm::CaminhoBancoAnual(DIR_P())).Ok());
        Modulo.ApontarRegistroParaAdministracao();
        Inserir(QStringLiteral("11144477735"), QStringLiteral("ANA PEREIRA"), "2019");
        Inserir(QStringLiteral("52998224725"), QStringLiteral("BRUNO COSTA"), "2019");
        // This one's file goes only under IRPF2018, so the taxpayer is registered but must be
        // missing from the 2019 list.
        Inserir(QStringLiteral("39053344705"), QStringLiteral("CARLA DIAS"), "2018");
    }
    void TearDown() override
    {
        Modulo.FecharTodas();
        LimparPathsSalvos();
    }
    // Adds a registry row and a minimal declaration file. The row holds no year, so ano acts only
    // through the folder: "2019" puts the file under IRPF2019, in a folder named after the CPF.
    void Inserir(const QString& cpf, const QString& nome, const char* ano)
    {
        QSqlQuery q(Modulo.Abrir(EConexao::fdcFiscorCfg).Valor());
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, Observacao, "
                                             "PorcentagemDesconto) VALUES (?, ?, '', 0)")));
        q.addBindValue(cpf);
        q.addBindValue(nome);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        Raiz.CriarArquivo(
            QStringLiteral("ProgramasRFB/IRPF%1/aplicacao/dados/%2/%2-0000000000.xml")
                .arg(QLatin1String(ano), cpf),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<classe/>");
    }
    QString CpfLinha(int linha) const
    {
        const QAbstractItemModel* m = Tela->grdContribuinte->model();
        return m->index(linha, 0).data().toString();
    }

    // Declared first and so destroyed last: the folder outlives the services, the database module
    // and the window.
    TRaizTemporaria Raiz;
    TServicosTeste Servicos;
    Tdm Modulo{EsperasSemPausa()};
    TDialogosRoteirizados& Dlg = TDialogosRoteirizados::Padrao();
    std::unique_ptr<TfrmBaixarDeclaracoes> Tela;
};

}   // namespace

TEST_F(BaixarDeclaracoesTela, SoDeclaracoesDoExercicioEPesquisa)
{
    Tela = std::make_unique<TfrmBaixarDeclaracoes>(TExercicio(2019, &Modulo));
    Tela->resize(1000, 600);
    Tela->show();
    EXPECT_EQ(Tela->lblTitulo->text(), QStringLiteral("Contribuintes ( 2 )"));
    ASSERT_EQ(Tela->grdContribuinte->model()->rowCount(), 2);
    CapturarTela(*Tela, QStringLiteral("TfrmBaixarDeclaracoes"));

    // Digits find a taxpayer by CPF, letters by name. Names are stored in capitals, so "an" also
    // shows that case is ignored.
    QTest::keyClicks(Tela->edtPesquisa, QStringLiteral("529"));
    EXPECT_EQ(Tela->CpfAtual(), QStringLiteral("52998224725"));
    EXPECT_TRUE(Tela->btnVerificarDec->isEnabled());
    Tela->edtPesquisa->clear();
    QTest::keyClicks(Tela->edtPesquisa, QStringLiteral("an"));
    EXPECT_EQ(Tela->CpfAtual(), QStringLiteral("11144477735"));

    QStringList abertos;
    Dlg.ResponderJanela([&](QDialog* janela) {
        auto* d = static_cast<TfrmBaixarDeclaracoesECAC*>(janela);
        abertos << d->edCPF->text() + u'|' + d->edNome->text();
        return 0;
    });
    QTest::mouseClick(Tela->btnVerificarDec, Qt::LeftButton);
    EXPECT_EQ(abertos, QStringList{QStringLiteral("11144477735|ANA PEREIRA")});
    EXPECT_TRUE(Tela->btnVerificarDec->isEnabled());

    // A group heading row is no taxpayer.
    Tela->Lista()->Agrupamento()->Agrupar();
    // Once grouped, row 0 is a heading. The click's slot is called directly after the current row
    // is moved there, and the button, enabled until now, must turn off.
    Tela->grdContribuinte->setCurrentIndex(Tela->grdContribuinte->model()->index(0, 0));
    Tela->grdContribuinteClickCell();
    EXPECT_FALSE(Tela->btnVerificarDec->isEnabled());
}
