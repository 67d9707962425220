#pragma once
// The quantities of the priced services of a declaration: paying sources, donations and
// payments, assets, capital gains, variable income, rural properties, income from individuals
// and abroad, income with suspended liability.

class TDeclaracao;

struct TQuantidadesFaturamento
{
    int FontesTitular = 0;
    int FontesDependentes = 0;
    int DoacoesPagamentos = 0;
    int Bens = 0;
    int GanhosCapital = 0;
    int RendasVariaveis = 0;
    int ImoveisRurais = 0;
    int RendPFExterior = 0;
    int RendPFDependentes = 0;   // the dependants' entries counted in RendPFExterior
    int PJESTitular = 0;
    int PJESDependentes = 0;
};

// The quantities of the annual fee of base year `anoBase`: rural assets from 2022 on (rural
// properties before), income from individuals and abroad counted by twelve entries when the
// four totals add up above 0, the dependants' entries added from 2018 on.
TQuantidadesFaturamento ContarItensFaturamento(const TDeclaracao& declaracao, int anoBase);
// The rule of the prior-year fee: rural properties whatever the year, income from individuals
// by twelve entries when its own total is above 0, the dependants' entries always added.
TQuantidadesFaturamento ContarItensFaturamentoAnoAnterior(const TDeclaracao& declaracao);
