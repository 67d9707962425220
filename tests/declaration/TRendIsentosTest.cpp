// Exempt income, its detail tables, exclusive-taxation income and payments: reading with the
// defaults, the tax program's written form, totals and the section round trips.

#include <declaration/TDeclaracao.h>
#include <declaration/pagamentos/TCodigosPagamento.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/rendimentos/TRendTribExclusiva.h>

#include "ImpressaoQt.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Root folder of the fixtures, taken from a macro that the build must define as a string literal.
// Paths below are appended with their own leading slash, so the macro value needs none at its end.
const QString DADOS = QStringLiteral(FISCOR_TEST_DATA);

// Parses a fragment as the document parses a file and hands its element to the object.
template <class T>
void Carregar(T& objeto, const QByteArray& xml)
{
    // The load context is built from this shared pointer, so the tree is allocated as a shared
    // document and not as a local value.
    auto doc = std::make_shared<pugi::xml_document>();
    // A fatal assertion leaves this function only, which is why it returns void. On text that does
    // not parse, the object stays as it was and the calling test runs on into its own checks.
    // pugixml copies the buffer here, so a temporary byte array is fine as the argument.
    ASSERT_TRUE(doc->load_buffer(xml.constData(), static_cast<std::size_t>(xml.size()),
                                 TDeclaracao::OPCOES_XML, pugi::encoding_utf8));
    TContextoCarga contexto(doc);
    objeto.CarregarDados(doc->document_element(), contexto);
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look the
// same to the caller. The folder-driven round trip uses this for its optional esperado.xml.
QByteArray Ler(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Loads the element into a fresh object of its class and writes it back; a copy made with
// Assign writes the same.
template <class T>
QString IdaEVolta(const QByteArray& xml, const char* nome)
{
    // The object starts with its constructor defaults, so whatever the fragment does not mention
    // shows up in the returned text as the class's own default for a read element.
    T objeto;
    Carregar(objeto, xml);
    const QString texto = objeto.RetornarXml(nome);
    T copia;
    copia.Assign(objeto);
    // A non-fatal check, because a function that returns a value cannot use the ASSERT forms. The
    // text of the loaded object is returned even when the copy differs, and the caller compares it
    // on its own.
    EXPECT_EQ(copia.RetornarXml(nome), texto);
    return texto;
}

// Picks the class by the first characters of the text. The section element must therefore stand at
// the very start: an XML declaration, a blank or a comment before it would match none of the
// prefixes and end in the failure below. A new section needs its own branch here.
QString SaidaDaSecao(const QByteArray& xml)
{
    if (xml.startsWith("<rendIsentos"))
        return IdaEVolta<TRendIsentos>(xml, "rendIsentos");
    if (xml.startsWith("<rendTributacaoExclusiva"))
        return IdaEVolta<TRendTribExclusiva>(xml, "rendTributacaoExclusiva");
    if (xml.startsWith("<pagamentos"))
        return IdaEVolta<TPagamentos>(xml, "pagamentos");
    // Records the failure without stopping, then returns an empty string, so the caller's
    // comparison normally fails too and the folder named by its trace is easy to find.
    ADD_FAILURE() << "elemento sem seção";
    return {};
}

using Q = TQuadroAuxiliarM1;

}   // namespace

// Every folder of secoes-isentas: the section element of entrada.xml is written as esperado.xml
// (or byte-identical to itself), and that text reads back to the same text.
TEST(SecoesIsentas, IdaEVolta)
{
    const QDir casos(DADOS + QStringLiteral("/secoes-isentas"));
    const QStringList nomes = casos.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Without a minimum, a wrong data path would give an empty folder list, the loop would not run
    // and the test would pass having checked nothing.
    ASSERT_GE(nomes.size(), 5);
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        const QByteArray entrada = Ler(casos.filePath(nome + QStringLiteral("/entrada.xml")));
        QByteArray esperado = Ler(casos.filePath(nome + QStringLiteral("/esperado.xml")));
        // A folder without esperado.xml states that its input is already in canonical form, so the
        // input itself becomes the expected text.
        if (esperado.isEmpty())
            esperado = entrada;
        // This must be checked on entrada: if both files were unreadable, both arrays would be
        // empty. The assertion ends the whole test, so the folders after a bad one are not run.
        ASSERT_FALSE(entrada.isEmpty());
        const QString saida = SaidaDaSecao(entrada);
        EXPECT_EQ(saida, QString::fromUtf8(esperado));
        // The written form has to be a fixed point: reading the output and writing it again may
        // not change a byte, even where the first pass normalised the input.
        EXPECT_EQ(SaidaDaSecao(saida.toUtf8()), saida);
    }
}

// The expected texts pin three things per kind: the element name, the item class named in
// tipoItens and the self-closing form with a zero total. Kinds differ in the item class, so a
// table built with the wrong kind would be caught here.
TEST(TQuadroAuxiliarM1, VazioEhUmElementoAutoFechadoComTipoETotais)
{
    struct Caso
    {
        int quadro;
        const char* xml;
    };
    const Caso casos[] = {
        {Q::BolsaEstudos, "<bolsaEstudosQuadroAuxiliar tipoItens=\"serpro.ppgd.irpf."
                          "ItemQuadroTransporteDetalhado\" totais=\"0,00\"/>"},
        {Q::ImpostoRendasAnteriores,
         "<impostoRendasAnterioresCompensadoJudicialmenteQuadroAuxiliar tipoItens=\"serpro.ppgd."
         "irpf.ItemQuadroRendimentosNI\" totais=\"0,00\"/>"},
        {Q::Outros, "<outrosQuadroAuxiliar tipoItens=\"serpro.ppgd.irpf."
                    "ItemQuadroOutrosRendimentos\" totais=\"0,00\"/>"},
        {Q::Transferencias, "<transferenciasQuadroAuxiliar tipoItens=\"serpro.ppgd.irpf."
                            "ItemQuadroTransferenciaPatrimonial\" totais=\"0,00\"/>"},
        {Q::MeacaoDissolucao, "<meacaoDissolucaoQuadroAuxiliar tipoItens=\"serpro.ppgd.irpf."
                              "ItemQuadroMeacaoDissolucao\" totais=\"0,00\"/>"},
        {Q::GanhosCapitalOuro, "<ganhosCapitalOuroQuadroAuxiliar tipoItens=\"serpro.ppgd.irpf."
                               "ItemQuadroGanhosAcoesOuro\" totais=\"0,00\"/>"},
        {Q::PensaoAlimenticia, "<pensaoAlimenticiaQuadroAuxiliar tipoItens=\"serpro.ppgd.irpf."
                               "ItemQuadroPensaoAlimenticiaRendIsentos\" totais=\"0,00\"/>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quadro);
        // The kind passed to the constructor is enough to write the element, since RetornarXml
        // takes no name here, unlike that of the section classes.
        EXPECT_EQ(TQuadroAuxiliarM1(c.quadro).RetornarXml(), QString::fromUtf8(c.xml));
    }
    // The pension table has a class of its own with more totals. Its attributes are not in
    // alphabetical order: tipoItens and totais stand between the social security totals and the
    // rest, and the exact comparison fixes that order.
    EXPECT_EQ(TPensaoQA().RetornarXml(),
              QStringLiteral("<pensaoQuadroAuxiliar totalPrevidenciaOficialDependentes=\"0,00\" "
                             "totalPrevidenciaOficialTitular=\"0,00\" tipoItens=\"serpro.ppgd."
                             "irpf.ItemQuadroPensaoMolestiaGrave\" totais=\"0,00\" "
                             "total13Salario=\"0,00\" totalIRRF13SalarioDependentes=\"0,00\" "
                             "totalIRRF13SalarioTitular=\"0,00\" totalIRRFDependentes=\"0,00\" "
                             "totalIRRFTitular=\"0,00\" totalRendimento=\"0,00\"/>"));
}

// The flag decides whether the tipoItens attribute is appended to the element name. With it the
// result is the inside of an opening tag, without it the bare name that a closing tag needs. Kinds
// just outside the valid range, -1 and 17, give an empty string.
TEST(TQuadroAuxiliarM1, RetornarTipo)
{
    EXPECT_EQ(Q::RetornarTipo(Q::Poupanca, false), QStringLiteral("poupancaQuadroAuxiliar"));
    EXPECT_EQ(Q::RetornarTipo(Q::Indenizacoes, true),
              QStringLiteral("indenizacoesQuadroAuxiliar tipoItens=\"serpro.ppgd.irpf."
                             "ItemQuadroRendimentosNI\""));
    EXPECT_EQ(Q::RetornarTipo(-1, true), QString());
    EXPECT_EQ(Q::RetornarTipo(17, false), QString());
}

TEST(TQuadroAuxiliarM1, CalculaTotaisSomaComoTextoArredondandoACadaItem)
{
    Q t(Q::Poupanca);
    // A stale total is planted first, to show that the sum starts from zero and is not added to
    // what the field already held. With no items the result is 0,00.
    t.FTotais = QStringLiteral("9,99");
    t.CalculaTotais();
    EXPECT_EQ(t.Totais(), QStringLiteral("0,00"));
    // Values are Brazilian-format text, with a point for thousands and a comma for decimals.
    // 1.000,10 + 2,05 is parsed, summed and formatted back as 1.002,15, with the thousands point
    // restored.
    t.Add().FValor = QStringLiteral("1.000,10");
    t.Add().FValor = QStringLiteral("2,05");
    t.CalculaTotais();
    EXPECT_EQ(t.Totais(), QStringLiteral("1.002,15"));

    // The total lives as text, truncated to the cent at each item as the tax program does:
    // 0,005 is cut to 0,00, then 0,00 + 0,005 = 0,005 to 0,00 again (a sum held as a number
    // would give 0,01).
    Q meios(Q::Poupanca);
    meios.Add().FValor = QStringLiteral("0,005");
    meios.Add().FValor = QStringLiteral("0,005");
    meios.CalculaTotais();
    EXPECT_EQ(meios.Totais(), QStringLiteral("0,00"));
}

// One item class serves several kinds of table, so the kind decides both which attribute fills a
// field on reading and which attributes are written. For a transfer, nomeDoadorEspolio goes into
// the field that NomeFonte returns.
TEST(TQuadroAuxiliarM1, TransferenciaGuardaODoadorEmNomeFonte)
{
    TRendIsentos r;
    Carregar(r, "<rendIsentos><transferenciasQuadroAuxiliar totais=\"1,00\"><item valor=\"1,00\""
                " nomeDoadorEspolio=\"JOSE\" niDoadorEspolio=\"111.444.777-35\"/>"
                "</transferenciasQuadroAuxiliar></rendIsentos>");
    const TQuadroAuxiliarM1& t = *r.Quadro(Q::Transferencias);
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(t.Items(0).NomeFonte(), QStringLiteral("JOSE"));
    EXPECT_EQ(t.Items(0).NiDoadorEspolio(), QStringLiteral("111.444.777-35"));
    // The input gave valor first and left out two attributes. The output lists them alphabetically
    // and writes the absent cpfBeneficiario and tipoBeneficiario as empty strings.
    EXPECT_EQ(t.RetornarXml(),
              QStringLiteral("<transferenciasQuadroAuxiliar tipoItens=\"serpro.ppgd.irpf."
                             "ItemQuadroTransferenciaPatrimonial\" totais=\"1,00\"><item "
                             "cpfBeneficiario=\"\" niDoadorEspolio=\"111.444.777-35\" "
                             "nomeDoadorEspolio=\"JOSE\" tipoBeneficiario=\"\" valor=\"1,00\"/>"
                             "</transferenciasQuadroAuxiliar>"));
    // An item added by a caller writes the attributes of its table's kind.
    TRendIsentos outro;
    TQuadroAuxiliarM1Item& i = outro.Quadro(Q::MeacaoDissolucao)->Add();
    i.FValor = QStringLiteral("3,00");
    // This kind has no attribute for the source's name, so the value stays in memory and must not
    // appear in the text. The total also remains 0,00 next to an item of 3,00, because writing
    // does not recompute totals.
    i.FNomeFonte = QStringLiteral("NAO GRAVADO");
    EXPECT_EQ(outro.Quadro(Q::MeacaoDissolucao)->RetornarXml(),
              QStringLiteral("<meacaoDissolucaoQuadroAuxiliar tipoItens=\"serpro.ppgd.irpf."
                             "ItemQuadroMeacaoDissolucao\" totais=\"0,00\"><item "
                             "cpfBeneficiario=\"\" tipoBeneficiario=\"\" valor=\"3,00\"/>"
                             "</meacaoDissolucaoQuadroAuxiliar>"));
}

TEST(TPensaoQA, CalculaTotaisPorTitularEDependente)
{
    TPensaoQA p;
    // Fills an item in a fixed argument order: type, value, 13th salary, withheld tax, tax on the
    // 13th and social security. Passing two of them swapped would still compile, as they are all
    // plain strings.
    auto item = [&](const char* tipo, const char* valor, const char* v13, const char* irrf,
                    const char* irrf13, const char* prev) {
        TPensaoQAItem& i = p.Add();
        i.FTipo = QString::fromUtf8(tipo);
        i.FValor = QString::fromUtf8(valor);
        i.FValor13Salario = QString::fromUtf8(v13);
        i.FValorIRRF = QString::fromUtf8(irrf);
        i.FValorIRRF13Salario = QString::fromUtf8(irrf13);
        i.FValorPrevidenciaOficial = QString::fromUtf8(prev);
        i.FValorTotal = QStringLiteral("999,99");   // takes part in no total
    };
    // Amounts differ in size from column to column, so a total that picked up the wrong field
    // would show a recognisable figure.
    item("Titular", "1.000,00", "100,00", "10,00", "1,00", "50,00");
    item("Dependente", "500,00", "50,00", "5,00", "0,50", "25,00");
    // Lower case: only in the overall totals.
    item("titular", "200,00", "20,00", "2,00", "0,20", "8,00");
    p.CalculaTotais();
    // The overall total is value plus 13th salary over the three items: 1.000 + 500 + 200 = 1.700
    // and 100 + 50 + 20 = 170, together 1.870,00. Tax and social security take no part in it.
    EXPECT_EQ(p.Totais(), QStringLiteral("1.870,00"));
    EXPECT_EQ(p.TotalRendimento(), QStringLiteral("1.700,00"));
    EXPECT_EQ(p.Total13Salario(), QStringLiteral("170,00"));
    // The type is compared with case, so the lower-case item belongs to neither person. The
    // holder's tax stays 10,00 instead of 12,00, and the dependant's below stays 5,00.
    EXPECT_EQ(p.TotalIRRFTitular(), QStringLiteral("10,00"));
    EXPECT_EQ(p.TotalIRRF13SalarioTitular(), QStringLiteral("1,00"));
    EXPECT_EQ(p.TotalPrevOficialTitular(), QStringLiteral("50,00"));
    EXPECT_EQ(p.TotalIRRFDependentes(), QStringLiteral("5,00"));
    EXPECT_EQ(p.TotalIRRF13SalarioDependentes(), QStringLiteral("0,50"));
    EXPECT_EQ(p.TotalPrevOficialDependentes(), QStringLiteral("25,00"));
}

// Absent and empty are different inputs. Only when transportadorPassageiros is missing does it
// take the value of totalTransportado; when present but empty it stays empty. With both missing it
// falls back to 0,00.
TEST(TRendIsentos, PassageirosAusenteTomaOTotalTransportado)
{
    TRendIsentos r;
    Carregar(r, "<rendIsentos totalTransportado=\"150,00\"/>");
    EXPECT_EQ(r.TransportadorPassageiros(), QStringLiteral("150,00"));
    EXPECT_EQ(r.TotalTransportado(), QStringLiteral("150,00"));
    TRendIsentos vazio;
    Carregar(vazio, "<rendIsentos transportadorPassageiros=\"\" totalTransportado=\"150,00\"/>");
    EXPECT_EQ(vazio.TransportadorPassageiros(), QString());
    TRendIsentos nenhum;
    Carregar(nenhum, "<rendIsentos/>");
    EXPECT_EQ(nenhum.TransportadorPassageiros(), QStringLiteral("0,00"));
}

TEST(TRendIsentos, CalcularTotaisSomaAsTabelasUmaVez)
{
    TRendIsentos r;
    // The fragment mixes three cases: poupanca has a line value but an empty table, lucroAlienacao
    // and capitalApolices have lines without items behind them, and the pension table carries a
    // stored total that disagrees with its item.
    Carregar(r, "<rendIsentos poupanca=\"100,00\" lucroAlienacao=\"500,00\" "
                "capitalApolices=\"7,00\" total=\"1,00\"><pensaoQuadroAuxiliar totais=\"3,00\">"
                "<item valor=\"1.000,00\" valor13Salario=\"100,00\" tipoBeneficiario=\"Titular\"/>"
                "</pensaoQuadroAuxiliar><poupancaQuadroAuxiliar/></rendIsentos>");
    r.CalcularTotais();
    // An empty table overwrites its line, so the 100,00 read from the file is lost. The pension
    // line becomes 1.000,00 + 100,00 = 1.100,00, computed from the item and not from the stored
    // 3,00.
    EXPECT_EQ(r.Poupanca(), QStringLiteral("0,00"));
    EXPECT_EQ(r.Pensao(), QStringLiteral("1.100,00"));
    // The 500,00 and 7,00 are kept as they were read but do not enter the total, which replaces
    // the 1,00 from the file with the 1.100,00 of the pension table alone.
    EXPECT_EQ(r.Total(), QStringLiteral("1.100,00"));
    EXPECT_EQ(r.LucroAlienacao(), QStringLiteral("500,00"));
    EXPECT_EQ(r.CapitalApolices(), QStringLiteral("7,00"));
    // The tables' own totals are not recomputed here.
    EXPECT_EQ(r.PensaoQuadroAuxiliar().Totais(), QStringLiteral("3,00"));

    // Sums held as numbers are truncated once: 0,005 + 0,005 = 0,01 (the table's running text
    // gives 0,00), 0,005 alone 0,00; the total adds the untruncated sums: 0,01 + 0,005 = 0,015
    // -> 0,01.
    TRendIsentos meios;
    for (int k = 0; k < 2; ++k)
        meios.Quadro(Q::Poupanca)->Add().FValor = QStringLiteral("0,005");
    meios.Quadro(Q::Outros)->Add().FValor = QStringLiteral("0,005");
    meios.CalcularTotais();
    EXPECT_EQ(meios.Poupanca(), QStringLiteral("0,01"));
    EXPECT_EQ(meios.Outros(), QStringLiteral("0,00"));
    EXPECT_EQ(meios.Total(), QStringLiteral("0,01"));
    meios.Quadro(Q::Poupanca)->CalculaTotais();
    EXPECT_EQ(meios.Quadro(Q::Poupanca)->Totais(), QStringLiteral("0,00"));
}

// Maps each kind of table to the getter of the line it feeds. The pension table is not listed
// because it has its own class and is covered by the previous test. A new kind needs a row here,
// or a swapped line would go unnoticed.
TEST(TRendIsentos, CadaTabelaVaiParaSuaLinha)
{
    struct Caso
    {
        int quadro;
        // Pointer to a const getter, so that one loop can check a different line per row.
        const QString& (TRendIsentos::*linha)() const;
    };
    const Caso casos[] = {
        {Q::BolsaEstudos, &TRendIsentos::BolsaEstudos},
        {Q::Indenizacoes, &TRendIsentos::Indenizacoes},
        {Q::LucroRecebido, &TRendIsentos::LucroRecebido},
        {Q::ParcIsentaAposentadoria, &TRendIsentos::ParcIsentaAposentadoria},
        {Q::Poupanca, &TRendIsentos::Poupanca},
        {Q::RendSocio, &TRendIsentos::RendSocio},
        {Q::ImpostoRendasAnteriores,
         &TRendIsentos::ImpostoRendasAnterioresCompensadoJudicialmente},
        {Q::RendAssalariadoMoedaEstrangeira, &TRendIsentos::RendAssalariadosMoedaEstrangeira},
        {Q::IncorporacaoReservaCapital, &TRendIsentos::IncorporacaoReservaCapital},
        {Q::MedicosResidentes, &TRendIsentos::MedicosResidentes},
        {Q::VoluntariosCopa, &TRendIsentos::VoluntariosCopa},
        {Q::Outros, &TRendIsentos::Outros},
        {Q::Transferencias, &TRendIsentos::Transferencias},
        {Q::MeacaoDissolucao, &TRendIsentos::MeacaoDissolucao},
        {Q::GanhosLiquidosAcoes, &TRendIsentos::GanhosLiquidosAcoes},
        {Q::GanhosCapitalOuro, &TRendIsentos::GanhosCapitalOuro},
        {Q::PensaoAlimenticia, &TRendIsentos::PensaoAlimenticia},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quadro);
        // A fresh section per row keeps the other tables empty. The grand total must then equal
        // this one line, which also shows that the value was counted once.
        TRendIsentos r;
        r.Quadro(c.quadro)->Add().FValor = QStringLiteral("12,34");
        r.CalcularTotais();
        EXPECT_EQ((r.*c.linha)(), QStringLiteral("12,34"));
        EXPECT_EQ(r.Total(), QStringLiteral("12,34"));
    }
}

TEST(TRendIsentos, LimparDadosEsvaziaTudo)
{
    TRendIsentos r;
    Carregar(r, Ler(DADOS + QStringLiteral("/secoes-isentas/isentos-canonico/entrada.xml")));
    // These three checks prove that the fixture really filled the section before clearing.
    // Otherwise the comparison with a new object would hold trivially, even if the file had not
    // been found.
    EXPECT_EQ(r.RendDependentes(), QStringLiteral("1.234,56"));
    EXPECT_EQ(r.JurosRra(), QStringLiteral("12,34"));
    EXPECT_EQ(r.PensaoQuadroAuxiliar().Items(0).NomeFonte(),
              QStringLiteral("INSTITUTO DE PREVIDENCIA & CIA"));
    r.LimparDados();
    // Cleared and newly built objects must write the same text, so a field added to the class has
    // to get the same default in its constructor and in LimparDados.
    EXPECT_EQ(r.RetornarXml("rendIsentos"), TRendIsentos().RetornarXml("rendIsentos"));
    EXPECT_EQ(r.PensaoQuadroAuxiliar().Count(), 0);
    EXPECT_EQ(r.RendDependentes(), QStringLiteral("0,00"));
}

TEST(TRendTribExclusiva, CalcularTotaisDoExemplo)
{
    TRendTribExclusiva r;
    Carregar(r, "<rendTributacaoExclusiva decimoTerceiro=\"1.000,00\" "
                "decimoTerceiroDependentes=\"500,00\" rraTitular=\"9.999,00\" "
                "ganhosCapital=\"300,00\" outros=\"80,00\" lei14754=\"70,00\">"
                "<rendAplicacoesQuadroAuxiliar><item valor=\"100,00\"/><item valor=\"50,50\"/>"
                "</rendAplicacoesQuadroAuxiliar><outrosQuadroAuxiliar/>"
                "</rendTributacaoExclusiva>");
    // Unlike the exempt section, this call refreshes the tables' own totals together with their
    // lines: 100,00 + 50,50 = 150,50 is expected in both places.
    r.CalcularTotais();
    EXPECT_EQ(r.RendAplicacoes(), QStringLiteral("150,50"));
    EXPECT_EQ(r.FRendAplicacoesQuadroAuxiliar.Totais(), QStringLiteral("150,50"));
    // The outros table is there but empty, so the line falls from 80,00 to 0,00. The two lines
    // after it have no table in the fragment at all and also end at 0,00.
    EXPECT_EQ(r.Outros(), QStringLiteral("0,00"));
    EXPECT_EQ(r.JurosCapitalProprio(), QStringLiteral("0,00"));
    EXPECT_EQ(r.ParticipacaoLucrosResultados(), QStringLiteral("0,00"));
    // 1.000,00 + 500,00 for the two 13th salaries plus 150,50 from investments is 1.650,50. The
    // amounts checked below, 9.999,00, 300,00 and 70,00, keep their values and stay outside this
    // sum.
    EXPECT_EQ(r.Total(), QStringLiteral("1.650,50"));
    EXPECT_EQ(r.RraTitular(), QStringLiteral("9.999,00"));
    EXPECT_EQ(r.GanhosCapital(), QStringLiteral("300,00"));
    EXPECT_EQ(r.Lei14754(), QStringLiteral("70,00"));

    // Sums held as numbers round once: 0,005 + 0,005 gives 0,01 in the table and its line.
    TRendTribExclusiva meios;
    meios.Quadro(TQuadroAuxiliar::JurosCapitalProprio)->Add().FValor = QStringLiteral("0,005");
    meios.Quadro(TQuadroAuxiliar::JurosCapitalProprio)->Add().FValor = QStringLiteral("0,005");
    meios.CalcularTotais();
    EXPECT_EQ(meios.JurosCapitalProprio(), QStringLiteral("0,01"));
    // The items were added through Quadro and the total is read through the field, so this also
    // checks that the kind leads to that same table.
    EXPECT_EQ(meios.FJurosCapitalProprioQuadroAuxiliar.Totais(), QStringLiteral("0,01"));
    EXPECT_EQ(meios.Total(), QStringLiteral("0,01"));
}

TEST(TRendTribExclusiva, TabelaVaziaAbertaEFechadaEDescricaoSoEmOutros)
{
    TRendTribExclusiva r;
    // In this class an empty table is written with an opening and a closing tag, while
    // TQuadroAuxiliarM1 writes a self-closed element. The two forms must not be unified, since the
    // text is compared exactly.
    EXPECT_EQ(r.FJurosCapitalProprioQuadroAuxiliar.RetornarXml(),
              QStringLiteral("<jurosCapitalProprioQuadroAuxiliar tipoItens=\"serpro.ppgd.irpf."
                             "ItemQuadroTransporteDetalhado\" totais=\"0,00\">"
                             "</jurosCapitalProprioQuadroAuxiliar>"));
    TQuadroAuxiliarItem& o = r.FOutrosQuadroAuxiliar.Add();
    o.FDescricaoRendimento = QStringLiteral("PREMIO");
    TQuadroAuxiliarItem& a = r.FRendAplicacoesQuadroAuxiliar.Add();
    // The field exists in every item, but only the outros table has the attribute for it. Here the
    // description is set in another table to prove that the text leaves it out.
    a.FDescricaoRendimento = QStringLiteral("NAO GRAVADA");
    EXPECT_EQ(r.FOutrosQuadroAuxiliar.RetornarXml(),
              QStringLiteral("<outrosQuadroAuxiliar tipoItens=\"serpro.ppgd.irpf."
                             "ItemQuadroOutrosRendimentos\" totais=\"0,00\"><item cnpjEmpresa=\"\""
                             " cpfBeneficiario=\"\" descricaoRendimento=\"PREMIO\" nomeFonte=\"\""
                             " tipoBeneficiario=\"\" valor=\"0,00\"/></outrosQuadroAuxiliar>"));
    EXPECT_FALSE(r.FRendAplicacoesQuadroAuxiliar.RetornarXml().contains(u"descricao"));
    EXPECT_EQ(TQuadroAuxiliar::RetornarTipo(4, true), QString());
}

TEST(TPagamentos, VaziaAbertaEFechadaComOsTotais)
{
    // The list itself is written open and closed even without payments. ultimoIndiceGerado starts
    // as an empty string, not as a zero like the amounts beside it.
    EXPECT_EQ(TPagamentos().RetornarXml("pagamentos"),
              QStringLiteral("<pagamentos tipoItens=\"serpro.ppgd.irpf.pagamentos.Pagamento\" "
                             "totalContribEmpregadoDomestico=\"0,00\" totalContribuicaoFAPI="
                             "\"0,00\" totalContribuicaoFunpresp=\"0,00\" totalDeducoesInstrucao="
                             "\"0,00\" totalDespesasMedicas=\"0,00\" totalPensao=\"0,00\" "
                             "totalPensaoCartoral=\"0,00\" ultimoIndiceGerado=\"\">"
                             "</pagamentos>"));
}

// A payment created in memory and one read from a file get different defaults. Add gives the blank
// CPF mask and 0,00, whereas a load leaves the absent CPF and sponsor contribution empty, though
// an absent amount paid still becomes 0,00.
TEST(TPagamentos, NovoELidoSemAtributosDiferem)
{
    TPagamentos p;
    const TPagamento& novo = p.Add();
    EXPECT_EQ(novo.CpfDependente(), QStringLiteral(" . . - "));
    EXPECT_EQ(novo.CpfAlimentando(), QStringLiteral(" . . - "));
    EXPECT_EQ(novo.ContribuicaoEntePatrocinador(), QStringLiteral("0,00"));
    TPagamentos lidos;
    // The child is deliberately not named like a normal item: the reader accepts it as a payment
    // all the same.
    Carregar(lidos, "<pagamentos><outro codigo=\"10\"/></pagamentos>");
    ASSERT_EQ(lidos.Count(), 1);
    EXPECT_EQ(lidos.Items(0).Codigo(), QStringLiteral("10"));
    EXPECT_EQ(lidos.Items(0).CpfDependente(), QString());
    EXPECT_EQ(lidos.Items(0).ContribuicaoEntePatrocinador(), QString());
    EXPECT_EQ(lidos.Items(0).ValorPago(), QStringLiteral("0,00"));
    EXPECT_EQ(lidos.UltimoIndiceGerado(), QString());
}

// In the file a CR LF pair is replaced by the mark #$A, and reading does not turn the mark back
// into a line break. The ampersand and a lone LF use ordinary XML escapes and so survive the trip
// unchanged.
TEST(TPagamentos, NomeDoBeneficiarioComEComercialEQuebraDeLinha)
{
    struct Caso
    {
        const char* nome;
        QString emMemoria;
        const char* noArquivo;
        // Kept apart from emMemoria because the CR LF row does not come back as it was: CLINICA,
        // CR, LF, CENTRAL is read again as CLINICA#$ACENTRAL.
        QString relido;
    };
    const Caso casos[] = {
        {"e comercial", QStringLiteral("Silva & Filhos"),
         "nomeBeneficiario=\"Silva &amp; Filhos\"", QStringLiteral("Silva & Filhos")},
        {"quebra de linha", QStringLiteral("CLINICA\r\nCENTRAL"),
         "nomeBeneficiario=\"CLINICA#$ACENTRAL\"", QStringLiteral("CLINICA#$ACENTRAL")},
        {"marca do programa", QStringLiteral("A#$AB"), "nomeBeneficiario=\"A#$AB\"",
         QStringLiteral("A#$AB")},
        {"LF sozinho", QStringLiteral("A\nB"), "nomeBeneficiario=\"A&#10;B\"",
         QStringLiteral("A\nB")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TPagamentos p;
        p.Add().FNomeBeneficiario = c.emMemoria;
        const QString xml = p.RetornarXml("pagamentos");
        EXPECT_TRUE(xml.contains(QString::fromUtf8(c.noArquivo))) << xml.toStdString();
        EXPECT_EQ(p.Items(0).NomeBeneficiario(), c.emMemoria);   // writing changes nothing
        TPagamentos relidos;
        Carregar(relidos, xml.toUtf8());
        ASSERT_EQ(relidos.Count(), 1);
        EXPECT_EQ(relidos.Items(0).NomeBeneficiario(), c.relido);
        // Although the name may differ after one trip, the second text equals the first, so saving
        // repeatedly does not alter the file further.
        EXPECT_EQ(relidos.RetornarXml("pagamentos"), xml);
    }
}

TEST(TCodigosPagamento, DescricoesEGrupos)
{
    // Adding or removing a payment code changes this count. Descriptions are compared to the
    // letter, and their punctuation is not uniform: code 26 ends with a full stop and code 19 does
    // not.
    EXPECT_EQ(TCodigosPagamento::Lista().size(), 34u);
    EXPECT_EQ(TCodigosPagamento::Descricao(QStringLiteral("26")),
              QStringLiteral("Planos de saúde no Brasil."));
    EXPECT_EQ(TCodigosPagamento::Descricao(QStringLiteral("19")),
              QStringLiteral("Terapeutas ocupacionais no exterior"));
    // A code without a description yields an empty string, not an error.
    EXPECT_EQ(TCodigosPagamento::Descricao(QStringLiteral("03")), QString());
    struct Caso
    {
        const char* codigo;
        EGrupoPagamento grupo;
    };
    // Codes are text with their leading zero. Outro is also the fallback, so it is what the empty
    // code receives.
    const Caso casos[] = {
        {"01", EGrupoPagamento::Instrucao},
        {"02", EGrupoPagamento::Instrucao},
        {"09", EGrupoPagamento::DespesaMedica},
        {"22", EGrupoPagamento::DespesaMedica},
        {"26", EGrupoPagamento::DespesaMedica},
        {"30", EGrupoPagamento::PensaoJudicial},
        {"31", EGrupoPagamento::PensaoJudicial},
        {"33", EGrupoPagamento::PensaoEscritura},
        {"34", EGrupoPagamento::PensaoEscritura},
        {"36", EGrupoPagamento::PrevidenciaPrivada},
        {"37", EGrupoPagamento::PrevidenciaPrivada},
        {"38", EGrupoPagamento::PrevidenciaPrivada},
        {"50", EGrupoPagamento::EmpregadoDomestico},
        {"60", EGrupoPagamento::Outro},
        {"99", EGrupoPagamento::Outro},
        {"08", EGrupoPagamento::Outro},
        {"", EGrupoPagamento::Outro},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(TCodigosPagamento::Grupo(QString::fromUtf8(c.codigo)), c.grupo);
    }
}

// A new declaration writes the three sections in their cleared forms, in their places.
TEST(SecoesIsentas, DeclaracaoNovaGravaAsFormasLimpas)
{
    TDeclaracao d;
    // The save time is set by hand, so the generated document does not depend on the clock.
    d.DefinirDataHoraSalvamento(QStringLiteral("01/01/2025 00:00:00"));
    const Resultado<QByteArray> r = d.GerarXml();
    ASSERT_TRUE(r.Ok());
    const QByteArray xml = r.ValorOu(QByteArray());
    const qsizetype isentos = xml.indexOf("<rendIsentos bensPequenoValorInformado=\"0,00\"");
    const qsizetype excl = xml.indexOf("<rendTributacaoExclusiva decimoTerceiro=\"0,00\"");
    const qsizetype pag = xml.indexOf("<pagamentos tipoItens=");
    // indexOf gives -1 for a missing section. Once the first position is known to be zero or more,
    // each strict comparison proves both that the next section exists and that it comes later.
    ASSERT_GE(isentos, 0);
    ASSERT_GT(excl, isentos);
    ASSERT_GT(pag, excl);
    EXPECT_TRUE(xml.contains(TRendIsentos().RetornarXml("rendIsentos").toUtf8()));
    EXPECT_TRUE(
        xml.contains(TRendTribExclusiva().RetornarXml("rendTributacaoExclusiva").toUtf8()));
    EXPECT_TRUE(xml.contains(TPagamentos().RetornarXml("pagamentos").toUtf8()));
    // A closing tag would mean that the empty table was written open; tables of this class are
    // self-closed when they have no items.
    EXPECT_TRUE(xml.contains("</voluntariosCopaQuadroAuxiliar") == false);
}

// Assign gives an exact copy: items the target held beyond the source's count do not survive
// (they would turn the copy into a mix of two declarations).
TEST(TQuadroAuxiliarM1, AssignDaUmaCopiaExata)
{
    Q origem(Q::Outros);
    origem.Add().FValor = QStringLiteral("1,00");
    origem.Add().FValor = QStringLiteral("2,00");
    origem.FTotais = QStringLiteral("3,00");
    Q destino(Q::Outros);
    // The target starts with three items against the source's two, so a copy that only overwrote
    // the shared positions would leave a third item of 9,00 behind.
    for (int i = 0; i < 3; ++i)
        destino.Add().FValor = QStringLiteral("9,00");
    destino.Assign(origem);
    ASSERT_EQ(destino.Count(), 2);
    EXPECT_EQ(destino.Items(1).Valor(), QStringLiteral("2,00"));
    EXPECT_EQ(destino.RetornarXml(), origem.RetornarXml());
}

TEST(SecoesIsentas, DeclaracaoCompletaLeAsTresSecoes)
{
    TDeclaracao d;
    // CarregarXml returns 0 on success. The assertion is fatal because every check below reads
    // from the loaded declaration.
    ASSERT_EQ(d.CarregarXml(DADOS + QStringLiteral("/ida-e-volta/canonical-full/entrada.xml")), 0);
    const TRendIsentos& ri = d.RendIsentos();
    EXPECT_EQ(ri.Total(), QStringLiteral("21.525,75"));
    EXPECT_EQ(ri.PensaoQuadroAuxiliar().TotalPrevOficialTitular(), QStringLiteral("50,00"));
    EXPECT_EQ(ri.Quadro(Q::Transferencias)->Items(0).NomeFonte(), QStringLiteral("JOSE DOADOR"));
    EXPECT_EQ(d.RendTribExclusiva().Total(), QStringLiteral("1.730,50"));
    // This amount is larger than the section's total of 1.730,50, in keeping with the rule that
    // the line stays outside the total.
    EXPECT_EQ(d.RendTribExclusiva().Lei14754(), QStringLiteral("2.500,00"));
    const TPagamentos& p = d.Pagamentos();
    ASSERT_EQ(p.Count(), 6);
    EXPECT_EQ(p.Items(0).NomeBeneficiario(), QStringLiteral("ESCOLA SILVA & FILHOS"));
    EXPECT_EQ(p.Items(2).ParcelaNaoDedutivel(), QStringLiteral("30,00"));
    EXPECT_EQ(p.UltimoIndiceGerado(), QStringLiteral("6"));

    TDeclaracao legado;
    ASSERT_EQ(legado.CarregarXml(DADOS + QStringLiteral("/ida-e-volta/quirks/entrada.xml")), 0);
    EXPECT_EQ(legado.RendIsentos().TransportadorPassageiros(), QStringLiteral("150,00"));
    EXPECT_EQ(legado.RendIsentos().Quadro(Q::ImpostoRendasAnteriores)->Count(), 1);
    EXPECT_EQ(legado.RendIsentos().Quadro(Q::MeacaoDissolucao)->Count(), 1);
    // After this load the name holds a real CR LF pair in memory, not the #$A mark used on
    // writing.
    EXPECT_EQ(legado.Pagamentos().Items(0).NomeBeneficiario(), QStringLiteral("A\r\nB"));
}
