#pragma once
// The audit of one declaration: the rules that find dependants and alimony beneficiaries
// without CPF or birth date, assets without their registrations and medical expenses high
// against the taxable income, each gap a finding in creation order.

#include "TInconsistencia.h"

#include <common/Valor.h>
#include <data/TExercicio.h>

#include <QSqlQuery>
#include <QString>

#include <optional>
#include <vector>

class TDeclaracao;
struct TParametrosCaixa;

// The audit's own options: minimum ages for the CPF and the medical percentage.
struct TOpcoesAuditoria
{
    int IdadeMinimaDependente = 0;
    int IdadeMinimaAlimentando = 0;
    int PercentualDespMedicas = 20;

    // Reads the trimmed parameters; a value that is no whole number takes its fresh value and
    // is logged.
    static TOpcoesAuditoria DeParametros(const TParametrosCaixa& caixa);
};

class TAuditoriaDeclaracao
{
public:
    // The declaration is only read and must outlive the audit; `exercicio` stands for a
    // declaration that names no year and holds the table of asset types.
    TAuditoriaDeclaracao(const TExercicio& exercicio, const TDeclaracao& declaracao,
                         Valor rendimentosTributaveis, TOpcoesAuditoria opcoes);

    // Runs the four rule families (assets, dependants, alimony beneficiaries, medical
    // expenses), rebuilding the findings and the counts.
    void Executar();

    const std::vector<TInconsistencia>& Inconsistencias() const { return FInconsistencias; }
    int QtdBensConsistidos() const { return FQtdBensConsistidos; }
    int QtdDespConsistidas() const { return FQtdDespConsistidas; }
    // The exercise the age rule uses: the declaration's own, or the one given when its text is
    // no year.
    int Exercicio() const { return FExercicio; }
    const TOpcoesAuditoria& Opcoes() const { return FOpcoes; }

    void ConsistirBens();
    void ConsistirDependentes();
    void ConsistirAlimentandos();
    void ConsistirDespesasMedicas();

    // The description of an asset type of the two-code layout in the code table of the
    // exercise's database; empty when not found.
    static QString ConsultarTipoBem22(const TExercicio& exercicio, const QString& grupo,
                                      const QString& codigo);
    // The 2019 program's look-up in the single-level table of asset types: the description of
    // the code (exact match) without its closing character; empty when not found. The query is
    // prepared on the yearly connection the first time and kept by the audit.
    QString ConsultarTipoBem(const QString& codigo);
    // The exercise year of a declaration (its identification), or `exercicio`'s.
    static int ExercicioDeclaracao(const TExercicio& exercicio, const TDeclaracao& declaracao);

private:
    // The asset type's name as this program reads it.
    QString NomeTipoBem(const QString& grupo, const QString& codigo);
    bool PrepararConsultaTipoBem();

    TExercicio FExercicioDado;
    const TDeclaracao& FDeclaracao;
    Valor FRendimentosTributaveis;
    TOpcoesAuditoria FOpcoes;
    int FExercicio = 0;
    int FQtdBensConsistidos = 0;
    int FQtdDespConsistidas = 0;
    std::vector<TInconsistencia> FInconsistencias;
    std::optional<QSqlQuery> FConsultaTipoBem;
};
