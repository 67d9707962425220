// The Stellum export dialog driven offscreen: the worked example's file byte for byte, a
// taxpayer without price table named at the end, a refused account keeping the dialog and its
// values, and the folder named as it is.

#include "BaseFaturamento.h"
#include "CapturaTela.h"

#include <billing/exportacao/TExportacaoStellum.h>
#include <billing/telas/TfrmStellum.h>
#include <common/IProgresso.h>
#include <controls/telas/TEditN.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TParametros.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

const QString ANA = QStringLiteral("52998224725");
const QString BETO = QStringLiteral("11144477735");
const QString CAIO = QStringLiteral("12345678909");

QByteArray Bytes(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

class TfrmStellumTest : public BaseFaturamento
{
protected:
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        servicos.FixarRelogio(QDateTime(QDate(2025, 12, 17), QTime(10, 30, 15)));
        ProgramaComExemplo(ANA);
        CriarTabelaA(4,
                     QStringLiteral("ValorFontePagadoraTitular, ValorFontePagadoraDependente, "
                                    "ValorDoacaoPagamento, ValorDeclaracaoBens, ValorMinimo, "
                                    "ValorHora"),
                     QStringLiteral("10, 8, 5, 3, 150, 50"));
        Contribuinte(ANA, QStringLiteral("Ana"), 4);
        Contribuinte(BETO, QStringLiteral("Beto"), 4);
        Contribuinte(CAIO, QStringLiteral("Caio"));
        Parametros(QStringLiteral("Não"), QStringLiteral("1,5"));
    }
    void TearDown() override
    {
        LimparPathsSalvos();
        BaseFaturamento::TearDown();
    }
    void Parametros(const QString& controlar, const QString& irf)
    {
        TParametros p;
        ASSERT_TRUE(p.Carregar(QString()).Ok());
        p.FEscritorio.FControlarMinimo = controlar;
        p.FEscritorio.FIrf = irf;
        ASSERT_TRUE(p.Salvar().Ok());
    }
    Resultado<TResultadoExportacao> Exportar(const QStringList& cpfs,
                                             const QString& conta = QStringLiteral("12345"))
    {
        TExportacaoStellum e;
        return e.Exportar(cpfs, conta, QStringLiteral("101"), QDate(2026, 1, 10), progresso);
    }
    QString Esperado() const { return raiz.Em(QStringLiteral("2025/EXP/EXP171220251030.TXT")); }
    QString Loja() const { return raiz.Em(QStringLiteral("2025/Dados/Faturamento.xml")); }

    TProgressoSilencioso progresso;
};

TEST_F(TfrmStellumTest, ExportaOExemploENomeiaQuemFicouDeFora)
{
    TfrmStellum d({ANA, BETO, CAIO});
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Exportação de Honorários para o Stellum"));
    EXPECT_EQ(d.txtVencimento->text(), QStringLiteral("17/12/2025"));
    EXPECT_TRUE(d.lblDescricao->text().contains(
        QDir::toNativeSeparators(raiz.Em(QStringLiteral("2025/EXP")))))
        << d.lblDescricao->text().toStdString();
    CapturarTela(d, QStringLiteral("ExportacaoStellum"));

    // A refused account: the cause, the dialog and its values kept, no file.
    d.txtContaCorrente->setText(QStringLiteral("12\u2713"));
    d.txtTransacao->setText(QStringLiteral("101"));
    d.txtVencimento->setText(QStringLiteral("10/01/2026"));
    TDialogosRoteirizados::Padrao().Limpar();
    QTest::mouseClick(d.btnExportar, Qt::LeftButton);
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Textos(),
              QStringList{TExportacaoStellum::MSG_CONTA});
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.txtTransacao->text(), QStringLiteral("101"));
    EXPECT_TRUE(d.btnExportar->isEnabled());
    EXPECT_FALSE(QFile::exists(Esperado()));

    d.txtContaCorrente->setText(QStringLiteral("12345"));
    TDialogosRoteirizados::Padrao().Limpar();
    QTest::mouseClick(d.btnExportar, Qt::LeftButton);
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Textos(),
              QStringList{QStringLiteral("Fim do Processamento.\nNão exportado(s), sem tabela de "
                                         "preços: ")
                          + CAIO});
    EXPECT_EQ(d.result(), TMOFlatButton::mrOk);
    EXPECT_EQ(d.Arquivo(), Esperado());
    EXPECT_EQ(QCryptographicHash::hash(Bytes(Esperado()), QCryptographicHash::Sha256).toHex(),
              QByteArray("d7d3049ea49658fb1f445ce53334adce97c4554ec6229a86e22dfa87f84b738b"));
}

}   // namespace
