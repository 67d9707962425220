// The program-wide dialog service, its silent default and the message shortcuts.

#include "ServicoDialogos.h"

#include "TServicosPrograma.h"

#include <QUrl>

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
    // The services object keeps the service alive while it is installed.
    const std::shared_ptr<IServicoDialogos> s = ServicosPrograma().Obter<IServicoDialogos>();
    return s ? *s : g_silencioso;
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
