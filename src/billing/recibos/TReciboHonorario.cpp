// One fee receipt and its pricing.
#include "TReciboHonorario.h"

#include <common/Conversoes.h>
#include <common/FormatoN.h>

namespace {

QString Milhar(const Valor& v)
{
    return FormatoN(v, 0, 2, Arredonda::MeioParaCima);
}

}   // namespace

const std::array<QString, TReciboHonorario::LINHAS>& TReciboHonorario::Descricoes()
{
    static const std::array<QString, LINHAS> d = {
        QStringLiteral("Fontes Pagadoras"),
        QStringLiteral("Fontes Pagadoras - Dependentes"),
        QStringLiteral("Doações / Pagamentos"),
        QStringLiteral("Declaração de Bens"),
        QStringLiteral("Ganhos de Capital"),
        QStringLiteral("Renda Variável"),
        QStringLiteral("Imóveis Rurais"),
        QStringLiteral("Rendimentos Pessoas Físicas / Exterior"),
        QStringLiteral("Rendimenos PJ com Exigibilidade Suspensa - Titular"),
        QStringLiteral("Rendimenos PJ com Exigibilidade Suspensa - Dependentes"),
        QStringLiteral("Simulação Unificação / Separação Declarações"),
        QStringLiteral("Relatórios de Análise de Caixa"),
        QStringLiteral("Relatórios de Evoluções"),
        QStringLiteral("Valor Mínimo (Declaração)"),
        QStringLiteral("Valor por hora"),
    };
    return d;
}

QString TReciboHonorario::Dinheiro14(const Valor& v)
{
    return FormatoN(v, 14, 2, Arredonda::MeioParaCima);
}

QString TReciboHonorario::Titulo() const
{
    return QStringLiteral("ELABORAÇÃO DECLARAÇÃO FÍSICA ") + Exercicio;
}

Valor TReciboHonorario::CalculaDesconto(const Valor& porcentagem, const Valor& valor,
                                        const Valor& total)
{
    if (porcentagem.EhZero())
        return valor;
    if (porcentagem.EhNegativo())
        return Valor();
    return total.Vezes(porcentagem, Arredonda::Truncar)
        .Dividido(100, Arredonda::Truncar)
        .value_or(Valor())
        .Truncado(2);
}

Valor TReciboHonorario::CalculaIrf(const QString& taxa, const Valor& total)
{
    const Valor t = ConverteStringValor(taxa);
    return total.Vezes(t, Arredonda::Truncar)
        .Dividido(100, Arredonda::Truncar)
        .value_or(Valor())
        .Truncado(2);
}

void TReciboHonorario::Calcular(const TEntradaRecibo& e)
{
    using P = TPrecos;
    Exercicio = e.Exercicio;
    const TQuantidadesFaturamento& q = e.Quantidades;
    const std::array<int, LINHAS> qtde = {q.FontesTitular,     q.FontesDependentes,
                                          q.DoacoesPagamentos, q.Bens,
                                          q.GanhosCapital,     q.RendasVariaveis,
                                          q.ImoveisRurais,     q.RendPFExterior,
                                          q.PJESTitular,       q.PJESDependentes,
                                          e.Simulacoes,        e.GerouRAC ? 1 : 0,
                                          e.GerouEP ? 1 : 0,   1,
                                          e.QtdeHoras};
    std::array<Valor, LINHAS> valores{};
    for (int i = 0; i < LINHAS; ++i)
        valores[static_cast<size_t>(i)] =
            e.Precos[static_cast<P::Item>(i)] * qtde[static_cast<size_t>(i)];
    // Unification and separation are charged once, whatever the number of records.
    valores[P::SimulacaoUnificacao] =
        e.Simulacoes > 0 ? e.Precos[P::SimulacaoUnificacao] : Valor();

    const bool temFator = !e.FatorSVM.EhZero();
    const bool fixoHonorario = e.FixoHonorario > Valor();
    Completa = e.Completa && !fixoHonorario && !temFator;

    Desconto = Valor();
    if (temFator) {
        Total = e.FatorSVM.Vezes(e.Precos[P::Minimo], Arredonda::MeioParaCima);
        Desconto = CalculaDesconto(e.PorcentagemDesconto, e.ValorDesconto, Total);
    } else {
        Total = Valor();
        for (int i = 0; i <= P::EvolucaoPatrimonial; ++i)
            Total += valores[static_cast<size_t>(i)];
        Total += valores[P::Hora];
    }
    if (e.FixoCadastro > Valor()) {
        Total = e.FixoCadastro;
    } else if (fixoHonorario) {
        Total = e.FixoHonorario;
        Desconto = CalculaDesconto(e.PorcentagemDesconto, e.ValorDesconto, Total);
    } else if (!temFator) {
        const Valor minimo = e.Precos[P::Minimo];
        if (e.ControlarMinimo) {
            if (Total < minimo)
                Total = minimo;
        } else {
            Total += minimo;
        }
        Desconto = CalculaDesconto(e.PorcentagemDesconto, e.ValorDesconto, Total);
    }

    if (Completa) {
        for (int i = 0; i < LINHAS; ++i) {
            const auto k = static_cast<size_t>(i);
            int n = qtde[k];
            if (i == P::RendPessoaFisicaExterior && !(valores[k] > Valor()))
                n = 0;
            Linhas[k] = {QString::number(n), Descricoes()[k], Milhar(valores[k])};
        }
    } else {
        // One summary line; the record's fixed value is the total printed.
        if (fixoHonorario)
            Total = e.FixoHonorario;
        for (TLinhaDetalheRecibo& l : Linhas)
            l = {};
        Linhas[LINHAS - 1] = {QStringLiteral("1"),
                              QStringLiteral("Elaboração Declaração Física ") + e.Exercicio,
                              Dinheiro14(Total)};
    }
    // The withholding is on the total printed.
    Irf = CalculaIrf(e.Irf, Total);
    Liquido = Total - Desconto - Irf;
}
