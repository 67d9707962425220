// The cash balance of one taxpayer for one base year: the stored result of the current
// exercise (table AnaliseCaixa of the administration database) and the extra values listed.

#include "TAnaliseCaixa.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <data/TConsultaPreparada.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TMOListaArquivoDeclaracao.h>
#include <declaration/arquivos/TRetratoDadosIrpf.h>
#include <registry/TPontoSalvamento.h>

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// Stores and reads back one taxpayer's cash balance for a base year, and lists the extra amounts
// behind it. Ler loads the declaration and the stored row into the engine's fields, the
// calculation replaces those figures, and GravarResultado turns them into one UPDATE or INSERT.
// Salvar and GravarAnoAtual decide which transaction that write belongs to; in a batch it is the
// one AtualizarLote opened. Rows are found through FCPF, so it must be set before a read or write.
// Reads follow the year of FAno, while writes go to the base year of FExercicio.
const QString ORIGEM = QStringLiteral("uTAnaliseCaixa");

// Logs the message and wraps it as a failure of the type the caller returns. GravarAnoAtual, which
// returns a ResultadoSimples, calls it for the log entry and takes the same message back through
// Erro().
template <class T>
Resultado<T> Falhou(const QString& mensagem)
{
    RegistrarLog(ORIGEM, QStringLiteral("Salvar"), QStringLiteral("Erro : ") + mensagem);
    return Resultado<T>::Falha(mensagem);
}

// Exactly "S" gives 1; other text, including an empty string or a lowercase "s", gives 0.
int Flag(const QString& sn)
{
    return sn == QStringLiteral("S") ? 1 : 0;
}

}   // namespace

// An empty argument skips the declaration step, so FCPF and the declaration in use stay as they
// are and just the stored row is read again. With a CPF, the engine has already switched to that
// taxpayer when a later database error is returned.
ResultadoSimples TAnaliseCaixa::Ler(const QString& v_sCPF)
{
    const QString cpf = v_sCPF.trimmed();
    if (!cpf.isEmpty()) {
        FCPF = cpf;
        TDeclaracao& propria = DeclaracaoPropria();
        // The engine's own declaration is reused between calls. Clearing it first means that a CPF
        // without a file is analysed as an empty declaration, not with the previous taxpayer's
        // data.
        propria.LimparDados();
        const QString caminho =
            BuscaDiretorioXML(FExercicio.AnoTrabalho(), FExercicio.Exercicio(), cpf, false);
        if (!caminho.isEmpty() && QFileInfo(caminho).isFile())
            propria.CarregarXml(caminho);
        // Replaces a declaration the caller may have given. The object belongs to the engine, so
        // this pointer stays valid as long as the engine does.
        FDeclaracao = &propria;
    }
    auto db = FExercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!db)
        return ResultadoSimples::Falha(db.Erro());
    TConsultaPreparada c(
        db.Valor(),
        QStringLiteral("SELECT a.AnaliseCaixaId, a.ContribuinteId, a.AnoBase, "
                       "a.ResultSaldoCaixa, a.ResultMediaMensal, a.ResultValorOutros, "
                       "a.ResultValorPerdaCapital, a.ResultDeclaracaoFechada, "
                       "a.ResultSaldoNegativo, a.ResultValorOutrosPrejAtivRural, "
                       "a.ResultValorOutrosTotal, a.ParamConsiderarParametros, "
                       "a.ParamRendaVariavelPrejuizo, a.ParamDescontoSimplificado, "
                       "a.ParamRendTribPJExigSusp, a.ParamRendaVariavelPrejuizoCompensar, "
                       "a.ParamAtividadeRuralPrejuizo FROM AnaliseCaixa a "
                       "JOIN Contribuinte c ON c.ContribuinteId = a.ContribuinteId "
                       "WHERE c.Cpf = ? AND a.AnoBase = ? "
                       "ORDER BY a.AnaliseCaixaId DESC LIMIT 1"));
    const ResultadoSimples q = c.Executar({FCPF, AnoBaseTexto()});
    if (!q)
        return q;
    QSqlQuery& l = c.Consulta();
    // Having no stored row is a success, and the result fields keep the values they had before the
    // call.
    if (!l.next())
        return {};
    // All six amounts are converted before a result field is assigned, so one unreadable amount
    // leaves the earlier figures whole instead of mixing two results.
    Valor lidos[6];
    // Positions in the SELECT list above, counted from 0: lidos[4], for example, comes from column
    // 9, ResultValorOutrosPrejAtivRural. Columns 7 and 8 are flags, hence the gap. A column added
    // in the middle of the SELECT shifts these numbers and the indexes used below.
    const int colunas[6] = {3, 4, 5, 6, 9, 10};
    for (int i = 0; i < 6; ++i) {
        const Resultado<Valor> v = LerValor(l.value(colunas[i]));
        if (!v)
            return ResultadoSimples::Falha(v.Erro());
        lidos[i] = v.Valor();
    }
    FContribuinteID = l.value(1).toLongLong();
    FSaldoCaixa = lidos[0];
    FMediaSaldoCaixa = lidos[1];
    FOutrosValores = lidos[2];
    // The field goes by another name in the table: its column is ResultValorPerdaCapital, here and
    // in GravarResultado.
    FGanhoCapital = lidos[3];
    FOutrosValoresPrejAtivRural = lidos[4];
    FOutrosValoresTotal = lidos[5];
    FDeclaracaoFechada = l.value(7).toInt() != 0 ? QStringLiteral("S") : QStringLiteral("N");
    // The flag is derived from the balance just read, so the two cannot disagree: -0.01 gives "S",
    // while 0.00 gives "N".
    FSaldoNegativo = FSaldoCaixa < Valor() ? QStringLiteral("S") : QStringLiteral("N");
    return {};
}

// Adds the CPF check and the transaction around GravarResultado. It is for callers that hold no
// transaction of their own; GravarAnoAtual uses it when the registry is in another database.
Resultado<bool> TAnaliseCaixa::Salvar()
{
    using R = Resultado<bool>;
    const QString cpf = FCPF.trimmed();
    if (cpf.isEmpty() || cpf == QStringLiteral("NULL"))
        return false;
    auto db = FExercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!db)
        return Falhou<bool>(db.Erro());
    // Look-up and write in one immediate transaction: two PCs never insert two rows for one
    // taxpayer and year.
    TTransacao t(db.Valor());
    if (!t.Inicio())
        return Falhou<bool>(t.Inicio().Erro());
    const R gravou = GravarResultado(db.Valor());
    // Failures were already logged by GravarResultado, so they are passed on without Falhou. A
    // false result has written nothing, so there is nothing to confirm.
    if (!gravou || !gravou.Valor())
        return gravou;
    ResultadoSimples confirmado = t.Confirmar();
    if (!confirmado)
        return Falhou<bool>(confirmado.Erro());
    return true;
}

// Writes the registry record, then the stored result, in one of three ways: inside the batch's
// transaction, in two separate databases, or in one transaction opened here. A CPF that is empty
// or not registered skips the stored result and still returns success.
ResultadoSimples TAnaliseCaixa::GravarAnoAtual()
{
    // An empty FID means no registry record was found for the CPF. The record update is then
    // skipped, since there is no id to convert to a number.
    const bool temRegistro = !FContribuinte.FID.isEmpty();
    if (FEmLote) {
        // Inside the batch's transaction, under the taxpayer's savepoint.
        auto db = FExercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
        if (!db)
            return ResultadoSimples::Falha(Falhou<bool>(db.Erro()).Erro());
        if (temRegistro) {
            ResultadoSimples r =
                FContribuinte.AlterarContribuinte(FContribuinte.FID.toLongLong(), false);
            if (!r)
                return r;
        }
        const QString cpf = FCPF.trimmed();
        if (!cpf.isEmpty() && cpf != QStringLiteral("NULL")) {
            const auto s = GravarResultado(db.Valor());
            if (!s)
                return ResultadoSimples::Falha(s.Erro());
        }
        return {};
    }
    if (FExercicio.Dados().ConexaoRegistro() != EConexao::fdcFiscorCfg) {
        // The registry still lives in the yearly database: two transactions.
        if (temRegistro) {
            // The last argument is true here, where no transaction is open around the call, and
            // false in the other two branches, which already run inside one.
            ResultadoSimples r =
                FContribuinte.AlterarContribuinte(FContribuinte.FID.toLongLong(), true);
            if (!r)
                return r;
        }
        const auto s = Salvar();
        // A false from Salvar means there was no row to write and counts as success; just a real
        // error is passed on.
        return s ? ResultadoSimples() : ResultadoSimples::Falha(s.Erro());
    }
    // The registry record and the stored result change together or not at all.
    auto db = FExercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!db)
        return ResultadoSimples::Falha(Falhou<bool>(db.Erro()).Erro());
    TTransacao t(db.Valor());
    if (!t.Inicio())
        return ResultadoSimples::Falha(Falhou<bool>(t.Inicio().Erro()).Erro());
    if (temRegistro) {
        // A failure here returns before Confirmar, so neither the record nor the result is
        // committed.
        ResultadoSimples r =
            FContribuinte.AlterarContribuinte(FContribuinte.FID.toLongLong(), false);
        if (!r)
            return r;
    }
    const QString cpf = FCPF.trimmed();
    if (!cpf.isEmpty() && cpf != QStringLiteral("NULL")) {
        const auto s = GravarResultado(db.Valor());
        if (!s)
            return ResultadoSimples::Falha(s.Erro());
    }
    ResultadoSimples confirmado = t.Confirmar();
    if (!confirmado)
        return ResultadoSimples::Falha(Falhou<bool>(confirmado.Erro()).Erro());
    return {};
}

// Opens no transaction itself: the caller must hold one on db, or another PC could insert a row
// between the count and the write. The caller also rules out an empty or "NULL" CPF first. FAno
// plays no part, as the row is for the exercise's own base year.
Resultado<bool> TAnaliseCaixa::GravarResultado(const QSqlDatabase& db)
{
    const QString cpf = FCPF.trimmed();
    // If a CPF is registered more than once, the lowest id is taken, so repeated saves reach the
    // same record.
    TConsultaPreparada c(db, QStringLiteral("SELECT ContribuinteId FROM Contribuinte "
                                            "WHERE Cpf = ? ORDER BY ContribuinteId LIMIT 1"));
    const ResultadoSimples lido = c.Executar({cpf});
    if (!lido)
        return Falhou<bool>(lido.Erro());
    // Cleared before the result is looked at, so an unregistered CPF does not leave the previous
    // taxpayer's id in the engine.
    FContribuinteID = 0;
    if (!c.Consulta().next()) {
        // A row needs a registered taxpayer: storing it under no one would mix unregistered
        // taxpayers together.
        RegistrarLog(ORIGEM, QStringLiteral("Salvar"),
                     QStringLiteral("Análise não gravada: CPF %1 não cadastrado").arg(cpf));
        return false;
    }
    FContribuinteID = c.Consulta().value(0).toLongLong();
    const QString anoBase = FExercicio.AnoBase();
    TConsultaPreparada existe(db, QStringLiteral("SELECT COUNT(*) FROM AnaliseCaixa "
                                                 "WHERE ContribuinteId = ? AND AnoBase = ?"));
    const ResultadoSimples contado = existe.Executar({FContribuinteID, anoBase});
    if (!contado)
        return Falhou<bool>(contado.Erro());
    // When rows already exist for the pair, the UPDATE changes all of them and no further one is
    // added.
    const bool atualizar = existe.Consulta().next() && existe.Consulta().value(0).toInt() > 0;
    // Values are bound by position: these eight must keep the order of the Result columns in both
    // statements below. The negative flag is taken from the balance, with the same test Ler uses,
    // and not from FSaldoNegativo.
    const QVariantList resultado = {GravarValor(FSaldoCaixa),
                                    GravarValor(FMediaSaldoCaixa),
                                    GravarValor(FOutrosValores),
                                    GravarValor(FGanhoCapital),
                                    Flag(FDeclaracaoFechada),
                                    FSaldoCaixa < Valor() ? 1 : 0,
                                    GravarValor(FOutrosValoresPrejAtivRural),
                                    GravarValor(FOutrosValoresTotal)};
    const TParametrosCaixa& p = FParametrosCaixa;
    // The options in force for this calculation are stored beside its result. Their order must
    // match the five Param columns that end both column lists.
    const QVariantList parametros = {
        Flag(p.FRendaVariavelPrejuizo), Flag(p.FDescontoSimplificado), Flag(p.FRendTribPJExigSusp),
        Flag(p.FRendaVariavelPrejuizoCompensar), Flag(p.FAtividadeRuralPrejuizo)};
    ResultadoSimples escrita;
    if (atualizar) {
        TConsultaPreparada u(
            db,
            QStringLiteral("UPDATE AnaliseCaixa SET ResultSaldoCaixa = ?, ResultMediaMensal = ?, "
                           "ResultValorOutros = ?, ResultValorPerdaCapital = ?, "
                           "ResultDeclaracaoFechada = ?, ResultSaldoNegativo = ?, "
                           "ResultValorOutrosPrejAtivRural = ?, ResultValorOutrosTotal = ?, "
                           "ParamRendaVariavelPrejuizo = ?, ParamDescontoSimplificado = ?, "
                           "ParamRendTribPJExigSusp = ?, ParamRendaVariavelPrejuizoCompensar = ?, "
                           "ParamAtividadeRuralPrejuizo = ? "
                           "WHERE ContribuinteId = ? AND AnoBase = ?"));
        // 8 results, 5 options and 2 keys fill the 15 placeholders, with the keys last because
        // they belong to the WHERE. ParamConsiderarParametros is not in the statement, so an
        // existing row keeps its value.
        escrita = u.Executar(resultado + parametros + QVariantList{FContribuinteID, anoBase});
    } else {
        TConsultaPreparada i(
            db,
            QStringLiteral("INSERT INTO AnaliseCaixa (ContribuinteId, AnoBase, ResultSaldoCaixa, "
                           "ResultMediaMensal, ResultValorOutros, ResultValorPerdaCapital, "
                           "ResultDeclaracaoFechada, ResultSaldoNegativo, "
                           "ResultValorOutrosPrejAtivRural, ResultValorOutrosTotal, "
                           "ParamConsiderarParametros, ParamRendaVariavelPrejuizo, "
                           "ParamDescontoSimplificado, ParamRendTribPJExigSusp, "
                           "ParamRendaVariavelPrejuizoCompensar, ParamAtividadeRuralPrejuizo) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Here the keys come first: 2 keys, 8 results, the 0 for ParamConsiderarParametros and 5
        // options make the 16 placeholders.
        escrita = i.Executar(QVariantList{FContribuinteID, anoBase} + resultado + QVariantList{0}
                             + parametros);
    }
    if (!escrita)
        return Falhou<bool>(escrita.Erro());
    return true;
}

// Each block of taxpayers gets its own transaction and cache, and each taxpayer a savepoint and a
// new engine, so no figures carry over from one to the next. When the batch itself fails, just the
// error is returned, without the counts gathered so far.
Resultado<TAnaliseCaixa::TResultadoLote> TAnaliseCaixa::AtualizarLote(const TExercicio& exercicio,
                                                                      const QStringList& cpfs,
                                                                      int porTransacao)
{
    using R = Resultado<TResultadoLote>;
    TResultadoLote resultado;
    if (cpfs.isEmpty())
        return resultado;
    // The registry still in the yearly database writes in two databases: one by one.
    if (exercicio.Dados().ConexaoRegistro() != EConexao::fdcFiscorCfg) {
        for (const QString& cpf : cpfs) {
            TAnaliseCaixa caixa(exercicio);
            const ResultadoSimples r = caixa.Atualizar(cpf);
            if (r)
                ++resultado.Gravados;
            else
                resultado.Falhas << cpf + QStringLiteral(": ") + r.Erro();
        }
        return resultado;
    }
    // The office's options as every engine reads them, once.
    const TAnaliseCaixa modelo(exercicio);
    // A constructor cannot return an error, so the engine keeps it in this field. Checking it here
    // stops the batch once, before a transaction is opened.
    if (!modelo.FParametrosLidos)
        return R::Falha(modelo.FParametrosLidos.Erro());
    auto db = exercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!db)
        return R::Falha(db.Erro());
    const QString ano = exercicio.Exercicio();
    const auto retrato = RetratoDadosIrpf(exercicio.AnoTrabalho(), ano);
    // A size of 0 or less becomes 1; otherwise the loop below would not move forward.
    const int tamanho = std::max(1, porTransacao);
    for (qsizetype inicio = 0; inicio < cpfs.size(); inicio += tamanho) {
        // The declarations of one batch only: the cache's memory stays bounded.
        TMOListaArquivoDeclaracao cache;
        TTransacao transacao(db.Valor());
        if (!transacao.Inicio())
            return R::Falha(transacao.Inicio().Erro());
        int gravados = 0;
        QStringList falhas;
        // The last block may be shorter: 600 CPFs in blocks of 250 run as 0 to 249, 250 to 499 and
        // 500 to 599.
        const qsizetype fim = std::min<qsizetype>(cpfs.size(), inicio + tamanho);
        for (qsizetype i = inicio; i < fim; ++i) {
            const QString cpf = cpfs.at(i).trimmed();
            TPontoSalvamento ponto(db.Valor(), QStringLiteral("caixa"));
            if (!ponto.Inicio())
                return R::Falha(ponto.Inicio().Erro());
            TAnaliseCaixa caixa(exercicio, modelo.FParametrosCaixa);
            // Must be set before CalcularAnalise(true). Without it GravarAnoAtual would start its
            // own transaction while the batch's is still open.
            caixa.FEmLote = true;
            caixa.DefinirRetratoIrpf(retrato);
            ResultadoSimples r;
            const QString arquivo =
                BuscaDiretorioXML(exercicio.AnoTrabalho(), ano, cpf, false, retrato.get());
            const TDeclaracao* declaracao = nullptr;
            if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile()) {
                const auto lida = cache.Consultar(arquivo);
                if (lida)
                    declaracao = lida.Valor();
            }
            if (declaracao) {
                // The engine keeps this pointer and does not copy the declaration. The cache is
                // declared outside the inner loop, so it outlives the engine that uses it.
                r = caixa.SetDeclaracao(declaracao);
                // A declaration that carries no CPF is stored under the one that was asked for.
                if (r && caixa.FCPF.trimmed().isEmpty())
                    caixa.FCPF = cpf;
            } else {
                // Without a usable file in the cache, Ler sets the CPF and does its own search; if
                // that finds nothing, the calculation runs on an empty declaration.
                r = caixa.Ler(cpf);
            }
            if (r)
                r = caixa.CalcularAnalise(true);
            // Each step runs if the one before it succeeded, so r holds the first error. A
            // savepoint that cannot be confirmed is treated like a failed calculation.
            if (r)
                r = ponto.Confirmar();
            if (r) {
                ++gravados;
            } else {
                ponto.Desfazer();
                falhas << cpf + QStringLiteral(": ") + r.Erro();
                RegistrarLog(ORIGEM, QStringLiteral("AtualizarLote"),
                             QStringLiteral("Erro : CPF ") + cpf + QStringLiteral(": ")
                                 + r.Erro());
            }
        }
        const ResultadoSimples c = transacao.Confirmar();
        if (!c)
            return R::Falha(c.Erro());
        // Added after the commit, so the totals cover committed blocks alone.
        resultado.Gravados += gravados;
        resultado.Falhas << falhas;
    }
    return resultado;
}

// An empty CPF recalculates the taxpayer and declaration already in the engine. A failed read ends
// the refresh before a calculation or write.
ResultadoSimples TAnaliseCaixa::Atualizar(const QString& v_sCPF)
{
    ResultadoSimples r = Ler(v_sCPF);
    if (!r)
        return r;
    // CalcularAnalise(true) stores the current year's result; a second write of the same row
    // would only repeat it.
    return CalcularAnalise(true);
}

// A CPF with no extra lines, or one that is not registered, gives an empty list and not an error.
// The year follows FAno, so lines of earlier years can be listed too.
Resultado<QList<TLinhaOutros>> TAnaliseCaixa::LerOutrosPagRend() const
{
    using R = Resultado<QList<TLinhaOutros>>;
    auto db = FExercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!db)
        return R::Falha(db.Erro());
    TConsultaPreparada c(db.Valor(),
                         QStringLiteral("SELECT o.OutrosId, o.TipoOutros, o.Descricao, o.Valor "
                                        "FROM Outros o JOIN Contribuinte c "
                                        "ON c.ContribuinteId = o.ContribuinteId "
                                        "WHERE c.Cpf = ? AND o.AnoBase = ? ORDER BY o.OutrosId"));
    const ResultadoSimples r = c.Executar({FCPF, AnoBaseTexto()});
    if (!r)
        return R::Falha(r.Erro());
    QList<TLinhaOutros> linhas;
    QSqlQuery& q = c.Consulta();
    while (q.next()) {
        const Resultado<Valor> v = LerValor(q.value(3));
        // One unreadable amount fails the whole list, so a caller does not add up a partial one.
        if (!v)
            return R::Falha(v.Erro());
        TLinhaOutros l;
        l.OutrosId = q.value(0).toLongLong();
        l.TipoOutros = q.value(1).toInt();
        l.Descricao = q.value(2).toString();
        l.Valor_ = v.Valor();
        linhas.append(l);
    }
    return linhas;
}
