/*
 * Works out which exercise and base year a worksheet carries and runs the PDF batches over a list
 * of taxpayers. Both batch loops follow the same path: ask the follower whether to stop, read the
 * declaration where needed, ask again, generate the document and note its file in a
 * TResultadoLote. The caller's str_Declaracao is reused from one taxpayer to the next, so a read
 * has to come before the document that depends on it. Stops and failures leave the loop by break,
 * so the result still reports what was done up to then.
 */
#include "SaidasPreparacao.h"

#include "CartasApresentacao.h"
#include "impressos/CartaAutorizacao.h"

#include <common/Log.h>
#include <data/TExercicio.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <QFile>

namespace {

// "2024" gives "2023"; text that is not a number counts as 0 in toInt and gives "-1".
QString Menos1(const QString& ano)
{
    return QString::number(ano.toInt() - 1);
}

}   // namespace

// If the exercise before the current one is 2023 with base year 2022, preparation with the
// previous option gives headings 2022 and 2021, yet the declaration read stays 2023. Preparation
// with the current option gives 2023, 2022 and 2023: there the exercise two back serves as the
// base year.
TAnosPlanilha AnosPlanilhaExcel(const TExercicio& exercicio, bool modoPreparacao, bool anterior)
{
    const QString atual = exercicio.Exercicio();
    const QString passado = exercicio.ExercicioAnterior(1);
    if (modoPreparacao && anterior)
        return {Menos1(passado), Menos1(exercicio.AnoBaseAnterior(1)), passado};
    if (modoPreparacao)
        return {passado, exercicio.ExercicioAnterior(2), passado};
    return anterior ? TAnosPlanilha{passado, exercicio.AnoBaseAnterior(1), passado}
                    : TAnosPlanilha{atual, exercicio.AnoBase(), atual};
}

TAnosPlanilha AnosPublicacao(const TExercicio& exercicio, bool opcaoAtual)
{
    return opcaoAtual
               ? TAnosPlanilha{exercicio.Exercicio(), exercicio.AnoBase(), exercicio.Exercicio()}
               : TAnosPlanilha{exercicio.ExercicioAnterior(1), exercicio.AnoBaseAnterior(1),
                               exercicio.ExercicioAnterior(1)};
}

QString AnoBasePlanilhaPdf(const TExercicio& exercicio, bool anterior)
{
    return anterior ? exercicio.AnoBaseAnterior(1) : exercicio.AnoBase();
}

TOutrasInformacoesContribuinte OutrasInformacoesPlanilha(const TExercicio& exercicio,
                                                         const TLinhaPreparacao& linha,
                                                         const QString& exercicioArquivo,
                                                         const QString& observacao)
{
    // A local record, so this read does not overwrite the declaration a batch caller is sharing.
    str_Declaracao declaracao;
    // The years are compared as text, and any exercise other than the one just before goes to the
    // ordinary reader.
    if (exercicioArquivo == exercicio.ExercicioAnterior(1)) {
        const ResultadoSimples lido =
            LeDeclaracaoAnoAnterior(exercicio, declaracao, linha.Cpf, linha.Nome);
        // A failed read is only logged: the observations still have to reach the sheet, so the
        // call goes on with the record as it stands.
        if (!lido)
            RegistrarLog(QStringLiteral("OutrasInformacoesPlanilha"), linha.Cpf, lido.Erro());
    } else {
        LeDeclaracao(exercicio, declaracao, linha.Cpf, linha.Nome);
    }
    return OutrasInformacoes(declaracao, observacao);
}

TResultadoLote GerarPlanilhasPdf(const TExercicio& exercicio,
                                 const QList<TLinhaPreparacao>& linhas,
                                 const TPedidoPlanilhasPdf& pedido, str_Declaracao& declaracao,
                                 const TParametros& parametros, const QDate& hoje,
                                 IAcompanhamentoPreparacao& acompanhamento)
{
    TResultadoLote r;
    TLotePlanilhas lote;
    // Each year's data folder listed and its index read once for the whole run.
    const TPassagemDadosIrpf passagem;
    for (const TLinhaPreparacao& linha : linhas) {
        // Asked before the count goes up, so a taxpayer stopped here is not included in
        // Processados.
        if (acompanhamento.Interromper()) {
            r.Interrompido = true;
            break;
        }
        ++r.Processados;
        acompanhamento.Contribuinte(linha.Nome);
        // Without a CPF only the folder lookup is skipped; Pasta keeps the previous taxpayer's
        // value and the line still goes on to the generator.
        if (!linha.Cpf.isEmpty()) {
            const Resultado<QString> pasta = exercicio.PastaPDFs(linha.Cpf);
            if (!pasta) {
                r.Erro = pasta.Erro();
                break;
            }
            r.Pasta = pasta.Valor();
        }
        // A stop at this second check leaves the taxpayer counted in Processados but with no file
        // in Arquivos.
        if (acompanhamento.Interromper()) {
            r.Interrompido = true;
            break;
        }
        if (pedido.Modelo1) {
            // Preparation mode takes the ordinary reader even when the previous option is
            // selected; Anterior still reaches the generator as its own argument.
            if (pedido.Anterior && !pedido.Preparacao) {
                const ResultadoSimples lido =
                    LeDeclaracaoAnoAnterior(exercicio, declaracao, linha.Cpf, linha.Nome);
                if (!lido) {
                    r.Erro = lido.Erro();
                    break;
                }
            } else {
                LeDeclaracao(exercicio, declaracao, linha.Cpf, linha.Nome);
            }
        }
        const Resultado<QString> feito =
            pedido.Modelo1
                ? GeraPDFPlanilhaM1(exercicio, declaracao, linha.Cpf, linha.Nome, pedido.Anterior,
                                    lote, pedido.Preparacao, pedido.Opcoes, parametros, hoje)
                : GeraPDFPlanilhaM2(exercicio, declaracao, linha.Cpf, linha.Nome, pedido.Anterior,
                                    lote, pedido.Preparacao, parametros, hoje);
        if (!feito) {
            r.Erro = feito.Erro();
            break;
        }
        // An empty name is a success that made no file to list, so the loop carries on.
        if (!feito.Valor().isEmpty())
            r.Arquivos << feito.Valor();
    }
    // The batch file of an earlier run stays until the new one is whole (written aside and
    // renamed over it); a run that makes none, or fails to, leaves none.
    bool gravou = false;
    // Also reached after a stop or an error, so the pages gathered from earlier taxpayers are
    // still written to the batch file.
    if (pedido.Opcoes.AlgumaSecao() && !lote.Paginas().isEmpty()) {
        const ResultadoSimples gravado = lote.Gravar(pedido.ArquivoLote);
        if (!gravado)
            r.ErroLote = gravado.Erro();
        r.LoteGravado = gravou = gravado.Ok();
    }
    if (!gravou && !pedido.ArquivoLote.isEmpty() && QFile::exists(pedido.ArquivoLote))
        QFile::remove(pedido.ArquivoLote);
    return r;
}

TResultadoLote GerarCartasPdf(const TExercicio& exercicio, const QList<TLinhaPreparacao>& linhas,
                              bool autorizacao, bool anterior, str_Declaracao& declaracao,
                              const TParametros& parametros, const QDate& hoje,
                              IAcompanhamentoPreparacao& acompanhamento)
{
    TResultadoLote r;
    // Each year's data folder listed and its index read once for the whole run.
    const TPassagemDadosIrpf passagem;
    for (const TLinhaPreparacao& linha : linhas) {
        if (acompanhamento.Interromper()) {
            r.Interrompido = true;
            break;
        }
        acompanhamento.Contribuinte(linha.Nome);
        // An empty CPF ends the whole loop instead of skipping the line: later taxpayers are not
        // reached, and neither Erro nor Interrompido is set.
        if (linha.Cpf.isEmpty())
            break;
        ++r.Processados;
        if (anterior) {
            const ResultadoSimples lido =
                LeDeclaracaoAnoAnterior(exercicio, declaracao, linha.Cpf, linha.Nome);
            if (!lido) {
                r.Erro = lido.Erro();
                break;
            }
        } else {
            LeDeclaracao(exercicio, declaracao, linha.Cpf, linha.Nome);
        }
        const Resultado<QString> pasta = exercicio.PastaPDFs(linha.Cpf);
        // Unlike in the worksheet batch, a folder failure does not end the loop; Pasta just keeps
        // its earlier value.
        if (pasta)
            r.Pasta = pasta.Valor();
        if (acompanhamento.Interromper()) {
            r.Interrompido = true;
            break;
        }
        const Resultado<QString> carta =
            autorizacao ? Modelo2CartaAutorizacaoPDF(exercicio, linha.Cpf, declaracao, parametros,
                                                     exercicio.Exercicio(), hoje)
                        : CartaApresentacaoPDF(exercicio, linha.Cpf, declaracao, parametros, hoje);
        if (!carta) {
            r.Erro = carta.Erro();
            break;
        }
        // In this batch Arquivos collects the letters, and the batch file fields keep their
        // defaults.
        r.Arquivos << carta.Valor();
    }
    return r;
}
