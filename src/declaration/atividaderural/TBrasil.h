#pragma once
// The rural activity in Brazil ("brasil"): properties, revenue and expenses, result assessment,
// herd movement and debts.

#include "TApuracaoResultado.h"
#include "TARDividas.h"
#include "TImoveis.h"
#include <declaration/TMOBase.h>
#include "TMovimentacaoRebanho.h"
#include "TReceitasDespesas.h"

class TBrasil final : public TMOSecao<TBrasil>
{
public:
    TBrasil();
    const TDescricaoElemento& Descricao() const override;

    // Reads the block's parts; rural assets found inside it ("bens") are left to the rural
    // activity, which keeps them in its one asset list.
    // The element's text ("brasil").
    QString RetornarXml() const;

    TImoveis FImoveis{false};
    TReceitasDespesas FReceitasDespesas;
    TApuracaoResultado FApuracao;
    TMovimentacaoRebanho FMovimentacaoRebanho;
    TARDividas FDividas;

    TImoveis& Imoveis() { return FImoveis; }
    const TImoveis& Imoveis() const { return FImoveis; }
    TReceitasDespesas& ReceitasDespesas() { return FReceitasDespesas; }
    const TReceitasDespesas& ReceitasDespesas() const { return FReceitasDespesas; }
    TApuracaoResultado& Apuracao() { return FApuracao; }
    const TApuracaoResultado& Apuracao() const { return FApuracao; }
    TMovimentacaoRebanho& MovimentacaoRebanho() { return FMovimentacaoRebanho; }
    const TMovimentacaoRebanho& MovimentacaoRebanho() const { return FMovimentacaoRebanho; }
    TARDividas& Dividas() { return FDividas; }
    const TARDividas& Dividas() const { return FDividas; }

protected:
    TMOBase* SubElemento(int indice) override;
    bool FilhoLidoPorOutro(const char* nome) const override;
};
