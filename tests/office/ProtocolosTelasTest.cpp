// The protocol screens driven offscreen on the administration database: the item grid's cells
// and keys, a new and a changed protocol, the print dialog and the standard descriptions.

#include "BaseEscritorio.h"
#include "CapturaTela.h"

#include <office/protocolos/TEdicaoProtocolo.h>
#include <office/protocolos/THistorico.h>
#include <office/protocolos/TImpressaoProtocolos.h>
#include <office/protocolos/TModeloProtocolos.h>
#include <office/protocolos/TProtocolo.h>
#include <office/telas/TGradeItensProtocolo.h>
#include <office/telas/TfrmHistorico.h>
#include <office/telas/TfrmPesquisaHistorico.h>
#include <office/telas/TfrmProtocolo.h>
#include <office/telas/TfrmProtocoloAlteracao.h>
#include <office/telas/TfrmProtocoloDetalhe.h>
#include <office/telas/TfrmProtocolosImpressao.h>

#include <common/ModeloAno.h>
#include <controls/telas/TEditN.h>
#include <controls/telas/TMOFlatButton.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

// Drives the protocol screens as a user would, with keys and clicks, and checks the cells, the
// messages, the files and the database rows that result. Modal windows and questions are answered
// by a scripted dialog service, so an answer has to be set before the click or key that opens the
// window. That service keeps its messages until it is cleared, which is why tests clear it before
// the step they check. Two taxpayers are shared by the tests: Maria has a declaration on disk and
// José has none.
class ProtocolosTelasTest : public BaseEscritorio
{
protected:
    void SetUp() override
    {
        // The base sets the process-wide year to 2019, so it has to run before the year is set
        // again below.
        BaseEscritorio::SetUp();
        // The editors' list of the exercise's taxpayers and the declaration lookup of the
        // addressee still come from the registry and the tax program's folders of the
        // process-wide year: it is the exercise's here.
        ASSERT_TRUE(AtualizaPlataformaRefs(ex.Exercicio()).Ok());
        DefinirAgora(QDateTime(QDate(2025, 3, 10), QTime(14, 25)));
        jose = Semear(QStringLiteral("52998224725"), QStringLiteral("José da Silva"));
        maria = Semear(QStringLiteral("11144477735"), QStringLiteral("Maria Souza"));
        // Maria's declaration is in the tax program: she can get a new protocol.
        raiz.CriarArquivo(QStringLiteral("IRPF2025/IRPF2025.exe"), "programa");
        // The sample is stored under Maria's CPF but names another declarant. Tests that read the
        // addressee or the address get the sample's data, not "Maria Souza".
        QFile modelo(
            QStringLiteral(FISCOR_SOURCE_DIR "/tests/declaration/data/calculo/holder.xml"));
        EXPECT_TRUE(modelo.open(QIODevice::ReadOnly));
        raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/Dados/11144477735/"
                                         "11144477735-0000000000.xml"),
                          modelo.readAll());
    }

    // One shared instance: what it recorded stays until Limpar is called.
    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }
    static QStringList Mensagens()
    {
        // Entries without text are left out, so a test can compare the whole list with the
        // messages it expects.
        QStringList m = dialogos().Textos();
        m.removeAll(QString());
        return m;
    }

    static void Clicar(QAbstractButton* b)
    {
        // A click on a disabled button does nothing and would show up as an unrelated failure
        // later. The assertion leaves this helper alone; the calling test goes on.
        ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Descriptions numbered 1..n.
    void Historicos(int n)
    {
        // The numbers come from Incluir. They start at 1 because each test calls this on a table
        // with no descriptions yet.
        for (int i = 1; i <= n; ++i) {
            THistorico h(ex);
            h.Descricao = QStringLiteral("Documento %1").arg(i);
            ASSERT_TRUE(h.Incluir().Ok());
        }
    }

    // Types `texto` into the cell's editor and presses Enter there.
    static void Digitar(TGradeItensProtocolo* g, int linha, int coluna, const QString& texto)
    {
        g->setCurrentCell(linha, coluna);
        // A cell never filled has no item, and editItem needs one; writing an empty text creates
        // it.
        if (!g->item(linha, coluna))
            g->DefinirTexto(linha, coluna, QString());
        g->editItem(g->item(linha, coluna));
        // Qt makes the cell's editor a child of the viewport. findChild takes the first match, so
        // an editor left from an earlier cell could be found instead.
        auto* editor = g->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << linha << "," << coluna;
        // Typing then replaces what the cell held and is not added to it.
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt deletes a closed editor later, through the event loop. Doing it here lets the next
        // call find its own editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A protocol of the taxpayer with one item; its number.
    QString Protocolo(qint64 dono, const QString& cpf)
    {
        TProtocolo t(ex);
        t.PTC.data = QStringLiteral("10/03/2025");
        t.PTC.hora = QStringLiteral("10:00:00");
        t.PTC.para = QStringLiteral("Fulano");
        t.PTC.contribuinteid = QString::number(dono);
        t.PTC.cpf = cpf;
        t.PTC.assunto = QStringLiteral("Documentos");
        // Stored as given, next to the items themselves, so it must agree with their count.
        t.PTC.totalitens = QStringLiteral("1");
        STR_IPTC a;
        a.numero = QStringLiteral("1");
        a.historico = QStringLiteral("1");
        a.descricao = QStringLiteral("Documento 1");
        // Stored with a point and no thousands separator; the grid shows this one as "10,00".
        a.valor = QStringLiteral("10.00");
        t.PTC.itens = {a};
        const Resultado<QString> r = t.AdicionarPtc();
        // A failure is recorded but does not stop the test, and the number returned is then empty.
        EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
        return r.ValorOu(QString());
    }

    qint64 jose = 0;
    qint64 maria = 0;
};

TEST_F(ProtocolosTelasTest, CelulasDaGradeDeItens)
{
    // Seven, so that the code 7 typed below has a description.
    Historicos(7);
    TfrmProtocoloDetalhe d(ex);
    d.show();
    CapturarTela(d, QStringLiteral("TfrmProtocoloDetalhe"));
    TGradeItensProtocolo* g = d.grdItens;
    // The grid opens with nine rows and grows as they are filled, up to the twelve another test
    // reaches.
    EXPECT_EQ(g->rowCount(), 9);

    // "007" exists: rewritten as 7 with its description; Salvar follows row 1.
    EXPECT_FALSE(d.btnSalvar->isEnabled());
    Digitar(g, 0, TGradeItensProtocolo::Codigo, QStringLiteral("007"));
    EXPECT_EQ(g->Texto(0, 0), QStringLiteral("7"));
    EXPECT_EQ(g->Texto(0, 1), QStringLiteral("Documento 7"));
    // Enter on a code that was found skips the description, already filled, and goes to the due
    // date.
    EXPECT_EQ(g->currentColumn(), int(TGradeItensProtocolo::Vencimento));
    EXPECT_TRUE(d.btnSalvar->isEnabled());

    struct Caso
    {
        const char* nome;
        // 2 is the due date, 3 the "Competência" and 4 the value.
        int coluna;
        QString digitado;
        QString celula;     // what the cell holds after
        QString mensagem;   // empty: none
    };
    const QString invalida =
        QStringLiteral("Data informada é invalida. Informe a data no formato dd/MM/yyyy.");
    // The cases share row 1 and depend on their order. 31 February is refused and the cell keeps
    // the 15/03/2025 left by the case before, while the refused months leave column 3 empty
    // because nothing valid was there yet. The base year of exercise 2025 is 2024, so 03/2023 is
    // refused and 03/2024 accepted.
    const Caso casos[] = {
        {"seis digitos", 2, QStringLiteral("150325"), QStringLiteral("15/03/2025"), {}},
        {"oito digitos", 2, QStringLiteral("15032025"), QStringLiteral("15/03/2025"), {}},
        {"31 de fevereiro", 2, QStringLiteral("31022025"), QStringLiteral("15/03/2025"), invalida},
        {"mes 13", 3, QStringLiteral("13/2025"), QString(),
         QStringLiteral("O mês deverá estar entre 1 e 12.")},
        {"antes do ano base", 3, QStringLiteral("03/2023"), QString(),
         QStringLiteral("O ano deverá ser maior ou igual ao ano base.")},
        {"formato", 3, QStringLiteral("3/2025"), QString(),
         QStringLiteral("A competência deverá ser digitada no formato MM/yyyy.")},
        {"competencia boa", 3, QStringLiteral("03/2024"), QStringLiteral("03/2024"), {}},
        {"valor", 4, QStringLiteral("1234,5"), QStringLiteral("1.234,50"), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this the list would also hold the messages of the cases before.
        dialogos().Limpar();
        Digitar(g, 0, c.coluna, c.digitado);
        EXPECT_EQ(g->Texto(0, c.coluna), c.celula);
        EXPECT_EQ(Mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    }
    // A value below zero cannot be typed; the check refuses it all the same.
    dialogos().Limpar();
    // Called directly, without the editor, to reach the check itself.
    EXPECT_FALSE(g->ConferirCelula(0, TGradeItensProtocolo::Valor, QStringLiteral("-5")));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("O valor deve ser maior que zero.")});

    // F4 on the only item: row 1 empty, Salvar off.
    g->setCurrentCell(0, 0);
    // Sent to the grid, not to an editor: the earlier Enter has closed it.
    QTest::keyClick(g, Qt::Key_F4);
    EXPECT_TRUE(g->Texto(0, 0).isEmpty());
    EXPECT_TRUE(g->Texto(0, 1).isEmpty());
    EXPECT_FALSE(d.btnSalvar->isEnabled());

    // F12 cancelled: code and description emptied.
    g->DefinirTexto(0, 0, QStringLiteral("3"));
    g->DefinirTexto(0, 1, QStringLiteral("Documento 3"));
    // Set before F12, because the picker is modal and the key press returns after the window has
    // closed.
    dialogos().ResponderJanela([](QDialog* j) {
        QTest::keyClick(j, Qt::Key_Escape);
        return j->result();
    });
    g->setCurrentCell(0, 0);
    QTest::keyClick(g, Qt::Key_F12);
    EXPECT_TRUE(g->Texto(0, 0).isEmpty());
    EXPECT_TRUE(g->Texto(0, 1).isEmpty());
}

TEST_F(ProtocolosTelasTest, EnterNoValorDaLinha12VaiParaSalvar)
{
    Historicos(1);
    TfrmProtocoloDetalhe d(ex);
    d.show();
    // hasFocus is true just for a widget in the active window, so the last check needs this.
    QApplication::setActiveWindow(&d);
    TGradeItensProtocolo* g = d.grdItens;
    // Twelve rows are more than the grid opens with: filling them also makes it grow.
    for (int linha = 0; linha < 12; ++linha) {
        Digitar(g, linha, 0, QStringLiteral("1"));
        Digitar(g, linha, 4, QStringLiteral("10"));
    }
    // Filling the last row adds no thirteenth; with nowhere further to go, Enter on its value
    // moves to Salvar.
    EXPECT_EQ(g->rowCount(), 12);
    EXPECT_EQ(g->TotalItens(), 12);
    EXPECT_TRUE(d.btnSalvar->hasFocus());
}

TEST_F(ProtocolosTelasTest, NovoProtocoloGravaEFalhaMantemOsItens)
{
    Historicos(2);
    // Becomes null if the list is deleted by something else, so the delete at the end cannot free
    // it twice.
    QPointer<TfrmProtocolo> lista(new TfrmProtocolo(ex));
    lista->show();
    EXPECT_EQ(lista->lblTitulo->text(), QStringLiteral("Protocolos ( 0 )"));
    EXPECT_FALSE(lista->btnImprimir->isEnabled());
    EXPECT_FALSE(lista->btnProtocolo->isEnabled());

    // Runs inside the click on btnIncluir below, while the dialog is open. The checks after that
    // click see what this function left.
    dialogos().ResponderJanela([this](QDialog* j) {
        auto* d = qobject_cast<TfrmProtocoloDetalhe*>(j);
        EXPECT_NE(d, nullptr);
        if (!d)
            return 0;
        EXPECT_EQ(d->cbxContribuinte->count(), 1);   // only Maria has a declaration
        d->cbxContribuinte->setCurrentRow(0);
        // A real click on the item, since choosing the row in code may not go through what a
        // user's click triggers.
        QTest::mouseClick(
            d->cbxContribuinte->viewport(), Qt::LeftButton, {},
            d->cbxContribuinte->visualItemRect(d->cbxContribuinte->item(0)).center());
        // The address comes from the declaration on disk, not from the registry.
        EXPECT_TRUE(d->lblEndereco->text().contains(QStringLiteral("DAS FLORES")));
        Digitar(d->grdItens, 0, 0, QStringLiteral("2"));
        // No subject.
        dialogos().Limpar();
        QTest::mouseClick(d->btnSalvar, Qt::LeftButton);
        EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("O assunto deve ser informado.")});
        QTest::keyClicks(d->edAssunto, QStringLiteral("Entrega de documentos"));
        // A failed insert: the error, the dialog open with its items.
        d->FGravar = [](TProtocolo&) {
            return Resultado<QString>::Falha(QStringLiteral("Banco ocupado."));
        };
        dialogos().Limpar();
        QTest::mouseClick(d->btnSalvar, Qt::LeftButton);
        EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Banco ocupado.")});
        EXPECT_EQ(d->result(), 0);   // not closed
        // The items survive the failure, so the user can try again without typing them a second
        // time.
        EXPECT_EQ(d->grdItens->Texto(0, 1), QStringLiteral("Documento 2"));
        // An empty function brings back the real insert for the click that follows.
        d->FGravar = {};
        QTest::mouseClick(d->btnSalvar, Qt::LeftButton);
        return d->result();
    });
    Clicar(lista->btnIncluir);
    // One item was typed, and the grid's blank rows are not counted.
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("Protocolo"),
                     QStringLiteral("TotalItens = 1 AND ContribuinteId = ?"), {maria}),
              1);
    EXPECT_EQ(lista->lblTitulo->text(), QStringLiteral("Protocolos ( 1 )"));
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg, QStringLiteral("SELECT Para FROM Protocolo")),
              QStringLiteral("JOSE DA SILVA & FILHOS"));   // the declarant's name
    CapturarTela(*lista, QStringLiteral("TfrmProtocolo"));
    delete lista.data();
}

TEST_F(ProtocolosTelasTest, AlteracaoComDataDeEntregaApareceNaLista)
{
    Historicos(1);
    // José will do here, as changing an existing protocol does not need a declaration.
    Protocolo(jose, QStringLiteral("52998224725"));
    TfrmProtocolo lista(ex);
    lista.show();
    // btnEditar depends on a chosen row.
    lista.SelecionarLinha(0);
    ASSERT_TRUE(lista.btnEditar->isEnabled());
    dialogos().ResponderJanela([](QDialog* j) {
        auto* a = qobject_cast<TfrmProtocoloAlteracao*>(j);
        EXPECT_NE(a, nullptr);
        if (!a)
            return 0;
        EXPECT_EQ(a->lblNumero->text(), QStringLiteral("1"));
        // The stored "10.00" is shown with a decimal comma.
        EXPECT_EQ(a->grdItens->Texto(0, 4), QStringLiteral("10,00"));
        a->edEntrega->setFocus();
        // The digits fill the field from the cursor on, so it has to start at the first position.
        // They are typed without slashes, and 05032025 ends up as 05/03/2025.
        a->edEntrega->setCursorPosition(0);
        QTest::keyClicks(a->edEntrega, QStringLiteral("05032025"));
        QTest::keyClicks(a->edEntreguePara, QStringLiteral("Maria"));
        CapturarTela(*a, QStringLiteral("TfrmProtocoloAlteracao"));
        QTest::mouseClick(a->btnSalvar, Qt::LeftButton);
        return a->result();
    });
    Clicar(lista.btnEditar);
    // Read from the list's model after the dialog closed, which shows the list was refreshed.
    EXPECT_EQ(lista.FModelo->index(0, TModeloProtocolos::Entregue).data().toString(),
              QStringLiteral("05/03/2025"));
}

TEST_F(ProtocolosTelasTest, ImpressaoConfereOIntervaloEPerguntaOEndereco)
{
    Historicos(1);
    // Seven, so the opening range is 1 to 7 and number 7 exists for the printing further down.
    for (int i = 0; i < 7; ++i)
        Protocolo(jose, QStringLiteral("52998224725"));
    TfrmProtocolosImpressao d(ex);
    d.show();
    CapturarTela(d, QStringLiteral("TfrmProtocolosImpressao"));
    // It opens on a range that prints: the first to the last protocol.
    EXPECT_EQ(d.txtProtocoloDe->text(), QStringLiteral("1"));
    EXPECT_EQ(d.txtProtocoloAte->text(), QStringLiteral("7"));
    EXPECT_EQ(d.txtProtocoloDe->palette().color(QPalette::Base), QColor(Qt::white));
    // The fields open filled, and typing would mix with the 1 and the 7.
    d.txtProtocoloDe->clear();
    d.txtProtocoloAte->clear();
    QTest::keyClicks(d.txtProtocoloDe, QStringLiteral("5"));
    QTest::keyClicks(d.txtProtocoloAte, QStringLiteral("3"));
    dialogos().Limpar();
    // The event is sent by hand because its reason matters: leaving with Tab checks the range,
    // losing the focus to another window does not.
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(d.txtProtocoloAte, &saida);
    EXPECT_EQ(Mensagens(),
              QStringList{QStringLiteral("Intervalo inconsistente. Infome um valor superior ao "
                                         "primeiro número do intervalo.")});
    // A message box or a pop-up taking the focus asks nothing.
    dialogos().Limpar();
    QFocusEvent janela(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(d.txtProtocoloAte, &janela);
    EXPECT_TRUE(Mensagens().isEmpty());
    // Printing checks the range again with its own message, so 5 to 3 is refused even if the focus
    // check never ran.
    Clicar(d.btnImprimir);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Intervalo de protocolos incorreto.")});
    EXPECT_TRUE(dialogos().Abertos().isEmpty());

    // 7..7 of a taxpayer without declaration: the address question first; "Não" opens nothing.
    d.txtProtocoloDe->setText(QStringLiteral("7"));
    d.txtProtocoloAte->setText(QStringLiteral("7"));
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Nao);
    Clicar(d.btnImprimir);
    ASSERT_EQ(Mensagens().size(), 1);
    EXPECT_TRUE(Mensagens().first().startsWith(QStringLiteral("O endereço do Contribuinte")));
    EXPECT_TRUE(dialogos().Abertos().isEmpty());
    const QString arquivo = ex.PastaPDFs(QStringLiteral("52998224725")).Valor()
                            + QStringLiteral("/protocolo_7_52998224725.pdf");
    // "Não" still writes the PDF; what it prevents is the opening.
    EXPECT_TRUE(QFile::exists(arquivo));
    // "Sim": the message names the file, which is opened.
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Sim);
    Clicar(d.btnImprimir);
    // The address question comes first, then the message that names the file.
    ASSERT_EQ(Mensagens().size(), 2);
    EXPECT_TRUE(Mensagens().last().contains(QStringLiteral("protocolo_7_52998224725.pdf")));
    EXPECT_EQ(dialogos().Abertos(), QStringList{arquivo});
}

TEST_F(ProtocolosTelasTest, ExcluirSoComLinhaEscolhidaEImpressaoSemPaginaNaoAbreNada)
{
    Historicos(1);
    for (int i = 0; i < 3; ++i)
        Protocolo(jose, QStringLiteral("52998224725"));
    TfrmProtocolo lista(ex);
    lista.show();
    EXPECT_FALSE(lista.btnExcluir->isEnabled());
    lista.SelecionarLinha(0);
    // The newest protocol comes first: with 1, 2 and 3 stored, the first row is 3.
    EXPECT_EQ(lista.NumeroAtual(), QStringLiteral("3"));
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Sim);
    Clicar(lista.btnExcluir);
    EXPECT_EQ(Mensagens(),
              (QStringList{QStringLiteral("Confirma a exclusão do protocolo selecionado?"),
                           QStringLiteral("Exclusão realizada com sucesso.")}));
    EXPECT_EQ(lista.FModelo->rowCount(), 2);
    // The reload leaves no row chosen: no second "Excluir" (nor "Editar") until one is.
    EXPECT_FALSE(lista.btnExcluir->isEnabled());
    EXPECT_FALSE(lista.btnEditar->isEnabled());
    // With 3 gone the rows are 2 and 1, so the second row is number 1.
    lista.grdProtocolos->setCurrentIndex(lista.FModelo->index(1, TModeloProtocolos::Numero));
    EXPECT_TRUE(lista.btnExcluir->isEnabled());
    EXPECT_EQ(lista.NumeroAtual(), QStringLiteral("1"));
    // A delete that marks nothing says so.
    const ResultadoSimples outraVez = TProtocolo(ex).DeletarPtc(QStringLiteral("3"));
    ASSERT_FALSE(outraVez.Ok());
    EXPECT_EQ(outraVez.Erro(), QStringLiteral("Nenhum protocolo foi excluído: o protocolo 3 não "
                                              "existe ou já foi excluído."));
    // Deleted protocols are not counted. The -1 keeps a failed query from looking like a real
    // total.
    EXPECT_EQ(TProtocolo::TotalPtc(ex).ValorOu(-1), 2);

    // A run whose protocols cannot be read writes no page: it says so and opens nothing.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("DELETE FROM ProtocoloItem WHERE ProtocoloId = 2"));
    TfrmProtocolosImpressao d(ex);
    d.show();
    d.txtProtocoloDe->setText(QStringLiteral("2"));
    d.txtProtocoloAte->setText(QStringLiteral("2"));
    dialogos().Limpar();
    Clicar(d.btnImprimir);
    // The text is taken from the class, so rewording it does not break this check.
    EXPECT_EQ(Mensagens(), QStringList{TImpressaoProtocolos::MensagemNadaGerado()});
    EXPECT_TRUE(dialogos().Abertos().isEmpty());
}

TEST_F(ProtocolosTelasTest, SairDaListaDeContribuintesSemEscolhaAvisa)
{
    auto* novo = new TfrmProtocoloDetalhe(ex);
    novo->show();
    // The row chosen further down has to exist.
    ASSERT_GT(novo->cbxContribuinte->count(), 0);
    dialogos().Limpar();
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(novo->cbxContribuinte, &saida);
    // Lets work left to the event loop finish before the messages are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("A seleção do contribuinte é obrigatório "
                                                      "para a emissão do protocolo.")});
    // A message box or another window taking the focus asks nothing; a chosen taxpayer neither.
    QFocusEvent janela(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(novo->cbxContribuinte, &janela);
    novo->cbxContribuinte->setCurrentRow(0);
    QApplication::sendEvent(novo->cbxContribuinte, &saida);
    QCoreApplication::processEvents();
    // The list was not cleared since the first warning, so one entry means that neither later
    // event added another.
    EXPECT_EQ(Mensagens().size(), 1);
    novo->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ProtocolosTelasTest, HistoricosVinculadosEEscolha)
{
    {
        // The inner block closes this screen before descriptions are added, since its title counts
        // what it loaded.
        TfrmHistorico vazio(ex);
        EXPECT_EQ(vazio.lblTitulo->text(), QStringLiteral("Históricos ( 0 )"));
    }
    Historicos(2);
    Protocolo(jose, QStringLiteral("52998224725"));   // uses description 1
    TfrmHistorico h(ex);
    h.show();
    CapturarTela(h, QStringLiteral("TfrmHistorico"));
    EXPECT_EQ(h.lblTitulo->text(), QStringLiteral("Históricos ( 2 )"));
    // The first row is description 1, the one the protocol uses.
    h.SelecionarLinha(0);
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Sim);
    Clicar(h.btnExcluir);
    // The confirmation is asked first, so the refusal is the last message and not the single one.
    EXPECT_EQ(Mensagens().last(),
              QStringLiteral("Histórico vinculado a um ou mais protocolos, não "
                             "poderá ser excluído!"));
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("Historico"), QStringLiteral("1=1")),
              2);

    // A new one through the screen.
    Clicar(h.btnInserir);
    // Both kinds of quotes, which would break a statement built by joining texts.
    QTest::keyClicks(h.edtDescricao, QStringLiteral("Recibo \"novo\" d'agua"));
    Clicar(h.btnSalvar);
    EXPECT_EQ(h.lblTitulo->text(), QStringLiteral("Históricos ( 3 )"));
    // The refused delete removed nothing, so after 1 and 2 the new description gets 3.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT Descricao FROM Historico WHERE HistoricoId = 3")),
              QStringLiteral("Recibo \"novo\" d'agua"));

    // The picker: Esc gives two empty texts; a number above 999 comes back whole.
    Executar(
        EConexao::fdcFiscorCfg,
        QStringLiteral("INSERT INTO Historico (HistoricoId, Descricao) VALUES (1000, 'Mil')"));
    TfrmPesquisaHistorico sair(ex);
    sair.show();
    QTest::keyClick(&sair, Qt::Key_Escape);
    EXPECT_TRUE(sair.Codigo.isEmpty());
    EXPECT_TRUE(sair.descricao.isEmpty());
    TfrmPesquisaHistorico escolher(ex);
    escolher.show();
    // The order is by number: 1000 comes last, after 3. Sorted as text it would come right after
    // 1.
    escolher.grdHistoricos->selectRow(escolher.grdHistoricos->rowCount() - 1);
    // Enter works on the current cell, so the row is made current as well as selected.
    escolher.grdHistoricos->setCurrentCell(escolher.grdHistoricos->rowCount() - 1, 0);
    QTest::keyClick(escolher.grdHistoricos, Qt::Key_Return);
    EXPECT_EQ(escolher.Codigo, QStringLiteral("1000"));
    EXPECT_EQ(escolher.descricao, QStringLiteral("Mil"));
}

}   // namespace

namespace {

// A code typed straight into the grid, as a user does (Tab into it and type, or double-click a
// cell), brings its description like F12's choice.
TEST_F(ProtocolosTelasTest, ItemDigitadoNaGrade)
{
    Historicos(7);
    TfrmProtocoloDetalhe d(ex);
    d.show();
    d.activateWindow();
    // Keys below go to QApplication::focusWidget(), which is null while no window of the program
    // is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    TGradeItensProtocolo* g = d.grdItens;
    // Positions are relative to the viewport, so the clicks have to be sent to it and not to the
    // grid.
    const auto centro = [g](int linha, int coluna) {
        return g->visualRect(g->model()->index(linha, coluna)).center();
    };
    // Reached with Tab, no cell chosen: the code goes into the first row.
    ASSERT_LT(g->currentRow(), 0);
    g->setFocus(Qt::TabFocusReason);
    // The grid gets the keys itself and opens the editor on the first row. Enter then goes to
    // whatever has the focus, which by now is that editor.
    QTest::keyClicks(g, QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g->Texto(0, 0), QStringLiteral("3"));
    EXPECT_EQ(g->Texto(0, 1), QStringLiteral("Documento 3"));

    // A user's double-click comes after a first click, which makes the cell current.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro(1, 0));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, centro(1, 0));
    auto* editor = g->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g->Texto(1, 1), QStringLiteral("Documento 5"));

    // Dates typed into the due-date cell: an invalid one is refused and the cell keeps the
    // cursor, so the date typed next lands in it (not in "Competência").
    const auto digitar = [g](const QString& texto) {
        QTest::keyClicks(g, texto.left(1));   // the first key opens the editor
        // The editor has the focus by now, and the other characters must reach it and not the
        // grid.
        QTest::keyClicks(QApplication::focusWidget(), texto.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    g->setFocus();
    g->setCurrentCell(0, TGradeItensProtocolo::Vencimento);
    dialogos().Limpar();
    digitar(QStringLiteral("32/13/2025"));
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral(
                  "Data informada é invalida. Informe a data no formato dd/MM/yyyy.")});
    EXPECT_EQ(g->currentColumn(), int(TGradeItensProtocolo::Vencimento));
    // Nothing valid was there before, so the refused date leaves the cell empty.
    EXPECT_EQ(g->Texto(0, TGradeItensProtocolo::Vencimento), QString());
    // No cell is chosen between the two dates: the second lands where the refusal left the cursor.
    digitar(QStringLiteral("10062025"));
    EXPECT_EQ(g->Texto(0, TGradeItensProtocolo::Vencimento), QStringLiteral("10/06/2025"));
    EXPECT_EQ(g->Texto(0, TGradeItensProtocolo::Competencia), QString());
    EXPECT_EQ(g->currentColumn(), int(TGradeItensProtocolo::Competencia));
    // Still the one message of the first date: the valid one added none.
    EXPECT_EQ(dialogos().Textos().size(), 1);
}

}   // namespace
