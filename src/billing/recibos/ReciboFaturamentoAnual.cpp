// The receipt printed from the annual fee screen.

#include "ReciboFaturamentoAnual.h"

#include "TEmissaoRecibos.h"
#include "TPaginasRecibo.h"

#include <billing/calculo/ServicosFaturamento.h>
#include <common/FormatoN.h>
#include <common/Log.h>

namespace {

// Prices and prints one taxpayer's receipt by the annual fee screen's order of rules.
// GerarReciboFaturamentoAnual has TEmissaoRecibos compose the receipt and hand back the inputs it
// gathered, then CalculaValoresFaturamentoAnual replaces the rows and totals before the pages are
// written. Quantities, prices, service texts and printed rows share the numbering of TPrecos, so
// an index means the same service in each of them.
QString Descricao(size_t i)
{
    return QString::fromUtf8(ServicosFaturamento()[i].ReciboAnual);
}

QString Milhar(const Valor& v)
{
    return TReciboHonorario::Dinheiro14(v).trimmed();
}

}   // namespace

ResultadoSimples CalculaValoresFaturamentoAnual(const TEntradaRecibo& e, bool completa,
                                                TReciboHonorario& r)
{
    using P = TPrecos;
    constexpr int N = TReciboHonorario::LINHAS;
    // The rate is checked before `r` is touched. The refusals further down come after the rows are
    // filled but before the four totals are assigned.
    const Resultado<Valor> taxaIrf = TReciboHonorario::TaxaIrf(e.Irf);
    if (!taxaIrf)
        return ResultadoSimples::Falha(taxaIrf.Erro());
    r.Exercicio = e.Exercicio;
    const TServicosRecibo servicos = TReciboHonorario::ServicosCobrados(e);
    const std::array<int, N>& qtde = servicos.Quantidades;
    const std::array<Valor, N>& valores = servicos.Valores;
    const Valor minimo = e.Precos[P::Minimo];

    Valor s;
    for (int i = 0; i <= P::EvolucaoPatrimonial; ++i)
        s += valores[static_cast<size_t>(i)];
    s += valores[P::Hora];

    bool valorFixo = e.FixoHonorario > Valor();
    const bool semFator = !(e.FatorSVM > Valor());
    Valor total;
    Valor desconto;
    if (semFator || valorFixo) {
        total = s;
    } else {
        // A factor of 1.5 over a minimum of 100.00 gives 150.00, whatever the services add up to.
        total = e.FatorSVM.Vezes(minimo, Arredonda::MeioParaCima)
                    .Arredondado(2, Arredonda::MeioParaCima);
        desconto =
            TReciboHonorario::CalculaDesconto(e.PorcentagemDesconto, e.ValorDesconto, total);
    }
    if (e.FixoCadastro > Valor()) {
        total = e.FixoCadastro;
        valorFixo = true;
    } else if (semFator) {
        // With services of 80.00, a minimum of 100.00 and no fixed value, the controlled minimum
        // gives 100.00 and the uncontrolled one 180.00.
        if (e.ControlarMinimo) {
            if (total < minimo)
                total = minimo;
        } else if (e.FixoHonorario > Valor()) {
            total = e.FixoHonorario;
            valorFixo = true;
        } else {
            total += minimo;
        }
        desconto =
            TReciboHonorario::CalculaDesconto(e.PorcentagemDesconto, e.ValorDesconto, total);
    }

    r.Completa = completa;
    for (TLinhaDetalheRecibo& l : r.Linhas)
        l = {};
    if (completa) {
        for (int i = 0; i < N; ++i) {
            const auto k = static_cast<size_t>(i);
            Valor v = valores[k];
            // A fixed fee replaces the minimum, so that row shows zero. The other rows keep their
            // own prices, and the total need not be their sum.
            if (i == P::Minimo)
                v = valorFixo ? Valor() : minimo;
            r.Linhas[k] = {QString::number(qtde[k]), Descricao(k), Milhar(v)};
        }
    } else {
        // One line; the record's fixed value is the total printed, and so what the withholding
        // is taken on.
        if (e.FixoHonorario > Valor())
            total = e.FixoHonorario;
        r.Linhas[N - 1] = {QStringLiteral("1"),
                           QStringLiteral("Elaboração Declaração Física ") + e.Exercicio,
                           TReciboHonorario::Dinheiro14(total)};
    }
    if (desconto.EhNegativo() || desconto > total)
        return ResultadoSimples::Falha(
            QStringLiteral("Desconto (R$): o valor %1 não cabe no total do recibo, %2.")
                .arg(Milhar(desconto), Milhar(total)));
    const Valor irf = TReciboHonorario::CalculaIrf(taxaIrf.Valor(), total);
    // Each amount may fit alone and still pass the total together: 150.00 and 60.00 on 200.00 are
    // refused. This keeps Liquido from going below zero.
    if (desconto + irf > total)
        return ResultadoSimples::Falha(
            QStringLiteral("Desconto (R$) e IRF (%): o desconto de %1 e o IRF de %2 passam do "
                           "total do recibo, %3.")
                .arg(Milhar(desconto), Milhar(irf), Milhar(total)));
    r.Total = total;
    r.Desconto = desconto;
    r.Irf = irf;
    r.Liquido = total - desconto - irf;
    return {};
}

Resultado<QString> GerarReciboFaturamentoAnual(const TExercicio& exercicio, const QString& cpf,
                                               bool completa, const QString& ano,
                                               IDecisoesFaturamento& decisoes, QStringList& avisos,
                                               bool& gravacao)
{
    using R = Resultado<QString>;
    gravacao = false;
    TEmissaoRecibos emissao(exercicio, decisoes, [](const QString&) { return false; });
    TOpcoesRecibo opcoes;
    opcoes.Completa = completa;
    TEntradaRecibo entrada;
    Resultado<TReciboHonorario> composto = emissao.Compor(cpf, opcoes, &entrada);
    if (!composto)
        return R::Falha(composto.Erro());
    TReciboHonorario r = composto.Valor();
    // The warnings travel inside Pagamento, so they are taken out before it is emptied. Emptying
    // it keeps payment details off this receipt.
    avisos = r.Pagamento.Avisos;
    r.Pagamento = TPagamentoRecibo();
    const ResultadoSimples calculado = CalculaValoresFaturamentoAnual(entrada, completa, r);
    if (!calculado)
        return R::Falha(calculado.Erro());
    // This has to follow the calculation, which sets r.Exercicio from the inputs. The summary row
    // and the file name keep the exercise's own year.
    if (!ano.trimmed().isEmpty())
        r.Exercicio = ano.trimmed();
    const Resultado<QString> caminho = TEmissaoRecibos::CaminhoRecibo(exercicio, cpf);
    if (!caminho)
        return R::Falha(caminho.Erro());
    TPaginasRecibo paginas;
    ResultadoSimples feito = paginas.DuasVias(r, &r);
    if (feito)
        feito = paginas.Gravar(caminho.Valor());
    if (!feito) {
        // Lets the caller tell a failure of the pages or the file from the earlier refusals, which
        // leave the flag false.
        gravacao = true;
        RegistrarLog(QStringLiteral("TfrmFaturamentoAnual"), QStringLiteral("GerarPdf"),
                     feito.Erro() + QStringLiteral(" ") + caminho.Valor());
        return R::Falha(feito.Erro());
    }
    return caminho.Valor();
}
