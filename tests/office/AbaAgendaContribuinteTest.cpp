// The workspace's agenda tab driven offscreen: the clash checks of a save, the end-time check,
// the export of the ticked appointments and the print with its telemetry.

#include "BaseEscritorio.h"
#include "CapturaTela.h"

#include <controls/Ganchos.h>
#include <office/InstalarEscritorio.h>
#include <office/agenda/TModeloCompromissos.h>
#include <office/telas/TAbaAgendaContribuinte.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

namespace {

// Drives the agenda tab of one taxpayer's workspace through its own widgets and checks the outcome
// in the scripted dialogs' messages, the Agenda table, and the calendar and PDF files it writes.
// SetUp seeds two taxpayers and installs a print recorder before a tab exists; Abrir then builds
// the tab for José's CPF and loads its list. The dialog script is one object shared through
// Padrao(), so a test clears it just before the action whose messages it compares, and queues
// answers before the click that needs them.
class AbaAgendaContribuinteTest : public BaseEscritorio
{
protected:
    void SetUp() override
    {
        BaseEscritorio::SetUp();
        InstalarEscritorio(servicos);
        // The recorder keeps only the print's place and drops the flag. The lambda captures this,
        // so it must not run after the fixture is gone.
        servicos.Instalar(std::make_shared<TRegistroImpressao>(TRegistroImpressao{
            [this](const QString& local, bool) { impressoes << local; }}));
        jose = Semear(QStringLiteral("52998224725"), QStringLiteral("José da Silva"));
        maria = Semear(QStringLiteral("11144477735"), QStringLiteral("Maria Souza"));
    }
    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }
    static QStringList Mensagens()
    {
        // A file choice leaves an empty text in the script; dropping those lets a test compare the
        // whole list with the messages it expects.
        QStringList m = dialogos().Textos();
        m.removeAll(QString());
        return m;
    }
    static void Clicar(QAbstractButton* b)
    {
        // A click on a disabled button would be silently lost, hence the check. A failed ASSERT
        // leaves only this helper, so the calling test still goes on to its next line.
        ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // numero picks the workspace slot: 0 by default, 1 for the spouse's. Appointments stored with
    // Agendar before this call are in the list when it returns.
    std::unique_ptr<TAbaAgendaContribuinte> Abrir(int numero = 0)
    {
        auto a =
            std::make_unique<TAbaAgendaContribuinte>(ex, QStringLiteral("52998224725"), numero);
        a->resize(1366, 600);
        a->show();
        a->CarregarCompromissos();
        return a;
    }
    // A new appointment typed in and saved; the messages it gave.
    static QStringList Inserir(TAbaAgendaContribuinte& a, const QDate& dia, const QTime& inicio,
                               const QTime& fim, const QString& responsavel)
    {
        Clicar(a.BtnAgendaInserir);
        a.edData->setDate(dia);
        // The start goes in before the end because changing it moves the end to one hour later; in
        // the other order fim would be overwritten.
        a.edHoraInicio->setTime(inicio);
        a.edHoraTermino->setTime(fim);
        // Typed keys are added to the text already there, so this relies on a new appointment
        // starting with an empty name.
        QTest::keyClicks(a.edResponsavel, responsavel);
        dialogos().Limpar();
        Clicar(a.BtnAgendaSalvar);
        return Mensagens();
    }
    int Agendamentos()
    {
        // Counts the whole table, including rows of other taxpayers that this tab does not list.
        return Um(EConexao::fdcFiscorCfg, QStringLiteral("SELECT COUNT(*) FROM Agenda")).toInt();
    }

    qint64 jose = 0;
    qint64 maria = 0;
    QStringList impressoes;
};

TEST_F(AbaAgendaContribuinteTest, ConflitosDeContribuinteEDeResponsavel)
{
    auto a = Abrir();
    // The workspace's taxpayer is fixed in the combo.
    EXPECT_TRUE(a->cbxContribuinte->currentText().startsWith(QStringLiteral("52998224725")));
    EXPECT_FALSE(a->cbxContribuinte->isEnabled());
    // With no appointment stored there is no row to edit and nothing to print.
    EXPECT_FALSE(a->btnAgendaEditar->isEnabled());
    EXPECT_FALSE(a->btnAgendaImprimir->isEnabled());

    EXPECT_TRUE(
        Inserir(*a, QDate(2026, 3, 12), QTime(9, 0), QTime(10, 0), QStringLiteral("Ana")).isEmpty());
    EXPECT_EQ(a->lblTitulo->text(), QStringLiteral("Compromissos ( 1 )"));
    // The same taxpayer on the same day, whatever the times.
    EXPECT_EQ(Inserir(*a, QDate(2026, 3, 12), QTime(15, 0), QTime(16, 0), QStringLiteral("Bia")),
              QStringList{QStringLiteral(
                  "Já existe um compromisso para este contribuinte nesta data.")});
    // A refused save leaves the appointment open in the panel; cancelling it makes the insert
    // button available to the next Inserir.
    Clicar(a->btnAgendaCancelar);
    // Ana again the next day, starting where the first one ended (bounds count): the clash is
    // only the responsible's, since the days differ.
    Agendar(maria, QStringLiteral("13/03/2026"), QStringLiteral("09:00:00"),
            QStringLiteral("10:00:00"), QStringLiteral("Ana"));
    EXPECT_EQ(Inserir(*a, QDate(2026, 3, 13), QTime(10, 0), QTime(11, 0), QStringLiteral("Ana")),
              QStringList{QStringLiteral(
                  "O horário deste compromisso conflita com outro compromisso.")});
    Clicar(a->btnAgendaCancelar);
    // José's first appointment and Maria's, stored directly; neither refused one reached the
    // table.
    EXPECT_EQ(Agendamentos(), 2);

    // An edit keeping date and times runs no check, even with a clashing responsible.
    a->grdCompromisso->selectRow(0);
    Clicar(a->btnAgendaEditar);
    a->edResponsavel->setText(QStringLiteral("Ana"));
    dialogos().Limpar();
    Clicar(a->BtnAgendaSalvar);
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(u'|').toStdString();
    QCoreApplication::processEvents();   // the title's new width
    CapturarTela(*a, QStringLiteral("aba_agenda_contribuinte"));
}

TEST_F(AbaAgendaContribuinteTest, TerminoNaoPosteriorAoInicio)
{
    auto a = Abrir();
    Clicar(a->BtnAgendaInserir);
    a->edHoraInicio->setTime(QTime(9, 0));
    // One hour after the start: 09:00 gives 10:00.
    EXPECT_EQ(a->edHoraTermino->time(), QTime(10, 0));
    a->edHoraInicio->setTime(QTime(23, 30));
    // An hour after 23:30 would fall on the next day, so the end stops at the day's last second.
    EXPECT_EQ(a->edHoraTermino->time(), QTime(23, 59, 59));
    a->edHoraInicio->setTime(QTime(9, 0));
    // Set after the start, whose change has just put the end back to 10:00. Equal times are the
    // boundary: an end must be later than the start, not merely no earlier.
    a->edHoraTermino->setTime(QTime(9, 0));
    dialogos().Limpar();
    EXPECT_FALSE(a->edHoraTerminoExit());
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral(
                               "Hora de término do compromisso inferior ou igual à hora de início.")});
}

TEST_F(AbaAgendaContribuinteTest, ExportaMarcadosEImprime)
{
    // Stored later day first, so the order seen in the list cannot come from insertion. This one
    // has no place and the next has one, which gives the export both cases.
    Agendar(jose, QStringLiteral("05/03/2025"), QStringLiteral("14:30:00"),
            QStringLiteral("15:30:00"), QStringLiteral("Ana"), QString(), QStringLiteral("Levar"));
    Agendar(jose, QStringLiteral("04/03/2025"), QStringLiteral("08:00:00"),
            QStringLiteral("09:00:00"), QStringLiteral("Bia"), QStringLiteral("Sala 2"));
    auto a = Abrir(1);
    // Earliest first; keys typed in the list change nothing.
    EXPECT_EQ(a->Modelo()->Linha(0).Data, QStringLiteral("04/03/2025"));
    QTest::keyClick(a->grdCompromisso, Qt::Key_Down);
    EXPECT_EQ(a->grdCompromisso->currentIndex().row(), 0);
    dialogos().Limpar();
    // The handler is called directly, so the check does not depend on the button being enabled
    // while nothing is ticked.
    a->btnAgendaExportarClick();
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Não foi selecionado nenhum compromisso.")});

    a->Modelo()->MarcarTodos(true);
    EXPECT_TRUE(a->btnAgendaExportar->isEnabled());
    const QString arquivo = raiz.Em(QStringLiteral("saida/Compromissos.ics"));
    dialogos().Limpar();
    // Both answers are queued beforehand because the dialogs open during the click: the path for
    // the file, then a no to the question.
    dialogos().ResponderCaminho(arquivo);
    dialogos().Responder(RespostaDialogo::Nao);
    Clicar(a->btnAgendaExportar);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ics = f.readAll();
    // Day 05/03/2025 at 14:30:00 becomes 20250305T143000; matching the line break too proves that
    // nothing follows the seconds.
    EXPECT_TRUE(ics.contains("DTSTART:20250305T143000\r\n"));
    EXPECT_TRUE(ics.contains("DTEND:20250305T153000\r\n"));
    // José's appointment was stored without a place, so the export fills in this default; Bia's
    // keeps its own "Sala 2".
    EXPECT_TRUE(ics.contains("LOCATION;CHARSET=WINDOWS-1252:Empresa Contabil\r\n"));
    EXPECT_FALSE(ics.contains("RESPONSAVEL"));
    EXPECT_TRUE(Mensagens().last().startsWith(
        QStringLiteral("Fim da exportação. Foi(ram) exportado(s) 2 compromisso(s).")));
    EXPECT_TRUE(ics.contains("LOCATION;CHARSET=WINDOWS-1252:Sala 2\r\n"));

    // The spouse's slot records its own print after the workspace's.
    dialogos().Limpar();
    Clicar(a->btnAgendaImprimir);
    EXPECT_EQ(impressoes, (QStringList{QStringLiteral("Analise Caixa-Agenda"),
                                       QStringLiteral("Analise Caixa\\Conjuge-Agenda")}));
    QString pdf;
    // Searches below the test's root by name, so the test does not depend on the folder the print
    // chooses.
    for (QDirIterator it(raiz.Caminho(), {QStringLiteral("agenda_52998224725.PDF")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        pdf = it.next();
    ASSERT_FALSE(pdf.isEmpty());
    QProcess texto;
    // Needs pdftotext on the path; "-" sends the text to standard output. If the program cannot
    // start, the wait returns false and the test stops here.
    texto.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QByteArray lido = texto.readAllStandardOutput();
    EXPECT_TRUE(lido.contains("AGENDA DE COMPROMISSOS"));
    // The heading alone would also appear on an empty list; the start time shows that José's
    // appointment was printed.
    EXPECT_TRUE(lido.contains("14:30:00"));
}

}   // namespace
