// The agenda tab and the appointment dialog driven offscreen on the administration database:
// the checks of a save, the end time, the calendar file out and back, the PDF list.

#include "BaseEscritorio.h"
#include "CapturaTela.h"

#include <office/InstalarEscritorio.h>
#include <office/agenda/TCalendarioCompromissos.h>
#include <office/agenda/TModeloCompromissos.h>
#include <office/telas/TfrmAgenda.h>
#include <office/telas/TfrmCompromisso.h>

#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <platform/Cp1252.h>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDirIterator>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

namespace {

// Exercises the office-wide agenda screen and the single-appointment dialog against a real
// administration database, comparing what the widgets show with the rows stored. The fixture seeds
// José and Maria; tests store appointments with Agendar before building the screen, which reads
// its list by itself, or type them in with Preencher between the insert and save clicks. The
// dialog script is shared through Padrao(), so it is cleared before the action under test and
// answers are queued before the click that opens a dialog. Files come from the export or are
// written under the test's root.
class AgendaTelasTest : public BaseEscritorio
{
protected:
    void SetUp() override
    {
        BaseEscritorio::SetUp();
        InstalarEscritorio(servicos);
        jose = Semear(QStringLiteral("52998224725"), QStringLiteral("José da Silva"));
        maria = Semear(QStringLiteral("11144477735"), QStringLiteral("Maria Souza"));
    }

    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }
    // The messages and questions shown (file choices have no text).
    static QStringList Mensagens()
    {
        QStringList m = dialogos().Textos();
        m.removeAll(QString());
        return m;
    }

    static void Clicar(QAbstractButton* b)
    {
        // Without this check a click on a disabled button would do nothing and the failure would
        // show up far from its cause. The fatal assertion ends only this helper, not the test that
        // called it.
        ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    static void Escolher(TMOFlatComboBox* c, const QString& cpf)
    {
        // Starting from no selection means a CPF missing from the list leaves the combo empty
        // instead of on the previous taxpayer; an empty cpf asks for exactly that state.
        c->setCurrentIndex(-1);
        if (cpf.isEmpty())
            return;
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(cpf))
                c->setCurrentIndex(i);
    }

    // A new appointment typed into the panel.
    static void Preencher(TfrmAgenda& a, const QString& cpf, const QDate& dia, const QTime& inicio,
                          const QTime& termino, const QString& responsavel)
    {
        a.dtpData->setDate(dia);
        // The start must come before the end: setting it moves the end to an hour later. With
        // 09:00 and 12:00 in the opposite order, the panel would be left at 10:00.
        a.tmpInicio->setTime(inicio);
        a.tmpTermino->setTime(termino);
        Escolher(a.cbContribuinte, cpf);
        // Typed keys add to the existing text, so a name left from an earlier record has to go
        // first.
        a.edtResponsavel->clear();
        QTest::keyClicks(a.edtResponsavel, responsavel);
    }

    int Linhas()
    {
        // The condition is true for any row, so this is the size of the whole table.
        return Contar(EConexao::fdcFiscorCfg, QStringLiteral("Agenda"), QStringLiteral("1=1"));
    }

    qint64 jose = 0;
    qint64 maria = 0;
};

TEST_F(AgendaTelasTest, SalvarConfereContribuinteResponsavelEConflitos)
{
    Agendar(jose, QStringLiteral("15/03/2025"), QStringLiteral("09:00:00"),
            QStringLiteral("10:00:00"), QStringLiteral("Ana"));
    TfrmAgenda a(ex);
    a.show();
    EXPECT_EQ(a.lblTitulo->text(), QStringLiteral("Compromissos ( 1 )"));
    // Saving waits for an insert or an edit, and editing for a selected row; printing needs only
    // an appointment in the list.
    EXPECT_FALSE(a.btnSalvar->isEnabled());
    EXPECT_FALSE(a.btnEditar->isEnabled());
    EXPECT_TRUE(a.btnImprimir->isEnabled());
    CapturarTela(a, QStringLiteral("TfrmAgenda"));

    struct Caso
    {
        // Used only in the trace, to tell which case failed.
        const char* nome;
        QString cpf;
        QDate dia;
        QTime inicio, termino;
        QString responsavel;
        QString mensagem;
    };
    const QDate dia(2025, 3, 15);
    // Built so that a single rule refuses each case. José's second appointment, for instance, has
    // Bia from 14:00 to 15:00, away from Ana's 09:00 to 10:00, so only the same-day rule can
    // object. In the last case Maria is free that day, and 10:00 to 11:00 touches Ana's
    // appointment just at 10:00, which already counts as a clash.
    const Caso casos[] = {
        {"sem contribuinte", QString(), dia, QTime(14, 0), QTime(15, 0), QStringLiteral("Bia"),
         QStringLiteral("Informe o contribuinte relacionado ao compromisso.")},
        {"mesmo contribuinte no dia", QStringLiteral("52998224725"), dia, QTime(14, 0),
         QTime(15, 0), QStringLiteral("Bia"),
         QStringLiteral("Já existe um compromisso para este contribuinte nesta data.")},
        {"sem responsavel", QStringLiteral("11144477735"), dia, QTime(14, 0), QTime(15, 0),
         QString(), QStringLiteral("Informe o responsável do compromisso.")},
        {"horario de Ana", QStringLiteral("11144477735"), dia, QTime(10, 0), QTime(11, 0),
         QStringLiteral("Ana"),
         QStringLiteral("O horário deste compromisso conflita com outro compromisso.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Clicar(a.btnInserir);
        Preencher(a, c.cpf, c.dia, c.inicio, c.termino, c.responsavel);
        dialogos().Limpar();
        Clicar(a.btnSalvar);
        // The unfiltered list is compared, so an unexpected file choice or a second message would
        // fail the case as well.
        EXPECT_EQ(dialogos().Textos(), QStringList{c.mensagem});
        EXPECT_EQ(Linhas(), 1);
        // The refused appointment is still open in the panel; without the cancel, the insert click
        // of the next case could not start afresh.
        Clicar(a.btnCancelar);
    }

    // Accepted: a second row, the list and its title follow.
    Clicar(a.btnInserir);
    // Same day and same responsible as José's, but 14:00 to 15:00 lies clear of 09:00 to 10:00 and
    // Maria has nothing else that day, so no rule applies.
    Preencher(a, QStringLiteral("11144477735"), dia, QTime(14, 0), QTime(15, 0),
              QStringLiteral("Ana"));
    dialogos().Limpar();
    Clicar(a.btnSalvar);
    EXPECT_TRUE(dialogos().Textos().isEmpty());
    EXPECT_EQ(Linhas(), 2);
    EXPECT_EQ(a.lblTitulo->text(), QStringLiteral("Compromissos ( 2 )"));
    EXPECT_FALSE(a.btnSalvar->isEnabled());

    // An edit that only hands Maria's appointment from Ana to Bia runs no check.
    const int linhaMaria = a.FModelo->Linha(0).Cpf == QStringLiteral("11144477735") ? 0 : 1;
    // The grid shows a sorted proxy over FModelo, so a row number in the model is not the row on
    // screen. Maria's row is found in the model and then mapped to the shown one before it is
    // selected.
    QSortFilterProxyModel* ordem =
        qobject_cast<QSortFilterProxyModel*>(a.grdCompromissos->model());
    ASSERT_NE(ordem, nullptr);
    const int mostrada = ordem->mapFromSource(a.FModelo->index(linhaMaria, 0)).row();
    a.SelecionarLinha(mostrada);
    Clicar(a.btnEditar);
    a.edtResponsavel->clear();
    QTest::keyClicks(a.edtResponsavel, QStringLiteral("Bia"));
    dialogos().Limpar();
    Clicar(a.btnSalvar);
    EXPECT_TRUE(dialogos().Textos().isEmpty());
    // Exactly one row now carries Bia's name, so the edit was stored and José's appointment stayed
    // with Ana.
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("Agenda"),
                     QStringLiteral("ResponsavelNome = 'Bia'")),
              1);
}

TEST_F(AgendaTelasTest, ListaEmOrdemDeDataEPesquisaMoveALinha)
{
    // Stored first although it is the later day. Compared as text, "01/04/2025" would also come
    // before "15/03/2025", so the expected order proves that the list sorts by date and not by the
    // shown string.
    Agendar(jose, QStringLiteral("01/04/2025"), QStringLiteral("09:00:00"),
            QStringLiteral("10:00:00"), QStringLiteral("Ana"));
    Agendar(maria, QStringLiteral("15/03/2025"), QStringLiteral("09:00:00"),
            QStringLiteral("10:00:00"), QStringLiteral("Ana"));
    TfrmAgenda a(ex);
    a.show();
    QAbstractItemModel* m = a.grdCompromissos->model();
    EXPECT_EQ(m->index(0, TModeloCompromissos::Data).data().toString(),
              QStringLiteral("15/03/2025"));
    EXPECT_EQ(m->index(1, TModeloCompromissos::Data).data().toString(),
              QStringLiteral("01/04/2025"));
    // A digit searches the CPF column, a letter the taxpayer's name.
    QTest::keyClicks(a.edtPesquisa, QStringLiteral("5299"));
    // José's CPF begins with 5299 and his April appointment is the second row. With nothing
    // selected, value(0) gives an invalid index whose row is -1, so the check fails without a
    // crash.
    EXPECT_EQ(a.grdCompromissos->selectionModel()->selectedRows().value(0).row(), 1);
    a.edtPesquisa->clear();
    // Lower case on purpose: it still finds "Maria Souza", in the first row.
    QTest::keyClicks(a.edtPesquisa, QStringLiteral("mar"));
    EXPECT_EQ(a.grdCompromissos->selectionModel()->selectedRows().value(0).row(), 0);
}

TEST_F(AgendaTelasTest, TerminoSegueOInicioEConfereAoSair)
{
    TfrmAgenda a(ex);
    a.show();
    Clicar(a.btnInserir);
    struct Caso
    {
        QTime inicio;
        QString termino;
    };
    // An hour is added to the start: 14:30 gives 15:30. From 23:15 it would be 00:15 of the next
    // day, so the end is held at 23:59:59.
    const Caso casos[] = {{QTime(14, 30), QStringLiteral("15:30:00")},
                          {QTime(23, 15), QStringLiteral("23:59:59")}};
    for (const Caso& c : casos) {
        a.tmpInicio->setTime(c.inicio);
        EXPECT_EQ(a.tmpTermino->time().toString(QStringLiteral("HH:mm:ss")), c.termino);
    }
    a.tmpInicio->setTime(QTime(9, 0));
    // Comes after the start because that change has just moved the end to 10:00; equal times must
    // be refused too.
    a.tmpTermino->setTime(QTime(9, 0));
    dialogos().Limpar();
    // The check runs when the field loses focus. The event is sent by hand, so the test does not
    // depend on real window focus, and sendEvent returns only after it was handled, with the
    // message already recorded.
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(a.tmpTermino, &saida);
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral(
                  "Hora de término do compromisso inferior ou igual à hora de início.")});
}

TEST_F(AgendaTelasTest, ExportaImportaEImprime)
{
    // No place on this one and "Sala 1" on the next, so the round trip through the calendar file
    // covers an appointment with a place and one without.
    Agendar(jose, QStringLiteral("15/03/2025"), QStringLiteral("09:00:00"),
            QStringLiteral("10:00:00"), QStringLiteral("Ana"), QString(), QStringLiteral("Nota"));
    Agendar(maria, QStringLiteral("16/03/2025"), QStringLiteral("11:00:00"),
            QStringLiteral("12:00:00"), QStringLiteral("Bia"), QStringLiteral("Sala 1"));
    TfrmAgenda a(ex);
    a.show();
    dialogos().Limpar();
    Clicar(a.btnImprimir);   // enabled with appointments; nothing ticked yet
    QString pdf;
    // The folder of the PDF is left open: the name is searched in the whole tree under the root.
    for (QDirIterator it(raiz.Caminho(), {QStringLiteral("agenda_compromissos.PDF")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        pdf = it.next();
    ASSERT_FALSE(pdf.isEmpty());
    QProcess texto;
    // pdftotext must be installed; it writes the text to standard output because of "-". A failed
    // start makes the wait return false and ends the test.
    texto.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    EXPECT_TRUE(texto.readAllStandardOutput().contains("AGENDA DE COMPROMISSOS"));

    // Export: nothing ticked, then both.
    // Ticked rows reloaded by another filter leave nothing ticked.
    a.grdCompromissos->actions().at(0)->trigger();   // "Marcar todos"
    EXPECT_TRUE(a.btnExportar->isEnabled());
    a.cbFiltro->setCurrentIndex(1);
    dialogos().Limpar();
    // The button can still be clicked after the reload, so it is the click itself that must notice
    // that no row is ticked.
    Clicar(a.btnExportar);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Não foi selecionado nenhum compromisso.")});
    a.cbFiltro->setCurrentIndex(3);
    // Ticks do not survive the filter change, so they are set again on the reloaded list.
    a.grdCompromissos->actions().at(0)->trigger();
    EXPECT_TRUE(a.btnExportar->isEnabled());
    dialogos().Limpar();
    // Answers yes to the question that closes the export, which opens the file; the script records
    // the opened path, checked below.
    dialogos().Responder(RespostaDialogo::Sim);
    Clicar(a.btnExportar);
    ASSERT_EQ(dialogos().Textos().size(), 1);
    // The message separates its parts with a bare carriage return. The third part has to match
    // exactly, so a line feed added after the separator would break the comparison.
    const QStringList linhas = dialogos().Textos().first().split(QLatin1Char('\r'));
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas.at(2), QStringLiteral("Foi(ram) exportado(s) 2 compromisso(s)."));
    // No path was queued for this export: the file goes to a fixed place under the office folder.
    const QString ics = ex.Pasta() + QStringLiteral("/Exportacao/Compromissos.ics");
    EXPECT_EQ(dialogos().Abertos(), QStringList{ics});

    // The same file back: both appointments are already there as they are, nothing is asked or
    // changed, and the box says nothing was imported (never "com sucesso").
    const QString antes = Um(EConexao::fdcFiscorCfg,
                             QStringLiteral("SELECT group_concat(AgendaId || DataInicio || "
                                            "ResponsavelNome || IFNULL(LocalCompromisso,''), '|') "
                                            "FROM Agenda"));
    dialogos().Limpar();
    dialogos().ResponderCaminho(ics);
    Clicar(a.btnImportar);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Nenhum compromisso foi importado.")});
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT group_concat(AgendaId || DataInicio || ResponsavelNome "
                                "|| IFNULL(LocalCompromisso,''), '|') FROM Agenda")),
              antes);

    // A second event of an unknown CPF: the error, nothing stored.
    const QString outro = raiz.CriarArquivo(
        QStringLiteral("outro.ics"),
        CodificarCp1252(QStringLiteral(
            "BEGIN:VCALENDAR\r\nVERSION:1.0\r\n"
            "BEGIN:VEVENT\r\nDTSTART:20250320T090000\r\nDTEND:20250320T100000\r\n"
            "SUMMARY: Reuniao para elaboracao do DIRPF 2025, com 52998224725 - José da Silva\r\n"
            "RESPONSAVEL: Caio\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nDTSTART:20250321T090000\r\nDTEND:20250321T100000\r\n"
            "SUMMARY: Reuniao para elaboracao do DIRPF 2025, com 39053344705 - Desconhecido\r\n"
            "RESPONSAVEL: Caio\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")));
    dialogos().Limpar();
    dialogos().ResponderCaminho(outro);
    Clicar(a.btnImportar);
    ASSERT_EQ(Mensagens().size(), 1);
    EXPECT_TRUE(
        Mensagens().first().startsWith(QStringLiteral("Ocorreu erro na execução do processo.")));
    // Still the two original rows: the valid first event was not kept either, so an import is
    // stored whole or not at all.
    EXPECT_EQ(Linhas(), 2);
}

TEST_F(AgendaTelasTest, DialogoDoCompromissoNovoPassadoFuturoESumido)
{
    // 10/03/2026 is today: yesterday becomes today, 09:00 to 10:00.
    TfrmCompromisso ontem(ex, 0, QDate(2026, 3, 9));
    EXPECT_EQ(ontem.windowTitle(), QStringLiteral("Incluir compromisso"));
    EXPECT_EQ(ontem.dtpData->date(), QDate(2026, 3, 10));
    EXPECT_EQ(ontem.tmpInicio->time(), QTime(9, 0));
    EXPECT_EQ(ontem.tmpTermino->time(), QTime(10, 0));
    // Nothing is stored yet, so there is nothing to delete.
    EXPECT_FALSE(ontem.btnExcluir->isEnabled());
    ontem.show();
    CapturarTela(ontem, QStringLiteral("TfrmCompromisso"));
    TfrmCompromisso futuro(ex, 0, QDate(2026, 4, 2));
    // A later day is kept as asked; only a past one is replaced.
    EXPECT_EQ(futuro.dtpData->date(), QDate(2026, 4, 2));

    // Without a responsible person it is stored with an empty name.
    QPointer<TfrmCompromisso> novo(new TfrmCompromisso(ex, 0, QDate(2026, 4, 2)));
    novo->show();
    Escolher(novo->cbContribuinte, QStringLiteral("52998224725"));
    Clicar(novo->btnSalvar);
    EXPECT_EQ(novo->result(), int(QDialog::Accepted));
    // The brackets make an empty name visible. A NULL name would turn the whole expression into
    // NULL and fail, so this also pins down that an empty string is stored. The time is the
    // dialog's own default, since none was typed.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT '[' || ResponsavelNome || ']' || DataInicio FROM Agenda")),
              QStringLiteral("[]2026-04-02 09:00:00"));
    delete novo.data();

    // An appointment deleted meanwhile: the notice, then it is stored as a new one.
    const QString id = Agendar(maria, QStringLiteral("05/04/2026"), QStringLiteral("09:00:00"),
                               QStringLiteral("10:00:00"));
    // Deleted straight in the database, so the id handed to the dialog below points to no row.
    Executar(EConexao::fdcFiscorCfg, QStringLiteral("DELETE FROM Agenda WHERE AgendaId = ?"),
             {id.toLongLong()});
    // Cleared before the dialog is built, because the notice is already given during its
    // construction.
    dialogos().Limpar();
    TfrmCompromisso sumido(ex, id.toLongLong(), QDate());
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("O compromisso não existe mais; ele será incluído como "
                                         "novo.")});
    EXPECT_FALSE(sumido.btnExcluir->isEnabled());
    sumido.show();
    // The taxpayer is chosen again, as for any new appointment.
    Escolher(sumido.cbContribuinte, QStringLiteral("11144477735"));
    Clicar(sumido.btnSalvar);
    // José's appointment saved above plus Maria's, stored anew after the deletion.
    EXPECT_EQ(Linhas(), 2);
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("Agenda"),
                     QStringLiteral("ContribuinteId = ?"), {maria}),
              1);
}

}   // namespace

// A new appointment typed and cancelled leaves the panel to the highlighted row (none after the
// list was read again): the cancelled times and taxpayer are not shown as if they were a record.
TEST_F(AgendaTelasTest, CancelarInclusaoNaoDeixaOsCamposDigitados)
{
    TfrmAgenda a(ex);
    a.show();
    Clicar(a.btnInserir);
    // Three hours long on purpose: an end of 12:00 can be neither the one-hour default nor the
    // 10:00 typed later, so finding it in the panel means the stored record is shown.
    Preencher(a, QStringLiteral("52998224725"), QDate(2025, 3, 15), QTime(9, 0), QTime(12, 0),
              QStringLiteral("Ana"));
    Clicar(a.btnSalvar);
    ASSERT_EQ(Linhas(), 1);
    Clicar(a.btnInserir);
    // Taxpayer, end and responsible all differ from the saved record, so a leftover in those
    // fields can be told apart.
    Preencher(a, QStringLiteral("11144477735"), QDate(2025, 3, 15), QTime(9, 0), QTime(10, 0),
              QStringLiteral("Bia"));
    Clicar(a.btnCancelar);
    EXPECT_EQ(Linhas(), 1);
    // Either outcome is accepted, a highlighted row or none, provided the panel agrees with it:
    // José's stored values in the first case, empty fields in the second.
    const QModelIndexList linhas = a.grdCompromissos->selectionModel()->selectedRows();
    if (linhas.isEmpty()) {
        EXPECT_EQ(a.cbContribuinte->currentIndex(), -1);
        EXPECT_TRUE(a.edtResponsavel->text().isEmpty());
    } else {
        EXPECT_TRUE(a.cbContribuinte->currentText().startsWith(QStringLiteral("52998224725")));
        EXPECT_EQ(a.tmpTermino->time(), QTime(12, 0));
    }
    // Holds in both branches: the cancelled name must be gone whether or not a row is highlighted.
    EXPECT_FALSE(a.edtResponsavel->text() == QStringLiteral("Bia"));
}
