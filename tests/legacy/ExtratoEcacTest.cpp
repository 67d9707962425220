// The e-CAC statement rows, the download names and the DEC headers.

#include <legacy/TCabecalhoDec.h>
#include <legacy/TExtratoEcac.h>

#include <TServicosTeste.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks how statement rows are read from e-CAC pages, how addresses and download names are built,
// and how DEC files are picked by their first line. The page tests build their HTML around
// Prefixo, the address that marks a download link, and the settings test then shows that the
// configured host yields the same prefix. The DEC tests write small files with EscreverDec and
// list the folder for one CPF.
const QString HOST = QStringLiteral("https://ecac.teste");
// Built on first use: the path is another file's static, set only when that file is initialised.
QString Prefixo()
{
    return HOST + TExtratoEcac::CAMINHO_DOWNLOAD;
}

// A line whose exercise is not after "=" but at character 132 of the trimmed line.
QString LinhaPosicao132(const QString& ano)
{
    // The padding stops at 131 characters, so the year begins at character 132. The four leading
    // spaces added afterwards are outside that count and make the reader trim first. The text
    // before the padding must be shorter than 131, or the year would move.
    QString linha = QStringLiteral("<td><a href=\"") + Prefixo() + QStringLiteral("&x=1");
    while (linha.size() < 131)
        linha += u'.';
    return QStringLiteral("    ") + linha + ano + QStringLiteral("\">baixar</a></td>");
}

}   // namespace

TEST(ExtratoEcac, AnosDepoisDoIgualOuNaPosicao132)
{
    const QString html =
        QStringLiteral("<html><body>\r\n<p>Declarações do Imposto de Renda</p>\r\n")
        + QStringLiteral("<a href=\"") + Prefixo() + QStringLiteral("=2018\">2018</a>\r\n")
        + LinhaPosicao132("2017") + QStringLiteral("\n</body></html>");
    const auto r = TExtratoEcac::LerDeclaracoes(html, Prefixo());
    ASSERT_TRUE(r) << r.Erro().toStdString();
    ASSERT_EQ(r.Valor().size(), 2);
    EXPECT_EQ(r.Valor()[0].Exercicio, QStringLiteral("2018"));
    // The base year is the exercise less one: 2018 gives 2017, and 2017 gives 2016 in the second
    // row.
    EXPECT_EQ(r.Valor()[0].AnoBase, QStringLiteral("2017"));
    EXPECT_EQ(r.Valor()[0].Link, Prefixo() + QStringLiteral("=2018"));
    EXPECT_EQ(r.Valor()[1].Exercicio, QStringLiteral("2017"));
    EXPECT_EQ(r.Valor()[1].AnoBase, QStringLiteral("2016"));
    // In the page this address has a dot before the year, so an ending of =2017 shows that the
    // link is rebuilt from the prefix and the year, not copied.
    EXPECT_TRUE(r.Valor()[1].Link.endsWith(QStringLiteral("=2017")));

    // A page without download links is a valid empty list, not an error.
    const auto nenhuma = TExtratoEcac::LerDeclaracoes(QStringLiteral("<p>nada</p>"), Prefixo());
    ASSERT_TRUE(nenhuma);
    EXPECT_TRUE(nenhuma.Valor().isEmpty());

    const QString ilegivel = QStringLiteral("<a href=\"") + Prefixo()
                             + QStringLiteral("=20X8\">\n") + LinhaPosicao132("20X8");
    // A download link whose year cannot be read, here 20X8, fails the whole reading instead of
    // being skipped.
    EXPECT_FALSE(TExtratoEcac::LerDeclaracoes(ilegivel, Prefixo()));
}

TEST(ExtratoEcac, EnderecosDasConfiguracoes)
{
    TServicosTeste servicos;
    // Addresses made only of spaces count as not configured.
    for (const char* nome : {"ECAC", "ECACServicos"})
        ConfiguracoesMaquina().Gravar(TExtratoEcac::CHAVE_ENDERECOS, QString::fromLatin1(nome),
                                      QStringLiteral("  "));
    EXPECT_EQ(TExtratoEcac::EnderecoLogin().Erro(), TExtratoEcac::SEM_ENDERECO);
    // The slash at the end must not be doubled when the path is joined to it.
    ConfiguracoesMaquina().Gravar(TExtratoEcac::CHAVE_ENDERECOS, QStringLiteral("ECAC"),
                                  HOST + u'/');
    ConfiguracoesMaquina().Gravar(TExtratoEcac::CHAVE_ENDERECOS, QStringLiteral("ECACServicos"),
                                  QStringLiteral("https://servicos.teste"));
    EXPECT_EQ(TExtratoEcac::EnderecoLogin().Valor(),
              HOST + QStringLiteral("/eCAC/publico/login.aspx"));
    EXPECT_EQ(TExtratoEcac::EnderecoExtrato().Valor(),
              QStringLiteral("https://servicos.teste/Servicos/ATRJO/IRPF_EXTRATO/index.asp"));
    EXPECT_EQ(TExtratoEcac::PrefixoDownload().Valor(), Prefixo());
}

TEST(ExtratoEcac, NomesDosArquivosBaixados)
{
    // Folder parts are dropped for both kinds of slash, a space becomes an underscore, and the
    // extension is accepted and kept in either case. A name without that extension, or with
    // nothing but dots before it, gives way to CPF-year.DEC.
    const struct
    {
        const char* sugerido;
        const char* esperado;
    } casos[] = {
        {"../../a b.DEC", "a_b.DEC"},
        {"..\\x\\11144477735-IRPF-2018.dec", "11144477735-IRPF-2018.dec"},
        {"decweb.asp", "11144477735-2018.DEC"},
        {"", "11144477735-2018.DEC"},
        {"..DEC", "11144477735-2018.DEC"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TExtratoEcac::NomeArquivo(QString::fromUtf8(c.sugerido),
                                            QStringLiteral("11144477735"), QStringLiteral("2018")),
                  QString::fromUtf8(c.esperado))
            << c.sugerido;
    EXPECT_EQ(TExtratoEcac::PastaDownloads(QStringLiteral("/d"), QStringLiteral("11144477735")),
              QStringLiteral("/d/Downloads/eCAC/11144477735/"));
}

namespace {

// Builds the header by position: 8 characters of tag and spaces, 4 of exercise, 4 of a second year
// and 5 of filler, so the CPF starts at offset 21. A change of any width moves the CPF away from
// where the reader looks.
void EscreverDec(const QString& caminho, const QString& exercicio, const QString& cpf)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QString linha = QStringLiteral("IRPF    ") + exercicio + QStringLiteral("2018ABCDE")
                          + cpf + QStringLiteral("NOME DO CONTRIBUINTE\r\n");
    f.write(linha.toLatin1());
    f.write("corpo da declaração que nunca é lido\r\n");
}

}   // namespace

TEST(CabecalhoDec, ListaSoOsDoCpf)
{
    const auto c = TCabecalhoDec::DeLinha(QStringLiteral("IRPF    20182018ABCDE11144477735X"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Exercicio, QStringLiteral("2018"));
    EXPECT_EQ(c->Cpf, QStringLiteral("11144477735"));
    EXPECT_FALSE(TCabecalhoDec::DeLinha(QStringLiteral("XXXX    20182018ABCDE11144477735")));

    QTemporaryDir pasta;
    const QDir d(pasta.path());
    EscreverDec(d.filePath("b.DEC"), "2018", "11144477735");
    EscreverDec(d.filePath("a.dec"), "2017", "11144477735");
    EscreverDec(d.filePath("outro.DEC"), "2018", "52998224725");
    // The CPF matches, but the exercise is no number, so this file must stay out of the list.
    EscreverDec(d.filePath("ilegivel.DEC"), "20X8", "11144477735");
    {
        QFile f(d.filePath("lixo.DEC"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\r\n");
    }
    bool algum = false;
    const QList<TArquivoDec> lista =
        ListarArquivosDec(pasta.path(), QStringLiteral("11144477735"), &algum);
    EXPECT_TRUE(algum);
    ASSERT_EQ(lista.size(), 2);
    // b.DEC was written first, so the order of the list is not that of creation; the extension
    // matches in either case.
    EXPECT_EQ(lista[0].Nome, QStringLiteral("a.dec"));
    EXPECT_EQ(lista[0].Exercicio, QStringLiteral("2017"));
    EXPECT_EQ(lista[1].Nome, QStringLiteral("b.DEC"));

    QTemporaryDir vazia;
    // algum is still true from the call before, so the false below shows that the function resets
    // it.
    EXPECT_TRUE(ListarArquivosDec(vazia.path(), QStringLiteral("11144477735"), &algum).isEmpty());
    EXPECT_FALSE(algum);
}
