#pragma once
// A dialog service for tests: records every request and answers from a script, never blocking.

#include <platform/ServicoDialogos.h>

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class TDialogosRoteirizados : public IServicoDialogos
{
public:
    RespostaDialogo Mostrar(const PedidoDialogo& pedido) override;
    QString EscolherPasta(const QString& titulo, const QString& inicial) override;
    QString EscolherArquivo(const QString& titulo, const QString& inicial, const QString& filtro,
                            bool paraSalvar) override;
    // Records the request and answers with the next scripted list of files (none: cancelled).
    QStringList EscolherArquivos(const QString& titulo, const QString& inicial,
                                 const QString& filtro) override;
    // Records the request (title and initial colour) and answers with the next scripted colour
    // ("#rrggbb"; none: cancelled).
    QString EscolherCor(const QString& inicial, const QString& titulo) override;
    // Records the window's title and answers with the next scripted action (which may drive the
    // window and gives its result); without one the window is not shown and the result is 0.
    int ExibirJanela(QDialog* janela) override;
    // Records the addresses that would be opened (http/https only) and opens nothing.
    bool AbrirEndereco(const QUrl& endereco) override;
    // Records the file and answers true, opening nothing.
    bool AbrirArquivo(const QString& caminho) override;

    // Answers given in order; when the script is empty the request's default is answered.
    void Responder(RespostaDialogo resposta) { FRespostas.enqueue(resposta); }
    void ResponderCaminho(const QString& caminho) { FCaminhos.enqueue(caminho); }
    void ResponderArquivos(const QStringList& arquivos) { FArquivos.enqueue(arquivos); }
    void ResponderCor(const QString& cor) { FCores.enqueue(cor); }
    void ResponderJanela(std::function<int(QDialog*)> acao) { FJanelas.enqueue(std::move(acao)); }

    const QList<PedidoDialogo>& Pedidos() const { return FPedidos; }
    QStringList Textos() const;
    // The colour choosers opened: "<title>|<initial colour>" each.
    const QStringList& PedidosCor() const { return FPedidosCor; }
    const QStringList& TitulosJanelas() const { return FTitulosJanelas; }
    const QList<QUrl>& Enderecos() const { return FEnderecos; }
    // The files asked to be opened, in order.
    const QStringList& Abertos() const { return FAbertos; }
    void Limpar();

    // The service installed by the test main (each test may Limpar() it in SetUp).
    static TDialogosRoteirizados& Padrao();
    static void DefinirPadrao(TDialogosRoteirizados* d);

private:
    QList<PedidoDialogo> FPedidos;
    QQueue<RespostaDialogo> FRespostas;
    QQueue<QString> FCaminhos;
    QQueue<QString> FCores;
    QStringList FPedidosCor;
    QQueue<std::function<int(QDialog*)>> FJanelas;
    QStringList FTitulosJanelas;
    QQueue<QStringList> FArquivos;
    QList<QUrl> FEnderecos;
    QStringList FAbertos;
};
