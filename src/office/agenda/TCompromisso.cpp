/*
 * Keeps the appointments of the Agenda table: it validates, stores, searches and deletes them,
 * checks for clashes, and turns rows into lists, planner items, HTML text and report records. An
 * object holds one appointment as display text ("dd/MM/yyyy", "HH:mm:ss"); writing converts these
 * texts to "yyyy-MM-dd HH:mm:ss" and reading converts them back. Single reads go through
 * LerPrimeira and lists through Listar, and both build on the same SELECT and the same row mapper.
 * Inserts and updates pass Validar first, and the variants ending in Em work on a connection whose
 * transaction belongs to the caller.
 */
#include "TCompromisso.h"

#include <common/Log.h>
#include <common/Relogio.h>

#include <data/TTransacao.h>
#include <data/Tdm.h>

#include <registry/BancoRegistro.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

using registro::Executar;

namespace {

// Linha reads these columns by position, so a change of order here must be made there too. The %1
// takes the kind of join: LEFT keeps appointments whose ContribuinteId has no Contribuinte row,
// INNER drops them. datetime() brings the stored moments to the one format that Separar parses,
// and the closing space lets a WHERE be appended directly.
const QString SELECAO = QStringLiteral(
    "SELECT a.AgendaId, datetime(a.DataInicio), datetime(a.DataTermino), a.ContribuinteId, "
    "a.ResponsavelNome, a.ResponsavelTelefone, a.Observacoes, a.LocalCompromisso, c.Cpf, c.Nome "
    "FROM Agenda a %1 JOIN Contribuinte c ON c.ContribuinteId = a.ContribuinteId ");

// A text to bind: empty, never NULL.
QString T(const QString& s)
{
    // Qt binds a null QString as SQL NULL, so a field that was never filled is replaced by an
    // empty string that is not null.
    return s.isNull() ? QStringLiteral("") : s;
}

QString Texto(const QSqlQuery& q, int i)
{
    return q.value(i).isNull() ? QString() : q.value(i).toString();
}

// "yyyy-mm-dd hh:nn:ss" -> date "dd/mm/yyyy" ("" for none) and time "hh:nn:ss".
void Separar(const QString& dataHora, QString& data, QString& hora)
{
    // datetime() yields NULL for a value it cannot read; that arrives here as empty text, fails to
    // parse and leaves both date and time blank.
    const QDateTime dh = QDateTime::fromString(dataHora, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dh.isValid()) {
        data.clear();
        hora.clear();
        return;
    }
    // The zero date (30/12/1899, old migrated rows) is no date: it reads empty.
    data = dh.date() == QDate(1899, 12, 30) ? QString()
                                            : dh.date().toString(QStringLiteral("dd/MM/yyyy"));
    // The time survives even when the date reads empty: "1899-12-30 08:30:00" gives "" and
    // "08:30:00".
    hora = dh.time().toString(QStringLiteral("HH:mm:ss"));
}

TLinhaCompromisso Linha(const QSqlQuery& q)
{
    TLinhaCompromisso l;
    l.Id = Texto(q, 0);
    // Only the time of DataTermino is kept. The date shown is that of the start, since an
    // appointment is written with both moments on the same day.
    QString ignorada;
    Separar(Texto(q, 1), l.Data, l.HoraInicio);
    Separar(Texto(q, 2), ignorada, l.HoraTermino);
    l.ContribId = Texto(q, 3);
    l.Responsavel = Texto(q, 4);
    l.Telefone = Texto(q, 5);
    l.Observacoes = Texto(q, 6);
    l.Local = Texto(q, 7);
    l.Cpf = Texto(q, 8);
    l.Contribuinte = Texto(q, 9);
    return l;
}

// Returns an invalid QDate for text that does not fit the format; callers test isValid() before
// they build SQL values from it.
QDate DataDma(const QString& s)
{
    return QDate::fromString(s.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QTime Hora(const QString& s)
{
    return QTime::fromString(s.trimmed(), QStringLiteral("HH:mm:ss"));
}

// The result has the same shape as SQLite's datetime() output, so comparing the two as text in a
// query also compares them in time.
QString Momento(const QDate& d, const QTime& t)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + u' '
           + t.toString(QStringLiteral("HH:mm:ss"));
}

QString InicioDoDia(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// datetime() gives whole seconds here, so 23:59:59 as the inclusive upper bound of a BETWEEN
// covers the day to its end.
QString FimDoDia(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
}

// Numbers the half hours of a day from 0 to 47. Any minute other than zero falls in the second
// half: 09:00 gives 18, while 09:15, 09:30 and 09:45 all give 19. An invalid time gives -1,
// because QTime then reports -1 for both hour and minute.
int Slot(const QTime& t)
{
    return 2 * t.hour() + (t.minute() != 0 ? 1 : 0);
}

// The Sunday of the date's week.
QDate Domingo(const QDate& d)
{
    // Qt numbers Monday 1 to Sunday 7, so the remainder is 0 on a Sunday, which stays where it is,
    // and 3 on a Wednesday, which goes back three days.
    return d.addDays(-(d.dayOfWeek() % 7));
}

}   // namespace

TCompromisso::TCompromisso(const TExercicio& exercicio) : FExercicio(exercicio) {}

// Assigning a fresh object resets the fields together and keeps the exercise, so a new field with
// a default value needs no extra line here.
void TCompromisso::Limpar()
{
    *this = TCompromisso(FExercicio);
}

// Reports the first problem found. The order matters: the times are compared only once both are
// known to be valid, and the write methods convert the fields without further tests because this
// has passed.
ResultadoSimples TCompromisso::Validar() const
{
    if (!DataDma(Data).isValid())
        return ResultadoSimples::Falha(
            QStringLiteral("Data do compromisso inválida: \"%1\".").arg(Data));
    if (!Hora(HoraInicio).isValid())
        return ResultadoSimples::Falha(
            QStringLiteral("Hora de início do compromisso inválida: \"%1\".").arg(HoraInicio));
    if (!Hora(HoraTermino).isValid())
        return ResultadoSimples::Falha(
            QStringLiteral("Hora de término do compromisso inválida: \"%1\".").arg(HoraTermino));
    // Equal times pass, so an appointment may have no duration.
    if (Hora(HoraTermino) < Hora(HoraInicio))
        return ResultadoSimples::Falha(
            QStringLiteral("A hora de término do compromisso (%1) é anterior à hora de início "
                           "(%2).")
                .arg(HoraTermino, HoraInicio));
    // This tests only that the id is a whole number; whether that Contribuinte exists is not
    // looked up here.
    bool ok = false;
    ContribId.trimmed().toLongLong(&ok);
    if (!ok)
        return ResultadoSimples::Falha(QStringLiteral("Compromisso sem contribuinte."));
    return {};
}

Resultado<QString> TCompromisso::Incluir()
{
    const auto banco = registro::ConexaoRegistro(FExercicio);
    if (!banco)
        return Resultado<QString>::Falha(banco.Erro());
    // Checked before the transaction is opened, so invalid data never starts one; IncluirEm
    // repeats the check for callers that use it directly.
    const ResultadoSimples v = Validar();
    if (!v)
        return Resultado<QString>::Falha(v.Erro());
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return Resultado<QString>::Falha(t.Inicio().Erro());
    const auto id = IncluirEm(banco.Valor());
    if (!id)
        return id;
    const ResultadoSimples c = t.Confirmar();
    if (!c) {
        // IncluirEm has already set Id by now. If the commit fails, the object must not keep the
        // id of a row that was not stored.
        Id.clear();
        return Resultado<QString>::Falha(c.Erro());
    }
    return id;
}

// Inserts on the caller's connection and neither opens nor confirms a transaction, so several
// appointments can be stored as one unit. On success the new key is left in Id and also returned.
Resultado<QString> TCompromisso::IncluirEm(const QSqlDatabase& banco)
{
    const ResultadoSimples v = Validar();
    if (!v)
        return Resultado<QString>::Falha(v.Erro());
    const QDate d = DataDma(Data);
    auto q =
        Executar(banco,
                 QStringLiteral("INSERT INTO Agenda (DataInicio, DataTermino, ContribuinteId, "
                                "ResponsavelNome, ResponsavelTelefone, LocalCompromisso, "
                                "Observacoes) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {Momento(d, Hora(HoraInicio)), Momento(d, Hora(HoraTermino)),
                  ContribId.trimmed().toLongLong(), T(RespNome), T(RespTelefone),
                  T(LocalCompromisso), T(Observacoes)});
    if (!q)
        return Resultado<QString>::Falha(q.Erro());
    // The key is asked for on the connection that ran the INSERT, before any other statement runs
    // on it.
    const auto id = Tdm::ObterID(banco);
    if (!id)
        return Resultado<QString>::Falha(id.Erro());
    Id = QString::number(id.Valor());
    return Id;
}

// Writes the fields of this object over row pID; the object's own Id is neither used nor changed.
// The commit is attempted only when the update succeeded.
ResultadoSimples TCompromisso::Alterar(qint64 pID)
{
    const auto banco = registro::ConexaoRegistro(FExercicio);
    if (!banco)
        return ResultadoSimples::Falha(banco.Erro());
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return t.Inicio();
    const ResultadoSimples r = AlterarEm(banco.Valor(), pID);
    return r ? t.Confirmar() : r;
}

ResultadoSimples TCompromisso::AlterarEm(const QSqlDatabase& banco, qint64 pID)
{
    const ResultadoSimples v = Validar();
    if (!v)
        return v;
    const QDate d = DataDma(Data);
    const auto r = Executar(
        banco,
        QStringLiteral("UPDATE Agenda SET DataInicio = ?, DataTermino = ?, ContribuinteId = ?, "
                       "ResponsavelNome = ?, ResponsavelTelefone = ?, LocalCompromisso = ?, "
                       "Observacoes = ? WHERE AgendaId = ?"),
        {Momento(d, Hora(HoraInicio)), Momento(d, Hora(HoraTermino)),
         ContribId.trimmed().toLongLong(), T(RespNome), T(RespTelefone), T(LocalCompromisso),
         T(Observacoes), pID});
    // Success means that the statement ran. The number of rows is not examined, so a pID that
    // matches no row also returns success.
    return r ? ResultadoSimples() : ResultadoSimples::Falha(r.Erro());
}

ResultadoSimples TCompromisso::Excluir(qint64 pID)
{
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(FExercicio),
        QStringLiteral("DELETE FROM Agenda WHERE AgendaId = ?"), {pID});
    return r ? ResultadoSimples() : ResultadoSimples::Falha(r.Erro());
}

// Finds the rows through the Contribuinte table, because Agenda stores no CPF. pCPF is bound as it
// comes, so it must be written exactly as in the Cpf column.
ResultadoSimples TCompromisso::ExcluirDoContribuinte(const QString& pCPF)
{
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(FExercicio),
        QStringLiteral("DELETE FROM Agenda WHERE ContribuinteId IN "
                       "(SELECT ContribuinteId FROM Contribuinte WHERE Cpf = ?)"),
        {pCPF});
    if (r)
        return {};
    const QString msg = QStringLiteral("Erro na exclusão da Agenda:") + r.Erro();
    RegistrarLog(QStringLiteral("TCompromisso"), QStringLiteral("ExcluirDoContribuinte"), msg);
    return ResultadoSimples::Falha(msg);
}

// Loads the first matching row into this object. `condicao` must start with WHERE, use the aliases
// of SELECAO and carry one "?" per entry of `valores`, in order. A failure or a result of false
// leaves the fields as they were, so callers that need a blank object clear it first.
Resultado<bool> TCompromisso::LerPrimeira(const QString& condicao, const QVariantList& valores,
                                          bool soCadastrados)
{
    auto q = registro::ConsultarRegistro(
        FExercicio,
        SELECAO.arg(soCadastrados ? QStringLiteral("INNER") : QStringLiteral("LEFT")) + condicao,
        valores);
    if (!q)
        return Resultado<bool>::Falha(q.Erro());
    if (!q.Valor().next())
        return false;
    const TLinhaCompromisso l = Linha(q.Valor());
    Id = l.Id;
    Data = l.Data;
    HoraInicio = l.HoraInicio;
    HoraTermino = l.HoraTermino;
    ContribId = l.ContribId;
    ContribNome = l.Contribuinte;
    CpfContrib = l.Cpf;
    RespNome = l.Responsavel;
    RespTelefone = l.Telefone;
    Observacoes = l.Observacoes;
    LocalCompromisso = l.Local;
    return true;
}

Resultado<bool> TCompromisso::Ler(qint64 pID)
{
    // Clearing first means that an id not found leaves a blank object, not the previous
    // appointment.
    Limpar();
    return LerPrimeira(QStringLiteral("WHERE a.AgendaId = ?"), {pID}, false);
}

// Loads the contributor's appointment with the lowest id and returns that id, or an empty string
// when there is none. The object is cleared before contribId is read, so the argument must not be
// this object's own ContribId.
Resultado<QString> TCompromisso::Pesquisar(const QString& contribId)
{
    Limpar();
    const auto r = LerPrimeira(QStringLiteral("WHERE a.ContribuinteId = ? ORDER BY a.AgendaId"),
                               {contribId.trimmed().toLongLong()}, false);
    if (!r)
        return Resultado<QString>::Falha(r.Erro());
    return r.Valor() ? Id : QString();
}

// Looks for an appointment with exactly this start and end. The values are compared as text with
// datetime() output, so the date must come as "2024-03-05" and the times as "09:00:00". The object
// is not cleared when nothing matches.
Resultado<bool> TCompromisso::PesquisaAgendaContribuinte(const QString& contribId,
                                                         const QString& dataAmd,
                                                         const QString& hrInicio,
                                                         const QString& hrTermino)
{
    return LerPrimeira(
        QStringLiteral("WHERE a.ContribuinteId = ? AND datetime(a.DataInicio) = ? "
                       "AND datetime(a.DataTermino) = ? ORDER BY a.AgendaId"),
        {contribId.trimmed().toLongLong(), dataAmd + u' ' + hrInicio, dataAmd + u' ' + hrTermino},
        true);
}

Resultado<bool> TCompromisso::PesquisaAgendaResponsavel(const QString& nomeResp,
                                                        const QString& dataAmd,
                                                        const QString& hrInicio,
                                                        const QString& hrTermino)
{
    // One equal end point is enough, and the parentheses keep the OR inside the test of the name.
    // This is not an overlap test: with 09:00 to 10:00 stored, a search for 09:15 to 09:45 finds
    // nothing.
    return LerPrimeira(
        QStringLiteral("WHERE a.ResponsavelNome = ? AND (datetime(a.DataInicio) = ? "
                       "OR datetime(a.DataTermino) = ?) ORDER BY a.AgendaId"),
        {nomeResp, dataAmd + u' ' + hrInicio, dataAmd + u' ' + hrTermino}, true);
}

// The hours play no part: one appointment of the contributor starting on that day is enough for
// true.
Resultado<bool> TCompromisso::VerificarConflitoAgendaContribuinte(const TExercicio& exercicio,
                                                                  const QString& contribId,
                                                                  const QString& data)
{
    const QDate d = DataDma(data);
    if (!d.isValid())
        return Resultado<bool>::Falha(QStringLiteral("Data inválida: \"%1\".").arg(data));
    auto q = registro::ConsultarRegistro(
        exercicio,
        QStringLiteral("SELECT COUNT(*) FROM Agenda WHERE ContribuinteId = ? "
                       "AND datetime(DataInicio) BETWEEN ? AND ?"),
        {contribId.trimmed().toLongLong(), InicioDoDia(d), FimDoDia(d)});
    if (!q)
        return Resultado<bool>::Falha(q.Erro());
    return q.Valor().next() && q.Valor().value(0).toInt() > 0;
}

Resultado<bool>
TCompromisso::VerificarConflitoAgendaResponsavel(const TExercicio& exercicio, const QString& id,
                                                 const QString& responsavel, const QString& data,
                                                 const QString& hInicio, const QString& hTermino)
{
    const QDate d = DataDma(data);
    const QTime i = Hora(hInicio);
    const QTime f = Hora(hTermino);
    if (!d.isValid() || !i.isValid() || !f.isValid())
        return Resultado<bool>::Falha(QStringLiteral("Data ou horário inválido: \"%1 %2 - %3\".")
                                          .arg(data, hInicio, hTermino));
    // Two periods meet when each starts no later than the other ends. The bounds are inclusive, so
    // 09:00 to 10:00 and 10:00 to 11:00 count as a conflict.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Agenda WHERE ResponsavelNome = ? "
                                 "AND datetime(DataInicio) <= ? AND datetime(DataTermino) >= ?");
    QVariantList valores{responsavel, Momento(d, f), Momento(d, i)};
    // When an existing appointment is being edited, its own row is left out, or it would conflict
    // with itself. An empty id, as for a new appointment, compares with all rows.
    if (!id.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND AgendaId <> ?");
        valores << id.trimmed().toLongLong();
    }
    auto q = registro::ConsultarRegistro(exercicio, sql, valores);
    if (!q)
        return Resultado<bool>::Falha(q.Erro());
    return q.Valor().next() && q.Valor().value(0).toInt() > 0;
}

Resultado<int> TCompromisso::TotalCompromissos(const TExercicio& exercicio)
{
    auto q = registro::ConsultarRegistro(exercicio, QStringLiteral("SELECT COUNT(*) FROM Agenda"));
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    return q.Valor().next() ? q.Valor().value(0).toInt() : 0;
}

// Counts appointments that lie wholly inside the period: one that starts within it but ends after
// the last day is left out. Both dates must come as "yyyy-mm-dd", since the bounds are compared as
// text.
Resultado<int> TCompromisso::getQtContribuinteAgenda(const TExercicio& exercicio,
                                                     const QString& dtInicioAmd,
                                                     const QString& dtFimAmd)
{
    auto q = registro::ConsultarRegistro(
        exercicio,
        QStringLiteral("SELECT COUNT(*) FROM Agenda WHERE datetime(DataInicio) >= ? "
                       "AND datetime(DataTermino) <= ?"),
        {dtInicioAmd + QStringLiteral(" 00:00:00"), dtFimAmd + QStringLiteral(" 23:59:59")});
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    return q.Valor().next() ? q.Valor().value(0).toInt() : 0;
}

Resultado<QList<TLinhaCompromisso>>
TCompromisso::Listar(const TExercicio& exercicio, EFiltroAgenda filtro, const QDate& referencia,
                     const QString& contribId, bool somenteCadastrados)
{
    const QDate d = referencia.isValid() ? referencia : AgoraLocal().date();
    // The condition that is always true lets each filter below append its part with AND, whether
    // or not another came before. Values must be added in the order of their placeholders.
    QString sql =
        SELECAO.arg(somenteCadastrados ? QStringLiteral("INNER") : QStringLiteral("LEFT"))
        + QStringLiteral("WHERE 1 = 1");
    QVariantList valores;
    switch (filtro) {
    case EFiltroAgenda::Todos: break;
    case EFiltroAgenda::Dia:
        sql += QStringLiteral(" AND datetime(a.DataInicio) BETWEEN ? AND ?");
        valores << InicioDoDia(d) << FimDoDia(d);
        break;
    // The reference day counts as the first of the seven, hence 6: from the 10th the range runs to
    // the end of the 16th.
    case EFiltroAgenda::SeteDias:
        sql += QStringLiteral(" AND datetime(a.DataInicio) BETWEEN ? AND ?");
        valores << InicioDoDia(d) << FimDoDia(d.addDays(6));
        break;
    // Runs from Sunday to Saturday around the reference: Wednesday 06/03/2024 gives 03/03 to
    // 09/03.
    case EFiltroAgenda::Semana:
        sql += QStringLiteral(" AND datetime(a.DataInicio) BETWEEN ? AND ?");
        valores << InicioDoDia(Domingo(d)) << FimDoDia(Domingo(d).addDays(6));
        break;
    case EFiltroAgenda::Mes:
        sql += QStringLiteral(" AND strftime('%Y-%m', a.DataInicio) = ?");
        valores << d.toString(QStringLiteral("yyyy-MM"));
        break;
    }
    if (!contribId.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND a.ContribuinteId = ?");
        valores << contribId.trimmed().toLongLong();
    }
    // Rows come in order of id, not of time; a caller that needs them by the clock has to sort
    // them.
    sql += QStringLiteral(" ORDER BY a.AgendaId");
    auto q = registro::ConsultarRegistro(exercicio, sql, valores);
    if (!q)
        return Resultado<QList<TLinhaCompromisso>>::Falha(q.Erro());
    QList<TLinhaCompromisso> linhas;
    while (q.Valor().next())
        linhas << Linha(q.Valor());
    return linhas;
}

TItemPlanner TCompromisso::Posicao(EFiltroAgenda tipo, const QDate& data, const QString& hrInicio,
                                   const QString& hrTermino)
{
    TItemPlanner p;
    p.SlotInicio = Slot(Hora(hrInicio));
    p.SlotTermino = Slot(Hora(hrTermino));
    // Only the week view has a column per day, Sunday 0 to Saturday 6; the other views use column
    // 0.
    p.Coluna = tipo == EFiltroAgenda::Semana ? data.dayOfWeek() % 7 : 0;
    return p;
}

Resultado<QList<TItemPlanner>> TCompromisso::CarregarPlanner(const TExercicio& exercicio,
                                                             EFiltroAgenda tipo, const QDate& data)
{
    const auto linhas = Listar(exercicio, tipo, data);
    if (!linhas)
        return Resultado<QList<TItemPlanner>>::Falha(linhas.Erro());
    QList<TItemPlanner> itens;
    for (const TLinhaCompromisso& l : linhas.Valor()) {
        TItemPlanner p = Posicao(tipo, DataDma(l.Data), l.HoraInicio, l.HoraTermino);
        p.Id = l.Id;
        p.Titulo = l.Contribuinte;
        p.Texto = l.Contribuinte + u'\n' + l.Observacoes;
        p.Dica = l.Observacoes;
        // The real date goes along with the position, because outside the week view the column
        // does not tell the day.
        p.Data = DataDma(l.Data);
        p.Inicio = Hora(l.HoraInicio);
        itens << p;
    }
    return itens;
}

Resultado<QList<TItemPlanner>> TCompromisso::CarregarPlannerMonthView(const TExercicio& exercicio,
                                                                      const QDate& mes)
{
    return CarregarPlanner(exercicio, EFiltroAgenda::Mes, mes);
}

Resultado<QList<TLinhaCompromisso>>
TCompromisso::CarregaGridCompromissoHome(const TExercicio& exercicio, const QDate& dia)
{
    // An invalid day becomes today, and the INNER join asked for by `true` leaves out appointments
    // without a registered contributor.
    return Listar(exercicio, EFiltroAgenda::Dia, dia.isValid() ? dia : AgoraLocal().date(), {},
                  true);
}

// Builds the day's notice as HTML behind a counter of three digits and a space; a day without
// appointments gives an empty string, with no counter.
Resultado<QString> TCompromisso::CarregarStrings(const TExercicio& exercicio, const QDate& dia)
{
    const auto linhas = Listar(exercicio, EFiltroAgenda::Dia, dia);
    if (!linhas) {
        RegistrarLog(QString(), Maquina(), QStringLiteral("Verificando agenda"),
                     QStringLiteral("Erro : ") + linhas.Erro(), QString());
        return Resultado<QString>::Falha(linhas.Erro());
    }
    if (linhas.Valor().isEmpty())
        return QString();
    // The remainder keeps the counter at exactly three digits: 7 gives "007" and 1000 gives "000".
    // Code that splits the text can rely on the first four characters.
    QString texto =
        QStringLiteral("%1").arg(linhas.Valor().size() % 1000, 3, 10, QLatin1Char('0')) + u' ';
    // The name is escaped so that "<" or "&" in it shows as text. Passing the four values in one
    // arg() call matters as well: a "%2" inside a name is then not taken for a placeholder.
    for (const TLinhaCompromisso& l : linhas.Valor())
        texto += QStringLiteral("<font size=\"10\"><b>%1</b></font><br>"
                                "<font size=\"9\">%2 %3 às %4</font><br><br>")
                     .arg(l.Contribuinte.toHtmlEscaped(), l.Data, l.HoraInicio, l.HoraTermino);
    return texto;
}

// Has three outcomes: a failure when the read fails, a success holding an empty optional when the
// id does not exist, and a success holding the record.
Resultado<std::optional<TCompromissoRelatorio>>
TCompromisso::LerParaRelatorio(const TExercicio& exercicio, qint64 id)
{
    TCompromisso c(exercicio);
    const auto lido = c.Ler(id);
    if (!lido)
        return Resultado<std::optional<TCompromissoRelatorio>>::Falha(lido.Erro());
    if (!lido.Valor())
        return std::optional<TCompromissoRelatorio>();
    // The members are filled by position, so this order must follow the declaration of
    // TCompromissoRelatorio.
    return std::optional<TCompromissoRelatorio>(
        TCompromissoRelatorio{c.Data, c.HoraInicio, c.HoraTermino, c.ContribNome, c.RespNome,
                              c.LocalCompromisso, c.Observacoes});
}
