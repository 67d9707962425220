// The program's e-mail windows over the office's e-mail screens.

#include "TEnvioEmailPrograma.h"

#include "ExercicioPrincipal.h"

#include <office/email/TEmailConta.h>
#include <office/telas/ExibirJanela.h>
#include <office/telas/TFrmEnviarEmail.h>
#include <office/telas/TfrmAnaliseEnvioEmail.h>
#include <office/telas/TfrmConfigEmail.h>
#include <office/telas/TfrmEmailMensagem.h>
#include <office/telas/TfrmPendenciaEmail.h>

#include <controls/TelasEmail.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>

#include <memory>

// Passes e-mail requests from the other screens to the office's windows: a request's fields are
// copied into the data structure its window takes, and ExibirEFechar receives the new window. The
// exercise is asked for at each call, so a window works on the year that is open at that moment.
// InstalarTelasEmail puts both routes into the program's services, the sender behind
// IEnvioEmailAnalise and the callbacks in TTelasEmail.
void TEnvioEmailPrograma::Enviar(const TPedidoEmailAnalise& pedido,
                                 const std::function<QString()>& regenerar, QWidget* pai)
{
    TDadosEnvioEmailAnalise d;
    d.Nome = pedido.Nome;
    d.Cpf = pedido.Cpf;
    d.Email = pedido.Email;
    d.AnoBase = pedido.Ano;
    d.ArquivoPDF = pedido.ArquivoPDF;
    ExibirEFechar(new TfrmAnaliseEnvioEmail(ExercicioDoPrograma(), d, regenerar, pai));
}

void TEnvioEmailPrograma::EnviarRelatorio(const TPedidoEmailRelatorio& pedido, QWidget* pai)
{
    TDadosEmailRelatorio d;
    d.ArquivoXLS = pedido.ArquivoXLS;
    d.ArquivoPDF = pedido.ArquivoPDF;
    d.TipoMensagem = pedido.TipoMensagem;
    d.ArquivoMensagem = pedido.ArquivoMensagem;
    d.Informacao = pedido.Informacao;
    d.Assunto = pedido.Assunto;
    d.EmailContribuinte = pedido.EmailContribuinte;
    d.NomeContribuinte = pedido.NomeContribuinte;
    d.Titulo = pedido.Titulo;
    ExibirEFechar(new TFrmEnviarEmail(ExercicioDoPrograma(), d, pai));
}

void TEnvioEmailPrograma::EnviarPendencias(const QString& nome, const QString& email,
                                           const QString& cpf, const QStringList& descricoes,
                                           QWidget* pai)
{
    ExibirEFechar(
        new TfrmPendenciaEmail(ExercicioDoPrograma(), nome, email, cpf, descricoes, pai));
}

void InstalarTelasEmail(TServicosPrograma& servicos)
{
    // The interface is named explicitly so that the entry is made for IEnvioEmailAnalise;
    // deduction from the argument would pick the concrete class.
    servicos.Instalar<IEnvioEmailAnalise>(std::make_shared<TEnvioEmailPrograma>());
    auto telas = std::make_shared<TTelasEmail>();
    telas->EditarMensagem = [](const QString& arquivo, QWidget* pai) {
        ExibirEFechar(new TfrmEmailMensagem(arquivo, pai));
    };
    telas->Configurar = [](QWidget* pai) {
        ExibirEFechar(new TfrmConfigEmail(ExercicioDoPrograma(), pai));
    };
    // The lambda captures nothing and asks for the exercise when called, so the sender's name
    // follows a change of year made after installation.
    telas->NomeRemetente = [] { return TEmailConta::PrimeiraConta(ExercicioDoPrograma()); };
    servicos.Instalar(telas);
}
