// The vault of secrets: values come back, are never in the clear on disk, stay the user's own
// (0600 files in a 0700 folder) and are refused when damaged or enciphered under another key.

#include "ImpressaoQt.h"

#include <platform/CofreSegredos.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray TudoDaPasta(const QString& pasta)
{
    QByteArray tudo;
    QDirIterator it(pasta, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            tudo += f.readAll();
    }
    return tudo;
}

TEST(CofreSegredos, GuardaLeEApagaSemTextoClaroNoDisco)
{
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath(QStringLiteral("Cofre"));
    auto cofre = CriarCofreEmPasta(pasta);
    const QString token = QStringLiteral("eyJhbGciOiJSUzI1NiJ9.token-de-acesso-ç");
    EXPECT_EQ(cofre->Ler(QStringLiteral("portal/2025/acesso")).Valor(), QString());
    ASSERT_TRUE(cofre->Gravar(QStringLiteral("portal/2025/acesso"), token).Ok());
    ASSERT_TRUE(cofre->Gravar(QStringLiteral("portal/2024/acesso"), QStringLiteral("outro")).Ok());
    EXPECT_EQ(cofre->Ler(QStringLiteral("portal/2025/acesso")).Valor(), token);
    EXPECT_EQ(CriarCofreEmPasta(pasta)->Ler(QStringLiteral("portal/2024/acesso")).Valor(),
              QStringLiteral("outro"));

    const QByteArray disco = TudoDaPasta(pasta);
    EXPECT_FALSE(disco.contains("token-de-acesso"));
    EXPECT_FALSE(disco.contains("portal/2025"));
    EXPECT_EQ(QFile::permissions(pasta)
                  & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                      | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::Permissions());
    QDirIterator it(pasta, QDir::Files);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        SCOPED_TRACE(arquivo.toStdString());
        EXPECT_EQ(QFile::permissions(arquivo)
                      & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                         | QFileDevice::WriteOther),
                  QFileDevice::Permissions());
    }

    ASSERT_TRUE(cofre->Apagar(QStringLiteral("portal/2025/acesso")).Ok());
    EXPECT_EQ(cofre->Ler(QStringLiteral("portal/2025/acesso")).Valor(), QString());
    EXPECT_TRUE(cofre->Apagar(QStringLiteral("portal/2025/acesso")).Ok());
}

// The desktop's secret service as a test sees it: a key in memory, answering or not, and the
// user refusing to unlock it.
struct TServicoSessaoFalso
{
    bool Responde = true;
    bool Recusa = false;
    QByteArray Chave;
};

class TGuardaFalsa final : public IGuardaChaveCofre
{
public:
    explicit TGuardaFalsa(TServicoSessaoFalso& s) : FServico(s) {}
    bool Disponivel() override { return FServico.Responde; }
    Resultado<QByteArray> Ler() override
    {
        if (FServico.Recusa)
            return Resultado<QByteArray>::Falha(QStringLiteral("o usuário não liberou o serviço"));
        return FServico.Chave;
    }
    ResultadoSimples Gravar(const QByteArray& chave) override
    {
        if (FServico.Recusa)
            return ResultadoSimples::Falha(QStringLiteral("o usuário não liberou o serviço"));
        FServico.Chave = chave;
        return {};
    }
    QString Descricao() const override { return QStringLiteral("serviço de segredos da sessão"); }

private:
    TServicoSessaoFalso& FServico;
};

std::unique_ptr<ICofreSegredos> CofreComServico(const QString& pasta, TServicoSessaoFalso& s)
{
    return CriarCofreEmPasta(pasta, std::make_unique<TGuardaFalsa>(s));
}

TEST(CofreSegredos, ChaveVaiParaOServicoDaSessaoEOArquivoSoSemEle)
{
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath(QStringLiteral("Cofre"));
    // Without a service: the key in the owner's file beside the values.
    ASSERT_TRUE(CriarCofreEmPasta(pasta)->Gravar(QStringLiteral("a"), QStringLiteral("um")).Ok());
    ASSERT_TRUE(QFile::exists(pasta + QStringLiteral("/chave")));

    // The session's service answers: the file's key moves into it and leaves the folder.
    TServicoSessaoFalso servico;
    auto cofre = CofreComServico(pasta, servico);
    EXPECT_TRUE(cofre->OndeEstaAChave().contains(QStringLiteral("serviço de segredos da sessão")));
    EXPECT_EQ(cofre->Ler(QStringLiteral("a")).Valor(), QStringLiteral("um"));
    EXPECT_EQ(servico.Chave.size(), 32);
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/chave")));
    ASSERT_TRUE(cofre->Gravar(QStringLiteral("b"), QStringLiteral("dois")).Ok());
    EXPECT_FALSE(TudoDaPasta(pasta).contains(servico.Chave));
    EXPECT_EQ(CofreComServico(pasta, servico)->Ler(QStringLiteral("b")).Valor(),
              QStringLiteral("dois"));

    // The service gone (a session without it): refused, never a new key beside the values.
    servico.Responde = false;
    auto semServico = CofreComServico(pasta, servico);
    EXPECT_TRUE(semServico->OndeEstaAChave().contains(QStringLiteral("indisponível")));
    const auto lido = semServico->Ler(QStringLiteral("a"));
    ASSERT_FALSE(lido.Ok());
    EXPECT_TRUE(lido.Erro().contains(QStringLiteral("não está disponível agora")))
        << lido.Erro().toStdString();
    EXPECT_FALSE(semServico->Gravar(QStringLiteral("c"), QStringLiteral("três")).Ok());
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/chave")));

    // A new vault of a session without the service keeps its key in the file.
    const QString outra = tmp.filePath(QStringLiteral("Outro"));
    ASSERT_TRUE(
        CofreComServico(outra, servico)->Gravar(QStringLiteral("a"), QStringLiteral("x")).Ok());
    EXPECT_TRUE(QFile::exists(outra + QStringLiteral("/chave")));
    EXPECT_TRUE(
        CofreComServico(outra, servico)->OndeEstaAChave().contains(QStringLiteral("arquivo")));
    EXPECT_EQ(CofreComServico(outra, servico)->Ler(QStringLiteral("a")).Valor(),
              QStringLiteral("x"));
}

TEST(CofreSegredos, ServicoQueRecusaOuMudancaInterrompidaNaoPerdemAChave)
{
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath(QStringLiteral("Cofre"));
    ASSERT_TRUE(CriarCofreEmPasta(pasta)->Gravar(QStringLiteral("a"), QStringLiteral("um")).Ok());
    QFile arquivo(pasta + QStringLiteral("/chave"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray chave = arquivo.readAll();
    arquivo.close();

    // The user does not unlock the service: a failure, the file's key stays where it was.
    TServicoSessaoFalso servico;
    servico.Recusa = true;
    EXPECT_FALSE(CofreComServico(pasta, servico)->Ler(QStringLiteral("a")).Ok());
    EXPECT_FALSE(
        CofreComServico(pasta, servico)->Gravar(QStringLiteral("b"), QStringLiteral("x")).Ok());
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/chave")));
    EXPECT_EQ(CriarCofreEmPasta(pasta)->Ler(QStringLiteral("a")).Valor(), QStringLiteral("um"));

    // A move cut short (the key already in the service, the file still there): the service's key
    // is used and the file goes.
    servico.Recusa = false;
    servico.Chave = chave;
    EXPECT_EQ(CofreComServico(pasta, servico)->Ler(QStringLiteral("a")).Valor(),
              QStringLiteral("um"));
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/chave")));
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/chave.servico")));
}

TEST(CofreSegredos, ValorDanificadoOuDeOutraChaveFalha)
{
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath(QStringLiteral("Cofre"));
    auto cofre = CriarCofreEmPasta(pasta);
    ASSERT_TRUE(cofre->Gravar(QStringLiteral("a"), QStringLiteral("segredo")).Ok());
    // Another user's key (or a new one): the value cannot be read back.
    QFile chave(pasta + QStringLiteral("/chave"));
    ASSERT_TRUE(chave.open(QIODevice::WriteOnly));
    chave.write(QByteArray(32, 'x'));
    chave.close();
    const auto lido = cofre->Ler(QStringLiteral("a"));
    ASSERT_FALSE(lido.Ok());
    EXPECT_FALSE(lido.Erro().contains(QStringLiteral("segredo")));
}

}   // namespace
