// Tests of the declaration file cache: recorded times, change detection and cached loads.

#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/TMOListaArquivoDeclaracao.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/resumo/TResumo.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray Declaracao(const char* salvamento)
{
    return QByteArray("<classe xmlns=\"http://www.receita.fazenda.gov.br/declaracao\" "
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

}   // namespace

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

namespace {

// An office of three taxpayers, each with a declaration file of its own.
class Escritorio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* cpf : {"11144477735", "52998224725", "12345678909"}) {
            const QString c = QString::fromLatin1(cpf);
            const QString caminho = raiz.CriarArquivo(
                QStringLiteral("dados/%1/%1-0000000000.xml").arg(c), Declaracao("01/03/2025"));
            DefinirModificacao(caminho, 0);
            arquivos << caminho;
        }
    }
    // Every file through the cache, as a list of the office reads them.
    void Listar(TMOListaArquivoDeclaracao& cache, QStringList& salvamentos)
    {
        salvamentos.clear();
        for (const QString& a : std::as_const(arquivos)) {
            const auto d = cache.Consultar(a, true);
            ASSERT_TRUE(d.Ok()) << d.Erro().toStdString();
            salvamentos << d.Valor()->DataHoraSalvamento();
        }
    }
    TRaizTemporaria raiz;
    QStringList arquivos;
};

}   // namespace

TEST_F(Escritorio, SoOArquivoAlteradoEhLidoDeNovo)
{
    TMOListaArquivoDeclaracao cache;
    QStringList salvamentos;
    Listar(cache, salvamentos);
    EXPECT_EQ(cache.QuantidadeCargas(), 3);
    EXPECT_EQ(cache.RecordCount(), 3);

    // Nothing changed: nothing read.
    Listar(cache, salvamentos);
    EXPECT_EQ(cache.QuantidadeCargas(), 3);

    Reescrever(arquivos.at(1), Declaracao("05/04/2025 16:30:00"), 90);
    Listar(cache, salvamentos);
    EXPECT_EQ(cache.QuantidadeCargas(), 4);
    EXPECT_EQ(salvamentos,
              (QStringList{QStringLiteral("01/03/2025"), QStringLiteral("05/04/2025 16:30:00"),
                           QStringLiteral("01/03/2025")}));
    Listar(cache, salvamentos);
    EXPECT_EQ(cache.QuantidadeCargas(), 4);

    // A full load is not served from the partial copies; once loaded, it serves both.
    TDeclaracao completa;
    ASSERT_EQ(cache.Carregar(completa, arquivos.at(0)), 0);
    EXPECT_EQ(completa.EstadoCarga(), EEstadoCarga::Completo);
    EXPECT_EQ(cache.QuantidadeCargas(), 5);
    ASSERT_EQ(cache.Carregar(completa, arquivos.at(0)), 0);
    Listar(cache, salvamentos);
    EXPECT_EQ(cache.QuantidadeCargas(), 5);
}

TEST_F(Escritorio, ConsultaDeArquivoQueNaoCarregaDizPorque)
{
    TMOListaArquivoDeclaracao cache;
    const auto faltando = cache.Consultar(raiz.Em(QStringLiteral("dados/x/x.xml")));
    ASSERT_FALSE(faltando.Ok());
    EXPECT_TRUE(faltando.Erro().contains(QStringLiteral("não existe")));
    EXPECT_FALSE(cache.Consultar(QStringLiteral("  ")).Ok());
    EXPECT_EQ(cache.RecordCount(), 0);

    // The path as listed and in other letters: one detail, the other spelling loaded apart.
    ASSERT_TRUE(cache.Consultar(arquivos.at(0)).Ok());
    const QString outraGrafia = arquivos.at(0).toUpper();
    if (QFileInfo::exists(outraGrafia)) {
        EXPECT_TRUE(cache.Consultar(outraGrafia).Ok());
    }
    EXPECT_EQ(cache.RecordCount(), 1);
    EXPECT_TRUE(cache.ArquivoNaLista(outraGrafia));
    EXPECT_EQ(cache.DetalheIndex(outraGrafia), -1);
}

// The cached copy lets go of the parsed file and keeps what the model does not know in a
// document of its own: it writes exactly what a declaration loaded directly writes, also after
// the file and the declaration that was loaded with it are gone.
TEST(CacheDeclaracoes, CopiaGuardadaGravaOMesmoQueACargaDireta)
{
    for (const char* caso : {"quirks", "canonical-full"}) {
        SCOPED_TRACE(caso);
        TRaizTemporaria raiz;
        QFile origem(QStringLiteral(FISCOR_TEST_DATA "/ida-e-volta/%1/entrada.xml")
                         .arg(QLatin1String(caso)));
        ASSERT_TRUE(origem.open(QIODevice::ReadOnly));
        const QString arquivo = raiz.CriarArquivo(QStringLiteral("d.xml"), origem.readAll());

        TDeclaracao direta;
        ASSERT_EQ(direta.CarregarXml(arquivo), 0);
        const auto esperado = direta.GerarXml();
        ASSERT_TRUE(esperado.Ok()) << esperado.Erro().toStdString();

        TMOListaArquivoDeclaracao cache;
        {
            TDeclaracao pelaCache;
            ASSERT_EQ(cache.Carregar(pelaCache, arquivo), 0);
            EXPECT_EQ(pelaCache.GerarXml().ValorOu({}), esperado.Valor());
        }
        ASSERT_TRUE(QFile::remove(arquivo));
        ASSERT_NE(cache.DeclaracaoEmCache(0), nullptr);
        EXPECT_EQ(cache.DeclaracaoEmCache(0)->GerarXml().ValorOu({}), esperado.Valor());

        // Released twice, or a declaration released after its own load: still the same text.
        TDeclaracao solta;
        ASSERT_EQ(solta.CarregarXml(QStringLiteral(FISCOR_TEST_DATA "/ida-e-volta/%1/entrada.xml")
                                        .arg(QLatin1String(caso))),
                  0);
        solta.LiberarArquivoLido();
        solta.LiberarArquivoLido();
        EXPECT_EQ(solta.GerarXml().ValorOu({}), esperado.Valor());
    }
}

// A file of an earlier year's layout (its attributes in another order, attributes and elements
// this year's model does not know in many sections) cached whole or in part: the cached copy
// holds nothing of the parsed file, and writes what a direct load writes.
TEST(CacheDeclaracoes, CopiaDeLeiauteAntigoNaoGuardaOArquivoLido)
{
    const struct
    {
        const char* arquivo;
        bool parcial;
    } casos[] = {{"leiaute-antigo/declaracao.xml", false},
                 {"leiaute-antigo/declaracao.xml", true},
                 {"ida-e-volta/quirks/entrada.xml", false},
                 {"ida-e-volta/canonical-full/entrada.xml", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.arquivo) + (caso.parcial ? " parcial" : " inteira"));
        TRaizTemporaria raiz;
        QFile origem(QStringLiteral(FISCOR_TEST_DATA "/%1").arg(QLatin1String(caso.arquivo)));
        ASSERT_TRUE(origem.open(QIODevice::ReadOnly));
        const QString arquivo = raiz.CriarArquivo(QStringLiteral("d.xml"), origem.readAll());

        // A partial load gives no file text (it would lose what was not read): the three
        // sections it reads stand for it.
        const auto texto = [&](const TDeclaracao& d) -> QByteArray {
            if (!caso.parcial)
                return d.GerarXml().ValorOu({});
            EXPECT_FALSE(d.GerarXml().Ok());
            return (d.Identificador().RetornarXml("copiaIdentificador")
                    + d.Dependentes().RetornarXml("dependentes") + d.Resumo().RetornarXml("resumo"))
                .toUtf8();
        };
        TDeclaracao direta;
        ASSERT_EQ(direta.CarregarXml(arquivo, caso.parcial), 0);
        const QByteArray esperado = texto(direta);
        ASSERT_FALSE(esperado.isEmpty());
        EXPECT_TRUE(direta.ArquivoLidoVivo());

        TMOListaArquivoDeclaracao cache;
        const auto copia = cache.Consultar(arquivo, caso.parcial);
        ASSERT_TRUE(copia.Ok()) << copia.Erro().toStdString();
        EXPECT_FALSE(copia.Valor()->ArquivoLidoVivo());
        ASSERT_TRUE(QFile::remove(arquivo));
        EXPECT_EQ(texto(*copia.Valor()), esperado);
    }
}

// The cache keeps the caller's mark of a spouse's declaration: it is not in the file.
TEST_F(Escritorio, CargaPelaCacheMantemAMarcaDeConjuge)
{
    TMOListaArquivoDeclaracao cache;
    TDeclaracao titular;
    ASSERT_EQ(cache.Carregar(titular, arquivos.at(0)), 0);
    TDeclaracao conjuge(QStringLiteral("S"));
    ASSERT_EQ(cache.Carregar(conjuge, arquivos.at(0)), 0);
    EXPECT_EQ(conjuge.EhConjuge(), QStringLiteral("S"));
    EXPECT_EQ(titular.EhConjuge(), QStringLiteral("N"));
}
