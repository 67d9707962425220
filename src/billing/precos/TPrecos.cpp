// One price record of a price table for one base year.
#include "TPrecos.h"

// Position ties the lists together: entry i names the column of Valores[i], so Colunas()[13] is
// ValorMinimo just as Item Minimo is 13. A new item needs the same place in both lists and a
// higher ITENS.
const std::array<QString, TPrecos::ITENS>& TPrecos::Colunas()
{
    static const std::array<QString, ITENS> colunas = {
        QStringLiteral("ValorFontePagadoraTitular"),
        QStringLiteral("ValorFontePagadoraDependente"),
        QStringLiteral("ValorDoacaoPagamento"),
        QStringLiteral("ValorDeclaracaoBens"),
        QStringLiteral("ValorGanhoCapital"),
        QStringLiteral("ValorRendaVariavel"),
        QStringLiteral("ValorImovelRural"),
        QStringLiteral("ValorRendPessoaFisicaExterior"),
        QStringLiteral("ValorRendPJExigSuspTitular"),
        QStringLiteral("ValorRendPJExigSuspDependente"),
        QStringLiteral("ValorSimulacaoUnificacao"),
        QStringLiteral("ValorRelatoriosAnalise"),
        QStringLiteral("ValorEvolucaoPatrimonial"),
        QStringLiteral("ValorMinimo"),
        QStringLiteral("ValorHora"),
    };
    return colunas;
}

// Adds all fifteen items alike, the minimum fee and the hourly rate included.
Valor TPrecos::Soma() const
{
    Valor s;
    for (const Valor& v : Valores)
        s += v;
    return s;
}
