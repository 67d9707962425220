// The shell's services of the running program.

#include "InstalarPrincipal.h"

#include "TCompartilhamento.h"
#include "telas/ExercicioPrincipal.h"
#include "telas/GanchosPrincipal.h"
#include "telas/ImpressoraPadrao.h"
#include "telas/PainelPrincipal.h"
#include "telas/TEnvioEmailPrograma.h"
#include "telas/TPortalAreaTrabalho.h"
#include "telas/TPortalCadastro.h"
#include "telas/TfrmMOPrincipal.h"

#include <analysis/telas/IJanelaPrincipalAnalise.h>
#include <analysis/telas/IServicosAreaTrabalho.h>
#include <analysis/telas/TfrmAnaliseCaixa.h>
#include <billing/telas/TfrmFaturamentoBaixa.h>
#include <billing/telas/TfrmFaturamentoRecibo.h>
#include <billing/telas/TfrmTabelaPrecos.h>
#include <billing/telas/TfrmTiposPagto.h>
#include <common/Log.h>
#include <controls/Ganchos.h>
#include <darf/telas/TfrmDarf.h>
#include <data/TListagemPaginada.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <office/telas/ExibirJanela.h>
#include <office/telas/TAbaAgendaContribuinte.h>
#include <office/telas/TfrmAgenda.h>
#include <office/telas/TfrmConfigEmail.h>
#include <office/telas/TfrmProtocolo.h>
#include <online/ConfiguracoesOnline.h>
#include <online/TTelemetria.h>
#include <online/telas/TCorvaneIAGPT.h>
#include <panel/telas/TfrmParametros.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>
#include <preparation/telas/IPortalPreparacao.h>
#include <preparation/telas/TfrmAtualizarSituacaoDeclaracao.h>
#include <preparation/telas/TfrmIndicadoresDeclaracao.h>
#include <preparation/telas/TfrmPreparacao.h>
#include <preparation/telas/TfrmSelecionaArquivosXML.h>
#include <preparation/telas/TfrmTransferencia.h>
#include <registry/telas/PlanilhaDadosUnificados.h>
#include <registry/telas/TfrmEmails.h>
#include <registry/telas/TfrmSelecaoContribuinte.h>
#include <simulation/telas/TServicosSimulacaoTelas.h>
#include <simulation/telas/TfrmCentralSimulacao.h>
#include <simulation/telas/TfrmSeparacaoParametros.h>
#include <simulation/telas/TfrmSimulacao.h>
#include <simulation/telas/TfrmSimulacaoSeparacao.h>

#include <QDialog>

#include <memory>

namespace {

// The main window open now, through the hooks of the running program; null when none.
TfrmMOPrincipal* JanelaAberta()
{
    const auto ganchos = ServicosPrograma().Obter<TGanchosPrincipal>();
    return ganchos ? ganchos->FJanela.data() : nullptr;
}

// The portal's virtual printer for the preparation screen's publishing.
class TPortalPreparacao final : public IPortalPreparacao
{
public:
    bool Disponivel() const override { return FPortal.Disponivel(); }
    TRecImpressoraVirtual IntegracaoImpressoraVirtual(const QString& arquivo,
                                                      qint64 codigoUsuario) override
    {
        return ChamadaImpressoraVirtual(arquivo, codigoUsuario);
    }

private:
    TPortalAreaTrabalho FPortal;
};

// The workspace header's indicator of open pending items and the office's agenda tab.
class TServicosAreaTrabalhoPrograma final : public IServicosAreaTrabalho
{
public:
    QWidget* CriarIndicadores(const TExercicio& exercicio, const QString& cpf, QWidget* pai,
                              std::function<void()> aoClicarPendencias) override
    {
        auto* indicador = new TfrmIndicadoresDeclaracao(exercicio, pai);
        indicador->FCnpjContribuinte = cpf;
        if (aoClicarPendencias)
            QObject::connect(indicador, &TfrmIndicadoresDeclaracao::PendenciasClicadas, indicador,
                             std::move(aoClicarPendencias));
        return indicador;
    }
    void AtualizaIndicadores(QWidget* indicadores) override
    {
        if (auto* i = qobject_cast<TfrmIndicadoresDeclaracao*>(indicadores))
            i->AtualizaIndicadores();
    }
    QWidget* CriarAbaAgenda(const TExercicio& exercicio, const QString& cpf, int numero,
                            QWidget* pai) override
    {
        auto* aba = new TAbaAgendaContribuinte(exercicio, cpf, numero, pai);
        aba->CarregarCompromissos();
        return aba;
    }
    void AtualizarAbaAgenda(QWidget* aba) override
    {
        if (auto* a = qobject_cast<TAbaAgendaContribuinte*>(aba))
            a->CarregarCompromissos();
    }
};

std::shared_ptr<TGanchosPrincipal> GanchosDoPrograma()
{
    auto ganchos = std::make_shared<TGanchosPrincipal>();
    // The registry screen of the menu node "Dados dos contribuintes".
    ganchos->RegistrarFerramenta(
        EFerramenta::Emails, [](const TContextoFerramenta& c) -> QWidget* {
            auto* tela = new TfrmEmails(c.FExercicio, c.FPai);
            if (auto* principal = dynamic_cast<TfrmMOPrincipal*>(c.FJanela))
                tela->FSincronizar = [principal] { principal->SyncronizarXML(); };
            // Its printed listing is the print event of its place ("Dados dos Contribuintes").
            tela->FRegistrarEvento = [](const QString& local) {
                RegistrarImpressao(local, false);
            };
            return tela;
        });
    // The office's appointment book of the menu node "Compromissos".
    ganchos->RegistrarFerramenta(EFerramenta::Agenda,
                                 [](const TContextoFerramenta& c) -> QWidget* {
                                     return new TfrmAgenda(c.FExercicio, c.FPai);
                                 });
    // The preparation kit of the menu node "Preparação de dados".
    ganchos->RegistrarFerramenta(EFerramenta::Preparacao,
                                 [](const TContextoFerramenta& c) -> QWidget* {
                                     return new TfrmPreparacao(c.FExercicio, c.FPai);
                                 });
    // The prior-year transfer of the menu node "Transferências".
    ganchos->RegistrarFerramenta(EFerramenta::Transferencia,
                                 [](const TContextoFerramenta& c) -> QWidget* {
                                     return new TfrmTransferencia(c.FExercicio, c.FPai);
                                 });
    // The declarations' status at the tax authority of its menu node.
    ganchos->RegistrarFerramenta(
        EFerramenta::AtualizarSituacao, [](const TContextoFerramenta& c) -> QWidget* {
            auto* tela = new TfrmAtualizarSituacaoDeclaracao(c.FExercicio, c.FPai);
            if (auto* principal = dynamic_cast<TfrmMOPrincipal*>(c.FJanela))
                tela->FSincronizar = [principal] { principal->SyncronizarXML(); };
            return tela;
        });
    // After every sharing sync: which shared declarations may replace the local ones, then the
    // sync program's second run.
    // Both runs are on the exercise of the main window that synced.
    ganchos->FSelecaoXml = [](QWidget* pai) {
        const auto* principal = dynamic_cast<const TfrmMOPrincipal*>(pai);
        if (!principal) {
            RegistrarLog(
                QStringLiteral("TfrmMOPrincipal"), QStringLiteral("SyncronizarXML"),
                QStringLiteral("Seleção dos XML compartilhados fora da janela principal"));
            return;
        }
        TfrmSelecionaArquivosXML::Exibir(
            principal->Exercicio(),
            [exercicio = principal->Exercicio()] {
                const auto comando =
                    TCompartilhamento::ComandoSync(exercicio, QStringLiteral("False"));
                const ResultadoSimples r = comando ? TCompartilhamento::Executar(comando.Valor())
                                                   : ResultadoSimples::Falha(comando.Erro());
                if (!r)
                    RegistrarLog(QStringLiteral("TfrmMOPrincipal"),
                                 QStringLiteral("SyncronizarXML"), r.Erro());
            },
            pai);
    };
    // The delivery protocols of the menu node "Protocolos".
    ganchos->RegistrarFerramenta(EFerramenta::Protocolo,
                                 [](const TContextoFerramenta& c) -> QWidget* {
                                     return new TfrmProtocolo(c.FExercicio, c.FPai);
                                 });
    // The taxpayer's workspace of five base years.
    ganchos->RegistrarFerramenta(
        EFerramenta::AnaliseCaixa, [](const TContextoFerramenta& c) -> QWidget* {
            // The opening window's exercise, its tax program found by the program's locator.
            auto* w = new TfrmAnaliseCaixa(
                c.FExercicio.ComLocalizadorIrpf(&PastaProgramaIrpf), c.FCpf, c.FNumero,
                dynamic_cast<IJanelaPrincipalAnalise*>(c.FJanela), c.FPai);
            w->lAbreBens = c.FAbreBens;
            return w;
        });
    // The simulation centre, opened from the 2019 program's tree (the current tree has no node
    // for it).
    ganchos->RegistrarFerramenta(
        EFerramenta::CentralSimulacao, [](const TContextoFerramenta& c) -> QWidget* {
            return new TfrmCentralSimulacao(
                c.FExercicio, dynamic_cast<IJanelaPrincipalSimulacao*>(c.FJanela), c.FPai);
        });
    // The home panel of "Meu Painel" and the dashboard of "Dashboard".
    ganchos->FPainel = FabricaMeuPainel();
    ganchos->FDashboard = FabricaDashboardInfo();
    // The unification simulation of the menu node "Unificação de Declarações".
    ganchos->RegistrarFerramenta(EFerramenta::Simulacao,
                                 [](const TContextoFerramenta& c) -> QWidget* {
                                     auto* tela = new TfrmSimulacao(c.FExercicio, c.FPai);
                                     tela->FCpfA = c.FCpf;
                                     tela->FNomeA = c.FNome;
                                     tela->FCpfB = c.FCpfB;
                                     tela->FNomeB = c.FNomeB;
                                     tela->FID = c.FId;
                                     return tela;
                                 });
    // The separation simulation of the menu node "Separação de Declarações".
    ganchos->RegistrarFerramenta(
        EFerramenta::SimulacaoSeparacao, [](const TContextoFerramenta& c) -> QWidget* {
            auto* tela = new TfrmSimulacaoSeparacao(c.FExercicio, c.FPai);
            tela->FCpfOrig = c.FCpf;
            tela->FNomeOrig = c.FNome;
            tela->FNrCpfs = c.FNrCpfs;
            tela->FSeparacaoId = c.FId.toInt();
            for (const QStringList& d : c.FDependentes)
                tela->vtDependente
                    << TSeparacaoDependente{d.value(0), d.value(1), d.value(2), d.value(3)};
            return tela;
        });
    // The fees area's set-up screens.
    ganchos->RegistrarFerramenta(EFerramenta::TabelaPrecos,
                                 [](const TContextoFerramenta& c) -> QWidget* {
                                     return new TfrmTabelaPrecos(c.FExercicio, c.FPai);
                                 });
    ganchos->RegistrarFerramenta(EFerramenta::TiposPagamento,
                                 [](const TContextoFerramenta& c) -> QWidget* {
                                     return new TfrmTiposPagto(c.FExercicio, c.FPai);
                                 });
    // The fee receipts of "Emissão de Recibos".
    ganchos->RegistrarFerramenta(EFerramenta::FaturamentoRecibo,
                                 [](const TContextoFerramenta& c) -> QWidget* {
                                     return new TfrmFaturamentoRecibo(c.FExercicio, c.FPai);
                                 });
    // The payment control of "Controle de Pagamentos", opened on the filter it was asked for.
    ganchos->RegistrarFerramenta(
        EFerramenta::FaturamentoBaixa, [](const TContextoFerramenta& c) -> QWidget* {
            auto* tela = new TfrmFaturamentoBaixa(c.FExercicio, c.FPai);
            if (auto* principal = dynamic_cast<TfrmMOPrincipal*>(c.FJanela))
                tela->FSincronizar = [principal] { principal->SyncronizarXML(); };
            if (c.FFiltro == QStringLiteral("Receber"))
                tela->DefinirStatus(TStatusRecibo::AReceber);
            else if (c.FFiltro == QStringLiteral("Pago"))
                tela->DefinirStatus(TStatusRecibo::Recebidos);
            return tela;
        });
    // The DARF centre of the menu node "DARFs" (the current build: no tool bar).
    ganchos->RegistrarFerramenta(EFerramenta::Darf, [](const TContextoFerramenta& c) -> QWidget* {
        return new TfrmDarf(c.FExercicio, false, c.FPai);
    });
    // The menu's usage events and the run's telemetry upload.
    ganchos->FEvento = [](const QString& evento) { RegistrarUso(evento); };
    ganchos->FTelemetria = [](const TExercicio& exercicio, const std::atomic_bool& parar) {
        TTelemetria::EnviaTelemetria(exercicio, parar);
    };
    // Each show of the main window opens one AI chat reduced to its button, when the talk
    // service is set on this machine.
    ganchos->FAbrirAssistente = [](QWidget* janela) {
        const TConfiguracaoAssistente c = LerConfiguracaoAssistente();
        if (BaseServico(c.Endereco).isEmpty())
            return;
        TCorvaneIAGPT::ShowDialog(
            QStringLiteral("IR"), QStringLiteral("IR"), QStringLiteral("IR"),
            QStringLiteral("tarvel-fiscor"), QString(),
            [](TEscritorJson& parametros) {
                parametros.Texto(QStringLiteral("register"), QString())
                    .Texto(QStringLiteral("occurrence"), QString());
            },
            c.LinkPadrao, true, janela);
    };
    // The menu's "Configuração de e-mail": the sender account of the e-mails.
    ganchos->FConfiguracaoEmail = [](QWidget* pai) {
        ExibirEFechar(new TfrmConfigEmail(ExercicioDoPrograma(), pai));
    };
    // The menu's "Dados da Empresa" and "Parâmetros para Análise de Caixa".
    ganchos->FParametrosSistema = [](QWidget* pai, int opcao) {
        TfrmParametros::Exibir(ExercicioDoPrograma(), opcao, pai);
    };
    // The unified spreadsheet of the menu node "Planilha de Dados Unificados".
    ganchos->FPlanilha = [](QWidget* pai) {
        GerarPlanilhaDadosUnificados(ExercicioDoPrograma(), pai);
    };
    // The taxpayer of a workspace, the pair of a unification, the taxpayer of a separation.
    ganchos->FSelecao = [](int modo, TContextoFerramenta& escolha) {
        if (modo < 0 || modo > 2)
            return false;
        TfrmSelecaoContribuinte selecao(escolha.FExercicio, modo, escolha.FPai);
        if (Dialogos().ExibirJanela(&selecao) != QDialog::Accepted)
            return false;
        escolha.FCpf = selecao.CpfA();
        escolha.FNome = selecao.NomeA();
        escolha.FCpfB = selecao.CpfB();
        escolha.FNomeB = selecao.NomeB();
        escolha.FId = selecao.ID();
        escolha.FNrCpfs = selecao.NrCpfs();
        escolha.FNrDependente = selecao.NrDependente();
        for (const TSeparacaoDependente& d : selecao.DepParam())
            escolha.FDependentes << QStringList{d.Codigo, d.Nome, d.Cpf, d.DtNasc};
        return true;
    };
    return ganchos;
}

}   // namespace

void InstalarPrincipal(TServicosPrograma& servicos)
{
    servicos.Instalar(GanchosDoPrograma());
    // The e-mail windows of the analysis and workspace screens and the controls' e-mail screens.
    InstalarTelasEmail(servicos);
    // The unification and separation records with the unification's undo screen, of the
    // exercise of the screen that asks (a workspace of another year gets that year's).
    servicos.Instalar(std::make_shared<TFabricaServicosSimulacao>(TFabricaServicosSimulacao{
        [](const TExercicio& exercicio) -> std::shared_ptr<IServicosSimulacao> {
            return std::make_shared<TServicosSimulacaoTelas>(exercicio);
        }}));
    // The dependants of a separation, chosen in the taxpayer selection.
    servicos.Instalar(std::make_shared<TDialogoSeparacao>(
        TDialogoSeparacao{[](const QString& cpf, QWidget* pai) {
            TfrmSeparacaoParametros dialogo(ExercicioDoPrograma(), pai);
            dialogo.FCpfOrig = cpf;
            Dialogos().ExibirJanela(&dialogo);
            return dialogo.FNrCpfSel > 0 ? dialogo.FRecDependente : QList<TSeparacaoDependente>();
        }}));
    // The workspace header's pending-items indicator and its agenda tab.
    servicos.Instalar<IServicosAreaTrabalho>(std::make_shared<TServicosAreaTrabalhoPrograma>());
    // The workspace's portal: the online services' integration and login.
    servicos.Instalar<IPortalAreaTrabalho>(std::make_shared<TPortalAreaTrabalho>());
    servicos.Instalar<IPortalPreparacao>(std::make_shared<TPortalPreparacao>());
    // The registry screen's portal and integration service.
    servicos.Instalar<IPortalCadastro>(std::make_shared<TPortalCadastro>());
    // The maker's pages are machine settings.
    servicos.Instalar(
        std::make_shared<TFonteEnderecos>(TFonteEnderecos{[](EnderecoFabricante qual) {
            QString nome;
            switch (qual) {
            case EnderecoFabricante::AreaTrabalhoWeb:
                nome = QStringLiteral("AreaTrabalhoWeb");
                break;
            case EnderecoFabricante::AcessoRemoto: nome = QStringLiteral("AcessoRemoto"); break;
            case EnderecoFabricante::ArtigoNovidades:
                nome = QStringLiteral("ArtigoNovidades");
                break;
            case EnderecoFabricante::AjudaDashboard:
                nome = QStringLiteral("AjudaDashboard");
                break;
            }
            return ConfiguracoesMaquina()
                .Ler(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Enderecos"), nome)
                .value_or(QString());
        }}));
    // The printed listings go to the system's default printer, or to a PDF where none exists.
    servicos.Instalar(
        std::make_shared<TImpressoraListagens>(TImpressoraListagens{&ImprimirNaImpressoraPadrao}));
    // The office's theme (its schemes in the data folder of the window's year) and the side menu
    // are the open main window's.
    const auto tema = [] {
        const TfrmMOPrincipal* janela = JanelaAberta();
        return janela ? janela->TemaEscritorio() : QString();
    };
    const auto pastaTema = [] {
        const TfrmMOPrincipal* janela = JanelaAberta();
        return janela ? janela->Exercicio().Pasta() : QString();
    };
    servicos.Instalar(std::make_shared<TFonteTema>(TFonteTema{tema, pastaTema}));
    servicos.Instalar(std::make_shared<TAlternarMenuLateral>(TAlternarMenuLateral{[] {
        if (TfrmMOPrincipal* janela = JanelaAberta())
            janela->AlternarMenuLateral();
    }}));
}
