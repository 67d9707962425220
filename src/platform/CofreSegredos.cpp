// The vault of secrets: the enciphered files, and the choice of the platform's vault.

#include "CofreSegredos.h"

#include "GravacaoSegura.h"
#include "TServicosPrograma.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

constexpr int TAMANHO_CHAVE = 32;
constexpr int TAMANHO_NONCE = 12;
constexpr int TAMANHO_ETIQUETA = 16;
const QByteArray MARCA = QByteArrayLiteral("FSC1");

struct LiberaContexto
{
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Contexto = std::unique_ptr<EVP_CIPHER_CTX, LiberaContexto>;

class TCofreArquivos final : public ICofreSegredos
{
public:
    explicit TCofreArquivos(QString pasta) : FPasta(std::move(pasta)) {}

    ResultadoSimples Gravar(const QString& nome, const QString& valor) override
    {
        const Resultado<QByteArray> chave = Chave(true);
        if (!chave)
            return ResultadoSimples::Falha(chave.Erro());
        QByteArray nonce(TAMANHO_NONCE, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), TAMANHO_NONCE) != 1)
            return Falha(QStringLiteral("o sistema não forneceu números aleatórios"));
        const QByteArray claro = valor.toUtf8();
        const QByteArray aad = nome.toUtf8();
        QByteArray cifrado(claro.size(), '\0');
        QByteArray etiqueta(TAMANHO_ETIQUETA, '\0');
        Contexto ctx(EVP_CIPHER_CTX_new());
        int n = 0;
        int fim = 0;
        const bool ok =
            ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
            && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TAMANHO_NONCE, nullptr) == 1
            && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(chave.Valor()), Bytes(nonce))
                   == 1
            && EVP_EncryptUpdate(ctx.get(), nullptr, &n, Bytes(aad), int(aad.size())) == 1
            && EVP_EncryptUpdate(ctx.get(), Bytes(cifrado), &n, Bytes(claro), int(claro.size()))
                   == 1
            && EVP_EncryptFinal_ex(ctx.get(), Bytes(cifrado) + n, &fim) == 1
            && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TAMANHO_ETIQUETA,
                                   etiqueta.data())
                   == 1;
        if (!ok)
            return Falha(QStringLiteral("a cifra falhou"));
        cifrado.truncate(n + fim);
        const ResultadoSimples r = GravarArquivoAtomico(
            Arquivo(nome), MARCA + nonce + etiqueta + cifrado, AcessoArquivo::SomenteDono);
        return r ? r : Falha(r.Erro());
    }

    Resultado<QString> Ler(const QString& nome) const override
    {
        QFile f(Arquivo(nome));
        if (!f.exists())
            return QString();
        if (!f.open(QIODevice::ReadOnly))
            return Resultado<QString>::Falha(Mensagem(f.errorString()));
        const QByteArray dados = f.readAll();
        const qsizetype cabecalho = MARCA.size() + TAMANHO_NONCE + TAMANHO_ETIQUETA;
        if (dados.size() < cabecalho || !dados.startsWith(MARCA))
            return Resultado<QString>::Falha(Mensagem(QStringLiteral("valor danificado")));
        const Resultado<QByteArray> chave = Chave(false);
        if (!chave)
            return Resultado<QString>::Falha(chave.Erro());
        QByteArray nonce = dados.mid(MARCA.size(), TAMANHO_NONCE);
        QByteArray etiqueta = dados.mid(MARCA.size() + TAMANHO_NONCE, TAMANHO_ETIQUETA);
        QByteArray cifrado = dados.mid(cabecalho);
        const QByteArray aad = nome.toUtf8();
        QByteArray claro(cifrado.size(), '\0');
        Contexto ctx(EVP_CIPHER_CTX_new());
        int n = 0;
        int fim = 0;
        QByteArray k = chave.Valor();
        const bool ok =
            ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
            && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TAMANHO_NONCE, nullptr) == 1
            && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(k), Bytes(nonce)) == 1
            && EVP_DecryptUpdate(ctx.get(), nullptr, &n, Bytes(aad), int(aad.size())) == 1
            && EVP_DecryptUpdate(ctx.get(), Bytes(claro), &n, Bytes(cifrado), int(cifrado.size()))
                   == 1
            && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TAMANHO_ETIQUETA,
                                   etiqueta.data())
                   == 1
            && EVP_DecryptFinal_ex(ctx.get(), Bytes(claro) + n, &fim) == 1;
        if (!ok)
            return Resultado<QString>::Falha(
                Mensagem(QStringLiteral("valor danificado ou de outra chave")));
        claro.truncate(n + fim);
        return QString::fromUtf8(claro);
    }

    ResultadoSimples Apagar(const QString& nome) override
    {
        QFile f(Arquivo(nome));
        if (f.exists() && !f.remove())
            return Falha(f.errorString());
        return {};
    }

private:
    static unsigned char* Bytes(QByteArray& b)
    {
        return reinterpret_cast<unsigned char*>(b.data());
    }
    static const unsigned char* Bytes(const QByteArray& b)
    {
        return reinterpret_cast<const unsigned char*>(b.constData());
    }

    static QString Mensagem(const QString& causa)
    {
        return QStringLiteral("Não foi possível usar o cofre de senhas do usuário: %1.")
            .arg(causa);
    }
    static ResultadoSimples Falha(const QString& causa)
    {
        return ResultadoSimples::Falha(Mensagem(causa));
    }

    // The value's file: a digest of its name, so that no name reaches the file system.
    QString Arquivo(const QString& nome) const
    {
        return FPasta + QLatin1Char('/')
               + QString::fromLatin1(
                   QCryptographicHash::hash(nome.toUtf8(), QCryptographicHash::Sha256).toHex())
               + QStringLiteral(".seg");
    }

    // The key, made with the folder on first need when `criar`.
    Resultado<QByteArray> Chave(bool criar) const
    {
        QMutexLocker trava(&FTrava);
        const QString arquivo = FPasta + QStringLiteral("/chave");
        QFile f(arquivo);
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                return Resultado<QByteArray>::Falha(Mensagem(f.errorString()));
            const QByteArray chave = f.readAll();
            if (chave.size() != TAMANHO_CHAVE)
                return Resultado<QByteArray>::Falha(Mensagem(QStringLiteral("chave danificada")));
            return chave;
        }
        if (!criar)
            return Resultado<QByteArray>::Falha(Mensagem(QStringLiteral("chave ausente")));
        if (!QDir().mkpath(FPasta)
            || !QFile::setPermissions(FPasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner))
            return Resultado<QByteArray>::Falha(
                Mensagem(QStringLiteral("a pasta %1 não pôde ser criada").arg(FPasta)));
        QByteArray chave(TAMANHO_CHAVE, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char*>(chave.data()), TAMANHO_CHAVE) != 1)
            return Resultado<QByteArray>::Falha(
                Mensagem(QStringLiteral("o sistema não forneceu números aleatórios")));
        const ResultadoSimples r =
            GravarArquivoAtomico(arquivo, chave, AcessoArquivo::SomenteDono);
        if (!r)
            return Resultado<QByteArray>::Falha(Mensagem(r.Erro()));
        return chave;
    }

    QString FPasta;
    mutable QMutex FTrava;
};

}   // namespace

std::unique_ptr<ICofreSegredos> CriarCofreEmPasta(const QString& pasta)
{
    return std::make_unique<TCofreArquivos>(pasta);
}

QString PastaCofreUsuario()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Tarvel/Fiscor/Cofre");
}

#ifndef Q_OS_WIN
std::unique_ptr<ICofreSegredos> CriarCofreDaPlataforma()
{
    return CriarCofreEmPasta(PastaCofreUsuario());
}
#endif

std::shared_ptr<ICofreSegredos> CofreSegredos()
{
    if (auto instalado = ServicosPrograma().Obter<ICofreSegredos>())
        return instalado;
    static QMutex trava;
    static std::shared_ptr<ICofreSegredos> plataforma;
    QMutexLocker t(&trava);
    if (!plataforma)
        plataforma = CriarCofreDaPlataforma();
    return plataforma;
}
