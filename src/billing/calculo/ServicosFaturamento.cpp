// The fee's fifteen services.
#include "ServicosFaturamento.h"

// The table is a local static, built on the first call and shared from then on, so the returned
// reference and the label pointers stay valid while the program runs.
const std::array<TServicoFaturamento, TPrecos::ITENS>& ServicosFaturamento()
{
    using P = TPrecos;
    namespace L = LinhaFaturamento;
    // The position in this array is the TPrecos::Item value: ServicoFaturamento indexes it
    // directly, and QuantidadesServicos returns its counts in the same order. A new service must
    // therefore enter both lists at the same place. Position and grid row differ: the holder's
    // paying sources are at index 0 but in row 2, and the hourly rate is last but in row 1. The
    // hourly rate has an empty sheet label; MontarFolhaHonorario starts at row 2 and does not ask
    // for it.
    static const std::array<TServicoFaturamento, P::ITENS> servicos = {{
        {P::FontePagadoraTitular, L::FontesTitular, "Fontes pagadoras - Titular",
         "Fontes pagadoras - Titular", "Fontes pagadoras - Titular", "Fontes Pagadoras",
         "Fontes Pagadoras"},
        {P::FontePagadoraDependente, L::FontesDependentes, "Fontes pagadoras - Dependentes",
         "Fontes pagadoras - Dependentes", "Fontes pagadoras - Dependentes",
         "Fontes Pagadoras - Dependentes", "Fontes Pagadoras - Dependentes"},
        {P::DoacaoPagamento, L::DoacoesPagamentos, "Doações / Pagamentos", "Doações / Pagamentos",
         "Doações / Pagamentos", "Doações / Pagamentos", "Doações / Pagamentos"},
        {P::DeclaracaoBens, L::Bens, "Declaração de bens", "Declaração de bens",
         "Declaração de bens", "Declaração de Bens", "Declaração de Bens"},
        {P::GanhoCapital, L::GanhosCapital, "Ganhos de capital", "Ganhos de capital",
         "Ganhos de capital", "Ganhos de Capital", "Ganhos de Capital"},
        {P::RendaVariavel, L::RendasVariaveis, "Rendas variáveis", "Rendas variáveis",
         "Rendas variáveis", "Renda Variável", "Renda Variável"},
        {P::ImovelRural, L::ImoveisRurais, "Imóveis rurais", "Imóveis rurais", "Imóveis rurais",
         "Imóveis Rurais", "Imóveis Rurais"},
        {P::RendPessoaFisicaExterior, L::RendPFExterior, "Rendimentos pessoa física/exterior",
         "Rendimentos pessoa física/exterior", "Rendimentos pessoa física/exterior",
         "Rendimentos Pessoas Físicas / Exterior", "Rendimentos Pessoas Físicas / Exterior"},
        {P::RendPJExigSuspTitular, L::PJESTitular, "Rend. PJ Exig. Suspensa - Titular",
         "Rend. PJ Exig. Suspensa - Titular", "Rend. PJ Exig. Suspensa - Titular",
         "Rendimentos PJ com Exigibilidade Suspensa - Titular",
         "Rendimentos PJ com Exigibilidade Suspensa - Titular"},
        {P::RendPJExigSuspDependente, L::PJESDependentes, "Rend. PJ Exig. Suspensa - Dependentes",
         "Rend. PJ Exig. Suspensa - Dependentes", "Rend. PJ Exig. Suspensa - Dependentes",
         "Rendimentos PJ com Exigibilidade Suspensa - Dependentes",
         "Rendimentos PJ com Exigibilidade Suspensa - Dependentes"},
        {P::SimulacaoUnificacao, L::Simulacao, "Simulação Unificação/Separação Declarações",
         "Simulação Unificação / Separação Declarações", "Simulação/Unificação de declarações",
         "Simulação Unificação / Separação Declarações",
         "Simulação Unificação / Separação Declarações "},
        {P::RelatoriosAnalise, L::RelatoriosAnalise, "Relatórios de Análise do Caixa",
         "Relatórios de Análise do Caixa", "Relatórios de análise",
         "Relatórios de Análise de Caixa", "Relatórios de Análise do Caixa"},
        {P::EvolucaoPatrimonial, L::RelatoriosEvolucao, "Relatórios de Evoluções",
         "Relatórios de Evoluções", "Análise da evolução patrimonial", "Relatórios de Evoluções",
         "Relatórios de Evoluções"},
        {P::Minimo, L::Minimo, "Valor mínimo (Declaração)", "Valor mínimo (Declaração)",
         "Valor mínimo (Declaração)", "Valor Mínimo (Declaração)", "Valor Mínimo (Declaração)"},
        {P::Hora, L::Hora, "Valor Hora", "Valor Hora", "", "Valor por hora", "Valor por Hora"},
    }};
    return servicos;
}

// Rows 16 to 18 are parameters of the fee, not priced services, so they have no entry in the table
// and are named in the switch. The other rows take their label from the table.
QString RotuloLinhaFaturamento(int linha, TRotuloFaturamento forma)
{
    namespace L = LinhaFaturamento;
    // For the three parameter rows the evolution shares the annual grid's wording; only the sheet
    // differs.
    const bool folha = forma == TRotuloFaturamento::Folha;
    switch (linha) {
    case L::Fator: return QStringLiteral("Fator sobre valor mínimo");
    case L::Fixo: return folha ? QStringLiteral("Valor fixo") : QStringLiteral("Valor Fixo");
    case L::Desconto:
        return folha ? QStringLiteral("Desconto ( % / R$ )") : QStringLiteral("Desconto (% / R$)");
    default: break;
    }
    // The search goes by the Linha field because the array index is not the grid row: asking for
    // row 1 ends at the last entry.
    for (const TServicoFaturamento& s : ServicosFaturamento()) {
        if (s.Linha != linha)
            continue;
        const char* texto = forma == TRotuloFaturamento::Grade      ? s.Grade
                            : forma == TRotuloFaturamento::Evolucao ? s.Evolucao
                                                                    : s.Folha;
        // The labels are plain char literals with accented letters, so they have to be decoded as
        // UTF-8.
        return QString::fromUtf8(texto);
    }
    // Reached for row 0 and for rows outside 1 to 18.
    return {};
}

// The values are matched to services by position alone. All of them are integers, so two swapped
// entries would still compile and would charge one service's count at another's price.
// RendPFExterior already includes the dependants' entries, and they must not be added again. With
// only the analysis report made, indexes 11 and 12 hold 1 and 0; the minimum at index 13 is a
// constant 1.
std::array<int, TPrecos::ITENS> QuantidadesServicos(const TQuantidadesFaturamento& q,
                                                    int simulacoes, bool gerouRAC, bool gerouEP,
                                                    int horas)
{
    return {q.FontesTitular,
            q.FontesDependentes,
            q.DoacoesPagamentos,
            q.Bens,
            q.GanhosCapital,
            q.RendasVariaveis,
            q.ImoveisRurais,
            q.RendPFExterior,
            q.PJESTitular,
            q.PJESDependentes,
            simulacoes,
            gerouRAC ? 1 : 0,
            gerouEP ? 1 : 0,
            1,
            horas};
}
