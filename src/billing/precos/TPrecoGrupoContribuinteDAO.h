#pragma once
// Reads and writes the price tables (PrecoGrupoContrib) with their price records; every change
// of a table and its records runs in one transaction.

#include "TPrecoGrupoContribuinte.h"
#include "TPrecosDAO.h"

#include <billing/acesso/TClassDAO.h>
#include <billing/acesso/TDAO.h>

class TPrecoGrupoContribuinteDAO : public TClassDAO
{
public:
    TPrecoGrupoContribuinteDAO(const TExercicio& exercicio, QString anoBaseAtual);

    // Every table in id order, each with its five-year records.
    ResultadoSimples PreencheLista(std::vector<std::unique_ptr<TPrecoGrupoContribuinte>>& lista);
    // The table row and its record of the current base year; the new id goes to both.
    ResultadoSimples Incluir(TPrecoGrupoContribuinte& tabela);
    // The table row and its record of the current base year (inserted when it has no id).
    ResultadoSimples Alterar(TPrecoGrupoContribuinte& tabela);
    // The table row and all its records.
    ResultadoSimples Excluir(const TPrecoGrupoContribuinte& tabela);
    // Clears the default mark of every table and saves `tabela` as the default.
    ResultadoSimples TornarPadrao(TPrecoGrupoContribuinte& tabela);

    // The id of the first table titled exactly `titulo`, 0 when none.
    int GetCodigoTabelaPreco(const QString& titulo);
    // Kind "0" on every table whose kind is `status`.
    ResultadoSimples RemoverPadrao(const QString& status);
    // True when some taxpayer is attached to the table.
    bool ValidarTabelaxContri(int idTabela);
    // True when the table has no record of a base year before `anoBase`.
    bool ValidarExistente(int idTabela, const QString& anoBase);
    // True when no table of that kind exists.
    bool ValidarExistente(TTipoPreco tipo);

    const QString& AnoBaseAtual() const { return FAnoBaseAtual; }

private:
    ResultadoSimples GravarLinha(TPrecoGrupoContribuinte& tabela);

    TDAO FDAO;
    TPrecosDAO FPrecosDAO;
    QString FAnoBaseAtual;
};
