// The other-DARF store: the new file, ids never reused, duplicates, failures that leave the
// file as it was, the grid's model and the exact total.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <darf/TDarfOutro.h>
#include <darf/TDarfOutros.h>
#include <darf/TModeloDarfsOutros.h>
#include <data/legado/TDocumentoXmlLegado.h>

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Gives the raw bytes, unlike the store's own Ler(id), which loads a record. The marker returned
// when the file cannot be opened keeps a missing file from comparing equal to an empty one.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// GoogleTest builds a new fixture for each test, so each one starts with its own temporary root.
// The folder is created here, but not the file: a test either writes one or leaves it to the
// TDarfOutros constructor.
class TDarfOutrosTest : public ::testing::Test
{
protected:
    QString Arquivo() const { return FRaiz.Em(QStringLiteral("2025/Dados/DarfsDiversos.xml")); }
    void SetUp() override { FRaiz.CriarPasta(QStringLiteral("2025/Dados")); }

    // Fine, interest and printed mark are left as LimparInformacoes sets them, and the first test
    // of ids shows them in the file as 0,00, 0,00 and empty. The note contains characters that XML
    // must escape.
    void Preencher(TDarfOutros& s, const QString& cpf, const QString& receita)
    {
        s.LimparInformacoes();
        s.Atual().FCpf = cpf;
        s.Atual().FPeriodo = QStringLiteral("31/01/2025");
        s.Atual().FReceita = receita;
        s.Atual().FReferencia = QStringLiteral("123");
        s.Atual().FVencimento = QStringLiteral("28/02/2025");
        s.Atual().FPrincipal = QStringLiteral("100,00");
        s.Atual().FTotal = QStringLiteral("100,00");
        s.Atual().FObservacao = QStringLiteral("Observação & <nota>");
    }

    TRaizTemporaria FRaiz;
};

TEST_F(TDarfOutrosTest, ArquivoNovo)
{
    TDarfOutros s(Arquivo());
    TDocumentoXmlLegado esperado;
    // Built with the same document class as the store uses, so the comparison covers the
    // declaration, the layout and the line ends as well as the counter.
    esperado.NovaRaiz("Fiscor").append_child("Darfs").append_attribute("totalDarfs") = "0";
    EXPECT_EQ(Ler(Arquivo()), esperado.Serializar());
    EXPECT_TRUE(Ler(Arquivo()).contains(TDocumentoXmlLegado::NAMESPACE));
    EXPECT_EQ(s.TotalDarfs(), 0);
}

TEST_F(TDarfOutrosTest, IdsNuncaReusados)
{
    TDarfOutros s(Arquivo());
    for (const char* esperado : {"1", "2", "3"}) {
        Preencher(s, QStringLiteral("11144477735"), QStringLiteral("0190"));
        const auto id = s.Incluir();
        ASSERT_TRUE(id.Ok()) << id.Erro().toStdString();
        EXPECT_EQ(id.Valor(), QString::fromLatin1(esperado));
        // A successful Incluir clears the current record, which is why Preencher is called again
        // before the next one.
        EXPECT_TRUE(s.Atual().FId.isEmpty());
    }
    // Removes the highest id on purpose: a store that took the largest id present plus one would
    // give 3 again.
    EXPECT_TRUE(s.Excluir(3));
    Preencher(s, QStringLiteral("11144477735"), QStringLiteral("0190"));
    const auto quarto = s.Incluir();
    ASSERT_TRUE(quarto.Ok());
    EXPECT_EQ(quarto.Valor(), QStringLiteral("4"));
    // The method counts the records present, 3, while the attribute totalDarfs holds the last id
    // given out, 4. The two part as soon as something is deleted.
    EXPECT_EQ(s.TotalDarfs(), 3);
    const QByteArray bytes = Ler(Arquivo());
    EXPECT_TRUE(bytes.contains("totalDarfs=\"4\""));
    QStringList ids;
    for (const TDarfOutro& d : s.DoContribuinte(QStringLiteral("11144477735")))
        ids << d.FId;
    EXPECT_EQ(ids, (QStringList{"1", "2", "4"}));
    // The attributes in the file's order.
    EXPECT_TRUE(bytes.contains("<Darf id=\"1\" cpf=\"11144477735\" periodo=\"31/01/2025\" "
                               "receita=\"0190\" referencia=\"123\" vencimento=\"28/02/2025\" "
                               "principal=\"100,00\" multa=\"0,00\" juros=\"0,00\" "
                               "total=\"100,00\" impresso=\"\" observacao=\"Observação &amp; "
                               "&lt;nota&gt;\"/>"))
        << bytes.toStdString();

    // Deleting an id that does not exist counts as success and leaves the file byte for byte as it
    // was.
    EXPECT_TRUE(s.Excluir(9));
    EXPECT_EQ(Ler(Arquivo()), bytes);
}

TEST_F(TDarfOutrosTest, LerAlterarEDuplicados)
{
    // Holds one CPF with punctuation, an id used twice and a record without an id, each treated in
    // its own way below.
    FRaiz.CriarArquivo(QStringLiteral("2025/Dados/DarfsDiversos.xml"),
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                       "<Fiscor>\r\n  <Darfs totalDarfs=\"3\">\r\n"
                       "    <Darf id=\"1\" cpf=\"111.444.777-35\" receita=\"A\"/>\r\n"
                       "    <Darf id=\"2\" cpf=\"11144477735\" receita=\"B\"/>\r\n"
                       "    <Darf id=\"2\" cpf=\"11144477735\" receita=\"C\"/>\r\n"
                       "    <Darf cpf=\"11144477735\" receita=\"sem id\"/>\r\n"
                       "  </Darfs>\r\n</Fiscor>\r\n");
    TDarfOutros s(Arquivo());
    ASSERT_TRUE(s.Ler(2));
    // With a repeated id the last record wins, C and not B.
    EXPECT_EQ(s.Atual().FReceita, QStringLiteral("C"));
    EXPECT_EQ(s.Atual().FPeriodo, QString());   // a missing attribute reads empty
    ASSERT_TRUE(s.Ler(1));
    // Reading strips the punctuation from the CPF that the file holds as 111.444.777-35.
    EXPECT_EQ(s.Atual().FCpf, QStringLiteral("11144477735"));

    // A failed read does not keep the earlier record: the fields go back to their cleared values,
    // with 0,00 for the amounts.
    EXPECT_FALSE(s.Ler(7));
    EXPECT_TRUE(s.Atual().FId.isEmpty());
    EXPECT_EQ(s.Atual().FPrincipal, QStringLiteral("0,00"));

    // Read again because the failed call above cleared the record, and Alterar writes what the
    // current record holds.
    ASSERT_TRUE(s.Ler(2));
    s.Atual().FReceita = QStringLiteral("D");
    s.Atual().FImpresso = QStringLiteral("Sim");
    ASSERT_TRUE(s.Alterar(2).Ok());
    QStringList receitas;
    for (const TDarfOutro& d : s.DoContribuinte(QStringLiteral("11144477735")))
        receitas << d.FId + u':' + d.FReceita + u':' + d.FImpresso;
    // Alterar rewrites both records with id 2. Record 1 is absent because DoContribuinte compares
    // the CPF as written in the file, where it has punctuation.
    EXPECT_EQ(receitas, (QStringList{"2:D:Sim", "2:D:Sim", ":sem id:"}));

    ASSERT_TRUE(s.Excluir(2));
    receitas.clear();
    for (const TDarfOutro& d : s.DoContribuinte(QStringLiteral("11144477735")))
        receitas << d.FReceita;
    // Excluir removes just one of the two duplicates, unlike Alterar. Record 1, the remaining 2
    // and the one without an id make the total of 3.
    EXPECT_EQ(receitas, (QStringList{"D", "sem id"}));
    EXPECT_EQ(s.TotalDarfs(), 3);
}

TEST_F(TDarfOutrosTest, ContadorInvalidoOuVazio)
{
    const QByteArray invalido = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                "<Fiscor>\r\n  <Darfs totalDarfs=\"x\"/>\r\n</Fiscor>\r\n";
    FRaiz.CriarArquivo(QStringLiteral("2025/Dados/DarfsDiversos.xml"), invalido);
    TDarfOutros s(Arquivo());
    const auto r = s.Incluir();
    ASSERT_FALSE(r.Ok());
    // The message quotes the value found, so the user can see what is wrong in the file.
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("\"x\""))) << r.Erro().toStdString();
    EXPECT_EQ(Ler(Arquivo()), invalido);

    // The file is replaced underneath the same object, and the next call sees the new content: the
    // store reads the file again and does not rely on what it read before.
    FRaiz.CriarArquivo(QStringLiteral("2025/Dados/DarfsDiversos.xml"),
                       "<Fiscor><Darfs totalDarfs=\"\"/></Fiscor>");
    const auto primeiro = s.Incluir();
    ASSERT_TRUE(primeiro.Ok());
    // An empty counter is taken as zero, so the first id is 1; text that is not a number, as
    // above, is an error.
    EXPECT_EQ(primeiro.Valor(), QStringLiteral("1"));

    FRaiz.CriarArquivo(QStringLiteral("2025/Dados/DarfsDiversos.xml"), "<Fiscor/>");
    // Without the Darfs element nothing is added, and the element is not created either.
    EXPECT_FALSE(s.Incluir().Ok());
    EXPECT_EQ(Ler(Arquivo()), QByteArray("<Fiscor/>"));
}

TEST_F(TDarfOutrosTest, ArquivoIlegivelFalhaTudoSemMexer)
{
    // Cut off in the middle of a tag, so it cannot be parsed. The constructor must not take it for
    // a missing file and write a new one over it.
    const QByteArray torto = "<Fiscor><Darfs totalDarfs=\"1\"><Darf id=\"1\"";
    FRaiz.CriarArquivo(QStringLiteral("2025/Dados/DarfsDiversos.xml"), torto);
    TDarfOutros s(Arquivo());
    Preencher(s, QStringLiteral("11144477735"), QStringLiteral("0190"));
    EXPECT_FALSE(s.Incluir().Ok());
    EXPECT_FALSE(s.Ler(1));
    EXPECT_FALSE(s.Alterar(1).Ok());
    EXPECT_FALSE(s.Excluir(1));
    // The count and the list have no way to report an error, so they answer as if the store were
    // empty; a zero here does not prove that there are no records.
    EXPECT_EQ(s.TotalDarfs(), 0);
    EXPECT_TRUE(s.DoContribuinte(QStringLiteral("11144477735")).isEmpty());
    EXPECT_EQ(Ler(Arquivo()), torto);
}

TEST_F(TDarfOutrosTest, ArquivoSomenteLeituraNaoEAlterado)
{
    TDarfOutros s(Arquivo());
    Preencher(s, QStringLiteral("11144477735"), QStringLiteral("0190"));
    ASSERT_TRUE(s.Incluir().Ok());
    const QByteArray antes = Ler(Arquivo());
    ASSERT_TRUE(QFile::setPermissions(Arquivo(), QFileDevice::ReadOwner));
    // The results are kept and the permissions restored before anything is asserted, because a
    // failed ASSERT leaves the test at once and would leave the file read-only. Id 1 exists, so
    // the refusals to alter and delete come from the file and not from a missing record.
    const auto incluido = s.Incluir();
    const ResultadoSimples alterado = s.Alterar(1);
    const bool excluido = s.Excluir(1);
    QFile::setPermissions(Arquivo(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_FALSE(incluido.Ok());
    EXPECT_TRUE(incluido.Erro().contains(QStringLiteral("somente leitura")))
        << incluido.Erro().toStdString();
    EXPECT_FALSE(alterado.Ok());
    EXPECT_FALSE(excluido);
    EXPECT_EQ(Ler(Arquivo()), antes);
}

TEST_F(TDarfOutrosTest, ModeloDaGrade)
{
    // The default namespace differs from the store's own and the records are still found. Record 2
    // has its CPF with punctuation, so the grid leaves it out.
    FRaiz.CriarArquivo(QStringLiteral("2025/Dados/DarfsDiversos.xml"),
                       "<Fiscor xmlns=\"http://exemplo\"><Darfs totalDarfs=\"3\">"
                       "<Darf id=\"1\" cpf=\"11144477735\" receita=\"0190\" periodo=\"P1\" "
                       "referencia=\"R1\" vencimento=\"V1\" principal=\"10,00\" multa=\"1,00\" "
                       "juros=\"2,00\" total=\"13,00\"/>"
                       "<Darf id=\"2\" cpf=\"111.444.777-35\" receita=\"0211\"/>"
                       "<Darf id=\"3\" cpf=\"11144477735\" receita=\"5555\"/>"
                       "</Darfs></Fiscor>");
    TDarfOutros s(Arquivo());
    TModeloDarfsOutros m;
    EXPECT_EQ(m.Carregar(s, QStringLiteral("11144477735")), 2);
    ASSERT_EQ(m.rowCount(), 2);
    ASSERT_EQ(m.columnCount(), 8);
    const QStringList titulos = {"",           "Receita",         "Apuração",    "Referência",
                                 "Vencimento", "Valor Principal", "Valor Total", "ID"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(m.headerData(c, Qt::Horizontal).toString(), titulos[c]);
    // The width of 0 keeps the id out of sight while the model still holds it.
    EXPECT_EQ(TModeloDarfsOutros::Largura(TModeloDarfsOutros::Id), 0);
    EXPECT_EQ(TModeloDarfsOutros::Largura(TModeloDarfsOutros::Marca), 17);
    // Starts at column 1, hence the c - 1. Fine and interest have no column: 10,00 is followed by
    // the total, 13,00.
    const QStringList linha = {"0190", "P1", "R1", "V1", "10,00", "13,00", "1"};
    for (int c = 1; c < 8; ++c)
        EXPECT_EQ(m.data(m.index(0, c)).toString(), linha[c - 1]);
    EXPECT_EQ(m.data(m.index(1, TModeloDarfsOutros::Receita)).toString(), "5555");
    EXPECT_EQ(m.data(m.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(m.setData(m.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    // The second row gives 3, the record's id and not its position.
    EXPECT_EQ(m.IdsMarcados(), QList<int>{3});

    // Loading a CPF without records empties the model and does not keep the earlier rows.
    EXPECT_EQ(m.Carregar(s, QStringLiteral("22233344405")), 0);
    EXPECT_EQ(m.rowCount(), 0);
    // The record that the grid left out can still be read by its id, and its CPF then comes
    // without punctuation.
    ASSERT_TRUE(s.Ler(2));
    EXPECT_EQ(s.Atual().FCpf, QStringLiteral("11144477735"));
}

TEST(TDarfOutroTest, SomaTotalExata)
{
    TDarfOutro d;
    d.FPrincipal = QStringLiteral("100,00");
    d.FMulta = QStringLiteral("2,00");
    d.FJuros = QStringLiteral("1,50");
    EXPECT_EQ(d.SomaTotal().Valor(), QStringLiteral("103,50"));
    d.FPrincipal = QStringLiteral("9.999.999.999,99");
    d.FMulta = QString();
    d.FJuros = QStringLiteral("0,01");
    EXPECT_EQ(d.SomaTotal().Valor(), QStringLiteral("10.000.000.000,00"));
    // Text that is not an amount makes the sum fail; it is not taken as zero.
    d.FJuros = QStringLiteral("1,2,3");
    EXPECT_FALSE(d.SomaTotal().Ok());
}

}   // namespace
