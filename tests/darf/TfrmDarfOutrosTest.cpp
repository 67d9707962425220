// The other DARFs screen driven offscreen: the list of one taxpayer, the total of the amounts,
// inserts with new ids, printing the checked ones on the default printer with the job's name,
// the copies check and a store that cannot be written.

#include "BaseCentralDarf.h"
#include "CapturaTela.h"

#include <controls/telas/TMOFlatButton.h>
#include <darf/TDarfOutros.h>
#include <darf/TModeloDarfsOutros.h>
#include <darf/telas/TfrmDarf.h>
#include <darf/telas/TfrmDarfOutros.h>
#include <data/TListagemPaginada.h>
#include <registry/TModeloGradeContribuintes.h>

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>

namespace {

// Puts a recording printer in place of the real one and drives the screen with typed keys and
// clicks. Novo() fills and saves a DARF through Digitar() and Clicar(); the tests then compare the
// screen's model, the XML store read again from disk, the job names in `trabalhos` and the
// messages in `dialogos`. The printer writes to `trabalhos` through the fixture, so it may only be
// used while the fixture lives.
class TfrmDarfOutrosTest : public BaseCentralDarf
{
protected:
    void SetUp() override
    {
        BaseCentralDarf::SetUp();
        Declarar(CPF_A, QStringLiteral("Ana Maria"), QStringLiteral("1.500,00"),
                 QStringLiteral("3"), QStringLiteral("500,00"), QStringLiteral("0,00"), false);
        servicos.Instalar(std::make_shared<TImpressoraListagens>(TImpressoraListagens{
            [this](const QString& nome, const TDesenhoPaginas& desenhar) -> Resultado<bool> {
                // The name is added before the file is numbered, so the first job becomes
                // impresso1.pdf.
                trabalhos << nome;
                QPdfWriter pdf(raiz.Em(QStringLiteral("impresso%1.pdf").arg(trabalhos.size())));
                const ResultadoSimples r = desenhar(pdf);
                // A drawing error is passed on as a failed job, so the screen sees it as it would
                // see a printer error.
                if (!r)
                    return Resultado<bool>::Falha(r.Erro());
                return true;
            }}));
    }
    // Selecting the old text makes the typed text replace it. Keys are used instead of setText so
    // that the box goes through a user's editing signals.
    static void Digitar(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
    static void Clicar(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // A new DARF typed in and saved.
    static void Novo(TfrmDarfOutros& t, const QString& receita, const QDate& vencimento)
    {
        Clicar(t.btnIncluir);
        Digitar(t.txtReceita, receita);
        t.txtVencimento->setDate(vencimento);
        Digitar(t.txtPrincipal, QStringLiteral("100,00"));
        Digitar(t.txtMulta, QStringLiteral("2,00"));
        Digitar(t.txtJuros, QStringLiteral("1,50"));
        // Takes the focus off txtJuros so that its edit is finished before the save.
        t.txtObservacoes->setFocus();
        Clicar(t.btnSalvar);
    }
    // The tests open this file themselves to see what was really stored, apart from what the
    // screen shows.
    QString Arquivo() const { return raiz.Em(QStringLiteral("2025/Dados/DarfsDiversos.xml")); }

    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();
    QStringList trabalhos;
};

TEST_F(TfrmDarfOutrosTest, IncluiTotalizaEImprimeOsMarcados)
{
    TfrmDarfOutros t(exercicio, CPF_A);
    t.show();
    QApplication::processEvents();
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Outros DARFs"));
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral(" DARFs ( 0 )"));
    EXPECT_EQ(t.lblNOME->text(), QStringLiteral("Ana Maria"));
    // With no DARF listed there is nothing to print; the button is checked again once rows are
    // ticked.
    EXPECT_FALSE(t.btnImprimir->isEnabled());

    Clicar(t.btnIncluir);
    Digitar(t.txtPrincipal, QStringLiteral("100,00"));
    Digitar(t.txtMulta, QStringLiteral("2,00"));
    Digitar(t.txtJuros, QStringLiteral("1,50"));
    // The total is read after the focus leaves the last amount: 100,00 + 2,00 + 1,50 = 103,50.
    t.txtObservacoes->setFocus();
    EXPECT_EQ(t.txtTotal->text(), QStringLiteral("103,50"));
    Digitar(t.txtReceita, QStringLiteral("0190"));
    t.txtVencimento->setDate(QDate(2025, 6, 30));
    Clicar(t.btnSalvar);
    EXPECT_TRUE(dialogos.Textos().isEmpty()) << dialogos.Textos().join(u'|').toStdString();
    // Asserted because Darf(0) below needs a row.
    ASSERT_EQ(t.Modelo()->rowCount(), 1);
    EXPECT_EQ(t.Modelo()->Darf(0).FId, QStringLiteral("1"));
    EXPECT_EQ(t.Modelo()->Darf(0).FTotal, QStringLiteral("103,50"));
    // The amounts saved stay on the screen; the other boxes are emptied.
    EXPECT_EQ(t.txtPrincipal->text(), QStringLiteral("100,00"));
    EXPECT_EQ(t.txtTotal->text(), QStringLiteral("103,50"));
    EXPECT_TRUE(t.txtReceita->text().isEmpty());
    // The amounts are typed again over the ones left on the screen, and the new DARF must get id 2
    // instead of replacing id 1.
    Novo(t, QStringLiteral("0211"), QDate(2025, 7, 31));
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral(" DARFs ( 2 )"));
    QStringList ids;
    for (int i = 0; i < t.Modelo()->rowCount(); ++i)
        ids << t.Modelo()->Darf(i).FId;
    // Sorted because the check is about the ids given, not the order of the rows.
    ids.sort();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_LE(t.width(), 1366);
    EXPECT_LE(t.height(), 768);
    CapturarTela(t, QStringLiteral("DarfOutros"));

    // Both checked (the first one loaded last), ink-jet: one job, both marked printed.
    for (int i = t.Modelo()->rowCount() - 1; i >= 0; --i)
        t.Modelo()->setData(t.Modelo()->index(i, TModeloDarfsOutros::Marca), Qt::Checked,
                            Qt::CheckStateRole);
    ASSERT_TRUE(t.btnImprimir->isEnabled());
    t.rbJatoTinta->setChecked(true);
    t.txtVencimento->setDate(QDate(2025, 6, 30));
    Clicar(t.btnImprimir);
    // Two slips with different due dates share one job, and its name carries 30-06-2025, the date
    // set in the box just before the click.
    EXPECT_EQ(trabalhos, QStringList{QStringLiteral("Darf CPF 11144477735 Venc 30-06-2025")});
    EXPECT_EQ(dialogos.Textos().last(), QStringLiteral("Fim da Impressão dos DARFs."));
    // A new store loaded from the file shows that the printed mark reached the disk and not just
    // the screen's model.
    TDarfOutros store(Arquivo());
    for (int id : {1, 2}) {
        ASSERT_TRUE(store.Ler(id));
        EXPECT_EQ(store.Atual().FImpresso, QStringLiteral("Sim")) << id;
    }

    // Copies below 1.
    dialogos.Limpar();
    // Changing the value is enough to raise the message; no button is clicked.
    t.edCopias->setValue(0);
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Número de cópias não pode ser inferior a 1.")});
}

// A DARF saved without a principal is printed with 0,00 there and marked printed.
TEST_F(TfrmDarfOutrosTest, PrincipalVazioImprimeComZero)
{
    TfrmDarfOutros t(exercicio, CPF_A);
    t.show();
    QApplication::processEvents();
    Clicar(t.btnIncluir);
    Digitar(t.txtReceita, QStringLiteral("0190"));
    // Left empty on purpose: the store keeps the empty text, and only the printed slip shows 0,00.
    t.txtPrincipal->clear();
    t.txtObservacoes->setFocus();
    Clicar(t.btnSalvar);
    ASSERT_EQ(t.Modelo()->rowCount(), 1);
    EXPECT_TRUE(t.Modelo()->Darf(0).FPrincipal.isEmpty());
    t.Modelo()->setData(t.Modelo()->index(0, TModeloDarfsOutros::Marca), Qt::Checked,
                        Qt::CheckStateRole);
    dialogos.Limpar();
    Clicar(t.btnImprimir);
    ASSERT_EQ(trabalhos.size(), 1) << dialogos.Textos().join(u'|').toStdString();
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Fim da Impressão dos DARFs.")});
    // The principal of both forms (the attention text's "R$ 10,00" aside).
    const QString impresso = TextoPdf(raiz.Em(QStringLiteral("impresso1.pdf")));
    // The lookbehind rejects a match that follows a digit or a point, so the end of "10,00" is not
    // counted. The 2 that remain are one for each form on the slip.
    EXPECT_EQ(impresso.count(QRegularExpression(QStringLiteral("(?<![\\d.])0,00"))), 2)
        << impresso.toStdString();
    TDarfOutros store(Arquivo());
    ASSERT_TRUE(store.Ler(1));
    EXPECT_EQ(store.Atual().FImpresso, QStringLiteral("Sim"));
}

// Without a printer the checked slips are written as a PDF in the taxpayer's folder of the
// screen's exercise, whatever year the process model says, and opened.
TEST_F(TfrmDarfOutrosTest, SemImpressoraGravaOPdfNaPastaDoExercicio)
{
    // Called after SetUp has installed the recording printer and before the screen is built, so
    // that the screen finds no printer.
    SemImpressora();
    TfrmDarfOutros t(exercicio, CPF_A);
    t.show();
    QApplication::processEvents();
    Novo(t, QStringLiteral("0190"), QDate(2025, 6, 30));
    ASSERT_EQ(t.Modelo()->rowCount(), 1);
    t.Modelo()->setData(t.Modelo()->index(0, TModeloDarfsOutros::Marca), Qt::Checked,
                        Qt::CheckStateRole);
    // Changed after the screen was built for its exercise, so the two years differ when the PDF is
    // written.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2026")).Ok());
    dialogos.Limpar();
    Clicar(t.btnImprimir);
    const QString arquivo =
        PastaPdf(CPF_A) + QStringLiteral("/DARFOUTROS") + CPF_A + QStringLiteral(".PDF");
    // On this path the file is opened instead of showing the end-of-printing message.
    EXPECT_TRUE(dialogos.Textos().isEmpty()) << dialogos.Textos().join(u'|').toStdString();
    EXPECT_EQ(dialogos.Abertos(), QStringList{arquivo});
    EXPECT_TRUE(TextoPdf(arquivo).contains(QStringLiteral("0190")));
    // A folder for 2026 would mean that the path followed the process year and not the screen's
    // exercise.
    EXPECT_FALSE(
        QFileInfo::exists(raiz.Em(QStringLiteral("RelatoriosCartas/%1/2026").arg(CPF_A))));
}

TEST_F(TfrmDarfOutrosTest, ArquivoSomenteLeituraAvisaENaoMuda)
{
    {
        // The inner block destroys this screen before the file is read, so `antes` holds its final
        // content with the first DARF in it.
        TfrmDarfOutros t(exercicio, CPF_A);
        Novo(t, QStringLiteral("0190"), QDate(2025, 6, 30));
    }
    QFile f(Arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    // Leaves the owner with read permission only, so the file can still be loaded by the next
    // screen but not saved.
    ASSERT_TRUE(QFile::setPermissions(Arquivo(), QFileDevice::ReadOwner));
    dialogos.Limpar();
    {
        TfrmDarfOutros t(exercicio, CPF_A);
        Novo(t, QStringLiteral("0211"), QDate(2025, 7, 31));
        // One message for the whole attempt; it must name the read-only state.
        EXPECT_EQ(dialogos.Textos().size(), 1);
        EXPECT_TRUE(dialogos.Textos().value(0).contains(QStringLiteral("somente leitura")))
            << dialogos.Textos().join(u'|').toStdString();
    }
    // Write permission is given back so that the file does not stay locked for whatever removes
    // the test folder.
    QFile::setPermissions(Arquivo(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte for byte: a failed save must not cut, rewrite or touch the stored DARF.
    EXPECT_EQ(f.readAll(), antes);
}

TEST_F(TfrmDarfOutrosTest, CentroAbreParaOContribuinteDaLinha)
{
    auto f = std::make_unique<TfrmDarf>(exercicio, true);
    f->resize(1340, 640);
    f->show();
    QApplication::processEvents();
    f->pgcDarf->setCurrentIndex(1);
    f->pgcDarf->setCurrentIndex(0);
    // Ana is the only taxpayer declared in this fixture, so row 0 is hers; the screen opened below
    // must take its taxpayer from this current row.
    f->grdContribuinte->setCurrentIndex(f->grdContribuinte->model()->index(0, 1));
    QString cpf;
    dialogos.ResponderJanela([&](QDialog* j) {
        auto* t = qobject_cast<TfrmDarfOutros*>(j);
        // If another window opened, `cpf` stays empty and the last check fails without using a
        // null pointer.
        if (t)
            cpf = t->lblCPF->text();
        return 0;
    });
    // The handler has to be registered before this call, since the window opens and closes inside
    // it. That is also why the CPF was copied out.
    f->btnVisualizarClick();
    EXPECT_EQ(dialogos.TitulosJanelas(), QStringList{QStringLiteral("Outros DARFs")});
    EXPECT_EQ(cpf, CPF_A);
}

}   // namespace
