/*
 * Works out a taxpayer's summary figures from a declaration and the program's summary services,
 * and keeps them in the two summary tables. Of each overloaded pair, the shorter method locates
 * and reads the year's file and passes on a null declaration when there is none or it cannot be
 * read; the longer one does the work. GravarTotalizadorIRPF takes the figures from
 * DadosContribuinte as display texts, turns the amounts back into numbers, and writes them inside
 * a savepoint. A change to the text format therefore affects what is stored as well as what is
 * shown.
 */
#include "TResumosDashboard.h"

#include "BancoRegistro.h"
#include "TPontoSalvamento.h"

#include <common/Conversoes.h>
#include <common/Log.h>
#include <platform/TServicosPrograma.h>

#include <data/TConsultaPreparada.h>
#include <data/TExercicio.h>
#include <data/ValorBanco.h>

#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TMOListaArquivoDeclaracao.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/resumo/TResumo.h>

#include <QFileInfo>

namespace {

const QString kOrigem = QStringLiteral("ResumosDashboard");

// "%15.2n": two decimals, thousands points, decimal comma, right-aligned in 15 characters.
QString Formatar15(const Valor& v)
{
    // 1234.5 becomes "1.234,50" behind seven spaces. A longer text is not cut, since
    // rightJustified truncates only on request.
    return v.EmTextoBR(2, Arredonda::MeioParaCima).rightJustified(15);
}

// Shared by the full rewrite and AddRegistroBens; InserirBem binds its values in this column
// order.
const QString SQL_INSERIR_BEM =
    QStringLiteral("INSERT INTO ResumoBensDireitos (CPF, ANO, GRUPO, VALOR) VALUES (?, ?, ?, ?)");

QString OuTraco(const QString& texto)
{
    // The test ignores surrounding blanks, but a text that has content is returned with them. The
    // dash later goes to the database as 0 through DinheiroParaBanco.
    return texto.trimmed().isEmpty() ? QStringLiteral("-") : texto;
}

// A text of the record ("1.234,56", "-", "") as the REAL money columns receive it; what is not
// an amount is 0.
QVariant DinheiroParaBanco(const QString& texto)
{
    // Trimming removes the padding added by Formatar15, so its texts can be read back as amounts.
    const auto v = Valor::DeTextoBR(texto.trimmed());
    return GravarValor(v ? *v : Valor());
}

// One asset row of the current exercise through the kept insert.
ResultadoSimples InserirBem(TConsultaPreparada& inserir, const QString& exercicio,
                            const QString& cpf, const QString& grupo, const QString& valor)
{
    bool ok = false;
    // " 03 " is stored as 3, while "" or "3a" is refused before anything is inserted.
    const int g = grupo.trimmed().toInt(&ok);
    if (!ok)
        return ResultadoSimples::Falha(QStringLiteral("Grupo de bem inválido (") + grupo
                                       + QStringLiteral(") do CPF ") + cpf);
    return inserir.Executar({cpf, exercicio, g, DinheiroParaBanco(valor)});
}

}   // namespace

std::shared_ptr<IServicosResumo> TResumosDashboard::Servicos()
{
    return ServicosPrograma().Obter<IServicosResumo>();
}

void TResumosDashboard::DadosContribuinte(const TExercicio& ex, const QString& cpf, bool analise,
                                          TVariosRetornos& retorno)
{
    const QString ano = ex.Preparacao() ? ex.ExercicioAnterior(1) : ex.Exercicio();
    const QString arquivo = BuscaDiretorioXML(ex.AnoTrabalho(), ano, cpf, false);
    // The declaration pointer comes from this list, so the list is declared outside the if and
    // outlives the call that uses the pointer.
    TMOListaArquivoDeclaracao lista;
    const TDeclaracao* declaracao = nullptr;
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile()) {
        const auto r = lista.Consultar(arquivo);
        if (r)
            declaracao = r.Valor();
        else
            RegistrarLog(kOrigem, QStringLiteral("DadosContribuinte"),
                         QStringLiteral("Erro : ") + r.Erro());
    }
    // Called even with a null declaration, because the fee fields do not depend on one.
    DadosContribuinte(ex, cpf, analise, declaracao, ano, retorno);
}

void TResumosDashboard::DadosContribuinte(const TExercicio& ex, const QString& cpf, bool analise,
                                          const TDeclaracao* declaracao, const QString& exercicio,
                                          TVariosRetornos& retorno,
                                          const std::shared_ptr<const TRetratoDadosIrpf>& retrato)
{
    // A caller may reuse one struct for several taxpayers; resetting it keeps the previous one's
    // figures from showing through where nothing is filled in below.
    retorno = TVariosRetornos();
    const auto servicos = Servicos();
    if (declaracao) {
        const TDadosContribuinte& dados = declaracao->DadosContribuinte();
        QString conjuge = dados.FCPFConjuge;
        // Removing the punctuation leaves only blanks from an empty CPF mask, so such a mask
        // counts as missing. The flag is "1" only when FConjuge is "1" and the spouse's CPF is
        // missing; without a declaration it stays empty instead of "0".
        conjuge.remove(u'.').remove(u'-').remove(u'/');
        retorno.CPFAusente = dados.FConjuge == QStringLiteral("1") && conjuge.trimmed().isEmpty()
                                 ? QStringLiteral("1")
                                 : QStringLiteral("0");
        const TResumoCalculoImposto& calculo = declaracao->Resumo().CalculoImposto();
        retorno.ImpostoRestituir = OuTraco(calculo.FImpostoRestituir);
        retorno.SaldoImpostoPagar = OuTraco(calculo.FSaldoImpostoPagar);
        retorno.ValorQuota = OuTraco(calculo.FvalorQuota);
        retorno.NumQuotas = OuTraco(calculo.FnumQuotas);
        retorno.Banco = OuTraco(calculo.FBanco);
        retorno.Agencia = OuTraco(calculo.FAgencia);
        retorno.DvAgencia = OuTraco(calculo.FDvAgencia);
        retorno.ContaCredito = OuTraco(calculo.FContaCredito);
        retorno.DvContaCredito = OuTraco(calculo.FDvContaCredito);
        if (servicos) {
            const auto a = servicos->AnalisarCaixa(*declaracao, exercicio, analise, retrato);
            // When the analysis fails, the cash and asset fields stay empty, and
            // GravarTotalizadorIRPF then stores those amounts as 0.
            if (a) {
                retorno.BensDireitoAtual =
                    a->BensAnoAtual.EhZero() ? QStringLiteral("0") : Formatar15(a->BensAnoAtual);
                retorno.SaldoCaixa = Formatar15(a->SaldoCaixa);
                // The sign is read from the rounded text, so the padding must be trimmed first. A
                // balance of zero counts as Positivo.
                retorno.Situacao = retorno.SaldoCaixa.trimmed().startsWith(u'-')
                                       ? QStringLiteral("Negativo")
                                       : QStringLiteral("Positivo");
                // The balance spread over twelve months: 18000 gives "1.500,00". Should the
                // division fail, zero is shown.
                const auto media = a->SaldoCaixa.Dividido(12, Arredonda::MeioParaCima);
                retorno.Media = Formatar15(media ? *media : Valor());
            }
        }
    }
    if (servicos) {
        // The fee is looked up by the year before the exercise's own, whatever year the exercicio
        // argument names: with Ano() at 2024, "2023" is asked for.
        const QString anoBase = QString::number(ex.Ano() - 1);
        const auto h = servicos->Honorario(cpf, anoBase);
        if (h) {
            retorno.HonEmissao = h->Data;
            retorno.HonValor = Formatar15(h->ValorHonorario);
            retorno.HonVencimento = h->Vencimento;
            retorno.HonDataPagamento = h->DataPagamento;
        }
    }
}

ResultadoSimples TResumosDashboard::GravarTotializadorIRPF(const TExercicio& ex,
                                                           const QString& cpf, int modelo,
                                                           const QString& exercicio)
{
    const QString arquivo = BuscaDiretorioXML(ex.AnoTrabalho(), exercicio, cpf, false);
    TMOListaArquivoDeclaracao lista;
    const TDeclaracao* declaracao = nullptr;
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile()) {
        const auto r = lista.Consultar(arquivo);
        if (r)
            declaracao = r.Valor();
        else
            RegistrarLog(kOrigem, QStringLiteral("GravarTotializadorIRPF"),
                         QStringLiteral("Erro : ") + r.Erro());
    }
    return GravarTotializadorIRPF(ex, cpf, modelo, exercicio, declaracao);
}

ResultadoSimples
TResumosDashboard::GravarTotializadorIRPF(const TExercicio& ex, const QString& cpf, int modelo,
                                          const QString& exercicio, const TDeclaracao* declaracao,
                                          const std::shared_ptr<const TRetratoDadosIrpf>& retrato)
{
    // Logs and returns the same error, so an early exit that goes through it is both recorded and
    // reported to the caller.
    const auto falhar = [](const QString& erro) {
        RegistrarLog(kOrigem, QStringLiteral("GravarTotializadorIRPF"),
                     QStringLiteral("Erro : ") + erro);
        return ResultadoSimples::Falha(erro);
    };
    auto banco = registro::ConexaoRegistro(ex);
    if (!banco)
        return falhar(banco.Erro());
    // The figures first (their reading may need transactions of its own); then the asset rows
    // and the summary change together: a failure or a killed program leaves the old summary or
    // the new one, never half of each. Inside a refresh's transaction the savepoint joins it.
    TVariosRetornos dados;
    DadosContribuinte(ex, cpf, false, declaracao, exercicio, dados, retrato);
    // An early return from here on leaves ponto unconfirmed, and its destructor undoes the
    // deletions and insertions already made.
    TPontoSalvamento ponto(banco.Valor(), QStringLiteral("totalizador"));
    if (!ponto.Inicio())
        return falhar(ponto.Inicio().Erro());
    // Asset rows are kept for the current exercise only. Rewriting an earlier year's summary
    // neither deletes nor adds any.
    const bool atual = exercicio == ex.Exercicio();
    if (atual) {
        // Runs even without a declaration, so a taxpayer whose file is gone does not keep old
        // asset rows. Deleting first also keeps a repeated rewrite from doubling them.
        TConsultaPreparada apagar(
            banco.Valor(),
            QStringLiteral("DELETE FROM ResumoBensDireitos WHERE CPF = ? AND ANO = ?"));
        if (const ResultadoSimples r = apagar.Executar({cpf, exercicio}); !r)
            return falhar(r.Erro());
    }
    if (atual && declaracao) {
        // Run once per asset of every taxpayer on the first start: the insert stays compiled.
        TConsultaPreparada inserir(banco.Valor(), SQL_INSERIR_BEM);
        const TBens& bens = declaracao->Bens();
        for (int i = 0; i < bens.Count(); ++i) {
            const TBem& bem = bens.Items(i);
            // An asset without a group is skipped without a log entry.
            if (bem.FGrupo.trimmed().isEmpty())
                continue;
            const ResultadoSimples r =
                InserirBem(inserir, ex.Exercicio(), cpf, bem.FGrupo, bem.FValorExercicioAtual);
            // One asset that cannot be stored, for example for a group that is not a number, is
            // logged and left out; the other assets and the summary still go in.
            if (!r)
                RegistrarLog(kOrigem, QStringLiteral("GravarTotializadorIRPF"),
                             QStringLiteral("Erro : ") + r.Erro());
        }
    }
    // One list serves both statements below. The year and the CPF come last because the UPDATE has
    // them in its WHERE, and the INSERT names its columns in the same order. A new column must go
    // before them in the list and in both statements.
    const QVariantList valores{DinheiroParaBanco(dados.ImpostoRestituir),
                               DinheiroParaBanco(dados.SaldoImpostoPagar),
                               DinheiroParaBanco(dados.SaldoCaixa),
                               DinheiroParaBanco(dados.BensDireitoAtual),
                               dados.Situacao,
                               modelo,
                               dados.CPFAusente,
                               exercicio,
                               cpf};
    // Looking for the row first keeps one summary per year and CPF without relying on a unique key
    // in the table.
    bool ha = false;
    {
        TConsultaPreparada existe(
            banco.Valor(),
            QStringLiteral("SELECT 1 FROM ResumoDeclaracao WHERE Ano = ? AND CPF = ?"));
        if (const ResultadoSimples r = existe.Executar({exercicio, cpf}); !r)
            return falhar(r.Erro());
        ha = existe.Consulta().next();
    }
    const QString sql =
        ha ? QStringLiteral(
            "UPDATE ResumoDeclaracao SET ImpostoRestituir = ?, SaldoImpostoPagar = "
            "?, SaldoCaixa = ?, BensDireitosAtual = ?, Situacao = ?, "
            "tipoTributacao = ?, CPFAusente = ? WHERE Ano = ? AND CPF = ?")
           : QStringLiteral("INSERT INTO ResumoDeclaracao (ImpostoRestituir, SaldoImpostoPagar, "
                            "SaldoCaixa, BensDireitosAtual, Situacao, tipoTributacao, CPFAusente, "
                            "Ano, CPF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    {
        TConsultaPreparada gravar(banco.Valor(), sql);
        if (const ResultadoSimples r = gravar.Executar(valores); !r)
            return falhar(r.Erro());
    }
    // The new summary counts only once this succeeds; after a failure the savepoint is still
    // active and is rolled back on return.
    if (const ResultadoSimples c = ponto.Confirmar(); !c)
        return falhar(c.Erro());
    return {};
}

ResultadoSimples TResumosDashboard::AddRegistroBens(const TExercicio& ex, const QString& cpf,
                                                    const QString& grupo, const QString& valor)
{
    const auto banco = registro::ConexaoRegistro(ex);
    if (!banco)
        return ResultadoSimples::Falha(banco.Erro());
    // Nothing is deleted first, so a caller that rewrites a taxpayer's assets must clear the old
    // rows itself.
    TConsultaPreparada inserir(banco.Valor(), SQL_INSERIR_BEM);
    return InserirBem(inserir, ex.Exercicio(), cpf, grupo, valor);
}

bool TResumosDashboard::RemoverCPFResumosDash(const TExercicio& ex, const QString& cpf,
                                              const QString& ano)
{
    auto banco = registro::ConexaoRegistro(ex);
    if (!banco)
        return false;
    auto q = registro::Executar(
        banco.Valor(), QStringLiteral("SELECT 1 FROM ResumoDeclaracao WHERE Ano = ? AND CPF = ?"),
        {ano, cpf});
    // Without a summary row the method stops here, and asset rows of that year, if there are any,
    // stay.
    if (!q || !q.Valor().next())
        return false;
    // Ends the read on ResumoDeclaracao before rows are deleted from the same table.
    q.Valor().finish();
    const auto a = registro::Executar(
        banco.Valor(), QStringLiteral("DELETE FROM ResumoDeclaracao WHERE Ano = ? AND CPF = ?"),
        {ano, cpf});
    // Runs even if the first deletion failed. When both fail, the log carries the first one's
    // error.
    const auto b = registro::Executar(
        banco.Valor(), QStringLiteral("DELETE FROM ResumoBensDireitos WHERE ANO = ? AND CPF = ?"),
        {ano, cpf});
    if (!a || !b) {
        RegistrarLog(kOrigem, QStringLiteral("RemoverCPFResumosDash"),
                     QStringLiteral("Erro : ") + (a ? b.Erro() : a.Erro()));
        return false;
    }
    return true;
}

Valor TResumosDashboard::LerValorDoResumo(const QVariant& coluna)
{
    // Tried first, since amounts are now written through GravarValor; only a column it cannot read
    // goes on to the comma conversion.
    const auto v = LerValor(coluna);
    if (v)
        return v.Valor();
    // Rows written before kept the amount as a comma text ("1234,56").
    return ConverteString(coluna.toString().trimmed());
}
