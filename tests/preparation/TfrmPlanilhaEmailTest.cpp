// The worksheet e-mail screen driven offscreen against the e-mail API on 127.0.0.1: the ticked
// clients of the preparation screen, the documents made and attached in their order, the ZIP of
// the workbook, the checks before a send, the grouped list, a refused e-mail and a missing
// letter model ending the run with its log line, and the shared message and account screens.

#include "AmbientePreparacao.h"
#include "CapturaTela.h"
#include "LeitorXlsx.h"
#include "TDialogosRoteirizados.h"
#include "TRespondedorHttp.h"

#include <common/ModeloAno.h>
#include <controls/Ganchos.h>
#include <controls/TelasEmail.h>
#include <controls/telas/TMOButton.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TParametros.h>
#include <network/EmailTransacional.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/Cp1252.h>
#include <preparation/EnvioPlanilhaEmail.h>
#include <preparation/telas/TfrmPlanilhaEmail.h>
#include <preparation/telas/TfrmPreparacao.h>
#include <registry/TModeloGradeContribuintes.h>
#include <registry/telas/TAgrupamentoTela.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <zip.h>

namespace {

// Sends worksheets by e-mail from the real screen to a small HTTP responder on the local machine
// and checks the requests that arrive there. The fixture stores the responder's address in the
// machine settings, seeds two clients with declarations and addresses, and fills the options the
// preparation screen would pass. A test changes those options first, opens the screen with Abrir()
// and clicks the send button. It then compares the JSON bodies, the messages shown and, after a
// failure, the day's log.
const QString EMAIL_A = QStringLiteral("ana@exemplo.com.br");
const QString EMAIL_B = QStringLiteral("bruno@exemplo.com.br");

// Joins the preparation environment, with its folders and database, to the HTTP responder. The
// helpers fall into two groups: those that prepare data before the screen opens and those that
// take apart what the responder received.
class TfrmPlanilhaEmailTest : public AmbientePreparacao
{
protected:
    void SetUp() override
    {
        AmbientePreparacao::SetUp();
        dialogos().Limpar();
        // From here on the e-mail code talks to the responder of this test. The settings have to
        // be stored before a send.
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Endereco"),
                                      servidor.Endereco());
        // The provider's key and secret that the installation sets.
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Chave"),
                                      QStringLiteral("chave-de-teste"));
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Segredo"),
                                      QStringLiteral("segredo-de-teste"));
        // The usual answer is a success. A test that wants a refusal calls Responder again for the
        // same path, which replaces this one.
        servidor.Responder(CAMINHO, {200, "aceito", {}, false});
        ASSERT_TRUE(parametros.Carregar(QString()).Ok());
        // Both clients get an address here, and a test that needs one without it clears it
        // afterwards.
        Semear({{CPF_A, QStringLiteral("ANA SOUZA"), EMAIL_A},
                {CPF_B, QStringLiteral("BRUNO LIMA"), EMAIL_B}});
        // These options stand for what the preparation screen hands over. The letters are left
        // out, so a plain send attaches one PDF for a client.
        opcoes.Ano = EOpcaoAnoPreparacao::Atual;
        opcoes.Modelo1 = true;
        opcoes.Opcoes.Dividas = true;
        opcoes.AnoExercicioCabecalho = QStringLiteral("2025");
        opcoes.AnoBaseCabecalho = QStringLiteral("2024");
        opcoes.Marcados = {CPF_A, CPF_B};
    }
    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }

    struct TSemente
    {
        QString Cpf, Nome, Email;
    };
    // Taxpayers of the registry with a declaration of 2025 and an address.
    void Semear(const QList<TSemente>& contribuintes)
    {
        // Builds the declaration program's index while the clients are inserted, so that the
        // index, the registry and the declaration files list the same people.
        QByteArray indice = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes>";
        for (const TSemente& s : contribuintes) {
            InserirContribuinte(s.Cpf, s.Nome);
            // The address is set by an update, so the row has to be inserted first.
            DefinirEmail(s.Cpf, s.Email);
            // The declaration has no content of its own, which is enough here because these tests
            // look at the sending and not at the figures.
            EscreverDeclaracao(QStringLiteral("2025"), s.Cpf, QByteArray());
            indice += "<item cpf=\"" + s.Cpf.toUtf8() + "\" nome=\"" + s.Nome.toUtf8()
                      + "\" declaracaoRetificadora=\"0\"/>";
        }
        indice += "</declaracoes>";
        raiz.CriarArquivo(
            QStringLiteral("ProgramasRFB/IRPF2025/aplicacao/dados/iddeclaracoes.xml"), indice);
    }
    // An UPDATE that matches no row still succeeds, so the check does not notice an unknown CPF.
    // The client has to be in the registry before this call.
    void DefinirEmail(const QString& cpf, const QString& email)
    {
        QSqlQuery q(modulo.Abrir(EConexao::fdcFiscorCfg).Valor());
        q.prepare(QStringLiteral("UPDATE Contribuinte SET Email = ? WHERE Cpf = ?"));
        q.addBindValue(email);
        q.addBindValue(cpf);
        ASSERT_TRUE(q.exec());
    }
    // Writes the two letter models. It is not part of SetUp because one test depends on the cover
    // letter's model being absent.
    void Modelos()
    {
        raiz.CriarArquivo(QStringLiteral("Modelos/Apresentacao.rtf"),
                          "{\\rtf1\\ansi Carta de $NOME\\par}");
        QByteArray autorizacao;
        // Fourteen heading lines put the line with $EMITENTE in fifteenth place.
        for (int i = 0; i < 14; ++i)
            autorizacao += "Cabecalho\\par\n";
        autorizacao += "Autorizo $EMITENTE\\par\n";
        raiz.CriarArquivo(QStringLiteral("Modelos/Autorizacao.rtf"),
                          "{\\rtf1\\ansi " + autorizacao + "}");
    }
    // Opens the screen with the fixture's current options, so they have to be changed before this
    // call. The sending function can be replaced, which lets a test step in between two e-mails.
    // Events are processed so that the window is laid out before it is clicked.
    std::unique_ptr<TfrmPlanilhaEmail> Abrir(TEnvioPlanilhaEmail::TEnviar enviar = &EnviarEmail)
    {
        auto t = std::make_unique<TfrmPlanilhaEmail>(ex, opcoes, parametros, nullptr,
                                                     std::move(enviar));
        t->show();
        QCoreApplication::processEvents();
        return t;
    }
    // The body of one request, counted from zero in order of arrival. Callers check the number of
    // requests first, because at() requires a valid index.
    QJsonObject Corpo(qsizetype i) const
    {
        return QJsonDocument::fromJson(servidor.Pedidos().at(i).corpo).object();
    }
    // Keeps the order of the JSON array, so a comparison with a list checks the order of the
    // attachments as well as their names.
    static QStringList NomesAnexos(const QJsonObject& corpo)
    {
        QStringList nomes;
        for (const QJsonValue& a : corpo.value(QStringLiteral("attachments")).toArray())
            nomes << a.toObject().value(QStringLiteral("name")).toString();
        return nomes;
    }
    // Decodes the attachment's base64 text into the original bytes. An index past the end yields
    // an undefined JSON value and so an empty result.
    static QByteArray Anexo(const QJsonObject& corpo, int i)
    {
        return QByteArray::fromBase64(corpo.value(QStringLiteral("attachments"))
                                          .toArray()
                                          .at(i)
                                          .toObject()
                                          .value(QStringLiteral("file"))
                                          .toString()
                                          .toLatin1());
    }
    // The first recipient, in the form "ANA SOUZA <address>", which is also how a test recognises
    // whose e-mail it is.
    static QString Destinatario(const QJsonObject& corpo)
    {
        return corpo.value(QStringLiteral("recipient_list")).toArray().at(0).toString();
    }
    // The log has one file per day, named by the date, and is stored in code page 1252, so it is
    // decoded before accented text can be compared. A file that cannot be opened gives an empty
    // string.
    QString Log() const
    {
        QFile f(raiz.Em(QStringLiteral("2025/Log/FSC")
                        + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                        + QStringLiteral(".log")));
        return f.open(QIODevice::ReadOnly) ? DecodificarCp1252(f.readAll()) : QString();
    }
    // Sends a mouse event instead of calling a slot, so a disabled button does not react, just as
    // for a user.
    static void Clicar(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    const QString CAMINHO = QStringLiteral("/api/send_mail/");
    TRespondedorHttp servidor;
    // Built from ex, which belongs to the base class and therefore exists before this member is
    // initialised.
    TParametros parametros{ex};
    TOpcoesEmailPlanilha opcoes;
};

TEST_F(TfrmPlanilhaEmailTest, MarcadosDaPreparacaoPdfDoModeloEMensagem)
{
    // With one of two clients ticked, the list must still show both and differ in the tick alone.
    opcoes.Marcados = {CPF_B};
    auto t = Abrir();
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Envio da planilha por e-mail"));
    EXPECT_EQ(
        t->edAssunto->text(),
        QStringLiteral("Planilha para Elaboração da Declaração do Imposto de Renda de 2025"));
    // The PDF is the default kind. Tests that want the workbook too have to tick its box.
    EXPECT_TRUE(t->chkPlanilhaPDF->isChecked());
    EXPECT_FALSE(t->chkPlanilhaExcel->isChecked());
    EXPECT_TRUE(t->grdContribuinte->isColumnHidden(1));   // the image column
    EXPECT_FALSE(t->grdContribuinte->isColumnHidden(2));
    QList<TLinhaEmailPlanilha> linhas = t->Linhas();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].Nome, QStringLiteral("ANA SOUZA"));   // by name
    EXPECT_FALSE(linhas[0].Marcada);
    EXPECT_TRUE(linhas[1].Marcada);
    // Before anything has been made, the action that shows the PDF is visible but disabled.
    EXPECT_TRUE(t->acVisualizarPDF->isVisible() && !t->acVisualizarPDF->isEnabled());
    t->acMarcarTodos->trigger();
    // The rows are fetched again, because the list held from before does not follow the ticks in
    // the grid.
    linhas = t->Linhas();
    EXPECT_TRUE(linhas[0].Marcada && linhas[1].Marcada);
    EXPECT_LE(t->width(), 1366);
    EXPECT_LE(t->height(), 768);
    CapturarTela(*t, QStringLiteral("PlanilhaEmail"));

    Clicar(t->btnPlanilhaEmail);
    // Two e-mails produce a single closing message, not one for each client.
    EXPECT_EQ(dialogos().Textos(), QStringList{TEnvioPlanilhaEmail::MSG_ENVIADOS});
    ASSERT_EQ(servidor.Pedidos().size(), 2);
    // The expected order is that of the list, by name, so the requests can be compared by
    // position.
    const std::pair<QString, QString> esperados[] = {
        {CPF_A, QStringLiteral("ANA SOUZA <") + EMAIL_A + u'>'},
        {CPF_B, QStringLiteral("BRUNO LIMA <") + EMAIL_B + u'>'}};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject c = Corpo(i);
        EXPECT_EQ(c.value(QStringLiteral("subject")).toString(), t->edAssunto->text());
        EXPECT_EQ(Destinatario(c), esperados[i].second);
        // Written as ".pdf", named as the program names it.
        EXPECT_EQ(NomesAnexos(c), QStringList{QStringLiteral("PD") + esperados[i].first
                                              + QStringLiteral("2024M1.PDF")});
        // A PDF starts with these four characters, so this shows that the base64 text carries the
        // document itself.
        EXPECT_TRUE(Anexo(c, 0).startsWith("%PDF"));
        // The extension on disk is in lower case and in the attachment in upper case. The
        // difference matters where file names are case sensitive.
        EXPECT_TRUE(QFile::exists(ex.PastaPDFs(esperados[i].first).Valor() + QStringLiteral("/PD")
                                  + esperados[i].first + QStringLiteral("2024M1.pdf")));
    }
    // The progress panel is put away after a successful run. A run ended by an error leaves it
    // visible, as a later test shows.
    EXPECT_TRUE(t->pnlImpressao->isHidden());

    // The message and account screens: not available until installed, then opened on the
    // worksheet template.
    dialogos().Limpar();
    // With no screens installed, both buttons answer with a message naming the missing part
    // instead of doing nothing.
    Clicar(t->btnEditar);
    Clicar(t->btnConfig);
    EXPECT_EQ(dialogos().Textos(), (QStringList{ServicoNaoInstalado(NomeEditorEmail()),
                                                ServicoNaoInstalado(NomeConfiguracaoEmail())}));
    QStringList abertas;
    // The two callbacks stand in for the real screens and record what they were asked to open.
    // Installing them is enough for the window that is already open to use them.
    auto telas = std::make_shared<TTelasEmail>();
    telas->EditarMensagem = [&](const QString& arquivo, QWidget*) { abertas << arquivo; };
    telas->Configurar = [&](QWidget*) { abertas << QStringLiteral("configurar"); };
    servicos.Instalar(telas);
    Clicar(t->btnEditar);
    Clicar(t->btnConfig);
    EXPECT_EQ(abertas, (QStringList{raiz.Em(QStringLiteral("Modelos/Email.htm")),
                                    QStringLiteral("configurar")}));
}

// The fullest send, with both letters and both kinds of worksheet for one client. It checks the
// order of the attachments, the filled template and the content of the ZIP.
TEST_F(TfrmPlanilhaEmailTest, AmbosOsTiposEAsCartasNaOrdemComZipDaPlanilha)
{
    Modelos();
    // The template is written in code page 1252 so that the accent in "Exercício" also tests how
    // the file is decoded.
    raiz.CriarArquivo(
        QStringLiteral("Modelos/Email.htm"),
        CodificarCp1252(QStringLiteral("<p>Exercício $ANO_EXERCICIO, $emitente$</p>")));
    auto telas = std::make_shared<TTelasEmail>();
    // The sender's name is what replaces $emitente$ in the message, while $ANO_EXERCICIO becomes
    // 2025.
    telas->NomeRemetente = [] { return QStringLiteral("Contábil Modelo"); };
    servicos.Instalar(telas);
    opcoes.Opcoes.CartaApresentacao = true;
    opcoes.Opcoes.CartaAutorizacao = true;
    opcoes.Observacao = QStringLiteral("Trazer os informes");
    opcoes.Marcados = {CPF_A};
    auto t = Abrir();
    // Added to the PDF box, which is ticked by default, so both kinds are sent.
    t->chkPlanilhaExcel->setChecked(true);
    Clicar(t->btnPlanilhaEmail);
    EXPECT_EQ(dialogos().Textos(), QStringList{TEnvioPlanilhaEmail::MSG_ENVIADOS});
    ASSERT_EQ(servidor.Pedidos().size(), 1);
    const QJsonObject c = Corpo(0);
    // Cover letter, authorisation, PDF and ZIP, in this order. The workbook travels inside the ZIP
    // and not as an attachment of its own.
    EXPECT_EQ(NomesAnexos(c),
              (QStringList{QStringLiteral("CA") + CPF_A + QStringLiteral(".PDF"),
                           QStringLiteral("CAT") + CPF_A + QStringLiteral(".PDF"),
                           QStringLiteral("PD") + CPF_A + QStringLiteral("2024M1.PDF"),
                           QStringLiteral("PD") + CPF_A + QStringLiteral(".zip")}));
    const QString html = c.value(QStringLiteral("message_html")).toString();
    EXPECT_TRUE(html.contains(QStringLiteral("Exercício 2025, Contábil Modelo</p>")))
        << html.toStdString();

    // The ZIP holds the workbook, deflated, byte for byte; the workbook has the observation.
    const QString planilha =
        ex.PastaXLS(CPF_A).Valor() + QStringLiteral("/PD") + CPF_A + QStringLiteral(".xlsx");
    QFile xlsx(planilha);
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
    const QByteArray bytes = xlsx.readAll();
    QTemporaryDir pasta;
    const QString zip = pasta.filePath(QStringLiteral("a.zip"));
    {
        // The inner block closes the file, which flushes it to disk before zip_open reads it by
        // path.
        QFile f(zip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Anexo(c, 3));
    }
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &erro);
    ASSERT_NE(z, nullptr);
    // One entry and no more, so neither a folder nor a second document has slipped into the
    // archive.
    ASSERT_EQ(zip_get_num_entries(z, 0), 1);
    EXPECT_EQ(QString::fromUtf8(zip_get_name(z, 0, 0)),
              QStringLiteral("PD") + CPF_A + QStringLiteral(".xlsx"));
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(z, 0, 0, &st), 0);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    // The size given by zip_stat_index is the uncompressed one, so the buffer holds the whole
    // workbook.
    QByteArray lido(qsizetype(st.size), '\0');
    zip_file_t* entrada = zip_fopen_index(z, 0, 0);
    ASSERT_NE(entrada, nullptr);
    // zip_fread returns the number of bytes read. Comparing it with the size rules out a short
    // read or an error before the contents are compared.
    EXPECT_EQ(zip_fread(entrada, lido.data(), st.size), zip_int64_t(st.size));
    zip_fclose(entrada);
    zip_close(z);
    EXPECT_EQ(lido, bytes);
    const TLeitorXlsx contribuinte(planilha);
    ASSERT_TRUE(contribuinte.Ok()) << contribuinte.Erro().toStdString();
    EXPECT_EQ(contribuinte.Celula(QStringLiteral("Q8")).valor,
              QStringLiteral("Trazer os informes"));
}

// A send is checked before any document is made. The three incomplete selections come first, then
// a client without an address, then one whose address is blank.
TEST_F(TfrmPlanilhaEmailTest, VerificacoesAntesDeEnviar)
{
    // What is ticked in a case and the message it should give. A case with both ticked is absent,
    // since that one would be sent.
    struct Caso
    {
        bool marcar, pdf;
        QString mensagem;
    };
    const Caso casos[] = {
        {false, false,
         QStringLiteral("Selecione pelo menos um contribuinte e um tipo da planilha (PDF/EXCEL),e "
                        "tente enviar novamente.")},
        {false, true,
         QStringLiteral("Selecione pelo menos um contribuinte e tente enviar novamente.")},
        {true, false,
         QStringLiteral(
             "Selecione pelo menos um tipo tipo da planilha (PDF/EXCEL), e tente enviar "
             "novamente.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        dialogos().Limpar();
        // The ticks are taken from the options when the screen opens, so each case opens a new
        // one.
        opcoes.Marcados = c.marcar ? QStringList{CPF_A} : QStringList{};
        auto t = Abrir();
        // The window is made active so that moving the focus, checked below, can take effect.
        t->activateWindow();
        t->chkPlanilhaPDF->setChecked(c.pdf);
        Clicar(t->btnPlanilhaEmail);
        EXPECT_EQ(dialogos().Textos(), QStringList{c.mensagem});
        // When the kind of worksheet is all that is missing, the focus goes to the first box the
        // user can tick.
        if (!c.pdf && c.marcar) {
            EXPECT_EQ(t->focusWidget(), t->chkPlanilhaPDF);
        }
    }
    // Checked once after the loop, which covers the three cases together.
    EXPECT_TRUE(servidor.Pedidos().isEmpty());

    // A ticked client without an address: the notice, nothing sent to anybody.
    DefinirEmail(CPF_B, QString());
    dialogos().Limpar();
    QString primeira;
    // The notice is a window and not a message, so its text is picked from its labels. The first
    // label is kept as a fallback so that a failed comparison shows some of the real text.
    dialogos().ResponderJanela([&](QDialog* j) {
        primeira = j->findChild<QLabel*>()->text();
        for (QLabel* l : j->findChildren<QLabel*>())
            if (l->text().startsWith(QStringLiteral("E-mail(s)")))
                primeira = l->text();
        return 0;
    });
    opcoes.Marcados = {CPF_A, CPF_B};
    {
        auto t = Abrir();
        Clicar(t->btnPlanilhaEmail);
    }
    // The client with a valid address is held back too: one missing address stops the whole send.
    EXPECT_EQ(dialogos().TitulosJanelas(), QStringList{QStringLiteral("Atenção")});
    EXPECT_EQ(primeira,
              QStringLiteral("E-mail(s) não enviado(s): Endereço de e-mail não cadastrado."));
    EXPECT_TRUE(servidor.Pedidos().isEmpty());

    // One with spaces only (the registry's list trims it; a row may still carry it) passes the
    // checks and is skipped.
    const QList<TLinhaEmailPlanilha> brancos = {
        {CPF_B, QStringLiteral("BRUNO LIMA"), QStringLiteral("   "), true}};
    EXPECT_TRUE(TEnvioPlanilhaEmail::Verificar(brancos, true, false).Ok());
    // Enviar reports its progress through this interface. With no screen in this part, the calls
    // are received and dropped.
    struct : IAcompanhamentoEmailPlanilha
    {
        void Situacao(const QString&, const QString&) override {}
        void AvisoPlanilha(const QString&) override {}
    } silencio;
    // The blank address is passed over without an error, so the run succeeds with a count of zero
    // and no request.
    const Resultado<TResultadoEmailPlanilha> r = TEnvioPlanilhaEmail(ex).Enviar(
        brancos, opcoes, QStringLiteral("x"), true, false, parametros, silencio);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Valor().Enviados, 0);
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
}

TEST_F(TfrmPlanilhaEmailTest, AgrupadoRecusadoECartaSemModelo)
{
    {
        QSqlQuery q(modulo.Abrir(EConexao::fdcFiscorCfg).Valor());
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (4, 'Sócios')")));
        // Putting one client in a group and leaving the other without gives the two groups
        // expected below.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Contribuinte SET GrupoId = 4 WHERE Cpf = '")
                           + CPF_B + u'\''));
    }
    // The second e-mail is refused by the provider.
    int enviados = 0;
    // Wraps the real sending function. The responder is switched to an error just before the
    // second call goes out, so the first e-mail is accepted and the second gets the 500.
    auto t = Abrir([&](const QString& a, const QString& r, const QString& m, const QString& d,
                       const QStringList& b, const QStringList& c) {
        if (++enviados == 2)
            servidor.Responder(CAMINHO, {500, "recusado", {}, false});
        return EnviarEmail(a, r, m, d, b, c);
    });
    Clicar(t->btnAgrupar);
    ASSERT_TRUE(t->Agrupado());
    QAbstractItemModel* m = t->grdContribuinte->model();
    EXPECT_EQ(m->rowCount(), 2);   // two groups
    // The pop-up acts on the grouped list too.
    t->Grupos()->ExpandirGrupos();
    t->Grupos()->ContrairGrupos();
    // The top-level index is a group's heading row. Expanding first makes sure that the collapse
    // has something to undo.
    EXPECT_FALSE(t->grdContribuinte->isExpanded(m->index(0, 0)));
    // Taken before the send, because the row in second place here is the one whose e-mail is
    // refused.
    const QList<TLinhaEmailPlanilha> linhas = t->Linhas();
    ASSERT_EQ(linhas.size(), 2);
    Clicar(t->btnPlanilhaEmail);
    ASSERT_EQ(servidor.Pedidos().size(), 2);
    QStringList nomes;
    for (int i = 0; i < 2; ++i) {
        const QJsonObject c = Corpo(i);
        // In a grouped list the order need not be by name, so the client is recognised from the
        // recipient and the attachment compared with that CPF.
        const QString cpf = Destinatario(c).startsWith(QStringLiteral("ANA")) ? CPF_A : CPF_B;
        EXPECT_EQ(NomesAnexos(c),
                  QStringList{QStringLiteral("PD") + cpf + QStringLiteral("2024M1.PDF")});
        nomes << Destinatario(c);
    }
    const QString recusado = linhas[1].Nome;
    // One went, the other is named with the provider's refusal.
    EXPECT_EQ(dialogos().Textos(),
              QStringList{TEnvioPlanilhaEmail::MSG_ENVIADOS + QStringLiteral("\nNão enviado(s): ")
                          + recusado
                          + QStringLiteral("\nO serviço de e-mail recusou o envio (500 - "
                                           "recusado).")});
    EXPECT_TRUE(Log().contains(QStringLiteral("500"))) << Log().toStdString();

    // A cover letter asked without its model: the run ends, the log names the model.
    servidor.Responder(CAMINHO, {200, "aceito", {}, false});
    dialogos().Limpar();
    // Modelos() was not called in this test, so the letter asked for here has no model to be made
    // from.
    opcoes.Opcoes.CartaApresentacao = true;
    opcoes.Marcados = {CPF_A};
    auto sem = Abrir();
    Clicar(sem->btnPlanilhaEmail);
    EXPECT_EQ(dialogos().Textos(), QStringList{TEnvioPlanilhaEmail::MSG_ERRO});
    // Still the two requests of the first part: the run stopped before anything was sent for this
    // client.
    EXPECT_EQ(servidor.Pedidos().size(), 2);
    EXPECT_TRUE(sem->pnlImpressao->isVisible());
    const QString log = Log();
    // The log line gives the handler and the step it had reached, and the next check looks for the
    // file that was missing.
    EXPECT_TRUE(log.contains(QStringLiteral("btnPlanilhaEmailClick() - Passo : 12")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Apresentacao.rtf"))) << log.toStdString();
}

// Without the e-mail service's address nothing goes: the message says so and why, with no
// word of success.
TEST_F(TfrmPlanilhaEmailTest, SemServicoNadaEnviadoComACausa)
{
    // Replaces the address stored by SetUp, while the clients, the ticks and the documents stay as
    // in a normal send.
    ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Endereco"), QString());
    auto t = Abrir();
    Clicar(t->btnPlanilhaEmail);
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
    ASSERT_EQ(dialogos().Pedidos().size(), 1);
    // Having sent nothing must not look like a success, so the kind of dialog is checked as well
    // as its text.
    EXPECT_NE(dialogos().Pedidos().first().tipo, TipoDialogo::Informacao);
    // Both clients failed for the same reason, so their names are joined and the cause is given
    // once.
    EXPECT_EQ(dialogos().Textos().first(),
              QStringLiteral("Nenhum e-mail foi enviado.\nNão enviado(s): ANA SOUZA, BRUNO LIMA"
                             "\nO endereço do serviço de e-mail não está configurado."));
}

// Goes through the preparation screen itself, to show that its button opens the e-mail screen with
// the clients ticked there.
TEST_F(TfrmPlanilhaEmailTest, PreparacaoEntregaSuasOpcoes)
{
    auto* t = new TfrmPreparacao(ex);
    t->resize(1366, 700);
    t->show();
    QCoreApplication::processEvents();
    t->rdbModelo1->setChecked(true);
    t->chkImprimirAutorizacao->setChecked(true);
    t->memObservacoes->setPlainText(QStringLiteral("Obs"));
    t->acMarcarTodos->trigger();
    // Enabled by hand, because a mouse click on a disabled button would be ignored and the window
    // would not open.
    t->btnEnviarEmail->SetEnabled(true);
    QStringList vistos;
    dialogos().ResponderJanela([&](QDialog* j) {
        // The cast gives null if some other window was opened. The handler then leaves, and the
        // failed expectation is reported instead of a crash.
        auto* e = qobject_cast<TfrmPlanilhaEmail*>(j);
        EXPECT_NE(e, nullptr);
        if (!e)
            return 0;
        e->show();
        for (const TLinhaEmailPlanilha& l : e->Linhas())
            if (l.Marcada)
                vistos << l.Cpf;
        e->close();
        return 0;
    });
    Clicar(t->btnEnviarEmail);
    EXPECT_EQ(dialogos().TitulosJanelas(),
              QStringList{QStringLiteral("Envio da planilha por e-mail")});
    // Sorted so that the comparison does not depend on the order of the grid.
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList{CPF_A, CPF_B}));
    // The screen was created with new and has no parent to delete it, so the test does.
    delete t;
}

}   // namespace
