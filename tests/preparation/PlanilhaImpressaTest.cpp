// The printed worksheet in its text layout, through a test printer that keeps each job as a PDF.

#include "AmbientePreparacao.h"
#include "LeitorPdf.h"

#include <common/IProgresso.h>
#include <data/TListagemPaginada.h>
#include <data/TParametros.h>
#include <preparation/DeclaracaoImpressa.h>
#include <preparation/impressos/PlanilhaImpressa.h>

#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>

namespace {

// Prints the worksheet and its letters through a replaced printer service and checks the resulting
// PDFs by their text. The fixture's printer appends each job name to a list and draws the job into
// a PDF numbered by its place in that list, and the tests read the PDF back by that number.
// Declarations and options must therefore be in place before a print call, and clearing the list
// makes the numbering start over and overwrite earlier PDFs. Blank fields are recognised by the
// exact length of their underscore runs. The last test swaps in printers that fail, to tell a
// reported failure from one that stops the run.
class PlanilhaImpressaTest : public AmbientePreparacao
{
protected:
    // Declarante is switched on from the start, so a test that wants other parts alone has to
    // reset Secoes first.
    void SetUp() override
    {
        AmbientePreparacao::SetUp();
        parametros.FEscritorio.FNome = QStringLiteral("ESCRITÓRIO MODELO");
        servicos.Instalar(std::make_shared<TImpressoraListagens>(TImpressoraListagens{
            [this](const QString& nome, const TDesenhoPaginas& desenhar) -> Resultado<bool> {
                // Recorded before drawing, so size() is already this job's number (the first job
                // writes impressora1.pdf) and a job that fails while drawing still counts.
                trabalhos.append(nome);
                // Local to the call: the file is closed when the job returns, which has to happen
                // before a test opens it for reading.
                QPdfWriter pdf(raiz.Em(QStringLiteral("impressora%1.pdf").arg(trabalhos.size())));
                pdf.setResolution(300);
                pdf.setPageSize(QPageSize(QPageSize::A4));
                const ResultadoSimples r = desenhar(pdf);
                if (!r)
                    return Resultado<bool>::Falha(r.Erro());
                return true;
            }}));
        opcoes.Secoes.Declarante = true;
    }
    // The name stays ANA SOUZA whatever the CPF, and the date is fixed so that the output does not
    // depend on the day the tests run.
    Resultado<TPlanilhaImpressa> Imprimir(EExercicioPlanilha e = EExercicioPlanilha::Atual,
                                          const QString& cpf = CPF_A)
    {
        return ImprimePlanilha(ex, d, cpf, QStringLiteral("ANA SOUZA"), e, opcoes, parametros,
                               QDate(2026, 3, 10));
    }
    // Jobs count from 1, like the file numbers. Pages count from 1 in the reader but from 0 in the
    // returned list, so Paginas(2)[0] is page 1 of the second job.
    QStringList Paginas(int trabalho) const
    {
        const TLeitorPdf pdf(raiz.Em(QStringLiteral("impressora%1.pdf").arg(trabalho)));
        QStringList r;
        for (int i = 1; i <= pdf.Paginas(); ++i)
            r.append(pdf.TextoPagina(i));
        return r;
    }
    // Counts runs of exactly n underscores. The look-behind and look-ahead reject a run with one
    // more underscore on either side, so with n = 44 a field of 45 counts as none; without them
    // longer fields would be counted as shorter ones.
    static int Sublinhados(const QString& texto, int n)
    {
        return static_cast<int>(
            texto.count(QRegularExpression(QStringLiteral("(?<!_)_{%1}(?!_)").arg(n))));
    }

    // Passed to each print call of a test. GoogleTest builds a new fixture for each test, so
    // nothing left in it reaches the next one.
    str_Declaracao d;
    TParametros parametros{ex};
    TOpcoesPlanilhaImpressa opcoes;
    // Job names in print order. The size also picks the number of the next PDF, so clear the list
    // only when the earlier PDFs no longer need to be read.
    QStringList trabalhos;
};

TEST_F(PlanilhaImpressaTest, PrimeiraPaginaDeCadaContribuinte)
{
    // Three short lines show how the breaks are treated: the current exercise runs them together
    // as abc, while the previous one keeps a, b and c on separate lines.
    opcoes.Observacoes = QStringLiteral("a\nb\nc");
    ASSERT_TRUE(Imprimir(EExercicioPlanilha::Atual, CPF_A).Ok());
    ASSERT_TRUE(Imprimir(EExercicioPlanilha::Atual, CPF_B).Ok());
    EXPECT_EQ(trabalhos, QStringList({QStringLiteral("Planilha de Dados Modelo 1 - Texto"),
                                      QStringLiteral("Planilha de Dados Modelo 1 - Texto")}));
    // Both jobs must start at page 1, so the page counter may not carry over from one taxpayer to
    // the next.
    for (int t : {1, 2}) {
        const QStringList paginas = Paginas(t);
        ASSERT_EQ(paginas.size(), 1);
        EXPECT_TRUE(paginas[0].contains(QStringLiteral("Pag.: 1")));
        EXPECT_TRUE(paginas[0].contains(
            QStringLiteral("<<< PLANILHA PARA ELABORAÇÃO DA DECLARAÇÃO DO IRPF 2025 >>>")));
        EXPECT_EQ(Sublinhados(paginas[0], 44), 5);   // five blank dependants
        EXPECT_TRUE(paginas[0].contains(QStringLiteral("\nabc\n")));
    }
    // The previous exercise: the observations' own lines, 43 underscores for a blank name.
    EscreverDeclaracao(QStringLiteral("2024"), CPF_A, "<contribuinte bairro=\"CENTRO\"/>");
    ASSERT_TRUE(Imprimir(EExercicioPlanilha::Anterior).Ok());
    // Job 3, because the two earlier prints are still in the list. The text is copied since the
    // page list itself is a temporary.
    const QString anterior = Paginas(3).first();
    EXPECT_TRUE(anterior.contains(QStringLiteral("DO IRPF 2024 >>>")));
    EXPECT_TRUE(anterior.contains(QStringLiteral("\na\nb\nc\n")));
    EXPECT_EQ(Sublinhados(anterior, 43), 5);
}

// Nine sources are one more than a page takes here: eight stay on page 1 and the ninth moves to
// page 2 under a repeated heading. A short list is then checked for its padding with blank
// entries.
TEST_F(PlanilhaImpressaTest, FontesPagadorasEQuebraDePagina)
{
    QByteArray fontes = "<rendPJ><colecaoRendPJTitular>";
    for (int i = 1; i <= 9; ++i)
        fontes += "<item NIFontePagadora=\"CNPJ" + QByteArray::number(i)
                  + "\" nomeFontePagadora=\"FONTE" + QByteArray::number(i) + "\"/>";
    fontes += "</colecaoRendPJTitular></rendPJ>";
    EscreverDeclaracao(QStringLiteral("2025"), CPF_A, fontes);
    // Drops the Declarante section set in SetUp, so the sources start on page 1 and the page count
    // is theirs alone.
    opcoes.Secoes = {};
    opcoes.Secoes.FPTitular = true;
    ASSERT_TRUE(Imprimir().Ok());
    QStringList paginas = Paginas(1);
    ASSERT_EQ(paginas.size(), 2);
    // The gap is matched as any white space, because only the order of number and name matters and
    // not the column width.
    EXPECT_TRUE(paginas[0].contains(QRegularExpression(QStringLiteral("CNPJ8\\s+FONTE8"))));
    EXPECT_TRUE(paginas[1].contains(QRegularExpression(QStringLiteral("CNPJ9\\s+FONTE9"))));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("FONTES PAGADORAS TITULAR")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Pag.: 2")));
    // The continuation page holds a single source and still gets no blank entries, unlike the
    // short list further down.
    EXPECT_EQ(Sublinhados(paginas[1], 17), 0);   // no blank entry
    // Entries on lines 14, 20, 26...
    const TLeitorPdf pdf(raiz.Em(QStringLiteral("impressora1.pdf")));
    const double y1 = pdf.Palavra(QStringLiteral("FONTE1"), 1).yMin;
    // Neighbouring entries are six lines apart, so a sixth of their distance is the line height.
    // The positions below are then counted in lines, whatever unit the reader uses.
    const double linha = (pdf.Palavra(QStringLiteral("FONTE2"), 1).yMin - y1) / 6;
    EXPECT_GE(y1 / linha, 14);
    EXPECT_LT(y1 / linha, 15);
    // Seven entries lie between the tops of FONTE1 and FONTE8, 7 x 6 = 42 lines; the tight
    // tolerance shows that the spacing does not drift down the page.
    EXPECT_NEAR((pdf.Palavra(QStringLiteral("FONTE8"), 1).yMin - y1) / linha, 42, 0.01);

    // Three sources: three filled entries and four blank ones.
    EscreverDeclaracao(QStringLiteral("2025"), CPF_A,
                       "<rendPJ><colecaoRendPJTitular><item nomeFontePagadora=\"A\"/>"
                       "<item nomeFontePagadora=\"B\"/><item nomeFontePagadora=\"C\"/>"
                       "</colecaoRendPJTitular></rendPJ>");
    // The options are unchanged and only the declaration was rewritten, so the new file alone
    // accounts for the different result.
    ASSERT_TRUE(Imprimir().Ok());
    paginas = Paginas(2);
    ASSERT_EQ(paginas.size(), 1);
    // The run length tells the two kinds of entry apart: a filled entry leaves four fields of 12
    // underscores to write in, a blank one has four of 17.
    EXPECT_EQ(Sublinhados(paginas[0], 12), 12);   // 3 entries x 4 fields
    EXPECT_EQ(Sublinhados(paginas[0], 17), 16);   // 4 blank entries x 4 fields
}

// Prints the same assets and debts for the current, next and previous exercise, since the choice
// of debts, the year columns and the sale date all depend on which one is asked for.
TEST_F(PlanilhaImpressaTest, BensDividasEProximoExercicio)
{
    // One letter for each piece of 48, 48 and 4 characters shows where the description wraps:
    // after 48 characters, with the remainder on a line of its own.
    const QString longa = QString(48, u'A') + QString(48, u'B') + QStringLiteral("CCCC");
    // Each rule gets a case on both sides: code 41 against code 11 for the sale date, and a debt
    // taken on (0,00 to 500,00) against one paid off (300,00 to 0,00).
    const QByteArray declaracao =
        "<bens><item codigo=\"41\" discriminacao=\"POUPANCA\" valorExercicioAnterior=\"1,00\" "
        "valorExercicioAtual=\"2,00\"/><item codigo=\"11\" discriminacao=\""
        + longa.toUtf8()
        + "\" valorExercicioAnterior=\"1.000,00\" valorExercicioAtual=\"2.000,00\"/></bens>"
          "<dividas><item codigo=\"11\" discriminacao=\"DIVIDA NOVA\" "
          "valorExercicioAnterior=\"0,00\" valorExercicioAtual=\"500,00\"/>"
          "<item codigo=\"12\" discriminacao=\"DIVIDA PAGA\" valorExercicioAnterior=\"300,00\" "
          "valorExercicioAtual=\"0,00\"/></dividas>";
    // Both years get identical content, so differences between the three prints come from the
    // exercise requested and not from the data.
    EscreverDeclaracao(QStringLiteral("2025"), CPF_A, declaracao);
    EscreverDeclaracao(QStringLiteral("2024"), CPF_A, declaracao);
    opcoes.Secoes = {};
    opcoes.Secoes.Bens = true;
    opcoes.Secoes.Dividas = true;

    ASSERT_TRUE(Imprimir().Ok());
    // The pages are joined so that the checks do not depend on which page a row falls on.
    QString texto = Paginas(1).join(u'\n');
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("11\\s+A{48}\\s"))));
    EXPECT_TRUE(texto.contains(QStringLiteral("\n") + QString(48, u'B') + u'\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("\nCCCC\n")));
    EXPECT_EQ(texto.count(QStringLiteral("Data Venda:")), 1);   // not for code 41
    EXPECT_TRUE(texto.contains(QStringLiteral("2.000,00")));
    // For the current exercise the list follows valorExercicioAnterior: 300,00 keeps DIVIDA PAGA
    // and 0,00 drops DIVIDA NOVA.
    EXPECT_FALSE(texto.contains(QStringLiteral("DIVIDA NOVA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("DIVIDA PAGA")));

    ASSERT_TRUE(Imprimir(EExercicioPlanilha::Proximo).Ok());
    texto = Paginas(2).join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("DO IRPF 2026 >>>")));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("2024\\s+2025"))));
    EXPECT_GE(Sublinhados(texto, 11), 2);   // the second column left blank
    // One year on, valorExercicioAtual is the opening balance and the choice is reversed: 500,00
    // keeps DIVIDA NOVA and 0,00 drops DIVIDA PAGA.
    EXPECT_TRUE(texto.contains(QStringLiteral("DIVIDA NOVA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("DIVIDA PAGA")));

    ASSERT_TRUE(Imprimir(EExercicioPlanilha::Anterior).Ok());
    texto = Paginas(3).join(u'\n');
    EXPECT_EQ(texto.count(QStringLiteral("Data Venda:")), 2);   // every asset
}

TEST_F(PlanilhaImpressaTest, SomenteCartas)
{
    raiz.CriarArquivo(QStringLiteral("2025/Dados/Autorizacao.rtf"),
                      "{\\rtf1\\ansi Autorizo $EMITENTE em $ANO_EXERCICIO\\par}");
    opcoes.SomenteCartas = true;
    // Letters only, with no letter chosen, is a success that sends nothing to the printer, even
    // though Declarante is still on.
    const Resultado<TPlanilhaImpressa> semCarta = Imprimir();
    ASSERT_TRUE(semCarta.Ok());
    EXPECT_TRUE(trabalhos.isEmpty());
    opcoes.Secoes.CartaAutorizacao = true;
    // The requested exercise reaches the letter too: $ANO_EXERCICIO becomes 2026, one more than
    // the 2025 folder the model sits in, and $EMITENTE becomes the office name from SetUp.
    ASSERT_TRUE(Imprimir(EExercicioPlanilha::Proximo).Ok());
    EXPECT_EQ(trabalhos, QStringList{QStringLiteral("Carta de Autorização")});
    EXPECT_TRUE(Paginas(1).first().contains(QStringLiteral("ESCRITÓRIO MODELO em 2026")));

    // The cover letter goes first, the worksheet between the letters.
    raiz.CriarArquivo(QStringLiteral("Modelos/Apresentacao.rtf"),
                      "{\\rtf1\\ansi Prezado $NOME\\par}");
    opcoes.SomenteCartas = false;
    opcoes.Secoes.CartaApresentacao = true;
    // Restarts the numbering, so the next print overwrites impressora1.pdf and Paginas(1) below
    // reads the cover letter instead of the earlier authorisation.
    trabalhos.clear();
    ASSERT_TRUE(Imprimir().Ok());
    EXPECT_EQ(trabalhos, QStringList({QStringLiteral("Carta de Apresentação"),
                                      QStringLiteral("Planilha de Dados Modelo 1 - Texto"),
                                      QStringLiteral("Carta de Autorização")}));
    EXPECT_TRUE(Paginas(1).first().contains(QStringLiteral("Prezado ANA SOUZA")));
}

}   // namespace

namespace {

TEST_F(PlanilhaImpressaTest, LeiauteGrafico)
{
    // The graphic layout wraps the description after 60 characters, not 48 as the text layout
    // does, so the A and B pieces have to come out whole.
    const QString longa = QString(60, u'A') + QString(40, u'B');
    EscreverDeclaracao(QStringLiteral("2025"), CPF_A,
                       "<rendPJ><colecaoRendPJTitular><item nomeFontePagadora=\"FA\"/>"
                       "<item nomeFontePagadora=\"FB\"/><item nomeFontePagadora=\"FC\"/>"
                       "</colecaoRendPJTitular></rendPJ><bens><item codigo=\"41\" "
                       "discriminacao=\""
                           + longa.toUtf8() + "\"/></bens>");
    // These add to the Declarante section from SetUp, which gives the three pages expected below:
    // taxpayer, sources and assets, in that order.
    opcoes.Secoes.FPTitular = true;
    opcoes.Secoes.Bens = true;
    const Resultado<TPlanilhaImpressa> r =
        ImprimePlanilhaLaser(ex, d, CPF_A, QStringLiteral("ANA SOUZA"), EExercicioPlanilha::Atual,
                             opcoes, parametros, QDate(2026, 3, 10));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(trabalhos, QStringList{QStringLiteral("Planilha de Dados Modelo 1 - Gráfico")});
    const QStringList paginas = Paginas(1);
    ASSERT_EQ(paginas.size(), 3);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("ESCRITÓRIO MODELO | Página: 1")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Exercício 2025 - Ano Base 2024")));
    EXPECT_EQ(Sublinhados(paginas[0], 57), 8);   // eight blank dependants
    // The sources page has twelve places here, so three filled entries leave nine blank ones.
    EXPECT_EQ(Sublinhados(paginas[1], 93), 9);   // three sources, nine blank entries
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("| Página: 2")));
    EXPECT_TRUE(paginas[2].contains(QString(60, u'A')));
    EXPECT_TRUE(paginas[2].contains(QString(40, u'B')));
    EXPECT_FALSE(paginas[2].contains(QStringLiteral("Data da Venda")));   // code 41
}

// Model 2 cuts its lists instead of continuing them: of twelve holder sources ten are printed, and
// of two dependant sources one, with the sheet still at four pages.
TEST_F(PlanilhaImpressaTest, Modelo2)
{
    QByteArray fontes = "<rendPJ><colecaoRendPJTitular>";
    for (int i = 1; i <= 12; ++i)
        fontes += "<item nomeFontePagadora=\"TITULAR" + QByteArray::number(i) + "\"/>";
    fontes += "</colecaoRendPJTitular><colecaoRendPJDependente>"
              "<item nomeFontePagadora=\"DEPENDENTE1\"/><item nomeFontePagadora=\"DEPENDENTE2\"/>"
              "</colecaoRendPJDependente></rendPJ>";
    EscreverDeclaracao(QStringLiteral("2025"), CPF_A, fontes);
    opcoes.Secoes = {};   // model 2 prints every part anyway
    const Resultado<TPlanilhaImpressa> r = ImprimePlanilhaLaserModelo2(
        ex, d, CPF_A, QStringLiteral("ANA SOUZA"), EExercicioPlanilha::Atual, opcoes, parametros,
        QDate(2026, 3, 10));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(trabalhos, QStringList{QStringLiteral("Planilha de Dados Modelo 2")});
    const QStringList paginas = Paginas(1);
    ASSERT_EQ(paginas.size(), 4);
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("RELAÇÃO DE BENS")));
    EXPECT_TRUE(
        paginas[2].contains(QStringLiteral("Declaração de Bens Adquiridos no Ano Base 2024")));
    const QString& box = paginas[3];
    EXPECT_TRUE(box.contains(QStringLiteral("TITULAR10")));
    EXPECT_FALSE(box.contains(QStringLiteral("TITULAR11")));
    EXPECT_TRUE(box.contains(QStringLiteral("DEPENDENTE1")));
    EXPECT_FALSE(box.contains(QStringLiteral("DEPENDENTE2")));
    EXPECT_TRUE(box.contains(QStringLiteral("Deduções")));
}

}   // namespace

namespace {

// Runs a batch over two taxpayers with a printer that refuses the first, because the layouts
// differ in what follows: the graphic one goes on and the text one stops.
TEST_F(PlanilhaImpressaTest, ExecucoesSobreOsMarcados)
{
    // A printer that refuses the first job.
    servicos.Instalar(std::make_shared<TImpressoraListagens>(TImpressoraListagens{
        [this](const QString& nome, const TDesenhoPaginas& desenhar) -> Resultado<bool> {
            // Appended before the size is tested, so a size of 1 means the first job since the
            // list was last cleared.
            trabalhos.append(nome);
            if (trabalhos.size() == 1)
                return Resultado<bool>::Falha(QStringLiteral("impressora desligada"));
            // The refused job has used up number 1, so the first file written is impressora2.pdf.
            QPdfWriter pdf(raiz.Em(QStringLiteral("impressora%1.pdf").arg(trabalhos.size())));
            pdf.setResolution(300);
            const ResultadoSimples r = desenhar(pdf);
            if (!r)
                return Resultado<bool>::Falha(r.Erro());
            return true;
        }}));
    const QList<TLinhaEtiqueta> linhas = {{CPF_A, QStringLiteral("ANA"), QString()},
                                          {CPF_B, QStringLiteral("BRUNO"), QString()}};
    TProgressoSilencioso progresso;
    // The false argument picks the graphic layout. The refused job becomes a message and the run
    // goes on to BRUNO, so the result as a whole is still a success.
    const Resultado<TExecucaoPlanilhas> grafico =
        ImprimePlanilhaModelo1(ex, linhas, EExercicioPlanilha::Atual, false, opcoes, parametros,
                               QDate(2026, 3, 10), progresso);
    ASSERT_TRUE(grafico.Ok()) << grafico.Erro().toStdString();
    EXPECT_EQ(grafico.Valor().Mensagens,
              QStringList{QStringLiteral(
                  "Não foi possível iniciar a impressão devido ao erro impressora desligada")});
    EXPECT_EQ(grafico.Valor().Trabalhos.size(), 1);
    EXPECT_TRUE(Paginas(2).first().contains(QStringLiteral("BRUNO")));
    // The refused job must not use up a page number: BRUNO's sheet starts at page 1.
    EXPECT_TRUE(Paginas(2).first().contains(QStringLiteral("| Página: 1")));

    // The text layout stops at the first failure.
    trabalhos.clear();
    // The true argument picks the text layout. With the list emptied the printer refuses its first
    // job again, and this time the whole run returns the failure.
    const Resultado<TExecucaoPlanilhas> texto =
        ImprimePlanilhaModelo1(ex, linhas, EExercicioPlanilha::Atual, true, opcoes, parametros,
                               QDate(2026, 3, 10), progresso);
    ASSERT_FALSE(texto.Ok());
    EXPECT_TRUE(texto.Erro().startsWith(QStringLiteral("A impressão foi cancelada")));
    // A single attempt shows that BRUNO was not sent after the failure.
    EXPECT_EQ(trabalhos.size(), 1);

    // A device that refuses the drawing: the cause is told once, after the message's own start.
    servicos.Instalar(std::make_shared<TImpressoraListagens>(TImpressoraListagens{
        [this](const QString&, const TDesenhoPaginas& desenhar) -> Resultado<bool> {
            // The folder does not exist, so the writer cannot open its file and the failure comes
            // out of desenhar, not from the printer's own refusal as above.
            QPdfWriter pdf(raiz.Em(QStringLiteral("nao/existe/impressora.pdf")));
            const ResultadoSimples r = desenhar(pdf);
            if (!r)
                return Resultado<bool>::Falha(r.Erro());
            return true;
        }}));
    const Resultado<TExecucaoPlanilhas> recusado =
        ImprimePlanilhaModelo1(ex, {linhas.first()}, EExercicioPlanilha::Atual, false, opcoes,
                               parametros, QDate(2026, 3, 10), progresso);
    ASSERT_TRUE(recusado.Ok()) << recusado.Erro().toStdString();
    ASSERT_EQ(recusado.Valor().Mensagens.size(), 1);
    const QString mensagem = recusado.Valor().Mensagens.first();
    EXPECT_TRUE(mensagem.startsWith(
        QStringLiteral("Não foi possível iniciar a impressão devido ao erro o dispositivo")))
        << mensagem.toStdString();
    EXPECT_EQ(mensagem.count(QStringLiteral("Não foi possível iniciar")), 1);
    // A failed job leaves its message but no entry in Trabalhos, which lists the printed jobs
    // alone.
    EXPECT_TRUE(recusado.Valor().Trabalhos.isEmpty());
}

}   // namespace
