// Income sections: legal entities, suspended taxation, individuals and abroad with the yearly
// account blocks, and incomes received cumulatively.

#include <declaration/TDeclaracao.h>
#include <declaration/rendimentos/TRendAcm.h>
#include <declaration/rendimentos/TRendPF.h>
#include <declaration/rendimentos/TRendPFDependentes.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendPJES.h>

#include "ImpressaoQt.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// FISCOR_TEST_DATA has to expand to a string literal, because QStringLiteral takes nothing else.
// The trailing slash lets the tests append a bare file name.
const QString DADOS = QStringLiteral(FISCOR_TEST_DATA) + QStringLiteral("/rendimentos/");

// Gives an empty array when the file can't be opened, so a caller that compares against the result
// has to rule out the case where both sides are empty.
QByteArray Ler(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The income sections are written one after the other: from "<rendPJ" to "</rendAcm>".
QByteArray Trecho(const QByteArray& xml)
{
    // The space after the name keeps the search from stopping at "<rendPJComExigibilidade". It
    // works because rendPJ is written with an attribute.
    const qsizetype ini = xml.indexOf("<rendPJ ");
    const QByteArray fim = "</rendAcm>";
    const qsizetype f = xml.indexOf(fim);
    // The second test also covers a missing end tag: f is then -1, which is below any valid start.
    if (ini < 0 || f < ini)
        return {};
    // The length takes in the closing tag itself. With ini 10, f 50 and a tag of 10 characters it
    // is 50, so the cut ends right after "</rendAcm>".
    return xml.mid(ini, f + fim.size() - ini);
}

// A failed generation is reported here and the test goes on with an empty text, so the caller's
// comparison with a filled expectation fails as well.
QByteArray Gerado(const TDeclaracao& d)
{
    const Resultado<QByteArray> r = d.GerarXml();
    EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
    return Trecho(r.ValorOu(QByteArray()));
}

// CarregarXml reports success as 0. The check is an EXPECT because the ASSERT macros of GoogleTest
// return without a value and can't be used in a function that returns one.
std::unique_ptr<TDeclaracao> Carregada(const QString& nome)
{
    auto d = std::make_unique<TDeclaracao>();
    EXPECT_EQ(d->CarregarXml(DADOS + nome), 0) << d->ErroCarga().toStdString();
    return d;
}

// Turns run-time strings, such as those in the case tables, into QString. QStringLiteral can't do
// that, as it needs the literal at compile time.
const QString Q(const char* s)
{
    return QString::fromUtf8(s);
}

}   // namespace

TEST(TRendimentos, CanonicoVoltaIgualTambemCopiadoERecalculado)
{
    const QByteArray esperado = Trecho(Ler(DADOS + QStringLiteral("canonico.xml")));
    // Without this check a missing file or section would give an empty expectation, and an empty
    // generated text would match it.
    ASSERT_FALSE(esperado.isEmpty());
    auto d = Carregada(QStringLiteral("canonico.xml"));
    EXPECT_EQ(Gerado(*d), esperado);

    TDeclaracao copia;
    // Assign must carry over everything that gets written, since the copy's text is compared with
    // the same bytes as the source's.
    copia.Assign(*d);
    EXPECT_EQ(Gerado(copia), esperado);

    // The file's totals are the sums of its items: recomputing changes nothing.
    d->RendimentosPJ().CalcularTotais();
    d->RendimentosPJES().CalcularTotais();
    d->RendimentosPF().CalcularTotais();
    // Each dependent's own totals come first, because the collection's totals computed after the
    // loop are the sums of these and not of the monthly items.
    for (int i = 0; i < d->RendPFDep().Count(); ++i)
        d->RendPFDep().Item(i).CalcularTotais();
    d->RendPFDep().CalcularTotais();
    d->RendAcm().ColecaoRendAcmTitular().CalcularTotais();
    d->RendAcm().ColecaoRendAcmDependentes().CalcularTotais();
    EXPECT_EQ(Gerado(*d), esperado);
}

TEST(TRendimentos, ForaDeOrdemDaAFormaCanonica)
{
    auto d = Carregada(QStringLiteral("quirks.xml"));
    const QByteArray texto = Gerado(*d);
    // The expected file is compared whole, without Trecho, so it holds just the income sections
    // and nothing before or after them, not even a final line break.
    EXPECT_EQ(texto, Ler(DADOS + QStringLiteral("quirks-esperado.xml")));

    const TRendPF& pf = d->RendimentosPF();
    // An ASSERT, because the next line reads the third item and must not run with fewer.
    ASSERT_EQ(pf.Count(), 3);
    EXPECT_EQ(pf.Item(2).Mes(), QStringLiteral("0,00"));
    ASSERT_NE(pf.ContasAno(), nullptr);
    EXPECT_EQ(pf.ContasAno()->QtdMeses(), 12);
    // The dependent's own month count and that of its account block are separate: 2 against 3
    // here. Asking the block for index 3, one past its last month, gives a null pointer and not an
    // error.
    const TRendPFDep& dep = d->RendPFDep().Item(0).RendPFDependentes();
    EXPECT_EQ(dep.QtdMeses(), 2);
    ASSERT_NE(dep.ContasAno(), nullptr);
    EXPECT_EQ(dep.ContasAno()->QtdMeses(), 3);
    EXPECT_EQ(dep.ContasAno()->Item(3), nullptr);
    const TPensaoAlimenticia& det =
        d->RendAcm().ColecaoRendAcmTitular().Item(0).PensaoAlimenticiaDet();
    ASSERT_EQ(det.Count(), 2);
    EXPECT_EQ(det.Item(0).Alimentando(), QStringLiteral("JOANA"));
    EXPECT_EQ(det.Item(1).Valor(), QStringLiteral("3,00"));
}

TEST(TRendimentos, DeclaracaoNovaEscreveAsFormasLimpas)
{
    // The thirteen totals in alphabetical order, as the writer puts them out. The comparison is
    // byte for byte, so order and spacing count, and the leading space lets the text follow the
    // tag name directly.
    const QByteArray zeros13 =
        " totaisContribuicaoPrevOficial=\"0,00\" totaisContribuicaoPrevOficialAjuste=\"0,00\""
        " totaisContribuicaoPrevOficialExclusiva=\"0,00\" totaisImpostoDevidoRRA=\"0,00\""
        " totaisImpostoRetidoFonte=\"0,00\" totaisImpostoRetidoFonteAjuste=\"0,00\""
        " totaisImpostoRetidoFonteExclusiva=\"0,00\" totaisPensaoAlimenticia=\"0,00\""
        " totaisPensaoAlimenticiaAjuste=\"0,00\" totaisPensaoAlimenticiaExclusiva=\"0,00\""
        " totaisRendRecebidos=\"0,00\" totaisRendRecebidosAjuste=\"0,00\""
        " totaisRendRecebidosExclusiva=\"0,00\"";
    // Used for both the holder's and the dependents' collection, which carry the same tipoItens.
    // In a new collection the sums are "0,00" while the largest payer is empty.
    const QByteArray pj =
        " niMaiorFontePagadora=\"\" tipoItens=\"serpro.ppgd.irpf.rendpj.RendPJTitular\""
        " totaisContribuicaoPrevOficial=\"0,00\" totaisDecimoTerceiro=\"0,00\""
        " totaisIRRFDecimoTerceiro=\"0,00\" totaisImpostoRetidoFonte=\"0,00\""
        " totaisRendRecebidoPJ=\"0,00\"";
    // Unlike the sums in rendPJ, these two start as empty text and become "0,00" only once the
    // totals are calculated.
    const QByteArray es =
        " tipoItens=\"serpro.ppgd.irpf.rendpjexigibilidade.RendPJComExigibilidadeTitular\""
        " totaisDepositoJudicial=\"\" totaisRendPJExigSuspensa=\"\"";
    // An element without children is still written as an opening and a closing tag. The totals of
    // rendPFTitular start empty while those of rendPFDependente start as "0,00", and both rendAcm
    // collections name RendAcmTitular as their item type.
    const QByteArray esperado =
        "<rendPJ totalRendRecebPessoaJuridica=\"0,00\"><colecaoRendPJTitular" + pj
        + "></colecaoRendPJTitular><colecaoRendPJDependente" + pj
        + "></colecaoRendPJDependente></rendPJ>"
          "<rendPJComExigibilidade><colecaoRendPJComExigibilidadeTitular"
        + es + "></colecaoRendPJComExigibilidadeTitular><colecaoRendPJComExigibilidadeDependente"
        + es
        + "></colecaoRendPJComExigibilidadeDependente></rendPJComExigibilidade>"
          "<rendPFTitular NITPISPASEP=\"\" totalAlugueis=\"\" totalDarfPago=\"\""
          " totalDependentes=\"\" totalExterior=\"\" totalImpostoPagoExteriorCompensar=\"\""
          " totalLivroCaixa=\"\" totalOutros=\"\" totalPensao=\"\" totalPessoaFisica=\"\""
          " totalPrevidencia=\"\"></rendPFTitular>"
          "<rendPFDependente tipoItens=\"serpro.ppgd.irpf.rendpf.ItemRendPFDependente\""
          " totalAlugueis=\"0,00\" totalDarfPago=\"0,00\" totalDependentes=\"0,00\""
          " totalExterior=\"0,00\" totalImpostoPagoExteriorCompensar=\"0,00\""
          " totalLivroCaixa=\"0,00\" totalOutros=\"0,00\" totalPensao=\"0,00\""
          " totalPessoaFisica=\"0,00\" totalPrevidencia=\"0,00\"></rendPFDependente>"
          "<rendAcm totalRendRecebAcumuladamente=\"0,00\">"
          "<colecaoRendAcmTitular tipoItens=\"serpro.ppgd.irpf.rendacm.RendAcmTitular\""
        + zeros13
        + "></colecaoRendAcmTitular>"
          "<colecaoRendAcmDependente tipoItens=\"serpro.ppgd.irpf.rendacm.RendAcmTitular\""
        + zeros13 + "></colecaoRendAcmDependente></rendAcm>";
    TDeclaracao nova;
    EXPECT_EQ(Gerado(nova), esperado);

    // Clearing a loaded declaration leaves every total and block as in a new one.
    auto d = Carregada(QStringLiteral("canonico.xml"));
    d->LimparDados();
    EXPECT_EQ(Gerado(*d), esperado);
    // The account block must be gone after clearing, not merely emptied: the accessor returns
    // null.
    EXPECT_EQ(d->RendimentosPF().ContasAno(), nullptr);
}

TEST(TRendimentos, TotaisDosRendimentosPJ)
{
    // The amounts are kept as text, as in the declaration, so a case can also hold something that
    // is not a number.
    struct Item
    {
        const char* ni;
        const char* rend;
        const char* irrf13;
    };
    struct Caso
    {
        const char* nome;
        std::vector<Item> itens;
        const char* total;
        const char* totalIrrf13;
        const char* maior;
    };
    // On a tie the first payer wins: in the third case B and C both have 30,00 and B is expected.
    // Text that is not a number counts as nothing, so "abc" neither adds to the sum nor makes B
    // the largest.
    const Caso casos[] = {
        {"dois itens somam",
         {{"A", "1.000,50", "0,00"}, {"B", "2.000,25", "0,00"}},
         "3.000,75",
         "0,00",
         "B"},
        {"valor que não é número não soma",
         {{"A", "1.000,50", "x"}, {"B", "abc", "10,00"}},
         "1.000,50",
         "10,00",
         "A"},
        {"décimo terceiro retido somado",
         {{"A", "10,00", "100,00"}, {"B", "30,00", "50,25"}, {"C", "30,00", "0,00"}},
         "70,00",
         "150,25",
         "B"},
        {"sem itens", {}, "0,00", "0,00", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TColecaoRendPJ col;
        // A stale total that the calculation must replace, not add to. If it were kept, the third
        // case would give 160,24 instead of 150,25, and the case without items would show 9,99.
        col.FTotaisIRRFDecimoTerceiro = Q("9,99");
        for (const Item& i : c.itens) {
            TRendPJItem& it = col.Add();
            it.FNIFontePagadora = Q(i.ni);
            it.FRendRecebidoPJ = Q(i.rend);
            it.FIRRFDecimoTerceiro = Q(i.irrf13);
        }
        col.CalcularTotais();
        EXPECT_EQ(col.TotaisRendRecebidoPJ(), Q(c.total));
        EXPECT_EQ(col.TotaisIRRFDecimoTerceiro(), Q(c.totalIrrf13));
        EXPECT_EQ(col.MaiorFontePagadora(), Q(c.maior));
    }

    TRendPJ pj;
    pj.ColecaoRendPJTitular().Add().FRendRecebidoPJ = Q("100,00");
    pj.ColecaoRendPJDependentes().Add().FRendRecebidoPJ = Q("50,00");
    // Neither collection was calculated beforehand, so this call has to work out both sums before
    // adding them: 100,00 + 50,00 = 150,00.
    pj.CalcularTotais();
    EXPECT_EQ(pj.TotalRendRecebPessoaJuridica(), Q("150,00"));

    TRendPJES es;
    es.ColecaoRendPJESTitular().Add().FRendExigSuspensa = Q("1.000,50");
    es.ColecaoRendPJESTitular().Add().FRendExigSuspensa = Q("2.000,25");
    es.ColecaoRendPJESDependentes().Add().FDepositoJudicial = Q("7,00");
    es.CalcularTotais();
    EXPECT_EQ(es.ColecaoRendPJESTitular().TotaisRendPJExigSuspensa(), Q("3.000,75"));
    // No item of the holder has a deposit set, yet the calculated sum is "0,00" and no longer the
    // empty text of a new collection.
    EXPECT_EQ(es.ColecaoRendPJESTitular().TotaisDepositoJudicial(), Q("0,00"));
    EXPECT_EQ(es.ColecaoRendPJESDependentes().TotaisDepositoJudicial(), Q("7,00"));
}

TEST(TRendimentos, BuscaPeloNumeroExato)
{
    TColecaoRendPJ col;
    col.Add().FNIFontePagadora = Q("11222333000181");
    col.Add().FNIFontePagadora = Q("11.222.333/0001-81");
    col.Add().FNIFontePagadora = Q("11.222.333/0001-81");
    // The numbers are compared as text, so the digits-only entry at index 0 doesn't match. Items 1
    // and 2 are equal, and comparing addresses shows that the first of them is returned.
    EXPECT_EQ(col.getRendPJItem(Q("11.222.333/0001-81")), &col.Item(1));
    col.Delete(0);
    // With the digits-only entry deleted the search finds nothing, although two entries with the
    // same digits and punctuation remain.
    EXPECT_EQ(col.getRendPJItem(Q("11222333000181")), nullptr);
}

TEST(TRendimentos, LimparDadosLimpaTodosOsTotais)
{
    auto d = Carregada(QStringLiteral("canonico.xml"));
    TColecaoRendPJ& pj = d->RendimentosPJ().ColecaoRendPJTitular();
    TColecaoRendPJES& es = d->RendimentosPJES().ColecaoRendPJESTitular();
    // Filled totals are required first. Otherwise the checks after clearing could pass on values
    // that had been blank from the start.
    ASSERT_EQ(pj.TotaisIRRFDecimoTerceiro(), Q("350,00"));
    ASSERT_EQ(es.TotaisRendPJExigSuspensa(), Q("5.000,00"));
    pj.LimparDados();
    es.LimparDados();
    d->RendimentosPF().LimparDados();
    EXPECT_EQ(pj.Count(), 0);
    EXPECT_EQ(pj.TotaisIRRFDecimoTerceiro(), Q("0,00"));
    EXPECT_EQ(pj.MaiorFontePagadora(), QString());
    EXPECT_EQ(es.Count(), 0);
    // The two kinds of collection clear to different texts, the same ones a new declaration has:
    // "0,00" for the rendPJ sums and empty here.
    EXPECT_EQ(es.TotaisRendPJExigSuspensa(), QString());
    EXPECT_EQ(es.TotaisDepositoJudicial(), QString());
    EXPECT_EQ(d->RendimentosPF().TotalPessoaFisica(), QString());
    EXPECT_EQ(d->RendimentosPF().NITPISPASEP(), QString());
    EXPECT_EQ(d->RendimentosPF().ContasAno(), nullptr);
}

TEST(TRendimentos, TotaisDosRendimentosRecebidosAcumuladamente)
{
    TColecaoRendAcm col;
    // Adds an item with the three values that the cases vary. The returned pointer gives access to
    // the remaining fields, and each use of it comes before the next Add.
    auto item = [&](const char* opcao, const char* rend, const char* irrf) {
        TRendAcmItem& i = col.Add();
        i.FOpcaoTributacao = Q(opcao);
        i.FRendRecebidos = Q(rend);
        i.FImpostoRetidoFonte = Q(irrf);
        return &i;
    };
    TRendAcmItem* a = item("A", "10.000,00", "500,00");
    a->FContribuicaoPrevOficial = Q("1.100,00");
    a->FPensaoAlimenticia = Q("600,00");
    item("E", "4.000,00", "100,00")->FImpostoDevidoRRA = Q("300,00");
    col.CalcularTotais();
    EXPECT_EQ(col.TotaisRendRecebidos(), Q("14.000,00"));
    // The option splits each sum: "A" goes to the Ajuste total and "E" to the Exclusiva one, while
    // the plain total takes both, 10.000,00 + 4.000,00 = 14.000,00.
    EXPECT_EQ(col.TotaisRendRecebidosAjuste(), Q("10.000,00"));
    EXPECT_EQ(col.TotaisRendRecebidosExclusiva(), Q("4.000,00"));
    EXPECT_EQ(col.TotaisImpostoRetidoFonte(), Q("600,00"));
    EXPECT_EQ(col.TotaisImpostoRetidoFonteAjuste(), Q("500,00"));
    EXPECT_EQ(col.TotaisImpostoRetidoFonteExclusiva(), Q("100,00"));
    EXPECT_EQ(col.TotaisContribuicaoPrevOficialAjuste(), Q("1.100,00"));
    EXPECT_EQ(col.TotaisPensaoAlimenticiaAjuste(), Q("600,00"));
    EXPECT_EQ(col.TotaisImpostoDevidoRRA(), Q("300,00"));

    // Only "A" itself is the annual adjustment.
    item("a", "1,00", "0,00");
    item("", "2,00", "0,00");
    // Calculating again starts from zero, so Ajuste stays at 10.000,00. The lower-case and the
    // empty option fall on the other side: 4.000,00 + 1,00 + 2,00 = 4.003,00.
    col.CalcularTotais();
    EXPECT_EQ(col.TotaisRendRecebidosAjuste(), Q("10.000,00"));
    EXPECT_EQ(col.TotaisRendRecebidosExclusiva(), Q("4.003,00"));
}

TEST(TRendimentos, TotaisDosRendimentosDePessoaFisica)
{
    TRendPF pf;
    for (const char* v : {"1.500,00", "2.500,00"}) {
        TRendPFItem& e = pf.Add();
        e.FPessoaFisica = Q(v);
        e.FCarneLeao = Q("300,00");
    }
    pf.CalcularTotais();
    EXPECT_EQ(pf.TotalPessoaFisica(), Q("4.000,00"));
    // The 300,00 set in FCarneLeao of both items must not show up in this total, which has no
    // amounts of its own here.
    EXPECT_EQ(pf.TotalDarfPago(), Q("0,00"));

    TRendPFDependentes deps;
    deps.Add().RendPFDependentes().FTotalPrevidencia = Q("100,00");
    deps.Add().RendPFDependentes().FTotalPrevidencia = Q("250,00");
    // A monthly value that must not count. The collection adds the dependents' stored totals,
    // 100,00 + 250,00 = 350,00, and doesn't recalculate them from their items. Item 0 is written
    // without an Add, so a new dependent must already have one.
    deps.Item(1).RendPFDependentes().Item(0).FPrevidencia = Q("999,00");
    deps.CalcularTotais();
    EXPECT_EQ(deps.TotalPrevidencia(), Q("350,00"));

    deps.Add().FCpf = Q("3");
    // Deleting the first moves the others down, so the dependent added third is then found at
    // index 1.
    deps.Delete(0);
    ASSERT_EQ(deps.Count(), 2);
    EXPECT_EQ(deps.Item(1).Cpf(), Q("3"));
    // Index 2 is one past the end of the two that remain, and deleting it must change nothing.
    deps.Delete(2);
    EXPECT_EQ(deps.Count(), 2);
}

// Blocks shared by copies live while either side refers to them; copies are independent.
TEST(TRendimentos, BlocosDeContasCompartilhadosECopiados)
{
    const QByteArray esperado = Trecho(Ler(DADOS + QStringLiteral("canonico.xml")));
    // Both release orders are run, since a block must outlive whichever declaration goes first.
    for (bool origemPrimeiro : {true, false}) {
        SCOPED_TRACE(origemPrimeiro ? "origem liberada primeiro" : "cópia liberada primeiro");
        auto origem = Carregada(QStringLiteral("canonico.xml"));
        auto copia = std::make_unique<TDeclaracao>();
        copia->Assign(*origem);

        // Shared months: a change on one side shows on the other.
        TContasAnoItem& e = origem->RendimentosPF().ContasAno()->Item(0)->Item(0);
        // Kept by value, because the field it comes from is overwritten next. The restored value
        // is needed for the comparison with the canonical text further down.
        const QString antes = e.Valor();
        e.FValor = Q("1,23");
        EXPECT_EQ(copia->RendimentosPF().ContasAno()->Item(0)->Item(0).Valor(), Q("1,23"));
        e.FValor = antes;

        // A block given to another declaration, as the unification does, and a copy of one.
        TDeclaracao outra;
        // From here on this declaration holds a share of the source's block too, which is what
        // keeps the block alive once the source is gone.
        outra.RendPFDep().Add().RendPFDependentes().DefinirContasAno(
            origem->RendimentosPF().ContasAnoCompartilhado());
        // Copia makes a separate block: the 5,55 written to the source next must leave its 100,00
        // untouched.
        const std::shared_ptr<TContasAno> propria =
            origem->RendPFDep().Item(0).RendPFDependentes().ContasAno()->Copia();
        origem->RendPFDep().Item(0).RendPFDependentes().ContasAno()->Item(1)->Item(0).FValor =
            Q("5,55");
        EXPECT_EQ(propria->Item(1)->Item(0).Valor(), Q("100,00"));
        origem->RendPFDep().Item(0).RendPFDependentes().ContasAno()->Item(1)->Item(0).FValor =
            Q("100,00");

        if (origemPrimeiro) {
            origem.reset();
            EXPECT_EQ(Gerado(*copia), esperado);
        } else {
            copia.reset();
            EXPECT_EQ(Gerado(*origem), esperado);
            // Reloading the source drops its blocks without touching the other declaration's.
            ASSERT_EQ(origem->CarregarXml(DADOS + QStringLiteral("quirks.xml")), 0);
            EXPECT_EQ(Gerado(*origem), Ler(DADOS + QStringLiteral("quirks-esperado.xml")));
            origem.reset();
        }
        // The source has been released in both branches. In the second the copy is gone as well,
        // and the share given to this declaration must be enough to keep the months readable.
        const TContasAno* dada = outra.RendPFDep().Item(0).RendPFDependentes().ContasAno();
        ASSERT_NE(dada, nullptr);
        EXPECT_EQ(dada->Item(0)->QtdItens(), 2);
        EXPECT_EQ(dada->Item(0)->Item(1).Valor(), Q("500,00"));
        EXPECT_EQ(propria->Item(1)->Item(0).CpfTitularPagamento(), Q("111.444.777-35"));
    }
}
