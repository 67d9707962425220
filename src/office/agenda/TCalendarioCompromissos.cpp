/*
 * Writes agenda appointments as a vCalendar 1.0 file and reads calendar files back into the
 * agenda. On the way out, Exportar has Montar build the bytes from the stored appointments and
 * then writes the file. On the way in, Ler and LerTexto choose between the line parser kept here,
 * for version 1.0, and libical for the rest; both give TImportICS records in local time, with
 * Recusa holding the reason an event cannot be taken. Importar then checks all the records before
 * it stores the first, asks the caller about clashes and confirms one transaction at the end.
 */
#include "TCalendarioCompromissos.h"

#include "TCompromisso.h"

#include <common/Conversoes.h>
#include <common/Log.h>

#include <data/TExercicio.h>
#include <data/TTransacao.h>

#include <platform/Cp1252.h>
#include <platform/GravacaoSegura.h>

#include <registry/BancoRegistro.h>
#include <registry/TContribuinte.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>

#include <libical/ical.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The place written for an appointment that has none.
const QString LOCAL_PADRAO = QStringLiteral("Empresa Contabil");

const QString FIM = QStringLiteral("\r\n");
const QString SEP = QStringLiteral("\n\r");   // the questions' line separator
// A repetition with more occurrences than this is refused rather than stored.
constexpr int MAXIMO_OCORRENCIAS = 366;

// ---- Writing ----

// A text value with the backslash, ";" and "," escaped, and line breaks as "\n".
QString Escapar(const QString& texto)
{
    QString saida;
    saida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // "Rua A, 10; sala 2" becomes "Rua A\, 10\; sala 2"; Desescapar undoes this on reading.
        if (c == u'\\' || c == u';' || c == u',') {
            saida += u'\\';
            saida += c;
        } else if (c == u'\r' || c == u'\n') {
            saida += QStringLiteral("\\n");
            // A "\r\n" pair counts as one break; without the skip it would come back as two lines.
            if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n')
                ++i;
        } else {
            saida += c;
        }
    }
    return saida;
}

// The notes in the quoted-printable form the DESCRIPTION line declares, from their Windows-1252
// bytes: "=", line breaks, control characters and the bytes above 127 as "=XX", so the event
// keeps one line of plain ASCII.
QString CodificarNotas(const QString& notas)
{
    // Every kind of line break becomes a single "\n" first, so that the loop below writes one
    // "=0D=0A" for each, "\r\n" included.
    QString normal = notas;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    // The coding works on bytes, not on characters: "ç" is the byte E7 in Windows-1252 and leaves
    // as "=E7".
    const QByteArray bytes = CodificarCp1252(normal);
    QString saida;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        if (b == '\n') {
            saida += QStringLiteral("=0D=0A");
        } else if (b == '=' || b < 0x20 || b > 0x7E
                   || ((b == ' ' || b == '\t') && i + 1 == bytes.size())) {
            // Two digits with a leading zero, so a tab leaves as "=09" and "=" itself as "=3D". A
            // blank that ends the notes is coded too ("=20"), since quoted-printable does not let
            // a line end in a bare blank.
            saida += u'=' + QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        } else {
            saida += QLatin1Char(static_cast<char>(b));
        }
    }
    return saida;
}

// ---- Reading: the file's bytes ----

bool Hex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The VERSION the calendar declares ("1.0", "2.0"), empty when none.
QByteArray Versao(const QByteArray& bytes)
{
    // The name must start a line, so the word inside another value does not match; the first such
    // line counts. Latin-1 maps each byte to one character, which lets the search run before the
    // charset is known.
    static const QRegularExpression versao(QStringLiteral("(?:^|\\n)VERSION:[ \\t]*([0-9.]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return versao.match(QString::fromLatin1(bytes)).captured(1).toLatin1();
}

// The file's bytes as the two readers take them, with the charset to assume; Preparar fills it.
struct TBytesCalendario
{
    QByteArray bytes;    // UTF-8 when the file began with a byte-order mark
    bool utf8 = false;   // the charset of texts that declare none
};

TBytesCalendario Preparar(const QByteArray& bruto)
{
    // A byte-order mark settles the charset. UTF-16 and UTF-32 files are rewritten as UTF-8 here,
    // because the code that follows searches for names and line breaks as single bytes.
    if (const auto bom = QStringConverter::encodingForData(bruto)) {
        QStringDecoder dec(*bom);
        QString texto = dec(bruto);
        // A mark left in the text would become part of the first line's name, and "BEGIN" would
        // not be recognised.
        if (texto.startsWith(QChar(0xFEFF)))
            texto.remove(0, 1);
        return {texto.toUtf8(), true};
    }
    // The text is decoded just to learn whether the bytes are valid UTF-8. The assignment to a
    // QString matters: the call alone returns a deferred conversion, and hasError would have
    // nothing to report. Plain ASCII passes as UTF-8. A file that declares version 2.0 counts as
    // UTF-8 even with invalid bytes, that being iCalendar's default charset.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString descartado = utf8(bruto);
    Q_UNUSED(descartado);
    return {bruto, !utf8.hasError() || Versao(bruto) == "2.0"};
}

// The charset that the property declares wins; a missing or unknown name falls back to what
// Preparar found for the file. The Latin-1 names are read as Windows-1252, which has the same
// characters from A0 to FF and printable ones where Latin-1 has control codes.
QString DecodificarTexto(const QByteArray& bytes, const QByteArray& charset, bool utf8)
{
    const QByteArray nome = charset.trimmed().toUpper();
    if (nome == "UTF-8" || nome == "UTF8")
        return QString::fromUtf8(bytes);
    if (nome == "WINDOWS-1252" || nome == "CP1252" || nome == "ISO-8859-1" || nome == "LATIN1"
        || nome == "US-ASCII" || nome == "ISO-8859-15")
        return DecodificarCp1252(bytes);
    return utf8 ? QString::fromUtf8(bytes) : DecodificarCp1252(bytes);
}

// "=XX" back to its byte; any other "=" stays (older files wrote the notes raw).
QByteArray DecodificarQuotedPrintable(const QByteArray& valor)
{
    QByteArray saida;
    saida.reserve(valor.size());
    for (qsizetype i = 0; i < valor.size(); ++i) {
        // Both digits must exist inside the value: "=E7" becomes one byte and moves the index past
        // its digits, while a "=4" at the end is copied as it stands.
        if (valor.at(i) == '=' && i + 2 < valor.size() && Hex(valor.at(i + 1))
            && Hex(valor.at(i + 2))) {
            saida.append(static_cast<char>(valor.mid(i + 1, 2).toInt(nullptr, 16)));
            i += 2;
        } else {
            saida.append(valor.at(i));
        }
    }
    return saida;
}

// The escapes of a text value undone: "\\", "\;", "\," and "\n" (or "\N"); a backslash before
// anything else stays.
QString Desescapar(const QString& texto)
{
    QString saida;
    saida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // The text is read from left to right, each escape consumed as a pair. An escaped
        // backslash followed by "n" therefore gives a backslash and an "n", where replacing one
        // escape at a time over the whole text would make a line break of it. A lone backslash at
        // the end stays.
        if (c == u'\\' && i + 1 < texto.size()) {
            const QChar d = texto.at(i + 1);
            if (d == u'\\' || d == u';' || d == u',') {
                saida += d;
                ++i;
                continue;
            }
            if (d == u'n' || d == u'N') {
                saida += u'\n';
                ++i;
                continue;
            }
        }
        saida += c;
    }
    return saida;
}

// ---- Reading: what both formats share ----

// The SUMMARY as this program writes it: the text after the first "com" and the character
// after it is "CPF - name".
void LerResumo(const QString& resumo, TImportICS& e)
{
    // The whole summary is kept as well, because Importar quotes it in its error messages.
    e.Resumo = resumo.trimmed();
    const qsizetype p = resumo.indexOf(QStringLiteral("com"));
    // "com" is three characters and the blank after it one, hence the 4. From "..., com
    // 11122233344 - NOME" the rest is "11122233344 - NOME", which the hyphen splits into Cpf
    // "11122233344" and Nome "NOME". Without "com" both stay empty, and Importar reports the CPF
    // as not registered.
    const QString resto = p < 0 ? QString() : resumo.mid(p + 4);
    const qsizetype h = resto.indexOf(u'-');
    e.Cpf = (h < 0 ? resto : resto.left(h)).trimmed();
    e.Nome = h < 0 ? QString() : resto.mid(h + 1).trimmed();
}

// The date and times of one occurrence, both in local time. An all-day event covers its day
// (00:00:00 to 23:59:59); a timed one ends on its start's day (an end at the next midnight is
// 23:59:59 of the day).
void DefinirHorario(TImportICS& e, const QDateTime& inicio, const QDateTime& fim, bool diaInteiro)
{
    // Date and times are kept as digits without separators, the form that Importar parses and that
    // Dma and Hms take apart.
    e.Data = inicio.date().toString(QStringLiteral("yyyyMMdd"));
    if (diaInteiro) {
        // The end of an all-day event is the day after its last one: from the 10th to the 11th is
        // one day and passes, from the 10th to the 12th gives 2 and is refused.
        if (inicio.date().daysTo(fim.date()) > 1)
            e.Recusa = QStringLiteral("evento de mais de um dia");
        e.HrInicio = QStringLiteral("000000");
        e.HrTermino = QStringLiteral("235959");
        return;
    }
    e.HrInicio = inicio.time().toString(QStringLiteral("HHmmss"));
    // An end equal to the start is accepted; that is how an event without an end or a length
    // arrives here.
    if (fim < inicio) {
        e.Recusa = QStringLiteral("o término é anterior ao início");
        return;
    }
    // From 14:00 to 00:00 of the next day gives 140000 to 235959, while 22:00 to 01:00 is refused,
    // since a record has one date for both times.
    if (fim.date() == inicio.date())
        e.HrTermino = fim.time().toString(QStringLiteral("HHmmss"));
    else if (fim.date() == inicio.date().addDays(1) && fim.time() == QTime(0, 0))
        e.HrTermino = QStringLiteral("235959");
    else
        e.Recusa = QStringLiteral("o compromisso termina em outro dia");
}

// A time zone by the name a TZID gives: an IANA name, also at the end of a longer path
// ("/mozilla.org/20050126_1/America/Sao_Paulo"), or a Windows name.
QTimeZone ZonaPorNome(const QByteArray& tzid)
{
    const QByteArray id = tzid.trimmed();
    // An invalid zone means "not known"; the caller must test isValid before using the result.
    if (id.isEmpty())
        return {};
    if (QTimeZone::isTimeZoneIdAvailable(id))
        return QTimeZone(id);
    const QList<QByteArray> partes = id.split('/');
    // Longer endings are tried first. The path "/mozilla.org/20050126_1/America/Sao_Paulo" splits
    // into five parts, the first one empty, and the match comes at k = 3 with "America/Sao_Paulo",
    // before "Sao_Paulo" alone is tried.
    for (qsizetype k = 1; k < partes.size(); ++k) {
        QByteArray sufixo = partes.mid(k).join('/');
        if (!sufixo.isEmpty() && QTimeZone::isTimeZoneIdAvailable(sufixo))
            return QTimeZone(sufixo);
    }
    // A Windows name such as "E. South America Standard Time" maps to its default IANA zone, here
    // "America/Sao_Paulo".
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(id);
    if (!iana.isEmpty() && QTimeZone::isTimeZoneIdAvailable(iana))
        return QTimeZone(iana);
    return {};
}

// ---- Reading: vCalendar 1.0 ----

struct TLinhaConteudo
{
    QByteArray nome;                                   // upper case, without a group prefix
    QList<QPair<QByteArray, QByteArray>> parametros;   // upper-case names; bare ones unnamed
    QByteArray valor;

    // The first parameter of that name wins. `qual` must be in upper case, as the stored names
    // are; the result is empty when there is none.
    QByteArray Parametro(const char* qual) const
    {
        for (const auto& [n, v] : parametros)
            if (n == qual)
                return v;
        return {};
    }
    bool QuotedPrintable() const
    {
        // vCalendar 1.0 also allows the bare form, "DESCRIPTION;QUOTED-PRINTABLE:", which is
        // stored with an empty name.
        for (const auto& [n, v] : parametros)
            if ((n.isEmpty() || n == "ENCODING") && v.toUpper() == "QUOTED-PRINTABLE")
                return true;
        return false;
    }
};

// name *(";" param) ":" value; a line without ":" after its name is no property.
std::optional<TLinhaConteudo> LerLinhaConteudo(const QByteArray& l)
{
    qsizetype i = 0;
    // The name ends at the first ";" or ":". A line with neither gives no property, and
    // LerVCalendar skips it.
    while (i < l.size() && l.at(i) != ';' && l.at(i) != ':')
        ++i;
    if (i >= l.size())
        return std::nullopt;
    TLinhaConteudo c;
    c.nome = l.left(i).trimmed().toUpper();
    // A grouped property such as "A.SUMMARY" is looked up as "SUMMARY".
    if (const qsizetype ponto = c.nome.lastIndexOf('.'); ponto >= 0)
        c.nome = c.nome.mid(ponto + 1);
    // Each turn starts on a ";" and stops at the next ";" or ":" outside quotes, so that
    // TZID="a:b" keeps its colon instead of starting the value there.
    while (i < l.size() && l.at(i) == ';') {
        const qsizetype inicio = ++i;
        bool aspas = false;
        while (i < l.size() && (aspas || (l.at(i) != ';' && l.at(i) != ':'))) {
            if (l.at(i) == '"')
                aspas = !aspas;
            ++i;
        }
        const QByteArray p = l.mid(inicio, i - inicio);
        const qsizetype igual = p.indexOf('=');
        QByteArray v = (igual < 0 ? p : p.mid(igual + 1)).trimmed();
        // The size test keeps a value that is one lone quote, which both starts and ends with it,
        // from being cut.
        if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
            v = v.mid(1, v.size() - 2);
        c.parametros.append({igual < 0 ? QByteArray() : p.left(igual).trimmed().toUpper(), v});
    }
    // The parameters ran to the end of the line without a ":", or a quote was left open. Later
    // colons are part of the value, as `i` stands on the first one that counts.
    if (i >= l.size() || l.at(i) != ':')
        return std::nullopt;
    c.valor = l.mid(i + 1);
    return c;
}

// "yyyymmdd" or "yyyymmddThhmmss", "Z" for UTC, in local time.
std::optional<QDateTime> MomentoVcal(const QByteArray& valor, const QTimeZone& local,
                                     bool* diaInteiro)
{
    const QString v = QString::fromLatin1(valor.trimmed());
    const QDate data = QDate::fromString(v.left(8), QStringLiteral("yyyyMMdd"));
    if (!data.isValid())
        return std::nullopt;
    // The flag is set here and not cleared anywhere in this function, so the caller must pass it
    // in as false.
    if (v.size() == 8) {
        *diaInteiro = true;
        return QDateTime(data, QTime(0, 0), local);
    }
    // A valid date takes eight characters and a text of exactly eight has already returned, so
    // position 8 exists.
    if (v.at(8) != u'T')
        return std::nullopt;
    const QTime hora = QTime::fromString(v.mid(9, 6), QStringLiteral("HHmmss"));
    if (!hora.isValid())
        return std::nullopt;
    // Eight digits, the "T" and six digits make 15 characters, so a "Z" stands at position 15:
    // "20190510T170000Z" is 14:00 in a zone three hours behind UTC.
    if (v.mid(15).compare(QStringLiteral("Z"), Qt::CaseInsensitive) == 0)
        return QDateTime(data, hora, QTimeZone::utc()).toTimeZone(local);
    return QDateTime(data, hora, local);
}

// Works in two passes. The first collects each event's texts and its raw DTSTART and DTEND; the
// second converts the times, since the two may stand in either order and a missing end depends on
// the start. Each VEVENT gives one record, the refused and the unreadable ones too, so that
// Importar can name them.
QList<TImportICS> LerVCalendar(const TBytesCalendario& arquivo, const QTimeZone& local)
{
    // Lines unfolded: a line that starts with a blank or a tab continues the previous one
    // (the blank kept, as vCalendar 1.0 unfolds).
    QList<QByteArray> linhas;
    for (QByteArray l : arquivo.bytes.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (!linhas.isEmpty() && !l.isEmpty() && (l.at(0) == ' ' || l.at(0) == '\t'))
            linhas.last() += l;
        else
            linhas << l;
    }

    // The times stay as raw bytes until the whole event has been read.
    struct TEventoVcal
    {
        TImportICS registro;
        QByteArray inicio, fim;
    };
    QList<TEventoVcal> eventos;
    bool dentro = false;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        std::optional<TLinhaConteudo> c = LerLinhaConteudo(linhas.at(i));
        if (!c)
            continue;   // the further lines of notes that older files wrote raw
        // A quoted-printable value ending in "=" continues on the next line (soft break).
        if (c->QuotedPrintable())
            while (c->valor.endsWith('=') && i + 1 < linhas.size()) {
                // The "=" goes and the next line is joined in its place. Advancing `i` keeps that
                // line from being read again as a property of its own; the loop goes on while the
                // joined value still ends in "=".
                c->valor.chop(1);
                c->valor += linhas.at(++i);
            }
        // Quoted-printable must be undone before the charset is applied: "=E7" is a byte, and
        // becomes "ç" when DecodificarTexto reads it as Windows-1252.
        const QByteArray valor =
            c->QuotedPrintable() ? DecodificarQuotedPrintable(c->valor) : c->valor;
        // Bytes become characters first, and the escapes are undone last. It is called for the
        // text properties alone; the times stay as bytes.
        const auto texto = [&] {
            return Desescapar(DecodificarTexto(valor, c->Parametro("CHARSET"), arquivo.utf8));
        };
        if (c->nome == "BEGIN" && valor.trimmed().toUpper() == "VEVENT") {
            eventos.append(TEventoVcal());
            dentro = true;
            continue;
        }
        if (c->nome == "END" && valor.trimmed().toUpper() == "VEVENT") {
            dentro = false;
            continue;
        }
        if (!dentro)
            continue;
        // `dentro` turns true just after an event is appended, so the list has a last element
        // here.
        TEventoVcal& e = eventos.last();
        if (c->nome == "DTSTART")
            e.inicio = valor;
        else if (c->nome == "DTEND")
            e.fim = valor;
        else if (c->nome == "LOCATION")
            e.registro.Local = texto().trimmed();
        else if (c->nome == "SUMMARY")
            LerResumo(texto(), e.registro);
        else if (c->nome == "X-RESPONSAVEL" || c->nome == "RESPONSAVEL")
            e.registro.Responsavel = texto().trimmed();
        else if (c->nome == "DESCRIPTION")
            e.registro.Observacao = texto().trimmed();
        else if (c->nome == "RRULE" || c->nome == "RDATE" || c->nome == "EXRULE")
            e.registro.Recusa = QStringLiteral("repetição no formato vCalendar 1.0 não é lida");
    }

    QList<TImportICS> saida;
    for (TEventoVcal& e : eventos) {
        bool diaInteiro = false;
        bool fimDiaInteiro = false;
        const std::optional<QDateTime> inicio = MomentoVcal(e.inicio, local, &diaInteiro);
        std::optional<QDateTime> fim = MomentoVcal(e.fim, local, &fimDiaInteiro);
        // Without a DTEND an all-day event ends at the next midnight, which DefinirHorario counts
        // as one day, and a timed one ends when it starts. A DTEND that is present but unreadable
        // leaves `fim` empty and goes to the raw branch below.
        if (inicio && e.fim.trimmed().isEmpty())
            fim = diaInteiro ? inicio->addDays(1) : *inicio;
        // An event refused while its lines were read takes neither branch: its date and times stay
        // empty, and Importar reports the refusal alone.
        if (inicio && fim && e.registro.Recusa.isEmpty()) {
            DefinirHorario(e.registro, *inicio, *fim, diaInteiro);
        } else if (e.registro.Recusa.isEmpty()) {
            // As the file gives them: the import names what it cannot read.
            const QString ini = QString::fromLatin1(e.inicio.trimmed());
            // The text is split at the "T" without a check: "20191310T140000" gives Data
            // "20191310" and HrInicio "140000", and Importar then quotes the impossible date in
            // its message.
            const qsizetype t = ini.indexOf(u'T');
            e.registro.Data = t < 0 ? ini : ini.left(t);
            e.registro.HrInicio = t < 0 ? QString() : ini.mid(t + 1);
            const QString f = QString::fromLatin1(e.fim.trimmed());
            const qsizetype tf = f.indexOf(u'T');
            e.registro.HrTermino = tf < 0 ? QString() : f.mid(tf + 1);
        }
        saida << e.registro;
    }
    return saida;
}

// ---- Reading: iCalendar, through libical ----

struct TLiberaComponente
{
    // Freeing the root frees the components and properties below it. The pointers taken from it in
    // LerICalendar and LerEvento are borrowed, and must not outlive it.
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

// Empty when the property names no zone; ParaLocal then takes the time as UTC or as local.
QByteArray Tzid(icalproperty* p)
{
    icalparameter* z = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    return z ? QByteArray(icalparameter_get_tzid(z)) : QByteArray();
}

// A DATE-TIME of the calendar in local time: UTC ("Z"); a TZID by the calendar's own
// VTIMEZONE, else by its name; otherwise floating, already local. Empty with `erro` set when
// the zone is not known.
std::optional<QDateTime> ParaLocal(icaltimetype t, const QByteArray& tzid,
                                   icalcomponent* calendario, const QTimeZone& local,
                                   QString* erro)
{
    // An impossible date returns empty without touching `erro`; callers tell it from an unknown
    // zone by that, and use a message of their own.
    const QDate data(t.year, t.month, t.day);
    if (!data.isValid())
        return std::nullopt;
    // A date without a time is the local midnight of that day. It must not be converted between
    // zones, or it could slip to the day before or after.
    if (t.is_date)
        return QDateTime(data, QTime(0, 0), local);
    const QTime hora(t.hour, t.minute, t.second);
    if (icaltime_is_utc(t))
        return QDateTime(data, hora, QTimeZone::utc()).toTimeZone(local);
    if (tzid.isEmpty())
        return QDateTime(data, hora, local);
    // A TZID is a label that the calendar itself defines, so its own VTIMEZONE comes before any
    // zone known by the same name.
    if (icaltimezone* z = icalcomponent_get_timezone(calendario, tzid.constData())) {
        // The zone held in `t` is cleared, leaving `z` as the one zone that turns the clock time
        // into seconds since 1970.
        t.zone = nullptr;
        const auto segundos = icaltime_as_timet_with_zone(t, z);
        return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(segundos), local);
    }
    const QTimeZone zona = ZonaPorNome(tzid);
    if (!zona.isValid()) {
        *erro = QStringLiteral("fuso horário \"%1\" desconhecido").arg(QString::fromUtf8(tzid));
        return std::nullopt;
    }
    return QDateTime(data, hora, zona).toTimeZone(local);
}

// Takes the first property of that kind, and returns an empty text when it is absent or its value
// is not text. libical has already undone the escapes, so Desescapar must not be applied again.
QString TextoPropriedade(icalcomponent* evento, icalproperty_kind tipo)
{
    icalproperty* p = icalcomponent_get_first_property(evento, tipo);
    if (!p)
        return {};
    icalvalue* v = icalproperty_get_value(p);
    if (!v || icalvalue_isa(v) != ICAL_TEXT_VALUE)
        return {};
    return QString::fromUtf8(icalvalue_get_text(v));
}

// All "X-" properties share one kind in libical, so they are told apart by name, in any letter
// case.
QString Responsavel(icalcomponent* evento)
{
    for (icalproperty* p = icalcomponent_get_first_property(evento, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(evento, ICAL_X_PROPERTY)) {
        const char* nome = icalproperty_get_x_name(p);
        if (nome && qstricmp(nome, "X-RESPONSAVEL") == 0)
            return QString::fromUtf8(icalproperty_get_x(p));
    }
    return {};
}

// The start of an occurrence that a RECURRENCE-ID of another VEVENT replaces, by UID.
using TSubstituidas = QHash<QString, QList<QDateTime>>;

// Adds one record to `saida` for each occurrence of the event that remains, and none for a
// cancelled event. An event that cannot be read still adds a single record with the reason in
// Recusa, or with no date, so that Importar reports it and the user learns of it.
void LerEvento(icalcomponent* evento, icalcomponent* calendario, const QTimeZone& local,
               const TSubstituidas& substituidas, QList<TImportICS>& saida)
{
    if (icalcomponent_get_status(evento) == ICAL_STATUS_CANCELLED)
        return;
    TImportICS base;
    LerResumo(TextoPropriedade(evento, ICAL_SUMMARY_PROPERTY), base);
    base.Local = TextoPropriedade(evento, ICAL_LOCATION_PROPERTY).trimmed();
    base.Observacao = TextoPropriedade(evento, ICAL_DESCRIPTION_PROPERTY).trimmed();
    base.Responsavel = Responsavel(evento).trimmed();

    icalproperty* pInicio = icalcomponent_get_first_property(evento, ICAL_DTSTART_PROPERTY);
    if (!pInicio) {
        saida << base;   // no date: the import says so
        return;
    }
    const icaltimetype t0 = icalproperty_get_dtstart(pInicio);
    const QByteArray zona0 = Tzid(pInicio);
    // The kind of DTSTART decides for the whole event how its length is counted, how exclusions
    // match and which hours it gets.
    const bool diaInteiro = t0.is_date;
    QString erro;
    const std::optional<QDateTime> inicio = ParaLocal(t0, zona0, calendario, local, &erro);
    if (!inicio) {
        // `erro` is filled when the zone is unknown; otherwise the date itself is at fault.
        base.Recusa = erro.isEmpty() ? QStringLiteral("início inválido") : erro;
        saida << base;
        return;
    }
    // The length: to DTEND, or DURATION; none is a day for an all-day event, else no time.
    qint64 duracao = diaInteiro ? 86400 : 0;
    if (icalproperty* pFim = icalcomponent_get_first_property(evento, ICAL_DTEND_PROPERTY)) {
        const std::optional<QDateTime> fim =
            ParaLocal(icalproperty_get_dtend(pFim), Tzid(pFim), calendario, local, &erro);
        if (!fim) {
            base.Recusa = erro.isEmpty() ? QStringLiteral("término inválido") : erro;
            saida << base;
            return;
        }
        // All-day lengths are counted in calendar days and not in elapsed seconds, because a day
        // on which the clocks change has 23 or 25 hours. From the 10th to the 11th gives 86400.
        duracao = diaInteiro ? 86400 * inicio->date().daysTo(fim->date()) : inicio->secsTo(*fim);
    } else if (icalproperty* pDur =
                   icalcomponent_get_first_property(evento, ICAL_DURATION_PROPERTY)) {
        // A DURATION of PT1H30M gives 5400 seconds. It is read when there is no DTEND.
        duracao = icaldurationtype_as_int(icalproperty_get_duration(pDur));
    }

    // The occurrences: DTSTART alone, or those of RRULE and RDATE less EXDATE and the ones
    // other VEVENTs replace.
    QList<QDateTime> ocorrencias;
    icalproperty* pRegra = icalcomponent_get_first_property(evento, ICAL_RRULE_PROPERTY);
    if (pRegra) {
        const icalrecurrencetype regra = icalproperty_get_rrule(pRegra);
        // A rule with neither COUNT nor UNTIL has no end, and is refused before any occurrence is
        // generated.
        if (regra.count == 0 && icaltime_is_null_time(regra.until)) {
            base.Recusa = QStringLiteral("repetição sem data final");
            saida << base;
            return;
        }
        // The rule runs on the clock time of DTSTART in its own zone, and each result is converted
        // afterwards. A weekly 09:00 meeting thus stays at 09:00 in its zone when the clocks
        // change there.
        icalrecur_iterator* it = icalrecur_iterator_new(regra, t0);
        if (!it) {
            base.Recusa = QStringLiteral("repetição inválida");
            saida << base;
            return;
        }
        for (icaltimetype o = icalrecur_iterator_next(it); !icaltime_is_null_time(o);
             o = icalrecur_iterator_next(it)) {
            // Tested before adding: 366 occurrences are accepted, and finding a 367th refuses the
            // event as a whole.
            if (ocorrencias.size() >= MAXIMO_OCORRENCIAS) {
                base.Recusa =
                    QStringLiteral("repetição de mais de %1 ocorrências").arg(MAXIMO_OCORRENCIAS);
                // Leaves the loop instead of the function, because the iterator still has to be
                // freed below.
                break;
            }
            if (const auto local0 = ParaLocal(o, zona0, calendario, local, &erro))
                ocorrencias << *local0;
        }
        icalrecur_iterator_free(it);
        if (!base.Recusa.isEmpty()) {
            saida << base;
            return;
        }
    } else {
        ocorrencias << *inicio;
    }
    for (icalproperty* p = icalcomponent_get_first_property(evento, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(evento, ICAL_RDATE_PROPERTY)) {
        // An RDATE holds either a moment or a period. Of a period just the start is used; the
        // length stays that of the event.
        const icaldatetimeperiodtype d = icalproperty_get_rdate(p);
        const icaltimetype t = icaltime_is_null_time(d.time) ? d.period.start : d.time;
        if (const auto o = ParaLocal(t, Tzid(p), calendario, local, &erro))
            ocorrencias << *o;
    }
    // This is a copy, so the EXDATEs added below apply to this event and do not reach others with
    // the same UID.
    QList<QDateTime> fora = substituidas.value(QString::fromUtf8(icalcomponent_get_uid(evento)));
    for (icalproperty* p = icalcomponent_get_first_property(evento, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(evento, ICAL_EXDATE_PROPERTY))
        if (const auto o =
                ParaLocal(icalproperty_get_exdate(p), Tzid(p), calendario, local, &erro))
            fora << *o;
    // std::unique drops equal neighbours only, so the list must be sorted first. Repeats arise
    // when an RDATE names a moment that the rule also gives. The records also come out in time
    // order.
    std::sort(ocorrencias.begin(), ocorrencias.end());
    ocorrencias.erase(std::unique(ocorrencias.begin(), ocorrencias.end()), ocorrencias.end());
    for (const QDateTime& o : std::as_const(ocorrencias)) {
        const bool excluida = std::any_of(fora.cbegin(), fora.cend(), [&](const QDateTime& x) {
            // All-day occurrences match by date, so an exclusion that carries a time still counts;
            // timed ones must be the same instant.
            return diaInteiro ? x.date() == o.date() : x == o;
        });
        if (excluida)
            continue;
        TImportICS e = base;
        // Adding days keeps an all-day end at midnight even when the clocks change, which 86400
        // seconds would not. For a timed event, 14:00 plus 5400 seconds ends at 15:30.
        DefinirHorario(e, o, diaInteiro ? o.addDays(duracao / 86400) : o.addSecs(duracao),
                       diaInteiro);
        saida << e;
    }
}

QList<TImportICS> LerICalendar(const QByteArray& utf8, const QTimeZone& local)
{
    // By default libical may abort the program on an error; with this set to 0, malformed text
    // comes back as an error code or a null result. The setting holds for the whole process.
    icalerror_set_errors_are_fatal(0);
    std::unique_ptr<icalcomponent, TLiberaComponente> raiz(
        icalparser_parse_string(utf8.constData()));
    icalerror_clear_errno();
    if (!raiz)
        return {};
    // One VCALENDAR, or a root holding several.
    QList<icalcomponent*> calendarios;
    if (icalcomponent_isa(raiz.get()) == ICAL_VCALENDAR_COMPONENT) {
        calendarios << raiz.get();
    } else {
        for (icalcomponent* c =
                 icalcomponent_get_first_component(raiz.get(), ICAL_VCALENDAR_COMPONENT);
             c; c = icalcomponent_get_next_component(raiz.get(), ICAL_VCALENDAR_COMPONENT))
            calendarios << c;
    }
    QList<TImportICS> saida;
    for (icalcomponent* calendario : std::as_const(calendarios)) {
        // The events are gathered first because they are gone through twice. The replaced
        // occurrences of all of them must be known before the first is read, as a replacement may
        // stand before or after its series in the file.
        QList<icalcomponent*> eventos;
        for (icalcomponent* e =
                 icalcomponent_get_first_component(calendario, ICAL_VEVENT_COMPONENT);
             e; e = icalcomponent_get_next_component(calendario, ICAL_VEVENT_COMPONENT))
            eventos << e;
        TSubstituidas substituidas;
        for (icalcomponent* e : std::as_const(eventos))
            if (icalproperty* p =
                    icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY)) {
                QString erro;
                // Replacements are filed under the UID that they share with their series, which is
                // how LerEvento looks them up.
                if (const auto o = ParaLocal(icalproperty_get_recurrenceid(p), Tzid(p), calendario,
                                             local, &erro))
                    substituidas[QString::fromUtf8(icalcomponent_get_uid(e))] << *o;
            }
        for (icalcomponent* e : std::as_const(eventos))
            LerEvento(e, calendario, local, substituidas, saida);
    }
    return saida;
}

// "20190510" becomes "10/05/2019". Nothing is checked here: Importar calls it after its first pass
// has found the date valid.
QString Dma(const QString& amd8)
{
    return amd8.mid(6, 2) + u'/' + amd8.mid(4, 2) + u'/' + amd8.left(4);
}

// "140000" becomes "14:00:00", with the same need for a time already checked.
QString Hms(const QString& h6)
{
    return h6.left(2) + u':' + h6.mid(2, 2) + u':' + h6.mid(4, 2);
}

}   // namespace

QString TCalendarioCompromissos::ArquivoPadrao(const TExercicio& exercicio)
{
    return exercicio.Pasta() + QStringLiteral("/Exportacao/Compromissos.ics");
}

// Builds the whole calendar as text and encodes it once at the end. A failed read ends it with
// that error and leaves `*eventos` untouched; `eventos` may be null when the caller does not need
// the count.
Resultado<QByteArray> TCalendarioCompromissos::Montar(const TExercicio& exercicio,
                                                      const QList<qint64>& ids,
                                                      bool comResponsavel, int* eventos)
{
    QString t = QStringLiteral("BEGIN:VCALENDAR") + FIM
                + QStringLiteral("PRODID:-//Merrin Oskand//Tarvel Fiscor Solo MIMEDIR//EN") + FIM
                + QStringLiteral("VERSION:1.0") + FIM;
    int n = 0;
    for (qint64 id : ids) {
        TCompromisso c(exercicio);
        const auto lido = c.Ler(id);
        if (!lido)
            return Resultado<QByteArray>::Falha(lido.Erro());
        // An id for which Ler succeeds with a false value is left out and not counted.
        if (!lido.Valor())
            continue;
        // "10/05/2019" at "14:00:00" is written as "20190510T140000". There is no "Z" and no zone,
        // so MomentoVcal reads it back as local time.
        const QDate d = QDate::fromString(c.Data, QStringLiteral("dd/MM/yyyy"));
        const QString dia = d.toString(QStringLiteral("yyyyMMdd")) + u'T';
        QString inicio = c.HoraInicio;
        QString termino = c.HoraTermino;
        inicio.remove(u':');
        termino.remove(u':');
        // A blank place is written as the default one; Importar treats the two as equal, so that a
        // file exported and read back raises no question.
        const QString local =
            c.LocalCompromisso.trimmed().isEmpty() ? LOCAL_PADRAO : c.LocalCompromisso;
        t += QStringLiteral("BEGIN:VEVENT") + FIM;
        t += QStringLiteral("DTSTART:") + dia + inicio + FIM;
        t += QStringLiteral("DTEND:") + dia + termino + FIM;
        t += QStringLiteral("LOCATION;CHARSET=WINDOWS-1252:") + Escapar(local) + FIM;
        t += QStringLiteral("CATEGORIES:Tarvel Fiscor Solo") + FIM;
        t += QStringLiteral("DESCRIPTION;CHARSET=WINDOWS-1252;ENCODING=QUOTED-PRINTABLE:")
             + CodificarNotas(c.Observacoes) + FIM;
        // LerResumo finds the CPF and the name after the first "com" of this text. The words
        // before it must therefore not contain "com", and the " - " must stay between the two.
        t += QStringLiteral("SUMMARY;CHARSET=WINDOWS-1252:")
             + Escapar(QStringLiteral("Reuniao para elaboracao do DIRPF ") + exercicio.Exercicio()
                       + QStringLiteral(", com ") + c.CpfContrib + QStringLiteral(" - ")
                       + c.ContribNome)
             + FIM;
        if (comResponsavel)
            t += QStringLiteral("X-RESPONSAVEL;CHARSET=WINDOWS-1252:") + Escapar(c.RespNome) + FIM;
        t += QStringLiteral("PRIORITY:3") + FIM;
        t += QStringLiteral("END:VEVENT") + FIM;
        ++n;
    }
    t += QStringLiteral("END:VCALENDAR") + FIM;
    if (eventos)
        *eventos = n;
    // The text properties declare WINDOWS-1252, so the bytes have to be written in that charset.
    return CodificarCp1252(t);
}

Resultado<int> TCalendarioCompromissos::Exportar(const TExercicio& exercicio,
                                                 const QList<qint64>& ids, const QString& arquivo,
                                                 bool comResponsavel)
{
    int n = 0;
    // The calendar is complete in memory before the file is written, so a failed read leaves an
    // existing file as it was.
    const auto texto = Montar(exercicio, ids, comResponsavel, &n);
    if (!texto)
        return Resultado<int>::Falha(texto.Erro());
    const ResultadoSimples gravacao = GravarArquivoAtomico(arquivo, texto.Valor());
    if (!gravacao) {
        RegistrarLog(QStringLiteral("Agenda"), QStringLiteral("Exportar"), gravacao.Erro());
        return Resultado<int>::Falha(gravacao.Erro());
    }
    return n;
}

Resultado<QList<TImportICS>> TCalendarioCompromissos::Ler(const QString& arquivo,
                                                          const QTimeZone& local)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return Resultado<QList<TImportICS>>::Falha(
            QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.")
                .arg(arquivo, f.errorString()));
    const QByteArray bytes = f.readAll();
    // Prepared here just for this test, so that a UTF-16 file is recognised too. LerTexto receives
    // the raw bytes and prepares them again. Passing the test does not mean that there are events:
    // the list may come back empty.
    if (!Preparar(bytes).bytes.toUpper().contains("BEGIN:VCALENDAR"))
        return Resultado<QList<TImportICS>>::Falha(
            QStringLiteral("O arquivo \"%1\" não é um calendário.").arg(arquivo));
    return LerTexto(bytes, local);
}

QList<TImportICS> TCalendarioCompromissos::LerTexto(const QByteArray& bytes,
                                                    const QTimeZone& local)
{
    const TBytesCalendario arquivo = Preparar(bytes);
    // The vCalendar 1.0 files (this program's own) are read here; iCalendar by libical.
    if (Versao(arquivo.bytes) == "1.0")
        return LerVCalendar(arquivo, local);
    // libical gets UTF-8 in either case. A calendar without a VERSION comes this way too, since
    // the branch above takes "1.0" alone.
    return LerICalendar(arquivo.utf8 ? arquivo.bytes : DecodificarCp1252(arquivo.bytes).toUtf8(),
                        local);
}

// Returns how many events were stored; those left as they were or declined by the user are not
// counted. The first loop checks all the events and the second writes, so one bad event keeps the
// whole file out.
Resultado<int> TCalendarioCompromissos::Importar(const TExercicio& exercicio,
                                                 const QList<TImportICS>& eventos,
                                                 const Pergunta& perguntar)
{
    // Every event checked before anything is stored.
    QStringList erros;
    // One id for each event, in the same order, faulty events included: the second loop relies on
    // ids.at(i) belonging to eventos.at(i).
    QList<QString> ids;
    for (int i = 0; i < eventos.size(); ++i) {
        const TImportICS& e = eventos.at(i);
        QStringList causas;
        TContribuinte contribuinte(exercicio);
        // An empty CPF is not searched for; it gives an empty id and is reported as not
        // registered.
        const auto id =
            e.Cpf.isEmpty() ? Resultado<QString>(QString()) : contribuinte.PesquisarCpf(e.Cpf);
        // A search that fails ends the import at once, unlike a CPF that is not found, which is
        // collected with the other errors.
        if (!id)
            return Resultado<int>::Falha(id.Erro());
        if (id.Valor().isEmpty())
            causas << QStringLiteral("CPF \"%1\" não cadastrado").arg(e.Cpf);
        // A refusal stands in for the date and time checks, because a refused record may have
        // those fields empty and would gather misleading extra causes.
        if (!e.Recusa.isEmpty())
            causas << e.Recusa;
        else if (!QDate::fromString(e.Data.left(8), QStringLiteral("yyyyMMdd")).isValid())
            causas << QStringLiteral("data \"%1\" inválida").arg(e.Data);
        const QTime ini = QTime::fromString(e.HrInicio.left(6), QStringLiteral("HHmmss"));
        const QTime fim = QTime::fromString(e.HrTermino.left(6), QStringLiteral("HHmmss"));
        if (e.Recusa.isEmpty() && (!ini.isValid() || !fim.isValid()))
            causas << QStringLiteral("horário \"%1 - %2\" inválido").arg(e.HrInicio, e.HrTermino);
        if (!causas.isEmpty())
            erros << QStringLiteral("Compromisso %1%2: %3.")
                         .arg(i + 1)
                         .arg(e.Resumo.isEmpty() ? QString()
                                                 : QStringLiteral(" (\"%1\")").arg(e.Resumo),
                              causas.join(QStringLiteral(", ")));
        ids << id.Valor();
    }
    // All the errors are shown together, so the user can correct the file in one go.
    if (!erros.isEmpty()) {
        const QString msg =
            QStringLiteral("Ocorreu erro na execução do processo.\n") + erros.join(u'\n');
        RegistrarLog(QStringLiteral("Agenda"), QStringLiteral("Importar"), erros.join(u' '));
        return Resultado<int>::Falha(msg);
    }

    const auto banco = registro::ConexaoRegistro(exercicio);
    if (!banco)
        return Resultado<int>::Falha(banco.Erro());
    TTransacao transacao(banco.Valor());
    if (!transacao.Inicio())
        return Resultado<int>::Falha(transacao.Inicio().Erro());
    int gravados = 0;
    // Each use leaves the function before Confirmar, so the changes made up to then are not
    // confirmed.
    auto falha = [](const QString& erro) {
        RegistrarLog(QStringLiteral("Agenda"), QStringLiteral("Importar"), erro);
        return Resultado<int>::Falha(QStringLiteral("Ocorreu erro na execução do processo.\n")
                                     + erro);
    };
    for (int i = 0; i < eventos.size(); ++i) {
        const TImportICS& e = eventos.at(i);
        const QString dataAmd = FormataDataAMD(e.Data.left(8));
        const QString ini = Hms(e.HrInicio.left(6));
        const QString fim = Hms(e.HrTermino.left(6));
        // Writes the event over the appointment found and keeps its Id. The taxpayer is replaced
        // as well, which matters when the clash was found through the person responsible and the
        // appointment belongs to someone else. It goes through `banco`, the connection of the open
        // transaction.
        auto sobrepor = [&](TCompromisso& achado) {
            achado.Data = Dma(e.Data.left(8));
            achado.HoraInicio = ini;
            achado.HoraTermino = fim;
            achado.ContribId = ids.at(i);
            achado.RespNome = e.Responsavel;
            achado.LocalCompromisso = e.Local;
            achado.Observacoes = e.Observacao;
            return achado.AlterarEm(banco.Valor(), achado.Id.toLongLong());
        };

        TCompromisso achado(exercicio);
        // The taxpayer's own appointments are searched first; the person responsible is looked at
        // when that finds nothing.
        const auto porContribuinte =
            achado.PesquisaAgendaContribuinte(ids.at(i), dataAmd, ini, fim);
        if (!porContribuinte)
            return falha(porContribuinte.Erro());
        if (porContribuinte.Valor()) {
            // The same appointment back (this program's own file, an empty place written as the
            // office's): nothing to overwrite and nothing to ask.
            const auto local = [](const QString& l) {
                return l.trimmed().isEmpty() ? LOCAL_PADRAO : l.trimmed();
            };
            // Blanks around the place and the name do not count as a difference, while the notes
            // must be equal as they stand.
            if (local(achado.LocalCompromisso) == local(e.Local)
                && achado.RespNome.trimmed() == e.Responsavel.trimmed()
                && achado.Observacoes == e.Observacao)
                continue;
            const QString a = QStringLiteral("Já existe um compromisso para o contribuinte") + SEP
                              + achado.CpfContrib + QStringLiteral(" - ") + achado.ContribNome
                              + SEP + QStringLiteral("na data ") + Dma(e.Data.left(8))
                              + QStringLiteral(" das ") + ini + QStringLiteral(" as ") + fim
                              + QStringLiteral(" sendo:") + SEP
                              + QStringLiteral("Compromisso atual: ") + achado.LocalCompromisso
                              + QStringLiteral(" / ") + achado.RespNome + SEP
                              + QStringLiteral("Arquivo ICS: ") + e.Local + QStringLiteral(" / ")
                              + e.Responsavel + SEP + QStringLiteral("Deseja sobrepor o mesmo?");
            // Without a callback the answer counts as no, and the existing appointment stays.
            if (perguntar && perguntar(a)) {
                const ResultadoSimples r = sobrepor(achado);
                if (!r)
                    return falha(r.Erro());
                ++gravados;
            }
            // Declining drops the event: the taxpayer does not get a second appointment for the
            // same time.
            continue;
        }
        TCompromisso doResponsavel(exercicio);
        const auto porResponsavel =
            doResponsavel.PesquisaAgendaResponsavel(e.Responsavel, dataAmd, ini, fim);
        if (!porResponsavel)
            return falha(porResponsavel.Erro());
        if (porResponsavel.Valor()) {
            const QString b = QStringLiteral("Já existe um compromisso junto ao responsável") + SEP
                              + e.Responsavel + QStringLiteral(" na data ") + SEP
                              + Dma(e.Data.left(8)) + QStringLiteral(" das ") + ini
                              + QStringLiteral(" às ") + fim + QStringLiteral(".Sendo:") + SEP
                              + QStringLiteral("Compromisso atual: ") + doResponsavel.ContribNome
                              + QStringLiteral(" - ") + doResponsavel.CpfContrib
                              + QStringLiteral(" / ") + doResponsavel.LocalCompromisso + SEP
                              + QStringLiteral("Arquivo ICS: ") + e.Nome + QStringLiteral(" - ")
                              + e.Cpf + QStringLiteral(" / ") + e.Local + SEP
                              + QStringLiteral("Deseja sobrepor o mesmo?");
            // Declining here is different from the question above: control goes on to the
            // inclusion below, and the person responsible keeps the old appointment and receives
            // the new one too.
            if (perguntar && perguntar(b)) {
                const ResultadoSimples r = sobrepor(doResponsavel);
                if (!r)
                    return falha(r.Erro());
                ++gravados;
                continue;
            }
        }
        // Reached when no clash was found, or when the one with the person responsible was
        // declined.
        TCompromisso novo(exercicio);
        novo.Data = Dma(e.Data.left(8));
        novo.HoraInicio = ini;
        novo.HoraTermino = fim;
        novo.ContribId = ids.at(i);
        novo.RespNome = e.Responsavel;
        novo.LocalCompromisso = e.Local;
        novo.Observacoes = e.Observacao;
        const auto r = novo.IncluirEm(banco.Valor());
        if (!r)
            return falha(r.Erro());
        ++gravados;
    }
    // The count holds once this succeeds; a failure here is returned as an error, whatever
    // `gravados` says.
    const ResultadoSimples c = transacao.Confirmar();
    if (!c)
        return falha(c.Erro());
    return gravados;
}
