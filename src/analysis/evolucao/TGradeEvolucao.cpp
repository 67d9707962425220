// The text grid of the evolutions.

#include "TGradeEvolucao.h"

#include <common/FormatoN.h>
#include <common/Valor.h>
#include <data/TExercicio.h>

#include <QFont>

// Holds the evolution figures as formatted text and serves them to Qt views and charts. Grid row 0
// contains the headings, so model row r is grid row r + 1, and the heading row is never counted as
// data. Derived grids write through DefinirCelula and finish with Recarregado; charts turn the
// texts back into numbers. The year list runs from oldest to newest, ending at the base year or,
// when the current program was not found, one year earlier.
QStringList AnosEvolucao(const TExercicio& exercicio, bool programaAtualEncontrado)
{
    const int ultimo = programaAtualEncontrado ? 0 : 1;
    QStringList anos;
    for (int k = ultimo + 4; k >= ultimo; --k)
        anos << (k == 0 ? exercicio.AnoBase() : exercicio.AnoBaseAnterior(k));
    return anos;
}

// Undoes the Brazilian number format: "1.234,56" becomes "1234.56". Points must go before the
// comma is replaced, or the decimal point would be removed too. Text that is not a number gives 0.
double ValorGraficoCelula(const QString& celula)
{
    QString t = celula.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

QString TextoEvolucao(const Valor& valor, int largura)
{
    return FormatoN(valor, largura, 2, Arredonda::MeioParaCima);
}

TGradeEvolucao::TGradeEvolucao(QObject* pai) : QAbstractTableModel(pai)
{
    FCelulas.append(QStringList(FColunas, QString()));
}

// Never goes below one row, so the heading survives and rowCount cannot turn negative. Remaining
// rows keep their texts.
void TGradeEvolucao::DefinirLinhas(int linhas)
{
    linhas = std::max(1, linhas);
    while (FCelulas.size() > linhas)
        FCelulas.removeLast();
    while (FCelulas.size() < linhas)
        FCelulas.append(QStringList(FColunas, QString()));
}

QString TGradeEvolucao::Celula(int linha, int coluna) const
{
    if (linha < 0 || linha >= FCelulas.size() || coluna < 0 || coluna >= FColunas)
        return {};
    return FCelulas.at(linha).at(coluna);
}

void TGradeEvolucao::DefinirCelula(int linha, int coluna, const QString& texto)
{
    if (linha < 0 || coluna < 0 || coluna >= FColunas)
        return;
    // Writing below the last row extends the grid, whereas a bad column or negative row is
    // ignored.
    if (linha >= FCelulas.size())
        DefinirLinhas(linha + 1);
    FCelulas[linha][coluna] = texto;
}

void TGradeEvolucao::DefinirCabecalho(const QStringList& anos)
{
    DefinirCelula(0, 0, QStringLiteral("Descrição"));
    for (int k = 0; k < 5; ++k)
        DefinirCelula(0, k + 1, anos.value(k));
}

QString TGradeEvolucao::TituloPeriodo(const QString& titulo) const
{
    return titulo + QLatin1Char('(') + Celula(0, 1) + QStringLiteral(" a ") + Celula(0, 5)
           + QLatin1Char(')');
}

QList<double> TGradeEvolucao::ValoresGrafico(int linha) const
{
    QList<double> r;
    for (int k = 1; k <= 5; ++k)
        r.append(ValorGraficoCelula(Celula(linha, k)));
    return r;
}

int TGradeEvolucao::rowCount(const QModelIndex& pai) const
{
    // A table has no child rows, hence 0 under a valid parent.
    return pai.isValid() ? 0 : Linhas() - 1;
}

int TGradeEvolucao::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : FColunas;
}

QVariant TGradeEvolucao::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const int linha = indice.row() + 1;
    switch (papel) {
    case Qt::DisplayRole: return Celula(linha, indice.column());
    case Qt::TextAlignmentRole:
        return indice.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                    : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        // Compared with the grid row, as the set is filled in that numbering.
        if (FNegrito.contains(linha)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default: return {};
    }
}

QVariant TGradeEvolucao::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
        return Celula(0, secao);
    if (orientacao == Qt::Vertical && papel == Qt::DisplayRole)
        return secao + 1;
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

void TGradeEvolucao::Recarregado()
{
    // Qt requires a matching beginResetModel first; views then read everything again.
    endResetModel();
}
