// The fee receipts screen driven offscreen, in the flat and in the grouped view: the list, each
// button's refusals, an issue run with its batch file, "Cancelar" between receipts, the e-mail
// run and its failure, the payment types' combo, the help link, the options kept and the export
// to Stellum of the ticked taxpayers.

#include "../reports/LeitorPdf.h"
#include "BaseFaturamento.h"
#include "CapturaTela.h"

#include <billing/exportacao/TExportacaoStellum.h>
#include <billing/recibos/TEmissaoRecibos.h>
#include <billing/telas/TfrmFaturamentoRecibo.h>
#include <billing/telas/TfrmStellum.h>
#include <controls/Ganchos.h>
#include <controls/telas/TEditN.h>
#include <controls/telas/TMOButton.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <data/TParametros.h>
#include <platform/ConfiguracoesMaquina.h>
#include <registry/TModeloGradeContribuintes.h>
#include <registry/telas/TAgrupamentoTela.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>

namespace {

// Three CPFs stand for three cases: Ana and Beto get price table 4 and an e-mail address in SetUp,
// Caio gets neither. Which of them a test ticks decides which refusal it meets.
const QString ANA = QStringLiteral("52998224725");
const QString BETO = QStringLiteral("11144477735");
const QString CAIO = QStringLiteral("12345678909");
namespace R = ColunaRecibo;

// Passed by Abrir as the screen's third argument. It returns a failure whatever it is given, so a
// call that reaches it sends no mail from a test run.
ResultadoEmail NaoEnviar(const QString&, const QString&, const QString&, const QString&,
                         const QStringList&, const QStringList&)
{
    return ResultadoEmail::Falha(QStringLiteral("não enviado no teste"));
}

// Each test runs twice, with GetParam() false for the flat list and true for the grouped one.
// SetUp writes the declarations, prices and parameters, Abrir builds the screen over them, and the
// other helpers work on the screen held in tela. Data that the screen must know from its opening
// has to be written before Abrir.
class TfrmFaturamentoReciboTest : public BaseFaturamento,
                                  public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        // Ana's declaration is the worked example, while Beto and Caio get empty ones. That is why
        // Ana's receipt later adds up to more than the table's minimum and Beto's comes to exactly
        // that minimum.
        ProgramaComExemplo(ANA);
        DeclaracaoVazia(BETO);
        DeclaracaoVazia(CAIO);
        // The receipt amounts checked further down rest on this row: 150 is what Beto's empty
        // declaration is charged, and at 50 an hour, two hours add 100 to Ana's fee. Changing a
        // price here changes those expected texts.
        CriarTabelaA(4,
                     QStringLiteral("ValorFontePagadoraTitular, ValorFontePagadoraDependente, "
                                    "ValorDoacaoPagamento, ValorDeclaracaoBens, ValorMinimo, "
                                    "ValorHora"),
                     QStringLiteral("10, 8, 5, 3, 150, 50"));
        Contribuinte(ANA, QStringLiteral("Ana"), 4);
        Contribuinte(BETO, QStringLiteral("Beto"), 4);
        // With no table number given, Caio is listed as "Sem tabela definida", the case that the
        // issue run and the export have to leave out.
        Contribuinte(CAIO, QStringLiteral("Caio"));
        Executar(
            QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (7, 'Clientes VIP')"));
        // Fechado = 1 is what makes Ana's row read "Fechada" while the other two read "Em Aberto".
        // The group gives the grouped view a named heading besides the taxpayers without one.
        Executar(QStringLiteral("UPDATE Contribuinte SET Email = 'ana@exemplo.com.br', "
                                "GrupoId = 7, Fechado = 1 WHERE Cpf = ?"),
                 {ANA});
        Executar(QStringLiteral("UPDATE Contribuinte SET Email = 'beto@exemplo.com.br' "
                                "WHERE Cpf = ?"),
                 {BETO});
        // The parameters are loaded before three of them are changed, so that saving starts from
        // the stored values and not from a blank object.
        TParametros p(ex);
        ASSERT_TRUE(p.Carregar(QString()).Ok());
        p.FEscritorio.FNome = QStringLiteral("ESCRITORIO CONTABIL LTDA");
        p.FEscritorio.FControlarMinimo = QStringLiteral("Não");
        // The rate behind the withheld amounts on the receipts, written with a decimal comma: 1.5
        // percent of 150,00 gives 2,25.
        p.FEscritorio.FIrf = QStringLiteral("1,5");
        ASSERT_TRUE(p.Salvar().Ok());
    }
    void TearDown() override
    {
        // The screen goes first because closing it still saves its options, as the options test
        // shows, and that needs the data which the base class then takes down.
        tela.reset();
        LimparPathsSalvos();
        BaseFaturamento::TearDown();
    }
    // Writes a declaration that identifies its taxpayer and holds no other entries. The CPF serves
    // as folder name, as the start of the file name and as the taxpayer's name.
    void DeclaracaoVazia(const QString& cpf)
    {
        const QString pasta = QStringLiteral("IRPF2025/aplicacao/Dados/") + cpf;
        raiz.CriarPasta(pasta);
        TDeclaracao d;
        d.Identificador().Fcpf = cpf;
        d.Identificador().Fnome = cpf;
        d.DefinirXmlNs(QStringLiteral("http://www.receita.fazenda.gov.br/declaracao"));
        d.DefinirClasseJava(QStringLiteral("serpro.ppgd.irpf.DeclaracaoIRPF"));
        d.DefinirDataHoraSalvamento(QStringLiteral("01/01/2025 00:00:00"));
        const ResultadoSimples s =
            d.SalvarXML(raiz.Em(pasta + u'/' + cpf + QStringLiteral("-0000000000.xml")));
        // A fatal failure here ends only this helper and SetUp carries on, but GoogleTest then
        // skips the test body, so no test runs on a missing declaration.
        ASSERT_TRUE(s.Ok()) << s.Erro().toStdString();
    }
    // Builds the screen at a fixed size and shows it, which the isVisible checks need. The
    // reference returned is good until tela is reset or Abrir is called again.
    TfrmFaturamentoRecibo& Abrir()
    {
        tela = std::make_unique<TfrmFaturamentoRecibo>(ex, nullptr, &NaoEnviar);
        tela->resize(1100, 620);
        tela->show();
        // The grouped run differs from the flat one only by this call, made on a screen that is
        // already shown. The tests then go through the same steps in both views.
        if (GetParam())
            tela->Grupos()->Agrupar();
        return *tela;
    }
    // Ticks the taxpayers' rows through the view shown (their groups expanded first).
    void Marcar(const QStringList& cpfs)
    {
        // The rows are reached through the model the view is using, so the ticks go the same way
        // as the user's, grouped or not.
        QAbstractItemModel* m = tela->grdContribuinte->model();
        // The grouped model has one more column in front, so each column number moves up by one
        // there: R::CPF becomes R::CPF + 1.
        const int d = tela->Agrupado() ? 1 : 0;
        if (d)
            tela->Grupos()->ExpandirGrupos();
        int marcadas = 0;
        // Ticks the matching rows under one parent and leaves the others as they are, so ticks add
        // up over several calls. Marcar({CAIO}) followed by Marcar({ANA}) leaves both ticked.
        const auto marcar = [&](const QModelIndex& pai) {
            for (int i = 0; i < m->rowCount(pai); ++i) {
                if (cpfs.contains(m->index(i, R::CPF + d, pai).data().toString())) {
                    EXPECT_TRUE(m->setData(m->index(i, R::MARCA + d, pai), Qt::Checked,
                                           Qt::CheckStateRole));
                    ++marcadas;
                }
            }
        };
        // In the flat view the taxpayers hang from the invisible root, which an empty index stands
        // for.
        if (!d)
            marcar({});
        // With d at 0 the loop ends before its first turn. In the grouped view the top rows are
        // the groups, and the taxpayers are looked for one level below them.
        for (int g = 0; d && g < m->rowCount(); ++g)
            marcar(m->index(g, 0));
        // A CPF that is not in the list, or is listed twice, fails here instead of showing up
        // later as a puzzling message.
        ASSERT_EQ(marcadas, cpfs.size());
    }
    // Makes the taxpayer's row current through the search box.
    void Posicionar(const QString& cpf)
    {
        // The typed keys are added to what the box holds, so the text of an earlier search has to
        // go first.
        tela->edtContribuintePesquisa->clear();
        QTest::keyClicks(tela->edtContribuintePesquisa, cpf);
    }
    void Clicar(TMOButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // One shared recorder takes the place of the message boxes. Its entries pile up until Limpar,
    // so the tests clear it before a click whose messages they compare as a whole list.
    TDialogosRoteirizados& Dialogos() { return TDialogosRoteirizados::Padrao(); }
    QString Recibo(const QString& cpf) { return TEmissaoRecibos::CaminhoRecibo(ex, cpf).Valor(); }
    // The success message is compared as a whole, down to its spacing and its \r\n, with the path
    // in the platform's own separators.
    QString Sucesso(const QString& arquivo)
    {
        return QStringLiteral("Arquivo(s) gerado(s)com sucesso na pasta\r\n")
               + QDir::toNativeSeparators(arquivo);
    }
    // The kinds come in the order in which the dialogs were asked for.
    QList<TipoDialogo> Tipos()
    {
        QList<TipoDialogo> t;
        for (const PedidoDialogo& p : Dialogos().Pedidos())
            t << p.tipo;
        return t;
    }

    // Empty until Abrir. The fixture owns the screen so that TearDown can destroy it even when a
    // test stops half-way.
    std::unique_ptr<TfrmFaturamentoRecibo> tela;
};

// The steps build on each other: nothing ticked, then Caio, then Caio and Ana, and at last a
// reload that drops the ticks. Moving a block changes who is ticked in the ones after it.
TEST_P(TfrmFaturamentoReciboTest, ListaRecusasEReciboUnico)
{
    TfrmFaturamentoRecibo& t = Abrir();
    EXPECT_EQ(t.Label1->text(), QStringLiteral("Contribuintes ( 3 )"));
    // The options of a fresh parameters row: "0" and "0".
    EXPECT_TRUE(t.rbCompleta->isChecked());
    EXPECT_TRUE(t.rbUmaVia->isChecked());
    // No payment type is registered in this test. The payment types' test inserts one before
    // opening and finds the same box enabled.
    EXPECT_FALSE(t.chkExibirRec->isEnabled());
    // This model lists the taxpayers without groups whichever view is shown, so the checks below
    // use plain column numbers with no shift.
    TModeloGradeContribuintes& m = *t.Modelo();
    EXPECT_EQ(m.headerData(R::SITUACAO, Qt::Horizontal).toString(),
              QStringLiteral("Situação Análise de Caixa"));
    QStringList situacoes;
    for (int i = 0; i < m.Quantidade(); ++i)
        situacoes << m.Texto(i, R::CPF) + u'=' + m.Texto(i, R::SITUACAO) + u'='
                         + m.Texto(i, R::TABELA);
    // Sorting makes the check independent of the list's own order. Each text starts with the CPF,
    // so Beto (111...) comes first, then Caio (123...) and Ana (529...).
    situacoes.sort();
    EXPECT_EQ(situacoes, (QStringList{BETO + QStringLiteral("=Em Aberto=Tabela A"),
                                      CAIO + QStringLiteral("=Em Aberto=Sem tabela definida"),
                                      ANA + QStringLiteral("=Fechada=Tabela A")}));
    // The group headings span their row, also after the grouped view sorted itself.
    if (t.Agrupado()) {
        for (int g = 0; g < t.grdContribuinte->model()->rowCount(); ++g)
            EXPECT_TRUE(t.grdContribuinte->isFirstColumnSpanned(g, {})) << g;
    }
    // Each view has its own picture name, so the second run does not overwrite the first one's
    // capture.
    CapturarTela(t, GetParam() ? QStringLiteral("EmissaoRecibosAgrupado")
                               : QStringLiteral("EmissaoRecibos"));

    // Nothing ticked: each button's message.
    for (TMOButton* b : {t.btnImprimir, t.btnEnviarEmail, t.btnStellum})
        Clicar(b);
    // The recorder was not cleared between the three clicks, so the texts stand in the order of
    // the buttons in the loop.
    EXPECT_EQ(Dialogos().Textos(),
              (QStringList{TEmissaoRecibos::MENSAGEM_SELECIONE,
                           QStringLiteral("Selecione o(s) contribuinte(s) para a envio de recibo "
                                          "por e-mail."),
                           QStringLiteral("Selecione os contribuintes para a exportação do recibo "
                                          "de honorários.")}));
    // Round brackets matter here: they build a list of three equal entries, one warning for each
    // button.
    EXPECT_EQ(Tipos(), QList<TipoDialogo>(3, TipoDialogo::Aviso));

    // Caio alone has no price table: told, nothing issued.
    Marcar({CAIO});
    Dialogos().Limpar();
    Clicar(t.btnImprimir);
    // With no taxpayer left to issue for, the message comes without the question and as
    // information. The question is added below, once Ana is ticked as well.
    EXPECT_EQ(Dialogos().Textos(), QStringList{TEmissaoRecibos::MENSAGEM_SEM_TABELA});
    EXPECT_EQ(Tipos(), QList<TipoDialogo>{TipoDialogo::Informacao});
    // "Visualizar" on Caio: no receipt.
    Posicionar(CAIO);
    Dialogos().Limpar();
    // "Visualizar" goes by the current row and not by the ticks: further down it opens Ana's
    // receipt alone while Caio is ticked too.
    Clicar(t.btnVisualizar);
    EXPECT_EQ(Dialogos().Textos(),
              QStringList{QStringLiteral("Não foi gerado o pdf de honorário para este "
                                         "contribuinte.")});

    // Ana and Caio: asked; "Não" issues nothing, "Sim" Ana's receipt only, told and opened.
    Marcar({ANA});
    Dialogos().Limpar();
    // No answer has been scripted for this question, and the missing file below shows that it then
    // counts as a refusal.
    Clicar(t.btnImprimir);
    EXPECT_EQ(Dialogos().Textos(), QStringList{TEmissaoRecibos::MENSAGEM_SEM_TABELA + u'\n'
                                               + TEmissaoRecibos::PERGUNTA_PROSSEGUIR});
    EXPECT_FALSE(QFile::exists(Recibo(ANA)));
    Dialogos().Limpar();
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is still being handled.
    Dialogos().Responder(RespostaDialogo::Sim);
    Clicar(t.btnImprimir);
    EXPECT_TRUE(QFile::exists(Recibo(ANA)));
    EXPECT_TRUE(Recibo(ANA).endsWith(QStringLiteral("rec_honorario_2025_52998224725.PDF")));
    EXPECT_FALSE(QFile::exists(Recibo(CAIO)));
    // A single receipt makes no batch file. The next test issues two and gets one.
    EXPECT_FALSE(QFile::exists(TEmissaoRecibos::CaminhoLote(ex)));
    EXPECT_EQ(Dialogos().Textos().last(), Sucesso(Recibo(ANA)));
    EXPECT_EQ(Dialogos().Abertos(), QStringList{Recibo(ANA)});
    EXPECT_FALSE(t.pnlImpressao->isVisible());
    EXPECT_TRUE(t.btnImprimir->GetEnabled());
    // "Visualizar" on Ana opens her receipt.
    Posicionar(ANA);
    Dialogos().Limpar();
    Clicar(t.btnVisualizar);
    EXPECT_EQ(Dialogos().Abertos(), QStringList{Recibo(ANA)});

    // "Atualizar" reloads into the flat view, nothing ticked.
    Clicar(t.btnAtualizar);
    EXPECT_FALSE(t.Agrupado());
    EXPECT_EQ(t.cbxFiltroGrupos->currentIndex(), 0);
    // Three top rows mean three taxpayers. In the grouped view the top rows would be the groups,
    // so this also shows that the grouping is gone.
    EXPECT_EQ(t.grdContribuinte->model()->rowCount(), 3);
    Dialogos().Limpar();
    Clicar(t.btnImprimir);
    EXPECT_EQ(Dialogos().Textos(), QStringList{TEmissaoRecibos::MENSAGEM_SELECIONE});
}

TEST_P(TfrmFaturamentoReciboTest, LoteCompletoECancelarEntreRecibos)
{
    TfrmFaturamentoRecibo& t = Abrir();
    Marcar({ANA, BETO});
    Clicar(t.btnImprimir);
    // The hours change between two issue runs, and the second run has to pick them up: 2 hours at
    // 50 make 100 of the 339,00 expected on Ana's receipt.
    Executar(QStringLiteral("UPDATE Honorario SET QtdeHoras = 2 WHERE ContribuinteId = (SELECT "
                            "ContribuinteId FROM Contribuinte WHERE Cpf = ?)"),
             {ANA});
    QTest::mouseClick(t.rbCompleta, Qt::LeftButton);
    ASSERT_TRUE(t.rbCompleta->isChecked());
    Dialogos().Limpar();
    Clicar(t.btnImprimir);
    const QString lote = TEmissaoRecibos::CaminhoLote(ex);
    ASSERT_TRUE(QFile::exists(lote));
    // With two receipts issued, the user is told of one file and has one file opened, the batch,
    // and not each receipt in turn.
    EXPECT_EQ(Dialogos().Textos(), QStringList{Sucesso(lote)});
    EXPECT_EQ(Dialogos().Abertos(), QStringList{lote});
    const QString a = TLeitorPdf(Recibo(ANA)).TextoTodo();
    // 339,00 at 1.5 percent is 5.085, which the receipt shows as 5,08 and not 5,09. The net amount
    // is 339,00 - 5,08 = 333,92.
    for (const char* v : {"339,00", "5,08", "333,92"})
        EXPECT_TRUE(a.contains(QString::fromUtf8(v))) << v;
    const QString b = TLeitorPdf(Recibo(BETO)).TextoTodo();
    // Beto pays the minimum: 150,00 at 1.5 percent is 2,25, which leaves 147,75.
    for (const char* v : {"150,00", "2,25", "147,75"})
        EXPECT_TRUE(b.contains(QString::fromUtf8(v))) << v;

    // "Cancelar" while the first receipt is written: that one only, no batch.
    QFile::remove(lote);
    // The earlier run's receipts have to go, or the count of files below would find them and say
    // nothing about the cancelled run.
    QFile::remove(Recibo(ANA));
    QFile::remove(Recibo(BETO));
    QStringList passos;
    // The run does not return to the test until it ends, so "Cancelar" has to be clicked from this
    // hook, which the screen calls during the run. The hook holds references to this test's
    // locals, so no further run may start once the test body is over.
    t.AoPassar = [&] {
        passos << t.lblContribuinte->text();
        EXPECT_TRUE(t.pnlImpressao->isVisible());
        EXPECT_FALSE(t.btnImprimir->GetEnabled());
        QTest::mouseClick(t.MOFlatButton1, Qt::LeftButton);
    };
    Dialogos().Limpar();
    Clicar(t.btnImprimir);
    EXPECT_EQ(passos.size(), 1);
    // The two bools add up to the number of receipts written. Whose receipt it is stays open,
    // because the row order may differ between the two views.
    EXPECT_EQ(QFile::exists(Recibo(ANA)) + QFile::exists(Recibo(BETO)), 1);
    EXPECT_FALSE(QFile::exists(lote));
    EXPECT_FALSE(t.pnlImpressao->isVisible());
    // A cancelled run has to give the screen back just as a finished one does, with the panel
    // hidden and the button usable.
    EXPECT_TRUE(t.btnImprimir->GetEnabled());
}

TEST_P(TfrmFaturamentoReciboTest, EmailEscreveOsRecibosAntesEParaNaFalha)
{
    TfrmFaturamentoRecibo& t = Abrir();
    Marcar({CAIO});
    Clicar(t.btnEnviarEmail);
    EXPECT_EQ(Dialogos().Textos(),
              QStringList{QStringLiteral("Existe contribuinte(s) selecionados sem e-mail "
                                         "cadastrado.\rCadastre o e-mail ou selecione apenas quem "
                                         "tenha e-mail cadastrado.")});
    // Marcar only adds ticks. Without this call Caio would stay ticked and the run would be
    // refused again for his missing address.
    t.MarcarTodos(false);
    Marcar({ANA, BETO});
    Dialogos().Limpar();
    Clicar(t.btnEnviarEmail);
    EXPECT_TRUE(Dialogos().Textos().isEmpty()) << Dialogos().Textos().join(u'|').toStdString();
    // Windows are recorded by title, apart from the message texts, so an empty Textos() and one
    // title together mean that the e-mail window came up without a message before it.
    EXPECT_EQ(Dialogos().TitulosJanelas(),
              QStringList{QStringLiteral("Envio de recibo por e-mail")});
    EXPECT_TRUE(QFile::exists(Recibo(ANA)));
    EXPECT_TRUE(QFile::exists(Recibo(BETO)));
    // Receipts written for mailing are not opened on the screen, unlike those from "Imprimir".
    EXPECT_TRUE(Dialogos().Abertos().isEmpty());

    // Beto's receipt cannot be written: the failure, no e-mail screen.
    QFile::remove(Recibo(BETO));
    // A folder standing at the receipt's own path makes writing the file fail. The receipt had to
    // be removed first, since a folder cannot be made where a file of that name exists.
    ASSERT_TRUE(QDir().mkpath(Recibo(BETO)));
    Dialogos().Limpar();
    Clicar(t.btnEnviarEmail);
    EXPECT_TRUE(Dialogos().TitulosJanelas().isEmpty());
    // Fatal on purpose: first() below needs a list with at least one entry.
    ASSERT_EQ(Tipos(), QList<TipoDialogo>{TipoDialogo::Erro});
    EXPECT_TRUE(Dialogos().Textos().first().startsWith(TEmissaoRecibos::MENSAGEM_NAO_GERADO))
        << Dialogos().Textos().first().toStdString();
}

TEST_P(TfrmFaturamentoReciboTest, TiposDePagamentoAjudaEOpcoesGuardadas)
{
    // Inserted before Abrir, because the receipt option is expected to be enabled as soon as the
    // screen is open.
    Executar(
        QStringLiteral("INSERT INTO TiposPagto (Apelido, DoctoResp, NomeResp, ChavePix, Tipo, "
                       "TipoChave, Municipio, Banco) VALUES ('NUBANK', '12345678000195', "
                       "'ESCRITORIO CONTABIL LTDA', '123.456.789-09', 1, 3, 'SAO PAULO', "
                       "'0')"));
    QStringList impressoes;
    // The replacement notes each print that is reported, with a "+" when the payment flag is set.
    // It is installed before the screen opens and writes to a local of this test.
    servicos.Instalar(std::make_shared<TRegistroImpressao>(
        TRegistroImpressao{[&](const QString& local, bool pagamento) {
            impressoes << local + (pagamento ? QStringLiteral("+") : QString());
        }}));
    TfrmFaturamentoRecibo& t = Abrir();
    ASSERT_TRUE(t.chkExibirRec->isEnabled());
    EXPECT_FALSE(t.chkcmbTipoPagtos->isEnabled());
    QTest::mouseClick(t.chkExibirRec, Qt::LeftButton);
    EXPECT_TRUE(t.chkcmbTipoPagtos->isEnabled());
    EXPECT_EQ(t.chkcmbTipoPagtos->placeholderText(), QStringLiteral("Selecione..."));
    Marcar({ANA});
    Clicar(t.btnImprimir);
    // The receipt option is on but no type is ticked yet, so the run is refused. The types are
    // filled in when the list first drops down, which happens below.
    EXPECT_EQ(Dialogos().Textos(), QStringList{TEmissaoRecibos::MENSAGEM_TIPO_PAGTO});
    EXPECT_EQ(Tipos(), QList<TipoDialogo>{TipoDialogo::Informacao});

    // The only type is ticked when the list first drops down.
    t.chkcmbTipoPagtos->showPopup();
    t.chkcmbTipoPagtos->hidePopup();
    EXPECT_EQ(t.TiposMarcados(), QStringList{QStringLiteral("(Pix) NUBANK")});
    Dialogos().Limpar();
    Clicar(t.btnImprimir);
    // The list was not cleared in between, so its two entries cover both clicks, the refused one
    // as well as the one that issued the receipt.
    EXPECT_EQ(impressoes, (QStringList{QStringLiteral("Faturamento Recibo+"),
                                       QStringLiteral("Faturamento Recibo+")}));
    EXPECT_EQ(Dialogos().Abertos(), QStringList{Recibo(ANA)});
    // The key is stored as 123.456.789-09, and the receipt prints its digits alone.
    EXPECT_TRUE(
        TLeitorPdf(Recibo(ANA)).TextoTodo().contains(QStringLiteral("Chave Pix: 12345678909")));

    // A second type of the same kind cannot be ticked beside the first.
    auto* outro = new QStandardItem(QStringLiteral("(Pix) OUTRO"));
    // The item is finished before it is appended, because an item outside a model reports no
    // changes. The first change the screen sees is then the tick under test.
    outro->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    outro->setCheckState(Qt::Unchecked);
    // This role carries the kind of payment, which the refusal message names. It has to match the
    // kind of the type already ticked for the clash to arise.
    outro->setData(QStringLiteral("Pix"), Qt::UserRole + 1);
    t.ModeloTipos()->appendRow(outro);
    Dialogos().Limpar();
    // The screen reacts inside this call, so the message is already there and the tick already
    // taken back when it returns. The model owns the item now, which makes the pointer useless
    // once the screen is gone.
    outro->setCheckState(Qt::Checked);
    EXPECT_EQ(Dialogos().Textos(),
              QStringList{QStringLiteral("Já existe um tipo de pagamento Pix marcado.")});
    EXPECT_EQ(outro->checkState(), Qt::Unchecked);

    // The help link: its address is a machine setting.
    Dialogos().Limpar();
    QTest::mouseClick(t.imgDuvidas, Qt::LeftButton);
    EXPECT_TRUE(t.pnMensagem->isVisible());
    EXPECT_FALSE(t.imgDuvidas->isEnabled());
    // The signal is sent directly, which spares the test from finding the link's place inside the
    // label. The text "ajuda" is not the address: that is read from the setting, so the same link
    // fails first and works after Gravar.
    emit t.lblAqui->linkActivated(QStringLiteral("ajuda"));
    EXPECT_EQ(Dialogos().Textos(),
              QStringList{QStringLiteral("Endereço não configurado neste computador.")});
    ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Enderecos"),
                                  QStringLiteral("AjudaPagamentoRecibo"),
                                  QStringLiteral("https://ajuda.exemplo.com.br/pagamento"));
    emit t.lblAqui->linkActivated(QStringLiteral("ajuda"));
    ASSERT_EQ(Dialogos().Enderecos().size(), 1);
    EXPECT_EQ(Dialogos().Enderecos().first().toString(),
              QStringLiteral("https://ajuda.exemplo.com.br/pagamento"));

    // The options are kept when the tab closes and shown again.
    QTest::mouseClick(t.rbCompleta, Qt::LeftButton);
    QTest::mouseClick(t.rbDuasVias, Qt::LeftButton);
    // Destroying the screen is what saves the options. From here on t and outro refer to objects
    // that no longer exist.
    tela.reset();
    TParametros p(ex);
    ASSERT_TRUE(p.Atualizar().Ok());
    EXPECT_EQ(p.FRecibo.FDescServico, QStringLiteral("0"));
    // What is stored is the position of the choice and not the number of copies: "0" is one copy
    // and "1" is two.
    EXPECT_EQ(p.FRecibo.FQtdVias, QStringLiteral("1"));
    TfrmFaturamentoRecibo& nova = Abrir();
    EXPECT_TRUE(nova.rbCompleta->isChecked());
    EXPECT_TRUE(nova.rbDuasVias->isChecked());
}

TEST_P(TfrmFaturamentoReciboTest, ExportaOsMarcadosParaOStellum)
{
    // The clock is fixed before the screen opens because the export file is named after it:
    // 17/12/2025 10:30:15 gives EXP171220251030.TXT, with the seconds left out.
    servicos.FixarRelogio(QDateTime(QDate(2025, 12, 17), QTime(10, 30, 15)));
    TfrmFaturamentoRecibo& t = Abrir();
    Marcar({ANA, BETO, CAIO});
    QString mensagem;
    // The export window is modal, so its answers are set up beforehand and run inside the click on
    // btnStellum. The values typed here go into the file and so into the digest below.
    Dialogos().ResponderJanela([&](QDialog* d) {
        auto* s = qobject_cast<TfrmStellum*>(d);
        EXPECT_NE(s, nullptr);
        s->txtContaCorrente->setText(QStringLiteral("12345"));
        s->txtTransacao->setText(QStringLiteral("101"));
        s->txtVencimento->setText(QStringLiteral("10/01/2026"));
        QTest::mouseClick(s->btnExportar, Qt::LeftButton);
        // Read while the window is still open. value(0) gives an empty text when there is no
        // message, so the comparison below fails instead of the test crashing.
        mensagem = Dialogos().Textos().value(0);
        return s->result();
    });
    Clicar(t.btnStellum);
    EXPECT_EQ(Dialogos().TitulosJanelas(),
              QStringList{QStringLiteral("Exportação de Honorários para o Stellum")});
    EXPECT_EQ(mensagem, QStringLiteral("Fim do Processamento.\nNão exportado(s), sem tabela de "
                                       "preços: ")
                            + CAIO);
    QFile f(raiz.Em(QStringLiteral("2025/EXP/EXP171220251030.TXT")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is read without text conversion, so line endings count too. The digest is the one
    // the export dialog's own test expects for the same taxpayers and values: both ways in must
    // give the same bytes, and a change of format has to update both.
    EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex(),
              QByteArray("d7d3049ea49658fb1f445ce53334adce97c4554ec6229a86e22dfa87f84b738b"));
}

// Without this the TEST_P bodies above would not run at all. The two values stand for the flat and
// the grouped view.
INSTANTIATE_TEST_SUITE_P(Vistas, TfrmFaturamentoReciboTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             // Gives the runs readable names in place of 0 and 1. GoogleTest wants
                             // such names to be unique and made of letters, digits and
                             // underscores.
                             return std::string(p.param ? "Agrupada" : "Plana");
                         });

}   // namespace
