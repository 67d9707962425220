/*
 * Keeps protocols in the exercise's registry database: a header row in Protocolo and its rows in
 * ProtocoloItem. The screen's text travels in PTC, which LePtc fills and which AdicionarPtc and
 * AlterarPtc write after Verificar accepts it. Dates and values are converted at this border:
 * dd/MM/yyyy in PTC, yyyy-MM-dd in the tables. Saving puts header and items in one transaction,
 * and GravarItens depends on Verificar having passed. Deleting only marks the header, and both
 * Listar and TotalPtc leave marked protocols out.
 */
#include "TProtocolo.h"

#include <common/Log.h>
#include <common/Valor.h>
#include <controls/VariantePrograma.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <data/TExercicio.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>

#include <platform/CaminhoArquivo.h>
#include <registry/BancoRegistro.h>

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlQuery>

using registro::Executar;

namespace {

// A null variant that still carries the string type; Qt binds it as SQL NULL, which is how a
// missing date is stored.
QVariant Nulo()
{
    return QVariant(QMetaType(QMetaType::QString));
}

// Qt binds a null QString as SQL NULL, so a field never filled in is turned into empty text before
// it is stored.
QString T(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// Blank, malformed or impossible text such as 31/02/2024 gives an invalid QDate, so callers test
// isValid() before using the result.
QDate Dma(const QString& s)
{
    return QDate::fromString(s.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// An item value: point or comma decimal, empty is zero.
std::optional<Valor> ValorItem(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return Valor();
    // The comma alone picks the parser: "12,50" is read as Brazilian text and "12.50" as point
    // decimal. Text without a comma, such as "1.234", also goes to the point parser.
    return t.contains(u',') ? Valor::DeTextoBR(t) : Valor::DeTextoPonto(t);
}

QString Texto(const QSqlQuery& q, int i)
{
    return q.value(i).isNull() ? QString() : q.value(i).toString();
}

}   // namespace

// Checks PTC before a transaction is opened and stops at the first problem. The writing code
// converts the same fields again without testing them, so a check loosened here has to be matched
// there.
ResultadoSimples TProtocolo::Verificar(const QSqlDatabase& banco) const
{
    // toInt() gives 0 for blank or non-numeric text, so such a total is refused together with zero
    // and negative ones.
    if (PTC.totalitens.trimmed().toInt() <= 0 || PTC.itens.isEmpty())
        return ResultadoSimples::Falha(QStringLiteral("Protocolo sem item."));
    if (!Dma(PTC.data).isValid()
        || !QTime::fromString(PTC.hora.trimmed(), QStringLiteral("HH:mm:ss")).isValid())
        return ResultadoSimples::Falha(
            QStringLiteral("Data do protocolo inválida: \"%1 %2\".").arg(PTC.data, PTC.hora));
    // LePtc hands the delivery date back with a time, as in "05/03/2024 00:00:00". The first ten
    // characters are the date, so a protocol that was read can be saved again. A blank delivery
    // date is accepted.
    if (!PTC.dataentrega.trimmed().isEmpty() && !Dma(PTC.dataentrega.left(10)).isValid())
        return ResultadoSimples::Falha(
            QStringLiteral("Data de entrega inválida: \"%1\".").arg(PTC.dataentrega));
    for (const STR_IPTC& i : PTC.itens) {
        if (!ValorItem(i.valor))
            return ResultadoSimples::Falha(
                QStringLiteral("Item %1: valor inválido \"%2\".").arg(i.numero, i.valor));
        if (!i.vencimento.trimmed().isEmpty() && !Dma(i.vencimento).isValid())
            return ResultadoSimples::Falha(QStringLiteral("Item %1: vencimento inválido \"%2\".")
                                               .arg(i.numero, i.vencimento));
        bool ok = false;
        const qint64 codigo = i.historico.trimmed().toLongLong(&ok);
        auto q = Executar(banco, QStringLiteral("SELECT 1 FROM Historico WHERE HistoricoId = ?"),
                          {codigo});
        if (!q)
            return ResultadoSimples::Falha(q.Erro());
        // Text that is not a number leaves ok false and is refused here whatever the query found.
        // A query that itself failed has already returned its own error above.
        if (!ok || !q.Valor().next())
            return ResultadoSimples::Falha(
                QStringLiteral("Item %1: histórico \"%2\" não cadastrado.")
                    .arg(i.numero, i.historico.trimmed()));
    }
    return {};
}

// Inserts the items of PTC under an existing header, inside the transaction the caller has opened.
// The first failing insert ends the loop, and the caller then returns without reaching Confirmar,
// so items are not confirmed in part.
ResultadoSimples TProtocolo::GravarItens(const QSqlDatabase& banco, qint64 numero) const
{
    for (const STR_IPTC& i : PTC.itens) {
        const QDate venc = Dma(i.vencimento);
        // ValorItem is dereferenced without a test because Verificar has already refused values
        // that do not parse. For the same reason an invalid due date can only mean a blank one
        // here, and it is stored as NULL.
        auto q = Executar(
            banco,
            QStringLiteral(
                "INSERT INTO ProtocoloItem (ProtocoloId, Numero, HistoricoId, "
                "Descricao, Vencimento, Competencia, Valor) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {numero, T(i.numero), i.historico.trimmed().toLongLong(), T(i.descricao),
             venc.isValid() ? QVariant(venc.toString(QStringLiteral("yyyy-MM-dd"))) : Nulo(),
             T(i.competencia), GravarValor(*ValorItem(i.valor))});
        if (!q)
            return ResultadoSimples::Falha(q.Erro());
    }
    return {};
}

TProtocolo::TProtocolo(const TExercicio& exercicio) : FExercicio(exercicio) {}

// Returns the new key as text. PTC.numero is not updated, so the caller has to take the number
// from the result.
Resultado<QString> TProtocolo::AdicionarPtc()
{
    const auto banco = registro::ConexaoRegistro(FExercicio);
    if (!banco)
        return Resultado<QString>::Falha(banco.Erro());
    const ResultadoSimples v = Verificar(banco.Valor());
    if (!v)
        return Resultado<QString>::Falha(v.Erro());
    // Shared exit for database errors once validation has passed: the same message is logged and
    // returned. Validation errors go back as they are, since the user can correct them.
    auto falha = [](const QString& erro) {
        const QString msg =
            QStringLiteral("Não foi possível salvar o protocolo devido ao erro ") + erro;
        RegistrarLog(QStringLiteral("TProtocolo"), QStringLiteral("AdicionarPtc"), msg);
        return Resultado<QString>::Falha(msg);
    };
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return falha(t.Inicio().Erro());
    // After Verificar, an invalid date here means the field was blank, and the column gets NULL.
    const QDate entrega = Dma(PTC.dataentrega.left(10));
    auto q =
        Executar(banco.Valor(),
                 QStringLiteral(
                     "INSERT INTO Protocolo (Data, Para, TotalItens, Observacao, ContribuinteId, "
                     "Assunto, EntreguePara, DataEntrega) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {Dma(PTC.data).toString(QStringLiteral("yyyy-MM-dd")) + u' ' + PTC.hora.trimmed(),
                  T(PTC.para), PTC.totalitens.trimmed().toInt(), QStringLiteral(""),
                  PTC.contribuinteid.trimmed().toLongLong(), T(PTC.assunto), T(PTC.entreguepara),
                  entrega.isValid() ? QVariant(entrega.toString(QStringLiteral("yyyy-MM-dd"))
                                               + QStringLiteral(" 00:00:00"))
                                    : Nulo()});
    if (!q)
        return falha(q.Erro());
    // The items need the header's key, so it is read between the two inserts and on the same
    // connection.
    const auto id = Tdm::ObterID(banco.Valor());
    if (!id)
        return Resultado<QString>::Falha(
            QStringLiteral("Não foi possível obter a identificação do protocolo."));
    const ResultadoSimples itens = GravarItens(banco.Valor(), id.Valor());
    if (!itens)
        return falha(itens.Erro());
    const ResultadoSimples c = t.Confirmar();
    if (!c)
        return falha(c.Erro());
    return QString::number(id.Valor());
}

// Builds the protocol in a local copy and assigns PTC only at the end, so a failure at any step
// leaves the previous contents of PTC untouched.
ResultadoSimples TProtocolo::LePtc(const QString& numero)
{
    // The inner join supplies the CPF. It also means that a protocol whose ContribuinteId matches
    // no Contribuinte row is reported as not found.
    auto q = registro::ConsultarRegistro(
        FExercicio,
        QStringLiteral("SELECT p.ProtocoloId, datetime(p.Data), p.Para, p.Observacao, "
                       "p.EntreguePara, p.Assunto, p.ContribuinteId, p.TotalItens, c.Cpf, "
                       "date(p.DataEntrega) FROM Protocolo p INNER JOIN Contribuinte c "
                       "ON c.ContribuinteId = p.ContribuinteId WHERE p.ProtocoloId = ?"),
        {numero.trimmed().toLongLong()});
    if (!q)
        return ResultadoSimples::Falha(q.Erro());
    if (!q.Valor().next())
        return ResultadoSimples::Falha(QStringLiteral("Protocolo não encontrado."));
    STR_PTC p;
    const QSqlQuery& c = q.Valor();
    p.numero = Texto(c, 0);
    // datetime() brings the stored text to one fixed layout, which is then split: "2024-03-05
    // 14:30:00" becomes data "05/03/2024" and hora "14:30:00".
    const QDateTime dh = QDateTime::fromString(Texto(c, 1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    p.data = dh.date().toString(QStringLiteral("dd/MM/yyyy"));
    p.hora = dh.time().toString(QStringLiteral("HH:mm:ss"));
    p.para = Texto(c, 2);
    p.observacao = Texto(c, 3);
    p.entreguepara = Texto(c, 4);
    p.assunto = Texto(c, 5);
    p.contribuinteid = Texto(c, 6);
    p.totalitens = Texto(c, 7);
    p.cpf = Texto(c, 8);
    const QDate entrega = QDate::fromString(Texto(c, 9), QStringLiteral("yyyy-MM-dd"));
    if (entrega.isValid())
        p.dataentrega =
            entrega.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00");

    // Numero is saved as text, so the cast is what puts item 2 before item 10; plain text order
    // would reverse them.
    auto itens = registro::ConsultarRegistro(
        FExercicio,
        QStringLiteral("SELECT Numero, ProtocoloId, HistoricoId, Descricao, date(Vencimento), "
                       "Competencia, Valor FROM ProtocoloItem WHERE ProtocoloId = ? "
                       "ORDER BY CAST(Numero AS INTEGER)"),
        {numero.trimmed().toLongLong()});
    if (!itens)
        return ResultadoSimples::Falha(itens.Erro());
    while (itens.Valor().next()) {
        const QSqlQuery& i = itens.Valor();
        STR_IPTC item;
        item.numero = Texto(i, 0);
        item.protocolo = Texto(i, 1);
        item.historico = Texto(i, 2);
        item.descricao = Texto(i, 3);
        const QDate venc = QDate::fromString(Texto(i, 4), QStringLiteral("yyyy-MM-dd"));
        item.vencimento = venc.isValid() ? venc.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        item.competencia = Texto(i, 5);
        // One unreadable value fails the whole read, so a protocol is not shown, and perhaps saved
        // back, with an item missing.
        const auto valor = LerValor(i.value(6));
        if (!valor)
            return ResultadoSimples::Falha(
                QStringLiteral("Item %1: %2").arg(item.numero, valor.Erro()));
        item.valor = valor.Valor().EmTextoBR(2, Arredonda::MeioParaCima, false);
        p.itens << item;
    }
    // A header without items counts as a failure, in line with Verificar, which would not let it
    // be saved either.
    if (p.itens.isEmpty())
        return ResultadoSimples::Falha(QStringLiteral("Protocolo em itens."));
    PTC = p;
    return {};
}

// Rewrites the header and replaces the whole set of items, so items that were removed, added or
// renumbered in PTC need no comparison with the stored ones. PTC must therefore hold the complete
// protocol, not just the changed fields.
ResultadoSimples TProtocolo::AlterarPtc(const QString& numero)
{
    const auto banco = registro::ConexaoRegistro(FExercicio);
    if (!banco)
        return ResultadoSimples::Falha(banco.Erro());
    const ResultadoSimples v = Verificar(banco.Valor());
    if (!v)
        return v;
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return t.Inicio();
    const qint64 id = numero.trimmed().toLongLong();
    const QDate entrega = Dma(PTC.dataentrega.left(10));
    auto q = Executar(
        banco.Valor(),
        QStringLiteral("UPDATE Protocolo SET Data = ?, Para = ?, TotalItens = ?, Observacao = ?, "
                       "ContribuinteId = ?, DataEntrega = ?, Assunto = ?, EntreguePara = ? "
                       "WHERE ProtocoloId = ?"),
        {Dma(PTC.data).toString(QStringLiteral("yyyy-MM-dd")) + u' ' + PTC.hora.trimmed(),
         T(PTC.para), PTC.totalitens.trimmed().toInt(), QStringLiteral(""),
         PTC.contribuinteid.trimmed().toLongLong(),
         entrega.isValid() ? QVariant(entrega.toString(QStringLiteral("yyyy-MM-dd"))
                                      + QStringLiteral(" 00:00:00"))
                           : Nulo(),
         T(PTC.assunto), T(PTC.entreguepara), id});
    if (!q)
        return ResultadoSimples::Falha(q.Erro());
    // The old items have to go before GravarItens runs: the delete matches on ProtocoloId alone
    // and would take the new rows with it. Both steps share the transaction with the header update
    // and count only once Confirmar succeeds.
    auto apagar = Executar(
        banco.Valor(), QStringLiteral("DELETE FROM ProtocoloItem WHERE ProtocoloId = ?"), {id});
    if (!apagar)
        return ResultadoSimples::Falha(apagar.Erro());
    const ResultadoSimples itens = GravarItens(banco.Valor(), id);
    if (!itens)
        return itens;
    return t.Confirmar();
}

// Removes the item rows only; the header and its TotalItens stay as they were. LePtc refuses the
// protocol until items are stored for it again.
ResultadoSimples TProtocolo::ExcluirItens(const QString& numero)
{
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(FExercicio),
        QStringLiteral("DELETE FROM ProtocoloItem WHERE ProtocoloId = ?"),
        {numero.trimmed().toLongLong()});
    return r ? ResultadoSimples() : ResultadoSimples::Falha(r.Erro());
}

// Marks the header with the time and the user instead of removing it, and leaves the items in
// place. The Delecao IS NULL condition keeps the first deletion's mark: a second call changes no
// row and ends in the message below. Blank text converts to 0.
ResultadoSimples TProtocolo::DeletarPtc(const QString& numero)
{
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(FExercicio),
        QStringLiteral("UPDATE Protocolo SET Delecao = CURRENT_TIMESTAMP, Login = ? "
                       "WHERE ProtocoloId = ? AND Delecao IS NULL"),
        {T(USUARIO()), numero.trimmed().toLongLong()});
    if (!r)
        return ResultadoSimples::Falha(r.Erro());
    // Nothing marked: no such protocol, or it was already deleted.
    if (r.Valor() == 0)
        return ResultadoSimples::Falha(
            numero.trimmed().isEmpty()
                ? QStringLiteral("Nenhum protocolo foi excluído: selecione o protocolo na lista.")
                : QStringLiteral("Nenhum protocolo foi excluído: o protocolo %1 não existe ou já "
                                 "foi excluído.")
                      .arg(numero.trimmed()));
    return {};
}

// Counts the headers alone, without the join and the declaration filter of Listar, so the total
// can be higher than the number of rows listed.
Resultado<int> TProtocolo::TotalPtc(const TExercicio& exercicio)
{
    auto q = registro::ConsultarRegistro(
        exercicio, QStringLiteral("SELECT COUNT(*) FROM Protocolo WHERE Delecao IS NULL"));
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    return q.Valor().next() ? q.Valor().value(0).toInt() : 0;
}

Resultado<QList<TLinhaProtocolo>> TProtocolo::Listar(const TExercicio& exercicio)
{
    auto q = registro::ConsultarRegistro(
        exercicio,
        QStringLiteral(
            "SELECT p.ProtocoloId, datetime(p.Data), c.Cpf, p.Para, date(p.DataEntrega) "
            "FROM Protocolo p INNER JOIN Contribuinte c "
            "ON c.ContribuinteId = p.ContribuinteId WHERE p.Delecao IS NULL "
            "ORDER BY p.ProtocoloId DESC"));
    if (!q)
        return Resultado<QList<TLinhaProtocolo>>::Falha(q.Erro());
    QList<TLinhaProtocolo> linhas;
    // Read once before the loop. When it is true, each row costs a look at the disk for the
    // taxpayer's declaration.
    const bool so2019 = Programa2019();
    while (q.Valor().next()) {
        const QSqlQuery& c = q.Valor();
        TLinhaProtocolo l;
        l.Numero = Texto(c, 0);
        const QDateTime dh =
            QDateTime::fromString(Texto(c, 1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        l.Data = dh.date().toString(QStringLiteral("dd/MM/yyyy"));
        l.Hora = dh.time().toString(QStringLiteral("HH:mm:ss"));
        l.Cpf = Texto(c, 2);
        // Rows whose CPF has no declaration in the exercise's current program folder are left out,
        // so the list can be shorter than the query's result.
        if (so2019 && !ExisteDeclaracao(exercicio, l.Cpf, true))
            continue;
        l.Contribuinte = Texto(c, 3);
        const QDate e = QDate::fromString(Texto(c, 4), QStringLiteral("yyyy-MM-dd"));
        l.Entregue = e.isValid() ? e.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        linhas << l;
    }
    return linhas;
}

// The flag chooses between the program folder of the exercise and that of the previous one. An
// unknown folder or an empty CPF answers false before a path is built from missing parts.
bool TProtocolo::ExisteDeclaracao(const TExercicio& exercicio, const QString& cpf, bool anoAtual)
{
    const QString programa = anoAtual ? exercicio.PastaIrpf() : exercicio.PastaIrpfAnterior();
    if (programa.isEmpty() || cpf.isEmpty())
        return false;
    // For a CPF of 11122233344 the path ends in aplicacao/Dados/11122233344/11122233344.xml.
    const QString arquivo = ResolverCaminho(JuntarCaminho(
        {programa, QStringLiteral("aplicacao"), QStringLiteral("Dados"), cpf,
         cpf + QStringLiteral(".xml")}));
    // isFile() is false both when nothing exists at the path and when it is a folder.
    return QFileInfo(arquivo).isFile();
}
