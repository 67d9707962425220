// The analysis report of one year: fields from the cash tab's texts, pages drawn at the form's
// places (points, each panel relative to the page).

#include "TfrmGabaritoAnaliseCaixaAnoAtual.h"

#include "TDesenhoRelatorio.h"

#include <analysis/TValoresAnaliseCaixa.h>
#include <common/Conversoes.h>
#include <common/FormatoN.h>
#include <common/Relogio.h>
#include <common/Valor.h>

#include <QPainter>

#include <utility>
#include <vector>

namespace {

// One printed line: its caption, the key of its value in FCampos and the label the value comes
// from. The fill copies through `origem` and the drawing reads through `campo`, so both sides
// share one table and a new line needs only a new entry, if the block has room.
struct TLinha
{
    const char* legenda;
    const char* campo;
    // A null here also tells DesenharCompleta that the row is a heading or a subtotal, which it
    // prints in bold.
    const char* origem;   // label of the cash tab; null when the field is computed
};

// The complete page's blocks whose fields copy the cash tab.
const std::vector<TLinha> TRIBUTAVEIS = {
    {"Recebidos de Pessoas Jurídicas", "Campo01", "lblRendTributaveisA1"},
    {"Rec. de Pessoas Jurídicas - Dep.", "Campo02", "lblRendTributaveisA2"},
    {"Recebidos de Pessoas Físicas/Exterior", "Campo03", "lblRendTributaveisA3"},
    {"Rec. de Pessoas Físicas - Dep.", "Campo04", "lblRendTributaveisA4"},
    {"Rend. Rec. Acumuladamente - Titular", "RRATitular", "lblRendTributaveisA5"},
    {"Rend. Rec. Acumuladamente - Dependentes", "RRADependentes", "lblRendTributaveisA6"}};

// The order is the print order. The 28 lines run from 14 to 14 + 27 * 9 = 257 within the block,
// which is 354 in the column, and the next block's heading is at 368; a 29th line at 363 would run
// into it. The keys mix "Campo" and "campo", and QString keys are case-sensitive.
const std::vector<TLinha> ISENTOS = {
    {"Bolsa de Estudo e Pesquisa", "Campo14", "lblRendIsentos1"},
    {"Bolsas rec. médicos residentes", "campo135", "lblRendIsentos15"},
    {"Pecúlio Recebidos de Entidades", "Campo15", "lblRendIsentos2"},
    {"Indenização por Rescisão de Contr.", "Campo16", "lblRendIsentos3"},
    {"Lucro na Alienação de Bens", "Campo17", "lblRendIsentos4"},
    {"Lucro Alienação Único Imóvel ", "lblLucroAlieUnicoImovel", "lblRendIsentos26"},
    {"Lucro Alienação Imóvel Resid. c/Red. G.Capital", "lblLucroAlieImovelGanhoCapital",
     "lblRendIsentos27"},
    {"Lucro Alienação de Moeda Estrangeira ", "lblLucroAlieMoedaEstrangeira", "lblRendIsentos28"},
    {"Lucros e Dividendos Recebidos", "Campo18", "lblRendIsentos5"},
    {"Prov. Aposentadoria - 65 anos", "Campo19", "lblRendIsentos6"},
    {"Pensão, Proventos de Aposentad.", "Campo20", "lblRendIsentos7"},
    {"Rendimentos de Cadernet.Poup.", "Campo21", "lblRendIsentos8"},
    {"Rend.Sócio/Titular ME/EPP", "Campo22", "lblRendIsentos9"},
    {"Transf. Patrimoniais - Doações e heranças", "Campo23", "lblRendIsentos10"},
    {"Parc. Isenta Atividade Rural", "Campo24", "lblRendIsentos11"},
    {"Imp. s/ Renda de anos ant. comp. judicial", "Campo70", "lblRendIsentos12"},
    {"75% Rend. Trab. Assal. Exterior", "RendTrabAssalExterior", "lblRendIsentos13"},
    {"Incorp. Reserv. Capital", "IncorpReservCapital", "lblRendIsentos14"},
    {"Voluntariado da Fifa", "campo98", "lblRendIsentos16"},
    {"Transf. Patrimonias - dissolução conjugal", "campo100", "lblRendIsentos17"},
    {"Ganhos Líquidos em op. mercado", "campo107", "lblRendIsentos18"},
    {"Ganhos Líquidos em op. ouro", "campo111", "lblRendIsentos19"},
    {"Rec. prejuízo em renda variável", "campo124", "lblRendIsentos20"},
    {"Transporte de carga e trator", "campo128", "lblRendIsentos21"},
    {"Transporte de Passageiros", "campo139", "lblRendIsentos22"},
    {"Restituição IR anos atrás", "Campo26", "lblRendIsentos23"},
    {"Juros ref. aos Rend. Recebidos Acumuladamente", "CampoJurosRra", "lblRendIsentos30"},
    {"Outros", "Campo25", "lblRendIsentos24"}};

// Position does not follow the label's number: label 9 is printed before label 8, and 5a and 5b
// follow 5. The 14 lines end at 14 + 13 * 9 = 131 within the block, 497 in the column, ahead of
// the next block at 519.
const std::vector<TLinha> EXCLUSIVA = {
    {"13º Salário", "Campo28", "lblRendTribExclusiva1"},
    {"Ganhos de Capital", "Campo29", "lblRendTribExclusiva2"},
    {"Ganhos Cap.Apl.Fin.Moeda Estr.", "Campo30", "lblRendTribExclusiva3"},
    {"Ganhos Cap.Alien.Moeda Estr.Esp.", "Campo31", "lblRendTribExclusiva4"},
    {"Ganhos Liq. Renda Variável", "Campo32", "lblRendTribExclusiva5"},
    {"Operações Comuns / Day Trade", "Campo32a", "lblRendTribExclusiva5a"},
    {"Operações Fundos Invest. Imobiliário", "Campo32b", "lblRendTribExclusiva5b"},
    {"Rend. Aplicações Financeiras", "Campo33", "lblRendTribExclusiva6"},
    {"Rend. Rec. Acumuladamente - Titular", "RendRecAcumTitular", "lblRendTribExclusiva7"},
    {"Rend. Rec. Acum. pelos Dep.", "Campo36", "lblRendTribExclusiva9"},
    {"13º Salário Recebido-Dependentes", "Campo35", "lblRendTribExclusiva8"},
    {"Juros s/ Capital Próprio", "CampoRendimentosTributacaoExclusiva10",
     "lblRendTribExclusiva10"},
    {"Participação nos Lucros e Res.", "CampoRendimentosTributacaoExclusiva11",
     "lblRendTribExclusiva11"},
    {"Outros", "Campo34", "lblRendTribExclusiva12"}};

// Kept out of the general copy loop, because these values appear only when the declaration's flag
// is "S". Every entry needs a source label, since the loop that fills them does not test for null.
const std::vector<TLinha> SUSPENSA = {{"Titular", "Campo71", "lblRendTributacaoES1"},
                                      {"Dependentes", "Campo72", "lblRendTributacaoES2"}};

// These two fields are also the terms of lblOutrosGanhosC, so renaming a key here means changing
// that sum as well.
const std::vector<TLinha> OUTROS_GANHOS = {
    {"Reembolsos Médicos", "lblReembolsos", "lblReembolsoMedico"},
    {"Outros recebimentos", "lblOutrosRendimentosC", "lblTotalOutrosRendimentos"}};

// Two kinds of rows share this table. The first row and the one without a source are drawn as
// headings with their totals, the others as plain lines. Campo112 and Campo12 come last in print
// but are the terms of lblVarDividas above them.
const std::vector<TLinha> RURAL = {
    {"APURAÇÃO DO RESULTADO TRIBUTÁVEL", "lblResultTribAtvRural", "lblAtivRural5"},
    {"Receita Bruta Total", "Campo07", "lblAtivRural1"},
    {"Despesas de custeio e investimentos", "Campo08", "lblAtivRural2"},
    {"Resultado", "Campo10", "lblAtivRural4"},
    {"Limite de 20% sobre a receita bruta total", "lblLimite20ReceitaBrutaC", "lblAtivRural11"},
    {"Opção pela forma de tributação", "lblAtivRuralOpcaoFormaTributacao", "lblAtivRural13"},
    {"Compensação de Prejuízos de Exercícios Anteriores", "lblCompPrejAnterioresAtvRural",
     "lblAtivRural12"},
    {"VARIAÇÃO BENS E DÍVIDAS", "lblVarDividas", nullptr},
    {"Bens da atividade rural", "Campo112", "lblAtivRural7"},
    {"Variação das dívidas", "Campo12", "lblAtivRural6"}};

// The two subtotals have no source and are added up after the copying, each from the two rows just
// above it. They share one caption, so only the key tells them apart.
const std::vector<TLinha> CONJUGE = {
    {"Rendimentos", "lblConjugeRendC", "lblRConjuge1"},
    {"Resultado da Atividade Rural", "lblConjugeResultAtvC", "lblRAtividadeRuralTotal"},
    {"Subtotal", "lblSubConjugeRendC", nullptr},
    {"Variação Patrimonial ", "lblVarPatrConjugeC", "lblRVariacaoPatrimonialConjuge"},
    {"Pagamentos e Doações", "lblPagtosDoacoesConjC", "lblRConjuge2"},
    {"Subtotal", "lblSubDoacoesConjC", nullptr},
    {"Saldo do Caixa", "lblSldCxC", "lblRConjuge4"},
    {"= Média Mensal", "lblMediaC", "lblRConjuge5"}};

const std::vector<TLinha> VARIACAO = {
    {"Bens e Direitos - Ano anterior", "Campo50", "lblVarPatrimonial1"},
    {"Bens e Direitos - Ano atual", "Campo51", "lblVarPatrimonial2"},
    {"Dívidas e Ônus Reais - Ano anterior", "Campo52", "lblVarPatrimonial3"},
    {"Dívidas e Ônus Reais - Ano atual", "Campo53", "lblVarPatrimonial4"}};

// The eight lines end at 14 + 7 * 9 = 77 within the block, 160 from the origin of the expenses
// group, and the next block starts at 176.
const std::vector<TLinha> IMPOSTOS = {
    {"Imp. Retido Fonte / IRRF sobre 13o - Titular", "Campo44", "lblImpostosPagos1"},
    {"Imp. Retido Fonte / IRRF sobre 13o - Dep,", "Campo45", "lblImpostosPagos2"},
    {"Carnê Leão do titular", "Campo46", "lblImpostosPagos3"},
    {"Carnê Leão dos Dependentes", "Campo47", "lblImpostosPagos4"},
    {"Imposto complementar", "Campo48", "lblImpostosPagos5"},
    {"Imposto pago no exterior", "ImpostoRetidoRRA", "lblImpostosPagos6"},
    {"Imposto Retido RRA", "Campo201", "lblImpostosPagos7"},
    {"Imposto retido fontes (Lei 11.033)", "Campo202", "lblImpostosPagos8"}};

const std::vector<TLinha> PAGAMENTOS = {{"Valor total de pagamentos", "Campo39", "lblPagamentos1"},
                                        {"Valor total de doações", "Campo200", "lblPagamentos2"},
                                        {"Pagamentos a Previdência", "Campo40", "lblPagamentos3"},
                                        {"Livro Caixa", "Campo42", "lblPagamentos4"}};

// Both fields are added into Campo66, the total in this block's heading.
const std::vector<TLinha> OUTROS_GASTOS = {
    {"Prejuízos da Atividade Rural", "lblOutros_PrejAtivRuralComp", "lblOutros_PrejAtivRural"},
    {"Outros Gastos ou Perdas", "lblOutrosPagtos", "lblOutros"}};

// The captions contain accented letters, so the bytes are read as UTF-8; a Latin-1 conversion
// would garble them.
QString L(const char* s)
{
    return QString::fromUtf8(s);
}

const QString AVISO_NEGATIVO = QStringLiteral("ATENÇÃO - Saldo de Caixa NEGATIVO");

// The complete page sits 16 points above the form's places, so that its footer ends on the
// A4 sheet (the form puts the footer's last line 7 points below the sheet's edge).
constexpr double DESLOCAMENTO_COMPLETA = -16;
// Distance between two lines of a block. The blocks of the complete page stand at fixed places, so
// a larger step makes the long blocks overlap those below them.
constexpr double ESPACO_LINHA = 9;

// One block of the complete page: heading with its total (and sign), then the lines.
struct TBloco
{
    // The drawer is shared by reference together with its origin, so every coordinate below counts
    // from the last Origem call made on it, by whichever block.
    TDesenhoRelatorio& d;
    bool direita;   // right column: values at 165, signs at 251

    // The value box is 87 wide, so amounts end at 252 in the right column and at 249 in the left
    // one. Cabecalho puts the sign at XSinal() + 2, which is 253 and 251, just after the amount.
    double XValor() const { return direita ? 165 : 162; }
    double XSinal() const { return direita ? 251 : 249; }

    void Cabecalho(double y, const QString& titulo, const QString& total,
                   const QString& sinal = {}) const
    {
        d.Texto(5, y, titulo, 8, true);
        d.Direita(XValor(), 87, y, total, 8, true);
        d.Texto(XSinal() + 2, y - 1, sinal, 9, true);
    }
    void Linha(double y, const QString& legenda, const QString& valor, bool negrito = false) const
    {
        d.Texto(10, y, legenda, 8, negrito);
        d.Direita(XValor(), 87, y, valor, 8, negrito);
    }
};

}   // namespace

namespace {

// Lets the report read the cash tab's values through the same interface as any other source, by
// passing both lookups on unchanged.
class TOrigemValores : public IOrigemCamposGabarito
{
public:
    explicit TOrigemValores(const TValoresAnaliseCaixa& v) : FV(v) {}
    QString Texto(const QString& nome) const override { return FV.Texto(nome); }
    QString Sinal(const QString& nome) const override { return FV.Sinal(nome); }

private:
    // Only a reference is kept, so the values must live as long as the report that uses this
    // adapter.
    const TValoresAnaliseCaixa& FV;
};

}   // namespace

// FValores is bound to the adapter that FAdaptador owns. Members are initialised in the order of
// their declaration, whatever the order written here, so FAdaptador has to be declared before
// FValores in the class.
TfrmGabaritoAnaliseCaixaAnoAtual::TfrmGabaritoAnaliseCaixaAnoAtual(
    const TValoresAnaliseCaixa& valores, TDadosGabaritoAnalise dados)
    : FAdaptador(std::make_unique<TOrigemValores>(valores)), FValores(*FAdaptador),
      FDados(std::move(dados))
{}

// Here the source belongs to the caller and FAdaptador stays empty; the source must outlive the
// report.
TfrmGabaritoAnaliseCaixaAnoAtual::TfrmGabaritoAnaliseCaixaAnoAtual(
    const IOrigemCamposGabarito& origem, TDadosGabaritoAnalise dados)
    : FValores(origem), FDados(std::move(dados))
{}

// True for 0 with or without single quotes, after trimming. Any other text, the empty one
// included, means the simplified model.
bool TfrmGabaritoAnaliseCaixaAnoAtual::ModeloCompleto(const QString& tipoDeclaracao)
{
    const QString t = tipoDeclaracao.trimmed();
    return t == u"0" || t == u"'0'";
}

QString TfrmGabaritoAnaliseCaixaAnoAtual::T(const char* rotulo) const
{
    return FValores.Texto(L(rotulo));
}

// The fallback applies only to an empty sign. Fields that may rightly have no sign call
// FValores.Sinal directly instead, so the two forms are not interchangeable.
QString TfrmGabaritoAnaliseCaixaAnoAtual::Sinal(const char* rotulo, const QString& padrao) const
{
    const QString s = FValores.Sinal(L(rotulo));
    return s.isEmpty() ? padrao : s;
}

// Parses and writes the text again, so the result has two decimals whatever form the source text
// had. Fields copied with T alone keep the source's own form.
QString TfrmGabaritoAnaliseCaixaAnoAtual::Formatado(const QString& texto)
{
    return FormatoN(ConverteString(texto), 14, 2, Arredonda::MeioParaCima);
}

// The arguments are keys of FCampos, not amounts. Both fields must be filled before the call,
// since a missing key is read as an empty text without any notice.
QString TfrmGabaritoAnaliseCaixaAnoAtual::Soma(const QString& a, const QString& b) const
{
    return FormatoN(ConverteString(FCampos.value(a)) + ConverteString(FCampos.value(b)), 14, 2,
                    Arredonda::MeioParaCima);
}

// Fills the fields both models share. The title goes under two keys because the complete page
// prints PRLabel4 and the simplified one PRLabel20. It writes into FCampos, so it has to follow
// the clear() at the start of each fill.
void TfrmGabaritoAnaliseCaixaAnoAtual::Cabecalho()
{
    FCampos[QStringLiteral("lblExercicio")] = QStringLiteral("Exercício ") + FDados.Exercicio
                                              + QStringLiteral(" - Ano Base ") + FDados.AnoBase;
    FCampos[QStringLiteral("DataEmissao")] =
        AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString titulo = FDados.TituloSimulacao.isEmpty()
                               ? QStringLiteral("IMPOSTO DE RENDA - PESSOA FÍSICA")
                               : FDados.TituloSimulacao;
    FCampos[QStringLiteral("PRLabel4")] = titulo;
    FCampos[QStringLiteral("PRLabel20")] = titulo;
}

// The same addition as Soma for any number of keys, with the same need for the fields to be filled
// first. Rounding happens once, on the finished sum.
QString
TfrmGabaritoAnaliseCaixaAnoAtual::SomaLista(std::initializer_list<const char*> campos) const
{
    Valor soma;
    for (const char* campo : campos)
        soma = soma + ConverteString(FCampos.value(L(campo)));
    return FormatoN(soma, 14, 2, Arredonda::MeioParaCima);
}

// Fills FCampos for DesenharCompleta, which reads its values from there. The order matters: first
// the plain copies, then the sums that read them back, then the replacements for a simulation, and
// last the choice of exempt lines.
void TfrmGabaritoAnaliseCaixaAnoAtual::PreencheGabaritoAnalise()
{
    FCampos.clear();
    Cabecalho();
    auto& c = FCampos;
    c[QStringLiteral("Nome")] = FDados.Nome;
    c[QStringLiteral("CPF")] = FDados.Cpf;
    c[QStringLiteral("LinhaEmitCab")] = FDados.NomeEmpresa;
    c[QStringLiteral("lblRendimentos")] = Formatado(T("lblTotalRendimentos"));
    c[QStringLiteral("PRLabel171")] = Sinal("lblTotalRendimentos", QStringLiteral("+"));
    // SUSPENSA is missing from this list on purpose of its flag, and rows without a source are
    // skipped here and computed further down.
    for (const auto* bloco : {&TRIBUTAVEIS, &ISENTOS, &EXCLUSIVA, &OUTROS_GANHOS, &RURAL, &CONJUGE,
                              &VARIACAO, &IMPOSTOS, &PAGAMENTOS, &OUTROS_GASTOS})
        for (const TLinha& l : *bloco)
            if (l.origem)
                c[L(l.campo)] = T(l.origem);
    c[QStringLiteral("Campo06")] = T("lblRendTributaveis");
    c[QStringLiteral("Campo27")] = T("lblRendIsentos");
    c[QStringLiteral("Campo37")] = T("lblRendTributacaoExclusiva");

    // With any flag other than "S" the heading total and both lines become empty texts, not zeros,
    // so the page still shows the captions but no amounts.
    const bool suspensa = FDados.RendTribPJExigSusp == u"S";
    c[QStringLiteral("Campo73")] = suspensa ? T("lblRendTributacaoES") : QString();
    for (const TLinha& l : SUSPENSA)
        c[L(l.campo)] = suspensa ? T(l.origem) : QString();

    // Reads the two fields the loop over the blocks has just copied; placed before that loop it
    // would add empty texts.
    c[QStringLiteral("lblOutrosGanhosC")] =
        Soma(QStringLiteral("lblReembolsos"), QStringLiteral("lblOutrosRendimentosC"));
    c[QStringLiteral("Campo13")] = T("lblResultAtividadeRural");
    c[QStringLiteral("PRLabel163")] = FValores.Sinal(QStringLiteral("lblResultAtividadeRural"));
    // Fills the heading row of the rural table that has no source. With 500,00 in Campo112 and
    // 200,00 in Campo12 it shows 700,00.
    c[QStringLiteral("lblVarDividas")] =
        Soma(QStringLiteral("Campo112"), QStringLiteral("Campo12"));
    c[QStringLiteral("lblConjuge")] = T("lblRNomeConjuge");
    c[QStringLiteral("lblCPFConjuge")] = T("lblRCPFConjuge");
    c[QStringLiteral("lblSubConjugeRendC")] =
        Soma(QStringLiteral("lblConjugeRendC"), QStringLiteral("lblConjugeResultAtvC"));
    c[QStringLiteral("lblSubDoacoesConjC")] =
        Soma(QStringLiteral("lblVarPatrConjugeC"), QStringLiteral("lblPagtosDoacoesConjC"));
    c[QStringLiteral("Campo38")] = Formatado(T("lblTotalRendimentosGeral"));
    c[QStringLiteral("PRLabel150")] = Sinal("lblTotalRendimentosGeral", QStringLiteral("+"));
    c[QStringLiteral("Campo54")] = T("lblVarPatrimonial");
    c[QStringLiteral("lbtVariacaoPatrimonialSinal1")] =
        FValores.Sinal(QStringLiteral("lblVarPatrimonial"));
    c[QStringLiteral("lblTotPagtosDoacoes")] = Formatado(T("lblTotalPagamentos"));
    c[QStringLiteral("PRLabel146")] = Sinal("lblTotalPagamentos", QStringLiteral("-"));
    c[QStringLiteral("Campo49")] = T("lblImpostosPagos");
    c[QStringLiteral("Campo43")] = T("lblPagamentos");
    c[QStringLiteral("Campo55")] = T("lblDoacoesPartidos");
    c[QStringLiteral("Campo56")] = Formatado(T("edGanhoCapital"));
    // The adjustments for outflows follow the same pattern: this total is the sum of the two lines
    // printed below it, not a label of its own.
    c[QStringLiteral("Campo66")] =
        Soma(QStringLiteral("lblOutros_PrejAtivRuralComp"), QStringLiteral("lblOutrosPagtos"));
    c[QStringLiteral("Campo57")] = Formatado(T("lblGeralDeducoes"));
    c[QStringLiteral("PRLabel148")] = FValores.Sinal(QStringLiteral("lblGeralDeducoes"));
    c[QStringLiteral("Campo68")] = T("lblMediaMensal");
    c[QStringLiteral("Campo67")] = T("lblSaldoCaixa");
    c[QStringLiteral("PRLabel145")] = FValores.Sinal(QStringLiteral("lblMediaMensal"));
    c[QStringLiteral("PRLabel172")] = FValores.Sinal(QStringLiteral("lblSaldoCaixa"));
    c[QStringLiteral("Campo69")] = FDados.SaldoNegativo ? AVISO_NEGATIVO : QString();
    c[QStringLiteral("TextoRodape1")] = FDados.Rodape;
    c[QStringLiteral("lblEmpresaLicenciada")] = FDados.NomeEscritorio;
    // In a simulation the two grand totals are added up from fields of this page and replace the
    // texts copied earlier. This must stay after every term is set, and Campo73 is an empty term
    // when the flag is not "S".
    if (!FDados.TituloSimulacao.isEmpty()) {
        c[QStringLiteral("lblRendimentos")] =
            SomaLista({"Campo06", "Campo27", "Campo37", "Campo73", "lblOutrosGanhosC"});
        c[QStringLiteral("Campo57")] =
            SomaLista({"Campo43", "Campo49", "Campo54", "Campo55", "Campo56"});
    }

    // Up to base year 2022 there is no interest line: "Outros" takes its place.
    FLegendasIsentos.clear();
    // Legends and keys are parallel lists, paired by index when drawn. Both are cleared, so a
    // second fill does not append the lines twice.
    FCamposIsentos.clear();
    // A base year that is not a number converts to 0 and so counts as having no interest line;
    // "2022" gives none, "2023" gives one.
    const bool comJuros = FDados.AnoBase.toInt() > 2022;
    for (const TLinha& l : ISENTOS) {
        // The loop over the blocks has already copied this value, so the field is removed too, and
        // not just left out of the lists. "Outros" then moves from index 27 to 26, from 257 to 248
        // within the block.
        if (!comJuros && qstrcmp(l.campo, "CampoJurosRra") == 0) {
            c.remove(L(l.campo));
            continue;
        }
        FLegendasIsentos << L(l.legenda);
        FCamposIsentos << L(l.campo);
    }
}

// Fills the keys of the simplified page, most of them different from the complete one. Clearing
// FCampos first means the object holds one model at a time, so each drawing method must follow its
// own fill.
void TfrmGabaritoAnaliseCaixaAnoAtual::PreencheGabaritoAnaliseSimples()
{
    FCampos.clear();
    Cabecalho();
    auto& c = FCampos;
    // Copies a source text as it stands, without the reformatting done by Formatado.
    const auto copia = [&](const char* campo, const char* origem) { c[L(campo)] = T(origem); };
    c[QStringLiteral("ASNome")] = FDados.Nome;
    c[QStringLiteral("ASCpf")] = FDados.Cpf;
    // take() moves the shared date to this page's key, leaving no copy behind. Since C++17 the
    // right side of the assignment is evaluated first, so the removal is over before the new entry
    // is looked up. The next statement relies on the same rule.
    c[QStringLiteral("ASDataEmissao")] = c.take(QStringLiteral("DataEmissao"));
    c[QStringLiteral("lblExercicioSimples")] = c.take(QStringLiteral("lblExercicio"));
    c[QStringLiteral("LinhaEmitCab2")] = FDados.NomeEmpresa;
    c[QStringLiteral("lblTotRendimentos")] = Formatado(T("lblTotalRendimentos"));
    c[QStringLiteral("PRLabel182")] = Sinal("lblTotalRendimentos", QStringLiteral("+"));
    copia("lblRendTrib", "lblRendTributaveis");
    copia("lblRendIsenNaoTrib", "lblRendIsentos");
    copia("lblRendSujTribExcl", "lblRendTributacaoExclusiva");
    c[QStringLiteral("lblRendPJExgSusp")] =
        FDados.RendTribPJExigSusp == u"S" ? T("lblRendTributacaoES") : QString();
    copia("lblReembolsoMed", "lblReembolsoMedico");
    copia("lblOutrosRendimentos", "lblTotalOutrosRendimentos");
    // Like the other sums below, this adds fields of the simplified page, so the two copies above
    // must come first.
    c[QStringLiteral("lblOutrosGanhos")] =
        Soma(QStringLiteral("lblReembolsoMed"), QStringLiteral("lblOutrosRendimentos"));
    copia("lblResulAtvRural", "lblResultAtividadeRural");
    c[QStringLiteral("PRLabel83")] = FValores.Sinal(QStringLiteral("lblResultAtividadeRural"));
    copia("lblApuracaoResultTrib", "lblAtivRural5");
    copia("lblReceitaBrutaTotal", "lblAtivRural1");
    copia("lblDespCusteioInvest", "lblAtivRural2");
    copia("lblResultado", "lblAtivRural4");
    copia("lblLimite20ReceitaBruta", "lblAtivRural11");
    c[QStringLiteral("lblCompPrejuExeAnt")] = QStringLiteral("0,00");
    copia("lblBensAtvRural", "lblAtivRural7");
    copia("lblVariacaoDividas", "lblAtivRural6");
    c[QStringLiteral("lblTotalVariacaoBensDiv")] =
        Soma(QStringLiteral("lblBensAtvRural"), QStringLiteral("lblVariacaoDividas"));
    copia("lblRendConjuge", "lblRConjuge1");
    copia("lblRendAtvConjuge", "lblRAtividadeRuralTotal");
    c[QStringLiteral("lblSubRendConjuge")] =
        Soma(QStringLiteral("lblRendConjuge"), QStringLiteral("lblRendAtvConjuge"));
    copia("lblVarPatriConjuge", "lblRVariacaoPatrimonialConjuge");
    copia("lblPagtosDoacoesConjuge", "lblRConjuge2");
    c[QStringLiteral("lblSubVarPatriConjuge")] =
        Soma(QStringLiteral("lblVarPatriConjuge"), QStringLiteral("lblPagtosDoacoesConjuge"));
    copia("lblSaldoCx", "lblRConjuge4");
    copia("lblMediaM", "lblRConjuge5");
    c[QStringLiteral("lblTotGerRendSimpl")] = Formatado(T("lblTotalRendimentosGeral"));
    c[QStringLiteral("PRLabel188")] = Sinal("lblTotalRendimentosGeral", QStringLiteral("+"));
    copia("lbtVariacaoPatrimonial", "lblVarPatrimonial");
    c[QStringLiteral("lbtVariacaoPatrimonialSinal")] =
        FValores.Sinal(QStringLiteral("lblVarPatrimonial"));
    copia("lblBensAnoAnterior", "lblVarPatrimonial1");
    copia("lblBensAnoAtual", "lblVarPatrimonial2");
    copia("lblDividasAnoAnterior", "lblVarPatrimonial3");
    copia("lblDividasAnoAtual", "lblVarPatrimonial4");
    copia("lblPgtoDoacoes", "lblTotalPagamentos");
    c[QStringLiteral("PRLabel186")] = Sinal("lblTotalPagamentos", QStringLiteral("-"));
    copia("lblImpostosPagos", "lblImpostosPagos");
    // The what-if page marks the row as an outflow.
    c[QStringLiteral("PRLabel38")] =
        (FDados.TituloSimulacao.isEmpty() ? QString() : QStringLiteral("- "))
        + (FDados.DescontoSimplificado == u"N"
               ? QStringLiteral("PAGAMENTOS / DOAÇÕES / OUTROS")
               : QStringLiteral("DESCONTO CONF. TRIBUTAÇÃO SELECIONADA NO PROGRAMA IRPF"));
    copia("lblDescIRPF", "lblPagamentos");
    copia("lblDoacoesPartidosPol", "lblDoacoesPartidos");
    c[QStringLiteral("lblPerdaCapital")] = Formatado(T("edGanhoCapital"));
    copia("lblOutros_PrejAtivRural", "lblOutros_PrejAtivRural");
    copia("lblOutrosPagtosS", "lblOutros");
    c[QStringLiteral("lblOutrosGastos")] =
        Soma(QStringLiteral("lblOutros_PrejAtivRural"), QStringLiteral("lblOutrosPagtosS"));
    c[QStringLiteral("lblTotGeralPagVariacao")] = Formatado(T("lblGeralDeducoes"));
    c[QStringLiteral("PRLabel191")] = FValores.Sinal(QStringLiteral("lblGeralDeducoes"));
    copia("ASCampo23", "lblSaldoCaixa");
    copia("ASCampo24", "lblMediaMensal");
    c[QStringLiteral("SinalSaldoCaixa")] = FValores.Sinal(QStringLiteral("lblSaldoCaixa"));
    c[QStringLiteral("SinalMediaMensal")] = FValores.Sinal(QStringLiteral("lblMediaMensal"));
    c[QStringLiteral("ASCampo25")] = FDados.SaldoNegativo ? AVISO_NEGATIVO : QString();
    c[QStringLiteral("ASTextoRodape1")] = FDados.Rodape;
    c[QStringLiteral("lblEmpresaLicenciadaSimples")] = FDados.NomeEscritorio;
    // Replaces the total copied earlier from lblTotalPagamentos, so it has to stay after that
    // copy. The sign in PRLabel186 is kept as it was set.
    if (!FDados.TituloSimulacao.isEmpty())
        copia("lblPgtoDoacoes", "lblPagamentos");
}

// Needs PreencheGabaritoAnalise first. It computes no amounts, only places them: each panel or
// block sets the drawer's origin, and the coordinates that follow count from there.
void TfrmGabaritoAnaliseCaixaAnoAtual::DesenharCompleta(QPainter& pintor) const
{
    TDesenhoRelatorio d(pintor);
    // value() returns an empty text for an unknown key, so a misspelt key shows as a blank on the
    // page and not as an error.
    const auto C = [this](const char* campo) { return FCampos.value(L(campo)); };
    // Added once to the origin of each of the three panels, which puts them at 11, 113 and 800.
    // The parts inside the body derive from `corpo` and must not add it again.
    const double dy = DESLOCAMENTO_COMPLETA;

    // Header panel.
    d.Origem(QPointF(38, 27 + dy));
    d.Imagem(5, 18, 129, 42, FDados.Logo);
    d.Texto(140, 32, C("LinhaEmitCab"), 14, true);
    d.Centro(345, 200, 4, QStringLiteral("A N Á L I S E    D O   C A I X A"), 9, true);
    d.Centro(345, 200, 16, QStringLiteral("Declaração Completa"), 9, true);
    d.Centro(345, 200, 28, C("PRLabel4"), 8);
    d.Texto(5, 70, QStringLiteral("Nome:"), 8, true);
    d.Texto(45, 70, C("Nome"), 8);
    d.Texto(345, 70, C("lblExercicio"), 8);
    d.Texto(5, 82, QStringLiteral("CPF Nº:"), 8, true);
    d.Texto(45, 82, C("CPF"), 8);
    d.Texto(345, 82, QStringLiteral("Impresso em: "), 8, true);
    d.Texto(400, 82, C("DataEmissao"), 8);
    d.Linha(0, 96, 545, 96);

    // Body panel: left column.
    const QPointF corpo(38, 129 + dy);
    // The left column starts 5 points above the right one, at 108 on the page.
    const QPointF esquerda = corpo + QPointF(0, -5);
    const TBloco e{d, false};
    d.Origem(esquerda);
    e.Cabecalho(8, QStringLiteral("RENDIMENTOS/ORIGENS"), C("lblRendimentos"), C("PRLabel171"));
    // Draws a block at its origin: heading at 2, then the lines from `primeira` downwards. It
    // leaves the drawer's origin at that block, so code that draws directly afterwards has to set
    // its own again.
    const auto bloco = [&](const TBloco& b, QPointF origem, const QString& titulo,
                           const QString& total, const std::vector<TLinha>& linhas,
                           double primeira = 14, const QString& sinal = {}) {
        d.Origem(origem);
        b.Cabecalho(2, titulo, total, sinal);
        double y = primeira;
        for (const TLinha& l : linhas) {
            b.Linha(y, L(l.legenda), C(l.campo));
            y += ESPACO_LINHA;
        }
    };
    bloco(e, esquerda + QPointF(0, 22), QStringLiteral("RENDIMENTOS TRIBUTÁVEIS"), C("Campo06"),
          TRIBUTAVEIS);
    {
        // Exempt lines: "Outros" follows the interest line, or takes its place up to base
        // year 2022.
        d.Origem(esquerda + QPointF(0, 97));
        e.Cabecalho(2, QStringLiteral("REND. ISENTOS E NÃO TRIBUTÁVEIS"), C("Campo27"));
        const double primeira = 14;
        // The lists come from the fill, which has already decided about the interest line, so the
        // drawing does not look at the year. Captions and keys are paired by index.
        for (qsizetype i = 0; i < FCamposIsentos.size(); ++i)
            e.Linha(primeira + static_cast<double>(i) * ESPACO_LINHA, FLegendasIsentos.at(i),
                    FCampos.value(FCamposIsentos.at(i)));
    }
    // The offset is fixed and does not follow the number of exempt lines, so without the interest
    // line one more row stays blank above this heading.
    bloco(e, esquerda + QPointF(0, 366), QStringLiteral("REND. SUJEITOS A TRIB. EXCLUSIVA"),
          C("Campo37"), EXCLUSIVA);
    bloco(e, esquerda + QPointF(0, 519), QStringLiteral("REND. PJ C/ EXIGIBILIDADE  SUSPENSA"),
          C("Campo73"), SUSPENSA);
    bloco(e, esquerda + QPointF(0, 565), QStringLiteral("OUTROS GANHOS"), C("lblOutrosGanhosC"),
          OUTROS_GANHOS);

    // Right column.
    const TBloco r{d, true};
    {
        d.Origem(corpo + QPointF(271, 0));
        r.Cabecalho(2, QStringLiteral("RESULTADO DA ATIVIDADE RURAL"), C("Campo13"),
                    C("PRLabel163"));
        double y = 14;
        for (const TLinha& l : RURAL) {
            // Computed rows are headings here, and the taxable result is one as well although it
            // has a source, so it is recognised by its key.
            const bool titulo =
                l.origem == nullptr || qstrcmp(l.campo, "lblResultTribAtvRural") == 0;
            if (titulo)
                r.Cabecalho(y, L(l.legenda), C(l.campo));
            else
                r.Linha(y, L(l.legenda), C(l.campo));
            y += ESPACO_LINHA + (titulo ? 2 : 0);
        }
    }
    {
        d.Origem(corpo + QPointF(270, 131));
        r.Cabecalho(2, QStringLiteral("RESULTADOS DO CÔNJUGE"), QString());
        d.Texto(10, 14, C("lblConjuge"), 8);
        d.Texto(10, 23, C("lblCPFConjuge"), 8);
        // The name and the CPF occupy the places at 14 and 23, so the lines start lower than in
        // the other blocks. Eight of them end at 34 + 7 * 9 = 97.
        double y = 34;
        for (const TLinha& l : CONJUGE) {
            r.Linha(y, L(l.legenda), C(l.campo), l.origem == nullptr);
            y += ESPACO_LINHA;
        }
    }
    d.Origem(corpo + QPointF(270, 258));
    r.Cabecalho(0, QStringLiteral("TOTAL GERAL DE REND./ORIGENS"), C("Campo38"), C("PRLabel150"));

    // Common origin of the outflow blocks, at 308, 390 on the page; their offsets count from here,
    // so the whole group moves together.
    const QPointF gastos = corpo + QPointF(270, 277);
    bloco(r, gastos + QPointF(0, 7), QStringLiteral("VARIAÇÃO PATRIMONIAL"), C("Campo54"),
          VARIACAO, 14, C("lbtVariacaoPatrimonialSinal1"));
    // The block just drawn moved the origin, so it is set back before this heading, which counts
    // from the group. The grand total of the outflows needs the same.
    d.Origem(gastos);
    r.Cabecalho(68, QStringLiteral("PAGAMENTOS E DOAÇÕES"), C("lblTotPagtosDoacoes"),
                C("PRLabel146"));
    bloco(r, gastos + QPointF(0, 83), QStringLiteral("IMPOSTOS PAGOS"), C("Campo49"), IMPOSTOS);
    bloco(r, gastos + QPointF(0, 176), QStringLiteral("PAGAMENTOS / DOAÇÕES / OUTROS"),
          C("Campo43"), PAGAMENTOS);
    // An empty list draws the heading and its total alone; the next block does the same.
    bloco(r, gastos + QPointF(0, 256), QStringLiteral("DOAÇÕES PART. POLÍTICOS"), C("Campo55"),
          {});
    bloco(r, gastos + QPointF(0, 275),
          QStringLiteral("Perdas de Capital - origem Rendas Variáveis"), C("Campo56"), {});
    bloco(r, gastos + QPointF(0, 293), QStringLiteral("OUTROS GASTOS"), C("Campo66"),
          OUTROS_GASTOS);
    d.Origem(gastos);
    r.Cabecalho(342, QStringLiteral("TOTAL GERAL DE APLICAÇÕES"), C("Campo57"), C("PRLabel148"));

    // Result line and warning.
    d.Origem(corpo);
    d.Linha(0, 650, 533, 650);
    d.Texto(5, 654, QStringLiteral("RESULTADO:"), 9, true);
    d.Texto(70, 654, QStringLiteral("Média Mensal"), 8, true);
    d.Direita(162, 87, 654, C("Campo68"), 8, true);
    d.Texto(251, 653, C("PRLabel145"), 9, true);
    d.Texto(280, 654, QStringLiteral("Saldo do Caixa"), 8, true);
    d.Direita(435, 87, 654, C("Campo67"), 8, true);
    d.Texto(524, 653, C("PRLabel172"), 9, true);
    // Campo69 is empty unless the balance is negative, so normally nothing is printed here. At 669
    // in the body the warning falls at 782 on the page, above the footer panel at 800.
    d.Centro(0, 533, 669, C("Campo69"), 9, true);

    // Footer panel.
    d.Origem(QPointF(38, 816 + dy));
    d.Linha(0, 0, 545, 0);
    d.Centro(0, 545, 2, C("TextoRodape1"), 8);
    d.Centro(0, 545, 13, QStringLiteral("Página: 1"), 8);
    d.Centro(0, 545, 24, C("lblEmpresaLicenciada"), 8);
}

// Needs PreencheGabaritoAnaliseSimples first. The body has no fixed places as on the complete
// page: a running position moves down with each call, so the order of the calls below is the
// layout.
void TfrmGabaritoAnaliseCaixaAnoAtual::DesenharSimplificada(QPainter& pintor) const
{
    TDesenhoRelatorio d(pintor);
    const auto C = [this](const char* campo) { return FCampos.value(L(campo)); };

    // Header panel.
    d.Origem(QPointF(40, 5));
    d.Imagem(8, 9, 129, 42, FDados.Logo);
    d.Texto(140, 22, C("LinhaEmitCab2"), 14, true);
    d.Centro(345, 200, 4, QStringLiteral("A N Á L I S E    D O   C A I X A"), 9, true);
    d.Centro(345, 200, 16, QStringLiteral("Declaração Simplificada"), 9, true);
    d.Centro(345, 200, 28, C("PRLabel20"), 8);
    d.Texto(5, 58, QStringLiteral("Nome:"), 8, true);
    d.Texto(45, 58, C("ASNome"), 8);
    d.Texto(345, 58, C("lblExercicioSimples"), 8);
    d.Texto(5, 70, QStringLiteral("CPF Nº:"), 8, true);
    d.Texto(45, 70, C("ASCpf"), 8);
    d.Texto(345, 70, QStringLiteral("Impresso em: "), 8, true);
    d.Texto(400, 70, C("ASDataEmissao"), 8);
    d.Linha(0, 83, 545, 83);

    // Body panel: one column, headings at 60, captions at 74, values in [385, 474], signs at
    // 477.
    d.Origem(QPointF(40, 91));
    // Both lambdas change this position through their capture. The 8 headings of 18 points and 37
    // lines of 11 bring it to 6 + 144 + 407 = 557.
    double y = 6;
    // A heading takes 4 points of space above and 14 below its top. The first one is drawn at 10
    // and leaves the position at 24; after its seven lines it is at 101, and the next heading is
    // drawn at 105.
    const auto titulo = [&](const QString& legenda, const QString& valor = {},
                            const QString& sinal = {}) {
        y += 4;
        d.Texto(60, y, legenda, 10, true);
        d.Direita(385, 89, y, valor, 9, true);
        d.Texto(477, y, sinal, 9, true);
        y += 14;
    };
    const auto linha = [&](const QString& legenda, const QString& valor, bool negrito = false,
                           const QString& sinal = {}) {
        d.Texto(74, y, legenda, 8, negrito);
        d.Direita(385, 89, y, valor, 8, negrito);
        // The sign is set in size 9 beside text of size 8, one point higher than the line.
        d.Texto(477, y - 1, sinal, 9, true);
        y += 11;
    };
    const auto S = [](const char* s) { return L(s); };
    titulo(S("RENDIMENTOS/ORIGENS"), C("lblTotRendimentos"), C("PRLabel182"));
    linha(S("RENDIMENTOS TRIBUTÁVEIS"), C("lblRendTrib"), true);
    linha(S("REND. ISENTOS E NÃO TRIBUTÁVEIS"), C("lblRendIsenNaoTrib"), true);
    linha(S("REND. SUJEITOS A TRIBUTAÇÃO EXCLUSIVA"), C("lblRendSujTribExcl"), true);
    linha(S("REND. P.J. COM EXIGIBILIDADE SUSPENSA"), C("lblRendPJExgSusp"), true);
    linha(S("OUTROS GANHOS"), C("lblOutrosGanhos"), true);
    linha(S("Reembolsos Médicos"), C("lblReembolsoMed"));
    linha(S("Outros recebimentos"), C("lblOutrosRendimentos"));
    titulo(S("RESULTADO DA ATIVIDADE RURAL"), C("lblResulAtvRural"), C("PRLabel83"));
    linha(S("APURAÇÃO DO RESULTADO TRIBUTÁVEL"), C("lblApuracaoResultTrib"), true);
    linha(S("Receita Bruta Total"), C("lblReceitaBrutaTotal"));
    linha(S("Despesas de custeio e investimentos"), C("lblDespCusteioInvest"));
    linha(S("Resultado"), C("lblResultado"));
    linha(S("Limite de 20% sobre a receita bruta total"), C("lblLimite20ReceitaBruta"));
    linha(S("Compensação de Prejuízos de Exercícios Anteriores"), C("lblCompPrejuExeAnt"));
    linha(S("VARIAÇÃO BENS E DÍVIDAS"), C("lblTotalVariacaoBensDiv"), true);
    linha(S("Bens da atividade rural"), C("lblBensAtvRural"));
    linha(S("Variação das dívidas"), C("lblVariacaoDividas"));
    titulo(S("RESULTADO DO CÔNJUGE"));
    linha(S("Rendimentos"), C("lblRendConjuge"));
    linha(S("Resultado da Atividade Rural"), C("lblRendAtvConjuge"));
    linha(S("Subtotal"), C("lblSubRendConjuge"), true);
    linha(S("Variação Patrimonial "), C("lblVarPatriConjuge"));
    linha(S("Pagamentos e Doações"), C("lblPagtosDoacoesConjuge"));
    linha(S("Subtotal"), C("lblSubVarPatriConjuge"), true);
    linha(S("Saldo do Caixa"), C("lblSaldoCx"));
    linha(S("= Média Mensal"), C("lblMediaM"));
    titulo(S("TOTAL GERAL DE RENDIMENTOS/ORIGENS"), C("lblTotGerRendSimpl"), C("PRLabel188"));
    titulo(S("VARIAÇÃO PATRIMONIAL"), C("lbtVariacaoPatrimonial"),
           C("lbtVariacaoPatrimonialSinal"));
    linha(S("Bens e Direitos - Ano anterior"), C("lblBensAnoAnterior"));
    linha(S("Bens e Direitos - Ano atual"), C("lblBensAnoAtual"));
    linha(S("Dívidas e Ônus Reais - Ano anterior"), C("lblDividasAnoAnterior"));
    linha(S("Dívidas e Ônus Reais - Ano atual"), C("lblDividasAnoAtual"));
    titulo(S("PAGAMENTOS E DOAÇÕES"), C("lblPgtoDoacoes"), C("PRLabel186"));
    linha(S("IMPOSTOS PAGOS"), C("lblImpostosPagos"), true);
    // The one row whose caption comes from the fields, since its wording depends on the
    // declaration and on the simulation.
    linha(C("PRLabel38"), C("lblDescIRPF"), true);
    linha(S("DOAÇÕES PART. POLÍTICOS"), C("lblDoacoesPartidosPol"), true);
    linha(S("PERDAS DE CAPITAL - ORIGEM RENDAS VARIÁVEIS"), C("lblPerdaCapital"), true);
    linha(S("OUTROS GASTOS"), C("lblOutrosGastos"), true);
    linha(S("Prejuízos na Atividade Rural"), C("lblOutros_PrejAtivRural"));
    linha(S("Outros Gastos ou Perdas"), C("lblOutrosPagtosS"));
    titulo(S("TOTAL GERAL DE APLICAÇÕES"), C("lblTotGeralPagVariacao"), C("PRLabel191"));
    titulo(S("= RESULTADO DA ANÁLISE"));
    linha(S("Saldo do Caixa"), C("ASCampo23"), true, C("SinalSaldoCaixa"));
    linha(S("Média Mensal"), C("ASCampo24"), true, C("SinalMediaMensal"));
    // Follows the last line, at 561 in the body or 652 on the page. The footer stands at a fixed
    // 748, so added rows must fit in the space between.
    d.Centro(0, 545, y + 4, C("ASCampo25"), 9, true);

    // Footer panel.
    d.Origem(QPointF(40, 748));
    d.Linha(0, 0, 545, 0);
    d.Centro(0, 545, 2, C("ASTextoRodape1"), 8);
    d.Centro(0, 545, 13, QStringLiteral("Página: 1"), 8);
    d.Centro(0, 545, 24, C("lblEmpresaLicenciadaSimples"), 8);
}
