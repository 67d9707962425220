// Rural revenue and expenses in one country abroad.

#include "TRecDespExt.h"

// Ties one country's revenue, expenses and results to their attributes. The results in the
// original currency and in dollars are separate texts, with no conversion between them here.
TRecDespExt::TRecDespExt()
{
    LimparDados();
}

const TDescricaoElemento& TRecDespExt::Descricao() const
{
    using T = TRecDespExt;
    static const TDescricaoElemento d{{
        Texto("descricaoPais", &T::FDescricaoPais),
        Campo("despesaCusteio", &T::FDespesaCusteio, "0,00", ""),
        Texto("pais", &T::FPais),
        Campo("receitaBruta", &T::FReceitaBruta, "0,00", ""),
        Campo("resultadoIMoedaOriginal", &T::FResultadoIMoedaOriginal, "0,00", ""),
        Campo("resultadoI_EmDolar", &T::FResultadoI_EmDolar, "0,00", ""),
    }};
    return d;
}
