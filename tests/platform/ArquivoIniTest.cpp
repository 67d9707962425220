// Tests of TArquivoIni: shared INI files come back byte for byte around the values we change.

#include <platform/ArquivoIni.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Returns raw bytes so that encoding and line breaks take part in the comparison. A file that
// cannot be opened gives the same empty array as an empty file.
QByteArray LerBytes(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file as another program leaves it: a key before any section, comments, blank lines, odd
// spacing and spelling, and an unknown section.
QString Exemplo(const QString& fim, bool quebraFinal)
{
    // arg() replaces every "%1" at once, so one call sets all the line breaks. The last line has
    // no marker, which leaves its ending to quebraFinal.
    QString t = QStringLiteral("Solta=1%1"
                               "; arquivo de configuração%1"
                               "[Config]%1"
                               "Ambiente = DEV%1"
                               "UltimaAtualizacao=01/02/2025%1"
                               "%1"
                               "; diretórios do programa da Receita%1"
                               "[DiretoriosIRPF]%1"
                               "IRPF2025=C:/Arquivos de Programas RFB/IRPF2025%1"
                               "[OutroPrograma]%1"
                               "  Chave  =  valor com espaços  %1"
                               "Linha sem igual")
                    .arg(fim);
    if (quebraFinal)
        t += fim;
    return t;
}

// One way of ending lines; the tests loop over these so that each rule holds for both line breaks,
// with and without one at the end of the file.
struct Variante
{
    const char* nome;
    const char* fim;
    bool quebraFinal;
};

constexpr Variante VARIANTES[] = {
    {"CRLF", "\r\n", true},
    {"LF", "\n", true},
    {"CRLF sem quebra final", "\r\n", false},
    {"LF sem quebra final", "\n", false},
};

}   // namespace

// Loading and asking for the text must be a pure round trip, including the line without "=" and
// the spaces around keys and values.
TEST(ArquivoIni, TextoVoltaIgualQuandoNadaMuda)
{
    for (const Variante& v : VARIANTES) {
        SCOPED_TRACE(v.nome);
        const QString original = Exemplo(QString::fromLatin1(v.fim), v.quebraFinal);
        TArquivoIni ini;
        ini.CarregarTexto(original);
        EXPECT_EQ(ini.Texto(), original);
    }
}

// Expected text is built by replacing only the changed value in the sample, so any other
// difference, such as a respelled key, makes the test fail.
TEST(ArquivoIni, ChaveAlteradaMudaSoOValor)
{
    for (const Variante& v : VARIANTES) {
        SCOPED_TRACE(v.nome);
        const QString fim = QString::fromLatin1(v.fim);
        TArquivoIni ini;
        ini.CarregarTexto(Exemplo(fim, v.quebraFinal));
        // Section and key are given in another letter case on purpose: they must find "[Config]"
        // and "Ambiente" and keep that spelling, not add a second line.
        ini.Gravar(QStringLiteral("config"), QStringLiteral("AMBIENTE"), QStringLiteral("QA"));
        ini.Gravar(QStringLiteral("OUTROPROGRAMA"), QStringLiteral("chave"), QStringLiteral("x"));
        QString esperado = Exemplo(fim, v.quebraFinal);
        esperado.replace(QStringLiteral("Ambiente = DEV"), QStringLiteral("Ambiente = QA"));
        // Spaces before the key and around "=" stay, but those after the old value go with it,
        // since they belonged to what was replaced.
        esperado.replace(QStringLiteral("  Chave  =  valor com espaços  "),
                         QStringLiteral("  Chave  =  x"));
        EXPECT_EQ(ini.Texto(), esperado);
    }
}

TEST(ArquivoIni, ChaveNovaVemDepoisDaUltimaDaSecaoESecaoNovaNoFim)
{
    for (const Variante& v : VARIANTES) {
        SCOPED_TRACE(v.nome);
        const QString fim = QString::fromLatin1(v.fim);
        TArquivoIni ini;
        ini.CarregarTexto(Exemplo(fim, v.quebraFinal));
        ini.Gravar(QStringLiteral("Config"), QStringLiteral("Lote"), QStringLiteral("C:/Lote"));
        ini.Gravar(QStringLiteral("Nova"), QStringLiteral("A"), QStringLiteral("1"));
        ini.Gravar(QString(), QStringLiteral("OutraSolta"), QStringLiteral("2"));

        // Starts from the sample with a final break even when the variant has none: the new
        // section follows the old last line, which then needs one.
        QString esperado = Exemplo(fim, true);
        // An empty section name means the keys before the first header. The new key goes right
        // after "Solta=1", ahead of the comment that follows it.
        esperado.replace(QStringLiteral("Solta=1") + fim,
                         QStringLiteral("Solta=1") + fim + QStringLiteral("OutraSolta=2") + fim);
        // The key joins the last key of its section, not the end of the section's text, so the
        // blank line and the comment above "[DiretoriosIRPF]" stay next to that header.
        esperado.replace(QStringLiteral("UltimaAtualizacao=01/02/2025") + fim,
                         QStringLiteral("UltimaAtualizacao=01/02/2025") + fim
                             + QStringLiteral("Lote=C:/Lote") + fim);
        esperado += QStringLiteral("[Nova]") + fim + QStringLiteral("A=1");
        // A file without a final break still ends without one, now after "A=1".
        if (v.quebraFinal)
            esperado += fim;
        EXPECT_EQ(ini.Texto(), esperado);
    }
}

TEST(ArquivoIni, NomesComparamSemDiferenciarMaiusculas)
{
    TArquivoIni ini;
    ini.CarregarTexto(Exemplo(QStringLiteral("\r\n"), true));
    EXPECT_EQ(ini.Ler(QStringLiteral("CONFIG"), QStringLiteral("ambiente")), u"DEV");
    EXPECT_EQ(ini.Ler(QStringLiteral("diretoriosirpf"), QStringLiteral("irpf2025")),
              u"C:/Arquivos de Programas RFB/IRPF2025");
    // Ler drops the spaces around a plain value: "  valor com espaços  " in the file is read
    // without the outer ones, and the inner ones stay.
    EXPECT_EQ(ini.Ler(QStringLiteral("outroprograma"), QStringLiteral("CHAVE")),
              u"valor com espaços");
    EXPECT_EQ(ini.Ler(QString(), QStringLiteral("solta")), u"1");
    // The third argument is what Ler returns when the key is missing.
    EXPECT_EQ(ini.Ler(QStringLiteral("Config"), QStringLiteral("Falta"), QStringLiteral("p")),
              u"p");
    EXPECT_TRUE(ini.ExisteSecao(QStringLiteral("diretoriosIRPF")));
    EXPECT_FALSE(ini.ExisteSecao(QStringLiteral("Falta")));
    EXPECT_TRUE(ini.ExisteChave(QStringLiteral("config"), QStringLiteral("ULTIMAATUALIZACAO")));
    // Names come back as spelled in the file and in its order; the keys before the first header do
    // not add an empty name to the list.
    EXPECT_EQ(ini.Secoes(),
              (QStringList{QStringLiteral("Config"), QStringLiteral("DiretoriosIRPF"),
                           QStringLiteral("OutroPrograma")}));
    // Blank lines and comments inside the section are not listed as keys.
    EXPECT_EQ(ini.Chaves(QStringLiteral("CONFIG")),
              (QStringList{QStringLiteral("Ambiente"), QStringLiteral("UltimaAtualizacao")}));
}

TEST(ArquivoIni, ApagarChaveESecaoPreservaORestante)
{
    const QString fim = QStringLiteral("\r\n");
    TArquivoIni ini;
    ini.CarregarTexto(Exemplo(fim, false));
    ini.ApagarChave(QStringLiteral("config"), QStringLiteral("ambiente"));
    ini.ApagarSecao(QStringLiteral("outroprograma"));
    QString esperado = Exemplo(fim, false);
    // The whole line goes, break included; otherwise a blank line would remain in its place.
    esperado.remove(QStringLiteral("Ambiente = DEV") + fim);
    // "[OutroPrograma]" is the last section, so removing it cuts everything from its header on,
    // including the line without "=".
    esperado = esperado.left(esperado.indexOf(QStringLiteral("[OutroPrograma]")));
    esperado.chop(fim.size());   // the file had no final line break and still has none
    EXPECT_EQ(ini.Texto(), esperado);
}

TEST(ArquivoIni, ValoresComEspacosOuAspasVoltamIguais)
{
    // Outer spaces are dropped from plain values on reading, so the first two must be written in a
    // form that preserves them; values that already have quotes must not lose them in turn.
    const QString casos[] = {QStringLiteral("  recuado"),       QStringLiteral("final  "),
                             QStringLiteral("\"entre aspas\""), QStringLiteral("'x'"),
                             QStringLiteral("a=b;c"),           QString()};
    TArquivoIni ini;
    // The same ini is used throughout, so each value also replaces the previous one, whatever form
    // that one was written in.
    for (const QString& valor : casos) {
        SCOPED_TRACE(valor.toStdString());
        ini.Gravar(QStringLiteral("S"), QStringLiteral("K"), valor);
        // A second object is loaded from the text, so the value comes from what would be on disk
        // and not from the memory of the first.
        TArquivoIni relido;
        relido.CarregarTexto(ini.Texto());
        EXPECT_EQ(relido.Ler(QStringLiteral("S"), QStringLiteral("K")), valor);
    }
}

TEST(ArquivoIni, ArquivoWindows1252ContinuaWindows1252)
{
    TRaizTemporaria raiz;
    // The literal is split after \xF5 because a hex escape takes every hex digit that follows, and
    // the "e" of "es" would become part of it.
    const QByteArray original("[Config]\r\nPasta=C:/Declara\xE7\xF5"
                              "es\r\n; coment\xE1rio\r\n");
    const QString arquivo = raiz.CriarArquivo(QStringLiteral("FiscorCFG.ini"), original);

    TArquivoIni ini;
    ASSERT_TRUE(ini.Carregar(arquivo));
    EXPECT_EQ(ini.Ler(QStringLiteral("config"), QStringLiteral("pasta")), u"C:/Declarações");
    ini.Gravar(QStringLiteral("Config"), QStringLiteral("Usuário"), QStringLiteral("João"));
    // Salvar is given no encoding: it has to use the one found by Carregar, here for accents in
    // both the new key and its value.
    const ResultadoSimples gravacao = ini.Salvar(arquivo);
    ASSERT_TRUE(gravacao) << gravacao.Erro().toStdString();
    // The added line takes the file's own encoding and line break and goes before the closing
    // comment, after the last key of the section.
    EXPECT_EQ(LerBytes(arquivo), QByteArray("[Config]\r\nPasta=C:/Declara\xE7\xF5"
                                            "es\r\nUsu\xE1rio=Jo\xE3o\r\n"
                                            "; coment\xE1rio\r\n"));
}

TEST(ArquivoIni, ArquivoUtf8ContinuaUtf8)
{
    TRaizTemporaria raiz;
    const QByteArray original("\xEF\xBB\xBF[Config]\nPasta=C:/Declara\xC3\xA7\xC3\xB5"
                              "es\n");
    const QString arquivo = raiz.CriarArquivo(QStringLiteral("utf8.ini"), original);
    TArquivoIni ini;
    ASSERT_TRUE(ini.Carregar(arquivo));
    // Finding "[Config]" here also shows that the byte order mark ahead of it is not taken as part
    // of the header.
    EXPECT_EQ(ini.Ler(QStringLiteral("Config"), QStringLiteral("Pasta")), u"C:/Declarações");
    ini.Gravar(QStringLiteral("Config"), QStringLiteral("Nome"), QStringLiteral("ç"));
    ASSERT_TRUE(ini.Salvar(arquivo));
    // The original bytes, mark included, must come first unchanged; "ç" takes two bytes in UTF-8
    // and the new line ends in LF like the others.
    EXPECT_EQ(LerBytes(arquivo), original + QByteArray("Nome=\xC3\xA7\n"));
}

TEST(ArquivoIni, ArquivoNovoEArquivoSoAsciiGravamWindows1252)
{
    TRaizTemporaria raiz;
    const QString novo = raiz.Em(QStringLiteral("novo.ini"));
    const QString ascii =
        raiz.CriarArquivo(QStringLiteral("ascii.ini"), QByteArray("[A]\r\nx=1\r\n"));
    // One file is missing and the other has only ASCII, so neither gives a sign of its encoding
    // and both must fall back on the same one.
    for (const QString& arquivo : {novo, ascii}) {
        SCOPED_TRACE(arquivo.toStdString());
        TArquivoIni ini;
        ASSERT_TRUE(ini.Carregar(arquivo));
        // "€" is byte 0x80 in Windows-1252 and has no place in Latin-1, so it tells these two
        // encodings apart, which "ç" alone would not.
        ini.Gravar(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("ç€"));
        ASSERT_TRUE(ini.Salvar(arquivo));
        // Only the end is compared because the beginnings differ: the new file gains the section,
        // while the other already has it and the key x.
        EXPECT_TRUE(LerBytes(arquivo).endsWith(QByteArray("y=\xE7\x80\r\n")));
    }
}

TEST(ArquivoIni, ArquivoAusenteEhVazioEIlegivelDaErro)
{
    TRaizTemporaria raiz;
    TArquivoIni ini;
    // A missing file counts as success with no content, which lets a caller load, change and save
    // without first testing whether the file exists.
    EXPECT_TRUE(ini.Carregar(raiz.Em(QStringLiteral("nao-existe.ini"))));
    EXPECT_TRUE(ini.Secoes().isEmpty());
    EXPECT_EQ(ini.Texto(), QString());

    // A folder exists but cannot be read as a file, which separates "unreadable" from "absent"
    // without depending on permissions.
    const QString pasta = raiz.CriarPasta(QStringLiteral("pasta.ini"));
    const ResultadoSimples lido = ini.Carregar(pasta);
    EXPECT_FALSE(lido);
    EXPECT_TRUE(lido.Erro().contains(QStringLiteral("Não foi possível ler")));
}
