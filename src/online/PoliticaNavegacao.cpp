// The embedded browser's rules.

#include "PoliticaNavegacao.h"

#include <platform/RaizInstalacao.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Decides which addresses the embedded browser may load and turns outside names into names fit for
// the disk. Navigation is settled by scheme, and whatever no branch accepts is refused at the end.
// Download names and user folders share one set of allowed characters, but a download replaces the
// others while a user name drops them.
bool CaractereSeguro(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')
           || c == QLatin1Char('_') || c == QLatin1Char('-');
}

}   // namespace

// DecidirNavegacao compares the host and path of this address as literals of its own, so a change
// here must be made there too.
QString EnderecoRetornoLogin()
{
    return QStringLiteral("offline://on-premises/fiscor");
}

EDecisaoNavegacao DecidirNavegacao(const QUrl& url, const QString& pastaArquivos)
{
    const QString esquema = url.scheme().toLower();
    // A web address without a host names no server and is refused.
    if (esquema == QLatin1String("http") || esquema == QLatin1String("https"))
        return url.host().isEmpty() ? EDecisaoNavegacao::Recusar : EDecisaoNavegacao::Seguir;
    // Only host and path are compared, so the data that the login appends as query or fragment
    // does not stop the match. A path of "/fiscor/" is refused.
    if (esquema == QLatin1String("offline"))
        return url.host() == QLatin1String("on-premises") && url.path() == QLatin1String("/fiscor")
                   ? EDecisaoNavegacao::RetornoLogin
                   : EDecisaoNavegacao::Recusar;
    if (esquema == QLatin1String("file") && !pastaArquivos.isEmpty()) {
        // Both paths are made canonical before the prefix test, so ".." and symbolic links cannot
        // lead out of the folder. A file or folder that does not exist gives an empty path and is
        // refused.
        const QString pasta = QFileInfo(pastaArquivos).canonicalFilePath();
        const QString arquivo = QFileInfo(url.toLocalFile()).canonicalFilePath();
        if (!pasta.isEmpty() && !arquivo.isEmpty() && arquivo.startsWith(pasta + QLatin1Char('/')))
            return EDecisaoNavegacao::Seguir;
    }
    return EDecisaoNavegacao::Recusar;
}

QString NomeDownloadSeguro(const QString& sugerido)
{
    QString nome = sugerido;
    // Backslashes become slashes first so that a Windows path is cut as well: "C:\x\nota
    // fiscal.pdf" ends as "nota_fiscal.pdf". Without a slash, lastIndexOf gives -1 and the whole
    // name is kept.
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1);
    for (QChar& c : nome) {
        if (!CaractereSeguro(c))
            c = QLatin1Char('_');
    }
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return QStringLiteral("download");
    return nome;
}

QString PastaPerfilNavegador(const QString& usuario)
{
    QString nome;
    for (const QChar c : usuario) {
        // Separators are dropped here, so the result is a single folder level below Navegador.
        if (CaractereSeguro(c))
            nome += c;
    }
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        nome = QStringLiteral("usuario");
    return RaizInstalacao() + QStringLiteral("/Navegador/") + nome;
}

bool CriarPastaPerfilNavegador(const QString& pasta)
{
    // mkpath also succeeds on an existing folder, so the permissions are set again on each call.
    // When they cannot be set the answer is false although the folder is there.
    return QDir().mkpath(pasta)
           && QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                               | QFileDevice::ExeOwner);
}
