// The start-up wiring of Fiscorv25.

#include "MontagemServicos.h"

#include "telas/ExercicioPrincipal.h"
#include "telas/GanchosPrincipal.h"

#include <analysis/IServicosSimulacao.h>
#include <analysis/telas/IEnvioEmailAnalise.h>
#include <analysis/telas/IFaturamentoAnalise.h>
#include <analysis/telas/IPortalAreaTrabalho.h>
#include <analysis/telas/IServicosAreaTrabalho.h>
#include <billing/InstalarFaturamento.h>
#include <billing/calculo/AvisoFaturamentoCalculado.h>
#include <common/InstalarComum.h>
#include <common/Log.h>
#include <common/ModelosDocumento.h>
#include <common/ServicosDeclaracao.h>
#include <controls/Ganchos.h>
#include <controls/InstalarControles.h>
#include <controls/TelasEmail.h>
#include <controls/telas/NavegadorEmbutido.h>
#include <data/InstalarDados.h>
#include <data/TListagemPaginada.h>
#include <data/legado/ServicosIrpfLegado.h>
#include <network/EmailTransacional.h>
#include <office/InstalarEscritorio.h>
#include <online/ConfiguracoesOnline.h>
#include <online/InstalarOnline.h>
#include <platform/Afirmacao.h>
#include <platform/CofreSegredos.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/InstalarPlataforma.h>
#include <platform/Processos.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>
#include <preparation/telas/IPortalPreparacao.h>
#include <registry/IConsultaSituacaoRfb.h>
#include <registry/IRegistrosSimulacao.h>
#include <registry/IServicosResumo.h>
#include <registry/IServicosTabelaPrecos.h>
#include <registry/InstalarCadastro.h>
#include <registry/TPendencia.h>
#include <registry/telas/IPortalCadastro.h>
#include <registry/telas/TfrmSelecaoContribuinte.h>
#include <reports/ExportacaoPlanilhas.h>
#include <reports/TCompromissoRelatorio.h>
#include <shell/InstalarPrincipal.h>
#include <simulation/InstalarSimulacao.h>

#include <QFile>

// Wires the program's services at start-up and checks that the wiring and the embedded resources
// are complete. The area installers fill the container first, then the required services are
// declared on it. The later check reads the container again and logs each gap, so it has to run
// after the wiring. Resources are checked apart from services, by path, and yield names for a
// message to the user. Moving the online and e-mail secrets into the vault is a separate step.
void MontarServicosFiscor(TServicosPrograma& servicos)
{
    InstalarPlataforma(servicos);
    InstalarComum(servicos);
    InstalarControles(servicos);
    // The exercise goes in as a function, not as a value: nothing is read from it at this point,
    // and the same function is given to the online and billing installers below.
    InstalarDados(servicos, &ExercicioDoPrograma);
    InstalarCadastro(servicos);
    InstalarEscritorio(servicos);
    InstalarOnline(servicos, &ExercicioDoPrograma);
    InstalarSimulacao(servicos);
    InstalarFaturamento(servicos, &ExercicioDoPrograma);
    // Source of the hooks, the portals, the maker's addresses, the listing printer, the theme and
    // the side menu required below; a gap reported for one of these leads to this installer.
    InstalarPrincipal(servicos);

    // Declared only after all installers have run. A new service the program depends on needs its
    // own line here as well as its installation, and the text should tell a log reader which
    // function is affected.
    servicos.Exigir<IConfiguracoesMaquina>(QStringLiteral("Configurações da máquina"));
    servicos.Exigir<IProcessos>(QStringLiteral("Processos do sistema"));
    servicos.Exigir<IRegistroOcorrencias>(QStringLiteral("Registro de ocorrências no log"));
    servicos.Exigir<IServicoDialogos>(QStringLiteral("Diálogos"));
    servicos.Exigir<TLeitorMunicipio>(QStringLiteral("Nomes dos municípios"));
    servicos.Exigir<TFonteEscritorio>(QStringLiteral("Escritório das cartas e e-mails"));
    servicos.Exigir<TFonteIdentidade>(QStringLiteral("Usuário e escritório do log"));
    servicos.Exigir<TFonteLoginPortal>(QStringLiteral("Login do portal nas planilhas"));
    servicos.Exigir<TServicosIrpfLegado>(QStringLiteral("Programa IRPF do cadastro antigo"));
    servicos.Exigir<TFonteCompromissos>(QStringLiteral("Compromissos dos relatórios da agenda"));
    servicos.Exigir<IRegistrosSimulacao>(QStringLiteral("Simulações gravadas"));
    servicos.Exigir<IServicosTabelaPrecos>(QStringLiteral("Tabelas de preços do cadastro"));
    servicos.Exigir<IServicosResumo>(QStringLiteral("Análise de caixa e honorários dos resumos"));
    servicos.Exigir<IFaturamentoAnalise>(QStringLiteral("Faturamento da análise de caixa"));
    // Covers just the presence of the hooks object. A hook left empty inside it is found by
    // ServicosVazios, which asks the object itself; the same holds for the e-mail screens required
    // below.
    servicos.Exigir<TGanchosPrincipal>(QStringLiteral("Ferramentas da janela principal"));
    servicos.Exigir<TFonteEnderecos>(QStringLiteral("Endereços do fabricante"));
    servicos.Exigir<TImpressoraListagens>(QStringLiteral("Impressora padrão das listagens"));
    servicos.Exigir<TFonteTema>(QStringLiteral("Tema do escritório"));
    servicos.Exigir<TAlternarMenuLateral>(QStringLiteral("Menu lateral da janela principal"));
    servicos.Exigir<ICofreSegredos>(QStringLiteral("Cofre de senhas do usuário"));
    servicos.Exigir<TFabricaNavegador>(QStringLiteral("Navegador embutido"));
    servicos.Exigir<IConsultaSituacaoRfb>(QStringLiteral("Situação das declarações na Receita"));
    servicos.Exigir<IPortalAreaTrabalho>(QStringLiteral("Portal da área de trabalho"));
    servicos.Exigir<IServicosAreaTrabalho>(QStringLiteral("Indicadores da área de trabalho"));
    servicos.Exigir<IPortalCadastro>(QStringLiteral("Portal do cadastro de contribuintes"));
    servicos.Exigir<TRegistroUso>(QStringLiteral("Telemetria de uso"));
    servicos.Exigir<TRegistroImpressao>(QStringLiteral("Telemetria de impressão"));
    servicos.Exigir<TRegistroEnvioEmail>(QStringLiteral("Telemetria de e-mail"));
    servicos.Exigir<IEnvioEmailAnalise>(QStringLiteral("Janelas de e-mail das análises"));
    servicos.Exigir<TTelasEmail>(QStringLiteral("Telas de e-mail dos controles"));
    servicos.Exigir<IPortalPreparacao>(QStringLiteral("Portal da preparação"));
    servicos.Exigir<TFabricaServicosSimulacao>(QStringLiteral("Simulações da área de trabalho"));
    servicos.Exigir<TDialogoSeparacao>(QStringLiteral("Dependentes da separação"));
    servicos.Exigir<TUsoPortal>(QStringLiteral("Uso do portal nas pendências"));
    servicos.Exigir<TAvisoFaturamentoCalculado>(QStringLiteral("Aviso de honorário calculado"));
}

// Gathers missing services first, then the unset members of two services that are installed but
// may be partly filled. An empty list means no gap was found.
QStringList ServicosVazios(const TServicosPrograma& servicos)
{
    QStringList vazios = servicos.Faltantes();
    // When the hooks object itself is not installed there is nothing to ask, so this step adds no
    // names.
    if (const auto ganchos = servicos.Obter<TGanchosPrincipal>())
        vazios << ganchos->Vazios();
    if (const auto telas = servicos.Obter<TTelasEmail>())
        vazios << TelasEmailVazias(telas.get());
    return vazios;
}

// Writes one log line per gap and returns nothing, so a gap does not stop the start-up here.
void VerificarServicosExigidos(const TServicosPrograma& servicos)
{
    for (const QString& nome : ServicosVazios(servicos))
        RegistrarLog(QStringLiteral("Fiscorv25"), QStringLiteral("Serviços"),
                     QStringLiteral("Serviço não instalado: ") + nome);
}

// Pairs each path in Qt's resource system with the Portuguese name shown to the user. The path
// must match the embedded one exactly, including the space in "Corvane GPT.html".
std::vector<TRecursoExigido> RecursosExigidos()
{
    return {
        {QStringLiteral(":/irpf/irpf-tabela-anual.csv"), QStringLiteral("Tabelas anuais do IRPF")},
        {QStringLiteral(":/sql/script.sql"),
         QStringLiteral("Scripts dos bancos de dados e tabelas de códigos")},
        {QStringLiteral(":/office/ProvedoresEmail.txt"),
         QStringLiteral("Provedores de e-mail do assistente de conta")},
        {QStringLiteral(":/preparation/pendencias_vermelho.png"),
         QStringLiteral("Imagens do indicador de pendências")},
        {QStringLiteral(":/online/Corvane GPT.html"),
         QStringLiteral("Página do assistente de IA")},
        {QStringLiteral(":/simulacao/fundosmunicipais.csv"),
         QStringLiteral("Fundos municipais das doações")},
    };
}

QStringList VerificarRecursosEmbutidos(const std::vector<TRecursoExigido>& recursos)
{
    QStringList ausentes;
    for (const TRecursoExigido& r : recursos) {
        // Tests presence only: a resource that exists but is empty passes.
        if (QFile::exists(r.Caminho))
            continue;
        // The caller gets the name alone, while the log also gets the path. A missing
        // ":/sql/script.sql" returns "Scripts dos bancos de dados e tabelas de códigos" and logs
        // that text followed by "(:/sql/script.sql)".
        ausentes << r.Nome;
        RegistrarLog(QStringLiteral("Fiscorv25"), QStringLiteral("Recursos"),
                     QStringLiteral("Recurso embutido ausente: ") + r.Nome + QStringLiteral(" (")
                         + r.Caminho + u')');
    }
    return ausentes;
}

// Puts one name on each line between the two fixed paragraphs. An empty list would still produce
// the full warning, so call it only when something is absent.
QString MensagemRecursosAusentes(const QStringList& nomes)
{
    return QStringLiteral("Esta cópia do programa foi gerada sem arquivos internos de que ele "
                          "precisa:\n\n")
           + nomes.join(u'\n')
           + QStringLiteral("\n\nAs funções que os usam não vão funcionar. Reinstale o Fiscor.");
}

void ProtegerSegredosDaMaquina()
{
    // Logs what the vault reports about its key before any secret is moved.
    RegistrarLog(QStringLiteral("Fiscorv25"), QStringLiteral("Cofre"),
                 QStringLiteral("Cofre de senhas do usuário: ")
                     + CofreSegredos()->OndeEstaAChave());
    // Both groups are joined into one list so that a single call moves them; a further group of
    // machine secrets has to be appended before that call.
    QList<TSegredoMaquina> segredos = SegredosServicosOnline();
    segredos << SegredosEmailTransacional();
    MoverSegredosParaOCofre(segredos);
}
