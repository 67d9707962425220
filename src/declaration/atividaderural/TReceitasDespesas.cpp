// Rural revenue and expenses in Brazil.

#include "TReceitasDespesas.h"

#include <declaration/TEscritorXml.h>

TReceitasDespesas::TReceitasDespesas()
{
    LimparDados();
}

const TDescricaoElemento& TReceitasDespesas::Descricao() const
{
    using T = TReceitasDespesas;
    static const TDescricaoElemento d{{
        Dinheiro("totalDespesas", &T::FTotalDespesas),
        Dinheiro("totalReceita", &T::FTotalReceita),
    }};
    return d;
}

void TReceitasDespesas::EscreverXml(TEscritorXml& saida, const char* nome) const
{
    saida.Abrir(nome);
    EscreverAtributos(saida);
    saida.FecharAbertura();
    EscreverFilhosExtras(saida, -1);
    for (int i = 0; i < Count(); ++i) {
        const TRecDesp& m = Items(i);
        // A month added without a name is written as the tax program names items.
        const QByteArray nomeMes = m.FMes.isEmpty() ? QByteArray("item") : m.FMes.toUtf8();
        m.EscreverXml(saida, nomeMes.constData());
    }
    saida.Fechar(nome);
}

QString TReceitasDespesas::RetornarXml() const
{
    return TMOBase::RetornarXml("receitasDespesas");
}
