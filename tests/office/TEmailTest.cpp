/*
 * Runs TEmail against a scripted SMTP server on the local machine and compares both ends of the
 * conversation. The server side shows the commands, the login and the messages received; the
 * client side shows UltimoErro and the status texts gathered by the fixture. Certificates are
 * generated once for the suite, while the settings and the attachment are prepared again before
 * each test. A test adjusts the script first, then starts the server, then points a TEmail at its
 * port.
 */
#include "RaizTemporaria.h"
#include "TRespondedorHttp.h"
#include "TRespondedorSmtp.h"

#include <office/email/TEmail.h>
#include <office/email/TEmailConta.h>

#include <common/Log.h>

#include <platform/ConfiguracoesMaquina.h>

#include <QDate>
#include <QDir>
#include <QDirIterator>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSslSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString CHAVE = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Email");

class TEmailTest : public ::testing::Test
{
protected:
    // The result is kept in a flag instead of being asserted here, so that SetUp can fail each
    // test with a message naming the cause. The folder holds the generated certificates and must
    // last until the final test, since deleting a QTemporaryDir removes its content.
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir();
        certificados = new TRespondedorSmtp::Certificados();
        gerados = TRespondedorSmtp::GerarCertificados(pasta->path(), *certificados);
    }
    static void TearDownTestSuite()
    {
        delete certificados;
        delete pasta;
    }

    // The CA setting makes the client accept the generated server certificate. The log folder is
    // created beforehand because a test later reads the files in it.
    void SetUp() override
    {
        ASSERT_TRUE(gerados) << "o openssl não gerou os certificados de teste";
        ASSERT_TRUE(QSslSocket::supportsSsl());
        ConfiguracoesMaquina().Gravar(CHAVE, QStringLiteral("CertificadosCA"), certificados->ca);
        QDir().mkpath(QFileInfo(ArquivoLogDoDia(QDate::currentDate())).path());
        anexo = raiz.CriarArquivo(QStringLiteral("pdf/relatorio.pdf"), "%PDF-1.4 teste\n");
    }

    // Every script starts with a working certificate and key; a test then changes just the
    // behaviour it is about.
    TRespondedorSmtp::Roteiro Roteiro() const
    {
        TRespondedorSmtp::Roteiro r;
        r.certificado = certificados->certificado;
        r.chave = certificados->chave;
        return r;
    }

    // A complete message that should go through as it is, so a test changes only what it wants to
    // see fail. The two recipients in Para must produce two RCPT commands. OnStatus captures the
    // fixture, and status keeps growing when one test builds several TEmail objects.
    TEmail Email(quint16 porta)
    {
        TEmail e;
        e.Servidor = QStringLiteral("127.0.0.1");
        e.Porta = porta;
        e.Usuario = QStringLiteral("escritorio@x");
        e.Senha = QStringLiteral("s3nh@");
        e.AtivarTLS = true;
        e.RequerAutenticacao = true;
        e.De = QStringLiteral("escritorio@x");
        e.Para = QStringLiteral("a@x, b@y");
        e.Assunto = QStringLiteral("Declaração 2025");
        e.Corpo = QStringList{QStringLiteral("Segue o relatório."), QStringLiteral("Até logo")};
        e.Anexos = QStringList{anexo};
        e.OnStatus = [this](const QString& s) { status << s; };
        return e;
    }

    static bool TemAuth(const QStringList& comandos)
    {
        for (const QString& c : comandos)
            if (c.startsWith(QStringLiteral("AUTH")))
                return true;
        return false;
    }

    static QTemporaryDir* pasta;
    static TRespondedorSmtp::Certificados* certificados;
    static bool gerados;
    TRaizTemporaria raiz;
    QString anexo;
    QStringList status;
};

QTemporaryDir* TEmailTest::pasta = nullptr;
TRespondedorSmtp::Certificados* TEmailTest::certificados = nullptr;
bool TEmailTest::gerados = false;

// The missing second attachment does not stop the message: it is left out and counted in
// AnexosIgnorados. The order of commands matters most here, because the credentials may go out
// only after STARTTLS and the second EHLO.
TEST_F(TEmailTest, EnviaComStartTlsAntesDoLogin)
{
    TRespondedorSmtp servidor(Roteiro());
    TEmail e = Email(servidor.Porta());
    e.Anexos << raiz.Em(QStringLiteral("pdf/naoexiste.pdf"));
    ASSERT_TRUE(e.Conectar()) << e.UltimoErro().toStdString();
    ASSERT_TRUE(e.Enviar()) << e.UltimoErro().toStdString();
    e.Desconectar();

    QStringList comandos = servidor.Comandos();
    // The send's own conversation: the last EHLO-STARTTLS exchange on.
    const qsizetype inicio = comandos.lastIndexOf(QStringLiteral("STARTTLS"));
    // Conectar has already held a conversation of its own, which is why the last STARTTLS is
    // searched. An index of -1 would mean there was none, and 0 that no EHLO came before it.
    ASSERT_GT(inicio, 0);
    comandos = comandos.mid(inicio);
    // Only the verb is kept, so "RCPT TO:<a@x>" becomes "RCPT". Addresses are checked separately
    // below.
    for (QString& c : comandos)
        c = c.section(u' ', 0, 0).section(u':', 0, 0);
    EXPECT_EQ(comandos, (QStringList{QStringLiteral("STARTTLS"), QStringLiteral("EHLO"),
                                     QStringLiteral("AUTH"), QStringLiteral("<usuario>"),
                                     QStringLiteral("<senha>"), QStringLiteral("MAIL"),
                                     QStringLiteral("RCPT"), QStringLiteral("RCPT"),
                                     QStringLiteral("DATA"), QStringLiteral("QUIT")}));
    EXPECT_TRUE(servidor.Comandos().contains(QStringLiteral("AUTH LOGIN")));
    EXPECT_TRUE(servidor.Comandos().contains(QStringLiteral("RCPT TO:<a@x>")));
    EXPECT_TRUE(servidor.Comandos().contains(QStringLiteral("RCPT TO:<b@y>")));
    EXPECT_EQ(servidor.Usuario(), QStringLiteral("escritorio@x"));
    EXPECT_EQ(servidor.Senha(), QStringLiteral("s3nh@"));
    EXPECT_TRUE(servidor.LoginCriptografado());

    ASSERT_EQ(servidor.Mensagens().size(), 1);
    const QByteArray m = servidor.Mensagens().at(0);
    EXPECT_TRUE(m.contains("Subject: =?UTF-8?B?"
                           + QStringLiteral("Declaração 2025").toUtf8().toBase64() + "?="));
    EXPECT_TRUE(m.contains("text/plain; charset=UTF-8"));
    EXPECT_TRUE(m.contains("Segue o relat=C3=B3rio."));
    EXPECT_TRUE(m.contains("filename=\"relatorio.pdf\""));
    EXPECT_TRUE(m.contains("Content-ID: <relatorio.pdf>"));
    // The recipient must see the file name but not the local folder it came from.
    EXPECT_FALSE(m.contains(raiz.Em(QStringLiteral("pdf")).toUtf8()));
    // The 15 bytes of the file give 20 base64 characters, which fit on one line, so the unbroken
    // text can be searched.
    EXPECT_TRUE(m.contains(QByteArray("%PDF-1.4 teste\n").toBase64()));
    EXPECT_EQ(e.AnexosIgnorados().size(), 1);
    EXPECT_EQ(status.first(), QStringLiteral("Configurando servidor de saída."));
    EXPECT_TRUE(status.contains(QStringLiteral("Autenticação realizada com sucesso.")));
    EXPECT_EQ(status.last(), QStringLiteral("Mensagem enviado com sucesso."));
}

// The body counts as HTML only with the lowercase tag; "<HTML>" goes as plain text. Enviar is
// called without Conectar and opens the connection itself, twice on the same object.
TEST_F(TEmailTest, CorpoHtmlVaiComoHtml)
{
    TRespondedorSmtp servidor(Roteiro());
    TEmail e = Email(servidor.Porta());
    e.Corpo = QStringList{QStringLiteral("<html><body>Olá “aspas” €</body></html>")};
    ASSERT_TRUE(e.Enviar()) << e.UltimoErro().toStdString();
    const QByteArray m = servidor.Mensagens().value(0);
    EXPECT_TRUE(m.contains("text/html; charset=UTF-8"));
    e.Corpo = QStringList{QStringLiteral("<HTML>maiúsculo</HTML>")};
    ASSERT_TRUE(e.Enviar());
    EXPECT_TRUE(servidor.Mensagens().value(1).contains("text/plain; charset=UTF-8"));
}

TEST_F(TEmailTest, FalhasDizemACausaSemLevantarErro)
{
    // Each case may change the server script, the client, or neither; an empty function means no
    // change and must be tested before the call, since calling it would throw. The text in trecho
    // must appear in the error, and semAuth marks failures that have to happen before any
    // credential is sent.
    struct Caso
    {
        const char* nome;
        std::function<void(TRespondedorSmtp::Roteiro&)> roteiro;
        std::function<void(TEmail&)> ajuste;
        const char* trecho;
        bool semAuth;
    };
    const Caso casos[] = {
        {"sem STARTTLS",
         [](TRespondedorSmtp::Roteiro& r) { r.oferecerStartTls = false; },
         {},
         "STARTTLS",
         true},
        {"certificado não confiável",
         {},
         [](TEmail&) {
             ConfiguracoesMaquina().Gravar(CHAVE, QStringLiteral("CertificadosCA"), QString());
         },
         "certificado",
         true},
        {"login recusado",
         [](TRespondedorSmtp::Roteiro& r) { r.recusarLogin = true; },
         {},
         "usuário ou a senha",
         false},
        {"destinatário recusado",
         [](TRespondedorSmtp::Roteiro& r) { r.recusarDestinatario = true; },
         {},
         "127.0.0.1",
         false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Restored on each pass because the certificate case blanks this setting, which would make
        // the later cases fail for the wrong reason.
        ConfiguracoesMaquina().Gravar(CHAVE, QStringLiteral("CertificadosCA"), certificados->ca);
        TRespondedorSmtp::Roteiro r = Roteiro();
        if (k.roteiro)
            k.roteiro(r);
        TRespondedorSmtp servidor(r);
        TEmail e = Email(servidor.Porta());
        if (k.ajuste)
            k.ajuste(e);
        EXPECT_FALSE(e.Enviar());
        EXPECT_TRUE(e.UltimoErro().startsWith(
            QStringLiteral("Não foi possível enviar a mensagem. Erro: ")));
        EXPECT_TRUE(e.UltimoErro().contains(QString::fromUtf8(k.trecho)))
            << e.UltimoErro().toStdString();
        // The list holds the texts of the earlier cases too, so only its last entry belongs to
        // this failure.
        EXPECT_EQ(status.last(), e.UltimoErro());
        if (k.semAuth) {
            EXPECT_FALSE(TemAuth(servidor.Comandos()));
        }
        EXPECT_TRUE(servidor.Mensagens().isEmpty());
    }
    // The failures were logged, never the password.
    QByteArray log;
    QDirIterator it(QFileInfo(ArquivoLogDoDia(QDate::currentDate())).path(), QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            log += f.readAll();
    }
    // Finding the failures in the log first shows that the missing password is not just the result
    // of an empty log.
    EXPECT_TRUE(log.contains("uEmail"));
    EXPECT_FALSE(log.contains("s3nh@"));
}

// The server accepts the connection but stays silent, so only the client's own limits can end the
// wait. Both are set to 1 before connecting; the bound of 3000 ms leaves room for the two
// one-second waits and some overhead.
TEST_F(TEmailTest, ServidorMudoEsgotaOTempo)
{
    ConfiguracoesMaquina().Gravar(CHAVE, QStringLiteral("TempoSemResposta"), QStringLiteral("1"));
    ConfiguracoesMaquina().Gravar(CHAVE, QStringLiteral("TempoConexao"), QStringLiteral("1"));
    TRespondedorSmtp::Roteiro r = Roteiro();
    r.silencio = true;
    TRespondedorSmtp servidor(r);
    TEmail e = Email(servidor.Porta());
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(e.Conectar());
    EXPECT_LT(relogio.elapsed(), 3000);
    EXPECT_TRUE(e.UltimoErro().startsWith(
        QStringLiteral("Não foi possível conectar no servidor. Erro: ")));
    EXPECT_TRUE(e.UltimoErro().contains(QStringLiteral("segundos")))
        << e.UltimoErro().toStdString();
}

TEST_F(TEmailTest, PortaFechada)
{
    TEmail e = Email(TRespondedorHttp::PortaFechada());
    EXPECT_FALSE(e.Conectar());
    EXPECT_TRUE(e.UltimoErro().contains(QStringLiteral("recusou a conexão")))
        << e.UltimoErro().toStdString();
    // The message in Portuguese first; the library's own words, if any, on a line apart.
    const QStringList linhas = e.UltimoErro().split(u'\n');
    EXPECT_FALSE(linhas.first().contains(u'(')) << linhas.first().toStdString();
    EXPECT_LE(linhas.size(), 2);
    if (linhas.size() == 2) {
        EXPECT_TRUE(linhas.at(1).startsWith(QStringLiteral("Detalhe técnico: ")));
    }
}

// With neither SSL nor TLS, a login is refused before a single command goes out. The same object
// then takes an account that allows unencrypted authentication, and the send succeeds with the
// login in clear text. Both halves are needed: the permission has to come from the account, not
// from a default.
TEST_F(TEmailTest, LoginSemCriptografiaSoComPermissaoDaConta)
{
    TRespondedorSmtp::Roteiro r = Roteiro();
    r.oferecerStartTls = false;
    TRespondedorSmtp servidor(r);
    TEmail e = Email(servidor.Porta());
    e.AtivarTLS = false;
    EXPECT_FALSE(e.Conectar());
    EXPECT_EQ(e.UltimoErro(),
              QStringLiteral("Não foi possível conectar no servidor. Erro: A conta "
                             "exige autenticação, mas a conexão não é criptografada. "
                             "Ative SSL ou TLS na conta."));
    EXPECT_TRUE(servidor.Comandos().isEmpty());

    TEmailConta conta;
    conta.ServidorSMTP.Servidor = QStringLiteral("127.0.0.1");
    conta.ServidorSMTP.Porta = QString::number(servidor.Porta());
    conta.ServidorSMTP.Usuario = QStringLiteral("u");
    conta.ServidorSMTP.Senha = QStringLiteral("p");
    conta.ServidorSMTP.RequerAutenticacao = true;
    conta.ServidorSMTP.AutenticacaoSemCriptografia = true;
    e.ConfigurarConta(conta);
    ASSERT_TRUE(e.Enviar()) << e.UltimoErro().toStdString();
    EXPECT_TRUE(servidor.Comandos().contains(QStringLiteral("AUTH LOGIN")));
    EXPECT_FALSE(servidor.LoginCriptografado());
}

// A line break in the subject would end the header, and "Bcc: x@y" would become a header of its
// own. A lone LF in the recipients is refused as well. The check comes before the connection, so
// the server sees no command.
TEST_F(TEmailTest, QuebraDeLinhaNoAssuntoOuEnderecoEhRecusada)
{
    TRespondedorSmtp servidor(Roteiro());
    for (auto ajuste : std::initializer_list<std::function<void(TEmail&)>>{
             [](TEmail& e) { e.Assunto = QStringLiteral("Oi\r\nBcc: x@y"); },
             [](TEmail& e) { e.Para = QStringLiteral("a@x\nb@y"); }}) {
        TEmail e = Email(servidor.Porta());
        ajuste(e);
        EXPECT_FALSE(e.Enviar());
        EXPECT_TRUE(e.UltimoErro().contains(QStringLiteral("quebras de linha")));
    }
    EXPECT_TRUE(servidor.Comandos().isEmpty());
}

// An attachment's name never reaches a header as it stands: one with CR or LF is refused before
// anything is sent; others go as a quoted string (RFC 2047 words when not plain ASCII) and as
// RFC 2231 parameters.
TEST_F(TEmailTest, NomeDoAnexoVaiCodificadoEQuebraDeLinhaERecusada)
{
    TRespondedorSmtp servidor(Roteiro());
    {
        TEmail e = Email(servidor.Porta());
        e.Anexos = QStringList{raiz.CriarArquivo(QStringLiteral("pdf/a\r\nBcc: x@y"), "x")};
        EXPECT_FALSE(e.Enviar());
        EXPECT_TRUE(e.UltimoErro().contains(QStringLiteral("contém quebra de linha")))
            << e.UltimoErro().toStdString();
        // Checked before the second message, because both use the same server and its command list
        // only grows.
        EXPECT_TRUE(servidor.Comandos().isEmpty());
    }
    TEmail e = Email(servidor.Porta());
    e.Anexos = QStringList{raiz.CriarArquivo(QStringLiteral("pdf/relatório ç.pdf"), "um"),
                           raiz.CriarArquivo(QStringLiteral("pdf/a\"b.pdf"), "dois")};
    ASSERT_TRUE(e.Enviar()) << e.UltimoErro().toStdString();
    ASSERT_EQ(servidor.Mensagens().size(), 1);
    const QByteArray m = servidor.Mensagens().at(0);
    const QByteArray palavra =
        "=?UTF-8?B?" + QStringLiteral("relatório ç.pdf").toUtf8().toBase64() + "?=";
    EXPECT_TRUE(m.contains("Content-Type: application/octet-stream;\r\n name=\"" + palavra + '"'));
    // The name is given twice: as an encoded word for readers that know only filename, and as
    // percent-escaped UTF-8, where "ó" is %C3%B3 and a space is %20.
    EXPECT_TRUE(m.contains("Content-Disposition: attachment;\r\n filename=\"" + palavra
                           + "\";\r\n"
                             " filename*0*=UTF-8''relat%C3%B3rio%20%C3%A7.pdf\r\n"));
    // A plain ASCII name needs no second form; its quote is just escaped with a backslash.
    EXPECT_TRUE(m.contains("filename=\"a\\\"b.pdf\"\r\n"));
    EXPECT_FALSE(m.contains("filename*0*=UTF-8''a"));
    EXPECT_EQ(m.count("Content-Disposition"), 2);
    EXPECT_EQ(m.count("Content-Type: application/octet-stream"), 2);

    // A long name goes in sections, each header line short, no escape split.
    const QString longo = QString(40, QChar(u'ç')) + QStringLiteral(".pdf");
    QByteArray juntos;
    const QList<QByteArray> cabecalhos = TEmail::CabecalhosAnexo(longo);
    ASSERT_EQ(cabecalhos.size(), 2);
    for (const QByteArray& linha : (cabecalhos[0] + "\r\n" + cabecalhos[1]).split('\n')) {
        EXPECT_LE(linha.size(), 78) << linha.constData();
        const qsizetype igual = linha.indexOf("*=");
        // Splitting at LF leaves the CR on each line but the last, so sections that continue end
        // in ";" and CR, two characters to drop. The value starts after "*=".
        if (linha.startsWith(" filename*"))
            juntos += linha.mid(igual + 2).chopped(linha.endsWith(";\r") ? 2 : 0);
    }
    // The first 7 characters are the charset prefix UTF-8'' and are not part of the name.
    EXPECT_EQ(QByteArray::fromPercentEncoding(juntos.mid(7)), longo.toUtf8());
}

// Both account flags are off, which by itself would refuse the login. Because the setting names
// this host, the connection is encrypted from its first byte, so no STARTTLS appears and the login
// is still encrypted.
TEST_F(TEmailTest, TlsImplicitoPeloServidorConfigurado)
{
    ConfiguracoesMaquina().Gravar(CHAVE, QStringLiteral("ServidorTlsImplicito"),
                                  QStringLiteral("127.0.0.1"));
    TRespondedorSmtp::Roteiro r = Roteiro();
    r.tlsImplicito = true;
    TRespondedorSmtp servidor(r);
    TEmail e = Email(servidor.Porta());
    e.AtivarTLS = false;
    e.AtivarSSL = false;
    ASSERT_TRUE(e.Enviar()) << e.UltimoErro().toStdString();
    EXPECT_FALSE(servidor.Comandos().contains(QStringLiteral("STARTTLS")));
    EXPECT_TRUE(servidor.LoginCriptografado());
}

}   // namespace
