#pragma once
// The alimony detail of a cumulatively received income ("pensaoAlimenticiaQuadroAuxiliar").

#include "TPensaoAlimenticiaItem.h"
#include <declaration/TColecao.h>

class TPensaoAlimenticia final : public TColecao<TPensaoAlimenticia, TPensaoAlimenticiaItem>
{
public:
    TPensaoAlimenticia();
    const TDescricaoElemento& Descricao() const override;

    void LimparDados() override;
    // An entry lacking an attribute keeps the others (the missing one takes its default).
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;

    // True when the detail came from the file (it is then written back even without entries).
    bool Lido() const { return FLido; }
    TPensaoAlimenticiaItem& Item(int indice) { return Items(indice); }
    const TPensaoAlimenticiaItem& Item(int indice) const { return Items(indice); }

    MO_TEXTO(Totais)

private:
    bool FLido = false;
};
