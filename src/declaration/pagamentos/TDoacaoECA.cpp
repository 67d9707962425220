// One donation to a fund for children and adolescents.

#include "TDoacaoECA.h"

TDoacaoECA::TDoacaoECA()
{
    LimparDados();
}

// The amount is cleared to "0,00" but read as empty when the file lacks it.
const TDescricaoElemento& TDoacaoECA::Descricao() const
{
    using T = TDoacaoECA;
    static const TDescricaoElemento d{{
        Texto("cnpjFundo", &T::FCnpjFundo),
        Texto("dvNumeroReferencia", &T::FDvNumeroReferencia),
        Texto("municipio", &T::FMunicipio),
        Texto("nomeMunicipio", &T::FNomeMunicipio),
        Texto("tipoFundo", &T::FTipoFundo),
        Texto("uf", &T::FUf),
        Campo("valor", &T::FValor, "0,00", ""),
    }};
    return d;
}
