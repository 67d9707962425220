// The vault on Windows: each value protected by the system for the logged-on user (DPAPI), in
// one file per value of the user's configuration folder.

#include "CofreSegredos.h"

#include "GravacaoSegura.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <windows.h>

#include <dpapi.h>

namespace {

// Turns a name and value into a DPAPI blob on disk and back. The name does double duty: its digest
// picks the file and its UTF-8 bytes go to DPAPI as extra entropy, so writing and reading must
// derive both in the same way. The object holds nothing but the folder path, so each call goes to
// the disk afresh. Failures come back as results with one common Portuguese sentence around the
// cause.
class TCofreDpapi final : public ICofreSegredos
{
public:
    explicit TCofreDpapi(QString pasta) : FPasta(std::move(pasta)) {}

    ResultadoSimples Gravar(const QString& nome, const QString& valor) override
    {
        QByteArray claro = valor.toUtf8();
        QByteArray entropia = nome.toUtf8();
        // The blobs only point into the byte arrays, which must stay alive and unchanged until the
        // call returns.
        DATA_BLOB entrada{DWORD(claro.size()), reinterpret_cast<BYTE*>(claro.data())};
        DATA_BLOB extra{DWORD(entropia.size()), reinterpret_cast<BYTE*>(entropia.data())};
        DATA_BLOB saida{};
        // With prompts forbidden, a case that would need a dialog fails here instead of blocking
        // the program.
        if (!CryptProtectData(&entrada, nullptr, &extra, nullptr, nullptr,
                              CRYPTPROTECT_UI_FORBIDDEN, &saida))
            return Falha(QStringLiteral("a proteção do sistema falhou"));
        // Copied first, because the system allocated the output buffer and LocalFree ends its
        // life.
        const QByteArray protegido(reinterpret_cast<const char*>(saida.pbData), int(saida.cbData));
        LocalFree(saida.pbData);
        if (!QDir().mkpath(FPasta))
            return Falha(QStringLiteral("a pasta %1 não pôde ser criada").arg(FPasta));
        const ResultadoSimples r =
            GravarArquivoAtomico(Arquivo(nome), protegido, AcessoArquivo::SomenteDono);
        return r ? r : Falha(r.Erro());
    }

    Resultado<QString> Ler(const QString& nome) const override
    {
        QFile f(Arquivo(nome));
        // A name never written gives an empty value, while a file that exists but cannot be opened
        // or decrypted gives a failure.
        if (!f.exists())
            return QString();
        if (!f.open(QIODevice::ReadOnly))
            return Resultado<QString>::Falha(Mensagem(f.errorString()));
        QByteArray protegido = f.readAll();
        QByteArray entropia = nome.toUtf8();
        DATA_BLOB entrada{DWORD(protegido.size()), reinterpret_cast<BYTE*>(protegido.data())};
        DATA_BLOB extra{DWORD(entropia.size()), reinterpret_cast<BYTE*>(entropia.data())};
        DATA_BLOB saida{};
        // The entropy must match the one given at writing: a blob moved to another name's file
        // does not decrypt.
        if (!CryptUnprotectData(&entrada, nullptr, &extra, nullptr, nullptr,
                                CRYPTPROTECT_UI_FORBIDDEN, &saida))
            return Resultado<QString>::Falha(
                Mensagem(QStringLiteral("valor danificado ou de outro usuário")));
        const QString valor =
            QString::fromUtf8(reinterpret_cast<const char*>(saida.pbData), int(saida.cbData));
        // The system's buffer holds the clear value, so it is wiped before it goes back to the
        // heap.
        SecureZeroMemory(saida.pbData, saida.cbData);
        LocalFree(saida.pbData);
        return valor;
    }

    QString OndeEstaAChave() const override
    {
        return QStringLiteral("valores protegidos pelo Windows para o usuário (DPAPI)");
    }

    ResultadoSimples Apagar(const QString& nome) override
    {
        QFile f(Arquivo(nome));
        if (f.exists() && !f.remove())
            return Falha(f.errorString());
        return {};
    }

private:
    static QString Mensagem(const QString& causa)
    {
        return QStringLiteral("Não foi possível usar o cofre de senhas do usuário: %1.")
            .arg(causa);
    }
    static ResultadoSimples Falha(const QString& causa)
    {
        return ResultadoSimples::Falha(Mensagem(causa));
    }
    // Hashing lets a name such as "portal/2025/acesso" hold slashes without making subfolders: the
    // file name is 64 hex digits plus ".dpapi". Changing the digest or suffix would leave values
    // already stored unfound.
    QString Arquivo(const QString& nome) const
    {
        return FPasta + QLatin1Char('/')
               + QString::fromLatin1(
                   QCryptographicHash::hash(nome.toUtf8(), QCryptographicHash::Sha256).toHex())
               + QStringLiteral(".dpapi");
    }

    QString FPasta;
};

}   // namespace

std::unique_ptr<ICofreSegredos> CriarCofreDaPlataforma()
{
    return std::make_unique<TCofreDpapi>(PastaCofreUsuario());
}

// The values are DPAPI's: no key to keep elsewhere.
std::unique_ptr<IGuardaChaveCofre> CriarGuardaServicoSessao(const QString&)
{
    return nullptr;
}
