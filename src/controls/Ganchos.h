#pragma once
// What the controls need from higher up, services of the program's services object: the
// office's theme name, the telemetry of printing, the side menu of the main window and the
// maker's addresses. Without them each answers empty or does nothing.

#include <QString>

#include <functional>

// The name of the office's colour scheme (the "Tema" office parameter); empty by default.
struct TFonteTema
{
    std::function<QString()> Ler;
};
QString TemaAtual();

// Records a print event of the telemetry: place text and whether with payment.
struct TRegistroImpressao
{
    std::function<void(const QString& local, bool comPagamento)> Registrar;
};
void RegistrarImpressao(const QString& local, bool comPagamento);

// Shows or hides the main window's side menu.
struct TAlternarMenuLateral
{
    std::function<void()> Alternar;
};
void RefreshBarraLateral();

// Addresses of the maker's pages (web desktop, remote support, news article); empty by default.
enum class EnderecoFabricante
{
    AreaTrabalhoWeb,
    AcessoRemoto,
    ArtigoNovidades
};
struct TFonteEnderecos
{
    std::function<QString(EnderecoFabricante)> Ler;
};
QString EnderecoDoFabricante(EnderecoFabricante qual);
