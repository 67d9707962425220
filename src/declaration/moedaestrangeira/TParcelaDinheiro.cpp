// One disposal of foreign currency held in cash (an item of "colecaoParcelaEspecie").

#include "TParcelaDinheiro.h"

// Describes a single cash disposal as eighteen attributes and no child elements, and clears the
// fields on construction. Besides the sale itself, the table covers balances and costs, with
// separate entries for the earlier values, such as saldoME and saldoMEAnterior.
TParcelaEspecie::TParcelaEspecie()
{
    LimparDados();
}

const TDescricaoElemento& TParcelaEspecie::Descricao() const
{
    using S = TParcelaEspecie;
    // Two entries use Campo because their pair of texts is particular: alienacao has an empty text
    // and then "0,00", quantidadeAlienada has "0,00" and then "0". The order matters, as alienacao
    // in TDadosReais has the same two texts the other way round.
    static const TDescricaoElemento d{
        {
            Texto("adquirente", &S::Fadquirente),
            Campo("alienacao", &S::Falienacao, "", "0,00"),
            Texto("cpf", &S::Fcpf),
            Dinheiro("custo", &S::Fcusto),
            Dinheiro("custoMedioAnterior", &S::FcustoMedioAnterior),
            Dinheiro("custoTotal", &S::FcustoTotal),
            Texto("dataAlienacao", &S::FdataAlienacao),
            Dinheiro("ganhoCapital", &S::FganhoCapital),
            Texto("nomeAdquirente", &S::FnomeAdquirente),
            Texto("nomeMoeda", &S::FnomeMoeda),
            Texto("nomePais", &S::FnomePais),
            Texto("numeroItem", &S::FnumeroItem),
            Campo("quantidadeAlienada", &S::FquantidadeAlienada, "0,00", "0"),
            Dinheiro("saldoME", &S::FsaldoME),
            Dinheiro("saldoMEAnterior", &S::FsaldoMEAnterior),
            Dinheiro("saldoReais", &S::FsaldoReais),
            Dinheiro("saldoReaisAnterior", &S::FsaldoReaisAnterior),
            Texto("tipoOperacao", &S::FtipoOperacao),
        },
        {},
    };
    return d;
}
