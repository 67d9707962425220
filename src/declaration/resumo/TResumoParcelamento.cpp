// The summary's quota plan ("parcelamento", inside "calculoImposto").

#include "TResumoParcelamento.h"

// Clears each new quota plan and maps its four text fields to their external names through one
// shared static table.
TResumoParcelamento::TResumoParcelamento()
{
    LimparDados();
}

const TDescricaoElemento& TResumoParcelamento::Descricao() const
{
    using T = TResumoParcelamento;
    // The defaults differ by kind: "0" for the count, "0,00" for the amount.
    static const TDescricaoElemento d{{
        Campo("debitoAutomatico", &T::FDebitoAutomatico, "", "").Aparado(),
        Campo("indicadorPrimeiraQuota", &T::FIndicadorPrimeiraQuota, "", "").Aparado(),
        Campo("numQuotas", &T::FNumQuotas, "", "0").Aparado(),
        Campo("valorQuota", &T::FValorQuota, "", "0,00").Aparado(),
    }};
    return d;
}
