// The colour-scheme editor: opening and creating schemes by name, picking colours into the grid,
// the scheme and its file, and the names and files it refuses.

#include "../registry/BaseRegistro.h"

#include "CapturaTela.h"
#include <data/TExercicio.h>

#include <panel/RegrasParametros.h>
#include <panel/telas/TfrmPersonalizacao.h>

#include <controls/TEsquemaCores.h>
#include <controls/TextoCor.h>
#include <controls/telas/TMOFlatButton.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

// The fixture drives the colour-scheme form through real mouse clicks and answers its dialogs from
// a script. Each test opens the form, opens a scheme by name, then compares what it left in four
// places: the dialog messages, the grid cells, the object behind Esquema() and the XML file on
// disk. A scripted answer has to be queued before the click that raises the dialog, because the
// dialog is resolved inside that click.
class PersonalizacaoTest : public BaseRegistro
{
protected:
    // A fatal failure here makes GoogleTest skip the test body. The process-wide year is set to
    // 2019 while ex is 2025, so code reading the wrong one would look for schemes in another year.
    void SetUp() override
    {
        BaseRegistro::SetUp();
        // The schemes are the given exercise's (ex), not the process-wide year's.
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
    }
    // One shared instance serves the whole process and its messages pile up, so the tests clear it
    // before a step whose exact list of messages they compare.
    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }

    // The form is shown because the helpers click at widget coordinates, which need a laid-out
    // window. ex is a fixture member and so outlives the returned form, which is a local of the
    // test.
    std::unique_ptr<TfrmPersonalizacao> Abrir()
    {
        auto form = std::make_unique<TfrmPersonalizacao>(ex);
        form->show();
        return form;
    }
    // Types the name into the combo's edit field, so it works for names that are not in the list,
    // and then presses the open button.
    static void AbrirEsquema(TfrmPersonalizacao& form, const QString& nome)
    {
        form.cmbEsquemas->setEditText(nome);
        QTest::mouseClick(form.btnAbrir, Qt::LeftButton);
    }
    // Scrolls first because visualItemRect() is relative to the viewport: a row below the fold
    // would give a point outside it. The click goes to the viewport, where Qt item views receive
    // their mouse events. The cell must hold an item.
    static void ClicarCelula(TfrmPersonalizacao& form, int linha, int coluna)
    {
        QTableWidget* g = form.grdCores;
        g->scrollToItem(g->item(linha, coluna));
        const QRect r = g->visualItemRect(g->item(linha, coluna));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    static QStringList Itens(const QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
    // A file that cannot be opened reads as empty, so a contains() check on it is simply false.
    static QByteArray Ler(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The exercise the screens are given.
    TExercicio ex = TExercicio(2025, &tdm).ComLocalizadorIrpf(&PastaProgramaIrpf);
};

TEST_F(PersonalizacaoTest, NovoEsquemaCriadoAntesDeSalvarEListadoDepois)
{
    auto form = Abrir();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Personalização"));
    // Until a scheme is open there is nothing to edit, so the grid and the save button stay
    // disabled, although the labels in column 0 are already filled in.
    EXPECT_FALSE(form->grdCores->isEnabled());
    EXPECT_FALSE(form->btnSalvar->isEnabled());
    EXPECT_EQ(form->grdCores->item(0, 0)->text(), QStringLiteral("Cabeçalho"));
    // The indentation shows the nesting: none for the heading in row 0, five spaces in row 44 and
    // ten in row 25.
    EXPECT_EQ(form->grdCores->item(25, 0)->text(), QStringLiteral("          Cor da fonte:"));
    EXPECT_EQ(form->grdCores->item(44, 0)->text(), QStringLiteral("     Cor do fundo:"));

    // An empty name, then a new one declined: nothing is made.
    AbrirEsquema(*form, QStringLiteral("  "));
    EXPECT_EQ(dialogos().Textos(), QStringList{QStringLiteral(
                                       "É necessário informar o nome para o esquema de cores.")});
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Nao);
    AbrirEsquema(*form, QStringLiteral("Azul"));
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("O esquema de cores não existe, deseja criá-lo ?")});
    // The question offers No as its default, so confirming it without reading creates nothing.
    EXPECT_EQ(dialogos().Pedidos().first().padrao, RespostaDialogo::Nao);
    const QString arquivo = ArquivoEsquema(ex, QStringLiteral("Azul"));
    EXPECT_FALSE(QFileInfo::exists(arquivo));

    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Sim);
    AbrirEsquema(*form, QStringLiteral("Azul"));
    // The file is checked before the save button is touched: agreeing to create the scheme already
    // writes it.
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    ASSERT_NE(form->Esquema(), nullptr);
    EXPECT_TRUE(form->grdCores->isEnabled());
    EXPECT_TRUE(form->btnSalvar->isEnabled());
    // A second scheme opened from a path of its own supplies the expected colours, so the test
    // does not repeat the default values as literals.
    auto padrao = TEsquemaCores::Abrir(QStringLiteral("Padrao"), raiz.Em(QStringLiteral("p.xml")));
    ASSERT_TRUE(padrao.Ok());
    // The cell keeps the scheme's text and shows the colour's name.
    EXPECT_EQ(form->grdCores->item(1, 1)->data(Qt::UserRole).toString(),
              padrao.Valor().CabecCorFonte());
    EXPECT_EQ(form->grdCores->item(1, 1)->text(), NomeCorLegivel(padrao.Valor().CabecCorFonte()));
    EXPECT_EQ(form->grdCores->item(44, 1)->data(Qt::UserRole).toString(),
              padrao.Valor().HighLightBotaoFundo());
    // Heading rows are checked too, so column 1 needs an item in each row. Neither raw form of a
    // colour, a "cl" name or a "$" number, may reach the user.
    for (int linha = 0; linha < TfrmPersonalizacao::QTDE_LINHAS; ++linha) {
        SCOPED_TRACE(linha);
        const QString visto = form->grdCores->item(linha, 1)->text();
        EXPECT_FALSE(visto.startsWith(QStringLiteral("cl")) || visto.startsWith(u'$'));
    }
    // The file exists by now, but the combo is filled again only on saving, as the last check of
    // this test shows.
    EXPECT_FALSE(Itens(form->cmbEsquemas).contains(QStringLiteral("Azul")));

    // "Azul.xml" is the same file.
    dialogos().Limpar();
    // The extension must not be added twice: no question is asked, the path is unchanged and the
    // folder still holds one file.
    AbrirEsquema(*form, QStringLiteral("Azul.xml"));
    EXPECT_TRUE(dialogos().Textos().isEmpty());
    EXPECT_EQ(form->Esquema()->Arquivo(), arquivo);
    EXPECT_EQ(QDir(PastaEsquemas(ex)).entryList(QDir::Files),
              QStringList{QStringLiteral("Azul.xml")});

    dialogos().Responder(RespostaDialogo::Sim);
    QTest::mouseClick(form->btnSalvar, Qt::LeftButton);
    EXPECT_EQ(dialogos().Textos().last(),
              QStringLiteral("Deseja salvar as modificações no esquema de cores ?"));
    EXPECT_EQ(Itens(form->cmbEsquemas), QStringList{QStringLiteral("Azul")});
}

TEST_F(PersonalizacaoTest, CorEscolhidaVaiParaGradeEsquemaEArquivo)
{
    auto form = Abrir();
    // Answers the question about creating the scheme, which does not exist yet.
    dialogos().Responder(RespostaDialogo::Sim);
    AbrirEsquema(*form, QStringLiteral("Verde"));
    ASSERT_NE(form->Esquema(), nullptr);
    dialogos().Limpar();

    // Heading rows and the other columns open nothing.
    for (const auto& [linha, coluna] :
         {std::pair{0, 1}, std::pair{24, 1}, std::pair{1, 0}, std::pair{1, 2}, std::pair{3, 0}}) {
        // The trace number packs both coordinates: row 24, column 1 shows as 241 and row 1, column
        // 2 as 12.
        SCOPED_TRACE(linha * 10 + coluna);
        ClicarCelula(*form, linha, coluna);
    }
    // Requests accumulate, so one check after the loop covers the five clicks.
    EXPECT_TRUE(dialogos().PedidosCor().isEmpty());

    struct Caso
    {
        // Each case gives the row to click, the colour the dialog returns, the text the scheme
        // must store, the scheme property behind that row and the label the user sees.
        int linha;
        const char* escolhida;
        const char* texto;
        const char* propriedade;
        const char* visto;
    };
    // The stored number has the bytes in blue, green, red order: #123456 has red 12, green 34 and
    // blue 56, giving $00563412. Pure red has a name, so it is stored as clRed and shown as
    // "Vermelho", while the unnamed colour is shown in its # form.
    const Caso casos[] = {{4, "#123456", "$00563412", "PesquisaCorFonte", "#123456"},
                          {43, "#ff0000", "clRed", "HighLightBotaoFonte", "Vermelho"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        dialogos().ResponderCor(QString::fromLatin1(c.escolhida));
        ClicarCelula(*form, c.linha, 1);
        // One pick updates three things: the stored text and the label in column 1, the colour
        // sample in column 2, and the property in the open scheme.
        EXPECT_EQ(form->grdCores->item(c.linha, 1)->data(Qt::UserRole).toString(),
                  QString::fromLatin1(c.texto));
        EXPECT_EQ(form->grdCores->item(c.linha, 1)->text(), QString::fromUtf8(c.visto));
        EXPECT_EQ(form->grdCores->item(c.linha, 2)->background().color(),
                  QColor::fromString(QString::fromLatin1(c.escolhida)));
        QString noEsquema;
        EXPECT_TRUE(form->Esquema()->Cor(QString::fromLatin1(c.propriedade), noEsquema));
        EXPECT_EQ(noEsquema, QString::fromLatin1(c.texto));
    }
    ASSERT_EQ(dialogos().PedidosCor().size(), 2);
    // A cancelled choice changes nothing.
    ClicarCelula(*form, 4, 1);
    // No colour was queued for this click, so the dialog counts as cancelled and the earlier pick
    // stays.
    EXPECT_EQ(form->grdCores->item(4, 1)->data(Qt::UserRole).toString(),
              QStringLiteral("$00563412"));

    const QString arquivo = form->Esquema()->Arquivo();
    // Picks live in the open scheme until it is saved; the file gets them after the confirmed save
    // below.
    EXPECT_FALSE(Ler(arquivo).contains("$00563412"));
    dialogos().Responder(RespostaDialogo::Sim);
    QTest::mouseClick(form->btnSalvar, Qt::LeftButton);
    EXPECT_TRUE(Ler(arquivo).contains("$00563412"));
    EXPECT_TRUE(Ler(arquivo).contains("clRed"));
    CapturarTela(*form, QStringLiteral("TfrmPersonalizacao"));
}

TEST_F(PersonalizacaoTest, NomeInvalidoEArquivoIlegivelSaoRecusados)
{
    auto form = Abrir();
    // "../x" would climb out of the schemes folder, "a/b" would need a subfolder, and a colon is
    // not allowed in Windows file names.
    for (const char* nome : {"../x", "a/b", "x:y"}) {
        SCOPED_TRACE(nome);
        dialogos().Limpar();
        // A Yes is ready in case the form asks to create the scheme. The exact message list below
        // shows that the name is refused before that question.
        dialogos().Responder(RespostaDialogo::Sim);
        AbrirEsquema(*form, QString::fromUtf8(nome));
        EXPECT_EQ(dialogos().Textos(), QStringList{QStringLiteral("Nome de esquema inválido.")});
        EXPECT_EQ(form->Esquema(), nullptr);
    }
    // These are the places where "../x" and "a/b" would have left something if the names had been
    // used as paths.
    EXPECT_FALSE(QFileInfo::exists(QDir(ex.Pasta()).filePath(QStringLiteral("x.xml"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(PastaEsquemas(ex)).filePath(QStringLiteral("a"))));

    // No scheme was created in this test, so the folder may not exist yet, and QFile does not
    // create folders.
    QDir().mkpath(PastaEsquemas(ex));
    QFile ruim(ArquivoEsquema(ex, QStringLiteral("Quebrado")));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("<isto nao e xml");
    // Closing flushes the text to disk before the form reads it.
    ruim.close();
    dialogos().Limpar();
    AbrirEsquema(*form, QStringLiteral("Quebrado"));
    // The file exists, so there is no question about creating it, just the read error, and the
    // form stays as it was without a scheme.
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("Não foi possível ler os dados do esquema de cores.")});
    EXPECT_EQ(form->Esquema(), nullptr);
    EXPECT_FALSE(form->grdCores->isEnabled());
}

}   // namespace
