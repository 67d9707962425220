// TContribuinte: what the registry refresh reads from the tax program's index.

#include "TContribuinte.h"

#include <common/ModeloAno.h>

#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>

int TContribuinte::getTipoDeclaracao(const QString& cpf, const TIndiceDeclaracoes* indice)
{
    std::optional<TIndiceDeclaracoes> lido;
    if (!indice) {
        const int ano = ConsultarVersaoPreparacao() ? ATUAL_ANOBASE().toInt()
                                                    : ATUAL_EXERCICIO().toInt();
        auto r = TIndiceDeclaracoes::Ler(DIR_IRPF(ano));
        if (!r)
            return 0;
        lido = std::move(r.Valor());
        indice = &*lido;
    }
    const TEntradaIndice* e = indice->Procurar(cpf);
    return e && e->Retificadora() ? 1 : 0;
}
