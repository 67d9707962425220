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

// Keeps each secret in a file of its own, enciphered with AES-256-GCM under one key shared by the
// whole vault. Gravar and Ler ask Chave for that key, which comes from the secret service when it
// is available and otherwise from a file in the vault's folder. ChaveDoServico also moves a key
// from the file into the service, leaving a mark so that the file path does not make a second key
// later. FTrava guards the choice of place and the key kept in memory. CofreSegredos hands out the
// installed vault, or else one platform vault made on first use.
constexpr int TAMANHO_CHAVE = 32;
constexpr int TAMANHO_NONCE = 12;
constexpr int TAMANHO_ETIQUETA = 16;
// Opens each value's file, followed by nonce, tag and enciphered text. Changing the mark or one of
// the sizes above makes the values already stored unreadable.
const QByteArray MARCA = QByteArrayLiteral("FSC1");

// Frees the cipher context on each way out, including the early returns after a failed step.
struct LiberaContexto
{
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Contexto = std::unique_ptr<EVP_CIPHER_CTX, LiberaContexto>;

// A null servico is allowed and means that the key lives in the file.
class TCofreArquivos final : public ICofreSegredos
{
public:
    TCofreArquivos(QString pasta, std::unique_ptr<IGuardaChaveCofre> servico)
        : FPasta(std::move(pasta)), FServico(std::move(servico))
    {}

    QString OndeEstaAChave() const override
    {
        // NoServico may write its flags, so it needs the lock even for this question. It does not
        // lock by itself: QMutex is not recursive and a second lock would hang.
        QMutexLocker trava(&FTrava);
        if (NoServico())
            return QStringLiteral("chave no %1").arg(FServico->Descricao());
        // The mark without the key file means the key was moved away. With neither present, the
        // answer below names the file where a key would be made.
        if (!QFile::exists(ArquivoChave()) && QFile::exists(MarcaServico()))
            return QStringLiteral("chave no serviço de segredos da sessão, que não responde "
                                  "nesta sessão: o cofre fica indisponível");
        return QStringLiteral("chave no arquivo %1/chave, que só o usuário lê").arg(FPasta);
    }

    ResultadoSimples Gravar(const QString& nome, const QString& valor) override
    {
        const Resultado<QByteArray> chave = Chave(true);
        // Errors from Chave already carry the vault's full sentence, so they pass on without
        // another Mensagem around them.
        if (!chave)
            return ResultadoSimples::Falha(chave.Erro());
        // A fresh nonce for each write, even of the same name: GCM loses its protection when a
        // nonce is repeated under one key.
        QByteArray nonce(TAMANHO_NONCE, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), TAMANHO_NONCE) != 1)
            return Falha(QStringLiteral("o sistema não forneceu números aleatórios"));
        const QByteArray claro = valor.toUtf8();
        // The name is authenticated but not stored, so a file copied to another secret's place
        // fails to open under that name.
        const QByteArray aad = nome.toUtf8();
        QByteArray cifrado(claro.size(), '\0');
        QByteArray etiqueta(TAMANHO_ETIQUETA, '\0');
        Contexto ctx(EVP_CIPHER_CTX_new());
        int n = 0;
        int fim = 0;
        // The order matters: the nonce length is set before key and nonce, the name goes in before
        // the text, and the tag exists only after the final step. The name's update also sets n,
        // but the text's update overwrites it, so n counts text bytes alone.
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
        // The cause from the file writing is wrapped here so that it reads like the vault's other
        // errors.
        return r ? r : Falha(r.Erro());
    }

    Resultado<QString> Ler(const QString& nome) const override
    {
        QFile f(Arquivo(nome));
        // A name never stored is a success with an empty text, not a failure; a caller cannot tell
        // it from a stored empty value by isEmpty.
        if (!f.exists())
            return QString();
        if (!f.open(QIODevice::ReadOnly))
            return Resultado<QString>::Falha(Mensagem(f.errorString()));
        const QByteArray dados = f.readAll();
        // 4 + 12 + 16 = 32 bytes. A file of exactly 32 is valid and holds an empty value; a
        // shorter one is refused before it is cut up.
        const qsizetype cabecalho = MARCA.size() + TAMANHO_NONCE + TAMANHO_ETIQUETA;
        if (dados.size() < cabecalho || !dados.startsWith(MARCA))
            return Resultado<QString>::Falha(Mensagem(QStringLiteral("valor danificado")));
        // Reading never makes a key, since a new one could not open a value that already exists.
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
        // The tag is handed over before the final step, which is the one that checks it. It fails
        // for changed bytes, another key or another name alike.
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
        // claro already holds deciphered bytes by now, but they are unverified and must not leave
        // this method unless the final step succeeded.
        if (!ok)
            return Resultado<QString>::Falha(
                Mensagem(QStringLiteral("valor danificado ou de outra chave")));
        claro.truncate(n + fim);
        return QString::fromUtf8(claro);
    }

    ResultadoSimples Apagar(const QString& nome) override
    {
        QFile f(Arquivo(nome));
        // Deleting a value that is not there counts as done. The key stays, as the other values
        // depend on it.
        if (f.exists() && !f.remove())
            return Falha(f.errorString());
        return {};
    }

private:
    static unsigned char* Bytes(QByteArray& b)
    {
        // data() detaches the array, so OpenSSL writes into its own bytes and not into ones shared
        // with a copy.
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
        // SHA-256 in hexadecimal gives 64 characters whatever the name's length. Names that differ
        // only in letter case get different files.
        return FPasta + QLatin1Char('/')
               + QString::fromLatin1(
                   QCryptographicHash::hash(nome.toUtf8(), QCryptographicHash::Sha256).toHex())
               + QStringLiteral(".seg");
    }

    // The key, made with the folder on first need when `criar`. The secret service's is kept in
    // memory once known (one question to the service per run); the file's is read each time.
    Resultado<QByteArray> Chave(bool criar) const
    {
        // Held through reading and making the key, so that two threads using this vault for the
        // first time cannot each make one.
        QMutexLocker trava(&FTrava);
        if (!NoServico())
            return ChaveDoArquivo(criar);
        // Only a success is remembered; after a failure the next call asks the service again.
        if (FChave.isEmpty()) {
            const Resultado<QByteArray> chave = ChaveDoServico(criar);
            if (!chave)
                return chave;
            FChave = chave.Valor();
        }
        return FChave;
    }

    // Whether the key lives in the secret service, decided once for the vault's life.
    bool NoServico() const
    {
        // Expects FTrava to be held. The first answer stands: a service that appears later is not
        // used by this object.
        if (!FServicoDecidido) {
            FServicoDecidido = true;
            FUsaServico = FServico && FServico->Disponivel();
        }
        return FUsaServico;
    }

    QString ArquivoChave() const { return FPasta + QStringLiteral("/chave"); }
    // The mark left where the key was moved into the secret service.
    QString MarcaServico() const { return FPasta + QStringLiteral("/chave.servico"); }

    // Expects FTrava to be held and FServico to be present. A key already in the service wins,
    // then the one in the file, and only then a new one.
    Resultado<QByteArray> ChaveDoServico(bool criar) const
    {
        const Resultado<QByteArray> guardada = FServico->Ler();
        // An error is not the same as an empty answer: taken as "no key", it would let a new key
        // replace the one the stored values need.
        if (!guardada)
            return Resultado<QByteArray>::Falha(Mensagem(guardada.Erro()));
        if (!guardada.Valor().isEmpty()) {
            if (guardada.Valor().size() != TAMANHO_CHAVE)
                return Resultado<QByteArray>::Falha(Mensagem(QStringLiteral("chave danificada")));
            // The same key still in the file (a move cut short) goes now.
            QFile resto(ArquivoChave());
            // The file goes only when its bytes equal the service's key; a different key is left
            // where it is.
            if (resto.exists() && resto.open(QIODevice::ReadOnly)
                && resto.readAll() == guardada.Valor()) {
                resto.close();
                // The mark comes before the removal. Stopped in between, both remain and this step
                // runs again; the other way round, neither would remain and ChaveDoArquivo could
                // make a new key.
                if (GravarArquivoAtomico(MarcaServico(), QByteArray(), AcessoArquivo::SomenteDono))
                    QFile::remove(ArquivoChave());
            }
            return guardada.Valor();
        }
        // The vault's key of an earlier run without the service moves into it.
        QByteArray chave;
        if (QFile::exists(ArquivoChave())) {
            const Resultado<QByteArray> doArquivo = ChaveDoArquivo(false);
            if (!doArquivo)
                return doArquivo;
            chave = doArquivo.Valor();
        } else {
            const Resultado<QByteArray> nova = ChaveNova(criar);
            if (!nova)
                return nova;
            chave = nova.Valor();
        }
        // The service must hold the key before the file may go; if it refuses, the file is still
        // there.
        const ResultadoSimples gravada = FServico->Gravar(chave);
        if (!gravada)
            return Resultado<QByteArray>::Falha(Mensagem(gravada.Erro()));
        const ResultadoSimples marca =
            GravarArquivoAtomico(MarcaServico(), QByteArray(), AcessoArquivo::SomenteDono);
        // If the mark could not be written the key stays in the file as well, and the comparison
        // above finishes the move in a later run.
        if (marca)
            QFile::remove(ArquivoChave());
        return chave;
    }

    Resultado<QByteArray> ChaveDoArquivo(bool criar) const
    {
        QFile f(ArquivoChave());
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                return Resultado<QByteArray>::Falha(Mensagem(f.errorString()));
            const QByteArray chave = f.readAll();
            // A key of the wrong length is reported and left in place, not replaced, because a new
            // one would open none of the stored values.
            if (chave.size() != TAMANHO_CHAVE)
                return Resultado<QByteArray>::Falha(Mensagem(QStringLiteral("chave danificada")));
            return chave;
        }
        // The key went into the secret service, which does not answer now: a new key here would
        // leave every value kept unreadable.
        if (QFile::exists(MarcaServico()))
            return Resultado<QByteArray>::Falha(
                Mensagem(QStringLiteral("a chave do cofre está no serviço de segredos da sessão, "
                                        "que não está disponível agora")));
        const Resultado<QByteArray> chave = ChaveNova(criar);
        if (!chave)
            return chave;
        // The key is on disk before anyone enciphers with it; otherwise a failed write would leave
        // a value whose key is lost.
        const ResultadoSimples r =
            GravarArquivoAtomico(ArquivoChave(), chave.Valor(), AcessoArquivo::SomenteDono);
        if (!r)
            return Resultado<QByteArray>::Falha(Mensagem(r.Erro()));
        return chave;
    }

    // A new random key, with the vault's folder; none to make when not `criar`.
    Resultado<QByteArray> ChaveNova(bool criar) const
    {
        if (!criar)
            return Resultado<QByteArray>::Falha(Mensagem(QStringLiteral("chave ausente")));
        // mkpath also succeeds for a folder that already exists, so the owner-only permissions are
        // set again then. The folder is needed even with the service, for the values and the mark.
        if (!QDir().mkpath(FPasta)
            || !QFile::setPermissions(FPasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner))
            return Resultado<QByteArray>::Falha(
                Mensagem(QStringLiteral("a pasta %1 não pôde ser criada").arg(FPasta)));
        QByteArray chave(TAMANHO_CHAVE, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char*>(chave.data()), TAMANHO_CHAVE) != 1)
            return Resultado<QByteArray>::Falha(
                Mensagem(QStringLiteral("o sistema não forneceu números aleatórios")));
        // The key is not stored yet: the caller saves it before handing it on.
        return chave;
    }

    QString FPasta;
    std::unique_ptr<IGuardaChaveCofre> FServico;
    // Guards the three members below. They are mutable because const methods such as Ler settle
    // them on first use.
    mutable QMutex FTrava;
    // Holds only the service's key; empty means not obtained yet.
    mutable QByteArray FChave;
    mutable bool FServicoDecidido = false;
    // Has a meaning only once FServicoDecidido is true.
    mutable bool FUsaServico = false;
};

}   // namespace

std::unique_ptr<ICofreSegredos> CriarCofreEmPasta(const QString& pasta)
{
    return std::make_unique<TCofreArquivos>(pasta, nullptr);
}

std::unique_ptr<ICofreSegredos> CriarCofreEmPasta(const QString& pasta,
                                                  std::unique_ptr<IGuardaChaveCofre> servico)
{
    // The vault takes ownership of servico and keeps it for its whole life.
    return std::make_unique<TCofreArquivos>(pasta, std::move(servico));
}

QString PastaCofreUsuario()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Tarvel/Fiscor/Cofre");
}

#ifndef Q_OS_WIN
std::unique_ptr<ICofreSegredos> CriarCofreDaPlataforma()
{
    const QString pasta = PastaCofreUsuario();
    return CriarCofreEmPasta(pasta, CriarGuardaServicoSessao(pasta));
}
#endif

std::shared_ptr<ICofreSegredos> CofreSegredos()
{
    // Asked on each call, so a vault installed later takes precedence even after the platform's
    // one was made.
    if (auto instalado = ServicosPrograma().Obter<ICofreSegredos>())
        return instalado;
    static QMutex trava;
    static std::shared_ptr<ICofreSegredos> plataforma;
    // Makes the first call create a single vault for all threads, which then share its lock and
    // remembered key.
    QMutexLocker t(&trava);
    if (!plataforma)
        plataforma = CriarCofreDaPlataforma();
    return plataforma;
}
