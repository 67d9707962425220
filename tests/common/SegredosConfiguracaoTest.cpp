// The secrets of the machine settings: a clear value moves into the user's vault and leaves only
// the mark, in a settings file only its owner reads; an empty setting is an unset secret.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/SegredosConfiguracao.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString CHAVE = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\ServicosOnline");
const QString NOME = QStringLiteral("SegredoPortal");

class SegredosConfiguracaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AtualizaPlataformaRefs(QStringLiteral("2025"));
        raiz.CriarPasta(QStringLiteral("2025"));
    }

    QByteArray Arquivo(const QString& relativo) const
    {
        QFile f(raiz.Em(relativo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Only the owner may read or write the settings file.
    bool SoDoDono() const
    {
        const QFileDevice::Permissions outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther;
        return (QFile::permissions(raiz.Em(QStringLiteral("registro.ini"))) & outros) == 0;
    }

    TRaizTemporaria raiz;
    TServicosTeste servicos;
};

TEST_F(SegredosConfiguracaoTest, ValorClaroVaiParaOCofreNumArquivoSoDoDono)
{
    // An installer's file, readable by every user, with a clear secret.
    raiz.CriarArquivo(
        QStringLiteral("registro.ini"),
        "[SOFTWARE\\Tarvel\\TvFiscor\\ServicosOnline]\r\n"
        "PortalPaginas=https://portal.exemplo\r\nSegredoPortal=segredo-claro-123\r\n");
    QFile::setPermissions(raiz.Em(QStringLiteral("registro.ini")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                              | QFileDevice::ReadOther);
    MoverSegredosParaOCofre({{CHAVE, NOME}});
    QByteArray ini = Arquivo(QStringLiteral("registro.ini"));
    EXPECT_FALSE(ini.contains("segredo-claro-123"));
    EXPECT_TRUE(ini.contains("SegredoPortal=guardado no cofre\r\n"));
    EXPECT_TRUE(ini.contains("PortalPaginas=https://portal.exemplo\r\n"));
    EXPECT_TRUE(SoDoDono());
    EXPECT_EQ(LerSegredoConfigurado(CHAVE, NOME), QStringLiteral("segredo-claro-123"));
    const QString log = DecodificarLog(Arquivo(QStringLiteral("2025/Log/FSC")
                                               + QDate::currentDate().toString(u"yyyyMMdd")
                                               + QStringLiteral(".log")));
    EXPECT_TRUE(log.contains(CHAVE + QStringLiteral("\\SegredoPortal: guardado no cofre")));
    EXPECT_FALSE(log.contains(QStringLiteral("segredo-claro-123")));

    // A new clear value (the administrator's) replaces it at its first read.
    ASSERT_TRUE(ConfiguracoesMaquina().Gravar(CHAVE, NOME, QStringLiteral("novo-456")));
    EXPECT_TRUE(SoDoDono());
    EXPECT_EQ(LerSegredoConfigurado(CHAVE, NOME), QStringLiteral("novo-456"));
    ini = Arquivo(QStringLiteral("registro.ini"));
    EXPECT_FALSE(ini.contains("novo-456"));
    EXPECT_EQ(LerSegredoConfigurado(CHAVE, NOME), QStringLiteral("novo-456"));

    // Another user's vault has no value under the mark; an empty setting is unset.
    QTemporaryDir outroUsuario;
    servicos.Instalar<ICofreSegredos>(CriarCofreEmPasta(outroUsuario.path()));
    EXPECT_EQ(LerSegredoConfigurado(CHAVE, NOME), QString());
    ASSERT_TRUE(GravarSegredoConfigurado(CHAVE, NOME, QStringLiteral("do-outro")).Ok());
    EXPECT_EQ(LerSegredoConfigurado(CHAVE, NOME), QStringLiteral("do-outro"));
    EXPECT_FALSE(Arquivo(QStringLiteral("registro.ini")).contains("do-outro"));
    ASSERT_TRUE(ConfiguracoesMaquina().Gravar(CHAVE, NOME, QString()));
    EXPECT_EQ(LerSegredoConfigurado(CHAVE, NOME), QString());
}

}   // namespace
