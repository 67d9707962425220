// The registry listings: the standard taxpayer query with its conditions, the small lists and
// the listings by the status of the declaration at the tax authority (printed and PDF).

#include "BaseRegistro.h"

#include "../reports/LeitorPdf.h"

#include <registry/TContribuinte.h>
#include <registry/TModeloGradeContribuintes.h>

namespace {

const QString ANA = QStringLiteral("52998224725");
const QString BRUNO = QStringLiteral("11144477735");

class ListagensRegistroTest : public BaseRegistro
{
protected:
    // `n` registered taxpayers with valid CPFs ("Contribuinte 001" ...).
    QStringList Varios(int n)
    {
        QStringList cpfs;
        for (int i = 1; i <= n; ++i) {
            QString base = QStringLiteral("%1").arg(100000000 + i * 7919, 9, 10, QLatin1Char('0'));
            auto digito = [](const QString& s) {
                int soma = 0;
                for (int k = 0; k < s.size(); ++k)
                    soma += s.at(k).digitValue() * (s.size() + 1 - k);
                const int r = soma % 11;
                return r < 2 ? 0 : 11 - r;
            };
            base += QString::number(digito(base));
            base += QString::number(digito(base));
            Semear(base, QStringLiteral("Contribuinte %1").arg(i, 3, 10, QLatin1Char('0')));
            cpfs << base;
        }
        return cpfs;
    }

    static QString Valor(const QList<QSqlRecord>& linhas, const QString& cpf, const char* coluna)
    {
        for (const QSqlRecord& r : linhas)
            if (r.value(QStringLiteral("Cpf")).toString() == cpf) {
                const QVariant v = r.value(QString::fromLatin1(coluna));
                return v.isNull() ? QStringLiteral("<nulo>") : v.toString();
            }
        return QStringLiteral("<nenhum>");
    }

    TContribuinte c{ex};
    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();
};

TEST_F(ListagensRegistroTest, ConsultaPadraoDaContatosValidosGrupoECondicoesFixas)
{
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (5, 'Sócios')"));
    const qint64 ana = Semear(ANA, QStringLiteral("Ana"));
    Semear(BRUNO, QStringLiteral("Bruno"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET Email = 'abc', Telefone = '1234567890', "
                            "Celular = '(11) 912345678', GrupoId = 5, "
                            "DataNascimento = '1980-05-17 00:00:00' WHERE Cpf = ?"),
             {ANA});
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET Email = 'b@x.com', Telefone = '123456789' "
                            "WHERE Cpf = ?"),
             {BRUNO});
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Pendencia (Descricao, ContribuinteId, DataAlvo) "
                            "VALUES ('RG', ?, '2026-03-01 00:00:00'), "
                            "('CPF', ?, '2026-04-01 00:00:00')"),
             {ana, ana});

    EXPECT_TRUE(TContribuinte::ConsultaPadrao(false).endsWith(QStringLiteral("WHERE 1 = 1")));
    const auto todos = c.ListaContribuinte(true);
    ASSERT_TRUE(todos.Ok()) << todos.Erro().toStdString();
    ASSERT_EQ(todos.Valor().size(), 2);
    const QList<QSqlRecord>& l = todos.Valor();
    EXPECT_EQ(QStringList({Valor(l, ANA, "Email"), Valor(l, ANA, "Telefone"),
                           Valor(l, ANA, "Celular"), Valor(l, ANA, "Descricao"),
                           Valor(l, ANA, "DataNascimento"), Valor(l, ANA, "QT_PENDENCIA"),
                           Valor(l, ANA, "QT_PEND_VENC"), Valor(l, ANA, "VTB_ANALISE")}),
              QStringList({QStringLiteral("<nulo>"), QStringLiteral("1234567890"),
                           QStringLiteral("(11) 912345678"), QStringLiteral("Sócios"),
                           QStringLiteral("17/05/1980"), QStringLiteral("1"), QStringLiteral("1"),
                           QStringLiteral("0")}));
    EXPECT_EQ(QStringList({Valor(l, BRUNO, "Email"), Valor(l, BRUNO, "Telefone"),
                           Valor(l, BRUNO, "Descricao"), Valor(l, BRUNO, "QT_PENDENCIA")}),
              QStringList({QStringLiteral("b@x.com"), QStringLiteral("<nulo>"),
                           QStringLiteral("Sem grupo definido"), QStringLiteral("0")}));

    // A CPF with SQL in it is only a value that matches nobody.
    for (const auto& [condicao, esperado] : QList<std::pair<TCondicaoContribuinte, int>>{
             {TCondicaoContribuinte::PorCpf(BRUNO), 1},
             {TCondicaoContribuinte::PorCpf(QStringLiteral("1' OR '1' = '1")), 0},
             {TCondicaoContribuinte::PorGrupo(5), 1},
             {TCondicaoContribuinte::ComPendencia(), 1},
             {TCondicaoContribuinte::PorId(ana), 1}}) {
        const auto r = c.ListaContribuinte(false, condicao);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_EQ(r.Valor().size(), esperado) << condicao.Trecho().toStdString();
    }
    EXPECT_EQ(c.ListaContribuinteGrupo(5).Valor(), QList<qint64>{ana});
}

TEST_F(ListagensRegistroTest, ListarContribuintesLeORegistroUmaVez)
{
    Semear(ANA, QStringLiteral("Zélia"));
    Semear(BRUNO, QStringLiteral("Bruno"));
    const QStringList esperado = {BRUNO + QStringLiteral(" - Bruno"),
                                  ANA + QStringLiteral(" - Zélia")};
    QStringList primeira = c.ListarContribuintes().Valor();
    EXPECT_EQ(primeira, esperado);
    primeira.clear();
    Executar(EConexao::fdcFiscorCfg, QStringLiteral("DELETE FROM Contribuinte"));
    EXPECT_EQ(c.ListarContribuintes().Valor(), esperado);
    EXPECT_TRUE(TContribuinte(ex).ListarContribuintes().Valor().isEmpty());
}

TEST_F(ListagensRegistroTest, ListagemImpressaPassaDePaginaDepoisDaLinha58)
{
    const QStringList cpfs = Varios(60);
    TModeloGradeContribuintes lista;
    for (const QString& cpf : cpfs)
        lista.Adicionar({cpf,
                         {QStringLiteral("x"), QString(), QString(), QString(), QString()},
                         {-1, -1, -1, 25, 20}});
    lista.Adicionar({QStringLiteral("39053344705"), {}, {}});   // not registered: skipped
    const QString arquivo = raiz.CriarPasta(QStringLiteral("saida")) + QStringLiteral("/l.pdf");
    const auto r = c.ListarStatusReceita(lista, arquivo);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor().ArquivoPdf, arquivo);
    const TLeitorPdf pdf(arquivo);
    ASSERT_EQ(pdf.Paginas(), 2);
    const QString p1 = pdf.TextoPagina(1);
    EXPECT_TRUE(p1.contains(QStringLiteral("Contribuinte 053")));
    EXPECT_FALSE(p1.contains(QStringLiteral("Contribuinte 054")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Processadas")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Pag.: 1")));
    const QString p2 = pdf.TextoPagina(2);
    EXPECT_TRUE(p2.contains(QStringLiteral("Contribuinte 060")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Pag.: 2")));
    EXPECT_TRUE(p2.contains(TListagemImpressa::CpfImpresso(cpfs.last())));

    // Without a printer and without a file named, the listing goes to its own PDF.
    const auto semImpressora = c.ListarStatusReceita(lista);
    ASSERT_TRUE(semImpressora.Ok());
    EXPECT_EQ(semImpressora.Valor().ArquivoPdf, TContribuinte::ArquivoListagemSemImpressora());
    EXPECT_TRUE(QFileInfo::exists(TContribuinte::ArquivoListagemSemImpressora()));
}

TEST_F(ListagensRegistroTest, PdfDaGradeDeStatusTem24LinhasPorPaginaEAbreOArquivo)
{
    const QStringList cpfs = Varios(30);
    TModeloGradeContribuintes grade;
    for (const QString& cpf : cpfs)
        grade.Adicionar({cpf,
                         {QStringLiteral("x"), QString(), QString(), QString(),
                          QStringLiteral("Em análise"), QString(), QStringLiteral("Enviada")},
                         {}});
    DefinirAgora(QDateTime(QDate(2026, 12, 16), QTime(9, 15, 30)));
    const auto r = c.ListarStatusReceitaPDFGrid(grade);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    const QString esperado =
        QDir(DiretorioRelatoriosCartas())
            .filePath(QStringLiteral("SITUACAO_RFB_16-12-2026 - 09_15_30.PDF"));
    EXPECT_EQ(r.Valor(), esperado);
    EXPECT_EQ(dialogos.Abertos(), QStringList{esperado});
    const TLeitorPdf pdf(esperado);
    ASSERT_EQ(pdf.Paginas(), 2);
    const QString p1 = pdf.TextoPagina(1);
    EXPECT_TRUE(p1.contains(QStringLiteral("Contribuinte 024")));
    EXPECT_FALSE(p1.contains(QStringLiteral("Contribuinte 025")));
    EXPECT_TRUE(p1.contains(QStringLiteral("LISTAGEM DOS CONTRIBUINTES POR SITUAÇÃO DA "
                                           "DECLARAÇÃO NA RFB")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Em análise")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Sim")));
    EXPECT_TRUE(pdf.TextoPagina(2).contains(QStringLiteral("Contribuinte 030")));
    // The first and the 24th row of a page, in points from the top of a 595-point page.
    EXPECT_NEAR(pdf.Palavra(QStringLiteral("001"), 1).yMax, 595 - 490, 3);
    EXPECT_NEAR(pdf.Palavra(QStringLiteral("024"), 1).yMax, 595 - 76, 3);
    EXPECT_NEAR(pdf.Palavra(QStringLiteral("025"), 2).yMax, 595 - 490, 3);
}

// A page turns only when another row comes: rows that fill whole pages never leave a last page
// with only the header, in the PDF (24 rows a page) or in the printed listing (lines 6 to 58,
// 53 rows a page).
TEST_F(ListagensRegistroTest, PaginasCheiasNaoDeixamUmaPaginaSoComCabecalho)
{
    const QStringList cpfs = Varios(54);
    struct Caso
    {
        const char* nome;
        bool pdf;
        int linhas;
        int paginas;
    };
    const Caso casos[] = {
        {"pdf 24", true, 24, 1},       {"pdf 25", true, 25, 2},       {"pdf 48", true, 48, 2},
        {"impressa 53", false, 53, 1}, {"impressa 54", false, 54, 2},
    };
    const QString pasta = raiz.CriarPasta(QStringLiteral("saida"));
    int n = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TModeloGradeContribuintes grade;
        for (int i = 0; i < caso.linhas; ++i)
            grade.Adicionar(
                {cpfs.at(i),
                 {QStringLiteral("x"), QString(), QString(), QString(),
                  caso.pdf ? QStringLiteral("Em análise") : QString(), QString(), QString()},
                 caso.pdf ? QList<int>{} : QList<int>{-1, -1, -1, 25, 20}});
        QString arquivo;
        if (caso.pdf) {
            DefinirAgora(QDateTime(QDate(2026, 12, 16), QTime(9, 15, ++n)));
            const auto r = c.ListarStatusReceitaPDFGrid(grade);
            ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
            arquivo = r.Valor();
        } else {
            arquivo = pasta + QStringLiteral("/impressa%1.pdf").arg(++n);
            const auto r = c.ListarStatusReceita(grade, arquivo);
            ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        }
        const TLeitorPdf pdf(arquivo);
        EXPECT_EQ(pdf.Paginas(), caso.paginas);
        const QString ultima =
            QStringLiteral("Contribuinte %1").arg(caso.linhas, 3, 10, QLatin1Char('0'));
        EXPECT_TRUE(pdf.TextoPagina(caso.paginas).contains(ultima));
    }
}

}   // namespace
