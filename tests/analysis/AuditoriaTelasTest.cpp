// The audit window (tabs, rows, PDF) and the payments and donations list, driven offscreen.

#include "AuditoriaTeste.h"
#include "TDialogosRoteirizados.h"

#include <analysis/telas/TfrmMOResultadoAuditoria.h>
#include <analysis/telas/TfrmRelacao.h>
#include <common/ModeloAno.h>
#include <controls/Ganchos.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TParametros.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/pagamentos/TDoacao.h>
#include <declaration/pagamentos/TDoacoes.h>

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Runs the real windows with scripted dialogs and a recorded print service, so that no viewer
// opens and no message waits for a click.
class AuditoriaTelasTest : public TAuditoriaTeste
{
protected:
    // The base fixture is set up first, since the parameters and services filled in here belong on
    // top of it.
    void SetUp() override
    {
        TAuditoriaTeste::SetUp();
        // The scripted dialogs are one shared object, so what an earlier test recorded has to be
        // cleared.
        TDialogosRoteirizados::Padrao().Limpar();
        // The limits are set as text, the form in which the program keeps them: CPF from 8 years
        // for dependants and from 16 for beneficiaries, and medical expenses from 29% of income.
        FParametros.FParametrosCaixa.FIdadeMinimaCpfDependente = QStringLiteral("8");
        FParametros.FParametrosCaixa.FIdadeMinimaCpfAlimentado = QStringLiteral("16");
        FParametros.FParametrosCaixa.FPercentualdespesasMedicas = QStringLiteral("29");
        // Keeps the name of each print and ignores the flag. The function holds this fixture's
        // address, so it may be called only while the fixture lives.
        FServicos.Instalar(std::make_shared<TRegistroImpressao>(
            TRegistroImpressao{[this](const QString& local, bool) { FImpressoes << local; }}));
    }
    // Tabs without findings are hidden and not removed, so count() still includes them and each
    // one must be asked.
    static QStringList AbasVisiveis(const TfrmMOResultadoAuditoria& f)
    {
        QStringList t;
        for (int i = 0; i < f.pcInconsistencias->count(); ++i) {
            if (f.pcInconsistencias->isTabVisible(i))
                t << f.pcInconsistencias->tabText(i);
        }
        return t;
    }
    TParametros FParametros{FExercicio};
    QStringList FImpressoes;
};

// With nothing to report, one tab stays, renamed as the result. It shows the label in the place of
// the grid.
TEST_F(AuditoriaTelasTest, SemAchadosSoOResultado)
{
    TDeclaracao d;
    TfrmMOResultadoAuditoria f(FExercicio, d, Valor(), nullptr, &FParametros);
    // isVisible is true only once the window itself is shown, so show() has to come before these
    // checks.
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Auditoria"));
    EXPECT_EQ(AbasVisiveis(f), QStringList{QStringLiteral("Resultado da Auditoria")});
    EXPECT_TRUE(f.lblMsgDependentes->isVisible());
    EXPECT_EQ(f.lblMsgDependentes->text(), QStringLiteral("Não existem inconsistências"));
    EXPECT_FALSE(f.grdDependentes->isVisible());
    EXPECT_FALSE(f.btnEnviarEMailPDF->isVisible());
}

// Follows a dependant and an asset from the audit to their tabs, then to the PDF made by the
// button.
TEST_F(AuditoriaTelasTest, AchadosNasSuasAbasComAlturaPorLinhas)
{
    TDeclaracao d;
    Exercicio(d, QStringLiteral("2025"));
    d.Identificador().Fcpf = QStringLiteral("123.456.789-09");
    d.Identificador().Fnome = QStringLiteral("JOANA TESTE");
    // 2025 - 2010 = 15 is above the limit of 8, so the missing CPF is reported.
    Dependente(d, QStringLiteral("21"), QStringLiteral("Ana"), QString(),
               QStringLiteral("01/01/2010"));
    // Not registered, so only the municipal text applies, which takes three lines.
    Bem(d, QStringLiteral("01"), QStringLiteral("11"), QString(), QStringLiteral("N"));
    TfrmMOResultadoAuditoria f(FExercicio, d, Valor(), nullptr, &FParametros);
    f.show();
    EXPECT_EQ(AbasVisiveis(f),
              (QStringList{QStringLiteral("Dependentes"), QStringLiteral("Bens e Direitos")}));
    const int padrao = f.grdDependentes->verticalHeader()->defaultSectionSize();
    ASSERT_EQ(f.grdDependentes->rowCount(), 1);
    // The row height is the default height times the finding's line count: 2 for a dependant, 3
    // for this asset.
    EXPECT_EQ(f.grdDependentes->rowHeight(0), padrao * 2);
    EXPECT_EQ(f.grdDependentes->item(0, 0)->text(), QStringLiteral("21"));
    EXPECT_EQ(f.grdDependentes->item(0, 1)->text(), QStringLiteral("Ana"));
    ASSERT_EQ(f.grdBens->rowCount(), 1);
    EXPECT_EQ(f.grdBens->rowHeight(0), f.grdBens->verticalHeader()->defaultSectionSize() * 3);
    // The first column shows the asset's place in the declaration, not its type code 11.
    EXPECT_EQ(f.grdBens->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(f.grdBens->item(0, 1)->text(), QStringLiteral("Apartamento"));

    // Shown again (after the viewer or a message): the same rows.
    f.hide();
    f.show();
    EXPECT_EQ(f.grdDependentes->rowCount(), 1);
    EXPECT_EQ(f.grdBens->rowCount(), 1);

    // One click writes the file, records the print under "Auditoria" and opens the PDF, without
    // asking the user anything.
    QTest::mouseClick(f.btnImprimirPDF, Qt::LeftButton);
    EXPECT_EQ(FImpressoes, QStringList{QStringLiteral("Auditoria")});
    const QStringList abertos = TDialogosRoteirizados::Padrao().Abertos();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(QFileInfo(abertos[0]).fileName(), QStringLiteral("AUDT123456789092024.pdf"));
    EXPECT_TRUE(QFileInfo::exists(abertos[0]));
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
}

TEST_F(AuditoriaTelasTest, DespesasMedicasNoMemoEmDuasLinhas)
{
    TDeclaracao d;
    // 29% of the income of 10,000 is 2,900, so 3,000 is reported.
    Pagamento(d, QStringLiteral("10"), QStringLiteral("3.000,00"));
    Dependente(d, QStringLiteral("21"), QStringLiteral("Ana"), QString(), QString());
    Dependente(d, QStringLiteral("22"), QStringLiteral("Bia"), QString(), QString());
    TfrmMOResultadoAuditoria f(FExercicio, d, Valor::DeInteiro(10000), nullptr, &FParametros);
    f.show();
    EXPECT_EQ(AbasVisiveis(f),
              (QStringList{QStringLiteral("Dependentes"), QStringLiteral("Despesas Médicas")}));
    EXPECT_EQ(f.grdDependentes->rowCount(), 2);
    // The '#' in the medical message becomes a line break in the memo, which gives exactly two
    // lines.
    const QStringList linhas = f.mmMsgDespMedicas->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("O valor das despesas médicas")));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("Essa declaração poderá ser retida")));
}

TEST_F(AuditoriaTelasTest, FalhaAoGravarOPdfMostraAMensagem)
{
    TDeclaracao d;
    Exercicio(d, QStringLiteral("2025"));
    d.Identificador().Fcpf = QStringLiteral("123.456.789-09");
    const QString pasta = DiretorioGravacaoPDFs(QStringLiteral("12345678909")).Valor();
    // A folder under the PDF's own name, with another inside it, makes the write fail.
    ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("/AUDT123456789092024.pdf/x")));
    TfrmMOResultadoAuditoria f(FExercicio, d, Valor(), nullptr, &FParametros);
    f.show();
    QTest::mouseClick(f.btnImprimirPDF, Qt::LeftButton);
    // After a failed write no viewer may be opened; the user sees one message with the cause.
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Abertos().isEmpty());
    const QStringList textos = TDialogosRoteirizados::Padrao().Textos();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Não foi possível gravar o arquivo PDF: ")));
}

// Shows which name each payment is listed under. Code 30, entered without a payee name, shows the
// beneficiary. Codes 10 and 31 have a name and show it, and the beneficiary is ignored.
TEST_F(AuditoriaTelasTest, RelacaoDePagamentos)
{
    TDeclaracao d;
    Pagamento(d, QStringLiteral("30"), QStringLiteral("1.200,00"), QString(),
              QStringLiteral("Carla Alimentanda"));
    Pagamento(d, QStringLiteral("10"), QStringLiteral("300,00"), QStringLiteral("Clínica X"),
              QStringLiteral("ignorado"));
    Pagamento(d, QStringLiteral("31"), QStringLiteral("50,00"), QStringLiteral("Nome Dado"),
              QStringLiteral("ignorado"));
    TfrmRelacao f;
    // Type and declaration are set before show(), after which the grid is expected to be filled.
    f.Tipo = 0;
    f.Declaracao = &d;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relação de Pagamentos"));
    // Three payments and one blank row at the end. The blank row has no cell items, so item(3, 0)
    // is null and must not be read without a check.
    ASSERT_EQ(f.grdRelacao->rowCount(), 4);
    EXPECT_EQ(f.grdRelacao->horizontalHeaderItem(2)->text(), QStringLiteral("Valor Pago"));
    EXPECT_EQ(f.grdRelacao->item(0, 1)->text(), QStringLiteral("Carla Alimentanda"));
    EXPECT_EQ(f.grdRelacao->item(0, 2)->text(), QStringLiteral("1.200,00"));
    EXPECT_EQ(f.grdRelacao->item(1, 1)->text(), QStringLiteral("Clínica X"));
    EXPECT_EQ(f.grdRelacao->item(2, 1)->text(), QStringLiteral("Nome Dado"));
    EXPECT_EQ(f.grdRelacao->item(3, 0), nullptr);
    // The list is for reading only.
    EXPECT_FALSE(f.grdRelacao->item(0, 0)->flags() & Qt::ItemIsEditable);
}

TEST_F(AuditoriaTelasTest, RelacoesVazias)
{
    TDeclaracao d;
    TfrmRelacao pag;
    pag.Declaracao = &d;
    pag.show();
    // The payments list keeps its blank last row even when there is nothing to list, while the
    // donations list below has none.
    EXPECT_EQ(pag.grdRelacao->rowCount(), 1);
    EXPECT_EQ(pag.grdRelacao->columnCount(), 3);

    TfrmRelacao doa;
    doa.Tipo = 1;
    doa.Declaracao = &d;
    doa.show();
    EXPECT_EQ(doa.windowTitle(), QStringLiteral("Relação de Doações"));
    EXPECT_EQ(doa.grdRelacao->rowCount(), 0);

    TDoacao& x = d.Doacoes().Add();
    x.FCodigo = QStringLiteral("80");
    x.FNomeBeneficiario = QStringLiteral("Instituto Y");
    x.FValorPago = QStringLiteral("100,00");
    // A new window is made for the changed declaration; one donation gives exactly one row.
    TfrmRelacao doa2;
    doa2.Tipo = 1;
    doa2.Declaracao = &d;
    doa2.show();
    ASSERT_EQ(doa2.grdRelacao->rowCount(), 1);
    EXPECT_EQ(doa2.grdRelacao->item(0, 1)->text(), QStringLiteral("Instituto Y"));
}

}   // namespace
