// Reading declaration files of the tax program into the print record.

#include "AmbientePreparacao.h"

#include <common/Valor.h>
#include <data/TParametros.h>
#include <data/Tdm.h>
#include <preparation/DeclaracaoImpressa.h>
#include <preparation/TExportaPlanilhaDados.h>
#include <preparation/VariaveisCarta.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace {

const QByteArray CONTRIBUINTE =
    "<contribuinte tipoLogradouro=\"RUA\" logradouro=\"DAS FLORES\" numero=\"10\" "
    "complemento=\"AP 2\" bairro=\"CENTRO\" cep=\"01001000\" municipio=\"7107\" uf=\"SP\" "
    "telefone=\"12345678\" dataNascimento=\"01/02/1980\" tituloEleitor=\"012345678901\" "
    "naturezaOcupacao=\"11\" ocupacaoPrincipal=\"999\" email=\"ana@exemplo.com.br\" "
    "dddCelular=\"11\" celular=\"987654321\"/>";

// Four entries in three sections, of which three are kept: the single payment has a blank name and
// drops out. 1.234,5 has one decimal place, so the record shows whether it is completed to two.
const QByteArray PAGAMENTOS_E_DOACOES =
    "<pagamentos><item nomeBeneficiario=\"  \" valorPago=\"10,00\"/></pagamentos>"
    "<doacoes>"
    "<item codigo=\"80\" nomeBeneficiario=\"INSTITUTO A\" valorPago=\"1.234,5\" "
    "niBeneficiario=\"11.222.333/0001-81\" parcelaNaoDedutivel=\"0,00\"/>"
    "<item codigo=\"81\" nomeBeneficiario=\"INSTITUTO B\" valorPago=\"50,00\"/>"
    "</doacoes>"
    "<colecaoEstatutoCriancaAdolescente>"
    "<item tipoFundo=\"M\" uf=\"SP\" nomeMunicipio=\"CAMPINAS\" cnpjFundo=\"11.222.333/0001-81\" "
    "valor=\"300,00\"/>"
    "</colecaoEstatutoCriancaAdolescente>";

const QByteArray FONTES =
    "<rendPJ><colecaoRendPJTitular><item nomeFontePagadora=\" \" NIFontePagadora=\"1\"/>"
    "</colecaoRendPJTitular><colecaoRendPJDependente><item nomeFontePagadora=\" \"/>"
    "</colecaoRendPJDependente></rendPJ>";

// The first month balances, 60 + 40 - 100 = 0. The second has a result of 5 and no tax paid, which
// makes the section count; TotaisCalculados later writes the first month alone and expects 0.
const QByteArray RENDA_VARIAVEL =
    "<rendaVariavel><mes impostoPago=\"100,00\"><operacoesComuns mercadoVistaAcoes=\"60,00\" "
    "mercadoFuturoDolar=\"40,00\"/></mes><mes><operacoesDayTrade mercadoVistaForaBolsa=\"5,00\"/>"
    "</mes></rendaVariavel>";

class DeclaracaoImpressaTest : public AmbientePreparacao
{};

TEST_F(DeclaracaoImpressaTest, SecoesCopiadas)
{
    // The character reference puts a tab between CASA and X; the record must hold CASAXNA PRAIA,
    // with the tab gone and the X kept. The section desconhecida must not stop the read.
    EscreverDeclaracao(QStringLiteral("2025"), CPF_A,
                       CONTRIBUINTE + FONTES + PAGAMENTOS_E_DOACOES
                           + "<dependentes><item codigo=\"21\" nome=\" \"/></dependentes>"
                             "<bens><item discriminacao=\"CASA&#9;XNA PRAIA\" codigo=\"01\" "
                             "grupo=\"01\" valorExercicioAtual=\"100,00\"/></bens>"
                             "<dividas><item codigo=\"11\" discriminacao=\"EMPRESTIMO\"/>"
                             "</dividas><desconhecida a=\"1\"/>");
    str_Declaracao d;
    ASSERT_TRUE(LeDeclaracao(ex, d, CPF_A, QStringLiteral("ANA SOUZA")));
    EXPECT_EQ(d.CPF, CPF_A);
    EXPECT_EQ(d.Nome, QStringLiteral("ANA SOUZA"));

    EXPECT_EQ(d.Contribuinte.Endereco, QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(d.Contribuinte.Municipio, QStringLiteral("São Paulo"));
    // The separator is written even when the area code is missing, so the text starts with a
    // space.
    EXPECT_EQ(d.Contribuinte.Telefone, QStringLiteral(" - 12345678"));
    EXPECT_EQ(d.Contribuinte.Celular, QStringLiteral("11 - 987654321"));
    EXPECT_EQ(d.Contribuinte.Natureza,
              QStringLiteral("11 - Profissional liberal ou autônomo sem vínculo de emprego"));
    EXPECT_TRUE(d.Contribuinte.Ocupacao.startsWith(QStringLiteral("999 - ")));

    ASSERT_EQ(d.Pagamento.size(), 3);
    EXPECT_EQ(d.TotalPagamento, 3);
    // Payment values are right aligned to 12 characters: 1.234,5 becomes 1.234,50 with four spaces
    // before it, and 300,00 gets six. The amounts of the assets below are not padded.
    EXPECT_EQ(d.Pagamento[0].ValorPago, QStringLiteral("    1.234,50"));
    EXPECT_EQ(d.Pagamento[1].Nome, QStringLiteral("INSTITUTO B"));
    // Funds come after the donations in the same list. A fund item names no beneficiary, so the
    // name is built from the type, the state and the municipality, and the code stays empty.
    EXPECT_EQ(d.Pagamento[2].Nome, QStringLiteral("Doação ECA Municipal/SP/CAMPINAS"));
    EXPECT_EQ(d.Pagamento[2].ValorDedutivel, QStringLiteral("0,00"));
    EXPECT_EQ(d.Pagamento[2].ValorPago, QStringLiteral("      300,00"));
    EXPECT_TRUE(d.Pagamento[2].Codigo.isEmpty());

    // A blank holder's paying source counts (the holder's rule does not trim); a dependant's
    // does not; a single dependant without a name neither.
    EXPECT_EQ(d.TotalFPTitular, 1);
    EXPECT_EQ(d.TotalFPDependente, 0);
    EXPECT_EQ(d.TotalDependentes, 0);
    // The list keeps the nameless dependant although the total leaves it out, so the list's size
    // cannot stand in for TotalDependentes.
    EXPECT_EQ(d.Dependente.size(), 1);

    ASSERT_EQ(d.TotalBens, 1);
    EXPECT_EQ(d.Bem[0].Discriminacao, QStringLiteral("CASAXNA PRAIA"));
    EXPECT_EQ(d.Bem[0].Grupo, QStringLiteral("01"));
    EXPECT_EQ(d.Bem[0].ValorAnoAtual, QStringLiteral("100,00"));
    EXPECT_TRUE(d.Bem[0].ValorAnoAnterior.isEmpty());
    ASSERT_EQ(d.TotalDivida, 1);
    EXPECT_EQ(d.Divida[0].Discriminacao, QStringLiteral("EMPRESTIMO"));
}

TEST_F(DeclaracaoImpressaTest, PagamentosDoacoesEFundos)
{
    struct Caso
    {
        const char* nome;
        QByteArray secoes;
        QStringList nomes;
    };
    // Type V has no label, so only the state is left in the name; X has neither and yields an
    // empty name. Both still take a place in the list, unlike the blank payment in SecoesCopiadas.
    // The items are called i here, so the reader must not depend on the tag item.
    const Caso casos[] = {
        {"tres pagamentos e uma doacao",
         "<pagamentos><i nomeBeneficiario=\"A\"/><i nomeBeneficiario=\"B\"/>"
         "<i nomeBeneficiario=\"C\" valorPago=\"1,00\"/></pagamentos>"
         "<doacoes><i nomeBeneficiario=\"D\"/></doacoes>",
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}},
        {"fundo V com estado",
         "<colecaoEstatutoCriancaAdolescente><i tipoFundo=\"V\" uf=\"RJ\"/>"
         "<i tipoFundo=\"E\"/><i tipoFundo=\"N\" uf=\"DF\"/><i tipoFundo=\"X\"/>"
         "</colecaoEstatutoCriancaAdolescente>",
         {QStringLiteral("/RJ"), QStringLiteral("Doação ECA Estadual/Distrital"),
          QStringLiteral("Doação ECA Nacional/DF"), QString()}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EscreverDeclaracao(QStringLiteral("2025"), CPF_B, c.secoes);
        str_Declaracao d;
        ASSERT_TRUE(LeDeclaracao(ex, d, CPF_B, QStringLiteral("B")));
        QStringList nomes;
        for (const str_Pagamento& p : d.Pagamento)
            nomes << p.Nome;
        EXPECT_EQ(nomes, c.nomes);
        EXPECT_EQ(d.TotalPagamento, c.nomes.size());
    }
    // The file is still that of the last case, whose final fund carries no value: ValorPago is
    // then empty, not a padded zero.
    str_Declaracao d;
    ASSERT_TRUE(LeDeclaracao(ex, d, CPF_B, QStringLiteral("B")));
    EXPECT_EQ(d.Pagamento.last().ValorPago, QString());
}

TEST_F(DeclaracaoImpressaTest, TotaisCalculados)
{
    const QByteArray secoes =
        "<rendPFTitular><mes pessoaFisica=\"1.500,00\" carneLeao=\"10,00\"/>"
        "<mes pessoaFisica=\"2.000,00\" previdencia=\"abc\"/></rendPFTitular>"
        "<rendPFDependente><dep><meses><mes carneLeao=\"7,00\"/></meses></dep>"
        "<dep><meses><mes carneLeao=\"3,00\"/></meses></dep></rendPFDependente>"
        "<gcap><bensImoveis><a/><b/></bensImoveis><bensMoveis/><pSocietarias><c/>"
        "</pSocietarias><outros><d/></outros></gcap>"
        "<atividadeRural><brasil><identificacaoImovel><i/><i/><i/></identificacaoImovel>"
        "</brasil><exterior><identificacaoImovel><i/></identificacaoImovel></exterior>"
        "</atividadeRural>"
        + RENDA_VARIAVEL
        + "<resumo><calculoImposto saldoImpostoPagar=\"1.200,00\"><parcelamento "
          "numQuotas=\" 3 \"/></calculoImposto></resumo>";
    EscreverDeclaracao(QStringLiteral("2024"), CPF_A, secoes);

    str_Declaracao atual;
    ASSERT_TRUE(LeDeclaracao(ex, atual, CPF_A, QStringLiteral("ANA")));   // only 2024's file
    // The months are added up: 1.500 + 2.000 = 3.500. In previdencia the text abc counts as zero
    // and does not fail the read.
    EXPECT_EQ(atual.FPFisicaExteriorTitular.RendimentosPF, Valor::Fixo("3500"));
    EXPECT_EQ(atual.FPFisicaExteriorTitular.CarneLeao, Valor::Fixo("10"));
    EXPECT_TRUE(atual.FPFisicaExteriorTitular.PrevidenciaOficial.EhZero());
    EXPECT_EQ(atual.TotalFPFisicaExteriorTitular, 1);
    // The months of both dependants are added together, 7 + 3 = 10, while the count below stays at
    // 0.
    EXPECT_EQ(atual.FPFisicaExteriorDependente.CarneLeao, Valor::Fixo("10"));
    EXPECT_EQ(atual.TotalFPFisicaExteriorDependente, 0);
    EXPECT_EQ(atual.TotalGanhoCapital, 3);
    // LeDeclaracao leaves the rural properties and the variable income at 0.
    // LeDeclaracaoAnoAnterior, reading the same file, gives 3 + 1 = 4 properties and 1 for the
    // income.
    EXPECT_EQ(atual.TotalImoveisRural, 0);
    EXPECT_EQ(atual.TotalRendaVariavel, 0);
    EXPECT_EQ(atual.QtdeQuotas, 3);
    EXPECT_EQ(atual.ValorPago, Valor::Fixo("1200"));
    const TOutrasInformacoesContribuinte outras = OutrasInformacoes(atual, QStringLiteral("obs"));
    EXPECT_EQ(outras.Quotas, 3);
    EXPECT_EQ(outras.ValorPago, Valor::Fixo("1200"));
    EXPECT_EQ(outras.Observacao, QStringLiteral("obs"));

    str_Declaracao anterior;
    ASSERT_TRUE(LeDeclaracaoAnoAnterior(ex, anterior, CPF_A, QStringLiteral("ANA")).Ok());
    EXPECT_EQ(anterior.TotalImoveisRural, 4);
    EXPECT_EQ(anterior.TotalRendaVariavel, 1);
    EXPECT_EQ(anterior.Nome, QStringLiteral("ANA"));

    // Results that cancel the month's taxes exactly; no tax to pay leaves the quotas at 0.
    EscreverDeclaracao(QStringLiteral("2024"), CPF_A,
                       "<rendaVariavel><mes impostoPago=\"100,00\"><operacoesComuns "
                       "mercadoVistaAcoes=\"60,00\" mercadoFuturoDolar=\"40,00\"/></mes>"
                       "</rendaVariavel><resumo><calculoImposto saldoImpostoPagar=\"0,00\">"
                       "<parcelamento numQuotas=\"2\"/></calculoImposto></resumo>");
    // anterior still holds the totals of the first read, 1, 3 and 1.200, so the zeros below also
    // show that the reader resets the record.
    ASSERT_TRUE(LeDeclaracaoAnoAnterior(ex, anterior, CPF_A, QStringLiteral("ANA")).Ok());
    EXPECT_EQ(anterior.TotalRendaVariavel, 0);
    EXPECT_EQ(anterior.QtdeQuotas, 0);
    EXPECT_TRUE(anterior.ValorPago.EhZero());
}

TEST_F(DeclaracaoImpressaTest, SemDeclaracaoEReleitura)
{
    str_Declaracao d;
    // Without a file the result is false, and the name passed in is not stored.
    EXPECT_FALSE(LeDeclaracao(ex, d, CPF_C, QStringLiteral("C")));
    EXPECT_TRUE(d.Nome.isEmpty());
    EXPECT_TRUE(d.Pagamento.isEmpty());
    EXPECT_EQ(d.TotalBens, 0);
    // The previous year's reader takes a missing file as success with an empty record; a failed
    // Resultado is for reads that go wrong, as MunicipioDesconhecidoEFalhaDeSecao shows.
    ASSERT_TRUE(LeDeclaracaoAnoAnterior(ex, d, CPF_C, QStringLiteral("C")).Ok());
    EXPECT_TRUE(d.CPF.isEmpty());

    // A then B: nothing of A's spouse survives.
    EscreverDeclaracao(QStringLiteral("2025"), CPF_A,
                       "<conjuge cpfConjuge=\"52998224725\" resultado=\"1,00\"/>");
    EscreverDeclaracao(QStringLiteral("2025"), CPF_B, "<conjuge cpfConjuge=\"\"/>");
    ASSERT_TRUE(LeDeclaracao(ex, d, CPF_A, QStringLiteral("A")));
    EXPECT_EQ(d.Conjuge.CpfConjuge, CPF_B);
    ASSERT_TRUE(LeDeclaracao(ex, d, CPF_B, QStringLiteral("B")));
    EXPECT_TRUE(d.Conjuge.CpfConjuge.isEmpty());
    EXPECT_TRUE(d.Conjuge.Resultado.isEmpty());

    // A file that cannot be parsed.
    raiz.CriarArquivo(
        QStringLiteral("ProgramasRFB/IRPF2025/aplicacao/dados/%1/%1-0000000000.xml").arg(CPF_C),
        "<classe><contribuinte");
    EXPECT_FALSE(LeDeclaracao(ex, d, CPF_C, QStringLiteral("C")));
}

TEST_F(DeclaracaoImpressaTest, MunicipioDesconhecidoEFalhaDeSecao)
{
    // An unknown municipality code is no failure: the name stays empty, the state is kept and the
    // section after it is still read.
    EscreverDeclaracao(QStringLiteral("2025"), CPF_A,
                       "<contribuinte municipio=\"1\" uf=\"SP\"/><bens><i codigo=\"01\"/></bens>");
    str_Declaracao d;
    ASSERT_TRUE(LeDeclaracao(ex, d, CPF_A, QStringLiteral("A")));
    EXPECT_TRUE(d.Contribuinte.Municipio.isEmpty());
    EXPECT_EQ(d.Contribuinte.UF, QStringLiteral("SP"));
    EXPECT_EQ(d.TotalBens, 1);

    // The code tables cannot be read: the read ends at that section, what came before stays,
    // the result is still true and the log names the section.
    EscreverDeclaracao(QStringLiteral("2025"), CPF_A,
                       "<dividas><i codigo=\"11\"/></dividas><contribuinte municipio=\"7107\"/>"
                       "<bens><i codigo=\"01\"/></bens>");
    // Gives LeDeclaracaoAnoAnterior, at the end of the test, a section that fails in the same way.
    // Without this file it would find nothing to read, which counts as success.
    EscreverDeclaracao(QStringLiteral("2024"), CPF_A, "<contribuinte municipio=\"7107\"/>");
    {
        // The inner scope ends the query before the reader runs. Dropping this one table is enough
        // to make contribuinte fail, although its municipality code is valid.
        QSqlQuery q(modulo.Abrir(EConexao::cn).Valor());
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE NaturezaOcupacao")));
    }
    ASSERT_TRUE(LeDeclaracao(ex, d, CPF_A, QStringLiteral("A")));
    // The sections are handled in the order of the file: dividas stands before the failing one and
    // is kept, bens stands after it and is not reached.
    EXPECT_EQ(d.TotalDivida, 1);
    EXPECT_EQ(d.TotalBens, 0);
    QFile log(ex.Pasta() + QStringLiteral("/Log/FSC")
              + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
              + QStringLiteral(".log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("\"contribuinte\""));

    // The previous year's reader passes the failure on.
    EXPECT_FALSE(LeDeclaracaoAnoAnterior(ex, d, CPF_A, QStringLiteral("A")).Ok());
}

TEST_F(DeclaracaoImpressaTest, TrataLinhaVariaveis)
{
    str_Declaracao d;
    d.Nome = QStringLiteral("ANA SOUZA");
    d.CPF = CPF_A;
    TParametros p(ex);
    p.FEscritorio.FNome = QStringLiteral("ESCRITÓRIO MODELO");
    p.FEscritorio.FCnpj = QStringLiteral("11.222.333/0001-81");
    // The title holds a variable itself. TrataLinha puts the title in as it is, so $NOME is
    // expected to remain, whereas the standard letter in CartasTest resolves it.
    p.FPreparacao.FTitulo = QStringLiteral("Título $NOME");
    const QDate marco(2026, 3, 10);
    struct Caso
    {
        QString texto, exercicio, esperado;
    };
    // $ANO is the start of $ANO_EXERCICIO and $ANO_BASE, so the longer names have to be tried
    // first; otherwise the first case would read 2026_EXERCICIO/2026_BASE. $ANOS shows the other
    // side: $ANO is found inside it and the S is left over. $CINCO_ANOS is 2025 + 5 = 2030. A
    // lower case $nome and a lone $ stay as they are.
    const Caso casos[] = {
        {QStringLiteral("$ANO_EXERCICIO/$ANO_BASE"), QStringLiteral("2025"),
         QStringLiteral("2025/2024")},
        {QStringLiteral("$CINCO_ANOS"), QStringLiteral("2025"), QStringLiteral("2030")},
        {QStringLiteral("$CINCO_ANOS $PROXIMO_EXERCICIO"), ex.Exercicio(),
         QStringLiteral("2030 2026")},
        {QStringLiteral("$ANOS"), ex.Exercicio(), QStringLiteral("2026S")},
        {QStringLiteral("$DIA de $MES"), ex.Exercicio(), QStringLiteral("10 de Março")},
        {QStringLiteral("$nome $NOME $CPF"), ex.Exercicio(),
         QStringLiteral("$nome ANA SOUZA 11144477735")},
        {QStringLiteral("$EMITENTE $CNPJ $TITULO"), ex.Exercicio(),
         QStringLiteral("ESCRITÓRIO MODELO 11.222.333/0001-81 Título $NOME")},
        {QString(), ex.Exercicio(), QString()},
        {QStringLiteral("sem variáveis $"), ex.Exercicio(), QStringLiteral("sem variáveis $")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const Resultado<QString> r = TrataLinha(c.texto, c.exercicio, d, p, marco);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_EQ(r.Valor(), c.esperado);
    }
    // An exercise that is empty or not a year fails the call instead of leaving the variable in
    // the text.
    for (const QString& invalido : {QStringLiteral("x"), QString()})
        EXPECT_FALSE(TrataLinha(QStringLiteral("$ANO"), invalido, d, p, marco).Ok());
}

}   // namespace
