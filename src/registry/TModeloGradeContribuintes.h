#pragma once
// The taxpayer lists that the registry loaders fill and the screens show: one row per taxpayer
// with its cells' texts (column 0 the CPF, column k + 1 the k-th detail), an icon index per
// cell, a check box and the taxpayer's group.

#include <data/legado/TLinhaListView.h>

#include <QAbstractTableModel>

#include <utility>
#include <vector>

class TModeloGradeContribuintes : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum EPapel
    {
        PapelIcone = Qt::UserRole + 1,   // icon index of the cell, -1 for none
        PapelGrupo,                      // group id of the row, 0 for none
        PapelComDeclaracao,              // the row passed the loader's declaration test
    };

    explicit TModeloGradeContribuintes(QObject* pai = nullptr);

    void Limpar();
    void Adicionar(const TLinhaListView& linha);
    // Replaces every row at once (each with its declaration flag); `colunas` columns at least.
    void Preencher(std::vector<std::pair<TLinhaListView, bool>> linhas, int colunas);
    int Quantidade() const { return static_cast<int>(FLinhas.size()); }
    const TLinhaListView& Linha(int indice) const { return FLinhas.at(std::size_t(indice)); }
    // The text of a cell ("" outside the row).
    QString Texto(int linha, int coluna) const;
    int Icone(int linha, int coluna) const;
    void Marcar(int linha, bool marcado);
    // Every row ticked or unticked with one change signal.
    void MarcarTodos(bool marcado);

    // The grid layouts of the loaders: headings by column, the column of the check box (0 by
    // default), the column holding the CPF, and whether each row has a declaration of the year.
    void DefinirTitulos(const QStringList& titulos) { FTitulos = titulos; }
    void DefinirColunaMarca(int coluna) { FColunaMarca = coluna; }
    int ColunaMarca() const { return FColunaMarca; }
    void DefinirColunaCpf(int coluna) { FColunaCpf = coluna; }
    int ColunaCpf() const { return FColunaCpf; }
    void DefinirComDeclaracao(int linha, bool comDeclaracao);
    bool ComDeclaracao(int linha) const;

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    std::vector<TLinhaListView> FLinhas;
    std::vector<char> FComDeclaracao;
    QStringList FTitulos;
    int FColunas = 0;
    int FColunaMarca = 0;
    int FColunaCpf = 0;
};
