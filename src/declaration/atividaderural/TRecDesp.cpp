// One month of rural revenue and expenses in Brazil.

#include "TRecDesp.h"

// Holds one month's revenue and expenses, with the month taken from the element's name.
TRecDesp::TRecDesp()
{
    LimparDados();
}

const TDescricaoElemento& TRecDesp::Descricao() const
{
    using T = TRecDesp;
    static const TDescricaoElemento d{{
        Campo("despesaCusteioInvestimento", &T::FDespesa, "", "0,00"),
        Campo("receitaBrutaMensal", &T::FReceita, "", "0,00"),
    }};
    return d;
}

void TRecDesp::LimparDados()
{
    TMOSecao::LimparDados();
    // The description does not cover the month, so a reused object would otherwise keep the old
    // one.
    FMes.clear();
}

void TRecDesp::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    FMes = QString::fromUtf8(elemento.name());
    TMOSecao::CarregarDados(elemento, contexto);
}
