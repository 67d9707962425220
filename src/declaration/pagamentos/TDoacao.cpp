// One donation made by the taxpayer.

#include "TDoacao.h"

TDoacao::TDoacao()
{
    LimparDados();
}

// The two amounts are cleared to "0,00" but read as empty when the file lacks them.
const TDescricaoElemento& TDoacao::Descricao() const
{
    using T = TDoacao;
    static const TDescricaoElemento d{{
        Texto("codigo", &T::FCodigo),
        Texto("indice", &T::FIndice),
        Texto("niBeneficiario", &T::FNiBeneficiario),
        Texto("nomeBeneficiario", &T::FNomeBeneficiario),
        Campo("parcelaNaoDedutivel", &T::FParcelaNaoDedutivel, "0,00", ""),
        Campo("valorPago", &T::FValorPago, "0,00", ""),
    }};
    return d;
}
