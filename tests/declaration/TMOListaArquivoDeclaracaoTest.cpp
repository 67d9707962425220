// Tests of the declaration file cache: recorded times, change detection and cached loads.

#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/TMOListaArquivoDeclaracao.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray Declaracao(const char* salvamento)
{
    return QByteArray("<classe xmlns=\"http://www.serpro.gov.br/irpf\" "
                      "classeJava=\"serpro.ppgd.irpf.DeclaracaoIRPF\" dataHoraSalvamento=\"")
           + salvamento
           + "\"><copiaIdentificador cpf=\"111.444.777-35\" nome=\"ANA SOUZA\"/></classe>";
}

// Sets the file's last-write time (seconds after a fixed instant).
void DefinirModificacao(const QString& arquivo, int segundos)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QDateTime t(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);
    ASSERT_TRUE(f.setFileTime(t.addSecs(segundos), QFileDevice::FileModificationTime));
}

// Rewrites the file's bytes, keeping or changing its last-write time.
void Reescrever(const QString& arquivo, const QByteArray& conteudo, int segundos)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
    f.close();
    DefinirModificacao(arquivo, segundos);
}

class ListaArquivos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        arquivo = raiz.CriarArquivo(
            QStringLiteral("IRPF2025/aplicacao/dados/11144477735/11144477735-0000000000.xml"),
            Declaracao("01/03/2025 10:00:00"));
        DefinirModificacao(arquivo, 0);
    }
    TRaizTemporaria raiz;
    QString arquivo;
};

} // namespace

TEST_F(ListaArquivos, AdicionarSoArquivoExistenteEUmaVez)
{
    TMOListaDetalheArquivo lista;
    EXPECT_EQ(lista.Adicionar(raiz.Em(QStringLiteral("nao-existe.xml"))), -1);
    EXPECT_EQ(lista.RecordCount(), 0);
    EXPECT_EQ(lista.Adicionar(arquivo), 0);
    EXPECT_EQ(lista.Adicionar(arquivo.toUpper()), -1);
    EXPECT_EQ(lista.RecordCount(), 1);
    EXPECT_TRUE(lista.ArquivoNaLista(arquivo.toUpper()));
    EXPECT_EQ(lista.DetalheIndex(arquivo.toUpper()), -1);
    EXPECT_EQ(lista.DetalheIndex(arquivo), 0);
}

TEST_F(ListaArquivos, ReescritaContaComoAlteracaoUmaVez)
{
    TMOListaDetalheArquivo lista;
    ASSERT_EQ(lista.Adicionar(arquivo), 0);
    EXPECT_FALSE(lista.ArquivoAlterado(arquivo));
    // Reading the file moves its access time: that is no change.
    QFile leitura(arquivo);
    ASSERT_TRUE(leitura.open(QIODevice::ReadOnly));
    leitura.readAll();
    leitura.close();
    EXPECT_FALSE(lista.ArquivoAlterado(arquivo));

    Reescrever(arquivo, Declaracao("02/03/2025 11:00:00"), 60);
    EXPECT_TRUE(lista.ArquivoAlterado(arquivo));
    EXPECT_FALSE(lista.ArquivoAlterado(arquivo));

    // Same last-write time, other size: still a change.
    Reescrever(arquivo, Declaracao("02/03/2025 11:00:00 "), 60);
    EXPECT_TRUE(lista.ArquivoAlterado(arquivo));
    EXPECT_FALSE(lista.ArquivoAlterado(arquivo));

    EXPECT_FALSE(lista.ArquivoAlterado(raiz.Em(QStringLiteral("nao-existe.xml"))));
}

TEST_F(ListaArquivos, ValidacaoDaModificacaoComMensagem)
{
    TMODetalheArquivo gravado;
    gravado.SetArquivo(arquivo);
    DefinirModificacao(arquivo, 120);
    TMODetalheArquivo atual;
    atual.SetArquivo(arquivo);

    QString mensagem;
    EXPECT_TRUE(gravado.ArquivoAlterado(atual, TTipoValidacao::tvModificado, &mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("Data Modificação diferente!"));
    EXPECT_EQ(gravado.Modificado(), atual.Modificado());

    // Only the access time is asked: never a change.
    DefinirModificacao(arquivo, 240);
    TMODetalheArquivo depois;
    depois.SetArquivo(arquivo);
    EXPECT_FALSE(gravado.ArquivoAlterado(depois, TTipoValidacao::tvAcesso, &mensagem));
    EXPECT_EQ(mensagem, QString());

    // Another path: no comparison, nothing taken.
    TMODetalheArquivo outro;
    outro.SetArquivo(raiz.Em(QStringLiteral("outro.xml")));
    EXPECT_FALSE(gravado.ArquivoAlterado(outro));
    EXPECT_EQ(gravado.Arquivo(), arquivo);
}

TEST_F(ListaArquivos, AssignCopiaCaminhosETemposSemAsCopias)
{
    TMOListaArquivoDeclaracao origem;
    TDeclaracao d;
    ASSERT_EQ(origem.Carregar(d, arquivo), 0);
    ASSERT_NE(origem.DeclaracaoEmCache(0), nullptr);

    TMOListaArquivoDeclaracao copia;
    copia.Assign(origem);
    ASSERT_EQ(copia.RecordCount(), 1);
    EXPECT_EQ(copia.GeTMODetalheArquivo(0).Arquivo(), arquivo);
    EXPECT_EQ(copia.GeTMODetalheArquivo(0).Modificado(),
              origem.GeTMODetalheArquivo(0).Modificado());
    EXPECT_EQ(copia.DeclaracaoEmCache(0), nullptr);
    EXPECT_EQ(copia.GeTMODetalheArquivo(0).GetMOObjeto(), nullptr);

    // Without a copy the file is read again, not served empty.
    TDeclaracao lida;
    EXPECT_EQ(copia.Carregar(lida, arquivo), 0);
    EXPECT_EQ(lida.DataHoraSalvamento(), QStringLiteral("01/03/2025 10:00:00"));
}

TEST_F(ListaArquivos, CargaDeArquivoInalteradoDaACopiaGuardada)
{
    TMOListaArquivoDeclaracao cache;
    TDeclaracao d;
    ASSERT_EQ(cache.Carregar(d, arquivo), 0);
    EXPECT_EQ(d.DataHoraSalvamento(), QStringLiteral("01/03/2025 10:00:00"));

    // New bytes of the same size with the old last-write time: the cache cannot see it, so the
    // load must give the cached content (never an empty declaration).
    Reescrever(arquivo, Declaracao("09/09/2025 09:09:09"), 0);
    TDeclaracao segunda;
    ASSERT_EQ(cache.Carregar(segunda, arquivo), 0);
    EXPECT_EQ(segunda.DataHoraSalvamento(), QStringLiteral("01/03/2025 10:00:00"));
    EXPECT_EQ(segunda.EstadoCarga(), EEstadoCarga::Completo);

    // A real rewrite: read again, then served from the new copy.
    Reescrever(arquivo, Declaracao("02/03/2025 11:00:00"), 60);
    TDeclaracao terceira;
    ASSERT_EQ(cache.Carregar(terceira, arquivo), 0);
    EXPECT_EQ(terceira.DataHoraSalvamento(), QStringLiteral("02/03/2025 11:00:00"));
    EXPECT_FALSE(cache.ArquivoAlterado(arquivo));
    EXPECT_EQ(cache.RecordCount(), 1);
}

TEST_F(ListaArquivos, CargaQueFalhaDescartaACopia)
{
    TMOListaArquivoDeclaracao cache;
    TDeclaracao d;
    ASSERT_EQ(cache.Carregar(d, arquivo), 0);

    Reescrever(arquivo, "<classe", 60);
    TDeclaracao falha;
    EXPECT_EQ(cache.Carregar(falha, arquivo), 10);
    EXPECT_EQ(cache.DeclaracaoEmCache(0), nullptr);

    // Mended in place with the same time and size as the broken text is impossible; any later
    // load reads the file again.
    Reescrever(arquivo, Declaracao("03/03/2025 12:00:00"), 60);
    TDeclaracao boa;
    ASSERT_EQ(cache.Carregar(boa, arquivo), 0);
    EXPECT_EQ(boa.DataHoraSalvamento(), QStringLiteral("03/03/2025 12:00:00"));
}

TEST_F(ListaArquivos, AdicionarDeclaracaoDevolveACopiaQuandoInalterado)
{
    TMOListaArquivoDeclaracao cache;
    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(arquivo), 0);
    EXPECT_EQ(cache.Adicionar(d), 0);

    TDeclaracao outra;
    ASSERT_EQ(outra.CarregarXml(arquivo), 0);
    outra.DefinirDataHoraSalvamento(QStringLiteral("alterada em memória"));
    EXPECT_EQ(cache.Adicionar(outra), 0);
    EXPECT_EQ(outra.DataHoraSalvamento(), QStringLiteral("01/03/2025 10:00:00"));

    // A path listed in another letter case is not recorded again.
    EXPECT_EQ(cache.Adicionar(arquivo.toUpper()), -1);
    EXPECT_EQ(cache.RecordCount(), 1);
}
