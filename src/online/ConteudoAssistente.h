#pragma once
// What the AI assistant's chat page shows and where it may go: the question as the page shows
// it, the answer turned from Markdown into HTML, the apology, the check for a CPF in a question,
// the chat page's address and the rule for every navigation of that page.

#include <platform/Resultado.h>

#include <QString>
#include <QUrl>

// The question for the page: trimmed, its HTML characters escaped (so that the page shows what
// was typed), every line break "<br />".
QString PerguntaParaPagina(const QString& pergunta);

// The answer for the page: Markdown (CommonMark) made HTML, raw HTML and unsafe links left out;
// trimmed; CR and LF made blanks; the two characters "\n" made "<br />"; every link opened in
// the page's own frame (target "_self", also where the answer said "_blank").
Resultado<QString> RespostaParaPagina(const QString& markdown);

// "Não estou conseguindo me aprofundar neste assunto agora", and, with a default link,
// ", veja " and a link "este artigo" to it.
QString RespostaDesculpa(const QString& linkPadrao);

// True when the text holds a valid CPF (eleven digits, punctuated or not).
bool ContemCpf(const QString& texto);

// "Somente o texto digitado é enviado ao serviço de IA."
QString AvisoPrivacidadeAssistente();
// "Já atingimos nosso limite de conversas simultâneas. Feche alguma delas antes de continuar."
QString MensagemLimiteConversas();
constexpr int MAXIMO_CONVERSAS = 5;

// The local chat page, <install root>/Complementos/Corvane GPT.html, used when the picture
// "FotoFiscorIA.JPEG" is in that folder.
QString PastaComplementos();
QString PaginaLocalAssistente();
bool UsaPaginaLocalAssistente();
// The hosted chat page: `base` + "/pack/desktop/corvane-ia/interno/index.html" with its
// product and text, percent-encoded as UTF-8.
QUrl PaginaHospedadaAssistente(const QString& base);

enum class EDestinoAssistente
{
    Seguir,     // stays in the chat page
    Imagem,     // a picture of the maker's site: the image viewer
    AbrirFora   // cancelled and opened in the default browser
};
// The chat page's rule: the local page keeps only addresses of the Complementos folder; the
// hosted page only its own host; an address of the maker's site (`dominioImagens`) with
// "/files/" is a picture.
EDestinoAssistente DestinoNavegacaoAssistente(const QUrl& url, bool paginaLocal,
                                              const QUrl& paginaHospedada,
                                              const QString& dominioImagens);
