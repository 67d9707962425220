// The home panel's list, counters and totals.

#include "TModeloPainel.h"

#include <common/Documentos.h>
#include <registry/BancoRegistro.h>

#include <QColor>
#include <QSqlRecord>

namespace painel {

// Loads the home panel's rows from the registry and serves them to a Qt view as a table model,
// along with the counters and totals shown around the list. Carregar asks for the counters first,
// because they decide whether the chosen filter has anything to show, then for the rows and last
// for the totals. FLinhas holds the rows together with their check marks, and FConjunto selects
// between the current and the 2019 column set for both the SQL and the cells. Changes to the marks
// are announced through ChecadosMudaram.
int TResumoPainel::Contador(int filtro) const
{
    switch (filtro) {
    case FILTRO_TODAS: return FTodas;
    case FILTRO_SALDO_NEGATIVO: return FSaldoNegativo;
    case FILTRO_COM_PENDENCIA: return FComPendencia;
    case FILTRO_NAO_INICIADAS: return FNaoIniciadas;
    case FILTRO_EM_ANDAMENTO: return FEmAndamento;
    case FILTRO_FINALIZADAS: return FFinalizadas;
    case FILTRO_MALHA_FINA: return FMalhaFina;
    default: return 0;
    }
}

Resultado<QList<QPair<int, QString>>> GruposDoAno(const TExercicio& exercicio, const QString& ano)
{
    auto q = registro::ConsultarRegistro(
        exercicio,
        QStringLiteral("SELECT DISTINCT G.GrupoId, G.Descricao FROM Contribuinte C"
                       " LEFT JOIN Grupo G ON G.GrupoId = C.GrupoId"
                       " WHERE C.AnoDeclaracao = ? AND C.GrupoId > 0 AND G.Descricao IS NOT NULL"),
        {ano});
    if (!q)
        return Resultado<QList<QPair<int, QString>>>::Falha(q.Erro());
    QList<QPair<int, QString>> grupos;
    QStringList vistos;
    while (q.Valor().next()) {
        const QString d = q.Valor().value(1).toString();
        // DISTINCT works on the pair of id and description, so two groups with the same name both
        // arrive. Of (3, "A") and (7, "A"), read in that order, only (3, "A") is kept.
        if (vistos.contains(d))
            continue;
        vistos << d;
        grupos.append({q.Valor().value(0).toInt(), d});
    }
    return grupos;
}

namespace {

int Inteiro(const QSqlQuery& q, const char* coluna)
{
    // A column name the record lacks gives an invalid QVariant, which also counts as null. A
    // misspelt alias therefore reads as 0 without an error.
    const QVariant v = q.record().value(QString::fromLatin1(coluna));
    return v.isNull() ? 0 : v.toInt();
}

}   // namespace

Resultado<TResumoInicio2019> ResumoInicio2019(const TExercicio& exercicio, const QString& ano)
{
    const TComando c = ComandoResumo2019(ano);
    auto q = registro::ConsultarRegistro(exercicio, c.FSql, c.FValores);
    if (!q)
        return Resultado<TResumoInicio2019>::Falha(q.Erro());
    TResumoInicio2019 r;
    if (q.Valor().next()) {
        const QSqlQuery& l = q.Valor();
        // The values are found by column alias, so these names must stay equal to those in
        // ComandoResumo2019.
        r.FSaldoNegativo = Inteiro(l, "TOT_NEGATIVO");
        r.FPendencias = Inteiro(l, "TOT_PENDENCIA");
        r.FNaoIniciadas = Inteiro(l, "TOT_NAOINICIALIZADA");
        r.FEmAndamento = Inteiro(l, "TOT_EMANDAMENTO");
        r.FFinalizadas = Inteiro(l, "TOT_FINALIZADA");
        r.FMalhaFina = Inteiro(l, "TOT_MALHA");
        r.FContribuintesVencidos = Inteiro(l, "TOT_CONTRIB_VENCIDAS");
        r.FVencidas = Inteiro(l, "TOT_VENCIDAS");
    }
    return r;
}

}   // namespace painel

using namespace painel;

TModeloPainel::TModeloPainel(QObject* pai) : QAbstractTableModel(pai) {}

TModeloPainel::TModeloPainel(EConjuntoColunas conjunto, QObject* pai)
    : QAbstractTableModel(pai), FConjunto(conjunto)
{}

QList<int> TModeloPainel::Larguras2019()
{
    // One width for each column in the order of TITULOS_2019: 83 falls on "CPF", 567 on
    // "Contribuinte". Columns with 0, such as "Email", take no room. A column added to the set
    // needs an entry here and a title there.
    return {21, 0, 83, 567, 115, 0, 0, 0, 87, 85, 87, 0, 0, 0, 0, 0, 0, 0, 0};
}

Resultado<TResumoPainel> TModeloPainel::Carregar(const TExercicio& exercicio,
                                                 const TFiltrosPainel& filtros, bool pressionado,
                                                 bool preparacao)
{
    TResumoPainel r;
    // A filter outside the known range is treated as FILTRO_TODAS, so the later steps can use
    // r.FFiltro without checking it again.
    r.FFiltro = filtros.FFiltro < FILTRO_TODAS || filtros.FFiltro > FILTRO_MALHA_FINA
                    ? FILTRO_TODAS
                    : filtros.FFiltro;
    // Preparation empties the list and returns before the database is touched.
    if (preparacao) {
        Fechar();
        r.FFiltro = FILTRO_TODAS;
        return r;
    }
    const bool de2019 = FConjunto == EConjuntoColunas::Ano2019;
    TFiltrosPainel f = filtros;
    // The model's own column set overrides what the caller put in F2019, so the SQL matches the
    // columns shown.
    f.F2019 = de2019;
    const TComando contadores = ComandoContadores(f);
    auto qc = registro::ConsultarRegistro(exercicio, contadores.FSql, contadores.FValores);
    if (!qc) {
        Fechar();
        return Resultado<TResumoPainel>::Falha(qc.Erro());
    }
    if (qc.Valor().next()) {
        const QSqlQuery& q = qc.Valor();
        r.FTodas = Inteiro(q, "TOT_TOTAS");
        r.FSaldoNegativo = Inteiro(q, "TOT_NEGATIVO");
        r.FComPendencia = Inteiro(q, "TOT_PENDENCIA");
        r.FNaoIniciadas = Inteiro(q, "TOT_NAOINICIALIZADA");
        r.FEmAndamento = Inteiro(q, "TOT_EMANDAMENTO");
        r.FFinalizadas = Inteiro(q, "TOT_FINALIZADA");
        r.FMalhaFina = Inteiro(q, "TOT_MALHA");
        r.FTransmitidas = Inteiro(q, "TOT_TRANSMITIDA");
    }
    // botao is true when a real filter is chosen and its counter is above 0. With
    // FILTRO_COM_PENDENCIA and a counter of 0 it is false: a pressed button then closes the list,
    // while an unpressed one goes on to the list query with botao false.
    const bool botao = r.FFiltro > FILTRO_TODAS && r.Contador(r.FFiltro) > 0;
    if (r.FFiltro > FILTRO_TODAS && !botao && pressionado) {
        // The pressed button has nothing to show.
        Fechar();
        // The counters already read stay in r, so the caller can still show them beside the empty
        // list.
        r.FBotaoVazio = true;
        return r;
    }
    f.FFiltro = r.FFiltro;
    const TComando lista = de2019 ? ComandoLista2019(f, botao) : ComandoLista(f, botao);
    auto ql = registro::ConsultarRegistro(exercicio, lista.FSql, lista.FValores);
    if (!ql) {
        Fechar();
        return Resultado<TResumoPainel>::Falha(ql.Erro());
    }
    // The reset begins only after the query has succeeded, so the error return above never leaves
    // a reset open. Views must not read rows between begin and end.
    beginResetModel();
    FLinhas.clear();
    while (ql.Valor().next()) {
        const QSqlQuery& q = ql.Valor();
        TLinha l;
        // Columns are read by position, so both list commands must select these seven in this
        // order. Positions 7 to 11 are read for the 2019 set alone.
        l.FCpf = q.value(0).toString();
        l.FNome = q.value(1).toString();
        l.FGrupo = q.value(2).toString();
        l.FStatus = q.value(3).toString();
        l.FRecibo = q.value(4).toString();
        l.FSituacao = q.value(5).toString();
        l.FSaldo = q.value(6).toDouble();
        // A positive FSaldo is what counts as a negative balance here, and the 2019 set starts at
        // 1. A value of 0.50 is therefore flagged in the current set but not in the 2019 one.
        l.FSaldoNegativo = de2019 ? l.FSaldo >= 1 : l.FSaldo > 0;
        if (de2019) {
            l.FEmail = q.value(7).toString();
            l.FNascimento = q.value(8).toString();
            l.FTelefone = q.value(9).toString();
            l.FCelular = q.value(10).toString();
            l.FObservacao = q.value(11).toString();
        }
        FLinhas.append(l);
    }
    endResetModel();
    // The new rows take no marks over from the old ones, so listeners have to count again.
    emit ChecadosMudaram();
    if (FLinhas.isEmpty()) {
        // An empty list returns a fresh summary instead of r, so the counters read above do not
        // reach the caller and the totals are not queried.
        return TResumoPainel{};
    }
    const TComando totais = ComandoTotais(f, botao);
    auto qt = registro::ConsultarRegistro(exercicio, totais.FSql, totais.FValores);
    // The new rows are already in the model at this point, and they stay there when the totals
    // fail; the earlier failures empty the list.
    if (!qt)
        return Resultado<TResumoPainel>::Falha(qt.Erro());
    if (qt.Valor().next()) {
        r.FNaoTransmitidas = Inteiro(qt.Valor(), "TOT_NAOTRANSMITIDA");
        // FEntregues comes from the totals command, which receives the filter and botao.
        // FTransmitidas was read from the counters under the same alias, so the two may differ.
        r.FEntregues = Inteiro(qt.Valor(), "TOT_TRANSMITIDA");
    }
    return r;
}

void TModeloPainel::Fechar()
{
    beginResetModel();
    FLinhas.clear();
    endResetModel();
    emit ChecadosMudaram();
}

// A row outside the list gives an empty text, so a view's "no current row" of -1 can be passed in
// directly.
QString TModeloPainel::Cpf(int linha) const
{
    return linha >= 0 && linha < FLinhas.size() ? FLinhas.at(linha).FCpf : QString();
}

QString TModeloPainel::Nome(int linha) const
{
    return linha >= 0 && linha < FLinhas.size() ? FLinhas.at(linha).FNome : QString();
}

bool TModeloPainel::Checado(int linha) const
{
    return linha >= 0 && linha < FLinhas.size() && FLinhas.at(linha).FChecar;
}

void TModeloPainel::DefinirChecado(int linha, bool checado)
{
    // Setting a mark to the value it already has sends no signal, so a listener that writes the
    // same mark back does not start a loop.
    if (linha < 0 || linha >= FLinhas.size() || FLinhas.at(linha).FChecar == checado)
        return;
    FLinhas[linha].FChecar = checado;
    emit dataChanged(index(linha, COL_CHECAR), index(linha, COL_CHECAR));
    emit ChecadosMudaram();
}

void TModeloPainel::MarcarTodos(bool checado)
{
    for (TLinha& l : FLinhas)
        l.FChecar = checado;
    // One signal covers the whole column instead of one per row. An empty list has no valid index
    // to name, so it sends just ChecadosMudaram.
    if (!FLinhas.isEmpty())
        emit dataChanged(index(0, COL_CHECAR), index(int(FLinhas.size()) - 1, COL_CHECAR));
    emit ChecadosMudaram();
}

int TModeloPainel::ContarCamposChecados() const
{
    return int(std::count_if(FLinhas.cbegin(), FLinhas.cend(),
                             [](const TLinha& l) { return l.FChecar; }));
}

bool TModeloPainel::TodosChecados() const
{
    // An empty list does not count as fully checked, although 0 equals 0.
    return !FLinhas.isEmpty() && ContarCamposChecados() == FLinhas.size();
}

QList<QPair<QString, QString>> TModeloPainel::Checados() const
{
    QList<QPair<QString, QString>> r;
    for (const TLinha& l : FLinhas) {
        if (l.FChecar)
            r.append({l.FCpf, l.FNome});
    }
    return r;
}

// The flag is read by data() as the red background of the check column in the current set.
// Carregar does not reset it, so it stays on across reloads until it is cleared here.
void TModeloPainel::DefinirDestaque(bool destaque)
{
    FDestaque = destaque;
    if (!FLinhas.isEmpty())
        emit dataChanged(index(0, COL_CHECAR), index(int(FLinhas.size()) - 1, COL_CHECAR));
}

QStringList TModeloPainel::Cpfs() const
{
    QStringList r;
    for (const TLinha& l : FLinhas)
        r << l.FCpf;
    return r;
}

int TModeloPainel::rowCount(const QModelIndex& pai) const
{
    // The table is flat, and Qt expects a valid parent to report no children.
    return pai.isValid() ? 0 : int(FLinhas.size());
}

int TModeloPainel::columnCount(const QModelIndex& pai) const
{
    if (pai.isValid())
        return 0;
    return FConjunto == EConjuntoColunas::Ano2019 ? int(QTDE_COLUNAS_2019) : int(QTDE_COLUNAS);
}

QVariant TModeloPainel::Dado2019(const TLinha& l, int coluna, int papel) const
{
    if (coluna == C19_IMAGEM) {
        switch (papel) {
        case PAPEL_SALDO: return l.FSaldoNegativo ? 1 : 0;
        // The limit of 1 repeats the one used for FSaldoNegativo in Carregar, and both must change
        // together. Picture 5 marks the negative balance in both sets, while the other picture is
        // 4 here and 6 in data().
        case PAPEL_IMAGEM: return l.FSaldo < 1 ? 4 : 5;
        case Qt::DecorationRole:
            return l.FSaldoNegativo ? QColor(200, 30, 30) : QColor(40, 160, 70);
        case Qt::ToolTipRole:
            return l.FSaldoNegativo ? QStringLiteral("Saldo negativo") : QVariant();
        default: return {};
        }
    }
    if (papel != Qt::DisplayRole)
        return {};
    switch (coluna) {
    // The CPF goes out as stored here, while the current set formats it.
    case C19_CPF: return l.FCpf;
    case C19_NOME: return l.FNome;
    case C19_GRUPO: return l.FGrupo;
    case C19_STATUS: return l.FStatus;
    case C19_RECIBO: return l.FRecibo;
    case C19_SITUACAO_RFB: return l.FSituacao;
    case C19_EMAIL: return l.FEmail;
    case C19_NASCIMENTO: return l.FNascimento;
    case C19_TELEFONE: return l.FTelefone;
    case C19_CELULAR: return l.FCelular;
    case C19_OBSERVACAO: return l.FObservacao;
    default: return {};
    }
}

QVariant TModeloPainel::data(const QModelIndex& indice, int papel) const
{
    // An index kept from before a reload may point past the new end of the list, so the row is
    // checked as well as the index.
    if (!indice.isValid() || indice.row() >= FLinhas.size())
        return {};
    const TLinha& l = FLinhas.at(indice.row());
    // This comes before the COL_ tests because the 2019 set numbers its columns with the C19_
    // constants.
    if (FConjunto == EConjuntoColunas::Ano2019)
        return Dado2019(l, indice.column(), papel);
    if (papel == PAPEL_IMAGEM && indice.column() == COL_IMAGEM)
        return l.FSaldoNegativo ? 5 : 6;
    if (papel == Qt::CheckStateRole && indice.column() == COL_CHECAR)
        return l.FChecar ? Qt::Checked : Qt::Unchecked;
    if (papel == PAPEL_SALDO && indice.column() == COL_IMAGEM)
        return l.FSaldoNegativo ? 1 : 0;
    if (papel == Qt::DecorationRole && indice.column() == COL_IMAGEM)
        return l.FSaldoNegativo ? QColor(200, 30, 30) : QColor(40, 160, 70);
    if (papel == Qt::BackgroundRole && indice.column() == COL_CHECAR && FDestaque)
        return QColor(Qt::red);
    if (papel == Qt::ToolTipRole && indice.column() == COL_IMAGEM)
        return l.FSaldoNegativo ? QStringLiteral("Saldo negativo") : QVariant();
    if (papel != Qt::DisplayRole)
        return {};
    switch (indice.column()) {
    // Only the display is formatted; Cpf(), Cpfs() and Checados() return the stored form, which is
    // the one to use for lookups.
    case COL_CPF: return FormatarCpf(l.FCpf);
    case COL_NOME: return l.FNome;
    case COL_GRUPO: return l.FGrupo;
    case COL_STATUS: return l.FStatus;
    case COL_RECIBO: return l.FRecibo;
    case COL_SITUACAO: return l.FSituacao;
    default: return {};
    }
}

bool TModeloPainel::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    // The same column and set conditions appear in flags(), which offers the check box; the two
    // must agree, or a box could be clicked without effect.
    if (!indice.isValid() || indice.column() != COL_CHECAR || papel != Qt::CheckStateRole
        || FConjunto != EConjuntoColunas::Atual)
        return false;
    // Anything other than Qt::Checked clears the mark, the partial state included. DefinirChecado
    // sends the signals.
    DefinirChecado(indice.row(), valor.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TModeloPainel::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && indice.column() == COL_CHECAR && FConjunto == EConjuntoColunas::Atual)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TModeloPainel::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole || orientacao != Qt::Horizontal)
        return {};
    if (FConjunto == EConjuntoColunas::Ano2019) {
        // The position is the column number, so the array needs QTDE_COLUNAS_2019 entries for the
        // bound check below to hold. The accented titles are decoded as UTF-8.
        static const char* const TITULOS_2019[] = {"",
                                                   "Sit. Contribuinte",
                                                   "CPF",
                                                   "Contribuinte",
                                                   "Grupo",
                                                   "",
                                                   "",
                                                   "",
                                                   "Status",
                                                   "No. Recibo",
                                                   "Situação RFB",
                                                   "Tributação",
                                                   "Tipo",
                                                   "Email",
                                                   "Nascimento",
                                                   "Telefone",
                                                   "Celular",
                                                   "Observação",
                                                   ""};
        return secao >= 0 && secao < QTDE_COLUNAS_2019 ? QString::fromUtf8(TITULOS_2019[secao])
                                                       : QVariant();
    }
    // The same rule applies to this array and QTDE_COLUNAS.
    static const char* const TITULOS[] = {"",      "",       "CPF",        "Contribuinte",
                                          "Grupo", "Status", "No. Recibo", "Situação RFB"};
    return secao >= 0 && secao < QTDE_COLUNAS ? QString::fromUtf8(TITULOS[secao]) : QVariant();
}
