// The DARF centre driven offscreen: the list with its values, totals, filters, search, marks and
// grouping; the DARF PDFs and their notices; the printed slips; the declarant lists.

#include "BaseCentralDarf.h"
#include "CapturaTela.h"

#include <common/Documentos.h>
#include <common/IProgresso.h>
#include <controls/Ganchos.h>
#include <controls/telas/TEditN.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatCheckBox.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <controls/telas/TMOFlatRadioButton.h>
#include <darf/TCentralDarf.h>
#include <darf/TDarf.h>
#include <darf/TGeracaoPdfDarf.h>
#include <darf/TImpressaoDarf.h>
#include <darf/TQuotaDarf.h>
#include <darf/TRelacaoDeclarantes.h>
#include <darf/TfrmGabaritoDarf.h>
#include <darf/telas/TfrmDarf.h>
#include <platform/CaminhoArquivo.h>
#include <registry/TModeloGradeContribuintes.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace {

using ColunaDarf::CPF;

// Checks the DARF centre end to end: the form is opened without a user, its buttons and fields are
// driven, and what reaches the screen, the databases, the PDF files and the printer is read back.
// A test usually stores declarations first, then opens the form with Abrir, marks rows by CPF and
// triggers an action. Dialogs do not block, because the scripted dialogs answer them and record
// texts, questions and opened files. That record is shared and keeps growing, so tests clear it
// just before the action whose messages they count. Answers must be queued before the step that
// asks, which can be the opening itself.
class CentralDarfTest : public BaseCentralDarf
{
protected:
    // A reference to the default instance, not a copy: what the form reports while Abrir runs is
    // already recorded here when the test goes on.
    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();

    // The row of a CPF in the model.
    static int Linha(const TfrmDarf& f, const QString& cpf)
    {
        // Compares the displayed text of the CPF column, row by row, so the CPF must be written as
        // the model shows it. The result is a model row, which grouping or filtering the view does
        // not turn into a view row.
        for (int i = 0; i < f.Modelo()->Quantidade(); ++i) {
            if (f.Modelo()->Texto(i, CPF) == cpf)
                return i;
        }
        // Valores and Marcar pass this -1 straight on to the model, so they must be called with a
        // CPF that is in the list.
        return -1;
    }
    static QStringList Valores(const TfrmDarf& f, const QString& cpf)
    {
        const int l = Linha(f, cpf);
        QStringList v;
        // Relies on the columns from PAGAR to DEBITO being consecutive. They give four texts in
        // this order: tax to pay, quotas, refund and automatic debit, for example "1.500,00", "3",
        // "0,00", "Sim".
        for (int c = ColunaDarf::PAGAR; c <= ColunaDarf::DEBITO; ++c)
            v << f.Modelo()->Texto(l, c);
        return v;
    }
    static void Marcar(TfrmDarf& f, const QStringList& cpfs)
    {
        // Clearing first makes the marks exactly the given CPFs, so a test can call this again for
        // another selection without leftovers.
        f.Modelo()->MarcarTodos(false);
        for (const QString& cpf : cpfs)
            f.Modelo()->Marcar(Linha(f, cpf), true);
    }
    // Opens the centre with actions, sized as at 1366 x 768.
    std::unique_ptr<TfrmDarf> Abrir(bool acoes)
    {
        auto f = std::make_unique<TfrmDarf>(exercicio, acoes);
        f->resize(1340, 640);
        f->show();
        // Lets the pending show and resize events run, so that the tests read a form that is
        // already laid out.
        QApplication::processEvents();
        if (acoes) {
            // A change of page enables the actions of the page "DARF", as the user finds them.
            f->pgcDarf->setCurrentIndex(1);
            // Going to page 1 first is what makes this work: selecting the page that is already
            // current emits no change signal.
            f->pgcDarf->setCurrentIndex(0);
        }
        return f;
    }
};

// The grid with the given taxpayers (CPF, name) ticked, as the centre's list fills it.
void GradeMarcada(TModeloGradeContribuintes& grade,
                  const std::vector<std::pair<QString, QString>>& contribuintes)
{
    // Each row is paired with its tick. The values stay blank here, since filling them is the job
    // of the code under test.
    std::vector<std::pair<TLinhaListView, bool>> linhas;
    for (const auto& [cpf, nome] : contribuintes) {
        TLinhaListView l;
        // Eight cells: CPF and name first, then six empty ones, among them the value columns that
        // CarregaValorImpostosGrid writes.
        l.SubItens = QStringList{cpf,       nome,      QString(), QString(),
                                 QString(), QString(), QString(), QString()};
        linhas.emplace_back(l, true);
    }
    grade.Preencher(std::move(linhas), 29);
}

// Opens the list without actions, then applies each filter in turn. The totals must follow the
// visible rows, not the whole list.
TEST_F(CentralDarfTest, ListaValoresTotaisEFiltros)
{
    TresContribuintes();
    auto f = Abrir(false);
    EXPECT_EQ(f->Modelo()->Quantidade(), 3);
    EXPECT_EQ(Valores(*f, CPF_A), (QStringList{"1.500,00", "3", "0,00", "Sim"}));
    // An empty quota cell and a "0" are different results: B, with a refund, shows no quota count,
    // while C, with nothing to pay or receive, shows zero.
    EXPECT_EQ(Valores(*f, CPF_B), (QStringList{"0,00", "", "200,00", "Não"}));
    EXPECT_EQ(Valores(*f, CPF_C), (QStringList{"0,00", "0", "0,00", "Não"}));
    EXPECT_EQ(f->Modelo()->headerData(ColunaDarf::PAGAR, Qt::Horizontal).toString(),
              QStringLiteral("Imp. Pagar"));
    // Each total has a single contributor here: A gives the 1.500,00 to pay and B the 200,00 to
    // refund.
    EXPECT_EQ(f->lblTotalPagar->text(), QStringLiteral("1.500,00"));
    EXPECT_EQ(f->lblTotalRestituir->text(), QStringLiteral("200,00"));
    // value(1) is the memo's second line. It yields an empty text when there are fewer lines, so a
    // short memo fails the comparison instead of stopping the program.
    EXPECT_EQ(f->Memo2->toPlainText().split(u'\n').value(1),
              QStringLiteral("A geração de DARF poderá ser realizada no próprio programa IRPF "
                             "2025 da Receita Federal ou Portal e-CAC."));
    // With acoes false the action panel and its pages stay hidden, leaving the plain list.
    EXPECT_FALSE(f->Panel1->isVisible());
    EXPECT_FALSE(f->pgcDarf->isVisible());
    // Opening with sound data must raise no dialog. The recorded texts are printed on failure to
    // show which one appeared.
    EXPECT_TRUE(dialogos.Textos().isEmpty()) << dialogos.Textos().join(u'|').toStdString();
    CapturarTela(*f, QStringLiteral("TfrmDarf"));

    QTest::mouseClick(f->opcPagar, Qt::LeftButton);
    EXPECT_TRUE(f->opcPagar->Checked());
    EXPECT_EQ(f->CpfsVisiveis(), QStringList{CPF_A});
    // B is filtered out, so its 200,00 leaves the refund total, while A's amount stays.
    EXPECT_EQ(f->lblTotalRestituir->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->lblTotalPagar->text(), QStringLiteral("1.500,00"));
    // A resize only lays out.
    f->resize(1000, 600);
    // The resize has to be delivered before the checks, otherwise they would look at the state
    // from before it.
    QApplication::processEvents();
    EXPECT_TRUE(f->opcPagar->Checked());
    EXPECT_EQ(f->CpfsVisiveis(), QStringList{CPF_A});

    QTest::mouseClick(f->opcRestituir, Qt::LeftButton);
    EXPECT_EQ(f->CpfsVisiveis(), QStringList{CPF_B});
    EXPECT_EQ(f->lblTotalPagar->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->lblTotalRestituir->text(), QStringLiteral("200,00"));

    // "Todos" reloads the whole list.
    QTest::mouseClick(f->opcTodos, Qt::LeftButton);
    EXPECT_EQ(f->CpfsVisiveis().size(), 3);
}

// After the filing season every file is named with its receipt: the centre finds each one
// through the index, which it reads once for the whole list (not once per row).
TEST_F(CentralDarfTest, DeclaracoesTransmitidasLeemOIndiceUmaVez)
{
    // The three files are renamed to "CPF-receipt.xml" and an index is written that ties each CPF
    // to its receipt. The load then has to go through that index to find them.
    TresContribuintes();
    QByteArray indice = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes>";
    int recibo = 1234567890;
    for (const QString& cpf : {CPF_A, CPF_B, CPF_C}) {
        // The receipts run on from 1234567890, so A, B and C get numbers ending in 890, 891 and
        // 892, and no two files share one.
        const QString numero = QString::number(recibo++);
        const QString original = ArquivoDeclaracao(cpf);
        ASSERT_TRUE(QFile::rename(original, QFileInfo(original).path() + u'/' + cpf + u'-' + numero
                                                + QStringLiteral(".xml")));
        // The index carries the CPF with its punctuation while the file name has the bare digits,
        // so the lookup has to match the two forms.
        indice += "<item cpf=\"" + FormatarCpf(cpf).toUtf8()
                  + "\" nome=\"CONTRIBUINTE\" numReciboTransmitido=\"" + numero.toUtf8()
                  + "\" tipoDeclaracao=\"0\" declaracaoRetificadora=\"0\"/>";
    }
    indice += "</declaracoes>";
    raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/dados/idDeclaracoes.xml"), indice);

    auto observador = std::make_shared<TObservadorLeituras>();
    int indices = 0;
    // The callback counts into a local variable by reference, so the observer must be uninstalled
    // before this test returns.
    observador->AoLerIndice = [&](const QString&) { ++indices; };
    servicos.Instalar(observador);
    TModeloGradeContribuintes grade;
    GradeMarcada(grade, {{CPF_A, QStringLiteral("Nome")}, {CPF_B, QStringLiteral("Nome")},
                         {CPF_C, QStringLiteral("Nome")}});
    TProgressoSilencioso progresso;
    const TTotaisDarf totais = TCentralDarf::CarregaValorImpostosGrid(exercicio, grade, progresso);
    // Installing a null observer ends the counting and drops the callback that refers to the local
    // counter.
    servicos.Instalar<TObservadorLeituras>(nullptr);
    // Three rows, one read: a read per row would give 3 here.
    EXPECT_EQ(indices, 1);
    // Rows keep the order passed to GradeMarcada, so row 0 is A and row 1 is B. The values also
    // prove that the renamed files were really found.
    EXPECT_EQ(grade.Texto(0, ColunaDarf::PAGAR), QStringLiteral("1.500,00"));
    EXPECT_EQ(grade.Texto(1, ColunaDarf::RESTITUIR), QStringLiteral("200,00"));
    EXPECT_EQ(TCentralDarf::FormatarTotal(totais.FPagar), QStringLiteral("1.500,00"));
    EXPECT_EQ(TCentralDarf::FormatarTotal(totais.FRestituir), QStringLiteral("200,00"));
}

// The centre's work follows the exercise it is given, not the year the process-wide model holds
// (2026 here, a year without folder, database or tax program): the values, the parameters' row
// and the PDFs are the exercise's.
TEST_F(CentralDarfTest, TrabalhaNoExercicioRecebidoComOModeloEmOutroAno)
{
    TresContribuintes();
    // Moves the process-wide year only after the declarations have been stored, so that from here
    // on it disagrees with exercicio.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2026")).Ok());
    TModeloGradeContribuintes grade;
    GradeMarcada(grade, {{CPF_A, QStringLiteral("Ana Maria")}});
    TProgressoSilencioso progresso;
    const TTotaisDarf totais = TCentralDarf::CarregaValorImpostosGrid(exercicio, grade, progresso);
    EXPECT_EQ(TCentralDarf::FormatarTotal(totais.FPagar), QStringLiteral("1.500,00"));

    TDarf darf(exercicio);
    ASSERT_TRUE(darf.Ler().Ok());
    // The parameters' row is looked up by base year, which is the year before the exercise: 2024
    // for 2025. Had the global year been used, this row would not be tied to 2025.
    EXPECT_EQ(Um(QStringLiteral("SELECT Exercicio FROM Darf WHERE AnoBase = '2024'")),
              QStringLiteral("2025"));
    EXPECT_EQ(darf.Vencimento(1), QStringLiteral("30/05/2025"));

    TPedidoPdfDarf pedido;
    // No quota is chosen in the request, and the result is the file named for
    // EEscolhaQuota::Todas, so the default request covers all the quotas.
    pedido.FMarcados << TMarcadoDarf{CPF_A, QStringLiteral("Ana Maria")};
    const TResultadoPdfDarf r = TGeracaoPdfDarf::Gerar(pedido, darf, progresso);
    EXPECT_TRUE(r.FErros.isEmpty()) << r.FErros.join(u'|').toStdString();
    const QString arquivo =
        QDir(PastaPdf(CPF_A)).filePath(TGeracaoPdfDarf::NomeArquivo(CPF_A, EEscolhaQuota::Todas));
    // Comparing the whole list, not just testing for the file, also proves that no other DARF file
    // was left for this CPF.
    EXPECT_EQ(TGeracaoPdfDarf::ArquivosExistentes(exercicio, CPF_A), QStringList{arquivo});
    // The last day of 2024 is the assessment date that goes with exercise 2025. With the global
    // year it would be a year later.
    EXPECT_TRUE(TextoPdf(arquivo).contains(QStringLiteral("31/12/2024")));
    EXPECT_EQ(r.FMensagem, QStringLiteral("Os DARFs foram gerados em PDF na pasta ")
                               + QDir::toNativeSeparators(PastaPdf(CPF_A))
                               + QStringLiteral(" com sucesso."));
    // Nothing may be written under the global year's folder either.
    EXPECT_FALSE(
        QFileInfo::exists(raiz.Em(QStringLiteral("RelatoriosCartas/%1/2026").arg(CPF_A))));
}

// A declaration with tax to pay and no readable quota plan stays in the list, the filter and the
// total; only its quota outputs are refused.
TEST_F(CentralDarfTest, ImpostoAPagarSemQuotasLegiveisEntraNoTotal)
{
    const QString CPF_D = QStringLiteral("52998224725");
    // Both declarations owe tax but have no usable plan: A states "0" quotas and D leaves the
    // number empty.
    Declarar(CPF_A, QStringLiteral("Ana Maria"), QStringLiteral("1.500,00"), QStringLiteral("0"),
             QStringLiteral("0,00"), QStringLiteral("0,00"), false);
    Declarar(CPF_D, QStringLiteral("Daniela Reis"), QStringLiteral("300,25"), QString(),
             QStringLiteral("0,00"), QStringLiteral("0,00"), false);
    auto f = Abrir(true);
    // The list shows the quota count as it was declared, "0" for A and blank for D, without
    // touching the amount beside it.
    EXPECT_EQ(Valores(*f, CPF_A), (QStringList{"1.500,00", "0", "0,00", "Não"}));
    EXPECT_EQ(Valores(*f, CPF_D), (QStringList{"300,25", "", "0,00", "Não"}));
    // 1.500,00 + 300,25 = 1.800,25, so the missing quotas take nothing off the sum. The filter
    // below must keep both rows and the same total.
    EXPECT_EQ(f->lblTotalPagar->text(), QStringLiteral("1.800,25"));
    QTest::mouseClick(f->opcPagar, Qt::LeftButton);
    EXPECT_EQ(f->CpfsVisiveis().size(), 2);
    EXPECT_EQ(f->lblTotalPagar->text(), QStringLiteral("1.800,25"));

    Marcar(*f, {CPF_A});
    f->cbxQuota->setCurrentIndex(0);
    dialogos.Limpar();
    // Only here do the quotas matter: no file is made, and the notice names the taxpayer by CPF
    // and name so that the user knows which one was refused.
    f->btnGerarPdfClick();
    EXPECT_FALSE(QFileInfo::exists(PastaPdf(CPF_A) + QStringLiteral("/DARF%1TD.PDF").arg(CPF_A)));
    EXPECT_EQ(dialogos.Textos(),
              QStringList{CPF_A
                          + QStringLiteral(" - Ana Maria -  MENSAGEM: Não existe(m) "
                                           "quota(s) para o(s) contribuinte(s) "
                                           "selecionado(s).")});
}

// With an empty list the totals must read "0,00" and not stay blank.
TEST_F(CentralDarfTest, SemContribuintesOsTotaisSaoZero)
{
    auto f = Abrir(false);
    EXPECT_EQ(f->Modelo()->Quantidade(), 0);
    EXPECT_EQ(f->lblTotalPagar->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->lblTotalRestituir->text(), QStringLiteral("0,00"));
}

TEST_F(CentralDarfTest, CodigoDaReceitaDiferentePerguntaACadaCarga)
{
    TresContribuintes();
    {
        // The block ends the parameters object before the form is opened, so the form reads the
        // changed code from the database and not from this object.
        TDarf d(exercicio);
        ASSERT_TRUE(d.Ler().Ok());
        d.DefinirCodigoReceita(QStringLiteral("0210"));
        ASSERT_TRUE(d.Salvar().Ok());
    }
    // The question comes up while the form loads, so the answer has to be queued before Abrir.
    dialogos.Responder(RespostaDialogo::Nao);
    auto f = Abrir(true);
    // A refusal leads to a second dialog, a notice that the slips will carry code 0210. At least
    // two are required, which leaves room for other messages after them.
    ASSERT_GE(dialogos.Pedidos().size(), 2);
    EXPECT_EQ(dialogos.Pedidos().at(0).texto,
              QStringLiteral("O código da receita está diferente de 0211. Deseja alterá-lo para "
                             "este código?"));
    EXPECT_EQ(dialogos.Pedidos().at(1).texto,
              QStringLiteral("Os DARF serão impressos com o código de receita 0210"));
    // Answering no leaves the stored code alone, which is why the next load can ask again.
    EXPECT_EQ(Um(QStringLiteral("SELECT DarfCodigoReceita FROM Darf WHERE AnoBase = '2024'")),
              QStringLiteral("0210"));

    dialogos.Limpar();
    dialogos.Responder(RespostaDialogo::Sim);
    // The refresh button repeats the load and with it the question. This time yes gives a single
    // dialog, and both the database and the field change to 0211.
    QTest::mouseClick(f->btnAtualizar, Qt::LeftButton);
    ASSERT_EQ(dialogos.Pedidos().size(), 1);
    EXPECT_EQ(Um(QStringLiteral("SELECT DarfCodigoReceita FROM Darf WHERE AnoBase = '2024'")),
              QStringLiteral("0211"));
    EXPECT_EQ(f->edReceita->text(), QStringLiteral("0211"));
}

TEST_F(CentralDarfTest, PesquisaMarcasEGrupos)
{
    TresContribuintes();
    // C alone is put into group 7. A and B stay without a group, so the grouped view has more than
    // one group to show.
    ExecutarAdm(QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (7, 'Especiais')"));
    ExecutarAdm(QStringLiteral("UPDATE Contribuinte SET GrupoId = 7 WHERE Cpf = '%1'").arg(CPF_C));
    auto f = Abrir(true);
    CapturarTela(*f, QStringLiteral("TfrmDarf-acoes"));
    f->pgcDarf->setCurrentIndex(1);
    CapturarTela(*f, QStringLiteral("TfrmDarf-vencimentos"));
    f->pgcDarf->setCurrentIndex(0);
    // Reads the CPF of the current row of the view. In the grouped view the columns sit one
    // further to the right, hence CPF + 1.
    const auto atual = [&] {
        return f->grdContribuinte->currentIndex()
            .siblingAtColumn(f->Agrupado() ? CPF + 1 : CPF)
            .data()
            .toString();
    };
    // Digits are searched for anywhere in the CPF: "5" is A's last digit and "333" lies in the
    // middle of B's. The letter cases cannot match a CPF, so they have to be found in other text
    // of the row, and they come in both lower and upper case.
    const struct
    {
        const char* texto;
        QString cpf;
    } casos[] = {{"5", CPF_A}, {"333", CPF_B}, {"ma", CPF_A}, {"LI", CPF_C}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // Typing appends to the field, so without clearing it the second case would search for
        // "5333".
        f->edtPesquisar->clear();
        QTest::keyClicks(f->edtPesquisar, QString::fromLatin1(c.texto));
        EXPECT_EQ(atual(), c.cpf);
    }

    f->findChild<QAction*>(QStringLiteral("acAgrupar"))->trigger();
    ASSERT_TRUE(f->Agrupado());
    f->acMarcarTodos->trigger();
    EXPECT_TRUE(f->btnGerarPdf->isEnabled());
    // The marks are read from the model, whose rows are the taxpayers whether or not the view is
    // grouped.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(f->Modelo()->Linha(i).Marcado);
    // Every group was expanded.
    QAbstractItemModel* m = f->grdContribuinte->model();
    // In the grouped view the top-level rows are the groups, so their number is not the number of
    // taxpayers.
    for (int g = 0; g < m->rowCount(); ++g)
        EXPECT_TRUE(f->grdContribuinte->isExpanded(m->index(g, 0)));
    EXPECT_EQ(f->CpfsVisiveis().size(), 3);

    f->cbGrupos->setCurrentIndex(f->cbGrupos->findText(QStringLiteral("0 - Sem grupo definido")));
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the signal is sent by hand.
    emit f->cbGrupos->activated(f->cbGrupos->currentIndex());
    // Choosing a group replaces the marks and does not add to them: A and B, without a group, stay
    // marked, while C loses the mark it got from marking everything.
    EXPECT_TRUE(f->Modelo()->Linha(Linha(*f, CPF_A)).Marcado);
    EXPECT_TRUE(f->Modelo()->Linha(Linha(*f, CPF_B)).Marcado);
    EXPECT_FALSE(f->Modelo()->Linha(Linha(*f, CPF_C)).Marcado);
}

TEST_F(CentralDarfTest, PdfDeTodasAsQuotasDeUmContribuinte)
{
    TresContribuintes();
    auto f = Abrir(true);
    // This rate is used for the third quota's interest in the table of expected values below.
    f->edSelic[0]->setText(QStringLiteral("0,79"));
    f->chkImprimirJuros->SetChecked(true);
    f->chkImprimirValorTotal->SetChecked(true);
    f->cbxQuota->setCurrentIndex(0);

    dialogos.Limpar();
    // Nobody is marked yet, so the request must end with this single message.
    f->btnGerarPdfClick();
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Selecione os contribuintes para a geração do DARF.")});

    Marcar(*f, {CPF_A});
    dialogos.Limpar();
    QTest::mouseClick(f->btnGerarPdf, Qt::LeftButton);
    const QString arquivo = PastaPdf(CPF_A) + QStringLiteral("/DARF%1TD.PDF").arg(CPF_A);
    ASSERT_TRUE(QFileInfo(arquivo).isFile()) << dialogos.Textos().join(u'|').toStdString();
    // For one taxpayer the file itself is opened, and the combined DARF_LISTA.PDF is not made.
    EXPECT_EQ(dialogos.Abertos(), QStringList{arquivo});
    EXPECT_FALSE(QFileInfo::exists(PastaPdf(CPF_A) + QStringLiteral("/DARF_LISTA.PDF")));
    EXPECT_EQ(PaginasPdf(arquivo), 3);
    CapturarPaginaPdf(arquivo, QStringLiteral("PdfGabaritoDarf"));
    // 1.500,00 in three quotas is 500,00 each. The first has no interest, the second has 1%, which
    // is 5,00, and the third has 0,79% + 1% = 1,79%, which is 8,95, giving 508,95.
    const struct
    {
        int pagina;
        const char* quota;
        const char* juros;
        const char* total;
    } paginas[] = {{1, "1a quota do IRPF/2025", "0,00", "500,00"},
                   {2, "2a quota do IRPF/2025", "5,00", "505,00"},
                   {3, "3a quota do IRPF/2025", "8,95", "508,95"}};
    for (const auto& p : paginas) {
        SCOPED_TRACE(p.pagina);
        const QString texto = TextoPagina(arquivo, p.pagina);
        // Texts are expected twice because each page carries two copies of the slip.
        EXPECT_EQ(texto.count(QString::fromLatin1(p.quota)), 2) << texto.toStdString();
        EXPECT_EQ(texto.count(QStringLiteral("31/12/2024")), 2);
        EXPECT_EQ(texto.count(QStringLiteral("0211")), 2);
        // At least, not exactly, two: on the first page the principal and the total are both
        // 500,00, which makes four.
        EXPECT_GE(texto.count(QStringLiteral("500,00")), 2);
        // (the first quota's total is its principal)
        EXPECT_EQ(texto.count(QString::fromLatin1(p.total)), p.pagina == 1 ? 4 : 2);
        // The interest text can also occur inside other amounts, "0,00" in "500,00" and "5,00" in
        // "505,00", so an exact count would not hold.
        EXPECT_GE(texto.count(QString::fromLatin1(p.juros)), 2);
        // Checked on each of the three pages: the footer reads page 1 on every one and does not
        // count through the file.
        EXPECT_EQ(texto.count(QStringLiteral("Página: 1")), 1);
    }
    // The page's options were written.
    EXPECT_EQ(Um(QStringLiteral("SELECT DarfImprJuros FROM Darf WHERE AnoBase = '2024'")),
              QStringLiteral("1"));
    ASSERT_FALSE(dialogos.Textos().isEmpty());
    EXPECT_TRUE(dialogos.Textos().constLast().startsWith(
        QStringLiteral("Os DARFs foram gerados em PDF na pasta ")));
}

TEST_F(CentralDarfTest, PdfsDeVariosContribuintesEAvisos)
{
    TresContribuintes();
    const QString CPF_D = QStringLiteral("52998224725");
    // D owes 800,00 in two quotas of 400,00, so it has a second quota but no third.
    Declarar(CPF_D, QStringLiteral("Daniela Reis"), QStringLiteral("800,00"), QStringLiteral("2"),
             QStringLiteral("400,00"), QStringLiteral("0,00"), false);
    auto f = Abrir(true);

    // "Segunda" of two taxpayers: a file each and the combined file opened.
    Marcar(*f, {CPF_A, CPF_D});
    // The index in the quota box is the quota number, with 0 for all of them. It also sets the
    // file's ending: "2Q" for this one and "TD" for all.
    f->cbxQuota->setCurrentIndex(2);
    dialogos.Limpar();
    f->btnGerarPdfClick();
    for (const QString& cpf : {CPF_A, CPF_D}) {
        const QString arquivo = PastaPdf(cpf) + QStringLiteral("/DARF%1TD.PDF").arg(cpf);
        EXPECT_FALSE(QFileInfo::exists(arquivo));
        EXPECT_EQ(
            PaginasPdf(PastaPdf(cpf) + QStringLiteral("/DARF") + cpf + QStringLiteral("2Q.PDF")),
            1);
    }
    // One document is opened for the two taxpayers, not one each. It has two pages, one second
    // quota from A and one from D.
    ASSERT_EQ(dialogos.Abertos().size(), 1);
    EXPECT_TRUE(dialogos.Abertos().constFirst().endsWith(QStringLiteral("DARF_LISTA.PDF")));
    EXPECT_EQ(PaginasPdf(dialogos.Abertos().constFirst()), 2);

    // "Terceira" for a taxpayer with two quotas: no file, the notice at the end.
    Marcar(*f, {CPF_D});
    f->cbxQuota->setCurrentIndex(3);
    dialogos.Limpar();
    f->btnGerarPdfClick();
    EXPECT_FALSE(QFileInfo::exists(PastaPdf(CPF_D) + QStringLiteral("/DARF") + CPF_D
                                   + QStringLiteral("3Q.PDF")));
    EXPECT_TRUE(dialogos.Abertos().isEmpty());
    ASSERT_EQ(dialogos.Textos().size(), 1);
    EXPECT_EQ(dialogos.Textos().constFirst(),
              CPF_D
                  + QStringLiteral(" - Daniela Reis -  MENSAGEM: Não existe(m) quota(s) para "
                                   "o(s) contribuinte(s) selecionado(s)."));

    // An old file that cannot be replaced (a folder of that name).
    QDir().mkpath(PastaPdf(CPF_A) + QStringLiteral("/DARF") + CPF_A + QStringLiteral("1Q.PDF"));
    Marcar(*f, {CPF_A});
    f->cbxQuota->setCurrentIndex(1);
    dialogos.Limpar();
    f->btnGerarPdfClick();
    EXPECT_TRUE(dialogos.Textos().join(u'\n').contains(
        QStringLiteral("já tem pdf criado, verifique se o arquivo está aberto para continuar.")));
    EXPECT_TRUE(dialogos.Abertos().isEmpty());
    // "Publicar" stops there.
    dialogos.Limpar();
    f->btnPublicarClick();
    // The comparison is with the whole list of texts, so this notice must be the only one and
    // publishing may not go on to a further message.
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Atenção o contribuinte selecionado já tem pdf criado, "
                                         "verifique se o arquivo está aberto para continuar.")});

    // "&Visualizar" opens the files that exist, "TD" first.
    f->cbxQuota->setCurrentIndex(0);
    f->btnGerarPdfClick();
    // The folder is still empty, so rmdir can remove it. Only then can the first quota's file be
    // written under that name.
    QDir(PastaPdf(CPF_A)).rmdir(QStringLiteral("DARF") + CPF_A + QStringLiteral("1Q.PDF"));
    f->cbxQuota->setCurrentIndex(1);
    f->btnGerarPdfClick();
    f->edtPesquisar->setText(CPF_A);
    dialogos.Limpar();
    f->btnAbrirClick();
    // (the "Segunda" file made above is there too)
    EXPECT_EQ(dialogos.Abertos(),
              (QStringList{
                  PastaPdf(CPF_A) + QStringLiteral("/DARF%1TD.PDF").arg(CPF_A),
                  PastaPdf(CPF_A) + QStringLiteral("/DARF") + CPF_A + QStringLiteral("1Q.PDF"),
                  PastaPdf(CPF_A) + QStringLiteral("/DARF") + CPF_A + QStringLiteral("2Q.PDF")}));
}

TEST_F(CentralDarfTest, DarfsImpressosNaImpressoraPadrao)
{
    TresContribuintes();
    InstalarImpressora(300);
    auto f = Abrir(true);
    // B has a refund and no quota, so marking both still gives a job of one page, A's, and no
    // notice about B.
    Marcar(*f, {CPF_A, CPF_B});
    f->chkImprimirHP->SetChecked(true);
    f->cbxQuota->setCurrentIndex(2);
    dialogos.Limpar();
    f->btnImprimir->click();
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(PaginasPdf(impressos.constFirst()), 1);
    EXPECT_TRUE(
        TextoPdf(impressos.constFirst()).contains(QStringLiteral("2a quota do IRPF/2025")));
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Fim da impressão.")});

    // The continuous form goes quota by quota.
    f->chkImprimirHP->SetChecked(false);
    f->cbxQuota->setCurrentIndex(0);
    dialogos.Limpar();
    f->btnImprimir->click();
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Para impressão do DARF em formulário contínuo, a "
                                         "impressão deverá ser feita por contribuinte e quota.")});
    // Its 24 lines are drawn as text.
    f->cbxQuota->setCurrentIndex(1);
    dialogos.Limpar();
    f->btnImprimir->click();
    // The refused attempt sent nothing to the printer, so this is only the second job.
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_TRUE(TextoPdf(impressos.constLast()).contains(QStringLiteral("1a quota do IRPF/2025")));

    SemImpressora();
    dialogos.Limpar();
    f->btnImprimir->click();
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Não há impressora padrão instalada neste computador.")});

    // An empty due date stops the print.
    TDarf vazio(exercicio);
    ASSERT_TRUE(vazio.Ler().Ok());
    // The date is emptied in this object only and not saved. Recusa is asked directly and returns
    // the reason as text, so no form or printer is involved.
    vazio.DefinirVencimento(4, QString());
    TPedidoImpressaoDarf pedido;
    pedido.FCpfs = {CPF_A};
    EXPECT_TRUE(TImpressaoDarf::Recusa(pedido, vazio)
                    .startsWith(QStringLiteral("Data de vencimento do DARF está em branco, ")));
}

// Rows of the declarant lists.
QList<TLinhaDarf> Linhas(int n)
{
    // Builds n rows with tax to pay and no automatic debit. The row number, padded to two digits,
    // ends the CPF, so 5 gives 11144477705. CPFs repeat from the hundredth row on.
    QList<TLinhaDarf> l;
    for (int i = 0; i < n; ++i)
        l << TLinhaDarf{QStringLiteral("111444777%1").arg(i % 100, 2, 10, QLatin1Char('0')),
                        QStringLiteral("Contribuinte %1").arg(i),
                        QStringLiteral("100,00"),
                        QStringLiteral("1"),
                        QStringLiteral("0,00"),
                        QStringLiteral("Não")};
    return l;
}

// Draws a list straight into an A4 PDF, without the form or a printer, and returns its text. The
// resolution is a parameter because the layout units are derived from it.
QString Desenhado(const TExercicio& exercicio, const QString& arquivo,
                  const TPedidoRelacaoDeclarantes& pedido, int dpi = 600)
{
    {
        // The writer completes the file when it is destroyed, so it lives in its own block and is
        // gone before the text is read.
        QPdfWriter pdf(arquivo);
        pdf.setResolution(dpi);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // An EXPECT and not an ASSERT, because a fatal assertion returns without a value and this
        // function returns a text.
        EXPECT_TRUE(TRelacaoDeclarantes::Desenhar(pdf, exercicio, pedido).Ok());
    }
    return TextoPdf(arquivo);
}

TEST_F(CentralDarfTest, RelacoesDeDeclarantes)
{
    EXPECT_EQ(TRelacaoDeclarantes::UnidadeColuna(600), 48);
    EXPECT_EQ(TRelacaoDeclarantes::UnidadeLinha(600), 90);
    EXPECT_EQ(TRelacaoDeclarantes::UnidadeColuna(300), 24);
    EXPECT_EQ(TRelacaoDeclarantes::UnidadeLinha(300), 45);

    TPedidoRelacaoDeclarantes pedido;
    pedido.FTipo = ERelacaoDeclarantes::ImpostoPagar;
    // A fixed date keeps the printed list independent of the day on which the test runs.
    pedido.FHoje = QDate(2025, 5, 10);
    pedido.FComAutomatico = true;
    // Each row tests one condition: A has tax to pay and automatic debit and is kept, B has no tax
    // to pay, and C has tax to pay but no automatic debit. The total is therefore 1.
    pedido.FLinhas = {{CPF_A, QStringLiteral("Ana Maria"), QStringLiteral("1.500,00"),
                       QStringLiteral("3"), QStringLiteral("0,00"), QStringLiteral("Sim")},
                      {CPF_B, QStringLiteral("Bruno Souza"), QStringLiteral("0,00"), QString(),
                       QStringLiteral("200,00"), QStringLiteral("Não")},
                      {CPF_C, QStringLiteral("Carlos Lima"), QStringLiteral("300,00"),
                       QStringLiteral("1"), QStringLiteral("0,00"), QStringLiteral("Não")}};
    QString texto = Desenhado(exercicio, raiz.Em(QStringLiteral("texto.pdf")), pedido);
    EXPECT_TRUE(texto.contains(QStringLiteral("* COM DÉBITO AUTOMÁTICO *")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("111.444.777-35")));
    EXPECT_FALSE(texto.contains(QStringLiteral("123.456.789-09")));
    EXPECT_FALSE(texto.contains(QStringLiteral("222.333.444-05")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de Declarantes...............: 1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página: 1")));

    // Graphic style: 53 rows a page.
    TPedidoRelacaoDeclarantes grafico;
    grafico.FTipo = ERelacaoDeclarantes::ImpostoPagar;
    grafico.FGrafico = true;
    grafico.FHoje = pedido.FHoje;
    // Sixty rows fill the first page with 53 and leave 7 for the second.
    grafico.FLinhas = Linhas(60);
    const QString arquivo = raiz.Em(QStringLiteral("grafico.pdf"));
    texto = Desenhado(exercicio, arquivo, grafico);
    EXPECT_EQ(PaginasPdf(arquivo), 2);
    EXPECT_EQ(TextoPagina(arquivo, 1).count(QStringLiteral("Contribuinte ")), 53);
    EXPECT_TRUE(texto.contains(QStringLiteral("Pag.: 2")));
    // The closing total belongs to the text style. The graphic style ends without it and also
    // labels its pages differently.
    EXPECT_FALSE(texto.contains(QStringLiteral("Total de Declarantes")));

    // No row: the header, the total 0 and the footer.
    TPedidoRelacaoDeclarantes vazio;
    vazio.FTipo = ERelacaoDeclarantes::ImpostoRestituir;
    vazio.FHoje = pedido.FHoje;
    texto = Desenhado(exercicio, raiz.Em(QStringLiteral("vazio.pdf")), vazio, 300);
    EXPECT_TRUE(
        texto.contains(QStringLiteral("* RELAÇÃO DE DECLARANTES COM IMPOSTO A RESTITUIR *")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de Declarantes...............: 0")));
    EXPECT_TRUE(texto.contains(
        QStringLiteral("Fiscor - O melhor complemento para o programa da Receita")));
}

TEST_F(CentralDarfTest, RelacaoSemImpressoraVaiParaPdf)
{
    TresContribuintes();
    SemImpressora();
    auto f = Abrir(true);
    // Choosing the refund list rewords the check box, since a refund is credited and not debited.
    f->rbImpostoRestituir->SetChecked(true);
    EXPECT_EQ(f->CBCOMDebitoAutomatico->Caption(),
              QStringLiteral("Contribuintes que optaram por crédito automático."));
    f->pgcDarf->setCurrentIndex(2);
    dialogos.Limpar();
    // Answers the question about the style. The total line checked below shows that no gives the
    // text style.
    dialogos.Responder(RespostaDialogo::Nao);
    f->btnImprimir->click();
    const QString arquivo = raiz.Em(QStringLiteral("RelatoriosCartas/RelacaoDeclarantes.PDF"));
    // Without a printer the list is written to this PDF and opened, and the run still ends with
    // the usual end-of-print message.
    EXPECT_EQ(dialogos.Abertos(), QStringList{arquivo});
    const QString texto = TextoPdf(arquivo);
    EXPECT_TRUE(texto.contains(QStringLiteral("222.333.444-05"))) << texto.toStdString();
    // B is the only one of the three with a refund.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de Declarantes...............: 1")));
    EXPECT_EQ(dialogos.Textos().constLast(), QStringLiteral("Fim da impressão."));
}

TEST_F(CentralDarfTest, ParametrosIlegiveisAvisamENaoSaoRegravados)
{
    TresContribuintes();
    // The due date cannot be read as a date, while the code 0210 beside it is valid, so it can
    // show later whether the row was rewritten.
    ExecutarAnual(QStringLiteral("INSERT INTO Darf (Exercicio, AnoBase, DarfVctoQuota1, "
                                 "DarfCodigoReceita) VALUES ('2025', '2024', 'lixo', '0210')"));
    {
        auto f = Abrir(true);
        ASSERT_EQ(dialogos.Textos().size(), 1);
        // The beginning and the end are compared separately because the folder between them
        // changes with the test's location.
        EXPECT_TRUE(dialogos.Textos().constFirst().startsWith(
            QStringLiteral("Arquivo Darf.xml localizado na pasta ")));
        EXPECT_TRUE(dialogos.Textos().constFirst().endsWith(
            QStringLiteral("\\Dados está danificado. Para resolver este problema, apague o "
                           "arquivo da pasta dados ou retorne uma cópia.")));
        // The values are not read; the list is there.
        EXPECT_EQ(f->Modelo()->Quantidade(), 3);
        // A owes 1.500,00, yet the total stays at zero because the values are skipped when the
        // parameters cannot be read.
        EXPECT_EQ(f->lblTotalPagar->text(), QStringLiteral("0,00"));
        // Puts a different code in the field, so that a save on closing would replace 0210 and be
        // noticed.
        f->edReceita->setText(QStringLiteral("0211"));
    }
    // Closing wrote nothing over the stored row.
    EXPECT_EQ(Um(QStringLiteral("SELECT DarfCodigoReceita FROM Darf WHERE AnoBase = '2024'")),
              QStringLiteral("0210"));
    EXPECT_EQ(Um(QStringLiteral("SELECT DarfVctoQuota1 FROM Darf WHERE AnoBase = '2024'")),
              QStringLiteral("lixo"));
}

TEST_F(CentralDarfTest, TelemetriaDoPdfEDoEmail)
{
    TresContribuintes();
    QStringList eventos;
    // Both recorders append to the same list, so it shows the order of events as well as their
    // names. The sign added to a print event is its payment flag.
    servicos.Instalar(std::make_shared<TRegistroImpressao>(
        TRegistroImpressao{[&](const QString& local, bool pagamento) {
            eventos << local + (pagamento ? QStringLiteral("+") : QStringLiteral("-"));
        }}));
    servicos.Instalar(std::make_shared<TRegistroEnvioEmail>(
        TRegistroEnvioEmail{[&](const QString& local) { eventos << local; }}));
    auto f = Abrir(true);
    Marcar(*f, {CPF_A});
    QTest::mouseClick(f->btnGerarPdf, Qt::LeftButton);
    // Clears what the PDF step recorded, so that the window titles below come from the e-mail step
    // alone.
    dialogos.Limpar();
    QTest::mouseClick(f->btnEnviarEmail, Qt::LeftButton);
    // One event for each action, in the order of the clicks. The minus shows that the PDF was
    // reported with the payment flag off.
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("DARF-"), QStringLiteral("Darf")}));
    EXPECT_EQ(dialogos.TitulosJanelas(),
              QStringList{QStringLiteral("Envio dos DARF's por E-mail")});
    // The marked taxpayers are the e-mail's list, and the next load keeps to them.
    ASSERT_EQ(f->FListaCPFsSelecionados.size(), 1);
    EXPECT_EQ(f->FListaCPFsSelecionados.constFirst(),
              (QStringList{CPF_A, QStringLiteral("1.500,00"), QString()}));
    QTest::mouseClick(f->btnAtualizar, Qt::LeftButton);
    // All three taxpayers are still stored, but the refresh shows just the one kept in the
    // selection.
    EXPECT_EQ(f->CpfsVisiveis(), QStringList{CPF_A});
}

// The cash balance list computes and stores each declarant's analysis.
TEST_F(CentralDarfTest, RelacaoDoSaldoDoCaixaGuardaAsAnalises)
{
    TresContribuintes();
    // C's stored analysis, which its unreadable file must not replace.
    ExecutarAdm(
        QStringLiteral(
            "INSERT INTO AnaliseCaixa (ContribuinteId, AnoBase, ResultSaldoCaixa, ResultMediaMensal, "
            "ResultValorOutros, ResultValorPerdaCapital, ResultValorOutrosPrejAtivRural, "
            "ResultValorOutrosTotal) SELECT ContribuinteId, '2024', 1234.5, 102.87, 0, 0, 0, 0 "
            "FROM Contribuinte WHERE Cpf = '%1'")
            .arg(CPF_C));
    // With a printer installed the list arrives as a print job, whose text can be read like that
    // of a PDF.
    InstalarImpressora(600);
    auto f = Abrir(true);
    // No list is chosen on this page, so the one it opens with is printed.
    f->pgcDarf->setCurrentIndex(2);
    dialogos.Limpar();
    f->btnImprimir->click();
    ASSERT_EQ(impressos.size(), 1);
    const QString texto = TextoPdf(impressos.constFirst());
    EXPECT_TRUE(texto.contains(QStringLiteral("***** RELAÇÃO DE DECLARANTES *****")))
        << texto.toStdString();
    // C is counted although its file cannot be read.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de Declarantes...............: 3")));
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Fim da impressão.")});
    // No question of style: the cash list has the text style only.
    EXPECT_EQ(dialogos.Pedidos().size(), 1);
    // A fresh name for the connection, because addDatabase with a name already in use would
    // replace that connection.
    const QString nome = QUuid::createUuid().toString();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    db.setDatabaseName(Tdm::CaminhoBancoAdm());
    ASSERT_TRUE(db.open());
    extras << nome;
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM AnaliseCaixa")));
    ASSERT_TRUE(q.next());
    // Analyses for A and B were added to the one stored beforehand for C, which makes three.
    EXPECT_EQ(q.value(0).toInt(), 3);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT a.ResultSaldoCaixa FROM AnaliseCaixa a JOIN "
                                      "Contribuinte c ON c.ContribuinteId = a.ContribuinteId "
                                      "WHERE c.Cpf = '%1'")
                           .arg(CPF_C)));
    ASSERT_TRUE(q.next());
    // C still has the amount inserted at the start, so the run left its row alone.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("1234.5"));
}

// "Publicar" of a quota nobody has: no file and the message that no DARF was made.
TEST_F(CentralDarfTest, PublicarSemPaginaNaoGeraArquivo)
{
    TresContribuintes();
    auto f = Abrir(true);
    Marcar(*f, {CPF_A, CPF_B});
    // A has three quotas and B none, so the fifth quota gives no page for either.
    f->cbxQuota->setCurrentIndex(5);
    dialogos.Limpar();
    QTest::mouseClick(f->btnPublicar, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(PastaPdf(CPF_A) + QStringLiteral("/DARF") + CPF_A
                                   + QStringLiteral("5Q.PDF")));
    EXPECT_TRUE(dialogos.Abertos().isEmpty());
    // Publishing gives one message for the whole selection, unlike PDF generation, which names
    // each taxpayer.
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Não foram geradas DARFs, pois o(s) contribuinte(s) "
                                         "selecionado(s) não possui(em) imposto(s) a pagar.")});
}

// The picture of the DARF PDF page for docs/telas (only when FISCOR_TELAS names a folder).
TEST_F(CentralDarfTest, ImagemDoGabarito)
{
    // Unless a folder is given, the test is skipped and writes nothing, so an ordinary run leaves
    // no picture behind.
    const QString pasta = qEnvironmentVariable("FISCOR_TELAS");
    if (pasta.isEmpty())
        GTEST_SKIP();
    TDarf darf(exercicio);
    ASSERT_TRUE(darf.Ler().Ok());
    // Takes the second quota of 500,00, so that the picture also shows a slip with interest.
    const auto q = TQuotaDarf::Calcular(2, Valor::DeInteiro(500), darf, true);
    ASSERT_TRUE(q.Ok());
    const TPaginaDarf pagina = TfrmGabaritoDarf::Preencher(
        QStringLiteral("Ana Maria"), QStringLiteral("5555-6666"), QStringLiteral("111.444.777-35"),
        q.Valor(), darf, true, true,
        TRodapeDarf{QStringLiteral("Escritório Modelo - Rua das Flores, 100"),
                    QStringLiteral("Página: 1"), QStringLiteral("Escritório Modelo")});
    QImage imagem(1200, 1600, QImage::Format_RGB32);
    // Sets the image to 72 dots per inch, 2835 per metre, so that a font of one point is one pixel
    // high before scaling.
    imagem.setDotsPerMeterX(qRound(72 / 0.0254));
    imagem.setDotsPerMeterY(qRound(72 / 0.0254));
    imagem.fill(Qt::white);
    {
        QPainter p(&imagem);
        // Doubles the drawing for a sharper picture: the 1200 x 1600 pixels hold a page area of
        // 600 x 800 units.
        p.scale(2, 2);
        TfrmGabaritoDarf::Desenhar(p, pagina);
    }
    QDir().mkpath(pasta);
    // The painter's block has ended by now, so the drawing is complete and the image is no longer
    // being painted on when it is saved.
    EXPECT_TRUE(imagem.save(pasta + QStringLiteral("/TfrmGabaritoDarf.png")));
}

}   // namespace
