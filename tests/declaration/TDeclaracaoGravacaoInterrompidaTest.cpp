// Saving a declaration when the program is killed halfway: the file is never torn, and what the
// killed save left beside it is gone after the next save by another run of the program.

#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TEspolio.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace {

const char* const VAR_ALVO = "FISCOR_TESTE_GRAVAR_EM";
const char* const VAR_UMA_VEZ = "FISCOR_TESTE_GRAVAR_UMA_VEZ";
const QString FIXTURE = QStringLiteral(FISCOR_TEST_DATA "/ida-e-volta/canonical-full/entrada.xml");

QByteArray Ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList NaPasta(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The two texts the saves alternate between.
QByteArray Versao(int n)
{
    TDeclaracao d;
    EXPECT_EQ(d.CarregarXml(FIXTURE), 0);
    d.Espolio().FComarca = n % 2 ? QStringLiteral("IMPAR") : QStringLiteral("PAR");
    return d.GerarXml().ValorOu(QByteArray());
}

// Runs this test program again as the saving child (see the test Filho below).
void IniciarFilho(QProcess& p, const QString& alvo, bool umaVez)
{
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QString::fromLatin1(VAR_ALVO), alvo);
    if (umaVez)
        amb.insert(QString::fromLatin1(VAR_UMA_VEZ), QStringLiteral("1"));
    p.setProcessEnvironment(amb);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=TDeclaracaoGravacaoInterrompida.Filho")});
}

}   // namespace

// The saving child: only runs when started by the tests below. Saves the declaration over and
// over (or once), telling the parent when the first save is done.
TEST(TDeclaracaoGravacaoInterrompida, Filho)
{
    const QString alvo = qEnvironmentVariable(VAR_ALVO);
    if (alvo.isEmpty())
        GTEST_SKIP() << "only run as the child of the kill tests";
    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(FIXTURE), 0);
    const bool umaVez = qEnvironmentVariableIsSet(VAR_UMA_VEZ);
    for (int n = 0;; ++n) {
        d.Espolio().FComarca = n % 2 ? QStringLiteral("IMPAR") : QStringLiteral("PAR");
        ASSERT_TRUE(d.SalvarXML(alvo).Ok());
        if (n == 0) {
            std::fputs("pronto\n", stdout);
            std::fflush(stdout);
        }
        if (umaVez)
            return;
    }
}

// A few dozen children killed at random points of their saves: the declaration always holds one
// whole version; after a save by a new run nothing else is left in the folder.
TEST(TDeclaracaoGravacaoInterrompida, MortoAoGravarNaoRasgaNemDeixaSobras)
{
    TRaizTemporaria raiz;
    const QString pasta = raiz.CriarPasta(QStringLiteral("dados/11144477735"));
    const QString alvo = pasta + QStringLiteral("/11144477735-0000000000.xml");
    const QByteArray par = Versao(0);
    const QByteArray impar = Versao(1);
    ASSERT_FALSE(par.isEmpty());
    {
        TDeclaracao d;
        ASSERT_EQ(d.CarregarXml(FIXTURE), 0);
        ASSERT_TRUE(d.SalvarXML(alvo).Ok());
    }
    std::mt19937 sorte(23);
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        QProcess filho;
        IniciarFilho(filho, alvo, false);
        ASSERT_TRUE(filho.waitForStarted(20000));
        // The test framework writes first: the child is saving once its own line is there.
        QByteArray saida;
        while (!saida.contains("pronto\n")) {
            ASSERT_TRUE(filho.waitForReadyRead(60000)) << saida.constData();
            saida += filho.readAllStandardOutput();
        }
        const int espera = std::uniform_int_distribution<int>(0, 40)(sorte);
        if (espera)
            filho.waitForFinished(espera);   // returns after `espera` ms: the child saves on
        filho.kill();
        ASSERT_TRUE(filho.waitForFinished(20000));
        const QByteArray agora = Ler(alvo);
        EXPECT_TRUE(agora == par || agora == impar) << agora.size();
    }
    // The next save, by a run started after the killed ones, leaves the declaration alone.
    QProcess ultimo;
    IniciarFilho(ultimo, alvo, true);
    ASSERT_TRUE(ultimo.waitForFinished(60000));
    EXPECT_EQ(ultimo.exitCode(), 0);
    EXPECT_EQ(NaPasta(pasta), QStringList{QStringLiteral("11144477735-0000000000.xml")});
    EXPECT_EQ(Ler(alvo), par);
}

// The temporary files of earlier saves, named after the declaration, are removed by the next
// save when they are older than the running program; nothing else in the folder is touched.
TEST(TDeclaracaoGravacaoInterrompida, TemporariosAntigosRemovidosNaGravacao)
{
    TRaizTemporaria raiz;
    const QString pasta = raiz.CriarPasta(QStringLiteral("dados"));
    const QString alvo = pasta + QStringLiteral("/decl.xml");
    const QDateTime antigo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const struct
    {
        const char* nome;
        bool velho;
        bool fica;
    } casos[] = {
        {"decl.xml.AbCdEf", true, false},   // a killed save's temporary file
        {"decl.xml.x1Y2z3", true, false},
        {"decl.xml.QwErTy", false, true},   // a save running now may hold it
        {"decl.xml.bak", true, true},       // not a temporary name
        {"decl.xml.AbCdE", true, true},
        {"decl.xml.AbCdEfG", true, true},
        {"decl.xml.Ab-dEf", true, true},
        {"outra.xml.AbCdEf", true, true},   // another file's
    };
    for (const auto& c : casos) {
        QFile f(pasta + QLatin1Char('/') + QString::fromUtf8(c.nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("resto");
        f.flush();   // before the time is set: a later write would set it again
        if (c.velho) {
            ASSERT_TRUE(f.setFileTime(antigo, QFileDevice::FileModificationTime));
        }
    }
    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(FIXTURE), 0);
    ASSERT_TRUE(d.SalvarXML(alvo).Ok());
    const QStringList ficaram = NaPasta(pasta);
    for (const auto& c : casos)
        EXPECT_EQ(ficaram.contains(QString::fromUtf8(c.nome)), c.fica) << c.nome;
    EXPECT_TRUE(ficaram.contains(QStringLiteral("decl.xml")));
}
