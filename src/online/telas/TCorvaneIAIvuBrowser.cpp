// The assistant's page host.

#include "TCorvaneIAIvuBrowser.h"

#include "../ConfiguracoesOnline.h"
#include "../ConteudoAssistente.h"
#include "ImagensAssistente.h"

#include <platform/ServicoDialogos.h>

#include <QTimer>
#include <QVBoxLayout>

// Hosts the assistant's chat page in an embedded browser that is made on the first Open and kept
// for later ones. Open settles whether the local or the hosted page is used and leaves that in
// FLocal and FHospedada, which AntesNavegar reads to judge a navigation. Scripts therefore need an
// earlier Open, and a clicked picture reaches the screen only through the function given to
// SetOnImageClick.
TCorvaneIAIvuBrowser::TCorvaneIAIvuBrowser(QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
}

TCorvaneIAIvuBrowser::~TCorvaneIAIvuBrowser() = default;

ResultadoSimples TCorvaneIAIvuBrowser::Open()
{
    if (!FNavegador) {
        FNavegador = CriarNavegadorEmbutido(this);
        if (!FNavegador)
            return ResultadoSimples::Falha(MensagemNavegadorIndisponivel());
        layout()->addWidget(FNavegador->Visao());
        FNavegador->DefinirAntesNavegar([this](const QUrl& u) { return AntesNavegar(u); });
    }
    const TConfiguracaoAssistente c = LerConfiguracaoAssistente();
    // FLocal and FHospedada are set before the load starts, because the check in AntesNavegar
    // already depends on them for the first page.
    FLocal = GarantirPaginaLocalAssistente();
    FHospedada = PaginaHospedadaAssistente(c.PaginaIA);
    if (FLocal) {
        FNavegador->DefinirPastaArquivos(PastaComplementos());
        FNavegador->DefinirURL(QUrl::fromLocalFile(PaginaLocalAssistente()).toString());
    } else {
        // Only the hosted page needs a configured service address; the local one opens without it.
        if (BaseServico(c.PaginaIA).isEmpty())
            return ResultadoSimples::Falha(MensagemOnlineNaoConfigurado());
        FNavegador->DefinirURL(FHospedada.toString(QUrl::FullyEncoded));
    }
    if (!FNavegador->OpenURL() || !FNavegador->WaitLoading())
        return ResultadoSimples::Falha(
            QStringLiteral("A página do assistente não pôde ser carregada."));
    return {};
}

Resultado<QVariant> TCorvaneIAIvuBrowser::ExecuteJS(TScriptConstante script,
                                                    const QList<QVariant>& argumentos)
{
    if (!FNavegador)
        return Resultado<QVariant>::Falha(QStringLiteral("Nenhuma página carregada."));
    return FNavegador->ExecJavaScript(script, argumentos);
}

void TCorvaneIAIvuBrowser::SetOnImageClick(std::function<void(const QUrl&)> aoClicar)
{
    FAoClicarImagem = std::move(aoClicar);
}

bool TCorvaneIAIvuBrowser::AntesNavegar(const QUrl& url)
{
    switch (DestinoNavegacaoAssistente(url, FLocal, FHospedada,
                                       LerConfiguracaoAssistente().DominioImagens)) {
    case EDestinoAssistente::Seguir: return true;
    case EDestinoAssistente::Imagem:
        // With no viewer set, a picture falls through to the default browser like an outside link.
        if (FAoClicarImagem) {
            // After the engine's check returns: the viewer is a modal window.
            QTimer::singleShot(0, this, [this, url] { FAoClicarImagem(url); });
            return false;
        }
        break;
    case EDestinoAssistente::AbrirFora: break;
    }
    Dialogos().AbrirEndereco(url);
    return false;
}
