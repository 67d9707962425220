#pragma once
// One price record of a price table for one base year: fifteen money items, among them the
// minimum fee of a declaration and the hourly rate.

#include <common/Valor.h>

#include <QString>

#include <array>

class TPrecos
{
public:
    static constexpr int ITENS = 15;
    // The items in column order of the Preco table.
    enum Item
    {
        FontePagadoraTitular,
        FontePagadoraDependente,
        DoacaoPagamento,
        DeclaracaoBens,
        GanhoCapital,
        RendaVariavel,
        ImovelRural,
        RendPessoaFisicaExterior,
        RendPJExigSuspTitular,
        RendPJExigSuspDependente,
        SimulacaoUnificacao,
        RelatoriosAnalise,
        EvolucaoPatrimonial,
        Minimo,
        Hora
    };
    // Column names of the items, in the order above.
    static const std::array<QString, ITENS>& Colunas();

    int PrecoId = 0;
    std::array<Valor, ITENS> Valores{};
    QString AnoBase;
    int PrecoGrupoContribId = 0;

    Valor& operator[](Item i) { return Valores[static_cast<size_t>(i)]; }
    const Valor& operator[](Item i) const { return Valores[static_cast<size_t>(i)]; }
    Valor Soma() const;
};
