// The updater: started only by the launcher, one at a time, into a valid target; the installer
// arrives in the work file and takes the final name only once verified; a failure, a cancel or a
// close leaves the folder as it was. Served by the loopback responder.

#include "CapturaTela.h"
#include "FilhoPorNome.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"
#include "TRespondedorHttp.h"

#include <platform/ConfiguracoesMaquina.h>
#include <platform/TravaInstancia.h>
#include <updater/TAtualizador.h>
#include <updater/telas/ExecucaoAtualizador.h>
#include <updater/telas/TFrmPrincipal.h>

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Builds the text served at the .sha256 address: the hex digest of the body, two spaces, a file
// name and a line end. Passing a body other than the one served produces a well-formed manifest
// that does not match.
QByteArray Manifesto(const QByteArray& corpo)
{
    return QCryptographicHash::hash(corpo, QCryptographicHash::Sha256).toHex() + "  i.exe\n";
}

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same
// here; tests that need absence ask QFileInfo::exists() instead.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives each test its own folder, responder, scripted dialogs and options. A test first sets the
// responder's answers and, where it drives the window, opcoes.FAoMostrar; then it calls Executar()
// and checks the files and dialogs left behind.
class AtualizadorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The installer address points at the loopback responder, so that host has to be in the
        // permitted list.
        ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Atualizacao"),
                                      QStringLiteral("HostsPermitidos"),
                                      QStringLiteral("127.0.0.1"));
        pasta = raiz.CriarPasta(QStringLiteral("Update"));
        // A fresh lock name for each test keeps it from colliding with another test process or
        // with an updater running on the same machine.
        opcoes.FNomeTrava = QStringLiteral("teste-") + QUuid::createUuid().toString(QUuid::Id128);
    }

    // The destination ends in .bin on purpose: the run must still work in the .tmp file and finish
    // in the .exe one, as Trabalho() and Final() expect.
    QStringList Argumentos() const
    {
        return {QStringLiteral("FiscorEXE"), servidor.Endereco(QStringLiteral("/v/i.exe")),
                pasta + QStringLiteral("/Fiscor_AutoUpdate.bin")};
    }
    // The window lives and ends inside this call, so whatever drives it has to be in
    // opcoes.FAoMostrar beforehand; lambdas there may capture the test's locals by reference.
    int Executar(const QStringList& argumentos)
    {
        return ExecutarAtualizador(dialogos, argumentos, opcoes);
    }
    QString Final() const { return pasta + QStringLiteral("/Fiscor_AutoUpdate.exe"); }
    QString Trabalho() const { return pasta + QStringLiteral("/Fiscor_AutoUpdate.tmp"); }

    // A server that announces 6,291,456 bytes and stalls after the first half.
    void ServirPelaMetade()
    {
        TRespondedorHttp::Resposta lenta{200, QByteArray(6'291'456, 'x'), {}, false};
        lenta.parcial = 3'145'728;
        servidor.Responder(QStringLiteral("/v/i.exe"), lenta);
        // The manifest matches the full body, so the stall alone is what keeps this download from
        // completing.
        servidor.Responder(QStringLiteral("/v/i.exe.sha256"),
                           {200, Manifesto(lenta.corpo), {}, false});
    }

    TRaizTemporaria raiz;
    TRespondedorHttp servidor;
    TDialogosRoteirizados dialogos;
    TOpcoesAtualizador opcoes;
    QString pasta;
};

TEST_F(AtualizadorTest, InstaladorConferidoTomaONomeFinal)
{
    const QByteArray instalador = "instalador da versão nova";
    servidor.Responder(QStringLiteral("/v/i.exe"), {200, instalador, {}, false});
    servidor.Responder(QStringLiteral("/v/i.exe.sha256"), {200, Manifesto(instalador), {}, false});
    // An earlier installer is already in place, so the test shows that the final name is replaced,
    // not merely created.
    raiz.CriarArquivo(QStringLiteral("Update/Fiscor_AutoUpdate.exe"), "anterior");
    EXPECT_EQ(Executar(Argumentos()), 0);
    EXPECT_EQ(Ler(Final()), instalador);
    EXPECT_FALSE(QFileInfo::exists(Trabalho()));
    EXPECT_TRUE(dialogos.Textos().isEmpty());
}

// Goes through three ways to fail: the installer is not found, its hash differs, or its manifest
// is not found. In each one the old installer survives, the work file goes and one message is
// shown.
TEST_F(AtualizadorTest, FalhaMantemOAnteriorEAJanelaAteSerFechada)
{
    const QByteArray instalador = "instalador";
    const struct
    {
        const char* nome;
        TRespondedorHttp::Resposta arquivo;
        TRespondedorHttp::Resposta manifesto;
    } casos[] = {
        {"404", {404, "<html>não há</html>", {}, false}, {200, Manifesto(instalador), {}, false}},
        {"hash errado", {200, instalador, {}, false}, {200, Manifesto("outro"), {}, false}},
        {"sem manifesto", {200, instalador, {}, false}, {404, {}, {}, false}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share the fixture's dialogs, so without clearing them the count of one below
        // would include the messages of earlier cases.
        dialogos.Limpar();
        raiz.CriarArquivo(QStringLiteral("Update/Fiscor_AutoUpdate.exe"), "anterior");
        servidor.Responder(QStringLiteral("/v/i.exe"), c.arquivo);
        servidor.Responder(QStringLiteral("/v/i.exe.sha256"), c.manifesto);
        bool aberta = false;
        opcoes.FAoMostrar = [&](TFrmPrincipal& janela) {
            // The window does not close by itself after a failure, so the handler notes that it is
            // still visible and then closes it, which lets Executar() return.
            QObject::connect(&janela, &TFrmPrincipal::Terminou, &janela, [&](bool sucesso) {
                EXPECT_FALSE(sucesso);
                aberta = janela.isVisible();
                janela.close();
            });
        };
        Executar(Argumentos());
        EXPECT_TRUE(aberta);
        EXPECT_EQ(Ler(Final()), QByteArray("anterior"));
        EXPECT_FALSE(QFileInfo::exists(Trabalho()));
        // ASSERT rather than EXPECT, because the lines below read element 0 and must not run on an
        // empty list.
        ASSERT_EQ(dialogos.Pedidos().size(), 1);
        EXPECT_EQ(dialogos.Pedidos().at(0).titulo, QStringLiteral("Atenção"));
        EXPECT_FALSE(dialogos.Pedidos().at(0).texto.isEmpty());
    }
}

TEST_F(AtualizadorTest, ProgressoEmMegabytesECancelarNoMeio)
{
    ServirPelaMetade();
    raiz.CriarArquivo(QStringLiteral("Update/Fiscor_AutoUpdate.exe"), "anterior");
    opcoes.FAoMostrar = [&](TFrmPrincipal& janela) {
        auto* status = Filho<QLabel>(janela, "lblStatus");
        auto* baixando = Filho<QLabel>(janela, "lblBaixando");
        // qWaitFor keeps the event loop turning, so the download advances while the test waits,
        // for at most 20 seconds. The text follows from 3,145,728 / 1,048,576 = 3.000, and half of
        // 6,291,456 gives the 50%.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return status->text() == QStringLiteral("Baixando ... 3,000 MB"); }, 20000));
        EXPECT_EQ(baixando->text(), QStringLiteral("Download em ... 50%"));
        // While the transfer is under way the bytes are in the work file only; the final name
        // still holds the earlier installer.
        EXPECT_EQ(QFileInfo(Trabalho()).size(), 3'145'728);
        EXPECT_EQ(Ler(Final()), QByteArray("anterior"));
        janela.showNormal();
        CapturarTela(janela, QStringLiteral("atualizador"));
        QTest::mouseClick(Filho<QAbstractButton>(janela, "btnCancelar"), Qt::LeftButton);
    };
    Executar(Argumentos());
    EXPECT_FALSE(QFileInfo::exists(Trabalho()));
    EXPECT_EQ(Ler(Final()), QByteArray("anterior"));
    // Cancelling by the button asks for no confirmation and reports no error, unlike closing the
    // window during a transfer.
    EXPECT_TRUE(dialogos.Textos().isEmpty());
}

TEST_F(AtualizadorTest, FecharDuranteOTransferirPergunta)
{
    ServirPelaMetade();
    opcoes.FAoMostrar = [&](TFrmPrincipal& janela) {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return QFileInfo(Trabalho()).size() == 3'145'728; }, 20000));
        // The answer has to be set before close(), since the question is asked while close() runs.
        // With No the transfer goes on; with Yes the second close() ends it.
        dialogos.Responder(RespostaDialogo::Nao);
        janela.close();
        EXPECT_TRUE(janela.Transferindo());
        dialogos.Responder(RespostaDialogo::Sim);
        janela.close();
    };
    Executar(Argumentos());
    // One question for each close(): the refused attempt does not silence the next one.
    ASSERT_EQ(dialogos.Pedidos().size(), 2);
    EXPECT_EQ(dialogos.Pedidos().at(0).titulo, QStringLiteral("Fiscor Updater"));
    EXPECT_EQ(
        dialogos.Pedidos().at(0).texto,
        QStringLiteral("Download em progresso. Deseja cancelar e fechar o Fiscor Updater ?"));
    EXPECT_FALSE(QFileInfo::exists(Trabalho()));
    // No earlier installer was created in this test, so a final file here could only come from the
    // unfinished download.
    EXPECT_FALSE(QFileInfo::exists(Final()));
}

// Each bad command line gives exactly one message. The first argument is judged before the
// destination: "outro argumento" also passes a bare folder as destination, yet gets the message
// about the launcher. The path with ".." leads to the right file and is refused all the same.
TEST_F(AtualizadorTest, SoComOArgumentoDoLancadorUmDeCadaVezENoDestinoCerto)
{
    const QString fora = QStringLiteral("A ferramenta de atualização só pode ser executada "
                                        "internamente pelo Fiscor.");
    const QString invalido = QStringLiteral("Destino de atualização inválido.");
    const QString endereco = servidor.Endereco(QStringLiteral("/v/i.exe"));
    const struct
    {
        const char* nome;
        QStringList argumentos;
        QString mensagem;
    } casos[] = {
        {"sem argumentos", {}, fora},
        {"outro argumento", {QStringLiteral("x"), endereco, pasta}, fora},
        {"outra pasta",
         {QStringLiteral("FiscorEXE"), endereco, raiz.Em(QStringLiteral("Outra/x.exe"))},
         invalido},
        {"outro nome",
         {QStringLiteral("FiscorEXE"), endereco, pasta + QStringLiteral("/Outro.exe")},
         invalido},
        {"com ..",
         {QStringLiteral("FiscorEXE"), endereco,
          pasta + QStringLiteral("/../Update/Fiscor_AutoUpdate.exe")},
         invalido},
        {"sem destino nem padrão", {QStringLiteral("FiscorEXE"), endereco}, invalido},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos.Limpar();
        Executar(c.argumentos);
        EXPECT_EQ(dialogos.Textos(), QStringList{c.mensagem});
    }
    // A second updater while one holds the lock ends without a word.
    TTravaInstancia outro(opcoes.FNomeTrava);
    // The run below is meant to find the lock taken; if this failed, it would start a real
    // transfer, so the test stops here.
    ASSERT_TRUE(outro.Adquirir());
    dialogos.Limpar();
    // These arguments are valid, so the held lock is the only thing that can stop this run.
    Executar(Argumentos());
    EXPECT_TRUE(dialogos.Textos().isEmpty());
    // The responder's list is not cleared in this test, so this also shows that none of the
    // refused command lines above reached the server.
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
}

// Either extension, .exe or .bin, leads to the same pair of files. Folder and name match without
// regard to case and keep the spelling given, while the extension is written anew:
// fiscor_autoupdate.EXE gives .tmp and .exe in lower case. An extra part, as in
// Fiscor_AutoUpdate.x.exe, is refused.
TEST(AtualizadorRegras, ArquivosDoDestinoEPadroes)
{
    const struct
    {
        const char* destino;
        const char* trabalho;   // empty: refused
        const char* final;
    } casos[] = {
        {"/x/Update/Fiscor_AutoUpdate.exe", "/x/Update/Fiscor_AutoUpdate.tmp",
         "/x/Update/Fiscor_AutoUpdate.exe"},
        {"/x/Update/Fiscor_AutoUpdate.bin", "/x/Update/Fiscor_AutoUpdate.tmp",
         "/x/Update/Fiscor_AutoUpdate.exe"},
        {"/x/update/fiscor_autoupdate.EXE", "/x/update/fiscor_autoupdate.tmp",
         "/x/update/fiscor_autoupdate.exe"},
        {"/x/Update/Fiscor_AutoUpdate.x.exe", "", ""},
        {"/x/Outra/Fiscor_AutoUpdate.exe", "", ""},
        {"/x/Update/../Update/Fiscor_AutoUpdate.exe", "", ""},
        {"", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.destino);
        const auto r = TAtualizador::ArquivosDoDestino(QString::fromUtf8(c.destino));
        // A refused destination has no paths to compare, so the loop moves on before Valor() is
        // read.
        if (*c.trabalho == '\0') {
            EXPECT_FALSE(r.Ok());
            continue;
        }
        ASSERT_TRUE(r.Ok());
        // The expected path is made absolute as well, because on Windows a path such as /x/Update
        // gains a drive letter; separators are brought to one form for the same reason.
        EXPECT_EQ(QDir::fromNativeSeparators(r.Valor().Trabalho),
                  QDir::cleanPath(QFileInfo(QString::fromUtf8(c.trabalho)).absoluteFilePath()));
        EXPECT_EQ(QDir::fromNativeSeparators(r.Valor().Final),
                  QDir::cleanPath(QFileInfo(QString::fromUtf8(c.final)).absoluteFilePath()));
    }

    TRaizTemporaria raiz;
    const QString chave = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Atualizacao");
    ConfiguracoesMaquina().Gravar(chave, QStringLiteral("EnderecoPadrao"),
                                  QStringLiteral("https://a.exemplo.com.br/i.exe"));
    ConfiguracoesMaquina().Gravar(chave, QStringLiteral("DestinoPadrao"),
                                  QStringLiteral("C:\\Fiscor\\Update\\Fiscor_AutoUpdate.exe"));
    const QStringList soPrimeiro = {QStringLiteral("FiscorEXE")};
    EXPECT_EQ(TAtualizador::Endereco(soPrimeiro),
              QStringLiteral("https://a.exemplo.com.br/i.exe"));
    // Empty arguments count as absent: both positions are filled here, yet the stored default is
    // used.
    EXPECT_EQ(TAtualizador::Destino(soPrimeiro + QStringList{QString(), QString()}),
              QStringLiteral("C:\\Fiscor\\Update\\Fiscor_AutoUpdate.exe"));
    // An address given on the command line wins over the default stored above.
    EXPECT_EQ(TAtualizador::Endereco({QStringLiteral("FiscorEXE"), QStringLiteral("https://b/i")}),
              QStringLiteral("https://b/i"));
}

TEST(AtualizadorRegras, TextosDoProgresso)
{
    const struct
    {
        qint64 recebidos;
        // Zero and negative both mean an unknown total: the percentage text then stops after "...
        // " with no number.
        qint64 total;
        const char* status;
        const char* percentual;
    } casos[] = {
        {3'145'728, 6'291'456, "Baixando ... 3,000 MB", "Download em ... 50%"},
        {0, 6'291'456, "Baixando ... 0,000 MB", "Download em ... 0%"},
        {1'572'864, -1, "Baixando ... 1,500 MB", "Download em ... "},
        {524, 0, "Baixando ... 0,000 MB", "Download em ... "},   // 0,0004997 MB
        {525, -1, "Baixando ... 0,001 MB", "Download em ... "},
        {1, 3, "Baixando ... 0,000 MB", "Download em ... 33%"},
        {2, 3, "Baixando ... 0,000 MB", "Download em ... 67%"},
        {1'104'150'528, 1'104'150'528, "Baixando ... 1.053,000 MB", "Download em ... 100%"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(TAtualizador::TextoRecebido(c.recebidos), QString::fromUtf8(c.status));
        EXPECT_EQ(TAtualizador::TextoPercentual(c.recebidos, c.total),
                  QString::fromUtf8(c.percentual));
    }
}

}   // namespace
