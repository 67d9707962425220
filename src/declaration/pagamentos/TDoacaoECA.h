#pragma once
// One donation to a fund for children and adolescents (an item of
// "colecaoEstatutoCriancaAdolescente").

#include <declaration/TMOBase.h>

class TDoacaoECA final : public TMOSecao<TDoacaoECA>
{
public:
    TDoacaoECA();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(CnpjFundo)
    MO_TEXTO(DvNumeroReferencia)
    MO_TEXTO(Municipio)
    MO_TEXTO(NomeMunicipio)
    MO_TEXTO(TipoFundo)
    MO_TEXTO(Uf)
    MO_TEXTO(Valor)
};
