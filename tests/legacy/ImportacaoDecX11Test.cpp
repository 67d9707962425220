// The import of DEC files typed for real into a window of an X11 display: a display of its own
// (Xvfb) and a stand-in of the tax program's window that writes down the keys it received.

#include <legacy/TImportacaoDec.h>
#include <platform/JanelasExternas.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const QString CPF = QStringLiteral("11144477735");

class ImportacaoDecX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            GTEST_SKIP() << "Xvfb não instalado";
        ASSERT_TRUE(FPasta.isValid());
        // A display number nobody uses: its socket and lock file are absent.
        for (int n = 140 + int(QCoreApplication::applicationPid() % 40); n < 400; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
                || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            FTela = QStringLiteral(":%1").arg(n);
            break;
        }
        FServidor.start(xvfb, {FTela, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                               QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("1024x768x24")});
        ASSERT_TRUE(FServidor.waitForStarted(5000));
        for (int i = 0; i < 100 && !FJanelas; ++i) {
            auto j = CriarJanelasExternasX11(FTela.toUtf8());
            if (j->Disponivel())
                FJanelas = std::move(j);
            else
                QThread::msleep(50);
        }
        ASSERT_TRUE(FJanelas) << "o Xvfb não abriu " << FTela.toStdString();

        FTeclas = QDir(FPasta.path()).filePath(QStringLiteral("teclas.txt"));
        FXml = QDir(FPasta.path()).filePath(CPF + QStringLiteral(".xml"));
        FAmbiente.PastaPrograma = [this](const QString&) { return FPasta.path(); };
        FAmbiente.IniciarPrograma = [this](const QString&, const QString& ano) {
            ++Iniciados;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), FTela);
            FPrograma.setProcessEnvironment(env);
            FPrograma.start(
                QStringLiteral(JANELA_IRPF_SUBSTITUTA),
                {QStringLiteral("IRPF ") + ano + QStringLiteral(" - Declaração"), FTeclas, FXml});
            return FPrograma.waitForStarted(5000);
        };
        FAmbiente.ArquivoDeclaracao = [this](const QString&, const QString&) {
            return QFile::exists(FXml) ? FXml : QString();
        };
        // The waits of the real typing, shortened: the stand-in is quick.
        FAmbiente.Pausa = [](int ms) { QThread::msleep(ulong(std::max(20, ms / 8))); };
        FAmbiente.LimiteJanelaSegundos = 40;
        FAmbiente.LimiteXmlSegundos = 20;
    }
    void TearDown() override
    {
        FJanelas.reset();
        for (QProcess* p : {&FPrograma, &FServidor})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000))
                    p->kill();
                p->waitForFinished(3000);
            }
    }
    QStringList Recebidas() const
    {
        QFile f(FTeclas);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir FPasta;
    QString FTela, FTeclas, FXml;
    QProcess FServidor, FPrograma;
    std::unique_ptr<IJanelasExternas> FJanelas;
    TAmbienteImportacaoDec FAmbiente;
    int Iniciados = 0;
};

}   // namespace

// The tax program is started once, its window found by its title and brought to the front, and
// it receives Ctrl+T, the path character by character (accented and non-Latin ones included:
// they have no key on the display's keyboard) and four Enter; the declaration file it then
// writes confirms the import. A second file goes to the same window.
TEST_F(ImportacaoDecX11, JanelaRecebeCtrlTCaminhoEEnter)
{
    TImportacaoDec importacao(*FJanelas, FAmbiente);
    const QString caminho = QStringLiteral("/tmp/Declarações/Ação €/%1-IRPF-2025.DEC").arg(CPF);
    const auto r = importacao.Importar(QStringLiteral("2025"), CPF, caminho);
    ASSERT_TRUE(r) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor(), EImportacaoDec::XmlOk) << importacao.Mensagem().toStdString();
    EXPECT_EQ(Iniciados, 1);

    QStringList esperadas{QStringLiteral("Ctrl+t")};
    for (const char32_t c : caminho.toUcs4())
        esperadas << QString::fromUcs4(&c, 1);
    for (int i = 0; i < 4; ++i)
        esperadas << QStringLiteral("Enter");
    EXPECT_EQ(Recebidas(), esperadas);

    // The window is still there (the stand-in's import is done): the next file is typed into it
    // without a second start.
    QFile::remove(FXml);
    const qsizetype antes = Recebidas().size();
    const auto r2 = importacao.Importar(QStringLiteral("2025"), CPF, QStringLiteral("/b.DEC"));
    ASSERT_TRUE(r2) << r2.Erro().toStdString();
    EXPECT_EQ(r2.Valor(), EImportacaoDec::XmlOk);
    EXPECT_EQ(Iniciados, 1);
    EXPECT_EQ(Recebidas().mid(antes),
              (QStringList{QStringLiteral("Ctrl+t"), QStringLiteral("/"), QStringLiteral("b"),
                           QStringLiteral("."), QStringLiteral("D"), QStringLiteral("E"),
                           QStringLiteral("C"), QStringLiteral("Enter"), QStringLiteral("Enter"),
                           QStringLiteral("Enter"), QStringLiteral("Enter")}));
}

// Another window brought to the front takes the front from the tax program's (the import checks
// this before every key).
TEST_F(ImportacaoDecX11, OutraJanelaNaFrenteTiraOFoco)
{
    ASSERT_TRUE(FAmbiente.IniciarPrograma(FPasta.path(), QStringLiteral("2025")));
    IJanelasExternas::Janela j = 0;
    for (int i = 0; i < 100 && j == 0; ++i) {
        for (const QString& t : FJanelas->Titulos())
            if (t.startsWith(QStringLiteral("IRPF 2025")))
                j = FJanelas->Procurar(t);
        if (j == 0)
            QThread::msleep(50);
    }
    ASSERT_NE(j, 0u);
    FJanelas->MostrarMaximizada(j);
    EXPECT_TRUE(FJanelas->EmPrimeiroPlano(j));

    // A second program's window comes to the front.
    QProcess outro;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), FTela);
    outro.setProcessEnvironment(env);
    const QString outras = QDir(FPasta.path()).filePath(QStringLiteral("outras.txt"));
    outro.start(QStringLiteral(JANELA_IRPF_SUBSTITUTA),
                {QStringLiteral("Editor"), outras, outras + QStringLiteral(".xml")});
    ASSERT_TRUE(outro.waitForStarted(5000));
    IJanelasExternas::Janela editor = 0;
    for (int i = 0; i < 100 && editor == 0; ++i) {
        editor = FJanelas->Procurar(QStringLiteral("Editor"));
        if (editor == 0)
            QThread::msleep(50);
    }
    ASSERT_NE(editor, 0u);
    FJanelas->MostrarMaximizada(editor);
    EXPECT_FALSE(FJanelas->EmPrimeiroPlano(j));
    EXPECT_TRUE(FJanelas->EmPrimeiroPlano(editor));
    outro.kill();
    outro.waitForFinished(3000);
}
