// A file's times and size read with one call to the system, in UTC.

#include "TemposArquivo.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

#ifdef Q_OS_WIN
// FILETIME counts 100 ns steps since 1601-01-01 UTC.
std::int64_t Nanossegundos(const FILETIME& t)
{
    // The two 32-bit halves form one count. A zero count means the time is not kept and stays 0,
    // instead of becoming a date in 1601.
    const std::int64_t passos = (static_cast<std::int64_t>(t.dwHighDateTime) << 32)
                                | static_cast<std::int64_t>(t.dwLowDateTime);
    if (passos == 0)
        return 0;
    // The steps from 1601 to 1970. A count of 116444736010000000 leaves 10000000 steps, times 100
    // is 1000000000 ns: one second after 1970 began.
    constexpr std::int64_t DE_1601_A_1970 = 116444736000000000LL;
    return (passos - DE_1601_A_1970) * 100;
}
#else
template <class T>
std::int64_t Nanossegundos(const T& t)
{
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000LL
           + static_cast<std::int64_t>(t.tv_nsec);
}
#endif

}   // namespace

TTemposArquivo LerTemposArquivo(const QString& caminho)
{
    // The defaults are the answer for an empty path or a failed call: Existe false and Tamanho -1.
    TTemposArquivo r;
    if (caminho.isEmpty())
        return r;
#ifdef Q_OS_WIN
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!GetFileAttributesExW(reinterpret_cast<const wchar_t*>(caminho.utf16()),
                              GetFileExInfoStandard, &d))
        return r;
    r.Existe = true;
    r.Pasta = (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    r.Criacao = Nanossegundos(d.ftCreationTime);
    r.Modificacao = Nanossegundos(d.ftLastWriteTime);
    r.Acesso = Nanossegundos(d.ftLastAccessTime);
    r.Tamanho = (static_cast<std::int64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
#else
    const QByteArray nome = QFile::encodeName(caminho);
#if defined(STATX_BTIME)
    struct statx s;
    if (statx(AT_FDCWD, nome.constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &s) == 0) {
        r.Existe = true;
        r.Pasta = S_ISDIR(s.stx_mode);
        // The call can succeed without a creation time; the mask tells whether stx_btime was
        // filled, and Criacao stays 0 if not.
        if (s.stx_mask & STATX_BTIME)
            r.Criacao = Nanossegundos(s.stx_btime);
        r.Modificacao = Nanossegundos(s.stx_mtime);
        r.Acesso = Nanossegundos(s.stx_atime);
        r.Tamanho = static_cast<std::int64_t>(s.stx_size);
        return r;
    }
#endif
    // Reached when statx is not available at build time or fails at run time. This structure is
    // read without a creation time, so Criacao stays 0 on this path.
    struct stat s2;
    if (::stat(nome.constData(), &s2) != 0)
        return r;
    r.Existe = true;
    r.Pasta = S_ISDIR(s2.st_mode);
    r.Modificacao = Nanossegundos(s2.st_mtim);
    r.Acesso = Nanossegundos(s2.st_atim);
    r.Tamanho = static_cast<std::int64_t>(s2.st_size);
#endif
    return r;
}
