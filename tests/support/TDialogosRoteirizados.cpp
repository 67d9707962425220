#include "TDialogosRoteirizados.h"

#include <QStringList>

namespace {
TDialogosRoteirizados* g_padrao = nullptr;
}

RespostaDialogo TDialogosRoteirizados::Mostrar(const PedidoDialogo& pedido)
{
    FPedidos.append(pedido);
    return FRespostas.isEmpty() ? pedido.padrao : FRespostas.dequeue();
}

QString TDialogosRoteirizados::EscolherPasta(const QString& titulo, const QString&)
{
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.titulo = titulo;
    FPedidos.append(p);
    return FCaminhos.isEmpty() ? QString() : FCaminhos.dequeue();
}

QString TDialogosRoteirizados::EscolherArquivo(const QString& titulo, const QString& inicial,
                                               const QString&, bool)
{
    return EscolherPasta(titulo, inicial);
}

QStringList TDialogosRoteirizados::Textos() const
{
    QStringList r;
    for (const auto& p : FPedidos)
        r << p.texto;
    return r;
}

void TDialogosRoteirizados::Limpar()
{
    FPedidos.clear();
    FRespostas.clear();
    FCaminhos.clear();
}

TDialogosRoteirizados& TDialogosRoteirizados::Padrao()
{
    static TDialogosRoteirizados reserva;
    return g_padrao ? *g_padrao : reserva;
}

void TDialogosRoteirizados::DefinirPadrao(TDialogosRoteirizados* d) { g_padrao = d; }
