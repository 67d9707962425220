// The daily log file and the identity and version values written into it.

#include "Log.h"

#include "ModeloAno.h"

#include <platform/Cp1252.h>
#include <platform/Identidade.h>
#include <platform/TServicosPrograma.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <platform/GravacaoSegura.h>

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QThread>
#include <QUuid>

#include <exception>

namespace {

QMutex g_travaLog;

QMutex g_travaIdentidade;   // the cached identity below
QString g_usuario;
QString g_empresa;
QString g_guidSecao;

// One event stays one line: CR and LF inside a field become blanks.
QString Campo(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return r;
}

bool Anexar(const QString& arquivo, const QByteArray& linha)
{
    QFile f(arquivo);
    const bool novo = !f.exists();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // The day's log names taxpayers: see AcessoArquivo::Escritorio.
    if (novo)
        RestringirAcesso(arquivo);
    const bool ok = f.write(linha) == linha.size() && f.flush();
    f.close();
    return ok;
}

// Set while this thread asks the identity source, so that a log line the source writes (a
// failed query, say) takes the empty identity instead of asking again.
thread_local bool t_buscandoIdentidade = false;

// The cached login or office name, asking the source when it is still empty. The source runs
// outside the lock: it reads the database, and what it logs comes back here.
QString Identidade(QString& campo)
{
    const std::shared_ptr<TFonteIdentidade> servico = ServicosPrograma().Obter<TFonteIdentidade>();
    const FonteIdentidade fonte = servico ? servico->Ler : FonteIdentidade();
    {
        QMutexLocker l(&g_travaIdentidade);
        if (!campo.isEmpty() || !fonte || t_buscandoIdentidade)
            return campo;
    }
    t_buscandoIdentidade = true;
    std::pair<QString, QString> lido;
    // A source that fails leaves the identity empty (asked again at the next line); the
    // failure goes into the log itself, under the empty identity.
    QString falha;
    try {
        lido = fonte(ExercicioDoLog());
    } catch (const std::exception& e) {
        falha = QString::fromLocal8Bit(e.what());
    } catch (...) {
        falha = QStringLiteral("erro desconhecido");
    }
    if (!falha.isEmpty())
        RegistrarLog(QString(), Maquina(), QStringLiteral("Log"), QStringLiteral("Identidade"),
                     QStringLiteral("Falha ao ler o usuário e o escritório: ") + falha);
    t_buscandoIdentidade = false;
    QMutexLocker l(&g_travaIdentidade);
    if (g_usuario.isEmpty())
        g_usuario = lido.first;
    if (g_empresa.isEmpty())
        g_empresa = lido.second;
    return campo;
}

}   // namespace

QByteArray CodificarLog(const QString& texto)
{
#ifdef Q_OS_WIN
    return CodificarCp1252(texto);
#else
    return texto.toUtf8();
#endif
}

QString DecodificarLog(const QByteArray& bytes)
{
#ifdef Q_OS_WIN
    return DecodificarCp1252(bytes);
#else
    return QString::fromUtf8(bytes);
#endif
}

QString ExercicioDoLog()
{
    if (const auto definido = ServicosPrograma().Obter<TExercicioDoLog>();
        definido && !definido->Exercicio.isEmpty())
        return definido->Exercicio;
    return ExercicioDaVersao();
}

QString ExercicioDaVersao()
{
    // The version's two digits in the current century, as the start-up makes its exercise.
    const QString versao = Versao().left(2);
    bool ok = false;
    const int n = versao.toInt(&ok);
    if (!ok || versao.size() != 2 || !versao.at(0).isDigit() || !versao.at(1).isDigit())
        return {};
    return QString::number(QDate::currentDate().year()).left(2) + QString::number(n);
}

QString ArquivoLogDoDia(const QDate& dia)
{
    return DIR_Exercicio(ExercicioDoLog()) + QStringLiteral("/Log/FSC")
           + dia.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
}

void RegistrarLog(const QString& usuario, const QString& maquina, const QString& origem,
                  const QString& passo, const QString& detalhe)
{
    try {
        const QDateTime agora = QDateTime::currentDateTime();
        const QString texto = agora.toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('|')
                              + Campo(usuario) + QLatin1Char('|') + Campo(maquina)
                              + QLatin1Char('|') + Campo(origem) + QLatin1Char('|') + Campo(passo)
                              + QLatin1Char('|') + Campo(detalhe) + QStringLiteral("|\r\n");
        const QByteArray linha = CodificarLog(texto);
        const QString arquivo = ArquivoLogDoDia(agora.date());
        const QString pasta = QFileInfo(arquivo).path();

        QMutexLocker l(&g_travaLog);
        for (int tentativa = 0; tentativa < 3; ++tentativa) {
            // The Log folder is created one level deep: a missing data folder is not invented.
            if (!QFileInfo(pasta).isDir() && QDir().mkdir(pasta))
                RestringirAcesso(pasta);
            if (Anexar(arquivo, linha))
                return;
            QThread::msleep(20);
        }
        // The line is dropped: the log must never break the routine that reports a failure.
        // Nothing is left to log it in; the process's error output gets it.
        qWarning("Linha do log perdida: %s", qUtf8Printable(arquivo));
    } catch (const std::exception& e) {
        qWarning("Linha do log perdida: %s", e.what());
    } catch (...) {
        qWarning("Linha do log perdida.");
    }
}

void RegistrarLog(const QString& origem, const QString& passo, const QString& detalhe)
{
    RegistrarLog(USUARIO(), Maquina(), origem, passo, detalhe);
}

QString USUARIO()
{
    return Identidade(g_usuario);
}

QString EMPRESA()
{
    return Identidade(g_empresa);
}

void LimparCacheIdentidade()
{
    QMutexLocker l(&g_travaIdentidade);
    g_usuario.clear();
    g_empresa.clear();
}

QString Maquina()
{
    return NomeMaquinaSistema().trimmed();
}

QString GetLoggedUserName()
{
    return NomeUsuarioSistema().left(256);
}

QString GetVersionInfo(const QString& chave)
{
    return InformacaoDeVersao(chave);
}

QString ProductVersion()
{
    return GetVersionInfo(QStringLiteral("ProductVersion"));
}

QString GetBuildInfo(const QString& arquivo)
{
    const QString v = VersaoDoArquivo(arquivo);
    return v.isEmpty() ? QStringLiteral("1.0.0.0") : v;
}

QString Versao()
{
    return GetBuildInfo(QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                     : QString());
}

QString Titulo()
{
    return QStringLiteral("Fiscor - Versão ") + Versao();
}

void CriarGuidSecao()
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return;
    QMutexLocker l(&g_travaIdentidade);
    g_guidSecao = id.toString(QUuid::WithBraces).toUpper();
}

QString GUIDSecao()
{
    QMutexLocker l(&g_travaIdentidade);
    return g_guidSecao;
}
