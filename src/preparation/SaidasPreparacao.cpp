#include "SaidasPreparacao.h"

#include "CartasApresentacao.h"
#include "impressos/CartaAutorizacao.h"

#include <common/ModeloAno.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <QFile>

namespace {

QString Menos1(const QString& ano)
{
    return QString::number(ano.toInt() - 1);
}

}   // namespace

TAnosPlanilha AnosPlanilhaExcel(bool modoPreparacao, bool anterior)
{
    if (modoPreparacao && anterior)
        return {Menos1(AnoExerB()), Menos1(AnoBaseB()), AnoExerB()};
    if (modoPreparacao)
        return {AnoExerB(), AnoExerC(), {}};
    return anterior ? TAnosPlanilha{AnoExerB(), AnoBaseB(), {}}
                    : TAnosPlanilha{AnoExerA(), AnoBaseA(), {}};
}

TAnosPlanilha AnosPublicacao(bool opcaoAtual)
{
    return opcaoAtual ? TAnosPlanilha{AnoExerA(), AnoBaseA(), {}}
                      : TAnosPlanilha{AnoExerB(), AnoBaseB(), {}};
}

QString AnoBasePlanilhaPdf(bool anterior)
{
    return anterior ? ANOBASE_ANTERIOR() : ATUAL_ANOBASE();
}

TResultadoLote GerarPlanilhasPdf(const QList<TLinhaPreparacao>& linhas,
                                 const TPedidoPlanilhasPdf& pedido, str_Declaracao& declaracao,
                                 const TParametros& parametros, const QDate& hoje,
                                 IAcompanhamentoPreparacao& acompanhamento)
{
    TResultadoLote r;
    TLotePlanilhas lote;
    for (const TLinhaPreparacao& linha : linhas) {
        if (acompanhamento.Interromper()) {
            r.Interrompido = true;
            break;
        }
        ++r.Processados;
        acompanhamento.Contribuinte(linha.Nome);
        if (!linha.Cpf.isEmpty()) {
            const Resultado<QString> pasta = DiretorioGravacaoPDFs(linha.Cpf);
            if (!pasta) {
                r.Erro = pasta.Erro();
                break;
            }
            r.Pasta = pasta.Valor();
        }
        if (acompanhamento.Interromper()) {
            r.Interrompido = true;
            break;
        }
        if (pedido.Modelo1) {
            if (pedido.Anterior && !pedido.Preparacao) {
                const ResultadoSimples lido =
                    LeDeclaracaoAnoAnterior(declaracao, linha.Cpf, linha.Nome);
                if (!lido) {
                    r.Erro = lido.Erro();
                    break;
                }
            } else {
                LeDeclaracao(declaracao, linha.Cpf, linha.Nome);
            }
        }
        const Resultado<QString> feito =
            pedido.Modelo1
                ? GeraPDFPlanilhaM1(declaracao, linha.Cpf, linha.Nome, pedido.Anterior, lote,
                                    pedido.Preparacao, pedido.Opcoes, parametros, hoje)
                : GeraPDFPlanilhaM2(declaracao, linha.Cpf, linha.Nome, pedido.Anterior, lote,
                                    pedido.Preparacao, parametros, hoje);
        if (!feito) {
            r.Erro = feito.Erro();
            break;
        }
        if (!feito.Valor().isEmpty())
            r.Arquivos << feito.Valor();
    }
    if (!pedido.ArquivoLote.isEmpty() && QFile::exists(pedido.ArquivoLote))
        QFile::remove(pedido.ArquivoLote);
    if (pedido.Opcoes.AlgumaSecao() && !lote.Paginas().isEmpty()) {
        const ResultadoSimples gravado = lote.Gravar(pedido.ArquivoLote);
        if (!gravado && r.Erro.isEmpty())
            r.Erro = gravado.Erro();
        r.LoteGravado = gravado.Ok();
    }
    return r;
}

TResultadoLote GerarCartasPdf(const QList<TLinhaPreparacao>& linhas, bool autorizacao,
                              bool anterior, str_Declaracao& declaracao,
                              const TParametros& parametros, const QDate& hoje,
                              IAcompanhamentoPreparacao& acompanhamento)
{
    TResultadoLote r;
    for (const TLinhaPreparacao& linha : linhas) {
        if (acompanhamento.Interromper()) {
            r.Interrompido = true;
            break;
        }
        acompanhamento.Contribuinte(linha.Nome);
        if (linha.Cpf.isEmpty())
            break;
        ++r.Processados;
        if (anterior) {
            const ResultadoSimples lido =
                LeDeclaracaoAnoAnterior(declaracao, linha.Cpf, linha.Nome);
            if (!lido) {
                r.Erro = lido.Erro();
                break;
            }
        } else {
            LeDeclaracao(declaracao, linha.Cpf, linha.Nome);
        }
        const Resultado<QString> pasta = DiretorioGravacaoPDFs(linha.Cpf);
        if (pasta)
            r.Pasta = pasta.Valor();
        if (acompanhamento.Interromper()) {
            r.Interrompido = true;
            break;
        }
        const Resultado<QString> carta =
            autorizacao ? Modelo2CartaAutorizacaoPDF(linha.Cpf, declaracao, parametros,
                                                     ATUAL_EXERCICIO(), hoje)
                        : CartaApresentacaoPDF(linha.Cpf, declaracao, parametros, hoje);
        if (!carta) {
            r.Erro = carta.Erro();
            break;
        }
        r.Arquivos << carta.Valor();
    }
    return r;
}

ResultadoSimples GerarPlanilhaDados(const QString& cpf, const QString& nome,
                                    const TAnosPlanilha& anos, bool proxExercicio,
                                    const TOutrasInformacoesContribuinte& outras,
                                    const QString& destino, const std::function<void()>& aposAba)
{
    const QString exercicio =
        anos.ExercicioArquivo.isEmpty() ? anos.Exercicio : anos.ExercicioArquivo;
    const QString arquivo = BuscaDiretorioXML(exercicio, cpf, false);
    TDeclaracao declaracao;
    if (arquivo.isEmpty() || declaracao.CarregarXml(arquivo) != 0)
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível ler a declaração %1 do contribuinte %2.")
                .arg(exercicio, nome));
    const QString& e = anos.Exercicio;
    const QString& b = anos.AnoBase;
    const bool p = proxExercicio;
    TExportaPlanilhaDados x;
    x.AtribuirInfoAnos(e, b);
    const auto passo = [&] {
        if (aposAba)
            aposAba();
    };
    x.AdicionaPlanilha(QStringLiteral("Dívidas e Ônus"), true);
    x.CriaCabecalhoDividasOnus(QStringLiteral("Dívidas e Ônus"), nome, cpf, e, b, p);
    x.PreencherDividasOnus(declaracao, p);
    passo();
    x.AdicionaPlanilha(QStringLiteral("Doações"), false);
    x.CriaCabecalhoDoacoes(QStringLiteral("Doações"), nome, cpf, e, b, p);
    x.PreencherDoacoes(declaracao, p);
    passo();
    x.AdicionaPlanilha(QStringLiteral("Pagamentos Efetuados"), false);
    x.CriaCabecalhoPagamentosEfetuados(QStringLiteral("Pagamentos Efetuados"), nome, cpf, e, b, p);
    x.PreencherPagamentosEfetuados(declaracao, p);
    passo();
    x.AdicionaPlanilha(QStringLiteral("Bens"), false);
    x.CriaCabecalhoBens(QStringLiteral("Bens"), nome, cpf, e, b, p);
    x.PreencherBens(declaracao, p);
    passo();
    x.AdicionaPlanilha(QStringLiteral("Rendimentos PJ"), false);
    x.CriaCabecalhoRendimentosPJ(QStringLiteral("Fontes Pagadoras"), nome, cpf, e, b, p);
    x.PreencheeRendimentosPJ(declaracao, nome, cpf, p);
    passo();
    x.AdicionaPlanilha(QStringLiteral("Alimentados"), false);
    x.CriaCabecalhoAlimentados(QStringLiteral("Alimentados"), nome, cpf, e, b, p);
    x.PreencheeAlimentados(declaracao);
    passo();
    x.AdicionaPlanilha(QStringLiteral("Dependentes"), false);
    x.CriaCabecalhoDependentes(QStringLiteral("Dependentes"), nome, cpf, e, b, p);
    x.PreencheeDependentes(declaracao);
    passo();
    x.AdicionaPlanilha(QStringLiteral("Cônjuge"), false);
    x.CriaCabecalhoConjuge(QStringLiteral("Cônjuge"), nome, cpf, e, b, p);
    x.PreencheeConjuge(declaracao);
    passo();
    x.AdicionaPlanilha(QStringLiteral("Endereço"), false);
    x.CriaCabecalhoEndereco(QStringLiteral("Endereço"), nome, cpf, e, b, p);
    if (ResultadoSimples f = x.PreencheeEndereco(declaracao); !f)
        return f;
    passo();
    x.AdicionaPlanilha(QStringLiteral("Contribuinte"), false);
    x.CriaCabecalhoContribuinte(QStringLiteral("Contribuinte"), nome, cpf, e, b, p);
    if (ResultadoSimples f = x.PreencheeContribuinte(declaracao, outras); !f)
        return f;
    passo();
    x.RemovePlanilha(11);
    return x.Salvar(destino, true);
}
