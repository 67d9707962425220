// The payment types screen driven offscreen: the empty list, the kind panels, the PIX and
// transfer checks in their order, the stored kind kept on edit, and the refusals of a delete
// and of a failing write.

#include "BaseFaturamento.h"
#include "CapturaTela.h"

#include <billing/acesso/TModeloGradeTexto.h>
#include <billing/telas/TfrmTiposPagto.h>

#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatCheckBox.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

using R = RespostaDialogo;

// Fixture for driving the screen through its widgets, so the screen's own handlers run as they
// would for a user. What was stored is then read back from the database with Ler, Contar and
// Coluna, not taken from the screen. Rows that the list must show at opening have to be inserted
// before Abrir.
class TfrmTiposPagtoTest : public BaseFaturamento
{
protected:
    void TearDown() override
    {
        // The screen was built on ex from the base fixture, so it has to go before the base tears
        // down. Left to the member's destructor, it would outlive that teardown.
        tela.reset();
        BaseFaturamento::TearDown();
    }

    // Has to run before Editando or PixCelular, as both dereference tela. A second call in the
    // same test would destroy the first screen and leave earlier references to it dangling.
    TfrmTiposPagto& Abrir()
    {
        tela = std::make_unique<TfrmTiposPagto>(ex);
        tela->resize(1100, 650);
        tela->show();
        // Several checks depend on keyboard focus, either through focusWidget() or through what
        // happens when a field is left, and Qt gives real focus only inside the active window.
        QApplication::setActiveWindow(tela.get());
        return *tela;
    }
    TDialogosRoteirizados& Dialogos() { return TDialogosRoteirizados::Padrao(); }
    void Digitar(QLineEdit* e, const QString& texto)
    {
        // Selecting everything makes the first character replace the old content. With an empty
        // texto nothing is typed and the old content stays, so emptying a field takes clear()
        // instead.
        e->setFocus();
        e->selectAll();
        // QTest types ASCII only; other letters go in as typed text.
        for (const QChar c : texto) {
            // Real key events let the field filter each character as it does for a user. In "São
            // Paulo" only the "ã" takes the other branch.
            if (c.unicode() < 128)
                QTest::keyClick(e, c.toLatin1());
            else
                e->insert(QString(c));
        }
    }
    // Tells whether a save or an insert left the edit page in front. The tests read it as the sign
    // of a refused save when true and of a completed one when false.
    bool Editando() const { return tela->pgcTiposPagto->currentWidget() == tela->tbshCRUD; }
    // A PIX type of phone key through the screen, up to the save.
    void PixCelular(const QString& apelido, int pais, const QString& chave)
    {
        TfrmTiposPagto& t = *tela;
        QTest::mouseClick(t.BtnInserir, Qt::LeftButton);
        // The kind comes first because the panels holding the other fields stay hidden until one
        // is chosen.
        t.cmbTipoPagamento->setCurrentIndex(TTiposPagto::Pix);
        Digitar(t.edtApelido, apelido);
        // The key field is disabled until a key type is chosen, and a disabled field ignores typed
        // keys, so this must precede the typing of chave.
        t.cmbTipoChave->setCurrentIndex(TTiposPagto::Celular);
        t.cmbCodigoPais->setCurrentIndex(pais);
        Digitar(t.edtChavePix, chave);
        Digitar(t.edtDoctoResp, QStringLiteral("52998224725"));
        Digitar(t.edtNomeResp, QStringLiteral("Escritório Modelo"));
        Digitar(t.edtMunicipio, QStringLiteral("São Paulo"));
        // Cleared right before the click, so that Textos() afterwards holds just what this save
        // said. The outcome is left unchecked here because callers use the helper both for a save
        // that works and for one that is refused.
        Dialogos().Limpar();
        QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    }
    // The column text is joined into the SQL unbound, so it may be a whole expression such as Tipo
    // || '|' || TipoChave, which checks several fields in one comparison. A NULL operand turns
    // such an expression into NULL, which comes back as an empty string.
    QString Coluna(const QString& coluna, const QString& apelido)
    {
        return Ler(QStringLiteral("SELECT ") + coluna
                       + QStringLiteral(" FROM TiposPagto WHERE Apelido = ?"),
                   {apelido})
            .toString();
    }

    // Empty until Abrir fills it; the reference Abrir returns is valid until TearDown.
    std::unique_ptr<TfrmTiposPagto> tela;
};

TEST_F(TfrmTiposPagtoTest, ListaVaziaEPaineisPorTipo)
{
    TfrmTiposPagto& t = Abrir();
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral("Cadastro de Tipos de Pagamentos (0)"));
    // With no row there is nothing to edit or delete, so insertion is the one action of the three
    // left open.
    EXPECT_FALSE(t.btnEditar->isEnabled());
    EXPECT_FALSE(t.btnExcluir->isEnabled());
    EXPECT_TRUE(t.BtnInserir->isEnabled());
    EXPECT_EQ(t.ModeloBancos()->rowCount(), 258);
    EXPECT_EQ(t.cmbCodigoPais->count(), 25);
    // Index 24 is the last of the 25 entries. The phone key test selects the country by this same
    // position, so a change in the list order breaks both.
    EXPECT_EQ(t.cmbCodigoPais->itemText(24).trimmed(), QStringLiteral("+1 ESTADOS UNIDOS"));
    CapturarTela(t, QStringLiteral("TiposPagamentos"));

    QTest::mouseClick(t.BtnInserir, Qt::LeftButton);
    // Stops here on failure, since the rest of the test works on fields of the edit page.
    ASSERT_TRUE(Editando());
    EXPECT_EQ(t.cmbTipoPagamento->currentText(), QStringLiteral("Selecionar"));
    // The entry "Selecionar" is no kind at all, so no panel shows and there is nothing to save
    // yet.
    for (QFrame* p : {t.pnlApelido, t.pnlPIX, t.pnlDadosBanco, t.pnlResponsavel, t.pnlObs})
        EXPECT_FALSE(p->isVisible()) << p->objectName().toStdString();
    EXPECT_FALSE(t.btnSalvar->isEnabled());
    EXPECT_FALSE(t.edtChavePix->isEnabled());

    // One row per kind: which of the three optional panels show, and the label texts expected. The
    // (*) marks a required field, so the same label changes between kinds: the account is required
    // for a transfer but not for PIX.
    struct Caso
    {
        int tipo;
        bool pix, banco, responsavel;
        const char* documento;
        const char* conta;
        const char* obs;
    };
    const Caso casos[] = {
        {TTiposPagto::Pix, true, true, true, "CNPJ/CPF do Responsável da conta (*)", "Conta",
         "Observação (*Essa informação não será apresentada na emissão de Recibos.)"},
        {TTiposPagto::Transferencia, false, true, true, "CNPJ/CPF do Responsável da conta (*)",
         "Conta(*)", "Observação (*Essa informação não será apresentada na emissão de Recibos.)"},
        {TTiposPagto::Outros, false, false, false, "CNPJ/CPF do Responsável da conta", "Conta",
         "Observação (*Essa informação será apresentada na emissão de Recibos.)"},
        {TTiposPagto::Boleto, false, false, false, "CNPJ/CPF do Responsável da conta", "Conta",
         "Observação (*Essa informação não será apresentada na emissão de Recibos.)"},
    };
    // The same screen goes through all the rows without a reset, so each kind must also undo the
    // one before. PIX shows three optional panels, the transfer must then hide the PIX one, and
    // Outros the remaining two.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        t.cmbTipoPagamento->setCurrentIndex(c.tipo);
        EXPECT_TRUE(t.pnlApelido->isVisible());
        EXPECT_TRUE(t.pnlObs->isVisible());
        EXPECT_EQ(t.pnlPIX->isVisible(), c.pix);
        EXPECT_EQ(t.pnlDadosBanco->isVisible(), c.banco);
        EXPECT_EQ(t.pnlResponsavel->isVisible(), c.responsavel);
        // The expected texts are plain char literals with accented letters, so they need decoding
        // as UTF-8 before the comparison.
        EXPECT_EQ(t.lblDoctoResp->text(), QString::fromUtf8(c.documento));
        EXPECT_EQ(t.lblConta->text(), QString::fromUtf8(c.conta));
        EXPECT_EQ(t.lblObs->text(), QString::fromUtf8(c.obs));
        EXPECT_TRUE(t.btnSalvar->isEnabled());
    }
    // Coming back from Boleto, the PIX panels must show again. The country field and its required
    // mark are then checked for the phone key type.
    t.cmbTipoPagamento->setCurrentIndex(TTiposPagto::Pix);
    t.cmbTipoChave->setCurrentIndex(TTiposPagto::Celular);
    EXPECT_EQ(t.lblCodigoPais->text(), QStringLiteral("Código País(*)"));
    EXPECT_TRUE(t.cmbCodigoPais->isEnabled());
    EXPECT_TRUE(t.edtChavePix->isEnabled());
    EXPECT_EQ(t.lblMunicipio->text(), QStringLiteral("Município(*)"));
    CapturarTela(t, QStringLiteral("TiposPagamentosPix"));
    // Returning to the first entry has to take back what a kind had enabled, not just leave the
    // last state standing.
    t.cmbTipoPagamento->setCurrentIndex(0);
    EXPECT_FALSE(t.btnSalvar->isEnabled());
    EXPECT_FALSE(t.pnlPIX->isVisible());

    // Only digits go into the account fields.
    t.cmbTipoPagamento->setCurrentIndex(TTiposPagto::Transferencia);
    Digitar(t.edtConta, QStringLiteral("12a-3"));
    EXPECT_EQ(t.edtConta->text(), QStringLiteral("123"));
}

TEST_F(TfrmTiposPagtoTest, PixCelularEChaveCpfRepetida)
{
    TfrmTiposPagto& t = Abrir();
    // A key of 13 digits is accepted with country index 24, the +1 entry.
    PixCelular(QStringLiteral("Pix EUA"), 24, QStringLiteral("1234567890123"));
    EXPECT_EQ(Dialogos().Textos(), QStringList{QStringLiteral("Informações salvas com sucesso!")});
    EXPECT_FALSE(Editando());
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral("Cadastro de Tipos de Pagamentos (1)"));
    // Read in order: kind 1, key type 2, the dialling code, the country's list index 24, the key,
    // and bank 0. The bank must be stored as 0 and not as NULL, or the joined text would be NULL
    // and the comparison would fail.
    EXPECT_EQ(Coluna(QStringLiteral("Tipo || '|' || TipoChave || '|' || CodigoPais || '|' || Pais "
                                    "|| '|' || ChavePix || '|' || Banco"),
                     QStringLiteral("Pix EUA")),
              QStringLiteral("1|2|+1|24|1234567890123|0"));

    PixCelular(QStringLiteral("Pix Celular"), 0, QStringLiteral("(11) 98765-4321"));
    EXPECT_EQ(Dialogos().Textos(), QStringList{QStringLiteral("Chave pix celular inválida!")});
    // The refusal is shown as information, the page stays open and the focus lands on the key to
    // be corrected.
    EXPECT_EQ(Dialogos().Pedidos().at(0).tipo, TipoDialogo::Informacao);
    EXPECT_TRUE(Editando());
    EXPECT_EQ(QApplication::focusWidget(), t.edtChavePix);
    // Leaves the refused entry unsaved, which the row count at the end of the test confirms.
    QTest::mouseClick(t.btnCancelar, Qt::LeftButton);

    // A CPF key stored with its punctuation collides with the same digits.
    Executar(QStringLiteral("INSERT INTO TiposPagto (Apelido, ChavePix, Tipo, TipoChave, Banco) "
                            "VALUES ('Pix CPF', '529.982.247-25', 1, 3, '0')"));
    // The database assigns the code, and the duplicate message quotes it, so it is read back
    // instead of assumed.
    const QString codigo = Coluna(QStringLiteral("Codigo"), QStringLiteral("Pix CPF"));
    QTest::mouseClick(t.BtnInserir, Qt::LeftButton);
    t.cmbTipoPagamento->setCurrentIndex(TTiposPagto::Pix);
    Digitar(t.edtApelido, QStringLiteral("Outro CPF"));
    t.cmbTipoChave->setCurrentIndex(TTiposPagto::CpfCnpj);
    // The document is filled from the key only while it is empty, so anything left in it has to go
    // first.
    t.edtDoctoResp->clear();
    Digitar(t.edtChavePix, QStringLiteral("52998224725"));
    t.edtNomeResp->setFocus();   // leaving the key fills the empty holder's document
    EXPECT_EQ(t.edtDoctoResp->text(), QStringLiteral("52998224725"));
    Digitar(t.edtNomeResp, QStringLiteral("Ana"));
    Digitar(t.edtMunicipio, QStringLiteral("Campinas"));
    Dialogos().Limpar();
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    // The comparison ignores punctuation: 529.982.247-25 and 52998224725 are the same key. The
    // message names the row that already holds it by code and nickname.
    EXPECT_EQ(Dialogos().Textos(),
              QStringList{QStringLiteral("Chave pix já Cadastrada! para (") + codigo
                          + QStringLiteral(" - Pix CPF) não será possível "
                                           "salvar!")});
    // After a duplicate the focus goes to the nickname, unlike the invalid phone key, which sends
    // it to the key field.
    EXPECT_EQ(QApplication::focusWidget(), t.edtApelido);
    // Two rows: "Pix EUA" saved through the screen and "Pix CPF" inserted by SQL. Neither refused
    // entry was written.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TiposPagto")), 2);
}

TEST_F(TfrmTiposPagtoTest, TransferenciaSemAgenciaEEdicaoMantemOTipo)
{
    TfrmTiposPagto& t = Abrir();
    QTest::mouseClick(t.BtnInserir, Qt::LeftButton);
    t.cmbTipoPagamento->setCurrentIndex(TTiposPagto::Transferencia);
    Digitar(t.edtApelido, QStringLiteral("Conta Itaú"));
    // This index is what TipoConta holds after the save, the closing 1 of the joined text checked
    // below.
    t.cmbTipoConta->setCurrentIndex(1);
    Digitar(t.edtConta, QStringLiteral("12345"));
    Digitar(t.edtDoctoResp, QStringLiteral("11222333000181"));
    // The bank by its code.
    t.cmbBanco->lineEdit()->setFocus();
    t.cmbBanco->lineEdit()->selectAll();
    QTest::keyClicks(t.cmbBanco->lineEdit(), QStringLiteral("341"));
    // Leaving the combo box is what turns the typed code into a bank, so the chosen id is read
    // only after the focus has moved.
    t.edtDV->setFocus();
    // Zero is what the table stores when there is no bank, so a positive id proves that 341 was
    // found. The later queries depend on it.
    ASSERT_GT(t.IdBancoEscolhido(), 0);
    const QString idBanco = QString::number(t.IdBancoEscolhido());
    EXPECT_EQ(Ler(QStringLiteral("SELECT Codigo FROM Bancos WHERE id = ?"), {idBanco}).toString(),
              QStringLiteral("341"));
    // Once resolved, the box shows the bank's name in place of the code that was typed.
    EXPECT_EQ(t.cmbBanco->currentText(),
              Ler(QStringLiteral("SELECT Nome FROM Bancos WHERE id = ?"), {idBanco}).toString());

    // Without branch and without "Sem Agência": required, and the field is named.
    Dialogos().Limpar();
    // Every other required field is filled by now, so the message must name the branch and nothing
    // else.
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(Dialogos().Textos(),
              QStringList{QStringLiteral("Por favor, preencha os campos obrigatórios!\n"
                                         "Falta preencher: Agência.")});
    t.chkSemAge->setFocus();
    QTest::keyClick(t.chkSemAge, Qt::Key_Space);
    // Ticking the box disables the branch and lifts its requirement, so the same form is saved
    // below with nothing else changed.
    EXPECT_FALSE(t.edtAgencia->isEnabled());
    Dialogos().Limpar();
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(Dialogos().Textos(), QStringList{QStringLiteral("Informações salvas com sucesso!")});
    // IFNULL lets a branch stored as NULL or as empty text pass alike. With a bank id of 7, for
    // example, the result would be "|7|1".
    EXPECT_EQ(Coluna(QStringLiteral("IFNULL(Agencia, '') || '|' || Banco || '|' || TipoConta"),
                     QStringLiteral("Conta Itaú")),
              QStringLiteral("|") + idBanco + QStringLiteral("|1"));

    QTest::mouseClick(t.btnEditar, Qt::LeftButton);
    ASSERT_TRUE(Editando());
    // The tick must come back when the record is loaded, or the save below would ask for the
    // branch again.
    EXPECT_TRUE(t.chkSemAge->Checked());
    // The kind is fixed once stored: the combo box shows it but cannot be changed during an edit.
    EXPECT_FALSE(t.cmbTipoPagamento->isEnabled());
    EXPECT_EQ(t.cmbTipoPagamento->currentIndex(), int(TTiposPagto::Transferencia));
    EXPECT_EQ(t.IdBancoEscolhido(), idBanco.toInt());
    EXPECT_TRUE(t.pnlDadosBanco->isVisible());
    Digitar(t.edtObs, QStringLiteral("Depósito identificado"));
    Dialogos().Limpar();
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(Dialogos().Textos(), QStringList{QStringLiteral("Informações salvas com sucesso!")});
    // Still one row, so saving from an edit updates the record and does not insert a second one.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TiposPagto")), 1);
    EXPECT_EQ(Coluna(QStringLiteral("Observacao"), QStringLiteral("Conta Itaú")),
              QStringLiteral("Depósito identificado"));
}

TEST_F(TfrmTiposPagtoTest, ExclusaoEGravacaoRecusadas)
{
    Executar(QStringLiteral("INSERT INTO TiposPagto (Apelido, Tipo, Banco) VALUES ('Boleto', 2, "
                            "'0')"));
    // The fee record below points to the payment type through this code, and that link is what
    // blocks the deletion.
    const QString codigo = Coluna(QStringLiteral("Codigo"), QStringLiteral("Boleto"));
    const int contribuinte = Contribuinte(QStringLiteral("52998224725"), QStringLiteral("Ana"));
    Executar(QStringLiteral("INSERT INTO Honorario (Data, Hora, _Situacao, ContribuinteId, Nome, "
                            "Valor, AnoBase, TipoPagto) VALUES ('2025-01-01', '1899-12-30', 0, "
                            "?, 'Ana', 10, '2024', ?)"),
             {contribuinte, codigo});
    TfrmTiposPagto& t = Abrir();
    EXPECT_TRUE(t.btnExcluir->isEnabled());
    // The answer is queued before the click because the question is asked, and must be answered,
    // while the click is being handled.
    Dialogos().Responder(R::Sim);
    QTest::mouseClick(t.btnExcluir, Qt::LeftButton);
    // The refusal comes after the user has confirmed. It gives the code, the kind in parentheses
    // and then the nickname; both are "Boleto" here.
    EXPECT_EQ(Dialogos().Textos(),
              (QStringList{QStringLiteral("Deseja excluir este tipo de Pagamento?"),
                           QStringLiteral("Tipo de Pagamento Codigo \"") + codigo
                               + QStringLiteral(" - (Boleto) Boleto\"\nnão poderá ser excluído, "
                                                "existe(m) registro(s) de baixa\nvinculado ao "
                                                "mesmo.")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TiposPagto")), 1);

    // A write the database refuses: the cause shown, the page and what was typed kept.
    Executar(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON TiposPagto "
                            "BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END"));
    // The trigger is already in place, so this entry passes the screen's own checks and fails only
    // at the insert.
    QTest::mouseClick(t.BtnInserir, Qt::LeftButton);
    t.cmbTipoPagamento->setCurrentIndex(TTiposPagto::Dinheiro);
    Digitar(t.edtApelido, QStringLiteral("Espécie"));
    Dialogos().Limpar();
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    // Checked with an ASSERT because at(0) on an empty list would abort the whole run instead of
    // failing this test.
    ASSERT_EQ(Dialogos().Textos().size(), 1);
    // Just the opening words and the trigger's own text are checked, which leaves room for
    // whatever the database layer puts between them.
    EXPECT_TRUE(Dialogos().Textos().at(0).startsWith(QStringLiteral("Erro ao salvar as "
                                                                    "informações.\n")));
    EXPECT_TRUE(Dialogos().Textos().at(0).contains(QStringLiteral("gravação recusada")));
    EXPECT_TRUE(Editando());
    EXPECT_EQ(t.edtApelido->text(), QStringLiteral("Espécie"));
    EXPECT_EQ(t.cmbTipoPagamento->currentIndex(), int(TTiposPagto::Dinheiro));

    // Deleting a type without fee records.
    Executar(QStringLiteral("DROP TRIGGER falha"));
    Dialogos().Limpar();
    // Saves the page that the failure left open, without typing anything again, which shows that
    // the kept state is still usable.
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(Dialogos().Textos(), QStringList{QStringLiteral("Informações salvas com sucesso!")});
    // The nickname is searched for in column 2, and a negative result means it was not found. The
    // row has to be chosen explicitly because "Boleto" is listed too, and its deletion would be
    // refused.
    const int linha = t.Modelo()->Procurar(2, QStringLiteral("Espécie"));
    ASSERT_GE(linha, 0);
    t.grdTiposPagtos->setCurrentIndex(t.Modelo()->index(linha, 1));
    Dialogos().Limpar();
    Dialogos().Responder(R::Sim);
    QTest::mouseClick(t.btnExcluir, Qt::LeftButton);
    // Position 0 holds the question. value(1) gives an empty string if the second message is
    // missing, so the test fails without aborting.
    EXPECT_EQ(Dialogos().Textos().value(1), QStringLiteral("Exclusão realizada com sucesso!"));
    EXPECT_EQ(t.lblTitulo->text(), QStringLiteral("Cadastro de Tipos de Pagamentos (1)"));
}

}   // namespace
