// One payment received from an individual in a month of the yearly account block.

#include "TContasAnoItem.h"

namespace {

// Blank CPF of an entry created here, and of an entry read without the CPF.
constexpr const char* CPF_VAZIO_CURTO = " . . - ";
constexpr const char* CPF_VAZIO = "   .   .   -  ";

}   // namespace

TContasAnoItem::TContasAnoItem()
{
    LimparDados();
}

const TDescricaoElemento& TContasAnoItem::Descricao() const
{
    using T = TContasAnoItem;
    static const TDescricaoElemento d{{
        Campo("cpfBeneficiarioServico", &T::FCpfBeneficiarioServico, CPF_VAZIO_CURTO, CPF_VAZIO),
        Campo("cpfContribuinte", &T::FCpfContribuinte, CPF_VAZIO_CURTO, CPF_VAZIO),
        Campo("cpfTitularPagamento", &T::FCpfTitularPagamento, CPF_VAZIO_CURTO, CPF_VAZIO),
        Texto("dataMesAno", &T::FDataMesAno),
        Campo("indBeneficiarioNaoPossuiCPF", &T::FIndBeneficiarioNaoPossuiCPF, "", "0"),
        Texto("indTitularEhBeneficiario", &T::FIndTitularEhBeneficiario),
        Texto("nomeMes", &T::FNomeMes),
        Dinheiro("valor", &T::FValor),
    }};
    return d;
}
