// The stored unification and separation simulations of the yearly database: the list of a
// kind, the deletion of a unification and of a separation with its dependants.

#include "../registry/BaseRegistro.h"

#include <data/AtualizacaoBanco.h>

#include <simulation/TRegistrosSimulacao.h>
#include <simulation/telas/TServicosSimulacaoTelas.h>
#include <simulation/unificacao/TSimulacao.h>

namespace {

const QString ANA = QStringLiteral("52998224725");
const QString BRUNO = QStringLiteral("11144477735");

class TRegistrosSimulacaoTest : public BaseRegistro
{
protected:
    // The exercise of the base's yearly database.
    TExercicio exercicio{2025, &tdm};

    void SetUp() override
    {
        // The base fixture must come first, since the two structure updates work on the databases
        // it sets up. A failed assertion here keeps the test body from running on an incomplete
        // structure.
        BaseRegistro::SetUp();
        ASSERT_TRUE(AtualizaEstrutura(tdm).Ok());
        ASSERT_TRUE(AtualizaEstrutura2(tdm).Ok());
    }

    // Date and time are stored as Julian day numbers, which begin at noon: 2461110.5 is midnight
    // of 11/03/2026, and the fraction .1 is 2 h 24 min after noon, or 14:24.
    void Registro(int codigo, const QString& tipo, int dependentes, bool oficial = false)
    {
        Inserir(EConexao::cn, QStringLiteral("Unificacao"),
                {{QStringLiteral("UnificacaoId"), codigo},
                 {QStringLiteral("CpfA"), ANA},
                 {QStringLiteral("NomeA"), QStringLiteral("Ana")},
                 {QStringLiteral("CpfB"), BRUNO},
                 {QStringLiteral("NomeB"), QStringLiteral("Bruno")},
                 {QStringLiteral("Data"), 2461110.5},
                 {QStringLiteral("Hora"), 2451545.1},
                 {QStringLiteral("Tipo"), tipo},
                 {QStringLiteral("QtdeDependente"), dependentes},
                 {QStringLiteral("unificada"), oficial ? 1 : 0}});
        // The index becomes the last digit of the CPF, so each dependant of a record has a number
        // of its own for up to ten of them.
        for (int i = 0; i < dependentes; ++i)
            Inserir(EConexao::cn, QStringLiteral("SeparacaoDependente"),
                    {{QStringLiteral("UnificacaoId"), codigo},
                     {QStringLiteral("CPF"), QStringLiteral("3905334470%1").arg(i)},
                     {QStringLiteral("Nome"), QStringLiteral("Filho %1").arg(i)}});
    }

    TRegistrosSimulacao registros;
};

TEST_F(TRegistrosSimulacaoTest, ListaCadaTipoPorCodigo)
{
    // The codes are inserted out of order (5, 2, 3), so the list must sort by code and not rely on
    // the insertion order.
    Registro(5, QStringLiteral("U"), 0, true);
    Registro(2, QStringLiteral("S"), 1);
    Registro(3, QStringLiteral("S"), 2);
    const auto u = registros.Listar(exercicio, u'U');
    ASSERT_TRUE(u.Ok()) << u.Erro().toStdString();
    ASSERT_EQ(u.Valor().size(), 1);
    const TSimulacaoGravada& r = u.Valor().at(0);
    // Joined into one list, the texts are compared at once and a failure prints them all.
    EXPECT_EQ(QStringList({QString::number(r.Codigo), r.Principal, r.Segundo, r.Data, r.Hora}),
              QStringList({QStringLiteral("5"), ANA + QStringLiteral(" - Ana"),
                           BRUNO + QStringLiteral(" - Bruno"), QStringLiteral("11/03/2026"),
                           QStringLiteral("14:24:00")}));
    EXPECT_TRUE(r.Oficial);
    const auto s = registros.Listar(exercicio, u'S');
    ASSERT_EQ(s.Valor().size(), 2);
    EXPECT_EQ(s.Valor().at(0).Codigo, 2);
    // For a separation the second person is the dependant when there is one; with two or more the
    // column shows a fixed word instead of a name.
    EXPECT_EQ(s.Valor().at(0).Segundo, QStringLiteral("39053344700 - Filho 0"));
    EXPECT_EQ(s.Valor().at(1).Segundo, QStringLiteral("Varios"));
    EXPECT_FALSE(s.Valor().at(1).Oficial);
}

TEST_F(TRegistrosSimulacaoTest, ExclusoesApagamORegistroEDevolvemOModeloCompleto)
{
    // The id is kept because the model is read back by id at the end of the test.
    const qint64 ana = Semear(ANA, QStringLiteral("Ana"));
    // The model starts at 0 so that the 1 expected at the end can only come from the deletions.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET ModeloDeclaracao = 0 WHERE Cpf = ?"), {ANA});
    Registro(1, QStringLiteral("U"), 0);
    Registro(2, QStringLiteral("S"), 2);
    Registro(3, QStringLiteral("S"), 0);

    ASSERT_TRUE(registros.ExcluirUnificacao(exercicio, 1).Ok());
    EXPECT_EQ(
        Contar(EConexao::cn, QStringLiteral("Unificacao"), QStringLiteral("UnificacaoId = 1")), 0);

    // A separation that does not exist is an empty value, not an error, so both the result and its
    // value are checked.
    const auto lida = registros.LerSeparacao(exercicio, 2);
    ASSERT_TRUE(lida.Ok() && lida.Valor());
    EXPECT_EQ(lida.Valor()->CpfA, ANA);
    EXPECT_EQ(lida.Valor()->QtdeDependente, 2);
    EXPECT_FALSE(registros.LerSeparacao(exercicio, 1).Valor());

    // The dependants' rows must go together with the record, or they would be left pointing to a
    // code that no longer exists.
    ASSERT_TRUE(registros.DeletarSeparacao(exercicio, 2).Ok());
    EXPECT_EQ(Contar(EConexao::cn, QStringLiteral("SeparacaoDependente"),
                     QStringLiteral("UnificacaoId = 2")),
              0);
    EXPECT_EQ(
        Contar(EConexao::cn, QStringLiteral("Unificacao"), QStringLiteral("UnificacaoId = 2")), 0);
    EXPECT_EQ(
        Um(EConexao::fdcFiscorCfg,
           QStringLiteral("SELECT ModeloDeclaracao FROM Contribuinte WHERE ContribuinteId = ?"),
           {ana}),
        QStringLiteral("1"));

    // A separation without dependants is not deleted.
    EXPECT_FALSE(registros.DeletarSeparacao(exercicio, 3).Ok());
    // The refusal must also leave the record in the table.
    EXPECT_EQ(
        Contar(EConexao::cn, QStringLiteral("Unificacao"), QStringLiteral("UnificacaoId = 3")), 1);
}

TEST_F(TRegistrosSimulacaoTest, RegistroQueNaoAtualizaOModeloAindaExcluiASeparacao)
{
    Semear(ANA, QStringLiteral("Ana"));
    // The trigger makes every update of the registry's taxpayer table fail, while the separation
    // itself is stored through the yearly database's connection. The deletion must go through even
    // when the model cannot be written back.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON Contribuinte BEGIN "
                            "SELECT RAISE(ABORT, 'recusado'); END"));
    Registro(4, QStringLiteral("S"), 1);
    // The deletion is reached here through the separation object, which needs only the code of its
    // record.
    TSeparacao s(exercicio);
    s.FUnificacaoId = 4;
    EXPECT_TRUE(s.DeletarSeparacao());
    EXPECT_EQ(
        Contar(EConexao::cn, QStringLiteral("Unificacao"), QStringLiteral("UnificacaoId = 4")), 0);
    EXPECT_EQ(Contar(EConexao::cn, QStringLiteral("SeparacaoDependente"),
                     QStringLiteral("UnificacaoId = 4")),
              0);
}

// The undo of an officialized separation, as the analysis screen marks it through the program's
// services: no longer officialized, without officialization date and time, Desfeita untouched.
TEST_F(TRegistrosSimulacaoTest, DesfazerSeparacaoMarcaORegistro)
{
    // Stored as officialized, and given a date and time next, so that the undo has all three
    // fields to clear.
    Registro(6, QStringLiteral("S"), 1, true);
    Executar(EConexao::cn, QStringLiteral("UPDATE Unificacao SET DataUnificacao = '2025-03-05', "
                                          "HoraUnificacao = '10:00:00' WHERE UnificacaoId = 6"));
    // The service asks for the exercise through a callable, so it gets the fixture's current one
    // at the time of the call.
    TServicosSimulacaoTelas marcador([this] { return exercicio; });
    ASSERT_TRUE(marcador.AtualizarDesfazer(6).Ok());
    // One query reads the five columns as a single text. COALESCE is needed because in SQL joining
    // a NULL makes the whole text NULL.
    EXPECT_EQ(Um(EConexao::cn,
                 QStringLiteral("SELECT Unificada || '|' || COALESCE(DataUnificacao, 'NULL') || "
                                "'|' || COALESCE(HoraUnificacao, 'NULL') || '|' || Desfeita || "
                                "'|' || COALESCE(DataDesfeita, 'NULL') FROM Unificacao "
                                "WHERE UnificacaoId = 6")),
              QStringLiteral("0|NULL|NULL|0|NULL"));
    const auto lido = marcador.Ler(6);
    ASSERT_TRUE(lido);
    // The flag stored as 0 is read back as the letter "N".
    EXPECT_EQ(lido->Unificada, QStringLiteral("N"));
    // Marking a code that has no record is a failure, not a silent success.
    EXPECT_FALSE(marcador.AtualizarDesfazer(99).Ok());
}

}   // namespace
