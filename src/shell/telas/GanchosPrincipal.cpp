// The hooks the main window takes from the screens above it.

#include "GanchosPrincipal.h"

#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>

#include <iterator>

#include <utility>

namespace {

// Holds the factories and callbacks that the screens plug in and hands them out by slot. The
// accessors look the hooks object up in the program's services on each call and return a copy of
// the slot's function, which is empty when the slot or the whole object is absent, so callers test
// it before calling. The names given here serve both the list of empty slots and the message a
// screen shows on meeting one, which keeps the two wordings alike.
std::shared_ptr<TGanchosPrincipal> Ganchos()
{
    return ServicosPrograma().Obter<TGanchosPrincipal>();
}

}   // namespace

void TGanchosPrincipal::RegistrarFerramenta(EFerramenta ferramenta, TFabricaFerramenta fabrica)
{
    // Keyed by the enum's number; registering a tool a second time replaces its earlier factory.
    FFerramentas.insert(int(ferramenta), std::move(fabrica));
}

TFabricaFerramenta TGanchosPrincipal::Ferramenta(EFerramenta ferramenta) const
{
    // A tool that was never registered gives an empty function, which tests as false.
    return FFerramentas.value(int(ferramenta));
}

QStringList TGanchosPrincipal::Vazios() const
{
    QStringList vazios;
    // Walks the enum by number, so Emails must stay first and BaixarDeclaracoesEcac last, without
    // gaps; a tool added after the last one would never be checked.
    for (int f = int(EFerramenta::Emails); f <= int(EFerramenta::BaixarDeclaracoesEcac); ++f) {
        const auto ferramenta = EFerramenta(f);
        if (ferramenta == EFerramenta::BaixarDeclaracoesEcac && !FPrograma2019)
            continue;
        if (!Ferramenta(ferramenta))
            vazios << NomeFerramenta(ferramenta);
    }
    const auto vazio = [&](bool instalado, const QString& nome) {
        if (!instalado)
            vazios << nome;
    };
    // FEvento and FTelemetria are not checked: with either one empty, events or uploads are simply
    // left out.
    vazio(bool(FSelecao), NomeSelecaoContribuinte());
    vazio(bool(FPainel), NomePainelInicial());
    vazio(bool(FDashboard), NomeDashboard());
    vazio(bool(FPlanilha), NomePlanilhaUnificada());
    vazio(bool(FSelecaoXml), QStringLiteral("Seleção dos XML compartilhados"));
    vazio(bool(FConfiguracaoEmail), QStringLiteral("Conta de e-mail do remetente"));
    vazio(bool(FParametrosSistema), NomeParametrosSistema());
    return vazios;
}

QString NomeFerramenta(EFerramenta ferramenta)
{
    // Indexed by the enum's number, so the order must follow EFerramenta: Agenda is 2 and gives
    // "Ferramenta Agenda".
    static const char* const NOMES[] = {
        "E-mails",
        "Preparação",
        "Agenda",
        "Transferência",
        "Análise de Caixa",
        "DARF",
        "Protocolo",
        "Simulação",
        "Simulação da Separação",
        "Atualizar Situação",
        "Tabela de Preços",
        "Tipos de Pagamento",
        "Emissão de Recibos",
        "Controle de Pagamentos",
        "Central de Simulações",
        "Baixar Declarações do e-CAC",
    };
    // Stops the build when a tool is added without a name (the last value is 15, so 16 names); it
    // can't notice two names swapped.
    static_assert(std::size(NOMES) == size_t(EFerramenta::BaixarDeclaracoesEcac) + 1);
    return QStringLiteral("Ferramenta ") + QString::fromUtf8(NOMES[size_t(ferramenta)]);
}

QString NomeSelecaoContribuinte()
{
    return QStringLiteral("Seleção de contribuintes");
}

QString NomePainelInicial()
{
    return QStringLiteral("Meu Painel");
}

QString NomeDashboard()
{
    return QStringLiteral("Painel de indicadores");
}

QString NomePlanilhaUnificada()
{
    return QStringLiteral("Planilha de dados unificados");
}

QString NomeParametrosSistema()
{
    return QStringLiteral("Parâmetros do sistema");
}

QString FalhaAoMontarTela()
{
    return QStringLiteral("A tela não pôde ser montada.");
}

QString FaltaFerramenta(EFerramenta ferramenta, bool selecao)
{
    // The factory is tested first, so when both slots are empty only the tool is named.
    if (!FabricaFerramenta(ferramenta))
        return ServicoNaoInstalado(NomeFerramenta(ferramenta));
    if (selecao && !SelecaoContribuinte())
        return ServicoNaoInstalado(NomeSelecaoContribuinte());
    return {};
}

bool FerramentaInstalada(EFerramenta ferramenta, bool selecao)
{
    const QString falta = FaltaFerramenta(ferramenta, selecao);
    if (!falta.isEmpty())
        MostrarInformacao(falta);
    return falta.isEmpty();
}

TFabricaFerramenta FabricaFerramenta(EFerramenta ferramenta)
{
    // The local shared pointer keeps the hooks object alive while the slot is copied; the
    // accessors below do the same.
    const auto g = Ganchos();
    return g ? g->Ferramenta(ferramenta) : TFabricaFerramenta();
}

TSelecaoContribuinte SelecaoContribuinte()
{
    const auto g = Ganchos();
    return g ? g->FSelecao : TSelecaoContribuinte();
}

TFabricaPainel FabricaPainel()
{
    const auto g = Ganchos();
    return g ? g->FPainel : TFabricaPainel();
}

TFabricaPainel FabricaDashboard()
{
    const auto g = Ganchos();
    return g ? g->FDashboard : TFabricaPainel();
}

std::function<void(QWidget* pai)> PlanilhaUnificada()
{
    const auto g = Ganchos();
    return g ? g->FPlanilha : std::function<void(QWidget*)>();
}

std::function<void(QWidget* pai)> SelecaoArquivosXml()
{
    const auto g = Ganchos();
    return g ? g->FSelecaoXml : std::function<void(QWidget*)>();
}

std::function<void(QWidget* pai)> ConfiguracaoEmail()
{
    const auto g = Ganchos();
    return g ? g->FConfiguracaoEmail : std::function<void(QWidget*)>();
}

std::function<void(QWidget* pai, int opcao)> ParametrosSistema()
{
    const auto g = Ganchos();
    return g ? g->FParametrosSistema : std::function<void(QWidget*, int)>();
}

void RegistrarEvento(const QString& evento)
{
    // With no hooks or no event slot the event is dropped without a message, so menu code may call
    // this unconditionally.
    const auto g = Ganchos();
    if (g && g->FEvento)
        g->FEvento(evento);
}
