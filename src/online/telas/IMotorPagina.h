#pragma once
// What the page automation needs of a browser engine: one page in one view, its loads, scripts,
// text, HTML and picture, and the rules a screen sets. The program's engine is QtWebEngine
// (TMotorWebEngine); tests drive the automation with an engine of their own.

#include <controls/telas/NavegadorEmbutido.h>
#include <platform/Resultado.h>

#include <QImage>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

// The rules of a screen for its browser.
struct TRegrasNavegacao
{
    std::function<void(const QUrl&)> RetornoLogin;
    QString PastaArquivos;
    QString PastaDownload;
    bool NovaJanela = false;
    std::function<void(std::unique_ptr<INavegadorEmbutido>)> ReceberJanela;
    std::function<bool(const QUrl&)> AntesNavegar;
    std::function<void()> ErroNavegacao;
    std::function<void()> AoFechar;
};

class IMotorPagina
{
public:
    virtual ~IMotorPagina() = default;
    virtual QWidget* Visao() = 0;
    virtual void DefinirOculto(bool oculto) = 0;
    // Starts loading the address.
    virtual void Navegar(const QUrl& url) = 0;
    virtual QUrl EnderecoAtual() const = 0;
    // The last load: loaded (true), failed (false), still loading or never started (nullopt).
    virtual std::optional<bool> EstadoCarga() const = 0;
    // A page has loaded at least once.
    virtual bool TemPagina() const = 0;
    // Runs JavaScript in the page; its result when it ended within `limiteMs`.
    virtual std::optional<QVariant> ExecutarScript(const QString& codigo, int limiteMs) = 0;
    // The page as plain text and as HTML, read within `limiteMs`.
    virtual std::optional<QString> TextoVisivel(int limiteMs) = 0;
    virtual std::optional<QString> Html(int limiteMs) = 0;
    // The view's picture at its size; null when there is no page.
    virtual QImage Capturar() = 0;
    // Focus to the view; one Tab key to the view.
    virtual void FocarVisao() = 0;
    virtual void TeclaTab() = 0;
    virtual ResultadoSimples SalvarPdf(const QString& arquivo, int limiteMs) = 0;
    virtual TRegrasNavegacao& Regras() = 0;
};
