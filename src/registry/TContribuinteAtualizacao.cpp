// TContribuinte: the refresh of registry rows from the tax program's index, declarations and
// rectifying receipts, and the small registry services beside it.

#include "TContribuinte.h"

#include "BancoRegistro.h"
#include "ExibicaoContato.h"
#include "TResumosDashboard.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>

#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/TMOListaArquivoDeclaracao.h>
#include <declaration/cadastro/TDadosContribuinte.h>

#include <platform/CaminhoArquivo.h>

#include <QFile>
#include <QFileInfo>

#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>

// Brings registry rows into line with the tax program: receipts and status from its index, contact
// data and birth dates from declaration files, and receipts of rectifying declarations. The bulk
// methods first collect their rows from a SELECT and then update them one at a time. Declarations
// come through CarregarDeclaracao and a cache local to the caller, which stays in scope while the
// declaration is used. Atualizar works through the object's own fields, so it changes which
// taxpayer the object holds. getTipoDeclaracao only reads: it gives 1 for a rectifying index entry
// and 0 otherwise.
int TContribuinte::getTipoDeclaracao(const TExercicio& exercicio, const QString& cpf,
                                     const TIndiceDeclaracoes* indice)
{
    // Holds an index read here, since indice points into it until the return.
    std::optional<TIndiceDeclaracoes> lido;
    if (!indice) {
        const int ano =
            exercicio.Preparacao() ? exercicio.AnoBase().toInt() : exercicio.Exercicio().toInt();
        auto r = TIndiceDeclaracoes::Ler(DIR_IRPF(ano));
        // An unreadable index gives 0, the same answer as a CPF without an entry or with one that
        // is not rectifying.
        if (!r)
            return 0;
        lido = std::move(r.Valor());
        indice = &*lido;
    }
    const TEntradaIndice* e = indice->Procurar(cpf);
    return e && e->Retificadora() ? 1 : 0;
}

namespace {

const QString kOrigemAtualizacao = QStringLiteral("uTContribunte");
const QString kNaoTransmitidaA = QStringLiteral("Não transmitida");

// Loads a declaration file through a cache of its own; null when it cannot be read.
const TDeclaracao* CarregarDeclaracao(TMOListaArquivoDeclaracao& cache, const QString& arquivo)
{
    // A missing file is an ordinary case and gives null without a log entry; only a file that
    // exists but fails to load is logged.
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return nullptr;
    const auto r = cache.Consultar(arquivo);
    if (!r) {
        RegistrarLog(kOrigemAtualizacao, QStringLiteral("CarregarXml"),
                     QStringLiteral("Erro : ") + r.Erro());
        return nullptr;
    }
    return r.Valor();
}

}   // namespace

// Returns true once at least one row was loaded, even if no declaration was found for it. An empty
// table or a failed SELECT gives false, and the first failed update ends the run with false,
// leaving the later rows unvisited.
bool TContribuinte::Atualizar()
{
    int passo = 1;
    QList<qint64> ids;
    {
        // The ids are copied and the query goes out of scope before any row is changed, so the
        // updates do not run under an open read.
        auto q = registro::ConsultarRegistro(
            Exercicio(),
            QStringLiteral("SELECT ContribuinteId FROM Contribuinte ORDER BY ContribuinteId"));
        if (!q) {
            RegistrarLog(kOrigemAtualizacao, QStringLiteral("Atualizacao - passo : 1"),
                         QStringLiteral("Erro : ") + q.Erro());
            return false;
        }
        while (q.Valor().next())
            ids << q.Valor().value(0).toLongLong();
    }
    bool visitou = false;
    for (const qint64 id : std::as_const(ids)) {
        passo = 2;
        // FCpf, used below to find the file, is read only after this load; a row that fails to
        // load is skipped.
        if (!LerContribuinte(id))
            continue;
        visitou = true;
        passo = 3;
        // A new cache for each row means that one taxpayer's declaration is released before the
        // next is loaded.
        TMOListaArquivoDeclaracao cache;
        const TDeclaracao* d =
            CarregarDeclaracao(cache, BuscaDiretorioXML(Exercicio().Exercicio(), FCpf, false));
        if (!d)
            continue;
        passo = 4;
        const TDadosContribuinte& dados = d->DadosContribuinte();
        FTelefone = TelefoneCadastro(dados.FDDD, dados.FTelefone);
        FCelular = TelefoneCadastro(dados.FDDDCelular, dados.FCelular);
        // A blank e-mail in the declaration keeps the registered one, whereas both phones and the
        // birth date are assigned whatever the declaration holds.
        if (!dados.FEmail.trimmed().isEmpty())
            FEmail = dados.FEmail;
        FDataNascimento = dados.FDataNascimento;
        passo = 5;
        const ResultadoSimples r = AlterarContribuinte(id, true);
        if (!r) {
            RegistrarLog(kOrigemAtualizacao,
                         QStringLiteral("Atualizacao - passo : ") + QString::number(passo),
                         QStringLiteral("Erro : ") + r.Erro());
            return false;
        }
        // Loads the row again so that the object's fields show what was stored.
        LerContribuinte(id);
    }
    return visitou;
}

// Sets receipt and status of every registry row from the index. Each row has its own update, so a
// failure is logged for that CPF and the loop goes on.
void TContribuinte::AtualizaNumRecibo()
{
    const int ano =
        Exercicio().Preparacao() ? Exercicio().AnoBase().toInt() : Exercicio().Exercicio().toInt();
    auto indice = TIndiceDeclaracoes::Ler(DIR_IRPF(ano));
    // Leaving here matters: with no index every CPF would look untransmitted and lose its receipt.
    if (!indice)
        return;
    QList<QPair<QString, QString>> linhas;
    {
        auto q = registro::ConsultarRegistro(
            Exercicio(),
            QStringLiteral("SELECT Cpf, StatusReceita FROM Contribuinte ORDER BY ContribuinteId"));
        if (!q) {
            RegistrarLog(kOrigemAtualizacao, QStringLiteral("AtualizaNumRecibo"),
                         QStringLiteral("Erro : ") + q.Erro());
            return;
        }
        while (q.Valor().next())
            linhas.append({q.Valor().value(0).toString(), q.Valor().value(1).toString()});
    }
    const auto banco = registro::ConexaoRegistro(Exercicio());
    for (const auto& [cpf, status] : std::as_const(linhas)) {
        const TEntradaIndice* e = indice.Valor().Procurar(cpf);
        // Only a receipt of 10 digits other than "0000000000" counts.
        const QString recibo = e && e->Transmitida() ? e->Recibo() : QString();
        // With a receipt, a row marked "Não transmitida" becomes "Transmitida", and any other
        // status text is kept. Without one, NumRecibo is set to '' and not NULL, so the row still
        // passes the IS NOT NULL filter in AtualizaNumReciboRetificadora.
        Resultado<int> r =
            recibo.isEmpty()
                ? registro::ExecutarEmTransacao(
                    banco,
                    QStringLiteral("UPDATE Contribuinte SET NumRecibo = '', StatusReceita = ? "
                                   "WHERE Cpf = ?"),
                    {kNaoTransmitidaA, cpf})
                : registro::ExecutarEmTransacao(
                    banco,
                    QStringLiteral("UPDATE Contribuinte SET NumRecibo = ?, StatusReceita = ? "
                                   "WHERE Cpf = ?"),
                    {recibo, status == kNaoTransmitidaA ? QStringLiteral("Transmitida") : status,
                     cpf});
        if (!r)
            RegistrarLog(kOrigemAtualizacao, QStringLiteral("AtualizaNumRecibo"),
                         QStringLiteral("Erro : CPF ") + cpf + QStringLiteral(": ") + r.Erro());
    }
}

// Marks only rows where receipt and status are both NULL, so a status already set is never
// overwritten and a repeated call passes over the rows it has marked.
void TContribuinte::AtualizaStatusRFBNaoTransmitida()
{
    QStringList cpfs;
    {
        auto q = registro::ConsultarRegistro(
            Exercicio(),
            QStringLiteral(
                "SELECT Cpf FROM Contribuinte WHERE NumRecibo IS NULL AND StatusReceita IS NULL"));
        // A failed query makes the condition false at once, so the list stays empty and no row is
        // updated.
        while (q && q.Valor().next())
            cpfs << q.Valor().value(0).toString();
    }
    const auto banco = registro::ConexaoRegistro(Exercicio());
    for (const QString& cpf : std::as_const(cpfs)) {
        const auto r = registro::ExecutarEmTransacao(
            banco, QStringLiteral("UPDATE Contribuinte SET StatusReceita = ? WHERE Cpf = ?"),
            {kNaoTransmitidaA, cpf});
        if (!r)
            RegistrarLog(kOrigemAtualizacao, QStringLiteral("AtualizaStatusRFBNaoTransmitida"),
                         QStringLiteral("Erro : ") + r.Erro());
    }
}

// An empty cpf covers every row whose NumRecibo is not NULL. With bComita false the update runs
// directly on the connection instead of through ExecutarEmTransacao, which leaves any surrounding
// transaction to the caller.
void TContribuinte::AtualizaNumReciboRetificadora(const QString& cpf, bool bComita)
{
    QList<QPair<qint64, QPair<QString, QString>>> linhas;
    {
        QString sql = QStringLiteral(
            "SELECT ContribuinteId, Cpf, NumRecibo FROM Contribuinte WHERE NumRecibo IS NOT NULL");
        QVariantList valores;
        if (!cpf.isEmpty()) {
            sql += QStringLiteral(" AND Cpf = ?");
            valores << cpf;
        }
        auto q = registro::ConsultarRegistro(Exercicio(), sql, valores);
        if (!q) {
            RegistrarLog(QStringLiteral("Contribuintes"),
                         QStringLiteral("AtualizaNumReciboRetificadora"),
                         QStringLiteral("Erro : ") + q.Erro());
            return;
        }
        while (q.Valor().next())
            linhas.append({q.Valor().value(0).toLongLong(),
                           {q.Valor().value(1).toString(), q.Valor().value(2).toString()}});
    }
    const auto banco = registro::ConexaoRegistro(Exercicio());
    for (const auto& linha : std::as_const(linhas)) {
        // Plain names: a lambda below takes them, which a structured binding cannot be.
        const qint64 id = linha.first;
        const QPair<QString, QString>& dados = linha.second;
        const auto recibo = RetornaReciboRetiticada(dados.first);
        // A receipt that cannot be obtained is logged and skips this taxpayer only.
        if (!recibo) {
            RegistrarLog(QStringLiteral("Contribuintes"), QStringLiteral("RETIF.DEC"),
                         QStringLiteral("Erro : ") + recibo.Erro() + QStringLiteral(" - CPF : ")
                             + dados.first);
            continue;
        }
        // No rectifying receipt, or one equal to the stored number, needs no write.
        if (recibo.Valor().isEmpty() || recibo.Valor() == dados.second)
            continue;
        const QString sql =
            QStringLiteral("UPDATE Contribuinte SET NumRecibo = ? WHERE ContribuinteId = ?");
        // The lambda brings both ways of writing to one result, so a single log call below serves
        // them.
        const ResultadoSimples r = [&]() -> ResultadoSimples {
            if (bComita) {
                const auto e = registro::ExecutarEmTransacao(banco, sql, {recibo.Valor(), id});
                return e ? ResultadoSimples() : ResultadoSimples::Falha(e.Erro());
            }
            // Executar needs the opened connection itself, so a failed one must be caught before
            // Valor() is used; ExecutarEmTransacao takes the unopened result as it is.
            if (!banco)
                return ResultadoSimples::Falha(banco.Erro());
            const auto e = registro::Executar(banco.Valor(), sql, {recibo.Valor(), id});
            return e ? ResultadoSimples() : ResultadoSimples::Falha(e.Erro());
        }();
        if (!r)
            RegistrarLog(QStringLiteral("Contribuintes"),
                         QStringLiteral("update numrecibo decl retificad Erro: ") + r.Erro(),
                         QStringLiteral("Ano Exercicio: ") + Exercicio().Exercicio()
                             + QStringLiteral(" - CPF : ") + dados.first);
    }
}

bool TContribuinte::GetDeclaracaoAnoAtual()
{
    // Uses FCpf, so a taxpayer must have been loaded into the object first.
    return ExisteDeclaracao(FCpf, true);
}

QString TContribuinte::RetornaDataNascimentoDeclaracao(const QString& cpf, const QString& ano)
{
    TMOListaArquivoDeclaracao cache;
    const TDeclaracao* d = CarregarDeclaracao(cache, BuscaDiretorioXML(ano, cpf, false));
    // The date is copied into the returned string before the local cache is destroyed; an
    // unreadable or missing declaration gives "".
    return d ? d->DadosContribuinte().FDataNascimento : QString();
}

// The path argument is ignored; files are located by CPF and the current exercise. The first
// failed update ends the import with that error, and the rows after it are not tried.
ResultadoSimples TContribuinte::ImportarDataNascimento(const QString& caminho)
{
    Q_UNUSED(caminho);
    QStringList cpfs;
    {
        // The stored date 1899-12-31 00:00:00 is treated like NULL, as a birth date still to be
        // filled in.
        auto q = registro::ConsultarRegistro(
            Exercicio(),
            QStringLiteral("SELECT Cpf FROM Contribuinte WHERE DataNascimento IS NULL OR "
                           "datetime(DataNascimento) = '1899-12-31 00:00:00'"));
        if (!q)
            return ResultadoSimples::Falha(q.Erro());
        while (q.Valor().next())
            cpfs << q.Valor().value(0).toString();
    }
    const auto banco = registro::ConexaoRegistro(Exercicio());
    for (const QString& cpf : std::as_const(cpfs)) {
        const QString data = RetornaDataNascimentoDeclaracao(cpf, Exercicio().Exercicio());
        // Only a ten-character date goes on to conversion: "01/02/1980" has ten, "1/2/1980" has
        // eight and is skipped. Skipped rows keep their value and are selected again at the next
        // call.
        if (data.size() != 10)
            continue;
        const QVariant valor = registro::DataParaBanco(data);
        if (valor.isNull())
            continue;
        const auto r = registro::ExecutarEmTransacao(
            banco, QStringLiteral("UPDATE Contribuinte SET DataNascimento = ? WHERE Cpf = ?"),
            {valor, cpf});
        if (!r)
            return ResultadoSimples::Falha(r.Erro());
    }
    return {};
}

qint64 TContribuinte::BuscaCodigGrupoContri(const QString& descricao)
{
    return FGrupo.RetornaCodigo(descricao);
}

void TContribuinte::AtualizaDataAtualPublicacao(const QString& anoBase)
{
    // Stamps the row of the taxpayer held in FID with local time as text, in a form that sorts by
    // date. Being an UPDATE, it creates no row when that taxpayer and base year have none.
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(Exercicio()),
        QStringLiteral("UPDATE AnaliseCaixa SET DtPublicarPlanilha = ? WHERE ContribuinteId = ? "
                       "AND AnoBase = ?"),
        {AgoraLocal().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), FID, anoBase});
    if (!r)
        RegistrarLog(kOrigemAtualizacao, QStringLiteral("AtualizaDataAtualPublicacao"),
                     QStringLiteral("Erro : ") + r.Erro());
}

void TContribuinte::AtualizaAnaliseAnoAtual(const QString& cpf)
{
    const auto servicos = TResumosDashboard::Servicos();
    // Tested first, so that no declaration is searched for or loaded when there is no service to
    // receive it.
    if (!servicos)
        return;
    TMOListaArquivoDeclaracao cache;
    const TDeclaracao* d = CarregarDeclaracao(cache, CaminhoXMLDeclaracao(cpf, true));
    // The declaration is passed by dereferencing a pointer obtained from the cache, which
    // therefore has to stay in scope through this call.
    if (d)
        servicos->RecalcularAnalise(cpf, *d);
}
