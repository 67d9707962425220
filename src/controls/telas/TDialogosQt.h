#pragma once
// The dialog service of the running program: real message boxes and file/folder choosers.

#include <platform/ServicoDialogos.h>

#include <QPointer>

#include <functional>

class QWidget;

class TDialogosQt : public IServicoDialogos
{
public:
    // `pai` (optional) is the window the dialogs are centred on; without one, the active window.
    explicit TDialogosQt(QWidget* pai = nullptr);

    RespostaDialogo Mostrar(const PedidoDialogo& pedido) override;
    QString EscolherPasta(const QString& titulo, const QString& inicial) override;
    QString EscolherArquivo(const QString& titulo, const QString& inicial, const QString& filtro,
                            bool paraSalvar) override;
    QStringList EscolherArquivos(const QString& titulo, const QString& inicial,
                                 const QString& filtro) override;
    QString EscolherCor(const QString& inicial, const QString& titulo) override;
    int ExibirJanela(QDialog* janela) override;
    bool AbrirEndereco(const QUrl& endereco) override;
    bool AbrirArquivo(const QString& caminho) override;

    // What hands a file to the program the system associates with it (tests); the desktop's own
    // by default.
    void DefinirAbridor(std::function<bool(const QUrl&)> abridor)
    {
        FAbridor = std::move(abridor);
    }

    // The caption of an answer's button ("Sim", "Não", "OK", "Cancelar", ...).
    static QString TextoDoBotao(RespostaDialogo resposta);

private:
    QWidget* Pai() const;
    RespostaDialogo MostrarAqui(const PedidoDialogo& pedido);

    QPointer<QWidget> FPai;
    std::function<bool(const QUrl&)> FAbridor;
};
