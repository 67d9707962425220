// Officializing a unification or a separation, and undoing a unification, killed at several
// points of their file work: the next start finishes each or puts it back (saying which), a new
// try as the user would make it gives what an uninterrupted run gives, and nothing is merged or
// separated twice.

#include "BaseUnificacao.h"
#include "EsperasSemPausa.h"
#include "ProcessoFilho.h"
#include "TServicosTeste.h"

#include <common/TDiarioOperacao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <simulation/unificacao/TOficializacaoSeparacao.h>
#include <simulation/unificacao/TRetomadaOperacoes.h>

#include <QDirIterator>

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
    s->Dependente.SeparacaoDeclaracaoNovaDependente(original, QStringLiteral("529.982.247-25"));
    return s;
}

TPastasUnificacao PastasEm(const QString& raiz)
{
    return {raiz + QStringLiteral("/IRPF2025"), raiz + QStringLiteral("/2025"),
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
        const QStringList m = TRetomadaOperacoes(Em(QStringLiteral("2025"))).RetomarTodas();
        EXPECT_LE(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(TRetomadaOperacoes(Em(QStringLiteral("2025"))).Diarios().isEmpty());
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
        const bool desfazer = operacao == QLatin1String("desfazer");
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
    const TPastasUnificacao pastas = PastasEm(raiz);
    ResultadoSimples r;
    if (operacao == QLatin1String("unificacao")) {
        TOficializacaoUnificacao o(pastas, TOperacoesArquivoDesfazer::Padrao(), integridade);
        o.AoPasso = parada;
        r = o.Oficializar(id, *Unificar(pastas));
    } else if (operacao == QLatin1String("desfazer")) {
        TDesfazerUnificacao d(pastas);
        d.AoPasso = parada;
        r = d.Desfazer(id);
    } else {
        TOficializacaoSeparacao o(pastas, TOperacoesArquivoDesfazer::Padrao(), integridade);
        o.AoPasso = parada;
        const auto s = Separar(pastas);
        r = o.Oficializar(s->Pedido(int(id)));
    }
    FAIL() << "o ponto não foi alcançado: " << r.Erro().toStdString();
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
    TSeparacao registro;
    registro.FCpfA = A;
    registro.FNomeA = QStringLiteral("JOSE");
    registro.FData = QStringLiteral("10/03/2025");
    registro.FHora = QStringLiteral("14:25:00");
    registro.FQtdeDependente = 1;
    const int id = registro.IncluirSeparacao();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(registro
                    .IncluirSeparacaoDependente(
                        {{QStringLiteral("21"), QStringLiteral("ANA & FILHA"), ANA, {}}})
                    .Ok());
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
