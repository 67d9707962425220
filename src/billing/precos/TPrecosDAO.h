#pragma once
// Reads and writes the Preco rows of the price tables.

#include "TPrecoGrupoContribuinte.h"

#include <billing/acesso/TClassDAO.h>
#include <billing/acesso/TDAO.h>

class TPrecosDAO : public TClassDAO
{
public:
    explicit TPrecosDAO(const TExercicio& exercicio)
        : TClassDAO(exercicio), FDAO(exercicio.Dados())
    {}

    // The five records of base years B..B-4 (B = `anoBaseAtual`) of table `idTabela`, zeros
    // where the table holds no row; fails for id 0 or a failed read, leaving `tabela` as it was.
    ResultadoSimples PreencheLista(TPrecoGrupoContribuinte& tabela, int idTabela,
                                   const QString& anoBaseAtual);
    // Inserts the record as a new row; its PrecoId takes the new id.
    ResultadoSimples Incluir(TPrecos& precos);
    // Rewrites the row of the record's id, or inserts it when it has none yet.
    ResultadoSimples Alterar(TPrecos& precos);
    // Every row of the table.
    ResultadoSimples Excluir(int idTabela);
    // The record's own row.
    ResultadoSimples Excluir(const TPrecos& precos);

private:
    TDAO FDAO;
};
