/*
 * Prints protocols to PDF through TImpressaoProtocolos and inspects the files with the pdftotext
 * and pdfinfo programs, which must be installed. The fixture registers two taxpayers, one with an
 * address and one without, and creates numbered protocols for them. Tests then ask for a range of
 * numbers or dates and check the file names, the page counts, the position of words on the page
 * and the texts given to the user.
 */
#include "BaseEscritorio.h"

#include <office/protocolos/THistorico.h>
#include <office/protocolos/TImpressaoProtocolos.h>

#include <QProcess>
#include <QRegularExpression>

namespace {

struct Palavra
{
    double xMin, yMin, xMax, yMax;
    QString texto;
};

// The words of a PDF with their boxes (pdftotext -bbox), all pages.
QList<Palavra> Palavras(const QString& pdf)
{
    // If the program cannot run, the output is empty and so is the list, which the callers notice
    // by their counts. Coordinates are in points, measured from the top left of the page.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
        "([^<]*)</word>"));
    QList<Palavra> lista;
    auto it = re.globalMatch(saida);
    while (it.hasNext()) {
        const auto m = it.next();
        lista << Palavra{m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)};
    }
    return lista;
}

int Paginas(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    // Without a match the captured text is empty and toInt gives 0, which no test accepts as a
    // page count.
    return re.match(saida).captured(1).toInt();
}

class TImpressaoTest : public BaseEscritorio
{
protected:
    void SetUp() override
    {
        BaseEscritorio::SetUp();
        jose = Semear(QStringLiteral("52998224725"), QStringLiteral("José da Silva"));
        maria = Semear(QStringLiteral("11144477735"), QStringLiteral("Maria Souza"));
        THistorico h(ex);
        h.Descricao = QStringLiteral("Recibo");
        historico = h.Incluir().ValorOu(QString());
        // Stands in for the lookup of the taxpayer's declaration. Two empty lines mean no address
        // was found, and that is what sets SemEndereco for the second taxpayer.
        impressao.Endereco = [](const QString& cpf) {
            return cpf == QStringLiteral("52998224725")
                       ? QStringList{QStringLiteral("Rua das Flores, 10 - apto 2"),
                                     QStringLiteral("Centro - 01001000 - São Paulo - SP")}
                       : QStringList{QString(), QString()};
        };
        impressao.Emitente = {QStringLiteral("Escritório Modelo"), QStringLiteral("Av. Brasil, 1"),
                              QStringLiteral("Centro - 20000000 - Rio de Janeiro - RJ")};
    }

    // Protocols 1..n numbered in order, the given taxpayer each.
    void Criar(const QList<qint64>& donos)
    {
        for (qint64 dono : donos) {
            TProtocolo t(ex);
            t.PTC.data = QStringLiteral("10/03/2026");
            t.PTC.hora = QStringLiteral("14:25:00");
            t.PTC.para =
                dono == jose ? QStringLiteral("José da Silva") : QStringLiteral("Maria Souza");
            t.PTC.contribuinteid = QString::number(dono);
            t.PTC.assunto = QStringLiteral("Documentos");
            t.PTC.totalitens = QStringLiteral("2");
            STR_IPTC a;
            a.numero = QStringLiteral("1");
            a.historico = historico;
            a.descricao = QStringLiteral("Honorários");
            a.valor = QStringLiteral("1234.50");
            // The second item differs only in its number and its empty value, which must be
            // printed as "0,00", while "1234.50" becomes "1.234,50".
            STR_IPTC b = a;
            b.numero = QStringLiteral("2");
            b.valor.clear();
            t.PTC.itens = {a, b};
            // A failed ASSERT leaves only this function, not the test that called it.
            ASSERT_TRUE(t.AdicionarPtc().Ok());
        }
    }

    qint64 jose = 0;
    qint64 maria = 0;
    QString historico;
    TImpressaoProtocolos impressao{ex};
};

TEST_F(TImpressaoTest, UmNumeroUmaPaginaComAsDuasVias)
{
    QList<qint64> donos(7, jose);
    Criar(donos);
    const auto r = impressao.PDFNumero(QStringLiteral("7"), QStringLiteral("7"));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    ASSERT_EQ(r.Valor().Arquivos.size(), 1);
    const QString arquivo = r.Valor().Arquivos.first();
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("/protocolo_7_52998224725.pdf")));
    EXPECT_EQ(arquivo, ex.PastaPDFs(QStringLiteral("52998224725")).Valor()
                           + QStringLiteral("/protocolo_7_52998224725.pdf"));
    EXPECT_FALSE(r.Valor().SemEndereco);
    EXPECT_EQ(TImpressaoProtocolos::ArquivoParaAbrir(r.Valor()), arquivo);
    EXPECT_EQ(Paginas(arquivo), 1);
    EXPECT_EQ(Paginas(r.Valor().Combinado), 1);

    const QList<Palavra> w = Palavras(arquivo);
    QList<double> topos;
    QList<double> fimValor;
    int zeros = 0;
    for (int i = 0; i < w.size(); ++i) {
        // The number is the second word after the title, so the bound on i + 2 keeps the
        // look-ahead inside the list.
        if (w.at(i).texto == QStringLiteral("PROTOCOLO") && i + 2 < w.size()
            && w.at(i + 2).texto == QStringLiteral("7"))
            topos << w.at(i).yMin;
        if (w.at(i).texto == QStringLiteral("1.234,50"))
            fimValor << w.at(i).xMax;
        zeros += w.at(i).texto == QStringLiteral("0,00") ? 1 : 0;
    }
    ASSERT_EQ(topos.size(), 2);
    // Both copies share one page, the second starting 397 points below the first. Each shows the
    // value once and the empty one once, hence two of each. The right edge at 562 shows that the
    // amount is right-aligned.
    EXPECT_NEAR(topos.at(1) - topos.at(0), 397, 0.5);
    ASSERT_EQ(fimValor.size(), 2);
    EXPECT_NEAR(fimValor.at(0), 562, 1);
    EXPECT_EQ(zeros, 2);
}

// Protocols 1 to 3 belong to jose, 4 and 5 to maria. With 4 deleted, the range 3 to 5 finds 3 and
// 5, yet the files are named 1_A_5 and 2_A_5: first the position in the result, then the end of
// the range.
TEST_F(TImpressaoTest, FaixaComExcluidoNumeraPelaPosicao)
{
    Criar({jose, jose, jose, maria, maria});
    ASSERT_TRUE(TProtocolo(ex).DeletarPtc(QStringLiteral("4")).Ok());
    const auto r = impressao.PDFNumero(QStringLiteral("3"), QStringLiteral("5"));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    ASSERT_EQ(r.Valor().Arquivos.size(), 2);
    EXPECT_EQ(r.Valor().Arquivos.at(0), ex.PastaPDFs(QStringLiteral("52998224725")).Valor()
                                            + QStringLiteral("/protocolo_numero_1_A_5.pdf"));
    EXPECT_EQ(r.Valor().Arquivos.at(1), ex.PastaPDFs(QStringLiteral("11144477735")).Valor()
                                            + QStringLiteral("/protocolo_numero_2_A_5.pdf"));
    EXPECT_EQ(Paginas(r.Valor().Combinado), 2);
    EXPECT_TRUE(r.Valor().Combinado.endsWith(QStringLiteral("/ProtocoloListagem.pdf")));
    EXPECT_TRUE(r.Valor().SemEndereco);   // Maria has no declaration
    EXPECT_EQ(TImpressaoProtocolos::MensagemConcluida(r.Valor()),
              QStringLiteral("Arquivo(s) gerado(s) com sucesso na pasta ") + r.Valor().Combinado);
}

// Only protocol 1 exists, so the range 5 to 9 is empty and must fail before the combined file is
// written. The message for dates ends in a space and the one for numbers does not; both are
// compared exactly.
TEST_F(TImpressaoTest, FaixaVaziaNaoGravaNada)
{
    Criar({jose});
    const auto r = impressao.PDFNumero(QStringLiteral("5"), QStringLiteral("9"));
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), QStringLiteral("Não existe dados para o filtro informado"));
    EXPECT_FALSE(
        QFile::exists(DiretorioRelatoriosCartas() + QStringLiteral("/ProtocoloListagem.pdf")));
    const auto d = impressao.PDFData(QDate(2020, 1, 1), QDate(2020, 1, 2));
    EXPECT_EQ(d.Erro(), QStringLiteral("Não existe dados para o filtro informado "));
}

// A period of one day gives the short name with number and CPF. For a longer one the name takes
// the protocol's own date, 10032026, not the start of the period, which would be 01032026,
// followed by the end date with hyphens.
TEST_F(TImpressaoTest, PorDataNomeiaPeloNumeroEData)
{
    Criar({jose, maria});
    const auto um = impressao.PDFData(QDate(2026, 3, 10), QDate(2026, 3, 10));
    ASSERT_TRUE(um.Ok()) << um.Erro().toStdString();
    EXPECT_TRUE(
        um.Valor().Arquivos.at(0).endsWith(QStringLiteral("/protocolo_1_52998224725.pdf")));
    const auto faixa = impressao.PDFData(QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_TRUE(faixa.Ok());
    EXPECT_TRUE(faixa.Valor().Arquivos.at(1).endsWith(
        QStringLiteral("/protocolo_2_data_10032026_A_31-03-2026.pdf")));
}

// With no address lookup set at all, printing still succeeds and reports the blank address through
// SemEndereco instead of failing.
TEST_F(TImpressaoTest, SemDeclaracaoEnderecoEmBranco)
{
    impressao.Endereco = {};
    Criar({jose});
    const auto r = impressao.PDFNumero(QStringLiteral("1"), QStringLiteral("1"));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_TRUE(r.Valor().SemEndereco);
}

}   // namespace
