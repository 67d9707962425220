/*
 * Tests how appointments leave the agenda as calendar text and come back from it. Exportar and
 * Montar turn stored ids into Windows-1252 vCalendar text; Ler and LerTexto turn a file or its
 * bytes into TImportICS entries; Importar writes those entries to the agenda and asks a callback
 * before it replaces an appointment. The byte constants hold the expected export and samples in
 * the style of other calendar programs. The fixture starts with one taxpayer and one appointment,
 * so row counts include that appointment unless the test deletes it first.
 */
#include "BaseEscritorio.h"

#include <office/agenda/TCalendarioCompromissos.h>

#include <QFileInfo>
#include <QTimeZone>

#include <vector>

namespace {

// Compared byte by byte, so line order, CR LF ends and encoding all count. The é is the single
// Windows-1252 byte E9, the comma after 2025 is escaped with a backslash, and the quoted-printable
// notes turn CR LF into =0D=0A and the equals sign into =3D. The times carry no Z, which makes
// them local.
const QByteArray ESPERADO =
    "BEGIN:VCALENDAR\r\n"
    "PRODID:-//Merrin Oskand//Tarvel Fiscor Solo MIMEDIR//EN\r\n"
    "VERSION:1.0\r\n"
    "BEGIN:VEVENT\r\n"
    "DTSTART:20250315T090000\r\n"
    "DTEND:20250315T100000\r\n"
    "LOCATION;CHARSET=WINDOWS-1252:Empresa Contabil\r\n"
    "CATEGORIES:Tarvel Fiscor Solo\r\n"
    "DESCRIPTION;CHARSET=WINDOWS-1252;ENCODING=QUOTED-PRINTABLE:Trazer informes=0D=0Aa=3Db\r\n"
    "SUMMARY;CHARSET=WINDOWS-1252:Reuniao para elaboracao do DIRPF 2025\\, com 52998224725 - "
    "Jos\xe9 da Silva\r\n"
    "X-RESPONSAVEL;CHARSET=WINDOWS-1252:Ana\r\n"
    "PRIORITY:3\r\n"
    "END:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// As python's icalendar writes it: UTF-8 without a byte-order mark, the summary folded after
// "José" (the fold's blank, then the text's own), an all-day event, a weekly one in a named
// zone and one in UTC.
const QByteArray ICALENDAR_PYTHON =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//\r\n"
    "BEGIN:VEVENT\r\n"
    "SUMMARY:Reuni\xc3\xa3o para elabora\xc3\xa7\xc3\xa3o do DIRPF 2025\\, com 52998224725 - "
    "Jos\xc3\xa9\r\n  da Silva\r\n"
    "DTSTART;VALUE=DATE:20250317\r\nDTSTAMP;VALUE=DATE-TIME:20250301T120000Z\r\nUID:1@x\r\n"
    "LOCATION:Escrit\xc3\xb3rio S\xc3\xa3o Jo\xc3\xa3o\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "SUMMARY:Reuni\xc3\xa3o para elabora\xc3\xa7\xc3\xa3o do DIRPF 2025\\, com 52998224725 - "
    "Jos\xc3\xa9\r\n  da Silva\r\n"
    "DTSTART;TZID=America/Sao_Paulo;VALUE=DATE-TIME:20250318T090000\r\n"
    "DTEND;TZID=America/Sao_Paulo;VALUE=DATE-TIME:20250318T100000\r\n"
    "UID:2@x\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\n"
    "LOCATION:Escrit\xc3\xb3rio S\xc3\xa3o Jo\xc3\xa3o\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "SUMMARY:Reuni\xc3\xa3o para elabora\xc3\xa7\xc3\xa3o do DIRPF 2025\\, com 52998224725 - "
    "Jos\xc3\xa9\r\n  da Silva\r\n"
    "DTSTART;VALUE=DATE-TIME:20250319T130000Z\r\nDTEND;VALUE=DATE-TIME:20250319T140000Z\r\n"
    "UID:3@x\r\nDESCRIPTION:Levar recibos\\, informes\\; e notas\r\n"
    "END:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// As calendar services export: their own VTIMEZONE under a Windows name, an occurrence taken
// out (EXDATE) and one moved (RECURRENCE-ID), a cancelled event, LF line ends.
const QByteArray ICALENDAR_SERVICO =
    "BEGIN:VCALENDAR\nPRODID:-//Servico//PT\nVERSION:2.0\nMETHOD:PUBLISH\n"
    "BEGIN:VTIMEZONE\nTZID:E. South America Standard Time\n"
    "BEGIN:STANDARD\nDTSTART:16010101T000000\nTZOFFSETFROM:-0300\nTZOFFSETTO:-0300\n"
    "END:STANDARD\nEND:VTIMEZONE\n"
    "BEGIN:VEVENT\nUID:semanal\n"
    "DTSTART;TZID=E. South America Standard Time:20250401T140000\n"
    "DTEND;TZID=E. South America Standard Time:20250401T150000\n"
    "RRULE:FREQ=WEEKLY;UNTIL=20250422T170000Z\n"
    "EXDATE;TZID=E. South America Standard Time:20250408T140000\n"
    "SUMMARY:Reuni\xc3\xa3o com 11144477735 - Maria Souza\nLOCATION:Escrit\xc3\xb3rio\n"
    "END:VEVENT\n"
    "BEGIN:VEVENT\nUID:semanal\n"
    "RECURRENCE-ID;TZID=E. South America Standard Time:20250415T140000\n"
    "DTSTART;TZID=E. South America Standard Time:20250416T160000\n"
    "DTEND;TZID=E. South America Standard Time:20250416T170000\n"
    "SUMMARY:Reuni\xc3\xa3o com 11144477735 - Maria Souza\nEND:VEVENT\n"
    "BEGIN:VEVENT\nUID:cancelado\nSTATUS:CANCELLED\nDTSTART:20250402T120000Z\n"
    "SUMMARY:Reuni\xc3\xa3o com 11144477735 - Maria Souza\nEND:VEVENT\n"
    "END:VCALENDAR\n";

// Events that cannot become appointments, each refused by its name.
const QByteArray ICALENDAR_RECUSAS =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
    "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20250401T140000Z\r\nDTEND:20250401T150000Z\r\n"
    "RRULE:FREQ=WEEKLY\r\nSUMMARY:Semanal com 52998224725 - Jos\xc3\xa9\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:b\r\nDTSTART;TZID=Planeta/Marte:20250401T140000\r\n"
    "SUMMARY:Marte com 52998224725 - Jos\xc3\xa9\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:c\r\nDTSTART;VALUE=DATE:20250401\r\nDTEND;VALUE=DATE:20250404\r\n"
    "SUMMARY:F\xc3\xa9rias com 52998224725 - Jos\xc3\xa9\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:d\r\nDTSTART:20250401T230000\r\nDTEND:20250402T010000\r\n"
    "SUMMARY:Noite com 52998224725 - Jos\xc3\xa9\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

class TCalendarioTest : public BaseEscritorio
{
protected:
    void SetUp() override
    {
        // The base goes first: the seeding, the folder tree and the exercise used below come from
        // it. ArquivoPadrao points into the Exportacao folder made here.
        BaseEscritorio::SetUp();
        jose = Semear(QStringLiteral("52998224725"), QStringLiteral("José da Silva"));
        raiz.CriarPasta(QStringLiteral("2025/Exportacao"));
        // The empty argument is the place, which the export shows as "Empresa Contabil". The notes
        // hold a line break and an equals sign, both of which need escaping in quoted-printable
        // text.
        id = Agendar(jose, QStringLiteral("15/03/2025"), QStringLiteral("09:00:00"),
                     QStringLiteral("10:00:00"), QStringLiteral("Ana"), QString(),
                     QStringLiteral("Trazer informes\r\na=b"));
    }
    QByteArray Conteudo(const QString& arquivo)
    {
        QFile f(arquivo);
        // A failed open is recorded but does not stop the test; the read then gives an empty
        // array.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    qint64 jose = 0;
    QString id;
};

TEST_F(TCalendarioTest, ExportaAsLinhasExatas)
{
    const QString arquivo = TCalendarioCompromissos::ArquivoPadrao(ex);
    // No appointment 9999 exists. An unknown id is passed over rather than failing the export, so
    // the count is 1.
    const auto r = TCalendarioCompromissos::Exportar(ex, {id.toLongLong(), 9999}, arquivo, true);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor(), 1);
    EXPECT_EQ(Conteudo(arquivo), ESPERADO);
    // Montar builds the text without writing a file. Its last argument decides whether the
    // responsible person is written.
    const auto semResp = TCalendarioCompromissos::Montar(ex, {id.toLongLong()}, false);
    EXPECT_FALSE(semResp.Valor().contains("RESPONSAVEL"));
    // Another exercise names its own declaration and folder, whatever the process-wide year.
    const TExercicio outro(2026);
    EXPECT_TRUE(TCalendarioCompromissos::Montar(outro, {id.toLongLong()}, false)
                    .Valor()
                    .contains("DIRPF 2026\\, com"));
    EXPECT_TRUE(TCalendarioCompromissos::ArquivoPadrao(outro).startsWith(outro.Pasta() + u'/'));
    EXPECT_NE(TCalendarioCompromissos::ArquivoPadrao(outro), arquivo);
}

TEST_F(TCalendarioTest, ReimportaDepoisDeExcluirIgual)
{
    const QString arquivo = TCalendarioCompromissos::ArquivoPadrao(ex);
    // Exporting before deleting makes the file the source of whatever the import restores, and
    // leaves no stored row to ask about.
    ASSERT_TRUE(TCalendarioCompromissos::Exportar(ex, {id.toLongLong()}, arquivo, true).Ok());
    TCompromisso c(ex);
    ASSERT_TRUE(c.Excluir(id.toLongLong()).Ok());
    const auto eventos = TCalendarioCompromissos::Ler(arquivo);
    ASSERT_TRUE(eventos.Ok());
    ASSERT_EQ(eventos.Valor().size(), 1);
    EXPECT_EQ(eventos.Valor().at(0).Nome, QStringLiteral("José da Silva"));
    // Runs on through all three imports: still 0 after the second, 1 after the third.
    int perguntas = 0;
    auto pergunta = [&](const QString&) {
        ++perguntas;
        return false;
    };
    const auto r = TCalendarioCompromissos::Importar(ex, eventos.Valor(), pergunta);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(perguntas, 0);
    const auto lista = TCompromisso::Listar(ex, EFiltroAgenda::Todos, {});
    ASSERT_EQ(lista.Valor().size(), 1);
    const TLinhaCompromisso& l = lista.Valor().at(0);
    EXPECT_EQ(l.Data, QStringLiteral("15/03/2025"));
    EXPECT_EQ(l.HoraInicio, QStringLiteral("09:00:00"));
    EXPECT_EQ(l.HoraTermino, QStringLiteral("10:00:00"));
    EXPECT_EQ(l.Responsavel, QStringLiteral("Ana"));
    EXPECT_EQ(l.Local, QStringLiteral("Empresa Contabil"));
    EXPECT_EQ(l.Observacoes, QStringLiteral("Trazer informes\r\na=b"));

    // The same file again: the appointment is already there as it is, nothing is asked.
    const auto igual = TCalendarioCompromissos::Importar(ex, eventos.Valor(), pergunta);
    ASSERT_TRUE(igual.Ok());
    // An identical appointment is neither an error nor a write: the result is Ok with 0.
    EXPECT_EQ(igual.Valor(), 0);
    EXPECT_EQ(perguntas, 0);

    // The file's appointment changed: question A, "Não" keeps everything.
    QList<TImportICS> mudados = eventos.Valor();
    // Taxpayer, date and times stay the same, so the stored row is found, and the new responsible
    // person is what makes it differ. The list is a copy; eventos keeps "Ana".
    mudados[0].Responsavel = QStringLiteral("Bia");
    QString mensagem;
    const auto de_novo = TCalendarioCompromissos::Importar(ex, mudados, [&](const QString& m) {
        ++perguntas;
        mensagem = m;
        return false;
    });
    ASSERT_TRUE(de_novo.Ok());
    EXPECT_EQ(de_novo.Valor(), 0);
    EXPECT_EQ(perguntas, 1);
    // The whole text is fixed, down to its LF CR breaks. Place and responsible person stand on
    // either side of the slash, first as stored, then as in the file.
    EXPECT_EQ(mensagem, QStringLiteral("Já existe um compromisso para o contribuinte\n\r"
                                       "52998224725 - José da Silva\n\r"
                                       "na data 15/03/2025 das 09:00:00 as 10:00:00 sendo:\n\r"
                                       "Compromisso atual: Empresa Contabil / Ana\n\r"
                                       "Arquivo ICS: Empresa Contabil / Bia\n\r"
                                       "Deseja sobrepor o mesmo?"));
    EXPECT_EQ(TCompromisso::TotalCompromissos(ex).ValorOu(-1), 1);
}

TEST_F(TCalendarioTest, LeituraDeArquivosAntigos)
{
    // This program's older files: raw Windows-1252, blanks after the colons, RESPONSAVEL
    // without "X-", a time zone block before the events; "Z" is UTC (06:00 in São Paulo).
    const QByteArray texto =
        "BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VTIMEZONE\r\nDTSTART:19700101T000000\r\n"
        "END:VTIMEZONE\r\n"
        "BEGIN:VEVENT\r\nDTSTART:20250315T090000Z\r\nDTEND:20250315T100000Z\r\n"
        "LOCATION: Sala 2\r\n"
        "DESCRIPTION;ENCODING=QUOTED-PRINTABLE:a=b\r\n"
        "SUMMARY: Reuniao para elaboracao do DIRPF 2025, com 52998224725 - Jos\xe9\r\n"
        "RESPONSAVEL: Ana\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const QList<TImportICS> ev =
        TCalendarioCompromissos::LerTexto(texto, QTimeZone("America/Sao_Paulo"));
    // One entry: the 1970 DTSTART in the time zone block must neither produce an event nor replace
    // the event's own date.
    ASSERT_EQ(ev.size(), 1);
    // The property is marked quoted-printable, but "=b" before the line end is no pair of hex
    // digits, so the equals sign has to stay as it is.
    EXPECT_EQ(ev.at(0).Observacao, QStringLiteral("a=b"));
    EXPECT_EQ(ev.at(0).HrInicio, QStringLiteral("060000"));
    EXPECT_EQ(ev.at(0).HrTermino, QStringLiteral("070000"));
    EXPECT_EQ(ev.at(0).Nome, QStringLiteral("José"));
    EXPECT_EQ(ev.at(0).Local, QStringLiteral("Sala 2"));
    EXPECT_EQ(ev.at(0).Responsavel, QStringLiteral("Ana"));
    {
        // No question function is passed: 06:00 to 07:00 does not touch the fixture's appointment
        // at 09:00, so there is nothing to ask.
        const auto ri = TCalendarioCompromissos::Importar(ex, ev, {});
        ASSERT_TRUE(ri.Ok()) << ri.Erro().toStdString();
    }
    TCompromisso c(ex);
    // The search takes the date as yyyy-MM-dd, unlike the Data field. It finds the row under
    // José's id although the file says just "José", so the CPF is what ties an event to its
    // taxpayer.
    ASSERT_TRUE(c.PesquisaAgendaContribuinte(QString::number(jose), QStringLiteral("2025-03-15"),
                                             QStringLiteral("06:00:00"),
                                             QStringLiteral("07:00:00"))
                    .ValorOu(false));
}

// What one appointment read from a file should be.
struct TEsperado
{
    // Values have the form TImportICS uses: yyyyMMdd for the date, HHmmss for the times. An empty
    // string means the event gives no such value.
    const char* data;
    const char* inicio;
    const char* termino;
    const char* cpf;
    const char* nome;
    const char* local;
    const char* notas;
};

// Entries come back in file order, with a repeating event spread into its occurrences. The first
// file gives one all-day event, four weekly ones (18 and 25 March, 1 and 8 April, from COUNT=4)
// and one in UTC. The all-day event runs from 000000 to 235959 and is not shifted by the office's
// zone.
TEST_F(TCalendarioTest, LeArquivosDeProgramasDeCalendario)
{
    const struct
    {
        const char* caso;
        // In the service's file, 14:00 at -0300 is 17:00 UTC and 13:00 in Manaus. The series falls
        // on 1, 8, 15 and 22 April: EXDATE removes the 8th, and the moved occurrence replaces the
        // 15th with the 16th and is listed after the series. UNTIL equals the start on the 22nd,
        // which still counts. The cancelled event yields no entry.
        QByteArray arquivo;
        // Manaus is one hour behind São Paulo: 13:00 UTC is 10:00 in São Paulo and 09:00 in
        // Manaus, and a São Paulo 09:00 becomes 08:00.
        const char* fuso;   // the office's local time
        // In the 1.0 file an equals sign at the line end is a soft break, so "Jos=" and "=C3=A9"
        // join into "José". Its folded place keeps the blank and reads "Sala 3", whereas in the
        // 2.0 files a fold swallows one blank. QUOTED-PRINTABLE also counts without "ENCODING="
        // before it.
        std::vector<TEsperado> esperados;
    } casos[] = {
        {"icalendar, escritório em São Paulo",
         ICALENDAR_PYTHON,
         "America/Sao_Paulo",
         {{"20250317", "000000", "235959", "52998224725", "José da Silva", "Escritório São João",
           ""},
          {"20250318", "090000", "100000", "52998224725", "José da Silva", "Escritório São João",
           ""},
          {"20250325", "090000", "100000", "52998224725", "José da Silva", "Escritório São João",
           ""},
          {"20250401", "090000", "100000", "52998224725", "José da Silva", "Escritório São João",
           ""},
          {"20250408", "090000", "100000", "52998224725", "José da Silva", "Escritório São João",
           ""},
          {"20250319", "100000", "110000", "52998224725", "José da Silva", "",
           "Levar recibos, informes; e notas"}}},
        {"icalendar, escritório em Manaus (uma hora antes)",
         ICALENDAR_PYTHON,
         "America/Manaus",
         {{"20250317", "000000", "235959", "52998224725", "José da Silva", "Escritório São João",
           ""},
          {"20250318", "080000", "090000", "52998224725", "José da Silva", "Escritório São João",
           ""},
          {"20250325", "080000", "090000", "52998224725", "José da Silva", "Escritório São João",
           ""},
          {"20250401", "080000", "090000", "52998224725", "José da Silva", "Escritório São João",
           ""},
          {"20250408", "080000", "090000", "52998224725", "José da Silva", "Escritório São João",
           ""},
          {"20250319", "090000", "100000", "52998224725", "José da Silva", "",
           "Levar recibos, informes; e notas"}}},
        {"serviço de calendário, fuso do próprio arquivo",
         ICALENDAR_SERVICO,
         "America/Manaus",
         {{"20250401", "130000", "140000", "11144477735", "Maria Souza", "Escritório", ""},
          {"20250422", "130000", "140000", "11144477735", "Maria Souza", "Escritório", ""},
          {"20250416", "150000", "160000", "11144477735", "Maria Souza", "", ""}}},
        {"vCalendar 1.0 de outro programa: UTF-8 em quoted-printable, linha dobrada",
         "BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\n"
         "DTSTART:20250320T120000Z\r\nDTEND:20250320T130000Z\r\n"
         "SUMMARY;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Reuni=C3=A3o com 52998224725 - Jos=\r\n"
         "=C3=A9 da Silva\r\n"
         "LOCATION;CHARSET=UTF-8:Sala\r\n 3\r\n"
         "DESCRIPTION;QUOTED-PRINTABLE:linha 1=0D=0Alinha 2\r\n"
         "X-RESPONSAVEL:Bruno\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
         "America/Sao_Paulo",
         {{"20250320", "090000", "100000", "52998224725", "José da Silva", "Sala 3",
           "linha 1\r\nlinha 2"}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QList<TImportICS> lidos =
            TCalendarioCompromissos::LerTexto(caso.arquivo, QTimeZone(caso.fuso));
        // Has to hold before the loop, which uses the same index on both lists. As an ASSERT it
        // ends the whole test, so later cases do not run.
        ASSERT_EQ(lidos.size(), static_cast<qsizetype>(caso.esperados.size()));
        for (qsizetype i = 0; i < lidos.size(); ++i) {
            SCOPED_TRACE(i);
            const TImportICS& e = lidos.at(i);
            const TEsperado& x = caso.esperados.at(static_cast<std::size_t>(i));
            EXPECT_EQ(e.Data, QString::fromUtf8(x.data));
            EXPECT_EQ(e.HrInicio, QString::fromUtf8(x.inicio));
            EXPECT_EQ(e.HrTermino, QString::fromUtf8(x.termino));
            EXPECT_EQ(e.Cpf, QString::fromUtf8(x.cpf));
            EXPECT_EQ(e.Nome, QString::fromUtf8(x.nome));
            EXPECT_EQ(e.Local, QString::fromUtf8(x.local));
            EXPECT_EQ(e.Observacao, QString::fromUtf8(x.notas));
            // Events that cannot be used stay in the list as well, so a right count is not enough:
            // Recusa must be empty too.
            EXPECT_TRUE(e.Recusa.isEmpty()) << e.Recusa.toStdString();
        }
    }
}

TEST_F(TCalendarioTest, ImportaOArquivoDeUmProgramaDeCalendario)
{
    ASSERT_TRUE(TCompromisso(ex).Excluir(id.toLongLong()).Ok());
    const auto eventos =
        TCalendarioCompromissos::LerTexto(ICALENDAR_PYTHON, QTimeZone("America/Sao_Paulo"));
    const auto r = TCalendarioCompromissos::Importar(ex, eventos, {});
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // Each of the four weekly occurrences becomes an appointment of its own, next to the all-day
    // event and the one in UTC.
    EXPECT_EQ(r.Valor(), 6);
    TCompromisso c(ex);
    // A successful search also fills the object's fields, which is why Observacoes can be checked
    // next. The escaped comma and semicolon of the file have lost their backslashes.
    ASSERT_TRUE(c.PesquisaAgendaContribuinte(QString::number(jose), QStringLiteral("2025-03-19"),
                                             QStringLiteral("10:00:00"),
                                             QStringLiteral("11:00:00"))
                    .ValorOu(false));
    EXPECT_EQ(c.Observacoes, QStringLiteral("Levar recibos, informes; e notas"));
    // An all-day event is stored as a full day on the clock and is found under those times.
    ASSERT_TRUE(c.PesquisaAgendaContribuinte(QString::number(jose), QStringLiteral("2025-03-17"),
                                             QStringLiteral("00:00:00"),
                                             QStringLiteral("23:59:59"))
                    .ValorOu(false));
    EXPECT_EQ(c.LocalCompromisso, QStringLiteral("Escritório São João"));
}

TEST_F(TCalendarioTest, EventosQueNaoViramCompromissoSaoRecusadosPeloNome)
{
    const auto eventos =
        TCalendarioCompromissos::LerTexto(ICALENDAR_RECUSAS, QTimeZone("America/Sao_Paulo"));
    // Reading does not drop the four events; they stay in the list so that Importar can name each
    // one by its position.
    ASSERT_EQ(eventos.size(), 4);
    const auto r = TCalendarioCompromissos::Importar(ex, eventos, {});
    ASSERT_FALSE(r.Ok());
    const QStringList linhas = r.Erro().split(u'\n');
    // One general line, then one for each event, numbered from 1 and quoting its summary. The
    // first has neither COUNT nor UNTIL. The third's DTEND is exclusive, as iCalendar defines it,
    // so 1 to 4 April is three days. The fourth runs from 23:00 to 01:00, while an entry has a
    // single date for both times.
    EXPECT_EQ(linhas,
              QStringList({QStringLiteral("Ocorreu erro na execução do processo."),
                           QStringLiteral("Compromisso 1 (\"Semanal com 52998224725 - José\"): "
                                          "repetição sem data final."),
                           QStringLiteral("Compromisso 2 (\"Marte com 52998224725 - José\"): "
                                          "fuso horário \"Planeta/Marte\" desconhecido."),
                           QStringLiteral("Compromisso 3 (\"Férias com 52998224725 - José\"): "
                                          "evento de mais de um dia."),
                           QStringLiteral("Compromisso 4 (\"Noite com 52998224725 - José\"): "
                                          "o compromisso termina em outro dia.")}));
    // The one left is the fixture's appointment; no refused event added a row.
    EXPECT_EQ(TCompromisso::TotalCompromissos(ex).ValorOu(-1), 1);
}

TEST_F(TCalendarioTest, OArquivoExportadoVoltaComOsMesmosTextos)
{
    // The texts hold characters with a meaning in the format (comma, semicolon, colon, backslash,
    // equals sign), accented letters, a lone LF and a final blank.
    const QString outro = Agendar(
        jose, QStringLiteral("16/03/2025"), QStringLiteral("14:00:00"), QStringLiteral("15:30:00"),
        QStringLiteral("Júlia; Bruno"), QStringLiteral("Sala 1, térreo \\ fundos"),
        QStringLiteral("Preço: R$ 10,00; à vista\nsegunda linha = fim "));
    const auto texto = TCalendarioCompromissos::Montar(ex, {outro.toLongLong()}, true);
    ASSERT_TRUE(texto.Ok());
    // The exported times have neither Z nor TZID, so they come back unchanged and no zone is
    // passed.
    const auto lidos = TCalendarioCompromissos::LerTexto(texto.Valor());
    ASSERT_EQ(lidos.size(), 1);
    const TImportICS& e = lidos.at(0);
    EXPECT_EQ(e.Data, QStringLiteral("20250316"));
    EXPECT_EQ(e.HrInicio, QStringLiteral("140000"));
    EXPECT_EQ(e.HrTermino, QStringLiteral("153000"));
    EXPECT_EQ(e.Cpf, QStringLiteral("52998224725"));
    EXPECT_EQ(e.Nome, QStringLiteral("José da Silva"));
    EXPECT_EQ(e.Responsavel, QStringLiteral("Júlia; Bruno"));
    EXPECT_EQ(e.Local, QStringLiteral("Sala 1, térreo \\ fundos"));
    // The notes do not return quite as stored: the lone LF becomes CR LF and the final blank is
    // gone.
    EXPECT_EQ(e.Observacao, QStringLiteral("Preço: R$ 10,00; à vista\r\nsegunda linha = fim"));
    // Lines end in CR LF; no value begins with a blank.
    for (const QByteArray& linha : texto.Valor().split('\n')) {
        if (linha.isEmpty())
            continue;   // after the last line's end
        EXPECT_TRUE(linha.endsWith('\r'));
        const qsizetype doisPontos = linha.indexOf(':');
        // Each physical line needs a colon, so a folded remainder without one would fail here. The
        // first colon is the one that ends the parameters.
        ASSERT_GE(doisPontos, 0) << linha.toStdString();
        EXPECT_NE(linha.mid(doisPontos + 1, 1), " ") << linha.toStdString();
    }
}

TEST_F(TCalendarioTest, SimSobrepoeOCompromissoEncontrado)
{
    TCompromisso fone(ex);
    ASSERT_TRUE(fone.Ler(id.toLongLong()).ValorOu(false));
    // The calendar file has no property for this phone number, so it shows whether replacing an
    // appointment keeps what the file does not know.
    fone.RespTelefone = QStringLiteral("(11) 5555-0000");
    ASSERT_TRUE(fone.Alterar(id.toLongLong()).Ok());
    // Same taxpayer, start and end: question A.
    TImportICS a;
    // Built by hand in the reader's formats. CPF, date and times match the stored appointment;
    // responsible person, place and notes differ.
    a.Cpf = QStringLiteral("52998224725");
    a.Nome = QStringLiteral("José da Silva");
    a.Responsavel = QStringLiteral("Bruno");
    a.Local = QStringLiteral("Sala 9");
    a.Data = QStringLiteral("20250315");
    a.HrInicio = QStringLiteral("090000");
    a.HrTermino = QStringLiteral("100000");
    a.Observacao = QStringLiteral("nova");
    QStringList perguntas;
    auto sim = [&](const QString& m) {
        perguntas << m;
        return true;
    };
    ASSERT_EQ(TCalendarioCompromissos::Importar(ex, {a}, sim).ValorOu(-1), 1);
    ASSERT_EQ(perguntas.size(), 1);
    TCompromisso c(ex);
    ASSERT_TRUE(c.Ler(id.toLongLong()).ValorOu(false));
    EXPECT_EQ(c.RespNome, QStringLiteral("Bruno"));
    EXPECT_EQ(c.LocalCompromisso, QStringLiteral("Sala 9"));
    EXPECT_EQ(c.RespTelefone, QStringLiteral("(11) 5555-0000"));
    // Another taxpayer at Bruno's start: question B.
    const qint64 maria = Semear(QStringLiteral("11144477735"), QStringLiteral("Maria Souza"));
    // The id is not used; Maria just has to exist, as the import looks up the taxpayer by CPF and
    // refuses one it does not find.
    Q_UNUSED(maria);
    // The copy keeps Bruno, the date, the 09:00 start and "Sala 9". With another CPF the clash
    // lies with the responsible person instead of the taxpayer, which brings the second wording of
    // the question.
    TImportICS b = a;
    b.Cpf = QStringLiteral("11144477735");
    b.Nome = QStringLiteral("Maria Souza");
    b.HrTermino = QStringLiteral("093000");
    ASSERT_EQ(TCalendarioCompromissos::Importar(ex, {b}, sim).ValorOu(-1), 1);
    ASSERT_EQ(perguntas.size(), 2);
    EXPECT_EQ(perguntas.at(1),
              QStringLiteral("Já existe um compromisso junto ao responsável\n\r"
                             "Bruno na data \n\r"
                             "15/03/2025 das 09:00:00 às 09:30:00.Sendo:\n\r"
                             "Compromisso atual: José da Silva - 52998224725 / Sala 9\n\r"
                             "Arquivo ICS: Maria Souza - 11144477735 / Sala 9\n\r"
                             "Deseja sobrepor o mesmo?"));
    // Overwriting reuses the row: the total stays at 1, and the same id now belongs to Maria and
    // ends at 09:30.
    EXPECT_EQ(TCompromisso::TotalCompromissos(ex).ValorOu(-1), 1);
    ASSERT_TRUE(c.Ler(id.toLongLong()).ValorOu(false));
    EXPECT_EQ(c.CpfContrib, QStringLiteral("11144477735"));
    EXPECT_EQ(c.HoraTermino, QStringLiteral("09:30:00"));
}

TEST_F(TCalendarioTest, UmCpfDesconhecidoNaoGravaNenhum)
{
    ASSERT_TRUE(TCompromisso(ex).Excluir(id.toLongLong()).Ok());
    TImportICS base;
    base.Cpf = QStringLiteral("52998224725");
    base.Responsavel = QStringLiteral("Ana");
    base.Data = QStringLiteral("20250320");
    base.HrInicio = QStringLiteral("090000");
    base.HrTermino = QStringLiteral("100000");
    // This CPF is not seeded here. The bad entry sits between two good ones, so writing them one
    // by one would leave the first behind; the import has to store all entries or none.
    TImportICS desconhecido = base;
    desconhecido.Cpf = QStringLiteral("11144477735");
    desconhecido.Data = QStringLiteral("20250321");
    TImportICS terceiro = base;
    terceiro.Data = QStringLiteral("20250322");
    const auto r = TCalendarioCompromissos::Importar(ex, {base, desconhecido, terceiro}, {});
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().startsWith(QStringLiteral("Ocorreu erro na execução do processo.")));
    // The entry at fault is named by its position, counted from 1. The first, which has no Nome or
    // Local, is not reported.
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("Compromisso 2")));
    EXPECT_FALSE(r.Erro().contains(QStringLiteral("Compromisso 1")));
    EXPECT_EQ(TCompromisso::TotalCompromissos(ex).ValorOu(-1), 0);
}

TEST_F(TCalendarioTest, PastaSomenteLeituraMantemArquivoAntigo)
{
    const QString arquivo = TCalendarioCompromissos::ArquivoPadrao(ex);
    raiz.CriarArquivo(QStringLiteral("2025/Exportacao/Compromissos.ics"), "antigo");
    const QString pasta = QFileInfo(arquivo).absolutePath();
    // Without write permission no file can be created or renamed in the folder, yet an existing
    // one could still be opened and cut short. An export that truncated its target in place would
    // lose "antigo".
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto r = TCalendarioCompromissos::Exportar(ex, {id.toLongLong()}, arquivo, true);
    // Write permission returns before the checks, whatever the result, as the folder's files
    // cannot be deleted without it.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                     | QFileDevice::ExeOwner);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(Conteudo(arquivo), QByteArray("antigo"));
}

}   // namespace
