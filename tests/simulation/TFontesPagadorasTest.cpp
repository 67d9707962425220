// Income sources: the import from the declaration, the store in the yearly database and the
// sources applied to a simulation.
#include "../registry/BaseRegistro.h"

#include <simulation/dependentes/TDependentes.h>
#include <simulation/fontes/TFontesPagadoras.h>
#include <simulation/fontes/TListaFontesPagadoras.h>

#include <declaration/TDeclaracao.h>
#include <declaration/rendimentos/TColecaoRendAcm.h>
#include <declaration/rendimentos/TColecaoRendPJ.h>
#include <declaration/rendimentos/TContasAno.h>
#include <declaration/rendimentos/TContasAnoItem.h>
#include <declaration/rendimentos/TContasAnoMes.h>
#include <declaration/rendimentos/TPensaoQA.h>
#include <declaration/rendimentos/TPensaoQAItem.h>
#include <declaration/rendimentos/TRendAcm.h>
#include <declaration/rendimentos/TRendAcmItem.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/rendimentos/TRendPF.h>
#include <declaration/rendimentos/TRendPFDep.h>
#include <declaration/rendimentos/TRendPFDepCpfItem.h>
#include <declaration/rendimentos/TRendPFDependentes.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendPJItem.h>

#include <pugixml.hpp>

using namespace simulacao;

namespace {

// The holder's CPF is in bare digits, as the register is seeded with it. The other two keep the
// punctuation, as the declaration's fields hold them.
const QString CPF = QStringLiteral("52998224725");
const QString CPF_DEPENDENTE = QStringLiteral("111.444.777-35");
const QString PAGADOR = QStringLiteral("390.533.447-05");

// Months count from zero: 0 is January and 2 is March. The month is created only when missing, so
// several payments can be added to the same one. The amount is the declaration's own text, with a
// comma for the decimals.
void Mes(TContasAno& contas, int mes, const char* valor, const QString& pagador)
{
    if (!contas.Item(mes))
        contas.Add(mes, std::make_shared<TContasAnoMes>());
    TContasAnoItem& e = contas.Item(mes)->Add();
    e.FValor = QString::fromLatin1(valor);
    e.FCpfTitularPagamento = pagador;
}

// A declaration with self-employed work of one payer for the holder (January and March) and
// for the dependant, a legal-entity item with only the 13th salary, one with nothing, an
// exempt pension and an RRA item.
struct TFixture
{
    TFixture()
    {
        // The first dependant added gets id 1. The import finds her by the CPF, which is why the
        // self-employed item below carries it in the same form.
        dependentes.AddDependente(QStringLiteral("21"), CPF_DEPENDENTE, QStringLiteral("Ana"),
                                  QStringLiteral("01/01/2010"), QString(), false);
        auto contas = std::make_shared<TContasAno>();
        Mes(*contas, 0, "1.000,00", PAGADOR);
        Mes(*contas, 2, "500,00", PAGADOR);
        declaracao.RendimentosPF().DefinirContasAno(contas);
        TRendPFDepCpfItem& dep = declaracao.RendPFDep().Add();
        dep.FCpf = CPF_DEPENDENTE;
        auto contasDep = std::make_shared<TContasAno>();
        Mes(*contasDep, 1, "300,00", PAGADOR);
        dep.RendPFDependentes().DefinirContasAno(contasDep);

        TRendPJItem& treze = declaracao.RendimentosPJ().ColecaoRendPJTitular().Add();
        // No ordinary income is filled in, only the 13th salary, to show that this alone is enough
        // for the item to be imported.
        treze.FNIFontePagadora = QStringLiteral("11.222.333/0001-81");
        treze.FNomeFontePagadora = QStringLiteral("Empresa & Cia");
        treze.FDecimoTerceiro = QStringLiteral("2.000,00");
        // Only a name and no amount: the import must leave this item out. A later test gives it a
        // value to find out whether a second import takes place.
        declaracao.RendimentosPJ().ColecaoRendPJTitular().Add().FNomeFontePagadora =
            QStringLiteral("Nada");

        TPensaoQAItem& pensao = declaracao.RendIsentos().PensaoQuadroAuxiliar().Add();
        pensao.FNomeFonte = QStringLiteral("INSS");
        pensao.FValor = QStringLiteral("12.000,00");
        pensao.FValor13Salario = QStringLiteral("1.000,00");

        TRendAcmItem& rra = declaracao.RendAcm().ColecaoRendAcmTitular().Add();
        // The spaces around the month and the decimal comma in the number of months are
        // deliberate: the import has to read them as 5 and 2.5.
        rra.FNomeFontePagadora = QStringLiteral("Tribunal");
        rra.FRendRecebidos = QStringLiteral("10.000,00");
        rra.FImpostoRetidoFonte = QStringLiteral("300,00");
        rra.FOpcaoTributacao = QStringLiteral("A");
        rra.FMesRecebimento = QStringLiteral(" 5 ");
        rra.FNumMeses = QStringLiteral("2,5");
    }

    TDeclaracao declaracao;
    simulacao::TDependentes dependentes;
};

class TFontesPagadorasTest : public BaseRegistro
{
protected:
    // The exercise of the base's yearly database.
    TExercicio exercicio{2025, &tdm};

    // The two structure updates come before the seeding and before any use of the FontePagadora
    // table. Semear registers the holder's CPF, without which Criar answers NAO_CADASTRADO.
    void SetUp() override
    {
        BaseRegistro::SetUp();
        ASSERT_TRUE(AtualizaEstrutura(tdm).Ok());
        ASSERT_TRUE(AtualizaEstrutura2(tdm).Ok());
        id = Semear(CPF);
    }
    // The condition "1" is true for each row, so this counts the whole table.
    int Linhas()
    {
        return Contar(EConexao::cn, QStringLiteral("FontePagadora"), QStringLiteral("1"));
    }
    qint64 id = 0;
};

}   // namespace

TEST(ImportacaoFontes, UmaFontePorPagadorEPessoa)
{
    TFixture f;
    TListaFontesPagadoras l;
    ASSERT_TRUE(l.CarregarFontesPagadoras(f.declaracao, f.dependentes).Ok());
    // The six entries with a payer's name or CPF give five sources, because "Nada" is dropped. The
    // order is fixed: legal entity, holder's self-employed work, dependant's, RRA and pension. The
    // checks below depend on it.
    ASSERT_EQ(l.Count(), 5);
    const TRegistroFontePagadora& pj = l.Item(0);
    EXPECT_EQ(pj.TipoDoRendimento, RENDIMENTO_PJ);
    EXPECT_EQ(pj.RecPJ_Valor13Salario, Valor::Fixo("2000"));
    // The 13th salary is also this source's deduction, so the 2000 cancels out of the income that
    // goes to the annual calculation.
    EXPECT_EQ(pj.ValorDeducao, Valor::Fixo("2000"));
    // -1 means that the source belongs to no dependant, that is, to the holder.
    EXPECT_EQ(pj.IDDependente, -1);
    const TRegistroFontePagadora& titular = l.Item(1);
    EXPECT_EQ(titular.TipoDoRendimento, RENDIMENTO_PF_TRABALHO);
    // January's 1000 and March's 500 come from the same payer and are added into one source.
    EXPECT_EQ(titular.ValorRendimento, Valor::Fixo("1500"));
    EXPECT_TRUE(titular.ValorDeducao.EhZero());
    EXPECT_TRUE(titular.ReferenteAoTitular);
    const TRegistroFontePagadora& dep = l.Item(2);
    // The payer is the same as in the holder's source, yet the dependant's 300 stays apart:
    // sources are grouped by payer and person together.
    EXPECT_EQ(dep.CpfCnpjFontePagadora, PAGADOR);
    EXPECT_EQ(dep.IDDependente, 1);
    EXPECT_EQ(dep.NomeDependente, QStringLiteral("Ana"));
    EXPECT_FALSE(dep.ReferenteAoTitular);
    EXPECT_EQ(dep.ValorRendimento, Valor::Fixo("300"));
    const TRegistroFontePagadora& rra = l.Item(3);
    EXPECT_EQ(rra.TipoDoRendimento, RENDIMENTO_RRA);
    EXPECT_EQ(rra.RRA_MesRecebimento, 5);
    EXPECT_EQ(rra.RRA_NumeroDeMeses, Valor::Fixo("2.5"));
    // The declaration's option "A" sets the annual adjustment and leaves the exclusive taxation
    // off.
    EXPECT_TRUE(rra.RRA_AjusteAnual);
    EXPECT_FALSE(rra.RRA_ExclusivaNaFonte);
    // For the RRA item the deduction is the tax withheld, 300.
    EXPECT_EQ(rra.ValorDeducao, Valor::Fixo("300"));
    const TRegistroFontePagadora& pensao = l.Item(4);
    EXPECT_EQ(pensao.ValorRendimento, Valor::Fixo("12000"));
    EXPECT_EQ(pensao.ValorDeducao, Valor::Fixo("1000"));
    // The ids follow the order of import from 1, so the fifth source has id 5.
    EXPECT_EQ(pensao.ID, 5);
}

TEST(ImportacaoFontes, MesDeRecebimentoInvalidoNaoImportaNada)
{
    TFixture f;
    // The RRA item is read after the legal-entity and self-employed ones, so this shows that an
    // error halfway also discards the sources already read.
    f.declaracao.RendAcm().ColecaoRendAcmTitular().Item(0).FMesRecebimento = QStringLiteral("x");
    TListaFontesPagadoras l;
    const ResultadoSimples r = l.CarregarFontesPagadoras(f.declaracao, f.dependentes);
    ASSERT_FALSE(r.Ok());
    // The message names the payer, so the user can find the item to correct in the declaration.
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("Tribunal"))) << r.Erro().toStdString();
    EXPECT_EQ(l.Count(), 0);
}

TEST(TListaFontesPagadoras, ElementoIdaEVoltaEAplicacao)
{
    TFixture f;
    TListaFontesPagadoras l;
    ASSERT_TRUE(l.CarregarFontesPagadoras(f.declaracao, f.dependentes).Ok());
    TRegistroFontePagadora digitada;
    // An id far from the imported 1 to 5, so it cannot be confused with them when it is applied
    // and undone.
    digitada.ID = 40;
    digitada.TipoDoRendimento = RENDIMENTO_PF_EXTERIOR;
    digitada.NomeFontePagadora = QStringLiteral("Aluguel \"&<\"");
    digitada.RecPFEx_RendAlugueis = Valor::Fixo("1234.56");
    digitada.RIPPA_IRPFSobre13Salario = Valor::Fixo("0.1");
    digitada.Deletado = true;
    l.Aplicar(digitada);
    digitada.RecPFEx_RendAlugueis = Valor::Fixo("99");
    // Applying the same id again replaces the stored copy instead of adding another: the count is
    // 5 + 1 = 6 and the amount is the later 99, not 1234.56.
    l.Aplicar(digitada);
    ASSERT_EQ(l.Count(), 6);
    EXPECT_EQ(l.Item(5).RecPFEx_RendAlugueis, Valor::Fixo("99"));
    EXPECT_TRUE(l.Aplicado(40));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(l.RetornarXml().toUtf8().constData()));
    TListaFontesPagadoras lida;
    EXPECT_TRUE(lida.CarregarDados(doc.first_child()));
    // Writing the loaded list again must give the same text, which covers all the fields written,
    // including those not compared one by one below.
    EXPECT_EQ(lida.RetornarXml(), l.RetornarXml());
    // The counter of ids travels with the list; losing it could make a new source take an id
    // already in use.
    EXPECT_EQ(lida.UltimoIndiceGerado, l.UltimoIndiceGerado);
    ASSERT_EQ(lida.Count(), 6);
    EXPECT_EQ(lida.Item(5).NomeFontePagadora, digitada.NomeFontePagadora);
    EXPECT_EQ(lida.Item(5).RIPPA_IRPFSobre13Salario, Valor::Fixo("0.1"));
    EXPECT_TRUE(lida.Item(5).Deletado);
    EXPECT_EQ(lida.Item(3).RRA_NumeroDeMeses, Valor::Fixo("2.5"));
    // Desfazer takes the source's id, not its position, and only the five imported sources remain.
    lida.Desfazer(40);
    EXPECT_EQ(lida.Count(), 5);
}

TEST_F(TFontesPagadorasTest, ImportaUmaVezESalvaInsereDepoisAtualiza)
{
    TFixture f;
    // With an empty table Criar imports from the declaration and stores the result at once, so the
    // rows exist before any call to Salvar.
    auto s = TFontesPagadoras::Criar(exercicio, CPF, f.declaracao, f.dependentes);
    ASSERT_TRUE(s.Ok()) << s.Erro().toStdString();
    EXPECT_EQ(s.Valor()->Count(), 5);
    EXPECT_EQ(Linhas(), 5);
    // The columns are joined into one text to check them together: the row is the holder's, has
    // origin 0 and holds the 1500 summed from the two months.
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT ReferenteTitular || '|' || Origem || '|' || "
                                              "ValorRendimentos FROM FontePagadora WHERE "
                                              "TipoRendimento = 2 AND DependenteId = -1")),
              QStringLiteral("1|0|1500.0"));

    // Rows present: nothing imported again.
    f.declaracao.RendimentosPJ().ColecaoRendPJTitular().Item(1).FRendRecebidoPJ =
        QStringLiteral("10,00");
    // The item "Nada" now has an amount and would be a sixth source if the import ran again. Five
    // rows show that Criar read the table instead.
    auto outra = TFontesPagadoras::Criar(exercicio, CPF, f.declaracao, f.dependentes);
    ASSERT_TRUE(outra.Ok());
    EXPECT_EQ(outra.Valor()->Count(), 5);
    EXPECT_EQ(Linhas(), 5);

    TRegFontePagadora& nova = outra.Valor()->Add();
    nova.TipoDoRendimento = RENDIMENTO_PJ;
    nova.NomeFontePagadora = QStringLiteral("Nova");
    nova.RecPJ_ValorRecebidoPJ = Valor::Fixo("100");
    // The totals are derived from the detailed fields, so they are computed again after each
    // change and before saving.
    nova.CalcularValores(true);
    ASSERT_TRUE(outra.Valor()->Salvar().Ok());
    EXPECT_EQ(Linhas(), 6);
    // Read after saving, because this id is used below as the key of the stored row.
    const int idNova = outra.Valor()->Item(5).ID;
    outra.Valor()->Item(5).RecPJ_ValorRecebidoPJ = Valor::Fixo("200");
    outra.Valor()->Item(5).CalcularValores(true);
    // The source now has its row, so saving updates it: the table stays at six rows and the amount
    // goes from 100 to 200.
    ASSERT_TRUE(outra.Valor()->Salvar().Ok());
    EXPECT_EQ(Linhas(), 6);
    EXPECT_EQ(Um(EConexao::cn,
                 QStringLiteral("SELECT ValorPJRecebidoPJ FROM FontePagadora WHERE "
                                "FontePagadoraId = ?"),
                 {idNova}),
              QStringLiteral("200"));

    Valor rend;
    Valor ded;
    // Of the six sources only the one added by hand is listed, not the five that were imported.
    // rend and ded are filled by the call with the totals of the grid, so rend is 200.
    auto grade = outra.Valor()->ModeloGrade(TListaFontesPagadoras(), true, rend, ded);
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->Texto(0, 0), QStringLiteral("6"));
    EXPECT_EQ(grade->Texto(0, 8), QStringLiteral("Não"));
    EXPECT_EQ(rend, Valor::Fixo("200"));
}

TEST_F(TFontesPagadorasTest, FalhasDeGravacaoMantemTabelaERegistro)
{
    TFixture f;
    auto s = TFontesPagadoras::Criar(exercicio, CPF, f.declaracao, f.dependentes);
    ASSERT_TRUE(s.Ok());
    // Created after Criar, so the import could still write its rows. RAISE(ABORT) cancels the
    // statement and its text is what the error must carry.
    Executar(EConexao::cn, QStringLiteral("CREATE TRIGGER sem_update BEFORE UPDATE ON "
                                          "FontePagadora BEGIN SELECT RAISE(ABORT, 'recusado'); "
                                          "END"));
    Executar(EConexao::cn, QStringLiteral("CREATE TRIGGER sem_delete BEFORE DELETE ON "
                                          "FontePagadora BEGIN SELECT RAISE(ABORT, 'preso'); "
                                          "END"));
    // The change is made in memory first; the failed save must report the error and leave the
    // stored name as it was.
    s.Valor()->Item(0).NomeFontePagadora = QStringLiteral("Outra");
    const ResultadoSimples r = s.Valor()->Salvar();
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("recusado")));
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT COUNT(*) FROM FontePagadora WHERE "
                                              "NomeFontePagadora = 'Outra'")),
              QStringLiteral("0"));
    // Delete takes a position in the list. The row cannot be removed, so the source must also stay
    // in memory, otherwise the list and the table would disagree.
    const ResultadoSimples d = s.Valor()->Delete(0);
    ASSERT_FALSE(d.Ok());
    EXPECT_TRUE(d.Erro().contains(QStringLiteral("preso")));
    EXPECT_EQ(s.Valor()->Count(), 5);
    EXPECT_EQ(Linhas(), 5);
}

TEST_F(TFontesPagadorasTest, ImportacaoFalhaOuNaoCadastradoNaoGravaNada)
{
    TFixture f;
    f.declaracao.RendAcm().ColecaoRendAcmTitular().Item(0).FMesRecebimento = QStringLiteral("x");
    auto s = TFontesPagadoras::Criar(exercicio, CPF, f.declaracao, f.dependentes);
    ASSERT_FALSE(s.Ok());
    EXPECT_TRUE(s.Erro().contains(QStringLiteral("Tribunal")));
    // The four sources that are valid are not stored either: the import reaches the table whole or
    // not at all.
    EXPECT_EQ(Linhas(), 0);

    // A new, undamaged declaration, so the only reason left for the refusal is the CPF, which
    // Semear did not register.
    TFixture g;
    auto n = TFontesPagadoras::Criar(exercicio, QStringLiteral("11144477735"), g.declaracao,
                                     g.dependentes);
    ASSERT_FALSE(n.Ok());
    EXPECT_EQ(n.Erro(), TFontesPagadoras::NAO_CADASTRADO);
    EXPECT_EQ(Linhas(), 0);
}
