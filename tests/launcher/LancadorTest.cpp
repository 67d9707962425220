// The launcher's start sequence: one launcher per user, the service centre's answer, the
// verified installer, the time format, the year and data folder, the Junctra step, and the 2019
// launcher's hand-over to its main program and to the updater.

#include "BaseLancador.h"

#include <common/Log.h>
#include <launcher/TLancador2019.h>
#include <platform/Processos.h>
#include <platform/TravaInstancia.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QThread>

namespace {

using LancadorTest = BaseLancador;

// This text is expected wherever an announced installer could not be obtained and verified.
const QString MSG_SEM_INSTALADOR =
    QStringLiteral("FiscorAutoUpdate.exe não localizado na pasta do Fiscor.exe");

// The manifest of a body, as sha256sum writes it.
QByteArray Manifesto(const QByteArray& corpo)
{
    // The line is the lower-case hex digest, two spaces, the file name and a line feed. The name
    // always matches the one the tests serve, so a manifest made from another body differs in its
    // digest alone.
    return QCryptographicHash::hash(corpo, QCryptographicHash::Sha256).toHex() + "  i.exe\n";
}

TEST_F(LancadorTest, SemVersaoNovaIniciaOPrincipalComSeuUnicoArgumento)
{
    // The real starter and a stand-in main program that writes its arguments.
    QFile::remove(raiz.Em(PRINCIPAL));
    // QFile::copy does not overwrite an existing file, so the fixture's placeholder has to be
    // removed first. The assertion stops the test here if the copy fails, instead of letting it
    // wait for a program that cannot run.
    ASSERT_TRUE(QFile::copy(QStringLiteral(FISCOR_PROGRAMA_FALSO), raiz.Em(PRINCIPAL)));
    ResponderCentral(RespostaSemVersao());
    // The recording starter would only show what the launcher asked for. The real one proves that
    // the argument reaches another process unchanged.
    const std::unique_ptr<IExecutorProgramas> real = CriarExecutorProgramas();
    EXPECT_EQ(ExecutarLancador(dialogos, *real, nullptr, opcoes, nomeTrava), 0);

    const QString registro = raiz.Em(QStringLiteral("argumentos.txt"));
    QElapsedTimer espera;
    espera.start();
    // The started program runs in its own process, so the test looks for its output file every 20
    // ms for up to 20 seconds. The extra 50 ms afterwards give the program time to finish writing,
    // since the file exists before its content is complete.
    while (!QFileInfo::exists(registro) && espera.elapsed() < 20000)
        QThread::msleep(20);
    QThread::msleep(50);
    EXPECT_EQ(Ler(registro), QByteArray("Fiscorv25"));
    EXPECT_TRUE(dialogos.Textos().isEmpty());

    // The request: eight lines, the action, the code of the day, the padded customer.
    const QStringList linhas = PedidoRecebido().split(QStringLiteral("\r\n"));
    // The size is asserted first because at() requires a valid index, and the lines below read up
    // to index 6.
    ASSERT_EQ(linhas.size(), 8);
    EXPECT_EQ(linhas.at(2), QStringLiteral("<acao>autoupdate_verificar</acao>"));
    EXPECT_EQ(linhas.at(3), QStringLiteral("<codseguranca>1429801</codseguranca>"));
    EXPECT_EQ(linhas.at(4), QStringLiteral("<param1>00042</param1>"));
    EXPECT_EQ(linhas.at(5), QStringLiteral("<param2>KVB2025</param2>"));
    EXPECT_EQ(linhas.at(6), QStringLiteral("<param3>25.11.0.0</param3>"));
    const TRespondedorHttp::Pedido pedido = servidor.Pedidos().value(0);
    EXPECT_EQ(pedido.metodo, QStringLiteral("POST"));
    EXPECT_EQ(pedido.cabecalhos.value(QStringLiteral("content-type")),
              QStringLiteral("text/xml; charset=utf-8"));
    // The quotation marks are part of the header's value and must be sent with it.
    EXPECT_EQ(pedido.cabecalhos.value(QStringLiteral("soapaction")),
              QStringLiteral("\"http://tempuri.org/ExecutarXML\""));
}

TEST_F(LancadorTest, CodigoDoClienteCompletadoComZeros)
{
    // The code is filled with zeros on the left up to five digits: "42" becomes "00042" and an
    // empty code "00000". A longer code such as "123456" passes whole and is not cut.
    const struct
    {
        const char* codigo;
        const char* param1;
    } casos[] = {{"42", "<param1>00042</param1>"},
                 {"123456", "<param1>123456</param1>"},
                 {"", "<param1>00000</param1>"}};
    ResponderCentral(RespostaSemVersao());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The code is written before each run, so each round also shows that the launcher reads
        // the setting anew.
        Configurar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor"), QStringLiteral("CodigoCliente"),
                   QString::fromUtf8(c.codigo));
        Executar();
        EXPECT_EQ(PedidoRecebido().split(QStringLiteral("\r\n")).value(4),
                  QString::fromUtf8(c.param1));
    }
}

TEST_F(LancadorTest, SegundoLancadorSoAvisa)
{
    // The lock is held by this object until the test ends, under the same name the launcher uses.
    // If it could not be taken, the run below would be the first launcher and not the second,
    // hence the assertion.
    TTravaInstancia outro(nomeTrava);
    ASSERT_TRUE(outro.Adquirir());
    ResponderCentral(RespostaSemVersao());
    Executar();
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Aplicativo Fiscor já se encontra em execução")});
    EXPECT_TRUE(gravador.Inicios.isEmpty());
    // No request arrived although an answer was ready, so the lock is checked before the service
    // centre is contacted.
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
}

TEST_F(LancadorTest, SemProgramaPrincipalNadaEIniciado)
{
    // The missing program is noticed before any request is sent: one message is shown, nothing
    // starts and the server sees nothing.
    QFile::remove(raiz.Em(PRINCIPAL));
    Executar();
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Arquivo %1 não localizado na pasta!").arg(PRINCIPAL)});
    EXPECT_TRUE(gravador.Inicios.isEmpty());
    EXPECT_TRUE(servidor.Pedidos().isEmpty());

#ifndef Q_OS_WIN
    // Beside the launcher (the build's bin/) counts too.
    QFile::copy(QStringLiteral(FISCOR_PROGRAMA_FALSO),
                pastaLancador + QLatin1Char('/') + PRINCIPAL);
    ResponderCentral(RespostaSemVersao());
    dialogos.Limpar();
    Executar();
    // A recorded line is the program's file name followed by its arguments, so the two equal words
    // are the file and its single argument. The folder is not in the line, which is why the full
    // path is compared separately.
    EXPECT_EQ(gravador.Linhas(), QStringList{QStringLiteral("Fiscorv25 Fiscorv25")});
    EXPECT_EQ(gravador.Inicios.value(0).programa,
              QDir::toNativeSeparators(pastaLancador + QLatin1Char('/') + PRINCIPAL));
#endif
}

TEST_F(LancadorTest, InstaladorConferidoSubstituiOAnteriorEEIniciado)
{
    // With this option the verified installer is run and takes the place of the main program in
    // this start, so the recorded list below holds the installer alone.
    opcoes.FExecutarInstalador = true;   // as on Windows
    const QByteArray instalador = "instalador 25.12";
    servidor.Responder(QStringLiteral("/v/i.exe"), {200, instalador, {}, false});
    servidor.Responder(QStringLiteral("/v/i.exe.sha256"), {200, Manifesto(instalador), {}, false});
    ResponderCentral(RespostaNovaVersao(servidor.Endereco(QStringLiteral("/v/i.exe"))));
    raiz.CriarArquivo(QStringLiteral("programa/Update/Fiscor_AutoUpdate.exe"), "anterior");

    // An earlier download is there: the question window, answered "&Sim".
    dialogos.ResponderJanela([](QDialog* j) {
        // The dialog is shown and clicked in code, without waiting for a user, and its result is
        // handed back as the answer. The button is found by its object name, so renaming it would
        // make findChild return null and break this handler.
        j->show();
        j->findChild<QAbstractButton*>(QStringLiteral("BtnSim"))->click();
        return j->result();
    });
    Executar();
    EXPECT_EQ(dialogos.TitulosJanelas(), QStringList{QStringLiteral("Fiscor")});
    EXPECT_EQ(Ler(Update()), instalador);
    // The earlier download is kept under a new name, with the clock's time in front as day, month,
    // two-digit year, hour, minute and second: 16/12/26 10:00:00 gives 161226100000.
    EXPECT_EQ(Ler(Update(QStringLiteral("161226100000_Fiscor_AutoUpdate.exe"))),
              QByteArray("anterior"));
    EXPECT_EQ(gravador.Linhas(), QStringList{QStringLiteral("Fiscor_AutoUpdate.exe")});
    EXPECT_TRUE(dialogos.Textos().isEmpty());
}

TEST_F(LancadorTest, ForaDoWindowsOInstaladorFicaNaPastaEOPrincipalInicia)
{
    // FExecutarInstalador is left as the fixture sets it. The installer is still downloaded and
    // verified, but it is only stored; the user is told where it is, and the main program starts
    // as usual.
    const QByteArray instalador = "instalador 25.12";
    servidor.Responder(QStringLiteral("/v/i.exe"), {200, instalador, {}, false});
    servidor.Responder(QStringLiteral("/v/i.exe.sha256"), {200, Manifesto(instalador), {}, false});
    ResponderCentral(RespostaNovaVersao(servidor.Endereco(QStringLiteral("/v/i.exe"))));
    Executar();
    EXPECT_EQ(Ler(Update()), instalador);
    EXPECT_EQ(
        dialogos.Textos(),
        QStringList{
            QStringLiteral("Atualização baixada em %1.").arg(QDir::toNativeSeparators(Update()))});
    EXPECT_EQ(gravador.Linhas(), QStringList{QStringLiteral("Fiscorv25 Fiscorv25")});
}

// A download that cannot be verified runs nothing, writes no installer and starts the main
// program after the missing-installer message.
TEST_F(LancadorTest, DownloadRecusadoIniciaOPrincipal)
{
    opcoes.FExecutarInstalador = true;
    const QByteArray instalador = "instalador 25.12";
    // Each row spoils one thing and keeps the rest right. In the rows "http" and "servidor não
    // permitido" both file and manifest are good, so the address alone has to cause the refusal.
    // An empty url stands for an answer that says "S" but has no info element.
    const struct
    {
        const char* nome;
        TRespondedorHttp::Resposta arquivo;
        TRespondedorHttp::Resposta manifesto;
        QString url;
    } casos[] = {
        {"hash errado",
         {200, instalador, {}, false},
         {200, Manifesto("outro"), {}, false},
         servidor.Endereco(QStringLiteral("/v/i.exe"))},
        {"sem manifesto",
         {200, instalador, {}, false},
         {404, {}, {}, false},
         servidor.Endereco(QStringLiteral("/v/i.exe"))},
        {"404",
         {404, "<html>não encontrado</html>", {}, false},
         {200, Manifesto(instalador), {}, false},
         servidor.Endereco(QStringLiteral("/v/i.exe"))},
        {"http",
         {200, instalador, {}, false},
         {200, Manifesto(instalador), {}, false},
         QStringLiteral("http://localhost:%1/v/i.exe").arg(servidor.Porta())},
        {"servidor não permitido",
         {200, instalador, {}, false},
         {200, Manifesto(instalador), {}, false},
         QStringLiteral("https://baixar.exemplo.invalid/v/i.exe")},
        {"S sem info", {200, instalador, {}, false}, {200, Manifesto(instalador), {}, false}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos.Limpar();
        gravador.Inicios.clear();
        // Both paths are set again in every round, because the fixture lives through the whole
        // table and a row must not be served the file or manifest of the row before it.
        servidor.Responder(QStringLiteral("/v/i.exe"), c.arquivo);
        servidor.Responder(QStringLiteral("/v/i.exe.sha256"), c.manifesto);
        ResponderCentral(c.url.isEmpty() ? QStringLiteral("<r><ExisteVersaoMaisRecente>S"
                                                          "</ExisteVersaoMaisRecente></r>")
                                         : RespostaNovaVersao(c.url));
        Executar();
        EXPECT_FALSE(QFileInfo::exists(Update()));
        // The folder must hold no file under any name, so a partial or temporary download left
        // behind fails here as well. As the folder is not emptied between rows, a leftover would
        // also show in the rows after it.
        EXPECT_EQ(QDir(pastaLancador + QStringLiteral("/Update")).entryList(QDir::Files),
                  QStringList());
        EXPECT_EQ(dialogos.Textos(), QStringList{MSG_SEM_INSTALADOR});
        EXPECT_EQ(gravador.Linhas(), QStringList{QStringLiteral("Fiscorv25 Fiscorv25")});
    }
}

// Whatever goes wrong with the service centre, the main program starts and nothing is shown.
TEST_F(LancadorTest, FalhasDaCentralIniciamOPrincipalEmSilencio)
{
    const QByteArray falhaSoap =
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>erro</faultstring>"
        "</soap:Fault></soap:Body></soap:Envelope>";
    const struct
    {
        const char* nome;
        // Each row carries the action that creates its fault. The lambdas capture by reference and
        // are called only inside this test, while the fixture and the fault body still exist.
        std::function<void()> preparar;
    } casos[] = {
        {"central fora do ar",
         [&] {
             Configurar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\CentralServico"),
                        QStringLiteral("Endereco"),
                        QStringLiteral("http://127.0.0.1:%1/central")
                            .arg(TRespondedorHttp::PortaFechada()));
         }},
        {"falha SOAP",
         [&] {
             servidor.Responder(QStringLiteral("/central"), {500, falhaSoap, {}, false});
         }},
        {"Mensagem ERRO", [&] { ResponderCentral(RespostaSemVersao(), QStringLiteral("ERRO")); }},
        {"Dinamico ilegível",
         [&] {
             // This answer is well formed and its Mensagem is OK; only the content of Dinamico
             // cannot be decoded. The fault therefore shows up after the SOAP reading has
             // succeeded.
             servidor.Responder(
                 QStringLiteral("/central"),
                 {200,
                  "<x xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                  "<ExecutarXMLResult><Mensagem>OK</Mensagem><Dinamico>%%%</Dinamico>"
                  "</ExecutarXMLResult></x>",
                  {},
                  false});
         }},
        {"central não configurada",
         [&] {
             Configurar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\CentralServico"),
                        QStringLiteral("Endereco"), QString());
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The good address is restored before each fault is prepared, because two rows replace it.
        // Without this step the closed port of the first row would stay in force, and the later
        // rows would pass without reaching the fault they are meant to produce.
        Configurar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\CentralServico"),
                   QStringLiteral("Endereco"), servidor.Endereco(QStringLiteral("/central")));
        dialogos.Limpar();
        gravador.Inicios.clear();
        c.preparar();
        Executar();
        EXPECT_TRUE(dialogos.Textos().isEmpty());
        EXPECT_EQ(gravador.Linhas(), QStringList{QStringLiteral("Fiscorv25 Fiscorv25")});
    }
}

TEST_F(LancadorTest, RespostaComAChaveDeOntemELida)
{
    // A request sent before midnight, answered after it: the answer of yesterday's key.
    const QByteArray instalador = "instalador";
    servidor.Responder(QStringLiteral("/v/i.exe"), {200, instalador, {}, false});
    servidor.Responder(QStringLiteral("/v/i.exe.sha256"), {200, Manifesto(instalador), {}, false});
    // Only the date of the key differs from the usual answer. If yesterday's key were refused, no
    // download would follow, so finding the installer on disk proves that the answer was read.
    ResponderCentral(RespostaNovaVersao(servidor.Endereco(QStringLiteral("/v/i.exe"))),
                     QStringLiteral("OK"), AGORA.date().addDays(-1));
    Executar();
    EXPECT_EQ(Ler(Update()), instalador);
}

TEST_F(LancadorTest, FormatoDaHoraComLetrasParaOLancador)
{
    Configurar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Enderecos"),
               QStringLiteral("AjudaFormatoData"),
               QStringLiteral("https://ajuda.exemplo.com.br/formato-data"));
    ResponderCentral(RespostaSemVersao());
    // What counts is the letters of the AM/PM marker, not the separators: "h:mm:ss AP" stops the
    // launcher, while both "HH:mm:ss" and "HH.mm.ss" pass.
    const struct
    {
        const char* formato;
        bool passa;
    } casos[] = {{"h:mm:ss AP", false}, {"HH:mm:ss", true}, {"HH.mm.ss", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.formato);
        dialogos.Limpar();
        gravador.Inicios.clear();
        // The format is supplied as a function, so the test does not depend on the machine's
        // settings. It refers to the current row and is valid only within this round; the next
        // round replaces it before the launcher runs again.
        opcoes.FFormatoHora = [&c] { return QString::fromUtf8(c.formato); };
        Executar();
        if (c.passa) {
            EXPECT_TRUE(dialogos.Textos().isEmpty());
            EXPECT_EQ(gravador.Linhas(), QStringList{QStringLiteral("Fiscorv25 Fiscorv25")});
        } else {
            EXPECT_EQ(dialogos.Textos(),
                      QStringList{QStringLiteral(
                          "Formato de data/hora do Windows inválido! Por favor, utilize o padrão "
                          "Português (Brasil) DD/MM/AAAA HH:MM.")});
            // The help page opened with the message is the one configured at the top of this test,
            // and the main program does not start afterwards.
            EXPECT_EQ(
                dialogos.Enderecos(),
                QList<QUrl>{QUrl(QStringLiteral("https://ajuda.exemplo.com.br/formato-data"))});
            EXPECT_TRUE(gravador.Inicios.isEmpty());
        }
    }
    // The system's format never counts the time zone's letters.
    EXPECT_FALSE(TLancador::FormatoHoraSistema().contains(u't'));
}

TEST_F(LancadorTest, AnoEPastaDeDadosPelaVersaoDoPrograma)
{
    // The year comes from the first part of the version, 25 giving 2025, even though the date
    // passed along lies in 2026.
    EXPECT_EQ(TLancador::ExercicioDaVersao(QStringLiteral("25.11.0.0"), QDate(2026, 12, 16)),
              QStringLiteral("2025"));
    // This has to run before the setting is written: without an entry for the year, the folder
    // falls back to the fixture's root. Once the entry exists, the same call returns the
    // configured folder.
    EXPECT_EQ(TLancador::DiretorioDadosDoExercicio(QStringLiteral("2025")), raiz.Caminho());
    const QString dados = raiz.CriarPasta(QStringLiteral("dados2025"));
    Configurar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\2025\\DIR_P"), QString(), dados);
    EXPECT_EQ(TLancador::DiretorioDadosDoExercicio(QStringLiteral("2025")), dados);

    // The launcher's log goes to that folder.
    ResponderCentral(RespostaSemVersao());
    Executar();
    const QByteArray log = Ler(dados + QStringLiteral("/Log/FSC20261216.log"));
    // The text searched for stops just before the first accented letter, so this check does not
    // depend on the log's encoding.
    EXPECT_TRUE(log.contains("|frmAutoUpdate|VerificarRegistroNumeroKrv|Inicio da verifica"));
    // An entry begins with the clock's time as year, month, day, hour, minute and second, so
    // 10:00:00 on 16/12/2026 reads 20261216100000. The file name uses the date part alone.
    EXPECT_TRUE(log.startsWith("20261216100000|"));
}

TEST_F(LancadorTest, CodigoDoClienteGuardadoPeloJunctra)
{
    // The fake registry uses one string for key path and value name, joined by a bar. P(42) is the
    // stored form that matches the customer code 42.
    const QString chave = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor|NumeroKrv");
    const struct
    {
        const char* nome;
        QString armazenado;
        bool grava;
    } casos[] = {{"igual ao atual", QStringLiteral("P(42)"), false},
                 {"outro código", QStringLiteral("P(41)"), true},
                 {"nada guardado", QString(), true}};
    ResponderCentral(RespostaSemVersao());
    // The library is already in place and registered.
    opcoes.FPastaWindows = raiz.CriarPasta(QStringLiteral("Windows"));
    // With both files present the library step starts nothing, so the recorded list holds only
    // service commands and the main program.
    raiz.CriarArquivo(QStringLiteral("Windows/System32/Tarvel.Junctra.Local.Tools.dll"), "dll");
    raiz.CriarArquivo(QStringLiteral("Windows/System32/Tarvel.Junctra.Local.Tools.tlb"), "tlb");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        gravador.Inicios.clear();
        TJunctraFalso junctra;
        // For the empty row the entry is left out and not stored as an empty text, so the launcher
        // meets a value that does not exist.
        if (!c.armazenado.isEmpty())
            junctra.Registro.insert(chave, c.armazenado);
        Executar(&junctra);
        QStringList esperado;
        if (c.grava) {
            // All four services are stopped before the first one is started again, which makes
            // eight commands in this order, followed by the main program. When the stored code
            // already matches, no service is touched.
            for (const char* acao : {"stop", "start"})
                for (const char* s : {"Sender", "Receiver", "Health", "Api"})
                    esperado << QStringLiteral("net.exe %1 Mob.Junctra.Local.%2")
                                    .arg(QString::fromUtf8(acao), QString::fromUtf8(s));
        }
        esperado << QStringLiteral("Fiscorv25 Fiscorv25");
        EXPECT_EQ(gravador.Linhas(), esperado);
        EXPECT_EQ(junctra.Registro.value(chave), c.grava ? QStringLiteral("P(42)") : c.armazenado);
        EXPECT_EQ(junctra.Chamadas.contains(QStringLiteral("Gravar NumeroKrv P(42)")), c.grava);
        if (c.grava) {
            // The recorded lines show only file names, so the full path is checked here: net.exe
            // must come from the Windows folder given in the options and not from a search of the
            // path.
            EXPECT_EQ(gravador.Inicios.value(0).programa,
                      QDir::toNativeSeparators(opcoes.FPastaWindows
                                               + QStringLiteral("/System32/net.exe")));
        }
    }
}

TEST_F(LancadorTest, BibliotecaJunctraCopiadaERegistradaPorCaminhoCompleto)
{
    ResponderCentral(RespostaSemVersao());
    opcoes.FPastaWindows = raiz.CriarPasta(QStringLiteral("Windows"));
    opcoes.FPastaProgramas = raiz.CriarPasta(QStringLiteral("Programas"));
    const QString sistema = raiz.CriarPasta(QStringLiteral("Windows/System32"));
    // The library exists only in the Receiver's folder under the programs folder, and System32
    // starts empty. The launcher therefore has to find it, copy it and then register the copy.
    raiz.CriarArquivo(QStringLiteral("Programas/Merrin Oskand/Mob.Junctra.Local/"
                                     "Mob.Junctra.Local.Receiver/Tarvel.Junctra.Local.Tools.dll"),
                      "biblioteca");
    TJunctraFalso junctra;
    // The stored code already matches, so no services are restarted. That leaves exactly two
    // starts, RegAsm first and the main program second, and the size asserted below relies on it.
    junctra.Registro.insert(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor|NumeroKrv"),
                            QStringLiteral("P(42)"));
    Executar(&junctra);
    EXPECT_EQ(Ler(sistema + QStringLiteral("/Tarvel.Junctra.Local.Tools.dll")),
              QByteArray("biblioteca"));
    ASSERT_EQ(gravador.Inicios.size(), 2);
    const TExecutorGravador::TInicio regasm = gravador.Inicios.at(0);
    EXPECT_EQ(regasm.programa,
              QDir::toNativeSeparators(opcoes.FPastaWindows
                                       + QStringLiteral("/Microsoft.NET/Framework/v4.0.30319/"
                                                        "RegAsm.exe")));
    // The arguments name the copy in System32, not the file it came from. With /codebase RegAsm
    // records where the library lies, so the registration must point at the lasting copy. The type
    // library's path is joined to its switch as a single argument.
    EXPECT_EQ(regasm.argumentos,
              (QStringList{QDir::toNativeSeparators(
                               sistema + QStringLiteral("/Tarvel.Junctra.Local.Tools.dll")),
                           QStringLiteral("/codebase"),
                           QStringLiteral("/tlb:")
                               + QDir::toNativeSeparators(sistema
                                                          + QStringLiteral("/Tarvel.Junctra.Local."
                                                                           "Tools.tlb"))}));
    EXPECT_EQ(regasm.pasta, sistema);
}

TEST_F(LancadorTest, SemJunctraOPassoSoRegistraNoLog)
{
    ResponderCentral(RespostaSemVersao());
    // A null pointer means that the Junctra tools are not available. The step must then leave only
    // its three log lines, start, reason and end, without failing.
    Executar(nullptr);
    const QByteArray log = Ler(raiz.Em(QStringLiteral("Log/FSC20261216.log")));
    const QList<QByteArray> linhas = log.split('\n');
    QStringList mensagens;
    // Fields are separated by bars and the message is the sixth, index 5. It is decoded before the
    // comparison because it holds accented letters. Other steps write to the same log, so only
    // this step's lines are kept.
    for (const QByteArray& l : linhas)
        if (l.contains("|VerificarRegistroNumeroKrv|"))
            mensagens << DecodificarLog(l.split('|').value(5));
    EXPECT_EQ(mensagens,
              (QStringList{
                  QStringLiteral("Inicio da verificação do registro NumeroKrv para Junctra."),
                  QStringLiteral("Ferramentas locais do Junctra disponíveis apenas no Windows."),
                  QStringLiteral("Fim da verificação do registro NumeroKrv para Junctra.")}));
}

// The process table of the 2019 tests.
class TProcessosFalsos : public IProcessos
{
public:
    // The launcher sees exactly the table the test has filled in, never the machine's real
    // processes. The other two methods do nothing: no process is ended and no service counts as
    // running.
    QList<InfoProcesso> Listar() const override { return Tabela; }
    ResultadoSimples Encerrar(qint64) override { return {}; }
    bool ServicoEmExecucao(const QString&) const override { return false; }
    QList<InfoProcesso> Tabela;
};

// The base fixture supplies the server, dialogs, recorder and lock name; this one adds a second
// installation in the 2019 folder, with its own options and process table.
class Lancador2019Test : public BaseLancador
{
protected:
#ifdef Q_OS_WIN
    static inline const QString PRINCIPAL_2019 = QStringLiteral("Fiscorv10.exe");
#else
    static inline const QString PRINCIPAL_2019 = QStringLiteral("Fiscorv10");
#endif

    void SetUp() override
    {
        // The base set-up comes first because the lines after it use the folders and settings it
        // prepares.
        BaseLancador::SetUp();
        opcoes2019.FPastaLancador = pastaLancador;
        // The fixed clock makes the time in front of a renamed installer predictable.
        opcoes2019.FRelogio = [] { return AGORA; };
#ifdef Q_OS_WIN
        raiz.CriarArquivo(QStringLiteral("2019/Fiscorv10.exe"), "2019");
        raiz.CriarArquivo(QStringLiteral("2019/FiscorAutoUpdate.exe"), "atualizador");
#else
        // These are plain text files that only have to exist. The recorder notes each start
        // without running anything.
        raiz.CriarArquivo(QStringLiteral("2019/Fiscorv10"), "2019");
        raiz.CriarArquivo(QStringLiteral("2019/FiscorAutoUpdate"), "atualizador");
#endif
    }
    void Executar2019()
    {
        ExecutarLancador2019(dialogos, gravador, processos, opcoes2019, nomeTrava);
    }

    TOpcoesLancador2019 opcoes2019;
    TProcessosFalsos processos;
};

TEST_F(Lancador2019Test, IniciaOPrincipalDe2019OuAvisaQueJaRoda)
{
    ResponderCentral(RespostaSemVersao());
    Executar2019();
    EXPECT_EQ(gravador.Linhas(), QStringList{PRINCIPAL_2019 + QStringLiteral(" Fiscorv10")});

    gravador.Inicios.clear();
    // The process name carries no .exe on either platform, unlike PRINCIPAL_2019. A match in the
    // table is enough to show the message and start nothing.
    processos.Tabela = {InfoProcesso{77, QStringLiteral("Fiscorv10"), {}, true}};
    Executar2019();
    EXPECT_TRUE(gravador.Inicios.isEmpty());
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("O aplicativo já se encontra em execução")});
}

TEST_F(Lancador2019Test, VersaoNovaEntregueAoAtualizador)
{
    const QString url = QStringLiteral("https://baixar.exemplo.com.br/i.exe");
    ResponderCentral(RespostaNovaVersao(url));
    Executar2019();
    // Here the launcher does not download: it gives the updater a fixed word, the address and the
    // target path, and then starts the main program. The updater must come first, as the two
    // positions are read separately below.
    ASSERT_EQ(gravador.Inicios.size(), 2);
    EXPECT_EQ(gravador.Inicios.at(0).argumentos,
              (QStringList{QStringLiteral("FiscorEXE"), url, QDir::toNativeSeparators(Update())}));
    EXPECT_TRUE(QFileInfo(gravador.Inicios.at(0).programa)
                    .fileName()
                    .startsWith(QLatin1String("FiscorAutoUpdate")));
    EXPECT_EQ(gravador.Inicios.at(1).argumentos, QStringList{QStringLiteral("Fiscorv10")});

    // An updater already running: none is started, the main program still is.
    TTravaInstancia atualizador(QStringLiteral("Fiscor Auto-Update"));
    // This lock has a fixed name and not the fixture's, so another process on the machine may
    // already hold it. The block is then skipped instead of failing.
    if (atualizador.Adquirir()) {
        gravador.Inicios.clear();
        Executar2019();
        ASSERT_EQ(gravador.Inicios.size(), 1);
        EXPECT_EQ(gravador.Inicios.at(0).argumentos, QStringList{QStringLiteral("Fiscorv10")});
    }
}

TEST_F(Lancador2019Test, InstaladorDoAtualizadorConferidoAntesDeRodar)
{
    opcoes2019.FExecutarInstalador = true;
    const QByteArray instalador = "instalador do atualizador";
    // Only the manifest is served, not the installer. The launcher is expected to check the file
    // already on disk against it, without downloading that file again.
    servidor.Responder(QStringLiteral("/v/i.exe.sha256"), {200, Manifesto(instalador), {}, false});
    ResponderCentral(RespostaNovaVersao(servidor.Endereco(QStringLiteral("/v/i.exe"))));
    auto sim = [](QDialog* j) {
        j->show();
        j->findChild<QAbstractButton*>(QStringLiteral("BtnSim"))->click();
        // An accepted file closes the window on the first click. A refused one leaves it open, and
        // without the second click the window would stay unanswered. It has to be shown first, or
        // isVisible() could not tell the two outcomes apart.
        if (j->isVisible())   // not verified: the question stays; "&Não"
            j->findChild<QAbstractButton*>(QStringLiteral("btnNao"))->click();
        return j->result();
    };

    // A file that is not the manifest's is never run.
    raiz.CriarArquivo(QStringLiteral("programa/Update/Fiscor_AutoUpdate.exe"), "outro");
    dialogos.ResponderJanela(sim);
    Executar2019();
    // The refused file is neither run, renamed nor deleted: the single start is the main program,
    // and the content on disk is unchanged.
    EXPECT_EQ(gravador.Linhas().size(), 1);
    EXPECT_EQ(gravador.Inicios.value(0).argumentos, QStringList{QStringLiteral("Fiscorv10")});
    EXPECT_EQ(Ler(Update()), QByteArray("outro"));

    raiz.CriarArquivo(QStringLiteral("programa/Update/Fiscor_AutoUpdate.exe"), instalador);
    gravador.Inicios.clear();
    dialogos.ResponderJanela(sim);
    Executar2019();
    // A verified file is first renamed with the time in front and then run under that name, so the
    // usual name is free again for the next download. The main program does not start in this run.
    EXPECT_EQ(gravador.Linhas(),
              QStringList{QStringLiteral("161226100000_Fiscor_AutoUpdate.exe")});
    EXPECT_FALSE(QFileInfo::exists(Update()));
}

}   // namespace
