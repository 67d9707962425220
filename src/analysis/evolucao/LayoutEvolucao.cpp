// Sizing rules of the evolution grids and charts.

#include "LayoutEvolucao.h"

QList<int> EquiSizeColumns(int larguraCliente, int colunas, int modo)
{
    if (colunas <= 0)
        return {};
    QList<int> r;
    if (modo == 1) {
        const int w = larguraCliente / (colunas + 1);
        r.append(2 * w);
        for (int c = 1; c < colunas; ++c)
            r.append(w);
    } else if (modo == 2) {
        const int w = larguraCliente / colunas;
        for (int c = 0; c < colunas; ++c)
            r.append(w);
    }
    return r;
}

QList<int> LargurasCincoColunas(int largura, int divisor)
{
    const int v = divisor > 0 ? largura / divisor : 0;
    return {largura - 5 * v - 14, v, v, v, v, v};
}

int LarguraPizza(int larguraPainel)
{
    // Half to even: an odd width gives x.5, which goes to the even neighbour.
    int metade = larguraPainel / 2;
    if (larguraPainel % 2 != 0 && metade % 2 != 0)
        ++metade;
    return metade + 1;
}

int AlturaCaixaGrade(int linhas)
{
    return (linhas + 1) * 18;
}
