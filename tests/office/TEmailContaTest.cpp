/*
 * Checks how TEmailConta keeps a mail account in an enciphered text file. The fixture puts the
 * accounts in a 2025/Email folder under a temporary root and can build a line as the file holds
 * it. Some tests go through the disk with Gravar and Ler; others stay in memory, where Interpretar
 * reads bytes such as those Montar returns. Between them they pin the byte format, the file
 * permissions and the account names that are refused.
 */
#include "BaseEscritorio.h"

#include <office/email/TEmailConta.h>

#include <platform/Cp1252.h>

#include <QFileInfo>

namespace {

class TEmailContaTest : public BaseEscritorio
{
protected:
    void SetUp() override
    {
        BaseEscritorio::SetUp();
        pasta = raiz.CriarPasta(QStringLiteral("2025/Email"));
    }
    TEmailConta Conta(const QString& nome)
    {
        TEmailConta c;
        c.Caminho = pasta;
        c.Nome = nome;
        return c;
    }
    // Characters become code page 1252 bytes before the cipher, and CR LF is added after it, so
    // the line end itself is not enciphered.
    QByteArray Linha(const char* texto)
    {
        return TEmailConta::Cifrar(CodificarCp1252(QString::fromUtf8(texto))) + "\r\n";
    }
    QString pasta;
};

// The literal bytes pin the stored format, so a change of key or encoding that would make existing
// files unreadable fails here. The cipher keeps the length: the 16 characters of the first line
// give 16 bytes, then 0d 0a.
TEST_F(TEmailContaTest, CifraComAChavePadrao)
{
    EXPECT_EQ(Linha("Nome: Escritorio").toHex(' '),
              QByteArray("99 d8 cf bf af 91 99 d8 cf df ca e6 be e5 df d8 0d 0a"));
    EXPECT_EQ(Linha("SMTP - TSL Ativo: Sim").toHex(' '),
              QByteArray("9e b6 b6 aa 95 9e 74 b9 bf b9 81 b3 c3 dc ec d8 a8 84 87 9f a5 0d 0a"));
    const QByteArray linha = CodificarCp1252(QStringLiteral("Organização: Tarvel"));
    EXPECT_EQ(TEmailConta::Decifrar(TEmailConta::Cifrar(linha)), linha);
}

TEST_F(TEmailContaTest, GravaELeDeVolta)
{
    TEmailConta c = Conta(QStringLiteral("Escritorio"));
    c.Endereco = QStringLiteral("abcdefghiÔ@x.com");
    c.ServidorSMTP.Servidor = QStringLiteral("smtp.exemplo.com.br");
    c.ServidorSMTP.Senha = QStringLiteral("abcdÙÔxyz");
    c.ServidorSMTP.Porta = QStringLiteral("587");
    c.ServidorSMTP.TLSAtivo = true;
    c.ServidorSMTP.RequerAutenticacao = true;
    c.Organizacao = QStringLiteral("Contábil União");
    const QByteArray bytes = c.Montar();
    // The password enciphers to a CR LF pair inside its line.
    EXPECT_EQ(bytes.count("\r\n"), 28);
    ASSERT_TRUE(c.Gravar().Ok());
    TEmailConta lida = Conta(QStringLiteral("Escritorio"));
    ASSERT_TRUE(lida.Ler().Ok());
    EXPECT_EQ(lida.Nome, QStringLiteral("Escritorio"));
    EXPECT_EQ(lida.Endereco, c.Endereco);
    EXPECT_EQ(lida.ServidorSMTP.Senha, QStringLiteral("abcdÙÔxyz"));
    EXPECT_EQ(lida.ServidorSMTP.Porta, QStringLiteral("587"));
    EXPECT_TRUE(lida.ServidorSMTP.TLSAtivo);
    EXPECT_TRUE(lida.ServidorSMTP.RequerAutenticacao);
    EXPECT_FALSE(lida.ServidorSMTP.RequerLoginPOP3);
    EXPECT_FALSE(lida.ServidorSMTP.SSLAtivo);
    EXPECT_EQ(lida.Organizacao, QStringLiteral("Contábil União"));
    // Qt also reports bits for the current user. This mask keeps just the nine owner, group and
    // other bits, so the comparison means exactly mode 0600.
    const QFileDevice::Permissions modo =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(c.Arquivo()).permissions() & modo,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(LinhasDeLog(QStringLiteral("abcd")), 0);
}

// The file already exists and is readable by group and others. Rewriting it in place would keep
// those permissions, so Gravar has to narrow them as well as store the content.
TEST_F(TEmailContaTest, SubstituiArquivoAbertoComoDono)
{
    const QString arquivo = raiz.CriarArquivo(QStringLiteral("2025/Email/Aberta.dat"), "x");
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                       | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    ASSERT_TRUE(Conta(QStringLiteral("Aberta")).Gravar().Ok());
    const auto p = QFileInfo(arquivo).permissions();
    EXPECT_FALSE(p & QFileDevice::ReadGroup);
    EXPECT_FALSE(p & QFileDevice::ReadOther);
}

TEST_F(TEmailContaTest, RotulosParecidosENaoEscritos)
{
    // The first label starts with the whole text of "SMTP - Requer Autenticação", so matching by
    // prefix would set the wrong flag. The lowercase "sim" does not count as yes: the value is
    // compared with its case.
    const QByteArray bytes = Linha("SMTP - Requer Autenticação POP3: Sim")
                             + Linha("POP3 - TLS Ativo: Sim") + Linha("SMTP - SSL Ativo: sim")
                             + Linha("Email de Resposta: r@x.com");
    TEmailConta c = Conta(QStringLiteral("Velha"));
    c.Interpretar(bytes);
    EXPECT_TRUE(c.ServidorSMTP.RequerLoginPOP3);
    EXPECT_FALSE(c.ServidorSMTP.RequerAutenticacao);
    EXPECT_TRUE(c.ServidorPOP.TLSAtivo);
    EXPECT_FALSE(c.ServidorSMTP.SSLAtivo);
    EXPECT_EQ(c.EmailResposta, QStringLiteral("r@x.com"));
    // Written again: 27 lines, the incoming TLS line dropped.
    const QByteArray nova = c.Montar();
    EXPECT_EQ(nova.count("\r\n"), 27);
    // Searching for an enciphered label alone works because the start of a line enciphers to the
    // same bytes whatever follows it.
    EXPECT_FALSE(nova.contains(TEmailConta::Cifrar("POP3 - TLS")));
    c.ServidorSMTP.AutenticacaoSemCriptografia = true;
    const QByteArray com = c.Montar();
    EXPECT_TRUE(com.endsWith(Linha("SMTP - Autenticação Sem Criptografia: Sim")));
    TEmailConta relida;
    relida.Interpretar(com);
    EXPECT_TRUE(relida.ServidorSMTP.AutenticacaoSemCriptografia);
}

// The name becomes part of a path: "../x" under 2025/Email would land on 2025/x.dat, which the
// last check looks for. The empty name is refused too.
TEST_F(TEmailContaTest, NomesQueApontamParaForaSaoRecusados)
{
    for (const char* nome : {"../x", "a/b", "a\\b", "c:x", "a*", "", "a\nb"}) {
        SCOPED_TRACE(nome);
        EXPECT_FALSE(Conta(QString::fromUtf8(nome)).Gravar().Ok());
        EXPECT_FALSE(Conta(QString::fromUtf8(nome)).Ler().Ok());
    }
    EXPECT_FALSE(QFile::exists(raiz.Em(QStringLiteral("2025/x.dat"))));
}

// The lowercase file is created first, so creation order cannot give the answer. The name comes
// back without ".dat", and empty files are enough to be listed.
TEST_F(TEmailContaTest, PrimeiraContaDaPasta)
{
    raiz.CriarArquivo(QStringLiteral("2025/Email/b.dat"), "");
    raiz.CriarArquivo(QStringLiteral("2025/Email/A.dat"), "");
    EXPECT_EQ(TEmailConta::PrimeiraConta(ex), QStringLiteral("A"));
}

TEST_F(TEmailContaTest, ArquivoAusenteFalha)
{
    TEmailConta c = Conta(QStringLiteral("Nenhuma"));
    EXPECT_FALSE(c.Ler().Ok());
}

}   // namespace
