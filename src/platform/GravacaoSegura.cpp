// Atomic file writing: a temporary file beside the target, synced, then renamed over it.

#include "GravacaoSegura.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// When this process started (the library is initialised with the program).
const QDateTime INICIO_PROCESSO = QDateTime::currentDateTimeUtc();

// The name of a temporary file of an atomic write of the target: the target's name, ".", and
// six ASCII letters or digits.
bool NomeDeTemporario(const QString& nome, const QString& alvo)
{
    if (nome.size() != alvo.size() + 7 || !nome.startsWith(alvo) || nome.at(alvo.size()) != u'.')
        return false;
    for (qsizetype i = alvo.size() + 1; i < nome.size(); ++i) {
        const char16_t c = nome.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

// The mode bits only: "User" flags reflect what the current account may do, and an
// administrator account may write even where the bits forbid it.
constexpr QFileDevice::Permissions ESCRITA =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

// The read-only attribute of a file or folder: no write permission for anybody, or none for us.
bool SomenteLeitura(const QFileInfo& info)
{
    return (info.permissions() & ESCRITA) == 0 || !info.isWritable();
}

ResultadoSimples Falhar(const QString& texto)
{
    return ResultadoSimples::Falha(texto);
}

QString CausaDoErro(QFileDevice::FileError e)
{
    switch (e) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError: return QStringLiteral("acesso negado");
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return QStringLiteral("erro de escrita (disco cheio ou indisponível)");
    case QFileDevice::RenameError:
        return QStringLiteral("não foi possível substituir o arquivo anterior");
    default: return QStringLiteral("erro de gravação");
    }
}

// The access of the office's copies of clients' data, for a file or folder made in `pasta`.
QFileDevice::Permissions PermissoesEscritorio(const QString& pasta, bool ehPasta)
{
    QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (ehPasta)
        p |= QFileDevice::ExeOwner;
#ifndef Q_OS_WIN
    struct stat info;
    const QByteArray nativo = QFile::encodeName(pasta);
    if (::stat(nativo.constData(), &info) == 0 && (info.st_mode & S_ISGID)
        && (info.st_mode & S_IWGRP)) {
        p |= QFileDevice::ReadGroup | QFileDevice::WriteGroup;
        if (ehPasta)
            p |= QFileDevice::ExeGroup;
    }
#endif
    return p;
}

}   // namespace

bool SincronizarArquivo(QFile& arquivo)
{
#ifdef Q_OS_WIN
    return _commit(arquivo.handle()) == 0;
#else
    return fsync(arquivo.handle()) == 0;
#endif
}

QStringList PastasQueFaltam(const QString& pasta)
{
    QStringList faltam;
    for (QString p = QDir::cleanPath(pasta); !p.isEmpty() && !QFileInfo::exists(p);) {
        faltam.prepend(p);
        const QString acima = QFileInfo(p).path();
        if (acima == p)
            break;
        p = acima;
    }
    return faltam;
}

bool RestringirAcesso(const QString& caminho)
{
#ifdef Q_OS_WIN
    Q_UNUSED(caminho);
    return true;
#else
    const QFileInfo info(caminho);
    if (!info.exists() || info.isSymLink())
        return false;
    const QFileDevice::Permissions p = PermissoesEscritorio(info.absolutePath(), info.isDir());
    if (!QFile::setPermissions(caminho, p))
        return false;
    // A folder shared with its group keeps handing its group down.
    if (info.isDir() && (p & QFileDevice::WriteGroup)) {
        struct stat st;
        const QByteArray nativo = QFile::encodeName(caminho);
        if (::stat(nativo.constData(), &st) == 0)
            ::chmod(nativo.constData(), st.st_mode | S_ISGID);
    }
    return true;
#endif
}

int RemoverTemporariosAntigos(const QString& arquivo, QStringList* naoRemovidos)
{
    const QFileInfo alvo(arquivo);
    const QString nome = alvo.fileName();
    if (nome.isEmpty())
        return 0;
    const QDir pasta = alvo.absoluteDir();
    int removidos = 0;
    const QFileInfoList candidatos =
        pasta.entryInfoList({nome + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : candidatos) {
        if (!NomeDeTemporario(f.fileName(), nome) || f.isSymLink()
            || f.lastModified().toUTC() >= INICIO_PROCESSO)
            continue;
        if (QFile::remove(f.absoluteFilePath()))
            ++removidos;
        else if (naoRemovidos)
            naoRemovidos->append(f.absoluteFilePath());
    }
    return removidos;
}

ResultadoSimples GravarArquivoAtomico(const QString& arquivo, const QByteArray& conteudo,
                                      AcessoArquivo acesso)
{
    if (arquivo.isEmpty())
        return Falhar(QStringLiteral("Nome de arquivo vazio."));

    const QFileInfo alvo(arquivo);
    if (alvo.exists() && alvo.isDir())
        return Falhar(QStringLiteral("Não foi possível gravar \"%1\": é uma pasta.").arg(arquivo));
    if (alvo.exists() && SomenteLeitura(alvo))
        return Falhar(QStringLiteral("Não foi possível gravar \"%1\": o arquivo é "
                                     "somente leitura.")
                          .arg(arquivo));
    const QFileInfo pasta(alvo.absolutePath());
    if (!pasta.isDir())
        return Falhar(QStringLiteral("Não foi possível gravar \"%1\": a pasta \"%2\" não "
                                     "existe.")
                          .arg(arquivo, pasta.filePath()));
    if (SomenteLeitura(pasta))
        return Falhar(QStringLiteral("Não foi possível gravar \"%1\": a pasta \"%2\" é "
                                     "somente leitura.")
                          .arg(arquivo, pasta.filePath()));

    // QSaveFile writes a temporary file in the same folder, keeps the old file's permissions,
    // syncs it to disk on commit and only then renames it over the target.
    QSaveFile f(arquivo);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly))
        return Falhar(QStringLiteral("Não foi possível gravar \"%1\": %2.")
                          .arg(arquivo, CausaDoErro(f.error())));
    const bool restrito =
        acesso == AcessoArquivo::SomenteDono
            ? !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            : acesso == AcessoArquivo::Escritorio
                  && !f.setPermissions(PermissoesEscritorio(alvo.absolutePath(), false));
    if (restrito) {
        f.cancelWriting();
        f.commit();
        return Falhar(QStringLiteral("Não foi possível gravar \"%1\": não foi possível "
                                     "restringir o acesso ao arquivo.")
                          .arg(arquivo));
    }
    if (f.write(conteudo) != conteudo.size() || !f.flush()) {
        const QString causa = CausaDoErro(f.error());
        f.cancelWriting();
        f.commit();
        return Falhar(QStringLiteral("Não foi possível gravar \"%1\": %2.").arg(arquivo, causa));
    }
    if (!f.commit())
        return Falhar(QStringLiteral("Não foi possível gravar \"%1\": %2.")
                          .arg(arquivo, CausaDoErro(f.error())));
    return {};
}
