#pragma once
// One line of a cash block's total: which amount and whether it is added or taken away. Each
// block keeps a table of them per total, so that the analysis and the simulation add a block
// the same way.

#include <common/Valor.h>

#include <span>

namespace caixa {

template <class T>
struct TParcela
{
    Valor T::*Linha;
    bool Subtrai = false;
};

// The lines of the table added up in its order (a line marked Subtrai taken away).
template <class T>
Valor Somar(const T& bloco, std::span<const TParcela<T>> parcelas)
{
    Valor soma;
    for (const TParcela<T>& p : parcelas)
        soma = p.Subtrai ? soma - bloco.*p.Linha : soma + bloco.*p.Linha;
    return soma;
}

// Every line of the table back to zero (a typed total keeps no line that contradicts it).
template <class T>
void Zerar(T& bloco, std::span<const TParcela<T>> parcelas)
{
    for (const TParcela<T>& p : parcelas)
        bloco.*p.Linha = Valor();
}

}   // namespace caixa
