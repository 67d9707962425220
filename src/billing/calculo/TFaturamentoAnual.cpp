// The annual fee of one taxpayer for one exercise.
#include "TFaturamentoAnual.h"

#include "AvisoFaturamentoCalculado.h"

#include "ContarItensFaturamento.h"
#include "TUnificacaoFaturamento.h"

#include <analysis/TServicosAnaliseCaixa.h>
#include <common/FormatoN.h>
#include <common/Log.h>
#include <common/Relogio.h>
#include <data/TParametros.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TMOListaArquivoDeclaracao.h>
#include <declaration/arquivos/TRetratoDadosIrpf.h>
#include <declaration/cadastro/TIdentificador.h>
#include <registry/TContribuinte.h>

#include <algorithm>

const QString TFaturamentoAnual::AVISO_SEM_TABELA =
    QStringLiteral("Contribuinte ainda não tem tabela de preços definida.\r"
                   "Selecione uma tabela para continuar.");

namespace {

const QString ROTINA = QStringLiteral("unAnalise");
// The comparisons with this date are strict, so 01/01/2018 itself still counts as no date. An
// invalid QDate sorts before valid ones and therefore fails the test too.
const QDate LIMITE_VENCIMENTO(2018, 1, 1);
// A lower limit than the one above, used when the record is refreshed: a due date in 2015 is
// stored there, but CalcularFaturamento then clears it.
const QDate LIMITE_REGISTRO(2010, 1, 1);

using G = TGradeFaturamento;

QString Data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The declaration of a taxpayer before (or without) one loaded: nothing in it.
const TDeclaracao& DeclaracaoVazia()
{
    // One shared empty declaration lets FDeclaracao point at something from construction on, so
    // the other methods use it without a null test. Being static, it outlives the objects that
    // point to it.
    static const TDeclaracao vazia(QString{});
    return vazia;
}

}   // namespace

TFaturamentoAnual::TFaturamentoAnual(const TExercicio& exercicio, QString cpf,
                                     QString anoExercicio, IDecisoesFaturamento& decisoes,
                                     std::shared_ptr<IUnificacaoFaturamento> unificacao)
    : FExercicio(exercicio), FCpf(std::move(cpf)), FAnoExer(std::move(anoExercicio)),
      FDecisoes(decisoes),
      FUnificacao(unificacao ? std::move(unificacao)
                             : std::make_shared<TUnificacaoFaturamento>(exercicio)),
      FDeclaracao(&DeclaracaoVazia()), FPreco(exercicio)
{
    // Both callbacks capture this, so the object must stay at its address while the model can call
    // them. Warnings go through Decisoes() so that a record still waiting is written before anyone
    // is shown a message.
    FModelo.AoEditar = [this] { AoEditar(); };
    FModelo.AoAvisar = [this](const QString& t) { Decisoes().Avisar(t); };
}

TFaturamentoAnual::~TFaturamentoAnual() = default;

// Scope guard that turns nested public calls into one operation on the fee record. Recarregar,
// RecarregarContribuinte and Atualizar each open one, so the counter goes 1, 2, 3 and back; only
// the outermost guard forgets the cached record on entry and writes the waiting one on exit.
// Within the operation look-ups are answered from memory and repeated changes become one write.
class TFaturamentoAnual::TOperacaoRegistro
{
public:
    explicit TOperacaoRegistro(TFaturamentoAnual& f) : F(f)
    {
        // What an earlier operation read may have changed in the database since, so the outermost
        // guard starts with a fresh look-up.
        if (F.FOperacoes++ == 0)
            F.EsquecerRegistro();
    }
    ~TOperacaoRegistro()
    {
        // The counter is already 0 when the waiting record is written, so if that write fails, the
        // look-up in Descarregar goes to the database and leaves nothing cached.
        if (--F.FOperacoes == 0) {
            F.Descarregar();
            F.EsquecerRegistro();
        }
    }
    // A copy would count down a second time and end the operation while an outer guard is still
    // open.
    TOperacaoRegistro(const TOperacaoRegistro&) = delete;
    TOperacaoRegistro& operator=(const TOperacaoRegistro&) = delete;

private:
    TFaturamentoAnual& F;
};

// Returns the id of the taxpayer's record for the base year; callers take 0 as none. The first
// look-up of an operation reads the database and the later ones are answered from FLido. A miss is
// remembered as well, so whoever creates a record must call EsquecerRegistro before looking again.
qint64 TFaturamentoAnual::PesquisarRegistro(THonorario& destino)
{
    if (FOperacoes > 0 && FLidoValido) {
        // As a look-up gives it: none leaves the fields as they are.
        if (!FLidoExiste)
            return 0;
        // This may be the version GravarRegistro is still holding back, so callers see their own
        // changes before the database has them.
        destino = FLido;
        return FLido.HonorarioId;
    }
    const qint64 id = destino.PesquisaCpfAnoBase(FExercicio, FCpf, AnoBase());
    if (FOperacoes > 0) {
        FLidoValido = true;
        FLidoExiste = id > 0;
        if (FLidoExiste)
            FLido = destino;
    }
    return id;
}

// Stores a changed record, either at once or at the end of the operation. A held record replaces
// the one held before it, so several calculations in one operation cost a single update with the
// last figures.
void TFaturamentoAnual::GravarRegistro(const THonorario& h, qint64 id, const QString& passo)
{
    // Kept for the end only when the database would take it as it stands and a look-up would
    // then find it: the record looked up, of the current base year, for this taxpayer's CPF,
    // with what its NOT NULL columns need.
    const bool guardar = FOperacoes > 0 && FLidoValido && FLidoExiste && id == FLido.HonorarioId
                         && h.Cpf == FCpf && FLido.AnoBase == FExercicio.AnoBase()
                         && h.Data.isValid() && !h.Nome.isNull();
    if (!guardar) {
        // The held record is older than this one and must reach the database first, or it would
        // later overwrite the newer values.
        Descarregar();
        THonorario g = h;
        const Resultado<int> r = g.Alterar(FExercicio, id);
        if (!r)
            RegistrarLog(ROTINA, passo, r.Erro());
        // The cached copy no longer matches the database after a direct write, so the next look-up
        // has to read again.
        EsquecerRegistro();
        return;
    }
    FGravar = h;
    FIdGravar = id;
    FPassoGravar = passo;
    FPendente = true;
    // Later look-ups in the operation must get the values in the form a read would return. The id,
    // the taxpayer, the CPF, the price group link and the base year are kept from the record read.
    THonorario relido = h.ComoRelido();
    relido.HonorarioId = FLido.HonorarioId;
    relido.ContribuinteId = FLido.ContribuinteId;
    relido.Cpf = FLido.Cpf;
    relido.PrecogrupoContribId = FLido.PrecogrupoContribId;
    relido.AnoBase = FLido.AnoBase;
    FLido = relido;
}

void TFaturamentoAnual::Descarregar()
{
    if (!FPendente)
        return;
    // Cleared before the attempt, so a write that fails is given up and not repeated by the next
    // call.
    FPendente = false;
    THonorario g = FGravar;
    const Resultado<int> r = g.Alterar(FExercicio, FIdGravar);
    // Anything but exactly 1 counts as not written. Only an error is logged; another count just
    // leads to the new look-up below.
    if (!r || r.Valor() != 1) {
        if (!r)
            RegistrarLog(ROTINA, FPassoGravar, r.Erro());
        // Not written as kept: the record is what the database holds.
        EsquecerRegistro();
        PesquisarRegistro(FHonorario);
    }
}

IDecisoesFaturamento& TFaturamentoAnual::Decisoes()
{
    // Whoever answers may look at the record: it is written first.
    Descarregar();
    return FDecisoes;
}

// Exercise "2024" gives base year "2023". Text that is not a number converts to 0 and gives "-1".
QString TFaturamentoAnual::AnoBase() const
{
    return QString::number(FAnoExer.toInt() - 1);
}

QString TFaturamentoAnual::TextoValorRecibo() const
{
    return FormatoN(FTotal, 0, 2, Arredonda::MeioParaCima);
}

QString TFaturamentoAnual::TextoItens() const
{
    return QString::number(FModelo.Grade().CalculaTotalDeItens());
}

QString TFaturamentoAnual::TextoMinimo() const
{
    return FMinimoVisivel ? QStringLiteral("Total de serviços inferior ao valor mínimo.")
                          : QString();
}

QDate TFaturamentoAnual::DataCalculo() const
{
    return FHonorario.Data > LIMITE_VENCIMENTO ? FHonorario.Data : QDate();
}

QDate TFaturamentoAnual::DataPagamento() const
{
    return FHonorario.Pagto_data > LIMITE_VENCIMENTO ? FHonorario.Pagto_data : QDate();
}

// Text that does not fit the format, the empty one included, gives an invalid date, which the rest
// of the class treats as no due date.
void TFaturamentoAnual::DefinirVencimento(const QString& texto)
{
    FVencimento = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

void TFaturamentoAnual::SairVencimento(const QString& texto)
{
    const TOperacaoRegistro operacao(*this);
    // The date is taken over before the readiness test, so it is kept for the next calculation
    // even when none can run now.
    DefinirVencimento(texto);
    if (!FPronto || !FMostrar)
        return;
    CalcularFaturamento(false);
    FModelo.Renovar();
}

ResultadoSimples TFaturamentoAnual::Recarregar()
{
    const TOperacaoRegistro operacao(*this);
    // While this is false, edits reported by the model and calls to CalcularFaturamento do
    // nothing, which keeps half-built grid contents out of the record.
    FPronto = false;
    TParametros parametros(FExercicio);
    const ResultadoSimples p = parametros.Atualizar();
    if (!p)
        RegistrarLog(ROTINA, QStringLiteral("Parâmetros"), p.Erro());
    FControlarMinimo = parametros.FEscritorio.FControlarMinimo.trimmed() == QStringLiteral("Sim");
    return RecarregarContribuinte(nullptr, nullptr);
}

// The part of the reload that RecarregarLote shares. A declaration passed in is not copied: the
// pointer is kept, so it must live as long as this object uses it. With null, the object finds and
// loads its own.
ResultadoSimples
TFaturamentoAnual::RecarregarContribuinte(const TDeclaracao* declaracao,
                                          const std::shared_ptr<const TRetratoDadosIrpf>& retrato)
{
    const TOperacaoRegistro operacao(*this);
    FPronto = false;
    const Resultado<TContribuinte::TSituacaoCadastro> cadastro =
        TContribuinte::LerSituacaoCpf(FExercicio, FCpf);
    if (!cadastro)
        return ResultadoSimples::Falha(cadastro.Erro());
    FContribuinteId = cadastro.Valor().Id;
    FGerouRAC = cadastro.Valor().GerouRAC.trimmed() == QStringLiteral("S");
    FGerouEP = cadastro.Valor().GerouEP.trimmed() == QStringLiteral("S");
    const bool fechado = cadastro.Valor().Fechado.trimmed() == QStringLiteral("S");

    if (declaracao) {
        FDeclaracao = declaracao;
    } else {
        // A new object for each reload keeps data of the previous file out. The assignment
        // destroys the old declaration, so FDeclaracao must be pointed at the new one before
        // anything reads it.
        FDeclaracaoPropria = std::make_unique<TDeclaracao>(QString());
        FDeclaracao = FDeclaracaoPropria.get();
        const QString arquivo =
            BuscaDiretorioXML(FExercicio.AnoTrabalho(), FAnoExer, FCpf, false, retrato.get());
        if (!arquivo.isEmpty() && FDeclaracaoPropria->CarregarXml(arquivo) != 0)
            RegistrarLog(ROTINA, QStringLiteral("Declaração"), FDeclaracaoPropria->ErroCarga());
    }
    // The cash analysis of the year, computed and stored (a failure is logged there).
    TServicosAnaliseCaixa::AnalisarCaixa(FExercicio, *FDeclaracao, FAnoExer, true, retrato);

    FTextoExercicio = QStringLiteral("Ano Exercicio: ") + FAnoExer;
    // Once getPreco has given up for lack of a price table, a reload still runs the cash analysis
    // but leaves fee record and grid alone, and reports success.
    if (!FMostrar)
        return {};
    // An exercise older than that of the data folder cannot be edited: with folder 2025, exercise
    // 2024 is locked. The lock concerns editing; the fee is still calculated below.
    FBloqueado = fechado || FAnoExer.toInt() < FExercicio.Ano();
    FModelo.DefinirSomenteLeitura(FBloqueado);
    Atualizar();
    return {};
}

void TFaturamentoAnual::Atualizar()
{
    const TOperacaoRegistro operacao(*this);
    FPronto = false;
    if (!FMostrar)
        return;
    // The record comes first because getPreco fills the grid from it, and the grid must be laid
    // out before it is filled.
    GerarAtualizarRegistroHonorario();
    FModelo.Grade().Montar();
    if (getPreco()) {
        FModelo.Grade().TotalizaPrecos();
        // Must be set before the next call, since CalcularFaturamento returns at once while it is
        // false.
        FPronto = true;
        CalcularFaturamento(true);
    }
    FModelo.Renovar();
}

// Brings the stored record up to date with the declaration before it is priced, asking first when
// the fee is already paid. It creates no record itself; that is left to getPreco.
void TFaturamentoAnual::GerarAtualizarRegistroHonorario()
{
    THonorario h;
    if (PesquisarRegistro(h) == 0) {
        // No record priced for the year yet: an earlier exercise's yearly database may still
        // hold its amount, payment and inputs.
        const ResultadoSimples r = THonorario::PegaDescAnosAnteriores(FExercicio, FCpf, FAnoExer);
        EsquecerRegistro();
        if (!r)
            RegistrarLog(ROTINA, QStringLiteral("GerarAtualizarRegistroHonorario"), r.Erro());
        return;
    }
    const QDate d = FVencimento;
    const bool pago = h.Baixada();
    if (pago) {
        const QString pergunta =
            QStringLiteral("Honorário já pago em ") + Data(h.Pagto_data)
            + QStringLiteral(" com valor de R$ ")
            + FormatoN(h.Pagto_valor, 0, 2, Arredonda::MeioParaCima)
            + QStringLiteral(". Deseja atualizar os dados do recibo e cancelar a baixa de "
                             "pagamento?");
        // On refusal the record stays as it is, payment included. The grid is still priced
        // afterwards, but CalcularFaturamento does not store over a paid record.
        if (!Decisoes().CancelarBaixa(pergunta)) {
            FHonorario = h;
            return;
        }
    }
    const QDateTime agora = AgoraLocal();
    h.Data = agora.date();
    h.Hora = agora.time();
    h.Status = 0;
    // CPF and name are replaced only when the declaration carries them, so an empty declaration
    // does not wipe them. A CPF that differs from FCpf makes GravarRegistro write at once.
    if (!FDeclaracao->CpfSemPontuacao().isEmpty())
        h.Cpf = FDeclaracao->CpfSemPontuacao();
    const QString nome = FDeclaracao->Identificador().nome();
    if (!nome.trimmed().isEmpty())
        h.Nome = nome;
    // Without a usable due date an unpaid record loses the one it had, while a record whose
    // payment is being cancelled keeps it.
    if (d > LIMITE_REGISTRO)
        h.DataVencimento = d;
    else if (!pago)
        h.DataVencimento = QDate();
    // Before the first successful calculation FTotal holds no fee of this taxpayer, so the stored
    // amount is left as it is.
    if (FCalculado)
        h.ValorHonorario = FTotal;
    // Clearing date and amount is what cancels the payment.
    h.Pagto_data = QDate();
    h.Pagto_valor = Valor();
    GravarRegistro(h, h.HonorarioId, QStringLiteral("GerarAtualizarRegistroHonorario"));
    PesquisarRegistro(FHonorario);
}

// Reloads many taxpayers with one transaction per batch and a savepoint per taxpayer inside it. A
// taxpayer's failure undoes only his savepoint and is listed in the result. A failure to open the
// database or to start or commit a transaction ends the run with an error, while batches committed
// earlier stay stored.
Resultado<TFaturamentoAnual::TResultadoLote>
TFaturamentoAnual::RecarregarLote(const TExercicio& exercicio, const QStringList& cpfs,
                                  const QString& anoExercicio, IDecisoesFaturamento& decisoes,
                                  int porTransacao, const TOpcoesLote& opcoes)
{
    using R = Resultado<TResultadoLote>;
    TResultadoLote resultado;
    if (cpfs.isEmpty())
        return resultado;
    TParametros parametros(exercicio);
    const ResultadoSimples p = parametros.Atualizar();
    if (!p)
        RegistrarLog(ROTINA, QStringLiteral("Parâmetros"), p.Erro());
    const bool controlarMinimo =
        parametros.FEscritorio.FControlarMinimo.trimmed() == QStringLiteral("Sim");
    auto db = exercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!db)
        return R::Falha(db.Erro());
    const auto retrato = RetratoDadosIrpf(exercicio.AnoTrabalho(), anoExercicio);
    // Zero or a negative size becomes 1, as the loop would otherwise not advance. Seven taxpayers
    // with size 3 give batches of 3, 3 and 1.
    const int tamanho = std::max(1, porTransacao);
    for (qsizetype inicio = 0; inicio < cpfs.size(); inicio += tamanho) {
        // The declarations of one batch only: the cache's memory stays bounded.
        TMOListaArquivoDeclaracao cache;
        TTransacao transacao(db.Valor());
        if (!transacao.Inicio())
            return R::Falha(transacao.Inicio().Erro());
        int atualizados = 0;
        QStringList falhas;
        std::vector<TRecarregado> feitos;
        const qsizetype fim = std::min<qsizetype>(cpfs.size(), inicio + tamanho);
        for (qsizetype i = inicio; i < fim; ++i) {
            const QString cpf = cpfs.at(i).trimmed();
            // Inside the batch's transaction: a savepoint of the taxpayer's own.
            TTransacao ponto(db.Valor());
            if (!ponto.Inicio())
                return R::Falha(ponto.Inicio().Erro());
            const QString arquivo = BuscaDiretorioXML(exercicio.AnoTrabalho(), anoExercicio, cpf,
                                                      false, retrato.get());
            const TDeclaracao* declaracao = nullptr;
            if (!arquivo.isEmpty()) {
                const auto lida = cache.Consultar(arquivo);
                if (lida)
                    declaracao = lida.Valor();
                else
                    RegistrarLog(ROTINA, QStringLiteral("Declaração"), lida.Erro());
            }
            // No file, or one that cannot be read, is not a failure: the taxpayer is recalculated
            // with the empty declaration.
            if (!declaracao)
                declaracao = &DeclaracaoVazia();
            // The pointers belong to this batch's cache, so whoever receives them may use them
            // only during the AoConfirmar call.
            if (opcoes.AoConfirmar)
                feitos.push_back({cpf, declaracao});
            TFaturamentoAnual f(exercicio, cpf, anoExercicio, decisoes, opcoes.Unificacao);
            // Set by hand because RecarregarContribuinte does not read the parameters; they were
            // read once for the whole run.
            f.FControlarMinimo = controlarMinimo;
            // The record guard inside this call ends before it returns, so the held record is
            // written while the savepoint is still open and is confirmed or undone with it.
            ResultadoSimples r = f.RecarregarContribuinte(declaracao, retrato);
            if (r)
                r = ponto.Confirmar();
            if (r) {
                ++atualizados;
            } else {
                ponto.Desfazer();
                falhas << cpf + QStringLiteral(": ") + r.Erro();
                RegistrarLog(ROTINA, QStringLiteral("RecarregarLote"),
                             QStringLiteral("CPF ") + cpf + QStringLiteral(": ") + r.Erro());
            }
        }
        const ResultadoSimples c = transacao.Confirmar();
        if (!c)
            return R::Falha(c.Erro());
        resultado.Atualizados += atualizados;
        resultado.Falhas << falhas;
        // Called only after the commit, so the receiver works on stored data. A false answer stops
        // the run between batches and the result covers those already done.
        if (opcoes.AoConfirmar && !opcoes.AoConfirmar(feitos))
            break;
    }
    return resultado;
}

// Finds the taxpayer's price table, makes sure a fee record exists and fills the grid from both.
// False means there is no table, even after the user was asked to attach one, and the grid must
// not be calculated.
bool TFaturamentoAnual::getPreco()
{
    TGradeFaturamento& g = FModelo.Grade();
    if (!FPreco.LerContribuinte(AnoBase(), FContribuinteId)) {
        FNomeTabela = QStringLiteral("Nenhuma tabela de preço foi encontrada!");
        g.PreencherZeros();
        if (!Decisoes().AtrelarTabela(AVISO_SEM_TABELA, FCpf)) {
            FMostrar = false;
            return false;
        }
        // The answer alone does not prove that a table was attached, so it is looked up again.
        if (!FPreco.LerContribuinte(AnoBase(), FContribuinteId)) {
            FMostrar = false;
            return false;
        }
    }
    if (PesquisarRegistro(FHonorario) == 0) {
        THonorario novo;
        const QString nome = FDeclaracao->Identificador().nome();
        // With no name in the declaration the CPF stands in, so the new record does not go in
        // without one.
        novo.Nome = nome.trimmed().isEmpty() ? FCpf : nome;
        novo.Cpf = FCpf;
        const QDateTime agora = AgoraLocal();
        novo.Data = agora.date();
        novo.Hora = agora.time();
        novo.Status = 0;
        novo.PrecogrupoContribId = FPreco.PrecoGrupoContribId();
        novo.AnoBase = AnoBase();
        Descarregar();
        ResultadoSimples r = novo.Incluir(FExercicio);
        // The new record of an earlier exercise takes what that exercise's yearly database
        // kept of it.
        if (r)
            r = THonorario::PegaDescAnosAnteriores(FExercicio, FCpf, FAnoExer);
        // The look-up above remembered that no record exists; without this the next one would
        // repeat that answer and miss the record just inserted.
        EsquecerRegistro();
        if (!r)
            RegistrarLog(ROTINA, QStringLiteral("getPreco"), r.Erro());
        PesquisarRegistro(FHonorario);
    }
    FNomeTabela = FPreco.Titulo();
    g.Preencher(ContarItensFaturamento(*FDeclaracao, AnoBase().toInt()),
                FUnificacao->Simulacoes(FCpf), FGerouRAC, FGerouEP, FPreco.Precos(), FHonorario);
    // A stored due date wins over the one held in memory; a record without one leaves the typed
    // date in place.
    if (FHonorario.DataVencimento.isValid())
        FVencimento = FHonorario.DataVencimento;
    return true;
}

void TFaturamentoAnual::AoEditar()
{
    const TOperacaoRegistro operacao(*this);
    if (FPronto)
        CalcularFaturamento(true);
}

// Calculates the fee from the grid, stores it in the record and reports it. With refazer true it
// may refill the service rows and call itself once with false.
void TFaturamentoAnual::CalcularFaturamento(bool refazer)
{
    if (!FPronto)
        return;
    TGradeFaturamento& g = FModelo.Grade();
    // Without a record the id is 0: the figures are still calculated and shown, but nothing is
    // stored.
    const qint64 id = PesquisarRegistro(FHonorario);
    TEntradaCalculo e;
    e.ControlarMinimo = FControlarMinimo;
    e.MinimoTabela = FPreco.Item(TPrecos::Minimo);
    e.QtHoras = FQtHoras;
    const TSaidaCalculo s = CalcularHonorarioAnual(g, e);
    if (!s.Erro.isEmpty()) {
        // Refused: the discount goes back to what the record holds and nothing is stored.
        RegistrarLog(ROTINA, QStringLiteral("CalcularFaturamento"), s.Erro);
        Decisoes().Avisar(s.Erro);
        g.PreencherDesconto(FHonorario);
        FModelo.Renovar();
        return;
    }
    FTotal = s.Total;
    FMinimoVisivel = s.AbaixoDoMinimo;
    FCalculado = true;

    // When the hours cell is blank, the hours on record are kept for the next calculation; this
    // one was already made with the former FQtHoras.
    if (FHonorario.QtdeHoras > 0 && g(G::Hora, G::Qtde).trimmed().isEmpty())
        FQtHoras = FHonorario.QtdeHoras;
    THonorario h = FHonorario;
    h.QtdeHoras = g(G::Hora, G::Qtde).trimmed().toInt();
    h.ValorFatorSVM = g.Numero(G::Fator, G::Qtde);
    h.ValorFixo = g.Numero(G::Fixo, G::Subtotal);
    h.PorcentagemDesconto = g.Numero(G::Desconto, G::Qtde);
    h.ValorDesconto = g.Numero(G::Desconto, G::Unitario);
    const QDate d = FVencimento;
    if (!(d > LIMITE_VENCIMENTO)) {
        h.DataVencimento = QDate();
        FVencimento = QDate();
    } else {
        h.DataVencimento = d;
        // The question says the calculation changed: once answered, it is asked again only
        // when the figures or the due date change, not on every refresh of the same ones.
        auto texto = [](Valor v) { return v.EmTextoPonto(6, Arredonda::Truncar); };
        // Seven values joined by bars identify the calculation: due date, fee, hours, factor,
        // fixed value, discount percentage and discount value. A change in one of them makes a
        // different text and allows the question again.
        const QString calculo =
            QStringList{d.toString(Qt::ISODate), texto(FTotal),      QString::number(h.QtdeHoras),
                        texto(h.ValorFatorSVM),  texto(h.ValorFixo), texto(h.PorcentagemDesconto),
                        texto(h.ValorDesconto)}
                .join(u'|');
        // The question comes only for an existing unpaid record whose due date lies before today;
        // a fee due today is not asked about. The text is remembered before asking, so a refusal
        // counts as an answer too.
        if (calculo != FCalculoPerguntado && d < AgoraLocal().date() && id > 0 && !h.Baixada()) {
            FCalculoPerguntado = calculo;
            const QString pergunta = QStringLiteral(
                "Foi identificado que ocorreram alterações no cálculo do faturamento,\n\r"
                "no entanto, ele não pode ser recalculado porque existe data de\n\r"
                "vencimento informada. Ao confirmar a atualização, o campo data de\n\r"
                "vencimento ficará em branco. Confirma S/N?");
            if (Decisoes().LimparVencimento(pergunta)) {
                h.DataVencimento = QDate();
                FVencimento = QDate();
            }
        }
    }
    h.ValorHonorario = FTotal;
    // A paid record changes only after the question of the refresh.
    if (id > 0 && !h.Baixada())
        GravarRegistro(h, id, QStringLiteral("CalcularFaturamento"));
    // During an operation this returns the version just held back. For a paid record it brings
    // back the stored values, so the new figures stay out of FHonorario.
    PesquisarRegistro(FHonorario);
    if (FHonorario.DataVencimento.isValid())
        FVencimento = FHonorario.DataVencimento;
    // This can only add the lock for a paid fee. It is lifted by RecarregarContribuinte, which
    // sets the model from FBloqueado again.
    FModelo.DefinirSomenteLeitura(FModelo.SomenteLeitura() || FHonorario.Baixada());

    // Removing the factor or the fixed value brings the service rows back, once.
    if (refazer && g.Numero(G::Fator, G::Qtde).EhZero() && g.Numero(G::Fixo, G::Unitario).EhZero()
        && g(G::FontesTitular, G::Qtde).trimmed().isEmpty()) {
        // getPreco refills the grid from the record, so the five inputs are saved as text, put
        // back afterwards and totalled again.
        const QString horas = g(G::Hora, G::Qtde);
        const QString fixo = g(G::Fixo, G::Unitario);
        const QString fator = g(G::Fator, G::Qtde);
        const QString pct = g(G::Desconto, G::Qtde);
        const QString vlr = g(G::Desconto, G::Unitario);
        if (getPreco()) {
            g(G::Hora, G::Qtde) = horas;
            g(G::Fixo, G::Unitario) = fixo;
            g(G::Fator, G::Qtde) = fator;
            g(G::Desconto, G::Qtde) = pct;
            g(G::Desconto, G::Unitario) = vlr;
            g.TotalizaPrecos();
            FRefazendo = true;
            // False keeps the inner call from rebuilding again, and FRefazendo keeps it from
            // sending the notice, which the outer call sends once.
            CalcularFaturamento(false);
            FRefazendo = false;
        }
    }
    // The fee-evolution page that shows this taxpayer is rebuilt (once, after the rebuild
    // above).
    if (!FRefazendo) {
        // Whoever receives the notice may read the fee from the database, so the held record has
        // to be there first.
        Descarregar();
        AvisarFaturamentoCalculado(FCpf, FAnoExer);
    }
}
