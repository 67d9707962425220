#pragma once
// The program's browser engine: one QtWebEngine page of the user's profile (or of a private
// profile of its own, kept in memory and gone with it) in its view, with
// the navigation rules of the screen (http/https only, the portal login's return handed over
// and never loaded, file pages only inside the screen's folder), certificate errors refused,
// client certificates chosen by the user, downloads only into the screen's folder under a safe
// name, new windows only where allowed, and the scripts' dialogs of hidden views answered
// silently.

#include "IMotorPagina.h"

#include <controls/telas/NavegadorEmbutido.h>

#include <QObject>
#include <QPointer>

class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class TPaginaFiscor;

class TMotorWebEngine final : public QObject, public IMotorPagina
{
    Q_OBJECT
public:
    TMotorWebEngine(QWidget* pai, ESessaoNavegador sessao);
    // A window opened by another page: a view of its own on that page's profile.
    TMotorWebEngine(QWidget* pai, QWebEngineProfile* perfil);
    ~TMotorWebEngine() override;

    QWidget* Visao() override;
    void DefinirOculto(bool oculto) override;
    void Navegar(const QUrl& url) override;
    QUrl EnderecoAtual() const override;
    std::optional<bool> EstadoCarga() const override { return FEstado; }
    bool TemPagina() const override { return FTemPagina; }
    std::optional<QVariant> ExecutarScript(const QString& codigo, int limiteMs) override;
    std::optional<QString> TextoVisivel(int limiteMs) override;
    std::optional<QString> Html(int limiteMs) override;
    QImage Capturar() override;
    void FocarVisao() override;
    void TeclaTab() override;
    ResultadoSimples SalvarPdf(const QString& arquivo, int limiteMs) override;
    TRegrasNavegacao& Regras() override { return FRegras; }

    // The page (a new window's is handed to the engine that opened it).
    QWebEnginePage* Pagina() const;

private:
    void Montar(QWidget* pai, QWebEngineProfile* perfil);

    TRegrasNavegacao FRegras;
    QPointer<QWebEngineView> FVisao;
    QPointer<TPaginaFiscor> FPagina;
    std::optional<bool> FEstado;
    bool FTemPagina = false;
    bool FOculto = false;
};

// The program's browser for a screen: the page automation over the engine.
std::unique_ptr<INavegadorEmbutido> CriarNavegadorWebEngine(QWidget* pai, ESessaoNavegador sessao);
