// The Stellum export dialog driven offscreen: the worked example's file byte for byte, a
// taxpayer without price table named at the end, a refused account keeping the dialog and its
// values, and the folder named as it is.

#include "BaseStellum.h"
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

using namespace stellum;

class TfrmStellumTest : public BaseStellum
{};

TEST_F(TfrmStellumTest, ExportaOExemploENomeiaQuemFicouDeFora)
{
    TfrmStellum d(ex, {ANA, BETO, CAIO});
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Exportação de Honorários para o Stellum"));
    EXPECT_EQ(d.txtVencimento->text(), QStringLiteral("17/12/2025"));
    EXPECT_TRUE(d.lblDescricao->text().contains(
        QDir::toNativeSeparators(raiz.Em(QStringLiteral("2025/EXP")))))
        << d.lblDescricao->text().toStdString();
    CapturarTela(d, QStringLiteral("ExportacaoStellum"));

    // An empty account or category is asked for before anything is written.
    struct Vazio
    {
        const char* conta;
        const char* categoria;
        const char* aviso;
    };
    const Vazio vazios[] = {
        {"", "101", "Informe a Conta Corrente."},
        {"12345", "  ", "Informe a Categoria de transação para provisão do contas a receber."}};
    for (const Vazio& v : vazios) {
        SCOPED_TRACE(v.aviso);
        d.txtContaCorrente->setText(QString::fromUtf8(v.conta));
        d.txtTransacao->setText(QString::fromUtf8(v.categoria));
        TDialogosRoteirizados::Padrao().Limpar();
        QTest::mouseClick(d.btnExportar, Qt::LeftButton);
        EXPECT_EQ(TDialogosRoteirizados::Padrao().Textos(),
                  QStringList{QString::fromUtf8(v.aviso)});
        EXPECT_EQ(d.result(), 0);
        EXPECT_FALSE(QFile::exists(Esperado()));
    }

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
