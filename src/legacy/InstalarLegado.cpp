// The 2019 program's services.

#include "InstalarLegado.h"

#include "FerramentasEcac.h"

#include "TParametrosGeral.h"
#include "TRemessaSmtp.h"
#include "TTelemetria2019.h"
#include "telas/TfrmEmailSaida.h"
#include "telas/TfrmPrincipal.h"

#include <common/Log.h>
#include <controls/Ganchos.h>
#include <controls/NotificacaoEvento.h>
#include <controls/TelasEmail.h>
#include <controls/VariantePrograma.h>
#include <darf/telas/TfrmDarf.h>
#include <data/AposSalvarParametros.h>
#include <data/TExercicio.h>
#include <declaration/arquivos/PastaDeclaracoesManual.h>
#include <office/agenda/AvisoAgenda.h>
#include <office/telas/ExibirJanela.h>
#include <office/telas/TfrmSmtpConfig.h>
#include <panel/telas/TfrmPersonalizacao.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>
#include <shell/telas/GanchosPrincipal.h>
#include <simulation/unificacao/AvisoUnificacao.h>

#include <QApplication>
#include <QDir>
#include <QPointer>

#include <functional>

namespace {

// The sections the shared screens edit, copied into the year's Geral.xml.
void GravarGeral(const TExercicio& exercicio, const TParametros& parametros)
{
    TParametrosGeral geral(exercicio);
    ResultadoSimples r = geral.LerArquivo();
    if (r) {
        geral.DefinirSecoes(parametros);
        r = geral.Salvar();
    }
    if (!r)
        RegistrarLog(QStringLiteral("TParametrosGeral"), QStringLiteral("Salvar"), r.Erro());
}

TRemessaEmail EscolherConta(const TExercicio& exercicio, QWidget* pai, int tempoLimite)
{
    TEmailConta conta;
    QPointer<TfrmEmailSaida> janela(new TfrmEmailSaida(&conta, exercicio, pai));
    const int resultado = Dialogos().ExibirJanela(janela.data());
    delete janela.data();
    if (resultado != QDialog::Accepted)
        return TRemessaEmail{true, nullptr};
    return TRemessaEmail{false, std::make_shared<TRemessaSmtp>(conta, tempoLimite)};
}

// What a notice of a lower area does to the program's main window, while it exists.
void ParaAJanelaPrincipal(const std::function<void(legado::TfrmPrincipal&)>& acao)
{
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (auto* principal = qobject_cast<legado::TfrmPrincipal*>(janela))
            acao(*principal);
}

// The e-mail account wizard, its test message from the year's Dados/Email.htm.
void ConfigurarContaSmtp(const TExercicio& exercicio, QWidget* pai)
{
    ExibirEFechar(new TfrmSmtpConfig(exercicio, pai));
}

}   // namespace

void InstalarLegado(TServicosPrograma& servicos, const TExercicio& exercicio)
{
    // The agenda screens' notices reach the main window while it exists.
    servicos.Instalar(std::make_shared<TAvisoAgenda>(TAvisoAgenda{[](EAvisoAgenda aviso) {
        ParaAJanelaPrincipal([aviso](legado::TfrmPrincipal& w) { w.AvisoAgenda(aviso); });
    }}));
    // A unification saved or undone refreshes the window's current home list.
    servicos.Instalar(std::make_shared<TAvisoUnificacao>(TAvisoUnificacao{
        [] { ParaAJanelaPrincipal([](legado::TfrmPrincipal& w) { w.btnAtualizacaoClick(); }); }}));
    servicos.Instalar(std::make_shared<TVariantePrograma>(TVariantePrograma{true}));
    servicos.Instalar(std::make_shared<TNotificacaoEvento>(
        TNotificacaoEvento{[exercicio](const QString& evento, const TDadosEvento& dados) {
            TTelemetria2019(exercicio).Registrar(evento, dados);
        }}));
    // The usage events of the shared screens in this program's own layout and event set: of the
    // current program's print, e-mail and usage records only the bar-coded DARF (its place is
    // the status) is one of its events; the others record nothing here.
    servicos.Instalar(
        std::make_shared<TRegistroImpressao>(TRegistroImpressao{[](const QString&, bool) {}}));
    servicos.Instalar(
        std::make_shared<TRegistroEnvioEmail>(TRegistroEnvioEmail{[](const QString&) {}}));
    servicos.Instalar(std::make_shared<TRegistroUso>(
        TRegistroUso{[exercicio](const QString& evento, const QString& local) {
            if (evento == QStringLiteral("DarfCodBarras"))
                TTelemetria2019(exercicio).DarfCodBarras(local);
        }}));
    servicos.Instalar(std::make_shared<TAposSalvarParametros>(TAposSalvarParametros{
        [exercicio](const TParametros& parametros) { GravarGeral(exercicio, parametros); }}));
    // Declarations of earlier exercises in the folder the office set by hand.
    servicos.Instalar(std::make_shared<TPastaDeclaracoesManual>(
        TPastaDeclaracoesManual{[exercicio] { return PathConfiguradoManualmente(exercicio); }}));
    // Mail goes out through the office's own SMTP accounts: the account set-up is the full
    // wizard, from the e-mail screens' "Configurar" and from the main window's menu.
    const auto atuais = servicos.Obter<TTelasEmail>();
    auto telas = atuais ? std::make_shared<TTelasEmail>(*atuais) : std::make_shared<TTelasEmail>();
    telas->RemessaEmail = [exercicio](QWidget* pai, int tempoLimite) {
        return EscolherConta(exercicio, pai, tempoLimite);
    };
    const auto configurar = [exercicio](QWidget* pai) { ConfigurarContaSmtp(exercicio, pai); };
    telas->Configurar = configurar;
    servicos.Instalar(telas);
    // The colour-scheme editor shows this program's main window as its general sample.
    servicos.Instalar(
        std::make_shared<TAmostraJanelaPrincipal>(TAmostraJanelaPrincipal{[exercicio] {
            legado::TOpcoesPrincipal2019 o;
            o.FTelemetria = false;
            o.FAmostra = true;
            auto* amostra = new legado::TfrmPrincipal(exercicio, o);
            amostra->setWindowFlags(Qt::Widget);
            return static_cast<QWidget*>(amostra);
        }}));
    // The status screen's query page opens inside the program.
    InstalarFerramentasEcac(servicos);
    if (const auto ganchos = servicos.Obter<TGanchosPrincipal>()) {
        ganchos->FPrograma2019 = true;
        ganchos->FConfiguracaoEmail = configurar;
        // The DARF centre of the 2019 tree comes with its tool bar.
        ganchos->RegistrarFerramenta(EFerramenta::Darf,
                                     [](const TContextoFerramenta& c) -> QWidget* {
                                         return new TfrmDarf(c.FExercicio, true, c.FPai);
                                     });
        ganchos->RegistrarFerramenta(
            EFerramenta::BaixarDeclaracoesEcac, [](const TContextoFerramenta& c) -> QWidget* {
                return CriarFerramentaEcac(c.FExercicio, c.FPai,
                                           [ex = c.FExercicio](const QString& baixado) {
                                               TTelemetria2019(ex).DeclaracoesECAC(baixado);
                                           });
            });
    }
}
