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
Resultado<TEscritorio> LerEscritorio()
{
    Tdm* dados = Tdm::Instancia();
    if (!dados || !QFileInfo(dados->CaminhoBanco(EConexao::fdcFiscorCfg)).isFile())
        return TEscritorio();
    TParametros parametros(TExercicio::DoModelo());
    const Resultado<bool> lido = parametros.LerEscritorio();
    if (!lido)
        return Resultado<TEscritorio>::Falha(lido.Erro());
    return parametros.FEscritorio;
}

}   // namespace

void InstalarDados(TServicosPrograma& servicos)
{
    // A database error goes back to the caller, who decides what an unread name costs.
    servicos.Instalar(std::make_shared<TLeitorMunicipio>(
        TLeitorMunicipio{[](const QString& codigo) -> Resultado<QString> {
            if (!Tdm::Instancia())
                return QString();
            return TTabelasCodigo::LerMunicipio(TExercicio::DoModelo(), codigo);
        }}));
    servicos.Instalar(
        std::make_shared<TFonteEscritorio>(TFonteEscritorio{[]() -> Resultado<TDadosEscritorio> {
            const Resultado<TEscritorio> escritorio = LerEscritorio();
            if (!escritorio)
                return Resultado<TDadosEscritorio>::Falha(escritorio.Erro());
            return TDadosEscritorio{escritorio.Valor().FNome, escritorio.Valor().FMunicipio};
        }}));
    // The user of the log lines is the system's user running the program; a failed read of the
    // office leaves its name empty (asked again at the next line).
    servicos.Instalar(std::make_shared<TFonteIdentidade>(
        TFonteIdentidade{[](const QString&) -> std::pair<QString, QString> {
            const Resultado<TEscritorio> escritorio = LerEscritorio();
            return {GetLoggedUserName(), escritorio ? escritorio.Valor().FNome : QString()};
        }}));
}
