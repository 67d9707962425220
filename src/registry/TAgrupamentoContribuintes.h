#pragma once
// The taxpayer grid grouped by a column (the group): one heading row per group, in name order
// ignoring case, with that group's taxpayers under it in the source's order, and a node column
// added at the left (source column c is column c + 1 here). Heading rows are never taxpayers.
// With the list-view groups given (id and name, in their order), a row goes to the group of its
// group id instead, in that order; a group without rows is not shown.

#include <QAbstractItemModel>
#include <QString>

#include <vector>

class TAgrupamentoContribuintes : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TAgrupamentoContribuintes(QObject* pai = nullptr);

    // The rows to group and the source column whose text names the group.
    void DefinirOrigem(QAbstractItemModel* origem, int colunaGrupo);
    QAbstractItemModel* Origem() const { return FOrigem; }
    // The groups by id and their order (empty: by the group column's text, in name order); a row
    // whose id is none of them is grouped by its text after them.
    void DefinirGruposListView(const QList<QPair<qint64, QString>>& grupos);

    int QuantidadeGrupos() const { return static_cast<int>(FGrupos.size()); }
    QString NomeGrupo(int grupo) const;
    // True for a group heading row.
    static bool EhCabecalho(const QModelIndex& indice);
    // The source index of a taxpayer cell (invalid for a heading row or the node column).
    QModelIndex MapearParaOrigem(const QModelIndex& indice) const;
    QModelIndex MapearDaOrigem(const QModelIndex& origem) const;
    static int ColunaDaOrigem(int colunaOrigem) { return colunaOrigem + 1; }

    QModelIndex index(int linha, int coluna, const QModelIndex& pai = {}) const override;
    QModelIndex parent(const QModelIndex& filho) const override;
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    // Sorts the source by the matching column; the groups keep their name order.
    void sort(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder) override;

private:
    struct TGrupo
    {
        QString Nome;
        std::vector<int> Linhas;   // source rows
    };
    struct TPosicao
    {
        int Grupo = -1;
        int Filho = -1;
    };

    void Reconstruir();
    void Montar();
    void OrigemMudou(const QModelIndex& inicio, const QModelIndex& fim, const QList<int>& papeis);

    QAbstractItemModel* FOrigem = nullptr;
    int FColunaGrupo = 0;
    std::vector<TGrupo> FGrupos;
    std::vector<TPosicao> FPosicoes;   // by source row
    QList<QPair<qint64, QString>> FGruposListView;
};
