// One paying source of the pension table of exempt income.

#include "TPensaoQAItem.h"

TPensaoQAItem::TPensaoQAItem()
{
    LimparDados();
}

const TDescricaoElemento& TPensaoQAItem::Descricao() const
{
    using T = TPensaoQAItem;
    static const TDescricaoElemento d{{
        // First, out of alphabetical order, as the tax program writes it.
        Dinheiro("valorPrevidenciaOficial", &T::FValorPrevidenciaOficial),
        Texto("cpfBeneficiario", &T::FCpfBeneficiario),
        Texto("niEmpresa", &T::FNiEmpresa),
        Texto("nomeFonte", &T::FNomeFonte),
        Texto("tipoBeneficiario", &T::FTipo),
        Dinheiro("valor", &T::FValor),
        Dinheiro("valor13Salario", &T::FValor13Salario),
        Dinheiro("valorIRRF", &T::FValorIRRF),
        Dinheiro("valorIRRF13Salario", &T::FValorIRRF13Salario),
        Dinheiro("valorTotal", &T::FValorTotal),
    }};
    return d;
}
