// The herd movement of a country block.

#include "TMovimentacaoRebanho.h"

#include <declaration/TEscritorXml.h>

TMovimentacaoRebanho::TMovimentacaoRebanho()
{
    LimparDados();
}

const TDescricaoElemento& TMovimentacaoRebanho::Descricao() const
{
    static const TDescricaoElemento d;
    return d;
}

void TMovimentacaoRebanho::EscreverXml(TEscritorXml& saida, const char* nome) const
{
    saida.Abrir(nome);
    EscreverAtributos(saida);
    saida.FecharAbertura();
    EscreverFilhosExtras(saida, -1);
    for (int i = 0; i < Count(); ++i) {
        const TRebanho& r = Items(i);
        // A kind added without a name is written as the tax program names items.
        const QByteArray tipo = r.FTipo.isEmpty() ? QByteArray("item") : r.FTipo.toUtf8();
        r.EscreverXml(saida, tipo.constData());
    }
    saida.Fechar(nome);
}

QString TMovimentacaoRebanho::RetornarXml() const
{
    return TMOBase::RetornarXml("movimentacaoRebanho");
}
