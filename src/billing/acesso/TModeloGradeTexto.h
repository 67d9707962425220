#pragma once
// A read-only grid of texts for the register screens: column titles and widths (0 hides the
// column) and rows of texts; the screens read the cells by column, never by position on screen.

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>

class TModeloGradeTexto : public QAbstractTableModel
{
    Q_OBJECT
public:
    TModeloGradeTexto(QStringList titulos, QList<int> larguras, QObject* pai = nullptr);

    // Replaces every row; a row shorter than the titles reads empty in the missing cells.
    void Definir(QList<QStringList> linhas);
    QString Texto(int linha, int coluna) const;
    int Largura(int coluna) const { return FLarguras.value(coluna); }
    // The first row whose cell of `coluna` is `texto`, -1 when none.
    int Procurar(int coluna, const QString& texto) const;
    // The alignment of a column's cells (left by default).
    void Alinhar(int coluna, Qt::Alignment alinhamento) { FAlinhamentos[coluna] = alinhamento; }

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;

private:
    QStringList FTitulos;
    QList<int> FLarguras;
    QList<QStringList> FLinhas;
    QHash<int, Qt::Alignment> FAlinhamentos;
};
