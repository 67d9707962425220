// The browser factory of the running program.

#include "NavegadorEmbutido.h"

#include <platform/TServicosPrograma.h>

// Looks the factory up among the program's services at every call and gives nullptr when the
// service or its function is absent, so callers must test the result.
std::unique_ptr<INavegadorEmbutido> CriarNavegadorEmbutido(QWidget* pai, ESessaoNavegador sessao)
{
    const auto fabrica = ServicosPrograma().Obter<TFabricaNavegador>();
    return fabrica && fabrica->Criar ? fabrica->Criar(pai, sessao) : nullptr;
}

QString MensagemNavegadorIndisponivel()
{
    return QStringLiteral("O navegador embutido não está disponível nesta instalação.");
}
