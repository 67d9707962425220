// The dashboard summaries: one row per CPF and year, asset rows once, the cash balance's sign,
// a year's row from that year's declaration, an asset group that is not a number.

#include "BaseCarga.h"

#include <declaration/TDeclaracao.h>
#include <declaration/patrimonio/TBens.h>

#include <registry/TResumosDashboard.h>

namespace {

// Gives fixed answers whatever the arguments, so the expected summary values can be written as
// constants. The only thing it records is the year asked for in the fee query.
class TServicosFalsos final : public IServicosResumo
{
public:
    std::optional<TAnaliseResumo>
    AnalisarCaixa(const TDeclaracao&, const QString&, bool,
                  const std::shared_ptr<const TRetratoDadosIrpf>&) override
    {
        // The first amount is negative on purpose: it must come out as the situation Negativo, and
        // with its minus sign both in the stored column and in the displayed text.
        return TAnaliseResumo{Valor::Fixo("-1500.25"), Valor::Fixo("4016200")};
    }
    std::optional<THonorarioResumo> Honorario(const QString&, const QString& anoBase) override
    {
        // Kept so that a test can check which year is passed: writing exercise 2025 must ask for
        // base year 2024, the year before.
        anoPedido = anoBase;
        return THonorarioResumo{QStringLiteral("10/01/2025"), Valor::Fixo("350"),
                                QStringLiteral("10/02/2025"), QString()};
    }
    void RecalcularAnalise(const QString&, const TDeclaracao&) override {}
    QString anoPedido;
};

}   // namespace

class ResumosDashboard : public BaseCarga
{
protected:
    // The base fixture is set up first, then the fake is installed over it. The fixture keeps its
    // own pointer to the fake to read anoPedido after the call.
    void SetUp() override
    {
        BaseCarga::SetUp();
        falsos = std::make_shared<TServicosFalsos>();
        servicos.Instalar<IServicosResumo>(falsos);
    }
    // A column name cannot be bound as an SQL parameter, so it is spliced into the text, which
    // also lets a caller pass an expression such as COALESCE. The CPF and the year are bound.
    QString Resumo(const QString& coluna, const QString& ano)
    {
        return Um(EConexao::fdcFiscorCfg,
                  QStringLiteral("SELECT %1 FROM ResumoDeclaracao WHERE CPF = ? AND Ano = ?")
                      .arg(coluna),
                  {cpfA, ano});
    }
    // Works out the expected number of asset rows from the declaration file itself, so the tests
    // hold no fixed count. Assets with a blank group are left out, because the summary stores no
    // row for them.
    int BensComGrupo(const QString& arquivo)
    {
        TDeclaracao d;
        EXPECT_EQ(d.CarregarXml(arquivo), 0);
        int n = 0;
        for (int i = 0; i < d.Bens().Count(); ++i)
            n += d.Bens().Items(i).FGrupo.trimmed().isEmpty() ? 0 : 1;
        return n;
    }
    std::shared_ptr<TServicosFalsos> falsos;
};

TEST_F(ResumosDashboard, ReescreverDuasVezesDeixaUmaLinhaEBensUmaVez)
{
    const QString arquivo = Declaracao(programa, cpfA);
    // The second pass finds rows already present and must replace them. If it only added, the
    // counts below would give two summary rows and twice the assets.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(
            TResumosDashboard::GravarTotializadorIRPF(ex, cpfA, 1, QStringLiteral("2025")).Ok());
        TVariosRetornos r;
        TResumosDashboard::DadosContribuinte(ex, cpfA, false, r);
        // The balance is shown padded on the left to 15 characters: six spaces and the nine of
        // -1.500,25. The refund below has no padding.
        EXPECT_EQ(r.SaldoCaixa, QStringLiteral("      -1.500,25"));
        EXPECT_EQ(r.Situacao, QStringLiteral("Negativo"));
        EXPECT_EQ(r.ImpostoRestituir, QStringLiteral("1.432,32"));
        EXPECT_EQ(r.CPFAusente, QStringLiteral("0"));
        EXPECT_EQ(r.HonValor.trimmed(), QStringLiteral("350,00"));
    }
    EXPECT_EQ(falsos->anoPedido, QStringLiteral("2024"));
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("ResumoDeclaracao"),
                     QStringLiteral("CPF = ?"), {cpfA}),
              1);
    const int bens = BensComGrupo(arquivo);
    // Without an asset in the model the next comparison would be 0 with 0 and prove nothing.
    ASSERT_GT(bens, 0);
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("ResumoBensDireitos"),
                     QStringLiteral("CPF = ? AND ANO = '2025'"), {cpfA}),
              bens);
    EXPECT_EQ(Resumo(QStringLiteral("Situacao"), QStringLiteral("2025")),
              QStringLiteral("Negativo"));
    // Stored amounts use a decimal point and no thousands separator, unlike the display form
    // -1.500,25 checked above.
    EXPECT_EQ(Resumo(QStringLiteral("SaldoCaixa"), QStringLiteral("2025")),
              QStringLiteral("-1500.25"));
    EXPECT_EQ(Resumo(QStringLiteral("ImpostoRestituir"), QStringLiteral("2025")),
              QStringLiteral("1432.32"));
    EXPECT_EQ(Resumo(QStringLiteral("tipoTributacao"), QStringLiteral("2025")),
              QStringLiteral("1"));
}

TEST_F(ResumosDashboard, LinhaDoAnoAnteriorVemDaDeclaracaoAnterior)
{
    Declaracao(programa, cpfA);
    QByteArray anterior = modelo;
    // The two declarations differ only in the refund, which shows which of them a row was read
    // from. QByteArray::replace does nothing when the text is not found, so the literal must match
    // the model exactly.
    anterior.replace("impostoRestituir=\"1.432,32\"", "impostoRestituir=\"99,10\"");
    Declaracao(programa24, cpfA, anterior);
    ASSERT_TRUE(
        TResumosDashboard::GravarTotializadorIRPF(ex, cpfA, 1, QStringLiteral("2025")).Ok());
    // Taken after the 2025 write and before the 2024 one. It counts the assets of all years for
    // this CPF, so rows added under 2024 would change it too.
    const int bens = Contar(EConexao::fdcFiscorCfg, QStringLiteral("ResumoBensDireitos"),
                            QStringLiteral("CPF = ?"), {cpfA});
    ASSERT_TRUE(
        TResumosDashboard::GravarTotializadorIRPF(ex, cpfA, 1, QStringLiteral("2024")).Ok());
    // 99,10 in the declaration is stored as 99.1, without the trailing zero.
    EXPECT_EQ(Resumo(QStringLiteral("ImpostoRestituir"), QStringLiteral("2024")),
              QStringLiteral("99.1"));
    EXPECT_EQ(Resumo(QStringLiteral("ImpostoRestituir"), QStringLiteral("2025")),
              QStringLiteral("1432.32"));
    // The previous year's row leaves the current assets alone.
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("ResumoBensDireitos"),
                     QStringLiteral("CPF = ?"), {cpfA}),
              bens);
}

TEST_F(ResumosDashboard, GrupoQueNaoENumeroFicaDeFora)
{
    QByteArray conteudo = modelo;
    const int pos = conteudo.indexOf("grupo=\"01\"");
    // indexOf gives -1 when the text is missing, and the replacement below needs a real position.
    // Its length of 10 covers grupo="01" exactly, so only the first match changes.
    ASSERT_GE(pos, 0);
    conteudo.replace(pos, 10, "grupo=\"AB\"");
    const QString arquivo = Declaracao(programa, cpfA, conteudo);
    ASSERT_TRUE(
        TResumosDashboard::GravarTotializadorIRPF(ex, cpfA, 1, QStringLiteral("2025")).Ok());
    // BensComGrupo still counts the asset with group AB, since its group is not blank; hence the
    // minus one. The bad asset is skipped and logged, while the other assets and the summary row
    // are still written.
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("ResumoBensDireitos"),
                     QStringLiteral("CPF = ?"), {cpfA}),
              BensComGrupo(arquivo) - 1);
    EXPECT_EQ(Resumo(QStringLiteral("Situacao"), QStringLiteral("2025")),
              QStringLiteral("Negativo"));
    EXPECT_GE(LinhasDeLog(QStringLiteral("Grupo de bem inválido (AB)")), 1);
}

TEST_F(ResumosDashboard, SemDeclaracaoZerosERemocao)
{
    // Takes the service away, and no declaration is created for this CPF either. The write must
    // still succeed and leave a row of zeros.
    servicos.Instalar<IServicosResumo>(nullptr);
    ASSERT_TRUE(
        TResumosDashboard::GravarTotializadorIRPF(ex, cpfA, 0, QStringLiteral("2025")).Ok());
    EXPECT_EQ(Resumo(QStringLiteral("ImpostoRestituir"), QStringLiteral("2025")),
              QStringLiteral("0"));
    // Accepts a NULL as well as an empty Situacao, because COALESCE turns both into empty text.
    EXPECT_EQ(Resumo(QStringLiteral("COALESCE(Situacao, '')"), QStringLiteral("2025")), QString());
    EXPECT_TRUE(TResumosDashboard::RemoverCPFResumosDash(ex, cpfA, QStringLiteral("2025")));
    // The first removal deleted the row, so the second finds nothing and reports false.
    EXPECT_FALSE(TResumosDashboard::RemoverCPFResumosDash(ex, cpfA, QStringLiteral("2025")));
}

// The asset rows and the summary row change together: a rewrite stopped at its last statement
// leaves the old summary whole, assets included.
TEST_F(ResumosDashboard, ReescritaInterrompidaDeixaOResumoAntigoInteiro)
{
    const QString arquivo = Declaracao(programa, cpfA);
    ASSERT_TRUE(
        TResumosDashboard::GravarTotializadorIRPF(ex, cpfA, 1, QStringLiteral("2025")).Ok());
    const int bens = BensComGrupo(arquivo);
    ASSERT_GT(bens, 0);
    QByteArray nova = modelo;
    nova.replace("impostoRestituir=\"1.432,32\"", "impostoRestituir=\"99,10\"");
    // The new content carries another refund, so a rewrite that got through would show 99.1
    // instead of 1432.32.
    Declaracao(programa, cpfA, nova);
    // Created after the first write, so a summary row exists to be updated. RAISE(ABORT) undoes
    // only the statement that failed and leaves an open transaction open; the asset changes made
    // before it vanish only if the writer rolls back.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("CREATE TRIGGER trava BEFORE UPDATE ON ResumoDeclaracao BEGIN "
                            "SELECT RAISE(ABORT, 'disco cheio'); END"));
    EXPECT_FALSE(
        TResumosDashboard::GravarTotializadorIRPF(ex, cpfA, 1, QStringLiteral("2025")).Ok());
    EXPECT_EQ(Resumo(QStringLiteral("ImpostoRestituir"), QStringLiteral("2025")),
              QStringLiteral("1432.32"));
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("ResumoBensDireitos"),
                     QStringLiteral("CPF = ? AND ANO = '2025'"), {cpfA}),
              bens);

    // With the trigger gone the same call must work, which shows that the failed attempt left no
    // transaction behind to block the next one.
    Executar(EConexao::fdcFiscorCfg, QStringLiteral("DROP TRIGGER trava"));
    ASSERT_TRUE(
        TResumosDashboard::GravarTotializadorIRPF(ex, cpfA, 1, QStringLiteral("2025")).Ok());
    EXPECT_EQ(Resumo(QStringLiteral("ImpostoRestituir"), QStringLiteral("2025")),
              QStringLiteral("99.1"));
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("ResumoBensDireitos"),
                     QStringLiteral("CPF = ? AND ANO = '2025'"), {cpfA}),
              bens);
}

TEST(ResumosValores, LerValorDoResumoAceitaTextosAntigosComVirgula)
{
    EXPECT_EQ(TResumosDashboard::LerValorDoResumo(QStringLiteral("1234,56")),
              Valor::Fixo("1234.56"));
    // A number read from the column arrives as a double. The fraction .25 is exact in binary, so
    // the comparison needs no tolerance. A null variant gives the default Valor.
    EXPECT_EQ(TResumosDashboard::LerValorDoResumo(-1500.25), Valor::Fixo("-1500.25"));
    EXPECT_EQ(TResumosDashboard::LerValorDoResumo(QVariant()), Valor());
}
