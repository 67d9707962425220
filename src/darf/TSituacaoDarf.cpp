// The DARF figures of one declaration, read strictly from its summary.

#include "TSituacaoDarf.h"

#include <declaration/TDeclaracao.h>
#include <declaration/resumo/TResumo.h>

#include <algorithm>
#include <optional>

namespace {

QString Invalido(const QString& campo, const QString& texto)
{
    return QStringLiteral("O valor de %1 da declaração (\"%2\") não é um número válido.")
        .arg(campo, texto);
}

}   // namespace

// Keeps the raw texts before parsing them, so a failure message can quote exactly what the
// declaration holds. The number of quotas is copied only when the tax to pay is above zero;
// otherwise it stays empty.
Resultado<TSituacaoDarf> TSituacaoDarf::DosValores(const TDeclaracao& declaracao)
{
    const TResumoCalculoImposto& calculo = declaracao.Resumo().CalculoImposto();
    TSituacaoDarf s;
    s.FImpostoPagar = calculo.SaldoImpostoPagar();
    s.FImpostoRestituir = calculo.ImpostoRestituir();
    // Automatic debit needs both branch and account; spaces alone count as missing.
    s.FDebitoAutomatico =
        !calculo.Agencia().trimmed().isEmpty() && !calculo.ContaCredito().trimmed().isEmpty()
            ? QStringLiteral("Sim")
            : QStringLiteral("Não");

    const auto pagar = Valor::DeTextoBR(s.FImpostoPagar);
    if (!pagar)
        return Resultado<TSituacaoDarf>::Falha(
            Invalido(QStringLiteral("imposto a pagar"), s.FImpostoPagar));
    const auto restituir = Valor::DeTextoBR(s.FImpostoRestituir);
    if (!restituir)
        return Resultado<TSituacaoDarf>::Falha(
            Invalido(QStringLiteral("imposto a restituir"), s.FImpostoRestituir));
    s.FValorImpostoPagar = *pagar;
    s.FValorImpostoRestituir = *restituir;
    if (*pagar > Valor())
        s.FNumQuotas = calculo.Parcelamento().NumQuotas().trimmed();
    return s;
}

// Starts from DosValores and returns its result untouched when that failed or when there is
// nothing to pay, so FQuantidadeQuotas stays 0 and no plan value is checked.
Resultado<TSituacaoDarf> TSituacaoDarf::DaDeclaracao(const TDeclaracao& declaracao)
{
    Resultado<TSituacaoDarf> valores = DosValores(declaracao);
    if (!valores || valores.Valor().FValorImpostoPagar <= Valor())
        return valores;
    TSituacaoDarf s = valores.Valor();
    const TResumoParcelamento& parcelamento = declaracao.Resumo().CalculoImposto().Parcelamento();
    bool inteiro = false;
    const int n = s.FNumQuotas.toInt(&inteiro, 10);
    // toInt also accepts a leading plus, so "+3" is refused here by its first character. "-1"
    // parses and goes on to the test for at least one quota.
    if (!inteiro || s.FNumQuotas.startsWith(u'+'))
        return Resultado<TSituacaoDarf>::Falha(
            QStringLiteral("O número de quotas da declaração (\"%1\") não é um número inteiro.")
                .arg(parcelamento.NumQuotas()));
    // Tax to pay is paid in at least one quota.
    if (n < 1)
        return Resultado<TSituacaoDarf>::Falha(
            QStringLiteral("Número de quotas inválido: %1.").arg(s.FNumQuotas));
    const auto quota = Valor::DeTextoBR(parcelamento.ValorQuota());
    if (!quota)
        return Resultado<TSituacaoDarf>::Falha(
            Invalido(QStringLiteral("cada quota"), parcelamento.ValorQuota()));
    s.FValorQuota = *quota;
    // n is at least 1 by now, so only the upper limit acts: 12 declared quotas give 8, while
    // FNumQuotas still shows 12.
    s.FQuantidadeQuotas = std::clamp(n, 0, 8);
    return s;
}
