#pragma once
// The cash analysis as the areas below this one reach it (the registry's refresh and the home
// panel's summaries): the program installs these calls behind the interface those areas
// declare, so that they never include the analysis.

#include <common/Valor.h>
#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QString>

#include <memory>
#include <optional>

class TDeclaracao;
class TRetratoDadosIrpf;

// The figures of a computed analysis that the summaries keep.
struct TResumoAnaliseCaixa
{
    Valor SaldoCaixa;
    Valor MediaSaldoCaixa;
    Valor BensAnoAtual;
    bool SaldoNegativo = false;
};

class TServicosAnaliseCaixa
{
public:
    // The cash analysis of a loaded declaration of `exercicio`; with `grava`, the result of the
    // current exercise (`atual`) is stored as CalcularAnalise(true) stores it. None when the
    // analysis cannot be computed (logged). `retrato`: see TAnaliseCaixa::DefinirRetratoIrpf.
    static std::optional<TResumoAnaliseCaixa>
    AnalisarCaixa(const TExercicio& atual, const TDeclaracao& declaracao, const QString& exercicio,
                  bool grava, const std::shared_ptr<const TRetratoDadosIrpf>& retrato = {});
    // Recomputes and stores the analysis of the CPF for `exercicio` from its declaration.
    static ResultadoSimples RecalcularAnalise(const TExercicio& exercicio, const QString& cpf,
                                              const TDeclaracao& declaracao);
};
