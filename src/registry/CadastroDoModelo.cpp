// The registry's entry points for code that has not yet been given an exercise of its own:
// each works on the exercise of the process-wide year model through the form that takes the
// exercise. This is the only file of the registry that reads that model; it shrinks as the
// callers are given their exercise.

#include "BancoRegistro.h"
#include "PortalCadastro.h"
#include "TAlerta.h"
#include "TAnotacao.h"
#include "TCadastroLido.h"
#include "TContribuinte.h"
#include "TGrupo.h"
#include "TPendencia.h"
#include "TSituacaoRfb.h"

#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>

namespace {

// The exercise of the process-wide year model, with the tax program's locator.
TExercicio ExercicioDoModelo()
{
    return TExercicio::DoModelo(&PastaProgramaIrpf);
}

}   // namespace

namespace registro {

Resultado<QSqlDatabase> ConexaoRegistro()
{
    return ConexaoRegistro(ExercicioDoModelo());
}

Resultado<QSqlDatabase> ConexaoAnual()
{
    return ConexaoAnual(ExercicioDoModelo());
}

Resultado<QSqlQuery> ConsultarRegistro(const QString& sql, const QVariantList& valores)
{
    return ConsultarRegistro(ExercicioDoModelo(), sql, valores);
}

Resultado<QSqlQuery> ConsultarAnual(const QString& sql, const QVariantList& valores)
{
    return ConsultarAnual(ExercicioDoModelo(), sql, valores);
}

}   // namespace registro

TContribuinte::TContribuinte()
{
    LimparInformacoes();
}

TExercicio TContribuinte::Exercicio() const
{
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
    return Resolver(ExercicioDoModelo(), anoAtual, preparacao, comRetratos);
}

Resultado<TContribuinte::TSituacaoCadastro> TContribuinte::LerSituacaoCpf(const QString& pCPF)
{
    return LerSituacaoCpf(ExercicioDoModelo(), pCPF);
}

std::optional<TIndiceDeclaracoes> TContribuinte::IndiceAnoAtual()
{
    return IndiceAnoAtual(ExercicioDoModelo());
}

int TContribuinte::getTipoDeclaracao(const QString& cpf, const TIndiceDeclaracoes* indice)
{
    return getTipoDeclaracao(ExercicioDoModelo(), cpf, indice);
}

void TSituacaoRfb::AtualizarSituacaRFBApi(const QString& cpf, int modo, QString* status)
{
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
    return GravarIdPortal(ExercicioDoModelo(), id, cpf);
}

bool ExibirMsgInfoPortal()
{
    return ExibirMsgInfoPortal(ExercicioDoModelo());
}

ResultadoSimples GravarExibirMsgInfoPortal(bool exibir)
{
    return GravarExibirMsgInfoPortal(ExercicioDoModelo(), exibir);
}
