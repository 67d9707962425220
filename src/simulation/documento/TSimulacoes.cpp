// The list of a taxpayer's stored simulations.
#include "TSimulacoes.h"

#include "TSimulacaoAnaliseCaixa.h"

#include <common/Documentos.h>
#include <common/Log.h>
#include <common/RotinasTexto.h>
#include <registry/BancoRegistro.h>
#include <registry/TContribuinte.h>

#include <QDate>
#include <QSqlQuery>

namespace simulacao {

// Feeds a Qt table view from rows held in memory, so painting never touches the database. Carregar
// turns the CPF into a registry id and fills FLinhas, from which data() and the row accessors
// answer; until then the list is empty. The file name of a row is its key: Excluir and Abrir pass
// it to TSimulacaoAnaliseCaixa, and FCPF is kept so that both can work without asking for the
// taxpayer again.
TSimulacoes::TSimulacoes(const TExercicio& exercicio, QObject* pai)
    : QAbstractTableModel(pai), FExercicio(exercicio)
{}

ResultadoSimples TSimulacoes::Carregar(const QString& cpf)
{
    beginResetModel();
    FLinhas.clear();
    FCPF = Extrai(cpf);
    // Closes the model reset on the early exits; each beginResetModel needs exactly one
    // endResetModel, and the successful path has its own. An empty message means an empty list
    // without error, as for an incomplete CPF or an unregistered taxpayer.
    const auto terminar = [this](const QString& erro) {
        FLinhas.clear();
        endResetModel();
        if (erro.isEmpty())
            return ResultadoSimples();
        RegistrarLog(QStringLiteral("TSimulacoes"), QStringLiteral("Carregar"), erro);
        return ResultadoSimples::Falha(erro);
    };
    if (!CpfDeOnzeDigitos(FCPF))
        return terminar({});
    TContribuinte c(FExercicio);
    const Resultado<QString> id = c.PesquisarCpf(FCPF);
    if (!id)
        return terminar(id.Erro());
    if (id.Valor().isEmpty())
        return terminar({});
    const auto banco = FExercicio.AbrirBanco();
    if (!banco)
        return terminar(banco.Erro());
    // datetime() brings the stored value to one fixed layout, which data() relies on when it cuts
    // date and time by position.
    auto q = registro::Executar(
        banco.Valor(),
        QStringLiteral("SELECT Descricao, Arquivo, datetime(DataGeracao) FROM Simulacao "
                       "WHERE ContribuinteId = ? ORDER BY SimulacaoId"),
        {id.Valor().toLongLong()});
    if (!q)
        return terminar(q.Erro());
    QVector<TLinha> linhas;
    while (q.Valor().next())
        linhas.append({q.Valor().value(0).toString(), q.Valor().value(1).toString(),
                       q.Valor().value(2).toString()});
    FLinhas = std::move(linhas);
    endResetModel();
    return {};
}

int TSimulacoes::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int TSimulacoes::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : COL_TOTAL;
}

QVariant TSimulacoes::data(const QModelIndex& indice, int papel) const
{
    if (papel != Qt::DisplayRole || !indice.isValid() || indice.row() >= FLinhas.size())
        return {};
    const TLinha& l = FLinhas.at(indice.row());
    switch (indice.column()) {
    // The position in the list, not SimulacaoId, so later rows are renumbered after a deletion.
    case COL_ID: return QString::number(indice.row() + 1);
    case COL_NOME: return l.Descricao;
    case COL_DATA: {
        // Shown as the office reads a date; a text that is no date is shown as stored.
        const QDate d = QDate::fromString(l.DataGeracao.left(10), QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : l.DataGeracao.left(10);
    }
    // Characters 0 to 9 are the date and 10 the space, so the eight of hh:mm:ss start at 11.
    case COL_HORA: return l.DataGeracao.mid(11, 8);
    case COL_ARQUIVO: return l.Arquivo;
    default: return {};
    }
}

QVariant TSimulacoes::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // The order must follow EColuna, since the column number is the index.
    static const QStringList CABECALHOS = {QStringLiteral("ID"), QStringLiteral("Nome Simulação"),
                                           QStringLiteral("Data"), QStringLiteral("Hora"),
                                           QStringLiteral("Nome Arquivo")};
    if (papel != Qt::DisplayRole || orientacao != Qt::Horizontal || secao < 0
        || secao >= CABECALHOS.size())
        return {};
    return CABECALHOS.at(secao);
}

QString TSimulacoes::Arquivo(int linha) const
{
    return linha >= 0 && linha < FLinhas.size() ? FLinhas.at(linha).Arquivo : QString();
}

QString TSimulacoes::Descricao(int linha) const
{
    return linha >= 0 && linha < FLinhas.size() ? FLinhas.at(linha).Descricao : QString();
}

// A row outside the list counts as success with nothing done. After a deletion the reload resets
// the whole model, so indexes and row numbers held by a caller no longer apply.
ResultadoSimples TSimulacoes::Excluir(int linha)
{
    const QString arquivo = Arquivo(linha);
    if (arquivo.isEmpty())
        return {};
    const ResultadoSimples r = TSimulacaoAnaliseCaixa::Excluir(FExercicio, arquivo);
    if (!r)
        return r;
    return Carregar(FCPF);
}

Resultado<std::unique_ptr<TSimulacaoAnaliseCaixa>> TSimulacoes::Abrir(int linha) const
{
    return TSimulacaoAnaliseCaixa::Abrir(FExercicio, Arquivo(linha), FCPF);
}

}   // namespace simulacao
