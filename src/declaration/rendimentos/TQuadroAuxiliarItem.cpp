// One paying source of an exclusive-taxation detail table.

#include "TQuadroAuxiliarItem.h"

#include "TQuadroAuxiliar.h"

// Describes one source with one of two attribute sets, chosen by the kind of table the item
// belongs to. The sets differ only in the description of the income.
TQuadroAuxiliarItem::TQuadroAuxiliarItem(int quadro) : FQuadro(quadro)
{
    LimparDados();
}

const TDescricaoElemento& TQuadroAuxiliarItem::Descricao() const
{
    using T = TQuadroAuxiliarItem;
    static const TDescricaoElemento fonte{{
        Texto("cnpjEmpresa", &T::FCnpjEmpresa),
        Texto("cpfBeneficiario", &T::FCpfBeneficiario),
        Texto("nomeFonte", &T::FNomeFonte),
        Texto("tipoBeneficiario", &T::FTipo),
        Dinheiro("valor", &T::FValor),
    }};
    static const TDescricaoElemento outros{{
        Texto("cnpjEmpresa", &T::FCnpjEmpresa),
        Texto("cpfBeneficiario", &T::FCpfBeneficiario),
        Texto("descricaoRendimento", &T::FDescricaoRendimento),
        Texto("nomeFonte", &T::FNomeFonte),
        Texto("tipoBeneficiario", &T::FTipo),
        Dinheiro("valor", &T::FValor),
    }};
    // Chosen on each call, so DefinirQuadro takes effect at once. Any kind other than Outros gets
    // the set without the description.
    return FQuadro == TQuadroAuxiliar::Outros ? outros : fonte;
}
