// The receipts of the payment control as a table model.
#include "TModeloRecibosBaixa.h"

#include <billing/acesso/DataBanco.h>
#include <billing/acesso/TDAO.h>
#include <billing/honorarios/PegaTipo.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <data/ValorBanco.h>

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace {

// Loads the fee records of a base year, keeps the latest one per taxpayer id and shows them as a
// table with a tick column. Carregar builds the new rows aside and swaps them in within a model
// reset, so a failed query leaves the shown rows in place. Ticks from the view arrive through
// setData and end in Marcar, which also notifies the view. The first ticked row then decides
// whether settling or cancelling is offered.
const QString ROTINA = QStringLiteral("TModeloRecibosBaixa");

// Reads two stored forms: text ending in HH:mm:ss, or a number whose fraction is the part of the
// day. For 45000.75 the fraction 0.75 times 86400000 ms gives 18:00. What fits neither becomes
// midnight, so the result is a valid time for the comparison in Carregar.
QTime LerHora(const QVariant& v)
{
    const QString t = v.toString().trimmed();
    QTime h = QTime::fromString(t.right(8), QStringLiteral("HH:mm:ss"));
    if (!h.isValid()) {
        bool ok = false;
        const double dia = t.toDouble(&ok);
        if (ok && dia >= 0)
            h = QTime(0, 0).addMSecs(
                static_cast<int>((dia - static_cast<qint64>(dia)) * 86400000.0 + 0.5));
    }
    return h.isValid() ? h : QTime(0, 0);
}

// An invalid date, such as that of an unpaid fee, becomes an empty cell.
QString DataTexto(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}   // namespace

// TBaixaHonorarios::Verificar compares this text, in upper case, with "FECHADO", so rewording it
// would change which rows may be settled.
QString TLinhaRecibo::SituacaoCaixa() const
{
    return CaixaFechado ? QStringLiteral("Fechado") : QStringLiteral("Em aberto");
}

TModeloRecibosBaixa::TModeloRecibosBaixa(const TExercicio& exercicio, QObject* pai)
    : QAbstractTableModel(pai), FExercicio(exercicio)
{}

Resultado<int> TModeloRecibosBaixa::Carregar(TStatusRecibo status)
{
    FStatus = status;
    // The left joins keep a fee whose taxpayer, group or payment type has no row. Cadastrado
    // repeats the taxpayer's key from the joined table, so a null there means no taxpayer was
    // found.
    QString sql = QStringLiteral(
        "SELECT h.HonorarioId, h.Data, h.Hora, h.Nome, h.Valor, h.DataVencimento, "
        "h.DataPagamento, h.ContribuinteId, c.Cpf, c.Fechado, c.ContribuinteId AS Cadastrado, "
        "COALESCE(g.Descricao, 'Sem grupo definido') AS Grupo, t.Apelido, t.Tipo "
        "FROM Honorario h "
        "LEFT JOIN Contribuinte c ON c.ContribuinteId = h.ContribuinteId "
        "LEFT JOIN Grupo g ON g.GrupoId = c.GrupoId "
        "LEFT JOIN TiposPagto t ON t.Codigo = h.TipoPagto "
        "WHERE h.AnoBase = :ano");
    if (status == TStatusRecibo::AReceber)
        sql += QStringLiteral(" AND h.DataPagamento IS NULL");
    else if (status == TStatusRecibo::Recebidos)
        sql += QStringLiteral(" AND h.DataPagamento IS NOT NULL");
    sql += QStringLiteral(" ORDER BY h.HonorarioId");
    TDAO dao(FExercicio.Dados());
    const ResultadoSimples r = dao.Select(sql, {{QStringLiteral(":ano"), FExercicio.AnoBase()}});
    if (!r)
        return Resultado<int>::Falha(r.Erro());

    // Pairs a row with its date and time, needed only while choosing the latest fee and dropped
    // afterwards.
    struct Lida
    {
        TLinhaRecibo linha;
        QDateTime quando;
    };
    std::vector<Lida> lidas;
    // Maps a taxpayer id to a position in lidas. Positions stay right because elements are
    // appended or replaced in place, not removed.
    QHash<qint64, size_t> porContribuinte;
    for (dao.First(); !dao.Eof(); dao.Next()) {
        auto campo = [&dao](const char* c) { return dao.FieldByName(QString::fromLatin1(c)); };
        Lida l;
        l.linha.HonorarioId = campo("HonorarioId").toLongLong();
        l.linha.Data = LerDataBanco(campo("Data"));
        l.quando = QDateTime(l.linha.Data, LerHora(campo("Hora")));
        l.linha.Cpf = campo("Cpf").toString();
        l.linha.Nome = campo("Nome").toString();
        l.linha.Grupo = campo("Grupo").toString();
        const QString apelido = campo("Apelido").toString();
        // Null is tested, not emptiness: a fee without a matching payment type has a null Apelido,
        // while an empty one still shows its type in brackets.
        l.linha.TipoPagamento = campo("Apelido").isNull()
                                    ? QStringLiteral("Não Informado")
                                    : QLatin1Char('(') + PegaTipo(campo("Tipo").toInt())
                                          + QStringLiteral(") ") + apelido;
        const Resultado<Valor> v = LerValor(campo("Valor"));
        if (!v)
            RegistrarLog(ROTINA, QStringLiteral("Valor"), v.Erro());
        l.linha.ValorHonorario = v.ValorOu(Valor());
        l.linha.Vencimento = LerDataBanco(campo("DataVencimento"));
        l.linha.PagoEm = LerDataBanco(campo("DataPagamento"));
        // For a registered taxpayer only the value "0" means open cash; a fee without a registered
        // taxpayer counts as closed, so Verificar does not hold it back.
        l.linha.CaixaFechado =
            campo("Cadastrado").isNull() || campo("Fechado").toString().trimmed() != u"0";
        const qint64 contribuinte = campo("ContribuinteId").toLongLong();
        const auto achado = porContribuinte.constFind(contribuinte);
        // A later date and time replaces the row kept so far; on a tie the first one read stays,
        // which is the lower id because of the query's order. With id 5 of 10 March and id 9 of 12
        // March, id 9 is shown.
        if (achado == porContribuinte.cend()) {
            porContribuinte.insert(contribuinte, lidas.size());
            lidas.push_back(std::move(l));
        } else if (l.quando > lidas[*achado].quando) {
            lidas[*achado] = std::move(l);
        }
    }
    // A replacement sits in the older fee's place and breaks the id order: ids 5 and 6, with 5
    // replaced by 9, stand as 9, 6 until sorted.
    std::sort(lidas.begin(), lidas.end(), [](const Lida& a, const Lida& b) {
        return a.linha.HonorarioId < b.linha.HonorarioId;
    });
    // The rows change only between the begin and end calls, so views discard their old indexes
    // instead of using them on the new list.
    beginResetModel();
    FLinhas.clear();
    for (Lida& l : lidas)
        FLinhas.push_back(std::move(l.linha));
    endResetModel();
    return static_cast<int>(FLinhas.size());
}

int TModeloRecibosBaixa::rowCount(const QModelIndex& pai) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return pai.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int TModeloRecibosBaixa::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : COLUNAS;
}

QVariant TModeloRecibosBaixa::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const TLinhaRecibo& l = Linha(indice.row());
    if (papel == Qt::CheckStateRole && indice.column() == Marca)
        return l.Marcado ? Qt::Checked : Qt::Unchecked;
    // Compares column numbers, so inserting or moving a column changes which ones are
    // right-aligned.
    if (papel == Qt::TextAlignmentRole)
        return indice.column() >= ValorRecibo ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                              : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole)
        return {};
    switch (indice.column()) {
    case Data: return DataTexto(l.Data);
    case Cpf: return l.Cpf;
    case Contribuinte: return l.Nome;
    case Grupo: return l.Grupo;
    case TipoPagamento: return l.TipoPagamento;
    case ValorRecibo: return l.ValorHonorario.EmTextoBR(2, Arredonda::MeioParaCima);
    case Vencimento: return DataTexto(l.Vencimento);
    case PagoEm: return DataTexto(l.PagoEm);
    case SitCaixa: return l.SituacaoCaixa();
    case Codigo: return QString::number(l.HonorarioId);
    default: return {};
    }
}

QVariant TModeloRecibosBaixa::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    // Titles are found by column number, so this list must keep the order of the column constants.
    // A number outside it gives an empty title.
    static const QStringList titulos = {QString(),
                                        QStringLiteral("Data"),
                                        QStringLiteral("CPF"),
                                        QStringLiteral("Contribuinte"),
                                        QStringLiteral("Grupo"),
                                        QStringLiteral("Tipo Pagamento"),
                                        QStringLiteral("Valor"),
                                        QStringLiteral("Vencimento"),
                                        QStringLiteral("Pago em"),
                                        QStringLiteral("Sit. Caixa"),
                                        QStringLiteral("Codigo")};
    return titulos.value(secao);
}

Qt::ItemFlags TModeloRecibosBaixa::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && indice.column() == Marca)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TModeloRecibosBaixa::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (!indice.isValid() || indice.column() != Marca || papel != Qt::CheckStateRole
        || indice.row() >= rowCount())
        return false;
    // Only Qt::Checked ticks the row; another state unticks it.
    Marcar(indice.row(), valor.toInt() == Qt::Checked);
    return true;
}

// The signal goes out with the change, so code that ticks rows should come through here for the
// view to follow. A row out of range is ignored.
void TModeloRecibosBaixa::Marcar(int linha, bool marcado)
{
    if (linha < 0 || linha >= rowCount())
        return;
    FLinhas[static_cast<size_t>(linha)].Marcado = marcado;
    const QModelIndex i = index(linha, Marca);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

// Settled rows keep the tick they have, whichever value is passed.
void TModeloRecibosBaixa::MarcarNaoBaixados(bool marcado)
{
    for (int i = 0; i < rowCount(); ++i)
        if (!Linha(i).Baixado())
            Marcar(i, marcado);
}

// The pointer leads into the model's own rows and must not be kept across a Carregar, which
// replaces them.
const TLinhaRecibo* TModeloRecibosBaixa::PrimeiroMarcado() const
{
    for (const TLinhaRecibo& l : FLinhas)
        if (l.Marcado)
            return &l;
    return nullptr;
}

// Only the first ticked row counts. With a settled row ticked above an open one, this is false and
// PodeCancelar true; with no tick both are false.
bool TModeloRecibosBaixa::PodeBaixar() const
{
    const TLinhaRecibo* l = PrimeiroMarcado();
    return l && !l->Baixado();
}

bool TModeloRecibosBaixa::PodeCancelar() const
{
    const TLinhaRecibo* l = PrimeiroMarcado();
    return l && l->Baixado();
}

// Counts the rows shown, after the reduction to one per taxpayer id: three rows give "Recibos ( 3
// )".
QString TModeloRecibosBaixa::Titulo() const
{
    return QStringLiteral("Recibos ( ") + QString::number(rowCount()) + QStringLiteral(" )");
}
