// The statement of capital gains in foreign currency of a declaration ("moedaEstrangeira").

#include "TMoedaEstrangeira.h"

#include <declaration/TDeclaracao.h>

TMoedaEstrangeira::TMoedaEstrangeira()
{
    LimparDados();
}

const TDescricaoElemento& TMoedaEstrangeira::Descricao() const
{
    using S = TMoedaEstrangeira;
    static const TDescricaoElemento d{
        {
            Campo("totalImpostoDevidoSobreGanhosCapital",
                  &S::FtotalImpostoDevidoSobreGanhosCapital, "0,00", "0,00"),
            Campo("totalImpostoPagoSobreGanhosCapital",
                  &S::FtotalImpostoPagoSobreGanhosCapital, "0,00", "0,00"),
        },
        {
            "rendAuferidosReais",
            "rendAuferidosMoedaEstrangeira",
            "rendAuferidosReaisMoedaEstrangeira",
            "especie",
            "colecaoDadoConsolidadoGeral",
        },
    };
    return d;
}

TMOBase* TMoedaEstrangeira::SubElemento(int indice)
{
    switch (indice) {
    case 0: return &FRendAuferidasReais;
    case 1: return &FRendAuferidasME;
    case 2: return &FRendAuferidasReaisME;
    case 3: return &FEspecies;
    case 4: return &FDadosConsolidadoGeral;
    default: return nullptr;
    }
}

std::unique_ptr<TMOBase> CriarMoedaEstrangeira()
{
    return std::make_unique<TMoedaEstrangeira>();
}

TMoedaEstrangeira& TDeclaracao::MoedaEstrangeira()
{
    return Secao<TMoedaEstrangeira>(ESecao::MoedaEstrangeira);
}

const TMoedaEstrangeira& TDeclaracao::MoedaEstrangeira() const
{
    return Secao<TMoedaEstrangeira>(ESecao::MoedaEstrangeira);
}
