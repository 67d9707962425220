// The upkeep screens driven offscreen: the declaration status list with its refresh, hand change
// and printout, the status change dialog, the letters' screen, the prior-year transfer with its
// grouped list, the shared-declaration choice and the pending-items indicator.

#include "AmbientePreparacao.h"
#include "CapturaTela.h"
#include "TDialogosRoteirizados.h"
#include "TRespondedorHttp.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <controls/Ganchos.h>
#include <controls/TelasEmail.h>
#include <controls/VariantePrograma.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TListagemPaginada.h>
#include <network/EmailTransacional.h>
#include <platform/CaminhoArquivo.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/Cp1252.h>
#include <preparation/manutencao/TCartaSituacao.h>
#include <preparation/manutencao/TSelecaoArquivosXml.h>
#include <preparation/manutencao/TTransferenciaValores.h>
#include <preparation/telas/TfrmAtualizarSituacaoDeclaracao.h>
#include <preparation/telas/TfrmIndicadoresDeclaracao.h>
#include <preparation/telas/TfrmMudaStatusDeclaracao.h>
#include <preparation/telas/TfrmSelecionaArquivosXML.h>
#include <preparation/telas/TfrmSituacaoDeclaracaoEmail.h>
#include <preparation/telas/TfrmTransferencia.h>
#include <registry/IConsultaSituacaoRfb.h>
#include <registry/TContribuinte.h>
#include <registry/TModeloGradeContribuintes.h>
#include <registry/telas/TAgrupamentoTela.h>
#include <registry/telas/TListaAgrupadaTela.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPointer>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// Stands in for the status service: it keeps the CPFs it was asked about and hands back whatever
// the test has put in `resposta`. With `resposta` left empty the query still succeeds and simply
// brings no records.
class TConsultaFalsa final : public IConsultaSituacaoRfb
{
public:
    Resultado<std::vector<TRegistroSit_RFB>> SitucaoRFBCpfs(const QStringList& cpfs,
                                                            const QString&) override
    {
        // The list grows from call to call, so comparing it whole checks both who was asked about
        // and that nobody was asked about twice.
        perguntados << cpfs;
        return resposta;
    }
    std::vector<TRegistroSit_RFB> resposta;
    QStringList perguntados;
};

// A file that can't be opened reads as empty, the same as a missing one. The callers compare
// against non-empty text, so either case fails their check.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Holds what the upkeep screens' tests share: the seeded database and index files, the fake status
// service, and helpers to open a screen, click it and read a column back. The scripted dialogs are
// reached through a static object, so SetUp clears them before each test; otherwise texts and
// answers left by one test could show up in the next.
class ManutencaoTelasTest : public AmbientePreparacao
{
protected:
    void SetUp() override
    {
        AmbientePreparacao::SetUp();
        dialogos().Limpar();
        consulta = std::make_shared<TConsultaFalsa>();
        servicos.Instalar<IConsultaSituacaoRfb>(consulta);
    }
    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }

    // Values bind to the `?` marks in order. A failed ASSERT here leaves this helper but not the
    // test that called it, so the test runs on with the failure already recorded; ASSERT is also
    // why the return type must stay void.
    void Sql(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(modulo.Abrir(EConexao::fdcFiscorCfg).Valor());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& v : valores)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // Gives the first column of the first row. A query that fails or finds no row gives "?", which
    // keeps it apart from a column that is empty or NULL and reads as an empty string.
    QString Um(const QString& sql, const QString& cpf)
    {
        QSqlQuery q(modulo.Abrir(EConexao::fdcFiscorCfg).Valor());
        q.prepare(sql);
        q.addBindValue(cpf);
        return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("?");
    }
    // One taxpayer to seed. The trailing values may be left out: `grupo` 0 means no group and is
    // stored as NULL, and an empty `recibo` means a declaration without a transmission receipt.
    struct TDeclarante
    {
        TDeclarante(QString c, QString n, QString r, QString s, int o = 0, int g = 0,
                    QString e = QString())
            : cpf(std::move(c)), nome(std::move(n)), recibo(std::move(r)), status(std::move(s)),
              origem(o), grupo(g), email(std::move(e))
        {}
        QString cpf, nome, recibo, status;
        int origem = 0;
        int grupo = 0;
        QString email;
    };
    // Taxpayers with a declaration of 2025 in the index (the receipt as transmitted) and, for
    // `anterior`, one of 2024 too.
    void Semear(const QList<TDeclarante>& lista, bool anterior = false)
    {
        // The group has to exist before taxpayers point to it by id 1; OR IGNORE leaves a
        // conflicting row as it is instead of failing.
        Sql(QStringLiteral(
            "INSERT OR IGNORE INTO Grupo (GrupoId, Descricao) VALUES (1, 'Família Silva')"));
        QStringList anos{QStringLiteral("2025")};
        if (anterior)
            anos << QStringLiteral("2024");
        for (const QString& ano : anos) {
            QByteArray indice = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes>";
            for (const TDeclarante& d : lista) {
                const QString xml = EscreverDeclaracao(ano, d.cpf, "<bens/>");
                // The index holds the CPF with punctuation while the database keeps the bare
                // digits: 12345678901 becomes 123.456.789-01. The cuts at 3, 6 and 9 rely on
                // exactly 11 digits.
                const QString pontuado = d.cpf.left(3) + u'.' + d.cpf.mid(3, 3) + u'.'
                                         + d.cpf.mid(6, 3) + u'-' + d.cpf.right(2);
                indice += "<item cpf=\"" + pontuado.toUtf8() + "\" nome=\"" + d.nome.toUtf8()
                          + "\" numReciboTransmitido=\"" + d.recibo.toUtf8()
                          + "\" declaracaoRetificadora=\"0\"/>";
                // The database row is made in the 2025 pass alone. With `anterior` the loop also
                // runs for 2024, and without this test each taxpayer would be inserted twice and
                // would point to the older XML.
                if (ano == u"2025") {
                    InserirContribuinte(d.cpf, d.nome);
                    // The values must follow the order of the `?` marks, with the CPF last for the
                    // WHERE. An empty QVariant binds as NULL, which is how group 0 becomes "no
                    // group".
                    Sql(QStringLiteral(
                            "UPDATE Contribuinte SET StatusReceita = ?, StatusRfbOrigem = ?, "
                            "AnoDeclaracao = '2025', NomeArquivoXML = ?, GrupoId = ?, Email = ?, "
                            "NumRecibo = ? WHERE Cpf = ?"),
                        {d.status, d.origem, xml, d.grupo ? QVariant(d.grupo) : QVariant(),
                         d.email, d.recibo, d.cpf});
                }
            }
            indice += "</declaracoes>";
            // Each year gets its own index, written once all its items are joined: IRPF2025 and,
            // with `anterior`, IRPF2024.
            raiz.CriarArquivo(
                QStringLiteral("ProgramasRFB/IRPF%1/aplicacao/dados/iddeclaracoes.xml").arg(ano),
                indice);
        }
    }
    // The screen has no parent and comes back as a raw pointer, so the tests hold it in a
    // QPointer, which turns null should the screen be destroyed. The fixed size keeps the captures
    // alike, and processEvents lets work queued by show() run before the test looks.
    template <typename T>
    T* Abrir()
    {
        auto* t = new T(ex);
        t->resize(1366, 700);
        t->show();
        QCoreApplication::processEvents();
        return t;
    }
    // Gives the row in the model, not the position in the view, or -1 when the CPF isn't listed.
    // The tests look it up again after a refresh rather than keep the number.
    static int Linha(const TModeloGradeContribuintes& m, const QString& cpf)
    {
        for (int i = 0; i < m.Quantidade(); ++i)
            if (m.Cpf(i).trimmed() == cpf)
                return i;
        return -1;
    }
    static void Clicar(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // A radio button takes the click on its mark.
    static void Clicar(QRadioButton* r)
    {
        // Without a position QTest clicks the centre, which on a wide button can lie past the
        // label, where QRadioButton doesn't react. Six pixels in and halfway down lands on the
        // mark. This overload is chosen by the pointer's static type, so a radio button passed as
        // QWidget* would miss it.
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
    }
    static QAction* Acao(QMenu* menu, const QString& nome)
    {
        return menu->findChild<QAction*>(nome) ? menu->findChild<QAction*>(nome) : [&] {
            for (QAction* a : menu->actions())
                if (a->objectName() == nome)
                    return a;
            return static_cast<QAction*>(nullptr);
        }();
    }

    std::shared_ptr<TConsultaFalsa> consulta;
};

// The receipt of seeded declarations that count as transmitted. The status list goes by the
// receipt and not by the status text, as the first test shows with CPF_B.
const QString RECIBO = QStringLiteral("1234567890");

}   // namespace

TEST_F(ManutencaoTelasTest, SituacaoListaTransmitidasEAtualizarNaoRetrocede)
{
    // Three cases: Ana has a receipt and origin 1, Beto has the status "Transmitida" but no
    // receipt, and Caio has a receipt and a later status. Beto must stay off the list, which makes
    // the title's count 2.
    Semear({{CPF_A, QStringLiteral("Ana Souza"), RECIBO, QStringLiteral("Em análise"), 1, 1},
            {CPF_B, QStringLiteral("Beto Lima"), QString(), QStringLiteral("Transmitida")},
            {CPF_C, QStringLiteral("Caio Reis"), RECIBO, QStringLiteral("Processadas")}});
    // Set before the screen opens, since the letter icon is checked on the first load, without a
    // refresh.
    Sql(QStringLiteral("UPDATE Contribuinte SET StatusEnvioCarta = 'Enviada' WHERE Cpf = ?"),
        {CPF_C});
    QPointer<TfrmAtualizarSituacaoDeclaracao> t = Abrir<TfrmAtualizarSituacaoDeclaracao>();
    int sincronias = 0;
    // Replaces the sync step with a counter, so the test can tell that one refresh syncs exactly
    // once.
    t->FSincronizar = [&] { ++sincronias; };
    TModeloGradeContribuintes& m = *t->Modelo();
    EXPECT_EQ(t->lblTituloContribuintes->text(), QStringLiteral("Contribuintes ( 2 )"));
    EXPECT_EQ(Linha(m, CPF_B), -1);
    ASSERT_GE(Linha(m, CPF_A), 0);
    EXPECT_GE(m.Icone(Linha(m, CPF_A), TfrmAtualizarSituacaoDeclaracao::COL_PORTAL), 0);
    EXPECT_EQ(m.Icone(Linha(m, CPF_C), 6), TModeloGradeContribuintes::IMAGEM_CARTA_ENVIADA);
    // Right after opening, the change button is off; the next test shows it come on once a search
    // has made a taxpayer the current row.
    EXPECT_FALSE(t->btnModificarSituacao->isEnabled());
    CapturarTela(*t, QStringLiteral("SituacaoDeclaracaoRfb"));

    // A lower level from the service keeps the status; the portal mark goes.
    consulta->resposta.push_back({QString(), CPF_A, QStringLiteral("2025"),
                                  QStringLiteral("Em Processamento"), QString(), QString()});
    Clicar(t->btnAtualizar);
    // Caio is on the list too, but at "Processadas" he isn't asked about; Ana, at "Em análise",
    // is.
    EXPECT_EQ(consulta->perguntados, QStringList{CPF_A});
    EXPECT_EQ(Um(QStringLiteral("SELECT StatusReceita FROM Contribuinte WHERE Cpf = ?"), CPF_A),
              QStringLiteral("Em análise"));
    // The row is looked up again because the refresh may have rebuilt the list. -1 means the cell
    // has no icon: the mark goes even though the answer didn't change the status.
    EXPECT_EQ(m.Icone(Linha(m, CPF_A), TfrmAtualizarSituacaoDeclaracao::COL_PORTAL), -1);
    EXPECT_EQ(sincronias, 1);
    EXPECT_TRUE(
        t->lblUltimaAtualizaco->text().startsWith(QStringLiteral("Última atualização em: ")));
    t->close();
}

// One screen goes through all the steps in turn, so each starts from the filter, current row and
// model the one before left. The recorded dialogs are cleared between steps so that the counts and
// texts refer to the latest click.
TEST_F(ManutencaoTelasTest, SituacaoImprimeAbreEAlteraPeloDialogo)
{
    Semear({{CPF_A, QStringLiteral("Ana Souza"), RECIBO, QStringLiteral("Transmitida")},
            {CPF_C, QStringLiteral("Caio Reis"), RECIBO, QStringLiteral("Em análise"), 0, 1}});
    QPointer<TfrmAtualizarSituacaoDeclaracao> t = Abrir<TfrmAtualizarSituacaoDeclaracao>();
    TModeloGradeContribuintes& m = *t->Modelo();

    Clicar(t->btnImprimirPDF);
    // The count is asserted before at(0) is read, as an empty list would end the run there instead
    // of failing the test.
    ASSERT_EQ(dialogos().Abertos().size(), 1);
    const QFileInfo pdf(dialogos().Abertos().at(0));
    EXPECT_TRUE(pdf.fileName().startsWith(QStringLiteral("SITUACAO_RFB_")));
    EXPECT_TRUE(pdf.fileName().endsWith(QStringLiteral(".PDF")));
    EXPECT_TRUE(pdf.isFile());

    // The printed list: one job on the default printer, then "Fim da Impressão."; where no
    // printer exists it goes to a PDF, which opens.
    dialogos().Limpar();
    QStringList trabalhos;
    // This printer runs the screen's real drawing into a PDF, so an error while drawing reaches
    // the screen as a failure. The result has three outcomes: true for printed, false for no
    // printer, and Falha for a job that went wrong.
    servicos.Instalar(std::make_shared<TImpressoraListagens>(TImpressoraListagens{
        [&](const QString& nome, const TDesenhoPaginas& desenhar) -> Resultado<bool> {
            trabalhos << nome;
            QPdfWriter impresso(raiz.Em(QStringLiteral("impresso.pdf")));
            const ResultadoSimples r = desenhar(impresso);
            return r ? Resultado<bool>(true) : Resultado<bool>::Falha(r.Erro());
        }}));
    Clicar(t->btnImprimirListagem);
    EXPECT_EQ(trabalhos.size(), 1);
    EXPECT_TRUE(dialogos().Abertos().isEmpty());
    EXPECT_EQ(dialogos().Textos(), QStringList{QStringLiteral("Fim da Impressão.")});
    // Answers false without drawing anything: a success that says there is no printer. The screen
    // must then produce the file itself, which is why one opened document is expected below, where
    // the printed job had none.
    servicos.Instalar(std::make_shared<TImpressoraListagens>(TImpressoraListagens{
        [](const QString&, const TDesenhoPaginas&) -> Resultado<bool> { return false; }}));
    dialogos().Limpar();
    Clicar(t->btnImprimirListagem);
    ASSERT_EQ(dialogos().Abertos().size(), 1);
    EXPECT_TRUE(QFileInfo(dialogos().Abertos().at(0)).isFile());
    EXPECT_EQ(dialogos().Textos(), QStringList{QStringLiteral("Fim da Impressão.")});
    dialogos().Limpar();

    // In the grouped view the rows still act: the id is read through the model.
    t->cbxFiltroGrupos->setCurrentIndex(1);
    // Changing the index in code doesn't emit `activated`, which Qt keeps for a choice made by the
    // user, so the test emits it by hand.
    emit t->cbxFiltroGrupos->activated(1);
    ASSERT_TRUE(t->Lista()->Agrupado());
    // The text arrives as one letter and then in full, as typing would bring it, because the first
    // character decides which column is searched.
    t->edtPesquisar->setText(QStringLiteral("A"));
    t->edtPesquisar->setText(QStringLiteral("Ana"));
    ASSERT_EQ(t->grdContribuinte->currentIndex().data().toString(), QStringLiteral("Ana Souza"));
    EXPECT_TRUE(t->btnModificarSituacao->isEnabled());
    // Plays the user inside the modal window. The script and the Yes below are queued before the
    // click, because the click runs the whole exchange before it returns. The cast isn't checked,
    // so the next window opened has to be the status dialog.
    dialogos().ResponderJanela([](QDialog* janela) {
        auto* d = static_cast<TfrmMudaStatusDeclaracao*>(janela);
        d->show();
        EXPECT_FALSE(d->btnOk->isEnabled());   // the current level
        // Item 4 is the level saved as "Retificada", which the query after the click confirms.
        Clicar(d->Item(4));
        EXPECT_TRUE(d->btnOk->isEnabled());
        CapturarTela(*d, QStringLiteral("AlterarSituacaoDeclaracao"));
        Clicar(d->btnOk);
        // The script's return value stands for the window's own result, so handing back result()
        // lets the screen see the OK that was really clicked.
        return d->result();
    });
    dialogos().Responder(RespostaDialogo::Sim);
    Clicar(t->btnModificarSituacao);
    EXPECT_EQ(dialogos().TitulosJanelas(),
              QStringList{QStringLiteral("Alterar a Situação da Declaração")});
    EXPECT_EQ(Um(QStringLiteral("SELECT StatusReceita FROM Contribuinte WHERE Cpf = ?"), CPF_A),
              QStringLiteral("Retificada"));

    // A row whose id cell is empty does nothing.
    t->cbxFiltroGrupos->setCurrentIndex(0);
    emit t->cbxFiltroGrupos->activated(0);
    const int linha = Linha(m, CPF_C);
    // The id is emptied in the model alone, after the list is back to ungrouped; the search below
    // still finds the row by name and makes it current.
    m.DefinirTexto(linha, TfrmAtualizarSituacaoDeclaracao::COL_ID, QString());
    t->edtPesquisar->setText(QStringLiteral("C"));
    t->edtPesquisar->setText(QStringLiteral("Caio"));
    ASSERT_EQ(t->grdContribuinte->currentIndex().data().toString(), QStringLiteral("Caio Reis"));
    dialogos().Limpar();
    // The handler is called directly instead of through the button, so its own check on the id is
    // what gets tested, whatever state the button is in.
    t->btnModificarSituacaoClick();
    EXPECT_TRUE(dialogos().TitulosJanelas().isEmpty());

    // The refund page is a machine setting.
    EXPECT_TRUE(t->btnConsultarReceita->isEnabled());
    Clicar(t->btnConsultarReceita);
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("Endereço não configurado neste computador.")});

    // A program that shows the query page itself gets the row's CPF and birth date.
    QStringList pedidos;
    // Installed while the screen is already open: the next click must look the service up afresh,
    // not keep what it found when the screen was built.
    servicos.Instalar(std::make_shared<TConsultaSituacaoNoPrograma>(
        TConsultaSituacaoNoPrograma{[&](QWidget*, const QString& cpf, const QString& data) {
            pedidos << cpf + u'|' + data;
        }}));
    Clicar(t->btnConsultarReceita);
    // The expected text is built from the current model row, so -1 has to be ruled out before the
    // cells are read.
    const int atual = t->Lista()->LinhaAtual();
    ASSERT_GE(atual, 0);
    EXPECT_EQ(pedidos,
              QStringList{m.Texto(atual, TfrmAtualizarSituacaoDeclaracao::COL_CPF) + u'|'
                          + m.Texto(atual, TfrmAtualizarSituacaoDeclaracao::COL_DATA_NASCIMENTO)});
    // The request is "CPF|birth date", so its first 11 characters are the CPF. This ties the
    // request to Caio, whereas the check above only compares it with whatever row is current.
    EXPECT_EQ(pedidos.first().left(11), CPF_C);
    t->close();
}

TEST_F(ManutencaoTelasTest, DialogoDeSituacaoSoAvancaComPortal)
{
    struct TCaso
    {
        const char* nome;
        bool portal;
        int nivel;
        // The items that must turn OK on. From level 3 with the portal these are the later ones, 4
        // to 8; without it, all but 3 itself.
        QList<int> habilitados;
    };
    const QList<TCaso> casos{
        {"portal no nivel 3", true, 3, {4, 5, 6, 7, 8}},
        {"sem portal", false, 3, {0, 1, 2, 4, 5, 6, 7, 8}},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmMudaStatusDeclaracao d(ex);
        d.FIntegrado = [&](const QString&) { return c.portal; };
        // SelecionarNivel marks the item, while `iNivelAtual` holds the level the choice is
        // measured against; the two are set separately and must agree at the start.
        d.SelecionarNivel(c.nivel);
        d.iNivelAtual = c.nivel;
        d.show();
        // isVisible() is true only when the parents are visible as well, so this check has to come
        // after show().
        EXPECT_EQ(d.pnlInfoIntegracao->isVisible(), c.portal);
        for (int i = 0; i < 9; ++i) {
            // The nine clicks go to the same dialog, so OK must also go off again. Without the
            // portal it is on for 0, 1 and 2, off at 3 and on from 4; with the portal it stays off
            // until 4.
            Clicar(d.Item(i));
            EXPECT_EQ(d.btnOk->isEnabled(), c.habilitados.contains(i)) << i;
        }
        d.close();
        // Closing without OK must leave the dialog unconfirmed, even though the last click, on
        // item 8, had enabled the button.
        EXPECT_FALSE(d.lConfirma);
    }
    // Confirming a move forward ends the portal sync first.
    QStringList passos;
    TfrmMudaStatusDeclaracao d(ex);
    d.FIntegrado = [](const QString&) { return true; };
    d.FEncerrarIntegracao = [&](const QString& cpf) { passos << cpf; };
    // The CPF handed to FEncerrarIntegracao comes from this field, as `passos` shows after the
    // click.
    d.edCpf->setText(CPF_A);
    d.SelecionarNivel(9);   // "Creditada" has no item: the last one shows
    EXPECT_TRUE(d.Item(8)->isChecked());
    // Puts the dialog back to level 3 after the check with 9, so that item 5 counts as a move
    // forward.
    d.SelecionarNivel(3);
    d.iNivelAtual = 3;
    d.show();
    Clicar(d.Item(5));
    dialogos().Responder(RespostaDialogo::Sim);
    Clicar(d.btnOk);
    EXPECT_EQ(passos, QStringList{CPF_A});
    EXPECT_TRUE(d.lConfirma);
    // `FTag` carries the chosen level out to the caller, here item 5; it means something only
    // together with `lConfirma`.
    EXPECT_EQ(d.FTag, 5);
    ASSERT_EQ(dialogos().Pedidos().size(), 1);
    EXPECT_EQ(
        dialogos().Pedidos()[0].texto,
        QStringLiteral("Esta declaração está sincronizada com o Status do Portal\r"
                       "Fiscor, ao alterar o sincronismo será interrompido.\rDeseja continuar?"));
}

TEST_F(ManutencaoTelasTest, CartasMarcadasAgrupadasPelaApiDeEmail)
{
    // Ana belongs to group 1 and Caio to none, so the grouped list must reach marked taxpayers
    // both inside and outside a group.
    Semear({{CPF_A, QStringLiteral("Ana Souza"), RECIBO, QStringLiteral("Transmitida"), 0, 1,
             QStringLiteral("ana@x.com.br")},
            {CPF_C, QStringLiteral("Caio Reis"), RECIBO, QStringLiteral("Transmitida"), 0, 0,
             QStringLiteral("caio@x.com.br")}});
    TRespondedorHttp api;
    // Points the e-mail service's address at the local responder, so the letters go through the
    // real request code without leaving the machine.
    ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Endereco"),
                                  api.Endereco());
    // The provider's key and secret that the installation sets.
    ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Chave"),
                                  QStringLiteral("chave-de-teste"));
    ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Segredo"),
                                  QStringLiteral("segredo-de-teste"));
    ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("RemetenteSemResposta"),
                                  QStringLiteral("naoresponda@exemplo.com.br"));
    api.Responder(QStringLiteral("/api/send_mail/"), {500, "falhou", {}, false});
    TfrmSituacaoDeclaracaoEmail t(ex);
    t.resize(1000, 600);
    t.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(t.edAssunto->text(), QStringLiteral("Situação da Declaração do IRPF 2025"));
    CapturarTela(t, QStringLiteral("EnvioCartaSituacao"));
    t.cbxFiltroGrupos->setCurrentIndex(1);
    emit t.cbxFiltroGrupos->activated(1);
    ASSERT_TRUE(t.Lista()->Agrupado());
    t.MarcarTodos(true);
    EXPECT_TRUE(t.grdContribuinte->isExpanded(t.grdContribuinte->model()->index(0, 0)));

    // The provider refuses: nothing is recorded and both are named.
    Clicar(t.btnPlanilhaEmail);
    // Two requests although the first was refused: a refusal concerns one letter and the rest are
    // still tried, unlike the timeout in the office account's test.
    EXPECT_EQ(api.Pedidos().size(), 2);
    ASSERT_EQ(dialogos().Textos().size(), 1);
    EXPECT_TRUE(dialogos().Textos()[0].startsWith(
        QStringLiteral("Nenhum e-mail foi enviado.\rNão enviado(s): ")));
    EXPECT_TRUE(dialogos().Textos()[0].contains(QStringLiteral("O serviço de e-mail recusou")));
    EXPECT_TRUE(dialogos().Textos()[0].contains(QStringLiteral("Caio Reis")));
    // COALESCE turns NULL into an empty string, so "nothing recorded" has one form, and a missing
    // row would still show up as "?".
    EXPECT_EQ(Um(QStringLiteral("SELECT COALESCE(StatusEnvioCarta, '') FROM Contribuinte "
                                "WHERE Cpf = ?"),
                 CPF_C),
              QString());

    // Taken: both recorded.
    api.Responder(QStringLiteral("/api/send_mail/"), {200, "aceito", {}, false});
    dialogos().Limpar();
    // Nothing is marked again: the marks outlive the refused attempt, so a second click tries the
    // same taxpayers.
    Clicar(t.btnPlanilhaEmail);
    EXPECT_EQ(dialogos().Textos(), QStringList{QStringLiteral("E-mail(s) enviado(s).")});
    for (const QString& cpf : {CPF_A, CPF_C})
        EXPECT_EQ(
            Um(QStringLiteral("SELECT StatusEnvioCarta FROM Contribuinte WHERE Cpf = ?"), cpf),
            QStringLiteral("Enviada"));
    EXPECT_FALSE(t.pnlImpressao->isVisible());

    // The template's editor and the sender account come from the program; without them, the
    // notice.
    dialogos().Limpar();
    Clicar(t.btnEditar);
    Clicar(t.btnConfig);
    EXPECT_EQ(dialogos().Textos(), (QStringList{ServicoNaoInstalado(NomeEditorEmail()),
                                                ServicoNaoInstalado(NomeConfiguracaoEmail())}));
    QStringList abertos;
    // The functions go by position: first the template editor, which gets the file, then the
    // account settings. The last is the sender picker used by the next test. As above, the screen
    // is already open when the service arrives.
    servicos.Instalar(std::make_shared<TTelasEmail>(
        TTelasEmail{[&](const QString& arquivo, QWidget*) { abertos << arquivo; },
                    [&](QWidget*) { abertos << QStringLiteral("conta"); },
                    {},
                    {}}));
    Clicar(t.btnEditar);
    Clicar(t.btnConfig);
    EXPECT_EQ(abertos, (QStringList{TCartaSituacao::ArquivoModelo(), QStringLiteral("conta")}));
}

// A sender of the office's own account: each letter answers in turn from `respostas` ("" sent,
// "bloquear" waits until interrupted), off the screen's thread.
class TRemetenteFalso final : public IRemessaEmail
{
public:
    ResultadoSimples Enviar(const QString&, const QString&, const QString& destinatario,
                            const QStringList& anexos) override
    {
        // The call number picks the answer, and calls past the end of the list succeed. With {"",
        // timeout} call 0 is sent, call 1 fails, and a call 2 would be sent.
        const int i = chamadas++;
        destinatarios << destinatario;
        anexosRecebidos = anexos;
        // Starts true and stays so only while each call comes from another thread; a single call
        // on the screen's thread turns it false for good. With no calls it is true as well, so it
        // has to be read together with `chamadas`.
        foraDaTela = foraDaTela && QThread::currentThread() != qApp->thread();
        const QString resposta = i < respostas.size() ? respostas[i] : QString();
        if (resposta == u"bloquear") {
            // At most 500 waits of 10 ms, about 5 seconds, so a screen that doesn't interrupt
            // makes the test fail instead of hanging.
            for (int espera = 0; espera < 500 && !interrompido; ++espera)
                QThread::msleep(10);
            return ResultadoSimples::Falha(QStringLiteral("O envio foi interrompido."));
        }
        if (!resposta.isEmpty())
            return ResultadoSimples::Falha(resposta);
        return {};
    }
    void Interromper() override { interrompido = true; }

    QStringList respostas;
    // These three are atomic because the sending thread and the screen's thread both touch them.
    // The two lists below are not, so the test reads them only after the click has returned.
    std::atomic_int chamadas = 0;
    std::atomic_bool interrompido = false;
    std::atomic_bool foraDaTela = true;
    QStringList destinatarios;
    QStringList anexosRecebidos;
};

TEST_F(ManutencaoTelasTest, CartasPelaContaDoEscritorioParamNoTempoEsgotado)
{
    Semear({{CPF_A, QStringLiteral("Ana Souza"), RECIBO, QStringLiteral("Transmitida"), 0, 0,
             QStringLiteral("ana@x.com.br")},
            {CPF_B, QStringLiteral("Bruno Lima"), RECIBO, QStringLiteral("Transmitida"), 0, 0,
             QStringLiteral("bruno@x.com.br")},
            {CPF_C, QStringLiteral("Caio Reis"), RECIBO, QStringLiteral("Transmitida"), 0, 0,
             QStringLiteral("caio@x.com.br")}});
    // The letters attach this logo, and the attachment check further down expects its path.
    raiz.CriarArquivo(QStringLiteral("Modelos/logo_email.jpg"), "\xFF\xD8 jpeg");
    TRespondedorHttp api;
    ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Endereco"),
                                  api.Endereco());
    // The provider's key and secret that the installation sets.
    ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Chave"),
                                  QStringLiteral("chave-de-teste"));
    ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Segredo"),
                                  QStringLiteral("segredo-de-teste"));
    // The e-mail service is fully set up and would accept the letters. An empty request list later
    // therefore means that the office account was really chosen, not that the service was
    // unavailable.
    api.Responder(QStringLiteral("/api/send_mail/"), {200, "aceito", {}, false});
    std::shared_ptr<TRemetenteFalso> remetente;
    bool cancelar = true;
    QList<int> limites;
    // Only the picker is supplied. It answers {true, nullptr} for a cancelled choice and {false,
    // sender} otherwise; as `cancelar` and `remetente` are captured by reference, later steps
    // change its answer without installing it again.
    servicos.Instalar(std::make_shared<TTelasEmail>(TTelasEmail{
        {}, {}, {}, [&](QWidget*, int limite) {
            limites << limite;
            return cancelar ? TRemessaEmail{true, nullptr} : TRemessaEmail{false, remetente};
        }}));
    auto enviada = [&](const QString& cpf) {
        return Um(QStringLiteral("SELECT COALESCE(StatusEnvioCarta, '') FROM Contribuinte "
                                 "WHERE Cpf = ?"),
                  cpf)
               == u"Enviada";
    };

    // The account picker cancelled: nothing is sent.
    QPointer<TfrmSituacaoDeclaracaoEmail> t(new TfrmSituacaoDeclaracaoEmail(ex));
    t->show();
    QCoreApplication::processEvents();
    t->MarcarTodos(true);
    Clicar(t->btnPlanilhaEmail);
    EXPECT_EQ(limites, QList<int>{TfrmSituacaoDeclaracaoEmail::TEMPO_LIMITE});
    // Pins the constant itself, since the check above would pass with any value.
    EXPECT_EQ(limites.first(), 12);
    EXPECT_TRUE(dialogos().Textos().isEmpty());
    EXPECT_FALSE(t->pnlImpressao->isVisible());

    // The second letter runs out of time: the third is never tried, the screen says so and
    // closes; only the first is recorded, nothing goes to the e-mail service.
    cancelar = false;
    remetente = std::make_shared<TRemetenteFalso>();
    // The failure carries nothing but its text, so this exact message is what sets a timeout apart
    // from an ordinary refusal and stops the remaining letters.
    remetente->respostas = {QString(), MensagemTempoEsgotadoEmail()};
    Clicar(t->btnPlanilhaEmail);
    EXPECT_EQ(remetente->chamadas, 2);
    EXPECT_TRUE(remetente->foraDaTela);
    // The recipient goes out as "name <address>", not as the bare address.
    EXPECT_EQ(remetente->destinatarios.first(), QStringLiteral("Ana Souza <ana@x.com.br>"));
    EXPECT_EQ(remetente->anexosRecebidos, QStringList{TCartaSituacao::ArquivoLogo()});
    EXPECT_EQ(dialogos().Textos(), QStringList{MensagemTempoEsgotadoEmail()});
    EXPECT_TRUE(api.Pedidos().isEmpty());
    EXPECT_TRUE(enviada(CPF_A));
    EXPECT_FALSE(enviada(CPF_B));
    EXPECT_FALSE(enviada(CPF_C));
    EXPECT_FALSE(t->isVisible());
    // The log's name carries today's date and its bytes go through DecodificarLog before the
    // search. The expected entry names Bruno, whose letter timed out.
    QFile log(ex.Pasta() + QStringLiteral("/Log/FSC")
              + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
              + QStringLiteral(".log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(DecodificarLog(log.readAll())
                    .contains(CPF_B + QStringLiteral(" - ") + MensagemTempoEsgotadoEmail()));
    // The test owns the screen, and closing has only hidden it. If it had already been destroyed
    // the QPointer would give null, and deleting null does nothing.
    delete t.data();

    // Closing the screen while a letter is under way ends it first, then the screen closes
    // without a message.
    dialogos().Limpar();
    remetente = std::make_shared<TRemetenteFalso>();
    remetente->respostas = {QStringLiteral("bloquear")};
    t = new TfrmSituacaoDeclaracaoEmail(ex);
    t->show();
    QCoreApplication::processEvents();
    t->MarcarTodos(true);
    // The timer fires while the click below is still running, so this works only if the screen
    // keeps handling events during the sending. Using the screen as context drops the timer should
    // the screen be destroyed first.
    QTimer::singleShot(100, t.data(), [&] { t->close(); });
    Clicar(t->btnPlanilhaEmail);
    EXPECT_TRUE(remetente->interrompido);
    // Three taxpayers are marked, but the interrupted letter must be the last one tried.
    EXPECT_EQ(remetente->chamadas, 1);
    EXPECT_TRUE(dialogos().Textos().isEmpty());
    EXPECT_FALSE(t->isVisible());
    delete t.data();
}

TEST_F(ManutencaoTelasTest, TransferenciaSemProgramaAnteriorNadaInicia)
{
    // Seeded without `anterior`, so there is no 2024 index to transfer from and the screen must
    // give its notice on opening.
    Semear({{CPF_A, QStringLiteral("Ana Souza"), RECIBO, QStringLiteral("Transmitida")}});
    QPointer<TfrmTransferencia> t = Abrir<TfrmTransferencia>();
    EXPECT_EQ(dialogos().Textos(),
              QStringList{TTransferenciaValores(ex).MensagemSemProgramaAnterior()});
    EXPECT_FALSE(t->grdContribuinte->isEnabled());
    EXPECT_FALSE(t->rbBens->isEnabled());
    // Marking is called directly, past the disabled grid, to check that it can't bring the
    // transfer button back on.
    t->MarcarTodos(true);
    EXPECT_FALSE(t->btnTransferirPad->isEnabled());
    t->close();
}

TEST_F(ManutencaoTelasTest, TransferenciaAgrupadaMarcaTodosPesquisaETransfere)
{
    Semear({{CPF_A, QStringLiteral("Ana Souza"), RECIBO, QString(), 0, 1},
            {CPF_B, QStringLiteral("Mário Lima"), RECIBO, QString(), 0, 1},
            {CPF_C, QStringLiteral("Caio Reis"), RECIBO, QString()}},
           true);
    QPointer<TfrmTransferencia> t = Abrir<TfrmTransferencia>();
    EXPECT_TRUE(dialogos().Textos().isEmpty());
    EXPECT_EQ(t->lblTitulo->text(), QStringLiteral("Contribuintes ( 3 )"));
    EXPECT_FALSE(t->btnTransferirPad->isEnabled());
    QStringList integridade;
    // Swapped in after opening: this object notes each CPF that reaches the integrity step and
    // reports success, so the list shows who was transferred.
    t->FTransferencia = std::make_unique<TTransferenciaValores>(
        ex, QString(), [&](const QString& cpf, const QString&) {
            integridade << cpf;
            return ResultadoSimples();
        });

    t->cbxFiltroGrupos->setCurrentIndex(1);
    emit t->cbxFiltroGrupos->activated(1);
    ASSERT_TRUE(t->Lista()->Agrupado());
    QTreeView* g = t->grdContribuinte;
    EXPECT_FALSE(g->isExpanded(g->model()->index(0, 0)));
    t->MarcarTodos(true);
    // The top-level rows of the grouped tree are the headings, and marking all must open each of
    // them; the loop after this one goes through the model's own rows for the marks.
    for (int i = 0; i < g->model()->rowCount(); ++i)
        EXPECT_TRUE(g->isExpanded(g->model()->index(i, 0)));
    for (int i = 0; i < t->Modelo()->Quantidade(); ++i)
        EXPECT_TRUE(t->Modelo()->Linha(i).Marcado);
    EXPECT_TRUE(t->btnTransferirPad->isEnabled());
    CapturarTela(*t, QStringLiteral("TransferenciaValores"));

    // The first character picks the column: a digit the CPF, a letter the name (grouped: +1).
    t->edtPesquisar->setText(QStringLiteral("5"));
    EXPECT_EQ(g->currentIndex().column(), TfrmTransferencia::COL_CPF + 1);
    t->edtPesquisar->setText(QStringLiteral("5299"));
    EXPECT_EQ(g->currentIndex().data().toString(), CPF_B);
    // Going from digits to a letter must move the search from the CPF column back to the name
    // column.
    t->edtPesquisar->setText(QStringLiteral("M"));
    EXPECT_EQ(g->currentIndex().column(), TfrmTransferencia::COL_NOME + 1);
    EXPECT_EQ(g->currentIndex().data().toString(), QStringLiteral("Mário Lima"));

    dialogos().Responder(RespostaDialogo::Sim);
    Clicar(t->btnTransferirPad);
    // Every taxpayer once, no heading row.
    integridade.sort();
    QStringList esperado{CPF_A, CPF_B, CPF_C};
    esperado.sort();
    EXPECT_EQ(integridade, esperado);
    EXPECT_EQ(dialogos().Textos().last(),
              QStringLiteral("Fim da transferência de valores dos bens."));
    EXPECT_TRUE(t->btnTransferirPad->isEnabled());

    // A failure names the taxpayer and leaves the button on.
    t->FTransferencia = std::make_unique<TTransferenciaValores>(
        ex, raiz.CriarArquivo(QStringLiteral("bloqueio"), "x") + QStringLiteral("/x"));
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Sim);
    Clicar(t->btnTransferirPad);
    // The confirmation question is recorded too, so it is text 0 and the failure is text 1.
    ASSERT_EQ(dialogos().Textos().size(), 2);
    EXPECT_TRUE(dialogos().Textos()[1].startsWith(
        QStringLiteral("Não foi possível transferir os valores de ")));
    EXPECT_TRUE(t->btnTransferirPad->isEnabled());
    // No: nothing runs, the button comes back.
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Nao);
    integridade.clear();
    Clicar(t->btnTransferirPad);
    EXPECT_TRUE(integridade.isEmpty());
    EXPECT_TRUE(t->btnTransferirPad->isEnabled());
    t->close();
}

TEST_F(ManutencaoTelasTest, SelecaoDeArquivosGravaOsDesmarcadosESincroniza)
{
    const QString servidor = raiz.CriarPasta(QStringLiteral("Servidor"));
    const QString local = raiz.CriarPasta(QStringLiteral("Local"));
    QByteArray lista;
    for (const QString& cpf : {CPF_A, CPF_B, CPF_C}) {
        const QString rel = QStringLiteral("%1/%2-0000000000.xml").arg(cpf, cpf);
        QFile l(raiz.CriarArquivo(QStringLiteral("Local/") + rel, "<a/>"));
        QFile s(raiz.CriarArquivo(QStringLiteral("Servidor/") + rel, "<b/>"));
        // setFileTime needs an open file, and ReadWrite opens it without cutting its content.
        ASSERT_TRUE(l.open(QIODevice::ReadWrite) && s.open(QIODevice::ReadWrite));
        const QDateTime t0(QDate(2025, 5, 2), QTime(8, 0, 0));
        l.setFileTime(t0, QFileDevice::FileModificationTime);
        // The server's copy is 60 seconds newer than the local one, which is what gets all three
        // files offered in the dialog.
        s.setFileTime(t0.addSecs(60), QFileDevice::FileModificationTime);
        lista += cpf.toLatin1() + "\r\n";
    }
    raiz.CriarArquivo(QStringLiteral("Servidor/ListaArquivosServidor.txt"), lista);
    const QString listaXml = TSelecaoArquivosXml::ArquivoListaXml(ex);
    // CriarArquivo takes a path below the test's root, hence the relative form. The text "antes"
    // shows later whether the list was rewritten.
    raiz.CriarArquivo(QDir(raiz.Caminho()).relativeFilePath(listaXml), "antes");

    int sincronias = 0;
    {
        // No: the file stays, the program does not run.
        TfrmSelecionaArquivosXML d(ex, [&] { ++sincronias; });
        // Set before Preparar, which compares this folder with the server's.
        d.FPastaLocal = local;
        ASSERT_TRUE(d.Preparar(servidor));
        EXPECT_EQ(d.lstViewArquivosXML->topLevelItemCount(), 3);
        d.show();
        CapturarTela(d, QStringLiteral("AtualizarArquivosCompartilhados"));
        dialogos().Responder(RespostaDialogo::Nao);
        Clicar(d.btnConfirma);
        EXPECT_EQ(Ler(listaXml), QByteArray("antes"));
        EXPECT_EQ(sincronias, 0);
    }
    {
        TfrmSelecionaArquivosXML d(ex, [&] { ++sincronias; });
        d.FPastaLocal = local;
        ASSERT_TRUE(d.Preparar(servidor));
        d.show();
        d.lstViewArquivosXML->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        d.lstViewArquivosXML->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        // The expected paths are read from the items themselves, so the test doesn't depend on the
        // order in which the dialog lists them.
        const QString a = d.lstViewArquivosXML->topLevelItem(0)->text(2);
        const QString c = d.lstViewArquivosXML->topLevelItem(2)->text(2);
        dialogos().Responder(RespostaDialogo::Sim);
        Clicar(d.btnConfirma);
        // The file holds the unticked items, one per line with CRLF; item 1, still ticked, must
        // not appear in it.
        EXPECT_EQ(Ler(listaXml),
                  (a + QStringLiteral("\r\n") + c + QStringLiteral("\r\n")).toLatin1());
        EXPECT_EQ(sincronias, 1);
    }
    // Nothing newer: the dialog is not shown at all.
    TfrmSelecionaArquivosXML vazio(ex, [&] { ++sincronias; });
    vazio.FPastaLocal = local;
    // A new, empty server folder has no file list, so Preparar finds nothing to offer and returns
    // false.
    EXPECT_FALSE(vazio.Preparar(raiz.CriarPasta(QStringLiteral("OutroServidor"))));
}

TEST_F(ManutencaoTelasTest, IndicadorDePendenciasAbertas)
{
    InserirContribuinte(CPF_A, QStringLiteral("Ana Souza"));
    TfrmIndicadoresDeclaracao i(ex);
    i.FCnpjContribuinte = CPF_A;
    i.show();
    EXPECT_EQ(i.lblPendencias->text(), QStringLiteral("(0)"));
    EXPECT_TRUE(i.lblPendencias->styleSheet().contains(QStringLiteral("#676767")));
    EXPECT_FALSE(i.Vermelho());
    EXPECT_FALSE(i.imgPendencias->pixmap().isNull());
    // A delivered item does not count; an open one turns it red.
    const QString inserir =
        QStringLiteral("INSERT INTO Pendencia (Descricao, ContribuinteId, DataAlvo, Entrega) "
                       "SELECT ?, ContribuinteId, 46000, ? FROM Contribuinte WHERE Cpf = ?");
    Sql(inserir, {QStringLiteral("Informe entregue"), 46001, CPF_A});
    // The indicator doesn't follow the database by itself; the count is read again at this call.
    i.AtualizaIndicadores();
    EXPECT_EQ(i.lblPendencias->text(), QStringLiteral("(0)"));
    // An empty QVariant stores NULL as the delivery, which makes the item open; the previous one
    // had a value there and left the count at 0.
    Sql(inserir, {QStringLiteral("Recibo de aluguel"), QVariant(), CPF_A});
    i.AtualizaIndicadores();
    EXPECT_EQ(i.lblPendencias->text(), QStringLiteral("(1)"));
    EXPECT_TRUE(i.lblPendencias->styleSheet().contains(QStringLiteral("#FF0000")));
    EXPECT_TRUE(i.Vermelho());
    CapturarTela(i, QStringLiteral("IndicadorPendencias"));
}

// In the 2019 program the lists' group and ungroup buttons stand right above the grid, inside
// the list's frame.
TEST_F(ManutencaoTelasTest, Programa2019BotoesDeAgrupamentoSobreAGrade)
{
    // Installed before the two screens are opened, since the place of the buttons is settled by
    // the time they are shown.
    servicos.Instalar(std::make_shared<TVariantePrograma>(TVariantePrograma{true}));
    QPointer<TfrmTransferencia> transferencia = Abrir<TfrmTransferencia>();
    QPointer<TfrmAtualizarSituacaoDeclaracao> situacao = Abrir<TfrmAtualizarSituacaoDeclaracao>();
    for (QTreeView* grade : {transferencia->grdContribuinte, situacao->grdContribuinte}) {
        QWidget* painel = grade->parentWidget();
        auto* botoes = painel->findChild<QWidget*>(QStringLiteral("pnlAgrupamento"));
        ASSERT_NE(botoes, nullptr);
        EXPECT_EQ(botoes->parentWidget(), painel);
        const int posicao = painel->layout()->indexOf(grade);
        // indexOf gives -1 when the grid isn't directly in this layout and 0 when it comes first;
        // in both cases there is no item at `posicao - 1` to compare.
        ASSERT_GT(posicao, 0);
        EXPECT_EQ(painel->layout()->itemAt(posicao - 1)->widget(), botoes);
    }
}
