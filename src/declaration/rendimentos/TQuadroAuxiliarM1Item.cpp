// One paying source of an exempt-income detail table.

#include "TQuadroAuxiliarM1Item.h"

#include "TQuadroAuxiliarM1.h"

TQuadroAuxiliarM1Item::TQuadroAuxiliarM1Item(int quadro) : FQuadro(quadro)
{
    LimparDados();
}

const TDescricaoElemento& TQuadroAuxiliarM1Item::Descricao() const
{
    using T = TQuadroAuxiliarM1Item;
    // Sources with a company (most tables).
    static const TDescricaoElemento fonte{{
        Texto("cnpjEmpresa", &T::FCnpjEmpresa),
        Texto("cpfBeneficiario", &T::FCpfBeneficiario),
        Texto("nomeFonte", &T::FNomeFonte),
        Texto("tipoBeneficiario", &T::FTipo),
        Dinheiro("valor", &T::FValor),
    }};
    // Other exempt income: the same with the description of the income.
    static const TDescricaoElemento outros{{
        Texto("cnpjEmpresa", &T::FCnpjEmpresa),
        Texto("cpfBeneficiario", &T::FCpfBeneficiario),
        Texto("descricaoRendimento", &T::FDescricaoRendimento),
        Texto("nomeFonte", &T::FNomeFonte),
        Texto("tipoBeneficiario", &T::FTipo),
        Dinheiro("valor", &T::FValor),
    }};
    // Donations and inheritances: the donor or estate instead of the company.
    static const TDescricaoElemento transferencia{{
        Texto("cpfBeneficiario", &T::FCpfBeneficiario),
        Texto("niDoadorEspolio", &T::FNiDoadorEspolio),
        Texto("nomeDoadorEspolio", &T::FNomeFonte),
        Texto("tipoBeneficiario", &T::FTipo),
        Dinheiro("valor", &T::FValor),
    }};
    // Only whose income and how much.
    static const TDescricaoElemento beneficiario{{
        Texto("cpfBeneficiario", &T::FCpfBeneficiario),
        Texto("tipoBeneficiario", &T::FTipo),
        Dinheiro("valor", &T::FValor),
    }};
    if (FQuadro == TQuadroAuxiliarM1::Outros)
        return outros;
    if (FQuadro == TQuadroAuxiliarM1::Transferencias)
        return transferencia;
    if (FQuadro >= TQuadroAuxiliarM1::MeacaoDissolucao)
        return beneficiario;
    return fonte;
}
