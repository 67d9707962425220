// The annual fee from the grid.
#include "CalcularHonorarioAnual.h"

namespace {

using G = TGradeFaturamento;

bool Vazio(const QString& s)
{
    return s.trimmed().isEmpty();
}

}   // namespace

// Each stage adds to the running total or replaces it: a fixed value replaces services and
// minimum, the hours are added to either, a factor replaces even the hours, and the discount comes
// off last. Moving a stage changes the fee.
TSaidaCalculo CalcularHonorarioAnual(TGradeFaturamento& grade, const TEntradaCalculo& e)
{
    TSaidaCalculo saida;
    // Worked on a copy: a refused input leaves the grid as it was.
    TGradeFaturamento g = grade;
    // Services as shown in the cells.
    Valor servicos;
    for (int i = G::FontesTitular; i <= G::RelatoriosEvolucao; ++i)
        servicos += g.Numero(i, G::Qtde).Vezes(g.Numero(i, G::Unitario), Arredonda::MeioParaCima);
    g(G::Minimo, G::Subtotal) = g(G::Minimo, G::Unitario);
    const Valor minimo = g.Numero(G::Minimo, G::Unitario);
    Valor total;
    // With services of 200,00 and a minimum of 300,00, a controlled minimum charges 300,00 and
    // sets the flag; otherwise both are charged, 500,00. The flag stays set even if a fixed value
    // or a factor later replaces the total.
    if (e.ControlarMinimo) {
        total = servicos;
        if (servicos < minimo) {
            total = minimo;
            saida.AbaixoDoMinimo = true;
        }
    } else {
        total = servicos + minimo;
    }

    // Fixed value.
    const QString textoFixo = g(G::Fixo, G::Unitario).trimmed();
    const Valor fixo = g.Numero(G::Fixo, G::Unitario);
    // Only these three spellings are normalised. Any other text that does not read above 0 passes
    // both branches, so its cells and the total stay unchanged.
    if (textoFixo.isEmpty() || textoFixo == QStringLiteral("0")
        || textoFixo == QStringLiteral("0,00")) {
        g(G::Fixo, G::Unitario) = QStringLiteral("0,00");
        g(G::Fixo, G::Subtotal) = QStringLiteral("0,00");
    } else if (fixo > Valor()) {
        g(G::Fixo, G::Subtotal) = G::Dinheiro(fixo);
        total = fixo;
    }

    // A factor or a fixed value stops itemising the services; the hours stay an input.
    const Valor fator = g.Numero(G::Fator, G::Qtde);
    // Clearing is possible only here, after services and minimum were summed. The hours row lies
    // before FontesTitular and is not touched.
    if (fator > Valor() || fixo > Valor()) {
        for (int i = G::FontesTitular; i <= G::Minimo; ++i)
            for (int c = G::Qtde; c <= G::Subtotal; ++c)
                g(i, c).clear();
    }

    // Hours.
    if (e.QtHoras > 0 && g.Numero(G::Hora, G::Qtde).EhZero())
        g(G::Hora, G::Qtde) = QString::number(e.QtHoras);
    const Valor horas = g.Numero(G::Hora, G::Qtde);
    if (horas <= Valor()) {
        g(G::Hora, G::Subtotal) = QStringLiteral("0,00");
    } else {
        const Valor sub = horas.Vezes(g.Numero(G::Hora, G::Unitario), Arredonda::MeioParaCima)
                              .Arredondado(2, Arredonda::MeioParaCima);
        g(G::Hora, G::Subtotal) = G::Dinheiro(sub);
        // Hours come on top of a fixed value too: 500,00 fixed and 2 hours at 50,00 make 600,00.
        total += sub;
    }

    // Factor on the minimum: replaces everything before it.
    if (fator <= Valor()) {
        g(G::Fator, G::Subtotal) = QStringLiteral("0,00");
    } else {
        // The base comes from the input, since the grid's minimum row has just been cleared. A
        // factor of 1,5 on 200,00 gives 300,00, whatever the total was before.
        const Valor sub = fator.Vezes(e.MinimoTabela, Arredonda::MeioParaCima)
                              .Arredondado(2, Arredonda::MeioParaCima);
        g(G::Fator, G::Subtotal) = G::Dinheiro(sub);
        total = sub;
    }

    // Discount, last: a value wins over a percentage, which is cut to whole cents.
    const Valor valorDesconto = g.Numero(G::Desconto, G::Unitario);
    const Valor percentual = g.Numero(G::Desconto, G::Qtde);
    // A discount equal to the total is accepted and leaves a fee of zero.
    if (valorDesconto > total) {
        saida.Erro = QStringLiteral("Desconto (R$): o valor de %1 é maior que o total do "
                                    "honorário, %2.")
                         .arg(G::Dinheiro(valorDesconto), G::Dinheiro(total));
        return saida;
    }
    // The percentage is checked only when no discount value is given, because a value overrides
    // it.
    if (!(valorDesconto > Valor()) && percentual > Valor::DeInteiro(100)) {
        saida.Erro = QStringLiteral("Desconto (%): o percentual de %1 passa de 100.")
                         .arg(g(G::Desconto, G::Qtde).trimmed());
        return saida;
    }
    if (valorDesconto > Valor()) {
        g(G::Desconto, G::Subtotal) = G::Dinheiro(valorDesconto);
        g(G::Desconto, G::Qtde) = QStringLiteral("0");
        total -= valorDesconto;
    } else if (percentual > Valor()) {
        // Both steps truncate, so a fraction of a cent is never discounted: 10% of 333,39 is
        // 33,339, cut to 33,33, and 300,06 remains.
        const Valor d = total.Vezes(percentual, Arredonda::Truncar)
                            .Dividido(100, Arredonda::Truncar)
                            .value_or(Valor())
                            .Truncado(2);
        g(G::Desconto, G::Subtotal) = G::Dinheiro(d);
        total -= d;
    } else {
        g(G::Desconto, G::Subtotal) = QStringLiteral("0,00");
    }

    for (auto [l, c] :
         {std::pair{int(G::Fator), int(G::Qtde)}, std::pair{int(G::Fixo), int(G::Unitario)},
          std::pair{int(G::Desconto), int(G::Qtde)},
          std::pair{int(G::Desconto), int(G::Unitario)}})
        if (Vazio(g(l, c)))
            g(l, c) = QStringLiteral("0");
    // The clamp covers a total that negative cells pushed below zero. The caller's grid is
    // replaced only now, past both refusals.
    saida.Total = total.EhNegativo() ? Valor() : total;
    grade = g;
    return saida;
}
