// Identification of a foreign-currency operation ("identificacao").

#include "TIdentificacao.h"

// Sets up the identification fields and describes them in one table of thirteen names, without
// child elements. The constructor clears the object in its own body, when the members already
// exist and virtual calls reach this class's Descricao.
TIdentificacao::TIdentificacao()
{
    LimparDados();
}

const TDescricaoElemento& TIdentificacao::Descricao() const
{
    using S = TIdentificacao;
    // One table serves all objects, since it is given member pointers and not values. Dates, codes
    // and names are entered with Texto; only valorImpostoPagoExterior is entered with Dinheiro.
    static const TDescricaoElemento d{
        {
            Texto("cpf", &S::Fcpf),
            Texto("dataAlienacao", &S::FdataAlienacao),
            Texto("dataAquisicao", &S::FdataAquisicao),
            Texto("descricaoBem", &S::FdescricaoBem),
            Texto("descricaoOperacao", &S::FdescricaoOperacao),
            Texto("enderecoBem", &S::FenderecoBem),
            Texto("indicadorPrestacao", &S::FindicadorPrestacao),
            Texto("nomeAdquirente", &S::FnomeAdquirente),
            Texto("nomePaisImpostoPago", &S::FnomePaisImpostoPago),
            Texto("numeroAdquirente", &S::FnumeroAdquirente),
            Texto("numeroItem", &S::FnumeroItem),
            Texto("paisImpostoPago", &S::FpaisImpostoPago),
            Dinheiro("valorImpostoPagoExterior", &S::FvalorImpostoPagoExterior),
        },
        {},
    };
    return d;
}
