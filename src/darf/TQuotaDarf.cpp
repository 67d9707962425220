// The quota rule: interest in whole cents from exact values, never through a binary fraction.

#include "TQuotaDarf.h"

#include "TDarf.h"
#include "TSituacaoDarf.h"

#include <common/Conversoes.h>
#include <common/ModeloAno.h>

#include <QDate>

#include <optional>

namespace {

constexpr int CASAS_TAXA = 4;

// A Selic rate in percent: a Brazilian number with at most four decimals, from 0 to 100.
std::optional<Valor> LerTaxa(const QString& texto)
{
    const auto v = Valor::DeTextoBR(texto);
    if (!v || v->EhNegativo() || *v > Valor::DeInteiro(100))
        return std::nullopt;
    const QString t = texto.trimmed();
    const qsizetype virgula = t.indexOf(u',');
    if (virgula >= 0 && t.size() - virgula - 1 > CASAS_TAXA)
        return std::nullopt;
    return v;
}

// Whole cents of V x (1 + R), V in reais and R in percent: the interest of a quota, which is
// V x (R / 100 + 0,01), in cents. The product is exact to six places before the cut, and both
// cuts go towards zero, so no cent is lost on the way. Nothing when the product leaves the range
// of the money type.
std::optional<std::int64_t> CentavosJuros(const Valor& V, const Valor& R)
{
    const Valor produto = V.Vezes(Valor::DeInteiro(1) + R, Arredonda::Truncar);
    if (produto.EstaSaturado())
        return std::nullopt;
    return produto.Unidades() / Valor::ESCALA;
}

}   // namespace

QString TQuotaDarf::Descricao(int k, const QString& exercicio)
{
    return QStringLiteral("%1a quota do IRPF/%2").arg(k).arg(exercicio);
}

Resultado<TQuotaDarf> TQuotaDarf::Calcular(int k, const Valor& V, const TDarf& darf,
                                           bool imprimeJuros)
{
    if (k < 1 || k > TDarf::QUOTAS)
        return Resultado<TQuotaDarf>::Falha(
            QStringLiteral("A quota %1 não existe: as quotas vão de 1 a 8.").arg(k));
    const QDate vencimento = TextoParaData(darf.Vencimento(k));
    if (!vencimento.isValid())
        return Resultado<TQuotaDarf>::Falha(
            QStringLiteral("A data de vencimento da quota %1 (\"%2\") não é uma data válida.")
                .arg(k)
                .arg(darf.Vencimento(k)));
    Valor R;
    for (int j = 3; j <= k; ++j) {
        const auto taxa = LerTaxa(darf.Selic(j));
        if (!taxa)
            return Resultado<TQuotaDarf>::Falha(
                QStringLiteral("Não foi possível calcular a quota %1: a taxa Selic da quota %2 "
                               "(\"%3\") não é um percentual válido, de 0 a 100.")
                    .arg(k)
                    .arg(j)
                    .arg(darf.Selic(j)));
        R += *taxa;
    }
    TQuotaDarf q;
    q.FQuota = k;
    q.FVencimento = vencimento.toString(QStringLiteral("dd/MM/yyyy"));
    q.FPrincipal = V;
    const std::optional<std::int64_t> centavos =
        k == 1 ? std::optional<std::int64_t>(0) : CentavosJuros(V, R);
    if (centavos)
        q.FJuros = Valor::DeCentavos(*centavos);
    q.FTotal = (imprimeJuros ? V + q.FJuros : V).Truncado(2);   // cut to whole cents
    q.FDescricao = Descricao(k, darf.Exercicio().Exercicio());
    // A figure at the end of the money type's range is an overflow, never an amount to print.
    if (!centavos || V.EstaSaturado() || q.FJuros.EstaSaturado() || q.FTotal.EstaSaturado()
        || (V + q.FJuros).EstaSaturado())
        return Resultado<TQuotaDarf>::Falha(
            QStringLiteral("Não foi possível calcular a quota %1: o principal de %2 com os juros "
                           "passa do maior valor que o sistema calcula.")
                .arg(k)
                .arg(V.EmTextoBR(2, Arredonda::Truncar)));
    return q;
}

Resultado<std::vector<TQuotaDarf>> TQuotaDarf::DoContribuinte(const TSituacaoDarf& situacao,
                                                              EEscolhaQuota escolha,
                                                              const TDarf& darf, bool imprimeJuros)
{
    std::vector<TQuotaDarf> quotas;
    const int escolhida = static_cast<int>(escolha);
    for (int k = 1; k <= situacao.FQuantidadeQuotas; ++k) {
        if (escolhida != 0 && escolhida != k)
            continue;
        auto q = Calcular(k, situacao.FValorQuota, darf, imprimeJuros);
        if (!q)
            return Resultado<std::vector<TQuotaDarf>>::Falha(q.Erro());
        quotas.push_back(q.Valor());
    }
    return quotas;
}
