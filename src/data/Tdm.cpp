// The data module: connections, scripts and the creation of new database files.

#include "Tdm.h"

#include <platform/GravacaoSegura.h>

#include "TTransacao.h"
#include "TemporariosBanco.h"
#include "ValorBanco.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Valor.h>
#include <platform/CaminhoArquivo.h>
#include <platform/RaizInstalacao.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>

#include <atomic>

// Hands out SQLite connections by role or by file path, one per thread, and builds new database
// files from scripts. A request is turned into a connection name ending in the thread's number and
// a path; an open connection of that name is returned at once, otherwise the file is checked, the
// name registered and the file opened in WAL mode. Registered names live in a set shared under a
// mutex and in a list of the thread, so that connections are removed when either the thread or the
// module ends. New databases are filled under a temporary name and renamed only when complete.
// Failures come back as messages that name the file.
void InicializarRecursosDados();

namespace {

// Guards gInstancia and is held while a thread's end or the module's end removes connections, so
// the two cannot overlap. Where FMutex is needed as well, this one is taken first; keep that
// order.
QMutex gMutexInstancia;
Tdm* gInstancia = nullptr;
std::atomic<quint64> gProximaLinha{0};

// Every connection of a thread carries that thread's number in its name.
quint64 NumeroDaLinha()
{
    thread_local const quint64 numero = ++gProximaLinha;
    return numero;
}

// FecharTodas converts 0 to 7 into EConexao, so this must grow with the enumeration or a new
// connection would stay open there.
const int QUANTAS_CONEXOES = 8;

// Prefers the text of the database itself; the general text of QSqlError is used only when that
// one is empty.
QString TextoErro(const QSqlError& erro)
{
    const QString t = erro.databaseText().isEmpty() ? erro.text() : erro.databaseText();
    return t.trimmed();
}

bool ErroDeOcupado(const QSqlError& erro)
{
    bool ok = false;
    const int codigo = erro.nativeErrorCode().toInt(&ok);
    // SQLite's extended codes keep the primary code in the low byte: 261 & 0xff is 5, so a busy
    // variant counts as busy too.
    if (ok && ((codigo & 0xff) == 5 || (codigo & 0xff) == 6))   // SQLITE_BUSY, SQLITE_LOCKED
        return true;
    return erro.databaseText().contains(QLatin1String("database is locked"));
}

void RemoverConexao(const QString& nome)
{
    {
        // The handle must be gone before removeDatabase, or Qt warns that the connection is still
        // in use; hence the inner block. The false keeps the look-up from opening the connection.
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

// Opens (or reopens) the connection `nome` on `caminho`. Without `criar` the file must exist:
// SQLite is asked to open it read-write and never to create it.
Resultado<QSqlDatabase> AbrirSqlite(const QString& nome, const QString& caminho, bool criar,
                                    int espera, bool wal)
{
    QSqlDatabase db = QSqlDatabase::contains(nome)
                          ? QSqlDatabase::database(nome, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    // As a URL the path has its special characters percent-encoded, so a '?' or '#' in a folder
    // name is not read as the start of the query or fragment. CaminhoDe reverses this.
    QUrl url = QUrl::fromLocalFile(QFileInfo(caminho).absoluteFilePath());
    url.setQuery(criar ? QStringLiteral("mode=rwc") : QStringLiteral("mode=rw"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(espera));
    if (!db.open()) {
        const QString msg = QStringLiteral("Não foi possível abrir o banco de dados \"%1\": %2")
                                .arg(QDir::toNativeSeparators(caminho), TextoErro(db.lastError()));
        return Resultado<QSqlDatabase>::Falha(msg);
    }
    QString falha;
    {
        // The query lives in its own block so that its statement is finished before a failure
        // closes the connection below.
        QSqlQuery q(db);
        // SQLite keeps both settings per connection, not in the file, so they are set again at
        // every opening.
        if (!q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(espera))
            || !q.exec(QStringLiteral("PRAGMA foreign_keys = ON"))) {
            falha = Tdm::MensagemErro(q.lastError(), db);
        } else if (wal) {
            if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
                falha = Tdm::MensagemErro(q.lastError(), db);
            else if (!q.next()
                     || q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive))
                falha = QStringLiteral("O banco de dados \"%1\" não aceitou o modo WAL.")
                            .arg(QDir::toNativeSeparators(caminho));
        }
    }
    if (!falha.isEmpty()) {
        db.close();
        return Resultado<QSqlDatabase>::Falha(falha);
    }
    return db;
}

// The read-only attribute of a file: no write permission for anybody, or none for us.
bool SomenteLeitura(const QFileInfo& arquivo)
{
    constexpr QFileDevice::Permissions escrita =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return (arquivo.permissions() & escrita) == 0 || !arquivo.isWritable();
}

// Removes the file together with the companions SQLite may leave beside it. A name that does not
// exist just makes remove return false, which is ignored.
void ApagarArquivoBanco(const QString& caminho)
{
    for (const QString& sufixo :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(caminho + sufixo);
}

}   // namespace

// The connection names a thread made; when the thread ends its connections go with it.
struct TConexoesDaLinha
{
    QStringList FNomes;
    ~TConexoesDaLinha()
    {
        QMutexLocker trava(&gMutexInstancia);
        // No module means its destructor has already removed every registered connection.
        if (!gInstancia)
            return;
        for (const QString& nome : std::as_const(FNomes)) {
            QMutexLocker t2(&gInstancia->FMutex);
            // Taking the name out of the shared set claims the connection; a name no longer there
            // was forgotten through Esquecer or belongs to the module's clean-up, and is skipped.
            // FMutex is released before the connection is closed.
            if (!gInstancia->FNomes.remove(nome))
                continue;
            t2.unlock();
            RemoverConexao(nome);
        }
    }
};

namespace {
thread_local TConexoesDaLinha tConexoes;
// The names of the connections of AbrirArquivo begin so.
const QString PREFIXO_ANO = QStringLiteral("fiscor.ano_");
}

// The waits are stored before the instance is published, so whoever gets it from Instancia() finds
// them already adjusted. A later Tdm takes the place of an earlier one.
Tdm::Tdm(TEsperasBanco esperas, QObject* pai) : QObject(pai)
{
    DefinirEsperas(std::move(esperas));
    InicializarRecursosDados();
    QMutexLocker trava(&gMutexInstancia);
    gInstancia = this;
}

Tdm::~Tdm()
{
    QMutexLocker trava(&gMutexInstancia);
    // An older module that has been replaced must not clear the pointer to the newer one.
    if (gInstancia == this)
        gInstancia = nullptr;
    QSet<QString> nomes;
    {
        QMutexLocker t2(&FMutex);
        // The swap empties the shared set under the lock, and the closing then works on a private
        // copy without holding FMutex.
        nomes.swap(FNomes);
    }
    // Errors while closing are of no use any more: the connections just go.
    for (const QString& nome : std::as_const(nomes))
        RemoverConexao(nome);
}

// Null before a Tdm is created and after the current one is destroyed; dm() is for callers that
// need one to exist.
Tdm* Tdm::Instancia()
{
    QMutexLocker trava(&gMutexInstancia);
    return gInstancia;
}

Tdm& dm()
{
    Tdm* t = Tdm::Instancia();
    // The check acts only in builds with assertions enabled, so the module must be created before
    // the first call.
    Q_ASSERT_X(t, "dm", "o módulo de dados ainda não foi criado");
    return *t;
}

// These texts become part of the connection names and of messages, so they must differ from each
// other. A value outside the enumeration gives an empty text.
QString Tdm::NomeConexao(EConexao c)
{
    switch (c) {
    case EConexao::cn: return QStringLiteral("cn");
    case EConexao::cn_aux: return QStringLiteral("cn_aux");
    case EConexao::cnAnoAnterior: return QStringLiteral("cnAnoAnterior");
    case EConexao::cnDinamica: return QStringLiteral("cnDinamica");
    case EConexao::cnTabelaPreco: return QStringLiteral("cnTabelaPreco");
    case EConexao::cnTabelaPreco1: return QStringLiteral("cnTabelaPreco1");
    case EConexao::fdcFiscorCfg: return QStringLiteral("fdcFiscorCfg");
    case EConexao::fdcGeral: return QStringLiteral("fdcGeral");
    }
    return QString();
}

QString Tdm::CaminhoBancoAnual(const QString& pastaDados)
{
    return ResolverCaminho(
        JuntarCaminho({pastaDados, QStringLiteral("Dados"), QStringLiteral("Fiscor.adb")}));
}

QString Tdm::CaminhoBancoAdm()
{
    return ResolverCaminho(JuntarCaminho(
        {RaizInstalacao(), QStringLiteral("Fiscor"), QStringLiteral("FiscorAdm.adb")}));
}

// A path set with DefinirCaminho wins over the default of the role. Defaults are worked out at
// each call, so they follow the current folders and AnoConexao().
QString Tdm::CaminhoBanco(EConexao c) const
{
    {
        // The lock ends with this block because AnoConexao(), called further down, takes FMutex
        // itself.
        QMutexLocker trava(&FMutex);
        const QString definido = FCaminhos.value(int(c));
        if (!definido.isEmpty())
            return definido;
    }
    switch (c) {
    case EConexao::cn: return CaminhoBancoAnual(DIR_P());
    case EConexao::cn_aux:
        return CaminhoBancoAnual(JuntarCaminho({RaizInstalacao(), QStringLiteral("2017")}));
    case EConexao::cnAnoAnterior:
        return CaminhoBancoAnual(JuntarCaminho({RaizInstalacao(), QStringLiteral("2023")}));
    case EConexao::cnDinamica: return CaminhoBancoAnual(DIR_P_AnoExerB());
    case EConexao::cnTabelaPreco:
    case EConexao::cnTabelaPreco1:
        // Both price-table connections follow the chosen number: 2 to 6 select the folders B to F,
        // and other values, such as 0 or 1, select A.
        switch (AnoConexao()) {
        case 2: return CaminhoBancoAnual(DIR_P_AnoExerB());
        case 3: return CaminhoBancoAnual(DIR_P_AnoExerC());
        case 4: return CaminhoBancoAnual(DIR_P_AnoExerD());
        case 5: return CaminhoBancoAnual(DIR_P_AnoExerE());
        case 6: return CaminhoBancoAnual(DIR_P_AnoExerF());
        default: return CaminhoBancoAnual(DIR_P_AnoExerA());
        }
    case EConexao::fdcFiscorCfg:
    case EConexao::fdcGeral: return CaminhoBancoAdm();
    }
    return QString();
}

void Tdm::DefinirCaminho(EConexao c, const QString& caminho)
{
    {
        QMutexLocker trava(&FMutex);
        if (caminho.isEmpty())
            FCaminhos.remove(int(c));
        else
            FCaminhos.insert(int(c), caminho);
    }
    // AbrirNome returns an open connection without looking at the path, so the old one has to be
    // closed for the new path to take effect. An empty path brings the default back. Only the
    // calling thread's connection is closed.
    Fechar(c);
}

int Tdm::AnoConexao() const
{
    QMutexLocker trava(&FMutex);
    return FAnoConexao;
}

void Tdm::DefinirAnoConexao(int ano)
{
    QMutexLocker trava(&FMutex);
    FAnoConexao = ano;
}

int Tdm::TempoEspera() const
{
    QMutexLocker trava(&FMutex);
    return FTempoEspera;
}

// Negative times become 0, which makes SQLite give up at once on a locked file. The value is read
// when a connection is opened; those already open keep theirs.
void Tdm::DefinirTempoEspera(int ms)
{
    QMutexLocker trava(&FMutex);
    FTempoEspera = ms < 0 ? 0 : ms;
}

TEsperasBanco Tdm::Esperas() const
{
    QMutexLocker trava(&FMutex);
    return FEsperas;
}

// Brings the numbers into range before storing them: pauses of -5 become 0, and 0 attempts become
// 1, so at least one attempt is configured.
void Tdm::DefinirEsperas(TEsperasBanco esperas)
{
    esperas.PausaReconexaoMs = qMax(0, esperas.PausaReconexaoMs);
    esperas.Tentativas = qMax(1, esperas.Tentativas);
    esperas.PausaTentativaMs = qMax(0, esperas.PausaTentativaMs);
    QMutexLocker trava(&FMutex);
    FEsperas = std::move(esperas);
}

void Tdm::Pausar(int ms) const
{
    // The function is copied out first, so FMutex is not held during the pause and the function
    // may call this module.
    const std::function<void(int)> pausar = Esperas().Pausar;
    if (pausar)
        pausar(ms);
    else if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

// In the thread numbered 3, cn gives "fiscor.cn.3". Qt allows a connection to be used only in the
// thread that created it, so the number keeps threads from sharing one.
QString Tdm::NomeNaLinha(EConexao c) const
{
    return QStringLiteral("fiscor.%1.%2").arg(NomeConexao(c)).arg(NumeroDaLinha());
}

// Enters the name in the shared set, used when the module ends, and in the thread's list, used
// when the thread ends. The list needs no lock since only its own thread touches it.
void Tdm::Registrar(const QString& nome)
{
    bool novo = false;
    {
        QMutexLocker trava(&FMutex);
        if (!FNomes.contains(nome)) {
            FNomes.insert(nome);
            novo = true;
        }
    }
    // The name can still be in the thread's list after Esquecer took it from the set, so it is
    // looked up before being added again.
    if (novo && !tConexoes.FNomes.contains(nome))
        tConexoes.FNomes.append(nome);
}

// Leaves the thread's list as it is: at the thread's end the name is missing from the set and is
// passed over, so the connection is no longer removed automatically.
void Tdm::Esquecer(const QString& nome)
{
    QMutexLocker trava(&FMutex);
    FNomes.remove(nome);
}

Resultado<QSqlDatabase> Tdm::Abrir(EConexao c)
{
    return AbrirNome(NomeNaLinha(c), CaminhoBanco(c), NomeConexao(c));
}

Resultado<QSqlDatabase> Tdm::AbrirArquivo(const QString& caminho)
{
    // One connection per file and thread: the name carries a digest of the path.
    const QByteArray resumo =
        QCryptographicHash::hash(caminho.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const QString nome = PREFIXO_ANO + QString::fromLatin1(resumo) + QLatin1Char('.')
                         + QString::number(NumeroDaLinha());
    return AbrirNome(nome, caminho, QStringLiteral("do exercício"));
}

Resultado<QSqlDatabase> Tdm::AbrirNome(const QString& nome, const QString& caminho,
                                       const QString& descricao)
{
    // An open connection is returned without checking the file again. A closed one goes through
    // all the checks below and is reopened under the same name.
    if (QSqlDatabase::contains(nome)) {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (db.isOpen())
            return db;
    }
    if (caminho.isEmpty())
        return Resultado<QSqlDatabase>::Falha(
            QStringLiteral("Nenhum banco de dados foi definido para a conexão %1.")
                .arg(descricao));
    const QFileInfo arquivo(caminho);
    if (!arquivo.isFile())
        return Resultado<QSqlDatabase>::Falha(
            QStringLiteral("O banco de dados \"%1\" não foi encontrado.")
                .arg(QDir::toNativeSeparators(caminho)));
    // SQLite would open a write-protected file for reading only and fail at the first write;
    // it is said here, with the file.
    if (SomenteLeitura(arquivo))
        return Resultado<QSqlDatabase>::Falha(
            QStringLiteral("O banco de dados \"%1\" está protegido contra gravação (somente "
                           "leitura). Retire essa proteção do arquivo e tente novamente.")
                .arg(QDir::toNativeSeparators(caminho)));
    // Registered before opening because a failed attempt also leaves the name known to Qt, and it
    // must be removed in the end.
    Registrar(nome);
    return AbrirSqlite(nome, caminho, false, TempoEspera(), true);
}

// Speaks for the calling thread alone; the same role may be open in another. Nothing is opened by
// asking.
bool Tdm::Aberta(EConexao c) const
{
    const QString nome = NomeNaLinha(c);
    return QSqlDatabase::contains(nome) && QSqlDatabase::database(nome, false).isOpen();
}

// Closes but keeps the name registered with Qt, so the next Abrir reuses it with the path valid at
// that moment.
void Tdm::Fechar(EConexao c)
{
    const QString nome = NomeNaLinha(c);
    if (QSqlDatabase::contains(nome))
        QSqlDatabase::database(nome, false).close();
}

// Works on the calling thread's connections only; those of other threads stay open.
void Tdm::FecharTodas()
{
    for (int i = 0; i < QUANTAS_CONEXOES; ++i)
        Fechar(EConexao(i));
    // And the thread's connections to the yearly databases of other exercises (AbrirArquivo).
    for (const QString& nome : std::as_const(tConexoes.FNomes)) {
        if (nome.startsWith(PREFIXO_ANO) && QSqlDatabase::contains(nome))
            QSqlDatabase::database(nome, false).close();
    }
}

// Answers cn until ApontarRegistroParaAdministracao sets the flag, and fdcFiscorCfg from then on.
// Callers should ask each time instead of keeping the answer.
EConexao Tdm::ConexaoRegistro() const
{
    QMutexLocker trava(&FMutex);
    return FRegistroNaAdministracao ? EConexao::fdcFiscorCfg : EConexao::cn;
}

void Tdm::ApontarRegistroParaAdministracao()
{
    QMutexLocker trava(&FMutex);
    FRegistroNaAdministracao = true;
}

// SQLite keeps this number per connection, so `banco` must be the connection that did the insert,
// asked before it inserts again. Without any insert on it the answer is 0.
Resultado<qint64> Tdm::ObterID(const QSqlDatabase& banco)
{
    QSqlQuery q(banco);
    if (!q.exec(QStringLiteral("select last_insert_rowid() ID")) || !q.next())
        return Resultado<qint64>::Falha(MensagemErro(q.lastError(), banco));
    return q.value(0).toLongLong();
}

Resultado<TScriptSql> Tdm::Script(const QString& nome)
{
    return TScriptSql::Carregar(nome);
}

// Sends start and console texts to the StatusScript signal, and the steps and errors to the log.
// The handlers that emit hold `this`, so the returned events must not outlive the module; the
// others carry their own copy of `rotina`.
TEventosScript Tdm::EventosScript()
{
    const QString rotina = QStringLiteral("CriacaoDados");
    TEventosScript e;
    e.FAntesDeExecutar = [this](const QString&) {
        emit StatusScript(QStringLiteral("Iniciando a criação da base de dados"));
    };
    e.FConsole = [this](const QString& texto) { emit StatusScript(texto); };
    e.FValidando = [rotina](const QString& script) {
        RegistrarLog(rotina, QStringLiteral("Validando o script ") + script, QString());
    };
    e.FExecutando = [rotina](const QString& script) {
        RegistrarLog(rotina, QStringLiteral("Executando o script ") + script, QString());
    };
    e.FComandoHost = [rotina](const QString& comando) {
        RegistrarLog(rotina, QStringLiteral("Executando o comando ") + comando, QString());
    };
    e.FErro = [rotina](const QString&, const QString& mensagem) {
        RegistrarLog(rotina, QStringLiteral("Falha ao executar script"), mensagem);
    };
    return e;
}

// A script that cannot be loaded is reported in the same form as one that stopped while running,
// so callers test a single result. No transaction is opened here; a caller that needs one opens it
// around the call.
TResultadoScript Tdm::ExecutarScript(const QSqlDatabase& banco, const QString& nome)
{
    const Resultado<TScriptSql> script = Script(nome);
    if (!script) {
        TResultadoScript r;
        r.FInterrompido = true;
        r.FPrimeiroErro = script.Erro();
        RegistrarLog(QStringLiteral("CriacaoDados"), QStringLiteral("Falha ao executar script"),
                     script.Erro());
        return r;
    }
    TExecutorScript executor(banco,
                             script.Valor().ComEventos() ? EventosScript() : TEventosScript());
    return executor.Executar(script.Valor());
}

ResultadoSimples Tdm::CriarBanco(const QString& caminho, const QString& nomeScript)
{
    const QString nativo = QDir::toNativeSeparators(caminho);
    const QFileInfo info(caminho);
    // The checks of the other overload are made here too, so an existing file or a missing folder
    // is reported before the script is even loaded.
    RemoverTemporariosAbandonados(info.absoluteFilePath(), QStringLiteral("criando"));
    if (info.exists())
        return ResultadoSimples::Falha(
            QStringLiteral("O banco de dados \"%1\" já existe; nada foi alterado.").arg(nativo));
    if (!info.absoluteDir().exists())
        return ResultadoSimples::Falha(
            QStringLiteral("A pasta \"%1\" não existe; o banco de dados não foi criado.")
                .arg(QDir::toNativeSeparators(info.absolutePath())));
    const Resultado<TScriptSql> script = Script(nomeScript);
    if (!script)
        return ResultadoSimples::Falha(script.Erro());
    return CriarBanco(caminho, script.Valor());
}

// Builds the whole database under a temporary name in steps that must keep their order: script,
// commit, WAL, close, rename. Until the rename nothing exists at `caminho`, so a failure at any
// step leaves no half-made database there.
ResultadoSimples Tdm::CriarBanco(const QString& caminho, const TScriptSql& script)
{
    const QString nativo = QDir::toNativeSeparators(caminho);
    const QFileInfo info(caminho);
    // What a creation killed half-way left beside the file goes first.
    RemoverTemporariosAbandonados(info.absoluteFilePath(), QStringLiteral("criando"));
    if (info.exists())
        return ResultadoSimples::Falha(
            QStringLiteral("O banco de dados \"%1\" já existe; nada foi alterado.").arg(nativo));
    if (!info.absoluteDir().exists())
        return ResultadoSimples::Falha(
            QStringLiteral("A pasta \"%1\" não existe; o banco de dados não foi criado.")
                .arg(QDir::toNativeSeparators(info.absolutePath())));

    const QString temporario =
        NomeTemporarioBanco(info.absoluteFilePath(), QStringLiteral("criando"));
    // The connection name takes the next-to-last piece of the temporary path between dots: "a.b.c"
    // would give "b".
    const QString nome = QStringLiteral("fiscor.criacao.") + temporario.section(u'.', -2, -2);
    QString falha;
    {
        // Opened with permission to create and without WAL, which is switched on only after the
        // commit. `aberto` and `db` both hold the connection, so this block must end before
        // removeDatabase.
        Resultado<QSqlDatabase> aberto = AbrirSqlite(nome, temporario, true, TempoEspera(), false);
        if (!aberto) {
            falha = aberto.Erro();
        } else {
            QSqlDatabase db = aberto.Valor();
            // The office's data: see AcessoArquivo::Escritorio.
            RestringirAcesso(temporario);
            {
                // In a block of its own so that, when the script or the commit fails, the
                // destructor rolls back while the connection is still open.
                TTransacao transacao(db);
                if (!transacao.Inicio()) {
                    falha = transacao.Inicio().Erro();
                } else {
                    TExecutorScript executor(db, script.ComEventos() ? EventosScript()
                                                                     : TEventosScript());
                    const TResultadoScript r = executor.Executar(script);
                    if (!r.Ok()) {
                        falha = QStringLiteral("Não foi possível criar a estrutura da base de "
                                               "dados \"%1\": %2")
                                    .arg(nativo, r.FPrimeiroErro);
                    } else {
                        const ResultadoSimples ok = transacao.Confirmar();
                        if (!ok)
                            falha = ok.Erro();
                    }
                }
            }
            if (falha.isEmpty()) {
                QSqlQuery q(db);
                // SQLite cannot enter WAL mode inside a transaction, so this waits for the commit.
                // The mode is stored in the file and goes with it through the rename.
                if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
                    falha = MensagemErro(q.lastError(), db);
            }
            // Closing the last connection makes SQLite move the WAL content into the main file, so
            // renaming that one file is enough.
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    // QFile::rename does not overwrite, so a database that appeared at `caminho` in the meantime
    // survives; the existence test then picks the matching message.
    if (falha.isEmpty() && !QFile::rename(temporario, caminho))
        falha =
            QFileInfo::exists(caminho)
                ? QStringLiteral("O banco de dados \"%1\" já existe; nada foi alterado.")
                      .arg(nativo)
                : QStringLiteral("Não foi possível gravar o banco de dados \"%1\".").arg(nativo);
    // Runs on success too: the main file has moved away by then, and only leftover companions of
    // the temporary name could remain.
    ApagarArquivoBanco(temporario);
    if (!falha.isEmpty())
        return ResultadoSimples::Falha(falha);
    return ResultadoSimples();
}

ResultadoSimples Tdm::CriarBancoAnual(const QString& caminho)
{
    return CriarBanco(caminho, QStringLiteral("script"));
}

QString Tdm::CaminhoDe(const QSqlDatabase& banco)
{
    const QString nome = banco.databaseName();
    if (nome.startsWith(QLatin1String("file:")))
        return QUrl(nome).toLocalFile();
    return nome;
}

// Takes the instance mutex and then FMutex to read the waiting time, so it must not be called
// while either is held.
QString Tdm::MensagemErro(const QSqlError& erro, const QSqlDatabase& banco)
{
    const QString arquivo = QDir::toNativeSeparators(CaminhoDe(banco));
    if (ErroDeOcupado(erro)) {
        const Tdm* t = Instancia();
        // Rounds up to whole seconds: 2500 ms gives (2500 + 999) / 1000 = 3. Without a module the
        // message says 10.
        const int segundos = t ? (t->TempoEspera() + 999) / 1000 : 10;
        return QStringLiteral("O banco de dados \"%1\" está em uso por outro programa ou "
                              "estação e não ficou livre em %2 segundo(s). Tente novamente em "
                              "instantes.")
            .arg(arquivo)
            .arg(segundos);
    }
    return QStringLiteral("Erro no banco de dados \"%1\": %2").arg(arquivo, TextoErro(erro));
}

ResultadoSimples Tdm::ValidarOutros(const QVariant& descricao, const QVariant& valor)
{
    if (descricao.isNull() || descricao.toString().isEmpty())
        return ResultadoSimples::Falha(
            QStringLiteral("Campo descrição não pode ser deixado em branco."));
    const Resultado<Valor> v = LerValor(valor);
    // The order matters: `!v` is tested before v.Valor() is read, so text that is no number is
    // refused without touching a missing value. Zero and negative amounts are refused with the
    // same message.
    if (valor.isNull() || !v || v.Valor() <= Valor())
        return ResultadoSimples::Falha(
            QStringLiteral("Campo valor não pode ser deixado em branco e seu valor tem que ser "
                           "maior que zero."));
    return ResultadoSimples();
}
