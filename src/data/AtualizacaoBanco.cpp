// The numbered upgrade steps of both databases and the chains that run them.

#include "AtualizacaoBanco.h"

#include "SondagemEsquema.h"
#include "TExecutorScript.h"
#include "TScriptSql.h"
#include "TTransacao.h"
#include "Tdm.h"

#include <common/Log.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <optional>
#include <utility>

// Raises the yearly and the administrative SQLite databases from one schema version to the next by
// running numbered SQL scripts. Each chain reads the stored version, leaves an unknown one alone,
// and then offers the steps in order; a step acts only when the database is exactly at its
// starting version, so a chain can be run again without repeating work. A step's script, its new
// version number and its foreign key check share one transaction. Repairs take the same path
// without reading or writing a version, and look at the schema instead. For the yearly database
// AtualizaEstrutura goes up to 31 and AtualizaEstrutura2 continues from there.
const char* const MENSAGEM_ERRO_ATUALIZACAO =
    "Ocorreu erro durante a atualização do banco de dados. Verifique o arquivo de LOG.";

namespace {

// The database a step works on and where it keeps its schema version.
struct TAlvo
{
    // Not owned: the caller's Tdm has to outlive the target.
    Tdm* dados;
    EConexao conexao;
    // Table and column names are pasted into the SQL text, because a bound parameter cannot stand
    // for an identifier; only the version values are bound.
    QString tabela;
    QString coluna;
};

TAlvo AlvoAnual(Tdm& dados)
{
    return {&dados, EConexao::cn, QStringLiteral("Parametro"), QStringLiteral("VersaoBanco")};
}

// The administrative database keeps its version under another name, in the Release column. This
// pair of functions is the only place where the two databases differ for a step.
TAlvo AlvoAdm(Tdm& dados)
{
    return {&dados, EConexao::fdcFiscorCfg, QStringLiteral("ParametrosSistema"),
            QStringLiteral("Release")};
}

void Log(const QString& passo, const QString& detalhe = QString())
{
    RegistrarLog(QStringLiteral("AtualizaVersaoBancoDados"), passo, detalhe);
}

QString MensagemErro()
{
    return QString::fromUtf8(MENSAGEM_ERRO_ATUALIZACAO);
}

// A file that exists but does not start with SQLite's header is refused before any connection
// touches it (an empty file is a database SQLite would fill; it has no tables either way).
ResultadoSimples ConferirArquivoSqlite(const QString& caminho)
{
    // A missing or empty file passes, so that the connection decides what to do with it.
    QFile f(caminho);
    if (!f.exists() || f.size() == 0)
        return ResultadoSimples();
    if (!f.open(QIODevice::ReadOnly))
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível ler o arquivo \"%1\".")
                                           .arg(QDir::toNativeSeparators(caminho)));
    // The header is 15 letters plus a zero byte, hence the explicit length of 16. A file shorter
    // than that gives a shorter read, which does not match either.
    if (f.read(16) != QByteArray("SQLite format 3", 16))
        return ResultadoSimples::Falha(
            QStringLiteral("O arquivo \"%1\" não é um banco de dados SQLite; nada foi alterado.")
                .arg(QDir::toNativeSeparators(caminho)));
    return ResultadoSimples();
}

Resultado<QSqlDatabase> AbrirAlvo(Tdm& dados, EConexao c)
{
    // The file is checked only before the first opening; a connection already open is returned as
    // it is.
    if (!dados.Aberta(c)) {
        const ResultadoSimples arquivo = ConferirArquivoSqlite(dados.CaminhoBanco(c));
        if (!arquivo)
            return Resultado<QSqlDatabase>::Falha(arquivo.Erro());
    }
    return dados.Abrir(c);
}

// Foreign keys off on the connection for the life of the object (outside any transaction:
// SQLite ignores the switch inside one), back on at the end whatever happened.
class TChavesDesligadas
{
public:
    // QSqlDatabase copies share one connection, so the switch also holds for the caller's own
    // handle.
    explicit TChavesDesligadas(QSqlDatabase banco) : FBanco(std::move(banco))
    {
        QSqlQuery q(FBanco);
        if (!q.exec(QStringLiteral("PRAGMA foreign_keys = OFF")))
            FInicio = ResultadoSimples::Falha(Tdm::MensagemErro(q.lastError(), FBanco));
    }
    // Has to run after the transaction has ended, since SQLite would ignore the switch inside it.
    // ExecutarPasso ensures this by declaring the object before the transaction: locals are
    // destroyed in reverse order.
    ~TChavesDesligadas()
    {
        QSqlQuery q(FBanco);
        q.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    // Not copyable, because a copy's destructor would turn the keys back on while the first object
    // still needs them off.
    TChavesDesligadas(const TChavesDesligadas&) = delete;
    TChavesDesligadas& operator=(const TChavesDesligadas&) = delete;
    const ResultadoSimples& Inicio() const { return FInicio; }

private:
    QSqlDatabase FBanco;
    ResultadoSimples FInicio;
};

// Rows that break a foreign key, as "table|rowid|parent|key" texts.
Resultado<QSet<QString>> Violacoes(const QSqlDatabase& db)
{
    // The check reports broken references even while enforcement is off. A set of texts lets
    // ExecutarPasso subtract the state before the script from the state after it.
    QSet<QString> v;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA foreign_key_check")))
        return Resultado<QSet<QString>>::Falha(Tdm::MensagemErro(q.lastError(), db));
    while (q.next())
        v.insert(QStringLiteral("%1|%2|%3|%4")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString()));
    return v;
}

// A failed statement that only meant to add what the database already holds: a column that
// the table has, or a table, trigger, index or view of that name.
bool JaPresente(const QSqlDatabase& db, const QString& comando)
{
    // The pattern skips an opening quote or bracket and captures table and column: "ALTER TABLE
    // Parametro ADD COLUMN Abc TEXT" gives Parametro and Abc. Both expressions are static and
    // built once.
    static const QRegularExpression coluna(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+[\"'`\\[]?(\\w+)[\"'`\\]]?\\s+ADD\\s+"
                       "(?:COLUMN\\s+)?[\"'`\\[]?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Captures the kind and the name: "CREATE UNIQUE INDEX ix ON t" gives INDEX and ix. The rest
    // of the definition is not compared with the existing object.
    static const QRegularExpression objeto(
        QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?(TABLE|TRIGGER|INDEX|VIEW)\\s+"
                       "(?:IF\\s+NOT\\s+EXISTS\\s+)?[\"'`\\[]?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = coluna.match(comando);
    if (m.hasMatch())
        return ColunaExiste(db, m.captured(1), m.captured(2));
    m = objeto.match(comando);
    if (m.hasMatch())
        return ObjetoExiste(db, m.captured(1), m.captured(2));
    // Statements of other kinds, such as INSERT or UPDATE, are never excused, so their failure
    // always counts.
    return false;
}

// Runs the script inside the caller's transaction. Statements that add what is already there
// are skipped (logged by the scripts that carry the events); any other failure is the result.
ResultadoSimples ExecutarNoBanco(Tdm& dados, const QSqlDatabase& db, const TScriptSql& script)
{
    // Scripts without events start from an empty set, but the error handler below is installed for
    // both kinds, as it is what separates harmless failures from real ones.
    TEventosScript eventos = script.ComEventos() ? dados.EventosScript() : TEventosScript();
    // Copied before the handler is replaced. It is used only as a sign that this script reports
    // its events, so a skipped statement is logged; it is never called.
    const auto logar = eventos.FErro;
    QString fatal;
    eventos.FErro = [&](const QString& comando, const QString& mensagem) {
        // An error without a statement cannot be matched against the schema and is treated as a
        // real failure.
        if (!comando.isEmpty() && JaPresente(db, comando)) {
            // What the step adds is already there: nothing failed.
            if (logar)
                RegistrarLog(QStringLiteral("CriacaoDados"),
                             QStringLiteral("Alteração já presente no banco"), mensagem);
            return;
        }
        RegistrarLog(QStringLiteral("CriacaoDados"), QStringLiteral("Falha ao executar script"),
                     mensagem);
        // The first real failure is the one passed up; later ones are only logged, as they often
        // follow from it. Only the first line of the statement is quoted, to keep the message
        // short.
        if (fatal.isEmpty())
            fatal = comando.isEmpty()
                        ? mensagem
                        : QStringLiteral("%1 (comando: %2)")
                              .arg(mensagem, comando.section(QLatin1Char('\n'), 0, 0));
    };
    const TResultadoScript r = TExecutorScript(db, eventos).Executar(script);
    // Covers a run that stopped without the handler having recorded a failure.
    if (fatal.isEmpty() && r.FInterrompido)
        fatal = r.FPrimeiroErro;
    if (!fatal.isEmpty())
        return ResultadoSimples::Falha(fatal);
    return ResultadoSimples();
}

// The text a failed step passes up: which step, and its cause.
QString MensagemPasso(const QString& de, const QString& para, const QString& script,
                      const QString& mensagem)
{
    // Repairs pass both versions empty, so the message names only the script. A step gives, for
    // example, "Atualização da versão 33 para 34 (script Script_upd_v34): ...".
    if (de.isEmpty() && para.isEmpty())
        return QStringLiteral("Script %1: %2").arg(script, mensagem);
    return QStringLiteral("Atualização da versão %1 para %2 (script %3): %4")
        .arg(de, para, script, mensagem);
}

// One step (with `reparo` false: only when the database is at `de`, raising it to `para`) or
// one repair (no version read or written), in its own transaction. A failure is logged and
// its message passed up.
ResultadoSimples ExecutarPasso(const TAlvo& alvo, const QString& de, const QString& para,
                               const TScriptSql& script, bool reparo)
{
    // The phase number is captured by reference in the error lambda, so a failure is logged with
    // the phase reached at that moment. Keep each assignment ahead of the work it describes.
    QString passo = QStringLiteral("1");
    auto erro = [&](const QString& mensagem) {
        Log(QStringLiteral("ERRO ! - Passo : %1 - De : %2 - Para : %3 - Script : %4")
                .arg(passo, de, para, script.Nome()),
            QStringLiteral("Mensagem : ") + mensagem);
        return ResultadoSimples::Falha(MensagemPasso(de, para, script.Nome(), mensagem));
    };
    Log(QStringLiteral("Iniciar verificação"));
    const Resultado<QSqlDatabase> aberto = AbrirAlvo(*alvo.dados, alvo.conexao);
    if (!aberto)
        return erro(aberto.Erro());
    const QSqlDatabase db = aberto.Valor();

    if (!reparo) {
        passo = QStringLiteral("2");
        QSqlQuery q(db);
        // Asks whether a version row equals the starting version instead of comparing numbers,
        // because the versions are texts such as "1.0".
        if (!q.prepare(
                QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(alvo.coluna, alvo.tabela)))
            return erro(Tdm::MensagemErro(q.lastError(), db));
        q.addBindValue(de);
        if (!q.exec())
            return erro(Tdm::MensagemErro(q.lastError(), db));
        passo = QStringLiteral("3");
        // Not being at this version is success, not an error. This is how a chain walks past steps
        // already applied and steps that do not concern this database.
        if (!q.next()) {
            Log(QStringLiteral("Verificação concluída."));
            return ResultadoSimples();
        }
    }

    Log(QStringLiteral("Iniciar script de atualização"));
    passo = QStringLiteral("4");
    // Checked before the keys are switched or a transaction is opened, so an invalid script
    // changes nothing.
    const ResultadoSimples valido = script.Validar();
    if (!valido)
        return erro(valido.Erro());
    // Turned off before the transaction, since SQLite ignores the switch inside one. Scripts can
    // then rebuild a table that others refer to without the keys reacting midway.
    TChavesDesligadas chaves(db);
    if (!chaves.Inicio())
        return erro(chaves.Inicio().Erro());
    // Records the references that were already broken. Databases with old violations can still be
    // upgraded, because only new ones stop the step.
    const Resultado<QSet<QString>> antes = Violacoes(db);
    if (!antes)
        return erro(antes.Erro());

    passo = QStringLiteral("5");
    // Each return before Confirmar leaves the step unconfirmed, including the returns after the
    // script has run.
    TTransacao transacao(db);
    if (!transacao.Inicio())
        return erro(transacao.Inicio().Erro());
    passo = QStringLiteral("6");
    const ResultadoSimples executado = ExecutarNoBanco(*alvo.dados, db, script);
    if (!executado)
        return erro(executado.Erro());
    passo = QStringLiteral("7");
    Log(QStringLiteral("Script de atualização executado."));

    if (!reparo) {
        QSqlQuery q(db);
        // The version is raised inside the script's transaction, so the schema and its number are
        // confirmed together. The condition on the old version repeats the test made at the start.
        if (!q.prepare(
                QStringLiteral("UPDATE %2 SET %1 = ? WHERE %1 = ?").arg(alvo.coluna, alvo.tabela)))
            return erro(Tdm::MensagemErro(q.lastError(), db));
        q.addBindValue(para);
        q.addBindValue(de);
        if (!q.exec())
            return erro(Tdm::MensagemErro(q.lastError(), db));
        // No row changed means the script itself altered or removed the version it started from,
        // so the step is refused.
        if (q.numRowsAffected() < 1)
            return erro(QStringLiteral("A versão do banco de dados não é mais %1.").arg(de));
        Log(QStringLiteral("Atualizada a versão do banco de dados de ") + de
            + QStringLiteral(" para : ") + para);
    }

    // Has to come before the confirmation: with enforcement off, this check is what stops a script
    // from leaving orphan rows.
    const Resultado<QSet<QString>> depois = Violacoes(db);
    if (!depois)
        return erro(depois.Erro());
    QSet<QString> novas = depois.Valor();
    // With {A} before and {A, B} after, only B remains and the step fails; with {A} both times
    // nothing remains and it goes on.
    novas.subtract(antes.Valor());
    if (!novas.isEmpty()) {
        QStringList lista(novas.cbegin(), novas.cend());
        // A QSet has no fixed order, so the list is sorted to give the same message for the same
        // rows.
        lista.sort();
        return erro(QStringLiteral("A atualização deixaria registros com referências "
                                   "quebradas (tabela|linha|tabela referida|chave): %1")
                        .arg(lista.join(QStringLiteral("; "))));
    }

    passo = QStringLiteral("8");
    const ResultadoSimples confirmado = transacao.Confirmar();
    if (!confirmado)
        return erro(confirmado.Erro());
    passo = QStringLiteral("9");
    Log(QStringLiteral("Verificação concluída."));
    return ResultadoSimples();
}

ResultadoSimples ExecutarPassoNomeado(const TAlvo& alvo, const QString& de, const QString& para,
                                      const QString& nome, bool reparo)
{
    // The script is fetched before the database version is looked at, so a script that cannot be
    // loaded fails the chain even when its step would not have applied.
    const Resultado<TScriptSql> script = Tdm::Script(nome);
    if (!script) {
        Log(QStringLiteral("ERRO ! - Passo : 4 - De : %1 - Para : %2 - Script : %3")
                .arg(de, para, nome),
            QStringLiteral("Mensagem : ") + script.Erro());
        return ResultadoSimples::Falha(MensagemPasso(de, para, nome, script.Erro()));
    }
    return ExecutarPasso(alvo, de, para, script.Valor(), reparo);
}

// The version row of the database: none when the table has no row (or a NULL version).
Resultado<std::optional<QString>> LerVersao(const TAlvo& alvo)
{
    using R = Resultado<std::optional<QString>>;
    // Keeps two cases apart: a failure means the database could not be read, while an empty
    // optional means it was read but holds no version.
    const Resultado<QSqlDatabase> aberto = AbrirAlvo(*alvo.dados, alvo.conexao);
    if (!aberto)
        return R::Falha(aberto.Erro());
    QSqlQuery q(aberto.Valor());
    // If the table has several rows, the oldest by rowid gives the version.
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1")
                    .arg(alvo.coluna, alvo.tabela)))
        return R::Falha(Tdm::MensagemErro(q.lastError(), aberto.Valor()));
    if (!q.next() || q.value(0).isNull())
        return R(std::optional<QString>());
    return R(std::optional<QString>(q.value(0).toString()));
}

void Reconectar(Tdm& dados, EConexao c)
{
    // Only closes and waits; the connection opens again at the next AbrirAlvo. A pause of zero or
    // less is skipped, which also keeps the cast to unsigned valid.
    dados.Fechar(c);
    const int pausa = dados.Esperas().PausaReconexaoMs;
    if (pausa > 0)
        QThread::msleep(static_cast<unsigned long>(pausa));
}

// Points `cn` at another file for a run and back at the end.
class TApontamento
{
public:
    // With an empty path the object does nothing, and the chain works on the file the yearly
    // connection already points at.
    TApontamento(Tdm& dados, const QString& caminho) : FDados(dados), FAtivo(!caminho.isEmpty())
    {
        if (!FAtivo)
            return;
        FAnterior = FDados.CaminhoBanco(EConexao::cn);
        FDados.DefinirCaminho(EConexao::cn, QString());
        // Finds out whether the former path was set explicitly or came from the default: the path
        // is cleared and the result compared. If both agree, the destructor restores the empty
        // setting rather than the text, so the default keeps applying.
        FSeguiaRegra = FAnterior == FDados.CaminhoBanco(EConexao::cn);
        FDados.DefinirCaminho(EConexao::cn, caminho);
    }
    ~TApontamento()
    {
        if (FAtivo)
            FDados.DefinirCaminho(EConexao::cn, FSeguiaRegra ? QString() : FAnterior);
    }
    // A copy would restore the path a second time, possibly in the middle of a run.
    TApontamento(const TApontamento&) = delete;
    TApontamento& operator=(const TApontamento&) = delete;

private:
    Tdm& FDados;
    bool FAtivo;
    bool FSeguiaRegra = false;
    QString FAnterior;
};

// One link of a chain: the version it requires, the version it leaves and the script that leads
// there.
struct TPassoCadeia
{
    QString de;
    QString para;
    QString script;
};

QString NomeScriptAnual(int n)
{
    return QStringLiteral("Script_upd_v%1").arg(n);
}

const QList<TPassoCadeia>& PrimeiraRodada()
{
    // Goes 1.0 to 2, then one by one up to 30 to 31, and ends with 32 to 33. There is no link from
    // 31, so a database coming from below stops at 31, while one at 32 moves to 33.
    static const QList<TPassoCadeia> p = [] {
        QList<TPassoCadeia> l{{QStringLiteral("1.0"), QStringLiteral("2"), NomeScriptAnual(2)}};
        for (int n = 2; n <= 30; ++n)
            l.append({QString::number(n), QString::number(n + 1), NomeScriptAnual(n + 1)});
        l.append({QStringLiteral("32"), QStringLiteral("33"), NomeScriptAnual(33)});
        return l;
    }();
    return p;
}

const QList<TPassoCadeia>& SegundaRodada()
{
    // Starts by jumping from 31 to 33 and then goes one by one up to 45 to 46. Script 32 is absent
    // from the list because AtualizaEstrutura2 runs it as a repair, which changes no version
    // number.
    static const QList<TPassoCadeia> p = [] {
        QList<TPassoCadeia> l{{QStringLiteral("31"), QStringLiteral("33"), NomeScriptAnual(33)}};
        for (int n = 33; n <= 45; ++n)
            l.append({QString::number(n), QString::number(n + 1), NomeScriptAnual(n + 1)});
        return l;
    }();
    return p;
}

// Reads the version before a run: fails when the database cannot be read; `conhecida` false
// (and logged) when the run must leave the database alone.
ResultadoSimples ConferirVersao(const TAlvo& alvo, const QStringList& versoes,
                                std::optional<QString>& versao, bool& conhecida)
{
    const Resultado<std::optional<QString>> lida = LerVersao(alvo);
    if (!lida) {
        Log(QStringLiteral("ERRO ! - Passo : 1 - Leitura da versão do banco de dados"),
            QStringLiteral("Mensagem : ") + lida.Erro());
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível ler a versão do banco de dados: ") + lida.Erro());
    }
    // The two output values are set only when the read succeeded, so callers must test the result
    // first.
    versao = lida.Valor();
    // A database without a version counts as known. The test for the empty optional comes first,
    // which also protects the dereference after it.
    conhecida = !versao || versoes.contains(*versao);
    if (!conhecida)
        Log(QStringLiteral("Versão do banco de dados desconhecida: ") + *versao
                + QStringLiteral("; nenhuma atualização foi feita."),
            QDir::toNativeSeparators(alvo.dados->CaminhoBanco(alvo.conexao)));
    return ResultadoSimples();
}

// The failure of a chain: the message the start-up shows, then the cause.
ResultadoSimples Falhou(const ResultadoSimples& causa)
{
    // Used by the chains only; a single step passes up its bare cause, so the general message
    // appears once.
    return ResultadoSimples::Falha(MensagemErro() + QStringLiteral("\n\n") + causa.Erro());
}

// The probes of the two repairs, on the yearly connection.
bool PrecisaReparo(Tdm& dados, const QString& sql)
{
    // The probe must return one number, and more than zero asks for the repair. If the database or
    // the query fails, the answer is no and the repair is left out.
    const Resultado<QSqlDatabase> aberto = AbrirAlvo(dados, EConexao::cn);
    if (!aberto)
        return false;
    QSqlQuery q(aberto.Valor());
    return q.exec(sql) && q.next() && q.value(0).toInt() > 0;
}

void Reparar(Tdm& dados, const QString& nome, const QString& sondagem)
{
    if (!PrecisaReparo(dados, sondagem))
        return;
    // Runs with no versions and with the repair flag on, so neither the starting test nor the
    // version update takes place.
    const ResultadoSimples r =
        ExecutarPassoNomeado(AlvoAnual(dados), QString(), QString(), nome, true);
    // A failed repair is logged and the chain goes on; only a failed numbered step stops it.
    if (!r)
        Log(QStringLiteral("Reparo não aplicado: ") + nome, r.Erro());
    Reconectar(dados, EConexao::cn);
}

}   // namespace

// Also true when the database is at another version and nothing was done. A caller that must know
// whether the step acted has to read the version itself.
bool AtualizaVersaoBancoDados(Tdm& dados, const QString& de, const QString& para,
                              const QString& nomeScript)
{
    return ExecutarPassoNomeado(AlvoAnual(dados), de, para, nomeScript, false).Ok();
}

// Takes a script already in hand, so the lookup by name and its failure do not arise.
bool AtualizaVersaoBancoDados(Tdm& dados, const QString& de, const QString& para,
                              const TScriptSql& script)
{
    return ExecutarPasso(AlvoAnual(dados), de, para, script, false).Ok();
}

// The same step and the same meaning of the result as for the yearly database, applied to the
// administrative one.
bool AtualizaVersaoCFGBancoDados(Tdm& dados, const QString& de, const QString& para,
                                 const QString& nomeScript)
{
    return ExecutarPassoNomeado(AlvoAdm(dados), de, para, nomeScript, false).Ok();
}

bool AtualizaVersaoCFGBancoDados(Tdm& dados, const QString& de, const QString& para,
                                 const TScriptSql& script)
{
    return ExecutarPasso(AlvoAdm(dados), de, para, script, false).Ok();
}

ResultadoSimples AtualizaEstrutura(Tdm& dados, const QString& caminho)
{
    // Held until the function returns, so each exit below puts the former path back.
    TApontamento apontamento(dados, caminho);
    std::optional<QString> versao;
    bool conhecida = false;
    const ResultadoSimples lida =
        ConferirVersao(AlvoAnual(dados), VersoesBancoAnual(), versao, conhecida);
    if (!lida)
        return Falhou(lida);
    // Version 31 is where this round ends, so there is nothing to do. Without a version no step
    // could match.
    if (!conhecida || !versao || *versao == QLatin1String("31"))
        return ResultadoSimples();
    const QList<TPassoCadeia>& passos = PrimeiraRodada();
    for (int i = 0; i < passos.size(); ++i) {
        const TPassoCadeia& p = passos.at(i);
        // The first steps reopen the connection before they act.
        if (i < 5 && versao && *versao == p.de)
            Reconectar(dados, EConexao::cn);
        // Called for each link, even those that do not apply; the step itself compares the version
        // and returns success when it differs.
        const ResultadoSimples r =
            ExecutarPassoNomeado(AlvoAnual(dados), p.de, p.para, p.script, false);
        if (!r)
            return Falhou(r);
        // Follows the version in memory so that the reconnection test stays right. From version 4,
        // the connection is reopened before 4 to 5 and 5 to 6, but not before 6 to 7, whose index
        // is 5.
        if (versao && *versao == p.de)
            versao = p.para;
    }
    return ResultadoSimples();
}

ResultadoSimples AtualizaEstrutura2(Tdm& dados, const QString& caminho)
{
    TApontamento apontamento(dados, caminho);
    std::optional<QString> versao;
    bool conhecida = false;
    const ResultadoSimples lida =
        ConferirVersao(AlvoAnual(dados), VersoesBancoAnual(), versao, conhecida);
    if (!lida)
        return Falhou(lida);
    // Unlike the first round, a database without a version goes on, as the repairs below depend on
    // the schema alone.
    if (!conhecida)
        return ResultadoSimples();
    // The probe counts the table only when its stored definition lacks AUTOINCREMENT. Once the
    // table has it the count is 0, so the repair does not run again.
    Reparar(dados, NomeScriptAnual(32),
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                           "name = 'PrecoGrupoContrib' AND "
                           "instr(upper(sql), 'AUTOINCREMENT') = 0"));
    // Asks for a table that exists and lacks the column: 1 > 0 and 0 = 0 gives 1, and the script
    // runs. Without the table the first half is false, so a database that has no Contribuinte is
    // left alone.
    Reparar(dados, QStringLiteral("Script_upd_v32a"),
            QStringLiteral("SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                           "AND name = 'Contribuinte') > 0 AND (SELECT count(*) FROM "
                           "sqlite_master WHERE type = 'table' AND name = 'Contribuinte' AND "
                           "instr(sql, 'IdTABELAPRECO') > 0) = 0"));
    // Comes after the repairs, so the later scripts find the tables already adjusted. A database
    // at 31 passes through all the links, and one at 46 matches none.
    for (const TPassoCadeia& p : SegundaRodada()) {
        const ResultadoSimples r =
            ExecutarPassoNomeado(AlvoAnual(dados), p.de, p.para, p.script, false);
        if (!r)
            return Falhou(r);
    }
    return ResultadoSimples();
}

ResultadoSimples AtualizaEstruturaCFG(Tdm& dados)
{
    // Release itself comes from CFG_v0, so it runs before the version is read; it only adds
    // the column when missing.
    const ResultadoSimples v0 = ExecutarPassoNomeado(AlvoAdm(dados), QString(), QString(),
                                                     QStringLiteral("Script_upd_CFG_v0"), true);
    // Not a reason to stop here: if Release is still missing, reading the version just below fails
    // and reports it.
    if (!v0)
        Log(QStringLiteral("Reparo não aplicado: Script_upd_CFG_v0"), v0.Erro());
    Reconectar(dados, EConexao::fdcFiscorCfg);
    std::optional<QString> versao;
    bool conhecida = false;
    const ResultadoSimples lida =
        ConferirVersao(AlvoAdm(dados), VersoesBancoAdm(), versao, conhecida);
    if (!lida)
        return Falhou(lida);
    if (!conhecida)
        return ResultadoSimples();
    // Step n raises the version from n - 1 to n with the script of the same number: the first goes
    // from 0 to 1 with Script_upd_CFG_v1, the last from 5 to 6.
    for (int n = 1; n <= 6; ++n) {
        const ResultadoSimples r =
            ExecutarPassoNomeado(AlvoAdm(dados), QString::number(n - 1), QString::number(n),
                                 QStringLiteral("Script_upd_CFG_v%1").arg(n), false);
        if (!r)
            return Falhou(r);
    }
    return ResultadoSimples();
}

ResultadoSimples CriarBancoAdm(Tdm& dados, const QString& caminho)
{
    // Creates the database from its named script; no upgrade step is run here.
    return dados.CriarBanco(caminho, QStringLiteral("FDScriptFiscorAdm"));
}

const QStringList& VersoesBancoAnual()
{
    // Lists 1.0 and then 2 to 46 in ascending order. A new yearly step needs its version at the
    // end of this list as well as a link in SegundaRodada, or an upgraded database would be taken
    // as unknown on the next run.
    static const QStringList v = [] {
        QStringList l{QStringLiteral("1.0")};
        for (int n = 2; n <= 46; ++n)
            l.append(QString::number(n));
        return l;
    }();
    return v;
}

const QStringList& VersoesBancoAdm()
{
    // Must cover each version that the loop in AtualizaEstruturaCFG can leave, and must stay in
    // order.
    static const QStringList v{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                               QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                               QStringLiteral("6")};
    return v;
}

QString VersaoAtualBancoAnual()
{
    // The current version is simply the last of the list, so it moves when the list grows.
    return VersoesBancoAnual().constLast();
}

QString VersaoAtualBancoAdm()
{
    return VersoesBancoAdm().constLast();
}
