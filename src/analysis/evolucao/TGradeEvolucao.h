#pragma once
// The grids of the taxpayer's five-year evolutions: texts in rows and columns, as the screens,
// reports and exports read them. Row 0 is the heading row ("Descrição" and the five base
// years, oldest first); column 0 holds the captions. As a table model the heading row is the
// horizontal header and grid row r is model row r - 1.

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

class TAnaliseCaixa;
class TDeclaracao;
class TExercicio;
class Valor;

// One year column of the evolutions: the slot's analysis and declaration (an empty declaration
// when the year's file was not found) and whether the analysis is bound to that declaration
// (the year's file was found; the newest year always is).
struct TSlotEvolucao
{
    TAnaliseCaixa* FAnalise = nullptr;
    const TDeclaracao* FDeclaracao = nullptr;
    bool FVinculada = false;
};
// Columns 1 to 5, oldest first.
using TSlotsEvolucao = std::array<TSlotEvolucao, 5>;

// The five base years that head columns 1 to 5, oldest first: the exercise's base year minus 4
// up to it when the exercise's tax program holds declarations, else minus 5 up to minus 1.
QStringList AnosEvolucao(const TExercicio& exercicio, bool programaAtualEncontrado);

// A cell as a chart value: every "." removed, the rest read with a decimal comma; 0 when it is
// not a number.
double ValorGraficoCelula(const QString& celula);

// "%17.2n" (or another width) of a value.
QString TextoEvolucao(const Valor& valor, int largura = 17);

class TGradeEvolucao : public QAbstractTableModel
{
public:
    explicit TGradeEvolucao(QObject* pai = nullptr);

    int Linhas() const { return static_cast<int>(FCelulas.size()); }
    // Rows beyond the end are added empty; rows past the count are dropped.
    void DefinirLinhas(int linhas);
    QString Celula(int linha, int coluna) const;
    void DefinirCelula(int linha, int coluna, const QString& texto);
    // Row 0: "Descrição" and the five years.
    void DefinirCabecalho(const QStringList& anos);
    // "<titulo> (<column 1 year> a <column 5 year>)".
    QString TituloPeriodo(const QString& titulo) const;
    // The five value cells of a row as chart values.
    QList<double> ValoresGrafico(int linha) const;

    // Widths the screen gives the columns.
    QList<int> FLarguras;
    // Grid rows shown in bold.
    QSet<int> FNegrito;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;

protected:
    // Tells the views that every cell may have changed.
    void Recarregado();
    void Iniciar() { beginResetModel(); }

private:
    QList<QStringList> FCelulas;
    int FColunas = 6;
};
