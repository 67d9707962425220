// The data area's services of the running program.

#include "InstalarDados.h"

#include "TParametros.h"
#include "TTabelasCodigo.h"
#include "Tdm.h"

#include <common/Log.h>
#include <common/ModelosDocumento.h>
#include <common/ServicosDeclaracao.h>
#include <platform/TServicosPrograma.h>

#include <QFileInfo>

#include <memory>

namespace {

// The office's parameters, read without writing anything; nothing while there is no data module
// or no administration database yet (the start-up makes them), and a missing row reads empty.
Resultado<TEscritorio> LerEscritorio(const TExercicio& exercicio)
{
    if (!exercicio.TemDados()
        || !QFileInfo(exercicio.Dados().CaminhoBanco(EConexao::fdcFiscorCfg)).isFile())
        return TEscritorio();
    TParametros parametros(exercicio);
    const Resultado<bool> lido = parametros.LerEscritorio();
    if (!lido)
        return Resultado<TEscritorio>::Falha(lido.Erro());
    return parametros.FEscritorio;
}

}   // namespace

void InstalarDados(TServicosPrograma& servicos, std::function<TExercicio()> exercicio)
{
    // A database error goes back to the caller, who decides what an unread name costs.
    servicos.Instalar(std::make_shared<TLeitorMunicipio>(
        TLeitorMunicipio{[exercicio](const QString& codigo) -> Resultado<QString> {
            const TExercicio ex = exercicio();
            if (!ex.TemDados())
                return QString();
            return TTabelasCodigo::LerMunicipio(ex, codigo);
        }}));
    servicos.Instalar(std::make_shared<TFonteEscritorio>(
        TFonteEscritorio{[exercicio]() -> Resultado<TDadosEscritorio> {
            const Resultado<TEscritorio> escritorio = LerEscritorio(exercicio());
            if (!escritorio)
                return Resultado<TDadosEscritorio>::Falha(escritorio.Erro());
            return TDadosEscritorio{escritorio.Valor().FNome, escritorio.Valor().FMunicipio};
        }}));
    // The user of the log lines is the system's user running the program; a failed read of the
    // office leaves its name empty (asked again at the next line).
    servicos.Instalar(std::make_shared<TFonteIdentidade>(
        TFonteIdentidade{[exercicio](const QString&) -> std::pair<QString, QString> {
            const Resultado<TEscritorio> escritorio = LerEscritorio(exercicio());
            return {GetLoggedUserName(), escritorio ? escritorio.Valor().FNome : QString()};
        }}));
}
