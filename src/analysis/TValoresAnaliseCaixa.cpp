// Every text of the cash tab of one year, computed from a calculated analysis.

#include "TValoresAnaliseCaixa.h"

#include "TAnaliseCaixa.h"

#include <common/Conversoes.h>
#include <common/FormatoN.h>
#include <common/ModeloAno.h>
#include <data/legado/TContribuinteXML.h>
#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/fundos/TFundoInvestimento.h>
#include <declaration/fundos/TFundoInvestimentoDependente.h>
#include <declaration/rendimentos/TRendTribExclusiva.h>

#include <array>
#include <utility>

namespace {

// "%15.2n": the cent half up, thousands points, decimal comma, blanks on the left.
QString N15(const Valor& v)
{
    return FormatoN(v, 15, 2, Arredonda::MeioParaCima);
}

// One column narrower than N15. Its callers are the three labels of other amounts in
// CarregarOutrosValores, so moving a label from one helper to the other changes its left padding.
QString N14(const Valor& v)
{
    return FormatoN(v, 14, 2, Arredonda::MeioParaCima);
}

// A value as the screen reads it back from a caption: to the cent shown.
Valor Lido(const QString& texto)
{
    // Signs and several totals are decided on this value rather than on the exact one, so they
    // agree with the digits on display: -0,004 is shown as zero, reads back as zero and is not
    // treated as negative.
    return ConverteString(texto);
}

// A number written with a decimal comma and no thousands separator; 0 for anything else.
Valor NumeroSimples(const QString& texto)
{
    // A point makes the text unusable instead of being dropped: "1.234,56" counts as 0, while
    // "1234,56" goes on to the parser.
    if (texto.contains(u'.'))
        return Valor();
    return Valor::DeTextoBR(texto).value_or(Valor());
}

// Indexed by the form's line number minus one, the same numbering the label names use. A caption
// has to start with two digits and a parenthesis, because LinhasIsentos cuts exactly three
// characters before it puts a new number in front.
const std::array<const char*, 30> LEGENDAS_ISENTOS = {
    "01) Bolsa de estudo e pesquisa",
    "02) Pecúlio Rec. Entidades",
    "03) Indenização para Rescisão",
    "04) Lucro Alienação de Bens",
    "05) Lucro e Dividendos Recebidos",
    "06) Proventos de Aposentadoria 65 anos",
    "07) Pensão, Proventos Aposentadoria",
    "08) Rend. de Caderneta de Poupança",
    "09) Rend. Sócio/Titular de ME/EPP",
    "10) Transferência Patrimoniais",
    "11) Parcela Isenta Atividade Rural",
    "12) Imp. Anos Ant. Comp. Jud.",
    "13) 75% Rend. Trab. Assal. Ex.",
    "14) Incorporação Reserv.  ao Capital",
    "15) Bolsas rec. medicos residentes",
    "16) Voluntariado da Fifa",
    "17) Transferências patrimonais",
    "18) Ganhos líquidos em op. mer",
    "19) Ganhos líquidos em op. ouro",
    "20) Rec. prejuízo em renda var.",
    "21) Transporte de carga e trat",
    "22) Transporte de passageiros",
    "23) Restituição do IR anos ant.",
    "24) Outros",
    "25) Demais rendimentos dos dep.",
    "26) Lucro Alienação Único Imóvel",
    "27) Lucro Alienação Imóvel Resid. c/Red. G.Capital",
    "28) Lucro Alienação de Moeda Estrangeira",
    "29) Pensão Alimentícia",
    "30) Juros ref. aos Rend. Recebidos Acumuladamente",
};

// The form's row of exempt line n.
int TopoOriginal(int linha)
{
    return 40 + 18 * (linha - 1);
}

// The number is padded to two digits here (lblC05) but not in NomeValorIsento (lblRendIsentos5).
// R() creates what it does not find, so a name built the wrong way would add a stray label instead
// of failing.
QString NomeLegenda(int linha)
{
    return QStringLiteral("lblC%1").arg(linha, 2, 10, QLatin1Char('0'));
}

QString NomeValorIsento(int linha)
{
    return QStringLiteral("lblRendIsentos%1").arg(linha);
}

}   // namespace

QString TValoresAnaliseCaixa::LegendaIsento(int linha)
{
    // Keeps the index below between 0 and 29; any other line number answers an empty string.
    if (linha < 1 || linha > 30)
        return {};
    return QString::fromUtf8(LEGENDAS_ISENTOS[static_cast<std::size_t>(linha - 1)]);
}

// The labels are filled here once, so they are a snapshot: a later change in the analysis needs a
// new object. The base year comes first because the loaders choose layouts and sources by it.
// CarregarOutrosValores has to follow CarregarRendimentos, whose lblTotalOutrosRendimentos it
// replaces for exercises before 2017.
TValoresAnaliseCaixa::TValoresAnaliseCaixa(const TAnaliseCaixa& caixa) : FCaixa(caixa)
{
    bool ok = false;
    // Apostrophes are stripped before the conversion, so '2024' gives exercise 2024 and base year
    // 2023.
    const int exercicio = QString(caixa.FAno).remove(u'\'').toInt(&ok);
    // An unreadable or non-positive year becomes base year 0, which fails the tests for base years
    // after 2022.
    FAnoBase = ok && exercicio > 0 ? exercicio - 1 : 0;
    FAnoBaseAtual = QString::number(FAnoBase) == caixa.Exercicio().AnoBase();
    LinhasIsentos();
    CarregarRendimentos();
    CarregarVariacaoPatrimonial();
    CarregarImpostosPagos();
    CarregarPagamentos();
    CarregarOutrosValores();
    MostrarSaldoCaixa();
}

// Looks up with find and returns a copy, so asking for an unknown name does not add it to the map
// as R() would.
TRotuloValor TValoresAnaliseCaixa::Rotulo(const QString& nome) const
{
    const auto it = FRotulos.find(nome);
    return it == FRotulos.end() ? TRotuloValor() : it->second;
}

// Hidden labels are listed too: lblC30, for instance, has an entry even when its line is not
// shown.
QStringList TValoresAnaliseCaixa::Nomes() const
{
    QStringList nomes;
    for (const auto& par : FRotulos)
        nomes.append(par.first);
    return nomes;
}

// Lays out the exempt-income lines in two passes. The first gives the 30 lines the form's own
// captions and rows; the second, for the current base year only, renumbers and moves them. Label
// names keep the old number throughout, so lblC26 ends up showing "06) Lucro Alienação Único
// Imóvel" on the sixth row.
void TValoresAnaliseCaixa::LinhasIsentos()
{
    for (int n = 1; n <= 30; ++n) {
        TRotuloValor& legenda = R(NomeLegenda(n));
        legenda.Texto = LegendaIsento(n);
        legenda.Topo = TopoOriginal(n);
        R(NomeValorIsento(n)).Topo = TopoOriginal(n);
    }
    // Line 30 exists from base year 2023 on.
    const bool linha30 = FAnoBase > 2022;
    R(NomeLegenda(30)).Visivel = linha30;
    R(NomeValorIsento(30)).Visivel = linha30;
    if (!FAnoBaseAtual)
        return;
    // The current layout of the tax program's exempt-income list.
    for (int n : {16, 25}) {
        // These two lines have no pair below, so they keep their old caption and row.
        // CarregarRendimentos still writes their amounts, although they are not visible.
        R(NomeLegenda(n)).Visivel = false;
        R(NomeValorIsento(n)).Visivel = false;
    }
    const bool depois2022 = FAnoBase > 2022;
    // Takes the new printed number, not the one in the label name. Up to 25 it follows the form's
    // grid (25 lands at 40 + 18 x 24 = 472); above that it reads a four-entry table, so the number
    // must not exceed 29.
    auto topoDaLinha = [depois2022](int numero) {
        if (numero <= 25)
            return 40 + 18 * (numero - 1);
        // The same grid carried on: 40 + 18 x 25 = 490 for number 26, then steps of 18.
        static const int ate2022[4] = {490, 508, 526, 544};
        // Number 27 goes above number 26 here, at 490 and 508, which makes room for the line added
        // for base year 2023.
        static const int apos2022[4] = {508, 490, 544, 562};
        return (depois2022 ? apos2022 : ate2022)[numero - 26];
    };
    std::vector<std::pair<int, int>> pares = {
        {15, 2},  {2, 3},   {3, 4},   {4, 5},   {5, 9},   {6, 10},  {7, 11},  {8, 12},  {9, 13},
        {10, 14}, {11, 15}, {12, 16}, {13, 17}, {14, 18}, {17, 19}, {18, 20}, {19, 21}, {20, 22},
        {21, 23}, {22, 24}, {23, 25}, {24, 26}, {26, 6},  {27, 7},  {28, 8}};
    if (depois2022)
        pares.emplace_back(30, 27);
    for (const auto& [antiga, nova] : pares) {
        const QString numero = QStringLiteral("%1").arg(nova, 2, 10, QLatin1Char('0'));
        TRotuloValor& legenda = R(NomeLegenda(antiga));
        if (antiga == 10)
            legenda.Texto =
                numero + QStringLiteral(") Transferências Patrimoniais - doações e heranças");
        else if (antiga == 17)
            legenda.Texto =
                numero + QStringLiteral(") Transferências Patrimoniais - dissolução conjugal");
        else
            legenda.Texto = numero + QStringLiteral(")") + legenda.Texto.mid(3);
        // The amount has to move with its caption, since they are separate labels sharing one row.
        legenda.Topo = topoDaLinha(nova);
        R(NomeValorIsento(antiga)).Topo = legenda.Topo;
    }
    // Replaces the 508 the loop gave this line as number 26, so it must run after the loop.
    if (depois2022) {
        R(NomeLegenda(24)).Topo = 526;
        R(NomeValorIsento(24)).Topo = 526;
    }
    R(NomeLegenda(24)).Texto = QStringLiteral("99) Outros");
    // Only the caption changes: the line stays on the form's row, 40 + 18 x 28 = 544.
    R(NomeLegenda(29)).Texto = QStringLiteral("28) Pensão Alimentícia");
}

// Fills the income side: taxable, rural, exempt, exclusively taxed and suspended income, then the
// spouse block and the grand total. Most amounts are copied from the analysis; the exclusively
// taxed total is added up again from the texts just written, so its rows have to be filled before
// it.
void TValoresAnaliseCaixa::CarregarRendimentos()
{
    const TAnaliseCaixa& c = FCaixa;
    const auto& trib = c.FRendTributavel;
    R(QStringLiteral("lblRendTributaveis")).Texto = N15(trib.FRendimentoTributavel);
    // The position decides the label, lblRendTributaveisA1 to A6, so reordering the array would
    // put amounts under the wrong captions.
    const Valor linhasTrib[6] = {
        trib.FRTPessoaJuridicaTitular,    trib.FRTPessoaJuridicaDependente,
        trib.FRTPessoaFisicaExtTitular,   trib.FRTPessoaFisicaExtDependente,
        trib.FRTPessoaJuridicaAcmTitular, trib.FRTPessoaJuridicaAcmDependente};
    for (int i = 0; i < 6; ++i)
        R(QStringLiteral("lblRendTributaveisA%1").arg(i + 1)).Texto = N15(linhasTrib[i]);

    const auto& rural = c.FResAtivRural;
    // The amount is shown without its sign, which goes to the label beside it; a zero result gets
    // "+".
    TRotuloValor& resultado = R(QStringLiteral("lblResultAtividadeRural"));
    resultado.Texto = N15(rural.FResultadoAtividadeRural.Abs());
    resultado.Sinal =
        rural.FResultadoAtividadeRural.EhNegativo() ? QStringLiteral("-") : QStringLiteral("+");
    R(QStringLiteral("lblAtivRural1")).Texto = N15(rural.FReceitaBrutaTotal.Abs());
    R(QStringLiteral("lblAtivRural2")).Texto = N15(rural.FDespesasCusteio.Abs());
    // Unlike the rows around it that use Abs(), this one keeps its own sign, so a loss appears as
    // a negative number.
    R(QStringLiteral("lblAtivRural4")).Texto = N15(rural.FResultado);
    R(QStringLiteral("lblAtivRural5")).Texto = N15(rural.FResultadoTributavel.Abs());
    R(QStringLiteral("lblAtivRural11")).Texto = N15(rural.FLimiteVintePorCentoReceitaBruta.Abs());
    R(QStringLiteral("lblAtivRural13")).Texto = rural.FOpcaoFormaApuracao;
    R(QStringLiteral("lblAtivRural12")).Texto =
        N15(-rural.FCompensacaoPrejuizoExerciciosAnteriores.Abs());
    // The net of rows 6 and 7 as they are displayed: with 500 in debt variation and 200 in assets,
    // row 6 shows 500,00, row 7 shows -200,00 and this one 300,00.
    R(QStringLiteral("lblAtivRural10")).Texto = N15(rural.FVariacaoDividas - rural.FBens);
    R(QStringLiteral("lblAtivRural6")).Texto = N15(rural.FVariacaoDividas);
    R(QStringLiteral("lblAtivRural7")).Texto = N15(-rural.FBens);

    const auto& is = c.FRendIsentos;
    R(QStringLiteral("lblRendIsentos")).Texto = N15(is.FRendimentoIsentos);
    const Valor linhasIsentos[25] = {is.FRIBolsaEstudos,
                                     is.FRISeguroPeculio,
                                     is.FRIIndenizacaoRecisao,
                                     Valor(),
                                     is.FRILucrosDividendos,
                                     is.FRIParcelaIsentaAposentadoria,
                                     is.FRIPensaoProventosAposentadoria,
                                     is.FRIRendimentosPoupanca,
                                     is.FRIRendSocioMicroempresa,
                                     is.FRITransfPatrimoniaisDoacoesHerancas,
                                     is.FRIParcelaIsentaAtividadeRural,
                                     is.FRIImpostoSobreRendaAnosAnteriores,
                                     is.FRIRendTrabalhoRecebidos,
                                     is.FRIIncorporacaoReservas,
                                     is.FRIBolsasPesquisasMedicoResidente,
                                     is.FRIBeneficiosIndiretosVoluntariosFifa,
                                     is.FRITransPatrimonialMeacaoDissolucao,
                                     is.FRIGanhosLiquidoOperacoesMercado,
                                     is.FRIGanhosLiquidoOperacoesOuro,
                                     is.FRIRecuperacaoPrejuizo,
                                     is.FRIRendimentoBrutoTransporteTrator,
                                     is.FRIRendimentoBrutoTransportePassageiro,
                                     is.FRIRestituicaoImpostoAnosAnteriores,
                                     is.FRIOutros,
                                     is.FRIRendDependentes};
    for (int i = 0; i < 25; ++i)
        R(NomeValorIsento(i + 1)).Texto = N15(linhasIsentos[i]);
    // Zeros first, so that these lines hold an amount for older base years, when the branch below
    // does not fill them.
    for (int n = 26; n <= 28; ++n)
        R(NomeValorIsento(n)).Texto = N15(Valor());
    R(NomeValorIsento(29)).Texto = N15(is.FRIPensaoAlimenticia);
    R(NomeValorIsento(30)).Texto = N15(is.FRIJurosRra);
    if (FAnoBaseAtual) {
        R(NomeValorIsento(4)).Texto =
            N15(is.FRIBensPequenoValorInformado + is.FRIbensPequenoValorTransportado);
        R(NomeValorIsento(26)).Texto = N15(is.FRISomaUnicoImovel);
        R(NomeValorIsento(27)).Texto = N15(is.FRISomaOutrosBensImoveis);
        R(NomeValorIsento(28)).Texto = N15(is.FRIMoedaEstrangeiraEspecieInformado);
    } else {
        R(NomeValorIsento(4)).Texto = N15(is.FRILucroAlienBens);
    }

    // Exclusively taxed income.
    const auto& ex = c.FRendTributacaoExclusiva;
    const TDeclaracao& d = c.Declaracao();
    const Valor v = ConverteString(d.RendTribExclusiva().FGanhosRendaVariavel);
    const Valor fundos = ConverteString(d.FundoInvestimento().FGanhoLiqOpFndInvImob)
                         + ConverteString(d.FundoInvestimentoDependente().FGanhoLiqOpFndInvImob);
    Valor comuns = v - fundos;
    if (comuns < Valor())
        comuns = Valor();
    R(QStringLiteral("lblRendTribExclusiva1")).Texto = N15(ex.FRTEDecimoTerceiroSalario);
    R(QStringLiteral("lblRendTribExclusiva2")).Texto = N15(ex.FRTEGanhoCapitalBens);
    R(QStringLiteral("lblRendTribExclusiva3")).Texto =
        N15(ex.FRTEGanhoCapitalAplicacoesMoedaEstrangeira);
    R(QStringLiteral("lblRendTribExclusiva4")).Texto =
        N15(ex.FRTEGanhoCapitalEspecieMoedaEstrangeira);
    R(QStringLiteral("lblRendTribExclusiva5a")).Texto =
        ConverteValor(comuns, Arredonda::MeioParaCima).rightJustified(15, u' ');
    R(QStringLiteral("lblRendTribExclusiva5b")).Texto =
        ConverteValor(fundos, Arredonda::MeioParaCima).rightJustified(15, u' ');
    R(QStringLiteral("lblRendTribExclusiva5")).Texto =
        ConverteValor(comuns + fundos, Arredonda::MeioParaCima);
    const Valor linhasEx[6] = {
        ex.FRTERendAplicacoesFinanceiras,    ex.FRTERendRecebidosAcumuladamente,
        ex.FRTEDecimoTerceiroRecDependentes, ex.FRTERendRecebidosAcumuladamenteDep,
        ex.FRTEJurosSobreCapitalProprio,     ex.FRTEParticipacaoLucrosResultados};
    for (int i = 0; i < 6; ++i)
        R(QStringLiteral("lblRendTribExclusiva%1").arg(i + 6)).Texto = N15(linhasEx[i]);
    // This reference is held while both branches below add other labels, which the map allows.
    TRotuloValor& linha99 = R(QStringLiteral("lblRendTribExclusiva13"));
    if (FAnoBaseAtual) {
        R(QStringLiteral("Label209")).Texto =
            QStringLiteral("12) Aplic. financ. lucr. e divid. no ext. (lei 14.754/23)");
        R(QStringLiteral("lblRendTribExclusiva12")).Texto = N15(ex.FRTElei14754);
        R(QStringLiteral("Label309")).Texto = QStringLiteral("99) Outros");
        linha99.Texto = N15(ex.FRTEOutros);
    } else {
        R(QStringLiteral("Label209")).Texto = QStringLiteral("12) Outros");
        R(QStringLiteral("lblRendTribExclusiva12")).Texto = N15(ex.FRTEOutros);
        R(QStringLiteral("Label309")).Visivel = false;
        linha99.Visivel = false;
        // The line is hidden, but the total below still reads its text, so it needs an amount that
        // adds nothing.
        linha99.Texto = QStringLiteral("0,00");
    }
    // Adds the rounded rows, so the total matches what a reader adds up on screen: three rows of
    // 10,004 show 10,00 each and total 30,00, where the exact sum would show 30,01. Rows 5a and 5b
    // stay out because row 5 already contains them.
    Valor totalExclusiva;
    for (const char* n : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"})
        totalExclusiva += Lido(Texto(QStringLiteral("lblRendTribExclusiva") + QLatin1String(n)));
    R(QStringLiteral("lblRendTributacaoExclusiva")).Texto =
        ConverteValor(totalExclusiva, Arredonda::MeioParaCima);

    // Income with suspended exigibility, shown only under the office's option.
    const auto& es = c.FRendTribExigSusp;
    const bool suspensa = c.FParametrosCaixa.FRendTribPJExigSusp == QStringLiteral("S");
    R(QStringLiteral("lblRendTributacaoES")).Texto =
        suspensa ? N15(es.FRendTribComExigibilidadeSuspensa) : QStringLiteral("0,00");
    R(QStringLiteral("lblRendTributacaoES1")).Texto =
        suspensa ? N15(es.FRTESRendimentosTitular) : QStringLiteral("0,00");
    R(QStringLiteral("lblRendTributacaoES2")).Texto =
        suspensa ? N15(es.FRTESRendimentosDependentes) : QStringLiteral("0,00");

    R(QStringLiteral("lblReembolsoMedico")).Texto = N15(c.FReembolsosMedicos);
    R(QStringLiteral("lblTotalOutrosRendimentos")).Texto = N15(c.FOutrosRendimentos);
    R(QStringLiteral("lblTotalRendimentos")).Texto = N15(c.FTotalRendimentos);

    CarregarConjuge();

    const Valor conjuge =
        c.ConjugeConsiderado() ? c.FResultadoConjuge.FRCRendTribExclusiva : Valor();
    // Built from the exact amounts and rounded once. The rural and spouse results enter with their
    // signs, so a loss lowers the total; a spouse not considered adds zero.
    R(QStringLiteral("lblTotalRendimentosGeral")).Texto =
        N15(trib.FRendimentoTributavel + is.FRendimentoIsentos + ex.FRendimentosTributacaoExclusiva
            + es.FRendTribComExigibilidadeSuspensa + c.FReembolsosMedicos + c.FOutrosRendimentos
            + rural.FResultadoAtividadeRural + conjuge);
}

// Fills the spouse block, or blanks its names and zeroes its rows when the spouse is not
// considered. The position in the list matters: the first two rows make up one subtotal, the next
// two the other.
void TValoresAnaliseCaixa::CarregarConjuge()
{
    const auto& b = FCaixa.FResultadoConjuge;
    const QStringList linhas = {QStringLiteral("lblRConjuge1"),
                                QStringLiteral("lblRAtividadeRuralTotal"),
                                QStringLiteral("lblRVariacaoPatrimonialConjuge"),
                                QStringLiteral("lblRConjuge2"),
                                QStringLiteral("lblRConjuge4"),
                                QStringLiteral("lblRConjuge5")};
    TRotuloValor& resultado = R(QStringLiteral("lblResultConjuge"));
    if (FCaixa.ConjugeConsiderado()) {
        R(QStringLiteral("lblRNomeConjuge")).Texto = b.FNome;
        R(QStringLiteral("lblRCPFConjuge")).Texto = QStringLiteral("CPF: ") + b.FCpf;
        resultado.Texto = N15(b.FRCRendTribExclusiva.Abs());
        resultado.Sinal =
            b.FRCRendTribExclusiva.EhNegativo() ? QStringLiteral("-") : QStringLiteral("+");
        R(linhas[0]).Texto = N15(b.FRCBaseCalculo.Abs());
        R(linhas[1]).Texto = N15(b.FAtividadeRural);
        // The sign is turned round, so a growth in assets of 1.000 appears as -1.000,00 and lowers
        // the second subtotal.
        R(linhas[2]).Texto = N15(-b.FVariacaoPatrimonial);
        R(linhas[3]).Texto = N15(-b.FRCTotalPagamenosDoacoes.Abs());
        R(linhas[4]).Texto = N15(b.FRCRendTribExclusiva.Abs());
        R(linhas[5]).Texto = N15(b.FRCRendPJExigSusp.Abs());
    } else {
        R(QStringLiteral("lblRNomeConjuge")).Texto.clear();
        R(QStringLiteral("lblRCPFConjuge")).Texto.clear();
        resultado.Texto.clear();
        resultado.Sinal.clear();
        // Zeros written as every other amount of the screen and its reports.
        for (const QString& l : linhas)
            R(l).Texto = N15(Valor());
    }
    // Both subtotals are read back from the rows above. Either branch leaves a number in them, so
    // without a spouse they come to 0,00.
    R(QStringLiteral("lblSubTotal1")).Texto = N15(Lido(Texto(linhas[0])) + Lido(Texto(linhas[1])));
    R(QStringLiteral("lblRSubTotal2")).Texto =
        N15(Lido(Texto(linhas[2])) + Lido(Texto(linhas[3])));
}

// The sign is the effect on cash, opposite to that of the variation: 5.000 of growth shows
// 5.000,00 with "-", and a fall of 2.000 shows 2.000,00 with "+". Zero also gets "+".
void TValoresAnaliseCaixa::CarregarVariacaoPatrimonial()
{
    const auto& v = FCaixa.FVarPatrimonial;
    TRotuloValor& total = R(QStringLiteral("lblVarPatrimonial"));
    total.Texto = N15(v.FVariacaoPatrimonial);
    const Valor lido = Lido(total.Texto);
    if (lido <= Valor()) {
        total.Sinal = QStringLiteral("+");
        total.Texto = N15(-lido);
    } else {
        total.Sinal = QStringLiteral("-");
    }
    const Valor linhas[4] = {v.FBensAnoAnterior, v.FBensAnoAtual, v.FDividasAnoAnterior,
                             v.FDividasAnoAtual};
    for (int i = 0; i < 4; ++i)
        R(QStringLiteral("lblVarPatrimonial%1").arg(i + 1)).Texto = N15(linhas[i]);
}

void TValoresAnaliseCaixa::CarregarImpostosPagos()
{
    const auto& i = FCaixa.FImpostosPagos;
    R(QStringLiteral("lblImpostosPagos")).Texto = N15(i.FTotalImpostosPagos);
    // The position gives the label number, 1 to 8. The total above comes from the analysis and is
    // not added up from these rows.
    const Valor linhas[8] = {i.FImpRetFonteTitular,  i.FImpRetFontDependentes,
                             i.FCarneLeaoTitular,    i.FCarneLeaoDependentes,
                             i.FImpostoComplementar, i.FImpostoPagoExterior,
                             i.FImpostoRetidoRRA,    i.FImpostoRetFonteLei11033};
    for (int n = 0; n < 8; ++n)
        R(QStringLiteral("lblImpostosPagos%1").arg(n + 1)).Texto = N15(linhas[n]);
}

void TValoresAnaliseCaixa::CarregarPagamentos()
{
    const auto& p = FCaixa.FPagamentos;
    R(QStringLiteral("lblPagamentos")).Texto = N15(p.FTotalPagamentos);
    const Valor linhas[4] = {p.FTotalPagos, p.FTotalDoacoes, p.FPagosPrevidencia, p.FLivroCaixa};
    for (int n = 0; n < 4; ++n)
        R(QStringLiteral("lblPagamentos%1").arg(n + 1)).Texto = N15(linhas[n]);
    // Needs both the office option and a declaration of type "1". It changes the caption and hides
    // the arrow; the amounts written above stay as they are.
    const bool simplificado =
        FCaixa.FParametrosCaixa.FDescontoSimplificado == QStringLiteral("S")
        && FCaixa.Declaracao().Identificador().FtipoDeclaracao.trimmed() == QStringLiteral("1");
    R(QStringLiteral("lblDescrPagamentos")).Texto =
        simplificado ? QStringLiteral("Desconto simplificado")
                     : QStringLiteral("Pagamentos / Doações / Outros");
    R(QStringLiteral("setaPagamentos")).Visivel = !simplificado;
    R(QStringLiteral("lblDoacoesPartidos")).Texto = N15(FCaixa.FDoacoesPartidos);
}

void TValoresAnaliseCaixa::CarregarOutrosValores()
{
    const TAnaliseCaixa& c = FCaixa;
    Valor ganhoCapital = c.FGanhoCapital;
    Valor outrosPagamentos = c.FOutrosPagamentos;
    Valor outrosRendimentos = c.FOutrosRendimentos;
    // A failed conversion answers 0, so an unreadable year also takes the legacy path.
    const bool legado = QString(c.FAno).remove(u'\'').toInt() < 2017;
    // The office's single amount kept with the taxpayer: a negative one is an extra payment,
    // any other an extra receipt.
    Valor valorEscritorio;
    if (legado) {
        if (const TContribuinteXML* x = c.ContribuinteXML()) {
            valorEscritorio = NumeroSimples(x->Outros());
            ganhoCapital = NumeroSimples(x->PerdasCapital());
        } else {
            // Without a legacy record the capital amount is cleared too, and the office's amount
            // stays at zero.
            ganhoCapital = Valor();
        }
    } else {
        valorEscritorio = NumeroSimples(c.FContribuinte.FOutros);
    }
    // Only one side is replaced. "-150,00" makes the other payments 150,00 and leaves the receipts
    // as calculated; "150,00" does the opposite.
    if (valorEscritorio < Valor())
        outrosPagamentos = valorEscritorio.Abs();
    else
        outrosRendimentos = valorEscritorio;
    // Overwrites the text CarregarRendimentos put in this label; later exercises keep that one.
    if (legado)
        R(QStringLiteral("lblTotalOutrosRendimentos")).Texto = N14(outrosRendimentos);
    R(QStringLiteral("edGanhoCapital")).Texto = N15(ganhoCapital);
    R(QStringLiteral("lblOutros_PrejAtivRural")).Texto = N14(c.FOutrosValoresPrejAtivRural);
    R(QStringLiteral("lblOutros")).Texto = N14(outrosPagamentos);
    // Uses the local amounts chosen above, not the fields of the analysis, so the total agrees
    // with edGanhoCapital and lblOutros.
    R(QStringLiteral("lblTotalPagamentos")).Texto = N15(
        c.FDoacoesPartidos + c.FImpostosPagos.FTotalImpostosPagos + c.FPagamentos.FTotalPagamentos
        + ganhoCapital + outrosPagamentos + c.FOutrosValoresPrejAtivRural);
    TRotuloValor& geral = R(QStringLiteral("lblGeralDeducoes"));
    geral.Texto = N15(c.FGeralDeducoes);
    const Valor lido = Lido(geral.Texto);
    // Deductions lower the cash, so a positive or zero total carries "-" and a negative one is
    // shown without its sign beside a "+".
    if (lido < Valor()) {
        geral.Sinal = QStringLiteral("+");
        geral.Texto = N15(-lido);
    } else {
        geral.Sinal = QStringLiteral("-");
    }
}

// A negative balance or average is shown as a positive number in red with "-" beside it; otherwise
// it is black with no sign. The test uses the rounded text, so a balance of -0,004 stays black.
void TValoresAnaliseCaixa::MostrarSaldoCaixa()
{
    const std::pair<QString, Valor> valores[2] = {
        {QStringLiteral("lblSaldoCaixa"), FCaixa.FSaldoCaixa},
        {QStringLiteral("lblMediaMensal"), FCaixa.FMediaSaldoCaixa}};
    for (const auto& [nome, valor] : valores) {
        TRotuloValor& r = R(nome);
        r.Texto = N15(valor);
        const Valor lido = Lido(r.Texto);
        if (lido < Valor()) {
            r.Vermelho = true;
            r.Texto = N15(-lido);
            r.Sinal = QStringLiteral("-");
        } else {
            r.Vermelho = false;
            r.Sinal.clear();
        }
    }
}
