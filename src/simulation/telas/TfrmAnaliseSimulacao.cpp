// The simulation editor: the cash analysis and the tax computation of one simulation, every
// value box from one table, recomputed on every box left.

#include "TfrmAnaliseSimulacao.h"

#include "IJanelaPrincipalSimulacao.h"
#include "TfrmRelacaoDependentes.h"
#include "TfrmRelacaoDoacoes.h"
#include "TfrmRelacaoFontesPagadoras.h"
#include "TfrmRelacaoImovel.h"
#include "TfrmRelacaoPagamentos.h"
#include "TfrmSimulacaoAporte.h"
#include "TfrmSimulacaoGanhoCapital.h"
#include "TfrmSimulacaoTrabalhoDomestico.h"

#include <controls/NotificacaoEvento.h>
#include <simulation/NumeroGeral.h>
#include <simulation/documento/TSimulacaoAnaliseCaixa.h>
#include <simulation/editor/TCaixasSimulacao.h>
#include <simulation/editor/TRelatorioSimulacao.h>
#include <simulation/fontes/TFontesPagadoras.h>
#include <simulation/imoveis/TListaImoveis.h>

#include <analysis/TAnaliseCaixa.h>
#include <analysis/telas/IEnvioEmailAnalise.h>
#include <common/Conversoes.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <controls/Ganchos.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/resumo/TResumo.h>
#include <declaration/resumo/TResumoCalculoImposto.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>

#include <QButtonGroup>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

using namespace simulacao;

namespace {

using TLeitura = std::function<Valor(TSimulacaoAnaliseCaixa&)>;

// Shows one simulation as an editable cash analysis, a comparison with the last declaration and a
// tax computation. Tables of box names, captions and readers drive both the building of the
// widgets and their filling, with FCaixas and FRotulos as the name index between the two. Leaving
// an input box stores its text in the simulation, then AtualizarDados recomputes and rewrites the
// screen. Side screens and item dialogs work on the same simulation object and end in that same
// recalculation. The widgets must be built before the first filling, because most lookups use the
// result without checking it.
struct TLinhaCaixa
{
    // Object name of the box and its key in FCaixas. Null marks the one row that gets the two
    // rural option buttons instead of a box.
    const char* Caixa;
    const char* Legenda;
};

// A section of the analysis tab. The letter is more than part of the caption: it names the arrow
// and the panel widgets, is the key in FPaineis, starts the right column at 'h' and adds the
// payment buttons at 'j', so it has to be unique.
struct TSecao
{
    char Letra;
    const char* Legenda;
    const char* Total;
    std::vector<TLinhaCaixa> Linhas;   // empty: header row only
};

// The captions hold accented letters, so the literals are read as UTF-8; ASCII box names pass
// through the same conversion unchanged.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// The sections of the analysis tab, left column a to g, right column h to m.
const std::vector<TSecao>& Secoes()
{
    // Built on the first call and shared afterwards. The order here is the order on screen, and a
    // box name used twice would make the later box replace the earlier one in FCaixas.
    static const std::vector<TSecao> secoes = {
        {'a',
         "a) + Tributáveis",
         "edRendTributaveis",
         {{"edRendTributaveisA1", "a.1) Pessoa jurídica - Titular"},
          {"edRendTributaveisA2", "a.2) Pessoa jurídica - Dependentes"},
          {"edRendTributaveisA3", "a.3) Pessoa física - Titular / Exterior"},
          {"edRendTributaveisA4", "a.4) Pessoa física - Dependentes / Exterior"},
          {"edRendTributaveisA5", "a.5) Receb. Acumul. PJ - Titular"},
          {"edRendTributaveisA6", "a.6) Receb. Acumul. PJ - Dependentes"}}},
        {'b',
         "b) + Resultado atividade rural",
         "edResultAtividadeRural",
         {{"edAtivRural1", "b.1) Receita bruta total"},
          {"edAtivRural2", "b.2) Despesas de custeios e investimentos"},
          {"edAtivRural3", "b.3) Prejuízos de exercícios anteriores"},
          {"edAtivRural4", "b.4) Resultado "},
          {nullptr, "b.5) Forma de  apuração do resultado tributável "},
          {"edAtivRural5", "b.6) = Resultado tributável"},
          {"edAtivRural6", "b.7) + Variação das dívidas"},
          {"edAtivRural7", "b.8) - Bens da atividade rural"}}},
        {'c',
         "c) + Isentos / Não tributáveis",
         "edRendIsentos",
         {{"edRendIsentos1", "c.01) Bolsa de estudo e pesquisa"},
          {"edRendIsentos2", "c.02) Pecúlio Rec. Entidades"},
          {"edRendIsentos3", "c.03) Indenização para Rescisão"},
          {"edRendIsentos4", "c.04) Lucro Alienação de Bens"},
          {"edRendIsentos5", "c.05) Lucro e Dividendos Recebidos"},
          {"edRendIsentos6", "c.06) Proventos de Aposentadoria 65 anos"},
          {"edRendIsentos7", "c.07) Pensão, Proventos Aposentadoria"},
          {"edRendIsentos8", "c.08) Rend. de Caderneta de Poupança"},
          {"edRendIsentos9", "c.09) Rend. Sócio/Titular de ME/EPP"},
          {"edRendIsentos10", "c.10) Transferência Patrimoniais"},
          {"edRendIsentos11", "c.11) Parcela Isenta Atividade Rural"},
          {"edRendIsentos12", "c.12) Imp. Anos Ant. Comp. Jud."},
          {"edRendIsentos13", "c.13) 75% Rend. Trab. Assal. Ex."},
          {"edRendIsentos14", "c.14) Incorporação Reserv.  ao Capital"},
          {"edRendIsentos15", "c.15) Bolsas rec. medicos residentes"},
          {"edRendIsentos16", "c.16) Voluntariado da Fifa"},
          {"edRendIsentos17", "c.17) Transferências patrimonais"},
          {"edRendIsentos18", "c.18) Ganhos líquidos em op. mer"},
          {"edRendIsentos19", "c.19) Ganhos líquidos em op. ouro"},
          {"edRendIsentos20", "c.20) Rec. prejuízo em renda var."},
          {"edRendIsentos21", "c.21) Transporte de carga e trat"},
          {"edRendIsentos22", "c.22) Transporte de passageiros"},
          {"edRendIsentos23", "c.23) Restituição do IR anos ant."},
          {"edRendIsentos24", "c.24) Outros"},
          {"edRendIsentos25", "c.25) Demais rendimentos dos dep."}}},
        {'d',
         "d) + Tributação exclusiva",
         "edRendTributacaoExclusiva",
         {{"edRendTribExclusiva1", "d.01) 13o salário"},
          {"edRendTribExclusiva2", "d.02) G. Capital na alien. de bens e/ou direitos"},
          {"edRendTribExclusiva3", "d.03) G. Capital na alien. de bens em moeda estr."},
          {"edRendTribExclusiva4", "d.04) G. Capital na alien. de em moeda estr. esp."},
          {"edRendTribExclusiva5", "d.05) Ganho líquidos em rendas variáveis"},
          {"edRendTribExclusiva5a", "d.05.a)   Operações comuns / day trade"},
          {"edRendTribExclusiva5b", "d.05.b)   Operações Fundos Invest. Imobiliário"},
          {"edRendTribExclusiva6", "d.06) Rendimentos de aplicações financeiras"},
          {"edRendTribExclusiva7", "d.07) Rendimentos recebidos acumuladamente"},
          {"edRendTribExclusiva8", "d.08) 13o salário recebido pelos dependentes"},
          {"edRendTribExclusiva9", "d.09) Rendimentos recebidos acum. pelso dep."},
          {"edRendTribExclusiva10", "d.10) Juros sobre Capital Próprio"},
          {"edRendTribExclusiva11", "d.11) Participação nos Lucros ou Resultados"},
          {"edRendTribExclusiva12", "d.12) Outros"}}},
        {'e',
         "e) + Tributação com exig. suspensa",
         "edRendTributacaoES",
         {{"edRendTribExigSusp1", "e.1) Rendimentos do titular"},
          {"edRendTribExigSusp2", "e.2) Rendimentos dos dependentes"}}},
        {'f',
         "f) + Cônjuge",
         "edResultConjuge",
         {{"edRConjuge1", "f.1) Total de Rendimentos"},
          {"edRConjuge2", "f.2) Pagamentos e Doações"},
          {"edRConjuge3", "f.3) Outros (+/-)"},
          {"edRConjuge4", "f.4) Saldo do Caixa"},
          {"edRConjuge5", "f.5) = Média Mensal"}}},
        {'g', "g) + Reembolsos médicos", "edReembolsoMedico", {}},
        {'h',
         "h) - Variação patrimonial",
         "edVarPatrimonial",
         {{"edVarPatrimonial1", "h.1) Bens e Direitos - Ano anterior"},
          {"edVarPatrimonial2", "h.2) Total de Bens e Direitos - Ano Atual"},
          {"edBensDireitosAnoAtual", "h.2.1) Bens e Direitos - Ano Atual"},
          {"edVendaImovel", "h.2.2) Venda / Doação de Imóveis no Ano"},
          {"edCompraImovel", "h.2.3) Compra de Imóveis no Ano"},
          {"edVarPatrimonial3", "h.3) Dívidas e Ônus Reais - Ano anterior"},
          {"edVarPatrimonial4", "h.4) Dívidas e Ônus Reais - Ano atual"}}},
        {'i',
         "i) - Impostos pagos",
         "edImpostosPagos",
         {{"edImpostosPagos1", "i.1) Imposto Retido Fonte / IRRF sobre 13o"},
          {"edImpostosPagos2", "i.2) Imposto Retido Fonte/IRRF sobre 13o Dep"},
          {"edImpostosPagos3", "i.3) Carnê Leão"},
          {"edImpostosPagos4", "i.4) Carnê-Leão - Dependentes"},
          {"edImpostosPagos5", "i.5) Imposto complementar"},
          {"edImpostosPagos6", "i.6) Imposto pago no exterior"},
          {"edImpostosPagos7", "i.7) Imposto retido RRA"},
          {"edImpostosPagos8", "i.8) Imposto retido na fonte (Lei 11.033)"},
          {"edImpostosPagos9", "i.9) IRRF Pago na Declaração do Ano Anterior."},
          {"edImpGanhoCapital", "i.10) Imposto Pago S/ Ganhos de Capital"}}},
        {'j',
         "j) - Pagamentos / Doações / Outros",
         "edPagamentos",
         {{"edPagamentos1", "j.1) Total de pagamentos"},
          {"edPagamentos2", "j.2) Total de doações"},
          {"edPagamentos3", "j.3) Previdência"},
          {"edPagamentos4", "j.4) Livro Caixa"},
          {"edSalarioMinimoDomestico", "j.5) Salário Mínimo Emp Doméstico"}}},
        {'k', "k) - Doações a partidos políticos", "edDoacoesPartidos", {}},
        {'l', "l) - Perdas de capital", "edGanhoCapital", {}},
        {'m',
         "m) Outros (+/-)",
         "edlblOutros",
         {{"edOutros_PrejAtivRural", "m.1) Prejuízos na Atividade Rural (-)"},
          {"edOutros", "m.2) Outros Valores (+/-)"}}}};
    return secoes;
}

// A row of the tax tabs: its box is filled from the simulation through Ler at each recalculation.
// CarregarCaixas looks the box up without a check, so a table listed there must also be built in
// MontarImpostos.
struct TLinhaMostrada
{
    const char* Caixa;
    const char* Legenda;
    TLeitura Ler;
};

// Makes a reader from a member path: LER(FDeducoes.FLivroCaixa) returns a copy of that amount from
// the simulation it is given. The macro is undefined after the tables, to keep so short a name out
// of the rest of the code.
#define LER(m) [](TSimulacaoAnaliseCaixa& s) { return Valor(s.m); }

// The first seven rows read the income and rural sections themselves, not the matching details of
// FRendimentos; only the last row takes its total from there.
const std::vector<TLinhaMostrada>& LinhasRendimentos()
{
    static const std::vector<TLinhaMostrada> l = {
        {"edImpRend1", "Recebidos de Pessoa Jurídica pelo titular",
         LER(FRendTributavel.FRTPessoaJuridicaTitular)},
        {"edImpRend2", "Recebidos de Pessoa Jurídica pelos dependentes",
         LER(FRendTributavel.FRTPessoaJuridicaDependente)},
        {"edImpRend3", "Recebidos de Pessoa Física / Exterior pelo titular",
         LER(FRendTributavel.FRTPessoaFisicaExtTitular)},
        {"edImpRend4", "Recebidos de Pessoa Física / Exterior pelos dependentes",
         LER(FRendTributavel.FRTPessoaFisicaExtDependente)},
        {"edImpRend5", "Recebidos acumuladamente pelo titular",
         LER(FRendTributavel.FRTPessoaJuridicaAcmTitular)},
        {"edImpRend6", "Recebidos acumuladamente pelos dependentes",
         LER(FRendTributavel.FRTPessoaJuridicaAcmDependente)},
        {"edImpRend7", "Resultado tributável da atividade rural",
         LER(FResAtivRural.FResultadoTributavel)},
        {"edImpRend8", "Total de rendimentos", LER(FRendimentos.FTotalRendimentos)}};
    return l;
}

// The position of the dependants' row matters: MontarImpostos puts the button that opens the
// dependants in grid row 3, beside this fourth entry. A row inserted above it requires that number
// to change too.
const std::vector<TLinhaMostrada>& LinhasDeducoes()
{
    static const std::vector<TLinhaMostrada> l = {
        {"edDeducao1", "Contribuição à previdência oficial e Funpresp",
         LER(FDeducoes.FContrPrevOficFUNRESP)},
        {"edDeducao2", "Contribuição à previdência oficial (Rendimentos recebidos acumuladamente)",
         LER(FDeducoes.FContrPrevOficAcum)},
        {"edDeducao3", "Contribuição à previdência complementar e Fapi",
         LER(FDeducoes.FContrPrevComplFAPI)},
        {"edDeducao4", "Dependentes", LER(FDeducoes.FDependentes)},
        {"edDeducao5", "Despesas com instrução", LER(FDeducoes.FDespesasInstrucao)},
        {"edDeducao6", "Despesas médicas", LER(FDeducoes.FDespesasMedicas)},
        {"edDeducao7", "Pensão alimentícia judicial", LER(FDeducoes.FPensaoAlimenticiaJudicial)},
        {"edDeducao8", "Pensão alimentícia por escritura pública",
         LER(FDeducoes.FPensaoAlimentEscrtPublica)},
        {"edDeducao9", "Pensão alimentícia judicial (Rendimentos recebidos acumuladamente)",
         LER(FDeducoes.FPensaoAlimentJudicialAcum)},
        {"edDeducao10", "Livro caixa", LER(FDeducoes.FLivroCaixa)},
        {"edDeducao11", "Total de deduções", LER(FDeducoes.FTotalDeducoes)}};
    return l;
}

// Placed to the right of the tax due on the same page. The box names are keys to be copied as
// written and not built from the row number: the sixth is edImpostoPago6, without the Calc of its
// neighbours.
const std::vector<TLinhaMostrada>& LinhasImpostoPago()
{
    static const std::vector<TLinhaMostrada> l = {
        {"edCalcImpostoPago1", "Imposto retido na fonte do titular",
         LER(FCalculoImposto.FImpostoRetidoFonteTit)},
        {"edCalcImpostoPago2", "Imposto retido na fonte dos dep.",
         LER(FCalculoImposto.FImpostoRetidoFonteDep)},
        {"edCalcImpostoPago3", "Carnê-Leão do titular", LER(FCalculoImposto.FCarneLeaoTitular)},
        {"edCalcImpostoPago4", "Carnê-Leão dos dependentes",
         LER(FCalculoImposto.FCarneLeaoDependentes)},
        {"edCalcImpostoPago5", "Imposto complementar", LER(FCalculoImposto.FImpostoComplementar)},
        {"edImpostoPago6", "Imposto pago no exterior", LER(FCalculoImposto.FImpostoPagoExterior)},
        {"edCalcImpostoPago7", "Imposto retido na fonte (Lei 11.033/2004)",
         LER(FCalculoImposto.FImpRetFonteLei11033)},
        {"edCalcImpostoPago8", "Imposto retido RRA", LER(FCalculoImposto.FImpostoRetidoRRA)},
        {"edCalcImpostoPago9", "Total do imposto retido",
         LER(FCalculoImposto.FTotalImpostoRetido)}};
    return l;
}

// Each of these rows reads FOutrasInformacoes, even where another section holds an amount with a
// similar caption, so the page shows what the simulation last put in that block.
const std::vector<TLinhaMostrada>& LinhasOutras()
{
    static const std::vector<TLinhaMostrada> l = {
        {"edOutrasInf1", "Bens e direitos - Ano anterior",
         LER(FOutrasInformacoes.FBensDireitosAnoAnt)},
        {"edOutrasInf2", "Bens e direitos - Ano atual",
         LER(FOutrasInformacoes.FBensDireitosAnoAtual)},
        {"edOutrasInf3", "Dívidas e ônus reais - Ano anterior",
         LER(FOutrasInformacoes.FDividasOnusAnoAnt)},
        {"edOutrasInf4", "Dívidas e ônus reais - Ano atual",
         LER(FOutrasInformacoes.FDividasOnusAnoAtual)},
        {"edOutrasInf5", "Informações do cônjuge", LER(FOutrasInformacoes.FInformacoesConjuge)},
        {"edOutrasInf6", "Rend. isentos e não tributáveis",
         LER(FOutrasInformacoes.FRendIsentNaoTribut)},
        {"edOutrasInf7", "Rend. suj. à trib. exclusiva/def.",
         LER(FOutrasInformacoes.FRendSujTribExclusiva)},
        {"edOutrasInf8", "Rend. tributáveis (imp. com exig. susp.)",
         LER(FOutrasInformacoes.FRendTribExigibSusp)},
        {"edOutrasInf9", "Depósito judicial do imposto",
         LER(FOutrasInformacoes.FDepositoJudImposto)},
        {"edOutrasInf10", "Imposto pago sobre Gan.Capital",
         LER(FOutrasInformacoes.FImpPagoSobreGanhCap)},
        {"edOutrasInf11", "Imp. pago Ganho Cap. Moeda Estr.",
         LER(FOutrasInformacoes.FImpPagoGanhCapMoedaEstr)},
        {"edOutrasInf12", "Total do imposto ret. na fonte",
         LER(FOutrasInformacoes.FTotalImpRetFonteLei11033)},
        {"edOutrasInf13", "Imposto pago sobre renda variável",
         LER(FOutrasInformacoes.FImpPagoSobreRendaVar)},
        {"edOutrasInf14", "Doações a partidos políticos",
         LER(FOutrasInformacoes.FDoacoesPartPoliticos)},
        {"edOutrasInf15", "Imp. a pagar sobre Ganho de Capital",
         LER(FOutrasInformacoes.FImpPagarSobreGanhCapit)},
        {"edOutrasInf16", "Imp. diferido dos Ganhos de Capital",
         LER(FOutrasInformacoes.FImpDeferidoGanhCapital)},
        {"edOutrasInf17", "Imp. devido sobre Ganhos de Capital",
         LER(FOutrasInformacoes.FImpDevidoGanhoCapital)},
        {"edOutrasInf18", "Imp. devido sobre ganho liquido em rendas variáveis",
         LER(FOutrasInformacoes.FImpDevSobreGanhLiqRV)},
        {"edOutrasInf19",
         "Imposto devido sobre Ganhos de Capital Moeda Estrangeira (bens, direitos e apl.)",
         LER(FOutrasInformacoes.FImpDevSGanhCapMoedaEstr)}};
    return l;
}

// The comparison rows: the last declaration's analysis beside the simulation.
struct TLinhaComparativo
{
    // The row's position, not its caption, ties it to its labels: row 0 is shown in lblDecl0 and
    // lblSim0.
    const char* Legenda;
    std::function<Valor(const TAnaliseCaixa&)> Declaracao;
    TLeitura Simulacao;
};

// The counterpart of LER for the declaration's analysis, which is only read and is therefore taken
// as const.
#define LERC(m) [](const TAnaliseCaixa& c) { return Valor(c.m); }

// Used three times by index: to create the labels, to fill the declaration's column once and to
// fill the simulation's column at each recalculation. As all three walk this same table, a row
// added here needs no other change.
const std::vector<TLinhaComparativo>& LinhasComparativo()
{
    static const std::vector<TLinhaComparativo> l = {
        {"+ Rend. Tributáveis", LERC(FRendTributavel.FRendimentoTributavel),
         LER(FRendTributavel.FRendimentoTributavel)},
        {"+ Resultado da atividade rural", LERC(FResAtivRural.FResultadoAtividadeRural),
         LER(FResAtivRural.FResultadoAtividadeRural)},
        {"+ Rend. Isentos/Não tributáveis", LERC(FRendIsentos.FRendimentoIsentos),
         LER(FRendIsentos.FRendimentoIsentos)},
        {"+ Rend. Tributação Exclusiva",
         LERC(FRendTributacaoExclusiva.FRendimentosTributacaoExclusiva),
         LER(FRendTributacaoExclusiva.FRendimentosTributacaoExclusiva)},
        {"+ Rend. Trib. com exig. suspensa",
         LERC(FRendTribExigSusp.FRendTribComExigibilidadeSuspensa),
         LER(FRendTribExigSusp.FRendTribComExigibilidadeSuspensa)},
        {"+ Rendimentos do cônjuge", LERC(FResultadoConjuge.FResultadoConjuge),
         LER(FResultadoConjuge.FResultadoConjuge)},
        {"+ Reembolso médico", LERC(FReembolsosMedicos), LER(FReembolsosMedicos)},
        {"- Pagamentos / Doações / Outros", LERC(FPagamentos.FTotalPagamentos),
         LER(FPagamentos.FTotalPagamentos)},
        {"- Impostos pagos", LERC(FImpostosPagos.FTotalImpostosPagos),
         LER(FImpostosPagos.FTotalImpostosPagos)},
        {"- Variação patrimonial", LERC(FVarPatrimonial.FVariacaoPatrimonial),
         LER(FVarPatrimonial.FVariacaoPatrimonial)},
        {"- Doações a Part. Políticos", LERC(FDoacoesPartidos), LER(FDoacoesPartidos)},
        {"- Perdas de capital", LERC(FGanhoCapital), LER(FGanhoCapital)},
        {"Outros (+/-)", LERC(FOutrosValoresTotal), LER(FOutrosValoresTotal)},
        {"Saldo do Caixa", LERC(FSaldoCaixa), LER(FSaldoCaixa)}};
    return l;
}

#undef LER
#undef LERC

const QString ATENCAO = QStringLiteral("Atenção");
// Shown as a message by RecusarSimplificada when a side screen that needs the complete form is
// asked for.
const QString RECUSA_SIMPLIFICADA = QStringLiteral(
    "A simulação da declaração desse contribuinte foi realizada por meio da opção de Desconto "
    "Simplificado, no entanto, para efeito de dedução da Contribuição Patronal ou Previdência "
    "Complementar é necessário que a mesma seja alterada para Declaração Completa.");
// Stays on the page of the domestic work tab as a background, which is what the user sees there
// when no screen has been embedded.
const QString RECUSA_SIMPLIFICADA_ABA = QStringLiteral(
    "A simulação da declaração desse contribuinte foi realizada por meio da opção de Desconto "
    "Simplificado, no entanto, para efeito de dedução da Contribuição Patronal  ou Previdência "
    "Complementar é necessário que a mesma seja alterada para Declaração Completa.");
// Together with code 36 this beneficiary name is how the editor recognises the payment it created
// itself. Changing the text would leave lines already in a payment list unrecognised, and the
// contribution would then be added beside them.
const QString PAGAMENTO_APORTE = QStringLiteral("Simulação Aporte");

}   // namespace

// A tall page inside a frameless scroll area: the editor fits a 768-pixel screen within the
// program's window instead of making the window grow past the screen.
static QScrollArea* Rolavel(QWidget* pagina)
{
    // Created without a parent because the tab widget it is added to takes it over, and the scroll
    // area in turn owns the page. Embutir depends on this nesting to get from a tab back to the
    // page's layout.
    auto* rolagem = new QScrollArea;
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(pagina);
    return rolagem;
}

// Takes ownership of the simulation, builds the widgets, loads the last declaration's analysis and
// the property register, and only then shows values. Neither of those two loads stops the editor
// from opening: a failure is logged and the simulation can still be worked on.
TfrmAnaliseSimulacao::TfrmAnaliseSimulacao(std::unique_ptr<TSimulacaoAnaliseCaixa> simulacao,
                                           const QString& cpf, const QString& nome,
                                           IJanelaPrincipalSimulacao* janela, QWidget* parent)
    : TfrmMOFormBase(parent), FSimulacaoAnaliseCaixa(std::move(simulacao)), FJanela(janela),
      FCPF(cpf), FNome(nome)
{
    setObjectName(QStringLiteral("frmAnaliseSimulacao"));
    // The exercise's base year (a simulation printed in another calendar year keeps it).
    FAnoBase = FSimulacaoAnaliseCaixa->Exercicio().AnoBase();
    // Has to come before the loading below, which writes to boxes and labels by name.
    MontarTela();
    Aparencia::AplicaLayout(this);

    // The last declaration's analysis, once per editor, stored as the analysis screen does.
    FAnaliseCaixa = std::make_unique<TAnaliseCaixa>(FSimulacaoAnaliseCaixa->Exercicio());
    const ResultadoSimples lida = FAnaliseCaixa->Ler(FCPF);
    // The analysis is computed only if the declaration was read; otherwise the reading failure is
    // passed on, so one check below covers both steps.
    const ResultadoSimples calculada = lida ? FAnaliseCaixa->CalcularAnalise(true) : lida;
    if (!calculada) {
        RegistrarLog(QStringLiteral("TfrmAnaliseSimulacao"), QStringLiteral("CalcularAnalise"),
                     calculada.Erro());
        // Clears what a partial reading may have left, so that the comparison does not show half
        // an analysis.
        FAnaliseCaixa->ZerarValores();
    }

    // The taxpayer's property register, shared by the simulations.
    auto imoveis = TListaImoveis::Criar(FSimulacaoAnaliseCaixa->Exercicio(), FCPF,
                                        FSimulacaoAnaliseCaixa->FListaBens);
    // On failure FImoveis stays null, and the capital gains tab tries again when it is opened.
    if (imoveis)
        FImoveis = std::move(imoveis.Valor());
    else
        RegistrarLog(QStringLiteral("TfrmAnaliseSimulacao"), QStringLiteral("TListaImoveis"),
                     imoveis.Erro());

    // While this is set edtNomeSimulacaoExit returns at once, so putting the stored name in its
    // box is not taken as the user renaming the simulation. It is called explicitly below once the
    // flag is off.
    FMostrando = true;
    const bool completa = FSimulacaoAnaliseCaixa->FParametrosSimulacao.FTipoCompleta;
    rdbCompleta->setChecked(completa);
    rdbSimplificada->setChecked(!completa);
    bSimulacaoSimplificada = !completa;
    edtNomeSimulacao->setText(FSimulacaoAnaliseCaixa->FParametrosSimulacao.FDescricao);
    FMostrando = false;
    edtNomeSimulacaoExit();
    // The declaration's column is filled only here, since nothing done in the editor changes that
    // analysis; the simulation's column follows at every AtualizarDados.
    CarregarDeclaraPrincipal();
    AtualizarDados();

    TContribuinte contribuinte(FSimulacaoAnaliseCaixa->Exercicio());
    // The declaration's own CPF is preferred, and the one given to the constructor serves when the
    // declaration has none.
    const Resultado<QString> id =
        contribuinte.PesquisarCpf(FSimulacaoAnaliseCaixa->Declaracao().CpfSemPontuacao().isEmpty()
                                      ? FCPF
                                      : FSimulacaoAnaliseCaixa->Declaracao().CpfSemPontuacao());
    // A search can succeed and still find nobody, hence the second test. In both cases FEmail is
    // left unset and the button below stays disabled.
    if (id && !id.Valor().isEmpty())
        FEmail = contribuinte.FEmail.trimmed();
    btnEnviar->setEnabled(EnvioEmailAnalise().Disponivel() && !FEmail.isEmpty());
    edtNomeSimulacao->setFocus();
}

TfrmAnaliseSimulacao::~TfrmAnaliseSimulacao()
{
    // Set first, because destroying the child screens can move the focus, and eventFilter must not
    // store a box or recompute in the middle of that.
    FFechando = true;
    // The embedded screens work on the simulation: they go before it.
    delete FAporte.data();
    // The pointer is null when the tab was never opened or its screen is already gone, and
    // deleting null does nothing.
    delete FDomestico.data();
}

// Creates a value box and registers it by name. The catalogue of simulation boxes decides whether
// it can be typed in: one marked as input is enabled, gets the amount mask and is watched for the
// focus leaving it, while one that is absent or not marked only displays.
QLineEdit* TfrmAnaliseSimulacao::NovaCaixa(const QString& nome, QWidget* pai)
{
    auto* caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    caixa->setAlignment(Qt::AlignRight);
    caixa->setFixedWidth(120);
    const TCaixaSimulacao* c = CaixaSimulacao(nome);
    caixa->setEnabled(c && c->Entrada);
    if (c && c->Entrada) {
        // Only an amount is typed: a letter is refused as it is typed, never read as zero.
        Aparencia::MontaEditValor(caixa, true);
        caixa->installEventFilter(this);
    }
    // From here on the box is reached by name alone, for filling, for storing and for the report's
    // texts.
    FCaixas.insert(nome, caixa);
    return caixa;
}

// Builds the whole window: button bar, taxpayer bar and the main tabs. Only the widgets are made
// here; amounts and the captions that depend on the form type come with the first AtualizarDados.
void TfrmAnaliseSimulacao::MontarTela()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);

    // Button bar.
    auto* botoes = new QHBoxLayout;
    const auto botao = [&](const char* nome, const QString& legenda, auto acao) {
        auto* b = new TMOFlatButton(legenda, this);
        b->setObjectName(U(nome));
        // At least 100 pixels wide, or the caption plus 16: a 70-pixel caption gets 100, a
        // 110-pixel one gets 126.
        b->setFixedSize(std::max(100, b->fontMetrics().horizontalAdvance(legenda) + 16), 28);
        connect(b, &QAbstractButton::clicked, this, acao);
        botoes->addWidget(b);
        return b;
    };
    botao("btnGerarPdf", QStringLiteral("Imprimir / PDF"), [this] { btnGerarPdfClick(); });
    btnEnviar = botao("btnEnviar", QStringLiteral("Enviar e-mail"), [this] { btnEnviarClick(); });
    botao("btnSalvar", QStringLiteral("Salvar"), [this] { btnSalvarClick(); });
    botao("btnCancelar", QStringLiteral("Fechar"), [this] { btnCancelarClick(); });
    auto* mais = new QToolButton(this);
    mais->setObjectName(QStringLiteral("btnMaisOpcoes"));
    mais->setText(QStringLiteral("Mais Opções"));
    mais->setToolTip(QStringLiteral("Alt+C"));
    mais->setShortcut(QKeySequence(QStringLiteral("Alt+C")));
    mais->setMinimumWidth(100);
    // The button has no action of its own, so a click opens the menu directly.
    mais->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(mais);
    menu->setObjectName(QStringLiteral("mnuMaisOpcoes"));
    menu->addAction(QStringLiteral("Dependentes"), this, [this] { AbrirDependentes(); });
    menu->addAction(QStringLiteral("Fontes Pagadoras"), this, [this] { AbrirFontesPagadoras(); });
    menu->addAction(QStringLiteral("Pagamentos"), this, [this] { AbrirPagamentos(); });
    menu->addAction(QStringLiteral("Doações"), this, [this] { AbrirDoacoes(); });
    menu->addAction(QStringLiteral("Imóveis"), this, [this] { AbrirImoveis(); });
    mais->setMenu(menu);
    botoes->addWidget(mais);
    auto* unificacao =
        new QLabel(QStringLiteral("<a href=\"#\">Unificação de Declarações</a>"), this);
    unificacao->setObjectName(QStringLiteral("lblUnificacao"));
    connect(unificacao, &QLabel::linkActivated, this, [this] {
        // The editor can be created without a main window, and then the link does nothing.
        if (FJanela)
            FJanela->AbreSimulacao();
    });
    botoes->addSpacing(16);
    botoes->addWidget(unificacao);
    botoes->addStretch();
    raiz->addLayout(botoes);

    // Taxpayer bar.
    auto* barra = new QGridLayout;
    barra->addWidget(new QLabel(QStringLiteral("Nome da Simulação:"), this), 0, 0);
    edtNomeSimulacao = new QLineEdit(this);
    edtNomeSimulacao->setObjectName(QStringLiteral("edtNomeSimulacao"));
    edtNomeSimulacao->installEventFilter(this);
    barra->addWidget(edtNomeSimulacao, 0, 1, 1, 3);
    rdbCompleta = new QRadioButton(QStringLiteral("Completa"), this);
    rdbCompleta->setObjectName(QStringLiteral("rdbCompleta"));
    rdbSimplificada = new QRadioButton(QStringLiteral("Simplificada"), this);
    rdbSimplificada->setObjectName(QStringLiteral("rdbSimplificada"));
    barra->addWidget(rdbCompleta, 0, 4);
    barra->addWidget(rdbSimplificada, 1, 4);
    barra->addWidget(new QLabel(QStringLiteral("Contribuinte:"), this), 1, 0);
    auto* nome = new QLabel(FNome, this);
    nome->setObjectName(QStringLiteral("lblNomeContribuinte"));
    barra->addWidget(nome, 1, 1);
    barra->addWidget(new QLabel(QStringLiteral("CPF:"), this), 1, 2);
    auto* cpf = new QLabel(FCPF, this);
    cpf->setObjectName(QStringLiteral("lblCpfContribuinte"));
    barra->addWidget(cpf, 1, 3);
    barra->setColumnStretch(1, 1);
    raiz->addLayout(barra);
    // These use clicked, not toggled: the constructor sets the buttons with setChecked, which does
    // not emit clicked, so showing the stored choice starts no recalculation.
    connect(rdbCompleta, &QRadioButton::clicked, this, [this] { rdbCompletaClick(); });
    connect(rdbSimplificada, &QRadioButton::clicked, this, [this] { rdbSimplificadaClick(); });

    pgCtrlSimulacao = new QTabWidget(this);
    pgCtrlSimulacao->setObjectName(QStringLiteral("pgCtrlSimulacao"));
    // The selected tab in the office scheme's editing colours.
    Aparencia::CorPageControl(pgCtrlSimulacao);
    // The analysis, the comparison and the taxes are tabs within the first main tab. Their changes
    // therefore do not reach the handler that embeds the side screens.
    auto* analise = new QTabWidget(pgCtrlSimulacao);
    analise->setObjectName(QStringLiteral("pgCtrlAnalise"));
    analise->addTab(MontarAnaliseCaixa(), QStringLiteral("Análise de Caixa"));
    analise->addTab(MontarComparativo(), QStringLiteral("Comparativo"));
    analise->addTab(MontarImpostos(), QStringLiteral("Impostos"));
    pgCtrlSimulacao->addTab(analise, QStringLiteral("Análise Caixa/IRRF"));
    // The embedded side screens: a fresh one at every activation of its tab.
    for (const char* aba : {"Prev. Complementar", "Trab. Doméstico"}) {
        auto* pagina = new QWidget(pgCtrlSimulacao);
        auto* l = new QStackedLayout(pagina);
        // All widgets of the stack stay visible with the current one in front, so the background
        // label of the domestic work page remains shown until a screen is laid over it.
        l->setStackingMode(QStackedLayout::StackAll);
        if (U(aba) == u"Trab. Doméstico") {
            auto* fundo = new QLabel(RECUSA_SIMPLIFICADA_ABA, pagina);
            fundo->setObjectName(QStringLiteral("lblRecusaDomestico"));
            fundo->setAlignment(Qt::AlignCenter);
            fundo->setWordWrap(true);
            fundo->setContentsMargins(60, 0, 60, 0);
            QFont f = fundo->font();
            f.setBold(true);
            fundo->setFont(f);
            l->addWidget(fundo);
        }
        pgCtrlSimulacao->addTab(Rolavel(pagina), U(aba));
    }
    {
        auto* pagina = new QWidget(pgCtrlSimulacao);
        auto* l = new QStackedLayout(pagina);
        l->setStackingMode(QStackedLayout::StackAll);
        pgCtrlSimulacao->addTab(Rolavel(pagina), QStringLiteral("Ganho de Capital"));
    }
    // The indices follow the order in which the tabs were added: 0 is the analysis and needs
    // nothing, 1 to 3 are the side screens. A tab inserted among them must be reflected here and
    // in the index each method passes to Embutir.
    connect(pgCtrlSimulacao, &QTabWidget::currentChanged, this, [this](int aba) {
        if (aba == 1)
            VinculaFormPrevidenciaComplementar();
        else if (aba == 2)
            VinculaFormTrabalhoDomestico();
        else if (aba == 3)
            VinculaFormGanhoDeCapital();
    });
    raiz->addWidget(pgCtrlSimulacao, 1);
}

// Answers true when the caller has to stop. The message is given here, so the callers just return.
bool TfrmAnaliseSimulacao::RecusarSimplificada()
{
    if (FSimulacaoAnaliseCaixa->FParametrosSimulacao.FTipoCompleta)
        return false;
    MostrarInformacao(RECUSA_SIMPLIFICADA, ATENCAO);
    return true;
}

// Replaces the side screen of a tab. The old one is deleted before the new one is laid in, which
// also takes it out of the layout, so screens do not pile up in a stack that keeps everything
// visible.
void TfrmAnaliseSimulacao::Embutir(QPointer<TfrmMOFormBase>& atual, TfrmMOFormBase* nova, int aba)
{
    delete atual.data();
    atual = nova;
    // These casts hold only for tabs 1 to 3, whose pages are a scroll area around a widget with a
    // stacked layout. Tab 0 holds a tab widget and must not be passed.
    auto* rolagem = static_cast<QScrollArea*>(pgCtrlSimulacao->widget(aba));
    auto* pilha = static_cast<QStackedLayout*>(rolagem->widget()->layout());
    // The forms are made to live inside the page and not as windows of their own. Changing the
    // flags hides a widget, which is why show() is needed at the end.
    nova->setWindowFlags(Qt::Widget);
    pilha->addWidget(nova);
    pilha->setCurrentWidget(nova);
    nova->show();
}

// Prepares the pension contribution simulation from amounts that do not yet include it, embeds its
// screen and then lets the chosen option put its payment back. Refusal and missing tax rules both
// end the method before the payment list is touched.
void TfrmAnaliseSimulacao::VinculaFormPrevidenciaComplementar()
{
    if (RecusarSimplificada())
        return;
    TSimulacaoAnaliseCaixa& s = *FSimulacaoAnaliseCaixa;
    const Resultado<TRegrasIrpf> regras = s.RegrasIrpf();
    if (!regras) {
        MostrarAviso(regras.Erro(), ATENCAO);
        return;
    }
    // The contribution of an earlier opening leaves the payments before the columns are
    // computed again, so that it enters them once.
    TListaPagamentos& pagamentos = s.FListaPagamentos;
    // Runs from the end because each deletion shifts the items after it; going forward would skip
    // the neighbour of a deleted line.
    for (int i = pagamentos.Count() - 1; i >= 0; --i)
        if (pagamentos.Item(i).NomeBeneficiario == PAGAMENTO_APORTE
            && pagamentos.Item(i).Codigo == u"36")
            pagamentos.Delete(i);
    (void)s.Simular();
    TSimulacaoAporte& a = s.FSimulacaoAporte;
    a.TotalRendimento =
        s.FRendTributavel.FRendimentoTributavel + s.FResAtivRural.FResultadoTributavel;
    // The complementary pension is taken out of the deductions and given separately, so it is not
    // counted twice. Deductions of 20,000.00 of which 5,000.00 are complementary pension give
    // 15,000.00 here and 5,000.00 in the next field.
    a.TotalDeducao = s.FDeducoes.FTotalDeducoes - s.FDeducoes.FContrPrevComplFAPI;
    a.PrevidenciaComplementar = s.FDeducoes.FContrPrevComplFAPI;
    // Two additions and one subtraction: 1,000.00 for the domestic employer and 500.00 of
    // incentives less 200.00 of RRA tax give 1,300.00.
    a.DeducoesIncentivo = s.FCalculoImposto.FImpDevContrPrevEmpDomest
                          + s.FCalculoImposto.FImpDevDeducaoIncentivo
                          - s.FCalculoImposto.FImpostoDevidoRRA;
    a.ImpostoPago = s.FCalculoImposto.FTotalImpostoRetido;
    // The three options begin with the same cash balance, the one just recomputed without the
    // simulated contribution.
    a.SaldoCaixaA = a.SaldoCaixaB = a.SaldoCaixaC = s.FSaldoCaixa;
    a.MediaSaldoA = s.FMediaSaldoCaixa;
    // Runs after all the inputs above are set and before the screen is given the result.
    a.CalcularGeral(regras.Valor());
    Embutir(FAporte, new TfrmSimulacaoAporte(a, regras.Valor()), 1);
    // Returns to the payments the contribution removed at the top, if the option asks for one.
    // Only then does the recalculation below count it.
    AjustarValorAporte();
    AtualizarDados();
}

// Turns the chosen option into the simulated payment: B uses the amount entered, C the maximum
// contribution, and any other option means zero, which leaves no such payment in the list. It
// changes only the list, so the caller has to recompute.
void TfrmAnaliseSimulacao::AjustarValorAporte()
{
    TSimulacaoAporte& a = FSimulacaoAnaliseCaixa->FSimulacaoAporte;
    const Valor valor = a.Opcao == u"B"   ? a.ValorAporte
                        : a.Opcao == u"C" ? a.AporteMaximo
                                          : Valor();
    sValorDiferencaAporte = TextoGeral(valor);
    TListaPagamentos& pagamentos = FSimulacaoAnaliseCaixa->FListaPagamentos;
    TItemPagamento* existente = nullptr;
    for (int i = pagamentos.Count() - 1; i >= 0; --i)
        if (pagamentos.Item(i).NomeBeneficiario == PAGAMENTO_APORTE
            && pagamentos.Item(i).Codigo == u"36") {
            if (existente || !(valor > Valor()))
                pagamentos.Delete(i);
            else
                existente = &pagamentos.Item(i);
        }
    // With nothing to contribute, the loop has already removed the simulated lines and none is to
    // be added.
    if (!(valor > Valor()))
        return;
    // A line kept from before is overwritten, not added to, so changing the amount from 3,000.00
    // to 5,000.00 leaves 5,000.00.
    TItemPagamento& p = existente ? *existente : pagamentos.Add();
    p.Codigo = QStringLiteral("36");
    p.Tipo = QStringLiteral("T");
    p.NomeBeneficiario = PAGAMENTO_APORTE;
    p.ValorPago = sValorDiferencaAporte;
}

void TfrmAnaliseSimulacao::VinculaFormTrabalhoDomestico()
{
    if (RecusarSimplificada())
        return;
    TSimulacaoAnaliseCaixa& s = *FSimulacaoAnaliseCaixa;
    Embutir(FDomestico, new TfrmSimulacaoTrabalhoDomestico(s, s.FCalculoImposto.FImpostoDevidoI),
            2);
    AtualizarDados();
}

// Unlike the other two side screens, this one opens for the simplified form as well. What it needs
// is the property register.
void TfrmAnaliseSimulacao::VinculaFormGanhoDeCapital()
{
    // Reached without a register only when the constructor could not load it. Another failure
    // warns and leaves FImoveis null, so the next visit to the tab tries again.
    if (!FImoveis) {
        auto imoveis = TListaImoveis::Criar(FSimulacaoAnaliseCaixa->Exercicio(), FCPF,
                                            FSimulacaoAnaliseCaixa->FListaBens);
        if (!imoveis) {
            MostrarAviso(imoveis.Erro(), ATENCAO);
            return;
        }
        FImoveis = std::move(imoveis.Valor());
    }
    // The screen rereads the register when shown.
    Embutir(FGanhoCapital, new TfrmSimulacaoGanhoCapital(*FImoveis, *FSimulacaoAnaliseCaixa, true),
            3);
    AtualizarDados();
}

// Lays out the sections in two columns from the Secoes table. Each section has a header with its
// total, and those with lines also have a panel that starts closed and is opened by the arrow.
QWidget* TfrmAnaliseSimulacao::MontarAnaliseCaixa()
{
    auto* rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    auto* conteudo = new QWidget;
    auto* colunas = new QHBoxLayout(conteudo);
    QVBoxLayout* coluna = nullptr;
    // Replaces the captured coluna, so whatever is added after the call goes to the new column.
    const auto novaColuna = [&](const QString& titulo) {
        coluna = new QVBoxLayout;
        auto* t = new QLabel(QStringLiteral("<b>") + titulo + QStringLiteral("</b>"), conteudo);
        coluna->addWidget(t);
        colunas->addLayout(coluna, 1);
    };
    // The value label is registered in FRotulos, and CarregarCaixas fills it whenever the texts of
    // the simulation contain its name.
    const auto resultado = [&](const char* nome, const QString& legenda) {
        auto* linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QStringLiteral("<b>") + legenda + QStringLiteral("</b>")));
        auto* valor = new QLabel(QStringLiteral("0,00"));
        valor->setObjectName(U(nome));
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setFixedWidth(120);
        FRotulos.insert(U(nome), valor);
        linha->addWidget(valor);
        coluna->addLayout(linha);
    };

    novaColuna(QStringLiteral("Rendimentos"));
    for (const TSecao& secao : Secoes()) {
        // The income side ends before 'h': its grand total is written under the left column, and
        // the right one begins.
        if (secao.Letra == 'h') {
            resultado("lblTotalRendimentos", QStringLiteral("= TOTAL DE RENDIMENTOS"));
            coluna->addStretch();
            novaColuna(QStringLiteral("Pagamentos e Doações"));
        }
        auto* cab = new QHBoxLayout;
        if (!secao.Linhas.empty()) {
            auto* img = new QToolButton(conteudo);
            img->setObjectName(QStringLiteral("img%1").arg(QLatin1Char(secao.Letra)));
            img->setArrowType(Qt::RightArrow);
            img->setAutoRaise(true);
            const char letra = secao.Letra;
            connect(img, &QToolButton::clicked, this, [this, letra] { AlternarPainel(letra); });
            cab->addWidget(img);
        } else {
            // Sections g, k and l have no lines and so no arrow; the space stands in its place to
            // keep the captions aligned.
            cab->addSpacing(22);
        }
        cab->addWidget(
            new QLabel(QStringLiteral("<b>") + U(secao.Legenda) + QStringLiteral("</b>"),
                       conteudo),
            1);
        cab->addWidget(NovaCaixa(U(secao.Total), conteudo));
        coluna->addLayout(cab);
        if (secao.Linhas.empty())
            continue;
        auto* painel = new QWidget(conteudo);
        painel->setObjectName(QStringLiteral("pnl%1").arg(QLatin1Char(secao.Letra)));
        // The state is kept in a property because a widget's visibility also depends on its
        // parents: an open panel in a tab that is not showing counts as not visible.
        painel->setProperty("aberto", false);
        painel->setVisible(false);
        auto* grade = new QGridLayout(painel);
        grade->setContentsMargins(24, 0, 0, 4);
        int r = 0;
        for (const TLinhaCaixa& l : secao.Linhas) {
            grade->addWidget(new QLabel(U(l.Legenda), painel), r, 0);
            if (l.Caixa) {
                grade->addWidget(NovaCaixa(U(l.Caixa), painel), r, 1);
            } else {
                // b.5) how the taxable rural result is found.
                auto* opcoes = new QVBoxLayout;
                // Both buttons have the panel as parent, and Qt makes radio buttons of one parent
                // exclude each other. That keeps this pair independent of the complete and
                // simplified pair, whose parent is the form.
                rdbLimite = new QRadioButton(
                    QStringLiteral("Pelo limite de 20% sobre a receita bruta total"), painel);
                rdbLimite->setObjectName(QStringLiteral("rdbLimite"));
                rdbResultado = new QRadioButton(QStringLiteral("Pelo resultado"), painel);
                rdbResultado->setObjectName(QStringLiteral("rdbResultado"));
                for (QRadioButton* b : {rdbLimite, rdbResultado}) {
                    b->installEventFilter(this);
                    opcoes->addWidget(b);
                }
                connect(rdbLimite, &QRadioButton::clicked, this, [this] { rdbRuralClick(true); });
                connect(rdbResultado, &QRadioButton::clicked, this,
                        [this] { rdbRuralClick(false); });
                grade->addLayout(opcoes, r, 1);
            }
            ++r;
        }
        // By now r is the first free row: the five lines of this section occupy rows 0 to 4, so
        // the buttons go in row 5 across both columns.
        if (secao.Letra == 'j') {
            // The payments and the donations of the simulation.
            auto* linha = new QHBoxLayout;
            const auto botao = [&](const char* nome, const QString& legenda, auto acao) {
                auto* b = new TMOFlatButton(legenda, painel);
                b->setObjectName(U(nome));
                b->setFixedSize(b->fontMetrics().horizontalAdvance(legenda) + 16, 24);
                connect(b, &QAbstractButton::clicked, this, acao);
                linha->addWidget(b);
            };
            botao("btnPagamentos", QStringLiteral("Abrir pagamentos"),
                  [this] { AbrirPagamentos(); });
            botao("btnDoacoes", QStringLiteral("Abrir doações"), [this] { AbrirDoacoes(); });
            linha->addStretch();
            grade->addLayout(linha, r, 0, 1, 2);
        }
        FPaineis.insert(QLatin1Char(secao.Letra), painel);
        coluna->addWidget(painel);
    }
    resultado("lblTotalPagamentos", QStringLiteral("= TOTAL PAGAMENTOS/DOAÇÕES"));
    coluna->addSpacing(12);
    coluna->addWidget(new QLabel(QStringLiteral("<b>Resultado do caixa</b>")));
    resultado("lblSaldoCaixa", QStringLiteral("n) = SALDO DO CAIXA"));
    resultado("lblMediaMensal", QStringLiteral("o) = MÉDIA MENSAL"));
    coluna->addStretch();
    rolagem->setWidget(conteudo);
    return rolagem;
}

// Uses column 1 for the declaration and column 3 for the simulation. Columns 2 and 4 are used only
// by the tax row, to say whether each amount is payable or refundable.
QWidget* TfrmAnaliseSimulacao::MontarComparativo()
{
    auto* pagina = new QWidget;
    auto* grade = new QGridLayout(pagina);
    grade->addWidget(new QLabel(QStringLiteral("<b>Com base na última declaração </b>")), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("<b>Com base nesta simulação</b>")), 0, 3);
    int r = 1;
    // Captures r by reference, so a label lands in the row the loop has reached at the time of the
    // call.
    const auto valor = [&](const QString& nome, int coluna) {
        auto* l = new QLabel(QStringLiteral("0,00"), pagina);
        l->setObjectName(nome);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(120);
        FRotulos.insert(nome, l);
        grade->addWidget(l, r, coluna);
    };
    for (std::size_t i = 0; i < LinhasComparativo().size(); ++i, ++r) {
        grade->addWidget(new QLabel(U(LinhasComparativo()[i].Legenda), pagina), r, 0);
        valor(QStringLiteral("lblDecl%1").arg(i), 1);
        valor(QStringLiteral("lblSim%1").arg(i), 3);
    }
    // The loop leaves r just past the comparison: its 14 rows fill 1 to 14, the tax goes in 15,
    // and the empty row 16 takes the spare height.
    grade->addWidget(new QLabel(QStringLiteral("Imposto"), pagina), r, 0);
    valor(QStringLiteral("lblDeclImposto"), 1);
    valor(QStringLiteral("lblDeclImpostoTipo"), 2);
    valor(QStringLiteral("lblSimImposto"), 3);
    valor(QStringLiteral("lblSimImpostoTipo"), 4);
    grade->setRowStretch(r + 1, 1);
    grade->setColumnStretch(5, 1);
    return pagina;
}

// Builds the tax pages. Three of them are plain lists made from the tables; the computation page
// is laid out by hand because its rows change with the form type.
QWidget* TfrmAnaliseSimulacao::MontarImpostos()
{
    auto* abas = new QTabWidget;
    abas->setObjectName(QStringLiteral("pgCtrlImpostos"));
    // Returns the page and also hands back its grid, which the deductions page needs for its extra
    // button.
    const auto pagina = [&](const std::vector<TLinhaMostrada>& linhas, QGridLayout*& grade) {
        auto* p = new QWidget;
        grade = new QGridLayout(p);
        int r = 0;
        for (const TLinhaMostrada& l : linhas) {
            grade->addWidget(new QLabel(U(l.Legenda), p), r, 0);
            grade->addWidget(NovaCaixa(U(l.Caixa), p), r, 1);
            ++r;
        }
        return p;
    };
    QGridLayout* grade = nullptr;
    abas->addTab(Rolavel(pagina(LinhasRendimentos(), grade)), QStringLiteral("Rendimentos"));
    QWidget* deducoes = pagina(LinhasDeducoes(), grade);
    auto* abrirDependentes = new TMOFlatButton(QStringLiteral("Abrir dependentes"), deducoes);
    abrirDependentes->setObjectName(QStringLiteral("btnAbrirDependentes"));
    abrirDependentes->setFixedSize(
        abrirDependentes->fontMetrics().horizontalAdvance(abrirDependentes->text()) + 16, 24);
    connect(abrirDependentes, &QAbstractButton::clicked, this, [this] { AbrirDependentes(); });
    // Row 3 counting from zero is the fourth deduction, the dependants.
    grade->addWidget(abrirDependentes, 3, 2);
    grade->setRowStretch(static_cast<int>(LinhasDeducoes().size()), 1);
    abas->addTab(Rolavel(deducoes), QStringLiteral("Deduções"));

    // Tax due, tax paid, result and quotas.
    auto* calculo = new QWidget;
    auto* g = new QGridLayout(calculo);
    g->addWidget(new QLabel(QStringLiteral("<b>Imposto Devido</b>")), 0, 0);
    // The captions start empty, since the same seven rows mean different things in the complete
    // and the simplified form; CarregarDadosImposto writes them.
    for (int i = 1; i <= 7; ++i) {
        auto* legenda = new QLabel(calculo);
        legenda->setObjectName(QStringLiteral("lblImpostoDevido%1").arg(i));
        FRotulos.insert(legenda->objectName(), legenda);
        g->addWidget(legenda, i, 0);
        auto* linha = new QHBoxLayout;
        linha->addWidget(NovaCaixa(QStringLiteral("edImpostoDevido%1").arg(i), calculo));
        // The fifth row holds two boxes: edImpostoDevido5 for the complete form and
        // edImpostoDevido71 for the RRA tax of the simplified one. CarregarDadosImposto shows one
        // and hides the other.
        if (i == 5)
            linha->addWidget(NovaCaixa(QStringLiteral("edImpostoDevido71"), calculo));
        linha->addStretch();
        g->addLayout(linha, i, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("Total do imposto devido")), 8, 0);
    g->addWidget(NovaCaixa(QStringLiteral("edTotalImpostoDevido"), calculo), 8, 1);
    g->addWidget(new QLabel(QStringLiteral("<b>Imposto pago</b>")), 0, 2);
    int r = 1;
    for (const TLinhaMostrada& l : LinhasImpostoPago()) {
        g->addWidget(new QLabel(U(l.Legenda), calculo), r, 2);
        g->addWidget(NovaCaixa(U(l.Caixa), calculo), r, 3);
        ++r;
    }
    auto* resultado = new QLabel(QStringLiteral("Valor do imposto a restituir"), calculo);
    resultado->setObjectName(QStringLiteral("lblResultadoImposto"));
    FRotulos.insert(resultado->objectName(), resultado);
    g->addWidget(resultado, 11, 0);
    g->addWidget(NovaCaixa(QStringLiteral("edResultadoImposto"), calculo), 11, 1);
    g->addWidget(new QLabel(QStringLiteral("Quotas"), calculo), 12, 0);
    edQuotas = new QSpinBox(calculo);
    edQuotas->setObjectName(QStringLiteral("edQuotas"));
    // Set before the signal is connected. The new minimum moves the initial 0 to 1, and a
    // connected edQuotasChange would then look for the edValorQuota box, which is created only
    // further down.
    edQuotas->setRange(1, 8);
    connect(edQuotas, &QSpinBox::valueChanged, this, [this](int q) { edQuotasChange(q); });
    g->addWidget(edQuotas, 12, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor por quota"), calculo), 13, 0);
    g->addWidget(NovaCaixa(QStringLiteral("edValorQuota"), calculo), 13, 1);
    g->setRowStretch(14, 1);
    g->setColumnStretch(4, 1);
    abas->addTab(Rolavel(calculo), QStringLiteral("Cálculo de Imposto"));
    abas->addTab(Rolavel(pagina(LinhasOutras(), grade)), QStringLiteral("Outras Informações"));
    return abas;
}

// Turns the focus leaving a watched widget into storing its content, and Enter on the rural
// options into a move to the next box. Other events go on to the base class.
bool TfrmAnaliseSimulacao::eventFilter(QObject* objeto, QEvent* evento)
{
    // While the editor closes its boxes are being emptied or destroyed, and their focus events
    // must not be stored in the simulation.
    if (FFechando)
        return false;
    if (evento->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        // Switching to another window or opening a menu is not leaving the box; what was being
        // typed stays unstored until the focus really moves on.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
            // The rural option buttons are watched too and also reach SairCaixa, which returns at
            // once because no box is registered under their names.
            if (objeto == edtNomeSimulacao)
                edtNomeSimulacaoExit();
            else
                SairCaixa(objeto->objectName());
        }
    } else if (evento->type() == QEvent::KeyPress
               && (objeto == rdbLimite || objeto == rdbResultado)) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            FCaixas.value(QStringLiteral("edAtivRural6"))->setFocus(Qt::TabFocusReason);
            // The key is consumed here, so it is not handled again by the button or its parents.
            return true;
        }
    }
    return TfrmMOFormBase::eventFilter(objeto, evento);
}

void TfrmAnaliseSimulacao::resizeEvent(QResizeEvent* e)
{
    TfrmMOFormBase::resizeEvent(e);
}

// Stores the text of the box, recomputes everything and then toggles the panels tied to leaving
// it. The recalculation rewrites the box itself, so the typed text reappears in the form the
// simulation gives it.
void TfrmAnaliseSimulacao::SairCaixa(const QString& nome)
{
    const TCaixaSimulacao* caixa = CaixaSimulacao(nome);
    QLineEdit* edit = FCaixas.value(nome);
    // A read-only box is skipped along with the disabled ones. This matters for edImpostoDevido3,
    // which in the simplified form shows the tax base and must not be stored as an incentive
    // deduction.
    if (!caixa || !caixa->Entrada || !edit || !edit->isEnabled() || edit->isReadOnly())
        return;
    GravarCaixa(*caixa, *FSimulacaoAnaliseCaixa, edit->text());
    AtualizarDados();
    for (const QString& painel : PaineisAoSair(nome))
        AlternarPainel(painel.at(0).toLatin1());
}

void TfrmAnaliseSimulacao::AlternarPainel(char secao)
{
    QWidget* painel = FPaineis.value(QLatin1Char(secao));
    // Sections without lines have no panel, so there is nothing to toggle.
    if (!painel)
        return;
    const bool abrir = !painel->property("aberto").toBool();
    painel->setProperty("aberto", abrir);
    painel->setVisible(abrir);
    if (auto* img = findChild<QToolButton*>(QStringLiteral("img%1").arg(QLatin1Char(secao))))
        img->setArrowType(abrir ? Qt::DownArrow : Qt::RightArrow);
}

// Reads the recorded state and not the visibility, so the answer does not depend on which tab is
// in front. A section without a panel counts as closed.
bool TfrmAnaliseSimulacao::PainelAberto(char secao) const
{
    const QWidget* painel = FPaineis.value(QLatin1Char(secao));
    return painel && painel->property("aberto").toBool();
}

// The single path from a change to the screen: recompute, then refill the boxes, the tax page and
// the comparison, in that order. It is called after every edit, option click and dialog, so those
// methods only have to change the simulation.
void TfrmAnaliseSimulacao::AtualizarDados()
{
    const ResultadoSimples r = FSimulacaoAnaliseCaixa->Simular();
    if (!r) {
        RegistrarLog(QStringLiteral("TfrmAnaliseSimulacao"), QStringLiteral("Simular"), r.Erro());
        // Every box exit recomputes: the cause is told once, not at each box.
        if (r.Erro() != FFalhaSimular) {
            // Remembered to compare with the next failure. The same error on three box exits in a
            // row gives one warning and three log entries; a different error is shown at once.
            FFalhaSimular = r.Erro();
            MostrarAviso(QStringLiteral("A simulação não pôde ser recalculada: ") + r.Erro(),
                         ATENCAO);
        }
    } else {
        // Forgetting the failure after a success means that the same error is announced again if
        // it returns.
        FFalhaSimular.clear();
    }
    CarregarCaixas();
    CarregarDadosImposto();
    CarregarDadosSimulacao();
}

// Fills the boxes and result labels from the simulation's own texts, then the tax tabs through
// their readers. Setting a text does not move the focus, so this does not come back through
// SairCaixa.
void TfrmAnaliseSimulacao::CarregarCaixas()
{
    TSimulacaoAnaliseCaixa& s = *FSimulacaoAnaliseCaixa;
    // Qualified with the namespace because the form has a TextosCaixas of its own, which an
    // unqualified name would find first.
    const QMap<QString, QString> textos = simulacao::TextosCaixas(s);
    // A name is looked for among the boxes and then among the labels; one that matches neither is
    // passed over.
    for (auto it = textos.cbegin(); it != textos.cend(); ++it) {
        if (QLineEdit* caixa = FCaixas.value(it.key()))
            caixa->setText(it.value());
        else if (QLabel* rotulo = FRotulos.value(it.key()))
            rotulo->setText(it.value());
    }
    const auto mostrar = [this, &s](const std::vector<TLinhaMostrada>& linhas) {
        for (const TLinhaMostrada& l : linhas)
            FCaixas.value(U(l.Caixa))->setText(TextoMoeda(l.Ler(s)));
    };
    mostrar(LinhasRendimentos());
    mostrar(LinhasDeducoes());
    mostrar(LinhasImpostoPago());
    mostrar(LinhasOutras());
    // setChecked does not emit clicked, so restoring the option does not call rdbRuralClick and
    // start another recalculation.
    rdbLimite->setChecked(s.FResAtivRural.FOpcao20Porcento);
    rdbResultado->setChecked(!s.FResAtivRural.FOpcao20Porcento);
}

// Gives the seven tax due rows their meaning for the current form type. Caption, amount and
// visibility change together, so that switching between complete and simplified leaves nothing
// from the other form behind.
void TfrmAnaliseSimulacao::CarregarDadosImposto()
{
    TSimulacaoAnaliseCaixa& s = *FSimulacaoAnaliseCaixa;
    const bool completa = s.FParametrosSimulacao.FTipoCompleta;
    // A null amount hides the box and leaves only the caption, which may itself be empty.
    const auto linha = [this](int i, const QString& legenda, const Valor* valor) {
        FRotulos.value(QStringLiteral("lblImpostoDevido%1").arg(i))->setText(legenda);
        QLineEdit* caixa = FCaixas.value(QStringLiteral("edImpostoDevido%1").arg(i));
        caixa->setVisible(valor != nullptr);
        if (valor)
            caixa->setText(TextoMoeda(*valor));
    };
    const TCalculoImposto& c = s.FCalculoImposto;
    QLineEdit* rra = FCaixas.value(QStringLiteral("edImpostoDevido71"));
    QLineEdit* incentivo = FCaixas.value(QStringLiteral("edImpostoDevido3"));
    if (completa) {
        linha(1, QStringLiteral("Base de cálculo"), &c.FImpDevBaseCalculo);
        linha(2, QStringLiteral("Imposto devido"), &c.FImpDevImpostoDevido);
        linha(3, QStringLiteral("Dedução de incentivo"), &c.FImpDevDeducaoIncentivo);
        linha(4, QStringLiteral("Imposto devido I"), &c.FImpostoDevidoI);
        linha(5, QStringLiteral("Contribuição prev. emp. doméstica"),
              &c.FImpDevContrPrevEmpDomest);
        linha(6, QStringLiteral("Imposto devido II"), &c.FImpostoDevidoII);
        linha(7, QStringLiteral("Imposto devido RRA"), &c.FImpostoDevidoRRA);
        rra->setVisible(false);
        // Only in the complete form is the third row the incentive deduction, which may be typed;
        // the other branch locks the box because it then shows the tax base.
        incentivo->setReadOnly(false);
    } else {
        // A local is enough although its address is passed, as the helper turns it into text
        // before returning. Income of 80,000.00 and a taxable rural result of 20,000.00 show
        // 100,000.00.
        const Valor tributaveis =
            s.FRendTributavel.FRendimentoTributavel + s.FResAtivRural.FResultadoTributavel;
        linha(1, QStringLiteral("Total de rendimentos tributáveis"), &tributaveis);
        linha(2, QStringLiteral("Desconto simplificado"),
              &s.FResultadoSimulacao.FDescontoSimplificado);
        linha(3, QStringLiteral("Base de cálculo do imposto"), &c.FImpDevBaseCalculo);
        linha(4, QStringLiteral("Imposto devido"), &c.FImpDevImpostoDevido);
        // Hides the usual box of this row; its caption now belongs to the RRA box made visible
        // below.
        linha(5, QStringLiteral("Imposto devido RRA"), nullptr);
        linha(6, QString(), nullptr);
        linha(7, QString(), nullptr);
        rra->setVisible(true);
        incentivo->setReadOnly(true);
    }
    FCaixas.value(QStringLiteral("edTotalImpostoDevido"))
        ->setText(TextoMoeda(c.FTotalImpostoDevido));
    MostrarQuotas();
}

// Shows the outcome as payable or refundable and sets up the quotas, which apply only to tax
// payable.
void TfrmAnaliseSimulacao::MostrarQuotas()
{
    TResultadoSimulacao& r = FSimulacaoAnaliseCaixa->FResultadoSimulacao;
    QLabel* legenda = FRotulos.value(QStringLiteral("lblResultadoImposto"));
    QLineEdit* valor = FCaixas.value(QStringLiteral("edResultadoImposto"));
    QLineEdit* quota = FCaixas.value(QStringLiteral("edValorQuota"));
    // Setting the number below would otherwise call edQuotasChange as if the user had chosen it.
    const QSignalBlocker bloqueio(edQuotas);
    // Zero tax payable also comes here: the caption says refund, the quota shows zero and the
    // number cannot be changed.
    if (!(r.FImpostoAPagar > Valor())) {
        legenda->setText(QStringLiteral("Valor do imposto a restituir"));
        valor->setText(TextoMoeda(r.FValorARestituir));
        quota->setText(TextoMoeda(Valor()));
        edQuotas->setEnabled(false);
        return;
    }
    legenda->setText(QStringLiteral("Valor do imposto a pagar"));
    valor->setText(TextoMoeda(r.FImpostoAPagar));
    // A simulation that has no number of quotas yet starts with a single one, and that is written
    // back to the simulation, not just shown.
    if (r.FQtdQuotas.EhZero())
        r.FQtdQuotas = Valor::DeInteiro(1);
    edQuotas->setEnabled(true);
    // The count is stored as an amount, so it is taken in cents and divided by 100: three quotas
    // are 3.00, that is 300 cents, and give 3.
    const int quotas = static_cast<int>(r.FQtdQuotas.EmCentavos(Arredonda::MeioParaCima) / 100);
    edQuotas->setValue(quotas);
    quota->setText(TextoMoeda(r.ValorQuota()));
}

// Only the value of each quota changes with their number, so the box is updated directly without
// running the simulation again.
void TfrmAnaliseSimulacao::edQuotasChange(int quotas)
{
    TResultadoSimulacao& r = FSimulacaoAnaliseCaixa->FResultadoSimulacao;
    r.FQtdQuotas = Valor::DeInteiro(quotas);
    FCaixas.value(QStringLiteral("edValorQuota"))->setText(TextoMoeda(r.ValorQuota()));
}

void TfrmAnaliseSimulacao::CarregarDeclaraPrincipal()
{
    const TAnaliseCaixa& c = *FAnaliseCaixa;
    const auto& linhas = LinhasComparativo();
    for (std::size_t i = 0; i < linhas.size(); ++i)
        FRotulos.value(QStringLiteral("lblDecl%1").arg(i))
            ->setText(TextoMoeda(linhas[i].Declaracao(c)));
    // The tax is taken from the declaration's own summary, as it is not one of the lines of the
    // cash analysis. The summary keeps it as text, hence the conversion.
    const TResumoCalculoImposto& resumo = c.Declaracao().Resumo().CalculoImposto();
    const Valor pagar = ConverteString(resumo.FSaldoImpostoPagar);
    // A balance above zero is shown as payable. Otherwise the refund is shown, so a declaration
    // with neither reads 0,00 and refundable.
    const bool aPagar = pagar > Valor();
    FRotulos.value(QStringLiteral("lblDeclImposto"))
        ->setText(aPagar ? TextoMoeda(pagar)
                         : TextoMoeda(ConverteString(resumo.FImpostoRestituir)));
    FRotulos.value(QStringLiteral("lblDeclImpostoTipo"))
        ->setText(aPagar ? QStringLiteral("A pagar") : QStringLiteral("A restituir"));
}

// Fills the simulation's half of the comparison, using the same rows and the same payable or
// refundable rule as the declaration's half so that the two columns can be read side by side.
void TfrmAnaliseSimulacao::CarregarDadosSimulacao()
{
    TSimulacaoAnaliseCaixa& s = *FSimulacaoAnaliseCaixa;
    const auto& linhas = LinhasComparativo();
    for (std::size_t i = 0; i < linhas.size(); ++i)
        FRotulos.value(QStringLiteral("lblSim%1").arg(i))
            ->setText(TextoMoeda(linhas[i].Simulacao(s)));
    const Valor pagar = s.FResultadoSimulacao.FImpostoAPagar;
    const bool aPagar = pagar > Valor();
    FRotulos.value(QStringLiteral("lblSimImposto"))
        ->setText(TextoMoeda(aPagar ? pagar : s.FResultadoSimulacao.FValorARestituir));
    FRotulos.value(QStringLiteral("lblSimImpostoTipo"))
        ->setText(aPagar ? QStringLiteral("A pagar") : QStringLiteral("A restituir"));
}

// Collects what the screen shows for the report, which therefore prints the same texts. Of the
// labels only the four results are included; the comparison and the changing tax captions are not.
QMap<QString, QString> TfrmAnaliseSimulacao::TextosCaixas() const
{
    QMap<QString, QString> textos;
    for (auto it = FCaixas.cbegin(); it != FCaixas.cend(); ++it)
        textos.insert(it.key(), it.value()->text());
    for (const char* nome :
         {"lblTotalRendimentos", "lblTotalPagamentos", "lblSaldoCaixa", "lblMediaMensal"})
        textos.insert(U(nome), FRotulos.value(U(nome))->text());
    return textos;
}

// Passes a changed name to the simulation and to whoever listens. A blank name is ignored: the
// stored one is kept and no signal is sent.
void TfrmAnaliseSimulacao::edtNomeSimulacaoExit()
{
    const QString texto = edtNomeSimulacao->text();
    if (FMostrando || texto.trimmed().isEmpty())
        return;
    FSimulacaoAnaliseCaixa->FParametrosSimulacao.FDescricao = texto;
    emit NomeAlterado(texto);
}

// The simulation's own flag and bSimulacaoSimplificada are opposites and must change together,
// since the calculation reads one and the donations screen is given the other.
void TfrmAnaliseSimulacao::rdbCompletaClick()
{
    FSimulacaoAnaliseCaixa->FParametrosSimulacao.FTipoCompleta = true;
    bSimulacaoSimplificada = false;
    AtualizarDados();
}

void TfrmAnaliseSimulacao::rdbSimplificadaClick()
{
    FSimulacaoAnaliseCaixa->FParametrosSimulacao.FTipoCompleta = false;
    bSimulacaoSimplificada = true;
    AtualizarDados();
}

// Only records the choice; the rural section reads it when calculating. With a gross revenue of
// 200,000.00 the limit gives a taxable result of 40,000.00.
void TfrmAnaliseSimulacao::rdbRuralClick(bool limite)
{
    FSimulacaoAnaliseCaixa->FResAtivRural.FOpcao20Porcento = limite;
    AtualizarDados();
}

void TfrmAnaliseSimulacao::btnSalvarClick()
{
    if (!PerguntarSimNao(QStringLiteral("Deseja gravar a simulação ?"), ATENCAO))
        return;
    TSimulacaoAnaliseCaixa& s = *FSimulacaoAnaliseCaixa;
    s.FParametrosSimulacao.FDescricao = edtNomeSimulacao->text();
    // The other values are copied to the parameters before saving, so that both hold the same
    // amount when Salvar runs.
    s.FParametrosSimulacao.FOutrosValores = s.FOutrosValores;
    const ResultadoSimples r = s.Salvar();
    if (!r) {
        MostrarAviso(r.Erro(), ATENCAO);
        return;
    }
    // The donations and the pension-contribution simulations are saved with the cash analysis:
    // each one the saved simulation carries is its own usage event.
    QStringList tipos{QStringLiteral("Simul Análise Caixa")};
    if (s.FListaDoacao.Count() > 0)
        tipos << QStringLiteral("Simul Doações");
    if (s.FSimulacaoAporte.Opcao != u"A")
        tipos << QStringLiteral("Simul Prev complementar");
    // Reached only after a successful save. A simulation with donations and option B sends three
    // events, one with neither sends just the first.
    for (const QString& tipo : tipos)
        NotificarEvento(QStringLiteral("SalvarSimulacao"), {{}, {}, {tipo}});
    emit Salva();
}

// Closes only after the user agrees and the property identification has been undone. If the
// undoing fails, the editor stays open with everything in place.
void TfrmAnaliseSimulacao::btnCancelarClick()
{
    if (!PerguntarSimNao(QStringLiteral("Deseja fechar esta simulação ?"), ATENCAO))
        return;
    if (FImoveis) {
        const ResultadoSimples r = FImoveis->DesfazerIdentificacaoImovel();
        if (!r) {
            MostrarAviso(r.Erro(), ATENCAO);
            return;
        }
    }
    // Must precede the clearing: disabling the name box can move the focus, and without the flag
    // an emptied box could be stored in the simulation.
    FFechando = true;
    for (QLineEdit* caixa : std::as_const(FCaixas))
        caixa->clear();
    edtNomeSimulacao->clear();
    edtNomeSimulacao->setEnabled(false);
    // The editor does not close itself; the signal leaves that to its owner.
    emit PedidoFechar();
}

void TfrmAnaliseSimulacao::btnGerarPdfClick()
{
    RegistrarImpressao(QStringLiteral("Analise Simulação"), false);
    // The report gets the texts from the screen and the base year kept from the exercise, so
    // printing in a later calendar year does not change the year.
    const TRelatorioSimulacao relatorio(*FSimulacaoAnaliseCaixa, TextosCaixas(), FAnoBase);
    const Resultado<QString> r = relatorio.Imprimir(rdbCompleta->isChecked());
    if (!r) {
        MostrarErro(r.Erro(), ATENCAO);
        return;
    }
    // The file is opened only if it is really there; a successful result alone is not taken as
    // proof of it.
    if (QFileInfo::exists(r.Valor()))
        Dialogos().AbrirArquivo(r.Valor());
}

// An empty path means failure, and the error has then already been shown, so a caller only has to
// stop.
QString TfrmAnaliseSimulacao::GerarPDF()
{
    const TRelatorioSimulacao relatorio(*FSimulacaoAnaliseCaixa, TextosCaixas(), FAnoBase);
    const Resultado<QString> r = relatorio.GerarPDF();
    if (!r) {
        MostrarErro(r.Erro(), ATENCAO);
        return {};
    }
    return r.Valor();
}

void TfrmAnaliseSimulacao::btnEnviarClick()
{
    const QString arquivo = GerarPDF();
    if (arquivo.isEmpty())
        return;
    const TIdentificador& id = FSimulacaoAnaliseCaixa->Declaracao().Identificador();
    TPedidoEmailAnalise pedido;
    pedido.Nome = id.Fnome;
    pedido.Cpf = FSimulacaoAnaliseCaixa->Declaracao().CpfSemPontuacao();
    pedido.Ano = FSimulacaoAnaliseCaixa->Exercicio().Exercicio();
    pedido.ArquivoPDF = arquivo;
    pedido.Email = FEmail;
    // The sender also receives a way to have the PDF generated again, besides the file made above.
    // That callback uses this form, which is passed along as the parent.
    EnvioEmailAnalise().Enviar(
        pedido, [this] { return GerarPDF(); }, this);
}

// The screen edits the simulation's own dependants and is also given the payments. As there is no
// copy to bring back, the recalculation runs however the window was closed.
void TfrmAnaliseSimulacao::AbrirDependentes()
{
    TfrmRelacaoDependentes tela(FSimulacaoAnaliseCaixa->FListaDependentes,
                                &FSimulacaoAnaliseCaixa->FListaPagamentos, this);
    Dialogos().ExibirJanela(&tela);
    AtualizarDados();
}

// The form type goes along as the flag the two option buttons keep up to date.
void TfrmAnaliseSimulacao::AbrirDoacoes()
{
    TfrmRelacaoDoacoes tela(*FSimulacaoAnaliseCaixa, bSimulacaoSimplificada, this);
    Dialogos().ExibirJanela(&tela);
    AtualizarDados();
}

void TfrmAnaliseSimulacao::AbrirFontesPagadoras()
{
    TSimulacaoAnaliseCaixa& s = *FSimulacaoAnaliseCaixa;
    // Built afresh for each opening from the declaration and the simulation's dependants. It is a
    // local that outlives the modal window, so the screen can refer to it throughout.
    auto fontes =
        TFontesPagadoras::Criar(s.Exercicio(), FCPF, s.Declaracao(), s.FListaDependentes);
    if (!fontes) {
        MostrarAviso(fontes.Erro(), ATENCAO);
        return;
    }
    TfrmRelacaoFontesPagadoras tela(*fontes.Valor(), s, this);
    Dialogos().ExibirJanela(&tela);
    AtualizarDados();
}

void TfrmAnaliseSimulacao::AbrirImoveis()
{
    TSimulacaoAnaliseCaixa& s = *FSimulacaoAnaliseCaixa;
    // Uses a register of its own, loaded at each opening, and not the FImoveis shared with the
    // capital gains tab.
    auto imoveis = TListaImoveis::Criar(s.Exercicio(), FCPF, s.FListaBens);
    if (!imoveis) {
        MostrarAviso(imoveis.Erro(), ATENCAO);
        return;
    }
    TfrmRelacaoImovel tela(*imoveis.Valor(), s, this);
    Dialogos().ExibirJanela(&tela);
    // The purchases of the year are the acquisition values of every property listed there.
    s.FVarPatrimonial.FComprasImoveisNoAno = imoveis.Valor()->RetornaSomaValorAquisicao();
    // The new purchases enter the assets of the year: 500,000.00 declared, no sales and 200,000.00
    // bought give 700,000.00, unless the variation was typed.
    AtualizarDados();
}

// Serves both the menu and the button in section j. The list shown can include the simulated
// pension contribution, which is an ordinary item of the same payments.
void TfrmAnaliseSimulacao::AbrirPagamentos()
{
    TfrmRelacaoPagamentos tela(*FSimulacaoAnaliseCaixa, this);
    Dialogos().ExibirJanela(&tela);
    AtualizarDados();
}
