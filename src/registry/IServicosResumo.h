#pragma once
// What the dashboard summaries need from the cash analysis and the fees: a service of the
// program's services object that the fees area installs; without it those figures stay empty,
// as for a taxpayer without declaration.

#include <common/Valor.h>

#include <QString>

#include <memory>
#include <optional>

class TDeclaracao;
class TRetratoDadosIrpf;

// The figures of a computed cash analysis that the summaries keep.
struct TAnaliseResumo
{
    Valor SaldoCaixa;
    Valor BensAnoAtual;
};

// The taxpayer's fee record of a base year, as texts ready to show.
struct THonorarioResumo
{
    QString Data;
    Valor ValorHonorario;
    QString Vencimento;
    QString DataPagamento;
};

class IServicosResumo
{
public:
    virtual ~IServicosResumo() = default;
    // Computes the cash analysis of the declaration for the exercise year; nullopt when it
    // cannot be computed. Within a pass over many taxpayers, `retrato` is the pass's picture of
    // the tax program's data folder (where the spouse's declaration is looked up).
    virtual std::optional<TAnaliseResumo>
    AnalisarCaixa(const TDeclaracao& declaracao, const QString& exercicio, bool analise,
                  const std::shared_ptr<const TRetratoDadosIrpf>& retrato = {}) = 0;
    // The fee record of the base year, when the taxpayer has a price for it.
    virtual std::optional<THonorarioResumo> Honorario(const QString& cpf,
                                                      const QString& anoBase) = 0;
    // Recomputes and stores the current exercise's cash analysis of the declaration.
    virtual void RecalcularAnalise(const QString& cpf, const TDeclaracao& declaracao) = 0;
};
