// The cash analysis as the areas below this one reach it.

#include "TServicosAnaliseCaixa.h"

#include "TAnaliseCaixa.h"

#include <common/Log.h>
#include <common/ModeloAno.h>

// Runs the analysis on an object of its own and copies out four figures, so nothing of the
// calculation outlives the call. The cause of a failure goes only to the log; the caller just gets
// no summary.
std::optional<TResumoAnaliseCaixa>
TServicosAnaliseCaixa::AnalisarCaixa(const TExercicio& atual, const TDeclaracao& declaracao,
                                     const QString& exercicio, bool grava,
                                     const std::shared_ptr<const TRetratoDadosIrpf>& retrato)
{
    TAnaliseCaixa caixa(atual);
    // The year and the snapshot are given before the declaration and the calculation, so both
    // steps run with them in place.
    caixa.FAno = exercicio;
    caixa.DefinirRetratoIrpf(retrato);
    ResultadoSimples r = caixa.SetDeclaracao(&declaracao);
    // The calculation runs only when the declaration was accepted; the one check below then covers
    // either step.
    if (r)
        r = caixa.CalcularAnalise(grava);
    if (!r) {
        RegistrarLog(QStringLiteral("uTAnaliseCaixa"), QStringLiteral("AnalisarCaixa"),
                     QStringLiteral("Erro : ") + r.Erro());
        return std::nullopt;
    }
    TResumoAnaliseCaixa resumo;
    resumo.SaldoCaixa = caixa.FSaldoCaixa;
    resumo.MediaSaldoCaixa = caixa.FMediaSaldoCaixa;
    resumo.BensAnoAtual = caixa.FVarPatrimonial.FBensAnoAtual;
    resumo.SaldoNegativo = caixa.FSaldoNegativo == QStringLiteral("S");
    return resumo;
}

ResultadoSimples TServicosAnaliseCaixa::RecalcularAnalise(const TExercicio& exercicio,
                                                          const QString& cpf,
                                                          const TDeclaracao& declaracao)
{
    TAnaliseCaixa caixa(exercicio);
    ResultadoSimples r = caixa.SetDeclaracao(&declaracao);
    // The CPF taken from the declaration wins; the argument only fills in when the declaration
    // left it empty.
    if (r && caixa.FCPF.isEmpty())
        caixa.FCPF = cpf;
    if (r)
        r = caixa.CalcularAnalise(true);
    if (!r)
        RegistrarLog(QStringLiteral("uTAnaliseCaixa"), QStringLiteral("RecalcularAnalise"),
                     QStringLiteral("Erro : ") + r.Erro());
    return r;
}
