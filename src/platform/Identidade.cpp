// The operating-system user, the machine, the system description and program versions.

#include "Identidade.h"

#include "TServicosPrograma.h"
#include "VersaoPrograma.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <lmcons.h>
#include <vector>
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#include <vector>
#endif

#ifndef FISCOR_VERSAO_ARQUIVO
// Answers who is logged in, on which machine and system, and which version a program file carries.
// Nothing is cached here: each query asks the system again, and the lookups that can fail answer
// with an empty text. On Windows the version details come from the file's version resource, read
// whole by `RecursoDeVersao`; elsewhere they are texts compiled into the program.
// `VersaoDoArquivo` prefers the version registered in the services object when asked about the
// running program, whereas `InformacaoDeVersao` does not consult it.
#define FISCOR_VERSAO_ARQUIVO "0.0.0.0"
#endif

namespace {

constexpr qsizetype MAX_USUARIO = 256;
constexpr qsizetype MAX_MAQUINA = 127;

#ifndef Q_OS_WIN
// True when `arquivo` is the running program's own file.
bool EhEstePrograma(const QString& arquivo)
{
    if (arquivo.isEmpty() || !QCoreApplication::instance())
        return false;
    const QString proprio = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString outro = QFileInfo(arquivo).canonicalFilePath();
    // A canonical path is empty when the file does not exist, so the first test keeps a missing
    // file from matching an empty path of our own.
    return !outro.isEmpty() && outro == proprio;
}
#endif

#ifdef Q_OS_WIN
// The version resource of a file, empty when it has none.
std::vector<char> RecursoDeVersao(const QString& arquivo)
{
    const std::wstring nome = arquivo.toStdWString();
    DWORD lixo = 0;
    const DWORD tamanho = GetFileVersionInfoSizeW(nome.c_str(), &lixo);
    if (tamanho == 0)
        return {};
    std::vector<char> dados(tamanho);
    if (!GetFileVersionInfoW(nome.c_str(), 0, tamanho, dados.data()))
        return {};
    return dados;
}
#endif

}   // namespace

QString NomeUsuarioSistema()
{
#ifdef Q_OS_WIN
    wchar_t nome[UNLEN + 1] = {};
    // UNLEN leaves out the terminating null, hence the extra place; the call takes the size in
    // characters, not bytes.
    DWORD tamanho = UNLEN + 1;
    if (!GetUserNameW(nome, &tamanho))
        return {};
    return QString::fromWCharArray(nome).left(MAX_USUARIO);
#else
    QString nome = qEnvironmentVariable("USER").trimmed();
    if (nome.isEmpty())
        nome = qEnvironmentVariable("LOGNAME").trimmed();
    if (nome.isEmpty()) {
        passwd registro{};
        passwd* achado = nullptr;
        std::vector<char> buffer(16384);
        // The call returns 0 even when the account has no entry, leaving `achado` null, so both
        // are checked. The name points into `buffer` and must be copied before this block ends.
        if (getpwuid_r(geteuid(), &registro, buffer.data(), buffer.size(), &achado) == 0 && achado
            && achado->pw_name)
            nome = QString::fromLocal8Bit(achado->pw_name);
    }
    return nome.left(MAX_USUARIO);
#endif
}

QString NomeMaquinaSistema()
{
#ifdef Q_OS_WIN
    wchar_t nome[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD tamanho = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(nome, &tamanho))
        return {};
    return QString::fromWCharArray(nome).trimmed().left(MAX_MAQUINA);
#else
    return QSysInfo::machineHostName().trimmed().left(MAX_MAQUINA);
#endif
}

QString DescricaoSistemaOperacional()
{
    return QSysInfo::prettyProductName();
}

QString VersaoDoArquivo(const QString& arquivo)
{
    // The version the running program was given for itself, where it has one.
    const auto propria = ServicosPrograma().Obter<TVersaoPrograma>();
    // Comparing canonical paths lets a relative path or a symbolic link to the program count as
    // the program itself.
    if (propria && !propria->Versao.isEmpty() && !arquivo.isEmpty() && QCoreApplication::instance()
        && QFileInfo(arquivo).canonicalFilePath()
               == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
        return propria->Versao;
#ifdef Q_OS_WIN
    std::vector<char> dados = RecursoDeVersao(arquivo);
    if (dados.empty())
        return {};
    VS_FIXEDFILEINFO* info = nullptr;
    UINT tamanho = 0;
    // The root block holds the fixed numeric version. `info` points into `dados`, which must stay
    // alive while it is read.
    if (!VerQueryValueW(dados.data(), L"\\", reinterpret_cast<void**>(&info), &tamanho) || !info)
        return {};
    return QStringLiteral("%1.%2.%3.%4")
        .arg(HIWORD(info->dwFileVersionMS))
        .arg(LOWORD(info->dwFileVersionMS))
        .arg(HIWORD(info->dwFileVersionLS))
        .arg(LOWORD(info->dwFileVersionLS));
#else
    // Files elsewhere carry no version resource; our own programs have theirs built in.
    return EhEstePrograma(arquivo) ? QStringLiteral(FISCOR_VERSAO_ARQUIVO) : QString();
#endif
}

QString InformacaoDeVersao(const QString& chave)
{
#ifdef Q_OS_WIN
    if (!QCoreApplication::instance())
        return {};
    std::vector<char> dados = RecursoDeVersao(QCoreApplication::applicationFilePath());
    if (dados.empty())
        return {};
    struct Traducao
    {
        WORD idioma;
        WORD pagina;
    };
    Traducao* traducoes = nullptr;
    UINT tamanho = 0;
    // For this block the size is in bytes, so less than one pair means that no language is listed.
    if (!VerQueryValueW(dados.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&traducoes), &tamanho)
        || tamanho < sizeof(Traducao))
        return {};
    // Texts are filed under language and code page, four hexadecimal digits each; only the first
    // pair listed is tried. Language 0x0416 with code page 0x04B0 gives "041604b0".
    const QString caminho = QStringLiteral("\\StringFileInfo\\%1%2\\%3")
                                .arg(traducoes[0].idioma, 4, 16, QLatin1Char('0'))
                                .arg(traducoes[0].pagina, 4, 16, QLatin1Char('0'))
                                .arg(chave);
    wchar_t* valor = nullptr;
    if (!VerQueryValueW(dados.data(), caminho.toStdWString().c_str(),
                        reinterpret_cast<void**>(&valor), &tamanho)
        || !valor || tamanho == 0)
        return {};
    // For a text value the size counts characters including the terminating null, which is left
    // out here: 12 gives 11 characters.
    return QString::fromWCharArray(valor, static_cast<int>(tamanho) - 1);
#else
    if (chave.compare(QStringLiteral("ProductVersion"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(FISCOR_VERSAO_PRODUTO);
    if (chave.compare(QStringLiteral("FileVersion"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(FISCOR_VERSAO_ARQUIVO);
    if (chave.compare(QStringLiteral("CompanyName"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Tarvel");
    if (chave.compare(QStringLiteral("ProductName"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Fiscor");
    return {};
#endif
}
