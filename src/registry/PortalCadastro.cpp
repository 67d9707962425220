/*
 * Turns registry fields into the text forms the portal and the integration service take, and reads
 * and writes the two things kept about them: the online id in the registry and the notice setting
 * in the yearly database. The conversions replace what they can't read with an empty or fixed
 * value instead of failing, while the database functions report errors in their result, except the
 * notice query, which falls back to showing it.
 */
#include "PortalCadastro.h"

#include "BancoRegistro.h"
#include "TContribuinte.h"

#include <common/Conversoes.h>
#include <common/EscritorJson.h>

#include <QDate>
#include <QSqlQuery>

QString JsonPortalContribuinte(const TContribuinte& c)
{
    // Parsing first keeps a malformed date out of the body: "05/03/1980" goes out as "1980/03/05",
    // while "31/02/1980" goes out as "".
    const QDate data =
        QDate::fromString(c.FDataNascimento.trimmed(), QStringLiteral("dd/MM/yyyy"));
    TEscritorJson json;
    json.Texto(QStringLiteral("Cpf"), c.FCpf)
        .Texto(QStringLiteral("Nome"), c.FNome)
        .Texto(QStringLiteral("Email"), c.FEmail)
        .Texto(QStringLiteral("login"), c.FLoginPortal)
        .Texto(QStringLiteral("DataNascimento"),
               data.isValid() ? data.toString(QStringLiteral("yyyy/MM/dd")) : QString())
        .Texto(QStringLiteral("Observacao"), c.FObservacao);
    return json.Texto();
}

TCelularIntegracao CelularIntegracao(const QString& celular)
{
    QString texto = celular;
    // Brings the unmasked form to the masked one: "11 987654321" splits into "11", " 9876" and
    // "54321" and becomes "(11) 987654321", 14 characters with the space kept. Only lengths are
    // tested, so "(11) 98765-4321", with 15, gives both parts empty.
    if (texto.size() == 12)
        texto = QLatin1Char('(') + texto.mid(0, 2) + QLatin1Char(')') + texto.mid(2, 5)
                + texto.mid(7, 5);
    if (texto.size() != 14)
        return {};
    return {texto.mid(1, 2), texto.mid(5, 9)};
}

QString DataNascimentoIntegracao(const QString& dma)
{
    // An impossible date such as "31/02/1980" gets the same substitute as an empty one.
    const QDate data = QDate::fromString(dma.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy"))
                          : QStringLiteral("31/12/1899");
}

Resultado<QList<TContribuinteSemId>> ContribuintesSemIdPortal(const TExercicio& exercicio)
{
    Resultado<QSqlQuery> q = registro::ConsultarRegistro(
        exercicio,
        QStringLiteral(
            "SELECT Nome, Email, Cpf, Celular, datetime(DataNascimento) FROM Contribuinte "
            "WHERE IdPortal IS NULL OR IdPortal = 0 ORDER BY Nome"));
    if (!q)
        return Resultado<QList<TContribuinteSemId>>::Falha(q.Erro());
    QList<TContribuinteSemId> lista;
    QSqlQuery& c = q.Valor();
    while (c.next())
        lista.append({c.value(0).toString(), c.value(1).toString(), c.value(2).toString(),
                      c.value(3).toString(), registro::DataDoBanco(c.value(4))});
    return lista;
}

bool GravarIdPortal(const TExercicio& exercicio, qint64 id, const QString& cpf)
{
    const Resultado<int> r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(exercicio),
        QStringLiteral("UPDATE Contribuinte SET IdPortal = ? WHERE Cpf = ?"), {id, cpf});
    return r.Ok();
}

bool ExibirMsgInfoPortal(const TExercicio& exercicio)
{
    Resultado<QSqlQuery> q = registro::ConsultarAnual(
        exercicio, QStringLiteral("SELECT ExibirMsgInfoPortal FROM Parametro"));
    // The order matters: value(0) may be read only after next() has found a row. An error, no row
    // and NULL all count as "show".
    if (!q || !q.Valor().next() || q.Valor().value(0).isNull())
        return true;
    const QVariant v = q.Valor().value(0);
    // Read as text so that a number and a word both work; anything but "0" or "false" in any case,
    // even "", means show.
    const QString t = v.toString().trimmed().toLower();
    return !(t == QLatin1String("0") || t == QLatin1String("false"));
}

ResultadoSimples GravarExibirMsgInfoPortal(const TExercicio& exercicio, bool exibir)
{
    // There is no WHERE, so the setting goes to every row of Parametro; 1 and 0 are forms that the
    // reading above understands.
    const Resultado<int> r = registro::ExecutarEmTransacao(
        registro::ConexaoAnual(exercicio),
        QStringLiteral("UPDATE Parametro SET ExibirMsgInfoPortal = ?"), {exibir ? 1 : 0});
    if (!r)
        return ResultadoSimples::Falha(r.Erro());
    return {};
}
