// The rural activity abroad.

#include "TExterior.h"

#include <cstring>

// Gathers the five parts of the activity abroad under the element "exterior", with revenue and
// assessment in their own kinds for abroad.
TExterior::TExterior()
{
    LimparDados();
}

const TDescricaoElemento& TExterior::Descricao() const
{
    static const TDescricaoElemento d{{},
                                      {"identificacaoImovel", "receitasDespesas",
                                       "apuracaoResultado", "movimentacaoRebanho", "dividas"}};
    return d;
}

TMOBase* TExterior::SubElemento(int indice)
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

bool TExterior::FilhoLidoPorOutro(const char* nome) const
{
    // TAtividadeRural walks this block's children after loading it and appends each "bens" to its
    // own list.
    return std::strcmp(nome, "bens") == 0;   // the rural activity reads the assets
}

QString TExterior::RetornarXml() const
{
    return TMOBase::RetornarXml("exterior");
}
