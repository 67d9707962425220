// The page automation over an engine of the test's own: pauses only after what acted, the ten
// reads, the picture's cut and its bounds, the scripts' arguments as JSON literals, the load's
// limit and the addresses refused.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <online/ConfiguracoesOnline.h>
#include <online/telas/IMotorPagina.h>
#include <online/telas/TWebBrowserInteract.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Drives a TWebBrowserInteract over an in-memory engine that records addresses, scripts and Tab
// presses and answers from fields the tests set. The browser owns the engine, while the fixture
// keeps a raw pointer to it, so a test sets the engine's state, calls the browser and then checks
// both the result and what the engine recorded. Pauses are scaled to nothing outside the load
// test, yet the browser still adds up the milliseconds it asked for.
class TMotorFalso final : public IMotorPagina
{
public:
    QWidget* Visao() override { return &FVisao; }
    void DefinirOculto(bool) override {}
    void Navegar(const QUrl& url) override { Navegados << url; }
    QUrl EnderecoAtual() const override { return Navegados.isEmpty() ? QUrl() : Navegados.last(); }
    std::optional<bool> EstadoCarga() const override { return Estado; }
    bool TemPagina() const override { return ComPagina; }
    // Scripts that mention innerHTML count as reads of the page. Any other script succeeds only if
    // its argument list opens with "cpf", so a control named "nada" comes back with v false.
    std::optional<QVariant> ExecutarScript(const QString& codigo, int) override
    {
        Codigos << codigo;
        QVariantMap r{{QStringLiteral("ok"), true}};
        if (codigo.contains(QStringLiteral("innerHTML"))) {
            ++Leituras;
            // Leituras has already been raised, so the first read is 1 and the default
            // LeituraComTexto of 0 matches no read.
            r[QStringLiteral("v")] = Leituras == LeituraComTexto ? QStringLiteral("<p>pronto</p>")
                                                                 : QStringLiteral("<p>...</p>");
        } else {
            r[QStringLiteral("v")] = codigo.contains(QStringLiteral("(\"cpf\""));
        }
        return QVariant(r);
    }
    std::optional<QString> TextoVisivel(int) override { return Texto; }
    std::optional<QString> Html(int) override { return QString(); }
    QImage Capturar() override { return ComPagina ? Imagem : QImage(); }
    void FocarVisao() override {}
    void TeclaTab() override { ++Tabs; }
    ResultadoSimples SalvarPdf(const QString&, int) override { return {}; }
    TRegrasNavegacao& Regras() override { return FRegras; }

    QList<QUrl> Navegados;
    QStringList Codigos;
    std::optional<bool> Estado = true;
    bool ComPagina = true;
    int Leituras = 0;
    int LeituraComTexto = 0;
    QString Texto;
    QImage Imagem;
    int Tabs = 0;

private:
    QWidget FVisao;
    TRegrasNavegacao FRegras;
};

class AutomacaoTest : public ::testing::Test
{
protected:
    AutomacaoTest()
    {
        // The raw pointer is taken before the move empties m, and is good only while navegador
        // keeps the engine alive.
        auto m = std::make_unique<TMotorFalso>();
        motor = m.get();
        navegador = std::make_unique<TWebBrowserInteract>(std::move(m));
        navegador->DefinirEscalaPausas(0);
    }
    TRaizTemporaria raiz;
    TServicosTeste servicos;
    TMotorFalso* motor = nullptr;
    // Declared last, so it is destroyed first, while raiz and servicos still exist.
    std::unique_ptr<TWebBrowserInteract> navegador;
};

TEST_F(AutomacaoTest, PausaSoDepoisDoQueAgiu)
{
    EXPECT_FALSE(navegador->FillControl(QStringLiteral("nada"), QStringLiteral("x")));
    // A fill that found no control adds nothing to the total.
    EXPECT_EQ(navegador->PausasPedidasMs(), 0);
    EXPECT_TRUE(navegador->FillControl(QStringLiteral("cpf"), QStringLiteral("111.444.777-35")));
    EXPECT_EQ(navegador->PausasPedidasMs(), 500);
    EXPECT_TRUE(motor->Codigos.last().contains(QStringLiteral("(\"cpf\",\"111.444.777-35\")")));
    EXPECT_TRUE(navegador->PressTab(2));
    EXPECT_EQ(motor->Tabs, 2);
    // The total accumulates: 500 from the fill plus 1000 for the two Tabs.
    EXPECT_EQ(navegador->PausasPedidasMs(), 1500);
}

TEST_F(AutomacaoTest, DezLeiturasDoHtml)
{
    // The text turns up on the tenth read, the last one allowed.
    motor->LeituraComTexto = 10;
    EXPECT_TRUE(navegador->WaitUntilHTMLContains(QStringLiteral("pronto")));
    EXPECT_EQ(motor->Leituras, 10);
    // Without this reset the next read would be number 11, match LeituraComTexto at once and make
    // the wait succeed.
    motor->Leituras = 0;
    motor->LeituraComTexto = 11;
    EXPECT_FALSE(navegador->WaitUntilHTMLContains(QStringLiteral("pronto")));
    EXPECT_EQ(motor->Leituras, 10);
}

TEST_F(AutomacaoTest, TextoDaPaginaEmBrancoESemPagina)
{
    // A page without text is a valid, empty answer; only a missing page gives ERRO.
    EXPECT_EQ(navegador->ReturnContent(), QString());
    motor->ComPagina = false;
    EXPECT_EQ(navegador->ReturnContent(), QStringLiteral("ERRO"));
    EXPECT_FALSE(navegador->ReturnHTML().Ok());
}

TEST_F(AutomacaoTest, RecorteDaImagemDaPagina)
{
    QTemporaryDir tmp;
    motor->Imagem = QImage(800, 600, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the white has to be painted.
    motor->Imagem.fill(Qt::white);
    // QRect takes a width and a height: 285 + 179 = 464 and 296 + 50 = 346, the corner given to
    // the cut below. The temporary painter ends with this statement and releases the image before
    // it is saved.
    QPainter(&motor->Imagem).fillRect(QRect(285, 296, 179, 50), Qt::red);
    const QString inteira = tmp.filePath(QStringLiteral("pagina.jpg"));
    const QString corte = tmp.filePath(QStringLiteral("captcha.jpg"));
    ASSERT_TRUE(navegador->SaveImageToFile(inteira).Ok());
    // The last two numbers are the right and bottom edges, not included: 464 - 285 = 179 wide and
    // 346 - 296 = 50 high.
    ASSERT_TRUE(navegador->CutImageToFile2(285, 296, 464, 346, inteira, corte).Ok());
    const QImage cortada(corte);
    ASSERT_EQ(cortada.size(), QSize(179, 50));
    // The four corners and the middle; a cut shifted by a pixel would bring white into a corner.
    for (const QPoint p :
         {QPoint(0, 0), QPoint(178, 0), QPoint(0, 49), QPoint(178, 49), QPoint(90, 25)}) {
        const QColor c = cortada.pixelColor(p);
        // JPEG blurs the colours at the edges a little: red stays clearly the colour.
        EXPECT_TRUE(c.red() > 150 && c.red() > 3 * c.green() && c.red() > 3 * c.blue())
            << p.x() << "," << p.y() << ": " << c.name().toStdString();
    }
    const QString invertido = tmp.filePath(QStringLiteral("invertido.jpg"));
    // Corners in the wrong order would give a width of 285 - 464 = -179, so the cut is refused.
    EXPECT_FALSE(navegador->CutImageToFile2(464, 346, 285, 296, inteira, invertido).Ok());
    // Taken from the page's own picture: 900 and 650 lie beyond its 800 x 600, and the cut is
    // refused rather than trimmed.
    EXPECT_FALSE(navegador->CutImageToFile(700, 500, 900, 650, invertido).Ok());
    EXPECT_FALSE(QFile::exists(invertido));

    motor->ComPagina = false;
    const QString semPagina = tmp.filePath(QStringLiteral("sem.jpg"));
    EXPECT_FALSE(navegador->SaveImageToFile(semPagina).Ok());
    EXPECT_FALSE(QFile::exists(semPagina));
}

TEST_F(AutomacaoTest, ArgumentosDosScriptsSaoLiteraisJson)
{
    ASSERT_TRUE(
        navegador
            ->ExecJavaScript("corGpt.addMsgIA", {QStringLiteral("a\"b\\c\n"), 7, true, QVariant()})
            .Ok());
    // Quote, backslash and newline reach the script escaped, the number and the boolean go bare,
    // and the invalid QVariant becomes null.
    EXPECT_TRUE(motor->Codigos.last().contains(
        QStringLiteral("(corGpt.addMsgIA)(\"a\\\"b\\\\c\\n\",7,true,null)")));
}

TEST_F(AutomacaoTest, CargaTemLimiteEEnderecosRecusados)
{
    ConfiguracoesMaquina().Gravar(ChaveNavegador(), QStringLiteral("TempoCarga"),
                                  QStringLiteral("2"));
    // Replaces the fixture's zero, so a pause of 500 ms would take 5 ms here.
    navegador->DefinirEscalaPausas(0.01);
    navegador->DefinirURL(QStringLiteral("https://sicalc.exemplo/"));
    ASSERT_TRUE(navegador->OpenURL());
    // With no load state to read, WaitLoading has to give up at its limit instead of waiting on.
    motor->Estado.reset();
    EXPECT_FALSE(navegador->WaitLoading());
    motor->Estado = true;
    EXPECT_TRUE(navegador->WaitLoading());
    navegador->DefinirURL(QStringLiteral("file:///etc/passwd"));
    EXPECT_FALSE(navegador->OpenURL());
    // Still only the https address: the file address was refused before it reached the engine.
    EXPECT_EQ(motor->Navegados.size(), 1);
}

}   // namespace
