// The rural activity in Brazil.

#include "TBrasil.h"

#include <cstring>

// Gathers the five parts of the activity in Brazil under the element "brasil", and leaves the
// assets inside it to TAtividadeRural.
TBrasil::TBrasil()
{
    LimparDados();
}

const TDescricaoElemento& TBrasil::Descricao() const
{
    static const TDescricaoElemento d{{},
                                      {"identificacaoImovel", "receitasDespesas",
                                       "apuracaoResultado", "movimentacaoRebanho", "dividas"}};
    return d;
}

TMOBase* TBrasil::SubElemento(int indice)
{
    // Same order as the names in Descricao: 0 is "identificacaoImovel", 4 is "dividas". Change
    // both together.
    switch (indice) {
    case 0: return &FImoveis;
    case 1: return &FReceitasDespesas;
    case 2: return &FApuracao;
    case 3: return &FMovimentacaoRebanho;
    case 4: return &FDividas;
    default: return nullptr;
    }
}

bool TBrasil::FilhoLidoPorOutro(const char* nome) const
{
    return std::strcmp(nome, "bens") == 0;   // the rural activity reads the assets
}

QString TBrasil::RetornarXml() const
{
    return TMOBase::RetornarXml("brasil");
}
