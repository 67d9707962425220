#pragma once
// The rural-activity statement ("atividadeRural"): the activity in Brazil, the activity abroad
// and one list of rural assets.

#include "TARBens.h"
#include "TBrasil.h"
#include "TExterior.h"
#include <declaration/TMOBase.h>

class TAtividadeRural final : public TMOSecao<TAtividadeRural>
{
public:
    TAtividadeRural();
    const TDescricaoElemento& Descricao() const override;

    // Reads both blocks and the assets. Assets found inside "brasil" or "exterior" join the one
    // asset list, which is written after "exterior"; the total value of the assets covers all of
    // them.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
    // The element's text ("atividadeRural").
    QString RetornarXml() const;

    MO_TEXTO(UltimoIndiceGerado)
    TBrasil FBrasil;
    TExterior FExterior;
    TARBens FBens;

    TBrasil& Brasil() { return FBrasil; }
    const TBrasil& Brasil() const { return FBrasil; }
    TExterior& Exterior() { return FExterior; }
    const TExterior& Exterior() const { return FExterior; }
    TARBens& Bens() { return FBens; }
    const TARBens& Bens() const { return FBens; }

protected:
    TMOBase* SubElemento(int indice) override;
};
