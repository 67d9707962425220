// The negative-balance flag of an analysed year: its mark and the store it goes to, the
// registry for the current exercise and the old taxpayer store of that exercise for an older one.

#include "BaseAnalise.h"

#include <analysis/TSaldoNegativoAnalise.h>
#include <common/Valor.h>
#include <data/legado/TContribuinteXML.h>

#include <QFileInfo>

namespace {

class TSaldoNegativoAnaliseTest : public BaseAnalise
{
protected:
    QString Registro(const char* coluna)
    {
        return Um(QStringLiteral("SELECT %1 FROM Contribuinte WHERE Cpf = ?")
                      .arg(QString::fromLatin1(coluna)),
                  {CPF_A});
    }
    // The flag stored for the CPF in the old store of an exercise ("<sem registro>" when none).
    QString Legado(const QString& arquivo, const QString& cpf = CPF_A)
    {
        TContribuinteXML x(arquivo, ex.Exercicio());
        return x.PesquisarCpf(cpf).isEmpty() ? QStringLiteral("<sem registro>")
                                             : x.SaldoNegativo();
    }

    const Valor negativo = Valor::DeCentavos(-4);
    const Valor positivo = Valor::DeCentavos(1);
};

TEST(TSaldoNegativoAnaliseRegra, MarcaEArmazemPorExercicio)
{
    EXPECT_EQ(TSaldoNegativoAnalise::Marca(Valor::DeCentavos(-4)), QStringLiteral("S"));
    EXPECT_EQ(TSaldoNegativoAnalise::Marca(Valor()), QStringLiteral("N"));
    EXPECT_EQ(TSaldoNegativoAnalise::Marca(Valor::DeCentavos(1)), QStringLiteral("N"));

    const QList<std::tuple<const char*, const char*, EArmazemContribuinte>> casos = {
        {"2025", "2025", EArmazemContribuinte::Cadastro},
        {"2024", "2025", EArmazemContribuinte::Legado},
        {"2016", "2025", EArmazemContribuinte::Legado},
        {"2024", "2024", EArmazemContribuinte::Cadastro}};
    for (const auto& [exercicio, atual, armazem] : casos) {
        SCOPED_TRACE(std::string(exercicio) + " com exercício atual " + atual);
        EXPECT_EQ(TSaldoNegativoAnalise::Armazem(QString::fromLatin1(exercicio),
                                                 QString::fromLatin1(atual)),
                  armazem);
    }
}

TEST_F(TSaldoNegativoAnaliseTest, ExercicioAtualGravaNoCadastroSemDesfazerOResto)
{
    Cadastrar(CPF_A);
    // Written elsewhere after the screen read the record: survives.
    Executar(QStringLiteral("UPDATE Contribuinte SET GerouEP = 1 WHERE Cpf = ?"), {CPF_A});
    auto r = TSaldoNegativoAnalise::Gravar(CPF_A, QStringLiteral("2025"), negativo, ex);
    ASSERT_TRUE(r) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor(), EArmazemContribuinte::Cadastro);
    EXPECT_EQ(Registro("SaldoNegativo").toDouble(), 1.0);
    EXPECT_EQ(Registro("GerouEP").toInt(), 1);

    r = TSaldoNegativoAnalise::Gravar(CPF_A, QStringLiteral("2025"), positivo, ex);
    ASSERT_TRUE(r);
    EXPECT_EQ(Registro("SaldoNegativo").toDouble(), 0.0);

    // A CPF without a record, or none at all: nothing is written.
    for (const QString& cpf : {CPF_SEM_CADASTRO, QString()}) {
        r = TSaldoNegativoAnalise::Gravar(cpf, QStringLiteral("2025"), negativo, ex);
        ASSERT_TRUE(r);
        EXPECT_EQ(r.Valor(), EArmazemContribuinte::Nenhum);
    }
    EXPECT_EQ(Registro("SaldoNegativo").toDouble(), 0.0);
}

TEST_F(TSaldoNegativoAnaliseTest, ExercicioAnteriorGravaNoArmazemAntigoSoQuandoEleExiste)
{
    Cadastrar(CPF_A);
    const QString arquivo =
        raiz.CriarPasta(QStringLiteral("2020/Dados")) + QStringLiteral("/Contribuinte.xml");
    {
        TContribuinteXML x(arquivo, ex.Exercicio());
        x.DefinirCpf(CPF_A);
        x.DefinirNome(QStringLiteral("Fulano"));
        x.DefinirSaldoNegativo(QStringLiteral("N"));
        ASSERT_TRUE(x.AdicionarContribuinte());
    }
    const QString cadastro = Registro("SaldoNegativo");
    auto r = TSaldoNegativoAnalise::Gravar(CPF_A, QStringLiteral("2020"), negativo, ex);
    ASSERT_TRUE(r) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor(), EArmazemContribuinte::Legado);
    EXPECT_EQ(Legado(arquivo), QStringLiteral("S"));
    EXPECT_EQ(Registro("SaldoNegativo"), cadastro);   // the registry is not the year's store

    // The CPF not in the old store; an exercise whose store file does not exist.
    r = TSaldoNegativoAnalise::Gravar(CPF_SEM_CADASTRO, QStringLiteral("2020"), negativo, ex);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.Valor(), EArmazemContribuinte::Nenhum);
    EXPECT_EQ(Legado(arquivo, CPF_SEM_CADASTRO), QStringLiteral("<sem registro>"));
    r = TSaldoNegativoAnalise::Gravar(CPF_A, QStringLiteral("2019"), negativo, ex);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.Valor(), EArmazemContribuinte::Nenhum);
    EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("2019/Dados/Contribuinte.xml"))));
    EXPECT_EQ(Registro("SaldoNegativo"), cadastro);
}

}   // namespace
