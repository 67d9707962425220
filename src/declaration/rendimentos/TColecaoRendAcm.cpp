// Incomes received cumulatively by the holder or by the dependants.

#include "TColecaoRendAcm.h"

#include <common/Conversoes.h>
#include <common/Valor.h>

namespace {

// Holds a list of cumulative incomes and splits their totals by the taxation option of each item.
// The FTitular flag, fixed at construction, selects the attribute table in Descricao and is handed
// to each item that Add creates. CalcularTotais works from the items' stored money texts and
// overwrites the totals, so it has to be called again after items change.
constexpr const char* TIPO_ITENS = "serpro.ppgd.irpf.rendacm.RendAcmTitular";

// Shared by both tables in Descricao, so the names and order of the totals cannot differ between
// holder and dependants.
template <class T>
std::vector<TAtributo> Totais()
{
    return {
        Dinheiro("totaisContribuicaoPrevOficial", &T::FTotaisContribuicaoPrevOficial),
        Dinheiro("totaisContribuicaoPrevOficialAjuste", &T::FTotaisContribuicaoPrevOficialAjuste),
        Dinheiro("totaisContribuicaoPrevOficialExclusiva",
                 &T::FTotaisContribuicaoPrevOficialExclusiva),
        Dinheiro("totaisImpostoDevidoRRA", &T::FTotaisImpostoDevidoRRA),
        Dinheiro("totaisImpostoRetidoFonte", &T::FTotaisImpostoRetidoFonte),
        Dinheiro("totaisImpostoRetidoFonteAjuste", &T::FTotaisImpostoRetidoFonteAjuste),
        Dinheiro("totaisImpostoRetidoFonteExclusiva", &T::FTotaisImpostoRetidoFonteExclusiva),
        Dinheiro("totaisPensaoAlimenticia", &T::FTotaisPensaoAlimenticia),
        Dinheiro("totaisPensaoAlimenticiaAjuste", &T::FTotaisPensaoAlimenticiaAjuste),
        Dinheiro("totaisPensaoAlimenticiaExclusiva", &T::FTotaisPensaoAlimenticiaExclusiva),
        Dinheiro("totaisRendRecebidos", &T::FTotaisRendRecebidos),
        Dinheiro("totaisRendRecebidosAjuste", &T::FTotaisRendRecebidosAjuste),
        Dinheiro("totaisRendRecebidosExclusiva", &T::FTotaisRendRecebidosExclusiva),
    };
}

std::vector<TAtributo> ComTipo(TAtributo tipo, std::vector<TAtributo> totais)
{
    // The type goes in front so that it comes before the totals in the finished table.
    totais.insert(totais.begin(), std::move(tipo));
    return totais;
}

}   // namespace

// FTitular is set before the body runs because Descricao() reads it to choose the table, and
// LimparDados must work on the right one.
TColecaoRendAcm::TColecaoRendAcm(bool v_bTitular) : FTitular(v_bTitular)
{
    LimparDados();
}

const TDescricaoElemento& TColecaoRendAcm::Descricao() const
{
    using T = TColecaoRendAcm;
    static const TDescricaoElemento titular{ComTipo(Fixo("tipoItens", TIPO_ITENS), Totais<T>())};
    // Unlike the holder's fixed type, this one lives in FTipoItens; TIPO_ITENS is given twice, as
    // the value when cleared and as the value when absent from the file.
    static const TDescricaoElemento dependentes{
        ComTipo(Campo("tipoItens", &T::FTipoItens, TIPO_ITENS, TIPO_ITENS), Totais<T>())};
    return FTitular ? titular : dependentes;
}

TRendAcmItem& TColecaoRendAcm::Add()
{
    // The base name is needed, since a plain Add() would call this method again without end.
    // NovoItemBase also comes through here, so items created that way get the flag too.
    TRendAcmItem& item = TColecao::Add();
    item.DefinirTitular(FTitular);
    return item;
}

void TColecaoRendAcm::CalcularTotais()
{
    Valor irrf, rend, contrib, devido, pensao;
    Valor irrfAj, rendAj, contribAj, pensaoAj;
    Valor irrfEx, rendEx, contribEx, pensaoEx;
    for (int i = 0; i < Count(); ++i) {
        const TRendAcmItem& it = Items(i);
        const Valor vIrrf = ConverteString(it.FImpostoRetidoFonte);
        const Valor vRend = ConverteString(it.FRendRecebidos);
        const Valor vContrib = ConverteString(it.FContribuicaoPrevOficial);
        const Valor vPensao = ConverteString(it.FPensaoAlimenticia);
        irrf += vIrrf;
        rend += vRend;
        contrib += vContrib;
        devido += ConverteString(it.FImpostoDevidoRRA);
        pensao += vPensao;
        // An item lands in exactly one group: 1.000,00 with the annual adjustment and 500,00
        // without give 1.500,00 in the general total, 1.000,00 in Ajuste and 500,00 in Exclusiva.
        if (it.AjusteAnual()) {
            irrfAj += vIrrf;
            rendAj += vRend;
            contribAj += vContrib;
            pensaoAj += vPensao;
        } else {
            irrfEx += vIrrf;
            rendEx += vRend;
            contribEx += vContrib;
            pensaoEx += vPensao;
        }
    }
    // The sums are truncated once, here at the end, not item by item.
    FTotaisImpostoRetidoFonte = ConverteValor(irrf, Arredonda::Truncar);
    FTotaisRendRecebidos = ConverteValor(rend, Arredonda::Truncar);
    FTotaisContribuicaoPrevOficial = ConverteValor(contrib, Arredonda::Truncar);
    FTotaisImpostoDevidoRRA = ConverteValor(devido, Arredonda::Truncar);
    FTotaisPensaoAlimenticia = ConverteValor(pensao, Arredonda::Truncar);
    FTotaisImpostoRetidoFonteAjuste = ConverteValor(irrfAj, Arredonda::Truncar);
    FTotaisRendRecebidosAjuste = ConverteValor(rendAj, Arredonda::Truncar);
    FTotaisContribuicaoPrevOficialAjuste = ConverteValor(contribAj, Arredonda::Truncar);
    FTotaisPensaoAlimenticiaAjuste = ConverteValor(pensaoAj, Arredonda::Truncar);
    FTotaisImpostoRetidoFonteExclusiva = ConverteValor(irrfEx, Arredonda::Truncar);
    FTotaisRendRecebidosExclusiva = ConverteValor(rendEx, Arredonda::Truncar);
    FTotaisContribuicaoPrevOficialExclusiva = ConverteValor(contribEx, Arredonda::Truncar);
    FTotaisPensaoAlimenticiaExclusiva = ConverteValor(pensaoEx, Arredonda::Truncar);
}

TRendAcmItem* TColecaoRendAcm::getRendAcmItem(const QString& v_sCnpj)
{
    for (int i = 0; i < Count(); ++i) {
        // Plain text comparison: a number with punctuation does not match the same digits without
        // it, and an empty text finds an item whose payer number is empty.
        if (Items(i).FNiFontePagadora == v_sCnpj)
            return &Items(i);
    }
    return nullptr;
}
