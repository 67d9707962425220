#pragma once
// The evolution by asset type: the types found in the five declarations (older codes translated
// to the two-code table), the selection the user ticks and the yearly figures of each ticked
// type; the same for the rural assets by code.

#include "TGradeEvolucao.h"

#include <platform/Resultado.h>

#include <QList>
#include <QString>

#include <array>

// One asset type found in the declarations.
struct TTipoEncontrado
{
    QString FCodigo;
    QString FGrupo;
    QString FDescricao;
    // The asset's own code when it was translated from the older table, else empty.
    QString FCodigoAntigo;
};

// A row of a selection grid (row k of the list is grid row k + 1).
struct TLinhaSelecaoTipo
{
    QString FCodigo;
    QString FGrupo;   // empty for the rural kind
    QString FDescricao;
    bool FMarcada = false;
    // Rows past the hundredth have no box and are never ticked.
    bool FTemCaixa = true;
};

// Stored ticks are held by row position, rows 1 to 100.
using TMarcasTipos = std::array<int, 100>;

namespace evolucao_tipos {

// The types of the five years (columns 5, 4, 3 first; then 2 and 1, whose assets without a
// group are translated through the code table), in ascending order of code. A database failure
// is returned. The code table is read from the exercise's database.
Resultado<QList<TTipoEncontrado>> CarregarTiposEvolPatrimonial(const TExercicio& exercicio,
                                                               const TSlotsEvolucao& colunas);

// The selection grid: distinct code and group pairs with a group, in list order, descriptions
// cut to 220 characters, ticks from `marcas` by position.
QList<TLinhaSelecaoTipo> SelecaoTipos(const QList<TTipoEncontrado>& tipos,
                                      const TMarcasTipos& marcas);

// The rural codes of the five years (columns 5 down to 1) with their descriptions, sorted by
// code, codes without a description left out; every row ticked when `marcar`, else as stored.
// The descriptions come from the code table of the exercise's database.
Resultado<QList<TLinhaSelecaoTipo>> SelecaoTiposRurais(const TExercicio& exercicio,
                                                       const TSlotsEvolucao& colunas, bool marcar,
                                                       const TMarcasTipos& marcas);

// The yearly change of one type in a column's declaration (kind "T"), or the sum of the
// declared values of the rural assets of that code (kind "R"). The old single codes come from
// the code table of the exercise's database.
Valor CalculaBens(const TExercicio& exercicio, const QString& tipo, const TSlotsEvolucao& colunas,
                  int coluna, const TLinhaSelecaoTipo& linha);

}   // namespace evolucao_tipos

// The result grid: one row per ticked type, then "Total".
class TEvolucaoTipos : public TGradeEvolucao
{
public:
    // "T" for assets, "R" for rural assets.
    explicit TEvolucaoTipos(const QString& tipo, QObject* pai = nullptr);
    // The rows of the ticked types, described from the code table of the exercise's database.
    void Carregar(const TExercicio& exercicio, const TSlotsEvolucao& colunas,
                  const QStringList& anos, const QList<TLinhaSelecaoTipo>& selecao);
    // True when the five "Total" cells all read "0,00": the pies give way to a text.
    bool SemDados() const;
    // The slices of the type pie (newest year): labels and values.
    QStringList RotulosPizzaTipos() const;
    QList<double> ValoresPizzaTipos(int coluna = 5) const;
    // Title of the type pie and of the yearly totals pie.
    QString TituloPizzaTipos() const;
    QString TituloPizzaGeral() const;

    static const QList<QColor>& CoresTipos();

private:
    QString FTipo;
};
