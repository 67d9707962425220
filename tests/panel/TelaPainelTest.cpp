// The home panel driven offscreen: counters, filters, ticks, the workspace, the calendar, the
// grouping, the preparation mode, the background refresh and the marker files.

#include "BasePainel.h"
#include "CapturaTela.h"

#include <panel/StatusPainel.h>
#include <panel/telas/TfrmMOMeuPainel.h>

#include <analysis/telas/TFrmRelatorioLote.h>
#include <common/ArquivoConfiguracao.h>
#include <common/ModeloAno.h>
#include <common/RotinasProcesso.h>
#include <controls/Ganchos.h>
#include <controls/telas/TFrmAvisoProcessamento.h>
#include <controls/telas/TFrmMOProgresso.h>
#include <controls/telas/TMOFlatButton.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <QThread>

#include <atomic>
#include <memory>

using namespace painel;

class TelaPainelTest : public BasePainel
{
protected:
    void SetUp() override
    {
        BasePainel::SetUp();
        SemearFixture();
        opcoes.FIntervaloMs = 3600000;
        opcoes.FPausaFimMs = 0;
        opcoes.FPausaOcupadoMs = 0;
        opcoes.FSondagemAvisoMs = 5;
        opcoes.FDestaqueMs = 20;
        opcoes.FCarregarRegistro = [this](const QString& ano) {
            cargas << ano;
            return ResultadoSimples();
        };
    }
    void TearDown() override
    {
        painel.reset();
        QFile::remove(CaminhoMarcadorInc());
        BasePainel::TearDown();
    }

    TfrmMOMeuPainel& Abrir()
    {
        painel = std::make_unique<TfrmMOMeuPainel>(anfitriao, opcoes);
        painel->resize(1366, 700);
        painel->show();
        return *painel;
    }

    static QStringList Nomes(const TfrmMOMeuPainel& p)
    {
        QStringList r;
        for (int i = 0; i < p.Modelo()->rowCount(); ++i)
            r << p.Modelo()->Nome(i);
        return r;
    }

    static QStringList Textos() { return TDialogosRoteirizados::Padrao().Textos(); }

    // Waits for the end of a refresh cycle.
    static void EsperarCiclo(TfrmMOMeuPainel& p)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!p.PrimeiraExec() && p.TimerAtualizacao().isActive(), 10000);
        EXPECT_EQ(p.btnAtualizar->text(), QStringLiteral("Atualizar"));
    }

    TAnfitriaoFalso anfitriao;
    TOpcoesPainel opcoes;
    std::unique_ptr<TfrmMOMeuPainel> painel;
    QStringList cargas;
};

TEST_F(TelaPainelTest, ContadoresFiltrosETotais)
{
    TfrmMOMeuPainel& p = Abrir();
    EXPECT_EQ(p.btnTodas->text(), QStringLiteral("6\nTodas"));
    EXPECT_EQ(p.btnSaldoNegativo->text(), QStringLiteral("1\nSaldo Negativo"));
    EXPECT_EQ(p.btnComPendencia->text(), QStringLiteral("2\nPendências Internas"));
    EXPECT_EQ(p.btnNaoIniciadas->text(), QStringLiteral("2\nNão Iniciadas"));
    EXPECT_EQ(p.btnEmAndamento->text(), QStringLiteral("2\nEm Andamento"));
    EXPECT_EQ(p.btnFinalizadas->text(), QStringLiteral("2\nFinalizadas"));
    EXPECT_EQ(p.btnMalhaFina->text(), QStringLiteral("1\nMalha Fina"));
    EXPECT_EQ(p.lblNaoTransmitidas->text(), QStringLiteral("Não Transmitidas: 2"));
    EXPECT_EQ(p.lblEntregues->text(), QStringLiteral("Entregues: 4"));
    EXPECT_TRUE(p.btnTodas->isChecked());
    EXPECT_TRUE(anfitriao.FEventos.contains(QStringLiteral("QuantidadeDeTransmitidas=2")));
    EXPECT_TRUE(
        p.lblUltimaAtualizaco->text().startsWith(QStringLiteral("Última atualização em: ")));
    EXPECT_EQ(UltimaAtualizacaoUsuario(), QStringLiteral("10/03/2026 14:25:00"));
    EXPECT_EQ(p.cbxGrupos->count(), 4);
    CapturarTela(p, QStringLiteral("MeuPainel"));
    // The panel fits beside the menu column of the main window at 1366 x 768, and the search
    // hint fits its box.
    EXPECT_LE(p.minimumSizeHint().width(), 1366 - 260 - 10);
    EXPECT_LE(p.edtPesquisa->fontMetrics().horizontalAdvance(p.edtPesquisa->placeholderText()),
              p.edtPesquisa->width() - 8);

    QTest::mouseClick(p.btnNaoIniciadas, Qt::LeftButton);
    EXPECT_EQ(Nomes(p), (QStringList{QStringLiteral("ANA"), QStringLiteral("FABIO")}));
    EXPECT_TRUE(p.btnNaoIniciadas->isChecked());

    QTest::mouseClick(p.btnTodas, Qt::LeftButton);
    p.cbxGrupos->setCurrentIndex(1);
    emit p.cbxGrupos->activated(1);
    EXPECT_EQ(Nomes(p), (QStringList{QStringLiteral("CARLA"), QStringLiteral("EDUARDO")}));
    EXPECT_EQ(p.btnTodas->text(), QStringLiteral("2\nTodas"));
    EXPECT_EQ(p.lblNaoTransmitidas->text(), QStringLiteral("Não Transmitidas: 1"));
    EXPECT_EQ(p.lblEntregues->text(), QStringLiteral("Entregues: 1"));

    p.LimpaFiltros();
    p.cmbSituacaoRFB->setCurrentIndex(int(ItensSituacaoRfb().indexOf(COM_PENDENCIA)));
    emit p.cmbSituacaoRFB->activated(p.cmbSituacaoRFB->currentIndex());
    QTest::mouseClick(p.btnMalhaFina, Qt::LeftButton);
    EXPECT_EQ(Nomes(p), QStringList{QStringLiteral("DANIEL")});
    EXPECT_EQ(p.lblNaoTransmitidas->text(), QStringLiteral("Não Transmitidas: 0"));
    EXPECT_EQ(p.lblEntregues->text(), QStringLiteral("Entregues: 1"));
    EXPECT_EQ(p.btnTodas->text(), QStringLiteral("1\nTodas"));
    EXPECT_EQ(p.btnFinalizadas->text(), QStringLiteral("1\nFinalizadas"));
    EXPECT_EQ(p.btnNaoIniciadas->text(), QStringLiteral("0\nNão Iniciadas"));

    // "Limpar Filtros" link, then a search: "%" is taken literally.
    QTest::mouseClick(p.lblLimparFiltros, Qt::LeftButton);
    EXPECT_EQ(p.cmbSituacaoRFB->currentIndex(), 0);
    EXPECT_EQ(Nomes(p).size(), 6);
    p.edtPesquisa->setFocus();
    QTest::keyClicks(p.edtPesquisa, QStringLiteral("%"));
    EXPECT_TRUE(Nomes(p).isEmpty());
    QTest::keyClick(p.edtPesquisa, Qt::Key_Backspace);
    EXPECT_EQ(Nomes(p).size(), 6);
    EXPECT_TRUE(p.btnTodas->isChecked());
    QTest::keyClicks(p.edtPesquisa, QStringLiteral("dan"));
    EXPECT_EQ(Nomes(p), QStringList{QStringLiteral("DANIEL")});
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'|').toStdString();
}

TEST_F(TelaPainelTest, BotoesSemLinhasEAvisos)
{
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET Fechado = 0, SaldoNegativo = 0"));
    TfrmMOMeuPainel& p = Abrir();
    QTest::mouseClick(p.btnFinalizadas, Qt::LeftButton);
    EXPECT_EQ(p.Modelo()->rowCount(), 0);
    EXPECT_EQ(p.lblNaoTransmitidas->text(), QStringLiteral("Não Transmitidas: 0"));
    EXPECT_EQ(p.lblEntregues->text(), QStringLiteral("Entregues: 0"));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Não existe declaração finalizada")});
    TDialogosRoteirizados::Padrao().Limpar();
    QTest::mouseClick(p.btnSaldoNegativo, Qt::LeftButton);
    EXPECT_EQ(p.Modelo()->rowCount(), 0);
    EXPECT_TRUE(Textos().isEmpty());
}

TEST_F(TelaPainelTest, MarcasRelatorioEmLoteAreaDeTrabalhoECalendario)
{
    TfrmMOMeuPainel& p = Abrir();
    QTest::mouseClick(p.btnRelatorioLote, Qt::LeftButton);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "É necessário selecionar o(s) contribuinte(s) no meu painel, para "
                            "seguir com a geração do(s) relatório(s).")});
    EXPECT_TRUE(p.Modelo()->Destaque());
    EXPECT_EQ(p.Modelo()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    QTRY_VERIFY(!p.Modelo()->Destaque());

    // Ticking every row ticks the select-all box; the box unticks them all.
    for (int i = 0; i < p.Modelo()->rowCount(); ++i)
        p.Modelo()->setData(p.Modelo()->index(i, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(p.chkAll->isChecked());
    QTest::mouseClick(p.chkAll, Qt::LeftButton);
    EXPECT_EQ(p.Modelo()->ContarCamposChecados(), 0);
    p.Modelo()->setData(p.Modelo()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_FALSE(p.chkAll->isChecked());
    // The batch window gets the ticked rows; after a normal run they are unticked.
    TDialogosRoteirizados::Padrao().Limpar();
    QTemporaryDir saida;
    QList<TContribuinteLote> recebidos;
    TDialogosRoteirizados::Padrao().ResponderJanela([&](QDialog* d) {
        auto* lote = dynamic_cast<TFrmRelatorioLote*>(d);
        EXPECT_NE(lote, nullptr);
        if (!lote)
            return 0;
        lote->FPausa = [](int) {};
        lote->edtCaminhoSalva->setText(saida.path());
        lote->chkEvolSaldoCx->click();
        lote->btnGerar->click();
        return 0;
    });
    QTest::mouseClick(p.btnRelatorioLote, Qt::LeftButton);
    EXPECT_EQ(TDialogosRoteirizados::Padrao().TitulosJanelas(),
              QStringList{QStringLiteral("Relatórios em Lote")});
    EXPECT_TRUE(QFileInfo(saida.path() + QLatin1Char('/') + B).isDir());
    EXPECT_EQ(p.Modelo()->ContarCamposChecados(), 0);
    TDialogosRoteirizados::Padrao().Limpar();

    // A double click opens the workspace of the row.
    const QRect celula = p.grdContribuintes->visualRect(p.Modelo()->index(1, 3));
    QTest::mouseClick(p.grdContribuintes->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(p.grdContribuintes->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(anfitriao.FAbertas, QStringList{B + QStringLiteral("|BRUNO")});
    EXPECT_TRUE(anfitriao.FEventos.contains(QStringLiteral("AnaliseCaixa=")));

    // The calendar: shown, then a day opens the appointment dialog and hides it.
    QTest::mouseClick(p.btnCalendario, Qt::LeftButton);
    EXPECT_TRUE(p.calCompromissos->isVisible());
    emit p.calCompromissos->activated(QDate(2026, 3, 20));
    EXPECT_EQ(TDialogosRoteirizados::Padrao().TitulosJanelas(),
              QStringList{QStringLiteral("Incluir compromisso")});
    EXPECT_FALSE(p.calCompromissos->isVisible());
}

TEST_F(TelaPainelTest, AgrupamentoPorGrupo)
{
    TfrmMOMeuPainel& p = Abrir();
    p.actAgrupar->trigger();
    EXPECT_TRUE(p.Agrupado());
    EXPECT_EQ(p.grdContribuintes->model()->rowCount(), 3);   // G1, G2, without a group
    EXPECT_FALSE(p.actAgrupar->isEnabled());
    EXPECT_TRUE(p.actExpandir->isEnabled());
    EXPECT_FALSE(p.actContrair->isEnabled());
    p.actExpandir->trigger();
    EXPECT_TRUE(p.actContrair->isEnabled());
    EXPECT_FALSE(p.actExpandir->isEnabled());
    p.actDesagrupar->trigger();
    EXPECT_FALSE(p.Agrupado());
    EXPECT_TRUE(p.actContrair->isEnabled());
    EXPECT_TRUE(p.actAgrupar->isEnabled());
    EXPECT_EQ(p.grdContribuintes->model()->rowCount(), 6);
}

TEST_F(TelaPainelTest, Modo2019ContadoresDaCargaTodasEPesquisaQueLocaliza)
{
    opcoes.FModo2019 = true;
    TfrmMOMeuPainel& p = Abrir();
    EXPECT_TRUE(p.Modo2019());
    EXPECT_EQ(p.btnTodas->text(), QStringLiteral("6\nTodas"));
    EXPECT_EQ(p.btnComPendencia->text(), QStringLiteral("2\nCom Pendência"));
    // No background check, marker, status combo, totals, check marks or batch reports.
    EXPECT_FALSE(p.TimerAtualizacao().isActive());
    EXPECT_FALSE(QFile::exists(CaminhoMarcadorInc()));
    for (QWidget* w :
         std::initializer_list<QWidget*>{p.cmbSituacaoRFB, p.lblLimparFiltros, p.btnRelatorioLote,
                                         p.chkAll, p.lblNaoTransmitidas, p.lblEntregues})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(p.grdContribuintes->isColumnHidden(TModeloPainel::COL_CHECAR));
    CapturarTela(p, QStringLiteral("MeuPainel2019"));
    EXPECT_LE(p.minimumSizeHint().width(), 1366 - 260 - 10);

    // A filtered load leaves the counters as the "Todas" load set them.
    QTest::mouseClick(p.btnNaoIniciadas, Qt::LeftButton);
    EXPECT_EQ(Nomes(p), (QStringList{QStringLiteral("ANA"), QStringLiteral("FABIO")}));
    EXPECT_EQ(p.btnTodas->text(), QStringLiteral("6\nTodas"));
    EXPECT_EQ(p.btnEmAndamento->text(), QStringLiteral("2\nEm Andamento"));
    QTest::mouseClick(p.btnTodas, Qt::LeftButton);

    // The search moves to the row: a digit first searches the CPF, a letter the name; the
    // list keeps its six rows.
    p.edtPesquisa->setFocus();
    QTest::keyClicks(p.edtPesquisa, QStringLiteral("5"));
    EXPECT_EQ(p.Modelo()->Cpf(p.grdContribuintes->currentIndex().row()), E);
    QTest::keyClicks(p.edtPesquisa, QStringLiteral("556"));
    EXPECT_EQ(p.Modelo()->Cpf(p.grdContribuintes->currentIndex().row()), E);
    p.edtPesquisa->clear();
    QTest::keyClicks(p.edtPesquisa, QStringLiteral("da"));
    EXPECT_EQ(p.Modelo()->Nome(p.grdContribuintes->currentIndex().row()),
              QStringLiteral("DANIEL"));
    EXPECT_EQ(p.Modelo()->rowCount(), 6);
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'|').toStdString();

    // A double click opens the workspace without an event of its own.
    const QRect celula = p.grdContribuintes->visualRect(p.Modelo()->index(1, 3));
    QTest::mouseClick(p.grdContribuintes->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(p.grdContribuintes->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(anfitriao.FAbertas, QStringList{B + QStringLiteral("|BRUNO")});
    EXPECT_FALSE(anfitriao.FEventos.contains(QStringLiteral("AnaliseCaixa=")));
    EXPECT_TRUE(cargas.isEmpty());
}

TEST_F(TelaPainelTest, Modo2019AtualizarDesagrupaEAcertaASituacaoSemRecargaDoCadastro)
{
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET NumRecibo = NULL, StatusReceita = NULL "
                            "WHERE Cpf = '%1'")
                 .arg(E));
    opcoes.FModo2019 = true;
    TfrmMOMeuPainel& p = Abrir();
    QTest::mouseClick(p.btnEmAndamento, Qt::LeftButton);
    p.actAgrupar->trigger();
    ASSERT_TRUE(p.Agrupado());
    QTest::mouseClick(p.btnAtualizar, Qt::LeftButton);
    EXPECT_FALSE(p.Agrupado());
    EXPECT_TRUE(p.btnEmAndamento->isChecked());
    EXPECT_EQ(Nomes(p), (QStringList{QStringLiteral("BRUNO"), QStringLiteral("EDUARDO")}));
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT StatusReceita FROM Contribuinte WHERE Cpf = ?"), {E}),
              QStringLiteral("Não transmitida"));
    EXPECT_TRUE(cargas.isEmpty());
}

TEST_F(TelaPainelTest, Modo2019SemNomeNoCadastroImportaAntesDeAbrir)
{
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET Nome = '' WHERE Cpf = '%1'").arg(B));
    opcoes.FModo2019 = true;
    TfrmMOMeuPainel& p = Abrir();
    int linha = -1;
    for (int i = 0; i < p.Modelo()->rowCount(); ++i)
        if (p.Modelo()->Cpf(i) == B)
            linha = i;
    ASSERT_GE(linha, 0);
    const QRect celula = p.grdContribuintes->visualRect(p.Modelo()->index(linha, 2));
    QTest::mouseClick(p.grdContribuintes->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(p.grdContribuintes->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(cargas, QStringList{ATUAL_EXERCICIO()});
    ASSERT_EQ(anfitriao.FAbertas.size(), 1);
    EXPECT_TRUE(anfitriao.FAbertas.first().startsWith(B + u'|'));
}

TEST_F(TelaPainelTest, Modo2019ContadorZeradoNaoCarregaEDevolveOBotao)
{
    Executar(EConexao::fdcFiscorCfg, QStringLiteral("UPDATE Contribuinte SET Fechado = 0"));
    opcoes.FModo2019 = true;
    TfrmMOMeuPainel& p = Abrir();
    EXPECT_EQ(p.btnFinalizadas->text(), QStringLiteral("0\nFinalizadas"));
    QTest::mouseClick(p.btnNaoIniciadas, Qt::LeftButton);
    QTest::mouseClick(p.btnFinalizadas, Qt::LeftButton);
    EXPECT_TRUE(p.btnNaoIniciadas->isChecked());
    EXPECT_EQ(Nomes(p), (QStringList{QStringLiteral("ANA"), QStringLiteral("FABIO")}));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Não existe declaração finalizada")});
}

TEST_F(TelaPainelTest, ModoPreparacaoSemListaComAvisoDoAno)
{
    DefinirModoExibir(true);
    TfrmMOMeuPainel& p = Abrir();
    EXPECT_FALSE(p.grdContribuintes->isVisible());
    EXPECT_TRUE(p.lblAviso->isVisible());
    EXPECT_TRUE(p.lblAviso->text().contains(QStringLiteral("IRPF 2025")));
    EXPECT_EQ(p.Modelo()->rowCount(), 0);
    EXPECT_FALSE(p.TimerAtualizacao().isActive());
    QTest::mouseClick(p.btnRelatorioLote, Qt::LeftButton);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "Opção desabilitada para versão de preparação de dados")});
    CapturarTela(p, QStringLiteral("MeuPainelPreparacao"));
    p.DefinirVersaoPreparacao(false);
    DefinirModoExibir(false);
    p.CarreagaDadosGrid();
    EXPECT_TRUE(p.grdContribuintes->isVisible());
    EXPECT_EQ(p.Modelo()->rowCount(), 6);
}

TEST_F(TelaPainelTest, FecharEAbrirPelaTelaAtualizaEComecaDeNovo)
{
    SemearDeclaracoes({B, C, D});
    TfrmMOMeuPainel& p = Abrir();
    p.cbxGrupos->setCurrentIndex(p.cbxGrupos->findText(QStringLiteral("G1")));
    emit p.cbxGrupos->activated(p.cbxGrupos->currentIndex());
    ASSERT_EQ(Nomes(p), (QStringList{QStringLiteral("ANA"), QStringLiteral("BRUNO")}));
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Sim);
    QString erro;
    EXPECT_TRUE(p.FecharAbrirAnalise(false, erro)) << erro.toStdString();
    // Only the rows listed (group G1) were processed: B closed, C untouched.
    EXPECT_EQ(Fechado(B), QStringLiteral("1"));
    EXPECT_EQ(Status(C), FINALIZADA);
    EXPECT_EQ(Fechado(A), QStringLiteral("0"));
    // The refresh ran and cleared the filters.
    EXPECT_EQ(p.cbxGrupos->currentIndex(), 0);
    EXPECT_EQ(Nomes(p).size(), 6);
    EXPECT_EQ(cargas.size(), 1);
    EXPECT_TRUE(p.TimerAtualizacao().isActive());
}

TEST_F(TelaPainelTest, VerificacaoPeriodicaRecarregaQuandoHaNovidade)
{
    raiz.CriarArquivo(QStringLiteral("IRPF2025/irpf.jar"), "jar");
    // The index has a CPF that the registry lacks.
    Declaracao(programa, cpfA);
    QList<TEntrada> entradas{{cpfA, QStringLiteral("NOVO")}};
    Indice(programa, entradas);
    TfrmMOMeuPainel& p = Abrir();
    ASSERT_TRUE(p.TimerAtualizacao().isActive());
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(14, 30)));
    p.AlterarDescBotaoAtualizar();
    EsperarCiclo(p);
    EXPECT_EQ(cargas, QStringList{QStringLiteral("2025")});
    EXPECT_EQ(p.lblUltimaAtualizaco->text(),
              QStringLiteral("Última atualização em: \n10/03/2026 14:30:00"));
    EXPECT_TRUE(AtualizacaoEmAndamento().isEmpty());

    // Another copy holds the mark: no registry reload, the list read again.
    cargas.clear();
    ASSERT_TRUE(IniciarAtualizacao(QDateTime(QDate(2026, 3, 10), QTime(14, 29))));
    Executar(EConexao::fdcFiscorCfg, QStringLiteral("DELETE FROM Contribuinte WHERE Cpf = ?"),
             {F});
    p.AlterarDescBotaoAtualizar();
    EsperarCiclo(p);
    EXPECT_TRUE(cargas.isEmpty());
    EXPECT_EQ(Nomes(p).size(), 5);
    EncerrarAtualizacao();

    // A workspace tab in front: the tick does nothing.
    anfitriao.FPagina = IAnfitriaoPainel::EPagina::Outra;
    p.AlterarDescBotaoAtualizar();
    EXPECT_FALSE(p.PrimeiraExec());
    EXPECT_TRUE(p.TimerAtualizacao().isActive());
}

TEST_F(TelaPainelTest, VerificacaoSemNovidadeNaoRecarrega)
{
    raiz.CriarArquivo(QStringLiteral("IRPF2025/irpf.jar"), "jar");
    const QString arquivo = Declaracao(programa, B);
    Indice(programa, {{B, QStringLiteral("BRUNO")}});
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET NomeArquivoXML = ? WHERE Cpf = ?"),
             {arquivo, B});
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO ResumoDeclaracao (Ano, CPF) VALUES ('2025', ?)"), {B});
    TfrmMOMeuPainel& p = Abrir();
    p.AlterarDescBotaoAtualizar();
    EsperarCiclo(p);
    EXPECT_TRUE(cargas.isEmpty());
}

TEST_F(TelaPainelTest, MarcadorDeOutraCopia)
{
    const QDateTime agora(QDate(2026, 3, 10), QTime(14, 25));
    struct Caso
    {
        const char* nome;
        QDateTime escrita;
        bool espera;
    };
    const QList<Caso> casos{
        {"30 s", agora.addSecs(-30), true},
        {"81 s", agora.addSecs(-81), false},
        {"ontem", agora.addDays(-1), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDialogosRoteirizados::Padrao().Limpar();
        {
            QFile inc(CaminhoMarcadorInc());
            ASSERT_TRUE(inc.open(QIODevice::WriteOnly));
            ASSERT_TRUE(inc.setFileTime(c.escrita, QFileDevice::FileModificationTime));
        }
        TfrmMOMeuPainel& p = Abrir();
        EXPECT_EQ(p.FAviso != nullptr, c.espera);
        if (c.espera) {
            EXPECT_EQ(p.Modelo()->rowCount(), 0);
            QTest::qWait(30);
            EXPECT_TRUE(p.FAviso);
            QFile::remove(CaminhoMarcadorInc());
            QTRY_VERIFY(!p.FAviso);
        }
        EXPECT_EQ(p.Modelo()->rowCount(), 6);
        EXPECT_FALSE(QFile::exists(CaminhoMarcadorInc()));
        painel.reset();
    }
}

TEST_F(TelaPainelTest, FecharComVerificacaoEmCursoNaoTravaNemRecarrega)
{
    std::atomic_bool contando = false;
    opcoes.FContagem = [&contando] {
        contando = true;
        QThread::msleep(100);
        return 1;
    };
    TfrmMOMeuPainel& p = Abrir();
    p.AlterarDescBotaoAtualizar();
    QTRY_VERIFY(contando.load());
    painel.reset();
    EXPECT_TRUE(cargas.isEmpty());
}
