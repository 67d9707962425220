// Tests of the tax program's declaration index: listing, lookups, file location, bad input.

#include <declaration/arquivos/TIndiceDeclaracoes.h>

#include "ImpressaoQt.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// FISCOR_TEST_DATA has to expand to a string literal, because QStringLiteral joins it with
// "/indice/" at compile time. Fixture("vazio") then gives the data root followed by /indice/vazio.
QString Fixture(const char* relativo)
{
    return QStringLiteral(FISCOR_TEST_DATA "/indice/") + QString::fromUtf8(relativo);
}

QString Programa()
{
    return Fixture("IRPF2025");
}

// A function that returns a value cannot use the ASSERT macros, so a failed read is only recorded
// here and an empty index goes back. Callers go on with that empty index, and their own size or
// lookup checks fail too, after the message printed here.
TIndiceDeclaracoes IndiceFixture()
{
    auto r = TIndiceDeclaracoes::Ler(Programa());
    EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
    return r.ValorOu(TIndiceDeclaracoes());
}

}   // namespace

// The comparison is case-sensitive, so the returned path must carry the spelling found on disk,
// whatever spelling the lookup starts from.
TEST(IndiceDeclaracoes, AchaOIndiceEmQualquerCaixaDeLetras)
{
    // The fixture spells the folder "Dados" and the file "iddeclaracoes.xml".
    EXPECT_EQ(TIndiceDeclaracoes::CaminhoIndice(Programa()),
              Programa() + QStringLiteral("/aplicacao/Dados/iddeclaracoes.xml"));
    EXPECT_EQ(TIndiceDeclaracoes::PastaDados(Programa()),
              Programa() + QStringLiteral("/aplicacao/Dados"));
}

TEST(IndiceDeclaracoes, ListaCadaFilhoNaOrdemDoArquivo)
{
    const TIndiceDeclaracoes indice = IndiceFixture();
    // Stops the test before positions 0 and 6 are read from a shorter list. Eight entries are read
    // and six come back as taxpayers below, so two are dropped by the CPF check and not by the
    // reader.
    ASSERT_EQ(indice.Entradas().size(), 8u);
    EXPECT_EQ(indice.Entradas()[0].Nome, QStringLiteral("ANA SOUZA"));
    // The index says ISO-8859-1: the accent is read as such.
    EXPECT_EQ(indice.Entradas()[6].Nome, QStringLiteral("DÉBORA SEM ARQUIVO"));

    // Taxpayers: every entry whose CPF has 11 digits (the unpunctuated one too, the duplicate
    // too); the hostile ones are left out.
    const auto contribuintes = indice.Contribuintes();
    // Digits are compared instead of the stored text, so punctuated and unpunctuated entries look
    // alike here. Order counts: 11144477735 stands first and third, which shows that the list
    // neither sorts nor merges duplicates.
    QStringList cpfs;
    for (const TEntradaIndice& e : contribuintes)
        cpfs << e.CpfDigitos();
    EXPECT_EQ(cpfs, (QStringList{QStringLiteral("11144477735"), QStringLiteral("52998224725"),
                                 QStringLiteral("11144477735"), QStringLiteral("12345678909"),
                                 QStringLiteral("39053344705"), QStringLiteral("98765432100")}));
}

TEST(IndiceDeclaracoes, Consultas)
{
    const TIndiceDeclaracoes indice = IndiceFixture();
    struct Caso
    {
        const char* nome;
        QString cpf;
        bool achado;
        QString nomeContribuinte;
        // Empty stands for three cases: no entry, an entry with an empty receipt, and an entry
        // whose receipt is malformed. A null and an empty QString compare equal, so {} and
        // QString() serve alike in the table.
        QString recibo;
        QString status;
        QString modelo;
        bool retificadora;
    };
    // The query may come with or without punctuation, but an entry stored without it is not
    // matched. That is why 12345678909 is expected missing here although Contribuintes() lists it.
    const Caso casos[] = {
        {"duplicado: vale o primeiro", QStringLiteral("11144477735"), true,
         QStringLiteral("ANA SOUZA"), QStringLiteral("0000000000"),
         QStringLiteral("Não transmitida"), QStringLiteral("Completa"), false},
        {"pontuado na consulta", QStringLiteral("529.982.247-25"), true,
         QStringLiteral("BRUNO LIMA"), QStringLiteral("1234567890"), QStringLiteral("Transmitida"),
         QStringLiteral("Simplificada"), true},
        {"sem pontuacao no indice nao e achado",
         QStringLiteral("12345678909"),
         false,
         {},
         {},
         {},
         {},
         false},
        {"recibo vazio", QStringLiteral("39053344705"), true, QStringLiteral("DÉBORA SEM ARQUIVO"),
         QString(), QStringLiteral("Não transmitida"), QStringLiteral("Completa"), false},
        {"recibo hostil nao e recibo", QStringLiteral("98765432100"), true,
         QStringLiteral("EDUARDO RECIBO HOSTIL"), QString(), QStringLiteral("Não transmitida"),
         QStringLiteral("Completa"), false},
        {"cpf ausente", QStringLiteral("11122233396"), false, {}, {}, {}, {}, false},
        {"cpf hostil", QStringLiteral("../x"), false, {}, {}, {}, {}, false},
        {"cpf com letras", QStringLiteral("123.ABC.789-09"), false, {}, {}, {}, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TEntradaIndice* e = indice.Procurar(c.cpf);
        ASSERT_EQ(e != nullptr, c.achado);
        // Checked before the null test on purpose: a CPF that is not found must still give an
        // empty receipt.
        EXPECT_EQ(indice.NumeroRecibo(c.cpf), c.recibo);
        if (!e)
            continue;
        EXPECT_EQ(e->Nome, c.nomeContribuinte);
        EXPECT_EQ(e->StatusTransmissao(), c.status);
        EXPECT_EQ(e->Modelo(), c.modelo);
        EXPECT_EQ(e->Retificadora(), c.retificadora);
    }
}

TEST(IndiceDeclaracoes, LocalizaOArquivoDaDeclaracao)
{
    const TIndiceDeclaracoes indice = IndiceFixture();
    const QString dados = Programa() + QStringLiteral("/aplicacao/Dados/");
    struct Caso
    {
        const char* nome;
        QString cpf;
        QString esperado;
    };
    // The folder is the CPF in digits and the file name joins the CPF and the receipt, with
    // 0000000000 while the declaration is not transmitted. For 39053344705 the index has an entry
    // but the file is absent, and the answer is an empty path, not the path where the file would
    // be.
    const Caso casos[] = {
        {"ainda nao transmitida", QStringLiteral("11144477735"),
         dados + QStringLiteral("11144477735/11144477735-0000000000.xml")},
        {"transmitida: nome com o recibo", QStringLiteral("52998224725"),
         dados + QStringLiteral("52998224725/52998224725-1234567890.xml")},
        {"pasta sem arquivo", QStringLiteral("39053344705"), QString()},
        {"cpf sem pasta", QStringLiteral("11122233396"), QString()},
        {"cpf hostil", QStringLiteral("../x"), QString()},
        {"cpf com letras", QStringLiteral("123.ABC.789-09"), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(indice.ArquivoDeclaracao(c.cpf), c.esperado);
    }
}

TEST(IndiceDeclaracoes, EntradaHostilNaoMontaCaminho)
{
    const TIndiceDeclaracoes indice = IndiceFixture();
    // A bait file lies where "../x" would lead from the data folder.
    ASSERT_TRUE(QFileInfo::exists(Programa() + QStringLiteral("/aplicacao/x-0000000000.xml")));
    for (const TEntradaIndice& e : indice.Entradas()) {
        SCOPED_TRACE(e.Nome.toStdString());
        if (e.Nome == QStringLiteral("HOSTIL") || e.Nome == QStringLiteral("COM LETRAS")) {
            EXPECT_EQ(e.CpfDigitos(), QString());
            // Joined by the usual folder and file pattern, "../x" would give
            // Dados/../x/../x-0000000000.xml, which reduces to aplicacao/x-0000000000.xml, the
            // bait. Since that file exists, an empty answer shows that the CPF was refused, not
            // that the file was missing.
            EXPECT_EQ(indice.ArquivoDeclaracao(e.Cpf), QString());
        }
    }
    EXPECT_EQ(TIndiceDeclaracoes::CpfValido(QStringLiteral("../x")), QString());
    // Ten digits here and twelve in the next check: the count must be exactly eleven. The slashed
    // form after them has eleven digits, so it is the separators that rule it out.
    EXPECT_EQ(TIndiceDeclaracoes::CpfValido(QStringLiteral("111.444.777-3")), QString());
    EXPECT_EQ(TIndiceDeclaracoes::CpfValido(QStringLiteral("111.444.777-355")), QString());
    EXPECT_EQ(TIndiceDeclaracoes::CpfValido(QStringLiteral("111/444/777-35")), QString());
    EXPECT_EQ(TIndiceDeclaracoes::ReciboValido(QStringLiteral("../../../x")), QString());
    // Nine digits, one short of the ten in an accepted receipt such as 1234567890.
    EXPECT_EQ(TIndiceDeclaracoes::ReciboValido(QStringLiteral("123456789")), QString());
    EXPECT_EQ(TIndiceDeclaracoes::CpfPontuado(QStringLiteral("11144477735")),
              QStringLiteral("111.444.777-35"));
}

TEST(IndiceDeclaracoes, TemDeclaracoes)
{
    struct Caso
    {
        const char* nome;
        QString pasta;
        bool esperado;
    };
    // The answer is a plain yes or no: a missing folder, a broken index and a valid index without
    // children all give false. Ler is the call that tells these apart.
    const Caso casos[] = {
        {"com entradas", Programa(), true},
        {"indice sem filhos", Fixture("vazio"), false},
        {"indice malformado", Fixture("malformado"), false},
        {"sem indice", Fixture("sem-indice"), false},
        {"pasta inexistente", Fixture("nao-existe"), false},
        {"pasta vazia", QString(), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TIndiceDeclaracoes::TemDeclaracoes(c.pasta), c.esperado);
    }
}

TEST(IndiceDeclaracoes, FalhasDizemOnde)
{
    const auto malformado = TIndiceDeclaracoes::Ler(Fixture("malformado"));
    ASSERT_FALSE(malformado.Ok());
    // The text is matched only up to the opening of the position, so the exact offset reported by
    // the parser is not fixed by this test.
    EXPECT_TRUE(malformado.Erro().contains(QStringLiteral("não é um XML válido (posição")))
        << malformado.Erro().toStdString();

    const auto ausente = TIndiceDeclaracoes::Ler(Fixture("sem-indice"));
    ASSERT_FALSE(ausente.Ok());
    EXPECT_TRUE(ausente.Erro().contains(QStringLiteral("não existe")))
        << ausente.Erro().toStdString();

    const auto vazio = TIndiceDeclaracoes::Ler(Fixture("vazio"));
    // An index without children is a successful read with empty lists, not an error.
    ASSERT_TRUE(vazio.Ok());
    EXPECT_TRUE(vazio.Valor().Entradas().empty());
    EXPECT_TRUE(vazio.Valor().Contribuintes().empty());
}
