// The attach dialog over the real price tables: the default table chosen on opening, a text
// that names no table refused, the CPFs that could not take the table told, Cancel writing
// nothing.

#include "BaseFaturamento.h"

#include <billing/InstalarFaturamento.h>
#include <controls/telas/TMOFlatButton.h>
#include <registry/telas/TFrmMOAtrelarTabPreco.h>

#include <QComboBox>
#include <QTest>

namespace {

// Drives the dialog by editing its combo box and clicking its buttons, then reads the taxpayer's
// row back from the administration database. SetUp leaves Ana on table 5 while table 1 is the one
// the dialog opens on, so any write shows as a change from 5 to 1. The last test needs no dialog
// and calls the static text parser directly.
class AtribuirTabelaTelaTest : public BaseFaturamento
{
protected:
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        // The lambda reads ex at each call, so the installed services get the exercise that the
        // base SetUp has just assigned.
        InstalarFaturamento(servicos, [this] { return ex; });
        Executar(QStringLiteral("INSERT INTO PrecoGrupoContrib (PrecoGrupoContribId, Titulo, "
                                "Tipo, TipoId) VALUES (1, 'Tabela Inicial', '1', 0), "
                                "(5, 'Especial', '0', 0)"));
        Contribuinte(QStringLiteral("52998224725"), QStringLiteral("Ana"), 5);
    }
    QString TabelaDaAna()
    {
        return Ler(QStringLiteral("SELECT IdTABELAPRECO FROM Contribuinte WHERE Cpf = "
                                  "'52998224725'"))
            .toString();
    }
};

TEST_F(AtribuirTabelaTelaTest, AbreNaPadraoERecusaTextoSemTabela)
{
    // Two CPFs joined by a semicolon; only the first was registered in SetUp.
    TFrmMOAtrelarTabPreco d(ex, nullptr, QStringLiteral("52998224725;11144477735"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Atribuir Tabela de Preços"));
    EXPECT_EQ(d.cbbTabelaPreco->count(), 2);
    EXPECT_EQ(d.cbbTabelaPreco->currentText(), QStringLiteral("1 - Tabela Inicial"));

    // No digits, an id missing from the list, and an empty text.
    for (const char* texto : {"abc", "9 - Nenhuma", ""}) {
        SCOPED_TRACE(texto);
        // Empties the recorded messages, so the list compared below holds this round's message
        // alone.
        TDialogosRoteirizados::Padrao().Limpar();
        d.cbbTabelaPreco->setEditText(QString::fromUtf8(texto));
        QTest::mouseClick(d.btnSalvar, Qt::LeftButton);
        EXPECT_EQ(TDialogosRoteirizados::Padrao().Textos(),
                  QStringList{QStringLiteral("Selecione uma tabela de preços.")});
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(TabelaDaAna(), QStringLiteral("5"));
    }

    // Cancel writes nothing.
    d.cbbTabelaPreco->setCurrentIndex(0);
    // A valid table is selected again first, so the unchanged 5 is due to Cancel and not to a bad
    // text.
    QTest::mouseClick(d.btnCancelar, Qt::LeftButton);
    EXPECT_EQ(d.result(), TMOFlatButton::mrCancel);
    EXPECT_EQ(TabelaDaAna(), QStringLiteral("5"));

    // The second CPF has no taxpayer: the first takes the table, the second is told.
    TFrmMOAtrelarTabPreco e(ex, nullptr, QStringLiteral("52998224725;11144477735"));
    QTest::mouseClick(e.btnSalvar, Qt::LeftButton);
    // One CPF that takes the table is enough for mrOk; the other is only reported.
    EXPECT_EQ(e.result(), TMOFlatButton::mrOk);
    EXPECT_EQ(e.Atribuidos(), 1);
    EXPECT_EQ(e.CpfsNaoAtribuidos(), QStringList{QStringLiteral("11144477735")});
    EXPECT_EQ(TabelaDaAna(), QStringLiteral("1"));
}

TEST_F(AtribuirTabelaTelaTest, EntradaDaTabela)
{
    struct Caso
    {
        const char* texto;
        qint64 id;
    };
    // The id is built from the digits before the first hyphen: " 1a2 - x-3" skips the blank and
    // the letter, gives 12 and ignores the 3. Without digits the answer is 0.
    const Caso casos[] = {{"7 - Tabela 7", 7}, {"abc", 0}, {" 1a2 - x-3", 12}, {"", 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(TFrmMOAtrelarTabPreco::TabelaDaEntrada(QString::fromUtf8(c.texto)), c.id)
            << c.texto;
}

}   // namespace
