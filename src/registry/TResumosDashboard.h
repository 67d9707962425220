#pragma once
// The summaries the home panel's dashboards read instead of opening declarations: one row of
// ResumoDeclaracao per CPF and exercise year, and the current exercise's assets of each CPF in
// ResumoBensDireitos. Amounts are stored point-decimal.

#include "IServicosResumo.h"

#include <platform/Resultado.h>

#include <QString>
#include <QVariant>

#include <memory>

class TDeclaracao;
class TExercicio;

// The per-taxpayer figures; "-" marks a value the declaration leaves blank.
struct TVariosRetornos
{
    QString ImpostoRestituir;
    QString SaldoImpostoPagar;
    QString ValorQuota;
    QString NumQuotas;
    QString Banco;
    QString Agencia;
    QString DvAgencia;
    QString ContaCredito;
    QString DvContaCredito;
    QString Situacao;
    QString SaldoCaixa;
    QString Media;
    QString BensDireitoAtual;
    QString CPFAusente;
    QString HonEmissao;
    QString HonValor;
    QString HonVencimento;
    QString HonDataPagamento;
};

class TResumosDashboard
{
public:
    // The analysis and fee services of the running program; none leaves their fields empty.
    static std::shared_ptr<IServicosResumo> Servicos();

    // The figures of the CPF's declaration of the current exercise (the previous one in
    // preparation mode). Writes nothing.
    static void DadosContribuinte(const TExercicio& ex, const QString& cpf, bool analise,
                                  TVariosRetornos& retorno);
    // The same from a declaration already loaded (null: no declaration) of `exercicio`; within
    // a pass over many taxpayers, `retrato` is the pass's picture of the tax program's data.
    static void DadosContribuinte(const TExercicio& ex, const QString& cpf, bool analise,
                                  const TDeclaracao* declaracao, const QString& exercicio,
                                  TVariosRetornos& retorno,
                                  const std::shared_ptr<const TRetratoDadosIrpf>& retrato = {});

    // Rewrites the CPF's summary row of `exercicio` from that year's declaration (read here),
    // and, for the current exercise, its asset rows. Joins the caller's transaction when one is
    // open. A failure is logged and returned.
    static ResultadoSimples GravarTotializadorIRPF(const TExercicio& ex, const QString& cpf,
                                                   int modelo, const QString& exercicio);
    // The same from a declaration already loaded (null: none); `retrato` as above.
    static ResultadoSimples
    GravarTotializadorIRPF(const TExercicio& ex, const QString& cpf, int modelo,
                           const QString& exercicio, const TDeclaracao* declaracao,
                           const std::shared_ptr<const TRetratoDadosIrpf>& retrato = {});
    // One asset row of the exercise; the group must be a whole number.
    static ResultadoSimples AddRegistroBens(const TExercicio& ex, const QString& cpf,
                                            const QString& grupo, const QString& valor);
    // Deletes the CPF's summary of the year and its asset rows of that year; true when there
    // was a summary row.
    static bool RemoverCPFResumosDash(const TExercicio& ex, const QString& cpf,
                                      const QString& ano);

    // An amount column as stored: a number, a point-decimal text, or a comma text of older rows.
    static Valor LerValorDoResumo(const QVariant& coluna);
};
