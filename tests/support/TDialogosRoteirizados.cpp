/*
 * Answers dialog requests at once from queues filled by the test, and logs what was asked. Answers
 * are used in the order they were scripted; an empty queue gives the request's default, an empty
 * result or 0, so a test never waits for a user. Logs and unused answers stay until Limpar, and
 * one shared pointer chooses the instance that Padrao returns.
 */
#include "TDialogosRoteirizados.h"

#include <QStringList>
#ifdef FISCOR_TESTE_GUI
#include <QDialog>
#endif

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
    // Files and folders share one log and one queue, so scripted paths are used up in call order
    // whichever chooser asks.
    return EscolherPasta(titulo, inicial);
}

QStringList TDialogosRoteirizados::EscolherArquivos(const QString& titulo, const QString&,
                                                    const QString&)
{
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.titulo = titulo;
    FPedidos.append(p);
    return FArquivos.isEmpty() ? QStringList() : FArquivos.dequeue();
}

QString TDialogosRoteirizados::EscolherCor(const QString& inicial, const QString& titulo)
{
    FPedidosCor.append(titulo + u'|' + inicial);
    return FCores.isEmpty() ? QString() : FCores.dequeue();
}

int TDialogosRoteirizados::ExibirJanela(QDialog* janela)
{
#ifdef FISCOR_TESTE_GUI
    FTitulosJanelas.append(janela ? janela->windowTitle() : QString());
#else
    // QDialog is an incomplete type here, so an empty title keeps one entry per window.
    FTitulosJanelas.append(QString());
#endif
    // The action leaves the queue before it runs, so a window it opens in turn takes the next one.
    return FJanelas.isEmpty() ? 0 : FJanelas.dequeue()(janela);
}

bool TDialogosRoteirizados::AbrirEndereco(const QUrl& endereco)
{
    // A refused address is not logged.
    if (!EnderecoWebPermitido(endereco))
        return false;
    FEnderecos.append(endereco);
    return true;
}

bool TDialogosRoteirizados::AbrirArquivo(const QString& caminho)
{
    FAbertos.append(caminho);
    return true;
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
    FCores.clear();
    FPedidosCor.clear();
    FArquivos.clear();
    FJanelas.clear();
    FTitulosJanelas.clear();
    FEnderecos.clear();
    FAbertos.clear();
}

TDialogosRoteirizados& TDialogosRoteirizados::Padrao()
{
    static TDialogosRoteirizados reserva;
    // The fallback instance keeps this valid before DefinirPadrao and after it is given null.
    return g_padrao ? *g_padrao : reserva;
}

void TDialogosRoteirizados::DefinirPadrao(TDialogosRoteirizados* d)
{
    g_padrao = d;
}
