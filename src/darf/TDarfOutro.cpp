// The total of an other DARF from its three amounts.

#include "TDarfOutro.h"

#include <common/FormatoN.h>
#include <common/Valor.h>

// Adds the three amounts as numbers and turns only the final sum into text, so "100,00", "2,50"
// and "1,00" give "103,50". Blank amounts are skipped; the first unreadable one ends the sum with
// its name. FTotal is left as it was.
Resultado<QString> TDarfOutro::SomaTotal() const
{
    Valor soma;
    const std::pair<QString, const QString*> parcelas[] = {
        {QStringLiteral("principal"), &FPrincipal},
        {QStringLiteral("multa"), &FMulta},
        {QStringLiteral("juros"), &FJuros}};
    for (const auto& [nome, texto] : parcelas) {
        if (texto->trimmed().isEmpty())
            continue;
        const auto v = Valor::DeTextoBR(*texto);
        if (!v)
            return Resultado<QString>::Falha(
                QStringLiteral("O valor de %1 (\"%2\") não é um número válido.")
                    .arg(nome, *texto));
        soma += *v;
    }
    return FormatoN(soma, 0, 2, Arredonda::MeioParaCima);
}
