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

// A Selic rate in percent: a Brazilian number with at most four decimals, not negative.
std::optional<Valor> LerTaxa(const QString& texto)
{
    const auto v = Valor::DeTextoBR(texto);
    if (!v || v->EhNegativo())
        return std::nullopt;
    const QString t = texto.trimmed();
    const qsizetype virgula = t.indexOf(u',');
    if (virgula >= 0 && t.size() - virgula - 1 > CASAS_TAXA)
        return std::nullopt;
    return v;
}

// Whole cents of V x (1 + R), V in reais and R in percent: the interest of a quota, which is
// V x (R / 100 + 0,01), in cents. The product is exact to six places before the cut, and both
// cuts go towards zero, so no cent is lost on the way.
std::int64_t CentavosJuros(const Valor& V, const Valor& R)
{
    const Valor produto = V.Vezes(Valor::DeInteiro(1) + R, Arredonda::Truncar);
    return produto.Unidades() / Valor::ESCALA;
}

}   // namespace

QString TQuotaDarf::Descricao(int k)
{
    return QStringLiteral("%1a quota do IRPF/%2").arg(k).arg(AnoExerA());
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
                               "(\"%3\") não é um percentual válido.")
                    .arg(k)
                    .arg(j)
                    .arg(darf.Selic(j)));
        R += *taxa;
    }
    TQuotaDarf q;
    q.FQuota = k;
    q.FVencimento = vencimento.toString(QStringLiteral("dd/MM/yyyy"));
    q.FPrincipal = V;
    q.FJuros = k == 1 ? Valor() : Valor::DeCentavos(CentavosJuros(V, R));
    q.FTotal = (imprimeJuros ? V + q.FJuros : V).Truncado(2);   // cut to whole cents
    q.FDescricao = Descricao(k);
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
