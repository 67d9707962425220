// The captcha calibration driven offscreen on a snapshot: two clicks make the rectangle in use
// at once (corners in any order), a third starts again, closing writes the exercise's key, a
// store that refuses the write keeps the rectangle in use.

#include "BaseCentralDarf.h"
#include "CapturaTela.h"

#include <common/ArquivoConfiguracao.h>
#include <darf/TAreaCaptcha.h>
#include <darf/telas/TfrmDarfCalibrarCaptcha.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// A store that reads as the real one and refuses every write.
class TSomenteLeitura final : public IConfiguracoesMaquina
{
public:
    // Wraps the real store and shares its ownership, so the store stays alive and readable after
    // this one takes its place among the services.
    explicit TSomenteLeitura(std::shared_ptr<IConfiguracoesMaquina> real) : FReal(std::move(real))
    {}
    std::optional<QString> Ler(const QString& chave, const QString& nome) const override
    {
        return FReal->Ler(chave, nome);
    }
    // Reports failure and leaves the real store untouched, which is the condition the screen must
    // tell the user about.
    bool Gravar(const QString&, const QString&, const QString&) override { return false; }
    bool ExisteChave(const QString& chave) const override { return FReal->ExisteChave(chave); }

private:
    std::shared_ptr<IConfiguracoesMaquina> FReal;
};

class TfrmDarfCalibrarCaptchaTest : public BaseCentralDarf
{
protected:
    // Leaves a plain white snapshot of 768 x 600 where the screen looks for it. The size matters,
    // since the image widget must take it pixel for pixel for clicks to match image coordinates.
    void SetUp() override
    {
        BaseCentralDarf::SetUp();
        QImage foto(768, 600, QImage::Format_RGB32);
        foto.fill(Qt::white);
        ASSERT_TRUE(foto.save(raiz.Em(QStringLiteral("2025/Dados/SICALC_DARF.JPG")), "JPG"));
    }
    // Moves to the point before clicking, as a real mouse would, with positions relative to the
    // image and not to the window.
    static void Clicar(TfrmDarfCalibrarCaptcha& t, const QPoint& p)
    {
        QTest::mouseMove(t.imgCaptcha, p);
        QTest::mouseClick(t.imgCaptcha, Qt::LeftButton, {}, p);
    }
    // Reads the store directly rather than through TAreaCaptcha, which would hide a missing entry
    // behind its default. A missing entry shows as "<nenhum>" and so differs from an empty one.
    static QString Valor(const QString& ano, const char* nome)
    {
        return ConfiguracoesMaquina()
            .Ler(QStringLiteral("SOFTWARE/Tarvel/TvFiscor/") + ano
                     + QStringLiteral("/DARF_CAPTCHA"),
                 QString::fromLatin1(nome))
            .value_or(QStringLiteral("<nenhum>"));
    }
};

TEST_F(TfrmDarfCalibrarCaptchaTest, DoisCliquesMarcamEFecharGrava)
{
    // An entry of another exercise, planted to show that closing the screen for 2025 leaves it
    // alone.
    ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE/Tarvel/TvFiscor/2024/DARF_CAPTCHA"),
                                  QStringLiteral("L1"), QStringLiteral("7"));
    TAreaCaptcha emUso = TAreaCaptcha::Ler(exercicio.Exercicio());
    // With nothing stored the built-in rectangle applies. Points are column then line, so the
    // corners are (C1, L1) and (C2, L2).
    EXPECT_EQ(emUso.Retangulo(), QRect(QPoint(285, 296), QPoint(464, 346)));   // defaults
    {
        // The screen works on the caller's own rectangle: the checks below see emUso change while
        // the window is still open.
        TfrmDarfCalibrarCaptcha t(exercicio, emUso);
        t.show();
        QApplication::processEvents();
        EXPECT_EQ(t.windowTitle(), QStringLiteral("Calibrar o captcha"));
        // The screen turns the JPG left by SetUp into a BMP beside it.
        EXPECT_TRUE(QFileInfo::exists(raiz.Em(QStringLiteral("2025/Dados/SICALC_DARF.BMP"))));
        EXPECT_EQ(t.imgCaptcha->size(), QSize(768, 600));
        EXPECT_TRUE(t.memo->toPlainText().startsWith(
            QStringLiteral("     Selecione a região retangular da imagem do captcha :")));
        Clicar(t, QPoint(300, 310));
        // The pointer moves without a click, so the picture is taken with one corner marked and
        // the other still open.
        QTest::mouseMove(t.imgCaptcha, QPoint(150, 250));
        CapturarTela(t, QStringLiteral("DarfCalibrarCaptcha"));
        Clicar(t, QPoint(100, 200));
        // Ordered corners, in use at once.
        EXPECT_EQ(emUso.L1, 200);
        EXPECT_EQ(emUso.C1, 100);
        EXPECT_EQ(emUso.L2, 310);
        EXPECT_EQ(emUso.C2, 300);
        // A third click starts again and keeps the rectangle in use.
        Clicar(t, QPoint(10, 10));
        // The third click, at (10, 10), is just the first corner of a new pair. Until a second one
        // follows, C1 must stay 100 and not become 10.
        EXPECT_FALSE(t.bCanto1);
        EXPECT_EQ(emUso.C1, 100);
        t.close();
    }
    EXPECT_EQ(Valor(QStringLiteral("2025"), "L1"), QStringLiteral("200"));
    EXPECT_EQ(Valor(QStringLiteral("2025"), "C1"), QStringLiteral("100"));
    EXPECT_EQ(Valor(QStringLiteral("2025"), "L2"), QStringLiteral("310"));
    EXPECT_EQ(Valor(QStringLiteral("2025"), "C2"), QStringLiteral("300"));
    EXPECT_EQ(Valor(QStringLiteral("2024"), "L1"), QStringLiteral("7"));
    // Closing must not add the missing coordinates to the other exercise either.
    EXPECT_EQ(Valor(QStringLiteral("2024"), "C1"), QStringLiteral("<nenhum>"));
    EXPECT_EQ(TAreaCaptcha::Ler(exercicio.Exercicio()).Retangulo(),
              QRect(QPoint(100, 200), QPoint(300, 310)));
}

TEST_F(TfrmDarfCalibrarCaptchaTest, FecharSemMarcarGravaOEmUsoESomenteLeituraAvisa)
{
    ASSERT_TRUE(CriaRegistroCaptcha(exercicio.Exercicio()).Ok());   // 246, 285, 296, 464
    TAreaCaptcha emUso = TAreaCaptcha::Ler(exercicio.Exercicio());
    EXPECT_EQ(emUso.L1, 246);
    ConfiguracoesMaquina().Gravar(ChaveCaptcha(exercicio.Exercicio()), QStringLiteral("C1"),
                                  QStringLiteral("x"));
    emUso = TAreaCaptcha::Ler(exercicio.Exercicio());
    EXPECT_EQ(emUso.C1, 285);   // not an integer: the default stays
    {
        TfrmDarfCalibrarCaptcha t(exercicio, emUso);
        t.show();
        t.close();
    }
    // Closing without a click writes the rectangle in use, so the unreadable "x" is replaced by
    // 285.
    EXPECT_EQ(Valor(QStringLiteral("2025"), "C1"), QStringLiteral("285"));

    // A store that refuses: the message, the rectangle in use stays the marked one.
    auto somente = std::make_shared<TSomenteLeitura>(servicos.Obter<IConfiguracoesMaquina>());
    ASSERT_NE(somente, nullptr);
    // Clears what earlier steps left, so that the list checked below can be compared whole.
    TDialogosRoteirizados::Padrao().Limpar();
    // Installed after the wrapper has taken hold of the real store, and before the screen opens
    // and looks for its settings.
    servicos.Instalar<IConfiguracoesMaquina>(somente);
    {
        TfrmDarfCalibrarCaptcha t(exercicio, emUso);
        t.show();
        QApplication::processEvents();
        Clicar(t, QPoint(20, 30));
        Clicar(t, QPoint(40, 60));
        t.close();
    }
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Textos(),
              QStringList{
                  QStringLiteral("Não foi possível gravar a área do captcha neste computador.")});
    // The failed write affects the store alone. The user can go on with the marked area until the
    // program ends.
    EXPECT_EQ(emUso.Retangulo(), QRect(QPoint(20, 30), QPoint(40, 60)));
}

TEST_F(TfrmDarfCalibrarCaptchaTest, SemFotoAvisaETelaVazia)
{
    // Removed after SetUp made it, so the screen finds no snapshot to convert.
    QFile::remove(raiz.Em(QStringLiteral("2025/Dados/SICALC_DARF.JPG")));
    TAreaCaptcha emUso;
    TfrmDarfCalibrarCaptcha t(exercicio, emUso);
    t.show();
    QApplication::processEvents();
    // One message, not one for each failed step, and the screen still opens with an empty image.
    ASSERT_EQ(TDialogosRoteirizados::Padrao().Textos().size(), 1);
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Textos().first().contains(
        QStringLiteral("SICALC_DARF.BMP")));
    EXPECT_TRUE(t.Imagem().isNull());
}

}   // namespace
