#pragma once
// What the analysis screen needs of the unification and separation records and of their
// screens: the record of a taxpayer, the dependants a separation took out, marking it undone,
// and the two confirmation screens. The program installs the records' own implementation; the
// defaults answer "none" and change nothing.

#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TExercicio;

// One unification or separation record.
struct TRegistroSimulacao
{
    int UnificacaoID = 0;
    QString Unificada = QStringLiteral("N");   // "S" officialized
    QString Tipo;                              // "U" unification, "S" separation
    int QtdeDependente = 0;
    QString ContribACpf;
    QString ContribANome;
};

class IServicosSimulacao
{
public:
    virtual ~IServicosSimulacao() = default;
    // The officialized unification whose declaration A is the CPF.
    virtual std::optional<TRegistroSimulacao> PesquisaCpfUnificado(const QString&) { return {}; }
    // The record that names the CPF as declaration A or B.
    virtual std::optional<TRegistroSimulacao> PesquisaCpf(const QString&) { return {}; }
    virtual std::optional<TRegistroSimulacao> Ler(int) { return {}; }
    // The CPFs of the dependants a separation took out, in order.
    virtual QStringList DependentesSeparados(int) { return {}; }
    // Marks the separation undone (no longer officialized).
    virtual ResultadoSimples AtualizarDesfazer(int)
    {
        return ResultadoSimples::Falha(QStringLiteral("Rotina não disponível nesta versão."));
    }
    // True when the CPF is a dependant taken out by an officialized separation.
    virtual bool DependenteSeparado(const QString&) { return false; }
    // The separation of that dependant, 0 when none.
    virtual int UnificacaoIdDepSeparado(const QString&) { return 0; }
    // The separation's confirmation screen (kind 4: several dependants, 5: one); true when the
    // user confirmed. By default nothing is shown and the answer is yes.
    virtual bool ConfirmarSeparacaoComplementar(int, const QString&, const QString&, int, QWidget*)
    {
        return true;
    }
    // The unification's own undo screen, shown modally.
    virtual void DesfazerUnificacao(int, QWidget*) {}
    // Finishes or puts back an interrupted unification or separation (or undo) that names one
    // of the CPFs, before a screen reads their declarations: one sentence for the user per
    // operation, saying which; empty when there was none.
    virtual QStringList RetomarOperacoes(const QStringList&) { return {}; }
};

// The program's records with their screens, as a service of the program's services object: made
// for the exercise of the screen or task that asks, each on its own year's database and folders.
struct TFabricaServicosSimulacao
{
    std::function<std::shared_ptr<IServicosSimulacao>(const TExercicio& exercicio)> Criar;
};

// The records of `exercicio`: those the program's factory makes for it, else the records of
// `exercicio`'s yearly database alone.
std::shared_ptr<IServicosSimulacao> ServicosSimulacao(const TExercicio& exercicio);
