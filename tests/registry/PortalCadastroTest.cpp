// What the registry sends to the portal and the integration service, and the ids it stores.

#include "BaseRegistro.h"

#include <registry/PortalCadastro.h>
#include <registry/TContribuinte.h>

class PortalCadastroTest : public BaseRegistro
{
protected:
    void SetUp() override
    {
        BaseRegistro::SetUp();
        // The notice setting as the yearly database's upgrade adds it.
        Executar(EConexao::cn, QStringLiteral("ALTER TABLE Parametro ADD COLUMN "
                                              "ExibirMsgInfoPortal BOOLEAN DEFAULT TRUE"));
    }
};

TEST(PortalCadastroFormatos, CorpoDoPortalNaOrdemComTextosEscapados)
{
    TContribuinte c(TExercicio(2025));
    c.FCpf = QStringLiteral("52998224725");
    c.FNome = QStringLiteral("Jo\"ão");
    c.FEmail = QStringLiteral("j@x.com");
    c.FLoginPortal = QStringLiteral("j@x.com");
    c.FObservacao = QStringLiteral("linha\\1");
    EXPECT_EQ(
        JsonPortalContribuinte(c),
        QStringLiteral("{\"Cpf\":\"52998224725\",\"Nome\":\"Jo\\\"ão\",\"Email\":\"j@x.com\","
                       "\"login\":\"j@x.com\",\"DataNascimento\":\"\","
                       "\"Observacao\":\"linha\\\\1\"}"));
    c.FDataNascimento = QStringLiteral("05/03/1980");
    EXPECT_TRUE(
        JsonPortalContribuinte(c).contains(QStringLiteral("\"DataNascimento\":\"1980/03/05\"")));
}

TEST(PortalCadastroFormatos, CelularEDataComoOServicoRecebe)
{
    const struct
    {
        const char* guardado;
        const char* ddd;
        const char* numero;
    } casos[] = {
        {"11 987654321", "11", "987654321"},
        {"(11) 987654321", "11", "987654321"},
        {"1198765432", "", ""},
        {"", "", ""},
    };
    for (const auto& caso : casos) {
        const TCelularIntegracao c = CelularIntegracao(QString::fromUtf8(caso.guardado));
        EXPECT_EQ(c.Ddd, QString::fromUtf8(caso.ddd)) << caso.guardado;
        EXPECT_EQ(c.Numero, QString::fromUtf8(caso.numero)) << caso.guardado;
    }
    EXPECT_EQ(DataNascimentoIntegracao(QStringLiteral("05/03/1980")),
              QStringLiteral("05/03/1980"));
    EXPECT_EQ(DataNascimentoIntegracao(QString()), QStringLiteral("31/12/1899"));
}

TEST_F(PortalCadastroTest, SemIdPorNomeGravarIdEAvisoDoAno)
{
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, Celular, DataNascimento, "
                            "IdPortal) VALUES (?, ?, ?, ?, ?)"),
             {QStringLiteral("52998224725"), QStringLiteral("Zeca"),
              QStringLiteral("11 987654321"), QStringLiteral("1980-03-05 00:00:00"), QVariant()});
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, IdPortal) VALUES (?, ?, ?)"),
             {QStringLiteral("11144477735"), QStringLiteral("Ana"), 0});
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, IdPortal) VALUES (?, ?, ?)"),
             {QStringLiteral("39053344705"), QStringLiteral("Bia"), 9});
    const Resultado<QList<TContribuinteSemId>> sem = ContribuintesSemIdPortal(ex);
    ASSERT_TRUE(sem.Ok()) << sem.Erro().toStdString();
    ASSERT_EQ(sem.Valor().size(), 2);
    EXPECT_EQ(sem.Valor()[0].Nome, QStringLiteral("Ana"));
    EXPECT_EQ(sem.Valor()[1].DataNascimento, QStringLiteral("05/03/1980"));
    EXPECT_EQ(sem.Valor()[1].Celular, QStringLiteral("11 987654321"));

    // The CPF is a bound value: a quote in it changes no other row.
    EXPECT_TRUE(GravarIdPortal(ex, 42, QStringLiteral("52998224725")));
    EXPECT_TRUE(GravarIdPortal(ex, 7, QStringLiteral("x' OR '1'='1")));
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT group_concat(IdPortal) FROM (SELECT IdPortal FROM "
                                "Contribuinte ORDER BY Nome)")),
              QStringLiteral("0,9,42"));

    EXPECT_TRUE(ExibirMsgInfoPortal(ex));
    ASSERT_TRUE(GravarExibirMsgInfoPortal(ex, false).Ok());
    EXPECT_FALSE(ExibirMsgInfoPortal(ex));
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT ExibirMsgInfoPortal FROM Parametro")),
              QStringLiteral("0"));
}
