#pragma once
// A dialog service for tests: records every request and answers from a script, never blocking.

#include <platform/ServicoDialogos.h>

#include <QList>
#include <QQueue>
#include <QString>

class TDialogosRoteirizados : public IServicoDialogos
{
public:
    RespostaDialogo Mostrar(const PedidoDialogo& pedido) override;
    QString EscolherPasta(const QString& titulo, const QString& inicial) override;
    QString EscolherArquivo(const QString& titulo, const QString& inicial, const QString& filtro,
                            bool paraSalvar) override;

    // Answers given in order; when the script is empty the request's default is answered.
    void Responder(RespostaDialogo resposta) { FRespostas.enqueue(resposta); }
    void ResponderCaminho(const QString& caminho) { FCaminhos.enqueue(caminho); }

    const QList<PedidoDialogo>& Pedidos() const { return FPedidos; }
    QStringList Textos() const;
    void Limpar();

    // The service installed by the test main (each test may Limpar() it in SetUp).
    static TDialogosRoteirizados& Padrao();
    static void DefinirPadrao(TDialogosRoteirizados* d);

private:
    QList<PedidoDialogo> FPedidos;
    QQueue<RespostaDialogo> FRespostas;
    QQueue<QString> FCaminhos;
};
