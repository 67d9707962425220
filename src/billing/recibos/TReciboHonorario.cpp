// One fee receipt and its pricing.
#include "TReciboHonorario.h"

#include <billing/calculo/ServicosFaturamento.h>
#include <common/FormatoN.h>

namespace {

// Prices one fee receipt and prepares its printed rows. Calcular checks the rates, takes
// quantities and values from ServicosCobrados, settles the total, then derives the discount, the
// withholding and the net, in that order because each rests on the one before. Money is formatted
// only for rows and messages, while sums stay in Valor. A refusal may come after some fields are
// already filled, so a receipt is fit to print only when Calcular succeeds.
QString Milhar(const Valor& v)
{
    return FormatoN(v, 0, 2, Arredonda::MeioParaCima);
}

}   // namespace

const std::array<QString, TReciboHonorario::LINHAS>& TReciboHonorario::Descricoes()
{
    // Built on the first call and kept, so the reference returned stays valid for the whole run.
    static const std::array<QString, LINHAS> d = [] {
        std::array<QString, LINHAS> r;
        for (size_t i = 0; i < r.size(); ++i)
            r[i] = QString::fromUtf8(ServicosFaturamento()[i].Recibo);
        return r;
    }();
    return d;
}

TServicosRecibo TReciboHonorario::ServicosCobrados(const TEntradaRecibo& e)
{
    using P = TPrecos;
    TServicosRecibo s;
    s.Quantidades =
        QuantidadesServicos(e.Quantidades, e.Simulacoes, e.GerouRAC, e.GerouEP, e.QtdeHoras);
    // Quantity times price for every row: 3 at 40.00 gives 120.00. The unification row is replaced
    // just below.
    for (int i = 0; i < LINHAS; ++i)
        s.Valores[static_cast<size_t>(i)] =
            e.Precos[static_cast<P::Item>(i)] * s.Quantidades[static_cast<size_t>(i)];
    // Unification and separation are charged once, whatever the number of records, when the
    // taxpayer is declaration A or B of one.
    s.Valores[P::SimulacaoUnificacao] =
        e.TemUnificacao || e.Simulacoes > 0 ? e.Precos[P::SimulacaoUnificacao] : Valor();
    return s;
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
    // Multiplied before dividing so that no cents are lost early, then cut, not rounded: 10 % of
    // 150.55 is 15.055 and gives 15.05.
    return total.Vezes(porcentagem, Arredonda::Truncar)
        .Dividido(100, Arredonda::Truncar)
        .value_or(Valor())
        .Truncado(2);
}

Resultado<Valor> TReciboHonorario::TaxaIrf(const QString& taxa)
{
    if (taxa.trimmed().isEmpty())
        return Valor();
    const std::optional<Valor> t = Valor::DeTextoBR(taxa);
    if (!t)
        return Resultado<Valor>::Falha(
            QStringLiteral("IRF (%) do escritório: \"%1\" não é um percentual.").arg(taxa));
    // Both ends are accepted: 0 withholds nothing and 100 the whole total.
    if (t->EhNegativo() || *t > Valor::DeInteiro(100))
        return Resultado<Valor>::Falha(
            QStringLiteral("IRF (%) do escritório: o percentual %1 deve ficar entre 0 e 100.")
                .arg(taxa.trimmed()));
    return *t;
}

Valor TReciboHonorario::CalculaIrf(const Valor& taxa, const Valor& total)
{
    // Cut to the cent like the discount: 1.5 % of 333.33 is 4.99995 and gives 4.99.
    return total.Vezes(taxa, Arredonda::Truncar)
        .Dividido(100, Arredonda::Truncar)
        .value_or(Valor())
        .Truncado(2);
}

ResultadoSimples TReciboHonorario::Calcular(const TEntradaRecibo& e)
{
    using P = TPrecos;
    // The rate and the percentage are checked before any field changes, so these two refusals
    // leave the receipt as it was.
    const Resultado<Valor> taxaIrf = TaxaIrf(e.Irf);
    if (!taxaIrf)
        return ResultadoSimples::Falha(taxaIrf.Erro());
    if (e.PorcentagemDesconto > Valor::DeInteiro(100))
        return ResultadoSimples::Falha(
            QStringLiteral("Desconto (%): o percentual %1 passa de 100.")
                .arg(FormatoN(e.PorcentagemDesconto, 0, 2, Arredonda::MeioParaCima)));
    Exercicio = e.Exercicio;
    const TServicosRecibo servicos = ServicosCobrados(e);
    const std::array<int, LINHAS>& qtde = servicos.Quantidades;
    const std::array<Valor, LINHAS>& valores = servicos.Valores;

    const bool temFator = !e.FatorSVM.EhZero();
    const bool fixoHonorario = e.FixoHonorario > Valor();
    // With a fixed fee or a factor the total doesn't come from the services, so the receipt falls
    // back to one summary line even when the complete form was asked for.
    Completa = e.Completa && !fixoHonorario && !temFator;

    Desconto = Valor();
    if (temFator) {
        // Rounded to the cent as the annual fee does.
        Total = e.FatorSVM.Vezes(e.Precos[P::Minimo], Arredonda::MeioParaCima)
                    .Arredondado(2, Arredonda::MeioParaCima);
        Desconto = CalculaDesconto(e.PorcentagemDesconto, e.ValorDesconto, Total);
    } else {
        Total = Valor();
        // The sum follows the order of the price items: everything up to EvolucaoPatrimonial, then
        // the hours. A new item must be placed with this loop in mind.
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
        // The minimum is either a floor or a base fee. With services of 80.00 and a minimum of
        // 100.00, the controlled total is 100.00 and the other 180.00; with services of 150.00
        // they are 150.00 and 250.00.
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
            // A row that costs nothing shows quantity 0, even if items were counted.
            if (i == P::RendPessoaFisicaExterior && !(valores[k] > Valor()))
                n = 0;
            Linhas[k] = {QString::number(n), Descricoes()[k], Milhar(valores[k])};
        }
    } else {
        // One summary line; the record's fixed value is the total printed.
        if (fixoHonorario)
            Total = e.FixoHonorario;
        // Clears rows left by an earlier calculation. The single line goes into the last row,
        // which the page prints first.
        for (TLinhaDetalheRecibo& l : Linhas)
            l = {};
        Linhas[LINHAS - 1] = {QStringLiteral("1"),
                              QStringLiteral("Elaboração Declaração Física ") + e.Exercicio,
                              Dinheiro14(Total)};
    }
    // Tested first because a negative discount would pass the comparison with the total.
    if (Desconto.EhNegativo())
        return ResultadoSimples::Falha(
            QStringLiteral("Desconto (R$): o valor %1 não pode ser negativo.")
                .arg(Milhar(Desconto)));
    if (Desconto > Total)
        return ResultadoSimples::Falha(
            QStringLiteral("Desconto (R$): o valor %1 é maior que o total do recibo, %2.")
                .arg(Milhar(Desconto), Milhar(Total)));
    // The withholding is on the total printed.
    Irf = CalculaIrf(taxaIrf.Valor(), Total);
    // Each may fit alone and still be too much together: on 100.00, a discount of 99.00 and 1.5 %
    // withheld make 100.50, which is refused.
    if (Desconto + Irf > Total)
        return ResultadoSimples::Falha(
            QStringLiteral("Desconto (R$) e IRF (%): o desconto de %1 e o IRF de %2 passam do "
                           "total do recibo, %3.")
                .arg(Milhar(Desconto), Milhar(Irf), Milhar(Total)));
    Liquido = Total - Desconto - Irf;
    return {};
}
