// The statements kept compiled per connection: reused while the connection lives, compiled
// again once it was closed, a nested use of the same text served apart, errors carried.

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <data/AtualizacaoBanco.h>
#include <data/TConsultaPreparada.h>
#include <data/Tdm.h>

#include <QSqlQuery>
#include <QSqlResult>

#include <gtest/gtest.h>

namespace {

// Shared by the tests because reuse goes by connection and text; a statement with another text
// would not show it.
const QString SQL = QStringLiteral("SELECT Nome FROM Contribuinte WHERE Cpf = ?");

class TConsultaPreparadaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        raiz.CriarPasta(QStringLiteral("Fiscor"));
        // The tables must exist before Banco() is used to insert the two people whom the tests
        // look up.
        ASSERT_TRUE(CriarBancoAdm(tdm, Tdm::CaminhoBancoAdm()).Ok());
        QSqlQuery q(Banco());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome) VALUES "
                                          "('11144477735', 'Ana'), ('52998224725', 'Bia')")));
    }
    void TearDown() override { tdm.FecharTodas(); }
    QSqlDatabase Banco() { return tdm.Abrir(EConexao::fdcFiscorCfg).Valor(); }
    // The name read by the statement, and the compiled statement that served it.
    QString Nome(const QString& cpf, const void** instrucao = nullptr)
    {
        // Lives only for this call, so the statement is free again when the next call asks for the
        // same text.
        TConsultaPreparada c(Banco(), SQL);
        const ResultadoSimples r = c.Executar({cpf});
        EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
        // Taken while the object is alive. Afterwards the address serves only for comparison and
        // must not be followed.
        if (instrucao)
            *instrucao = Instrucao(c);
        // The marker text tells a missing row from a person with an empty name.
        return c.Consulta().next() ? c.Consulta().value(0).toString() : QStringLiteral("<nada>");
    }
    static const void* Instrucao(TConsultaPreparada& c)
    {
        // Qt hands out the driver's statement pointer wrapped in a QVariant. constData() gives the
        // address of that stored pointer, hence the cast to a pointer to a pointer and the extra
        // dereference.
        const QVariant h = c.Consulta().result()->handle();
        return *static_cast<void* const*>(h.constData());
    }

    TRaizTemporaria raiz;
    Tdm tdm{EsperasSemPausa()};
};

TEST_F(TConsultaPreparadaTest, MesmaInstrucaoEnquantoAConexaoVive)
{
    const void* primeira = nullptr;
    const void* segunda = nullptr;
    EXPECT_EQ(Nome(QStringLiteral("11144477735"), &primeira), QStringLiteral("Ana"));
    EXPECT_EQ(Nome(QStringLiteral("52998224725"), &segunda), QStringLiteral("Bia"));
    // Without this, two null pointers would pass as the same statement.
    EXPECT_NE(primeira, nullptr);
    EXPECT_EQ(primeira, segunda);
    // A reused statement must not return the row of the previous CPF.
    EXPECT_EQ(Nome(QStringLiteral("00000000191")), QStringLiteral("<nada>"));
}

TEST_F(TConsultaPreparadaTest, ConexaoFechadaEAbertaDeNovoCompilaOutraVez)
{
    EXPECT_EQ(Nome(QStringLiteral("11144477735")), QStringLiteral("Ana"));
    // The kept statement belongs to the closed connection, so the next read has to compile anew.
    // Addresses are not compared here, as a new statement may get the old one's.
    tdm.Fechar(EConexao::fdcFiscorCfg);
    EXPECT_EQ(Nome(QStringLiteral("52998224725")), QStringLiteral("Bia"));
    // A later change is read by the kept statement.
    QSqlQuery q(Banco());
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Contribuinte SET Nome = 'Beatriz' "
                                      "WHERE Cpf = '52998224725'")));
    EXPECT_EQ(Nome(QStringLiteral("52998224725")), QStringLiteral("Beatriz"));
}

TEST_F(TConsultaPreparadaTest, UsoAninhadoDoMesmoTextoTemInstrucaoPropria)
{
    // Stays alive and unread while Nome runs the same text, so sharing its statement would bind
    // the second CPF over the first and the outer read would no longer give Ana.
    TConsultaPreparada externa(Banco(), SQL);
    ASSERT_TRUE(externa.Executar({QStringLiteral("11144477735")}).Ok());
    const void* interna = nullptr;
    EXPECT_EQ(Nome(QStringLiteral("52998224725"), &interna), QStringLiteral("Bia"));
    EXPECT_NE(interna, Instrucao(externa));
    ASSERT_TRUE(externa.Consulta().next());
    EXPECT_EQ(externa.Consulta().value(0).toString(), QStringLiteral("Ana"));
}

TEST_F(TConsultaPreparadaTest, ErroDoBancoComAMensagemDoModulo)
{
    TConsultaPreparada c(Banco(), QStringLiteral("SELECT x FROM TabelaQueNaoExiste WHERE y = ?"));
    // SQLite reports the unknown table when it compiles the text, and Executar must pass that on
    // as an error naming the table.
    const ResultadoSimples r = c.Executar({1});
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("TabelaQueNaoExiste"))) << r.Erro().toStdString();
    // The text compiles once the table exists.
    QSqlQuery q(Banco());
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE TabelaQueNaoExiste (x, y)")));
    // The same text as the failed one, so this also shows that a failed compilation is not
    // remembered.
    TConsultaPreparada d(Banco(), QStringLiteral("SELECT x FROM TabelaQueNaoExiste WHERE y = ?"));
    EXPECT_TRUE(d.Executar({1}).Ok());
}

}   // namespace
