#pragma once
// What the DARF centre computes for its list: each taxpayer's tax to pay, quotas, refund and
// automatic debit read from the declaration into the grid, the totals, the filters and the texts
// of the information box. The screen only shows what these routines give.

#include <common/Valor.h>
#include <platform/Resultado.h>

#include <QList>
#include <QString>
#include <QStringList>

class IProgresso;
class TDeclaracao;
class TModeloGradeContribuintes;
class TRetratoDadosIrpf;

// The columns of the centre's grid (the registry loader's DARF grid; 5 to 8 are the centre's).
namespace ColunaDarf {
constexpr int MARCA = 0;
constexpr int CPF = 1;
constexpr int NOME = 2;
constexpr int EMAIL = 3;
constexpr int GRUPO = 4;
constexpr int PAGAR = 5;
constexpr int QUOTAS = 6;
constexpr int RESTITUIR = 7;
constexpr int DEBITO = 8;
}   // namespace ColunaDarf

struct TTotaisDarf
{
    Valor FPagar;
    Valor FRestituir;
};

// One row of the grid as the declarant lists and the slips take it.
struct TLinhaDarf
{
    QString FCpf;
    QString FNome;
    QString FPagar;
    QString FQuotas;
    QString FRestituir;
    QString FDebito;
};

class TCentralDarf
{
public:
    // Headings of columns 5 to 8 ("Imp. Pagar", "No. Quotas", "Imp. Restituir", "Débito Aut.").
    static void TitulosValores(TModeloGradeContribuintes& grade);
    // Reads, for each row whose CPF holds digits only, the declaration of the current exercise
    // and writes columns 5 to 8; a declaration that cannot be read or whose values are not
    // numbers gives "0,00", "0", "0,00" and "Não" (the cause is logged). The totals add what
    // each readable declaration gives. Progress: "Lendo as declarações..." and one step a row.
    // The data folder is listed and its index read once for the whole grid.
    static TTotaisDarf CarregaValorImpostosGrid(TModeloGradeContribuintes& grade,
                                                IProgresso& progresso);
    // The values of one CPF's declaration as the grid shows them, or why they cannot be read.
    // `retrato`: the pass's picture of the tax program's data folder (see BuscaDiretorioXML);
    // `declaracao`: the object to read into, reused by a pass over many rows (a new one when
    // null).
    static Resultado<QStringList> ValoresDoContribuinte(const QString& cpf,
                                                        const TRetratoDadosIrpf* retrato = nullptr,
                                                        TDeclaracao* declaracao = nullptr);
    // A total as the totals bar shows it: "1.234,56" (no blanks).
    static QString FormatarTotal(const Valor& valor);
    // The text after the last "-" of a group item, trimmed ("Sem grupo definido" for "0 - Sem
    // grupo definido"); empty when the item has no "-".
    static QString ObterGrupoNome(const QString& item);
    // Whether a row is shown under a filter of column 5 or 7: its cell is not exactly "0,00".
    static bool PassaFiltro(const QString& celula) { return celula != QStringLiteral("0,00"); }
    // The six lines of the information box for an exercise year.
    static QStringList LinhasAviso(const QString& exercicio);
    // A row of the grid (source row of the model).
    static TLinhaDarf Linha(const TModeloGradeContribuintes& grade, int linha);
    // Whether a CPF cell names a taxpayer: not empty and digits only.
    static bool CpfValido(const QString& cpf);
};
