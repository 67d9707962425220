#pragma once
// The office's worked example of a fee receipt: 3 holder's and 2 dependants' paying sources, 5
// payments and donations, 6 assets; prices 10,00 / 8,00 / 5,00 / 3,00, minimum 150,00, hour
// 50,00; 2 hours; withholding 1,5 %; exercise 2025.

#include <billing/recibos/TReciboHonorario.h>

inline TEntradaRecibo ExemploRecibo()
{
    TEntradaRecibo e;
    e.Quantidades.FontesTitular = 3;
    e.Quantidades.FontesDependentes = 2;
    e.Quantidades.DoacoesPagamentos = 5;
    e.Quantidades.Bens = 6;
    e.Precos[TPrecos::FontePagadoraTitular] = Valor::DeInteiro(10);
    e.Precos[TPrecos::FontePagadoraDependente] = Valor::DeInteiro(8);
    e.Precos[TPrecos::DoacaoPagamento] = Valor::DeInteiro(5);
    e.Precos[TPrecos::DeclaracaoBens] = Valor::DeInteiro(3);
    e.Precos[TPrecos::Minimo] = Valor::DeInteiro(150);
    e.Precos[TPrecos::Hora] = Valor::DeInteiro(50);
    e.QtdeHoras = 2;
    e.Irf = QStringLiteral("1,5");
    e.Exercicio = QStringLiteral("2025");
    return e;
}
