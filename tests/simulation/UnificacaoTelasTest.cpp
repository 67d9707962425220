// The unification screens driven offscreen: the simulation of a pair with its record, the
// principal swap, the comparison PDF, officializing from the screen and the undo that the
// analysis screen opens.

#include "BaseUnificacao.h"
#include "CapturaTela.h"
#include "TDialogosRoteirizados.h"

#include <analysis/IServicosSimulacao.h>
#include <common/FormatoN.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatCheckBox.h>
#include <data/TExercicio.h>
#include <declaration/TDeclaracao.h>
#include <simulation/telas/TServicosSimulacaoTelas.h>
#include <simulation/telas/TfrmSimulacao.h>
#include <simulation/telas/TfrmUnificacao.h>
#include <simulation/telas/TfrmUnificacaoDesfazer.h>
#include <simulation/telas/TfrmUnificacaoParametros.h>
#include <simulation/unificacao/AvisoUnificacao.h>

#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTest>

namespace {

// Fixture for tests that drive the real screens. Each one prepares the files, opens a screen,
// sends mouse clicks and then checks the label texts, the Unificacao table and the scripted
// dialogs. Those dialogs record every text and window title until Limpar(), so a test clears them
// before an action whose messages it compares as a whole list.
class UnificacaoTelasTest : public UnificacaoTest
{
public:
    void SetUp() override
    {
        // The dialog recorder is one shared object reached through Padrao(), so it outlives a
        // test. Without this clearing, the exact comparisons of Textos() and TitulosJanelas()
        // would also see what an earlier test recorded.
        UnificacaoTest::SetUp();
        TDialogosRoteirizados::Padrao().Limpar();
    }

    // The screen over the fake tax program; `doPrograma`: with the running program's folders.
    std::unique_ptr<TfrmSimulacao> Tela(const QString& cpfB = B, bool doPrograma = false)
    {
        // The fields are set before show() because opening the screen starts the simulation: the
        // tests read its labels and its row as soon as this helper returns. An empty cpfB stands
        // for a taxpayer without a spouse, and the name is then left empty too.
        auto t = std::make_unique<TfrmSimulacao>(exercicio);
        t->FCpfA = A;
        t->FNomeA = QStringLiteral("JOSE");
        t->FCpfB = cpfB;
        t->FNomeB = cpfB.isEmpty() ? QString() : QStringLiteral("MARIA");
        // Both lambdas capture the fixture and work out the folders when the screen calls them, so
        // the screen must not outlive the test.
        if (doPrograma)
            t->FPastas = [this] { return TPastasUnificacao::DoExercicio(exercicio); };
        else
            t->FPastas = [this] { return Resultado<TPastasUnificacao>(Pastas(false)); };
        // The screen gets a plain pointer to the fixture's member, which stays owned by the
        // fixture.
        t->FIntegridade = &Integridade;
        t->resize(1366, 700);
        t->show();
        return t;
    }

    static QStringList Textos() { return TDialogosRoteirizados::Padrao().Textos(); }
    static bool Algum(const QString& trecho)
    {
        // Matches a part of any recorded text, so a test need not fix the full wording. It says
        // nothing of order or repetition; tests that care about those compare Textos() itself.
        for (const QString& t : Textos())
            if (t.contains(trecho))
                return true;
        return false;
    }
    int Linhas()
    {
        // Counts the whole table, not one pair, so an expected 0 or 1 holds only when the test
        // started without rows.
        return Um(EConexao::cn, QStringLiteral("SELECT COUNT(*) FROM Unificacao")).toInt();
    }

    // Ticks a flat check box with the mouse.
    static void Marcar(TMOFlatCheckBox* c)
    {
        // The point is given explicitly because QTest would otherwise click the centre of the
        // widget; this one lies near the left edge.
        QTest::mouseMove(c, QPoint(5, 8));
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, 8));
    }
};

QString Texto(const QLabel* l)
{
    // Trimmed so that padding in a caption affects neither the comparisons nor the parsing of
    // amounts.
    return l->text().trimmed();
}

TEST_F(UnificacaoTelasTest, SimulaERegistraOPar)
{
    // The declarations must be on disk before the screen opens, since opening it is what reads
    // them.
    Declaracoes();
    auto t = Tela();
    // The row is there although nothing was clicked: opening the screen is enough to record the
    // pair.
    EXPECT_EQ(Linhas(), 1);
    // The list holds exactly one title, so the parameters dialog was shown once and no other
    // window came up.
    EXPECT_EQ(TDialogosRoteirizados::Padrao().TitulosJanelas(),
              QStringList{QStringLiteral("Parâmetros para a Unificação")});
    EXPECT_TRUE(t->btnUnificar->isEnabled());
    EXPECT_EQ(Texto(t->lblTipo[0]), QStringLiteral("Completa"));
    EXPECT_EQ(Texto(t->lblStatus[0]), QStringLiteral("Em Aberto"));
    // S's exclusive-taxation income: the sum of A's and B's texts.
    {
        // Panel 0 is A, 1 is B and 2 the unified declaration. The two texts are parsed, added and
        // formatted again with two decimals, half rounded up, so the comparison is with the text
        // as the user sees it.
        const Valor a = *Valor::DeTextoBR(Texto(t->lblValor[0][2]));
        const Valor b = *Valor::DeTextoBR(Texto(t->lblValor[1][2]));
        EXPECT_EQ(Texto(t->lblValor[2][2]), FormatoN(a + b, 0, 2, Arredonda::MeioParaCima));
    }
    // Every panel's totals are the sums of its own lines and its balance their difference
    // (S's also the balance of the unified analysis).
    const auto valor = [&](int painel, int linha) {
        // Reads an amount back from its label, so the sums below test what is displayed and not an
        // internal total.
        return *Valor::DeTextoBR(Texto(t->lblValor[size_t(painel)][size_t(linha)]));
    };
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        Valor origens, aplicacoes;
        for (int linha = 0; linha < 7; ++linha)
            origens = origens + valor(p, linha);
        for (int linha = 9; linha < 16; ++linha)
            aplicacoes = aplicacoes + valor(p, linha);
        EXPECT_EQ(valor(p, 8), origens);
        EXPECT_EQ(valor(p, 16), aplicacoes);
    }
    EXPECT_EQ(*Valor::DeTextoBR(Texto(t->lblSaldo[2])), valor(2, 8) - valor(2, 16));
    // The merged rural result is counted once, not once per spouse.
    EXPECT_NE(valor(2, 8), valor(0, 8) + valor(1, 8));
    // Both spouses have a refund in the sample files. For the unified panel the test only requires
    // that some caption was chosen.
    EXPECT_EQ(Texto(t->lblImpostoLegenda[0]), QStringLiteral("Imposto a restituir"));
    EXPECT_EQ(Texto(t->lblImpostoLegenda[1]), QStringLiteral("Imposto a restituir"));
    EXPECT_FALSE(Texto(t->lblImpostoLegenda[2]).isEmpty());
    // The spouse's rural activity and the other sections that are not merged are listed, each
    // once and each by an item that the dialogs before the unification list too.
    EXPECT_TRUE(Algum(QStringLiteral("- Resultado da atividade rural")))
        << Textos().join(u'|').toStdString();
    {
        // A parameters dialog that is not shown serves as the reference: its label holds one item
        // per line. Comparing with it keeps the two lists in step without repeating their wording
        // here.
        TfrmUnificacaoParametros parametros;
        const QStringList avisados =
            parametros.findChild<QLabel*>(QStringLiteral("lblItensNaoLevados"))
                ->text()
                .split(u'\n');
        // The first line of the message is its heading, so mid(1) leaves just the items. If
        // several texts matched, the last one would be kept.
        QStringList caixa;
        for (const QString& texto : Textos())
            if (texto.contains(QStringLiteral("não foram levados")))
                caixa = texto.split(u'\n').mid(1);
        // An assertion, because with an empty list the loop below would run zero times and pass
        // without checking anything.
        ASSERT_FALSE(caixa.isEmpty()) << Textos().join(u'|').toStdString();
        // A set drops repeats, so the sizes agree only if each item is listed once: three lines
        // with one repeated would give 3 against 2.
        EXPECT_EQ(caixa.size(), QSet<QString>(caixa.begin(), caixa.end()).size())
            << caixa.join(u'|').toStdString();
        for (const QString& linha : caixa)
            EXPECT_TRUE(avisados.contains(linha)) << linha.toStdString();
        // The other direction: these sections must be in the dialog's list whether or not this
        // pair of declarations has data in them.
        for (ESecao secao :
             {ESecao::RendaVariavel, ESecao::RendaVariavelDependentes, ESecao::FundoInvestimento,
              ESecao::FundoInvestimentoDependente, ESecao::AtividadeRural, ESecao::GanhoCapital,
              ESecao::MoedaEstrangeira, ESecao::DoacoesECA})
            EXPECT_TRUE(avisados.contains(QStringLiteral("- ")
                                          + TfrmUnificacaoParametros::ItemNaoLevado(secao)))
                << int(secao);
    }
    // Reads the pair and the code as one text. The "11" is the dependent code recorded when the
    // test picks none in the parameters dialog.
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT CpfA || CpfB || CodigoDependente FROM "
                                              "Unificacao")),
              A + B + QStringLiteral("11"));
    CapturarTela(*t, QStringLiteral("simulacao-unificacao"));

    // Opening the pair again adds no row.
    t.reset();
    // The count staying at 1 shows that the second screen reused the row of this pair instead of
    // inserting another.
    auto outra = Tela();
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(UnificacaoTelasTest, CasosSemSimulacao)
{
    // One reason for refusing a simulation. The common files are written first and preparar then
    // spoils a single thing, so the message can only come from that change.
    struct TCaso
    {
        const char* nome;
        // The fixture comes in as a parameter, so the lambdas in the table need no captures.
        std::function<void(UnificacaoTelasTest&)> preparar;
        QString cpfB;
        const char* mensagem;
    };
    const QList<TCaso> casos = {
        {"tipos diferentes",
         [](UnificacaoTelasTest& t) {
             // QByteArray::replace changes nothing when the text is not found. If the sample file
             // stopped having this attribute in this form, the pair would be accepted and the case
             // would fail on the missing message.
             QByteArray b = Ler(DADOS_DECL + QStringLiteral("spouse.xml"));
             b.replace("tipoDeclaracao=\"0\"", "tipoDeclaracao=\"1\"");
             t.Arquivo(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000.xml").arg(B), b);
         },
         B, "Não será possível simular declarações que possuam tipo de tributação diferente!"},
        {"sem cônjuge",
         [](UnificacaoTelasTest& t) {
             // A's file ends in .XML and B's in .xml. The same spelling is needed to overwrite the
             // file; on a case-sensitive file system another one would add a second file beside
             // it.
             QByteArray a = Ler(DADOS_DECL + QStringLiteral("holder.xml"));
             a.replace("cpfConjuge=\"987.654.321-00\"", "cpfConjuge=\"\"");
             t.Arquivo(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000.XML").arg(A), a);
         },
         QString(), "O contribuinte JOSE não possui conjuge para realizar simulação."},
        {"A fechado",
         [](UnificacaoTelasTest& t) {
             // The taxpayer's row has to exist first, as an UPDATE that matches no row would close
             // nothing and raise no error.
             t.Semear(A, QStringLiteral("JOSE"));
             t.Executar(EConexao::fdcFiscorCfg,
                        QStringLiteral("UPDATE Contribuinte SET Fechado = 1 WHERE Cpf = ?"), {A});
         },
         B, "Existem declarações fechadas na análise impossibilitando a realização da simulação."},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // All cases share one fixture, so messages, rows and files are reset here. Otherwise a
        // closed A or a leftover row could decide the result of the next case.
        TDialogosRoteirizados::Padrao().Limpar();
        Executar(EConexao::cn, QStringLiteral("DELETE FROM Unificacao"));
        Executar(EConexao::fdcFiscorCfg, QStringLiteral("DELETE FROM Contribuinte"));
        // Writes both declarations again, which also takes back the edit made by the previous
        // case.
        Declaracoes();
        caso.preparar(*this);
        auto t = Tela(caso.cpfB);
        EXPECT_TRUE(Algum(QString::fromUtf8(caso.mensagem))) << Textos().join(u'|').toStdString();
        EXPECT_FALSE(t->btnUnificar->isEnabled());
        EXPECT_EQ(Linhas(), 0);
        // The refusal comes before the parameters dialog, so the user is not asked for a code that
        // would serve no purpose.
        EXPECT_TRUE(TDialogosRoteirizados::Padrao().TitulosJanelas().isEmpty());
    }
}

// A pair refused on opening takes its tab away inside the main window's tabs: nothing
// half-filled is left to print.
TEST_F(UnificacaoTelasTest, RecusadaNaoDeixaAba)
{
    Declaracoes();
    QByteArray b = Ler(DADOS_DECL + QStringLiteral("spouse.xml"));
    b.replace("tipoDeclaracao=\"0\"", "tipoDeclaracao=\"1\"");
    Arquivo(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000.xml").arg(B), b);
    // Real tabs are needed here: the screen has to find itself inside a tab widget to take its
    // page away.
    QTabWidget abas;
    abas.resize(1366, 700);
    abas.show();
    // A plain new, because addTab hands the screen to the tab widget and a smart pointer would
    // delete it a second time.
    auto* t = new TfrmSimulacao(exercicio);
    t->FCpfA = A;
    t->FNomeA = QStringLiteral("JOSE");
    t->FCpfB = B;
    t->FNomeB = QStringLiteral("MARIA");
    t->FPastas = [this] { return Resultado<TPastasUnificacao>(Pastas(false)); };
    // Turns null when the screen is destroyed, so the check below does not touch a dangling
    // pointer.
    QPointer<TfrmSimulacao> tela = t;
    abas.setCurrentIndex(abas.addTab(t, QStringLiteral("Simulação de IRRF")));
    t->show();
    QCoreApplication::processEvents();
    // processEvents() leaves deferred deletions pending when no event loop is running, so they are
    // delivered by hand. Without this the screen could still be alive at the isNull() check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Algum(QStringLiteral("tipo de tributação diferente")));
    EXPECT_TRUE(tela.isNull());
    EXPECT_EQ(abas.count(), 0);
    EXPECT_EQ(Linhas(), 0);
}

TEST_F(UnificacaoTelasTest, TrocaDoPrincipal)
{
    Declaracoes();
    auto t = Tela();
    ASSERT_EQ(Linhas(), 1);
    // Drops the texts of the opening, so the exact comparison below sees only those of the swap.
    TDialogosRoteirizados::Padrao().Limpar();
    // One click has to change both boxes: B gets ticked and A loses its tick, as there is one
    // principal at a time.
    Marcar(t->chkPrincipalB);
    EXPECT_TRUE(t->chkPrincipalB->Checked());
    EXPECT_FALSE(t->chkPrincipalA->Checked());
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "A troca do contribuinte principal foi realizada. Esta simulação "
                            "precisará ser fechada e reaberta para a realização da nova "
                            "simulação.")});
    // The figures on the screen still belong to the old order, so officializing waits until the
    // screen is opened again.
    EXPECT_FALSE(t->btnUnificar->isEnabled());
    // The same row is turned round: it held A then B and now holds B then A.
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT CpfA || '|' || CpfB FROM Unificacao")),
              B + QLatin1Char('|') + A);
}

TEST_F(UnificacaoTelasTest, TrocaSemRegistroSoAvisaAFalha)
{
    Declaracoes();
    // Closing B makes the opening refuse the simulation, which leaves a screen without a recorded
    // row. The swap then has nothing to change in the table.
    Semear(B, QStringLiteral("MARIA"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET Fechado = 1 WHERE Cpf = ?"), {B});
    auto t = Tela();
    ASSERT_EQ(Linhas(), 0);
    // The box must be usable for the click to mean anything; on a disabled one the test would
    // prove nothing about the swap.
    ASSERT_TRUE(t->chkPrincipalB->isEnabled());
    TDialogosRoteirizados::Padrao().Limpar();
    Marcar(t->chkPrincipalB);
    ASSERT_EQ(Textos().size(), 1);
    // Only the fixed start is compared, since the cause of the failure follows it.
    EXPECT_TRUE(Textos().first().startsWith(
        QStringLiteral("Não foi possível trocar o contribuinte principal: ")));
    EXPECT_EQ(Linhas(), 0);
}

TEST_F(UnificacaoTelasTest, PdfDaComparacao)
{
    Declaracoes();
    auto t = Tela();
    TDialogosRoteirizados::Padrao().Limpar();
    QTest::mouseClick(t->btnImprimirGerarPDF, Qt::LeftButton);
    // Exactly one file must have been handed over for opening; the next line takes the first entry
    // and needs the list not to be empty.
    ASSERT_EQ(TDialogosRoteirizados::Padrao().Abertos().size(), 1)
        << Textos().join(u'|').toStdString();
    const QString pdf = TDialogosRoteirizados::Padrao().Abertos().first();
    EXPECT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("COMP") + A + QStringLiteral(".PDF"));
    QProcess p;
    // The text is read back with an external tool, where "-" sends the result to standard output.
    // If the tool is not installed, waitForFinished() returns false and the assertion stops the
    // test.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Simulação da Unificação de Declarações")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Ano Base 2024")));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished());
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(meta.contains(QStringLiteral("Fiscor 8"))) << meta.toStdString();
}

// Officialized from the screen, then undone as the analysis screen asks for it, with the
// program's own folders and services.
TEST_F(UnificacaoTelasTest, OficializaPelaTelaEDesfazPelosServicos)
{
    Declaracoes();
    // The tax program the program finds for the exercise.
    Arquivo(QStringLiteral("IRPF2025/irpf.jar"), "jar");
    // Taken after the jar is written and before the screen opens, so the final comparison covers
    // the entire round trip of officializing and undoing.
    const auto antes = Retrato(Em(QStringLiteral("IRPF2025")));
    int avisos = 0;   // what a main window with a home list is told
    // The callback increments a local counter, so it must not be called once this test has ended.
    servicos.Instalar(
        std::make_shared<TAvisoUnificacao>(TAvisoUnificacao{[&avisos] { ++avisos; }}));
    auto t = Tela(B, true);
    // The record's id is read from the table because it also names the backup folder: id 1 gives
    // SIM_1, as checked in the dialog below.
    const qint64 id =
        Um(EConexao::cn, QStringLiteral("SELECT UnificacaoId FROM Unificacao")).toLongLong();
    ASSERT_GT(id, 0);
    TDialogosRoteirizados::Padrao().Limpar();
    // Stands in for the user while the dialog is modal. It presses the button inside the dialog
    // and returns the dialog's own result; for any other window it returns 0, which is
    // QDialog::Rejected.
    TDialogosRoteirizados::Padrao().ResponderJanela([](QDialog* d) {
        auto* u = qobject_cast<TfrmUnificacao*>(d);
        if (!u)
            return 0;
        u->show();
        EXPECT_TRUE(u->lblPastaBackup->text().endsWith(QStringLiteral("SIM_1")))
            << u->lblPastaBackup->text().toStdString();
        CapturarTela(*u, QStringLiteral("unificacao-oficializar"));
        QTest::mouseClick(u->btnUnificar, Qt::LeftButton);
        return u->result();
    });
    QTest::mouseClick(t->btnUnificar, Qt::LeftButton);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "Declarações unificadas com sucesso. Acesse o programa da Receita "
                            "Federal e confira as informações unificadas antes de realizar a "
                            "análise do caixa.")});
    EXPECT_FALSE(t->btnUnificar->isEnabled());
    EXPECT_EQ(avisos, 1);
    EXPECT_FALSE(t->chkPrincipalA->isEnabled());
    // The file now in A's place has to be byte for byte the copy kept in the backup folder under
    // declU.
    EXPECT_EQ(Ler(DeclA(".XML")),
              Ler(Backup(id, QStringLiteral("declU%1-0000000000.xml").arg(A))));
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT unificada FROM Unificacao")),
              QStringLiteral("1"));

    // The analysis screen's "Desfazer" of the unified declaration.
    servicos.Instalar(std::make_shared<TFabricaServicosSimulacao>(
        TFabricaServicosSimulacao{[](const TExercicio& e) -> std::shared_ptr<IServicosSimulacao> {
            return std::make_shared<TServicosSimulacaoTelas>(e);
        }}));
    TDialogosRoteirizados::Padrao().Limpar();
    // Two kinds of answer are prepared: Sim for a question box, and the handler below for the undo
    // window itself.
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Sim);
    TDialogosRoteirizados::Padrao().ResponderJanela([](QDialog* d) {
        auto* u = qobject_cast<TfrmUnificacaoDesfazer*>(d);
        if (!u)
            return 0;
        u->show();
        EXPECT_TRUE(u->btnDesfazerUnificacao->isEnabled());
        EXPECT_EQ(u->lblPrincipal->text(), QStringLiteral("JOSE ( ") + A + QStringLiteral(" )"));
        CapturarTela(*u, QStringLiteral("unificacao-desfazer"));
        QTest::mouseClick(u->btnDesfazerUnificacao, Qt::LeftButton);
        return u->result();
    });
    ServicosSimulacao(exercicio)->DesfazerUnificacao(int(id), nullptr);
    EXPECT_EQ(TDialogosRoteirizados::Padrao().TitulosJanelas(),
              QStringList{QStringLiteral("Desfazer Unificação de Declaração")});
    EXPECT_TRUE(Algum(QStringLiteral("As declarações foram desunificadas com sucesso.")))
        << Textos().join(u'|').toStdString();
    // An empty text means no differences, so the program's folder is back to its state before the
    // screen was opened.
    EXPECT_EQ(Diferencas(Retrato(Em(QStringLiteral("IRPF2025"))), antes), "");
    // The two flags read together: 0 for no longer unified, 1 for undone.
    EXPECT_EQ(Um(EConexao::cn, QStringLiteral("SELECT unificada || Desfeita FROM Unificacao")),
              QStringLiteral("01"));
    // Officializing raised the count to 1 and undoing raised it to 2, so each action gives one
    // notice.
    EXPECT_EQ(avisos, 2);
}

TEST_F(UnificacaoTelasTest, CodigoDoDependente)
{
    TfrmUnificacaoParametros p;
    // The field works both ways: the code set here selects the item when the dialog is shown, and
    // confirming writes the chosen one back.
    p.FCodigo = QStringLiteral("22");
    p.show();
    EXPECT_EQ(p.cboCodigo->currentText().left(2), QStringLiteral("22"));
    // Index 7 of the ten codes is the eighth item, "31". Inserting a code before it would change
    // what the test expects.
    p.cboCodigo->setCurrentIndex(7);
    QTest::mouseClick(p.btnConfirmar, Qt::LeftButton);
    EXPECT_EQ(p.FCodigo, QStringLiteral("31"));
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_EQ(TfrmUnificacaoParametros::Codigos().size(), 10);
    CapturarTela(p, QStringLiteral("unificacao-parametros"));
}

}   // namespace
