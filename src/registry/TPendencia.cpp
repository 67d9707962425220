/*
 * Stores, reads, changes, deletes and counts the pending items of a taxpayer through SQL on the
 * exercise's registry connection. The object is one editable record: Ler fills the public fields
 * from a row, and Incluir and Alterar write those same fields, so a caller sets or loads them
 * before saving. Callers name the taxpayer by CPF while the table holds ContribuinteId, so the
 * writes translate the CPF first and the searches and counts join Contribuinte. The list loaders
 * return rows of their own but also clear the item's texts, so unsaved edits on the same object do
 * not survive them.
 */
#include "TPendencia.h"

#include "BancoRegistro.h"

#include <common/Log.h>
#include <common/ModeloAno.h>

#include <data/TTransacao.h>
#include <data/Tdm.h>

#include <platform/TServicosPrograma.h>

using registro::Executar;

namespace {

// The taxpayer's id, 0 when the CPF is not registered (or on error).
qint64 IdDoCpf(const QSqlDatabase& banco, const QString& cpf)
{
    // Incluir and Alterar test for 0 before they open a transaction, so no item is written without
    // a taxpayer.
    auto q = Executar(
        banco, QStringLiteral("SELECT ContribuinteId FROM Contribuinte WHERE Cpf = ?"), {cpf});
    return q && q.Valor().next() ? q.Valor().value(0).toLongLong() : 0;
}

// A delivery text whose first non-blank character is "/" is an empty date mask.
QVariant EntregaParaBanco(const QString& entrega)
{
    // A blank mask such as "  /  /    " trims to a leading "/" and becomes NULL, which datetime(?)
    // keeps as NULL, so the item still counts as open. "05/03/2024" starts with a digit and is
    // converted as a date.
    if (entrega.trimmed().startsWith(u'/'))
        return QVariant(QMetaType(QMetaType::QString));
    return registro::DataParaBanco(entrega);
}

// Ler reads these columns by position, 0 to 12, so a change of order here must be made there too.
// The LEFT JOIN keeps an item whose taxpayer row is missing; its CPF then reads as "". The closing
// space lets a WHERE be appended.
const QString SELECAO = QStringLiteral(
    "SELECT p.PendenciaId, p.Descricao, c.Cpf, p.ContribuinteId, datetime(p.DataAlvo), "
    "datetime(p.Entrega), p.Observacoes, p.ANOBASE, p.INTEGRADO, datetime(p.INTEGRACAO_DATA), "
    "p.INTEGRACAO_RETORNO, p.INTEGRACAO_GUID_PENDENCIA, p.Integracao_Pendencia_Finalizada "
    "FROM Pendencia p LEFT JOIN Contribuinte c ON c.ContribuinteId = p.ContribuinteId ");

}   // namespace

TPendencia::TPendencia(const TExercicio& exercicio) : FExercicio(exercicio)
{
    FAnoBase = exercicio.Ano();
}

bool TPendencia::UsaPortal()
{
    const std::shared_ptr<TUsoPortal> portal = ServicosPrograma().Obter<TUsoPortal>();
    // Calling an empty std::function throws, so both the service and its function are tested
    // first.
    return portal && portal->Usa ? portal->Usa() : false;
}

void TPendencia::LimparInformacoes()
{
    FCodigo.clear();
    FDescricao.clear();
    FContribuinte.clear();
    FDataAlvo.clear();
    FEntrega.clear();
    FObservacoes.clear();
    FContribuinteId = 0;
}

void TPendencia::LimpaCampos()
{
    LimparInformacoes();
    // Must follow LimparInformacoes, which has just set the id to 0.
    FContribuinteId = -1;
    // A caller that goes on to Incluir has to set the year again, because the insert stores
    // FAnoBase as it stands.
    FAnoBase = 0;
    FIntegrado = false;
    FIntegracaoPendenciaFinalizada = false;
    FIntegracaoData = QDateTime();
    FIntegracaoRetorno.clear();
    FIntegracaoGuidPendencia.clear();
}

QString TPendencia::Incluir()
{
    auto banco = registro::ConexaoRegistro(Exercicio());
    if (!banco)
        return {};
    // The id looked up here is the one stored; FContribuinteId is not consulted, so changing only
    // that field does not move the item to another taxpayer.
    const qint64 id = IdDoCpf(banco.Valor(), FContribuinte);
    if (id == 0)
        return {};
    TTransacao transacao(banco.Valor());
    if (!transacao.Inicio())
        return {};
    // The time of day is dropped: 2024-03-05 14:20 is stored as "2024-03-05 00:00:00". Without a
    // valid date a fixed one is written instead of NULL, whereas Alterar writes NULL and keeps the
    // time.
    const QString integracao = FIntegracaoData.isValid()
                                   ? FIntegracaoData.date().toString(QStringLiteral("yyyy-MM-dd"))
                                         + QStringLiteral(" 00:00:00")
                                   : QStringLiteral("1899-12-30 00:00:00");
    const auto r = Executar(
        banco.Valor(),
        QStringLiteral("INSERT INTO Pendencia (Descricao, ContribuinteId, DataAlvo, Entrega, "
                       "Observacoes, AnoBase, Integrado, Integracao_Retorno, Integracao_Data, "
                       "Integracao_Guid_Pendencia, Integracao_Pendencia_Finalizada) VALUES (?, ?, "
                       "datetime(?), datetime(?), ?, ?, ?, ?, datetime(?), ?, ?)"),
        {FDescricao, id, registro::DataParaBanco(FDataAlvo), registro::DataParaBanco(FEntrega),
         FObservacoes, FAnoBase, FIntegrado ? QStringLiteral("S") : QStringLiteral("N"),
         FIntegracaoRetorno, integracao, FIntegracaoGuidPendencia.trimmed(),
         FIntegracaoPendenciaFinalizada ? QStringLiteral("S") : QStringLiteral("N")});
    if (!r) {
        RegistrarLog(QStringLiteral("uTPendencia"), QStringLiteral("Incluir"),
                     QStringLiteral("Erro : ") + r.Erro());
        return {};
    }
    // The id is asked for on the inserting connection before the commit, but FCodigo changes only
    // after the commit succeeds, so a failed insert leaves it as it was.
    const auto novo = Tdm::ObterID(banco.Valor());
    if (!transacao.Confirmar())
        return {};
    FCodigo = novo ? QString::number(novo.Valor()) : QString();
    return FCodigo;
}

bool TPendencia::Ler(qint64 pID)
{
    // When the id is not found, the texts end up empty and the taxpayer id 0, while the year and
    // the integration fields keep their former values.
    LimparInformacoes();
    auto q = registro::ConsultarRegistro(
        Exercicio(), SELECAO + QStringLiteral("WHERE p.PendenciaId = ?"), {pID});
    if (!q || !q.Valor().next())
        return false;
    const QSqlQuery& l = q.Valor();
    FCodigo = l.value(0).toString();
    FDescricao = l.value(1).toString();
    FContribuinte = l.value(2).toString();
    FContribuinteId = l.value(3).toLongLong();
    FDataAlvo = registro::DataDoBanco(l.value(4));
    FEntrega = registro::DataDoBanco(l.value(5));
    FObservacoes = l.value(6).toString();
    FAnoBase = l.value(7).toInt();
    // Only "S" counts as true; NULL or other text reads as false.
    FIntegrado = l.value(8).toString() == QStringLiteral("S");
    // The format matches what datetime() in SELECAO returns. A NULL column gives an invalid
    // QDateTime, which Alterar writes back as NULL.
    FIntegracaoData =
        l.value(9).isNull()
            ? QDateTime()
            : QDateTime::fromString(l.value(9).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    FIntegracaoRetorno = l.value(10).toString();
    FIntegracaoGuidPendencia = l.value(11).toString();
    FIntegracaoPendenciaFinalizada = l.value(12).toString() == QStringLiteral("S");
    return true;
}

bool TPendencia::Alterar(qint64 pID)
{
    auto banco = registro::ConexaoRegistro(Exercicio());
    if (!banco)
        return false;
    const qint64 id = IdDoCpf(banco.Valor(), FContribuinte);
    if (id == 0)
        return false;
    TTransacao transacao(banco.Valor());
    if (!transacao.Inicio())
        return false;
    const QVariant integracao =
        FIntegracaoData.isValid()
            ? QVariant(FIntegracaoData.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
            : QVariant(QMetaType(QMetaType::QString));
    // Every listed column is rewritten from the fields, so the object must hold the whole item,
    // normally through a Ler of the same pID, before this runs.
    const auto r = Executar(
        banco.Valor(),
        QStringLiteral("UPDATE Pendencia SET Descricao = ?, ContribuinteId = ?, DataAlvo = "
                       "datetime(?), Entrega = datetime(?), Observacoes = ?, AnoBase = ?, "
                       "Integrado = ?, Integracao_Retorno = ?, Integracao_Data = datetime(?), "
                       "Integracao_Guid_Pendencia = ?, Integracao_Pendencia_Finalizada = ? "
                       "WHERE PendenciaId = ?"),
        {FDescricao, id, registro::DataParaBanco(FDataAlvo), EntregaParaBanco(FEntrega),
         FObservacoes, FAnoBase, FIntegrado ? QStringLiteral("S") : QStringLiteral("N"),
         FIntegracaoRetorno, integracao, FIntegracaoGuidPendencia,
         FIntegracaoPendenciaFinalizada ? QStringLiteral("S") : QStringLiteral("N"), pID});
    if (!r) {
        RegistrarLog(QStringLiteral("uTPendencia"), QStringLiteral("Alterar"),
                     QStringLiteral("Erro : ") + r.Erro());
        return false;
    }
    return transacao.Confirmar().Ok();
}

bool TPendencia::Excluir(qint64 pID)
{
    // The object's fields are not touched, so FCodigo may still name the deleted item.
    return registro::ExecutarEmTransacao(
               registro::ConexaoRegistro(Exercicio()),
               QStringLiteral("DELETE FROM Pendencia WHERE PendenciaId = ?"), {pID})
        .Ok();
}

QString TPendencia::Pesquisar(const QString& v_sContribuinte)
{
    LimparInformacoes();
    // There is no ORDER BY, so which of several items comes back is up to the database.
    auto q = registro::ConsultarRegistro(
        Exercicio(),
        QStringLiteral("SELECT p.PendenciaId FROM Pendencia p JOIN Contribuinte c ON "
                       "c.ContribuinteId = p.ContribuinteId WHERE c.Cpf = ? LIMIT 1"),
        {v_sContribuinte});
    if (!q || !q.Valor().next())
        return {};
    const qint64 id = q.Valor().value(0).toLongLong();
    // Ler replaces FAnoBase with the row's year. With FAnoBase at 2024 and an item of 2022, the
    // object ends with that item's texts and the year 2024. A failed Ler returns before touching
    // the year, so that exit needs no restoring.
    const int ano = FAnoBase;
    if (!Ler(id))
        return {};
    FAnoBase = ano;   // the search leaves the year as it was
    return FCodigo;
}

namespace {

// The condition is glued on after the CPF placeholder, so it must begin with a space and AND, and
// its own values go in extra in placeholder order. A failed query counts as 0, like a taxpayer
// without items.
int Contar(const TExercicio& exercicio, const QString& cpf, const QString& condicao,
           const QVariantList& extra = {})
{
    auto q = registro::ConsultarRegistro(
        exercicio,
        QStringLiteral("SELECT COUNT(*) FROM Pendencia p JOIN Contribuinte c ON "
                       "c.ContribuinteId = p.ContribuinteId WHERE c.Cpf = ?")
            + condicao,
        QVariantList{cpf} + extra);
    return q && q.Valor().next() ? q.Valor().value(0).toInt() : 0;
}

}   // namespace

int TPendencia::TotalPendencias(const QString& v_sContribuinte)
{
    return Contar(Exercicio(), v_sContribuinte, QString());
}

int TPendencia::TotalPendenciasAbertas(const QString& v_sContribuinte)
{
    return Contar(Exercicio(), v_sContribuinte, QStringLiteral(" AND p.Entrega IS NULL"));
}

int TPendencia::TotalPendenciasAtrasadas(const QString& v_sContribuinte)
{
    // An open item without a target date is not late: comparing NULL with today is not true in
    // SQL. It still counts in TotalPendenciasAbertas.
    return Contar(Exercicio(), v_sContribuinte,
                  QStringLiteral(" AND p.Entrega IS NULL AND p.DataAlvo < ?"),
                  {registro::HojeParaComparar()});
}

QList<TLinhaListView> TPendencia::CarregarListView(const QString& v_sContribuinte)
{
    LimparInformacoes();
    QList<TLinhaListView> linhas;
    // Reusing the grid's loader keeps both views on the same rows in the same order.
    for (const TLinhaPendencia& p : CarregarAdvStringGrid(v_sContribuinte)) {
        TLinhaListView l;
        l.Caption = p.DataAlvo;
        l.SubItens << p.Descricao << p.Entrega << p.Codigo;
        linhas.append(l);
    }
    return linhas;
}

QList<TLinhaPendencia> TPendencia::CarregarAdvStringGrid(const QString& v_sContribuinte)
{
    LimparInformacoes();
    QList<TLinhaPendencia> linhas;
    auto q = registro::ConsultarRegistro(
        Exercicio(),
        QStringLiteral("SELECT p.PendenciaId, p.Descricao, datetime(p.DataAlvo), "
                       "datetime(p.Entrega), p.INTEGRADO, p.INTEGRACAO_RETORNO "
                       "FROM Pendencia p JOIN Contribuinte c ON c.ContribuinteId = "
                       "p.ContribuinteId WHERE c.Cpf = ?"),
        {v_sContribuinte});
    // An error gives the same empty list as a taxpayer without items.
    if (!q)
        return linhas;
    while (q.Valor().next()) {
        const QSqlQuery& l = q.Valor();
        TLinhaPendencia p;
        p.Codigo = l.value(0).toString();
        p.Descricao = l.value(1).toString();
        p.DataAlvo = registro::DataDoBanco(l.value(2));
        p.Entrega = registro::DataDoBanco(l.value(3));
        // "S" gives 0, "N" with a return text gives 1, and "N" without one keeps the default -1,
        // as does a value other than these two.
        const QString integrado = l.value(4).toString();
        if (integrado == QStringLiteral("S"))
            p.Imagem = 0;
        else if (integrado == QStringLiteral("N") && !l.value(5).toString().isEmpty())
            p.Imagem = 1;
        linhas.append(p);
    }
    return linhas;
}
