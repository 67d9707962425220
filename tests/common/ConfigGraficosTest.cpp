// Chart layout files: the defaults file made on first load, a taxpayer's file written whole and
// read back, defaults for missing or bad values, other lines kept, failed saves and CPFs that
// cannot name a file.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <common/ConfigGraficos.h>
#include <platform/ArquivoIni.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

const QString CPF_TESTE = QStringLiteral("52998224725");

// An unreadable file and an empty one both give empty bytes, so comparing two results proves
// something only when the content is known not to be empty.
QByteArray Conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Adds up the keys section by section. The load is checked with EXPECT because ASSERT can only be
// used in functions that return void; after a failed load the count still runs on whatever the
// object holds.
int TotalChaves(const QString& arquivo)
{
    TArquivoIni ini;
    EXPECT_TRUE(ini.Carregar(arquivo));
    int n = 0;
    for (const QString& s : ini.Secoes())
        n += static_cast<int>(ini.Chaves(s).size());
    return n;
}

// Each test gets its own temporary root and exercise folder, so the files one test writes cannot
// be seen by another. The tests go through the public load and store functions, then open the
// resulting file with TArquivoIni to check what is really on disk.
class ConfigGraficosTest : public ::testing::Test
{
protected:
    // Only the exercise folder is made here. The layout folder below it is left out on purpose,
    // because its creation is part of what the first load is tested for.
    void SetUp() override { pasta = raiz.CriarPasta(QStringLiteral("2025")); }

    TRaizTemporaria raiz;
    QString pasta;   // the exercise's data folder
    // Passed to loads and stores alike. Its content before a load also matters: when the defaults
    // file has to be made, some items are taken from it.
    TRDadosPosGraficos d;
};

TEST_F(ConfigGraficosTest, PrimeiraCargaCriaPastaEArquivoPadrao)
{
    ASSERT_FALSE(QFileInfo::exists(PastaConfigGraficos(pasta)));
    // The taxpayer has no file yet, so this one call must make the folder, write the defaults file
    // and fill the record.
    ASSERT_TRUE(GetConfigGraficos(pasta, QStringLiteral("C"), CPF_TESTE, d).Ok());
    const QString padrao = ArquivoConfigGraficosPadrao(pasta);
    ASSERT_TRUE(QFileInfo::exists(padrao));
    EXPECT_EQ(padrao, raiz.Em(QStringLiteral("2025/ConfigGraficos/ConfigGraficos_Padrao.ini")));
    TArquivoIni ini;
    ASSERT_TRUE(ini.Carregar(padrao));
    // The list comparison fixes the order of the sections as well as their names.
    EXPECT_EQ(ini.Secoes(),
              (QStringList{"Rendimentos", "Pagamentos", "Caixa", "ComparativoConjuge",
                           "EvolPatr_Decl_Geral", "EvolPatr_Decl_Tipo", "EvolPatr_Rural_Geral",
                           "EvolPatr_Rural_Tipo", "EvolSldCaixa", "EvolAtvRuralBrasil",
                           "EvolAtvRuralExterior"}));
    // Eleven sections with one position and ten items each: 11 x 11 = 121.
    EXPECT_EQ(TotalChaves(padrao), 121);
    struct Valor
    {
        const char* secao;
        const char* chave;
        const char* valor;
    };
    const Valor valores[] = {
        {"Rendimentos", "Posicao", "262"},
        {"Rendimentos", "Item01", "0"},
        {"Rendimentos", "Item10", "1"},
        {"Pagamentos", "Posicao", "190"},
        {"Caixa", "Posicao", "210"},
        {"Caixa", "Item05", "1"},
        {"Caixa", "Item06", "0"},
        {"ComparativoConjuge", "Posicao", "100"},
        {"EvolPatr_Decl_Geral", "Posicao", "148"},
        {"EvolPatr_Decl_Tipo", "Posicao", "109"},
        {"EvolPatr_Decl_Tipo", "Item10", "0"},
        {"EvolPatr_Rural_Geral", "Posicao", "102"},
        {"EvolPatr_Rural_Tipo", "Posicao", "100"},
        {"EvolSldCaixa", "Posicao", "378"},
        {"EvolAtvRuralBrasil", "Posicao", "288"},
        {"EvolAtvRuralExterior", "Posicao", "270"},
        {"EvolAtvRuralExterior", "Item01", "0"},
    };
    for (const Valor& v : valores)
        EXPECT_EQ(ini.Ler(QString::fromUtf8(v.secao), QString::fromUtf8(v.chave)),
                  QString::fromUtf8(v.valor))
            << v.secao << " " << v.chave;
    // The defaults file stops at Item10 even for the groups that hold 100 items in a taxpayer's
    // file.
    EXPECT_FALSE(ini.ExisteChave(QStringLiteral("EvolPatr_Decl_Tipo"), QStringLiteral("Item11")));

    EXPECT_EQ(d.PosRendimentos, 262);
    EXPECT_EQ(d.RendItem[0], 0);
    EXPECT_EQ(d.RendItem[1], 1);
    EXPECT_EQ(d.PosCaixa, 210);
    EXPECT_EQ(d.PosEvolPatr_Decl_Tipo, 109);
    // Indexes 10 to 99 stand for items 11 to 100, which the defaults file does not have, so they
    // must come back as 0.
    for (size_t i = 10; i < 100; ++i) {
        EXPECT_EQ(d.DT_Item[i], 0);
        EXPECT_EQ(d.RT_Item[i], 0);
    }
    // Loading for a taxpayer without a file must not leave a file under that CPF.
    EXPECT_EQ(QDir(PastaConfigGraficos(pasta)).entryList(QDir::Files),
              QStringList{QStringLiteral("ConfigGraficos_Padrao.ini")});
}

TEST_F(ConfigGraficosTest, GravarEReler)
{
    d.PosRendimentos = 11;
    d.PosCaixa = 33;
    d.PosEvolAtvRuralExterior = 77;
    // The two arrays get opposite patterns, so swapped groups or an index off by one would break
    // the comparison: at index 99 DT_Item is 1 and RT_Item is 0.
    for (size_t i = 0; i < 100; ++i) {
        d.DT_Item[i] = static_cast<int>(i % 2);
        d.RT_Item[i] = static_cast<int>((i + 1) % 2);
    }
    d.CxItem[9] = 1;
    d.ARE_Item[0] = 1;
    const TRDadosPosGraficos gravado = d;
    // No load has run in this test, so the folder that a first load would make is created by hand.
    ASSERT_TRUE(QDir().mkpath(PastaConfigGraficos(pasta)));
    ASSERT_TRUE(SetConfigGraficosContrib(pasta, CPF_TESTE, d).Ok());
    const QString arquivo = ArquivoConfigGraficosContrib(pasta, CPF_TESTE);
    // The 121 keys of the defaults file plus items 11 to 100 of the two groups with 100 items: 121
    // + 2 x 90 = 301.
    EXPECT_EQ(TotalChaves(arquivo), 301);
    TArquivoIni ini;
    ASSERT_TRUE(ini.Carregar(arquivo));
    EXPECT_EQ(ini.Secoes().size(), 11);
    // Item100 is index 99, and 99 % 2 = 1. Its number has three digits, while the lower ones are
    // padded to two.
    EXPECT_EQ(ini.Ler(QStringLiteral("EvolPatr_Decl_Tipo"), QStringLiteral("Item100")),
              QStringLiteral("1"));

    // A fresh record, so the values set above can only reach it through the file.
    TRDadosPosGraficos lido;
    ASSERT_TRUE(GetConfigGraficos(pasta, QStringLiteral("C"), CPF_TESTE, lido).Ok());
    EXPECT_TRUE(lido == gravado);

    // A store of one screen's groups keeps the others as the file holds them.
    ASSERT_TRUE(AlterarConfigGraficosContrib(pasta, CPF_TESTE, [](TRDadosPosGraficos& x) {
                    x.PosCaixa = 44;
                }).Ok());
    ASSERT_TRUE(GetConfigGraficos(pasta, QStringLiteral("C"), CPF_TESTE, lido).Ok());
    // The whole record is compared, so any group that the partial store reset or dropped would
    // show, not just the changed position.
    TRDadosPosGraficos esperado = gravado;
    esperado.PosCaixa = 44;
    EXPECT_TRUE(lido == esperado);
}

TEST_F(ConfigGraficosTest, ValoresAusentesOuInvalidosTomamOPadraoDoRegistro)
{
    // A file with bad values, missing keys and missing sections. What it lacks comes from the
    // record's own defaults and not from the defaults file, whose numbers differ: Caixa gives 300
    // here and 210 there.
    raiz.CriarArquivo(QStringLiteral("2025/ConfigGraficos/ConfigGraficos_") + CPF_TESTE
                          + QStringLiteral(".ini"),
                      "[Rendimentos]\r\nPosicao=abc\r\nItem01=2\r\nItem02=1\r\n"
                      "[Pagamentos]\r\nPosicao= 150 \r\n");
    ASSERT_TRUE(GetConfigGraficos(pasta, QStringLiteral("C"), CPF_TESTE, d).Ok());
    // "abc" is not a number, so the position falls back to 100, not to the 262 of the defaults
    // file.
    EXPECT_EQ(d.PosRendimentos, 100);
    // An item of 2 is not accepted and reads as 0, while the valid Item02 in the same section is
    // kept.
    EXPECT_EQ(d.RendItem[0], 0);
    EXPECT_EQ(d.RendItem[1], 1);
    // Blanks around a number do not make it invalid.
    EXPECT_EQ(d.PosPagamentos, 150);
    EXPECT_EQ(d.PosCaixa, 300);
    EXPECT_EQ(d.CxItem, (std::array<int, 10>{}));
    EXPECT_EQ(d.PosComparativoConjuge, 400);
    EXPECT_EQ(d.PosEvolSldCaixa, 100);
}

TEST_F(ConfigGraficosTest, OutrasLinhasSobrevivemEFalhaDeGravacaoNaoMexeNoArquivo)
{
    const QString arquivo = raiz.CriarArquivo(
        QStringLiteral("2025/ConfigGraficos/ConfigGraficos_") + CPF_TESTE + QStringLiteral(".ini"),
        "; anotação do escritório\r\n[Outra]\r\nchave=valor\r\n[Caixa]\r\nPosicao=5\r\n");
    d.PosCaixa = 42;
    ASSERT_TRUE(SetConfigGraficosContrib(pasta, CPF_TESTE, d).Ok());
    TArquivoIni ini;
    ASSERT_TRUE(ini.Carregar(arquivo));
    EXPECT_EQ(ini.Ler(QStringLiteral("Outra"), QStringLiteral("chave")), QStringLiteral("valor"));
    EXPECT_EQ(ini.Ler(QStringLiteral("Caixa"), QStringLiteral("Posicao")), QStringLiteral("42"));
    // The compared prefix stops before the accented letters, so the check does not depend on how
    // they are encoded.
    EXPECT_TRUE(Conteudo(arquivo).startsWith("; anota"));

    // A file-size limit makes the write fail (the tests may run with every permission).
    const QByteArray antes = Conteudo(arquivo);
    // A value different from the stored 42, so a write that got through would change the file.
    d.PosCaixa = 43;
    rlimit anterior{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &anterior), 0);
    // Going over the file-size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error that the store can report.
    auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit pequeno = anterior;
    // A full layout of 301 keys cannot fit in 256 bytes. Only the soft limit is lowered, so the
    // old one can be put back without special permission.
    pequeno.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &pequeno), 0);
    const ResultadoSimples r = SetConfigGraficosContrib(pasta, CPF_TESTE, d);
    // Limit and signal handler are restored before any check, so that a failed expectation cannot
    // leave later tests, or the test output itself, under the limit.
    setrlimit(RLIMIT_FSIZE, &anterior);
    std::signal(SIGXFSZ, sinal);
    EXPECT_FALSE(r.Ok());
    EXPECT_FALSE(r.Erro().isEmpty());
    // The earlier content must survive byte for byte: a failed store may not leave a truncated or
    // half-written file.
    EXPECT_EQ(Conteudo(arquivo), antes);
}

TEST_F(ConfigGraficosTest, CpfQueNaoTemOnzeDigitosNaoGravaNada)
{
    // A load is more lenient than a store: with an unusable CPF it still succeeds and gives the
    // defaults, as the 262 below shows.
    ASSERT_TRUE(GetConfigGraficos(pasta, QStringLiteral("C"), QStringLiteral("../1"), d).Ok());
    EXPECT_EQ(d.PosRendimentos, 262);
    // A path, an empty text, ten digits, twelve digits, and eleven characters of which three are
    // letters. The last one shows that checking the length alone is not enough.
    for (const char* cpf : {"../1", "", "5299822472", "529982247250", "abc45678901"}) {
        SCOPED_TRACE(cpf);
        EXPECT_FALSE(SetConfigGraficosContrib(pasta, QString::fromUtf8(cpf), d).Ok());
    }
    EXPECT_EQ(QDir(PastaConfigGraficos(pasta)).entryList(QDir::Files),
              QStringList{QStringLiteral("ConfigGraficos_Padrao.ini")});
    // The "../1" case must not drop a file one level above the layout folder either.
    EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("2025/1.ini"))));
}

TEST_F(ConfigGraficosTest, ArquivoPadraoRecebeOsItensCorrentesDasEvolucoes)
{
    // Even indexes are the odd item numbers: index 0 is Item01. That is why the check below
    // expects i % 2 for item i.
    for (size_t i = 0; i < 10; ++i)
        d.DT_Item[i] = i % 2 == 0 ? 1 : 0;
    d.SCX_Item[2] = 1;
    d.RendItem[0] = 1;   // the one-year charts keep their fixed defaults
    // The record is input as well as output here: its evolution items go into the defaults file
    // that this load creates.
    ASSERT_TRUE(GetConfigGraficos(pasta, QStringLiteral("1"), CPF_TESTE, d).Ok());
    TArquivoIni ini;
    ASSERT_TRUE(ini.Carregar(ArquivoConfigGraficosPadrao(pasta)));
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(ini.Ler(QStringLiteral("EvolPatr_Decl_Tipo"),
                          QStringLiteral("Item%1").arg(i, 2, 10, QLatin1Char('0'))),
                  QString::number(i % 2))
            << i;
    EXPECT_EQ(ini.Ler(QStringLiteral("EvolSldCaixa"), QStringLiteral("Item03")),
              QStringLiteral("1"));
    EXPECT_EQ(ini.Ler(QStringLiteral("Rendimentos"), QStringLiteral("Item01")),
              QStringLiteral("0"));
    // Made once: a later load leaves it as it is.
    const QByteArray antes = Conteudo(ArquivoConfigGraficosPadrao(pasta));
    // Clears the items, so a second writing of the defaults file would turn Item01 from 1 to 0 and
    // be noticed.
    d.DT_Item.fill(0);
    ASSERT_TRUE(GetConfigGraficos(pasta, QStringLiteral("C"), CPF_TESTE, d).Ok());
    EXPECT_EQ(Conteudo(ArquivoConfigGraficosPadrao(pasta)), antes);
}

}   // namespace
