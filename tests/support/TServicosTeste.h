#pragma once
// The services of one test: a program services object that is the running one while it lives,
// holding from the start the test program's base services in force when it was made (the
// scripted dialogs, the settings store of a temporary install root, the process table) and a
// vault of secrets in a temporary folder of its own, so that a test installs only what it
// changes and never touches the user's own vault. Scopes nest: the enclosing services come back
// after it.

#include <platform/CofreSegredos.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/Processos.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class TServicosTeste : public TServicosPrograma
{
public:
    TServicosTeste();

    // After the program's real wiring (which installs the real dialogs, the platform's settings
    // store and process table): the base services of the test again.
    void RestaurarBaseDoTeste();
    // A clock that always answers `agora`.
    void FixarRelogio(const QDateTime& agora);

private:
    std::shared_ptr<IServicoDialogos> FDialogos;
    std::shared_ptr<IConfiguracoesMaquina> FConfiguracoes;
    std::shared_ptr<IProcessos> FProcessos;
    QTemporaryDir FPastaCofre;
    std::shared_ptr<ICofreSegredos> FCofre;
    std::optional<TEscopoServicos> FEscopo;
};
