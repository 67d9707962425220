// Calculation data in foreign currency of a foreign-currency operation ("dadoME").

#include "TDadosME.h"

// Builds the table that ties nineteen XML-style names to members of TDadosME, so that generic code
// can reach the fields without knowing the class. Seventeen of the names also appear in the
// TDadosReais table; cotacaoVista and ganhoCapital1Reais belong to this class alone.
TDadosME::TDadosME()
{
    LimparDados();
}

const TDescricaoElemento& TDadosME::Descricao() const
{
    using S = TDadosME;
    // The table is a local static: it is built on the first call and then shared by all objects.
    // That works because each entry is given a pointer to a member, which names a field of the
    // class and not the value held by one object. The second list is empty, so no child element is
    // named.
    static const TDescricaoElemento d{
        {
            Dinheiro("alienacao", &S::Falienacao),
            Dinheiro("aquisicao", &S::Faquisicao),
            Dinheiro("compensacaoMP252", &S::FcompensacaoMP252),
            Dinheiro("cotacaoVista", &S::FcotacaoVista),
            Texto("cpf", &S::Fcpf),
            Dinheiro("ganhoCapital1", &S::FganhoCapital1),
            Dinheiro("ganhoCapital1Reais", &S::FganhoCapital1Reais),
            Dinheiro("ganhoCapital2", &S::FganhoCapital2),
            Dinheiro("ganhoCapital3", &S::FganhoCapital3),
            Texto("numeroItem", &S::FnumeroItem),
            Dinheiro("reducao7713", &S::Freducao7713),
            Dinheiro("reducaoMP252", &S::FreducaoMP252),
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
