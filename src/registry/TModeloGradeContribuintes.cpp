#include "TModeloGradeContribuintes.h"

#include <algorithm>

TModeloGradeContribuintes::TModeloGradeContribuintes(QObject* pai) : QAbstractTableModel(pai) {}

void TModeloGradeContribuintes::Limpar()
{
    beginResetModel();
    FLinhas.clear();
    FDados.clear();
    FComDeclaracao.clear();
    FColunas = 0;
    FTitulos.clear();
    FLarguras.clear();
    FColunaMarca = 0;
    FColunaCpf = 0;
    endResetModel();
}

void TModeloGradeContribuintes::Adicionar(const TLinhaListView& linha)
{
    const int colunas = static_cast<int>(linha.SubItens.size()) + 1;
    if (colunas > FColunas) {
        beginInsertColumns(QModelIndex(), FColunas, colunas - 1);
        FColunas = colunas;
        endInsertColumns();
    }
    const int n = Quantidade();
    beginInsertRows(QModelIndex(), n, n);
    FLinhas.push_back(linha);
    FComDeclaracao.push_back(0);
    endInsertRows();
}

void TModeloGradeContribuintes::Preencher(std::vector<std::pair<TLinhaListView, bool>> linhas,
                                          int colunas)
{
    beginResetModel();
    FLinhas.clear();
    FComDeclaracao.clear();
    FDados.clear();
    FLinhas.reserve(linhas.size());
    FComDeclaracao.reserve(linhas.size());
    FColunas = colunas;
    for (auto& [linha, comDeclaracao] : linhas) {
        FColunas = std::max(FColunas, static_cast<int>(linha.SubItens.size()) + 1);
        FLinhas.push_back(std::move(linha));
        FComDeclaracao.push_back(comDeclaracao ? 1 : 0);
    }
    endResetModel();
}

QString TModeloGradeContribuintes::Texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= Quantidade() || coluna < 0)
        return {};
    const TLinhaListView& l = Linha(linha);
    if (coluna == 0)
        return l.Caption;
    return coluna - 1 < l.SubItens.size() ? l.SubItens.at(coluna - 1) : QString();
}

int TModeloGradeContribuintes::Icone(int linha, int coluna) const
{
    if (linha < 0 || linha >= Quantidade() || coluna < 1)
        return -1;
    const TLinhaListView& l = Linha(linha);
    return coluna - 1 < l.ImagensSubItens.size() ? l.ImagensSubItens.at(coluna - 1) : -1;
}

void TModeloGradeContribuintes::Marcar(int linha, bool marcado)
{
    if (linha < 0 || linha >= Quantidade())
        return;
    FLinhas[std::size_t(linha)].Marcado = marcado;
    const QModelIndex i = index(linha, FColunaMarca < 0 ? 0 : FColunaMarca);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

void TModeloGradeContribuintes::MarcarTodos(bool marcado)
{
    if (FLinhas.empty())
        return;
    for (TLinhaListView& l : FLinhas)
        l.Marcado = marcado;
    const int c = FColunaMarca < 0 ? 0 : FColunaMarca;
    emit dataChanged(index(0, c), index(Quantidade() - 1, c), {Qt::CheckStateRole});
}

void TModeloGradeContribuintes::DefinirComDeclaracao(int linha, bool comDeclaracao)
{
    if (linha >= 0 && linha < Quantidade())
        FComDeclaracao[std::size_t(linha)] = comDeclaracao ? 1 : 0;
}

bool TModeloGradeContribuintes::ComDeclaracao(int linha) const
{
    return linha >= 0 && linha < Quantidade() && FComDeclaracao[std::size_t(linha)] != 0;
}

int TModeloGradeContribuintes::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : Quantidade();
}

int TModeloGradeContribuintes::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : FColunas;
}

QVariant TModeloGradeContribuintes::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= Quantidade())
        return {};
    const int r = indice.row();
    const int c = indice.column();
    switch (papel) {
    case Qt::DisplayRole: return Texto(r, c);
    case Qt::CheckStateRole:
        if (c == FColunaMarca)
            return Linha(r).Marcado ? Qt::Checked : Qt::Unchecked;
        return {};
    case PapelIcone: return Icone(r, c);
    case PapelGrupo: return Linha(r).GrupoId;
    case PapelDado: return Dado(r);
    case PapelComDeclaracao: return ComDeclaracao(r);
    default: return {};
    }
}

bool TModeloGradeContribuintes::setData(const QModelIndex& indice, const QVariant& valor,
                                        int papel)
{
    if (!indice.isValid() || indice.column() != FColunaMarca || papel != Qt::CheckStateRole)
        return false;
    Marcar(indice.row(), valor.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TModeloGradeContribuintes::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && indice.column() == FColunaMarca)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TModeloGradeContribuintes::headerData(int secao, Qt::Orientation orientacao,
                                               int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && !FTitulos.isEmpty())
        return FTitulos.value(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

void TModeloGradeContribuintes::DefinirColunas(const QStringList& titulos,
                                               const QList<int>& larguras)
{
    beginResetModel();
    FTitulos = titulos;
    FLarguras = larguras;
    FColunas = std::max(FColunas, static_cast<int>(titulos.size()));
    endResetModel();
}

void TModeloGradeContribuintes::DefinirColunaMarca(int coluna)
{
    FColunaMarca = coluna;
}

void TModeloGradeContribuintes::DefinirDado(int linha, const QVariant& dado)
{
    if (linha < 0 || linha >= Quantidade())
        return;
    while (FDados.size() <= linha)
        FDados.append(QVariant());
    FDados[linha] = dado;
}

QVariant TModeloGradeContribuintes::Dado(int linha) const
{
    return FDados.value(linha);
}
