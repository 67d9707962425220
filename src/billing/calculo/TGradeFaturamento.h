#pragma once
// The cells of the annual fee grid: eighteen rows of description, quantity, unit price and
// subtotal, all text as shown, row 0 holding the titles.

#include "ContarItensFaturamento.h"
#include "ServicosFaturamento.h"

#include <billing/precos/TPrecos.h>
#include <common/Valor.h>

#include <QString>

#include <array>

class THonorario;

struct TGradeFaturamento
{
    static constexpr int LINHAS = 19;   // the titles and 18 rows
    enum Coluna
    {
        Descricao,
        Qtde,
        Unitario,
        Subtotal
    };
    using enum LinhaFaturamento::Linha;

    std::array<std::array<QString, 4>, LINHAS> Celulas;

    QString& operator()(int linha, int coluna)
    {
        return Celulas[static_cast<size_t>(linha)][static_cast<size_t>(coluna)];
    }
    const QString& operator()(int linha, int coluna) const
    {
        return Celulas[static_cast<size_t>(linha)][static_cast<size_t>(coluna)];
    }
    // A cell read the Brazilian way (points dropped, decimal comma; 0 when unreadable).
    Valor Numero(int linha, int coluna) const;

    // Titles and labels, every other cell empty.
    void Montar();
    // Quantity "0", unit price and subtotal "0,00" on every row.
    void PreencherZeros();
    // Quantities, prices and the inputs kept in the fee record.
    void Preencher(const TQuantidadesFaturamento& q, int simulacoes, bool gerouRAC, bool gerouEP,
                   const TPrecos& precos, const THonorario& honorario);
    // The two discount cells as the fee record keeps them.
    void PreencherDesconto(const THonorario& honorario);
    // Subtotals of rows 1 to 15: quantity times unit price.
    void TotalizaPrecos();
    // The number of items: the whole quantities of the rows with a positive unit price.
    int CalculaTotalDeItens() const;

    // "1.234,56".
    static QString Dinheiro(const Valor& v);
};
