#pragma once
// The taxpayer lists that the registry loaders fill and the screens show: one row per taxpayer
// with its cells' texts (column 0 the CPF, column k + 1 the k-th detail), an icon index per
// cell, a check box and the taxpayer's group.

#include <data/legado/TLinhaListView.h>

#include <QAbstractTableModel>

#include <vector>

class TModeloGradeContribuintes : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum EPapel
    {
        PapelIcone = Qt::UserRole + 1,   // icon index of the cell, -1 for none
        PapelGrupo,                      // group id of the row, 0 for none
    };

    explicit TModeloGradeContribuintes(QObject* pai = nullptr);

    void Limpar();
    void Adicionar(const TLinhaListView& linha);
    int Quantidade() const { return static_cast<int>(FLinhas.size()); }
    const TLinhaListView& Linha(int indice) const { return FLinhas.at(std::size_t(indice)); }
    // The text of a cell ("" outside the row).
    QString Texto(int linha, int coluna) const;
    int Icone(int linha, int coluna) const;
    void Marcar(int linha, bool marcado);

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    std::vector<TLinhaListView> FLinhas;
    int FColunas = 0;
};
