// The declaration of departure from the country.

#include "TSaida.h"

namespace {
constexpr const char* CPF_VAZIO = " . . - ";
constexpr const char* DATA_VAZIA = " / / ";
}   // namespace

TSaida::TSaida()
{
    LimparDados();
}

// Cleared, the CPF and the dates hold the tax program's blank masks. An attribute missing from
// the file takes its cleared value and the load goes on.
const TDescricaoElemento& TSaida::Descricao() const
{
    using T = TSaida;
    static const TDescricaoElemento d{{
        Campo("cpfProcurador", &T::FCpfProcurador, CPF_VAZIO, CPF_VAZIO),
        Campo("dtCondicaoNaoResidente", &T::FDtCondicaoNaoResidente, DATA_VAZIA, DATA_VAZIA),
        Campo("dtCondicaoResidente", &T::FDtCondicaoResidente, DATA_VAZIA, DATA_VAZIA),
        Texto("endProcurador", &T::FEndProcurador),
        Texto("nomeProcurador", &T::FNomeProcurador),
    }};
    return d;
}
