// The preparation screen driven offscreen: options kept, the list grouped and searched, the
// worksheet, letter and workbook runs, publishing through a stand-in virtual printer, viewing.

#include "AmbientePreparacao.h"
#include "CapturaTela.h"
#include "LeitorPdf.h"
#include "LeitorXlsx.h"
#include "TDialogosRoteirizados.h"

#include <common/ImpressoraVirtual.h>
#include <common/ModeloAno.h>
#include <controls/telas/TMOButton.h>
#include <data/TListagemPaginada.h>
#include <data/TParametros.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/ServicoDialogos.h>
#include <preparation/SaidasPreparacao.h>
#include <preparation/telas/IPortalPreparacao.h>
#include <preparation/telas/TfrmEditor.h>
#include <preparation/telas/TfrmPreparacao.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

class TfrmPreparacaoTest : public AmbientePreparacao
{
protected:
    void SetUp() override
    {
        // The base environment comes up first. The dialog recorder is reached through a static
        // accessor and is not owned by the fixture, so texts, opened files or answers left by an
        // earlier test are dropped here before they can be counted in this one.
        AmbientePreparacao::SetUp();
        dialogos().Limpar();
    }
    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }

    // Taxpayers of the registry with a declaration of 2025 (and its index entry, rectifying for
    // the CPFs of `retificadoras`).
    void Semear(const QList<std::pair<QString, QString>>& contribuintes, const char* ano = "2025",
                const QStringList& retificadoras = {})
    {
        // The index is gathered in memory while the declarations are written one by one, then
        // saved once after the loop, so it lists the whole set. Names go into the attributes as
        // they are, so callers must pass names without quotes, ampersands or angle brackets.
        QByteArray indice = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes>";
        for (const auto& [cpf, nome] : contribuintes) {
            InserirContribuinte(cpf, nome);
            // Written with an empty body, which is enough for tests that need a declaration to
            // exist. A test that needs figures in it writes the same year and CPF again after
            // Semear, as the workbook test does with its 1.500,00 tax.
            EscreverDeclaracao(QString::fromLatin1(ano), cpf, QByteArray());
            // The tax program writes the CPF with its points and dash.
            const QString pontuado =
                cpf.left(3) + u'.' + cpf.mid(3, 3) + u'.' + cpf.mid(6, 3) + u'-' + cpf.right(2);
            // The CPF arrives here as bare digits and is stored punctuated: 12345678901 becomes
            // 123.456.789-01. The rectifying flag is looked up by the bare form, so
            // `retificadoras` must be given without points or dash.
            indice += "<item cpf=\"" + pontuado.toUtf8() + "\" nome=\"" + nome.toUtf8()
                      + "\" declaracaoRetificadora=\"" + (retificadoras.contains(cpf) ? "1" : "0")
                      + "\"/>";
        }
        indice += "</declaracoes>";
        // The year is part of the folder name, so with the default "2025" the index lands under
        // ProgramasRFB/IRPF2025. It has to match the year given to EscreverDeclaracao above, since
        // both describe the same declarations.
        raiz.CriarArquivo(QStringLiteral("ProgramasRFB/IRPF%1/aplicacao/dados/iddeclaracoes.xml")
                              .arg(QString::fromLatin1(ano)),
                          indice);
    }
    void DefinirEmail(const QString& cpf, const QString& email)
    {
        QSqlQuery q(modulo.Abrir(EConexao::fdcFiscorCfg).Valor());
        q.prepare(QStringLiteral("UPDATE Contribuinte SET Email = ? WHERE Cpf = ?"));
        q.addBindValue(email);
        q.addBindValue(cpf);
        ASSERT_TRUE(q.exec());
    }
    TfrmPreparacao* Abrir() { return Abrir(ex); }
    // Returns a shown screen that the caller owns. Pending events are processed before returning,
    // so work posted while showing is done when the test starts checking. Tests hold the result in
    // a QPointer and delete it at the end, because closing the screen destroys it and a plain
    // pointer would be left dangling.
    TfrmPreparacao* Abrir(const TExercicio& exercicio)
    {
        auto* t = new TfrmPreparacao(exercicio);
        t->resize(1366, 700);
        t->show();
        QCoreApplication::processEvents();
        return t;
    }
    // The row of the CPF in the grid as shown (flat list).
    static QModelIndex Linha(TfrmPreparacao& t, const QString& cpf, int coluna = 0)
    {
        // Searches the top-level rows, comparing column 2, where the flat list keeps the CPF. In
        // the grouped list the taxpayers are children and their CPF is in column 3, so this helper
        // does not find them there. An unknown CPF gives an invalid index.
        QAbstractItemModel* m = t.grdContribuinte->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, 2).data().toString() == cpf)
                return m->index(i, coluna);
        return {};
    }
    // Ticks through the model's check role and also makes the row current, so after several calls
    // the last CPF is the current one. Tests that depend on the current row set it again
    // afterwards. The ASSERT leaves this helper alone: the calling test goes on after a missing
    // row.
    static void Marcar(TfrmPreparacao& t, const QString& cpf)
    {
        const QModelIndex i = Linha(t, cpf);
        ASSERT_TRUE(i.isValid()) << cpf.toStdString();
        t.grdContribuinte->model()->setData(i, Qt::Checked, Qt::CheckStateRole);
        t.grdContribuinte->setCurrentIndex(i);
    }
    QString PastaPdfs(const QString& cpf) const { return ex.PastaPDFs(cpf).Valor(); }
    // Sends a press and a release through the widget, so a disabled button stays inert just as it
    // does for a user. The call returns after the click handler has ended, which for the
    // generating buttons means after the whole run.
    static void Clicar(QWidget* botao) { QTest::mouseClick(botao, Qt::LeftButton); }

    // A default printer that keeps each job as "impressora<n>.pdf"; `deitada`: left lying on
    // its side by the last job (landscape), so that a job drawn upright shows it.
    void InstalarImpressora(bool deitada = true)
    {
        // The callback keeps a pointer to the fixture, since it writes to `trabalhos` and asks for
        // paths through it, so it must not be called once the fixture is gone.
        servicos.Instalar(std::make_shared<TImpressoraListagens>(TImpressoraListagens{
            [this, deitada](const QString& nome,
                            const TDesenhoPaginas& desenhar) -> Resultado<bool> {
                // The name is added before the path is asked for, so the list size is the job
                // number: the first job goes to impressora1.pdf. A test that clears `trabalhos`
                // restarts the numbering, and its next job replaces the earlier file 1.
                trabalhos << nome;
                QPdfWriter pdf(Trabalho(static_cast<int>(trabalhos.size())));
                pdf.setResolution(300);
                pdf.setPageSize(QPageSize(QPageSize::A4));
                if (deitada)
                    pdf.setPageOrientation(QPageLayout::Landscape);
                // A drawing failure is handed back as the result of the job, so the screen sees it
                // as a printing error. The job name stays in `trabalhos` even then, because it was
                // recorded before drawing.
                const ResultadoSimples r = desenhar(pdf);
                if (!r)
                    return Resultado<bool>::Falha(r.Erro());
                return true;
            }}));
    }
    QString Trabalho(int n) const { return raiz.Em(QStringLiteral("impressora%1.pdf").arg(n)); }

    // Names of the jobs in printing order. Position and file number go together: the entry at
    // index 0 is the file Trabalho(1).
    QStringList trabalhos;
};

TEST_F(TfrmPreparacaoTest, OpcoesVoltamAoReabrirEDividasSempreMarcada)
{
    // One seeded taxpayer is what puts the screen in its working state and gives the "( 1 )" in
    // the list heading. With nobody registered the option panels are disabled, as the empty list
    // test shows.
    Semear({{CPF_A, QStringLiteral("ANA SOUZA")}});
    QPointer<TfrmPreparacao> t = Abrir();
    EXPECT_EQ(t->Label7->text(), QStringLiteral("Contribuintes ( 1 )"));
    EXPECT_EQ(t->rbAnoAtual->text(), QStringLiteral("2025"));
    t->rdbModelo1->setChecked(true);
    t->chkImprimirCarta->setChecked(true);
    t->chkImprimirBens->setChecked(true);
    // This box is the exception among the options kept: it is cleared here and stored as "N", yet
    // it must come back ticked on reopening. The declarant box, cleared on the next line, comes
    // back cleared.
    t->chkImprimirDividas->setChecked(false);
    t->chkImprimirDeclarante->setChecked(false);
    t->memObservacoes->setPlainText(QStringLiteral("Trazer os informes"));
    CapturarTela(*t, QStringLiteral("PreparacaoDados"));
    // Closing is what stores the options and also destroys the screen. The destruction is
    // completed by the event loop, hence the processEvents before the pointer is expected to be
    // null. No delete is needed for this first instance.
    t->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.isNull());

    // The stored parameters are loaded apart from the screen, to tell what was saved from what the
    // reopened screen chooses to show. For the debts box the two differ.
    TParametros salvos(ex);
    ASSERT_TRUE(salvos.Carregar(QString()).Ok());
    EXPECT_EQ(salvos.FPreparacao.FImprimirDividas, QStringLiteral("N"));

    t = Abrir();
    EXPECT_TRUE(t->rdbModelo1->isChecked());
    EXPECT_TRUE(t->chkImprimirCarta->isChecked());
    EXPECT_TRUE(t->chkImprimirBens->isChecked());
    EXPECT_TRUE(t->chkImprimirDividas->isChecked());
    EXPECT_FALSE(t->chkImprimirDeclarante->isChecked());
    EXPECT_EQ(t->memObservacoes->toPlainText(), QStringLiteral("Trazer os informes"));
    // The observations stop taking characters past 8 lines.
    t->memObservacoes->clear();
    t->memObservacoes->setFocus();
    // Twelve rounds of a letter and Return would give 13 blocks if nothing held them back. An
    // empty document has one block and each accepted Return adds one, so the 9 expected below
    // means that eight Returns were taken and the rest refused.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClicks(t->memObservacoes, QStringLiteral("x"));
        QTest::keyClick(t->memObservacoes, Qt::Key_Return);
    }
    EXPECT_EQ(t->memObservacoes->document()->blockCount(), 9);
    delete t.data();
}

TEST_F(TfrmPreparacaoTest, ModoPreparacaoEListaVazia)
{
    // The exercise given is in preparation mode; the process-wide model is not.
    QPointer<TfrmPreparacao> t = Abrir(ex.ComPreparacao(true));
    // The mode comes from the exercise handed to the constructor. If the screen read the
    // process-wide model instead, the current-year option would be visible and this text would
    // lack the preparation suffix.
    EXPECT_EQ(t->rbAnoSequinte->text(), QStringLiteral("2025 - Preparação de Dados"));
    EXPECT_FALSE(t->rbAnoAtual->isVisible());
    // No taxpayer was seeded, so the notice is given while opening, without a click. The panels
    // checked below must be disabled after it, which keeps the user from starting a run over an
    // empty list.
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral(
                  "Não foi encontrado nenhum contribuinte no programa da Receita Federal para o "
                  "ano base anterior. As funcionalidades desta rotina estarão desabilitadas.")});
    EXPECT_FALSE(t->pnlOpcoes->isEnabled());
    EXPECT_FALSE(t->pnlLista->isEnabled());
    delete t.data();
}

TEST_F(TfrmPreparacaoTest, AgrupadoMarcaTodosGrupoSemDefinicaoEPesquisaPorCpf)
{
    Semear({{CPF_A, QStringLiteral("ANA SOUZA")},
            {CPF_B, QStringLiteral("BRUNO LIMA")},
            {CPF_C, QStringLiteral("CARLA DIAS")}});
    {
        // The group is stored before the screen opens, so that it is there when the lists are
        // filled. The inner block ends the query, and with it its hold on the connection, before
        // the screen starts its own reading.
        QSqlQuery q(modulo.Abrir(EConexao::fdcFiscorCfg).Valor());
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (4, 'Sócios')")));
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Contribuinte SET GrupoId = 4 WHERE Cpf = '")
                           + CPF_B + u'\''));
    }
    QPointer<TfrmPreparacao> t = Abrir();
    // Setting the index by program does not emit `activated`, which Qt reserves for a choice made
    // by the user. The signal is therefore emitted by hand, here and for the group box further
    // down, or the screen would not react.
    t->cbxFiltroGrupos->setCurrentIndex(1);
    emit t->cbxFiltroGrupos->activated(1);
    QAbstractItemModel* m = t->grdContribuinte->model();
    // B is in group 4 while A and C have none, so three taxpayers give two top rows: one for the
    // group and one for those without it. The taxpayers are now children of these rows, with the
    // tick in column 1 and the CPF in column 3.
    ASSERT_EQ(m->rowCount(), 2);   // two group rows
    t->acMarcarTodos->trigger();
    for (int g = 0; g < m->rowCount(); ++g) {
        const QModelIndex grupo = m->index(g, 0);
        EXPECT_TRUE(t->grdContribuinte->isExpanded(grupo));
        for (int f = 0; f < m->rowCount(grupo); ++f)
            EXPECT_EQ(m->index(f, 1, grupo).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    }
    // "0 - Sem grupo definido" ticks the two without a group.
    const int sem = t->cbGrupos->findText(QStringLiteral("0 - Sem grupo definido"));
    // findText gives -1 when the entry is absent. Stopping here keeps the test from activating an
    // invalid position and then blaming the ticks.
    ASSERT_GE(sem, 0);
    t->cbGrupos->setCurrentIndex(sem);
    emit t->cbGrupos->activated(sem);
    // Everybody was ticked just before, so finding A and C without B shows that choosing a group
    // replaces the earlier ticks and does not add to them.
    QStringList marcados;
    for (int g = 0; g < m->rowCount(); ++g) {
        const QModelIndex grupo = m->index(g, 0);
        for (int f = 0; f < m->rowCount(grupo); ++f)
            if (m->index(f, 1, grupo).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                marcados << m->index(f, 3, grupo).data().toString();
    }
    // Sorted so that the comparison does not depend on the order in which the two group rows are
    // shown. The expected list must then be in ascending order too.
    marcados.sort();
    EXPECT_EQ(marcados, (QStringList{CPF_A, CPF_C}));
    // A digit first searches the CPF column, whatever follows.
    t->edtPesquisa->setText(QStringLiteral("3"));
    t->edtPesquisa->setText(QStringLiteral("39"));
    EXPECT_EQ(t->grdContribuinte->currentIndex().siblingAtColumn(3).data().toString(), CPF_C);
    t->edtPesquisa->setText(QStringLiteral("39a"));
    EXPECT_EQ(t->grdContribuinte->currentIndex().siblingAtColumn(3).data().toString(), CPF_C);
    delete t.data();
}

TEST_F(TfrmPreparacaoTest, PlanilhasPdfDoisUmEInterrompido)
{
    Semear({{CPF_A, QStringLiteral("ANA SOUZA")}, {CPF_B, QStringLiteral("BRUNO LIMA")}});
    QPointer<TfrmPreparacao> t = Abrir();
    // Enabled by hand so that the click gets through with nothing ticked and reaches the screen's
    // own check of the selection.
    t->btnGerarPDF->SetEnabled(true);
    Clicar(t->btnGerarPDF);
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("Não foi selecionado nenhum contribuinte.")});

    Marcar(*t, CPF_A);
    Marcar(*t, CPF_B);
    // Model 1 is built from the ticked sections, so with the boxes all cleared there is nothing to
    // print and the run must stop with a warning. Model 2 has no such condition.
    t->rdbModelo1->setChecked(true);
    for (QCheckBox* c : {t->chkImprimirCarta, t->chkImprimirAutorizacao, t->chkImprimirDeclarante,
                         t->chkImprimirFPTitular, t->chkImprimirFPDependente,
                         t->chkImprimirDoacoes, t->chkImprimirBens, t->chkImprimirDividas})
        c->setChecked(false);
    dialogos().Limpar();
    Clicar(t->btnGerarPDF);
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("Não foi selecionada nenhuma opção de impressão.")});

    // Model 2, two ticked: both files and the batch opened.
    t->rdbModelo2->setChecked(true);
    t->chkImprimirDividas->setChecked(true);
    dialogos().Limpar();
    Clicar(t->btnGerarPDF);
    // The file name joins "PD", the CPF, the base year and the model. The exercise is 2025, so the
    // year in the name is 2024, the year before, and the ending M2 keeps it apart from the model 1
    // file of the same taxpayer.
    const QString a = QDir(PastaPdfs(CPF_A))
                          .filePath(QStringLiteral("PD") + CPF_A + QStringLiteral("2024M2.pdf"));
    const QString b = QDir(PastaPdfs(CPF_B))
                          .filePath(QStringLiteral("PD") + CPF_B + QStringLiteral("2024M2.pdf"));
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
    // With two ticked, one file is opened and it is the batch, not the two separate ones. With a
    // single taxpayer, checked further down, the opened file is his own.
    ASSERT_EQ(dialogos().Abertos().size(), 1);
    EXPECT_TRUE(dialogos().Abertos().first().endsWith(
        QStringLiteral("RelatoriosCartas/LoteCPFDados.pdf")));
    ASSERT_EQ(dialogos().Textos().size(), 1);
    EXPECT_TRUE(dialogos().Textos().first().startsWith(
        QStringLiteral("Arquivo(s) gerado(s) com sucesso na pasta\r\n")));
    EXPECT_FALSE(t->pnlImpressao->isVisible());

    // One ticked: its own file.
    t->grdContribuinte->model()->setData(Linha(*t, CPF_B), Qt::Unchecked, Qt::CheckStateRole);
    dialogos().Limpar();
    Clicar(t->btnGerarPDF);
    EXPECT_EQ(dialogos().Abertos(), QStringList{a});

    // A batch file that cannot be written (a folder holds its name): said so, the taxpayer's
    // own file stays, nothing opened, and the run ends with its closing message.
    const QString lote =
        QDir(DiretorioRelatoriosCartas()).filePath(QStringLiteral("LoteCPFDados.pdf"));
    // A folder under the file's name makes opening it for writing fail whatever the permissions of
    // the user running the tests. The file left by the two-taxpayer run must go first, since a
    // folder cannot be created over it.
    QFile::remove(lote);
    ASSERT_TRUE(QDir().mkpath(lote));
    // Removed so that finding it after the click proves that this run wrote it, and not the one
    // before.
    QFile::remove(a);
    dialogos().Limpar();
    Clicar(t->btnGerarPDF);
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(dialogos().Abertos().isEmpty());
    ASSERT_EQ(dialogos().Textos().size(), 2) << dialogos().Textos().join(u'|').toStdString();
    EXPECT_TRUE(dialogos().Textos().first().startsWith(QStringLiteral("Erro ao abrir planilha: ")))
        << dialogos().Textos().first().toStdString();
    EXPECT_TRUE(dialogos().Textos().last().startsWith(
        QStringLiteral("Arquivo(s) gerado(s) com sucesso na pasta\r\n")));
    // The blocked name is released here, so that the interruption below is tested on its own and
    // not mixed with the batch error.
    ASSERT_TRUE(QDir(lote).removeRecursively());

    // "Cancelar" during the second taxpayer, Yes and Yes: the first file stays.
    Marcar(*t, CPF_B);
    QFile::remove(a);
    QFile::remove(b);
    dialogos().Limpar();
    // Declared before it is assigned because the function captures itself by reference in order to
    // schedule itself again. It has to outlive the timers that use it; those are bound to the
    // screen and die with it at the end of the test.
    std::function<void()> vigia;
    vigia = [&] {
        // Waits until the first taxpayer's file is on disk, so the cancel falls after A and before
        // B is finished. The two answers are queued just before the click on cancel because the
        // confirmation is asked twice, and both must be Yes to stop the run.
        if (QFile::exists(a)) {
            dialogos().Responder(RespostaDialogo::Sim);
            dialogos().Responder(RespostaDialogo::Sim);
            t->btnCancelar->click();
        } else {
            QTimer::singleShot(0, t, vigia);
        }
    };
    // Armed before the click, because Clicar does not return until the run is over. The watcher
    // gets its turn from the events that the run processes while it works.
    QTimer::singleShot(0, t, vigia);
    Clicar(t->btnGerarPDF);
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_FALSE(QFile::exists(b));
    // The interruption notice is the last text, so the usual success message must not follow it.
    // B's file is absent, while A's, already finished, is not taken back.
    EXPECT_EQ(dialogos().Textos().last(),
              QStringLiteral("A geração dos arquivos PDFs foi interrompida pelo usuário."));
    EXPECT_EQ(dialogos().Textos().count(QStringLiteral("Confirma a interrupção do processo ?")),
              2);
    delete t.data();
}

TEST_F(TfrmPreparacaoTest, CartasDeApresentacaoEModeloAusente)
{
    Semear({{CPF_A, QStringLiteral("ANA SOUZA")}, {CPF_B, QStringLiteral("BRUNO LIMA")}});
    raiz.CriarArquivo(QStringLiteral("Modelos/Apresentacao.rtf"),
                      "{\\rtf1\\ansi Prezado(a) $NOME\\par Segue a planilha.\\par}");
    QPointer<TfrmPreparacao> t = Abrir();
    t->pcPreparacao->setCurrentIndex(1);
    t->rbCartaApresentacao->click();
    Marcar(*t, CPF_A);
    Marcar(*t, CPF_B);
    // Marcar left B as the current row. It is moved back to A because the letters run opens the
    // letter of the current row, not that of the last one ticked.
    t->grdContribuinte->setCurrentIndex(Linha(*t, CPF_A));
    dialogos().Limpar();
    Clicar(t->btnGerarPDF);
    const QString ca =
        QDir(PastaPdfs(CPF_A)).filePath(QStringLiteral("CA") + CPF_A + QStringLiteral(".pdf"));
    const QString cb =
        QDir(PastaPdfs(CPF_B)).filePath(QStringLiteral("CA") + CPF_B + QStringLiteral(".pdf"));
    EXPECT_TRUE(QFile::exists(ca));
    EXPECT_TRUE(QFile::exists(cb));
    EXPECT_EQ(dialogos().Abertos(), QStringList{ca});
    ASSERT_EQ(dialogos().Textos().size(), 1);
    // The folder named here is B's, although the letter opened is A's: the message and the opened
    // file follow different taxpayers when several are ticked. A change to one must not be assumed
    // to carry over to the other.
    EXPECT_EQ(dialogos().Textos().first(),
              QStringLiteral("Arquivo(s) gerado(s) com sucesso na pasta\r\n")
                  + QDir::toNativeSeparators(PastaPdfs(CPF_B))
                  + QStringLiteral("\r\nClique sobre o contribuinte para que seja habilitado o "
                                   "botão visualizar para abrir o PDF gerado."));

    // A missing model: the loop's cause shown, the panel hidden, the earlier letters kept.
    QFile::remove(raiz.Em(QStringLiteral("Modelos/Apresentacao.rtf")));
    dialogos().Limpar();
    Clicar(t->btnGerarPDF);
    // Exactly one request, of the error type, means that the failure replaced the closing message.
    // Both letters checked below come from the first run, so a failed run must not delete what was
    // there before.
    ASSERT_EQ(dialogos().Pedidos().size(), 1);
    EXPECT_EQ(dialogos().Pedidos().first().tipo, TipoDialogo::Erro);
    EXPECT_EQ(dialogos().Pedidos().first().titulo, QStringLiteral("Atenção"));
    EXPECT_FALSE(t->pnlImpressao->isVisible());
    EXPECT_TRUE(QFile::exists(ca));
    EXPECT_TRUE(QFile::exists(cb));
    delete t.data();
}

// A worksheet run whose cover letter has no model: the failure alone is shown, no closing
// success, and nothing is claimed written.
TEST_F(TfrmPreparacaoTest, PlanilhaComCartaSemModeloSoMostraAFalha)
{
    Semear({{CPF_A, QStringLiteral("ANA SOUZA")}});
    QPointer<TfrmPreparacao> t = Abrir();
    Marcar(*t, CPF_A);
    t->rdbModelo1->setChecked(true);
    // The letter is asked for but this test creates no Apresentacao.rtf, which is what makes the
    // run fail. The authorization is cleared so that the failure can come from the cover letter
    // alone.
    t->chkImprimirCarta->setChecked(true);
    t->chkImprimirAutorizacao->setChecked(false);
    dialogos().Limpar();
    Clicar(t->btnGerarPDF);
    ASSERT_EQ(dialogos().Textos().size(), 1) << dialogos().Textos().join(u'|').toStdString();
    const QString texto = dialogos().Textos().first();
    EXPECT_TRUE(
        texto.startsWith(QStringLiteral("Não foi possível emitir a planilha devido ao erro : ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Apresentacao.rtf")));
    EXPECT_FALSE(texto.contains(QStringLiteral("sucesso")));
    EXPECT_FALSE(QFile::exists(
        QDir(PastaPdfs(CPF_A)).filePath(QStringLiteral("CA") + CPF_A + QStringLiteral(".pdf"))));
    EXPECT_TRUE(dialogos().Abertos().isEmpty());
    EXPECT_FALSE(t->pnlImpressao->isVisible());
    delete t.data();
}

TEST_F(TfrmPreparacaoTest, PlanilhasExcelUmaEDuas)
{
    Semear({{CPF_A, QStringLiteral("ANA SOUZA")}, {CPF_B, QStringLiteral("BRUNO LIMA")}});
    QPointer<TfrmPreparacao> t = Abrir();
    Marcar(*t, CPF_A);
    dialogos().Responder(RespostaDialogo::Sim);
    dialogos().Limpar();
    // Queued before the click, since the question whether to open the workbook is asked while the
    // click is being handled. Yes is what makes the path appear among the opened files.
    dialogos().Responder(RespostaDialogo::Sim);
    Clicar(t->btnExcel);
    ASSERT_EQ(dialogos().Pedidos().size(), 1);
    EXPECT_EQ(dialogos().Pedidos().first().titulo, QStringLiteral("Pergunta"));
    EXPECT_EQ(dialogos().Pedidos().first().texto,
              QStringLiteral("Planilha gerada com sucesso. Deseja abrir a planilha S/N?"));
    ASSERT_EQ(dialogos().Abertos().size(), 1);
    // Unlike the PDF worksheets, the workbook name has no year or model: just "PD", the CPF and
    // the extension. A new run for the same taxpayer therefore aims at the same name.
    EXPECT_TRUE(dialogos().Abertos().first().endsWith(QStringLiteral("/PD") + CPF_A
                                                      + QStringLiteral(".xlsx")));
    EXPECT_EQ(TLeitorXlsx(dialogos().Abertos().first()).Planilhas().size(), 10);

    // A is still ticked, so this makes two. With more than one workbook the screen asks nothing
    // and just informs, which is why no answer is queued for this click.
    Marcar(*t, CPF_B);
    dialogos().Limpar();
    Clicar(t->btnExcel);
    ASSERT_EQ(dialogos().Pedidos().size(), 1);
    EXPECT_EQ(dialogos().Pedidos().first().titulo, QStringLiteral("Informação"));
    EXPECT_EQ(dialogos().Pedidos().first().texto,
              QStringLiteral("Planilhas foram geradas com sucesso."));
    delete t.data();
}

// Stands in for the online services: the virtual printer is a script that records its calls.
class TPortalTeste final : public IPortalPreparacao
{
public:
    explicit TPortalTeste(QString programa) : FPrograma(std::move(programa)) {}
    bool Disponivel() const override { return true; }
    TRecImpressoraVirtual IntegracaoImpressoraVirtual(const QString& arquivo,
                                                      qint64 codigo) override
    {
        // Hands back the program, the file to publish and a small JSON text with the code: a code
        // of 0 gives {"UsuarioId": 0}. The test finds this text again in the recorded calls.
        return {FPrograma, arquivo, QStringLiteral("{\"UsuarioId\": %1}").arg(codigo)};
    }

private:
    QString FPrograma;
};

TEST_F(TfrmPreparacaoTest, PublicarComESemImpressoraVirtual)
{
    Semear({{CPF_A, QStringLiteral("ANA SOUZA")}, {CPF_B, QStringLiteral("BRUNO LIMA")}});
    const QString registro = raiz.Em(QStringLiteral("chamadas.txt"));
    // The script appends its first argument as one line to the record file, so the number of lines
    // is the number of calls. Only %1 is filled in by arg; the %s is left for the shell's printf.
    const QString programa = raiz.CriarArquivo(
        QStringLiteral("Impressora/impressora.sh"),
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(registro).toUtf8());
    // A file just created is not executable, and the script is started as a program of its own, so
    // the owner's execute permission is added to those it has.
    QFile::setPermissions(programa, QFile::permissions(programa) | QFile::ExeOwner);
    servicos.Instalar<IPortalPreparacao>(std::make_shared<TPortalTeste>(programa));

    QPointer<TfrmPreparacao> t = Abrir();
    Marcar(*t, CPF_A);
    Marcar(*t, CPF_B);
    Clicar(t->btnPublicar);
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("Para publicar a planilha excel no portal é necessário "
                                         "selecionar um contribuinte.")});

    // Back to one taxpayer, since publishing refuses two. From here on the result depends on the
    // virtual printer alone.
    t->grdContribuinte->model()->setData(Linha(*t, CPF_B), Qt::Unchecked, Qt::CheckStateRole);
    // Without the printer: the question, No.
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Nao);
    Clicar(t->btnPublicar);
    // Two texts: the question, answered No, and the notice that follows it. The portal is
    // installed already, so what is lacking at this point is the printer's entry in the machine
    // settings.
    ASSERT_EQ(dialogos().Textos().size(), 2);
    EXPECT_EQ(
        dialogos().Textos().last(),
        QStringLiteral("Sem a impressora virtual não será possível publicar este documento."));

    ConfiguracoesMaquina().Gravar(
        QStringLiteral("SOFTWARE/Classes/*/shell/VezazaPublication/command"), QString(), programa);
    dialogos().Limpar();
    Clicar(t->btnPublicar);
    EXPECT_TRUE(dialogos().Textos().isEmpty()) << dialogos().Textos().join(u'|').toStdString();
    const QString planilha =
        ex.Pasta() + QStringLiteral("/XLS/PD") + CPF_A + QStringLiteral(".xlsx");
    EXPECT_TRUE(QFile::exists(planilha));
    const auto lerChamadas = [&] {
        QFile f(registro);
        return f.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)
                   : QStringList();
    };
    // The script runs in its own process and may finish after the click has returned. The record
    // is polled up to 100 times at 50 ms, about 5 seconds, and the wait ends as soon as two lines
    // are there.
    for (int i = 0; i < 100 && lerChamadas().size() < 2; ++i)
        QTest::qWait(50);
    const QStringList chamadas = lerChamadas();
    // Two lines are two starts of the program, as the script writes its first argument alone:
    // first the workbook's path, then the JSON text. The order is part of the check.
    EXPECT_EQ(chamadas, (QStringList{planilha, QStringLiteral("{\"UsuarioId\": 0}")}));
    QSqlQuery q(modulo.Abrir(EConexao::fdcFiscorCfg).Valor());
    ASSERT_TRUE(
        q.exec(QStringLiteral("SELECT * FROM Contribuinte WHERE Cpf = '") + CPF_A + u'\''));
    ASSERT_TRUE(q.next());
    delete t.data();
}

TEST_F(TfrmPreparacaoTest, VisualizarDoisModelosCancelarEEmailSemEndereco)
{
    Semear({{CPF_A, QStringLiteral("ANA SOUZA")}});
    QPointer<TfrmPreparacao> t = Abrir();
    const QDir pasta(PastaPdfs(CPF_A));
    // Both models are put in place by hand, so no generation is needed. The few bytes are enough
    // because the opening goes to the recorder and no viewer reads them. Each file is closed when
    // its object leaves the loop body.
    for (const char* m : {"M1", "M2"}) {
        QFile f(pasta.filePath(QStringLiteral("PD") + CPF_A + QStringLiteral("2024")
                               + QString::fromLatin1(m) + QStringLiteral(".pdf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
    }
    Marcar(*t, CPF_A);
    t->grdContribuinte->setCurrentIndex(Linha(*t, CPF_A));
    // Changing the current row by program does not emit `clicked`, and it is the click that makes
    // the screen look for the taxpayer's files and enable the view button.
    emit t->grdContribuinte->clicked(Linha(*t, CPF_A));
    EXPECT_TRUE(t->btnVisualizar->GetEnabled());
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Cancelar);
    Clicar(t->btnVisualizar);
    // Two files make the screen ask which to open, with Yes, No and Cancel. Cancel opens neither
    // and leads to the second request, the notice of no PDF, even though both files exist. Yes,
    // tried next, opens model 1.
    ASSERT_EQ(dialogos().Pedidos().size(), 2);
    EXPECT_EQ(dialogos().Pedidos().first().botoes,
              (QList<RespostaDialogo>{RespostaDialogo::Sim, RespostaDialogo::Nao,
                                      RespostaDialogo::Cancelar}));
    EXPECT_EQ(dialogos().Textos().last(),
              QStringLiteral("Não foi gerado a declaração em pdf para este contribuinte."));
    EXPECT_TRUE(dialogos().Abertos().isEmpty());
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Sim);
    Clicar(t->btnVisualizar);
    ASSERT_EQ(dialogos().Abertos().size(), 1);
    EXPECT_TRUE(dialogos().Abertos().first().endsWith(QStringLiteral("2024M1.pdf")));

    // The ticked taxpayer has no e-mail: the notice, nothing else.
    dialogos().Limpar();
    // Runs in place of the window's own modal loop, so the window must be shown here before its
    // size can be measured against a 1366 x 768 screen. It returns 0, the value of
    // QDialog::Rejected.
    dialogos().ResponderJanela([](QDialog* j) {
        j->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(j));
        EXPECT_LE(j->width(), 1366);
        EXPECT_LE(j->height(), 768);
        CapturarTela(*j, QStringLiteral("TFrmMsgContrSemEmail"));
        j->close();
        return 0;
    });
    Clicar(t->btnEnviarEmail);
    // Semear registers a CPF and a name and no address, so the taxpayer ends up in the list of
    // those without e-mail. The notice is a window of its own, which is why the message texts stay
    // empty.
    EXPECT_TRUE(t->bContSemEmail);
    EXPECT_EQ(t->LstContr, QStringList{CPF_A});
    EXPECT_EQ(dialogos().TitulosJanelas(), QStringList{QStringLiteral("Atenção")});
    EXPECT_TRUE(dialogos().Textos().isEmpty());
    delete t.data();
}

TEST_F(TfrmPreparacaoTest, EtiquetasVaoParaAImpressoraSemMensagemDaTela)
{
    Semear({{CPF_A, QStringLiteral("ANA SOUZA")}, {CPF_B, QStringLiteral("BRUNO LIMA")}});
    // The printer is given upright here, because this test looks at the number of jobs and the
    // messages, not at the orientation.
    InstalarImpressora(false);
    QPointer<TfrmPreparacao> t = Abrir();
    t->pcPreparacao->setCurrentIndex(1);
    t->rbEtiquetaEnderecamento->click();
    EXPECT_FALSE(t->btnCEEditar->isVisible());
    EXPECT_TRUE(t->pnlModelos->isVisible());
    Marcar(*t, CPF_A);
    Marcar(*t, CPF_B);
    // Labels go to the printer and leave no PDF to view, so the button must stay disabled even
    // with a current row. The two taxpayers share a single job, as the count below requires.
    EXPECT_FALSE(t->btnVisualizar->GetEnabled());
    dialogos().Limpar();
    Clicar(t->btnGerarPDF);
    EXPECT_EQ(trabalhos.size(), 1);
    // Only what the label run itself tells; no closing message of the screen.
    EXPECT_EQ(dialogos().Textos(), QStringList{QStringLiteral("Fim da Impressão")});
    EXPECT_TRUE(dialogos().Abertos().isEmpty());
    delete t.data();
}

TEST_F(TfrmPreparacaoTest, AnosDasPlanilhasPorModoEOpcao)
{
    // The years are those of the exercise given, whatever the process-wide model says.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
    // Preparation mode: the headings read one year higher than these.
    const struct
    {
        // The first field is the preparation mode, the second the choice of the previous year.
        // From 2025, each of them takes one year off the exercise: one alone gives 2024 and both
        // give 2023. The base year is one less than the exercise in the four rows.
        bool preparacao, anterior;
        // `arquivo` follows the exercise except in the last row: with both options on, the
        // exercise drops to 2023 but the file year stays at 2024. In preparation mode the file
        // year does not depend on the chosen year.
        const char *exercicio, *base, *arquivo;
    } casos[] = {
        {false, false, "2025", "2024", "2025"},
        {false, true, "2024", "2023", "2024"},
        {true, false, "2024", "2023", "2024"},
        {true, true, "2023", "2022", "2024"},
    };
    for (const auto& c : casos) {
        // Names the row in a failure message, since the three checks below are the same lines for
        // the four cases.
        SCOPED_TRACE(std::string(c.preparacao ? "preparação " : "normal ")
                     + (c.anterior ? "anterior" : "atual"));
        const TAnosPlanilha a = AnosPlanilhaExcel(ex, c.preparacao, c.anterior);
        EXPECT_EQ(a.Exercicio, QString::fromLatin1(c.exercicio));
        EXPECT_EQ(a.AnoBase, QString::fromLatin1(c.base));
        EXPECT_EQ(a.ExercicioArquivo, QString::fromLatin1(c.arquivo));
    }
}

TEST_F(TfrmPreparacaoTest, ImpressoraVirtualSoComCaminhoAbsolutoExistente)
{
    const QString registro = raiz.Em(QStringLiteral("chamadas.txt"));
    // Three paths that must be refused: a bare file name, which is not absolute, an absolute path
    // where no file exists, and a null string.
    for (const QString& caminho :
         {QStringLiteral("impressora.sh"), raiz.Em(QStringLiteral("nao/existe.sh")), QString()}) {
        SCOPED_TRACE(caminho.toStdString());
        // The second field would create the record file if it were ever passed to a shell as text.
        // Its absence after the loop shows that nothing was run, beyond the failed result returned
        // here.
        const ResultadoSimples r = IniciarImpressoraVirtual(
            {caminho, QStringLiteral("; touch ") + registro, QStringLiteral("{}")});
        EXPECT_FALSE(r.Ok());
    }
    // A program started apart from the test would need a moment to leave its mark, so the file is
    // looked for after a short wait.
    QTest::qWait(100);
    EXPECT_FALSE(QFile::exists(registro));
}

TEST_F(TfrmPreparacaoTest, EditarComAlteracaoPassaParaPersonalizado)
{
    Semear({{CPF_A, QStringLiteral("ANA SOUZA")}});
    raiz.CriarArquivo(QStringLiteral("Modelos/Apresentacao.rtf"), "{\\rtf1\\ansi Prezado\\par}");
    QPointer<TfrmPreparacao> t = Abrir();
    t->pcPreparacao->setCurrentIndex(1);
    t->rbCartaApresentacao->click();
    EXPECT_TRUE(t->rbPadrao->isChecked());
    // Plays the user who saves in the editor: the saved flag is set and the window returns at
    // once. EXPECT does not stop the function, so the pointer is tested again before use.
    dialogos().ResponderJanela([](QDialog* j) {
        auto* editor = dynamic_cast<TfrmEditor*>(j);
        EXPECT_NE(editor, nullptr);
        if (editor)
            editor->lSalvo = true;
        return 0;
    });
    Clicar(t->btnCEEditar);
    EXPECT_EQ(dialogos().TitulosJanelas(), QStringList{QStringLiteral("Editor de Carta")});
    EXPECT_TRUE(t->rbPerson->isChecked());
    // Loaded while the screen is still open, so the change to the personalised model must be
    // stored right after the editor ends and not wait for the close.
    TParametros salvos(ex);
    ASSERT_TRUE(salvos.Carregar(QString()).Ok());
    EXPECT_EQ(salvos.FTipoImpressaoAP, 1);
    delete t.data();
}

// The workbook of a taxpayer carries his own quotas and tax, whatever was read before it: A
// owes 1.500,00 in 3 quotas and gets a cover letter, then B alone gets a workbook.
TEST_F(TfrmPreparacaoTest, PlanilhaExcelComOsValoresDoProprioContribuinte)
{
    Semear({{CPF_A, QStringLiteral("ANA SOUZA")}, {CPF_B, QStringLiteral("BRUNO LIMA")}});
    // Replaces the empty declaration that Semear wrote for A, so it must come after it. B keeps
    // the empty one: any tax or quota in B's workbook could come from nowhere but A.
    EscreverDeclaracao(QStringLiteral("2025"), CPF_A,
                       "<resumo><calculoImposto saldoImpostoPagar=\"1.500,00\"><parcelamento "
                       "numQuotas=\"3\"/></calculoImposto></resumo>");
    raiz.CriarArquivo(QStringLiteral("Modelos/Apresentacao.rtf"),
                      "{\\rtf1\\ansi Prezado(a) $NOME\\par}");
    QPointer<TfrmPreparacao> t = Abrir();
    t->pcPreparacao->setCurrentIndex(1);
    t->rbCartaApresentacao->click();
    Marcar(*t, CPF_A);
    // The letter makes the screen read A's figures first. Without this run, B's workbook would be
    // the first reading and values carried over from A could not show up.
    Clicar(t->btnGerarPDF);
    ASSERT_TRUE(QFile::exists(
        QDir(PastaPdfs(CPF_A)).filePath(QStringLiteral("CA") + CPF_A + QStringLiteral(".pdf"))));

    t->pcPreparacao->setCurrentIndex(0);
    t->grdContribuinte->model()->setData(Linha(*t, CPF_A), Qt::Unchecked, Qt::CheckStateRole);
    // Makes the workbook of one taxpayer and reads its "Contribuinte" sheet. It unticks him again
    // at the end, so that the next call also finds a single one ticked and gets the open question,
    // which is answered No.
    const auto planilha = [&](const QString& cpf) {
        Marcar(*t, cpf);
        dialogos().Limpar();
        dialogos().Responder(RespostaDialogo::Nao);
        Clicar(t->btnExcel);
        t->grdContribuinte->model()->setData(Linha(*t, cpf), Qt::Unchecked, Qt::CheckStateRole);
        return TLeitorXlsx(QDir(ex.PastaXLS(cpf).Valor())
                               .filePath(QStringLiteral("PD") + cpf + QStringLiteral(".xlsx")),
                           QStringLiteral("Contribuinte"));
    };
    // B goes first, straight after A's letter, when A's values are the last ones read. A follows
    // and must show his own 1500 and 3, which proves that these two cells are the right ones to
    // watch.
    const TLeitorXlsx b = planilha(CPF_B);
    ASSERT_TRUE(b.Ok()) << b.Erro().toStdString();
    EXPECT_NE(b.Celula(QStringLiteral("O8")).valor, QStringLiteral("1500"));
    EXPECT_NE(b.Celula(QStringLiteral("P8")).valor, QStringLiteral("3"));
    const TLeitorXlsx a = planilha(CPF_A);
    ASSERT_TRUE(a.Ok()) << a.Erro().toStdString();
    EXPECT_EQ(a.Celula(QStringLiteral("O8")).valor, QStringLiteral("1500"));
    EXPECT_EQ(a.Celula(QStringLiteral("P8")).valor, QStringLiteral("3"));
    delete t.data();
}

// "Imprimir Planilha": model 1 asks for the text layout (Yes) or prints the graphic one (No),
// model 2 asks nothing; each worksheet is a job drawn upright, the printed authorization letter
// follows it; without a printer the jobs are PDFs and the screen names them.
TEST_F(TfrmPreparacaoTest, PlanilhaImpressaPelaTela)
{
    Semear({{CPF_A, QStringLiteral("ANA SOUZA")}, {CPF_B, QStringLiteral("BRUNO LIMA")}});
    {
        // The authorization model and the office name are stored before the screen opens. The
        // block ends first, which closes the file and puts its text on disk. In the letter
        // $EMITENTE becomes the office and $NOME the taxpayer, giving "ESCRITÓRIO MODELO, ANA
        // SOUZA".
        QDir().mkpath(ex.Pasta() + QStringLiteral("/Dados"));
        QFile modelo(ex.Pasta() + QStringLiteral("/Dados/Autorizacao.rtf"));
        ASSERT_TRUE(modelo.open(QIODevice::WriteOnly));
        modelo.write("{\\rtf1\\ansi Autorizo o escritorio $EMITENTE, $NOME.\\par}");
        TParametros parametros(ex);
        ASSERT_TRUE(parametros.Carregar(QString()).Ok());
        parametros.FEscritorio.FNome = QStringLiteral("ESCRITÓRIO MODELO");
        ASSERT_TRUE(parametros.Salvar().Ok());
    }
    InstalarImpressora();
    QPointer<TfrmPreparacao> t = Abrir();
    EXPECT_TRUE(t->btnImprimir->isVisible());
    Marcar(*t, CPF_A);
    t->rdbModelo1->setChecked(true);
    for (QCheckBox* c : {t->chkImprimirCarta, t->chkImprimirFPTitular, t->chkImprimirFPDependente,
                         t->chkImprimirDoacoes, t->chkImprimirBens, t->chkImprimirDividas})
        c->setChecked(false);
    t->chkImprimirDeclarante->setChecked(true);
    t->chkImprimirAutorizacao->setChecked(true);

    // Clearing the job list restarts the file numbers, so after each call Trabalho(1) is the
    // worksheet and Trabalho(2) the letter. The answer is queued even for runs that ask nothing;
    // the next call clears it.
    const auto imprimir = [&](RespostaDialogo resposta) {
        trabalhos.clear();
        dialogos().Limpar();
        dialogos().Responder(resposta);
        Clicar(t->btnImprimir);
    };
    const auto pagina = [&](int n) { return TLeitorPdf(Trabalho(n)).TextoPagina(1); };
    // Upright: the page is taller than it is wide.
    const auto emPe = [&](int n) {
        // Reads width and height from the "Page size" line of the document information. An upright
        // A4 gives about 595 x 842 points and passes; lying down it gives 842 x 595 and fails, as
        // does a text without that line.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                .match(TLeitorPdf(Trabalho(n)).Info());
        return m.hasMatch() && m.captured(1).toDouble() < m.captured(2).toDouble();
    };

    imprimir(RespostaDialogo::Sim);
    EXPECT_EQ(dialogos().Textos(), QStringList{QStringLiteral("Imprimir em modo texto?")});
    // Checked with ASSERT because the lines below open the jobs by number, and a missing job would
    // make them read a file that is absent or left by an earlier run.
    ASSERT_EQ(trabalhos, (QStringList{QStringLiteral("Planilha de Dados Modelo 1 - Texto"),
                                      QStringLiteral("Carta de Autorização")}));
    EXPECT_TRUE(pagina(1).contains(
        QStringLiteral("<<< PLANILHA PARA ELABORAÇÃO DA DECLARAÇÃO DO IRPF 2025 >>>")));
    EXPECT_TRUE(pagina(1).contains(QStringLiteral("Pag.: 1")));
    EXPECT_TRUE(emPe(1));
    EXPECT_TRUE(pagina(2).contains(QStringLiteral("ESCRITÓRIO MODELO, ANA SOUZA")));
    EXPECT_TRUE(emPe(2));
    EXPECT_FALSE(t->pnlImpressao->isVisible());
    CapturarPaginaPdf(Trabalho(1), QStringLiteral("PlanilhaImpressaTexto"));
    CapturarPaginaPdf(Trabalho(2), QStringLiteral("CartaAutorizacaoImpressa"));

    imprimir(RespostaDialogo::Nao);
    ASSERT_EQ(trabalhos, (QStringList{QStringLiteral("Planilha de Dados Modelo 1 - Gráfico"),
                                      QStringLiteral("Carta de Autorização")}));
    EXPECT_TRUE(pagina(1).contains(QStringLiteral("PLANILHA PARA ELABORAÇÃO DA DECLARAÇÃO")));
    EXPECT_TRUE(pagina(1).contains(QStringLiteral("| Página: 1")));
    EXPECT_TRUE(emPe(1));
    CapturarPaginaPdf(Trabalho(1), QStringLiteral("PlanilhaImpressaGrafica"));

    // Model 2: no question, every part whatever the boxes say.
    t->rdbModelo2->setChecked(true);
    imprimir(RespostaDialogo::Sim);
    EXPECT_TRUE(dialogos().Textos().isEmpty()) << dialogos().Textos().join(u'|').toStdString();
    ASSERT_EQ(trabalhos, (QStringList{QStringLiteral("Planilha de Dados Modelo 2"),
                                      QStringLiteral("Carta de Autorização")}));
    EXPECT_TRUE(TLeitorPdf(Trabalho(1)).TextoTodo().contains(QStringLiteral("Deduções")));
    EXPECT_TRUE(emPe(1));
    // Its own last page: the paying sources box and the deductions grid.
    CapturarPaginaPdf(Trabalho(1), QStringLiteral("PlanilhaImpressaModelo2"),
                      TLeitorPdf(Trabalho(1)).Paginas());

    // Nothing ticked, or model 1 without a section or a letter: the screen's warnings.
    t->grdContribuinte->model()->setData(Linha(*t, CPF_A), Qt::Unchecked, Qt::CheckStateRole);
    // The printer is still installed here, so an empty job list after these two warnings means
    // that the screen stopped before printing, not that there was nowhere to print.
    imprimir(RespostaDialogo::Sim);
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("Não foi selecionado nenhum contribuinte.")});
    Marcar(*t, CPF_A);
    t->rdbModelo1->setChecked(true);
    t->chkImprimirDeclarante->setChecked(false);
    t->chkImprimirAutorizacao->setChecked(false);
    imprimir(RespostaDialogo::Sim);
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("Não foi selecionada nenhuma opção de impressão.")});
    EXPECT_TRUE(trabalhos.isEmpty());

    // No printer: the worksheet of each ticked taxpayer in his own PDF folder, named by the
    // screen.
    servicos.Instalar(std::make_shared<TImpressoraListagens>());
    // A is ticked since the warning above, so this adds B and the run covers two taxpayers. The
    // job name and the CPF together form the file name, and each file goes to its owner's folder.
    Marcar(*t, CPF_B);
    t->chkImprimirDeclarante->setChecked(true);
    imprimir(RespostaDialogo::Nao);
    const QString pdfA = QDir(PastaPdfs(CPF_A))
                             .filePath(QStringLiteral("Planilha de Dados Modelo 1 - Gráfico ")
                                       + CPF_A + QStringLiteral(".pdf"));
    const QString pdfB = QDir(PastaPdfs(CPF_B))
                             .filePath(QStringLiteral("Planilha de Dados Modelo 1 - Gráfico ")
                                       + CPF_B + QStringLiteral(".pdf"));
    EXPECT_TRUE(QFile::exists(pdfA));
    EXPECT_TRUE(QFile::exists(pdfB));
    // The first text is the layout question, still asked without a printer, and the second names
    // the files written. Finding B's path in it shows that the message reaches the last taxpayer
    // too.
    ASSERT_EQ(dialogos().Textos().size(), 2);
    EXPECT_TRUE(dialogos().Textos().last().contains(QDir::toNativeSeparators(pdfB)));

    // The letters page has no printed worksheet.
    t->pcPreparacao->setCurrentIndex(1);
    EXPECT_FALSE(t->btnImprimir->isVisible());
    delete t.data();
}

// Identification labels: the rectifying declaration of the index is marked "RETIFICADORA".
TEST_F(TfrmPreparacaoTest, EtiquetaDaRetificadora)
{
    // Only A is given as rectifying, so his index entry gets "1" and B's gets "0". B is there to
    // show that the mark is not put on the other label.
    Semear({{CPF_A, QStringLiteral("ANA SOUZA")}, {CPF_B, QStringLiteral("BRUNO LIMA")}}, "2025",
           {CPF_A});
    InstalarImpressora(false);
    QPointer<TfrmPreparacao> t = Abrir();
    t->pcPreparacao->setCurrentIndex(1);
    t->rbEtiquetaIdentificacao->click();
    Marcar(*t, CPF_A);
    Marcar(*t, CPF_B);
    dialogos().Limpar();
    Clicar(t->btnGerarPDF);
    ASSERT_EQ(trabalhos.size(), 1);
    const QString texto = TLeitorPdf(Trabalho(1)).TextoTodo();
    // Both labels are in the one job, so counting the word over the whole text also covers B's
    // label. One occurrence is right; two would mean that the flag was applied to both.
    EXPECT_EQ(texto.count(QStringLiteral("RETIFICADORA")), 1);
    CapturarPaginaPdf(Trabalho(1), QStringLiteral("EtiquetaIdentificacaoRetificadora"));
    // The left edges of the mark and of the name are compared, in the reader's coordinates. A gap
    // under 20 places the mark in the same label column as the name, while a mark beside another
    // label would be much farther away.
    const TPalavraPdf marca = TLeitorPdf(Trabalho(1)).Palavra(QStringLiteral("RETIFICADORA"));
    const TPalavraPdf ana = TLeitorPdf(Trabalho(1)).Palavra(QStringLiteral("ANA"));
    // Under Ana's label, the first of the row.
    EXPECT_LT(std::abs(marca.xMin - ana.xMin), 20.0);
    delete t.data();
}

}   // namespace
