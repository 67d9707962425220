// The program with two taxpayer workspaces of different exercises and a background refresh of
// the cash analysis working at the same time, each on the exercise it was given: its own yearly
// database with its own unifications and its own year's tax program, while the process-wide year
// model says a third year.

#include "BasePrincipal.h"

#include <analysis/IServicosSimulacao.h>
#include <analysis/TAnaliseCaixa.h>
#include <analysis/TServicosAnaliseCaixa.h>
#include <analysis/telas/TfrmAnalise.h>
#include <analysis/telas/TfrmAnaliseCaixa.h>
#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TIdentificador.h>
#include <platform/CaminhoArquivo.h>
#include <platform/TServicosPrograma.h>
#include <shell/MontagemServicos.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>

#include <memory>
#include <thread>

namespace {

using P = TfrmMOPrincipal;

class ExerciciosLadoALadoTest : public BasePrincipal
{
protected:
    // The demonstration data of another exercise beside the current one.
    void CriarExercicio(const QString& exercicio)
    {
        QFile modelo(
            QStringLiteral(FISCOR_SOURCE_DIR "/tests/declaration/data/calculo/holder.xml"));
        ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
        const auto r =
            DadosDemonstracao::Criar(modelo.readAll(), QStringLiteral("JOSE DA SILVA & FILHOS"),
                                     TExercicio(exercicio.toInt(), tdm.get()));
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        ASSERT_TRUE(r.Valor());
    }

    // The taxpayer's declaration file in the demonstration tax program of the exercise.
    QString Declaracao(const QString& exercicio, const QString& cpf) const
    {
        return P::DeclaracaoSeparacao(raiz.Em(QStringLiteral("ProgramasRFB/IRPF") + exercicio
                                              + QStringLiteral("/aplicacao/dados")),
                                      exercicio, cpf);
    }

    // "<CPF>/<base years>" of each taxpayer's stored cash analyses, in the taxpayers' order
    // (they are kept beside the registry, one row per base year).
    QString AnalisesGravadas()
    {
        const QString banco = BancoAdm();
        QStringList linhas;
        for (const QString& cpf : DadosDemonstracao::Cpfs()) {
            const QString id = Um(BancoAdm(), QStringLiteral("SELECT ContribuinteId FROM "
                                                             "Contribuinte WHERE Cpf = '%1'")
                                                  .arg(cpf));
            const QString anos = Um(banco, QStringLiteral("SELECT group_concat(AnoBase, ',') "
                                                          "FROM AnaliseCaixa WHERE "
                                                          "ContribuinteId = %1")
                                               .arg(id));
            if (anos != QStringLiteral("<nulo>") && anos != QStringLiteral("<nenhum>"))
                linhas << cpf + QLatin1Char('/') + anos;
        }
        return linhas.join(u' ');
    }

    // A unification of the taxpayer with another in the exercise's database, officialized or
    // only simulated.
    void Unificacao(const QString& exercicio, int id, const QString& cpf, bool oficializada)
    {
        Executar(BancoAnual(exercicio),
                 QStringLiteral("INSERT INTO Unificacao (UnificacaoId, ContribuinteAId, CpfA, "
                                "NomeA, ContribuinteBId, CpfB, NomeB, Data, Hora, unificada, "
                                "Tipo, QtdeDependente) VALUES (?, 0, ?, 'TITULAR', 0, "
                                "'11144477735', 'CONJUGE', 0, 0, ?, 'U', 0)"),
                 {id, cpf, oficializada ? 1 : 0});
    }
};

TEST_F(ExerciciosLadoALadoTest, DuasAreasDeTrabalhoEUmaAtualizacaoCadaUmaNoSeuExercicio)
{
    // The exercise after the current one, and a third one the process model will say: with a
    // database and a tax program of its own, so that whatever follows the model finds them.
    CriarExercicio(QStringLiteral("2026"));
    CriarExercicio(QStringLiteral("2027"));
    MontarServicosFiscor(servicos);
    servicos.RestaurarBaseDoTeste();
    const QStringList cpfs = DadosDemonstracao::Cpfs();
    const QString cpfA = cpfs.at(0);
    const QString cpfB = cpfs.at(1);
    const QString cpfFundo = cpfs.at(2);
    ASSERT_EQ(AnalisesGravadas(), QString());
    // Both taxpayers' declarations were unified in 2025 (and in the model's year); in 2026 the
    // second one's unification is only simulated.
    for (const QString& ano : {QStringLiteral("2025"), QStringLiteral("2027")}) {
        Unificacao(ano, 1, cpfA, true);
        Unificacao(ano, 2, cpfB, true);
    }
    Unificacao(QStringLiteral("2026"), 3, cpfB, false);

    // The main window starts on the current exercise; from here on the process model says
    // the third one.
    TfrmMOPrincipal& w = Abrir();
    w.show();
    const TExercicio e2025 = w.Exercicio();
    ASSERT_EQ(e2025.Exercicio(), QStringLiteral("2025"));
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2027")).Ok());

    // The first workspace: the window's slot, with its own copy of the window's exercise.
    w.AbrirAreaTrabalho(cpfA, QStringLiteral("PRIMEIRO"));
    auto* a = qobject_cast<TfrmAnaliseCaixa*>(w.FormSlot(P::AnC));
    ASSERT_NE(a, nullptr);
    // The second: a workspace of the next exercise, made by the program's own factory from a
    // context of its own.
    TContextoFerramenta contexto(
        TExercicio(2026, tdm.get()).ComLocalizadorIrpf(&PastaProgramaIrpf));
    contexto.FJanela = &w;
    contexto.FCpf = cpfB;
    contexto.FNumero = 1;
    const TFabricaFerramenta fabrica = FabricaFerramenta(EFerramenta::AnaliseCaixa);
    ASSERT_TRUE(fabrica);
    std::unique_ptr<QWidget> formB(fabrica(contexto));
    auto* b = qobject_cast<TfrmAnaliseCaixa*>(formB.get());
    ASSERT_NE(b, nullptr);

    // The background refresh of a third taxpayer's analysis takes a copy of the window's
    // exercise when it starts and runs while both workspaces load.
    TDeclaracao declaracaoFundo(QStringLiteral("N"));
    ASSERT_EQ(declaracaoFundo.CarregarXml(Declaracao(QStringLiteral("2025"), cpfFundo)), 0);
    ResultadoSimples fundo;
    std::thread tarefa([copia = w.Exercicio(), &declaracaoFundo, &fundo, cpfFundo] {
        fundo = TServicosAnaliseCaixa::RecalcularAnalise(copia, cpfFundo, declaracaoFundo);
    });
    b->show();
    QCoreApplication::processEvents();   // both open sequences run after the first show
    tarefa.join();
    EXPECT_TRUE(fundo.Ok()) << fundo.Erro().toStdString();

    // Nothing followed the process model.
    ASSERT_EQ(ATUAL_EXERCICIO(), QStringLiteral("2027"));
    EXPECT_EQ(w.Exercicio().Exercicio(), QStringLiteral("2025"));
    struct TCaso
    {
        const char* nome;
        TfrmAnaliseCaixa* area;
        const char* exercicio;
        QString cpf;
        int unificacao;   // the taxpayer's unification in the exercise's database
        bool desfazer;    // officialized there: the screen offers to undo it
    };
    for (const TCaso& c :
         {TCaso{"2025", a, "2025", cpfA, 1, true}, TCaso{"2026", b, "2026", cpfB, 3, false}}) {
        SCOPED_TRACE(c.nome);
        const QString exercicio = QString::fromLatin1(c.exercicio);
        EXPECT_EQ(c.area->ExercicioTrabalho().Exercicio(), exercicio);
        EXPECT_EQ(c.area->ExercicioSlot(0), exercicio);
        EXPECT_EQ(QFileInfo(c.area->ExercicioTrabalho().CaminhoBanco()).canonicalFilePath(),
                  QFileInfo(BancoAnual(exercicio)).canonicalFilePath());
        // The newest page is the exercise's own declaration, from that year's tax program.
        ASSERT_NE(c.area->TelaSlot(0), nullptr);
        EXPECT_EQ(c.area->TelaSlot(0)->FExercicio, exercicio);
        EXPECT_EQ(c.area->DeclaracaoSlot(0).Identificador().Fexercicio, exercicio);
        const QString arquivo = c.area->DeclaracaoSlot(0).Arquivo();
        EXPECT_TRUE(arquivo.startsWith(
            raiz.Em(QStringLiteral("ProgramasRFB/IRPF") + exercicio + QLatin1Char('/'))))
            << arquivo.toStdString();
        // Only its own year's unifications: the program's records of the workspace's exercise,
        // and the screen's undo entry as they say.
        const auto unificacao = ServicosSimulacao(c.area->ExercicioTrabalho())->PesquisaCpf(c.cpf);
        ASSERT_TRUE(unificacao);
        EXPECT_EQ(unificacao->UnificacaoID, c.unificacao);
        const auto* desfazer =
            c.area->TelaSlot(0)->findChild<QAction*>(QStringLiteral("btnDesfazer1"));
        ASSERT_NE(desfazer, nullptr);
        EXPECT_EQ(desfazer->isVisible(), c.desfazer);
    }
    // Each stored analysis is of its own exercise's base year: none of the model's (2026).
    EXPECT_EQ(AnalisesGravadas(), cpfA + QStringLiteral("/2024 ") + cpfB + QStringLiteral("/2025 ")
                                      + cpfFundo + QStringLiteral("/2024"));
}

}   // namespace
