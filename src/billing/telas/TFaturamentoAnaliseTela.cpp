// Billing as the analysis screen takes it.

#include "TFaturamentoAnaliseTela.h"

#include "TfrmEvolucaoFaturamento.h"
#include "TfrmFaturamentoAnual.h"
#include "TfrmReciboAnoAnterior.h"

#include <billing/calculo/FolhaHonorarioAnalise.h>
#include <billing/calculo/IDecisoesFaturamento.h>
#include <billing/calculo/TFaturamentoAnual.h>
#include <billing/calculo/TUnificacaoFaturamento.h>
#include <billing/honorarios/TPreco.h>
#include <billing/honorarios/TRegistroHonorarioAnalise.h>
#include <common/Log.h>
#include <platform/ServicoDialogos.h>

// Serves the analysis screen's billing requests by handing them to the billing forms and
// calculation classes. Forms go out as plain QWidget pointers and come back the same way, so the
// methods that receive one recover its type with qobject_cast and do nothing for a null or foreign
// widget. FExercicio is called again for each request that needs the exercise, so a change of
// exercise is picked up without rebuilding this object. Errors go back to the caller as results,
// except in ReFazerFaturamento, which logs them.
QWidget* TFaturamentoAnaliseTela::CriarAbaFaturamento(const QString& cpf, const QString& exercicio,
                                                      QWidget* pai)
{
    auto* aba = new TfrmFaturamentoAnual(FExercicio(), cpf, exercicio, pai);
    // Set before the first Atualizar, so the initial load already runs with it off.
    aba->DefinirMostrar(false);
    aba->Atualizar();
    return aba;
}

void TFaturamentoAnaliseTela::AtualizarFaturamento(QWidget* aba)
{
    if (auto* f = qobject_cast<TfrmFaturamentoAnual*>(aba))
        f->Atualizar();
}

void TFaturamentoAnaliseTela::DefinirMostrar(QWidget* aba, bool mostrar)
{
    if (auto* f = qobject_cast<TfrmFaturamentoAnual*>(aba))
        f->DefinirMostrar(mostrar);
}

ResultadoSimples TFaturamentoAnaliseTela::ImprimirPDF(QWidget* aba, const QString& ano)
{
    if (auto* f = qobject_cast<TfrmFaturamentoAnual*>(aba))
        return f->ImprimirPDF(ano);
    // The same value marks success elsewhere, so a null or foreign widget means nothing to print
    // and not an error.
    return {};
}

void TFaturamentoAnaliseTela::MostrarReciboAnoAnterior(const QString& cpf, QWidget* pai)
{
    // The window lives on the stack, so ExibirJanela must not return before it is closed.
    TfrmReciboAnoAnterior janela(FExercicio(), cpf, pai);
    Dialogos().ExibirJanela(&janela);
}

ResultadoSimples
TFaturamentoAnaliseTela::GerarAtualizarRegistroHonorario(const TPedidoHonorario& p)
{
    const auto r = TRegistroHonorarioAnalise::Gerar(
        FExercicio(), p.Cpf, p.Nome, p.Exercicio, p.ValorTotal, p.ValorHonorario,
        [](const QString& pergunta) {
            return PerguntarSimNao(pergunta, QStringLiteral("Atenção"));
        });
    // Only the error text of Gerar's result is passed on; on success its value is dropped.
    if (!r)
        return ResultadoSimples::Falha(r.Erro());
    return {};
}

TFolhaHonorario TFaturamentoAnaliseTela::FolhaHonorario(const TPedidoFolhaHonorario& pedido)
{
    // Read once, so the unification and the sheet work on the same exercise.
    const TExercicio exercicio = FExercicio();
    TUnificacaoFaturamento unificacao(exercicio);
    return MontarFolhaHonorario(exercicio, pedido, unificacao);
}

bool TFaturamentoAnaliseTela::TemTabelaPrecos(const QString& anoBase, qint64 id)
{
    TPreco preco(FExercicio());
    return preco.LerContribuinte(anoBase, id);
}

namespace {

// Answers no question: a paid record and a past due date stay as they are.
class TDecisoesSilenciosas final : public IDecisoesFaturamento
{
public:
    bool CancelarBaixa(const QString&) override { return false; }
    bool LimparVencimento(const QString&) override { return false; }
    bool AtrelarTabela(const QString&, const QString&) override { return false; }
    // Notices are dropped; what remains of a run that goes wrong is the log entry of
    // ReFazerFaturamento.
    void Avisar(const QString&) override {}
};

}   // namespace

void TFaturamentoAnaliseTela::ReFazerFaturamento(const QString& cpf, const QString& exercicio)
{
    // Declared before faturamento because locals are destroyed in reverse order: the answers must
    // outlive the calculation that receives them.
    TDecisoesSilenciosas decisoes;
    TFaturamentoAnual faturamento(FExercicio(), cpf, exercicio, decisoes);
    const ResultadoSimples r = faturamento.Recarregar();
    if (!r)
        RegistrarLog(QStringLiteral("ReFazerFaturamento"), cpf,
                     QStringLiteral("Erro : ") + r.Erro());
}

QWidget* TFaturamentoAnaliseTela::CriarEvolucaoFaturamento(const QString& cpf, const QString& nome,
                                                           const QString& email, QWidget* pai)
{
    // Filled when shown.
    return new TfrmEvolucaoFaturamento(FExercicio(), cpf, nome, email, pai);
}

void TFaturamentoAnaliseTela::AtualizarEvolucaoFaturamento(QWidget* pagina)
{
    if (auto* f = qobject_cast<TfrmEvolucaoFaturamento*>(pagina))
        f->AtualizarEvolucaoFaturamento();
}

ResultadoSimples TFaturamentoAnaliseTela::GerarPDFEvolucaoFaturamento(const QString& cpf,
                                                                      const QString& nome,
                                                                      const QString& pasta)
{
    // The leading :: picks the free function; without it the name would resolve to this method,
    // which takes no exercise.
    return ::GerarPDFEvolucaoFaturamento(FExercicio(), cpf, nome, pasta);
}
