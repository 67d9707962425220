#pragma once
// The rows of the detail grids of the analysis screen (dependants, assets, payments, donations,
// debts) from a declaration, without widgets: the texts of each cell, the total row and the
// row heights of long descriptions.

#include <platform/Resultado.h>

#include <QList>
#include <QString>
#include <QStringList>

class TDeclaracao;
class TExercicio;

struct TGradeDetalhe
{
    QStringList Titulos;
    QList<QStringList> Linhas;   // data rows, then the total row when there is one
    QList<int> Alturas;          // per row; 0 keeps the grid's default
    bool TemTotal = false;
};

class TGradesDetalheAnalise
{
public:
    // Code, name, birth date, CPF; the total row carries the deduction of all dependants for
    // the base year (the yearly amount of the following exercise per dependant).
    static TGradeDetalhe Dependentes(const TDeclaracao& d, int anoBase);
    // Item, group, code with its description, description, previous and current values; an
    // asset of the older single-code layout takes the group and type of the current table
    // whose old code matches. A database error comes back. The code tables and the years of
    // the headings are `exercicio`'s.
    static Resultado<TGradeDetalhe> Bens(const TExercicio& exercicio, const TDeclaracao& d);
    // `largura` the characters that fit the description columns (for the row heights).
    static TGradeDetalhe Pagamentos(const TExercicio& exercicio, const TDeclaracao& d,
                                    int caracteresDescricao, int caracteresNome);
    static TGradeDetalhe Doacoes(const TExercicio& exercicio, const TDeclaracao& d,
                                 int caracteresDescricao, int caracteresNome);
    static TGradeDetalhe Dividas(const TExercicio& exercicio, const TDeclaracao& d,
                                 int caracteresDescricao, int caracteresDiscriminacao);

    // The height of an asset row with a description of that size (0: the default).
    static int AlturaDescricaoBem(const QString& discriminacao);
    // The old single code as the current table knows it ("26" -> "29").
    static QString CodigoAntigoMapeado(const QString& codigo);
};
