// The DARF e-mail driven from the DARF centre against the e-mail API on 127.0.0.1: each ticked
// taxpayer with quotas and an address gets DARF<CPF>.PDF, one without quotas or without an
// address is logged, the centre's quota choice reaches the PDF, a refused e-mail is logged and
// not counted.

#include "BaseCentralDarf.h"
#include "CapturaTela.h"
#include "TRespondedorHttp.h"

#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatCheckBox.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <darf/TEnvioDarfEmail.h>
#include <darf/telas/TfrmDarf.h>
#include <darf/telas/TfrmDarfEmail.h>
#include <network/EmailTransacional.h>
#include <platform/ConfiguracoesMaquina.h>
#include <registry/TModeloGradeContribuintes.h>

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

const QString CPF_D = QStringLiteral("52998224725");

// Each test builds the centre with Centro(), hands Enviar() the steps to run inside the e-mail
// window, and then checks the requests kept by servidor and the messages kept by dialogos. Values
// read from the window are copied into locals of the test, because the window is already closed
// when Enviar() returns.
class TfrmDarfEmailTest : public BaseCentralDarf
{
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so the base one has to be called by hand, before
        // its helpers are used.
        BaseCentralDarf::SetUp();
        // The address comes from servidor itself, so what the screen sends ends up in
        // servidor.Pedidos().
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Endereco"),
                                      servidor.Endereco());
        // The provider's key and secret that the installation sets.
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Chave"),
                                      QStringLiteral("chave-de-teste"));
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Segredo"),
                                      QStringLiteral("segredo-de-teste"));
        // Accepting is the default for all tests here; a test that wants a refusal calls Responder
        // again for the same path.
        servidor.Responder(CAMINHO, {200, "aceito", {}, false});
        // A pays in 3 quotas, B has nothing to pay, D pays in 2 quotas and has no address.
        Declarar(CPF_A, QStringLiteral("Ana Maria"), QStringLiteral("1.500,00"),
                 QStringLiteral("3"), QStringLiteral("500,00"), QStringLiteral("0,00"), false);
        Declarar(CPF_B, QStringLiteral("Bruno Souza"), QStringLiteral("0,00"), QStringLiteral("0"),
                 QStringLiteral("0,00"), QStringLiteral("200,00"), false);
        Declarar(CPF_D, QStringLiteral("Daniel Reis"), QStringLiteral("900,00"),
                 QStringLiteral("2"), QStringLiteral("450,00"), QStringLiteral("0,00"), false);
        // B gets an address although it has no quotas, and D has quotas but gets no address, so
        // each of the two fails for one reason only.
        ExecutarAdm(QStringLiteral("UPDATE Contribuinte SET Email = 'ana@exemplo.com.br' WHERE "
                                   "Cpf = '%1'")
                        .arg(CPF_A));
        ExecutarAdm(QStringLiteral("UPDATE Contribuinte SET Email = 'bruno@exemplo.com.br' "
                                   "WHERE Cpf = '%1'")
                        .arg(CPF_B));
        // Drops what the set-up gathered, since the tests compare the whole list of messages.
        dialogos.Limpar();
    }
    std::unique_ptr<TfrmDarf> Centro()
    {
        // The caller owns the centre and has to keep it alive while the e-mail window is open.
        auto f = std::make_unique<TfrmDarf>(exercicio, true);
        f->resize(1340, 640);
        f->show();
        QApplication::processEvents();
        // Selecting the page that is already current raises no change signal in Qt, so the detour
        // over page 1 makes the return to page 0 a real change.
        f->pgcDarf->setCurrentIndex(1);
        f->pgcDarf->setCurrentIndex(0);
        f->edSelic[0]->setText(QStringLiteral("0,79"));
        // The ticks made here carry over to the e-mail screen, where the first test finds the
        // three rows already marked.
        f->Modelo()->MarcarTodos(true);
        return f;
    }
    // Opens the e-mail screen from the centre and runs `acao` on it.
    void Enviar(TfrmDarf& f, const std::function<void(TfrmDarfEmail&)>& acao)
    {
        // Registered before the click, because the click is what opens the window. The handler
        // holds `acao` by reference, so it must run before this method returns.
        dialogos.ResponderJanela([&](QDialog* j) {
            auto* t = qobject_cast<TfrmDarfEmail*>(j);
            // ASSERT_NE would not compile in a handler that returns int, so the failure is
            // recorded here and the next test leaves before the null pointer is used.
            EXPECT_NE(t, nullptr);
            if (!t)
                return 0;
            t->FPausa = 0;
            t->show();
            QApplication::processEvents();
            acao(*t);
            t->close();
            return 0;
        });
        QTest::mouseClick(f.btnEnviarEmail, Qt::LeftButton);
    }
    // A taxpayer takes three entries: name, outcome, separator. Index 1 is therefore the outcome
    // of the first one, and three taxpayers give nine entries.
    static QStringList Log(const TfrmDarfEmail& t)
    {
        QStringList linhas;
        for (int i = 0; i < t.lstLog->count(); ++i)
            linhas << t.lstLog->item(i)->text();
        return linhas;
    }
    // `i` must be below the number of requests, so callers assert the size first. A body that is
    // not JSON gives an empty object, and the checks on its values fail.
    QJsonObject Corpo(qsizetype i) const
    {
        return QJsonDocument::fromJson(servidor.Pedidos().at(i).corpo).object();
    }
    // The attachment of a request written to a file of its own name.
    QString Anexo(const QJsonObject& corpo)
    {
        // Only the first attachment is read. Without one the name is empty, the path is the folder
        // itself and the open below fails.
        const QJsonObject a =
            corpo.value(QStringLiteral("attachments")).toArray().at(0).toObject();
        const QString arquivo = pasta.filePath(a.value(QStringLiteral("name")).toString());
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The PDF travels as base64 text inside the JSON and must be decoded before the PDF
        // helpers can read it. The file is flushed and closed when `f` goes out of scope, before
        // the caller opens it.
        f.write(QByteArray::fromBase64(a.value(QStringLiteral("file")).toString().toLatin1()));
        return arquivo;
    }

    const QString CAMINHO = QStringLiteral("/api/send_mail/");
    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();
    // Being a member, it exists before SetUp asks for its address, and each test starts with a new
    // one and no requests.
    TRespondedorHttp servidor;
    // Removed with the fixture, so a path returned by Anexo() is good only within its test.
    QTemporaryDir pasta;
};

TEST_F(TfrmDarfEmailTest, CadaMarcadoComCotasEEnderecoRecebeSeuDarf)
{
    auto f = Centro();
    f->chkImprimirJuros->SetChecked(true);
    QStringList log;
    Enviar(*f, [&](TfrmDarfEmail& t) {
        EXPECT_EQ(t.windowTitle(), QStringLiteral("Envio dos DARF's por E-mail"));
        EXPECT_EQ(t.edAssunto->text(),
                  QStringLiteral("DARF relacionado à Declaração do Imposto de Renda de 2025"));
        const QList<TLinhaEmailDarf> linhas = t.Linhas();
        // A failed ASSERT leaves only this lambda, not the test; `log` then stays empty and the
        // comparison further down fails as well.
        ASSERT_EQ(linhas.size(), 3);
        for (const TLinhaEmailDarf& l : linhas)
            EXPECT_TRUE(l.Marcada) << l.Cpf.toStdString();
        EXPECT_LE(t.width(), 1366);
        EXPECT_LE(t.height(), 768);
        CapturarTela(t, QStringLiteral("DarfEmail"));
        QTest::mouseClick(t.btnPlanilhaEmail, Qt::LeftButton);
        log = Log(t);
        // A child widget counts as visible only when its window is shown, which Enviar() does
        // before running these steps.
        EXPECT_TRUE(t.pnlImpressao->isVisible());
    });
    EXPECT_EQ(dialogos.TitulosJanelas(),
              QStringList{QStringLiteral("Envio dos DARF's por E-mail")});
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("E-mail(s) enviado(s).")});
    EXPECT_EQ(log, (QStringList{QStringLiteral("Ana Maria"), TEnvioDarfEmail::ENVIADO,
                                TEnvioDarfEmail::SEPARADOR, QStringLiteral("Bruno Souza"),
                                TEnvioDarfEmail::SEM_COTAS, TEnvioDarfEmail::SEPARADOR,
                                QStringLiteral("Daniel Reis"), TEnvioDarfEmail::SEM_EMAIL,
                                TEnvioDarfEmail::SEPARADOR}));
    // Three were ticked but only Ana has both quotas and an address. The size is asserted because
    // Corpo(0) needs a request.
    ASSERT_EQ(servidor.Pedidos().size(), 1);
    const QJsonObject c = Corpo(0);
    EXPECT_EQ(c.value(QStringLiteral("recipient_list")).toArray().at(0).toString(),
              QStringLiteral("Ana Maria <ana@exemplo.com.br>"));
    const QString pdf = Anexo(c);
    EXPECT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("DARF") + CPF_A + QStringLiteral(".PDF"));
    // No quota was chosen in the centre, so her 3 quotas give 3 pages, with the second quota on
    // page 2.
    EXPECT_EQ(PaginasPdf(pdf), 3);
    EXPECT_TRUE(TextoPagina(pdf, 2).contains(QStringLiteral("2a quota do IRPF/2025")));
    // The one without an address still has its PDF.
    EXPECT_TRUE(
        QFileInfo(PastaPdf(CPF_D) + QStringLiteral("/DARF") + CPF_D + QStringLiteral(".PDF"))
            .isFile());
}

TEST_F(TfrmDarfEmailTest, QuotaEscolhidaRecusaENenhumMarcado)
{
    auto f = Centro();
    // Chosen before the window opens. It cuts Ana's PDF from 3 pages to the 1 checked at the end.
    f->cbxQuota->setCurrentIndex(2);   // "Segunda"
    // Replaces the 200 answer from SetUp; both the status and the body come back in the log line.
    servidor.Responder(CAMINHO, {500, "recusado", {}, false});
    QStringList log;
    Enviar(*f, [&](TfrmDarfEmail& t) {
        QTest::mouseClick(t.btnPlanilhaEmail, Qt::LeftButton);
        log = Log(t);
        // Nothing ticked: the message and nothing else.
        t.Desmarcartodos1->trigger();
        EXPECT_FALSE(t.btnPlanilhaEmail->isEnabled());
        // A disabled button ignores mouse clicks, so the slot is called directly to reach its own
        // check for ticked rows.
        t.btnPlanilhaEmailClick();
    });
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.at(1), QStringLiteral("E-mail não enviado: 500 - recusado"));
    // The list has no "E-mail(s) enviado(s).", which shows that the refused e-mail was not
    // counted.
    EXPECT_EQ(dialogos.Textos(), QStringList{TEnvioDarfEmail::NENHUM});
    ASSERT_EQ(servidor.Pedidos().size(), 1);
    EXPECT_EQ(PaginasPdf(Anexo(Corpo(0))), 1);
}

TEST_F(TfrmDarfEmailTest, AgrupadoSoAsLinhasVisiveis)
{
    // The group is stored before the centre is built, and only Ana joins it, so B and D fall
    // outside it.
    ExecutarAdm(QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (4, 'Sócios')"));
    ExecutarAdm(QStringLiteral("UPDATE Contribuinte SET GrupoId = 4 WHERE Cpf = '%1'").arg(CPF_A));
    auto f = Centro();
    QStringList contraidos;
    QStringList expandidos;
    Enviar(*f, [&](TfrmDarfEmail& t) {
        QTest::mouseClick(t.btnAgrupar, Qt::LeftButton);
        // Contracted groups: no row is walked.
        for (const TLinhaEmailDarf& l : t.Linhas())
            contraidos << l.Cpf;
        // Ticking all also brings the rows back into view: Linhas() goes from none to three.
        t.Marcartodos1->trigger();
        for (const TLinhaEmailDarf& l : t.Linhas())
            expandidos << l.Cpf;
        QTest::mouseClick(t.btnPlanilhaEmail, Qt::LeftButton);
    });
    EXPECT_TRUE(contraidos.isEmpty());
    // Sorted so that the check does not depend on the order of the groups.
    expandidos.sort();
    EXPECT_EQ(expandidos, (QStringList{CPF_A, CPF_B, CPF_D}));
    ASSERT_EQ(servidor.Pedidos().size(), 1);
    EXPECT_EQ(Corpo(0).value(QStringLiteral("recipient_list")).toArray().at(0).toString(),
              QStringLiteral("Ana Maria <ana@exemplo.com.br>"));
}

TEST_F(TfrmDarfEmailTest, PesquisaNoAgrupadoAbreOGrupoDoAchado)
{
    ExecutarAdm(QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (4, 'Sócios')"));
    // D is in the group and B is not, so the two searches have to open different groups.
    ExecutarAdm(QStringLiteral("UPDATE Contribuinte SET GrupoId = 4 WHERE Cpf = '%1'").arg(CPF_D));
    auto f = Centro();
    QStringList achados;
    Enviar(*f, [&](TfrmDarfEmail& t) {
        QTest::mouseClick(t.btnAgrupar, Qt::LeftButton);
        // A digit searches the CPF, a letter the name, inside the collapsed groups.
        for (const QString& texto : {CPF_D, QStringLiteral("bruno")}) {
            // Without this the second text would be typed after the first.
            t.edtPesquisar->clear();
            QTest::keyClicks(t.edtPesquisar, texto);
            const QModelIndex i = t.grdContribuinte->currentIndex();
            // A taxpayer row has a group as parent, while a group row has none, so this also
            // proves that the search did not stop on a group.
            EXPECT_TRUE(i.parent().isValid() && t.grdContribuinte->isExpanded(i.parent()))
                << texto.toStdString();
            achados << i.siblingAtColumn(2).data().toString().trimmed();
        }
    });
    EXPECT_EQ(achados, (QStringList{CPF_D, CPF_B}));
}

}   // namespace
