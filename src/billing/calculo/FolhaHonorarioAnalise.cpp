// The workspace's fee sheet.
#include "FolhaHonorarioAnalise.h"

#include "CalcularHonorarioAnual.h"
#include "ContarItensFaturamento.h"
#include "TGradeFaturamento.h"

#include <billing/honorarios/THonorario.h>
#include <billing/honorarios/TPreco.h>
#include <common/Conversoes.h>
#include <common/FormatoN.h>
#include <declaration/TDeclaracao.h>
#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/rendimentos/TRendPF.h>
#include <declaration/rendimentos/TRendPFDependentes.h>

namespace {

using G = TGradeFaturamento;

// The sheet's quantities: rural properties in Brazil and abroad whatever the year; income from
// individuals by twelve monthly entries when the holder's four totals add up above 0, with the
// dependants' blocks always added.
TQuantidadesFaturamento Quantidades(const TDeclaracao& d, int anoBase)
{
    TQuantidadesFaturamento q = ContarItensFaturamento(d, anoBase);
    q.ImoveisRurais = d.AtividadeRural().Brasil().Imoveis().Count()
                      + d.AtividadeRural().Exterior().Imoveis().Count();
    const TRendPF& pf = d.RendimentosPF();
    const Valor totais = ConverteString(pf.TotalPessoaFisica())
                         + ConverteString(pf.TotalAlugueis()) + ConverteString(pf.TotalOutros())
                         + ConverteString(pf.TotalExterior());
    q.RendPFExterior = (totais > Valor() ? pf.Count() / 12 : 0) + d.RendPFDep().Count();
    return q;
}

// A stored input: its text when it reads above 0, else the empty form of the cell.
Valor Entrada(const QString& texto)
{
    return ConverteString(texto.trimmed());
}

}   // namespace

TFolhaHonorario MontarFolhaHonorario(const TExercicio& exercicio, const TPedidoFolhaHonorario& p,
                                     IUnificacaoFaturamento& unificacao)
{
    // The taxpayer's table of the base year, else the office's default one, from the
    // exercise's data module.
    TPreco preco(exercicio);
    if (!preco.LerContribuinte(p.AnoBase, p.ContribuinteId))
        (void)preco.LerPadrao(p.AnoBase);

    TQuantidadesFaturamento q;
    if (p.Declaracao)
        q = Quantidades(*p.Declaracao, p.AnoBase.toInt());
    THonorario entradas;
    entradas.ValorFatorSVM = Entrada(p.FatorSVM);
    entradas.ValorFixo = Entrada(p.ValorFixo);
    entradas.PorcentagemDesconto = Entrada(p.DescontoP);
    entradas.ValorDesconto = Entrada(p.DescontoV);

    G g;
    g.Montar();
    g.Preencher(q, unificacao.TemUnificacao(p.Cpf) ? 1 : 0, p.GerouRG, p.GerouEP, preco.Precos(),
                entradas);
    // No hours on this sheet.
    g(G::Hora, G::Qtde).clear();
    g(G::Hora, G::Unitario).clear();
    g.TotalizaPrecos();
    g(G::Hora, G::Subtotal).clear();

    TEntradaCalculo e;
    e.ControlarMinimo = p.ControlarMinimo;
    e.MinimoTabela = preco.Item(TPrecos::Minimo);
    // A discount above the total or a percentage above 100 is refused, as the annual fee grid
    // refuses it: the sheet keeps its prices and no fee comes out (never a negative one).
    const TSaidaCalculo s = CalcularHonorarioAnual(g, e);

    TFolhaHonorario f;
    f.Celulas[0] = {QStringLiteral("Descrição"), QStringLiteral("Qtde"),
                    QStringLiteral("Preço Unitário"), QStringLiteral("Sub-total")};
    for (int i = 1; i < TFolhaHonorario::LINHAS; ++i) {
        auto& linha = f.Celulas[size_t(i)];
        linha[0] = RotuloLinhaFaturamento(i + 1, TRotuloFaturamento::Folha);
        for (int c = 1; c < 4; ++c)
            linha[size_t(c)] = g(i + 1, c);
    }
    f.Erro = s.Erro;
    if (s.Erro.isEmpty())
        f.Total = FormatoN(s.Total, 12, 2, Arredonda::MeioParaCima);
    f.AbaixoDoMinimo = s.AbaixoDoMinimo;
    f.FatorSVM = g(G::Fator, G::Qtde).trimmed();
    f.ValorFixo = g(G::Fixo, G::Unitario).trimmed();
    f.DescontoP = g(G::Desconto, G::Qtde).trimmed();
    f.DescontoV = g(G::Desconto, G::Unitario).trimmed();
    return f;
}
