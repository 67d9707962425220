// The value boxes of the simulation editor: one table, read and written by the same routines.

#include "TCaixasSimulacao.h"

#include "../NumeroGeral.h"
#include "../documento/TSimulacaoAnaliseCaixa.h"

#include <common/Conversoes.h>
#include <common/FormatoN.h>

#include <array>

namespace simulacao {

namespace {

// Ties each named box of the editor to the Valor behind it, through a table whose accessors return
// a reference into whichever simulation is passed, so one entry serves both showing and storing.
// TextosCaixas walks the table to produce the texts, and GravarCaixa sends a typed text back
// through the entry that CaixaSimulacao finds by name. Nothing is recalculated here: after a write
// the totals keep their values until the simulation is computed again. PaineisAoSair works from a
// second, smaller table and answers only which section panels to toggle.
#define CAMPO(m) [](TSimulacaoAnaliseCaixa& s) -> Valor& { return s.m; }

// clang-format off
const std::array CAIXAS = {
    // a) taxable income
    TCaixaSimulacao{"edRendTributaveis", CAMPO(FRendTributavel.FRendimentoTributavel), nullptr, false, 'a'},
    TCaixaSimulacao{"edRendTributaveisA1", CAMPO(FRendTributavel.FRTPessoaJuridicaTitular), nullptr, false, 'a'},
    TCaixaSimulacao{"edRendTributaveisA2", CAMPO(FRendTributavel.FRTPessoaJuridicaDependente), nullptr, false, 'a'},
    TCaixaSimulacao{"edRendTributaveisA3", CAMPO(FRendTributavel.FRTPessoaFisicaExtTitular), nullptr, false, 'a'},
    TCaixaSimulacao{"edRendTributaveisA4", CAMPO(FRendTributavel.FRTPessoaFisicaExtDependente), nullptr, false, 'a'},
    TCaixaSimulacao{"edRendTributaveisA5", CAMPO(FRendTributavel.FRTPessoaJuridicaAcmTitular), nullptr, false, 'a'},
    TCaixaSimulacao{"edRendTributaveisA6", CAMPO(FRendTributavel.FRTPessoaJuridicaAcmDependente), nullptr, false, 'a'},
    // b) rural activity
    TCaixaSimulacao{"edResultAtividadeRural", CAMPO(FResAtivRural.FResultadoAtividadeRural), nullptr, false, 'b'},
    TCaixaSimulacao{"edAtivRural1", CAMPO(FResAtivRural.FReceitaBrutaTotal), nullptr, true, 'b'},
    TCaixaSimulacao{"edAtivRural2", CAMPO(FResAtivRural.FDespesasCusteio), nullptr, true, 'b'},
    TCaixaSimulacao{"edAtivRural3", CAMPO(FResAtivRural.FPrejExercicioAnterior), nullptr, true, 'b'},
    TCaixaSimulacao{"edAtivRural4", CAMPO(FResAtivRural.FResultado), nullptr, false, 'b'},
    TCaixaSimulacao{"edAtivRural5", CAMPO(FResAtivRural.FResultadoTributavel), nullptr, false, 'b'},
    TCaixaSimulacao{"edAtivRural6", CAMPO(FResAtivRural.FVariacaoDividas), nullptr, true, 'b'},
    TCaixaSimulacao{"edAtivRural7", CAMPO(FResAtivRural.FBens), nullptr, true, 'b'},
    // c) exempt income
    TCaixaSimulacao{"edRendIsentos", CAMPO(FRendIsentos.FRendimentoIsentos), nullptr, false, 'c'},
    TCaixaSimulacao{"edRendIsentos1", CAMPO(FRendIsentos.FRIBolsaEstudos), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos2", CAMPO(FRendIsentos.FRISeguroPeculio), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos3", CAMPO(FRendIsentos.FRIIndenizacaoRecisao), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos4", CAMPO(FRendIsentos.FRILucroAlienBens), nullptr, false, 'c'},
    TCaixaSimulacao{"edRendIsentos5", CAMPO(FRendIsentos.FRILucrosDividendos), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos6", CAMPO(FRendIsentos.FRIParcelaIsentaAposentadoria), nullptr, false, 'c'},
    TCaixaSimulacao{"edRendIsentos7", CAMPO(FRendIsentos.FRIPensaoProventosAposentadoria), nullptr, false, 'c'},
    TCaixaSimulacao{"edRendIsentos8", CAMPO(FRendIsentos.FRIRendimentosPoupanca), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos9", CAMPO(FRendIsentos.FRIRendSocioMicroempresa), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos10", CAMPO(FRendIsentos.FRITransfPatrimoniaisDoacoesHerancas), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos11", CAMPO(FRendIsentos.FRIParcelaIsentaAtividadeRural), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos12", CAMPO(FRendIsentos.FRIImpostoSobreRendaAnosAnteriores), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos13", CAMPO(FRendIsentos.FRIRendTrabalhoRecebidos), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos14", CAMPO(FRendIsentos.FRIIncorporacaoReservas), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos15", CAMPO(FRendIsentos.FRIBolsasPesquisasMedicoResidente), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos16", CAMPO(FRendIsentos.FRIBeneficiosIndiretosVoluntariosFifa), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos17", CAMPO(FRendIsentos.FRITransPatrimonialMeacaoDissolucao), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos18", CAMPO(FRendIsentos.FRIGanhosLiquidoOperacoesMercado), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos19", CAMPO(FRendIsentos.FRIGanhosLiquidoOperacoesOuro), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos20", CAMPO(FRendIsentos.FRIRecuperacaoPrejuizo), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos21", CAMPO(FRendIsentos.FRIRendimentoBrutoTransporteTrator), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos22", CAMPO(FRendIsentos.FRIRendimentoBrutoTransportePassageiro), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos23", CAMPO(FRendIsentos.FRIRestituicaoImpostoAnosAnteriores), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos24", CAMPO(FRendIsentos.FRIOutros), nullptr, true, 'c'},
    TCaixaSimulacao{"edRendIsentos25", CAMPO(FRendIsentos.FRIRendDependentes), nullptr, true, 'c'},
    // d) exclusive taxation
    TCaixaSimulacao{"edRendTributacaoExclusiva", CAMPO(FRendTributacaoExclusiva.FRendimentosTributacaoExclusiva), nullptr, false, 'd'},
    TCaixaSimulacao{"edRendTribExclusiva1", CAMPO(FRendTributacaoExclusiva.FRTEDecimoTerceiroSalario), nullptr, true, 'd'},
    TCaixaSimulacao{"edRendTribExclusiva2", CAMPO(FRendTributacaoExclusiva.FRTEGanhoCapitalBens), nullptr, false, 'd'},
    TCaixaSimulacao{"edRendTribExclusiva3", CAMPO(FRendTributacaoExclusiva.FRTEGanhoCapitalAplicacoesMoedaEstrangeira), nullptr, true, 'd'},
    TCaixaSimulacao{"edRendTribExclusiva4", CAMPO(FRendTributacaoExclusiva.FRTEGanhoCapitalEspecieMoedaEstrangeira), nullptr, true, 'd'},
    TCaixaSimulacao{"edRendTribExclusiva5", CAMPO(FRendTributacaoExclusiva.FRTEGanhoLiquidoRendaVariavel), nullptr, false, 'd'},
    TCaixaSimulacao{"edRendTribExclusiva5a", CAMPO(FRendTributacaoExclusiva.FRTEOperacoesComunsDayTrade), nullptr, true, 'd'},
    TCaixaSimulacao{"edRendTribExclusiva5b", CAMPO(FRendTributacaoExclusiva.FRTEOperacoesFundoInvestImob), nullptr, true, 'd'},
    TCaixaSimulacao{"edRendTribExclusiva6", CAMPO(FRendTributacaoExclusiva.FRTERendAplicacoesFinanceiras), nullptr, true, 'd'},
    TCaixaSimulacao{"edRendTribExclusiva7", CAMPO(FRendTributacaoExclusiva.FRTERendRecebidosAcumuladamente), nullptr, true, 'd'},
    TCaixaSimulacao{"edRendTribExclusiva8", CAMPO(FRendTributacaoExclusiva.FRTEDecimoTerceiroRecDependentes), nullptr, true, 'd'},
    TCaixaSimulacao{"edRendTribExclusiva9", CAMPO(FRendTributacaoExclusiva.FRTERendRecebidosAcumuladamenteDep), nullptr, true, 'd'},
    TCaixaSimulacao{"edRendTribExclusiva10", CAMPO(FRendTributacaoExclusiva.FRTEJurosSobreCapitalProprio), nullptr, true, 'd'},
    TCaixaSimulacao{"edRendTribExclusiva11", CAMPO(FRendTributacaoExclusiva.FRTEParticipacaoLucrosResultados), nullptr, true, 'd'},
    TCaixaSimulacao{"edRendTribExclusiva12", CAMPO(FRendTributacaoExclusiva.FRTEOutros), nullptr, true, 'd'},
    // e) suspended enforceability
    TCaixaSimulacao{"edRendTributacaoES", CAMPO(FRendTribExigSusp.FRendTribComExigibilidadeSuspensa), nullptr, false, 'e'},
    TCaixaSimulacao{"edRendTribExigSusp1", CAMPO(FRendTribExigSusp.FRTESRendimentosTitular), nullptr, true, 'e'},
    TCaixaSimulacao{"edRendTribExigSusp2", CAMPO(FRendTribExigSusp.FRTESRendimentosDependentes), nullptr, true, 'e'},
    // f) spouse
    TCaixaSimulacao{"edResultConjuge", CAMPO(FResultadoConjuge.FResultadoConjuge), nullptr, false, 'f'},
    TCaixaSimulacao{"edRConjuge1", CAMPO(FResultadoConjuge.FRCTotalRendimentos), nullptr, true, 'f'},
    TCaixaSimulacao{"edRConjuge2", CAMPO(FResultadoConjuge.FRCPagamentosDoacoes), nullptr, true, 'f'},
    TCaixaSimulacao{"edRConjuge3", CAMPO(FResultadoConjuge.FRCOutros), nullptr, true, 'f'},
    TCaixaSimulacao{"edRConjuge4", CAMPO(FResultadoConjuge.FRCSaldoCaixa), nullptr, false, 'f'},
    TCaixaSimulacao{"edRConjuge5", CAMPO(FResultadoConjuge.FRCMediaMensal), nullptr, false, 'f'},
    // g) medical reimbursements
    TCaixaSimulacao{"edReembolsoMedico", CAMPO(FReembolsosMedicos), nullptr, true, 'g'},
    // h) asset variation
    TCaixaSimulacao{"edVarPatrimonial", CAMPO(FVarPatrimonial.FVariacaoPatrimonial), nullptr, false, 'h'},
    TCaixaSimulacao{"edVarPatrimonial1", CAMPO(FVarPatrimonial.FBensAnoAnterior), nullptr, true, 'h'},
    TCaixaSimulacao{"edVarPatrimonial2", CAMPO(FVarPatrimonial.FBensAnoAtual), nullptr, false, 'h'},
    TCaixaSimulacao{"edBensDireitosAnoAtual", CAMPO(FVarPatrimonial.FBensDireitosAnoAtual), nullptr, true, 'h'},
    TCaixaSimulacao{"edVendaImovel", CAMPO(FVarPatrimonial.FVendasImoveisNoAno), nullptr, true, 'h'},
    TCaixaSimulacao{"edCompraImovel", CAMPO(FVarPatrimonial.FComprasImoveisNoAno), nullptr, true, 'h'},
    TCaixaSimulacao{"edVarPatrimonial3", CAMPO(FVarPatrimonial.FDividasAnoAnterior), nullptr, true, 'h'},
    TCaixaSimulacao{"edVarPatrimonial4", CAMPO(FVarPatrimonial.FDividasAnoAtual), nullptr, true, 'h'},
    // i) taxes paid
    TCaixaSimulacao{"edImpostosPagos", CAMPO(FImpostosPagos.FTotalImpostosPagos), nullptr, false, 'i'},
    TCaixaSimulacao{"edImpostosPagos1", CAMPO(FImpostosPagos.FImpRetFonteTitular), nullptr, false, 'i'},
    TCaixaSimulacao{"edImpostosPagos2", CAMPO(FImpostosPagos.FImpRetFontDependentes), nullptr, false, 'i'},
    TCaixaSimulacao{"edImpostosPagos3", CAMPO(FImpostosPagos.FCarneLeaoTitular), nullptr, false, 'i'},
    TCaixaSimulacao{"edImpostosPagos4", CAMPO(FImpostosPagos.FCarneLeaoDependentes), nullptr, false, 'i'},
    TCaixaSimulacao{"edImpostosPagos5", CAMPO(FImpostosPagos.FImpostoComplementar), CAMPO(FCalculoImposto.FImpostoComplementar), true, 'i'},
    TCaixaSimulacao{"edImpostosPagos6", CAMPO(FImpostosPagos.FImpostoPagoExterior), CAMPO(FCalculoImposto.FImpostoPagoExterior), true, 'i'},
    TCaixaSimulacao{"edImpostosPagos7", CAMPO(FImpostosPagos.FImpostoRetidoRRA), nullptr, false, 'i'},
    TCaixaSimulacao{"edImpostosPagos8", CAMPO(FImpostosPagos.FImpostoRetFonteLei11033), CAMPO(FCalculoImposto.FImpRetFonteLei11033), true, 'i'},
    TCaixaSimulacao{"edImpostosPagos9", CAMPO(FImpostosPagos.FIRPFDeclAnoAnterior), nullptr, true, 'i'},
    TCaixaSimulacao{"edImpGanhoCapital", CAMPO(FImpostosPagos.FImpPagoSobreGanhoCapital), nullptr, true, 'i'},
    // j) payments and donations
    TCaixaSimulacao{"edPagamentos", CAMPO(FPagamentos.FTotalPagamentos), nullptr, false, 'j'},
    TCaixaSimulacao{"edPagamentos1", CAMPO(FPagamentos.FTotalPagos), nullptr, false, 'j'},
    TCaixaSimulacao{"edPagamentos2", CAMPO(FPagamentos.FTotalDoacoes), nullptr, false, 'j'},
    TCaixaSimulacao{"edPagamentos3", CAMPO(FPagamentos.FPagosPrevidencia), nullptr, false, 'j'},
    TCaixaSimulacao{"edPagamentos4", CAMPO(FPagamentos.FLivroCaixa), nullptr, false, 'j'},
    TCaixaSimulacao{"edSalarioMinimoDomestico", CAMPO(FPagamentos.FTotalSalarioMinimoDomestico), nullptr, false, 'j'},
    // k) to m)
    TCaixaSimulacao{"edDoacoesPartidos", CAMPO(FDoacoesPartidos), nullptr, true, 'k'},
    TCaixaSimulacao{"edGanhoCapital", CAMPO(FGanhoCapital), nullptr, true, 'l'},
    TCaixaSimulacao{"edlblOutros", CAMPO(FOutrosValoresTotal), nullptr, false, 'm'},
    TCaixaSimulacao{"edOutros_PrejAtivRural", CAMPO(FOutrosValoresPrejAtivRural), nullptr, false, 'm'},
    TCaixaSimulacao{"edOutros", CAMPO(FOutrosValores), nullptr, true, 'm'},
    // The tax tab's input boxes.
    TCaixaSimulacao{"edImpostoDevido3", CAMPO(FCalculoImposto.FImpDevDeducaoIncentivo), nullptr, true, 'x'},
    TCaixaSimulacao{"edImpostoDevido7", CAMPO(FCalculoImposto.FImpostoDevidoRRA), nullptr, true, 'x'},
    TCaixaSimulacao{"edImpostoDevido71", CAMPO(FCalculoImposto.FImpostoDevidoRRA), nullptr, true, 'x'},
    TCaixaSimulacao{"edCalcImpostoPago1", CAMPO(FCalculoImposto.FImpostoRetidoFonteTit), CAMPO(FImpostosPagos.FImpRetFonteTitular), true, 'x'},
    TCaixaSimulacao{"edCalcImpostoPago2", CAMPO(FCalculoImposto.FImpostoRetidoFonteDep), CAMPO(FImpostosPagos.FImpRetFontDependentes), true, 'x'},
    TCaixaSimulacao{"edImpostoPago6", CAMPO(FCalculoImposto.FImpostoPagoExterior), CAMPO(FImpostosPagos.FImpostoPagoExterior), true, 'x'},
};
// clang-format on

#undef CAMPO

// Links a box to the panels to toggle when the user leaves it. The letters are those of the
// sections in the box table, and a toggle depends on the current state: "bc" closes b and opens c
// only if b was open and c closed.
struct TToque
{
    // Must match the box name letter for letter; a misspelt name raises no error, it just never
    // matches.
    const char* Caixa;
    const char* Paineis;   // section letters, toggled in order
};

// Each box here is the last one of its section that accepts input, so leaving it means the section
// is done: edRConjuge3 stands for f because edRConjuge4 and edRConjuge5 are computed. Most entries
// toggle their own section and the next, while f, h and m are toggled alone. Sections a and j have
// no entry since none of their boxes takes input. If a section gains a new last input box, the
// entry has to move to it.
const TToque TOQUES[] = {
    {"edAtivRural7", "bc"},        {"edRendIsentos25", "cd"},   {"edRendTribExclusiva12", "de"},
    {"edRendTribExigSusp2", "ef"}, {"edRConjuge3", "f"},        {"edReembolsoMedico", "h"},
    {"edVarPatrimonial4", "hi"},   {"edImpGanhoCapital", "ij"}, {"edGanhoCapital", "m"}};

}   // namespace

// A view of the constant table, not a copy: it stays valid while the program runs and follows the
// table order, section by section.
std::span<const TCaixaSimulacao> CaixasSimulacao()
{
    return CAIXAS;
}

// Compares the exact name, upper and lower case included, and returns nullptr when there is no
// such box, so callers must test the result. The total labels added by TextosCaixas, such as
// lblSaldoCaixa, have no entry and give nullptr too. The pointer leads into the constant table and
// must not be deleted.
const TCaixaSimulacao* CaixaSimulacao(const QString& nome)
{
    for (const TCaixaSimulacao& c : CAIXAS)
        if (nome == QLatin1String(c.Nome))
            return &c;
    return nullptr;
}

// Rounds half up to two decimals for display only and trims the padding around the number. The
// Valor keeps its full precision, but a text shown this way and then stored through GravarCaixa
// brings back the rounded figure.
QString TextoMoeda(const Valor& v)
{
    return FormatoN(v, 15, 2, Arredonda::MeioParaCima).trimmed();
}

// Only reads the simulation; the parameter is not const because the accessors return a writable
// reference, the same one GravarCaixa assigns to.
QString TextoCaixa(const TCaixaSimulacao& caixa, TSimulacaoAnaliseCaixa& s)
{
    // Unless the office option is "S", the three boxes of section e, its total included, show a
    // default Valor. Only the text changes: the amounts stay in the simulation and show again once
    // the option is "S". GravarCaixa does not look at this option.
    if (caixa.Secao == 'e' && s.FParametrosCaixa.FRendTribPJExigSusp != u"S")
        return TextoMoeda(Valor());
    const Valor v = caixa.Campo(s);
    // Section l holds a single box, edGanhoCapital, which is shown in the general number form
    // instead of the money form with two decimals. The test is on the section letter, so another
    // box placed under l would be shown the same way.
    if (caixa.Secao == 'l')
        return TextoGeral(v);
    return TextoMoeda(v);
}

// Gives one text for each box name, so the caller can refresh the whole editor in one pass. The
// map is ordered by name, not by table position, and a name used twice in the table would keep
// only its last text. Two names may share a field: edImpostoDevido7 and edImpostoDevido71 both
// read FImpostoDevidoRRA, so a value typed in one appears in the other on the next refresh.
QMap<QString, QString> TextosCaixas(TSimulacaoAnaliseCaixa& s)
{
    QMap<QString, QString> textos;
    for (const TCaixaSimulacao& c : CAIXAS)
        textos.insert(QLatin1String(c.Nome), TextoCaixa(c, s));
    // The four labels are added by hand because they are results without a table entry, so
    // GravarCaixa cannot reach them. They show the figures of the last calculation, not the effect
    // of a box just written.
    textos.insert(QStringLiteral("lblTotalRendimentos"),
                  TextoMoeda(s.FResultadoSimulacao.FTotalRendimentos));
    textos.insert(QStringLiteral("lblTotalPagamentos"),
                  TextoMoeda(s.FResultadoSimulacao.FTotalPagamentosDoacoes));
    textos.insert(QStringLiteral("lblSaldoCaixa"), TextoMoeda(s.FSaldoCaixa));
    textos.insert(QStringLiteral("lblMediaMensal"), TextoMoeda(s.FMediaSaldoCaixa));
    return textos;
}

// Returns false, leaving the simulation untouched, for a box that only shows a computed value.
// True means that the value was stored, even if it equals the one already there, so it does not
// tell whether anything changed.
bool GravarCaixa(const TCaixaSimulacao& caixa, TSimulacaoAnaliseCaixa& s, const QString& texto)
{
    if (!caixa.Entrada)
        return false;
    // Converted once, so that both fields below receive the same value.
    const Valor v = ConverteStringValor(texto);
    caixa.Campo(s) = v;
    // Some amounts are held twice, in FImpostosPagos and in FCalculoImposto, and both copies must
    // agree. Typing 150,00 in edImpostosPagos6 sets FImpostoPagoExterior in both sections, and
    // edImpostoPago6 on the tax tab does the same from the other side. For edCalcImpostoPago1 the
    // second field is the one shown by edImpostosPagos1, which takes no input itself. A new box
    // for a doubled amount needs its second accessor, or the two copies drift apart.
    if (caixa.Segundo)
        caixa.Segundo(s) = v;
    return true;
}

// Looks the box up by exact name and stops at the first match, so a second entry for the same box
// would never be used.
QStringList PaineisAoSair(const QString& caixa)
{
    for (const TToque& t : TOQUES)
        if (caixa == QLatin1String(t.Caixa)) {
            // Splits the letters into one string each and keeps their order, as the panels are
            // toggled in that order: "hi" gives "h", then "i".
            QStringList paineis;
            for (const char* p = t.Paineis; *p; ++p)
                paineis << QString(QLatin1Char(*p));
            return paineis;
        }
    // Most boxes have no entry, and an empty list tells the caller to leave the panels as they
    // are.
    return {};
}

}   // namespace simulacao
