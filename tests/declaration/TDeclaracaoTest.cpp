// Declaration document: load, save, round trips, partial load, failures.

#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TAlimentandos.h>
#include <declaration/cadastro/TDadosConjuge.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/resumo/TResumo.h>
#include <declaration/resumo/TResumoCalculoImposto.h>

#include <common/ServicosDeclaracao.h>

#include "CargaSecao.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The macro must expand to a string literal, because QStringLiteral builds its text at compile
// time. Paths are formed by appending a piece that starts with a slash.
const QString DADOS = QStringLiteral(FISCOR_TEST_DATA);

// A file that cannot be opened gives the same empty array as an empty file, so a missing fixture
// shows up as a mismatch in the caller's comparison. Reading without the Text flag keeps line ends
// as they are on disk, which the byte-for-byte comparisons rely on.
QByteArray Ler(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a function
// that returns one. After a failure the caller goes on with an empty array; two such arrays would
// compare equal, but the failure recorded here already fails the test.
QByteArray Gerado(const TDeclaracao& d)
{
    const Resultado<QByteArray> r = d.GerarXml();
    EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
    return r.ValorOu(QByteArray());
}

// Opening shared by the save errors checked below. Most checks compare just this start, since what
// follows depends on the cause; the partial load compares the whole message.
const QString PREFIXO = QStringLiteral("Não foi possível gerar o arquivo devido ao erro ");

}   // namespace

// Every folder of ida-e-volta: entrada.xml loads with 0 and is written as esperado.xml (or
// byte-identical to itself when there is none); the saved file loads again to the same text, and
// a copy made with Assign writes the same text.
TEST(TDeclaracao, IdaEVolta)
{
    TRaizTemporaria raiz;
    const QDir casos(DADOS + QStringLiteral("/ida-e-volta"));
    // The cases come from the disk, so a new folder with an entrada.xml becomes a case without
    // touching the code.
    const QStringList nomes = casos.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // With a wrong data path the list would be empty and the loop below would pass without
    // checking anything.
    ASSERT_FALSE(nomes.isEmpty());
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        const QString entrada = casos.filePath(nome + QStringLiteral("/entrada.xml"));
        QString esperado = casos.filePath(nome + QStringLiteral("/esperado.xml"));
        if (!QFile::exists(esperado))
            esperado = entrada;

        TDeclaracao d;
        ASSERT_EQ(d.CarregarXml(entrada), 0) << d.ErroCarga().toStdString();
        const QByteArray texto = Gerado(d);
        EXPECT_EQ(texto, Ler(esperado));

        // The saved file is compared with the text generated in memory, not with the expected
        // file, so a difference here points to the save itself and not to the load or the
        // generation.
        const QString salvo = raiz.Em(nome + QStringLiteral(".xml"));
        const ResultadoSimples s = d.SalvarXML(salvo);
        ASSERT_TRUE(s.Ok()) << s.Erro().toStdString();
        EXPECT_EQ(Ler(salvo), texto);
        TDeclaracao relida;
        ASSERT_EQ(relida.CarregarXml(salvo), 0);
        EXPECT_EQ(Gerado(relida), texto);

        // The source document is still loaded and unchanged, so a section or field that Assign
        // forgets appears as a difference between the two texts.
        TDeclaracao copia;
        copia.Assign(d);
        EXPECT_EQ(Gerado(copia), texto);
    }
}

// A document that was never loaded must produce a complete file with the default of each section,
// and that file must be readable by the same loader.
TEST(TDeclaracao, NovaGravaFormaLimpaELeDeNovo)
{
    TRaizTemporaria raiz;
    TDeclaracao d;
    // The save time is part of the root element, so it is fixed here; otherwise the text could not
    // match a stored file byte for byte.
    d.DefinirDataHoraSalvamento(QStringLiteral("01/01/2025 00:00:00"));
    EXPECT_EQ(Gerado(d), Ler(DADOS + QStringLiteral("/fresh-golden.xml")));
    // The root carries the namespace the tax program writes on its own files.
    EXPECT_TRUE(Gerado(d).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><classe "
                                     "xmlns=\"http://www.receita.fazenda.gov.br/declaracao\" "
                                     "classeJava=\"serpro.ppgd.irpf.DeclaracaoIRPF\" "))
        << Gerado(d).left(200).toStdString();

    const QString arquivo = raiz.Em(QStringLiteral("nova.xml"));
    ASSERT_TRUE(d.SalvarXML(arquivo).Ok());
    TDeclaracao relida;
    EXPECT_EQ(relida.CarregarXml(arquivo), 0);
    // Both sides are generated after the save, so this checks that the file and the document in
    // memory agree, even on anything the save may have updated.
    EXPECT_EQ(Gerado(relida), Gerado(d));
}

// Texts read from a file belong to whoever holds them: copies taken from the fields stay whole
// after the document is reloaded and destroyed, and changing a copy leaves the field alone.
TEST(TDeclaracao, TextosLidosSobrevivemAoDocumento)
{
    // Three shapes of name are loaded: 300 letters, one with accents that take two bytes in UTF-8,
    // and one of 22 plain characters. Items 0 and 2 carry the same CPF, so a change that leaked
    // from one to the other would be seen.
    const QByteArray longo(300, 'X');
    const QByteArray filhos =
        "<dependentes tipoItens=\"serpro.ppgd.irpf.dependentes.Dependente\">"
        "<item codigo=\"21\" cpfDependente=\"123.456.789-09\" nome=\""
        + longo
        + "\"/>"
          "<item codigo=\"22\" cpfDependente=\"\" nome=\"JOÃO ÁVILA\"/>"
          "<item codigo=\"21\" cpfDependente=\"123.456.789-09\" nome=\"MARIA 0123456789ABCDEF\"/>"
          "</dependentes>";
    // Declared outside the block so that they outlive the document, which is destroyed at its
    // closing brace.
    QString cpf;
    QString nomeLongo;
    QString nomeAcentuado;
    QString nomeMedio;
    {
        auto d = std::make_unique<TDeclaracao>();
        ASSERT_EQ(CarregarFilhos(*d, filhos), 0);
        ASSERT_EQ(d->Dependentes().Count(), 3);
        cpf = d->Dependentes().Items(0).Cpf();
        nomeLongo = d->Dependentes().Items(0).Nome();
        nomeAcentuado = d->Dependentes().Items(1).Nome();
        nomeMedio = d->Dependentes().Items(2).Nome();
        // Writing through the index must detach this copy first. The field it came from and the
        // equal CPF of item 2 both have to keep their leading 1.
        cpf[0] = u'9';
        EXPECT_EQ(d->Dependentes().Items(0).Cpf(), QStringLiteral("123.456.789-09"));
        EXPECT_EQ(d->Dependentes().Items(2).Cpf(), QStringLiteral("123.456.789-09"));
        // Reloading with no children drops the three dependents while the copies are still held,
        // before the destruction of the document puts them to the same test.
        ASSERT_EQ(CarregarFilhos(*d, ""), 0);
    }
    EXPECT_EQ(cpf, QStringLiteral("923.456.789-09"));
    EXPECT_EQ(nomeLongo, QString::fromLatin1(longo));
    EXPECT_EQ(nomeAcentuado, QStringLiteral("JOÃO ÁVILA"));
    EXPECT_EQ(nomeMedio, QStringLiteral("MARIA 0123456789ABCDEF"));
    // The index one past the last letter is the terminator that utf16() promises; code that takes
    // the text as a plain pointer depends on it.
    EXPECT_EQ(nomeMedio.utf16()[nomeMedio.size()], u'\0');
}

// Values are held as the texts of the file, not as numbers: the sign and decimal comma of -150,75
// and the thousands dot of 1.200,00 must arrive unchanged. Names holding & and < must arrive
// decoded from their XML escapes.
TEST(TDeclaracao, CarregaValoresDoArquivo)
{
    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(DADOS + QStringLiteral("/ida-e-volta/canonical-full/entrada.xml")), 0);
    EXPECT_EQ(d.Cpf(), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(d.CpfSemPontuacao(), QStringLiteral("11144477735"));
    EXPECT_EQ(d.Identificador().nome(), QStringLiteral("JOSE DA SILVA & FILHOS"));
    // Counts are asserted, not just expected, because the lines after them index the list and
    // would run past its end if items were missing.
    ASSERT_EQ(d.Dependentes().Count(), 2);
    EXPECT_EQ(d.Dependentes().Items(0).Nome(), QStringLiteral("ANA & FILHA"));
    EXPECT_EQ(d.Dependentes().Items(1).Cpf(), QStringLiteral("123.456.789-09"));
    ASSERT_EQ(d.Alimentandos().Count(), 1);
    EXPECT_EQ(d.Alimentandos().Items(0).Nome(), QStringLiteral("JOANA <ALIMENTANDA>"));
    EXPECT_EQ(d.DadosConjuge().Resultado(), QStringLiteral("-150,75"));
    EXPECT_EQ(d.Resumo().RendimentosTributaveisDeducoes().PrevidenciaFAPI(),
              QStringLiteral("1.200,00"));
    EXPECT_EQ(d.Resumo().CalculoImposto().Parcelamento().NumQuotas(), QStringLiteral("1"));
    EXPECT_EQ(d.Resumo().CalculoImposto().Identificador().InUtilizouPGD(), QStringLiteral("1"));
    EXPECT_EQ(d.DataHoraSalvamento(), QStringLiteral("15/04/2025 10:20:30"));
    EXPECT_EQ(d.EstadoCarga(), EEstadoCarga::Completo);
}

// Irregular input is kept, not tidied up: the spaces around Centro stay, and a total written with
// a dot as 0.00 is not turned into 0,00. The text is put right neither on reading nor by the
// accessors checked here.
TEST(TDeclaracao, QuirksLidosComOsValoresPadrao)
{
    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(DADOS + QStringLiteral("/ida-e-volta/quirks/entrada.xml")), 0);
    // The CPF is read as written; its digits whatever the punctuation.
    EXPECT_EQ(d.Cpf(), QStringLiteral("529982247-25"));
    EXPECT_EQ(d.CpfSemPontuacao(), QStringLiteral("52998224725"));
    EXPECT_EQ(d.Identificador().NumReciboTransmitido(), QStringLiteral("0000000000"));
    EXPECT_EQ(d.Identificador().nome(), QStringLiteral("MARIA & CIA"));
    ASSERT_EQ(d.Dependentes().Count(), 2);
    // XML turns a raw line break or tab inside an attribute into a space, unless it is written as
    // a character reference. The name must reach the model with both intact.
    EXPECT_EQ(d.Dependentes().Items(1).Nome(), QStringLiteral("PRIMEIRA\nSEGUNDA\tFIM \"X\" > 1"));
    EXPECT_EQ(d.DadosContribuinte().Logradouro(), QStringLiteral("RUA A"));
    EXPECT_EQ(d.DadosContribuinte().Bairro(), QStringLiteral(" Centro "));
    // QString() compares equal to any text of length zero, so this accepts a null as well as an
    // empty value.
    EXPECT_EQ(d.DadosContribuinte().CpfProcurador(), QString());
    EXPECT_EQ(d.Alimentandos().Items(0).Residente(), QString());
    EXPECT_EQ(d.DadosConjuge().CarneComImpComplementar(), QStringLiteral("0,00"));
    EXPECT_EQ(d.DadosConjuge().Resultado(), QStringLiteral("10,00"));
    const auto& rtd = d.Resumo().RendimentosTributaveisDeducoes();
    EXPECT_EQ(rtd.PrevidenciaFAPI(), QStringLiteral("500,00"));
    EXPECT_EQ(rtd.TotalDeducoes(), QStringLiteral("0.00"));
    EXPECT_EQ(d.Resumo().IdentificadorDeclaracao().Prepreenchida(), QStringLiteral("N"));
}

// The second argument of CarregarXml asks for the partial read. The same fixture is used as in the
// full load, so the values can be set side by side.
TEST(TDeclaracao, LeituraParcialSoIdentificacaoDependentesEResumo)
{
    TDeclaracao d;
    ASSERT_EQ(
        d.CarregarXml(DADOS + QStringLiteral("/ida-e-volta/canonical-full/entrada.xml"), true), 0);
    EXPECT_EQ(d.EstadoCarga(), EEstadoCarga::Parcial);
    EXPECT_EQ(d.Cpf(), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(d.CpfSemPontuacao(), QStringLiteral("11144477735"));
    EXPECT_FALSE(d.Arquivo().isEmpty());
    EXPECT_EQ(d.DataHoraSalvamento(), QStringLiteral("15/04/2025 10:20:30"));
    EXPECT_EQ(d.Dependentes().Count(), 2);
    EXPECT_EQ(d.Resumo().CalculoImposto().Banco(), QStringLiteral("001"));
    EXPECT_EQ(d.Identificador().nome(), QStringLiteral("JOSE DA SILVA & FILHOS"));
    // The sections left out hold the values of a new document. A full load of this file gives one
    // entry in Alimentandos and a Resultado of -150,75; here they are 0 and 0,00.
    EXPECT_EQ(d.Alimentandos().Count(), 0);
    EXPECT_EQ(d.DadosContribuinte().Bairro(), QString());
    EXPECT_EQ(d.DadosConjuge().Resultado(), QStringLiteral("0,00"));

    // What was not read would be lost: a partial load is never saved.
    TRaizTemporaria raiz;
    const ResultadoSimples s = d.SalvarXML(raiz.Em(QStringLiteral("parcial.xml")));
    EXPECT_FALSE(s.Ok());
    EXPECT_TRUE(s.Erro().startsWith(PREFIXO));
    // The refusal must come before the destination is created, so not even an empty file is left
    // behind.
    EXPECT_FALSE(QFile::exists(raiz.Em(QStringLiteral("parcial.xml"))));
    // GerarXml refuses as well; otherwise a caller could write the incomplete text over the file
    // by its own means and lose the sections that were not read.
    const Resultado<QByteArray> texto = d.GerarXml();
    EXPECT_FALSE(texto.Ok());
    EXPECT_EQ(texto.Erro(), PREFIXO
                                + QStringLiteral("a declaração foi lida só em parte e "
                                                 "gravá-la apagaria dados do arquivo"));
}

// The values of one load share storage: each copy taken from the fields outlives the document,
// changes alone and hands out a zero-terminated text.
TEST(TDeclaracao, ValoresLidosVivemEMudamSozinhos)
{
    QString nome;
    QString cpf;
    QString outroCpf;
    {
        TDeclaracao d;
        ASSERT_EQ(d.CarregarXml(DADOS + QStringLiteral("/ida-e-volta/canonical-full/entrada.xml")),
                  0);
        nome = d.Dependentes().Items(0).Nome();
        cpf = d.Dependentes().Items(1).Cpf();
        // A copy of the copy: at this point both may share one buffer, and the later changes to
        // cpf must leave this one as it was read.
        outroCpf = cpf;
        // The field is changed in place, the reverse of changing a copy: the text taken two lines
        // earlier must not grow with it.
        d.Dependentes().Items(1).FCpf.append(QStringLiteral("-X"));
        EXPECT_EQ(d.Dependentes().Items(1).Cpf(), QStringLiteral("123.456.789-09-X"));
        EXPECT_EQ(cpf, QStringLiteral("123.456.789-09"));
        // The second load replaces the values that nome and cpf were taken from while both are
        // still in use, and the end of the block then destroys the document.
        ASSERT_EQ(d.CarregarXml(DADOS + QStringLiteral("/ida-e-volta/quirks/entrada.xml")), 0);
    }
    EXPECT_EQ(nome, QStringLiteral("ANA & FILHA"));
    cpf.append(QStringLiteral("!"));
    cpf[0] = QLatin1Char('9');
    EXPECT_EQ(cpf, QStringLiteral("923.456.789-09!"));
    EXPECT_EQ(outroCpf, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(outroCpf.utf16()[outroCpf.size()], 0);
    // Without a length, fromUtf16 reads up to the first zero, so a text with no terminator of its
    // own would bring in whatever follows it in memory.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(outroCpf.utf16())),
              QStringLiteral("123.456.789-09"));
}

// A value that outlives every other text of its load holds its storage alone: changed in place,
// grown a little and a lot, shortened, it keeps exactly what was written to it.
TEST(TDeclaracao, ValorQueSobraSozinhoMudaComoQualquerTexto)
{
    // The one text kept from the load. The other values go away with the document, so the edits
    // below run on storage that has no other holder.
    QString nome;
    {
        TDeclaracao d;
        ASSERT_EQ(d.CarregarXml(DADOS + QStringLiteral("/ida-e-volta/canonical-full/entrada.xml")),
                  0);
        nome = d.Dependentes().Items(0).Nome();
    }
    ASSERT_EQ(nome, QStringLiteral("ANA & FILHA"));
    // Growth at both ends: the 11 characters of the name become 17 with the mark at the end and
    // the five of the prefix.
    nome.append(u'!');
    nome.prepend(QStringLiteral("Sra. "));
    EXPECT_EQ(nome, QStringLiteral("Sra. ANA & FILHA!"));
    nome[0] = u'D';
    // Adds 600 letters to the 17 already there, so the text has to move to larger storage without
    // losing its start.
    nome.append(QString(600, u'Ç'));
    EXPECT_EQ(nome, QStringLiteral("Dra. ANA & FILHA!") + QString(600, u'Ç'));
    nome.truncate(3);
    EXPECT_EQ(nome, QStringLiteral("Dra"));
    // After shortening from 617 letters to 3, the terminator must sit at the new end and not at
    // the old one.
    EXPECT_EQ(nome.utf16()[3], 0);
}

// A document reused for another file must be indistinguishable from one that was created for it.
// The generated text is the measure, since it shows what a previous load may have left in any
// section that is written.
TEST(TDeclaracao, RecargaIgualALeituraNova)
{
    const QString completo = DADOS + QStringLiteral("/ida-e-volta/canonical-full/entrada.xml");
    const QString quirks = DADOS + QStringLiteral("/ida-e-volta/quirks/entrada.xml");
    const QString realista = DADOS + QStringLiteral("/bench/realista.xml");
    const QString tipico = DADOS + QStringLiteral("/bench/tipico.xml");
    // A file with the root alone: every section of the previous file must go.
    TRaizTemporaria raiz;
    const QString soRaiz = raiz.Em(QStringLiteral("so-raiz.xml"));
    {
        QFile f(soRaiz);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The root carries both classeJava and dataHoraSalvamento because a root lacking either
        // one is refused with 10, as EntradasRuins shows. The inner block closes the file, which
        // flushes it before it is loaded.
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<classe xmlns=\"http://www.receita.fazenda.gov.br/declaracao\" "
                "classeJava=\"serpro.ppgd.irpf.DeclaracaoIRPF\" "
                "dataHoraSalvamento=\"01/02/2026 10:00:00\"></classe>");
    }
    // An ordered pair of files: primeiro is loaded just to leave something behind, and segundo is
    // the one whose result is compared.
    struct Caso
    {
        const char* nome;
        QString primeiro;
        QString segundo;
    };
    // Going from many sections to few reveals values that were not cleared; going from few to many
    // reveals sections that are not filled properly on a document already used.
    const Caso casos[] = {
        {"completo e depois esparso", completo, quirks},
        {"todas as secoes e depois as usuais", realista, tipico},
        {"todas as secoes e depois esparso", realista, quirks},
        {"todas as secoes e depois so a raiz", realista, soRaiz},
        {"as usuais e depois todas as secoes", tipico, realista},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The reference: a document that has seen nothing but the second file.
        TDeclaracao nova;
        ASSERT_EQ(nova.CarregarXml(c.segundo), 0) << nova.ErroCarga().toStdString();
        TDeclaracao reusada;
        ASSERT_EQ(reusada.CarregarXml(c.primeiro), 0);
        ASSERT_EQ(reusada.CarregarXml(c.segundo), 0);
        EXPECT_EQ(Gerado(reusada), Gerado(nova));
        // Twice over the same document, as the program reloads.
        ASSERT_EQ(reusada.CarregarXml(c.primeiro), 0);
        ASSERT_EQ(reusada.CarregarXml(c.segundo), 0);
        EXPECT_EQ(Gerado(reusada), Gerado(nova));
    }

    TDeclaracao reusada;
    // Fills the document first, so that the emptiness checked after the failed load means
    // something was really cleared.
    ASSERT_EQ(reusada.CarregarXml(completo), 0);

    // A failed load leaves nothing of the previous file either.
    ASSERT_EQ(reusada.CarregarXml(DADOS + QStringLiteral("/falhas/malformed.xml")), 10);
    EXPECT_TRUE(reusada.Cpf().isEmpty());
    EXPECT_EQ(reusada.Dependentes().Count(), 0);
    // A document whose load failed refuses to generate its text, so it has to be cleared before
    // the comparison. Clearing lifts that refusal and leaves it equal to a new document.
    reusada.LimparDados();
    TDeclaracao vazia;
    EXPECT_EQ(Gerado(reusada), Gerado(vazia));
}

// A load answers 10 for each kind of unusable input, and the document must then refuse to be
// saved. The blank path is the exception: there is nothing to load, so it answers 0 and the
// refusal is not checked.
TEST(TDeclaracao, EntradasRuins)
{
    struct Caso
    {
        const char* nome;
        QString arquivo;
        int esperado;
    };
    const Caso casos[] = {
        {"caminho em branco", QStringLiteral("   "), 0},
        {"arquivo inexistente", DADOS + QStringLiteral("/falhas/nao-existe.xml"), 10},
        {"pasta no lugar do arquivo", DADOS + QStringLiteral("/falhas"), 10},
        {"XML malformado", DADOS + QStringLiteral("/falhas/malformed.xml"), 10},
        {"arquivo vazio", DADOS + QStringLiteral("/falhas/vazio.xml"), 10},
        {"raiz sem dataHoraSalvamento", DADOS + QStringLiteral("/falhas/root-no-datahora.xml"),
         10},
        {"raiz sem classeJava", DADOS + QStringLiteral("/falhas/root-no-classejava.xml"), 10},
        // Not well-formed XML: written back it would repeat the attribute again.
        {"atributo repetido num item", DADOS + QStringLiteral("/falhas/atributo-repetido.xml"),
         10},
        {"atributo repetido num elemento desconhecido",
         DADOS + QStringLiteral("/falhas/desconhecido-repetido.xml"), 10},
    };
    TRaizTemporaria raiz;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new document for each case, so the error text and the refusal can come from no other
        // load.
        TDeclaracao d;
        EXPECT_EQ(d.CarregarXml(c.arquivo), c.esperado);
        if (c.esperado == 10) {
            EXPECT_FALSE(d.ErroCarga().isEmpty());
            // The cases share this name without cleaning up, because each failed save has to leave
            // the path free for the next check.
            const QString destino = raiz.Em(QStringLiteral("falha.xml"));
            const ResultadoSimples s = d.SalvarXML(destino);
            EXPECT_FALSE(s.Ok());
            EXPECT_TRUE(s.Erro().startsWith(PREFIXO)) << s.Erro().toStdString();
            EXPECT_FALSE(QFile::exists(destino));
            // Nor is its text given to anyone who would write it in the file's place.
            const Resultado<QByteArray> texto = d.GerarXml();
            EXPECT_FALSE(texto.Ok());
            // Both ways out give the same message, so the user reads the same reason whichever one
            // the program took.
            EXPECT_EQ(texto.Erro(), s.Erro());
        }
    }
}

// The file's attributes are matched in step with the table while they follow its order; from the
// first that does not, the reading goes on by name. Values read a word at a time from the file
// must not be taken for the shared ones they begin like.
TEST(TDeclaracao, AtributosEmQualquerOrdemEValoresParecidosComOsPadroes)
{
    struct Caso
    {
        const char* nome;
        QByteArray conjuge;
        QByteArray esperado;   // the section as written back; empty: the load fails (10)
    };
    // The expected text is in the order of the table, with absent attributes filled by defaults.
    // In the second case resultado comes third in the file but is written last, and decEntregou,
    // which the file lacks, appears as N. In the first, 0,001 must not be taken for 0,00 nor NN
    // for N, and an attribute present but empty stays empty instead of receiving 0,00.
    const Caso casos[] = {
        {"na ordem, valores parecidos com os padrões",
         "<conjuge baseCalculoImposto=\"0,001\" carneComImpComplementar=\"0,0\""
         " cpfConjuge=\"529.982.247-25\" decEntregou=\"NN\" impRetidoFonte=\"0,00\""
         " rendIsentoNaoTributaveis=\"\" rendPJExigibilidadeSuspensa=\"1\""
         " rendSujeitosTribExcl=\"0,000000000\" resultado=\"N\"/>",
         "<conjuge baseCalculoImposto=\"0,001\" carneComImpComplementar=\"0,0\""
         " cpfConjuge=\"529.982.247-25\" decEntregou=\"NN\" impRetidoFonte=\"0,00\""
         " rendIsentoNaoTributaveis=\"\" rendPJExigibilidadeSuspensa=\"1\""
         " rendSujeitosTribExcl=\"0,000000000\" resultado=\"N\"/>"},
        {"fora de ordem depois de dois, com atributos ausentes",
         "<conjuge baseCalculoImposto=\"1,00\" carneComImpComplementar=\"2,00\""
         " resultado=\"-3,00\" cpfConjuge=\"529.982.247-25\"/>",
         "<conjuge baseCalculoImposto=\"1,00\" carneComImpComplementar=\"2,00\""
         " cpfConjuge=\"529.982.247-25\" decEntregou=\"N\" impRetidoFonte=\"0,00\""
         " rendIsentoNaoTributaveis=\"0,00\" rendPJExigibilidadeSuspensa=\"0,00\""
         " rendSujeitosTribExcl=\"0,00\" resultado=\"-3,00\"/>"},
        {"desconhecido no meio fica no lugar",
         "<conjuge baseCalculoImposto=\"1,00\" novo=\"x\" carneComImpComplementar=\"2,00\"/>",
         "<conjuge baseCalculoImposto=\"1,00\" novo=\"x\" carneComImpComplementar=\"2,00\""
         " cpfConjuge=\"\" decEntregou=\"N\" impRetidoFonte=\"0,00\""
         " rendIsentoNaoTributaveis=\"0,00\" rendPJExigibilidadeSuspensa=\"0,00\""
         " rendSujeitosTribExcl=\"0,00\" resultado=\"0,00\"/>"},
        {"repetido depois dos que vieram na ordem",
         "<conjuge baseCalculoImposto=\"1,00\" carneComImpComplementar=\"2,00\""
         " baseCalculoImposto=\"3,00\"/>",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDeclaracao d;
        const int r = CarregarFilhos(d, c.conjuge);
        // The repeated attribute comes after two that matched in order, so the duplicate must be
        // noticed even though its first appearance was read by position.
        if (c.esperado.isEmpty()) {
            EXPECT_EQ(r, 10);
            continue;
        }
        ASSERT_EQ(r, 0) << d.ErroCarga().toStdString();
        // The section is written alone, so the rest of the document does not have to be repeated
        // in each expected text.
        EXPECT_EQ(TextoDe(d.DadosConjuge(), "conjuge"), c.esperado);
    }
}

// Checks that the message speaks of a position, but not which one, so the fixture can change
// without touching the test.
TEST(TDeclaracao, MalformadoDizAPosicao)
{
    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(DADOS + QStringLiteral("/falhas/malformed.xml")), 10);
    EXPECT_TRUE(d.ErroCarga().contains(QStringLiteral("posição"))) << d.ErroCarga().toStdString();
}

// A file in a one-byte encoding must be converted on reading, since the model holds Unicode text.
// Accents are checked in the identification and in a list item.
TEST(TDeclaracao, ArquivoLatin1)
{
    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(DADOS + QStringLiteral("/latin1.xml")), 0);
    EXPECT_EQ(d.Identificador().nome(), QStringLiteral("JOSÉ ANTÔNIO MÜLLER"));
    ASSERT_EQ(d.Dependentes().Count(), 1);
    EXPECT_EQ(d.Dependentes().Items(0).Nome(), QStringLiteral("JOÃO CONCEIÇÃO"));
    // Written back as UTF-8.
    EXPECT_TRUE(Gerado(d).contains(QStringLiteral("JOSÉ ANTÔNIO MÜLLER").toUtf8()));
}

// The same names read alike whatever the file's encoding: one-byte files declared so or not
// declared at all (not valid UTF-8), UTF-8 with and without a byte-order mark.
TEST(TDeclaracao, CodificacoesDoArquivo)
{
    const QByteArray latin1 = Ler(DADOS + QStringLiteral("/latin1.xml"));
    ASSERT_FALSE(latin1.isEmpty());
    // QByteArray::replace changes the array it is called on, hence the copy. Without the
    // declaration the bytes cannot pass as UTF-8: the É of JOSÉ is the single byte C9, which in
    // UTF-8 would need a continuation byte, but a space follows it.
    const QByteArray semDeclaracaoLatin1 =
        QByteArray(latin1).replace(" encoding=\"ISO-8859-1\"", "");
    // fromLatin1 maps each byte to the character of the same number, and toUtf8 then writes each
    // accented letter as two bytes. The declared encoding is changed along with the bytes;
    // otherwise the file would contradict itself.
    const QByteArray utf8 = QString::fromLatin1(latin1).toUtf8().replace("encoding=\"ISO-8859-1\"",
                                                                         "encoding=\"UTF-8\"");
    struct Caso
    {
        const char* nome;
        QByteArray bytes;
    };
    // The last case puts the three bytes of the mark before the XML declaration, so the loader has
    // to skip them to find the start of the document.
    const Caso casos[] = {
        {"ISO-8859-1 declarado", latin1},
        {"um byte por letra sem declarar", semDeclaracaoLatin1},
        {"UTF-8", utf8},
        {"UTF-8 com marca de ordem", QByteArray("\xEF\xBB\xBF") + utf8},
    };
    TRaizTemporaria raiz;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = raiz.CriarArquivo(QStringLiteral("codificacao.xml"), c.bytes);
        TDeclaracao d;
        ASSERT_EQ(d.CarregarXml(arquivo), 0) << d.ErroCarga().toStdString();
        EXPECT_EQ(d.Identificador().nome(), QStringLiteral("JOSÉ ANTÔNIO MÜLLER"));
        ASSERT_EQ(d.Dependentes().Count(), 1);
        EXPECT_EQ(d.Dependentes().Items(0).Nome(), QStringLiteral("JOÃO CONCEIÇÃO"));
    }
}

// On Unix, replacing a file by renaming another over it depends on the permissions of the folder,
// not of the file. The save must still fail when the file itself is read-only, and leave its bytes
// as they were.
TEST(TDeclaracao, GravacaoSobreArquivoSomenteLeituraNaoMudaNada)
{
    TRaizTemporaria raiz;
    const QByteArray original = Ler(DADOS + QStringLiteral("/ida-e-volta/quirks/entrada.xml"));
    const QString arquivo = raiz.CriarArquivo(QStringLiteral("ro/decl.xml"), original);
    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(arquivo), 0);
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    const ResultadoSimples s = d.SalvarXML(arquivo);
    // Write permission is given back before the checks, so the temporary folder can be removed on
    // systems that refuse to delete a read-only file.
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(s.Ok());
    EXPECT_TRUE(s.Erro().startsWith(PREFIXO)) << s.Erro().toStdString();
    EXPECT_EQ(Ler(arquivo), original);
}

// The save does not create the folders of its destination; a path through missing ones is reported
// as an error with the usual opening.
TEST(TDeclaracao, GravacaoEmPastaInexistenteFalha)
{
    TRaizTemporaria raiz;
    TDeclaracao d;
    const ResultadoSimples s = d.SalvarXML(raiz.Em(QStringLiteral("nao/existe/decl.xml")));
    EXPECT_FALSE(s.Ok());
    EXPECT_TRUE(s.Erro().startsWith(PREFIXO)) << s.Erro().toStdString();
}

// One bad value stops the whole save. Dropping the character or the attribute would lose data
// without telling the user, so the error names the attribute and the file on disk keeps its old
// content.
TEST(TDeclaracao, ValorImpossivelDeGravarFalhaEmVezDeSumir)
{
    TRaizTemporaria raiz;
    const QByteArray original = Ler(DADOS + QStringLiteral("/ida-e-volta/quirks/entrada.xml"));
    const QString arquivo = raiz.CriarArquivo(QStringLiteral("decl.xml"), original);
    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(arquivo), 0);
    // U+0001 is not allowed in XML 1.0, not even as a character reference, so no escaping could
    // make this name writable.
    d.Dependentes().Items(0).FNome = QStringLiteral("NOME") + QChar(0x01);
    const ResultadoSimples s = d.SalvarXML(arquivo);
    EXPECT_FALSE(s.Ok());
    EXPECT_TRUE(s.Erro().contains(QStringLiteral("nome"))) << s.Erro().toStdString();
    EXPECT_EQ(Ler(arquivo), original);
}

// Covers each character that needs care inside a quoted attribute, from the model to the file and
// back.
TEST(TDeclaracao, NomeComCaracteresEspeciaisVoltaIgual)
{
    TRaizTemporaria raiz;
    const QString nome = QStringLiteral("A & B <C> \"D\" 'E'\r\nF\tG");
    TDeclaracao d;
    d.Dependentes().AddDependente(QStringLiteral("21"), QStringLiteral("529.982.247-25"), nome,
                                  QStringLiteral("01/01/2010"), QStringLiteral("N"));
    const QString arquivo = raiz.Em(QStringLiteral("esp.xml"));
    ASSERT_TRUE(d.SalvarXML(arquivo).Ok());
    // The line break and the tab are written as numeric references because raw ones would be read
    // back as spaces. The apostrophe can stay as it is, since the value is enclosed in double
    // quotes.
    EXPECT_TRUE(
        Ler(arquivo).contains("nome=\"A &amp; B &lt;C&gt; &quot;D&quot; 'E'&#13;&#10;F&#9;G\""));
    TDeclaracao relida;
    ASSERT_EQ(relida.CarregarXml(arquivo), 0);
    EXPECT_EQ(relida.Dependentes().Items(0).Nome(), nome);
}

// The name of the town is not taken from the file but asked of the installed reader during the
// load, so the test loads again after each change of reader.
TEST(TDeclaracao, MunicipioPeloLeitorInstalado)
{
    const QString arquivo = DADOS + QStringLiteral("/ida-e-volta/canonical-full/entrada.xml");
    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(arquivo), 0);
    // With no reader installed the load still succeeds and the name stays empty.
    EXPECT_EQ(d.DadosContribuinte().MunicipioDescricao(), QString());
    TServicosTeste servicos;
    servicos.Instalar(
        std::make_shared<TLeitorMunicipio>(TLeitorMunicipio{[](const QString& codigo) {
            return codigo == QLatin1String("9701") ? QStringLiteral("BRASILIA") : QString();
        }}));
    ASSERT_EQ(d.CarregarXml(arquivo), 0);
    EXPECT_EQ(d.DadosContribuinte().MunicipioDescricao(), QStringLiteral("BRASILIA"));
    EXPECT_EQ(d.DadosContribuinte().MunicipioCodigo(), QStringLiteral("9701"));

    // A lookup that fails hands its error to the section, which loads on without the name.
    servicos.Instalar(std::make_shared<TLeitorMunicipio>(
        TLeitorMunicipio{[](const QString&) -> Resultado<QString> {
            // The failed lookup must not fail the load: the code 9701 is kept, the name found by
            // the previous load is gone, and the reason goes to the load warnings.
            return Resultado<QString>::Falha(QStringLiteral("banco ocupado"));
        }}));
    ASSERT_EQ(d.CarregarXml(arquivo), 0);
    EXPECT_EQ(d.DadosContribuinte().MunicipioDescricao(), QString());
    EXPECT_EQ(d.DadosContribuinte().MunicipioCodigo(), QStringLiteral("9701"));
    EXPECT_TRUE(d.AvisosCarga().join(u'\n').contains(
        QStringLiteral("Nome do município 9701 não lido: banco ocupado")))
        << d.AvisosCarga().join(u'\n').toStdString();
}

// No argument and a blank one both count as N; an S is kept as given.
TEST(TDeclaracao, ConjugeMarcado)
{
    EXPECT_EQ(TDeclaracao().EhConjuge(), QStringLiteral("N"));
    EXPECT_EQ(TDeclaracao(QStringLiteral("  ")).EhConjuge(), QStringLiteral("N"));
    EXPECT_EQ(TDeclaracao(QStringLiteral("S")).EhConjuge(), QStringLiteral("S"));
}

// The benchmark files are canonical too: every section, modelled or carried through, comes back
// byte for byte.
TEST(TDeclaracao, ArquivosDoBenchmarkVoltamIguais)
{
    for (const char* nome : {"realista", "tipico", "estresse-300-dependentes"}) {
        SCOPED_TRACE(nome);
        const QString arquivo = DADOS + QStringLiteral("/bench/%1.xml").arg(QLatin1String(nome));
        TDeclaracao d;
        ASSERT_EQ(d.CarregarXml(arquivo), 0) << d.ErroCarga().toStdString();
        // These files have no separate expected text, so any default added, attribute moved or
        // space changed on writing is a difference.
        EXPECT_EQ(Gerado(d), Ler(arquivo));
    }
}

// Atualizar loads again from the path remembered by the last load, discarding changes that were
// not saved.
TEST(TDeclaracao, AtualizarReleOArquivo)
{
    TRaizTemporaria raiz;
    const QString arquivo =
        raiz.CriarArquivo(QStringLiteral("decl.xml"),
                          Ler(DADOS + QStringLiteral("/ida-e-volta/quirks/entrada.xml")));
    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(arquivo), 0);
    // The unsaved item brings the list to three; after the reread it must be back to the two in
    // the file.
    d.Dependentes().Add();
    EXPECT_EQ(d.Atualizar(), 0);
    EXPECT_EQ(d.Dependentes().Count(), 2);
    // The file is gone: the declaration is left empty, but it still knows whose it is.
    QFile::remove(arquivo);
    EXPECT_EQ(d.Atualizar(), 10);
    EXPECT_EQ(d.Dependentes().Count(), 0);
    // Unlike a failed CarregarXml of another file, which leaves the CPF empty, a failed reread of
    // the same file keeps it.
    EXPECT_EQ(d.Cpf(), QStringLiteral("529982247-25"));
    EXPECT_EQ(d.CpfSemPontuacao(), QStringLiteral("52998224725"));
    // Clearing the data does not touch the identity either: the CPF, its digits and the path
    // remain, so the document can still be tied to its file.
    d.LimparDados();
    EXPECT_EQ(d.Cpf(), QStringLiteral("529982247-25"));
    EXPECT_EQ(d.CpfSemPontuacao(), QStringLiteral("52998224725"));
    EXPECT_EQ(d.Arquivo(), arquivo);
}

namespace {

// Every element of a parsed file under a key of names and positions among same-named siblings
// ("classe/bens[0]/item[2]"), so that two files compare element by element whatever the order
// of the children.
std::map<std::string, pugi::xml_node> ElementosPorCaminho(const pugi::xml_document& doc)
{
    std::map<std::string, pugi::xml_node> r;
    // An explicit stack replaces recursion. The root's key is its bare name; the index is added
    // from its children down.
    std::vector<std::pair<pugi::xml_node, std::string>> pilha{
        {doc.document_element(), doc.document_element().name()}};
    while (!pilha.empty()) {
        // The pair is copied before pop_back destroys it, since both parts are still needed to
        // build the keys of the children.
        const auto [no, caminho] = pilha.back();
        pilha.pop_back();
        r[caminho] = no;
        // A new count for each parent, so the numbering restarts at 0 inside every element. Two
        // item children of classe/bens[0] become classe/bens[0]/item[0] and
        // classe/bens[0]/item[1], even with other elements between them.
        std::map<std::string, int> vistos;
        for (pugi::xml_node f = no.first_child(); f; f = f.next_sibling()) {
            // Text and comments get no key of their own; the caller compares text through the
            // element that holds it.
            if (f.type() != pugi::node_element)
                continue;
            const int n = vistos[f.name()]++;
            pilha.push_back({f, caminho + "/" + f.name() + "[" + std::to_string(n) + "]"});
        }
    }
    return r;
}

}   // namespace

// A file of an older year's layout: other item class names, a padded account number, attributes
// and elements this year's layout lacks, one attribute this year's has missing. Loaded and saved,
// every element and attribute of the file comes back with its value (the save may add what this
// year's layout has); the model sees the trimmed account number.
TEST(TDeclaracao, LeiauteAntigoVoltaSemPerderNemMudarNada)
{
    TRaizTemporaria raiz;
    const QString entrada = DADOS + QStringLiteral("/leiaute-antigo/declaracao.xml");
    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(entrada), 0) << d.ErroCarga().toStdString();
    // The padding is removed for the model alone; the comparison further down still demands the
    // padded value in the saved file.
    EXPECT_EQ(d.Resumo().FCalculoImposto.FContaCredito, QStringLiteral("123456"));
    const QString salvo = raiz.Em(QStringLiteral("salvo.xml"));
    const ResultadoSimples s = d.SalvarXML(salvo);
    ASSERT_TRUE(s.Ok()) << s.Erro().toStdString();

    // The maps built below hold node handles, not copies, so both documents have to live until the
    // comparison ends.
    pugi::xml_document antes;
    pugi::xml_document depois;
    const QByteArray bytesAntes = Ler(entrada);
    const QByteArray bytesDepois = Ler(salvo);
    // Parsed with the loader's own options, so that spaces and line ends are treated here as they
    // are in a real load.
    ASSERT_TRUE(antes.load_buffer(bytesAntes.constData(), std::size_t(bytesAntes.size()),
                                  TDeclaracao::OPCOES_XML));
    ASSERT_TRUE(depois.load_buffer(bytesDepois.constData(), std::size_t(bytesDepois.size()),
                                   TDeclaracao::OPCOES_XML));
    const auto a = ElementosPorCaminho(antes);
    const auto b = ElementosPorCaminho(depois);
    int atributos = 0;
    // Walks the original's elements and looks them up in the saved file, not the other way round.
    // That is what lets the save add elements and attributes without failing the test.
    for (const auto& [caminho, no] : a) {
        SCOPED_TRACE(caminho);
        const auto it = b.find(caminho);
        ASSERT_NE(it, b.end());
        for (pugi::xml_attribute at = no.first_attribute(); at; at = at.next_attribute()) {
            // Looked up by name, so the order of the attributes may change. A missing one gives an
            // empty handle, which the assertion below catches before its value is compared.
            const pugi::xml_attribute outro = it->second.attribute(at.name());
            ASSERT_TRUE(outro) << at.name();
            EXPECT_STREQ(outro.value(), at.value()) << at.name();
            ++atributos;
        }
        EXPECT_STREQ(it->second.child_value(), no.child_value());
    }
    // Guards against a fixture that shrinks or loses its content: the loop would then pass having
    // compared next to nothing.
    EXPECT_GT(atributos, 1000);

    // A value the program sets is written in this year's form: trimmed, and a new list takes
    // this year's class name.
    d.Resumo().FCalculoImposto.FContaCredito = QStringLiteral("654321");
    const QByteArray mudado = Gerado(d);
    EXPECT_TRUE(mudado.contains("contaCredito=\"654321\""));
    // Changing one field does not bring the rest up to date: the list read from the file keeps the
    // class name it came with, while the new document below writes the current one.
    EXPECT_TRUE(mudado.contains("tipoItens=\"serpro.ppgd.irpf2019.eca.ItemECA\""));
    TDeclaracao nova;
    EXPECT_TRUE(
        Gerado(nova).contains("tipoItens=\"serpro.ppgd.irpf.eca.EstatutoCriancaAdolescente\""));
}
