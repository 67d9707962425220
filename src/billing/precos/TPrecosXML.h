#pragma once
// Brings the prices of earlier versions (each year's Preco.xml, then each yearly database's
// Preco table) into the price tables of the administration database and keeps those tables in
// shape at every start: table 1 "Tabela Inicial" as the default, a record of the current base
// year, the old kinds of table turned into ordinary ones.

#include "TPrecos.h"

#include <common/IProgresso.h>
#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <functional>

class TPrecosXML
{
public:
    // The tables of `exercicio`'s data module; its base year is the current one below.
    explicit TPrecosXML(const TExercicio& exercicio);

    // The start-up's yearly work: the first migration when no table exists yet, then the copy
    // of earlier years' prices with the maintenance. Failures are logged.
    void Migrar(IProgresso& progresso);

    // True when the administration database has no price table yet.
    bool PodeAtualizar();
    // The first migration, in one transaction: nothing stays of a failed one.
    ResultadoSimples MigraPrecosXML();
    // A zeroed record of the current base year for the default table when it has none.
    ResultadoSimples IncluirPrecoAnoBase();
    // Table 1's records of the five previous base years from the yearly databases that hold a
    // priced record of their base year, each pass followed by the maintenance.
    ResultadoSimples CopiaAnoAnteriorDB();
    // The default-mark maintenance and a record of the current base year for table 1, in one
    // transaction.
    ResultadoSimples ManutencaoTabelaPreco();
    // ImportacaoTabelaPreco = 1 in the current yearly database.
    ResultadoSimples AtualizaParametroTabelaPreco();

    // Reads the old price file of base year `anoBase` (the Dados folder of exercise
    // anoBase + 1). False when the file is missing or damaged (logged); the last Precos element
    // counts, an absent or unreadable value is 0, the hourly rate is 0.
    bool LoadXML(int anoBase);
    const TPrecos& Precos() const { return FPrecos; }

    // Whether the robot service runs now (the maintenance then waits for another start).
    std::function<bool()> ServicoAtivo;

private:
    ResultadoSimples Importa(int anoBase, bool& importado);
    // Table 1's record of the record's year takes its values (its duplicates of that year go).
    ResultadoSimples CopiarParaTabela1(TPrecos& precos);
    int AnoBaseAtual() const { return FExercicio.AnoBase().toInt(); }

    TExercicio FExercicio;
    TPrecos FPrecos;
};
