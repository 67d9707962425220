// "E-mail de Saída" offscreen: the account list, the password check, the log of a broken
// account; the e-mail screens sending through the chosen account by SMTP or not at all; the
// time limit of a run against a server that never answers.

#include "CapturaTela.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"
#include "TRespondedorHttp.h"
#include "TRespondedorSmtp.h"
#include "TServicosTeste.h"

#include <data/TExercicio.h>
#include <legacy/InstalarLegado.h>
#include <legacy/TRemessaSmtp.h>
#include <legacy/telas/TfrmEmailSaida.h>

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/ModelosDocumento.h>
#include <controls/NotificacaoEvento.h>
#include <controls/TelasEmail.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <network/EmailTransacional.h>
#include <office/email/TEmailConta.h>
#include <office/telas/TfrmPendenciaEmail.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Drives the outgoing account picker, a screen that sends through it and the SMTP sender itself,
// with local responders in place of the mail servers. Conta saves an account file that the picker
// lists; Escolher queues the picker's answer, which the next click on the send button uses up, so
// the queueing has to come first. Each test then compares what the SMTP responder, the HTTP
// responder, the dialog script or the log recorded. The tests that call TRemessaSmtp directly take
// their account from ContaLocal and need no picker.
class EmailSaidaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AtualizaPlataformaRefs(QStringLiteral("2019"));
        // The script is one object shared by the tests, so answers and texts left by an earlier
        // test would mix with this one's.
        dialogos().Limpar();
        raiz.CriarPasta(QStringLiteral("2019"));
        // The 2019 program's log, in its own exercise's folder.
        servicos.Instalar(
            std::make_shared<TExercicioDoLog>(TExercicioDoLog{QStringLiteral("2019")}));
        servicos.Instalar(std::make_shared<TFonteEscritorio>(TFonteEscritorio{[] {
            return Resultado<TDadosEscritorio>(TDadosEscritorio{
                QStringLiteral("Silva Contabilidade"), QStringLiteral("Campinas")});
        }}));
        // Transactional mail is pointed at the local HTTP responder, which records its requests;
        // finding none there shows that a message did not take that route.
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Endereco"),
                                      api.Endereco());
        // The provider's key and secret that the installation sets.
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Chave"),
                                      QStringLiteral("chave-de-teste"));
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Segredo"),
                                      QStringLiteral("segredo-de-teste"));
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(),
                                      QStringLiteral("RemetenteSemResposta"),
                                      QStringLiteral("nao-responda@fiscor.com.br"));
        api.Responder(QStringLiteral("/api/send_mail/"), {200, "ok", {}, false});
    }

    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }

    QString PastaEmail() const { return exercicio.Pasta() + QStringLiteral("/Email"); }

    // Writes the account file into the exercise's Email folder, creating the folder first. It
    // returns void because ASSERT_TRUE requires that; a failed save ends this method only, and the
    // calling test runs on.
    void Conta(const QString& nome, const QString& senha, quint16 porta)
    {
        TEmailConta c;
        c.Caminho = PastaEmail();
        QDir().mkpath(c.Caminho);
        c.Nome = nome;
        c.Endereco = QStringLiteral("escritorio@silva.com.br");
        c.SenhaArquivo = senha;
        c.ServidorSMTP.Servidor = QStringLiteral("127.0.0.1");
        c.ServidorSMTP.Porta = QString::number(porta);
        ASSERT_TRUE(c.Gravar().Ok());
    }

    static void Clicar(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // An account of the office on the local server `porta`, kept in memory only.
    static TEmailConta ContaLocal(quint16 porta)
    {
        TEmailConta c;
        c.Nome = QStringLiteral("Escritorio");
        c.Endereco = QStringLiteral("escritorio@silva.com.br");
        c.ServidorSMTP.Servidor = QStringLiteral("127.0.0.1");
        c.ServidorSMTP.Porta = QString::number(porta);
        return c;
    }

    // The script of the picker: account, password, then OK (or Cancel when `cancelar`).
    void Escolher(const QString& conta, const QString& senha, bool cancelar = false)
    {
        // The lambda runs later, inside the click that opens the picker, so it copies the two
        // texts and the flag instead of holding references to them.
        dialogos().ResponderJanela([=](QDialog* d) {
            auto* f = qobject_cast<TfrmEmailSaida*>(d);
            // Any other dialog gets 0, the value of QDialog::Rejected, so the script cannot accept
            // a window it was not written for.
            if (!f)
                return 0;
            f->show();
            f->cbxNome->setCurrentText(conta);
            QTest::keyClicks(f->edSenha, senha);
            Clicar(cancelar ? f->btnCancelar : f->btnOk);
            return f->result();
        });
    }

    // The log is stored encoded and has to be decoded before a search. A file that cannot be
    // opened gives an empty text, so a check that something is absent needs another check that the
    // log was read.
    QString Log() const
    {
        QFile f(ArquivoLogDoDia(QDate::currentDate()));
        return f.open(QIODevice::ReadOnly) ? DecodificarLog(f.readAll()) : QString();
    }

    // Members are built in this order and destroyed in reverse, so servicos outlives the folder,
    // the exercise and the HTTP responder.
    TServicosTeste servicos;
    TRaizTemporaria raiz;
    const TExercicio exercicio{2019};
    TRespondedorHttp api;
};

TEST_F(EmailSaidaTest, ListaContasEConfereASenha)
{
    TEmailConta conta;
    // QPointer turns null when the widget is deleted, so the variable can be reused for the second
    // screen without holding a dangling pointer.
    QPointer<TfrmEmailSaida> tela(new TfrmEmailSaida(&conta, exercicio));
    tela->show();
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("E-mail de Saída"));
    EXPECT_EQ(tela->cbxNome->count(), 0);   // no Email folder
    Clicar(tela->btnOk);
    // The whole list is compared, so exactly one message was shown for the empty name and
    // password.
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("Não foram informados o usuário e a senha. Para o envio "
                                         "de email é necessário informá-los.")});
    EXPECT_TRUE(tela->isVisible());
    delete tela.data();

    Conta(QStringLiteral("Escritorio"), QStringLiteral("abc"), 25);
    // A directory named like an account file is listed, but opening it as a file fails whatever
    // rights the user has. With Escritorio it makes the two entries expected below; the dot file
    // is left out.
    QDir().mkpath(PastaEmail() + QStringLiteral("/Quebrada.dat"));   // cannot be read
    raiz.CriarArquivo(QStringLiteral("2019/Email/.oculto"), "x");
    dialogos().Limpar();
    // The first screen was built before the Email folder existed, so the accounts are looked for
    // in a new one.
    tela = new TfrmEmailSaida(&conta, exercicio);
    tela->show();
    ASSERT_EQ(tela->cbxNome->count(), 2);
    EXPECT_EQ(tela->cbxNome->itemText(0), QStringLiteral("Escritorio"));
    CapturarTela(*tela, QStringLiteral("TfrmEmailSaida"));
    tela->adjustSize();
    EXPECT_LE(tela->width(), 1366);
    // The & marks the shortcut letter and is not drawn as such, so it is removed before the text
    // is measured against the button.
    for (TMOFlatButton* b : {tela->btnOk, tela->btnCancelar})
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text().remove(u'&')));

    tela->cbxNome->setCurrentText(QStringLiteral("Escritorio"));
    // The account was saved with abc and Abc is typed: the password check is case-sensitive.
    QTest::keyClicks(tela->edSenha, QStringLiteral("Abc"));
    Clicar(tela->btnOk);
    EXPECT_EQ(dialogos().Textos().last(),
              QStringLiteral("O usuário ou a senha não conferem. Informe novamente a senha."));
    EXPECT_TRUE(tela->isVisible());

    tela->cbxNome->setCurrentText(QStringLiteral("Quebrada"));
    Clicar(tela->btnOk);
    EXPECT_EQ(dialogos().Textos().last(),
              QStringLiteral("Foi encontrado um erro na configuração de email. Verifique o "
                             "arquivo de LOG."));
    EXPECT_TRUE(Log().contains(QStringLiteral("|unEmailSaida|onClick() - Passo : 4|Erro : ")));
    EXPECT_TRUE(tela->isVisible());

    Clicar(tela->btnCancelar);
    EXPECT_EQ(tela->result(), QDialog::Rejected);

    tela->show();
    tela->cbxNome->setCurrentText(QStringLiteral("Escritorio"));
    // setText replaces what the earlier attempts left in the field, where keyClicks would add to
    // it.
    tela->edSenha->setText(QStringLiteral("abc"));
    Clicar(tela->btnOk);
    EXPECT_EQ(tela->result(), QDialog::Accepted);
    // The accepted screen leaves the chosen account in the object whose address its constructor
    // was given.
    EXPECT_EQ(conta.Endereco, QStringLiteral("escritorio@silva.com.br"));
    // The step 4 line found above proves that the log exists and can be decoded, so the missing
    // password is not just an empty text.
    EXPECT_FALSE(Log().contains(QStringLiteral("abc")));
    delete tela.data();
}

TEST_F(EmailSaidaTest, TelasDeEmailEnviamPelaContaEscolhidaOuNada)
{
    TRespondedorSmtp::Roteiro roteiro;
    // With neither STARTTLS nor AUTH on offer, the session runs without TLS and without a login,
    // and the saved password serves only the picker.
    roteiro.oferecerStartTls = false;
    roteiro.oferecerAuth = false;
    TRespondedorSmtp smtp(roteiro);
    Conta(QStringLiteral("Escritorio"), QStringLiteral("abc"), smtp.Porta());
    raiz.CriarArquivo(QStringLiteral("Modelos/EmailPendencia.htm"),
                      "<html><body><p>$PENDENCIAS$</p>$emitente$</body></html>");
    raiz.CriarArquivo(QStringLiteral("Modelos/logo_email.jpg"), "\xFF\xD8 jpeg");
    InstalarLegado(servicos, exercicio);
    QStringList eventos;   // the program's telemetry of the sent e-mail
    // The handler keeps a reference to the local eventos while the service sits in the fixture,
    // which outlives the test body; no event may be raised once the body has ended.
    servicos.Instalar(std::make_shared<TNotificacaoEvento>(
        TNotificacaoEvento{[&eventos](const QString& evento, const TDadosEvento& dados) {
            eventos << evento + QLatin1Char(':') + dados.Cpf;
        }}));

    QPointer<TfrmPendenciaEmail> tela(new TfrmPendenciaEmail(
        exercicio, QStringLiteral("Maria Souza"), QStringLiteral("maria@exemplo.com.br"),
        QStringLiteral("52998224725"), {QStringLiteral("Informe de rendimentos")}));
    tela->show();
    QTest::keyClicks(tela->edtAssunto, QStringLiteral("Pendencias"));

    // A cancelled choice stops the whole send: no SMTP message, no detour through the HTTP
    // provider and no event.
    Escolher(QStringLiteral("Escritorio"), QStringLiteral("abc"), true);
    Clicar(tela->btnEnviar);
    EXPECT_TRUE(smtp.Mensagens().isEmpty());
    EXPECT_TRUE(api.Pedidos().isEmpty());
    EXPECT_TRUE(eventos.isEmpty());

    Escolher(QStringLiteral("Escritorio"), QStringLiteral("abc"));
    Clicar(tela->btnEnviar);
    ASSERT_EQ(smtp.Mensagens().size(), 1);
    // The recipient comes from the screen and the sender from the chosen account's file.
    EXPECT_TRUE(smtp.Comandos().contains(QStringLiteral("RCPT TO:<maria@exemplo.com.br>")))
        << smtp.Comandos().join(u'\n').toStdString();
    EXPECT_TRUE(smtp.Comandos().contains(QStringLiteral("MAIL FROM:<escritorio@silva.com.br>")));
    EXPECT_TRUE(api.Pedidos().isEmpty());
    EXPECT_EQ(dialogos().Textos().last(), QStringLiteral("Email enviado com sucesso."));
    EXPECT_EQ(dialogos().TitulosJanelas().last(), QStringLiteral("E-mail de Saída"));
    // Send was clicked twice, yet there is one entry, because the cancelled attempt reported
    // nothing. The CPF is the one given to the screen's constructor.
    EXPECT_EQ(eventos, QStringList{QStringLiteral("EnvioPendencias:52998224725")});
    delete tela.data();
}

TEST_F(EmailSaidaTest, TempoLimiteDaRemessaEInterrupcao)
{
    TRespondedorSmtp::Roteiro roteiro;
    roteiro.silencio = true;   // accepts the connection, never answers
    TRespondedorSmtp smtp(roteiro);
    TEmailConta conta = ContaLocal(smtp.Porta());

    // Closing the screen ends the run at once.
    {
        TRemessaSmtp remessa(conta, 12);
        QElapsedTimer relogio;
        relogio.start();
        ResultadoSimples r;
        // Enviar blocks until the run ends, so it needs a thread of its own for Interromper to be
        // called meanwhile. The thread writes r by reference, so r is read only after join.
        std::thread trabalhador([&] {
            r = remessa.Enviar(QStringLiteral("a"), QStringLiteral("<html>b</html>"),
                               QStringLiteral("Maria <maria@exemplo.com.br>"), {});
        });
        // The pause gives the thread time to connect and start waiting, so that the interruption
        // meets a run in progress.
        QThread::msleep(300);
        remessa.Interromper();
        trabalhador.join();
        EXPECT_FALSE(r.Ok());
        // Five seconds is well below the limit of twelve, so the time limit cannot be what ended
        // this run.
        EXPECT_LT(relogio.elapsed(), 5000);
    }
    // The twelve seconds run out.
    TRemessaSmtp remessa(conta, 12);
    QElapsedTimer relogio;
    relogio.start();
    const ResultadoSimples r =
        remessa.Enviar(QStringLiteral("a"), QStringLiteral("<html>b</html>"),
                       QStringLiteral("Maria <maria@exemplo.com.br>"), {});
    EXPECT_EQ(r.Erro(), TRemessaSmtp::MENSAGEM_TEMPO_ESGOTADO);
    // The lower bound leaves one second of slack under the twelve; the upper one shows that the
    // limit covers the run and is not granted anew for step after step.
    EXPECT_GE(relogio.elapsed(), 11000);
    EXPECT_LT(relogio.elapsed(), 20000);

    // A port that is no number is refused before anything is sent.
    conta.ServidorSMTP.Porta = QStringLiteral("25a");
    // The port has to be a number as a whole: 25a is refused, not read as 25. The sender is built
    // after the account has changed.
    TRemessaSmtp ruim(conta, 0);
    EXPECT_TRUE(ruim.Enviar(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), {})
                    .Erro()
                    .contains(QStringLiteral("não é um número")));
}

// A missing attachment refuses the message, naming the file, and nothing reaches the server;
// with every file present the message goes with them.
TEST_F(EmailSaidaTest, AnexoAusenteRecusaAMensagemInteira)
{
    TRespondedorSmtp::Roteiro roteiro;
    roteiro.oferecerStartTls = false;
    roteiro.oferecerAuth = false;
    TRespondedorSmtp smtp(roteiro);
    TEmailConta conta = ContaLocal(smtp.Porta());
    const QString presente = raiz.CriarArquivo(QStringLiteral("anexos/Recibo.pdf"), "%PDF-1.4");
    // Only the path is put together here; the file is never created.
    const QString ausente = QDir(raiz.Caminho()).filePath(QStringLiteral("anexos/Informe.pdf"));

    TRemessaSmtp remessa(conta, 0);
    // The existing file comes first, so the refusal also covers a list whose beginning is fine.
    const ResultadoSimples r =
        remessa.Enviar(QStringLiteral("Documentos"), QStringLiteral("<html>b</html>"),
                       QStringLiteral("maria@exemplo.com.br"), {presente, ausente});
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), QStringLiteral("O anexo \"%1\" não foi encontrado; a mensagem não foi "
                                       "enviada.")
                            .arg(QDir::toNativeSeparators(ausente)));
    EXPECT_TRUE(smtp.Mensagens().isEmpty());

    // The same sender is used again: a refusal does not stop it from sending the next message.
    ASSERT_TRUE(remessa
                    .Enviar(QStringLiteral("Documentos"), QStringLiteral("<html>b</html>"),
                            QStringLiteral("maria@exemplo.com.br"), {presente})
                    .Ok());
    ASSERT_EQ(smtp.Mensagens().size(), 1);
    EXPECT_TRUE(smtp.Mensagens().constFirst().contains("Recibo.pdf"));
}

}   // namespace
