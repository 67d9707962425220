// The cash analysis and the fee record for the registry refresh and the dashboard summaries.
#include "TServicosResumo.h"

#include <analysis/TServicosAnaliseCaixa.h>
#include <billing/honorarios/THonorario.h>

namespace {

// Reduces the cash analysis and the fee record to the few fields the summaries show. Each call
// asks FExercicio for the working exercise, so a change of exercise takes effect on the next call.
// Missing results come back as an empty optional, and an invalid date as an empty text.
QString Data(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}   // namespace

std::optional<TAnaliseResumo>
TServicosResumo::AnalisarCaixa(const TDeclaracao& declaracao, const QString& exercicio,
                               bool analise,
                               const std::shared_ptr<const TRetratoDadosIrpf>& retrato)
{
    const auto r = TServicosAnaliseCaixa::AnalisarCaixa(FExercicio(), declaracao, exercicio,
                                                        analise, retrato);
    if (!r)
        return std::nullopt;
    TAnaliseResumo resumo;
    resumo.SaldoCaixa = r->SaldoCaixa;
    resumo.BensAnoAtual = r->BensAnoAtual;
    return resumo;
}

std::optional<THonorarioResumo> TServicosResumo::Honorario(const QString& cpf,
                                                           const QString& anoBase)
{
    // Taken once so that the price lookup and the record search use the same exercise.
    const TExercicio exercicio = FExercicio();
    // Without a positive price group the record isn't even searched for.
    if (THonorario::getPrecoGrupoContribId(exercicio, cpf, anoBase) <= 0)
        return std::nullopt;
    THonorario h;
    // Zero means no record was read, so h holds nothing to show.
    if (h.PesquisaCpfAnoBase(exercicio, cpf, anoBase) == 0)
        return std::nullopt;
    THonorarioResumo resumo;
    resumo.Data = Data(h.Data);
    resumo.ValorHonorario = h.ValorHonorario;
    resumo.Vencimento = Data(h.DataVencimento);
    resumo.DataPagamento = Data(h.Pagto_data);
    return resumo;
}

void TServicosResumo::RecalcularAnalise(const QString& cpf, const TDeclaracao& declaracao)
{
    // A failure is logged where it happens; the refresh goes on with the next taxpayer.
    (void)TServicosAnaliseCaixa::RecalcularAnalise(FExercicio(), cpf, declaracao);
}
