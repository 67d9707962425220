#pragma once
// The rural activity abroad ("exterior"): properties, revenue and expenses per country, result
// assessment, herd movement and debts.

#include "TApuracaoResultadoExt.h"
#include "TARDividas.h"
#include "TImoveis.h"
#include <declaration/TMOBase.h>
#include "TMovimentacaoRebanho.h"
#include "TReceitasDespesasExt.h"

class TExterior final : public TMOSecao<TExterior>
{
public:
    TExterior();
    const TDescricaoElemento& Descricao() const override;

    // Reads the block's parts; rural assets found inside it ("bens") are left to the rural
    // activity, which keeps them in its one asset list.
    // The element's text ("exterior").
    QString RetornarXml() const;

    TImoveis FImoveis{true};
    TReceitasDespesasExt FReceitasDespesas;
    TApuracaoResultadoExt FApuracao;
    TMovimentacaoRebanho FMovimentacaoRebanho;
    TARDividas FDividas;

    TImoveis& Imoveis() { return FImoveis; }
    const TImoveis& Imoveis() const { return FImoveis; }
    TReceitasDespesasExt& ReceitasDespesas() { return FReceitasDespesas; }
    const TReceitasDespesasExt& ReceitasDespesas() const { return FReceitasDespesas; }
    TApuracaoResultadoExt& Apuracao() { return FApuracao; }
    const TApuracaoResultadoExt& Apuracao() const { return FApuracao; }
    TMovimentacaoRebanho& MovimentacaoRebanho() { return FMovimentacaoRebanho; }
    const TMovimentacaoRebanho& MovimentacaoRebanho() const { return FMovimentacaoRebanho; }
    TARDividas& Dividas() { return FDividas; }
    const TARDividas& Dividas() const { return FDividas; }

protected:
    TMOBase* SubElemento(int indice) override;
    bool FilhoLidoPorOutro(const char* nome) const override;
};
