#pragma once
// The dependants' investment-fund statements ("fundosInvestimentosDependente"): one entry per
// dependant, in file order, with the totals over all of them.

#include "TFundoInvDep.h"
#include <declaration/TColecao.h>

class TFundoInvestimentoDependente final
    : public TColecao<TFundoInvestimentoDependente, TFundoInvDep>
{
public:
    TFundoInvestimentoDependente();
    const TDescricaoElemento& Descricao() const override;

    // Totals and net gain to "0,00", entries removed.
    void LimparDados() override;
    // Appends the entries read; the net gain becomes the sum of theirs (never below "0,00").
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
    // The element's text ("fundosInvestimentosDependente").
    QString RetornarXml() const;

    // The four totals as running sums of the entries' totals (each stored as money text after
    // every entry); the net gain becomes the tax base less the tax paid and withheld.
    void CalculaTotais();

    TFundoInvDep& GetItem(int indice) { return Items(indice); }
    const TFundoInvDep& GetItem(int indice) const { return Items(indice); }

    MO_TEXTO(TotalImpostoPago)
    MO_TEXTO(TotalImpostoRetidoFonteLei11033)
    MO_TEXTO(TotalBaseCalculo)
    MO_TEXTO(TotalImpostoDevido)
    // The dependants' net gain on real-estate-fund operations; not carried by the file.
    MO_TEXTO(GanhoLiqOpFndInvImob)
};
