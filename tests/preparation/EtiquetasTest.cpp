// Address and identification labels, printed through a test printer that keeps each job as a
// PDF.

#include "AmbientePreparacao.h"
#include "LeitorPdf.h"

#include <common/IProgresso.h>
#include <data/TListagemPaginada.h>
#include <preparation/impressos/Etiquetas.h>

#include <QPageSize>
#include <QPdfWriter>
#include <QSqlQuery>

namespace {

// Prints address and identification labels into PDF files and reads them back, checking wording,
// sheet breaks and word positions. SetUp installs a printer callback that records a job's name in
// trabalhos and numbers its PDF by the list's new size, so Pdf(n) finds the nth job since the list
// was last cleared. Linhas supplies numbered people whose order on paper is easy to follow. The
// last test installs another callback that refuses the first job, to compare how the two kinds of
// run report a printer failure.
class EtiquetasTest : public AmbientePreparacao
{
protected:
    void SetUp() override
    {
        // The base goes first: the callback below relies on the services and the temporary root
        // that come from it.
        AmbientePreparacao::SetUp();
        servicos.Instalar(std::make_shared<TImpressoraListagens>(TImpressoraListagens{
            [this](const QString& nome, const TDesenhoPaginas& desenhar) -> Resultado<bool> {
                // The name is appended before the path is built, so the first job gives size 1 and
                // goes to impressora1.pdf.
                trabalhos.append(nome);
                const QString arquivo =
                    raiz.Em(QStringLiteral("impressora%1.pdf").arg(trabalhos.size()));
                QPdfWriter pdf(arquivo);
                pdf.setResolution(300);
                pdf.setPageSize(QPageSize(QPageSize::A4));
                const ResultadoSimples r = desenhar(pdf);
                // A drawing that fails is passed on as a failed print, so the label code sees it
                // just as it would see a printer error.
                if (!r)
                    return Resultado<bool>::Falha(r.Erro());
                return true;
            }}));
    }
    // Counts from 1. After trabalhos.clear() the numbering starts again and a new job overwrites
    // the earlier file of the same number.
    QString Pdf(int trabalho) const
    {
        return raiz.Em(QStringLiteral("impressora%1.pdf").arg(trabalho));
    }
    // Row 7 becomes 00000000007 and PESSOA07. The two-digit padding matters to the contains()
    // checks: an unpadded PESSOA1 would also be found inside PESSOA10 to PESSOA15.
    static QList<TLinhaEtiqueta> Linhas(int n)
    {
        QList<TLinhaEtiqueta> r;
        for (int i = 1; i <= n; ++i)
            r.append({QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')),
                      QStringLiteral("PESSOA%1").arg(i, 2, 10, QLatin1Char('0')), QString()});
        return r;
    }

    QStringList trabalhos;
    TProgressoSilencioso progresso;
};

TEST_F(EtiquetasTest, EnderecamentoQuatorzePorFolha)
{
    EscreverDeclaracao(QStringLiteral("2025"), CPF_A,
                       "<contribuinte tipoLogradouro=\"RUA\" logradouro=\"DAS FLORES\" "
                       "numero=\"10\" complemento=\"AP 2\" bairro=\"CENTRO\" cep=\"01001000\" "
                       "municipio=\"7107\" uf=\"SP\"/>");
    QList<TLinhaEtiqueta> linhas = Linhas(15);
    // The first row is the one given a declaration here. The others have none and must still come
    // out as labels, unlike in the prior-year run of the next test.
    linhas[0] = {CPF_A, QStringLiteral("ANA SOUZA"), QString()};
    const Resultado<TResultadoEtiquetas> r = EtiquetasFolhaSolta(ex, linhas, false, progresso);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // Both pages belong to one job, whereas the identification labels below use a job for each
    // sheet.
    EXPECT_EQ(trabalhos, QStringList{QStringLiteral("Etiqueta de Endereçamento")});
    EXPECT_EQ(r.Valor().Mensagens, QStringList{QStringLiteral("Fim da Impressão")});

    const TLeitorPdf pdf(Pdf(1));
    // Fifteen labels at fourteen to a sheet: one full page and a second page holding PESSOA15
    // alone.
    ASSERT_EQ(pdf.Paginas(), 2);
    const QString pagina1 = pdf.TextoPagina(1);
    EXPECT_TRUE(pagina1.contains(QStringLiteral("RUA DAS FLORES")));
    for (const char* parte : {"Nº. 10", "Complto.: AP 2", "CENTRO", "01001000", "São Paulo"})
        EXPECT_TRUE(pagina1.contains(QString::fromUtf8(parte))) << parte;
    EXPECT_TRUE(pagina1.contains(QStringLiteral("PESSOA14")));
    EXPECT_FALSE(pagina1.contains(QStringLiteral("PESSOA15")));
    EXPECT_TRUE(pdf.TextoPagina(2).contains(QStringLiteral("PESSOA15")));

    // Two across: the second label on the first one's line, the third a row (9 lines) below.
    const TPalavraPdf um = pdf.Palavra(QStringLiteral("ANA"), 1);
    const TPalavraPdf dois = pdf.Palavra(QStringLiteral("PESSOA02"), 1);
    const TPalavraPdf tres = pdf.Palavra(QStringLiteral("PESSOA03"), 1);
    const TPalavraPdf quinze = pdf.Palavra(QStringLiteral("PESSOA15"), 2);
    EXPECT_NEAR(um.yMin, dois.yMin, 1);
    EXPECT_GT(dois.xMin, um.xMin + 200);
    EXPECT_NEAR(tres.xMin, um.xMin, 1);
    // The line height is measured, not assumed: one row of labels is nine lines. If the rows were
    // 108 units apart a line would be 12, and the first name's top would have to lie from 84 up
    // to, but not including, 96.
    const double linha = (tres.yMin - um.yMin) / 9;
    // The first row on line 7 (the box of a word starts a little below its line's top).
    EXPECT_GE(um.yMin / linha, 7);
    EXPECT_LT(um.yMin / linha, 8);
    // The new page starts again at the first label position, with the same column and height as on
    // page one.
    EXPECT_NEAR(quinze.xMin, um.xMin, 1);
    EXPECT_NEAR(quinze.yMin, um.yMin, 1);
}

TEST_F(EtiquetasTest, EnderecamentoDoAnoAnterior)
{
    EscreverDeclaracao(QStringLiteral("2024"), CPF_B, "<contribuinte bairro=\"CENTRO\"/>");
    const QList<TLinhaEtiqueta> linhas = {{CPF_A, QStringLiteral("SEM ARQUIVO"), QString()},
                                          {CPF_B, QStringLiteral("COM ARQUIVO"), QString()}};
    // With true, the declarations of 2024 are used, and a person without one is left out instead
    // of getting a label with the name alone.
    const Resultado<TResultadoEtiquetas> r = EtiquetasFolhaSolta(ex, linhas, true, progresso);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    const QString texto = TLeitorPdf(Pdf(1)).TextoTodo();
    EXPECT_FALSE(texto.contains(QStringLiteral("SEM ARQUIVO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("COM ARQUIVO")));

    // A declaration that cannot be read ends the run before the job, naming what was ready.
    EscreverDeclaracao(QStringLiteral("2024"), CPF_C,
                       "<atividadeRural><brasil/></atividadeRural>");
    // The readable row comes first on purpose: it has to be ready when the second one fails, so
    // that the error can name both.
    const QList<TLinhaEtiqueta> comFalha = {linhas[1],
                                            {CPF_C, QStringLiteral("COM ERRO"), QString()}};
    const Resultado<TResultadoEtiquetas> falha =
        EtiquetasFolhaSolta(ex, comFalha, true, progresso);
    ASSERT_FALSE(falha.Ok());
    EXPECT_TRUE(falha.Erro().contains(QStringLiteral("COM ERRO")));
    EXPECT_TRUE(falha.Erro().contains(QStringLiteral("COM ARQUIVO")));
    // The one job is that of the successful run above; the failed run must not have reached the
    // printer, not even for the label that was ready.
    EXPECT_EQ(trabalhos.size(), 1);
}

TEST_F(EtiquetasTest, IdentificacaoNovePorFolha)
{
    InserirContribuinte(QStringLiteral("00000000001"), QStringLiteral("PESSOA01"),
                        QStringLiteral("TRAZER INFORMES"));
    QList<TLinhaEtiqueta> linhas = Linhas(10);
    linhas[1].Retificadora = QStringLiteral("Sim");
    // The thirtieth character is the D of DOS, so the break falls inside that word. The position
    // check further down therefore uses APARECIDA and SANTOS, which stay whole on either side.
    linhas[2].Nome = QStringLiteral("MARIA DA CONCEICAO APARECIDA DOS SANTOS SILVA");   // 45
    const TResultadoEtiquetas r = EtiquetasDisquete(ex, linhas, true, progresso);
    // One message per sheet, in sheet order: ten labels at nine to a sheet make two.
    EXPECT_EQ(r.Mensagens, QStringList({QStringLiteral("Fim da Impressão."),
                                        QStringLiteral("Fim da Impressão.")}));
    EXPECT_EQ(trabalhos, QStringList({QStringLiteral("Etiqueta de Identificação"),
                                      QStringLiteral("Etiqueta de Identificação")}));
    const TLeitorPdf folha1(Pdf(1));
    const QString texto = folha1.TextoTodo();
    EXPECT_TRUE(texto.contains(QStringLiteral("DECLARAÇÃO DO IRPF 2025")));
    EXPECT_TRUE(texto.contains(QStringLiteral("C.P.F.: 000.000.000-01")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TRAZER INFORMES")));
    EXPECT_TRUE(texto.contains(QStringLiteral("RETIFICADORA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Ano Base.: 2024")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PESSOA09")));
    EXPECT_FALSE(texto.contains(QStringLiteral("PESSOA10")));
    // The 45-character name goes on two lines, split after its 30th character.
    const TPalavraPdf antes = folha1.Palavra(QStringLiteral("APARECIDA"));
    const TPalavraPdf depois = folha1.Palavra(QStringLiteral("SANTOS"));
    // The second part must start at or below the bottom of the first, so the two lines may not
    // overlap.
    EXPECT_GE(depois.yMin, antes.yMax);
    const QString folha2 = TLeitorPdf(Pdf(2)).TextoTodo();
    EXPECT_TRUE(folha2.contains(QStringLiteral("PESSOA10")));
    // This fixed text is printed once per label, so counting it counts the labels on a sheet,
    // including empty positions filled by mistake.
    EXPECT_EQ(folha2.count(QStringLiteral("Tarvel Fiscor")), 1);

    // Four: the first row full, the second with its first label only; no observations.
    trabalhos.clear();
    const TResultadoEtiquetas quatro = EtiquetasDisquete(ex, Linhas(4), false, progresso);
    ASSERT_EQ(trabalhos.size(), 1);
    // The list was cleared, so this run's job is number 1 again and the file read here is the new
    // one, not the nine-label sheet.
    const TLeitorPdf folha(Pdf(1));
    EXPECT_EQ(folha.TextoTodo().count(QStringLiteral("Tarvel Fiscor")), 4);
    // The note of taxpayer 00000000001 is still in the database; passing false is what keeps it
    // off the label.
    EXPECT_FALSE(folha.TextoTodo().contains(QStringLiteral("TRAZER INFORMES")));
    const TPalavraPdf p1 = folha.Palavra(QStringLiteral("PESSOA01"));
    const TPalavraPdf p4 = folha.Palavra(QStringLiteral("PESSOA04"));
    // Three labels fill a row, so the fourth returns to the first column, lower down.
    EXPECT_NEAR(p4.xMin, p1.xMin, 1);
    EXPECT_GT(p4.yMin, p1.yMin);
}

}   // namespace

namespace {

TEST_F(EtiquetasTest, FolhaQueFalhaNaoImpedeAsSeguintes)
{
    // Replaces the printer installed by SetUp. The failure depends on the size of trabalhos, so
    // clearing the list makes the next job fail again.
    servicos.Instalar(std::make_shared<TImpressoraListagens>(TImpressoraListagens{
        [this](const QString& nome, const TDesenhoPaginas& desenhar) -> Resultado<bool> {
            trabalhos.append(nome);
            if (trabalhos.size() == 1)
                return Resultado<bool>::Falha(QStringLiteral("sem papel"));
            QPdfWriter pdf(raiz.Em(QStringLiteral("impressora%1.pdf").arg(trabalhos.size())));
            const ResultadoSimples r = desenhar(pdf);
            if (!r)
                return Resultado<bool>::Falha(r.Erro());
            return true;
        }}));
    const TResultadoEtiquetas r = EtiquetasDisquete(ex, Linhas(10), false, progresso);
    // A refused sheet becomes a message in its own place and the run goes on: the first entry
    // carries the printer's error, the second reports the end of printing.
    ASSERT_EQ(r.Mensagens.size(), 2);
    EXPECT_TRUE(r.Mensagens[0].contains(QStringLiteral("sem papel")));
    EXPECT_EQ(r.Mensagens[1], QStringLiteral("Fim da Impressão."));
    EXPECT_TRUE(TLeitorPdf(Pdf(2)).TextoTodo().contains(QStringLiteral("PESSOA10")));

    // An address run whose printer fails is a failure that says so.
    trabalhos.clear();
    const Resultado<TResultadoEtiquetas> endereco =
        EtiquetasFolhaSolta(ex, Linhas(2), false, progresso);
    // Address labels are a single job with no later sheet to go on to, so here the printer's error
    // fails the whole call.
    ASSERT_FALSE(endereco.Ok());
    EXPECT_TRUE(endereco.Erro().contains(QStringLiteral("sem papel")));
}

}   // namespace
