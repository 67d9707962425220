#pragma once
// What the rural activity in Brazil and abroad share: properties, revenue and expenses, result
// assessment, herd movement and debts, under the block's own element name; the revenue and the
// assessment differ in kind (abroad they are per country).
//
// TSelf provides `static constexpr const char* ELEMENTO` and `static constexpr bool EXTERIOR`.

#include "TARDividas.h"
#include "TImoveis.h"
#include "TMovimentacaoRebanho.h"
#include <declaration/TMOBase.h>

#include <cstring>

template <class TSelf, class TReceitas, class TApuracao>
class TBlocoAtividadeRural : public TMOSecao<TSelf>
{
public:
    TBlocoAtividadeRural() { this->LimparDados(); }

    const TDescricaoElemento& Descricao() const final
    {
        static const TDescricaoElemento d{{},
                                          {"identificacaoImovel", "receitasDespesas",
                                           "apuracaoResultado", "movimentacaoRebanho", "dividas"}};
        return d;
    }

    // The element's text.
    QString RetornarXml() const { return TMOBase::RetornarXml(TSelf::ELEMENTO); }

    TImoveis FImoveis{TSelf::EXTERIOR};
    TReceitas FReceitasDespesas;
    TApuracao FApuracao;
    TMovimentacaoRebanho FMovimentacaoRebanho;
    TARDividas FDividas;

    TImoveis& Imoveis() { return FImoveis; }
    const TImoveis& Imoveis() const { return FImoveis; }
    TReceitas& ReceitasDespesas() { return FReceitasDespesas; }
    const TReceitas& ReceitasDespesas() const { return FReceitasDespesas; }
    TApuracao& Apuracao() { return FApuracao; }
    const TApuracao& Apuracao() const { return FApuracao; }
    TMovimentacaoRebanho& MovimentacaoRebanho() { return FMovimentacaoRebanho; }
    const TMovimentacaoRebanho& MovimentacaoRebanho() const { return FMovimentacaoRebanho; }
    TARDividas& Dividas() { return FDividas; }
    const TARDividas& Dividas() const { return FDividas; }

protected:
    TMOBase* SubElemento(int indice) override
    {
        switch (indice) {
        case 0: return &FImoveis;
        case 1: return &FReceitasDespesas;
        case 2: return &FApuracao;
        case 3: return &FMovimentacaoRebanho;
        case 4: return &FDividas;
        default: return nullptr;
        }
    }
    // Rural assets found inside the block ("bens") are left to the rural activity, which keeps
    // them in its one asset list.
    bool FilhoLidoPorOutro(const char* nome) const override
    {
        return std::strcmp(nome, "bens") == 0;
    }
};
