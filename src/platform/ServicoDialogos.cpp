// The program-wide dialog service, its silent default and the message shortcuts.

#include "ServicoDialogos.h"

#include <QUrl>

#include <atomic>

namespace {

// Answers every request with its default and shows nothing: business code run without a user
// interface (command-line tools, background work) never blocks on a question.
class TDialogosSilenciosos final : public IServicoDialogos
{
public:
    RespostaDialogo Mostrar(const PedidoDialogo& pedido) override { return pedido.padrao; }
    QString EscolherPasta(const QString&, const QString&) override { return {}; }
    QString EscolherArquivo(const QString&, const QString&, const QString&, bool) override
    {
        return {};
    }
    int ExibirJanela(QDialog*) override { return 0; }
    bool AbrirEndereco(const QUrl&) override { return false; }
    bool AbrirArquivo(const QString&) override { return false; }
};

TDialogosSilenciosos g_silencioso;
std::atomic<IServicoDialogos*> g_servico{nullptr};

RespostaDialogo Mensagem(TipoDialogo tipo, const QString& texto, const QString& titulo)
{
    PedidoDialogo p;
    p.tipo = tipo;
    p.titulo = titulo;
    p.texto = texto;
    p.botoes = {RespostaDialogo::Ok};
    p.padrao = RespostaDialogo::Ok;
    return Dialogos().Mostrar(p);
}

}   // namespace

bool EnderecoWebPermitido(const QUrl& endereco)
{
    const QString esquema = endereco.scheme().toLower();
    return endereco.isValid() && (esquema == u"http" || esquema == u"https")
           && !endereco.host().isEmpty();
}

IServicoDialogos& Dialogos()
{
    IServicoDialogos* s = g_servico.load(std::memory_order_acquire);
    return s ? *s : g_silencioso;
}

void DefinirServicoDialogos(IServicoDialogos* servico)
{
    g_servico.store(servico, std::memory_order_release);
}

void MostrarInformacao(const QString& texto, const QString& titulo)
{
    Mensagem(TipoDialogo::Informacao, texto, titulo);
}

void MostrarAviso(const QString& texto, const QString& titulo)
{
    Mensagem(TipoDialogo::Aviso, texto, titulo);
}

void MostrarErro(const QString& texto, const QString& titulo)
{
    Mensagem(TipoDialogo::Erro, texto, titulo);
}

bool PerguntarSimNao(const QString& texto, const QString& titulo, bool padrao)
{
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.titulo = titulo;
    p.texto = texto;
    p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
    p.padrao = padrao ? RespostaDialogo::Sim : RespostaDialogo::Nao;
    return Dialogos().Mostrar(p) == RespostaDialogo::Sim;
}
