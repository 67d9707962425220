#pragma once
// What the controls need from higher up, services of the program's services object: the
// office's theme name, the telemetry of printing, e-mail and usage, the side menu of the main
// window and the maker's addresses. Without them each answers empty or does nothing.

#include <QString>

#include <functional>

// The name of the office's colour scheme (the "Tema" office parameter); empty by default. The
// schemes are files of the data folder of the year the open main window works on (`Pasta`);
// without a folder no scheme file is read.
struct TFonteTema
{
    std::function<QString()> Ler;
    std::function<QString()> Pasta;
};
QString TemaAtual();
QString PastaDadosTema();

// Records a print event of the telemetry: place text and whether with payment.
struct TRegistroImpressao
{
    std::function<void(const QString& local, bool comPagamento)> Registrar;
};
void RegistrarImpressao(const QString& local, bool comPagamento);

// Records an e-mail event of the telemetry: the place the e-mail was sent from.
struct TRegistroEnvioEmail
{
    std::function<void(const QString& local)> Registrar;
};
void RegistrarEnvioEmail(const QString& local);

// Records a usage event of the telemetry by its name ("DadosContribuintes", "AcessoDashboard",
// "RelatorioLote"...), with its place where the event has one.
struct TRegistroUso
{
    std::function<void(const QString& evento, const QString& local)> Registrar;
};
void RegistrarUso(const QString& evento, const QString& local = {});

// Shows or hides the main window's side menu.
struct TAlternarMenuLateral
{
    std::function<void()> Alternar;
};
void RefreshBarraLateral();

// Addresses of the maker's pages (web desktop, remote support, news article, the help page on
// the dashboard's first set-up); empty by default.
enum class EnderecoFabricante
{
    AreaTrabalhoWeb,
    AcessoRemoto,
    ArtigoNovidades,
    AjudaDashboard
};
struct TFonteEnderecos
{
    std::function<QString(EnderecoFabricante)> Ler;
};
QString EnderecoDoFabricante(EnderecoFabricante qual);
// Opens that page in the default browser, or says why not: "Endereço não configurado neste
// computador." when it is unset, "Não foi possível abrir o endereço <address>" when refused.
bool AbrirEnderecoDoFabricante(EnderecoFabricante qual);
// The same for an address already read (the main windows' menu pages).
bool AbrirEnderecoConfigurado(const QString& endereco);

// An empty slot of the program's services is a fault of the start-up wiring, not a tool this
// version lacks: logs "Serviço não instalado: <nome>" and returns the message that tells the
// user so.
QString ServicoNaoInstalado(const QString& nome);
