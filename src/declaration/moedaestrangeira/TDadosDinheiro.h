#pragma once
// Data of a foreign currency held in cash: country and currency ("dadoEspecie").

#include <declaration/TMOBase.h>

class TDadosEspecie final : public TMOSecao<TDadosEspecie>
{
public:
    TDadosEspecie();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(cpf)
    MO_TEXTO(ganhoCapital)
    MO_TEXTO(imposto)
    MO_TEXTO(nomeMoeda)
    MO_TEXTO(numeroItem)
    MO_TEXTO(pais)
};
