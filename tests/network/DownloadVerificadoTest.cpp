// The verified download: only a body whose SHA-256 is the manifest's, from an allowed host over
// HTTPS (plain HTTP on 127.0.0.1), is ever put in place; anything else leaves the folder as it
// was. Served by the loopback responder.

#include "RaizTemporaria.h"
#include "TRespondedorHttp.h"

#include <network/DownloadVerificado.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// SHA-256 of "abc" (the standard's own example).
const QByteArray SHA_ABC = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// Returns empty bytes for a missing file as well as for an empty one, so comparing with real
// content also proves that the file exists.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test puts a file and its manifest on the responder, runs the download into the Update
// folder and then looks at three things: the destination, the work file and the number of
// placements. The options are shared by the fixture and a test adds its own progress callback.
class DownloadVerificadoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        destino = raiz.CriarPasta(QStringLiteral("Update")) + QStringLiteral("/instalador.exe");
        trabalho = raiz.Em(QStringLiteral("Update/instalador.tmp"));
        // Only the loopback host is allowed, so another host must be refused before its file can
        // be put in place.
        opcoes.HostsPermitidos = {QStringLiteral("127.0.0.1")};
        opcoes.ArquivoTrabalho = trabalho;
        // Counts how often the download gets as far as putting a file in place: once on success,
        // zero on a refusal.
        opcoes.AntesDeColocar = [this] { ++colocacoes; };
    }

    // The manifest's path is the file's path with .sha256 added, as the download derives it.
    void Servir(const QByteArray& corpo, const QByteArray& manifesto)
    {
        servidor.Responder(QStringLiteral("/i.exe"), {200, corpo, {}, false});
        servidor.Responder(QStringLiteral("/i.exe.sha256"), {200, manifesto, {}, false});
    }

    TRaizTemporaria raiz;
    TRespondedorHttp servidor;
    QString destino;
    QString trabalho;
    TOpcoesDownloadVerificado opcoes;
    int colocacoes = 0;
};

TEST_F(DownloadVerificadoTest, ArquivoConferidoEColocadoNoLugar)
{
    raiz.CriarArquivo(QStringLiteral("Update/instalador.exe"), "anterior");
    // The manifest may hold more than the hash: here two spaces, the file name and a line break
    // follow it.
    Servir("abc", SHA_ABC + "  i.exe\n");
    QList<qint64> progresso;
    opcoes.Progresso = [&](qint64 recebidos, qint64 total) {
        progresso.append(recebidos);
        // Before the first bytes arrive the total may still be unknown, so it is checked only from
        // then on.
        if (recebidos > 0) {
            EXPECT_EQ(total, 3);   // known once the answer's headers are in
        }
        EXPECT_TRUE(QFileInfo::exists(trabalho));
        EXPECT_EQ(Ler(destino), QByteArray("anterior"));   // the old file until verified
        // Returning true lets the download go on; the cancel test below returns false to stop it.
        return true;
    };
    const ResultadoSimples r =
        BaixarVerificado(QUrl(servidor.Endereco(QStringLiteral("/i.exe"))), destino, opcoes);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(Ler(destino), QByteArray("abc"));
    EXPECT_FALSE(QFileInfo::exists(trabalho));
    EXPECT_EQ(colocacoes, 1);
    ASSERT_FALSE(progresso.isEmpty());
    // The last report covers the whole body, the 3 bytes of abc.
    EXPECT_EQ(progresso.last(), 3);
    // The manifest is asked first, then the file.
    const auto pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos.at(0).caminho, QStringLiteral("/i.exe.sha256"));
    EXPECT_EQ(pedidos.at(1).caminho, QStringLiteral("/i.exe"));
}

// Every way a download can be refused leaves the earlier file byte for byte and no work file.
TEST_F(DownloadVerificadoTest, RecusasDeixamAPastaComoEstava)
{
    struct Caso
    {
        const char* nome;
        TRespondedorHttp::Resposta arquivo;
        TRespondedorHttp::Resposta manifesto;
        QString endereco;   // empty: the responder's /i.exe
    };
    // Each row breaks one step. The wrong hash case serves abd against the hash of abc, and a 404
    // page must not be taken for the file although the manifest is good. The localhost row points
    // at the same running responder, so its refusal comes from the address rules and not from a
    // failed connection.
    const Caso casos[] = {
        {"hash errado", {200, "abd", {}, false}, {200, SHA_ABC, {}, false}, {}},
        {"sem manifesto", {200, "abc", {}, false}, {404, "nao ha", {}, false}, {}},
        {"manifesto sem hash", {200, "abc", {}, false}, {200, "abc  i.exe", {}, false}, {}},
        {"arquivo 404", {404, "<html>erro</html>", {}, false}, {200, SHA_ABC, {}, false}, {}},
        {"http fora de 127.0.0.1",
         {200, "abc", {}, false},
         {200, SHA_ABC, {}, false},
         QStringLiteral("http://localhost:%1/i.exe").arg(servidor.Porta())},
        {"servidor não permitido",
         {200, "abc", {}, false},
         {200, SHA_ABC, {}, false},
         QStringLiteral("https://downloads.exemplo.invalid/i.exe")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The earlier file is written again for each case, so damage done by one case cannot hide
        // in the next. The placement count is not reset and must stay 0 through the whole loop.
        raiz.CriarArquivo(QStringLiteral("Update/instalador.exe"), "anterior");
        servidor.Responder(QStringLiteral("/i.exe"), c.arquivo);
        servidor.Responder(QStringLiteral("/i.exe.sha256"), c.manifesto);
        const QString endereco =
            c.endereco.isEmpty() ? servidor.Endereco(QStringLiteral("/i.exe")) : c.endereco;
        const ResultadoSimples r = BaixarVerificado(QUrl(endereco), destino, opcoes);
        EXPECT_FALSE(r.Ok());
        // A refusal must also carry a message for the caller to show.
        EXPECT_FALSE(r.Erro().isEmpty());
        EXPECT_EQ(Ler(destino), QByteArray("anterior"));
        EXPECT_FALSE(QFileInfo::exists(trabalho));
        EXPECT_EQ(colocacoes, 0);
    }
}

TEST_F(DownloadVerificadoTest, CancelarNoMeioApagaOArquivoDeTrabalho)
{
    raiz.CriarArquivo(QStringLiteral("Update/instalador.exe"), "anterior");
    TRespondedorHttp::Resposta lenta{200, QByteArray(4096, 'x'), {}, false};
    // The responder declares 4096 bytes but sends 1000, so the download is still waiting when the
    // callback stops it.
    lenta.parcial = 1000;   // then silence
    servidor.Responder(QStringLiteral("/i.exe"), lenta);
    servidor.Responder(QStringLiteral("/i.exe.sha256"), {200, SHA_ABC, {}, false});
    bool viuTrabalho = false;
    opcoes.Progresso = [&](qint64 recebidos, qint64) {
        // Remembers that the work file was seen at least once. Without this, its absence at the
        // end would also be true of a download that never began writing.
        viuTrabalho = viuTrabalho || QFileInfo::exists(trabalho);
        // True up to 999 received bytes, false from 1000 on, which is exactly the part the
        // responder sends.
        return recebidos < 1000;   // the user cancels once the first part is in
    };
    const ResultadoSimples r =
        BaixarVerificado(QUrl(servidor.Endereco(QStringLiteral("/i.exe"))), destino, opcoes);
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(viuTrabalho);
    EXPECT_FALSE(QFileInfo::exists(trabalho));
    EXPECT_EQ(Ler(destino), QByteArray("anterior"));
}

TEST_F(DownloadVerificadoTest, ConferirArquivoJaBaixado)
{
    // Only the manifest is served: the check reads the file already on disk and needs no second
    // download.
    servidor.Responder(QStringLiteral("/i.exe.sha256"), {200, SHA_ABC, {}, false});
    const QUrl endereco(servidor.Endereco(QStringLiteral("/i.exe")));
    raiz.CriarArquivo(QStringLiteral("Update/instalador.exe"), "abc");
    EXPECT_TRUE(ConferirArquivoBaixado(endereco, destino, opcoes.HostsPermitidos).Ok());
    // One byte more changes the hash, so a file that merely begins with the right content is
    // refused.
    raiz.CriarArquivo(QStringLiteral("Update/instalador.exe"), "abcd");
    EXPECT_FALSE(ConferirArquivoBaixado(endereco, destino, opcoes.HostsPermitidos).Ok());
}

TEST(DownloadVerificadoRegras, EnderecosPermitidos)
{
    const QStringList hosts = {QStringLiteral("atualizacao.exemplo.com.br"),
                               QStringLiteral("127.0.0.1")};
    // The host is compared without regard to case and in full: a name that only begins with the
    // allowed one belongs to another domain and is refused. Plain http passes for the loopback
    // host alone, on any port such as 8080, while ftp, file and an empty address are refused.
    const struct
    {
        const char* endereco;
        bool aceito;
    } casos[] = {
        {"https://atualizacao.exemplo.com.br/v/i.exe", true},
        {"https://ATUALIZACAO.exemplo.com.br/i.exe", true},
        {"http://127.0.0.1:8080/i.exe", true},
        {"http://atualizacao.exemplo.com.br/i.exe", false},
        {"https://outro.exemplo.com.br/i.exe", false},
        {"https://atualizacao.exemplo.com.br.outro.com/i.exe", false},
        {"ftp://atualizacao.exemplo.com.br/i.exe", false},
        {"file:///tmp/i.exe", false},
        {"", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.endereco);
        EXPECT_EQ(VerificarEnderecoDownload(QUrl(QString::fromUtf8(c.endereco)), hosts).Ok(),
                  c.aceito);
    }
    // The suffix goes on the path, before the query; added to the end of the text it would change
    // the value of x and ask for the wrong file.
    EXPECT_EQ(EnderecoManifesto(QUrl(QStringLiteral("https://h/v/i.exe?x=1"))).toString(),
              QStringLiteral("https://h/v/i.exe.sha256?x=1"));
}

TEST(DownloadVerificadoRegras, PrimeiraPalavraDoManifesto)
{
    const QByteArray bytes = QByteArray::fromHex(SHA_ABC);
    EXPECT_EQ(Sha256DoManifesto(SHA_ABC), bytes);
    // Upper-case digits, the asterisk before the name and a Windows line end must all give the
    // same bytes; the next line adds leading blanks and a tab.
    EXPECT_EQ(Sha256DoManifesto(SHA_ABC.toUpper() + " *i.exe\r\n"), bytes);
    EXPECT_EQ(Sha256DoManifesto("\n  " + SHA_ABC + "\ti.exe"), bytes);
    // A hash needs 64 hex digits: 63 are too few, and 63 plus a g has the right length but a wrong
    // character. QByteArray::fromHex skips such characters without complaint, so the check cannot
    // be left to it.
    EXPECT_TRUE(Sha256DoManifesto(SHA_ABC.left(63)).isEmpty());
    EXPECT_TRUE(Sha256DoManifesto(SHA_ABC.left(63) + "g").isEmpty());
    EXPECT_TRUE(Sha256DoManifesto("").isEmpty());
}

TEST(DownloadVerificadoRegras, HostsDaConfiguracaoOuDaCentral)
{
    TRaizTemporaria raiz;
    ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\CentralServico"),
                                  QStringLiteral("Endereco"),
                                  QStringLiteral("https://Central.Exemplo.com.br/ws.asmx"));
    // With no list configured, the one allowed host is that of the service address, in lower case
    // and without scheme or path.
    EXPECT_EQ(HostsPermitidosDownload(), QStringList{QStringLiteral("central.exemplo.com.br")});
    ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Atualizacao"),
                                  QStringLiteral("HostsPermitidos"),
                                  QStringLiteral(" a.exemplo.com ; ;B.exemplo.com"));
    // A configured list replaces the service's host and does not add to it. It is split at
    // semicolons, trimmed, put in lower case and cleared of empty entries, so three parts give two
    // hosts.
    EXPECT_EQ(HostsPermitidosDownload(),
              (QStringList{QStringLiteral("a.exemplo.com"), QStringLiteral("b.exemplo.com")}));
}

}   // namespace
