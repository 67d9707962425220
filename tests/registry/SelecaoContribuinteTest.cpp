// The taxpayer selection dialog: the taxpayers with a declaration, the choice of one taxpayer
// (workspace) and of a pair of one group (unification).

#include "BaseRegistro.h"

#include <common/Documentos.h>

#include <registry/TModeloGradeContribuintes.h>
#include <registry/telas/TfrmSelecaoContribuinte.h>

#include <controls/telas/TMOFlatButton.h>

#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

namespace {

class SelecaoContribuinteTest : public BaseRegistro
{
protected:
    // Taxpayers registered with a declaration of the exercise in the fake tax program.
    void ComDeclaracao(const QList<std::pair<QString, QString>>& contribuintes)
    {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes>";
        int recibo = 1000000000;
        for (const auto& [cpf, nome] : contribuintes) {
            Semear(cpf, nome);
            const QString r = QString::number(++recibo);
            raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/Dados/") + cpf + u'/' + cpf + u'-'
                                  + r + QStringLiteral(".xml"),
                              "<DECLARACAO/>");
            xml += "<item cpf=\"" + FormatarCpf(cpf).toUtf8() + "\" numReciboTransmitido=\""
                   + r.toUtf8() + "\" declaracaoRetificadora=\"0\"/>";
        }
        xml += "</declaracoes>";
        raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/Dados/iddeclaracoes.xml"), xml);
    }

    static int Linha(TfrmSelecaoContribuinte& d, const QString& cpf)
    {
        for (int i = 0; i < d.Ordenacao()->rowCount(); ++i)
            if (d.Ordenacao()->index(i, 0).data().toString() == cpf)
                return i;
        return -1;
    }

    static void Clicar(TfrmSelecaoContribuinte& d, int linha, bool duplo = false)
    {
        const QRect r = d.grdContribuintes->visualRect(d.Ordenacao()->index(linha, 1));
        if (duplo) {
            // A real double click: the first click selects, the second arrives as a double one.
            QTest::mouseClick(d.grdContribuintes->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mousePress(d.grdContribuintes->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(d.grdContribuintes->viewport(), Qt::LeftButton, {}, r.center());
        } else {
            QTest::mouseClick(d.grdContribuintes->viewport(), Qt::LeftButton, {}, r.center());
        }
    }

    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();
};

TEST_F(SelecaoContribuinteTest, EspacoDeTrabalhoEscolheUmContribuinteComDeclaracao)
{
    ComDeclaracao({{QStringLiteral("52998224725"), QStringLiteral("Ana Souza")},
                   {QStringLiteral("11144477735"), QStringLiteral("Bruno Lima")}});
    Semear(QStringLiteral("12345678909"), QStringLiteral("Sem Declaração"));
    TfrmSelecaoContribuinte d(0);
    d.show();
    EXPECT_EQ(d.lblContribuintes->text(), QStringLiteral("  Contribuintes ( 2 )"));
    EXPECT_EQ(Linha(d, QStringLiteral("12345678909")), -1);
    EXPECT_FALSE(d.btnSelecionar->isEnabled());
    Clicar(d, Linha(d, QStringLiteral("11144477735")));
    EXPECT_TRUE(d.btnSelecionar->isEnabled());
    QTest::mouseClick(d.btnSelecionar, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.CpfA(), QStringLiteral("11144477735"));
    EXPECT_EQ(d.NomeA(), QStringLiteral("Bruno Lima"));
    EXPECT_EQ(d.ID(), QStringLiteral("0"));

    TfrmSelecaoContribuinte duplo(0);
    duplo.show();
    Clicar(duplo, Linha(duplo, QStringLiteral("52998224725")), true);
    EXPECT_EQ(duplo.result(), QDialog::Accepted);
    EXPECT_EQ(duplo.CpfA(), QStringLiteral("52998224725"));
}

TEST_F(SelecaoContribuinteTest, UnificacaoExigeDoisContribuintesDoMesmoGrupo)
{
    ComDeclaracao({{QStringLiteral("52998224725"), QStringLiteral("Ana")},
                   {QStringLiteral("11144477735"), QStringLiteral("Bruno")},
                   {QStringLiteral("12345678909"), QStringLiteral("Carla")}});
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (5, 'Sócios')"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET GrupoId = 5 WHERE Cpf = '52998224725'"));

    TfrmSelecaoContribuinte d(1);
    d.show();
    auto marcar = [&d](const QString& cpf, bool marcado) {
        d.Ordenacao()->setData(d.Ordenacao()->index(Linha(d, cpf), 0),
                               marcado ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    };
    marcar(QStringLiteral("52998224725"), true);
    EXPECT_FALSE(d.btnSelecionar->isEnabled());
    marcar(QStringLiteral("11144477735"), true);
    EXPECT_TRUE(d.btnSelecionar->isEnabled());
    QTest::mouseClick(d.btnSelecionar, Qt::LeftButton);
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Os contribuintes não fazem parte do mesmo grupo.")});
    EXPECT_TRUE(d.CpfA().isEmpty());
    EXPECT_TRUE(d.CpfB().isEmpty());
    EXPECT_NE(d.result(), QDialog::Accepted);

    // Two taxpayers without group are of the same group.
    marcar(QStringLiteral("52998224725"), false);
    marcar(QStringLiteral("12345678909"), true);
    QTest::mouseClick(d.btnSelecionar, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(QStringList({d.CpfA(), d.CpfB()}),
              QStringList({QStringLiteral("11144477735"), QStringLiteral("12345678909")}));
}

}   // namespace
