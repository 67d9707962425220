// The registry's entry points for code that has not yet been given an exercise of its own:
// each works on the exercise of the process-wide year model through the form that takes the
// exercise. This is the only file of the registry that reads that model; it shrinks as the
// callers are given their exercise.

#include "BancoRegistro.h"
#include "PortalCadastro.h"
#include "TAlerta.h"
#include "TAnotacao.h"
#include "TCadastroLido.h"
#include "TCargaContribuintesRFB.h"
#include "TContribuinte.h"
#include "TGrupo.h"
#include "TPendencia.h"
#include "TResumosDashboard.h"
#include "TSituacaoRfb.h"

#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>

namespace {

// The exercise of the process-wide year model, with the tax program's locator.
TExercicio ExercicioDoModelo()
{
    // Nothing is cached here: the model is read again on every call, so each forwarder below works
    // on the year that stands when it is called, and two calls in a row can get different
    // exercises if the year changes between them.
    return TExercicio::DoModelo(&PastaProgramaIrpf);
}

}   // namespace

TContribuinte::TContribuinte()
{
    // No exercise is given here, so as long as FExercicio stays empty, Exercicio() follows the
    // model.
    LimparInformacoes();
}

TExercicio TContribuinte::Exercicio() const
{
    // An exercise held by the object wins over the model. Without one the fallback runs on every
    // call and is not stored in FExercicio, so code that needs one steady exercise should take the
    // result once and keep it, as FiltroDeclaracao does.
    return FExercicio ? *FExercicio : ExercicioDoModelo();
}

TExercicio TGrupo::Exercicio() const
{
    return FExercicio ? *FExercicio : ExercicioDoModelo();
}

TAlerta::TAlerta()
{
    LimparInformacoes();
}

TExercicio TAlerta::Exercicio() const
{
    return FExercicio ? *FExercicio : ExercicioDoModelo();
}

TPendencia::TPendencia()
{
    // Taken once, at construction: a later change of the model's year leaves FAnoBase as it is,
    // while the fallback in Exercicio() follows the model.
    FAnoBase = ExercicioDoModelo().Ano();
}

TExercicio TPendencia::Exercicio() const
{
    return FExercicio ? *FExercicio : ExercicioDoModelo();
}

TExercicio TAnotacao::Exercicio() const
{
    return FExercicio ? *FExercicio : ExercicioDoModelo();
}

TPastasDeclaracao TPastasDeclaracao::Resolver(bool anoAtual, bool preparacao, bool comRetratos)
{
    // The leading exercise argument is what selects the other overload. Without it the call would
    // resolve to this same function and recurse without end; the same holds for the other
    // forwarders here that share their target's name.
    return Resolver(ExercicioDoModelo(), anoAtual, preparacao, comRetratos);
}

Resultado<TContribuinte::TSituacaoCadastro> TContribuinte::LerSituacaoCpf(const QString& pCPF)
{
    // The result goes back untouched, so a failure reaches the caller just as the form with the
    // exercise reports it.
    return LerSituacaoCpf(ExercicioDoModelo(), pCPF);
}

std::optional<TIndiceDeclaracoes> TContribuinte::IndiceAnoAtual()
{
    return IndiceAnoAtual(ExercicioDoModelo());
}

int TContribuinte::getTipoDeclaracao(const QString& cpf, const TIndiceDeclaracoes* indice)
{
    // `indice` is passed on as it is, null included. The exercise is read afresh here, so an index
    // obtained earlier through IndiceAnoAtual() matches it only if the model's year has not
    // changed since.
    return getTipoDeclaracao(ExercicioDoModelo(), cpf, indice);
}

void TSituacaoRfb::AtualizarSituacaRFBApi(const QString& cpf, int modo, QString* status)
{
    // `status` is neither checked nor written here; the pointer goes straight on.
    AtualizarSituacaRFBApi(ExercicioDoModelo(), cpf, modo, status);
}

QString TSituacaoRfb::RetornaStatusRfbCPF(const QString& cpf)
{
    return RetornaStatusRfbCPF(ExercicioDoModelo(), cpf);
}

int TSituacaoRfb::RetornaIntegracaoRfbCPF(const QString& cpf)
{
    return RetornaIntegracaoRfbCPF(ExercicioDoModelo(), cpf);
}

ResultadoSimples TSituacaoRfb::EncerraIntegracaoPortalRFB(const QString& cpf)
{
    return EncerraIntegracaoPortalRFB(ExercicioDoModelo(), cpf);
}

ResultadoSimples TSituacaoRfb::MarcaStatusEnvioDeclaracao(const QString& cpf,
                                                          const QString& status)
{
    return MarcaStatusEnvioDeclaracao(ExercicioDoModelo(), cpf, status);
}

ResultadoSimples TSituacaoRfb::MarcaCartaEnviada(const QString& cpf)
{
    return MarcaCartaEnviada(ExercicioDoModelo(), cpf);
}

TCadastroLido TCadastroLido::Ler()
{
    return Ler(ExercicioDoModelo());
}

Resultado<QList<TContribuinteSemId>> ContribuintesSemIdPortal()
{
    return ContribuintesSemIdPortal(ExercicioDoModelo());
}

bool GravarIdPortal(qint64 id, const QString& cpf)
{
    // The exercise goes first, ahead of the id, and the bool is handed back without a look at it.
    return GravarIdPortal(ExercicioDoModelo(), id, cpf);
}

bool ExibirMsgInfoPortal()
{
    return ExibirMsgInfoPortal(ExercicioDoModelo());
}

ResultadoSimples GravarExibirMsgInfoPortal(bool exibir)
{
    // Writes under the model's exercise of this moment; ExibirMsgInfoPortal() asks under the one
    // current at its own call.
    return GravarExibirMsgInfoPortal(ExercicioDoModelo(), exibir);
}

void TResumosDashboard::DadosContribuinte(const QString& cpf, bool analise,
                                          TVariosRetornos& retorno)
{
    DadosContribuinte(ExercicioDoModelo(), cpf, analise, retorno);
}

ResultadoSimples TResumosDashboard::GravarTotializadorIRPF(const QString& cpf,
                                                           const QString& statusDeclaracao,
                                                           int modelo,
                                                           const QString& statusReceita,
                                                           const QString& exercicio)
{
    // The form that takes the exercise has no parameter for either status, so both texts are
    // dropped here and their values have no effect on the call.
    Q_UNUSED(statusDeclaracao);
    Q_UNUSED(statusReceita);
    // Two years travel side by side: the model's exercise and the caller's `exercicio` text. They
    // are not compared here, so with the model on 2024 and "2023" as text, both go on as they are.
    return GravarTotializadorIRPF(ExercicioDoModelo(), cpf, modelo, exercicio);
}

bool TResumosDashboard::RemoverCPFResumosDash(const QString& cpf, const QString& ano)
{
    // `ano` is the caller's own text and is not derived from the model's exercise that goes with
    // it.
    return RemoverCPFResumosDash(ExercicioDoModelo(), cpf, ano);
}

ResultadoSimples TCargaContribuintesRFB::CarregaContribuintesRFB(const QString& exercicio,
                                                                 bool anoUnico,
                                                                 IProgresso* progresso,
                                                                 bool liberarPreparacao,
                                                                 const TOpcoesCarga& opcoes)
{
    // `exercicio` is likewise independent of the model's exercise passed before it. `progresso` is
    // forwarded without a null check.
    return CarregaContribuintesRFB(ExercicioDoModelo(), exercicio, anoUnico, progresso,
                                   liberarPreparacao, opcoes);
}

bool TCargaContribuintesRFB::ValidaAtualicaoCPF(const QString& cpf, const QString& pastaDados,
                                                int tipo, const QString& arquivo)
{
    return ValidaAtualicaoCPF(ExercicioDoModelo(), cpf, pastaDados, tipo, arquivo);
}

int TCargaContribuintesRFB::ContarAtualizacoesCPF(
    const QList<std::pair<QString, QString>>& cpfsArquivos, const QString& pastaDados, int tipo)
{
    // The model is read once for the whole list, so every pair is counted under the same exercise.
    return ContarAtualizacoesCPF(ExercicioDoModelo(), cpfsArquivos, pastaDados, tipo);
}

bool TCargaContribuintesRFB::ValidaInformacaoDash(const QString& ano, const QString& cpf)
{
    return ValidaInformacaoDash(ExercicioDoModelo(), ano, cpf);
}

bool TCargaContribuintesRFB::ValidaAtualicaoIdDeclAnoBase(const QString& arquivoIndice)
{
    return ValidaAtualicaoIdDeclAnoBase(ExercicioDoModelo(), arquivoIndice);
}
