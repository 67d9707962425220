// The batch reports driven offscreen: the files of each checked taxpayer in his own folder under
// the root, the boxes' rules, the failures told, and the e-mail of each taxpayer's files through
// the stand-in e-mail API (PDFs or one ZIP, the sender, the template, a refused send).

#include "BaseAnalise.h"
#include "CapturaTela.h"
#include "TDialogosRoteirizados.h"
#include "TRespondedorHttp.h"

#include <analysis/lote/TRelatorioLote.h>
#include <analysis/telas/TFrmRelatorioLote.h>
#include <analysis/telas/TfrmAnaliseCaixa.h>
#include <common/ArquivoConfiguracao.h>
#include <common/Log.h>
#include <controls/Ganchos.h>
#include <controls/TelasEmail.h>
#include <controls/telas/TMOFlatButton.h>
#include <network/EmailTransacional.h>
#include <office/email/TEmailConta.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/Cp1252.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <zip.h>

namespace {

// Runs the batch report window for three taxpayers and checks the files, messages, log and e-mails
// it leaves behind. SetUp writes their declarations and points the e-mail settings at a local
// server; a test then opens the window, ticks reports and clicks the generate or e-mail button.
// Dialogs go through one shared scripted object, so an answer must be queued before the click that
// raises its dialog. Generated files are read from each taxpayer's folder, and sent messages from
// the requests the server recorded. The e-mail tests add addresses and a helper that works inside
// the second window.
const QString CPF_C = QStringLiteral("52998224725");
const QString CAMINHO = QStringLiteral("/api/send_mail/");

class RelatorioLoteTest : public BaseAnalise
{
protected:
    void SetUp() override
    {
        BaseAnalise::SetUp();
        // The five years ending in 2024 reach back to exercise 2021, so the older exercises get a
        // program folder too, each with an empty irpf.jar and a data folder.
        for (const char* ano : {"2023", "2022", "2021"}) {
            const QString a = QString::fromLatin1(ano);
            const QString pasta = raiz.CriarPasta(QStringLiteral("IRPF") + a);
            raiz.CriarPasta(QStringLiteral("IRPF") + a + QStringLiteral("/aplicacao/dados"));
            raiz.CriarArquivo(QStringLiteral("IRPF") + a + QStringLiteral("/irpf.jar"), "");
            GravarDiretorioIRPF(QStringLiteral("IRPF") + a, pasta);
        }
        // Lists the three taxpayers for exercise 2025, with their numbers punctuated here although
        // the rest of the test uses bare digits.
        raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/dados/iddeclaracoes.xml"),
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes>"
                          "<item cpf=\"111.444.777-35\" declaracaoRetificadora=\"0\"/>"
                          "<item cpf=\"222.333.444-05\" declaracaoRetificadora=\"0\"/>"
                          "<item cpf=\"529.982.247-25\" declaracaoRetificadora=\"0\"/>"
                          "</declaracoes>");
        // The dialog object is shared by the whole process, so requests and answers left by an
        // earlier test are dropped.
        dialogos().Limpar();
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Endereco"),
                                      servidor.Endereco());
        // The provider's key and secret that the installation sets.
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Chave"),
                                      QStringLiteral("chave-de-teste"));
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Segredo"),
                                      QStringLiteral("segredo-de-teste"));
        // Every send is accepted unless a test refuses it before it reaches the server.
        servidor.Responder(CAMINHO, {200, "aceito", {}, false});
        raizLote = raiz.CriarPasta(QStringLiteral("Lote"));
        // A: complete, with the previous year; B: only this year; C: a simplified declaration.
        Cadastrar(CPF_A, QStringLiteral("Ana Completa"));
        Cadastrar(CPF_B, QStringLiteral("Bruno Sem Tabela"));
        Cadastrar(CPF_C, QStringLiteral("Carla Sem Pendencia"));
        Gravar(*DeclaracaoExemploA());
        Gravar(*Nova(CPF_A, QStringLiteral("2024")));
        Gravar(*DeclaracaoExemploA(CPF_B));
        auto c = DeclaracaoExemploA(CPF_C);
        // Type "1" makes the declaration simplified, which shows in the report's file name: it
        // ends in DS where the complete ones end in DC.
        c->Identificador().FtipoDeclaracao = QStringLiteral("1");
        Gravar(*c);
    }
    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }

    // Opens the window on the three taxpayers, in the order A, B, C that the reports and e-mails
    // follow. The pause hook is replaced by one that does nothing, so the batch does not wait. The
    // window has to be shown because several tests check whether its controls are visible.
    std::unique_ptr<TFrmRelatorioLote> Abrir()
    {
        auto j = std::make_unique<TFrmRelatorioLote>(
            ex, QList<TContribuinteLote>{{CPF_A, QStringLiteral("Ana Completa")},
                                         {CPF_B, QStringLiteral("Bruno Sem Tabela")},
                                         {CPF_C, QStringLiteral("Carla Sem Pendencia")}});
        j->FPausa = [](int) {};
        j->edtCaminhoSalva->setText(raizLote);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    static void Clicar(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    QString Pasta(const QString& cpf) const
    {
        return relatorio_lote::PastaContribuinte(raizLote, cpf, QStringLiteral("2025"));
    }
    // Gives the names sorted, and an empty list when the folder does not exist.
    QStringList Arquivos(const QString& cpf) const
    {
        return QDir(Pasta(cpf)).entryList(QDir::Files, QDir::Name);
    }
    // These reports have an upper-case extension, while the cash analysis file ends in ".pdf", so
    // that name is built by hand in the tests.
    static QString Nome(const char* prefixo, const QString& cpf)
    {
        return QString::fromLatin1(prefixo) + cpf + QStringLiteral(".PDF");
    }
    // Requests are kept in the order they arrived. The index must exist, so callers check the
    // number of requests first.
    QJsonObject Corpo(qsizetype i) const
    {
        return QJsonDocument::fromJson(servidor.Pedidos().at(i).corpo).object();
    }
    static QStringList NomesAnexos(const QJsonObject& corpo)
    {
        QStringList nomes;
        for (const QJsonValue& a : corpo.value(QStringLiteral("attachments")).toArray())
            nomes << a.toObject().value(QStringLiteral("name")).toString();
        return nomes;
    }
    // Reads today's log, which is written in Windows-1252. A log that cannot be opened gives an
    // empty text, so a search in it fails instead of stopping the test.
    QString Log() const
    {
        QFile f(raiz.Em(QStringLiteral("2025/Log/FSC")
                        + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                        + QStringLiteral(".log")));
        return f.open(QIODevice::ReadOnly) ? DecodificarCp1252(f.readAll()) : QString();
    }

    TRespondedorHttp servidor;
    QString raizLote;
};

TEST_F(RelatorioLoteTest, TodosOsRelatoriosNaPastaDeCadaContribuinte)
{
    // Each use is recorded as two texts joined by a bar, in the order they happen.
    QStringList usos;
    servicos.Instalar(std::make_shared<TRegistroUso>(TRegistroUso{
        [&](const QString& e, const QString& l) { usos << e + QLatin1Char('|') + l; }}));
    // A file of an earlier run does not stay.
    QDir().mkpath(Pasta(CPF_A));
    // The exact comparison of A's files further down fails if this one survives.
    QFile velho(QDir(Pasta(CPF_A)).filePath(QStringLiteral("velho.pdf")));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.close();

    // A and B have pending items, C none.
    for (const QString& cpf : {CPF_A, CPF_B})
        Executar(QStringLiteral("INSERT INTO Pendencia (Descricao, ContribuinteId, DataAlvo) "
                                "SELECT 'Informe do banco', ContribuinteId, 46000 FROM "
                                "Contribuinte WHERE Cpf = ?"),
                 {cpf});
    auto j = Abrir();
    EXPECT_FALSE(j->btnGerar->isEnabled());
    EXPECT_FALSE(j->btnEmail->isEnabled());
    // Ticking everything also opens the rural panel and ticks the boxes inside it.
    Clicar(j->chkTodos);
    EXPECT_TRUE(j->pnlRural->isVisible());
    EXPECT_TRUE(j->chkPatriomonioRural->isChecked());
    ASSERT_TRUE(j->btnGerar->isEnabled());
    Clicar(j->btnGerar);

    QStringList esperados{QStringLiteral("AC2024") + CPF_A + QStringLiteral("DC.pdf"),
                          Nome("REAC", CPF_A),
                          Nome("REARB", CPF_A),
                          Nome("REARE", CPF_A),
                          Nome("REP", CPF_A),
                          Nome("REPAtivRural", CPF_A),
                          Nome("pendencias_", CPF_A)};
    // The folder listing is sorted by name with upper case first, so the expected names need the
    // same order: "pendencias_" comes last.
    esperados.sort();
    EXPECT_EQ(Arquivos(CPF_A), esperados);
    EXPECT_FALSE(Arquivos(CPF_B).contains(Nome("REF", CPF_B)));
    EXPECT_TRUE(Arquivos(CPF_B).contains(Nome("pendencias_", CPF_B)));
    // A taxpayer without pending items gets no file for them, rather than an empty report.
    EXPECT_FALSE(Arquivos(CPF_C).contains(Nome("pendencias_", CPF_C)));
    EXPECT_TRUE(
        Arquivos(CPF_C).contains(QStringLiteral("AC2024") + CPF_C + QStringLiteral("DS.pdf")));
    EXPECT_TRUE(dialogos().Abertos().isEmpty());
    EXPECT_TRUE(j->lGerou());
    // A finished batch stores its root folder as a setting. The cancelled batch in a later test
    // leaves that setting empty.
    EXPECT_EQ(QDir::fromNativeSeparators(DiretorioRelatoriosLote()), raizLote);
    // The closing question names the last taxpayer's folder; "No" opens nothing.
    ASSERT_EQ(dialogos().Pedidos().size(), 1);
    EXPECT_EQ(dialogos().Pedidos().at(0).texto,
              QStringLiteral("Processamento concluído!\rOs relatórios foram gerados na Pasta\r")
                  + QDir::toNativeSeparators(Pasta(CPF_C))
                  + QStringLiteral("\rDeseja abrir a pasta?"));
    EXPECT_EQ(usos.first(), QStringLiteral("RelatorioLote|\"Gerar Relatórios em Lote\""));
    // The window's own use is recorded once at the start, then one cash analysis for each of the
    // three taxpayers.
    EXPECT_EQ(usos.count(QStringLiteral("AnaliseCaixa|")), 3);

    // "Yes" opens the folder through the system.
    dialogos().Limpar();
    // The answer is queued first because the question is raised and closed inside the click.
    dialogos().Responder(RespostaDialogo::Sim);
    Clicar(j->btnGerar);
    EXPECT_EQ(dialogos().Abertos(), QStringList{Pasta(CPF_C)});
}

TEST_F(RelatorioLoteTest, CaixasDosRelatorios)
{
    auto j = Abrir();
    Clicar(j->btnExpandirRural);
    ASSERT_TRUE(j->chkRuralBrasil->isVisible());
    // Ticking one option ticks the parent, but not the other option.
    Clicar(j->chkRuralBrasil);
    Clicar(j->btnInfoFatura);
    QCoreApplication::processEvents();
    // The window must fit a screen of 1366 by 768 even with the rural options and the information
    // panel open.
    EXPECT_LE(j->sizeHint().width(), 1366);
    EXPECT_LE(j->sizeHint().height(), 768);
    CapturarTela(*j, QStringLiteral("RelatoriosEmLote"));
    EXPECT_TRUE(j->chkEvolAtivRural->isChecked());
    EXPECT_FALSE(j->chkRuralExterior->isChecked());
    EXPECT_FALSE(j->chkTodos->isChecked());
    EXPECT_TRUE(j->btnGerar->isEnabled());
    EXPECT_TRUE(j->btnEmail->isEnabled());
    const TSelecaoLote s = j->Selecao();
    // The parent box is not counted besides its option: one option ticked is one report and one
    // file.
    EXPECT_EQ(s.ContaRelatorioChecados(), 1);
    EXPECT_EQ(s.QuantidadeArquivos(), 1);
    Clicar(j->btnGerar);
    EXPECT_EQ(Arquivos(CPF_A), QStringList{Nome("REARB", CPF_A)});

    // The parent sets both options; unticking the last option unticks the parent.
    Clicar(j->chkEvolAtivRural);
    // The parent was ticked with only one option set, so this click clears both of them and leaves
    // nothing to generate.
    EXPECT_FALSE(j->chkRuralBrasil->isChecked());
    EXPECT_FALSE(j->btnGerar->isEnabled());
    EXPECT_FALSE(j->btnEmail->isEnabled());
    Clicar(j->chkEvolAtivRural);
    EXPECT_TRUE(j->chkRuralExterior->isChecked());
    Clicar(j->chkRuralBrasil);
    Clicar(j->chkRuralExterior);
    EXPECT_FALSE(j->chkEvolAtivRural->isChecked());
}

TEST_F(RelatorioLoteTest, CaminhoInexistenteEPastaQueNaoPodeSerCriada)
{
    auto j = Abrir();
    Clicar(j->chkEvolSaldoCx);
    // An empty path and a missing one are refused with the same message, before anything is
    // created.
    for (const QString& caminho : {QString(), raiz.Em(QStringLiteral("nao/existe"))}) {
        dialogos().Limpar();
        j->edtCaminhoSalva->setText(caminho);
        Clicar(j->btnGerar);
        ASSERT_EQ(dialogos().Textos(),
                  QStringList{QStringLiteral("Atenção! O \"Caminho\" informado não foi "
                                             "encontrado. Por favor selecione um válido.")});
        EXPECT_FALSE(j->lGerou());
    }
    // The refused path is not created along the way, not even its first folder.
    EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("nao"))));

    // A file where A's folder should go: told, and B and C still done.
    raiz.CriarArquivo(QStringLiteral("Lote/") + CPF_A, "x");
    dialogos().Limpar();
    j->edtCaminhoSalva->setText(raizLote);
    Clicar(j->btnGerar);
    // The failure must be the first message. Others may follow, as the batch goes on with the
    // remaining taxpayers.
    ASSERT_GE(dialogos().Textos().size(), 1);
    EXPECT_EQ(dialogos().Textos().at(0),
              QStringLiteral("Não foi possível criar pasta para o CPF ") + CPF_A
                  + QStringLiteral(", verifique se tem permissão de criação."));
    EXPECT_EQ(Arquivos(CPF_B), QStringList{Nome("REAC", CPF_B)});
    EXPECT_EQ(Arquivos(CPF_C), QStringList{Nome("REAC", CPF_C)});
}

TEST_F(RelatorioLoteTest, PararDepoisDoPrimeiroRelatorio)
{
    // A's workspace open in the first slot, on its agenda tab.
    TfrmAnaliseCaixa aberta(ex, CPF_A, 0, nullptr);
    aberta.resize(1366, 700);
    aberta.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    aberta.PageControl2->setCurrentWidget(aberta.tabAgenda);
    // The checks at the end read this slot, so the test stops here if it was not created.
    ASSERT_NE(aberta.TelaSlot(0), nullptr);
    auto j = Abrir();
    Clicar(j->chkTodos);
    // "Cancelar" of the progress panel is seen while the first report is under way.
    QMetaObject::invokeMethod(
        j.get(), [&] { j->pnlImpressao->MOFlatButton1->click(); }, Qt::QueuedConnection);
    // The click on "Cancelar" was queued beforehand, since this call returns only when the batch
    // is over. It is handled when the batch lets Qt process its events.
    Clicar(j->btnGerar);
    // The report under way is finished and kept; the cancel takes effect before the next one.
    EXPECT_EQ(Arquivos(CPF_A),
              QStringList{QStringLiteral("AC2024") + CPF_A + QStringLiteral("DC.pdf")});
    EXPECT_TRUE(Arquivos(CPF_B).isEmpty());
    // A cancelled batch asks nothing about opening the folder, does not count as generated and
    // does not store the root.
    EXPECT_TRUE(dialogos().Textos().isEmpty());
    EXPECT_FALSE(j->lGerou());
    EXPECT_TRUE(DiretorioRelatoriosLote().isEmpty());
    // The open workspace is left as it was.
    EXPECT_EQ(aberta.PageControl2->currentWidget(), aberta.tabAgenda);
    // Neither the workspace nor its slot may keep a folder or file name from the batch.
    EXPECT_TRUE(aberta.sDiretorioSalvar.isEmpty());
    EXPECT_TRUE(aberta.TelaSlot(0)->sDiretorioSalvar.isEmpty());
    EXPECT_TRUE(aberta.TelaSlot(0)->sNomeArquivo.isEmpty());
}

// Adds what the e-mail tests share. Addresses are not part of SetUp because one test needs
// taxpayers without them.
class RelatorioLoteEmailTest : public RelatorioLoteTest
{
protected:
    void Enderecos()
    {
        // Each address contains the taxpayer's number, so a test can tell from the recipient whose
        // message it is.
        for (const QString& cpf : {CPF_A, CPF_B, CPF_C})
            Executar(QStringLiteral("UPDATE Contribuinte SET Email = ? WHERE Cpf = ?"),
                     {QStringLiteral("x") + cpf + QStringLiteral("@exemplo.com.br"), cpf});
    }
    // Opens the e-mail window and runs `acao` in it.
    void Email(TFrmRelatorioLote& j, const std::function<void(TFrmRelatorioLoteEmail&)>& acao)
    {
        // The handler is registered before the click, because the button opens the window modally
        // and the action has to run inside that call. Another kind of dialog fails the test and
        // skips the action.
        dialogos().ResponderJanela([&](QDialog* d) {
            auto* e = dynamic_cast<TFrmRelatorioLoteEmail*>(d);
            EXPECT_NE(e, nullptr);
            if (e) {
                e->show();
                QCoreApplication::processEvents();
                acao(*e);
            }
            return 0;
        });
        Clicar(j.btnEmail);
    }
};

TEST_F(RelatorioLoteEmailTest, SemEnderecoOuSemAssunto)
{
    auto j = Abrir();
    Clicar(j->chkEvolSaldoCx);
    // One selected taxpayer without an address is enough to stop here, so the e-mail window is not
    // opened.
    Clicar(j->btnEmail);
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("Existe contribuinte(s) selecionados sem e-mail "
                                         "cadastrado.\rCadastre o e-mail ou selecione apenas "
                                         "quem tenha e-mail cadastrado.")});
    Enderecos();
    dialogos().Limpar();
    Email(*j, [&](TFrmRelatorioLoteEmail& e) {
        EXPECT_EQ(e.edAssunto->text(),
                  QStringLiteral("Relatórios da Elaboração da Declaração do Imposto de Renda do "
                                 "Exercício 2025 - Ano Base 2024"));
        Clicar(e.imgInformacao);
        QCoreApplication::processEvents();
        EXPECT_LE(e.sizeHint().width(), 1366);
        CapturarTela(e, QStringLiteral("RelatorioLoteEmail"));
        // An empty subject is refused inside the window, and no request reaches the server.
        e.edAssunto->clear();
        Clicar(e.btnPlanilhaEmail);
    });
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("O Campo Assunto não pode ser vazio.")});
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
}

TEST_F(RelatorioLoteEmailTest, ZipPorContribuinteRemetenteModeloEFalhaDeEnvio)
{
    Enderecos();
    // The files are created in reverse order, so the sender "Contato" proves that the choice goes
    // by name and not by creation.
    raiz.CriarArquivo(QStringLiteral("2025/Email/Zeta.dat"), "");
    raiz.CriarArquivo(QStringLiteral("2025/Email/Contato.dat"), "");
    // As the program installs it: the first account file by name.
    auto telas = std::make_shared<TTelasEmail>();
    telas->NomeRemetente = [this] { return TEmailConta::PrimeiraConta(ex); };
    servicos.Instalar(telas);
    // B's send is refused by the provider.
    int n = 0;
    auto j = Abrir();
    // Replaces the send step: it counts the attempts, refuses B with status 500 and passes the
    // others on to the real function. That gives three attempts but two requests at the server.
    j->FEnviar = [&](const QString& a, const QString& r, const QString& m, const QString& d,
                     const QStringList& b, const QStringList& c) {
        ++n;
        if (d.contains(CPF_B))
            return ResultadoEmail::Resposta(500, QStringLiteral("recusado"));
        return EnviarEmail(a, r, m, d, b, c);
    };
    Clicar(j->chkAnaliseCx);
    Clicar(j->chkEvolSaldoCx);
    Email(*j, [&](TFrmRelatorioLoteEmail& e) {
        Clicar(e.btnZipado);
        Clicar(e.btnPlanilhaEmail);
    });
    EXPECT_EQ(n, 3);
    ASSERT_EQ(servidor.Pedidos().size(), 2);
    // Request 0 is A's and request 1 is C's, since B's attempt never left the program.
    const QJsonObject a = Corpo(0);
    // With the ZIP option both reports travel as one attachment named after the taxpayer.
    EXPECT_EQ(NomesAnexos(a), QStringList{QStringLiteral("Relatorios") + CPF_A + ".zip"});
    EXPECT_TRUE(
        a.value(QStringLiteral("from")).toString().startsWith(QStringLiteral("Contato <")));
    const QString html = a.value(QStringLiteral("message_html")).toString();
    EXPECT_TRUE(html.contains(QStringLiteral("Ano-Calendário 2024, Exercício 2025")));
    // The ZIP holds the PDFs under their bare names.
    const QByteArray zip = QByteArray::fromBase64(a.value(QStringLiteral("attachments"))
                                                      .toArray()
                                                      .at(0)
                                                      .toObject()
                                                      .value(QStringLiteral("file"))
                                                      .toString()
                                                      .toLatin1());
    // The archive is opened straight from memory. The 0 passed with the buffer tells libzip not to
    // free it, so the byte array must stay alive until zip_close, which also releases the source.
    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t* fonte =
        zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &erro);
    zip_t* z = zip_open_from_source(fonte, ZIP_RDONLY, &erro);
    ASSERT_NE(z, nullptr);
    QStringList nomes;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        nomes << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    zip_close(z);
    zip_error_fini(&erro);
    // The names carry no folder part, and both selected reports are present.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("AC2024") + CPF_A + QStringLiteral("DC.pdf"),
                                  Nome("REAC", CPF_A)}));
    // C's simplified report travels too.
    EXPECT_TRUE(Corpo(1)
                    .value(QStringLiteral("recipient_list"))
                    .toArray()
                    .at(0)
                    .toString()
                    .contains(CPF_C));
    // The end message names B.
    ASSERT_FALSE(dialogos().Textos().isEmpty());
    // One failure does not stop the batch: C is still sent, and the final message names just the
    // taxpayer who was refused.
    EXPECT_EQ(dialogos().Textos().last(),
              QStringLiteral("E-mail(s) enviado(s).\nNão enviado(s): Bruno Sem Tabela"));
    // The provider's status goes to the log, while the message on screen leaves it out.
    EXPECT_TRUE(Log().contains(QStringLiteral("500")));
    // The template written when missing: 28 lines, CR LF, Windows-1252.
    QFile modelo(relatorio_lote::ArquivoModeloEmail());
    ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
    const QByteArray bytes = modelo.readAll();
    // Splitting on LF leaves the CR at the end of each line, which is why the title line below
    // ends in one.
    const QList<QByteArray> linhas = bytes.split('\n');
    EXPECT_EQ(linhas.size(), 29);   // the last one empty after the final CR LF
    EXPECT_EQ(linhas.at(2), QByteArray("<title>EmailRecibo.htm</title>\r"));
    // The accented letter is the single byte F3 in Windows-1252; UTF-8 would need two bytes.
    EXPECT_TRUE(bytes.contains("Relat\xf3rio(s)"));
    EXPECT_TRUE(j->lGerou());
}

// Without the ZIP option the PDFs are attached directly, and without an account file the sender's
// name is that of the office.
TEST_F(RelatorioLoteEmailTest, PdfsSemContaUsamONomeDoEscritorio)
{
    Enderecos();
    auto j = Abrir();
    Clicar(j->chkAnaliseCx);
    Email(*j, [&](TFrmRelatorioLoteEmail& e) { Clicar(e.btnPlanilhaEmail); });
    ASSERT_EQ(servidor.Pedidos().size(), 3);
    // Request 2 is C's, with the one selected report as its only attachment.
    EXPECT_EQ(NomesAnexos(Corpo(2)),
              QStringList{QStringLiteral("AC2024") + CPF_C + QStringLiteral("DS.pdf")});
    const QString remetente = Corpo(0).value(QStringLiteral("from")).toString();
    EXPECT_TRUE(remetente.startsWith(NomeExibicaoEmail(EMPRESA()) + QStringLiteral(" <")))
        << remetente.toStdString();
    // With no failure the message ends after the first sentence and has no list of names.
    EXPECT_EQ(dialogos().Textos().last(), QStringLiteral("E-mail(s) enviado(s)."));
}

}   // namespace
