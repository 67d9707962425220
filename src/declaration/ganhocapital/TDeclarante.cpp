// One person for whom the capital-gains statement is made (an item of "declarantes").

#include "TDeclarante.h"

// Keeps one person's identification, stay dates and tax amounts as texts, cleared on construction
// and bound to XML attributes by the table in Descricao.
TDeclarante::TDeclarante()
{
    LimparDados();
}

const TDescricaoElemento& TDeclarante::Descricao() const
{
    using S = TDeclarante;
    // A new field needs both its MO_TEXTO line in the header and an entry here; without the entry
    // no attribute is tied to it. Names stand in byte order, so insert accordingly.
    static const TDescricaoElemento d{
        {
            Texto("cpf", &S::Fcpf),
            Texto("dataFimPermanencia", &S::FdataFimPermanencia),
            Texto("dataInicioPermanencia", &S::FdataInicioPermanencia),
            Texto("nome", &S::Fnome),
            Texto("paisDeclarante", &S::FpaisDeclarante),
            Dinheiro("valorExclusivo", &S::FvalorExclusivo),
            Dinheiro("valorImpostoDevido", &S::FvalorImpostoDevido),
            Campo("valorImpostoDiferidoAnosPosteriores", &S::FvalorImpostoDiferidoAnosPosteriores,
                  "0,00", "0,00"),
            Dinheiro("valorImpostoPago", &S::FvalorImpostoPago),
            Dinheiro("valorPequeno", &S::FvalorPequeno),
            Dinheiro("valorReducao", &S::FvalorReducao),
            Dinheiro("valorUnicoImovel", &S::FvalorUnicoImovel),
        },
        {},
    };
    return d;
}
