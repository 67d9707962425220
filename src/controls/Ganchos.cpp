// What the controls take from the running program's services; each does nothing without it.

#include "Ganchos.h"

#include <platform/TServicosPrograma.h>

QString TemaAtual()
{
    const auto fonte = ServicosPrograma().Obter<TFonteTema>();
    return fonte && fonte->Ler ? fonte->Ler() : QString();
}

void RegistrarImpressao(const QString& local, bool comPagamento)
{
    const auto registro = ServicosPrograma().Obter<TRegistroImpressao>();
    if (registro && registro->Registrar)
        registro->Registrar(local, comPagamento);
}

void RefreshBarraLateral()
{
    const auto menu = ServicosPrograma().Obter<TAlternarMenuLateral>();
    if (menu && menu->Alternar)
        menu->Alternar();
}

QString EnderecoDoFabricante(EnderecoFabricante qual)
{
    const auto fonte = ServicosPrograma().Obter<TFonteEnderecos>();
    return fonte && fonte->Ler ? fonte->Ler(qual) : QString();
}
