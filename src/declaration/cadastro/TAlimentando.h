#pragma once
// One person who receives alimony from the taxpayer (an item of "alimentandos").

#include <declaration/TMOBase.h>

class TAlimentando final : public TMOSecao<TAlimentando>
{
public:
    TAlimentando();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(Cpf)
    MO_TEXTO(DataNascimento)
    MO_TEXTO(Nome)
    // "0" for a recipient living abroad; any other value (empty included) for one in Brazil.
    MO_TEXTO(Residente)
};
