// What the controls take from the running program's services; each does nothing without it.

#include "Ganchos.h"

#include <common/Log.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>

#include <QUrl>

// Requests from the controls are passed to whatever services the running program has installed.
// Each hook looks its service up again at every call, so a service installed later is found
// without any registration here. Both the service and its function slot are tested, since a
// service may be installed with the slot unset. The address functions build on this: the address
// is read, trimmed and opened through the dialogs service, with a message to the user on failure.
QString TemaAtual()
{
    const auto fonte = ServicosPrograma().Obter<TFonteTema>();
    return fonte && fonte->Ler ? fonte->Ler() : QString();
}

QString PastaDadosTema()
{
    const auto fonte = ServicosPrograma().Obter<TFonteTema>();
    return fonte && fonte->Pasta ? fonte->Pasta() : QString();
}

void RegistrarImpressao(const QString& local, bool comPagamento)
{
    const auto registro = ServicosPrograma().Obter<TRegistroImpressao>();
    if (registro && registro->Registrar)
        registro->Registrar(local, comPagamento);
}

void RegistrarEnvioEmail(const QString& local)
{
    const auto registro = ServicosPrograma().Obter<TRegistroEnvioEmail>();
    if (registro && registro->Registrar)
        registro->Registrar(local);
}

void RegistrarUso(const QString& evento, const QString& local)
{
    const auto registro = ServicosPrograma().Obter<TRegistroUso>();
    if (registro && registro->Registrar)
        registro->Registrar(evento, local);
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

bool AbrirEnderecoDoFabricante(EnderecoFabricante qual)
{
    return AbrirEnderecoConfigurado(EnderecoDoFabricante(qual).trimmed());
}

// An address of blanks alone is not empty here, so callers trim it first, as
// AbrirEnderecoDoFabricante does. A false result means the user has already been told.
bool AbrirEnderecoConfigurado(const QString& endereco)
{
    if (endereco.isEmpty()) {
        MostrarInformacao(QStringLiteral("Endereço não configurado neste computador."));
        return false;
    }
    if (!Dialogos().AbrirEndereco(QUrl(endereco))) {
        MostrarAviso(QStringLiteral("Não foi possível abrir o endereço ") + endereco);
        return false;
    }
    return true;
}

// Only the first sentence is logged; the advice to the user is added to the returned text, which
// the caller has to show.
QString ServicoNaoInstalado(const QString& nome)
{
    const QString texto = QStringLiteral("Serviço não instalado: ") + nome;
    RegistrarLog(QStringLiteral("Serviços"), QStringLiteral("Serviço vazio"), texto);
    return texto
           + QStringLiteral(".\rEsta instalação do Fiscor está incompleta: informe o suporte.");
}
