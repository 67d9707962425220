// The receipt e-mail screen driven offscreen against the e-mail API on 127.0.0.1: the subject
// with the years, the default template written and filled, the PDF or zipped attachment, the
// provider's refusal named, a missing receipt stopping the run with its log line, Cancelar.

#include "BaseFaturamento.h"
#include "CapturaTela.h"
#include "TRespondedorHttp.h"

#include <billing/recibos/TEnvioRecibosEmail.h>
#include <billing/telas/TFrmReciboEmail.h>
#include <controls/TelasEmail.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatRadioButton.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/Cp1252.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

namespace {

// Ana and Beto get a receipt file in SetUp and Caio gets none, so a run that tried to send Caio's
// row would have no PDF to attach.
const QString ANA = QStringLiteral("52998224725");
const QString BETO = QStringLiteral("11144477735");
const QString CAIO = QStringLiteral("12345678909");

// GoogleTest builds a new fixture for each test, so the server's request list starts empty every
// time. Inside one test it grows from run to run.
class TFrmReciboEmailTest : public BaseFaturamento
{
protected:
    // The base SetUp has to go first, because the calls below rely on what it prepares, such as ex
    // and raiz. The address, key and secret are stored before a test builds its screen.
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Endereco"),
                                      servidor.Endereco());
        // The provider's key and secret that the installation sets.
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Chave"),
                                      QStringLiteral("chave-de-teste"));
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Segredo"),
                                      QStringLiteral("segredo-de-teste"));
        servidor.Responder(QStringLiteral("/api/send_mail/"), {200, "aceito", {}, false});
        raiz.CriarPasta(QStringLiteral("Modelos"));
        for (const QString& cpf : {ANA, BETO})
            Recibo(cpf);
    }
    QString Recibo(const QString& cpf)
    {
        const QString pasta = ex.PastaPDFs(cpf).Valor();
        // QFile creates the file but not its folders, so the taxpayer's folder has to exist before
        // the open.
        QDir().mkpath(pasta);
        const QString arquivo = QDir(pasta).filePath(QStringLiteral("rec_honorario_2025_") + cpf
                                                     + QStringLiteral(".PDF"));
        // The local QFile closes on return, which flushes the bytes to disk before the screen
        // reads them.
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 recibo " + cpf.toLatin1());
        return arquivo;
    }
    // All three rows are ticked and their order matters: tests untick Beto as index 2 and expect
    // Ana's request first. Ana's name carries quotes and angle brackets, which have a meaning in
    // an address header. Caio has no address, so his row is passed over without a request.
    QList<TLinhaEnvioRecibo> Linhas() const
    {
        return {
            {ANA, QStringLiteral("Ana \"A\" <x>"), QStringLiteral("ana@exemplo.com.br"),
             QStringLiteral("Tabela A"), true},
            {CAIO, QStringLiteral("Caio"), QString(), QStringLiteral("Sem tabela definida"), true},
            {BETO, QStringLiteral("Beto"), QStringLiteral("beto@exemplo.com.br"),
             QStringLiteral("Tabela A"), true}};
    }
    // Parses the body of request i, counted from 0 in order of arrival. Check the number of
    // requests first, as at() does not accept an index outside the list.
    QJsonObject Corpo(qsizetype i) const
    {
        return QJsonDocument::fromJson(servidor.Pedidos().at(i).corpo).object();
    }
    // The scripted dialogs are one shared instance whose texts pile up, so a test with several
    // runs clears them before each run it compares.
    TDialogosRoteirizados& Dialogos() { return TDialogosRoteirizados::Padrao(); }

    TRespondedorHttp servidor;
};

TEST_F(TFrmReciboEmailTest, AssuntoModeloEPdf)
{
    TFrmReciboEmail t(ex, Linhas());
    t.show();
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Envio de recibo por e-mail"));
    // The base year is the exercise less one: exercise 2025 gives 2024.
    EXPECT_EQ(t.edAssunto->text(), QStringLiteral("Recibo da Elaboração da Declaração do Imposto "
                                                  "de Renda do Exercício 2025 - Ano Base 2024"));
    EXPECT_TRUE(t.btnPdf->Checked());
    CapturarTela(t, QStringLiteral("ReciboEmail"));
    // The template must be absent here, otherwise the later check could not show that the sending
    // itself wrote it.
    ASSERT_FALSE(QFile::exists(TEnvioRecibosEmail::ArquivoModelo()));
    QTest::mouseClick(t.btnPlanilhaEmail, Qt::LeftButton);
    EXPECT_EQ(Dialogos().Textos(), QStringList{QStringLiteral("E-mail(s) enviado(s).")});
    EXPECT_TRUE(QFile::exists(TEnvioRecibosEmail::ArquivoModelo()));
    // Three ticked rows give two requests, because Caio has no address. The message above does not
    // name him as unsent either.
    ASSERT_EQ(servidor.Pedidos().size(), 2);
    const QJsonObject a = Corpo(0);
    EXPECT_EQ(a.value(QStringLiteral("subject")).toString(), t.edAssunto->text());
    // Quotes and angle brackets are taken out of the name, as they would clash with the ones
    // around the address: Ana "A" <x> becomes Ana A x.
    EXPECT_EQ(a.value(QStringLiteral("recipient_list")).toArray().at(0).toString(),
              QStringLiteral("Ana A x <ana@exemplo.com.br>"));
    const QString html = a.value(QStringLiteral("message_html")).toString();
    EXPECT_TRUE(html.contains(QStringLiteral("Ano-Calendário 2024, Exercício 2025")))
        << html.toStdString();
    const QJsonArray anexos = a.value(QStringLiteral("attachments")).toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos.at(0).toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("rec_honorario_2025_") + ANA + QStringLiteral(".PDF"));
    // The attachment travels as base64 text inside the JSON, so it is decoded before the
    // comparison with the bytes Recibo wrote.
    EXPECT_EQ(QByteArray::fromBase64(
                  anexos.at(0).toObject().value(QStringLiteral("file")).toString().toLatin1()),
              "%PDF-1.4 recibo " + ANA.toLatin1());
    // Beto is the third row but the second request.
    EXPECT_EQ(Corpo(1).value(QStringLiteral("recipient_list")).toArray().at(0).toString(),
              QStringLiteral("Beto <beto@exemplo.com.br>"));
    EXPECT_TRUE(t.pnlImpressao->isHidden());

    // "Editar Mensagem" and "Configurar" open the office's e-mail screens.
    QStringList abertas;
    auto telas = std::make_shared<TTelasEmail>();
    // Both callbacks hold abertas by reference, so they may only run while this test body is
    // active.
    telas->EditarMensagem = [&](const QString& arquivo, QWidget*) { abertas << arquivo; };
    telas->Configurar = [&](QWidget*) { abertas << QStringLiteral("configurar"); };
    // The services are installed after the screen was built, so the clicks below show that it
    // looks them up when needed.
    servicos.Instalar(telas);
    // Without the file, Editar has to write the default template again before handing its path to
    // the editor.
    QFile::remove(TEnvioRecibosEmail::ArquivoModelo());
    QTest::mouseClick(t.btnEditar, Qt::LeftButton);
    QTest::mouseClick(t.btnConfig, Qt::LeftButton);
    EXPECT_EQ(abertas,
              (QStringList{TEnvioRecibosEmail::ArquivoModelo(), QStringLiteral("configurar")}));
    EXPECT_TRUE(QFile::exists(TEnvioRecibosEmail::ArquivoModelo()));
}

TEST_F(TFrmReciboEmailTest, ZipComUmaEntradaERemetenteNoModelo)
{
    // A template with the sender's own placeholder.
    QFile m(TEnvioRecibosEmail::ArquivoModelo());
    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    m.write(CodificarCp1252(QStringLiteral("<p>Atenciosamente, $emitente$ - $ANO_BASE</p>")));
    // Closing flushes the template, so the screen reads the whole text.
    m.close();
    QList<TLinhaEnvioRecibo> linhas = Linhas();
    // With Beto unticked and Caio lacking an address, only Ana's request remains.
    linhas[2].Marcada = false;
    TFrmReciboEmail t(ex, linhas);
    t.btnZipado->SetChecked(true);
    t.btnPdf->SetChecked(false);
    QTest::mouseClick(t.btnPlanilhaEmail, Qt::LeftButton);
    ASSERT_EQ(servidor.Pedidos().size(), 1);
    const QJsonObject a = Corpo(0);
    // No dollar sign left means both placeholders were replaced. The sender's value is not
    // compared, so the next check looks only at the end of the text.
    EXPECT_FALSE(a.value(QStringLiteral("message_html")).toString().contains(u'$'));
    EXPECT_TRUE(a.value(QStringLiteral("message_html"))
                    .toString()
                    .contains(QStringLiteral(" - 2024</p>")));
    const QJsonObject anexo = a.value(QStringLiteral("attachments")).toArray().at(0).toObject();
    EXPECT_EQ(anexo.value(QStringLiteral("name")).toString(),
              QStringLiteral("rec_honorario_2025_") + ANA + QStringLiteral(".zip"));
    QTemporaryDir pasta;
    const QString zip = pasta.filePath(QStringLiteral("a.zip"));
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromBase64(anexo.value(QStringLiteral("file")).toString().toLatin1()));
    // libzip opens the archive by path, so the decoded bytes must be on disk before zip_open.
    f.close();
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &erro);
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(zip_get_num_entries(z, 0), 1);
    EXPECT_EQ(QString::fromUtf8(zip_get_name(z, 0, 0)),
              QStringLiteral("rec_honorario_2025_") + ANA + QStringLiteral(".PDF"));
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(z, 0, 0, &st), 0);
    // The entry must be really compressed, not just stored in the archive.
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    zip_close(z);
}

TEST_F(TFrmReciboEmailTest, RecusaDoProvedorArquivoAusenteECancelar)
{
    // The provider refuses: named after the end message.
    servidor.Responder(QStringLiteral("/api/send_mail/"), {500, "falhou", {}, false});
    {
        QList<TLinhaEnvioRecibo> linhas = Linhas();
        linhas[2].Marcada = false;
        TFrmReciboEmail t(ex, linhas);
        QTest::mouseClick(t.btnPlanilhaEmail, Qt::LeftButton);
        // The end message shows the name as typed in the row, with the quotes and brackets that
        // the recipient header drops.
        EXPECT_EQ(
            Dialogos().Textos(),
            QStringList{QStringLiteral("E-mail(s) enviado(s).\nNão enviado(s): Ana \"A\" <x>")});
    }
    servidor.Responder(QStringLiteral("/api/send_mail/"), {200, "aceito", {}, false});

    // A receipt missing on disk stops the run with its log line.
    QFile::remove(ex.PastaPDFs(BETO).Valor() + QStringLiteral("/rec_honorario_2025_") + BETO
                  + QStringLiteral(".PDF"));
    Dialogos().Limpar();
    // The server still holds requests from the run above, so the next check counts from here.
    const qsizetype antes = servidor.Pedidos().size();
    {
        TFrmReciboEmail t(ex, Linhas());
        QTest::mouseClick(t.btnPlanilhaEmail, Qt::LeftButton);
        // The error text is the sole dialog: a stopped run does not show the end message.
        EXPECT_EQ(Dialogos().Textos(), QStringList{TEnvioRecibosEmail::MSG_ERRO});
        EXPECT_EQ(servidor.Pedidos().size(), antes + 1);   // Ana's went
    }
    QFile log(raiz.Em(QStringLiteral("2025/Log/FSC")
                      + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                      + QStringLiteral(".log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        DecodificarCp1252(log.readAll()).contains(QStringLiteral("btnEnviarEmail() - Passo : ")));
    // Puts Beto's receipt back. Without it, the next run could stop on the missing file and not on
    // Cancelar.
    Recibo(BETO);

    // Cancelar between the rows: only the first goes.
    Dialogos().Limpar();
    const qsizetype inicio = servidor.Pedidos().size();
    TFrmReciboEmail t(ex, Linhas());
    int passos = 0;
    // The counter makes the hook click Cancelar at the first step only, however often it is
    // called.
    t.AoPassar = [&] {
        if (++passos == 1)
            t.btnCancelar->click();
    };
    QTest::mouseClick(t.btnPlanilhaEmail, Qt::LeftButton);
    EXPECT_EQ(servidor.Pedidos().size(), inicio + 1);
    // A cancelled run ends silently, with neither the end message nor the error.
    EXPECT_TRUE(Dialogos().Textos().isEmpty());
}

}   // namespace
