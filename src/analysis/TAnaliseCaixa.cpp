// The cash balance of one taxpayer for one base year: the calculation.

#include "TAnaliseCaixa.h"

#include <common/Conversoes.h>
#include <common/DescricoesCodigo.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <data/TConsultaPreparada.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>
#include <data/legado/TContribuinteXML.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/cadastro/TDadosConjuge.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/fundos/TFundoInvestimento.h>
#include <declaration/fundos/TFundoInvestimentoDependente.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TDoacoesEleitorais.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDividas.h>
#include <declaration/rendavariavel/TRendaVariavel.h>
#include <declaration/rendavariavel/TRendaVariavelDependentes.h>
#include <declaration/rendimentos/TImpostoPago.h>
#include <declaration/rendimentos/TRendAcm.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/rendimentos/TRendPF.h>
#include <declaration/rendimentos/TRendPFDependentes.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendPJES.h>
#include <declaration/rendimentos/TRendTribExclusiva.h>
#include <declaration/resumo/TResumo.h>

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString ORIGEM = QStringLiteral("uTAnaliseCaixa");

Valor V(const QString& texto)
{
    return ConverteString(texto);
}

// x in whole cents, the fraction of a cent dropped.
Valor T(const Valor& x)
{
    // CalcularAnalise truncates its balance terms before it adds them, so 10.129 plus 5.129 gives
    // 10.12 + 5.12 = 15.24, while the plain sum, 15.258, would truncate to 15.25. Moving the
    // truncation to the final sum would change balances by cents.
    return x.Truncado(2);
}

bool EhS(const QString& s)
{
    return s == QStringLiteral("S");
}

// A number written with a decimal comma and no thousands separator ("1234,5", "-150"); 0 when
// the text is anything else.
Valor NumeroSimples(const QString& texto)
{
    // A point is refused before parsing, so a thousands separator can't be misread: "1.234,50"
    // counts as 0, while "1234,50" counts as 1234.50.
    if (texto.contains(u'.'))
        return Valor();
    return Valor::DeTextoBR(texto).value_or(Valor());
}

// Payment codes whose non-deductible part the health plan gave back.
bool CodigoReembolso(const QString& codigo)
{
    // The list is built once, on the first call. Codes are compared as whole text, so "9" does not
    // match "09"; the caller trims the code first.
    static const QStringList codigos = {
        QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
        QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"),
        QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("20"),
        QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("26")};
    return codigos.contains(codigo);
}

// The spouse's CPF as the 11 digits a path may be built of; empty for anything else.
QString CpfConjugeValido(QString cpf)
{
    // Punctuation goes first and the length is checked after it, so "111.222.333-44" passes as
    // "11122233344", and a CPF that is one digit short comes back empty.
    cpf.remove(u'.');
    cpf.remove(u'-');
    cpf.remove(u'/');
    cpf = cpf.trimmed();
    if (cpf.size() != 11)
        return {};
    // The explicit range admits ASCII digits alone. QChar::isDigit would also accept digits of
    // other scripts, which must not get into a file path.
    for (const QChar c : cpf)
        if (c < u'0' || c > u'9')
            return {};
    return cpf;
}

Valor NaoNegativo(const Valor& v)
{
    return v > Valor() ? v : Valor();
}

// The first exercise whose office amounts the registry database keeps (earlier ones: the legacy
// store).
constexpr int ANO_REGISTRO = 2017;

}   // namespace

// A failure to read the options can't be returned from a constructor. AtualizarParametros keeps it
// in FParametrosLidos, and CalcularAteBlocos returns that error when a calculation is asked for.
TAnaliseCaixa::TAnaliseCaixa(const TExercicio& exercicio)
    : FAno(exercicio.Exercicio()), FContribuinte(exercicio), FExercicio(exercicio)
{
    (void)AtualizarParametros();
}

Resultado<TParametrosCaixa> TAnaliseCaixa::LerParametros(const TExercicio& exercicio)
{
    using R = Resultado<TParametrosCaixa>;
    // Only the options are read; the whole row (made or imported when missing) only the first
    // time.
    TParametros parametros(exercicio);
    // The result has three outcomes: an error, which ends the reading; false, which leads to the
    // full load below; and true, when the options are already in parametros.
    const Resultado<bool> opcoes = parametros.LerParametrosCaixa();
    if (!opcoes)
        return R::Falha(opcoes.Erro());
    if (!opcoes.Valor()) {
        const ResultadoSimples carregado =
            parametros.Carregar(exercicio.Pasta() + QStringLiteral("/Dados/Geral.xml"));
        if (!carregado)
            return R::Falha(carregado.Erro());
    }
    return parametros.FParametrosCaixa;
}

// A failed reading is returned to the caller in both cases, but it blocks later calculations only
// if no options were ever in force. After one good reading, the engine goes on calculating with
// the options it has.
ResultadoSimples TAnaliseCaixa::AtualizarParametros()
{
    const Resultado<TParametrosCaixa> lidos = LerParametros(FExercicio);
    if (!lidos) {
        // Options read before stay in force; an engine that never had any cannot calculate.
        if (!FParametrosLeituraFeita)
            FParametrosLidos = ResultadoSimples::Falha(lidos.Erro());
        return ResultadoSimples::Falha(lidos.Erro());
    }
    DefinirParametros(lidos.Valor());
    return {};
}

// Setting options clears a reading error kept earlier, so an engine that refused to calculate can
// do so again. Results already calculated are not redone here.
void TAnaliseCaixa::DefinirParametros(const TParametrosCaixa& parametros)
{
    FParametrosCaixa = parametros;
    FParametrosLidos = {};
    FParametrosLeituraFeita = true;
}

// Takes the options as given and reads none. CalcularResultadoConjuge builds the spouse's engine
// this way, so both spouses are calculated under the same options.
TAnaliseCaixa::TAnaliseCaixa(const TExercicio& exercicio, const TParametrosCaixa& parametros)
    : FAno(exercicio.Exercicio()), FParametrosCaixa(parametros), FContribuinte(exercicio),
      FExercicio(exercicio), FParametrosLeituraFeita(true)
{}

// Defined here because destroying the unique_ptr members needs the complete types they own, such
// as TDeclaracao and TContribuinteXML, which this file includes.
TAnaliseCaixa::~TAnaliseCaixa() = default;

// The engine's own declaration is made on first need and lives as long as the engine. Since the
// method is const, creating it changes a member that callers see as unchanged.
TDeclaracao& TAnaliseCaixa::DeclaracaoPropria() const
{
    if (!FDeclaracaoPropria)
        FDeclaracaoPropria = std::make_unique<TDeclaracao>();
    return *FDeclaracaoPropria;
}

// FDeclaracao is a plain pointer that this class does not own, except when it points to the
// engine's own declaration. A declaration passed to SetDeclaracao must therefore outlive its use
// here. With none set, the engine falls back to its own one instead of a null pointer.
const TDeclaracao& TAnaliseCaixa::Declaracao() const
{
    if (!FDeclaracao)
        FDeclaracao = &DeclaracaoPropria();
    return *FDeclaracao;
}

ResultadoSimples TAnaliseCaixa::SetDeclaracao(const TDeclaracao* declaracao)
{
    // The pointer has to be set before the lines below, because the file path and FCPF are both
    // built from Declaracao(). A null argument selects the engine's own declaration.
    FDeclaracao = declaracao ? declaracao : &DeclaracaoPropria();
    FArquivo = FExercicio.Pasta() + QStringLiteral("/Dados/A") + Declaracao().CpfSemPontuacao()
               + QStringLiteral("-0000000000.xml");
    FCPF = Declaracao().CpfSemPontuacao();
    return Ler(QString());
}

// Clears the result blocks so that a second calculation on the same engine does not start from the
// first one's values. The office's extra receipts and payments, the party donations and the
// capital loss are not cleared here; the calculations assign those themselves.
void TAnaliseCaixa::ZerarValores()
{
    FRendTributavel.ZerarValores();
    FRendIsentos.ZerarValores();
    FRendTributacaoExclusiva.ZerarValores();
    FRendTribExigSusp.ZerarValores();
    FResultadoConjuge.ZerarValores();
    // CalcularAtividadeRural assigns FPrejuizoACompensar only when the rural result is negative,
    // so it depends on this reset to lose the loss of an earlier calculation.
    FResAtivRural.ZerarValores();
    FVarPatrimonial.ZerarValores();
    FImpostosPagos.ZerarValores();
    FPagamentos.ZerarValores();
    FReembolsosMedicos = Valor();
    FSaldoCaixa = Valor();
    FMediaSaldoCaixa = Valor();
    FPermiteDigitacaoPerdas = false;
}

// The declaration's CPF wins. When it is blank, the CPF of the registry record loaded before this
// calculation is used, so this must run before PesquisarCpf replaces that record.
QString TAnaliseCaixa::CpfDeTrabalho() const
{
    const QString cpf = Declaracao().CpfSemPontuacao().trimmed();
    return cpf.isEmpty() ? FContribuinte.FCpf : cpf;
}

// The base year is the year before the exercise: "2019" gives "2018". An exercise that is not a
// number reads as 0 and gives "0", not "-1".
QString TAnaliseCaixa::AnoBaseTexto() const
{
    const int ano = AnoNumero();
    return QString::number(ano > 0 ? ano - 1 : 0);
}

void TAnaliseCaixa::AbrirRegistroLegado(const QString& cpf)
{
    // Drops the store of the previous calculation first, so that a null FContribuinteXML
    // afterwards means there is no legacy amount to use. Callers test for that null.
    FContribuinteXML.reset();
    // Only years before 2017 keep their office amounts in the legacy store; the store is
    // opened only when its file exists, since opening a missing one would create it.
    if (AnoNumero() >= ANO_REGISTRO)
        return;
    const QString arquivo = DIR_Exercicio(FAno) + QStringLiteral("/Dados/Contribuinte.xml");
    if (!QFileInfo::exists(arquivo))
        return;
    FContribuinteXML = std::make_unique<TContribuinteXML>(arquivo, FExercicio.AnoTrabalho());
    // Places the store on the taxpayer. Outros() and PerdasCapital() are read later in the
    // calculation and rely on this search having run.
    FContribuinteXML->PesquisarCpf(cpf);
}

Resultado<TAnaliseCaixa::TTotaisOutros>
TAnaliseCaixa::LerTotaisOutros(const QString& contribuinteId) const
{
    using R = Resultado<TTotaisOutros>;
    // Without a taxpayer id there are no rows to look for, so the totals are zero and the database
    // is not opened. This is a success, not an error.
    if (contribuinteId.isEmpty())
        return TTotaisOutros();
    auto db = FExercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!db)
        return R::Falha(db.Erro());
    TConsultaPreparada c(db.Valor(), QStringLiteral("SELECT TipoOutros, Valor FROM Outros "
                                                    "WHERE ContribuinteId = ? AND AnoBase = ?"));
    const ResultadoSimples r = c.Executar({contribuinteId.toLongLong(), AnoBaseTexto()});
    if (!r)
        return R::Falha(r.Erro());
    QSqlQuery& q = c.Consulta();
    TTotaisOutros t;
    while (q.next()) {
        // An amount that can't be read fails the whole reading instead of being skipped, since a
        // total missing one row would look like a valid one.
        const Resultado<Valor> v = LerValor(q.value(1));
        if (!v)
            return R::Falha(v.Erro());
        // Rows add up by type: receipts of 100 and 50 and a payment of 30 give Recebimentos 150
        // and Pagamentos 30. A row of another type adds to neither.
        const int tipo = q.value(0).toInt();
        if (tipo == TOutros::TIPO_RECEBIMENTO)
            t.Recebimentos += v.Valor();
        else if (tipo == TOutros::TIPO_PAGAMENTO)
            t.Pagamentos += v.Valor();
    }
    return t;
}

// One signed amount stands for either side: "250,00" sets the receipts to 250 and "-80" sets the
// payments to 80. It replaces the total read from the Outros table instead of adding to it, and
// leaves the other side alone. Zero or unreadable text changes nothing.
void TAnaliseCaixa::AplicarValorRegistro(const QString& texto)
{
    const Valor v = NumeroSimples(texto);
    if (v > Valor())
        FOutrosRendimentos = v;
    else if (v < Valor())
        FOutrosPagamentos = v.Abs();
}

// What tells the two calculations apart before the blocks.
struct TAnaliseCaixa::TRegraAno
{
    // An empty CPF in the declaration takes the registry record's.
    bool CpfDoRegistro;
    // Whether the registry record's office amount counts in year `ano` (`atual`: the current
    // exercise); years before 2017 take the legacy store's.
    bool (*ValorDoRegistro)(int ano, bool atual);
};

int TAnaliseCaixa::AnoNumero() const
{
    return FAno.toInt();
}

// Compares the year under calculation with that of the engine's exercise. They can differ: the
// spouse's engine takes its FAno from the declaration.
bool TAnaliseCaixa::EhAnoAtual() const
{
    return AnoNumero() == FExercicio.Ano();
}

// The part both calculations share, with their differences passed in as regra. It returns the
// totals of the Outros table, besides storing them, because step 5 may overwrite the stored ones
// and the callers need the table's figures again for the balance.
Resultado<TAnaliseCaixa::TTotaisOutros> TAnaliseCaixa::CalcularAteBlocos(const TRegraAno& regra)
{
    using R = Resultado<TTotaisOutros>;
    if (!FParametrosLidos)
        return R::Falha(FParametrosLidos.Erro());
    // 1. Working CPF and year.
    const QString cpf =
        regra.CpfDoRegistro ? CpfDeTrabalho() : Declaracao().CpfSemPontuacao().trimmed();
    // A quoted year such as "'2018'" would convert to 0 and be handled as a year before 2017, so
    // the quotes go before the number is taken.
    FAno.remove(u'\'');
    const int ano = AnoNumero();
    const bool anoAtual = EhAnoAtual();
    // 2. Legacy store of an older year.
    AbrirRegistroLegado(cpf);
    // 3. and 4. The registry record of the working CPF, read afresh by every calculation (an
    //    older year uses it only to find the taxpayer), then the extra receipts and payments
    //    of the base year, one reading for the whole calculation. Older years start their
    //    extra values and losses at zero.
    ZerarValores();
    const auto id = FContribuinte.PesquisarCpf(cpf);
    if (!id)
        return R::Falha(id.Erro());
    const auto outros = LerTotaisOutros(id.Valor());
    if (!outros)
        return outros;
    FOutrosPagamentos = outros.Valor().Pagamentos;
    FOutrosRendimentos = outros.Valor().Recebimentos;
    if (!anoAtual) {
        FOutrosValores = Valor();
        FOutrosValoresPrejAtivRural = Valor();
        FOutrosValoresTotal = Valor();
        FGanhoCapital = Valor();
    }
    // 5. The office's single amount kept with the taxpayer.
    if (ano < ANO_REGISTRO) {
        if (FContribuinteXML)
            AplicarValorRegistro(FContribuinteXML->Outros());
    } else if (regra.ValorDoRegistro(ano, anoAtual)) {
        AplicarValorRegistro(FContribuinte.FOutros);
    }
    // 6. Blocks.
    const ResultadoSimples blocos = CalcularBlocos();
    if (!blocos)
        return R::Falha(blocos.Erro());
    return outros;
}

// Calculates the full analysis and, when Grava is true and the exercise is the current one, saves
// it. The steps depend on order: the blocks come first, then losses and donations, then the totals
// built from them, and last the balance. A failure returns early and leaves the results partly
// filled.
ResultadoSimples TAnaliseCaixa::CalcularAnalise(bool Grava)
{
    // The registry record's amount counts for the current exercise from 2019 on (not for 2017
    // and 2018).
    const TRegraAno regra{true, [](int ano, bool atual) { return ano >= 2019 && atual; }};
    const Resultado<TTotaisOutros> outros = CalcularAteBlocos(regra);
    if (!outros)
        return ResultadoSimples::Falha(outros.Erro());
    // 7.
    CalcularTotalRendimentos();
    // 8.
    FOutrosPagamentos = outros.Valor().Pagamentos;
    FOutrosRendimentos = outros.Valor().Recebimentos;
    // 9.
    FDoacoesPartidos = V(Declaracao().DoacoesEleitorais().FTotalDoacoes);
    // 11. Losses of variable income.
    const QString perdas = FParametrosCaixa.FRendaVariavelPrejuizo;
    // With "N" the loss is zero and the user may type one; with "S" it comes from December of the
    // declaration and typing is closed.
    if (perdas == QStringLiteral("N")) {
        FGanhoCapital = Valor();
        FPermiteDigitacaoPerdas = true;
    } else if (EhS(perdas)) {
        FGanhoCapital = PerdasDezembro();
        FPermiteDigitacaoPerdas = false;
    }
    FRendTributacaoExclusiva.FRTEGanhoLiquidoRendaVariavel = GanhoLiquidoRendaVariavel();
    // 12. The rural loss of this calculation only (never one read from the stored row).
    FOutrosValoresPrejAtivRural = Valor();
    // Must come before CalcularPagamentosDoacoes, whose sum includes this loss. FecharSaldo works
    // it out again for the balance.
    AplicarPrejuizoRural();
    // 13.
    CalcularPagamentosDoacoes();
    // Reads the FPagamentosDoacoes that the line above has just stored, so the two calls can't be
    // swapped.
    CalcularGeralDeducoes();
    // 14. Balance in whole cents, each term truncated on its own.
    FSaldoCaixa = T(FRendTributavel.FRendimentoTributavel) + T(FRendIsentos.FRendimentoIsentos)
                  + T(FRendTributacaoExclusiva.FRendimentosTributacaoExclusiva)
                  + T(FResultadoConjuge.FResultadoConjuge) + T(FReembolsosMedicos)
                  - T(FVarPatrimonial.FVariacaoPatrimonial) - T(FImpostosPagos.FTotalImpostosPagos)
                  - T(FPagamentos.FTotalPagamentos) - T(FDoacoesPartidos) - T(FGanhoCapital);
    // 15. to 17.
    FecharSaldo();
    // 18.
    if (EhAnoAtual()) {
        // The record in memory gets the new sign of the balance even when nothing is saved; Grava
        // decides only whether GravarAnoAtual runs.
        FContribuinte.FSaldoNegativo = FSaldoNegativo;
        if (Grava) {
            ResultadoSimples r = GravarAnoAtual();
            if (!r)
                return r;
        }
    }
    return {};
}

// Turns the base balance into the final one, for both calculations. It adds onto FSaldoCaixa, so
// it must run once after that field is assigned; a second call would add the same terms again. A
// base of 1000 with a rural result of 200, receipts of 100, payments of 50 and no rural loss
// closes at 1250.
void TAnaliseCaixa::FecharSaldo()
{
    if (EhS(FParametrosCaixa.FRendTribPJExigSusp))
        FSaldoCaixa += FRendTribExigSusp.FRendTribComExigibilidadeSuspensa;
    FSaldoCaixa += FResAtivRural.FResultadoAtividadeRural;
    // AplicarPrejuizoRural leaves its field untouched when there is no loss to apply, so the field
    // must be zeroed first or an older loss would be subtracted.
    FOutrosValores = Valor();
    FOutrosValoresPrejAtivRural = Valor();
    FOutrosValoresTotal = Valor();
    AplicarPrejuizoRural();
    FOutrosValoresTotal = FOutrosValoresPrejAtivRural;
    FSaldoCaixa =
        FSaldoCaixa + FOutrosRendimentos - FOutrosPagamentos - FOutrosValoresPrejAtivRural;
    // The average spreads the balance over twelve months: 1200 gives 100. If the division yields
    // no value, the average is zero.
    FMediaSaldoCaixa = FSaldoCaixa.Dividido(12, Arredonda::MeioParaCima).value_or(Valor());
    // A balance of exactly zero counts as not negative and gives "N".
    FSaldoNegativo = FSaldoCaixa < Valor() ? QStringLiteral("S") : QStringLiteral("N");
}

// The simulation's variant of the analysis. It shares the blocks and FecharSaldo with
// CalcularAnalise, but chooses the losses from two options instead of one, adds the balance terms
// without truncating them, and does not call GravarAnoAtual.
ResultadoSimples TAnaliseCaixa::CalcularAnaliseSimulacao()
{
    // The working CPF is always the declaration's; the registry record's amount counts in 2017
    // only.
    const TRegraAno regra{false, [](int ano, bool) { return ano == ANO_REGISTRO; }};
    const Resultado<TTotaisOutros> outros = CalcularAteBlocos(regra);
    if (!outros)
        return ResultadoSimples::Falha(outros.Erro());
    // Losses: the registry's (or the legacy store's) amount, or December's.
    Valor perdaRegistrada;
    if (AnoNumero() >= ANO_REGISTRO)
        perdaRegistrada = V(FContribuinte.FPerdasCapital);
    else if (FContribuinteXML)
        perdaRegistrada = V(FContribuinteXML->PerdasCapital());
    const Valor comunsDezembro =
        V(Declaracao().RendaVariavel().Dezembro().OperacoesComuns().FPrejuizoCompensar);
    const QString p1 = FParametrosCaixa.FRendaVariavelPrejuizo;
    const QString p2 = FParametrosCaixa.FRendaVariavelPrejuizoCompensar;
    // With no common-operations loss to carry from December, that amount is used as it is and
    // typing is closed, whatever the two options say.
    if (comunsDezembro <= Valor()) {
        FGanhoCapital = comunsDezembro;
        FPermiteDigitacaoPerdas = false;
    } else if (p2 == QStringLiteral("N") && (p1 == QStringLiteral("N") || EhS(p1))) {
        FRendTributacaoExclusiva.FRTEGanhoLiquidoRendaVariavel = GanhoLiquidoRendaVariavel();
        FGanhoCapital = perdaRegistrada;
        FPermiteDigitacaoPerdas = true;
    } else if (EhS(p1) && EhS(p2)) {
        FRendTributacaoExclusiva.FRTEGanhoLiquidoRendaVariavel = GanhoLiquidoRendaVariavel();
        FGanhoCapital = PerdasDezembro();
        FPermiteDigitacaoPerdas = false;
    }
    // Updates the record in memory with the loss actually used. The kept amount was copied to
    // perdaRegistrada beforehand, so overwriting the field here does not affect the choice above.
    FContribuinte.FPerdasCapital = FGanhoCapital.EmTextoBR(2, Arredonda::MeioParaCima, false);
    CalcularPagamentosDoacoes();
    CalcularTotalRendimentos();
    CalcularGeralDeducoes();
    FOutrosPagamentos = outros.Valor().Pagamentos;
    FOutrosRendimentos = outros.Valor().Recebimentos;
    FDoacoesPartidos = V(Declaracao().DoacoesEleitorais().FTotalDoacoes);
    FSaldoCaixa = FRendTributavel.FRendimentoTributavel
                  + FRendTributacaoExclusiva.FRTEGanhoLiquidoRendaVariavel
                  + FRendIsentos.FRendimentoIsentos
                  + FRendTributacaoExclusiva.FRendimentosTributacaoExclusiva
                  + FResultadoConjuge.FResultadoConjuge + FReembolsosMedicos
                  - FVarPatrimonial.FVariacaoPatrimonial - FImpostosPagos.FTotalImpostosPagos
                  - FPagamentos.FTotalPagamentos - FDoacoesPartidos - FGanhoCapital;
    FecharSaldo();
    if (EhAnoAtual())
        FContribuinte.FSaldoNegativo = FSaldoNegativo;
    return {};
}

// Fills the result blocks from the declaration. The spouse's block is the one that can fail, since
// it reads the registry and runs a whole second analysis; on failure the blocks after it are not
// calculated.
ResultadoSimples TAnaliseCaixa::CalcularBlocos()
{
    CalcularRendimentoTributavel();
    CalcularRendimentoIsentos();
    CalcularRendimentoTribExclusiva();
    CalcularRendimentoTribExigSusp();
    ResultadoSimples conjuge = CalcularResultadoConjuge();
    if (!conjuge)
        return conjuge;
    CalcularReembolsosMedicos();
    CalcularAtividadeRural();
    CalcularVariacaoPatrimonial();
    CalcularImpostosPagos();
    CalcularPagamentos();
    return {};
}

void TAnaliseCaixa::CalcularRendimentoTributavel()
{
    FRendTributavel.LerDeclaracao(Declaracao());
    FRendTributavel.Calcular();
}

void TAnaliseCaixa::CalcularRendimentoIsentos()
{
    FRendIsentos.LerDeclaracao(Declaracao().RendIsentos());
    FRendIsentos.Calcular();
}

// Common and fund gains are floored at zero separately, so a loss in one group does not reduce the
// other's gain. Common gains of 300 and -100 with a fund result of -50 give 200 + 0 = 200, not
// 150.
Valor TAnaliseCaixa::GanhoLiquidoRendaVariavel() const
{
    const TDeclaracao& d = Declaracao();
    const Valor comuns = V(d.RendaVariavel().GanhoLiqOpComumDayTradeDezembro())
                         + V(d.RendaVariavelDependentes().FGanhoLiqOpComumDayTrade);
    const Valor fundos = V(d.FundoInvestimento().FGanhoLiqOpFndInvImob)
                         + V(d.FundoInvestimentoDependente().FGanhoLiqOpFndInvImob);
    return NaoNegativo(comuns) + NaoNegativo(fundos);
}

// Adds three December losses: common operations, day trade and investment funds. They are summed
// as declared, without the zero floor that the gains get.
Valor TAnaliseCaixa::PerdasDezembro() const
{
    const TDeclaracao& d = Declaracao();
    const auto& dez = d.RendaVariavel().Dezembro();
    return V(dez.OperacoesComuns().FPrejuizoCompensar)
           + V(dez.OperacoesDayTrade().FPrejuizoCompensar)
           + V(d.FundoInvestimento().Mes(12).FResultNegativoAnterior);
}

void TAnaliseCaixa::CalcularRendimentoTribExclusiva()
{
    const TDeclaracao& d = Declaracao();
    const ::TRendTribExclusiva& r = d.RendTribExclusiva();
    auto& b = FRendTributacaoExclusiva;
    b.FRTEDecimoTerceiroSalario = Valor();
    b.FRTEGanhoCapitalParticipacao = Valor();
    b.FRTEDecimoTerceiroSalario =
        V(d.RendimentosPJ().ColecaoRendPJTitular().FTotaisDecimoTerceiro);
    b.FRTEGanhoCapitalBens = V(r.FGanhosCapital);
    b.FRTEGanhoCapitalAplicacoesMoedaEstrangeira = V(r.FGanhosCapitalEstrangeira);
    b.FRTEGanhoCapitalEspecieMoedaEstrangeira = V(r.FGanhosCapitalEmEspecie);
    b.FRTEGanhoLiquidoRendaVariavel = GanhoLiquidoRendaVariavel();
    b.FRTEGanhosRendaVariavel = V(r.FGanhosRendaVariavel);
    b.FRTERendAplicacoesFinanceiras = V(r.FRendAplicacoes);
    b.FRTERendRecebidosAcumuladamente = V(r.FRraTitular);
    b.FRTEDecimoTerceiroRecDependentes = V(r.FDecimoTerceiroDependentes);
    b.FRTERendRecebidosAcumuladamenteDep = V(r.FRraDependentes);
    b.FRTEJurosSobreCapitalProprio = V(r.FJurosCapitalProprio);
    b.FRTEParticipacaoLucrosResultados = V(r.FParticipacaoLucrosResultados);
    b.FRTEOutros = V(r.FOutros);
    b.FRTElei14754 = V(r.FLei14754);
    b.Calcular();
}

void TAnaliseCaixa::CalcularRendimentoTribExigSusp()
{
    // The option is handed to the block here, and FecharSaldo tests it again before adding the
    // block's amount to the balance. A change to its meaning has to cover both places.
    FRendTribExigSusp.LerDeclaracao(Declaracao(), EhS(FParametrosCaixa.FRendTribPJExigSusp));
    FRendTribExigSusp.Calcular();
}

// Analyses the spouse's declaration with a second engine and copies its figures into
// FResultadoConjuge. Returning early with success means that no spouse counts, and the block keeps
// the zeros of ZerarValores.
ResultadoSimples TAnaliseCaixa::CalcularResultadoConjuge()
{
    FConjugeConsiderado = false;
    const TDeclaracao& d = Declaracao();
    // The record of the declaration's holder; already loaded when this calculation read it.
    const QString cpfTitular = ExtrairNumeros(d.Identificador().Fcpf);
    // The record is read again unless it already belongs to the holder, because FConsideraConjuge
    // below must be the holder's own choice.
    if (cpfTitular.isEmpty() || FContribuinte.FCpf != cpfTitular) {
        const auto id = FContribuinte.PesquisarCpf(cpfTitular);
        if (!id)
            return ResultadoSimples::Falha(id.Erro());
    }
    // A spouse's declaration analysed from inside another analysis stops here.
    if (d.EhConjuge() != QStringLiteral("N"))
        return {};
    QString exercicio = d.Identificador().Fexercicio;
    exercicio.remove(u'\'');
    QString cpfConjuge;
    bool considera = false;
    // Before 2016 the spouse's CPF comes from the spouse's own section and always counts. From
    // 2016 on it comes from the taxpayer's section, and the registry option decides; a blank
    // option counts as yes.
    if (exercicio.toInt() < 2016) {
        cpfConjuge = d.DadosConjuge().FCpfConjuge;
        considera = true;
    } else {
        cpfConjuge = d.DadosContribuinte().FCPFConjuge;
        const QString opcao = FContribuinte.FConsideraConjuge.trimmed();
        considera = EhS(opcao) || opcao.isEmpty();
    }
    const QString cpf = CpfConjugeValido(cpfConjuge);
    if (cpf.isEmpty() || !considera)
        return {};
    TDeclaracao declaracaoConjuge(QStringLiteral("S"));
    const QString caminho =
        BuscaDiretorioXML(FExercicio.AnoTrabalho(), exercicio, cpf, true, FRetratoIrpf.get());
    const bool carregou =
        QFileInfo(caminho).isFile() && declaracaoConjuge.CarregarXml(caminho) == 0;
    // A missing or unreadable file does not fail the analysis. The declaration is cleared, so that
    // nothing from a partial load remains, and is analysed empty; FConjugeConsiderado then stays
    // false.
    if (!carregou)
        declaracaoConjuge.LimparDados();
    TAnaliseCaixa conjuge(FExercicio, FParametrosCaixa);
    // The spouse's engine works on the year of the holder's declaration, which may not be the
    // current exercise. It is set before SetDeclaracao and the calculation, which reads the year
    // from FAno.
    conjuge.FAno = exercicio;
    ResultadoSimples r = conjuge.SetDeclaracao(&declaracaoConjuge);
    if (!r)
        return r;
    // With false, the spouse's analysis is calculated without being saved, since it only serves
    // the holder's.
    r = conjuge.CalcularAnalise(false);
    if (!r)
        return r;
    auto& b = FResultadoConjuge;
    const Valor origens = conjuge.FRendTributavel.FRendimentoTributavel
                          + conjuge.FRendIsentos.FRendimentoIsentos
                          + conjuge.FRendTributacaoExclusiva.FRendimentosTributacaoExclusiva
                          + conjuge.FRendTribExigSusp.FRendTribComExigibilidadeSuspensa
                          + conjuge.FReembolsosMedicos + conjuge.FOutrosRendimentos;
    b.FRCBaseCalculo = origens;
    if (conjuge.FOutrosValoresTotal > Valor())
        b.FRCBaseCalculo += conjuge.FOutrosValoresTotal;
    b.FRCTotalImpostoPago = conjuge.FDoacoesPartidos + conjuge.FVarPatrimonial.FVariacaoPatrimonial
                            + conjuge.FImpostosPagos.FTotalImpostosPagos
                            + conjuge.FPagamentos.FTotalPagamentos + conjuge.FGanhoCapital;
    if (conjuge.FOutrosValoresTotal < Valor())
        b.FRCTotalImpostoPago += conjuge.FOutrosValoresTotal;
    // The names of these three fields do not tell what they hold here: they receive the spouse's
    // other values, the closed balance and its monthly average. Code that reads the block must go
    // by these assignments.
    b.FRCRendIsentos = conjuge.FOutrosValoresTotal;
    b.FRCRendTribExclusiva = conjuge.FSaldoCaixa;
    b.FRCRendPJExigSusp = conjuge.FMediaSaldoCaixa;
    b.FRCCarneImpostoComp = Valor();
    // Keeps the CPF as the declaration writes it, punctuation included, not the cleaned digits
    // used for the path.
    b.FCpf = cpfConjuge;
    b.FNome = conjuge.FContribuinte.FNome;
    b.FAtividadeRural = conjuge.FResAtivRural.FResultadoAtividadeRural;
    b.FVariacaoPatrimonial = conjuge.FVarPatrimonial.FVariacaoPatrimonial;
    b.FRCTotalPagamenosDoacoes = conjuge.FDoacoesPartidos
                                 + conjuge.FImpostosPagos.FTotalImpostosPagos
                                 + conjuge.FPagamentos.FTotalPagamentos + conjuge.FGanhoCapital;
    b.Calcular();
    FConjugeConsiderado = carregou;
    return {};
}

// Works from the declaration it is given and touches no result field. A payment with code "10" and
// a non-deductible part of 150 adds 150; one with a code outside the list adds nothing.
Valor TAnaliseCaixa::ReembolsosMedicos(const TDeclaracao& d)
{
    const ::TPagamentos& p = d.Pagamentos();
    Valor soma;
    for (int i = 0; i < p.Count(); ++i)
        if (CodigoReembolso(p.Items(i).FCodigo.trimmed()))
            soma += V(p.Items(i).FParcelaNaoDedutivel);
    return soma;
}

void TAnaliseCaixa::CalcularReembolsosMedicos()
{
    FReembolsosMedicos = ReembolsosMedicos(Declaracao());
}

void TAnaliseCaixa::CalcularAtividadeRural()
{
    const TAtividadeRural& ar = Declaracao().AtividadeRural();
    const TApuracaoResultado& ba = ar.Brasil().Apuracao();
    const TApuracaoResultadoExt& ea = ar.Exterior().Apuracao();
    auto& b = FResAtivRural;
    // Revenue and expenses abroad are declared in each country's own currency and only their
    // result is converted to reais: the revenue and expense lines (and the 20 % limit beside
    // them) are Brazil's, the results add the result abroad in reais.
    b.FReceitaBrutaTotal = V(ba.FReceitaBrutaTotal);
    b.FDespesasCusteio = V(ba.FDespesaCusteio);
    const Valor resultadoI = V(ba.FResultadoI) + V(ea.FResultadoI_EmReais);
    // The loss is kept as a positive amount: -500 in Brazil and 200 abroad give -300, stored as
    // 300. Other results leave the field at its reset value.
    if (resultadoI < Valor())
        b.FPrejuizoACompensar = -resultadoI;
    b.FPrejExercicioAnterior = V(ba.FPrejuizoExercicioAnterior) + V(ea.FPrejuizoExercicioAnterior);
    b.FResultadoTributavel = V(ba.FResultadoTributavel) + V(ea.FResultadoTributavel);
    b.FResultadoNaoTributavel = V(ba.FResultadoNaoTributavel) + V(ea.FResultadoNaoTributavel);
    b.FLimiteVintePorCentoReceitaBruta =
        V(ba.FLimiteVintePorCentoReceitaBruta) + V(ea.FLimiteVintePorCentoReceitaBruta);
    const Valor compensacao = V(ba.FCompensacaoPrejuizoExerciciosAnteriores)
                              + V(ea.FCompensacaoPrejuizoExerciciosAnteriores);
    // Forces the offset to be zero or negative whichever sign the declaration uses: 400 becomes
    // -400, and -400 stays.
    b.FCompensacaoPrejuizoExerciciosAnteriores =
        compensacao > Valor() ? -compensacao : compensacao;
    // Choosing the limit in either Brazil or abroad is enough to show the limit for both.
    b.FOpcaoFormaApuracao = ba.FOpcaoFormaApuracao.trimmed() == QStringLiteral("1")
                                    || ea.FOpcaoFormaApuracao.trimmed() == QStringLiteral("1")
                                ? QStringLiteral("Limite de 20%")
                                : QStringLiteral("Resultado");
    Valor dividas;
    // Anything but "N", a blank included, counts the debts. Each adds its change over the year:
    // 900 now against 600 before gives 300, and a debt paid down gives a negative amount.
    if (FParametrosCaixa.FAtividadeRuralDividas != QStringLiteral("N")) {
        for (const TARDividas* lista : {&ar.Brasil().Dividas(), &ar.Exterior().Dividas()})
            for (int i = 0; i < lista->Count(); ++i)
                dividas += V(lista->Items(i).FContraidasAteExercicioAtual)
                           - V(lista->Items(i).FContraidasAteExercicioAnterior);
    }
    b.FVariacaoDividas = dividas;
    Valor bens;
    if (FParametrosCaixa.FAtividadeRuralBens != QStringLiteral("N")) {
        const TARBens& lista = ar.Bens();
        for (int i = 0; i < lista.Count(); ++i) {
            const TARBem& bem = lista.Items(i);
            const Valor atual = V(bem.FValorExercicioAtual);
            const Valor anterior = V(bem.FValorExercicioAnterior);
            bens += atual - anterior;
            const Valor valor = V(bem.FValor);
            // An asset with no value in either year still counts if it has a value of its own: 0,
            // 0 and 5000 add 5000. When a yearly value exists, only the difference counts, so 1500
            // against 1000 adds 500.
            if (atual.EhZero() && anterior.EhZero() && valor > Valor())
                bens += valor;
        }
    }
    b.FBens = bens;
    b.Calcular();
}

void TAnaliseCaixa::CalcularVariacaoPatrimonial()
{
    FVarPatrimonial.LerDeclaracao(Declaracao());
    FVarPatrimonial.Calcular();
}

void TAnaliseCaixa::CalcularImpostosPagos()
{
    const TDeclaracao& d = Declaracao();
    const TImpostoPago& ip = d.ImpostoPago();
    auto& b = FImpostosPagos;
    b.FCarneLeaoTitular = V(ip.FCarneLeaoTitular);
    b.FCarneLeaoDependentes = V(ip.FCarneLeaoDependentes);
    b.FImpostoComplementar = V(ip.FImpostoComplementar);
    b.FImpostoPagoExterior = V(ip.FImpostoPagoExterior);
    auto retidoPJ = [](const TColecaoRendPJ& c) {
        Valor s;
        for (int i = 0; i < c.Count(); ++i)
            s += V(c.Items(i).FImpostoRetidoFonte) + V(c.Items(i).FIRRFDecimoTerceiro);
        return s;
    };
    Valor rra;
    // Besides returning a sum, this adds to rra: income taxed exclusively ("E") goes there and the
    // rest is returned. With 100 under "E" and 40 under another option, it returns 40 and raises
    // rra by 100.
    auto retidoAcm = [&rra](const TColecaoRendAcm& c) {
        Valor s;
        for (int i = 0; i < c.Count(); ++i) {
            const Valor v = V(c.Items(i).FImpostoRetidoFonte);
            if (c.Items(i).FOpcaoTributacao == QStringLiteral("E"))
                rra += v;
            else
                s += v;
        }
        return s;
    };
    Valor titular = retidoPJ(d.RendimentosPJ().ColecaoRendPJTitular())
                    + retidoAcm(d.RendAcm().ColecaoRendAcmTitular());
    const TPensaoQA& pensao = d.RendIsentos().PensaoQuadroAuxiliar();
    // Tax withheld on pensions, the thirteenth salary's included, is counted with the holder's.
    for (int i = 0; i < pensao.Count(); ++i)
        titular += V(pensao.Items(i).FValorIRRF) + V(pensao.Items(i).FValorIRRF13Salario);
    b.FImpRetFonteTitular = titular;
    b.FImpRetFontDependentes = retidoPJ(d.RendimentosPJ().ColecaoRendPJDependentes())
                               + retidoAcm(d.RendAcm().ColecaoRendAcmDependentes());
    // Must follow both retidoAcm calls, since rra gathers the exclusive tax of the holder and of
    // the dependants together.
    b.FImpostoRetidoRRA = rra;
    b.FImpostoRetFonteLei11033 = V(ip.FImpostoRetidoFonte);
    b.Calcular();
}

void TAnaliseCaixa::CalcularPagamentos()
{
    const TDeclaracao& d = Declaracao();
    auto& b = FPagamentos;
    // Under the simplified discount, that single amount stands in for the itemized payments. The
    // early return leaves donations, social security, dependants and cash book at the zeros set by
    // ZerarValores.
    if (EhS(FParametrosCaixa.FDescontoSimplificado)
        && d.Identificador().FtipoDeclaracao.trimmed() == QStringLiteral("1")) {
        b.FTotalPagos = V(d.Resumo().CalculoImposto().FDescontoSimplificado);
        b.Calcular();
        return;
    }
    b.FTotalPagos = Valor();
    const ::TPagamentos& pg = d.Pagamentos();
    for (int i = 0; i < pg.Count(); ++i)
        b.FTotalPagos += V(pg.Items(i).FValorPago);
    b.FTotalDoacoes = Valor();
    const TDoacoes& dc = d.Doacoes();
    for (int i = 0; i < dc.Count(); ++i)
        b.FTotalDoacoes += V(dc.Items(i).FValorPago);
    Valor prev;
    for (const TColecaoRendPJ* c : {&d.RendimentosPJ().ColecaoRendPJTitular(),
                                    &d.RendimentosPJ().ColecaoRendPJDependentes()})
        for (int i = 0; i < c->Count(); ++i)
            prev += V(c->Items(i).FContribuicaoPrevOficial);
    prev += V(d.RendimentosPF().FTotalPrevidencia);
    const TRendPFDependentes& pfd = d.RendPFDep();
    for (int i = 0; i < pfd.Count(); ++i)
        prev += V(pfd.Item(i).RendPFDependentes().FTotalPrevidencia);
    for (const TColecaoRendAcm* c :
         {&d.RendAcm().ColecaoRendAcmTitular(), &d.RendAcm().ColecaoRendAcmDependentes()})
        for (int i = 0; i < c->Count(); ++i)
            if (c->Items(i).FOpcaoTributacao == QStringLiteral("A"))
                prev += V(c->Items(i).FContribuicaoPrevOficial);
    const TPensaoQA& pensao = d.RendIsentos().PensaoQuadroAuxiliar();
    for (int i = 0; i < pensao.Count(); ++i)
        prev += V(pensao.Items(i).FValorPrevidenciaOficial);
    b.FPagosPrevidencia = prev;
    // The amount for the year is multiplied by the number of dependants: 2000 for each of 3 gives
    // 6000, and no dependants gives zero.
    b.FDependentes = RetornarSalarioFamilia(FAno) * d.Dependentes().Count();
    b.FLivroCaixa = V(d.Resumo().RendimentosTributaveisDeducoes().FLivroCaixa);
    b.Calcular();
}

// Uses FOutrosRendimentos as it stands at the call. Both calculations call this before restoring
// the table's totals, so the office's single amount is included here. The rural result and the
// spouse's are not part of this total.
void TAnaliseCaixa::CalcularTotalRendimentos()
{
    FTotalRendimentos = FRendTributavel.FRendimentoTributavel + FRendIsentos.FRendimentoIsentos
                        + FRendTributacaoExclusiva.FRendimentosTributacaoExclusiva
                        + FRendTribExigSusp.FRendTribComExigibilidadeSuspensa + FReembolsosMedicos
                        + FOutrosRendimentos;
}

void TAnaliseCaixa::CalcularGeralDeducoes()
{
    FGeralDeducoes = FPagamentosDoacoes + FVarPatrimonial.FVariacaoPatrimonial;
}

// Sets the loss but never clears it: if the option is not "S" or there is no loss, the field keeps
// its value. Callers therefore zero it beforehand.
void TAnaliseCaixa::AplicarPrejuizoRural()
{
    if (EhS(FParametrosCaixa.FAtividadeRuralPrejuizo)
        && FResAtivRural.FPrejuizoACompensar > Valor())
        FOutrosValoresPrejAtivRural = FResAtivRural.FPrejuizoACompensar;
}

// Adds up the fields as they stand at the call, so a later change to the loss, the donations or
// the extra payments is not reflected until it is called again. It both stores and returns the
// sum.
Valor TAnaliseCaixa::CalcularPagamentosDoacoes()
{
    FPagamentosDoacoes = FDoacoesPartidos + FImpostosPagos.FTotalImpostosPagos
                         + FPagamentos.FTotalPagamentos + FGanhoCapital + FOutrosPagamentos
                         + FOutrosValoresPrejAtivRural;
    return FPagamentosDoacoes;
}

// Reads the payments and donations straight from the declaration, so it needs no calculation first
// and ignores the simplified discount. It is not the same figure as FPagamentosDoacoes, which also
// holds taxes and losses.
Valor TAnaliseCaixa::SomaPagamentosDoacoes() const
{
    Valor soma;
    const ::TPagamentos& pg = Declaracao().Pagamentos();
    for (int i = 0; i < pg.Count(); ++i)
        soma += V(pg.Items(i).FValorPago);
    const TDoacoes& dc = Declaracao().Doacoes();
    for (int i = 0; i < dc.Count(); ++i)
        soma += V(dc.Items(i).FValorPago);
    return soma;
}
