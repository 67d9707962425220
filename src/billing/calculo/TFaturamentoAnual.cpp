// The annual fee of one taxpayer for one exercise.
#include "TFaturamentoAnual.h"

#include "AvisoFaturamentoCalculado.h"

#include "ContarItensFaturamento.h"
#include "TUnificacaoFaturamento.h"

#include <analysis/TServicosAnaliseCaixa.h>
#include <common/FormatoN.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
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
const QDate LIMITE_VENCIMENTO(2018, 1, 1);
const QDate LIMITE_REGISTRO(2010, 1, 1);

using G = TGradeFaturamento;

QString Data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

}   // namespace

TFaturamentoAnual::TFaturamentoAnual(QString cpf, QString anoExercicio,
                                     IDecisoesFaturamento& decisoes,
                                     std::shared_ptr<IUnificacaoFaturamento> unificacao)
    : FCpf(std::move(cpf)), FAnoExer(std::move(anoExercicio)), FDecisoes(decisoes),
      FUnificacao(unificacao ? std::move(unificacao) : std::make_shared<TUnificacaoFaturamento>()),
      FDeclaracaoPropria(std::make_unique<TDeclaracao>(QString())),
      FDeclaracao(FDeclaracaoPropria.get())
{
    FModelo.AoEditar = [this] { AoEditar(); };
    FModelo.AoAvisar = [this](const QString& t) { FDecisoes.Avisar(t); };
}

TFaturamentoAnual::~TFaturamentoAnual() = default;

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

void TFaturamentoAnual::DefinirVencimento(const QString& texto)
{
    FVencimento = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

void TFaturamentoAnual::SairVencimento(const QString& texto)
{
    DefinirVencimento(texto);
    if (!FPronto || !FMostrar)
        return;
    CalcularFaturamento(false);
    FModelo.Renovar();
}

ResultadoSimples TFaturamentoAnual::Recarregar()
{
    FPronto = false;
    TParametros parametros;
    const ResultadoSimples p = parametros.Atualizar();
    if (!p)
        RegistrarLog(ROTINA, QStringLiteral("Parâmetros"), p.Erro());
    FControlarMinimo = parametros.FEscritorio.FControlarMinimo.trimmed() == QStringLiteral("Sim");
    return RecarregarContribuinte(nullptr, nullptr);
}

ResultadoSimples
TFaturamentoAnual::RecarregarContribuinte(const TDeclaracao* declaracao,
                                          const std::shared_ptr<const TRetratoDadosIrpf>& retrato)
{
    FPronto = false;
    TContribuinte contribuinte;
    const Resultado<QString> id = contribuinte.PesquisarCpf(FCpf);
    if (!id)
        return ResultadoSimples::Falha(id.Erro());
    FContribuinteId = id.Valor().toLongLong();
    FGerouRAC = contribuinte.FGerouRAC.trimmed() == QStringLiteral("S");
    FGerouEP = contribuinte.FGerouEP.trimmed() == QStringLiteral("S");
    const bool fechado = contribuinte.FFechado.trimmed() == QStringLiteral("S");

    if (declaracao) {
        FDeclaracao = declaracao;
    } else {
        FDeclaracaoPropria = std::make_unique<TDeclaracao>(QString());
        FDeclaracao = FDeclaracaoPropria.get();
        const QString arquivo = BuscaDiretorioXML(FAnoExer, FCpf, false, retrato.get());
        if (!arquivo.isEmpty() && FDeclaracaoPropria->CarregarXml(arquivo) != 0)
            RegistrarLog(ROTINA, QStringLiteral("Declaração"), FDeclaracaoPropria->ErroCarga());
    }
    // The cash analysis of the year, computed and stored (a failure is logged there).
    TServicosAnaliseCaixa::AnalisarCaixa(*FDeclaracao, FAnoExer, true, retrato);

    FTextoExercicio = QStringLiteral("Ano Exercicio: ") + FAnoExer;
    if (!FMostrar)
        return {};
    FBloqueado = fechado || FAnoExer.toInt() < ATUAL_EXERCICIO().toInt();
    FModelo.DefinirSomenteLeitura(FBloqueado);
    Atualizar();
    return {};
}

void TFaturamentoAnual::Atualizar()
{
    FPronto = false;
    if (!FMostrar)
        return;
    GerarAtualizarRegistroHonorario();
    FModelo.Grade().Montar();
    if (getPreco()) {
        FModelo.Grade().TotalizaPrecos();
        FPronto = true;
        CalcularFaturamento(true);
    }
    FModelo.Renovar();
}

void TFaturamentoAnual::GerarAtualizarRegistroHonorario()
{
    THonorario h;
    if (h.PesquisaCpfAnoBase(FCpf, AnoBase()) == 0) {
        // No record priced for the year yet: an earlier exercise's yearly database may still
        // hold its amount, payment and inputs.
        const ResultadoSimples r = THonorario::PegaDescAnosAnteriores(FCpf, FAnoExer);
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
        if (!FDecisoes.CancelarBaixa(pergunta)) {
            FHonorario = h;
            return;
        }
    }
    const QDateTime agora = AgoraLocal();
    h.Data = agora.date();
    h.Hora = agora.time();
    h.Status = 0;
    if (!FDeclaracao->CpfSemPontuacao().isEmpty())
        h.Cpf = FDeclaracao->CpfSemPontuacao();
    const QString nome = FDeclaracao->Identificador().nome();
    if (!nome.trimmed().isEmpty())
        h.Nome = nome;
    if (d > LIMITE_REGISTRO)
        h.DataVencimento = d;
    else if (!pago)
        h.DataVencimento = QDate();
    if (FCalculado)
        h.ValorHonorario = FTotal;
    h.Pagto_data = QDate();
    h.Pagto_valor = Valor();
    const Resultado<int> r = h.Alterar(h.HonorarioId);
    if (!r)
        RegistrarLog(ROTINA, QStringLiteral("GerarAtualizarRegistroHonorario"), r.Erro());
    FHonorario.PesquisaCpfAnoBase(FCpf, AnoBase());
}

Resultado<TFaturamentoAnual::TResultadoLote>
TFaturamentoAnual::RecarregarLote(const QStringList& cpfs, const QString& anoExercicio,
                                  IDecisoesFaturamento& decisoes, int porTransacao)
{
    using R = Resultado<TResultadoLote>;
    TResultadoLote resultado;
    if (cpfs.isEmpty())
        return resultado;
    TParametros parametros;
    const ResultadoSimples p = parametros.Atualizar();
    if (!p)
        RegistrarLog(ROTINA, QStringLiteral("Parâmetros"), p.Erro());
    const bool controlarMinimo =
        parametros.FEscritorio.FControlarMinimo.trimmed() == QStringLiteral("Sim");
    auto db = dm().Abrir(EConexao::fdcFiscorCfg);
    if (!db)
        return R::Falha(db.Erro());
    const auto retrato = RetratoDadosIrpf(anoExercicio);
    const int tamanho = std::max(1, porTransacao);
    for (qsizetype inicio = 0; inicio < cpfs.size(); inicio += tamanho) {
        // The declarations of one batch only: the cache's memory stays bounded.
        TMOListaArquivoDeclaracao cache;
        TTransacao transacao(db.Valor());
        if (!transacao.Inicio())
            return R::Falha(transacao.Inicio().Erro());
        int atualizados = 0;
        QStringList falhas;
        const qsizetype fim = std::min<qsizetype>(cpfs.size(), inicio + tamanho);
        for (qsizetype i = inicio; i < fim; ++i) {
            const QString cpf = cpfs.at(i).trimmed();
            // Inside the batch's transaction: a savepoint of the taxpayer's own.
            TTransacao ponto(db.Valor());
            if (!ponto.Inicio())
                return R::Falha(ponto.Inicio().Erro());
            const QString arquivo = BuscaDiretorioXML(anoExercicio, cpf, false, retrato.get());
            const TDeclaracao* declaracao = nullptr;
            if (!arquivo.isEmpty()) {
                const auto lida = cache.Consultar(arquivo);
                if (lida)
                    declaracao = lida.Valor();
                else
                    RegistrarLog(ROTINA, QStringLiteral("Declaração"), lida.Erro());
            }
            static const TDeclaracao vazia(QString{});
            TFaturamentoAnual f(cpf, anoExercicio, decisoes);
            f.FControlarMinimo = controlarMinimo;
            ResultadoSimples r =
                f.RecarregarContribuinte(declaracao ? declaracao : &vazia, retrato);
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
    }
    return resultado;
}

bool TFaturamentoAnual::getPreco()
{
    TGradeFaturamento& g = FModelo.Grade();
    if (!FPreco.LerContribuinte(AnoBase(), FContribuinteId)) {
        FNomeTabela = QStringLiteral("Nenhuma tabela de preço foi encontrada!");
        g.PreencherZeros();
        if (!FDecisoes.AtrelarTabela(AVISO_SEM_TABELA, FCpf)) {
            FMostrar = false;
            return false;
        }
        if (!FPreco.LerContribuinte(AnoBase(), FContribuinteId)) {
            FMostrar = false;
            return false;
        }
    }
    if (FHonorario.PesquisaCpfAnoBase(FCpf, AnoBase()) == 0) {
        THonorario novo;
        const QString nome = FDeclaracao->Identificador().nome();
        novo.Nome = nome.trimmed().isEmpty() ? FCpf : nome;
        novo.Cpf = FCpf;
        const QDateTime agora = AgoraLocal();
        novo.Data = agora.date();
        novo.Hora = agora.time();
        novo.Status = 0;
        novo.PrecogrupoContribId = FPreco.PrecoGrupoContribId();
        novo.AnoBase = AnoBase();
        ResultadoSimples r = novo.Incluir();
        // The new record of an earlier exercise takes what that exercise's yearly database
        // kept of it.
        if (r)
            r = THonorario::PegaDescAnosAnteriores(FCpf, FAnoExer);
        if (!r)
            RegistrarLog(ROTINA, QStringLiteral("getPreco"), r.Erro());
        FHonorario.PesquisaCpfAnoBase(FCpf, AnoBase());
    }
    FNomeTabela = FPreco.Titulo();
    g.Preencher(ContarItensFaturamento(*FDeclaracao, AnoBase().toInt()),
                FUnificacao->Simulacoes(FCpf), FGerouRAC, FGerouEP, FPreco.Precos(), FHonorario);
    if (FHonorario.DataVencimento.isValid())
        FVencimento = FHonorario.DataVencimento;
    return true;
}

void TFaturamentoAnual::AoEditar()
{
    if (FPronto)
        CalcularFaturamento(true);
}

void TFaturamentoAnual::CalcularFaturamento(bool refazer)
{
    if (!FPronto)
        return;
    TGradeFaturamento& g = FModelo.Grade();
    const qint64 id = FHonorario.PesquisaCpfAnoBase(FCpf, AnoBase());
    TEntradaCalculo e;
    e.ControlarMinimo = FControlarMinimo;
    e.MinimoTabela = FPreco.Item(TPrecos::Minimo);
    e.QtHoras = FQtHoras;
    const TSaidaCalculo s = CalcularHonorarioAnual(g, e);
    if (!s.Erro.isEmpty()) {
        // Refused: the discount goes back to what the record holds and nothing is stored.
        RegistrarLog(ROTINA, QStringLiteral("CalcularFaturamento"), s.Erro);
        FDecisoes.Avisar(s.Erro);
        g.PreencherDesconto(FHonorario);
        FModelo.Renovar();
        return;
    }
    FTotal = s.Total;
    FMinimoVisivel = s.AbaixoDoMinimo;
    FCalculado = true;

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
        if (d < AgoraLocal().date() && id > 0 && !h.Baixada()) {
            const QString pergunta = QStringLiteral(
                "Foi identificado que ocorreram alterações no cálculo do faturamento,\n\r"
                "no entanto, ele não pode ser recalculado porque existe data de\n\r"
                "vencimento informada. Ao confirmar a atualização, o campo data de\n\r"
                "vencimento ficará em branco. Confirma S/N?");
            if (FDecisoes.LimparVencimento(pergunta)) {
                h.DataVencimento = QDate();
                FVencimento = QDate();
            }
        }
    }
    h.ValorHonorario = FTotal;
    // A paid record changes only after the question of the refresh.
    if (id > 0 && !h.Baixada()) {
        const Resultado<int> r = h.Alterar(id);
        if (!r)
            RegistrarLog(ROTINA, QStringLiteral("CalcularFaturamento"), r.Erro());
    }
    FHonorario.PesquisaCpfAnoBase(FCpf, AnoBase());
    if (FHonorario.DataVencimento.isValid())
        FVencimento = FHonorario.DataVencimento;
    FModelo.DefinirSomenteLeitura(FModelo.SomenteLeitura() || FHonorario.Baixada());

    // Removing the factor or the fixed value brings the service rows back, once.
    if (refazer && g.Numero(G::Fator, G::Qtde).EhZero() && g.Numero(G::Fixo, G::Unitario).EhZero()
        && g(G::FontesTitular, G::Qtde).trimmed().isEmpty()) {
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
            CalcularFaturamento(false);
            FRefazendo = false;
        }
    }
    // The fee-evolution page that shows this taxpayer is rebuilt (once, after the rebuild
    // above).
    if (!FRefazendo)
        AvisarFaturamentoCalculado(FCpf, FAnoExer);
}
