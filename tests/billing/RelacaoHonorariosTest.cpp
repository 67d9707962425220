// The printed list of the base year's fee records: the totals to receive and received, the
// choice of open and settled records, the page breaks of both layouts after the totals so far,
// and the printing slot with the PDF where there is no printer.

#include "../reports/LeitorPdf.h"
#include "BaseFaturamento.h"

#include <billing/honorarios/RelacaoHonorarios.h>

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

// Stores fee records, prints the list and reads the resulting PDF back as text, page by page.
// Honorario() adds a taxpayer with one fee, and Imprimir() runs the printing that falls back to a
// PDF in the reports folder. The tests then look for names, totals and page numbers in that text.
// The last test installs a printer service instead and checks that the job goes there and that no
// fallback file is left.
class RelacaoHonorariosTest : public BaseFaturamento
{
protected:
    // An empty pago is stored as NULL, which is what makes the record open; with a date it counts
    // as received. The base year defaults to the one the list is printed for.
    void Honorario(const QString& cpf, const QString& nome, double valor, const QString& pago = {},
                   const QString& anoBase = QStringLiteral("2024"))
    {
        const int id = Contribuinte(cpf, nome);
        Executar(QStringLiteral("INSERT INTO Honorario (Data, Hora, _Situacao, ContribuinteId, "
                                "Nome, Valor, AnoBase, DataPagamento) VALUES ('2025-03-01 "
                                "00:00:00', '1899-12-30 08:00:00', 0, ?, ?, ?, ?, ?)"),
                 {id, nome, valor, anoBase, pago.isEmpty() ? QVariant() : QVariant(pago)});
    }
    // The list as the PDF the program writes where there is no printer; its text per page.
    QStringList Imprimir(bool grafico, bool aberto, bool baixados)
    {
        const auto destino = ImprimirRelacaoHonorarios(ex, {grafico, aberto, baixados});
        EXPECT_TRUE(destino) << destino.Erro().toStdString();
        // EXPECT_TRUE lets the function go on, so it leaves here before reading the value of a
        // failed result; the empty list then fails the caller's check on the number of pages.
        if (!destino)
            return {};
        EXPECT_EQ(
            destino.Valor().ArquivoPdf,
            QDir(DiretorioRelatoriosCartas()).filePath(QStringLiteral("relacao_honorarios.PDF")));
        const TLeitorPdf pdf(destino.Valor().ArquivoPdf);
        QStringList paginas;
        // Pages are numbered from 1. Runs of spaces are collapsed to one, so column padding does
        // not matter to the searches.
        for (int p = 1; p <= pdf.Paginas(); ++p)
            paginas << pdf.TextoPagina(p).simplified();
        return paginas;
    }
};

TEST_F(RelacaoHonorariosTest, TotaisAReceberERecebidos)
{
    // Ana and Caio are open, 100,00 + 1.234,56 = 1.334,56 to receive, and Beto's 250,50 is
    // received, which makes 1.585,06 in all.
    Honorario(QStringLiteral("52998224725"), QStringLiteral("Ana"), 100.00);
    Honorario(QStringLiteral("11144477735"), QStringLiteral("Beto"), 250.50,
              QStringLiteral("2025-04-10 00:00:00"));
    Honorario(QStringLiteral("12345678909"), QStringLiteral("Caio"), 1234.56);
    Honorario(QStringLiteral("98765432100"), QStringLiteral("Dora"), 999, {},
              QStringLiteral("2023"));   // another base year

    struct Caso
    {
        bool grafico, aberto, baixados;
        const char* receber;
        const char* recebido;
        const char* total;
        QStringList nomes;
    };
    // The totals cover only the records chosen: without the settled ones, received is 0,00 and the
    // grand total drops to 1.334,56. With neither kind chosen a page is still printed, with zero
    // totals. The graphic layout writes its totals without R$ and without the thousands dot.
    const Caso casos[] = {
        {false,
         true,
         true,
         "Valor a Receber.: R$ 1.334,56",
         "Valor Recebido..: R$ 250,50",
         "Total Geral.....: R$ 1.585,06",
         {"Ana", "Beto", "Caio"}},
        {false,
         true,
         false,
         "Valor a Receber.: R$ 1.334,56",
         "Valor Recebido..: R$ 0,00",
         "Total Geral.....: R$ 1.334,56",
         {"Ana", "Caio"}},
        {false,
         false,
         false,
         "Valor a Receber.: R$ 0,00",
         "Valor Recebido..: R$ 0,00",
         "Total Geral.....: R$ 0,00",
         {}},
        {true,
         true,
         true,
         "Valor a Receber.: 1334,56",
         "Valor Recebido..: 250,50",
         "Total Geral.....: 1585,06",
         {"Ana", "Beto", "Caio"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.total);
        SCOPED_TRACE(c.grafico);
        const QStringList paginas = Imprimir(c.grafico, c.aberto, c.baixados);
        ASSERT_EQ(paginas.size(), 1);
        const QString& t = paginas.at(0);
        // The graphic layout's proportional columns come out of the PDF one column at a time:
        // its labels and figures are looked for apart.
        for (const char* linha : {c.receber, c.recebido, c.total}) {
            const QString l = QString::fromUtf8(linha);
            if (c.grafico) {
                // Cuts "Valor a Receber.: 1334,56" at the colon and space into label and figure,
                // then puts back the colon that the cut removed.
                EXPECT_TRUE(t.contains(l.section(QStringLiteral(": "), 0, 0) + u':'));
                // The spaces around the figure keep it from matching inside a longer number, as
                // 334,56 would inside 1334,56. At the end of the page no space follows, hence the
                // second form.
                EXPECT_TRUE(t.contains(u' ' + l.section(QStringLiteral(": "), 1) + u' ')
                            || t.endsWith(u' ' + l.section(QStringLiteral(": "), 1)))
                    << t.toStdString();
            } else {
                EXPECT_TRUE(t.contains(l)) << t.toStdString();
            }
        }
        EXPECT_TRUE(t.contains(QStringLiteral("Pag.: 1")));
        EXPECT_TRUE(t.contains(c.grafico ? QStringLiteral("RELAÇÃO DE HONORÁRIOS")
                                         : QStringLiteral("<<< RELAÇÃO DE HONORÁRIOS >>>")));
        EXPECT_TRUE(t.contains(QStringLiteral("Data: 10/06/2025")));
        // Comparing the two answers checks absence as well as presence: a name that was not chosen
        // must not be printed.
        for (const char* nome : {"Ana", "Beto", "Caio"})
            EXPECT_EQ(t.contains(QString::fromLatin1(nome) + u' '),
                      c.nomes.contains(QString::fromLatin1(nome)))
                << nome;
        EXPECT_FALSE(t.contains(QStringLiteral("Dora")));
        // Unlike the graphic totals, a record's own value keeps its thousands dot in both layouts.
        EXPECT_EQ(t.contains(QStringLiteral("1.234,56")),
                  c.nomes.contains(QStringLiteral("Caio")));
        if (!c.grafico && c.nomes.contains(QStringLiteral("Beto"))) {
            // Only the text layout keeps a row together in the PDF, so only there can the whole
            // row be looked for in column order.
            EXPECT_TRUE(
                t.contains(QStringLiteral("Beto 111.444.777-35 01/03/2025 250,50 10/04/2025")))
                << t.toStdString();
        }
    }
}

TEST_F(RelacaoHonorariosTest, PaginaFechaComOsTotaisAteEla)
{
    // 54 records of 1,00, names in order.
    for (int i = 1; i <= 54; ++i)
        Honorario(QStringLiteral("CPF%1").arg(i, 8, 10, QLatin1Char('0')),
                  QStringLiteral("Nome %1").arg(i, 2, 10, QLatin1Char('0')), 1.0);
    struct Caso
    {
        bool grafico;
        int porPagina;
        const char* receber;
    };
    // Each record is worth 1,00, so a running total equals the number of records printed so far.
    // The text layout holds 52 on a page and the graphic one 53; 54 records therefore fill one
    // page and start a second in both.
    for (const Caso& c : {Caso{false, 52, "Valor a Receber.: R$ 52,00"},
                          Caso{true, 53, "Valor a Receber.: 53,00"}}) {
        SCOPED_TRACE(c.grafico);
        const QStringList paginas = Imprimir(c.grafico, true, true);
        ASSERT_EQ(paginas.size(), 2);
        // Numbers are padded to two digits, as in the stored names, so that text order is also
        // number order.
        const QString ultima = QStringLiteral("Nome %1").arg(c.porPagina, 2, 10, QLatin1Char('0'));
        const QString proxima =
            QStringLiteral("Nome %1").arg(c.porPagina + 1, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(paginas.at(0).contains(ultima + u' '));
        EXPECT_FALSE(paginas.at(0).contains(proxima + u' '));
        const QString receber = QString::fromUtf8(c.receber);
        // The graphic layout's label and figure come out apart, so only the figure is looked for
        // there.
        EXPECT_TRUE(
            paginas.at(0).contains(c.grafico ? receber.section(QStringLiteral(": "), 1) : receber))
            << paginas.at(0).toStdString();
        EXPECT_TRUE(paginas.at(0).contains(QStringLiteral("Pag.: 1")));
        EXPECT_TRUE(paginas.at(1).contains(proxima + u' '));
        EXPECT_TRUE(paginas.at(1).contains(QStringLiteral("Pag.: 2")));
        // The second page closes with 54,00, the total since the first record, and not with the
        // one or two records it holds itself.
        EXPECT_TRUE(paginas.at(1).contains(c.grafico ? QStringLiteral("54,00")
                                                     : QStringLiteral("R$ 54,00")));
    }
}

TEST_F(RelacaoHonorariosTest, ImpressoraPadraoRecebeOTrabalho)
{
    Honorario(QStringLiteral("52998224725"), QStringLiteral("Ana"), 100.00);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("impresso.pdf"));
    QStringList trabalhos;
    // The callback captures this test's locals by reference, so it may run only while the test
    // body does. It notes the job's name and draws into its own PDF.
    servicos.Instalar(std::make_shared<TImpressoraListagens>(TImpressoraListagens{
        [&](const QString& documento, const TDesenhoPaginas& desenhar) -> Resultado<bool> {
            trabalhos << documento;
            // The writer is destroyed when the callback returns, which completes the file before
            // it is read back below.
            QPdfWriter pdf(arquivo);
            const ResultadoSimples r = desenhar(pdf);
            if (!r)
                return Resultado<bool>::Falha(r.Erro());
            return true;
        }}));
    const auto destino = THonorario::ImprimirRelacaoHonorarios(ex, false, true, true);
    ASSERT_TRUE(destino) << destino.Erro().toStdString();
    EXPECT_TRUE(destino.Valor().Impresso);
    EXPECT_TRUE(destino.Valor().ArquivoPdf.isEmpty());
    EXPECT_EQ(trabalhos, QStringList{QStringLiteral("Relação de Honorários")});
    EXPECT_TRUE(TLeitorPdf(arquivo).TextoTodo().contains(QStringLiteral("529.982.247-25")));
    // A printed job must not leave the fallback PDF as well. This holds only if the reports folder
    // starts without the file that Imprimir() writes in the other tests.
    EXPECT_FALSE(QFileInfo::exists(
        QDir(DiretorioRelatoriosCartas()).filePath(QStringLiteral("relacao_honorarios.PDF"))));
}

}   // namespace
