// One month of the holder's income from individuals and abroad.

#include "TRendPFItem.h"

#include "TContasAno.h"

// Maps one month of the holder's income to its XML attributes and chooses the element name for
// writing, from the month value or, failing that, from the name read.
TRendPFItem::TRendPFItem()
{
    LimparDados();
}

const TDescricaoElemento& TRendPFItem::Descricao() const
{
    using T = TRendPFItem;
    // "mes" is declared with the same kind of entry as the amounts, unlike the dependant's month,
    // which gives it defaults of its own.
    static const TDescricaoElemento d{{
        Dinheiro("alugueis", &T::FAlugueis),
        Dinheiro("carneLeao", &T::FCarneLeao),
        Dinheiro("darfPago", &T::FDarfPago),
        Dinheiro("dependentes", &T::FDependentes),
        Dinheiro("exterior", &T::FExterior),
        Dinheiro("impostoPagoCompensarExterior", &T::FImpostoPgCompExt),
        Dinheiro("livroCaixa", &T::FLivroCaixa),
        Dinheiro("mes", &T::FMes),
        Dinheiro("outros", &T::FOutros),
        Dinheiro("pensao", &T::FPensao),
        Dinheiro("pessoaFisica", &T::FPessoaFisica),
        Dinheiro("previdencia", &T::FPrevidencia),
    }};
    return d;
}

void TRendPFItem::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // The base class reads the attributes; the element name is not one of them and has to be kept
    // separately.
    TMOSecao::CarregarDados(elemento, contexto);
    FNomeLido = elemento.name();
}

const char* TRendPFItem::NomeElemento() const
{
    // The month value wins over the name read, so an entry moved to another month is written under
    // the new one.
    if (const char* mes = NomeMesDeclaracao(IndiceMesDeclaracao(FMes)))
        return mes;
    return FNomeLido.isEmpty() ? "item" : FNomeLido.constData();
}
