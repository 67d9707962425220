// The sales of company shares and quotas of the capital-gains statement, with their totals
// ("pSocietarias").

#include "TParticipacoesSocietarias.h"

// Holds the list of share sales and its totals, and hands the reading of both to LerAlienacoes.
// The totals are texts taken from attributes; nothing here adds them up from the sales.
TParticipacoesSocietarias::TParticipacoesSocietarias()
{
    LimparDados();
}

const TDescricaoElemento& TParticipacoesSocietarias::Descricao() const
{
    using S = TParticipacoesSocietarias;
    // The two defaults of the totals differ: the last one, "0,00", serves for an attribute missing
    // from the file. "tipoItens" is a constant with no member behind it.
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens", "serpro.ppgd.irpf.gcap.alienacao.AlienacaoParticipacaoSocietaria"),
            Campo("totalImpostoDevidoAnoAtual", &S::FtotalImpostoDevidoAnoAtual, "", "0,00"),
            Campo("totalImpostoDiferidoAnosAnteriores", &S::FtotalImpostoDiferidoAnosAnteriores,
                  "", "0,00"),
            Campo("totalImpostoDiferidoAnosPosteriores", &S::FtotalImpostoDiferidoAnosPosteriores,
                  "", "0,00"),
            Campo("totalImpostoPago", &S::FtotalImpostoPago, "", "0,00"),
            Campo("totalImpostoReferenteAlienacaoAnoAtual",
                  &S::FtotalImpostoReferenteAlienacaoAnoAtual, "", "0,00"),
            Campo("totalImpostoTotal", &S::FtotalImpostoTotal, "", "0,00"),
            Campo("totalRendIsentosNaoTributaveis", &S::FtotalRendIsentosNaoTributaveis, "",
                  "0,00"),
            Campo("totalRendSujeitosTributacao", &S::FtotalRendSujeitosTributacao, "", "0,00"),
            Campo("totalValorIRF", &S::FtotalValorIRF, "", "0,00"),
        },
        {},
    };
    return d;
}

void TParticipacoesSocietarias::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // The text names the kind of sale in the log. If the third sale element fails, the log says nº
    // 3 and the exception goes on to the caller.
    LerAlienacoes(elemento, contexto, "Alienação de participação societária");
}
