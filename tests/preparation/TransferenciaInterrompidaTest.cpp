// The prior-year transfer of payments killed at several points of a batch, and killed with its
// integrity tool as a whole at moments drawn across an uninterrupted batch: the next start
// regenerates the integrity file left to make and says which taxpayers the batch did, and the
// batch run again gives what one uninterrupted run gives, no item carried twice.

#include "AmbientePreparacao.h"
#include "ProcessoFilho.h"

#include <common/IProgresso.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <common/RotinasProcesso.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/CaminhoArquivo.h>
#include <platform/ConfiguracoesMaquina.h>
#include <preparation/manutencao/TTransferenciaValores.h>

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>

#include <random>

namespace {

const QStringList CPFS = {CPF_A, CPF_B, CPF_C, QStringLiteral("87517372050")};
const QDateTime AGORA(QDate(2025, 4, 20), QTime(9, 30, 0));

using processo_filho::ConfDoConteudo;
using processo_filho::IntegridadeDoConteudo;
using retrato_pasta::Diferencas;
using retrato_pasta::Ler;
using retrato_pasta::Retrato;

class TransferenciaInterrompidaTest : public AmbientePreparacao
{
protected:
    void SetUp() override
    {
        AmbientePreparacao::SetUp();
        servicos.FixarRelogio(AGORA);
        for (const QString& cpf : CPFS) {
            EscreverDeclaracao(QStringLiteral("2024"), cpf,
                               "<pagamentos><item codigo=\"10\" nomeBeneficiario=\"Clínica "
                                   + cpf.toUtf8()
                                   + "\" niBeneficiario=\"11222333000181\" valorPago=\"500,00\"/>"
                                     "<item codigo=\"26\" nomeBeneficiario=\"Escola\" "
                                     "valorPago=\"400,00\" parcelaNaoDedutivel=\"0,00\"/>"
                                     "<item codigo=\"26\" nomeBeneficiario=\"Escola\" "
                                     "valorPago=\"300,00\"/></pagamentos>");
            const QString atual = EscreverDeclaracao(
                QStringLiteral("2025"), cpf,
                "<pagamentos><item codigo=\"99\" valorPago=\"50,00\"/></pagamentos>");
            IntegridadeDoConteudo(cpf, atual);
        }
    }
    QString Programas() const { return raiz.Em(QStringLiteral("ProgramasRFB")); }
    void GuardarModelo()
    {
        QDirIterator it(Programas(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            modelo.insert(f, Ler(f));
        }
    }
    void RestaurarModelo()
    {
        QDir(Programas() + QStringLiteral("/IRPF2025/aplicacao")).removeRecursively();
        for (auto it = modelo.cbegin(); it != modelo.cend(); ++it) {
            QDir().mkpath(QFileInfo(it.key()).path());
            QFile f(it.key());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
    }
    // The tax programs' files.
    QMap<QString, QByteArray> Fotografia() const { return Retrato(Programas()); }

    // Every declaration's integrity file names its bytes.
    void ConfsDasDeclaracoes() const
    {
        for (const QString& cpf : CPFS) {
            const QString xml =
                BuscaDiretorioXML(ex.AnoTrabalho(), QStringLiteral("2025"), cpf, false);
            EXPECT_EQ(Ler(xml.left(xml.size() - 3) + QStringLiteral("CONF")), ConfDoConteudo(xml))
                << cpf.toStdString();
        }
    }

    QMap<QString, QByteArray> modelo;
    TProgressoSilencioso progresso;
};

QProcessEnvironment Fase(const char* fase)
{
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("FISCOR_TESTE_FASE"), QString::fromLatin1(fase));
    extra.insert(QStringLiteral("FISCOR_FALSA_CONTEUDO"), QStringLiteral("1"));
    return extra;
}

}   // namespace

// The child: only runs when started by the test below. Runs the payments transfer of the four
// taxpayers and stops at the k-th integrity step, before it writes (the declaration is new, its
// integrity file old) or after (the taxpayer done, not yet noted).
TEST(TransferenciaInterrompidaFilho, Executar)
{
    const QString ponto = qEnvironmentVariable("FISCOR_TESTE_PONTO");
    if (ponto.isEmpty())
        GTEST_SKIP() << "só como processo filho do teste de interrupção";
    const processo_filho::TAmbienteFilho ambiente(AGORA);
    ASSERT_TRUE(ambiente.Ok());
    const int parar = ponto.section(QLatin1Char(' '), 0, 0).toInt();
    const bool depois = ponto.section(QLatin1Char(' '), 1, 1) == QLatin1String("depois");
    int chamadas = 0;
    const TTransferenciaValores t(TExercicio(2025), QString(),
                                  [&](const QString& cpf, const QString& xml) {
                                      const bool aqui = ++chamadas == parar;
                                      if (aqui && !depois)
                                          processo_filho::PararAqui();
                                      const ResultadoSimples r = IntegridadeDoConteudo(cpf, xml);
                                      if (aqui)
                                          processo_filho::PararAqui();
                                      return r;
                                  });
    TProgressoSilencioso progresso;
    t.Executar(ETransferencia::Pagamentos, CPFS, progresso);
    FAIL() << "o ponto não foi alcançado";
}

// The child of the test that kills at a moment: one phase of the payments transfer of the four
// taxpayers, with the integrity tool the program runs (ExecutarBAT). Only runs when started by it.
//   trabalho   the batch, saying when it starts and how long it took
//   reiniciar  the next start, each sentence it shows printed
//   tentar     the same batch again
TEST(TransferenciaInterrompidaFilho, Fase)
{
    const QString fase = qEnvironmentVariable("FISCOR_TESTE_FASE");
    if (fase.isEmpty())
        GTEST_SKIP() << "só como processo filho do teste de interrupção";
    const processo_filho::TAmbienteFilho ambiente(AGORA);
    ASSERT_TRUE(ambiente.Ok());
    const TTransferenciaValores t{TExercicio(2025)};
    QElapsedTimer relogio;
    if (fase == QLatin1String("reiniciar")) {
        relogio.start();
        for (const QString& m : t.RetomarInterrompida())
            std::printf("dito: %s\n", qPrintable(m.simplified()));
        processo_filho::AnunciarFim(relogio);
        return;
    }
    TProgressoSilencioso progresso;
    if (fase == QLatin1String("trabalho"))
        processo_filho::AnunciarInicio(relogio);
    else
        relogio.start();
    const auto r = t.Executar(ETransferencia::Pagamentos, CPFS, progresso);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    ASSERT_TRUE(r.Valor().FalhasIntegridade.isEmpty())
        << r.Valor().FalhasIntegridade.join(QLatin1Char('\n')).toStdString();
    processo_filho::AnunciarFim(relogio);
}

// The batch run whole by a child; then, at moments spread across that run, the child and its
// integrity tool killed as one group, the program started again (every declaration then has the
// integrity file of its bytes, and the user is told how far the batch got) and the batch run
// again by another run of the program: each ends as the whole run ended.
TEST_F(TransferenciaInterrompidaTest, LoteMortoComAFerramentaEmQualquerMomento)
{
    raiz.CriarArquivo(QStringLiteral("2025/Fiscorv10.jar"), "PK\x03\x04");
    ASSERT_TRUE(ConfiguracoesMaquina().Gravar(ChaveFerramentaIntegridade(), QStringLiteral("Java"),
                                              QStringLiteral(FISCOR_FERRAMENTA_FALSA)));
    GuardarModelo();
    const QString filtro = QStringLiteral("TransferenciaInterrompidaFilho.Fase");
    QByteArray saida;
    qint64 duracao = processo_filho::ExecutarAteOFim(filtro, Fase("trabalho"), &saida);
    ASSERT_GT(duracao, 0) << saida.right(2000).toStdString();
    const auto esperado = Fotografia();
    // The run's length taken as the shortest of three: on a loaded machine one slow run would
    // put most moments after the end of the faster runs that follow.
    for (int i = 0; i < 2; ++i) {
        RestaurarModelo();
        const qint64 outra = processo_filho::ExecutarAteOFim(filtro, Fase("trabalho"), &saida);
        ASSERT_GT(outra, 0) << saida.right(2000).toStdString();
        ASSERT_EQ(Diferencas(Fotografia(), esperado), "");
        duracao = std::min(duracao, outra);
    }
    ConfsDasDeclaracoes();
    ASSERT_EQ(Ler(BuscaDiretorioXML(ex.AnoTrabalho(), QStringLiteral("2025"), CPF_A, false))
                  .count("<item "),
              4);

    std::mt19937 sorte(20250420);
    const int MORTES = 12;
    int interrompidas = 0;
    for (int k = 0; k < MORTES; ++k) {
        // One moment in each twelfth of the run, drawn within it.
        const qint64 momento = duracao * k / MORTES
                               + std::uniform_int_distribution<qint64>(0, duracao / MORTES)(sorte);
        SCOPED_TRACE(
            QStringLiteral("morto a %1 de %2 µs").arg(momento).arg(duracao).toStdString());
        RestaurarModelo();
        ASSERT_TRUE(
            processo_filho::MatarDuranteOTrabalho(filtro, Fase("trabalho"), momento, &saida))
            << saida.right(2000).toStdString();

        ASSERT_GE(processo_filho::ExecutarAteOFim(filtro, Fase("reiniciar"), &saida), 0)
            << saida.right(2000).toStdString();
        QStringList ditos;
        for (const QByteArray& linha : saida.split('\n'))
            if (linha.startsWith("dito: "))
                ditos << QString::fromUtf8(linha.mid(6));
        for (const QString& d : ditos) {
            if (d.startsWith(QStringLiteral("A transferência dos pagamentos")))
                ++interrompidas;
        }
        ConfsDasDeclaracoes();
        EXPECT_FALSE(QFileInfo::exists(TTransferenciaValores(ex).ArquivoDiario()));

        ASSERT_GE(processo_filho::ExecutarAteOFim(filtro, Fase("tentar"), &saida), 0)
            << saida.right(2000).toStdString();
        EXPECT_EQ(Diferencas(Fotografia(), esperado), "");
    }
    // Most moments fall while the batch runs: the start then tells how far it got.
    EXPECT_GT(interrompidas, MORTES / 2);
}

TEST_F(TransferenciaInterrompidaTest, LoteMortoRetomadoNaoRepeteNada)
{
    GuardarModelo();
    const TTransferenciaValores t(ex, QString(), &IntegridadeDoConteudo);
    ASSERT_TRUE(t.Executar(ETransferencia::Pagamentos, CPFS, progresso).Ok());
    const auto esperado = Fotografia();
    ASSERT_EQ(Ler(BuscaDiretorioXML(ex.AnoTrabalho(), QStringLiteral("2025"), CPF_A, false))
                  .count("<item "),
              4);

    const struct
    {
        int chamada;
        bool depois;
        int feitos;   // the taxpayers the start says were done
    } pontos[] = {{1, false, 0}, {1, true, 0}, {2, false, 1}, {3, true, 2}, {4, false, 3}};
    for (const auto& p : pontos) {
        SCOPED_TRACE(std::to_string(p.chamada) + (p.depois ? " depois" : " antes"));
        RestaurarModelo();
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("FISCOR_TESTE_PONTO"),
                     QString::number(p.chamada)
                         + (p.depois ? QStringLiteral(" depois") : QStringLiteral(" antes")));
        QProcess filho;
        QByteArray saida;
        const bool parou = processo_filho::IniciarAtePonto(
            filho, QStringLiteral("TransferenciaInterrompidaFilho.Executar"), extra, &saida);
        processo_filho::Matar(filho);
        ASSERT_TRUE(parou) << saida.right(2000).toStdString();

        // The next start: the integrity file the stop left behind is made, the user is told
        // how far the batch got.
        const QStringList ditos = t.RetomarInterrompida();
        const QString lote = ditos.value(ditos.size() - 1);
        EXPECT_TRUE(lote.startsWith(QStringLiteral("A transferência dos pagamentos iniciada em "
                                                   "20/04/2025 09:30 foi interrompida")))
            << ditos.join(QLatin1Char('\n')).toStdString();
        const QStringList feitos = CPFS.mid(0, p.feitos);
        EXPECT_TRUE(lote.contains(
            QStringLiteral("Já transferidos: ")
            + (feitos.isEmpty() ? QStringLiteral("nenhum") : feitos.join(QStringLiteral(", ")))
            + QLatin1Char('.')))
            << lote.toStdString();
        EXPECT_EQ(ditos.size(), p.depois ? 1 : 2) << ditos.join(QLatin1Char('\n')).toStdString();
        for (const QString& cpf : CPFS) {
            const QString xml =
                BuscaDiretorioXML(ex.AnoTrabalho(), QStringLiteral("2025"), cpf, false);
            EXPECT_EQ(Ler(xml.left(xml.size() - 3) + QStringLiteral("CONF")), ConfDoConteudo(xml))
                << cpf.toStdString();
        }
        EXPECT_TRUE(t.RetomarInterrompida().isEmpty());

        // The same batch again gives one run's result.
        const auto r = t.Executar(ETransferencia::Pagamentos, CPFS, progresso);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_EQ(Diferencas(Fotografia(), esperado), "");
        EXPECT_FALSE(QFileInfo::exists(t.ArquivoDiario()));
    }
}
