// The start of the program: the start protocol, the copy already running and a whole start on
// the demo data, through the same routine the program's main() calls.

#include "BaseShell.h"

#include <analysis/telas/IServicosAreaTrabalho.h>
#include <billing/resumo/TServicosResumo.h>
#include <billing/telas/TfrmFaturamentoBaixa.h>
#include <billing/telas/TfrmFaturamentoRecibo.h>
#include <data/TListagemPaginada.h>
#include <panel/telas/TfrmMOMeuPainel.h>
#include <platform/TravaInstancia.h>
#include <preparation/telas/TfrmIndicadoresDeclaracao.h>
#include <registry/TResumosDashboard.h>
#include <shell/DadosDemonstracao.h>
#include <shell/MontagemServicos.h>
#include <shell/TTrabalhoInicial.h>
#include <shell/telas/EntradaPrograma.h>
#include <shell/telas/GanchosPrincipal.h>
#include <shell/telas/PainelPrincipal.h>
#include <shell/telas/TfrmMOPrincipal.h>
#include <shell/telas/TfrmSplashScreen.h>
#include <simulation/TRegistrosSimulacao.h>
#include <simulation/telas/TfrmCentralSimulacao.h>

#include <QDirIterator>
#include <QGuiApplication>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPrinterInfo>
#include <QTabWidget>
#include <QTest>

namespace {

class EntradaProgramaTest : public BaseShell
{
protected:
    void SetUp() override
    {
        BaseShell::SetUp();
        // A new identifier for each test keeps parallel runs, and a copy of the program really in
        // use, from meeting on the same lock.
        opcoes.FNomeTrava = QStringLiteral("teste-") + QUuid::createUuid().toString(QUuid::Id128);
        opcoes.FFecharSplashMs = 0;
        opcoes.FIntervaloNoticiasMs = -1;
        opcoes.FPastaPrograma = raiz.CriarPasta(QStringLiteral("programa"));
        opcoes.FEsperas = EsperasSemPausa();
    }

    // Every file and folder below the root.
    QStringList Conteudo() const
    {
        // Hidden entries are included so that a stray dot file is noticed too. The iterator
        // promises no order, hence the sort before lists are compared.
        QStringList tudo;
        QDirIterator it(raiz.Caminho(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            tudo << it.next();
        tudo.sort();
        return tudo;
    }

    // The program's real services, with the test's dialogs and settings file.
    void MontarServicos()
    {
        // The order matters: the real services go in first, then the test's own dialogs and
        // settings are put back over them.
        MontarServicosFiscor(servicos);
        servicos.RestaurarBaseDoTeste();
    }

    TOpcoesEntrada opcoes;
};

// The database scripts' status reaches the splash's step label.
TEST_F(EntradaProgramaTest, SplashMostraOAndamentoDosScripts)
{
    // The splash exists before the events are fetched, and calling them by hand plays the part of
    // a running script. The file name does not appear in the label, while a console message is
    // shown as it comes.
    TfrmSplashScreen splash(TExercicio(2025, tdm.get()));
    const TEventosScript eventos = tdm->EventosScript();
    eventos.FAntesDeExecutar(QStringLiteral("FiscorAdm.sql"));
    EXPECT_EQ(splash.lblPasso->text(), QStringLiteral("Iniciando a criação da base de dados"));
    eventos.FConsole(QStringLiteral("Tabela Contribuinte criada"));
    EXPECT_EQ(splash.lblPasso->text(), QStringLiteral("Tabela Contribuinte criada"));
}

// The registry refresh and the dashboards get the cash analysis and the fees from the start.
TEST_F(EntradaProgramaTest, ServicosPadraoLigamAnaliseEHonorariosAosResumos)
{
    // Finding nothing here proves that the service seen afterwards comes from the assembly.
    EXPECT_EQ(TResumosDashboard::Servicos(), nullptr);
    MontarServicos();
    EXPECT_NE(dynamic_cast<TServicosResumo*>(TResumosDashboard::Servicos().get()), nullptr);
}

// The printed listings reach the system's default printer; with none (as here, where no print
// queue is set up) the slot says so without drawing, and the listing goes to its PDF.
TEST_F(EntradaProgramaTest, ListagensImpressasUsamAImpressoraPadraoDoSistema)
{
    MontarServicos();
    const TImpressoraPadrao slot = TListagemPaginada::ImpressoraPadrao();
    ASSERT_TRUE(slot);
    // With a default printer the slot could send a real page to it, so the test is skipped there.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "esta máquina tem uma impressora padrão";
    bool desenhou = false;
    const auto desenhar = [&](QPagedPaintDevice&) -> ResultadoSimples {
        desenhou = true;
        return ResultadoSimples();
    };
    // Having no printer is not an error: the result is Ok with the value false, which sets it
    // apart from a failed print.
    const Resultado<bool> r = slot(QStringLiteral("Teste"), desenhar);
    ASSERT_TRUE(r) << r.Erro().toStdString();
    EXPECT_FALSE(r.Valor());
    EXPECT_FALSE(desenhou);
}

// A refused start shows a single error box and still returns 0, so the box and the untouched root
// are what tell it from a normal run.
TEST_F(EntradaProgramaTest, SemOArgumentoDoLancadorRecusaENaoCriaNada)
{
    // The fixture's tdm must go first, or the check that no instance exists after the start could
    // not hold.
    tdm.reset();
    const QString msg = QStringLiteral("Esse aplicativo não pode ser aberto diretamente. "
                                       "Utilize, para isso, o aplicativo Fiscor.exe.");
    // The argument must be the second entry, in exact case and without a path. The last list has
    // the right word, but in third place, and is refused as well.
    const QList<QStringList> casos = {
        {QStringLiteral("/opt/Fiscorv25")},
        {QStringLiteral("/opt/Fiscorv25"), QStringLiteral("fiscorv25")},
        {QStringLiteral("/opt/Fiscorv25"), QStringLiteral("/x/Fiscorv25")},
        {QStringLiteral("/opt/Fiscorv25"), QStringLiteral("FISCORV25"),
         QStringLiteral("Fiscorv25")},
    };
    const QStringList antes = Conteudo();
    for (const QStringList& args : casos) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        // Requests of the previous case are dropped so that the count of one belongs to this case
        // alone.
        TDialogosRoteirizados::Padrao().Limpar();
        EXPECT_EQ(ExecutarFiscor(args, opcoes), 0);
        ASSERT_EQ(TDialogosRoteirizados::Padrao().Pedidos().size(), 1);
        EXPECT_EQ(TDialogosRoteirizados::Padrao().Pedidos().constFirst().texto, msg);
        EXPECT_EQ(TDialogosRoteirizados::Padrao().Pedidos().constFirst().tipo, TipoDialogo::Erro);
        EXPECT_EQ(TDialogosRoteirizados::Padrao().Pedidos().constFirst().titulo,
                  QStringLiteral("Atenção"));
        EXPECT_EQ(Conteudo(), antes);
        EXPECT_EQ(Tdm::Instancia(), nullptr);
    }
}

// Modes 0 and 1 open the same selection window, while mode 2 opens the one for the separation.
TEST_F(EntradaProgramaTest, ServicosPadraoSelecionamNosTresModosComAsSimulacoesGravadas)
{
    raiz.CriarPasta(QStringLiteral("2025/Log"));
    MontarServicos();
    EXPECT_NE(dynamic_cast<TRegistrosSimulacao*>(&RegistrosSimulacao()), nullptr);
    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();
    for (int modo = 0; modo <= 2; ++modo) {
        // One answer is queued for each round. Rejecting the window must make the selection return
        // false.
        dialogos.ResponderJanela([](QDialog*) { return int(QDialog::Rejected); });
        TContextoFerramenta escolha(TExercicio(2025));
        EXPECT_FALSE(SelecaoContribuinte()(modo, escolha));
    }
    EXPECT_EQ(dialogos.TitulosJanelas(),
              QStringList({QStringLiteral("Selecionar Contribuintes / Simulação"),
                           QStringLiteral("Selecionar Contribuintes / Simulação"),
                           QStringLiteral("Selecionar Contribuintes / Simulação da Separação")}));
}

// A second start must tell the user, ask the first copy to show its window and create nothing
// below the root.
TEST_F(EntradaProgramaTest, CopiaJaEmExecucaoRecebeOPedidoParaMostrarSuaJanela)
{
    tdm.reset();
    // The test plays the running copy: it holds the lock and listens on the channel named after
    // it.
    TTravaInstancia outra(opcoes.FNomeTrava);
    ASSERT_TRUE(outra.Adquirir());
    QLocalServer canal;
    // On Unix a socket file left by a crashed run would make listen fail.
    QLocalServer::removeServer(NomeCanalJanela(opcoes.FNomeTrava));
    ASSERT_TRUE(canal.listen(NomeCanalJanela(opcoes.FNomeTrava)));
    QByteArray recebido;
    QObject::connect(&canal, &QLocalServer::newConnection, [&] {
        QLocalSocket* s = canal.nextPendingConnection();
        // A message may arrive in pieces, so each read is appended.
        QObject::connect(s, &QLocalSocket::readyRead,
                         [&recebido, s] { recebido += s->readAll(); });
    });

    const QStringList antes = Conteudo();
    // The correct second argument gets past the launcher check, so here the held lock decides the
    // outcome.
    EXPECT_EQ(ExecutarFiscor({QStringLiteral("Fiscorv25"), QStringLiteral("Fiscorv25")}, opcoes),
              0);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("O Aplicativo já se encontra em execução")});
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Pedidos().constFirst().tipo,
              TipoDialogo::Informacao);
    EXPECT_EQ(Conteudo(), antes);
    // The bytes are delivered by the event loop, which this macro keeps running until they arrive
    // or its time is up.
    QTRY_VERIFY(recebido.contains("mostrar"));
}

// The day's log of the install root.
QByteArray LerLogDoDia(const TRaizTemporaria& raiz)
{
    // On 10 March 2025 the name would be FSC20250310.log. A log that cannot be opened reads as
    // empty, so its size counts as 0.
    QFile log(raiz.Em(QStringLiteral("2025/Log/FSC")
                      + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                      + QStringLiteral(".log")));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

// Goes through a whole start and exit: the data is made first, the hook inspects the shown window
// and quits, and the remaining checks look at what is left behind.
TEST_F(EntradaProgramaTest, InicioCompletoNosDadosDeDemonstracao)
{
    const auto LogDoDia = [this] { return LerLogDoDia(raiz); };
    QFile modelo(QStringLiteral(FISCOR_SOURCE_DIR "/tests/declaration/data/calculo/holder.xml"));
    ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
    ASSERT_TRUE(DadosDemonstracao::Criar(modelo.readAll(),
                                         QStringLiteral("JOSE DA SILVA & FILHOS"),
                                         TExercicio(2025, tdm.get()))
                    .Ok());
    tdm.reset();
    // The length is noted so that only lines added by this start are examined at the end.
    const qsizetype tamanhoLog = LogDoDia().size();
    // A stale marker of a copy that died yesterday.
    raiz.CriarArquivo(QStringLiteral("INC.TXT"), {});
    {
        // Qt can change a file's time only while the file is open.
        QFile inc(raiz.Em(QStringLiteral("INC.TXT")));
        ASSERT_TRUE(inc.open(QIODevice::ReadWrite));
        inc.setFileTime(QDateTime::currentDateTime().addDays(-1),
                        QFileDevice::FileModificationTime);
    }

    // The values are gathered while the window is shown and compared after the start routine has
    // returned. The initial ones differ from those expected, 0 tabs against 3 and inc true against
    // false, so a hook that never ran fails the test.
    struct Visto
    {
        int abas = 0;
        QString titulo;
        int contribuintes = 0;
        bool trava = false;
        bool inc = true;
    } visto;
    // The home panel of the program's hooks.
    auto ganchos = std::make_shared<TGanchosPrincipal>();
    ganchos->FPainel = FabricaMeuPainel();
    servicos.Instalar(ganchos);
    // The hook must end the event loop itself, or the start routine would not return.
    opcoes.FAoMostrar = [&](TfrmMOPrincipal& w) {
        visto.abas = w.pcPrincipal->count();
        visto.titulo = w.windowTitle();
        auto* painel = qobject_cast<TfrmMOMeuPainel*>(w.Painel());
        // The value -1 tells a panel of another type from one with no taxpayers.
        visto.contribuintes = painel ? painel->Modelo()->rowCount() : -1;
        visto.trava = TTravaInstancia::Existe(opcoes.FNomeTrava);
        visto.inc = QFile::exists(TTrabalhoInicial::CaminhoInc());
        QCoreApplication::quit();
    };
    // A further argument after the launcher's does not prevent the start.
    const int status = ExecutarFiscor(
        {QStringLiteral("Fiscorv25"), QStringLiteral("Fiscorv25"), QStringLiteral("x")}, opcoes);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(visto.abas, 3);
    EXPECT_EQ(visto.titulo, QStringLiteral("Fiscor - Versão 25.11.0.0"));
#ifndef Q_OS_WIN
    // No display name of the program to be added to each box's own short title.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
#endif
    EXPECT_EQ(visto.contribuintes, 5);
    EXPECT_TRUE(visto.trava);
    EXPECT_FALSE(visto.inc);
    // The lock was seen while the window was shown and must be gone after the exit.
    EXPECT_FALSE(TTravaInstancia::Existe(opcoes.FNomeTrava));
    for (const char* pasta : {"2025/Exportacao", "2025/Simulacao", "Modelos", "RelatoriosCartas"})
        EXPECT_TRUE(QFileInfo(raiz.Em(QString::fromUtf8(pasta))).isDir()) << pasta;
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'|').toStdString();
    EXPECT_EQ(Tdm::Instancia(), nullptr);
    // The demonstration's databases are made at the current schema: the start upgraded nothing.
    const QByteArray linhas = LogDoDia().mid(tamanhoLog);
    // The searched text stops before the accented letter, so the match does not hang on the log's
    // encoding.
    EXPECT_FALSE(linhas.contains("|Atualizada a vers")) << linhas.toStdString();
}

// The program's services reach the main window's menu nodes.
TEST_F(EntradaProgramaTest, ServicosPadraoInstalamRegistroEPlanilhaUnificada)
{
    // Both slots are empty before the assembly, so what is found later was installed by it.
    EXPECT_FALSE(PlanilhaUnificada());
    EXPECT_FALSE(FabricaFerramenta(EFerramenta::CentralSimulacao));
    MontarServicos();
    EXPECT_TRUE(FabricaFerramenta(EFerramenta::Emails));
    EXPECT_TRUE(FabricaFerramenta(EFerramenta::TabelaPrecos));
    EXPECT_TRUE(FabricaFerramenta(EFerramenta::TiposPagamento));
    EXPECT_TRUE(PlanilhaUnificada());
    // The receipts and the payment control, this one on the filter it is opened with.
    {
        TContextoFerramenta contexto(TExercicio(2025));
        std::unique_ptr<QWidget> recibos(
            FabricaFerramenta(EFerramenta::FaturamentoRecibo)(contexto));
        EXPECT_NE(qobject_cast<TfrmFaturamentoRecibo*>(recibos.get()), nullptr);
        // The filter text "Pago" must open the payment control on the status Recebidos.
        contexto.FFiltro = QStringLiteral("Pago");
        std::unique_ptr<QWidget> baixa(FabricaFerramenta(EFerramenta::FaturamentoBaixa)(contexto));
        auto* controle = qobject_cast<TfrmFaturamentoBaixa*>(baixa.get());
        ASSERT_NE(controle, nullptr);
        EXPECT_EQ(controle->Status(), TStatusRecibo::Recebidos);
    }
    // "Transferências" and "Situação da Declaração na RFB", and the shared-file choice.
    for (EFerramenta f : {EFerramenta::Transferencia, EFerramenta::AtualizarSituacao}) {
        const TFabricaFerramenta fabrica = FabricaFerramenta(f);
        ASSERT_TRUE(fabrica);
        // The factory hands over a plain pointer, and the unique_ptr deletes the widget at the end
        // of each round.
        std::unique_ptr<QWidget> aba(fabrica(TContextoFerramenta(TExercicio(2025))));
        EXPECT_NE(aba, nullptr);
    }
    EXPECT_TRUE(SelecaoArquivosXml());
    // The workspace header's pending-items indicator; its picture runs the workspace's action.
    QWidget painel;
    int cliques = 0;
    // The indicator is declared after painel and so is deleted before it. A widget deleted first
    // takes itself off its parent, so a parent would not delete it again.
    std::unique_ptr<QWidget> indicador(ServicosAreaTrabalho().CriarIndicadores(
        TExercicio(2025), QStringLiteral("52998224725"), &painel, [&cliques] { ++cliques; }));
    ASSERT_NE(qobject_cast<TfrmIndicadoresDeclaracao*>(indicador.get()), nullptr);
    EXPECT_EQ(static_cast<TfrmIndicadoresDeclaracao*>(indicador.get())->FCnpjContribuinte,
              QStringLiteral("52998224725"));
    // Emitting the signal stands for the click on the picture, and the counter shows that the
    // given action ran exactly once.
    emit static_cast<TfrmIndicadoresDeclaracao*>(indicador.get())->PendenciasClicadas();
    EXPECT_EQ(cliques, 1);
    // The simulation centre, for the tree of the 2019 program.
    const TFabricaFerramenta centro = FabricaFerramenta(EFerramenta::CentralSimulacao);
    ASSERT_TRUE(centro);
    TContextoFerramenta contexto(TExercicio(2025));
    std::unique_ptr<QWidget> tela(centro(contexto));
    ASSERT_NE(tela, nullptr);
    EXPECT_NE(qobject_cast<TfrmCentralSimulacao*>(tela.get()), nullptr);
    EXPECT_EQ(TfrmMOPrincipal::QTDE_NOS, 18);
}

}   // namespace
