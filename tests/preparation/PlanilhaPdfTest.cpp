// The data worksheet PDF of model 1: sections, continuation pages and the batch document.

#include "AmbientePreparacao.h"
#include "CapturaTela.h"
#include "LeitorPdf.h"

#include <common/ModeloAno.h>
#include <data/TParametros.h>
#include <preparation/DeclaracaoImpressa.h>
#include <preparation/impressos/PlanilhaPdf.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Generates the worksheet PDFs of models 1 and 2 and checks their text, paging, file names and
// batch document. Model 1 tests fill the record d directly and choose sections through opcoes,
// while model 2 tests write a declaration as XML and have no sections to choose. A generation
// returns the path of its PDF, or an empty path when there was no worksheet to make, and hands its
// pages to the batch. It also empties the record, so a test must fill d again before the next
// call. The failure cases block the target path on disk and expect the batch to gain nothing.
class PlanilhaPdfTest : public AmbientePreparacao
{
protected:
    void SetUp() override
    {
        AmbientePreparacao::SetUp();
        parametros.FEscritorio.FNome = QStringLiteral("ESCRITÓRIO MODELO");
        parametros.FEscritorio.FRodape = QStringLiteral("Rua do Escritório, 1");
        // The line break is followed by a space on purpose: the sheet prints the text on one line
        // as "Trazer informes", with the break gone and the space kept.
        parametros.FPreparacao.FObservacao = QStringLiteral("Trazer\r\n informes");
    }
    // With anoAnterior the sheet goes back one year, in its heading and in its file name. The date
    // is fixed so that the printed day can be checked.
    Resultado<QString> Gerar(bool anoAnterior = false, const QString& cpf = CPF_A)
    {
        return GeraPDFPlanilhaM1(ex, d, cpf, QStringLiteral("ANA SOUZA"), anoAnterior, lote, false,
                                 opcoes, parametros, QDate(2026, 3, 10));
    }
    // Takes a pointer to member, so a test names the one section it wants. The others keep their
    // default values, and the page counts in the tests rest on that.
    static TOpcoesPlanilha Somente(bool TOpcoesPlanilha::*secao)
    {
        TOpcoesPlanilha o;
        o.*secao = true;
        return o;
    }
    // Texts of each page, as pdftotext reads them.
    static QStringList Paginas(const QString& arquivo)
    {
        const TLeitorPdf pdf(arquivo);
        QStringList r;
        for (int i = 1; i <= pdf.Paginas(); ++i)
            r.append(pdf.TextoPagina(i));
        return r;
    }

    str_Declaracao d;
    TParametros parametros{ex};
    // Handed to each generation of a test; it receives the pages of a worksheet that was written
    // and none from one that failed.
    TLotePlanilhas lote;
    TOpcoesPlanilha opcoes;
};

TEST_F(PlanilhaPdfTest, DeclaranteEDependentes)
{
    // One dependant more than the sheet has room for: nine are printed, and the tenth is left out
    // without opening a second page.
    for (int i = 1; i <= 10; ++i)
        d.Dependente.append({QStringLiteral("21"), QStringLiteral("CPFDEP%1").arg(i),
                             QStringLiteral("DEPENDENTE%1").arg(i), QStringLiteral("01/01/2010")});
    // The total is a field of its own beside the list, so it is set by hand to the list's length.
    d.TotalDependentes = 10;
    d.Contribuinte.Endereco = QStringLiteral("RUA DAS FLORES");
    d.ValorPago = Valor::Fixo("1234.5");
    d.QtdeQuotas = 3;
    opcoes = Somente(&TOpcoesPlanilha::Declarante);
    const Resultado<QString> r = Gerar();
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // The name is PD, the eleven digits of the CPF, the base year and the model. The base year is
    // one less than the exercise, so exercise 2025 gives 2024.
    EXPECT_TRUE(r.Valor().endsWith(QStringLiteral("/PDFs/PD111444777352024M1.pdf")));
    const QStringList paginas = Paginas(r.Valor());
    ASSERT_EQ(paginas.size(), 1);
    const QString& p = paginas.first();
    EXPECT_TRUE(p.contains(QStringLiteral("111.444.777-35")));
    EXPECT_TRUE(p.contains(QStringLiteral("10/03/2026")));
    EXPECT_TRUE(p.contains(QStringLiteral("Exercício 2025 - Ano Base 2024")));
    EXPECT_TRUE(p.contains(QStringLiteral("RUA DAS FLORES")));
    EXPECT_TRUE(p.contains(QStringLiteral("1.234,50")));
    EXPECT_TRUE(p.contains(QStringLiteral("DEPENDENTE9")));
    // DEPENDENTE10 is the name to look for, since DEPENDENTE1 would also be found inside it.
    EXPECT_FALSE(p.contains(QStringLiteral("DEPENDENTE10")));
    EXPECT_TRUE(p.contains(QStringLiteral("Trazer informes")));
    EXPECT_TRUE(p.contains(QStringLiteral("Página: 1")));
    EXPECT_TRUE(TLeitorPdf(r.Valor()).Info().contains(QStringLiteral("Fiscor 10")));
    EXPECT_TRUE(TLeitorPdf(r.Valor()).Info().contains(QStringLiteral("595 x 842 pts (A4)")));
    CapturarPaginaPdf(r.Valor(), QStringLiteral("PdfPlanilhaDados"));
    // The record is cleared for the next taxpayer; the batch holds the page.
    EXPECT_TRUE(d.Dependente.isEmpty());
    EXPECT_EQ(lote.Paginas().size(), 1);

    // The previous base year's worksheet.
    opcoes = Somente(&TOpcoesPlanilha::Declarante);
    // The base year is part of the file name, so this sheet lands in a file ending in 2023M1 and
    // does not replace the first one.
    const Resultado<QString> anterior = Gerar(true);
    ASSERT_TRUE(anterior.Ok());
    EXPECT_TRUE(anterior.Valor().endsWith(QStringLiteral("/PD111444777352023M1.pdf")));
    EXPECT_TRUE(Paginas(anterior.Valor())
                    .first()
                    .contains(QStringLiteral("Exercício 2024 - Ano Base 2023")));
}

// Unlike the dependants, sources that do not fit continue on another page: twelve on the first,
// and the thirteenth on a second page filled up with blank forms.
TEST_F(PlanilhaPdfTest, FontesEmPaginasDeDoze)
{
    // Numbers are padded to two digits, so that no name is the beginning of another and a text
    // search finds exactly one source.
    for (int i = 1; i <= 13; ++i)
        d.FPTitular.append({QStringLiteral("CNPJ%1").arg(i, 2, 10, QLatin1Char('0')),
                            QStringLiteral("FONTE%1").arg(i, 2, 10, QLatin1Char('0')),
                            QStringLiteral("1.000,00"), QString(), QString(), QString()});
    d.TotalFPTitular = 13;
    opcoes = Somente(&TOpcoesPlanilha::FPTitular);
    const Resultado<QString> r = Gerar();
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    const QStringList paginas = Paginas(r.Valor());
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("FONTE12")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Página: 1")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("FONTE13")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Página: 2")));
    // Eleven blank forms: 18 underscores for the number, 87 for the name.
    EXPECT_EQ(paginas[1].count(QString(18, u'_') + u' ' + QString(87, u'_')), 11);
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("FONTES PAGADORAS - TITULAR")));

    // The batch holds the same pages.
    const QString arquivoLote = raiz.Em(QStringLiteral("lote.pdf"));
    ASSERT_TRUE(lote.Gravar(arquivoLote).Ok());
    // Comparing the page texts as whole lists checks the order of the pages in the batch as well
    // as their content.
    EXPECT_EQ(Paginas(arquivoLote), paginas);
}

// An asset breaks to a new page for two reasons: the space left is too small for its height, or
// six assets are already on the page. Both are tried here.
TEST_F(PlanilhaPdfTest, BensQueNaoCabemEPaginaVazia)
{
    // Four assets of six lines fill the page down to 685: the fifth (65 high) goes to the next
    // page, with its registration once.
    const QString longa = QString(55 * 6, u'X');
    for (int i = 0; i < 4; ++i)
        d.Bem.append({longa, QStringLiteral("99"), {}, {}, {}, {}, {}, {}});
    // The short asset carries a registration, printed after the description as "CASA IPTU:
    // 0012345". Having it on the asset that moves shows that the move does not print it twice.
    d.Bem.append({QStringLiteral("CASA"),
                  QStringLiteral("11"),
                  {},
                  {},
                  QStringLiteral("1,00"),
                  QStringLiteral("2,00"),
                  QStringLiteral("0012345"),
                  QStringLiteral("01")});
    d.TotalBens = 5;
    opcoes = Somente(&TOpcoesPlanilha::Bens);
    Resultado<QString> r = Gerar();
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    QStringList paginas = Paginas(r.Valor());
    ASSERT_EQ(paginas.size(), 2);
    // The asset moves as a whole: nothing of it may stay behind on the first page.
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("CASA")));
    EXPECT_EQ(paginas[1].count(QStringLiteral("IPTU:")), 1);
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("CASA IPTU: 0012345")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Página: 2")));

    // Six assets: a page of six, then an empty page.
    d.Bem.clear();
    // One-line assets leave height to spare, so here it is the count of six that ends the page.
    for (int i = 1; i <= 6; ++i)
        d.Bem.append(
            {QStringLiteral("BEM%1").arg(i), QStringLiteral("99"), {}, {}, {}, {}, {}, {}});
    d.TotalBens = 6;
    r = Gerar();
    ASSERT_TRUE(r.Ok());
    paginas = Paginas(r.Valor());
    // The break follows the sixth asset even though no seventh is waiting, and the second page
    // carries the section heading without an asset.
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("BEM6")));
    EXPECT_FALSE(paginas[1].contains(QStringLiteral("BEM")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("RELAÇÃO DE BENS")));
}

TEST_F(PlanilhaPdfTest, DividasNovePorPaginaECpfCurto)
{
    // Debts go nine to a page, so the tenth is the smallest case that needs a second page.
    for (int i = 1; i <= 10; ++i)
        d.Divida.append({QStringLiteral("DIVIDA%1").arg(i, 2, 10, QLatin1Char('0')),
                         QStringLiteral("11"), QStringLiteral("0,00"), QStringLiteral("500,00")});
    d.TotalDivida = 10;
    opcoes = Somente(&TOpcoesPlanilha::Dividas);
    const Resultado<QString> r = Gerar();
    ASSERT_TRUE(r.Ok());
    const QStringList paginas = Paginas(r.Valor());
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("DIVIDA09")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("DIVIDA10")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Página: 2")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Adquirido de:")));
}

// Covers the calls that yield no worksheet: letters alone and a missing CPF both succeed with an
// empty path, while a file that cannot be written is a failure.
TEST_F(PlanilhaPdfTest, SoCartasEFalhaDeGravacao)
{
    raiz.CriarArquivo(QStringLiteral("Modelos/Apresentacao.rtf"),
                      "{\\rtf1\\ansi Carta de $NOME\\par}");
    opcoes.CartaApresentacao = true;
    const Resultado<QString> r = Gerar();
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // An empty path with a successful result means that no worksheet was asked for, so callers
    // have to check for it before opening the file.
    EXPECT_TRUE(r.Valor().isEmpty());
    const QString pasta = ex.PastaPDFs(CPF_A).Valor();
    // The listing shows that the letter was written in the taxpayer's folder and that no worksheet
    // file was left beside it.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files),
              QStringList{QStringLiteral("CA11144477735.pdf")});

    // A worksheet that cannot be written: a failure, nothing in the batch.
    QDir().mkpath(pasta + QStringLiteral("/PD111444777352024M1.pdf/dentro"));
    opcoes = Somente(&TOpcoesPlanilha::Declarante);
    // The worksheet's own path is now a folder with another folder inside, which cannot simply be
    // replaced by a file, so the write has to fail.
    const Resultado<QString> falha = Gerar();
    EXPECT_FALSE(falha.Ok());
    EXPECT_TRUE(lote.Paginas().isEmpty());
    // What stood at the target path is still there: the failed write did not clear it away to make
    // room.
    EXPECT_TRUE(QFileInfo(pasta + QStringLiteral("/PD111444777352024M1.pdf/dentro")).isDir());

    // No CPF: nothing at all.
    const Resultado<QString> semCpf = Gerar(false, QString());
    ASSERT_TRUE(semCpf.Ok());
    EXPECT_TRUE(semCpf.Valor().isEmpty());
}

}   // namespace

namespace {

// Reuses the record, batch and page reader of the model 1 fixture; opcoes is inherited too but
// plays no part in GerarM2.
class PlanilhaPdfModelo2Test : public PlanilhaPdfTest
{
protected:
    // There is no options argument, so the content of the sheet is steered through the declaration
    // written beforehand.
    Resultado<QString> GerarM2(const QString& cpf = CPF_A)
    {
        return GeraPDFPlanilhaM2(ex, d, cpf, QStringLiteral("ANA SOUZA"), false, lote, false,
                                 parametros, QDate(2026, 3, 10));
    }
};

// Builds the sources part of a declaration. The names go into the XML unescaped, so they must not
// contain quotes, ampersands or angle brackets. An empty holder name still yields an item, with a
// number but no name.
QByteArray Fontes(const QStringList& titular, const QStringList& dependentes)
{
    QByteArray xml = "<rendPJ><colecaoRendPJTitular>";
    for (const QString& n : titular)
        xml += "<item NIFontePagadora=\"CNPJ-" + n.toUtf8() + "\" nomeFontePagadora=\""
               + n.toUtf8() + "\"/>";
    xml += "</colecaoRendPJTitular><colecaoRendPJDependente>";
    for (const QString& n : dependentes)
        xml += "<item nomeFontePagadora=\"" + n.toUtf8() + "\"/>";
    return xml + "</colecaoRendPJDependente></rendPJ>";
}

TEST_F(PlanilhaPdfModelo2Test, PaginasEFontes)
{
    // The second holder source has no name and must be skipped. The dependant's name has 57
    // characters, enough to show that its end is still printed.
    EscreverDeclaracao(
        QStringLiteral("2025"), CPF_A,
        Fontes({QStringLiteral("FONTEA"), QString(), QStringLiteral("FONTEC")},
               {QStringLiteral("DEPX"), QStringLiteral("DEPY"), QStringLiteral("DEPZ")})
            + "<dependentes><item codigo=\"21\" cpfDependente=\"529.982.247-25\" "
              "nome=\"FILHA COM UM NOME BEM COMPRIDO DE MAIS DE QUARENTA LETRAS\" "
              "dataNascimento=\"01/02/2010\"/></dependentes>"
              "<bens><item codigo=\"21\" discriminacao=\"CARRO\" "
              "registroBem=\"987\" grupo=\"02\"/></bens>");
    const Resultado<QString> r = GerarM2();
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_TRUE(r.Valor().endsWith(QStringLiteral("/PD111444777352024M2.pdf")));
    const QStringList paginas = Paginas(r.Valor());
    ASSERT_EQ(paginas.size(), 4);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("DADOS DO DECLARANTE")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("MAIS DE QUARENTA LETRAS")));
    // The dependant appears by name alone on this page; the CPF from the declaration is not
    // printed.
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("529.982.247-25")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("CARRO RENAVAM: 987")));
    // The registration follows the description once, as in model 1, but code 21 in group 02 labels
    // it RENAVAM where the house had IPTU.
    EXPECT_EQ(paginas[1].count(QStringLiteral("RENAVAM")), 1);
    EXPECT_TRUE(
        paginas[2].contains(QStringLiteral("Declaração de Bens Adquiridos no Ano Base 2024")));
    EXPECT_TRUE(paginas[3].contains(QStringLiteral("Página: 4")));
    EXPECT_TRUE(TLeitorPdf(r.Valor()).Info().contains(QStringLiteral("Tarvel Fiscor Solo")));

    // The holder's named sources, then the dependants'.
    const TLeitorPdf pdf(r.Valor());
    // The unnamed source is absent from this list, so FONTEC has to follow FONTEA directly.
    const QStringList ordem = {QStringLiteral("FONTEA"), QStringLiteral("FONTEC"),
                               QStringLiteral("DEPX"), QStringLiteral("DEPY"),
                               QStringLiteral("DEPZ")};
    double anterior = 0;
    for (const QString& nome : ordem) {
        // The height grows down the page, so each name must lie strictly below the one before it;
        // two names on the same line would fail as well.
        const TPalavraPdf p = pdf.Palavra(nome, 4);
        EXPECT_GT(p.yMin, anterior) << nome.toStdString();
        anterior = p.yMin;
    }
    // The batch holds the same four pages in that order.
    EXPECT_EQ(lote.Paginas().size(), 4);
}

TEST_F(PlanilhaPdfModelo2Test, DozeLinhasEFalhaDeGravacao)
{
    // Fifteen sources against twelve lines: the last three are dropped and the sheet stays at four
    // pages, where model 1 would go on to another page.
    QStringList quinze;
    for (int i = 1; i <= 15; ++i)
        quinze << QStringLiteral("FONTE%1").arg(i, 2, 10, QLatin1Char('0'));
    EscreverDeclaracao(QStringLiteral("2025"), CPF_A, Fontes(quinze, {}));
    const Resultado<QString> r = GerarM2();
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    const QStringList paginas = Paginas(r.Valor());
    ASSERT_EQ(paginas.size(), 4);
    EXPECT_TRUE(paginas[3].contains(QStringLiteral("FONTE12")));
    EXPECT_FALSE(paginas[3].contains(QStringLiteral("FONTE13")));

    // A file that cannot be written: a failure, the older file kept, nothing in the batch.
    TLotePlanilhas outro;
    // The old content is read before the folder is disturbed, to be compared byte for byte at the
    // end.
    QFile antigo(r.Valor());
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    const QByteArray conteudo = antigo.readAll();
    // Closed before the folder is renamed, because Windows refuses to rename a folder that has an
    // open file in it.
    antigo.close();
    const QString pasta = QFileInfo(r.Valor()).absolutePath();
    // Moves the folder aside with the finished PDF in it, so that the path can be blocked without
    // touching the older file.
    ASSERT_TRUE(QFile::rename(pasta, pasta + QStringLiteral(".x")));
    ASSERT_TRUE(QFile(pasta).open(QIODevice::WriteOnly));   // a file where the folder was
    // Uses the fresh batch because lote already holds the four pages of the first run and could
    // not show that nothing was added.
    const Resultado<QString> falha =
        GeraPDFPlanilhaM2(ex, d, CPF_A, QStringLiteral("ANA SOUZA"), false, outro, false,
                          parametros, QDate(2026, 3, 10));
    EXPECT_FALSE(falha.Ok());
    EXPECT_TRUE(outro.Paginas().isEmpty());
    // The blocking file has to go first, since QFile::rename does not overwrite an existing target
    // and the folder could not return to its place.
    QFile::remove(pasta);
    ASSERT_TRUE(QFile::rename(pasta + QStringLiteral(".x"), pasta));
    QFile depois(r.Valor());
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    EXPECT_EQ(depois.readAll(), conteudo);
}

}   // namespace
