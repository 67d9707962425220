#pragma once
// The declaration of departure from the country: the attorney and the dates of the residence
// conditions ("saida").

#include <declaration/TMOBase.h>

class TSaida final : public TMOSecao<TSaida>
{
public:
    TSaida();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(CpfProcurador)
    MO_TEXTO(NomeProcurador)
    MO_TEXTO(EndProcurador)
    MO_TEXTO(DtCondicaoResidente)
    MO_TEXTO(DtCondicaoNaoResidente)
};
