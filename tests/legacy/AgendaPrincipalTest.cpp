// The 2019 main window's appointment views offscreen: the appointment tab of "Tela Atual" (the
// calendar with its marked days, the day's grid, the month's count on the tab, "Inserir" and a
// double click on a row) and the month view of the agenda panel of "Tela Anterior".

#include "BasePrincipal2019.h"
#include "CapturaTela.h"

#include <legacy/InstalarLegado.h>
#include <legacy/telas/TPlannerCompromissos.h>
#include <legacy/telas/TfrmPrincipal.h>
#include <office/agenda/TCompromisso.h>
#include <office/agenda/TModeloCompromissosDia.h>
#include <office/telas/TfrmCompromisso.h>
#include <registry/BancoRegistro.h>

#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <memory>

namespace {

using legado::TfrmPrincipal;
using legado::TOpcoesPrincipal2019;

// Stores appointments in the registry of a 2019 exercise, opens the old main window over it and
// compares the grid, calendar marks, captions and month planner with what was stored. The two
// window tests follow one path: Agendar writes the rows, Antiga builds and shows the window, and
// simulated input then changes dates or opens the appointment dialog, whose scripted answer is set
// beforehand. The clock is held at 10 March 2026, so the expected dates and counts are fixed. The
// last test uses a TPlannerCompromissos alone to check the month's geometry.
const QColor MARCADO(0xF3, 0xF3, 0xF3);

// Fixture for the window tests. They name a taxpayer by position in contribuintes, which is read
// in name order, so the expected order of the grid follows from the positions alone.
class AgendaPrincipalTest : public BasePrincipal
{
protected:
    void SetUp() override
    {
        BasePrincipal::SetUp();
        // Fixes today for the window and its dialogs; with the real clock the selected day and the
        // month's count would vary.
        DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        QSqlQuery q(registro::ConexaoRegistro(ExercicioJanela2019(tdm.get())).Valor());
        ASSERT_TRUE(
            q.exec(QStringLiteral("SELECT ContribuinteId, Nome FROM Contribuinte ORDER BY Nome")));
        while (q.next())
            contribuintes << std::make_pair(q.value(0).toString(), q.value(1).toString());
        // The tests use positions 0, 1 and 2; with fewer rows, at() would go out of range.
        ASSERT_GE(contribuintes.size(), 3);
    }
    void TearDown() override
    {
        // The window was built over an exercise that uses tdm, so it goes before the base fixture
        // tears down.
        antiga.reset();
        BasePrincipal::TearDown();
    }

    // Stores one appointment and returns its id as text, or an empty string when Incluir fails.
    // The failure is reported with EXPECT because ASSERT cannot be used in a function that returns
    // a value. The contribuinte argument is a position in the list, not an id.
    QString Agendar(int contribuinte, const QDate& dia, const QString& inicio,
                    const QString& termino, const QString& responsavel)
    {
        TCompromisso novo(ExercicioJanela2019(tdm.get()));
        novo.Data = dia.toString(QStringLiteral("dd/MM/yyyy"));
        novo.HoraInicio = inicio;
        novo.HoraTermino = termino;
        novo.ContribId = contribuintes.at(contribuinte).first;
        novo.RespNome = responsavel;
        const Resultado<QString> r = novo.Incluir();
        EXPECT_TRUE(r.Ok());
        return r.Ok() ? r.Valor() : QString();
    }

    // Opens the old main window and keeps it in antiga. Call it after Agendar: the tests expect
    // the stored rows to be there on opening, with no reload.
    TfrmPrincipal& Antiga()
    {
        InstalarLegado(servicos, ExercicioJanela2019(tdm.get()));
        TOpcoesPrincipal2019 o;
        o.FTelemetria = false;
        o.FPastaPrograma = raiz.CriarPasta(QStringLiteral("programa2019"));
        antiga = std::make_unique<TfrmPrincipal>(ExercicioJanela2019(tdm.get()), o);
        antiga->show();
        QApplication::processEvents();
        // Drops the dialogs recorded while the window was opening, so that TitulosJanelas shows
        // only what the test itself causes.
        TDialogosRoteirizados::Padrao().Limpar();
        return *antiga;
    }

    // Returns the column's display text in the model's row order, so one comparison checks both
    // which rows are present and their sorting.
    static QStringList Coluna(const TfrmPrincipal& w, int coluna)
    {
        QStringList r;
        const QAbstractItemModel* m = w.grdCompromisso->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, coluna).data().toString();
        return r;
    }

    // A person's double click: the first click, then the second arriving as a double one.
    static void DuploClique(QWidget* alvo, const QPoint& ponto)
    {
        QTest::mouseClick(alvo, Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(alvo, Qt::LeftButton, {}, ponto);
    }

    static bool Marcado(const TfrmPrincipal& w, const QDate& dia)
    {
        return w.pmwCalendario->dateTextFormat(dia).background().color() == MARCADO;
    }

    QList<std::pair<QString, QString>> contribuintes;   // id and name, by name
    std::unique_ptr<TfrmPrincipal> antiga;
};

// One long session in which each step starts from the date the previous one left. Reordering steps
// changes the expected dates, and the edits near the end change the counts after them.
TEST_F(AgendaPrincipalTest, AbaDeCompromissosDaTelaAtual)
{
    // Two appointments today (the later name first in time), one on the 16th, one in April.
    Agendar(1, QDate(2026, 3, 10), QStringLiteral("08:00:00"), QStringLiteral("09:00:00"),
            QStringLiteral("Ana"));
    // This taxpayer comes first by name but its time comes second, so sorting by name and sorting
    // by time give different rows. The id is kept to recognise the row opened later.
    const QString primeiro = Agendar(0, QDate(2026, 3, 10), QStringLiteral("14:00:00"),
                                     QStringLiteral("15:00:00"), QStringLiteral("Bia"));
    Agendar(0, QDate(2026, 3, 16), QStringLiteral("09:00:00"), QStringLiteral("10:00:00"),
            QStringLiteral("Ana"));
    Agendar(2, QDate(2026, 4, 2), QStringLiteral("09:00:00"), QStringLiteral("10:00:00"),
            QStringLiteral("Ana"));
    TfrmPrincipal& w = Antiga();
    w.resize(1366, 768);
    w.pgcMeuPainel->setCurrentIndex(1);
    ASSERT_TRUE(w.pgcHome);
    w.pgcHome->setCurrentWidget(w.tbsCompromisso);
    QApplication::processEvents();
    EXPECT_EQ(w.pgcHome->tabText(0), QStringLiteral("Declarações"));
    // Two on the 10th and one on the 16th make March's three. The one on 2 April is not counted
    // here, although its day is marked.
    EXPECT_EQ(w.pgcHome->tabText(1), QStringLiteral("Compromissos (3)"));

    // Today's two, sorted by the taxpayer; the standard widths, the ids hidden.
    EXPECT_EQ(w.pmwCalendario->selectedDate(), QDate(2026, 3, 10));
    EXPECT_EQ(Coluna(w, TModeloCompromissosDia::Contribuinte),
              (QStringList{contribuintes.at(0).second, contribuintes.at(1).second}));
    EXPECT_EQ(Coluna(w, TModeloCompromissosDia::Data),
              (QStringList{QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026")}));
    EXPECT_EQ(Coluna(w, TModeloCompromissosDia::Inicio),
              (QStringList{QStringLiteral("14:00:00"), QStringLiteral("08:00:00")}));
    const QStringList titulos{
        QStringLiteral("Data"),  QStringLiteral("Início"),       QStringLiteral("Término"),
        QStringLiteral("CPF"),   QStringLiteral("Contribuinte"), QStringLiteral("Responsável"),
        QStringLiteral("Local"), QStringLiteral("Id"),           QStringLiteral("ContribId")};
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(w.grdCompromisso->model()->headerData(c, Qt::Horizontal).toString(),
                  titulos.at(c));
    for (int c : {0, 1, 2})
        EXPECT_EQ(w.grdCompromisso->columnWidth(c), 97) << c;
    EXPECT_EQ(w.grdCompromisso->columnWidth(3), 107);
    EXPECT_GE(w.grdCompromisso->columnWidth(TModeloCompromissosDia::Contribuinte), 241);
    EXPECT_TRUE(w.grdCompromisso->isColumnHidden(TModeloCompromissosDia::Id));
    EXPECT_TRUE(w.grdCompromisso->isColumnHidden(TModeloCompromissosDia::ContribId));
    for (int dia : {10, 16})
        EXPECT_TRUE(Marcado(w, QDate(2026, 3, dia))) << dia;
    EXPECT_FALSE(Marcado(w, QDate(2026, 3, 11)));
    EXPECT_TRUE(Marcado(w, QDate(2026, 4, 2)));   // the period runs to 15/04
    CapturarTela(w, QStringLiteral("TfrmPrincipal-2019-compromissos"));

    // Six days on with the keyboard: the 16th's one appointment.
    auto* dias =
        w.pmwCalendario->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    // The inner table and the month arrows are found by the object names Qt gives them inside
    // QCalendarWidget. The keys go to the table, where six steps lead from 10 to 16.
    ASSERT_TRUE(dias);
    dias->setFocus();
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(dias, Qt::Key_Right);
    EXPECT_EQ(w.pmwCalendario->selectedDate(), QDate(2026, 3, 16));
    EXPECT_EQ(Coluna(w, TModeloCompromissosDia::Data), QStringList{QStringLiteral("16/03/2026")});

    // The next month: its count on the tab, the 16th of April (no appointment), its period
    // marked (20/03 to 15/05).
    auto* seguinte =
        w.pmwCalendario->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
    ASSERT_TRUE(seguinte);
    QTest::mouseClick(seguinte, Qt::LeftButton);
    // The selected day keeps its number when the month changes: 16 March becomes 16 April.
    EXPECT_EQ(w.pmwCalendario->monthShown(), 4);
    EXPECT_EQ(w.pgcHome->tabText(1), QStringLiteral("Compromissos (1)"));
    EXPECT_EQ(w.pmwCalendario->selectedDate(), QDate(2026, 4, 16));
    EXPECT_EQ(w.grdCompromisso->model()->rowCount(), 0);
    EXPECT_TRUE(Marcado(w, QDate(2026, 4, 2)));
    // 16 March lies before 20 March, where April's period starts, so old marks must be removed as
    // well as new ones added.
    EXPECT_FALSE(Marcado(w, QDate(2026, 3, 16)));
    // A double click on the empty grid opens nothing.
    DuploClique(w.grdCompromisso->viewport(), QPoint(20, 10));
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().TitulosJanelas().isEmpty());

    // Four months on (20/07 to 15/09): nothing counted, no day marked.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(seguinte, Qt::LeftButton);
    EXPECT_EQ(w.pgcHome->tabText(1), QStringLiteral("Compromissos (0)"));
    EXPECT_FALSE(Marcado(w, QDate(2026, 4, 2)));
    // Four clicks go from August back to April and the one below to March, still on the 16th; six
    // keys to the left then reach the 10th.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(
            w.pmwCalendario->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")),
            Qt::LeftButton);

    // A double click on a row: that appointment in the dialog; afterwards today again.
    QTest::mouseClick(
        w.pmwCalendario->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")),
        Qt::LeftButton);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(dias, Qt::Key_Left);
    ASSERT_EQ(w.pmwCalendario->selectedDate(), QDate(2026, 3, 10));
    qint64 aberto = -1;
    // Plays the user inside the edit dialog, and is set before the double click because the dialog
    // runs within it. An unexpected dialog type is rejected rather than used through a null
    // pointer.
    TDialogosRoteirizados::Padrao().ResponderJanela([&aberto](QDialog* d) {
        auto* f = qobject_cast<TfrmCompromisso*>(d);
        EXPECT_TRUE(f);
        if (!f)
            return int(QDialog::Rejected);
        aberto = f->ID();
        // Moved to the 12th.
        f->dtpData->setDate(QDate(2026, 3, 12));
        QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
        return f->result();
    });
    // Column 4 is the taxpayer's, as in the headings checked above. visualRect answers in viewport
    // coordinates, so the clicks must go to the viewport, not the grid.
    const QRect linha = w.grdCompromisso->visualRect(w.grdCompromisso->model()->index(0, 4));
    DuploClique(w.grdCompromisso->viewport(), linha.center());
    ASSERT_EQ(TDialogosRoteirizados::Padrao().TitulosJanelas(),
              QStringList{QStringLiteral("Editar Compromisso")});
    EXPECT_EQ(aberto, primeiro.toLongLong());
    // Saving with another date must not move the calendar: today stays selected, loses the row,
    // and the 12th gains a mark.
    EXPECT_EQ(w.pmwCalendario->selectedDate(), QDate(2026, 3, 10));
    EXPECT_EQ(Coluna(w, TModeloCompromissosDia::Contribuinte),
              QStringList{contribuintes.at(1).second});
    EXPECT_TRUE(Marcado(w, QDate(2026, 3, 12)));

    // "Inserir": a new appointment today; the grid and the tab's count follow.
    TDialogosRoteirizados::Padrao().ResponderJanela([this](QDialog* d) {
        auto* f = qobject_cast<TfrmCompromisso*>(d);
        EXPECT_TRUE(f);
        if (!f)
            return int(QDialog::Rejected);
        EXPECT_EQ(f->dtpData->date(), QDate(2026, 3, 10));
        f->cbContribuinte->setCurrentIndex(
            f->cbContribuinte->findText(contribuintes.at(2).second, Qt::MatchContains));
        f->tmpInicio->setTime(QTime(16, 0));
        f->edtResponsavel->setText(QStringLiteral("Caio"));
        QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
        return f->result();
    });
    QTest::mouseClick(w.btnInsCompromisso, Qt::LeftButton);
    EXPECT_EQ(TDialogosRoteirizados::Padrao().TitulosJanelas().last(),
              QStringLiteral("Incluir compromisso"));
    EXPECT_EQ(Coluna(w, TModeloCompromissosDia::Contribuinte),
              (QStringList{contribuintes.at(1).second, contribuintes.at(2).second}));
    // The move to the 12th kept March at three; the new one makes four.
    EXPECT_EQ(w.pgcHome->tabText(1), QStringLiteral("Compromissos (4)"));
    // Reads the table directly, independent of what the window shows. The trailing % accepts
    // whatever is stored after the minutes.
    QSqlQuery q(registro::ConexaoRegistro(ExercicioJanela2019(tdm.get())).Valor());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM Agenda WHERE ResponsavelNome = 'Caio' "
                                      "AND DataInicio LIKE '2026-03-10 16:00%'"))
                && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// Takes the month view through a deletion, a change of month and back, and finally to a single
// day. The counts follow from the rows stored here: three in March 2026, two after the deletion,
// one in April.
TEST_F(AgendaPrincipalTest, MesDoPainelDeCompromissos)
{
    const QString dia16 = Agendar(0, QDate(2026, 3, 16), QStringLiteral("09:00:00"),
                                  QStringLiteral("10:00:00"), QStringLiteral("Ana"));
    // Stored second but earlier in the day, so dia16 must land on the cell's second line by time,
    // not by order of entry.
    Agendar(1, QDate(2026, 3, 16), QStringLiteral("08:00:00"), QStringLiteral("08:30:00"),
            QStringLiteral("Bia"));
    Agendar(0, QDate(2026, 3, 3), QStringLiteral("09:00:00"), QStringLiteral("10:00:00"),
            QStringLiteral("Ana"));
    Agendar(2, QDate(2026, 4, 2), QStringLiteral("09:00:00"), QStringLiteral("10:00:00"),
            QStringLiteral("Ana"));
    // March of another year is not this month's.
    Agendar(2, QDate(2025, 3, 16), QStringLiteral("09:00:00"), QStringLiteral("10:00:00"),
            QStringLiteral("Ana"));
    TfrmPrincipal& w = Antiga();
    w.resize(1366, 768);
    QApplication::processEvents();

    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnMes")), Qt::LeftButton);
    EXPECT_EQ(w.FPainelCompromissoAtivo, QStringLiteral("3"));
    EXPECT_FALSE(w.pnmCompromissos->isHidden());
    EXPECT_TRUE(w.scrPlanner->isHidden());
    EXPECT_TRUE(w.pnmCompromissos->Mensal());
    EXPECT_EQ(w.pnlTituloCompromisso->text(), QStringLiteral(" Compromissos ( 3 )"));
    ASSERT_EQ(w.pnmCompromissos->Itens().size(), 3);
    // The month from the Sunday before the 1st; each appointment inside its day, in time order.
    EXPECT_EQ(w.pnmCompromissos->PrimeiroDia(), QDate(2026, 3, 1));
    const QRect celula = w.pnmCompromissos->RetanguloDia(QDate(2026, 3, 16));
    ASSERT_FALSE(celula.isEmpty());
    // The item is looked up by id, so no order of Itens is assumed. A value still at -1 stops the
    // test before it serves as an index.
    int doDia16 = -1;
    for (int i = 0; i < w.pnmCompromissos->Itens().size(); ++i) {
        const QRect r = w.pnmCompromissos->Retangulo(i);
        EXPECT_FALSE(r.isEmpty()) << i;
        if (w.pnmCompromissos->Itens().at(i).Id == dia16)
            doDia16 = i;
    }
    ASSERT_GE(doDia16, 0);
    const QRect caixa = w.pnmCompromissos->Retangulo(doDia16);
    EXPECT_TRUE(celula.contains(caixa));
    EXPECT_GT(caixa.top(), celula.top() + TPlannerCompromissos::ALTURA_ITEM_MES);   // 2nd line
    CapturarTela(w, QStringLiteral("TfrmPrincipal-2019-mes"));

    // A double click on an appointment changes it; the month reloads.
    TDialogosRoteirizados::Padrao().ResponderJanela([](QDialog* d) {
        auto* f = qobject_cast<TfrmCompromisso*>(d);
        EXPECT_TRUE(f);
        if (!f)
            return int(QDialog::Rejected);
        QTest::mouseClick(f->btnExcluir, Qt::LeftButton);
        return f->result();
    });
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Sim);
    DuploClique(w.pnmCompromissos, caixa.center());
    ASSERT_FALSE(TDialogosRoteirizados::Padrao().TitulosJanelas().isEmpty());
    // The caption carries the id, which proves that the box clicked was dia16's and not the one on
    // the line above.
    EXPECT_EQ(TDialogosRoteirizados::Padrao().TitulosJanelas().last(),
              QStringLiteral("Alterar compromisso (") + dia16 + QLatin1Char(')'));
    EXPECT_EQ(w.pnlTituloCompromisso->text(), QStringLiteral(" Compromissos ( 2 )"));
    EXPECT_EQ(w.pnmCompromissos->Itens().size(), 2);

    // The arrow of the title bar and Page Up: April, then March again.
    QTest::mouseClick(w.pnmCompromissos, Qt::LeftButton, {}, w.pnmCompromissos->Seta(1).center());
    // Changing the month keeps the day number, 10 March to 10 April and back, and recounts the
    // caption each time.
    EXPECT_EQ(w.pnmCompromissos->Data(), QDate(2026, 4, 10));
    EXPECT_EQ(w.pnlTituloCompromisso->text(), QStringLiteral(" Compromissos ( 1 )"));
    QTest::keyClick(w.pnmCompromissos, Qt::Key_PageUp);
    EXPECT_EQ(w.pnmCompromissos->Data(), QDate(2026, 3, 10));
    EXPECT_EQ(w.pnlTituloCompromisso->text(), QStringLiteral(" Compromissos ( 2 )"));

    // A double click on a day's empty space opens that day.
    const QRect vinte = w.pnmCompromissos->RetanguloDia(QDate(2026, 3, 20));
    // The 20th has no appointment, so a point 4 pixels inside the cell's lower left corner hits
    // the day itself.
    QTest::mouseDClick(w.pnmCompromissos, Qt::LeftButton, {}, vinte.bottomLeft() + QPoint(4, -4));
    EXPECT_EQ(w.FPainelCompromissoAtivo, QStringLiteral("1"));
    EXPECT_TRUE(w.pnmCompromissos->isHidden());
    EXPECT_EQ(w.plnCompromissos->Cabecalho().value(1), QStringLiteral("SEXTA ( 20/03/2026 )"));
    EXPECT_EQ(w.plnCompromissos->Data(), QDate(2026, 3, 20));
}

TEST(PlannerMensal, DiaSobOPontoELinhasQueNaoCabem)
{
    TPlannerCompromissos p;
    p.DefinirMes(QDate(2026, 2, 14));
    p.resize(700, 44 + 6 * 50);                      // a cell holds the day's number and two lines
    EXPECT_EQ(p.PrimeiroDia(), QDate(2026, 2, 1));   // 1 February 2026 is a Sunday
    // Six weeks from 1 February make 42 days, so 14 March is the last day shown and 15 March the
    // first without a rectangle.
    EXPECT_EQ(p.DiaEm(p.RetanguloDia(QDate(2026, 3, 14)).center()), QDate(2026, 3, 14));
    EXPECT_TRUE(p.RetanguloDia(QDate(2026, 3, 15)).isEmpty());   // past the sixth week
    EXPECT_FALSE(p.DiaEm(QPoint(10, 10)).isValid());             // the title bar
    QList<TItemPlanner> itens;
    // Index 0 is 10:00, index 1 is 9:00 and index 2 is 11:00, so sorting by time can be told from
    // input order.
    for (int h : {10, 9, 11}) {
        TItemPlanner i;
        i.Id = QString::number(h);
        i.Data = QDate(2026, 2, 14);
        i.Inicio = QTime(h, 0);
        itens << i;
    }
    TItemPlanner fora;
    fora.Id = QStringLiteral("99");
    fora.Data = QDate(2026, 5, 1);
    itens << fora;
    p.DefinirItens(itens);
    // Two lines: the earliest shown, the last line kept for the count of the others.
    EXPECT_FALSE(p.Retangulo(1).isEmpty());
    // Index 1, at 9:00, holds the only item line. 10:00 and 11:00 get no rectangle, and neither
    // does index 3, whose date is outside the grid.
    EXPECT_TRUE(p.Retangulo(0).isEmpty());
    EXPECT_TRUE(p.Retangulo(2).isEmpty());
    EXPECT_TRUE(p.Retangulo(3).isEmpty());
    // Created before the double click, because a QSignalSpy records only signals emitted after it
    // is connected.
    QSignalSpy acionado(&p, &TPlannerCompromissos::DataAcionada);
    QTest::mouseDClick(&p, Qt::LeftButton, {},
                       p.RetanguloDia(QDate(2026, 2, 14)).bottomLeft() + QPoint(3, -3));
    ASSERT_EQ(acionado.size(), 1);
    EXPECT_EQ(acionado.at(0).at(0).toDate(), QDate(2026, 2, 14));
    // Back to the day: the half-hour rows again.
    p.DefinirPosicoes(1, {QString(), QStringLiteral("SÁBADO")});
    // Setting day positions is enough to leave the month view; no other call is made.
    EXPECT_FALSE(p.Mensal());
}

}   // namespace
