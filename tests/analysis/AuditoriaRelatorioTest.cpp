// The audit report: the layout of its pages (panel places, page breaks, every finding once)
// and the PDF read back with poppler's tools, written whole or not at all.

#include "AuditoriaTeste.h"
#include "CapturaTela.h"

#include "../reports/LeitorPdf.h"

#include <analysis/auditoria/TfrmRelResultadoAuditoria.h>
#include <common/ModeloAno.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using TTipo = TTipoPainelAuditoria;

// Builds reports and findings by hand, so that the layout is tested without running an audit.
class AuditoriaRelatorioTest : public TAuditoriaTeste
{
protected:
    // Returns a report with a fixed taxpayer and exercise. Section counts and office data keep
    // their defaults; a test sets the ones it needs.
    TfrmRelResultadoAuditoria Relatorio() const
    {
        TfrmRelResultadoAuditoria r(FExercicio);
        r.ContribuinteCPF = QStringLiteral("123.456.789-09");
        r.ContribuinteNome = QStringLiteral("JOANA TESTE DA SILVA");
        r.Exercicio = 2025;
        return r;
    }
    // LinhasMensagem is left unset, so the heights measured in these tests come from the message
    // text itself.
    static TInconsistencia Achado(TTipoInconsistencia tipo, int codigo, const QString& nome,
                                  const QString& mensagem)
    {
        TInconsistencia f;
        f.Tipo = tipo;
        f.Codigo = codigo;
        f.Nome = nome;
        f.Mensagem = mensagem;
        return f;
    }
    // Collects the panels of one kind in page order. The pointers lead into p, so the page must
    // outlive the result.
    static std::vector<const TPainelAuditoria*> DoTipo(const TPaginaAuditoria& p, TTipo tipo)
    {
        std::vector<const TPainelAuditoria*> r;
        for (const auto& painel : p.paineis) {
            if (painel.tipo == tipo)
                r.push_back(&painel);
        }
        return r;
    }
    // The first text of a section header is its title, so this list tells which sections a page
    // holds.
    static QStringList Titulos(const TPaginaAuditoria& p)
    {
        QStringList t;
        for (const auto* s : DoTipo(p, TTipo::CabecalhoSecao))
            t << s->Textos().first();
        return t;
    }
};

// With no findings and all counts at their defaults, the report still has three pages: assets,
// then dependants with alimony beneficiaries, then medical expenses. Each section says that
// nothing is registered.
TEST_F(AuditoriaRelatorioTest, SemAchadosTresPaginasComSuasMensagens)
{
    TfrmRelResultadoAuditoria rel = Relatorio();
    // The screen's exercise names the file and its folder, not the year the process model says.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2026")).Ok());
    const Resultado<QString> r = rel.GerarPDF({}, false, false);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // The name is AUDT, the CPF digits and the base year, so exercise 2025 gives 2024 at the end.
    // The folder checked next goes by the exercise itself.
    EXPECT_EQ(QFileInfo(r.Valor()).fileName(), QStringLiteral("AUDT123456789092024.pdf"));
    EXPECT_EQ(
        QFileInfo(r.Valor()).absolutePath(),
        QFileInfo(
            DiretorioGravacaoPDFs(QStringLiteral("12345678909"), QStringLiteral("2025")).Valor())
            .absoluteFilePath());

    const TLeitorPdf pdf(r.Valor());
    // ASSERT, because the page texts read below need all three pages to exist.
    ASSERT_EQ(pdf.Paginas(), 3);
    EXPECT_TRUE(pdf.Info().contains(QStringLiteral("595 x 842 pts (A4)")));
    CapturarPaginaPdf(r.Valor(), QStringLiteral("PdfAuditoria"));
    const QString p1 = pdf.TextoPagina(1);
    EXPECT_TRUE(p1.contains(QStringLiteral("AUDITORIA")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Não existem Bens e Direitos cadastrados para os "
                                           "códigos:")));
    // The expected lines come from the same function the layout uses. The size, first and last
    // line are therefore pinned here, or an empty list would pass the loop.
    const QStringList tipos = TfrmRelResultadoAuditoria::LinhasTiposBem(FExercicio);
    ASSERT_EQ(tipos.size(), 12);
    EXPECT_EQ(tipos.first(), QStringLiteral("01 - Prédio residencial"));
    EXPECT_EQ(tipos.last(), QStringLiteral("23 - Embarcação"));
    for (const QString& t : tipos)
        EXPECT_TRUE(p1.contains(t)) << t.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("Exercício 2025 - Ano Base 2024")));
    EXPECT_TRUE(p1.contains(QStringLiteral("ANÁLISE DO CAIXA")));
    EXPECT_TRUE(p1.contains(QStringLiteral("JOANA TESTE DA SILVA")));
    const QString p2 = pdf.TextoPagina(2);
    EXPECT_TRUE(p2.contains(QStringLiteral("Nenhum Dependente cadastrado.")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Nenhum Alimentando cadastrado.")));
    EXPECT_TRUE(pdf.TextoPagina(3).contains(QStringLiteral("Nenhuma Despesa Médica cadastrada.")));
    // Pages are numbered from 1, and without office data the footer of each page closes with the
    // standard thanks.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(pdf.TextoPagina(i).contains(QStringLiteral("Página: %1").arg(i)));
        EXPECT_TRUE(pdf.TextoPagina(i).contains(QStringLiteral("Agradecemos pela preferência.")));
    }
}

// The counts say that items were examined, so each section reports "no inconsistency" instead of
// "nothing registered". The count, and not the empty list of findings, decides between the two.
TEST_F(AuditoriaRelatorioTest, MensagensDasSecoesExaminadasSemAchados)
{
    TfrmRelResultadoAuditoria rel = Relatorio();
    rel.QtdBens = 2;
    rel.QtdDependentes = 1;
    rel.QtdAlimentandos = 1;
    rel.QtdDespMedicas = 3;
    rel.PercDespMedicas = 29;
    // MontarLayout gives the pages as data, so wording and positions can be checked without
    // writing a PDF.
    const auto paginas = rel.MontarLayout({});
    ASSERT_EQ(paginas.size(), 3u);
    // The first text of a message panel is the sentence; in the assets section the lines after it
    // are the type list.
    const auto mensagens = [&](std::size_t i) {
        QStringList t;
        for (const auto* m : DoTipo(paginas[i], TTipo::Mensagem))
            t << m->Textos().first();
        return t;
    };
    EXPECT_EQ(mensagens(0), QStringList{QStringLiteral(
                                "Nenhuma inconsistência nos Bens e Direitos cadastrados para os "
                                "códigos: ")});
    EXPECT_EQ(mensagens(1),
              (QStringList{QStringLiteral("Nenhum Dependente com inconsistência."),
                           QStringLiteral("Nenhum Alimentando com inconsistência.")}));
    // The percentage set above is printed after a non-breaking space, which keeps "29%." from
    // being split off the sentence.
    EXPECT_EQ(mensagens(2), QStringList{QStringLiteral("Os gastos com Despesas Médicas é inferior "
                                                       "a")
                                        + QChar(0x00A0) + QStringLiteral("29%.")});
    // Section header 4 points below the title, message 1 below it, closing rule 1 below that.
    const auto* secao = DoTipo(paginas[0], TTipo::CabecalhoSecao).front();
    const auto* msg = DoTipo(paginas[0], TTipo::Mensagem).front();
    const auto* fecho = DoTipo(paginas[0], TTipo::Fechamento).front();
    EXPECT_EQ(secao->topo, 108);
    EXPECT_EQ(msg->topo, secao->Base() + 1);
    EXPECT_EQ(fecho->topo, msg->Base() + 1);
    // The type list belongs to the message panel itself, so the closing rule moves down with it.
    EXPECT_EQ(msg->Textos().mid(1), TfrmRelResultadoAuditoria::LinhasTiposBem(FExercicio));
}

// The text has three kinds of break: a double carriage return, a '#' and a single carriage return.
// The empty line between the two returns is dropped, which leaves four lines at 30 points each, 4
// x 30 = 120.
TEST_F(AuditoriaRelatorioTest, AchadoDeQuatroLinhasOcupaCentoEVintePontos)
{
    const TfrmRelResultadoAuditoria rel = Relatorio();
    const auto paginas =
        rel.MontarLayout({Achado(TTipoInconsistencia::tiBem, 3, QStringLiteral("Casa"),
                                 QStringLiteral("Um.\r\rDois.#Três.\rQuatro."))});
    const auto achados = DoTipo(paginas[0], TTipo::Inconsistencia);
    ASSERT_EQ(achados.size(), 1u);
    EXPECT_EQ(achados[0]->altura, 120);
    const auto* colunas = DoTipo(paginas[0], TTipo::CabecalhoColunas).front();
    EXPECT_EQ(colunas->topo, 162);
    EXPECT_EQ(achados[0]->topo, colunas->Base() + 4);
    // Findings are followed by a gap of 8 points before the closing rule, against 1 point after a
    // plain message.
    EXPECT_EQ(DoTipo(paginas[0], TTipo::Fechamento).front()->topo, achados[0]->Base() + 8);
    // Code and name come first, then one entry for each message line.
    EXPECT_EQ(achados[0]->Textos(),
              (QStringList{QStringLiteral("3"), QStringLiteral("Casa"), QStringLiteral("Um."),
                           QStringLiteral("Dois."), QStringLiteral("Três."),
                           QStringLiteral("Quatro.")}));
}

// Long lists must flow over several pages. The layout is checked first and then the written PDF,
// so that a loss in either step shows.
TEST_F(AuditoriaRelatorioTest, MuitosAchadosQuebramPaginaSemRepetirNemPerder)
{
    std::vector<TInconsistencia> lista;
    for (int i = 1; i <= 30; ++i) {
        // Each finding carries its own numbered mark, so that it can be counted in the text of the
        // PDF.
        lista.push_back(Achado(TTipoInconsistencia::tiDependente, 21,
                               QStringLiteral("DEPENDENTE%1").arg(i, 2, 10, QLatin1Char('0')),
                               QStringLiteral("MSGDEP%1 texto.").arg(i)));
    }
    for (int i = 1; i <= 12; ++i) {
        lista.push_back(Achado(TTipoInconsistencia::tiAlimentando, 2,
                               QStringLiteral("ALIMENTANDO%1").arg(i, 2, 10, QLatin1Char('0')),
                               QStringLiteral("MSGALI%1 texto.").arg(i)));
    }
    TfrmRelResultadoAuditoria rel = Relatorio();
    // Office data replaces the standard footer sentence, which the last loop of this test checks.
    rel.EscritorioNome = QStringLiteral("Escritório Modelo");
    rel.EscritorioRodape = QStringLiteral("Contabilidade de confiança");
    const auto paginas = rel.MontarLayout(lista);

    int vistos = 0;
    for (std::size_t i = 0; i < paginas.size(); ++i) {
        for (const auto& painel : paginas[i].paineis) {
            // Title, taxpayer and footer panels have fixed places, the footer below the limit. All
            // other panels must end at or above LIMITE_INFERIOR.
            if (painel.tipo != TTipo::Rodape && painel.tipo != TTipo::Contribuinte
                && painel.tipo != TTipo::Titulo) {
                EXPECT_LE(painel.Base(), TfrmRelResultadoAuditoria::LIMITE_INFERIOR)
                    << "página " << i + 1;
            }
            if (painel.tipo == TTipo::Inconsistencia)
                ++vistos;
        }
    }
    // 30 dependants and 12 beneficiaries make 42 panels, so none was lost or laid out twice at a
    // page break.
    EXPECT_EQ(vistos, 42);
    // The dependants' pages, then the alimony continuation with its own headers only.
    bool continuacao = false;
    // Skips the first page (assets) and the last (medical expenses); the pages between them belong
    // to dependants and beneficiaries.
    for (std::size_t i = 1; i + 1 < paginas.size(); ++i) {
        const QStringList t = Titulos(paginas[i]);
        if (t == QStringList{QStringLiteral("Alimentandos")}) {
            continuacao = true;
            // A continuation page repeats the column headings once, for its own section, and does
            // not bring back those of the dependants.
            EXPECT_EQ(DoTipo(paginas[i], TTipo::CabecalhoColunas).size(), 1u);
        }
    }
    // Without this flag the loop would also pass if no continuation page existed at all.
    EXPECT_TRUE(continuacao);

    const Resultado<QString> r = rel.GerarPDF(lista, false, false);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    const TLeitorPdf pdf(r.Valor());
    ASSERT_EQ(pdf.Paginas(), static_cast<int>(paginas.size()));
    const QString todo = pdf.TextoTodo();
    // The space after the number matters: without it MSGDEP1 would also be found inside MSGDEP10
    // to MSGDEP19.
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(todo.count(QStringLiteral("MSGDEP%1 ").arg(i)), 1) << i;
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(todo.count(QStringLiteral("MSGALI%1 ").arg(i)), 1) << i;
    for (int i = 1; i <= pdf.Paginas(); ++i) {
        const QString t = pdf.TextoPagina(i);
        EXPECT_TRUE(t.contains(QStringLiteral("Página: %1").arg(i)));
        EXPECT_TRUE(t.contains(QStringLiteral("Contabilidade de confiança")));
        EXPECT_TRUE(t.contains(QStringLiteral("Escritório Modelo")));
        EXPECT_FALSE(t.contains(QStringLiteral("Agradecemos pela preferência.")));
    }
}

// A finding that fits on no page is laid out on a page of its own, neither dropped nor cut, and
// the findings around it keep their places.
TEST_F(AuditoriaRelatorioTest, AchadoMaiorQueAPaginaVaiSozinho)
{
    QStringList linhas;
    // 25 lines at 30 points make a panel of 750 points.
    for (int i = 0; i < 25; ++i)
        linhas << QStringLiteral("Linha %1").arg(i);
    const TfrmRelResultadoAuditoria rel = Relatorio();
    const auto paginas = rel.MontarLayout(
        {Achado(TTipoInconsistencia::tiBem, 1, QStringLiteral("A"), QStringLiteral("curta")),
         Achado(TTipoInconsistencia::tiBem, 2, QStringLiteral("B"), linhas.join(u'#')),
         Achado(TTipoInconsistencia::tiBem, 3, QStringLiteral("C"), QStringLiteral("curta"))});
    int achados = 0;
    for (const auto& p : paginas)
        achados += static_cast<int>(DoTipo(p, TTipo::Inconsistencia).size());
    EXPECT_EQ(achados, 3);
    // Three pages for the assets, since the tall finding shares its page with neither neighbour,
    // then one for dependants and one for medical expenses.
    ASSERT_GE(paginas.size(), 5u);
    const auto grande = DoTipo(paginas[1], TTipo::Inconsistencia);
    ASSERT_EQ(grande.size(), 1u);
    EXPECT_EQ(grande[0]->altura, 750);
    // The tall panel starts 24 points below 162, the top of the column headings in the four-line
    // test. It would end at 186 + 750 = 936, past the 842 points of an A4 page.
    EXPECT_EQ(grande[0]->topo, 186);
}

// For exercise 2021 the file name carries the base year 2020, and passing true moves it one year
// further back. In the header two separate flags shift both years together, by one forward or one
// back.
TEST_F(AuditoriaRelatorioTest, ExercicioDoCabecalhoEDoArquivo)
{
    TfrmRelResultadoAuditoria rel = Relatorio();
    rel.Exercicio = 2021;
    EXPECT_EQ(rel.NomeArquivo(false), QStringLiteral("AUDT123456789092020.pdf"));
    EXPECT_EQ(rel.NomeArquivo(true), QStringLiteral("AUDT123456789092019.pdf"));
    // Lays out the pages anew at each call, so it sees the flags as they stand. The pages are
    // temporary, so the texts are returned by value.
    const auto cabecalho = [&] {
        return DoTipo(rel.MontarLayout({})[0], TTipo::Contribuinte).front()->Textos();
    };
    EXPECT_TRUE(cabecalho().contains(QStringLiteral("Exercício 2021 - Ano Base 2020")));
    rel.ProximoExercicio = true;
    EXPECT_TRUE(cabecalho().contains(QStringLiteral("Exercício 2022 - Ano Base 2021")));
    // Cleared before the other flag is set, so that each shift is seen alone.
    rel.ProximoExercicio = false;
    rel.AnoAnterior = true;
    EXPECT_TRUE(cabecalho().contains(QStringLiteral("Exercício 2020 - Ano Base 2019")));
}

// Writing must fail as a result with a message, leaving in place what already stood under the
// file's name.
TEST_F(AuditoriaRelatorioTest, FalhaNaGravacaoDaMensagemEGuardaOArquivoAntigo)
{
    TfrmRelResultadoAuditoria rel = Relatorio();
    const QString pasta = DiretorioGravacaoPDFs(QStringLiteral("12345678909")).Valor();
    // A folder where the file should go: the file can never replace it.
    const QString alvo = QDir(pasta).filePath(QStringLiteral("AUDT123456789092024.pdf"));
    // The inner folder keeps the target from being empty, so it cannot be removed like an empty
    // folder to make room.
    ASSERT_TRUE(QDir().mkpath(QDir(alvo).filePath(QStringLiteral("dentro"))));
    const Resultado<QString> r = rel.GerarPDF({}, false, false);
    ASSERT_FALSE(r.Ok());
    // Only the fixed start is compared, as the rest of the text may vary with the system.
    EXPECT_TRUE(r.Erro().startsWith(QStringLiteral("Não foi possível gravar o arquivo PDF: ")))
        << r.Erro().toStdString();
    EXPECT_TRUE(QFileInfo(alvo).isDir());
    // A failed write leaves no partly written file with a longer name beside the target.
    EXPECT_TRUE(QDir(pasta).entryList({QStringLiteral("*.pdf.*")}, QDir::Files).isEmpty());
}

}   // namespace
