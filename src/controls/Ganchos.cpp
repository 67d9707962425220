// The hooks the program installs at start for the controls; each is empty until installed.

#include "Ganchos.h"

#include <utility>

namespace {

std::function<QString()>& FonteTema()
{
    static std::function<QString()> f;
    return f;
}

std::function<void(const QString&, bool)>& Impressao()
{
    static std::function<void(const QString&, bool)> f;
    return f;
}

std::function<void()>& MenuLateral()
{
    static std::function<void()> f;
    return f;
}

std::function<QString(EnderecoFabricante)>& Enderecos()
{
    static std::function<QString(EnderecoFabricante)> f;
    return f;
}

}   // namespace

void DefinirFonteTema(std::function<QString()> fonte)
{
    FonteTema() = std::move(fonte);
}

QString TemaAtual()
{
    return FonteTema() ? FonteTema()() : QString();
}

void DefinirRegistroImpressao(std::function<void(const QString&, bool)> f)
{
    Impressao() = std::move(f);
}

void RegistrarImpressao(const QString& local, bool comPagamento)
{
    if (Impressao())
        Impressao()(local, comPagamento);
}

void DefinirAlternarMenuLateral(std::function<void()> f)
{
    MenuLateral() = std::move(f);
}

void RefreshBarraLateral()
{
    if (MenuLateral())
        MenuLateral()();
}

void DefinirFonteEnderecos(std::function<QString(EnderecoFabricante)> fonte)
{
    Enderecos() = std::move(fonte);
}

QString EnderecoDoFabricante(EnderecoFabricante qual)
{
    return Enderecos() ? Enderecos()(qual) : QString();
}
