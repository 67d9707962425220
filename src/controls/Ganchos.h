#pragma once
// What the controls need from higher up, installed by the program at start: the office's theme
// name, the telemetry of printing and the side menu of the main window. Defaults do nothing.

#include <QString>

#include <functional>

// The name of the office's colour scheme (the "Tema" office parameter); empty by default.
void DefinirFonteTema(std::function<QString()> fonte);
QString TemaAtual();

// Records a print event of the telemetry: place text and whether with payment.
void DefinirRegistroImpressao(std::function<void(const QString& local, bool comPagamento)> f);
void RegistrarImpressao(const QString& local, bool comPagamento);

// Shows or hides the main window's side menu.
void DefinirAlternarMenuLateral(std::function<void()> f);
void RefreshBarraLateral();

// Addresses of the maker's pages (web desktop, remote support, news article); empty by default.
enum class EnderecoFabricante
{
    AreaTrabalhoWeb,
    AcessoRemoto,
    ArtigoNovidades
};
void DefinirFonteEnderecos(std::function<QString(EnderecoFabricante)> fonte);
QString EnderecoDoFabricante(EnderecoFabricante qual);
