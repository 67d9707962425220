// The letter model editor, driven offscreen through the program's dialog service.

#include "CapturaTela.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"
#include "TServicosTeste.h"

#include <platform/ServicoDialogos.h>
#include <preparation/TLeitorRtf.h>
#include <preparation/telas/TReguaEditor.h>
#include <preparation/telas/TfrmEditor.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Opens the letter editor on RTF models in a temporary folder, edits them with real key and mouse
// events, and reads the saved file back. Each test first stores a handler with ResponderJanela and
// then calls ExibirJanela, which runs the handler in place of the user. Inside it an answer is
// queued before close(), because closing asks at once whether to save. After the window ends, Ler
// fetches the file, giving empty bytes if it cannot be opened, and TLeitorRtf turns it into lines
// and a document to compare.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TfrmEditorTest : public ::testing::Test
{
protected:
    // The scripted dialogs are shared by the whole process, so answers and requests from an
    // earlier test are dropped first.
    void SetUp() override { dialogos().Limpar(); }
    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }
    // Finds an action by its object name among the toolbar's descendants. The name has to match
    // exactly, since findChild gives null otherwise and the callers use the result directly.
    static QAction* Acao(TfrmEditor& e, const char* nome)
    {
        return e.WPToolBar1->findChild<QAction*>(QString::fromLatin1(nome));
    }
    // The texts of the recorded requests in the order they were made, which lets a test check the
    // question and the message that follows it as one list.
    QStringList Mensagens() const
    {
        QStringList r;
        for (const PedidoDialogo& p : dialogos().Pedidos())
            r << p.texto;
        return r;
    }

    TRaizTemporaria raiz;
    TServicosTeste servicos;
};

TEST_F(TfrmEditorTest, EditaESalvaOModeloDaCarta)
{
    // The model has to exist before the editor is used, so that its text is there to be loaded.
    const QString modelo = raiz.CriarArquivo(QStringLiteral("Modelos/Apresentacao.rtf"),
                                             "{\\rtf1\\ansi\\b Prezado $NOME\\b0\\par}");
    // Number 1 edits Apresentacao.rtf, while 0, used further down, edits Autorizacao.rtf.
    TfrmEditor editor(1);
    dialogos().ResponderJanela([&](QDialog* j) {
        j->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(j));
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Editor de Carta"));
        EXPECT_EQ(editor.edTexto->toPlainText(), QStringLiteral("Prezado $NOME"));
        // Loading the text must not count as a change. lSalvo turns true once something is edited
        // and is still true after a successful save.
        EXPECT_FALSE(editor.lSalvo);
        QTextCursor c = editor.edTexto->textCursor();
        c.movePosition(QTextCursor::End);
        // textCursor() returns a copy, so the moved cursor has to be set back before it affects
        // the editor.
        editor.edTexto->setTextCursor(c);
        Acao(editor, "SpeedButton1")->trigger();   // a page break at the caret
        Acao(editor, "acaoNegrito")->trigger();
        QTest::keyClicks(editor.edTexto, QStringLiteral("Segunda pagina"));
        EXPECT_TRUE(editor.lSalvo);
        // At 1366 x 768 (the window opens maximised) the whole toolbar shows.
        j->resize(1366, 768);
        // Lets the resize reach the toolbar's layout before the visibility of its buttons is read.
        QCoreApplication::processEvents();
        QWidget* botao = editor.WPToolBar1->widgetForAction(Acao(editor, "SpeedButton1"));
        // A toolbar hides the buttons that do not fit, so a visible one shows that the width is
        // enough for it.
        EXPECT_TRUE(botao && botao->isVisible());
        CapturarTela(*j, QStringLiteral("EditorCarta"));
        dialogos().Responder(RespostaDialogo::Sim);
        j->close();
        return j->result();
    });
    Dialogos().ExibirJanela(&editor);
    EXPECT_TRUE(editor.lSalvo);
    EXPECT_EQ(Mensagens(), QStringList({QStringLiteral("Deseja salvar as alterações?"),
                                        QStringLiteral("Informações salvas com sucesso")}));
    // The backup is the model as it was before the edit, byte for byte.
    EXPECT_EQ(Ler(modelo + QStringLiteral(".bak")),
              QByteArray("{\\rtf1\\ansi\\b Prezado $NOME\\b0\\par}"));
    const TDocumentoRtf salvo = TLeitorRtf::Ler(Ler(modelo));
    // The page break starts a new paragraph without leaving an empty line of its own, so there are
    // two lines and not three.
    ASSERT_EQ(salvo.Linhas.size(), 2);
    EXPECT_EQ(salvo.Linhas.at(0), QStringLiteral("Prezado $NOME"));
    EXPECT_EQ(salvo.Linhas.at(1), QStringLiteral("Segunda pagina"));
    EXPECT_EQ(salvo.Documento->begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    // The break is kept as a property of the second paragraph. The policy is a set of flags, hence
    // the bit test.
    EXPECT_TRUE(salvo.Documento->begin().next().blockFormat().pageBreakPolicy()
                & QTextFormat::PageBreak_AlwaysBefore);
}

// The ruler under the toolbar follows the paragraph at the caret; dragging its markers sets the
// indents of the selected paragraphs, which the saved model keeps.
TEST_F(TfrmEditorTest, ReguaMostraEAlteraOsRecuos)
{
    // The indent of 720 twips is half an inch, at 1440 twips to the inch. It comes after the first
    // \par, so the first paragraph has none.
    const QString modelo = raiz.CriarArquivo(QStringLiteral("Modelos/Apresentacao.rtf"),
                                             "{\\rtf1\\ansi Primeiro\\par\\li720 Segundo\\par}");
    TfrmEditor editor(1);
    // Declared outside the handler because the checks on the saved file need it after the window
    // has closed.
    int cm = 0;
    dialogos().ResponderJanela([&](QDialog* j) {
        j->show();
        j->resize(1366, 768);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(j));
        TReguaEditor* regua = editor.WPRuler1;
        // The handler returns a value, so a fatal assertion cannot be used in it. The failure is
        // recorded and the handler left by hand, before the null pointer is used.
        if (!regua) {
            ADD_FAILURE() << "sem régua";
            return 0;
        }
        EXPECT_EQ(regua->height(), 26);
        EXPECT_TRUE(regua->isVisible());
        EXPECT_GT(regua->y(), editor.WPToolBar1->y());
        EXPECT_LT(regua->y(), editor.edTexto->y());
        using M = TReguaEditor::Marcador;
        // The first paragraph has no indent, so this is the ruler's zero, from which the positions
        // below are measured.
        const int inicio = regua->Posicao(M::Esquerda);
        EXPECT_EQ(regua->Posicao(M::PrimeiraLinha), inicio);

        // The second paragraph's indent shows at the caret.
        QTextCursor c = editor.edTexto->textCursor();
        c.movePosition(QTextCursor::End);
        editor.edTexto->setTextCursor(c);
        const double recuo = c.blockFormat().leftMargin();
        EXPECT_GT(recuo, 0);
        // The ruler maps margins one to one: a margin of so many pixels puts the marker that many
        // pixels from zero.
        EXPECT_EQ(regua->Posicao(M::Esquerda), inicio + qRound(recuo));
        EXPECT_FALSE(editor.lSalvo);

        // Both paragraphs selected: the left marker dragged to two centimetres, the first line
        // to one more, the right one centimetre in.
        c.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
        editor.edTexto->setTextCursor(c);
        // Rounded to whole pixels because mouse positions are integers, which lets the margins be
        // compared exactly.
        cm = qRound(regua->PixelsPorCentimetro());
        // A drag is a press on the marker, a move and a release at one height. The height selects
        // the marker: 22 hits the lower ones and 3 the upper one on a ruler 26 pixels high.
        const auto arrastar = [&](int de, int y, int para) {
            QTest::mousePress(regua, Qt::LeftButton, {}, QPoint(de, y));
            QTest::mouseMove(regua, QPoint(para, y));
            QTest::mouseRelease(regua, Qt::LeftButton, {}, QPoint(para, y));
        };
        arrastar(regua->Posicao(M::Esquerda), 22, inicio + 2 * cm);
        // The start is read again because the marker may have moved with the left margin. The
        // indent is relative to that margin: 3 cm less 2 cm leaves 1 cm.
        arrastar(regua->Posicao(M::PrimeiraLinha), 3, inicio + 3 * cm);
        const int fim = regua->Posicao(M::Direita);
        // The right margin grows as its marker moves left, so one centimetre inwards gives a
        // margin of cm.
        arrastar(fim, 22, fim - cm);
        EXPECT_TRUE(editor.lSalvo);
        for (QTextBlock b = editor.edTexto->document()->begin(); b.isValid(); b = b.next()) {
            SCOPED_TRACE(b.text().toStdString());
            EXPECT_EQ(b.blockFormat().leftMargin(), 2 * cm);
            EXPECT_EQ(b.blockFormat().textIndent(), cm);
            EXPECT_EQ(b.blockFormat().rightMargin(), cm);
        }
        EXPECT_EQ(regua->Posicao(M::PrimeiraLinha), inicio + 3 * cm);
        // One undo takes back the last drag only.
        editor.edTexto->undo();
        EXPECT_EQ(editor.edTexto->document()->begin().blockFormat().rightMargin(), 0);
        EXPECT_EQ(editor.edTexto->document()->begin().blockFormat().leftMargin(), 2 * cm);
        // Puts the right margin back, because the saved file is expected to hold the result of the
        // three drags.
        editor.edTexto->redo();
        CapturarTela(*j, QStringLiteral("EditorCartaRegua"));
        dialogos().Responder(RespostaDialogo::Sim);
        j->close();
        return j->result();
    });
    Dialogos().ExibirJanela(&editor);
    const TDocumentoRtf salvo = TLeitorRtf::Ler(Ler(modelo));
    ASSERT_EQ(salvo.Linhas.size(), 2);
    // This paragraph started with the 720 twip indent, so finding 2 cm here shows that the old
    // value was replaced and not added to.
    const QTextBlockFormat segundo = salvo.Documento->begin().next().blockFormat();
    // (the model keeps whole twips of the screen's pixels)
    EXPECT_NEAR(segundo.leftMargin(), 2 * cm, 0.1);
    // At 96 dpi a pixel is 15 twips, so rounding to a whole twip shifts a value by about 0.03
    // pixel, well within the tolerance.
    EXPECT_NEAR(segundo.textIndent(), cm, 0.1);
    EXPECT_NEAR(segundo.rightMargin(), cm, 0.1);
}

TEST_F(TfrmEditorTest, NaoSalvarESemModelo)
{
    // Untouched, "No": nothing written, lSalvo stays false.
    TfrmEditor autorizacao(0);
    EXPECT_TRUE(autorizacao.ArquivoModelo().endsWith(QStringLiteral("Modelos/Autorizacao.rtf")));
    dialogos().ResponderJanela([&](QDialog* j) {
        j->show();
        EXPECT_TRUE(autorizacao.edTexto->toPlainText().isEmpty());   // no model: empty
        // The question comes even though nothing was typed, so an answer has to be waiting.
        dialogos().Responder(RespostaDialogo::Nao);
        j->close();
        return j->result();
    });
    Dialogos().ExibirJanela(&autorizacao);
    EXPECT_FALSE(autorizacao.lSalvo);
    EXPECT_EQ(Mensagens().last(), QStringLiteral("As alterações não foram salvas ."));
    EXPECT_FALSE(QFile::exists(autorizacao.ArquivoModelo()));

    // Typing and saving creates the model; a model that cannot be written keeps the editor open.
    dialogos().Limpar();
    TfrmEditor nova(0);
    raiz.CriarPasta(QStringLiteral("Modelos"));
    // Noted inside the handler and checked after it, since by then the window is closed.
    bool aberto = false;
    dialogos().ResponderJanela([&](QDialog* j) {
        j->show();
        QTest::keyClicks(nova.edTexto, QStringLiteral("Autorizo"));
        // A folder in the model's place: the save fails, the window stays.
        QDir().mkpath(nova.ArquivoModelo() + QStringLiteral("/x"));
        // The first Sim meets the folder and the save fails. Each close asks again, which is why a
        // second answer is queued after the folder has been removed.
        dialogos().Responder(RespostaDialogo::Sim);
        j->close();
        aberto = j->isVisible();
        QDir(nova.ArquivoModelo()).removeRecursively();
        dialogos().Responder(RespostaDialogo::Sim);
        j->close();
        return j->result();
    });
    Dialogos().ExibirJanela(&nova);
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(nova.lSalvo);
    // The failed attempt leaves no trace in the text: the second save writes the typed line once.
    EXPECT_EQ(TLeitorRtf::Ler(Ler(nova.ArquivoModelo())).Linhas,
              QStringList{QStringLiteral("Autorizo")});
}

}   // namespace
