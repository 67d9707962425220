// The page automation over the engine.

#include "TWebBrowserInteract.h"

#include "../ConfiguracoesOnline.h"
#include "../PoliticaNavegacao.h"
#include "IMotorPagina.h"

#include <common/EscritorJson.h>
#include <common/Log.h>
#include <network/RequisicaoHttp.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>

namespace {

// Drives a web page for the screens through one IMotorPagina engine: it checks and opens an
// address, waits for the load, acts on elements and hands back text, HTML, pictures or a PDF. A
// typical run sets the rules and the address, calls OpenURL, then WaitLoading, and only then
// touches the page. Page functions go through Executar, which turns an exception in the page into
// a failure; ExecutarLogico adds the pause after a successful action. Callbacks and folders are
// written to the engine's Regras(), part of which OpenURL also reads.
constexpr int PAUSA_ACAO_MS = 500;
constexpr int PAUSA_CARGA_MS = 1000;
constexpr int LIMITE_LEITURA_MS = 10000;
constexpr int LEITURAS_HTML = 10;
// The captures keep small texts (a captcha) readable after a second cut.
constexpr int QUALIDADE_JPEG = 90;
const QString ORIGEM = QStringLiteral("NavegadorEmbutido");

// Finds the element by id, else the first by name; our own script, its arguments JSON.
const QString ACHAR =
    QStringLiteral("var e = document.getElementById(id) || document.getElementsByName(id)[0];");

}   // namespace

TWebBrowserInteract::TWebBrowserInteract(std::unique_ptr<IMotorPagina> motor)
    : FMotor(std::move(motor))
{}

TWebBrowserInteract::~TWebBrowserInteract() = default;

QWidget* TWebBrowserInteract::Visao()
{
    return FMotor->Visao();
}

void TWebBrowserInteract::DefinirOculto(bool oculto)
{
    FMotor->DefinirOculto(oculto);
}

QUrl TWebBrowserInteract::EnderecoAtual() const
{
    return FMotor->EnderecoAtual();
}

// The counter adds the time asked, before scaling: 500 ms at scale 0.1 counts 500 but waits 50.
// Events run inside the pause, so other slots and timers of the program can fire before the caller
// goes on.
void TWebBrowserInteract::PausaMS(int ms)
{
    FPausasMs += ms;
    const int alvo = int(ms * FEscala);
    // A scaled time that truncates to 0 starts no loop, but pending events are still handled once.
    if (alvo <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop laco;
    QTimer::singleShot(alvo, &laco, &QEventLoop::quit);
    laco.exec();
}

bool TWebBrowserInteract::OpenURL()
{
    // fromUserInput completes a bare host such as example.com to an http address.
    const QUrl url = QUrl::fromUserInput(FURL);
    // Any decision other than Seguir stops the address before the engine gets it. The folder given
    // to DefinirPastaArquivos takes part in the decision, so it has to be set before this call.
    const EDecisaoNavegacao d = DecidirNavegacao(url, FMotor->Regras().PastaArquivos);
    if (d != EDecisaoNavegacao::Seguir) {
        RegistrarLog(ORIGEM, QStringLiteral("OpenURL"),
                     QStringLiteral("Endereço recusado: ") + url.scheme() + QStringLiteral("://")
                         + RequisicaoHttp::Descrever(url));
        return false;
    }
    FMotor->Navegar(url);
    // True means only that the load was asked for; WaitLoading gives its outcome.
    return true;
}

// Polls EstadoCarga, which is empty while the page loads and then holds the result returned here.
// The scale applies to the limit and to the pauses: at 0.5, a limit of 60 s becomes 30 s, checked
// about every half second. The check comes before each pause, so the wait can pass the limit by
// about one pause.
bool TWebBrowserInteract::WaitLoading()
{
    // Widening to 64 bits before the multiplication keeps a large number of seconds from
    // overflowing an int.
    const qint64 limite = qint64(TempoCargaNavegadorSegundos()) * 1000;
    QElapsedTimer relogio;
    relogio.start();
    while (!FMotor->EstadoCarga().has_value()) {
        if (relogio.elapsed() >= limite * FEscala) {
            const QUrl url = FMotor->EnderecoAtual();
            RegistrarLog(ORIGEM, QStringLiteral("WaitLoading"),
                         QStringLiteral("A página não terminou de carregar em %1 s: %2")
                             .arg(limite / 1000)
                             .arg(RequisicaoHttp::Descrever(url)));
            return false;
        }
        PausaMS(PAUSA_CARGA_MS);
    }
    return *FMotor->EstadoCarga();
}

void TWebBrowserInteract::WaitSeconds(int segundos)
{
    for (int i = 0; i < segundos; ++i)
        PausaMS(1000);
}

QString TWebBrowserInteract::LiteralArgumento(const QVariant& valor)
{
    switch (valor.typeId()) {
    case QMetaType::QString: return LiteralJson(valor.toString());
    case QMetaType::Bool: return valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return QString::number(valor.toLongLong());
    // Seventeen significant digits let a double read back as the same value; the default six would
    // turn 1234567.5 into 1.23457e+06.
    case QMetaType::Double: return QString::number(valor.toDouble(), 'g', 17);
    default: return QStringLiteral("null");
    }
}

// Builds one self-calling script: function(id){...} with the argument x becomes
// (function(id){...})("x") inside a try. The page answers with ok true and v, or with ok false and
// e. The text of funcao is inserted as code, so it must be an expression that yields a function,
// and values must come through argumentos.
Resultado<QVariant> TWebBrowserInteract::Executar(const QString& funcao,
                                                  const QList<QVariant>& argumentos)
{
    QStringList literais;
    for (const QVariant& a : argumentos)
        literais << LiteralArgumento(a);
    const QString codigo = QStringLiteral("(function(){try{return {ok:true, v:(") + funcao
                           + QStringLiteral(")(") + literais.join(QLatin1Char(','))
                           + QStringLiteral(")};}catch(e){return {ok:false, e:String(e)};}})()");
    // An empty optional means that no answer came back, which is reported apart from an exception
    // in the page, since that one arrives as ok false.
    const std::optional<QVariant> r = FMotor->ExecutarScript(codigo, LIMITE_LEITURA_MS);
    if (!r)
        return Resultado<QVariant>::Falha(QStringLiteral("A página não respondeu ao script."));
    const QVariantMap m = r->toMap();
    if (!m.value(QStringLiteral("ok")).toBool())
        return Resultado<QVariant>::Falha(QStringLiteral("Erro no script da página: %1")
                                              .arg(m.value(QStringLiteral("e")).toString()));
    // A null v is still a success; ReturnHTML relies on this to tell a page without a body from a
    // failed script.
    return m.value(QStringLiteral("v"));
}

// A failed script and a function that returned false both give false here, at once and without a
// pause, so the reason for a failure is not passed on.
bool TWebBrowserInteract::ExecutarLogico(const QString& funcao, const QList<QVariant>& argumentos)
{
    const Resultado<QVariant> r = Executar(funcao, argumentos);
    if (!r || !r.Valor().toBool())
        return false;
    PausaMS(PAUSA_ACAO_MS);
    return true;
}

bool TWebBrowserInteract::FillControl(const QString& id, const QString& valor)
{
    return ExecutarLogico(QStringLiteral("function(id, v){") + ACHAR
                              + QStringLiteral("if(!e) return false; e.value = v; return true;}"),
                          {id, valor});
}

bool TWebBrowserInteract::ClickControlID(const QString& id)
{
    return ExecutarLogico(QStringLiteral("function(id){") + ACHAR
                              + QStringLiteral("if(!e) return false; e.click(); return true;}"),
                          {id});
}

// seq counts from 0 over the input elements in document order, hidden ones included, so an input
// added to the page shifts the numbers after it. An index past the end finds no element and gives
// false.
bool TWebBrowserInteract::ClickControlInputSeq(int seq)
{
    return ExecutarLogico(
        QStringLiteral("function(i){var e = document.getElementsByTagName('input')[i];"
                       "if(!e) return false; e.click(); return true;}"),
        {seq});
}

bool TWebBrowserInteract::SetFocusID(const QString& id)
{
    // The view takes the focus before the element does, and keeps it even when the id is then not
    // found.
    FMotor->FocarVisao();
    return ExecutarLogico(QStringLiteral("function(id){") + ACHAR
                              + QStringLiteral("if(!e) return false; e.focus(); return true;}"),
                          {id});
}

// True means that the keys were sent and says nothing of where the focus ended. A count of zero
// sends none and is still true; three Tabs ask for 1500 ms of pauses.
bool TWebBrowserInteract::PressTab(int quantidade)
{
    if (!FMotor->TemPagina())
        return false;
    for (int i = 0; i < quantidade; ++i) {
        FMotor->TeclaTab();
        PausaMS(PAUSA_ACAO_MS);
    }
    return true;
}

// A missing page and an engine that gave no text both read as ERRO, so a caller has to compare for
// it before using the text, as CheckPageContains does.
QString TWebBrowserInteract::ReturnContent()
{
    if (!FMotor->TemPagina())
        return QStringLiteral("ERRO");
    const std::optional<QString> texto = FMotor->TextoVisivel(LIMITE_LEITURA_MS);
    return texto ? *texto : QStringLiteral("ERRO");
}

// Reads the body as it stands now, with the changes made by the page's scripts, and without the
// body tag itself. ReturnHTML2 asks the engine for its HTML instead of running a script.
Resultado<QString> TWebBrowserInteract::ReturnHTML()
{
    if (!FMotor->TemPagina())
        return Resultado<QString>::Falha(QStringLiteral("Nenhuma página carregada."));
    const Resultado<QVariant> r =
        Executar(QStringLiteral("function(){return document.body ? document.body.innerHTML : "
                                "null;}"),
                 {});
    if (!r)
        return Resultado<QString>::Falha(r.Erro());
    if (r.Valor().isNull())
        return Resultado<QString>::Falha(QStringLiteral("A página não tem corpo."));
    return r.Valor().toString();
}

Resultado<QString> TWebBrowserInteract::ReturnHTML2()
{
    if (!FMotor->TemPagina())
        return Resultado<QString>::Falha(QStringLiteral("Nenhuma página carregada."));
    const std::optional<QString> html = FMotor->Html(LIMITE_LEITURA_MS);
    if (!html)
        return Resultado<QString>::Falha(QStringLiteral("A página não respondeu."));
    return *html;
}

bool TWebBrowserInteract::CheckPageContains(const QString& procura)
{
    const QString texto = ReturnContent();
    return texto != QLatin1String("ERRO") && texto.contains(procura);
}

bool TWebBrowserInteract::CheckHTMLContains(const QString& procura)
{
    const Resultado<QString> html = ReturnHTML();
    return html && html.Valor().contains(procura);
}

// Reads the body up to ten times and handles pending events between readings without pausing, so
// the bound is a number of readings and not a time. A failed reading ends the search at once.
bool TWebBrowserInteract::WaitUntilHTMLContains(const QString& procura)
{
    for (int i = 0; i < LEITURAS_HTML; ++i) {
        const Resultado<QString> html = ReturnHTML();
        if (!html)
            return false;
        if (html.Valor().contains(procura))
            return true;
        QCoreApplication::processEvents();
    }
    return false;
}

Resultado<QVariant> TWebBrowserInteract::ExecJavaScript(TScriptConstante script,
                                                        const QList<QVariant>& argumentos)
{
    // Checked before running so that a missing page gets its own message and is not reported as a
    // script without an answer.
    if (!FMotor->TemPagina())
        return Resultado<QVariant>::Falha(QStringLiteral("Nenhuma página carregada."));
    return Executar(script.Texto(), argumentos);
}

ResultadoSimples TWebBrowserInteract::Recortar(const QImage& imagem, int x1, int y1, int x2,
                                               int y2, const QString& arquivo)
{
    // x2 and y2 are exclusive while the second corner of a QRect is inclusive, hence the − 1: (10,
    // 20)-(110, 70) cuts 100 by 50 pixels, and on a picture 800 pixels wide x2 may be 800.
    const QRect area(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    // QImage::copy pads what lies outside the picture instead of failing, so an area that does not
    // fit has to be refused here.
    if (imagem.isNull() || x2 <= x1 || y2 <= y1 || !imagem.rect().contains(area))
        return ResultadoSimples::Falha(
            QStringLiteral("O recorte (%1, %2)-(%3, %4) não cabe na imagem da página.")
                .arg(x1)
                .arg(y1)
                .arg(x2)
                .arg(y2));
    if (!imagem.copy(area).save(arquivo, "JPG", QUALIDADE_JPEG))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível gravar a imagem %1.").arg(arquivo));
    return {};
}

ResultadoSimples TWebBrowserInteract::SaveImageToFile(const QString& arquivo)
{
    const QImage imagem = FMotor->TemPagina() ? FMotor->Capturar() : QImage();
    if (imagem.isNull())
        return ResultadoSimples::Falha(QStringLiteral("Nenhuma página carregada."));
    if (!imagem.save(arquivo, "JPG", QUALIDADE_JPEG))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível gravar a imagem %1.").arg(arquivo));
    return {};
}

ResultadoSimples TWebBrowserInteract::CutImageToFile(int x1, int y1, int x2, int y2,
                                                     const QString& arquivo)
{
    const QImage imagem = FMotor->TemPagina() ? FMotor->Capturar() : QImage();
    if (imagem.isNull())
        return ResultadoSimples::Falha(QStringLiteral("Nenhuma página carregada."));
    return Recortar(imagem, x1, y1, x2, y2, arquivo);
}

// Cuts a picture already on disk, so it needs no loaded page. The source is read whole into memory
// before the save, so para may name the same file as de.
ResultadoSimples TWebBrowserInteract::CutImageToFile2(int x1, int y1, int x2, int y2,
                                                      const QString& de, const QString& para)
{
    const QImage imagem(de);
    if (imagem.isNull())
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível ler a imagem %1.").arg(de));
    return Recortar(imagem, x1, y1, x2, y2, para);
}

ResultadoSimples TWebBrowserInteract::SalvarPdf(const QString& arquivo)
{
    if (!FMotor->TemPagina())
        return ResultadoSimples::Falha(QStringLiteral("Nenhuma página carregada."));
    // The cap of 3600 s keeps the product at 3,600,000 ms at most, well inside an int.
    return FMotor->SalvarPdf(arquivo, std::min(TempoCargaNavegadorSegundos(), 3600) * 1000);
}

void TWebBrowserInteract::DefinirRetornoLogin(std::function<void(const QUrl&)> retorno)
{
    // The callback is moved into the engine's rules, so what it captures must live as long as the
    // engine may call it.
    FMotor->Regras().RetornoLogin = std::move(retorno);
}

void TWebBrowserInteract::DefinirPastaArquivos(const QString& pasta)
{
    FMotor->Regras().PastaArquivos = pasta;
}

void TWebBrowserInteract::DefinirPastaDownload(const QString& pasta)
{
    FMotor->Regras().PastaDownload = pasta;
}

void TWebBrowserInteract::DefinirNovaJanela(bool permitir)
{
    FMotor->Regras().NovaJanela = permitir;
}

void TWebBrowserInteract::DefinirReceberJanela(
    std::function<void(std::unique_ptr<INavegadorEmbutido>)> receber)
{
    // The callback receives the new browser as a unique_ptr and so becomes its owner.
    FMotor->Regras().ReceberJanela = std::move(receber);
}

void TWebBrowserInteract::DefinirAntesNavegar(std::function<bool(const QUrl&)> decidir)
{
    FMotor->Regras().AntesNavegar = std::move(decidir);
}

void TWebBrowserInteract::DefinirErroNavegacao(std::function<void()> erro)
{
    FMotor->Regras().ErroNavegacao = std::move(erro);
}

void TWebBrowserInteract::DefinirAoFechar(std::function<void()> aoFechar)
{
    FMotor->Regras().AoFechar = std::move(aoFechar);
}
