// Calculation data in reais of a foreign-currency operation ("dadoReais").

#include "TDadosReais.h"

// Builds the table that ties twenty-seven names to members of TDadosReais. Ten of them, such as
// ganhoCapital4 to ganhoCapital6 and the adjustment amounts, have no counterpart in TDadosME. The
// names stand in plain character order, with digits before letters, so reducao7713 comes before
// reducaoAjuste.
TDadosReais::TDadosReais()
{
    LimparDados();
}

const TDescricaoElemento& TDadosReais::Descricao() const
{
    using S = TDadosReais;
    // The entries written with Campo spell out both of their text arguments. For alienacao and
    // indUltimaParcela these differ, "0,00" and then an empty string, while the foreign tax total
    // has "0,00" twice. The last argument for alienacao equals ALIENACAO_AUSENTE in the header, so
    // the two have to change together.
    static const TDescricaoElemento d{
        {
            Campo("alienacao", &S::Falienacao, "0,00", ""),
            Dinheiro("aquisicao", &S::Faquisicao),
            Dinheiro("compensacaoAjusteMP", &S::FcompensacaoAjusteMP),
            Dinheiro("compensacaoMP252", &S::FcompensacaoMP252),
            Texto("cpf", &S::Fcpf),
            Dinheiro("ganhoCapital1", &S::FganhoCapital1),
            Dinheiro("ganhoCapital2", &S::FganhoCapital2),
            Dinheiro("ganhoCapital3", &S::FganhoCapital3),
            Dinheiro("ganhoCapital4", &S::FganhoCapital4),
            Dinheiro("ganhoCapital5", &S::FganhoCapital5),
            Dinheiro("ganhoCapital6", &S::FganhoCapital6),
            Dinheiro("impostoAjuste", &S::FimpostoAjuste),
            Dinheiro("impostoPagoAjuste", &S::FimpostoPagoAjuste),
            Campo("indUltimaParcela", &S::FindUltimaParcela, "0,00", ""),
            Texto("numeroItem", &S::FnumeroItem),
            Dinheiro("reducao7713", &S::Freducao7713),
            Dinheiro("reducaoAjuste", &S::FreducaoAjuste),
            Dinheiro("reducaoAjusteMP", &S::FreducaoAjusteMP),
            Dinheiro("reducaoMP252", &S::FreducaoMP252),
            Dinheiro("saldoImpostoAjuste", &S::FsaldoImpostoAjuste),
            Dinheiro("totalCustoParcelas", &S::FtotalCustoParcelas),
            Dinheiro("totalImpostoDevido", &S::FtotalImpostoDevido),
            Dinheiro("totalImpostoDevido2", &S::FtotalImpostoDevido2),
            Dinheiro("totalImpostoPago", &S::FtotalImpostoPago),
            Campo("totalImpostoPagoExteriorPassivelCompensacao",
                  &S::FtotalImpostoPagoExteriorPassivelCompensacao, "0,00", "0,00"),
            Dinheiro("totalRecebidoParcelas", &S::FtotalRecebidoParcelas),
            Dinheiro("totalReducao", &S::FtotalReducao),
        },
        {},
    };
    return d;
}
