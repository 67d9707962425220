// Officializing a unification or a separation, and undoing either, killed at several
// points of their file work, and the two officializations with their integrity tool killed as a
// whole at moments drawn across an uninterrupted run's file work: the next start finishes each
// or puts it back (saying which), a new try as the user would make it gives what an
// uninterrupted run gives, and nothing is merged or separated twice.

#include "BaseUnificacao.h"
#include "EsperasSemPausa.h"
#include "ProcessoFilho.h"
#include "TServicosTeste.h"

#include <common/RotinasProcesso.h>
#include <common/TDiarioOperacao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <simulation/unificacao/TOficializacaoSeparacao.h>
#include <simulation/unificacao/TRetomadaOperacoes.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <random>

namespace {

using processo_filho::IntegridadeDoConteudo;

const QString ANA = QStringLiteral("52998224725");   // a dependant of holder.xml
const QDateTime AGORA(QDate(2025, 3, 10), QTime(14, 25, 0));

// The point of the file work where the child stops: a step before (false) or after (true) it
// runs; -1 inside the integrity tool, while the plan is made; the number of steps before the
// record's step.
struct TPonto
{
    int Passo;
    bool Depois;
};

QString Texto(const TPonto& p)
{
    return QString::number(p.Passo)
           + (p.Depois ? QStringLiteral(" depois") : QStringLiteral(" antes"));
}

// The unified declaration as the simulation screen makes it from the files there now.
std::unique_ptr<TDeclaracao> Unificar(const TPastasUnificacao& pastas)
{
    auto a = std::make_unique<TDeclaracao>();
    a->CarregarXml(ResolverCaminho(pastas.Declaracao(A) + QStringLiteral("-0000000000.xml")));
    TDeclaracao b;
    b.CarregarXml(ResolverCaminho(pastas.Declaracao(B) + QStringLiteral("-0000000000.xml")));
    a->UnificarDeclaracao(b, QStringLiteral("11"));
    return a;
}

// The separation of ANA as the separation screen makes it from the holder's file there now.
struct TSeparacaoFeita
{
    TDeclaracao Titular, Dependente;
    TPedidoSeparacao Pedido(int id) const
    {
        TPedidoSeparacao p;
        p.Id = id;
        p.CpfTitular = A;
        p.CpfDependente = ANA;
        p.UmDependente = true;
        p.Titular = &Titular;
        p.Dependente = &Dependente;
        return p;
    }
};

std::unique_ptr<TSeparacaoFeita> Separar(const TPastasUnificacao& pastas)
{
    auto s = std::make_unique<TSeparacaoFeita>();
    const QString arquivo =
        ResolverCaminho(pastas.Declaracao(A) + QStringLiteral("-0000000000.xml"));
    TDeclaracao original;
    original.CarregarXml(arquivo);
    s->Titular.CarregarXml(arquivo);
    s->Titular.SeparacaoDeclaracaoTitularRetiraDependente({QStringLiteral("529.982.247-25")},
                                                          {QStringLiteral("ANA & FILHA")});
    s->Dependente.SeparacaoDeclaracaoNovaDependente(original, QStringLiteral("529.982.247-25"),
                                                    QStringLiteral("2024"));
    return s;
}

// ANA's officialized separation as the analysis screen reads it, and its undo's record step.
TDadosSeparacao DadosSeparacao(int id)
{
    TDadosSeparacao dados;
    dados.Id = id;
    dados.Oficializada = true;
    dados.CpfTitular = A;
    dados.NomeTitular = QStringLiteral("JOSE");
    dados.CpfsDependentes = {ANA};
    return dados;
}

ResultadoSimples DesfazerSeparacao(const TPastasUnificacao& pastas, int id,
                                   const std::function<void(int, bool)>& aoPasso = {})
{
    TDesfazerSeparacao d(pastas.Irpf, TOficializacaoSeparacao(pastas).Backup(id));
    d.AoPasso = aoPasso;
    return d.Desfazer(DadosSeparacao(id), true, [id, &pastas] {
        TSeparacao s(pastas.Exercicio);
        s.FUnificacaoId = id;
        return s.AtualizarDesfazer() ? ResultadoSimples()
                                     : ResultadoSimples::Falha(QStringLiteral("não marcada"));
    });
}

TPastasUnificacao PastasEm(const QString& raiz, const TExercicio& exercicio)
{
    return {exercicio, raiz + QStringLiteral("/IRPF2025"), raiz + QStringLiteral("/2025"),
            raiz + QStringLiteral("/Compartilhado/2025")};
}

// Copies a folder tree (files and folders) into another.
void CopiarArvore(const QString& de, const QString& para)
{
    QDir().mkpath(para);
    QDirIterator it(de, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString alvo = para + QLatin1Char('/') + QDir(de).relativeFilePath(f);
        if (QFileInfo(f).isDir())
            QDir().mkpath(alvo);
        else
            QFile::copy(f, alvo);
    }
}

class OperacoesInterrompidasTest : public UnificacaoTest
{
public:
    void SetUp() override
    {
        UnificacaoTest::SetUp();
        Declaracoes();
    }

    // The trees the operations touch, kept aside and put back before each run.
    const QStringList ARVORES = {QStringLiteral("IRPF2025"), QStringLiteral("Compartilhado"),
                                 QStringLiteral("2025/Simulacao")};
    void GuardarModelo()
    {
        for (const QString& a : ARVORES)
            CopiarArvore(Em(a), Em(QStringLiteral("modelo/") + a));
    }
    void RestaurarModelo()
    {
        for (const QString& a : ARVORES) {
            QDir(Em(a)).removeRecursively();
            CopiarArvore(Em(QStringLiteral("modelo/") + a), Em(a));
        }
    }
    // The trees and the record's flag.
    QMap<QString, QByteArray> Fotografia(qint64 id)
    {
        QMap<QString, QByteArray> f;
        for (const QString& a : ARVORES) {
            const auto r = Retrato(Em(a));
            for (auto it = r.cbegin(); it != r.cend(); ++it)
                f.insert(a + QLatin1Char('/') + it.key(), it.value());
        }
        f.insert(QStringLiteral("<registro>"),
                 Um(EConexao::cn,
                    QStringLiteral("SELECT unificada || '/' || COALESCE(Desfeita, 0) FROM "
                                   "Unificacao WHERE UnificacaoId = ?"),
                    {id})
                     .toUtf8());
        return f;
    }
    void DesmarcarRegistro(qint64 id)
    {
        ASSERT_TRUE(Executar(EConexao::cn,
                             QStringLiteral("UPDATE Unificacao SET Unificada = 0, Desfeita = 0, "
                                            "CpfU = NULL, NomeU = NULL, DataUnificacao = NULL, "
                                            "HoraUnificacao = NULL, DataDesfeita = NULL WHERE "
                                            "UnificacaoId = ?"),
                             {id}));
    }
    void MarcarRegistro(qint64 id)
    {
        ASSERT_TRUE(Executar(EConexao::cn,
                             QStringLiteral("UPDATE Unificacao SET Unificada = 1 WHERE "
                                            "UnificacaoId = ?"),
                             {id}));
    }

    // Runs the child until its point and kills it there.
    void MatarNoPonto(const QString& operacao, qint64 id, const TPonto& ponto)
    {
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("FISCOR_TESTE_OPERACAO"), operacao);
        extra.insert(QStringLiteral("FISCOR_TESTE_ID"), QString::number(id));
        extra.insert(QStringLiteral("FISCOR_TESTE_PONTO"), Texto(ponto));
        QProcess filho;
        QByteArray saida;
        const bool parou = processo_filho::IniciarAtePonto(
            filho, QStringLiteral("OperacoesInterrompidasFilho.Executar"), extra, &saida);
        processo_filho::Matar(filho);
        ASSERT_TRUE(parou) << saida.right(2000).toStdString();
    }

    // The next start: every open journal finished or put back. Answers its one sentence.
    QString Retomar()
    {
        const QStringList m =
            TRetomadaOperacoes(exercicio, Em(QStringLiteral("2025"))).RetomarTodas();
        EXPECT_LE(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(TRetomadaOperacoes(exercicio, Em(QStringLiteral("2025"))).Diarios().isEmpty());
        return m.value(0);
    }

    // Each point: the trees and the record as the uninterrupted run found them, the child killed
    // there, the next start (which puts back everything but a stop before the record's step,
    // which it finishes), the user's retry, then what the uninterrupted run left.
    void MatarEmCadaPonto(const QString& operacao, qint64 id, const QList<TPonto>& pontos,
                          int passos,
                          const std::function<void(qint64, const TPonto&)>& tentarDeNovo)
    {
        const auto esperado = Fotografia(id);
        const bool desfazer = operacao.startsWith(QLatin1String("desfazer"));
        PassosDoPonto = passos;
        for (const TPonto& ponto : pontos) {
            SCOPED_TRACE(Texto(ponto).toStdString());
            RestaurarModelo();
            if (desfazer)
                MarcarRegistro(id);
            else
                DesmarcarRegistro(id);
            const auto antes = Fotografia(id);
            MatarNoPonto(operacao, id, ponto);

            const QString dito = Retomar();
            if (ponto.Passo < 0)
                EXPECT_EQ(dito, QString());   // stopped while planning: nothing had changed
            else if (ponto.Passo == passos)
                EXPECT_TRUE(dito.contains(QStringLiteral(" foi concluíd"))) << dito.toStdString();
            else
                EXPECT_TRUE(dito.contains(QStringLiteral(" foi desfeit"))) << dito.toStdString();
            if (ponto.Passo != passos) {
                EXPECT_EQ(Diferencas(Fotografia(id), antes), "");
            }
            tentarDeNovo(id, ponto);
            EXPECT_EQ(Diferencas(Fotografia(id), esperado), "");
        }
    }
    int PassosDoPonto = 0;

    // The record of ANA's separation from A's declaration (0 when it cannot be made).
    int RegistroSeparacao()
    {
        TSeparacao registro(exercicio);
        registro.FCpfA = A;
        registro.FNomeA = QStringLiteral("JOSE");
        registro.FData = QStringLiteral("10/03/2025");
        registro.FHora = QStringLiteral("14:25:00");
        registro.FQtdeDependente = 1;
        const int id = registro.IncluirSeparacao();
        if (id <= 0
            || !registro
                    .IncluirSeparacaoDependente(
                        {{QStringLiteral("21"), QStringLiteral("ANA & FILHA"), ANA, {}}})
                    .Ok())
            return 0;
        return id;
    }

    // One phase of an operation in a child (see OperacoesInterrompidasFilho.Fase), with the
    // stand-in of the integrity tool run by ExecutarBAT as the program runs the real one.
    QProcessEnvironment Fase(const QString& operacao, qint64 id, const char* fase) const
    {
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("FISCOR_TESTE_OPERACAO"), operacao);
        extra.insert(QStringLiteral("FISCOR_TESTE_ID"), QString::number(id));
        extra.insert(QStringLiteral("FISCOR_TESTE_FASE"), QString::fromLatin1(fase));
        extra.insert(QStringLiteral("FISCOR_FALSA_CONTEUDO"), QStringLiteral("1"));
        return extra;
    }
    void FerramentaFalsa()
    {
        Arquivo(QStringLiteral("2025/Fiscorv10.jar"), "PK\x03\x04");
        ASSERT_TRUE(ConfiguracoesMaquina().Gravar(ChaveFerramentaIntegridade(),
                                                  QStringLiteral("Java"),
                                                  QStringLiteral(FISCOR_FERRAMENTA_FALSA)));
    }

    // The operation run whole by a child; then, at moments spread across that run's file work,
    // the child and its tool killed as one group, the program started again (it finishes or
    // puts back what the stop left, saying which, and the files are as they were before or as
    // the whole run left them), and the user's new try, by another run of the program: each
    // ends as the whole run ended.
    void MatarEmMomentos(const QString& operacao, qint64 id)
    {
        FerramentaFalsa();
        const QString filtro = QStringLiteral("OperacoesInterrompidasFilho.Fase");
        RestaurarModelo();
        DesmarcarRegistro(id);
        const auto antes = Fotografia(id);
        QByteArray saida;
        const qint64 duracao =
            processo_filho::ExecutarAteOFim(filtro, Fase(operacao, id, "trabalho"), &saida);
        ASSERT_GT(duracao, 0) << saida.right(2000).toStdString();
        const auto esperado = Fotografia(id);
        ASSERT_NE(esperado.value(QStringLiteral("<registro>")),
                  antes.value(QStringLiteral("<registro>")));
        const QString xmlA =
            ResolverCaminho(Pastas().Declaracao(A) + QStringLiteral("-0000000000.xml"));
        ASSERT_EQ(Ler(xmlA.chopped(3) + QStringLiteral("CONF")),
                  processo_filho::ConfDoConteudo(xmlA));

        std::mt19937 sorte(20250310);
        const int MORTES = 12;
        QStringList desfeitas;
        for (int k = 0; k < MORTES; ++k) {
            // One moment in each twelfth of the run, drawn within it.
            const qint64 momento =
                duracao * k / MORTES
                + std::uniform_int_distribution<qint64>(0, duracao / MORTES)(sorte);
            SCOPED_TRACE(
                QStringLiteral("morto a %1 de %2 µs").arg(momento).arg(duracao).toStdString());
            RestaurarModelo();
            DesmarcarRegistro(id);
            ASSERT_TRUE(processo_filho::MatarDuranteOTrabalho(
                filtro, Fase(operacao, id, "trabalho"), momento, &saida))
                << saida.right(2000).toStdString();

            // The next start.
            ASSERT_GE(
                processo_filho::ExecutarAteOFim(filtro, Fase(operacao, id, "reiniciar"), &saida),
                0)
                << saida.right(2000).toStdString();
            QStringList ditos;
            for (const QByteArray& linha : saida.split('\n'))
                if (linha.startsWith("dito: "))
                    ditos << QString::fromUtf8(linha.mid(6));
            ASSERT_LE(ditos.size(), 1) << ditos.join(QLatin1Char('\n')).toStdString();
            const QString dito = ditos.value(0);
            EXPECT_TRUE(
                TRetomadaOperacoes(exercicio, Em(QStringLiteral("2025"))).Diarios().isEmpty());
            const bool feita = Fotografia(id).value(QStringLiteral("<registro>"))
                               == esperado.value(QStringLiteral("<registro>"));
            if (feita) {
                EXPECT_TRUE(dito.isEmpty() || dito.contains(QStringLiteral(" foi concluíd")))
                    << dito.toStdString();
                EXPECT_EQ(Diferencas(Fotografia(id), esperado), "");
                continue;
            }
            EXPECT_TRUE(dito.isEmpty() || dito.contains(QStringLiteral(" foi desfeit")))
                << dito.toStdString();
            if (!dito.isEmpty())
                desfeitas << QString::number(momento);
            EXPECT_EQ(Diferencas(Fotografia(id), antes), "");

            // The user's new try.
            ASSERT_GE(
                processo_filho::ExecutarAteOFim(filtro, Fase(operacao, id, "tentar"), &saida), 0)
                << saida.right(2000).toStdString();
            EXPECT_EQ(Diferencas(Fotografia(id), esperado), "");
        }
        std::printf("%s: %lld µs de trabalho; desfeitas ao reiniciar as mortas a %s µs\n",
                    qPrintable(operacao), static_cast<long long>(duracao),
                    qPrintable(desfeitas.join(QStringLiteral(", "))));
    }

    QList<TPonto> Pontos(int passos) const
    {
        return {{-1, false},         {0, false},         {0, true},      {passos / 3, true},
                {passos / 2, false}, {passos - 1, true}, {passos, false}};
    }
};

}   // namespace

// The child: only runs when started by the tests below. Does one operation in the parent's
// install root and stops at the point it is given.
TEST(OperacoesInterrompidasFilho, Executar)
{
    const QString operacao = qEnvironmentVariable("FISCOR_TESTE_OPERACAO");
    if (operacao.isEmpty())
        GTEST_SKIP() << "só como processo filho dos testes de interrupção";
    const QString raiz = qEnvironmentVariable("FISCOR_ROOT");
    const processo_filho::TAmbienteFilho ambiente(AGORA);
    ASSERT_TRUE(ambiente.Ok());
    Tdm tdm{EsperasSemPausa()};
    tdm.ApontarRegistroParaAdministracao();
    const qint64 id = qEnvironmentVariable("FISCOR_TESTE_ID").toLongLong();
    const QStringList ponto = qEnvironmentVariable("FISCOR_TESTE_PONTO").split(QLatin1Char(' '));
    const int passo = ponto.value(0).toInt();
    const bool depois = ponto.value(1) == QLatin1String("depois");
    auto parada = [&](int p, bool d) {
        if (p == passo && d == depois)
            processo_filho::PararAqui();
    };
    auto integridade = [&](const QString& cpf, const QString& xml) {
        if (passo < 0)
            processo_filho::PararAqui();
        return IntegridadeDoConteudo(cpf, xml);
    };
    const TPastasUnificacao pastas = PastasEm(raiz, TExercicio(2025, &tdm));
    ResultadoSimples r;
    if (operacao == QLatin1String("unificacao")) {
        TOficializacaoUnificacao o(pastas, TOperacoesArquivoDesfazer::Padrao(), integridade);
        o.AoPasso = parada;
        r = o.Oficializar(id, *Unificar(pastas));
    } else if (operacao == QLatin1String("desfazer")) {
        TDesfazerUnificacao d(pastas);
        d.AoPasso = parada;
        r = d.Desfazer(id);
    } else if (operacao == QLatin1String("desfazer-separacao")) {
        r = DesfazerSeparacao(pastas, int(id), parada);
    } else {
        TOficializacaoSeparacao o(pastas, TOperacoesArquivoDesfazer::Padrao(), integridade);
        o.AoPasso = parada;
        const auto s = Separar(pastas);
        r = o.Oficializar(s->Pedido(int(id)));
    }
    FAIL() << "o ponto não foi alcançado: " << r.Erro().toStdString();
}

// The child of the tests that kill at a moment: one phase of an operation in the parent's install
// root, with the integrity tool the program runs (ExecutarBAT). Only runs when started by them.
//   trabalho   the operation, saying when its file work starts and how long it took
//   reiniciar  the next start: each open journal finished or put back, its sentence printed
//   tentar     the user's new try, from the files as they stand
TEST(OperacoesInterrompidasFilho, Fase)
{
    const QString fase = qEnvironmentVariable("FISCOR_TESTE_FASE");
    if (fase.isEmpty())
        GTEST_SKIP() << "só como processo filho dos testes de interrupção";
    const processo_filho::TAmbienteFilho ambiente(AGORA);
    ASSERT_TRUE(ambiente.Ok());
    Tdm tdm{EsperasSemPausa()};
    tdm.ApontarRegistroParaAdministracao();
    const TPastasUnificacao pastas =
        PastasEm(qEnvironmentVariable("FISCOR_ROOT"), TExercicio(2025, &tdm));
    QElapsedTimer relogio;
    if (fase == QLatin1String("reiniciar")) {
        relogio.start();
        for (const QString& m : TRetomadaOperacoes(pastas.Exercicio, pastas.Dados).RetomarTodas())
            std::printf("dito: %s\n", qPrintable(m.simplified()));
        processo_filho::AnunciarFim(relogio);
        return;
    }
    const bool trabalho = fase == QLatin1String("trabalho");
    relogio.start();
    const qint64 id = qEnvironmentVariable("FISCOR_TESTE_ID").toLongLong();
    ResultadoSimples r;
    if (qEnvironmentVariable("FISCOR_TESTE_OPERACAO") == QLatin1String("unificacao")) {
        const auto unificada = Unificar(pastas);
        TOficializacaoUnificacao o(pastas);
        if (trabalho)
            processo_filho::AnunciarInicio(relogio);
        r = o.Oficializar(id, *unificada);
    } else {
        const auto s = Separar(pastas);
        TOficializacaoSeparacao o(pastas);
        if (trabalho)
            processo_filho::AnunciarInicio(relogio);
        r = o.Oficializar(s->Pedido(int(id)));
    }
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    processo_filho::AnunciarFim(relogio);
}

TEST_F(OperacoesInterrompidasTest, UnificacaoMortaTerminaOuVoltaEUnificaUmaVezSo)
{
    const qint64 id = Registro();
    GuardarModelo();
    int passos = 0;
    {
        TOficializacaoUnificacao o(Pastas(), TOperacoesArquivoDesfazer::Padrao(),
                                   &IntegridadeDoConteudo);
        o.AoPasso = [&](int p, bool) { passos = std::max(passos, p); };
        const ResultadoSimples r = o.Oficializar(id, *Unificar(Pastas()));
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    }
    ASSERT_GT(passos, 6);
    // The user tries again, from the files as they stand: a unified pair is refused.
    MatarEmCadaPonto(QStringLiteral("unificacao"), id, Pontos(passos), passos,
                     [this](qint64 i, const TPonto& ponto) {
                         const ResultadoSimples r =
                             TOficializacaoUnificacao(Pastas(),
                                                      TOperacoesArquivoDesfazer::Padrao(),
                                                      &IntegridadeDoConteudo)
                                 .Oficializar(i, *Unificar(Pastas()));
                         EXPECT_EQ(r.Ok(), ponto.Passo != PassosDoPonto) << r.Erro().toStdString();
                     });

    // A merged A is never merged again, even with the record read as not unified.
    DesmarcarRegistro(id);
    const auto unificado = Fotografia(id);
    const ResultadoSimples de_novo =
        TOficializacaoUnificacao(Pastas(), TOperacoesArquivoDesfazer::Padrao(),
                                 &IntegridadeDoConteudo)
            .Oficializar(id, *Unificar(Pastas()));
    EXPECT_FALSE(de_novo.Ok());
    EXPECT_TRUE(de_novo.Erro().contains(QStringLiteral("já é a unificação")))
        << de_novo.Erro().toStdString();
    EXPECT_EQ(Diferencas(Fotografia(id), unificado), "");
}

TEST_F(OperacoesInterrompidasTest, DesfazerMortoTerminaOuVoltaAUnificacao)
{
    const qint64 id = Registro();
    ASSERT_TRUE(TOficializacaoUnificacao(Pastas(), TOperacoesArquivoDesfazer::Padrao(),
                                         &IntegridadeDoConteudo)
                    .Oficializar(id, *Unificar(Pastas()))
                    .Ok());
    GuardarModelo();
    int passos = 0;
    {
        TDesfazerUnificacao d(Pastas());
        d.AoPasso = [&](int p, bool) { passos = std::max(passos, p); };
        const ResultadoSimples r = d.Desfazer(id);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    }
    // The stamped names of the used backups come from the fixed clock: the same in each run.
    MatarEmCadaPonto(QStringLiteral("desfazer"), id, {{0, true}, {passos / 2, false}, {passos, false}},
                     passos, [this](qint64 i, const TPonto& ponto) {
                         if (ponto.Passo == PassosDoPonto)
                             return;
                         const ResultadoSimples r = TDesfazerUnificacao(Pastas()).Desfazer(i);
                         ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
                     });
}

TEST_F(OperacoesInterrompidasTest, SeparacaoMortaTerminaOuVoltaESeparaUmaVezSo)
{
    const int id = RegistroSeparacao();
    ASSERT_GT(id, 0);
    GuardarModelo();
    int passos = 0;
    {
        TOficializacaoSeparacao o(Pastas(), TOperacoesArquivoDesfazer::Padrao(),
                                  &IntegridadeDoConteudo);
        o.AoPasso = [&](int p, bool) { passos = std::max(passos, p); };
        const ResultadoSimples r = o.Oficializar(Separar(Pastas())->Pedido(id));
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    }
    ASSERT_GT(passos, 6);
    // Nothing of the dependant is lost: put back, the holder's declaration is whole again and
    // separating it once more gives the uninterrupted result.
    MatarEmCadaPonto(QStringLiteral("separacao"), id, Pontos(passos), passos,
                     [this](qint64 i, const TPonto& ponto) {
                         if (ponto.Passo == PassosDoPonto)
                             return;
                         const ResultadoSimples r =
                             TOficializacaoSeparacao(Pastas(), TOperacoesArquivoDesfazer::Padrao(),
                                                     &IntegridadeDoConteudo)
                                 .Oficializar(Separar(Pastas())->Pedido(int(i)));
                         ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
                     });
}

TEST_F(OperacoesInterrompidasTest, DesfazerSeparacaoMortoTerminaOuVoltaASeparacao)
{
    const int id = RegistroSeparacao();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(TOficializacaoSeparacao(Pastas(), TOperacoesArquivoDesfazer::Padrao(),
                                        &IntegridadeDoConteudo)
                    .Oficializar(Separar(Pastas())->Pedido(id))
                    .Ok());
    GuardarModelo();
    int passos = 0;
    {
        const ResultadoSimples r =
            DesfazerSeparacao(Pastas(), id, [&](int p, bool) { passos = std::max(passos, p); });
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    }
    ASSERT_GT(passos, 3);
    MatarEmCadaPonto(QStringLiteral("desfazer-separacao"), id,
                     {{0, true}, {passos / 2, false}, {passos - 1, true}, {passos, false}}, passos,
                     [this](qint64 i, const TPonto& ponto) {
                         if (ponto.Passo == PassosDoPonto)
                             return;
                         const ResultadoSimples r = DesfazerSeparacao(Pastas(), int(i));
                         ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
                     });
}

TEST_F(OperacoesInterrompidasTest, UnificacaoMortaComAFerramentaEmQualquerMomento)
{
    const qint64 id = Registro();
    GuardarModelo();
    MatarEmMomentos(QStringLiteral("unificacao"), id);
}

TEST_F(OperacoesInterrompidasTest, SeparacaoMortaComAFerramentaEmQualquerMomento)
{
    const int id = RegistroSeparacao();
    ASSERT_GT(id, 0);
    GuardarModelo();
    MatarEmMomentos(QStringLiteral("separacao"), id);
}

// A stop while the folders of a separation's lock were being made leaves the separations'
// folder empty: the next start takes it away with the empty level above it, and keeps a
// folder that holds anything.
TEST_F(OperacoesInterrompidasTest, PastasVaziasDeUmaTravaInterrompidaSaemNaProximaEntrada)
{
    const QString dados = Em(QStringLiteral("2025"));
    const QString simulacao = dados + QStringLiteral("/Simulacao");
    ASSERT_TRUE(QDir().mkpath(simulacao + QStringLiteral("/Separacao")));
    EXPECT_TRUE(TRetomadaOperacoes(exercicio, dados).RetomarTodas().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(simulacao));
    EXPECT_TRUE(QFileInfo(dados).isDir());

    ASSERT_TRUE(QDir().mkpath(simulacao + QStringLiteral("/Separacao")));
    QFile outro(simulacao + QStringLiteral("/outro.txt"));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.close();
    EXPECT_TRUE(TRetomadaOperacoes(exercicio, dados).RetomarTodas().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(simulacao + QStringLiteral("/Separacao")));
    EXPECT_TRUE(QFileInfo::exists(simulacao + QStringLiteral("/outro.txt")));
}
