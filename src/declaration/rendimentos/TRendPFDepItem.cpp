// One month of a dependant's income from individuals and abroad.

#include "TRendPFDepItem.h"

#include "TContasAno.h"

// Maps one month of a dependant's income to its XML attributes and works out the element name it
// is written under. The name comes from the month value first and from the name read on loading
// second, so changing the month also renames the element.
TRendPFDepItem::TRendPFDepItem()
{
    LimparDados();
}

const TDescricaoElemento& TRendPFDepItem::Descricao() const
{
    using T = TRendPFDepItem;
    // "mes" has its own pair of defaults: "0" for a new entry, "0,00" when the attribute is
    // absent.
    static const TDescricaoElemento d{{
        Dinheiro("alugueis", &T::FAlugueis),
        Dinheiro("carneLeao", &T::FCarneLeao),
        Dinheiro("darfPago", &T::FDarfPago),
        Dinheiro("dependentes", &T::FDependentes),
        Dinheiro("exterior", &T::FExterior),
        Dinheiro("impostoPagoCompensarExterior", &T::FImpPagoExtComp),
        Dinheiro("livroCaixa", &T::FLivroCaixa),
        Campo("mes", &T::FMes, "0", "0,00"),   // a new month is January
        Dinheiro("outros", &T::FOutros),
        Dinheiro("pensao", &T::FPensao),
        Dinheiro("pessoaFisica", &T::FPessoaFisica),
        Dinheiro("previdencia", &T::FPrevidencia),
    }};
    return d;
}

void TRendPFDepItem::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    TMOSecao::CarregarDados(elemento, contexto);
    // Remembered for a month value that yields no name, so the element can keep the one it had.
    FNomeLido = elemento.name();
}

const char* TRendPFDepItem::NomeElemento() const
{
    if (const char* mes = NomeMesDeclaracao(IndiceMesDeclaracao(FMes)))
        return mes;
    // "item" serves an entry that was never loaded. Otherwise the pointer refers to this entry's
    // own text and is valid only while that stays unchanged.
    return FNomeLido.isEmpty() ? "item" : FNomeLido.constData();
}
