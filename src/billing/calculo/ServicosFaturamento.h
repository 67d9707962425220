#pragma once
// The fee's fifteen services, one table for every place that prices, shows or prints them: the
// annual fee grid, the price list, the receipts, the prior-year fee, the fee evolution and the
// workspace's fee sheet. Each keeps the wording its users know, so a service carries one label
// for each of them.

#include "ContarItensFaturamento.h"

#include <billing/precos/TPrecos.h>

#include <QString>

#include <array>

// The rows of the fee grids (row 0 holds the titles): the hourly rate, the fourteen priced
// services in price-record order, then the factor, the fixed value and the discount. The grids
// bring the names into their own scope (`using enum`).
namespace LinhaFaturamento {
enum Linha : int
{
    Hora = 1,
    FontesTitular,
    FontesDependentes,
    DoacoesPagamentos,
    Bens,
    GanhosCapital,
    RendasVariaveis,
    ImoveisRurais,
    RendPFExterior,
    PJESTitular,
    PJESDependentes,
    Simulacao,
    RelatoriosAnalise,
    RelatoriosEvolucao,
    Minimo,
    Fator,
    Fixo,
    Desconto
};
}   // namespace LinhaFaturamento

struct TServicoFaturamento
{
    TPrecos::Item Item;
    LinhaFaturamento::Linha Linha;
    const char* Grade;         // the annual grid and the price list
    const char* Evolucao;      // the fee evolution's grid
    const char* Folha;         // the workspace's fee sheet and the prior-year fee
    const char* Recibo;        // the fee receipt
    const char* ReciboAnual;   // the receipt of the annual fee screen
};

// The services in price-record order (the hourly rate last).
const std::array<TServicoFaturamento, TPrecos::ITENS>& ServicosFaturamento();
inline const TServicoFaturamento& ServicoFaturamento(TPrecos::Item item)
{
    return ServicosFaturamento()[static_cast<size_t>(item)];
}

// The label of grid row 1 to 18 in the wording of the annual grid, the evolution or the sheet;
// empty outside them.
enum class TRotuloFaturamento
{
    Grade,
    Evolucao,
    Folha
};
QString RotuloLinhaFaturamento(int linha, TRotuloFaturamento forma);

// How many of a service the receipts charge, in price-record order: the declaration's counts,
// the taxpayer's simulations, one analysis and one evolution report when made, one minimum and
// the hours.
std::array<int, TPrecos::ITENS> QuantidadesServicos(const TQuantidadesFaturamento& q,
                                                    int simulacoes, bool gerouRAC, bool gerouEP,
                                                    int horas);
