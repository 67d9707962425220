// Typed edit box: completion of dates and times, numbers, the bound variable, Esc and the hint.

#include <controls/telas/TEditN.h>
#include <controls/telas/THintController.h>

#include "ImpressaoQt.h"
#include "TDialogosRoteirizados.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The fixed present moment from which the editor fills in missing parts: 10/03/2026 at 14:25. The
// expected dates and times below depend on it.
const QDateTime AGORA(QDate(2026, 3, 10), QTime(14, 25, 0));

// Gives each test a new editor, 200 pixels wide, on a visible parent. The editor works on focus
// changes, so the tests run it through Entrar and Sair around the text they set or type.
class TEditNTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scripted dialogs are shared by the whole process; without this, messages from an
        // earlier test would appear in Mensagens().
        TDialogosRoteirizados::Padrao().Limpar();
        pai.resize(400, 100);
        // The parent owns the editor and deletes it when the fixture is destroyed, so there is no
        // delete here.
        e = new TEditN(&pai);
        e->setGeometry(10, 10, 200, 22);
        e->DefinirRelogio([] { return AGORA; });
        pai.show();
    }
    // The event goes straight to the editor and is handled before the call returns, so the result
    // doesn't depend on the window system making the test window active.
    void Entrar()
    {
        QFocusEvent f(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(e, &f);
    }
    // Leaving is the step that completes the text, checks it and writes the bound variable, so
    // results are read after this call.
    void Sair()
    {
        QFocusEvent f(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &f);
    }
    // One whole edit. The text is set at once and not typed, so the filter on keys is not what is
    // tested here; the returned text is the one after completion.
    QString SairCom(const QString& texto)
    {
        Entrar();
        e->setText(texto);
        Sair();
        return e->text();
    }
    QStringList Mensagens() const { return TDialogosRoteirizados::Padrao().Textos(); }

    QWidget pai;
    TEditN* e = nullptr;
};

TEST_F(TEditNTest, CompletaDatas)
{
    e->SetEditType(TEditN::etDate);
    struct Caso
    {
        const char* digitos;
        const char* esperado;
    };
    // Digits are read as day, month, year, and the clock supplies the rest. "3" is day 3 of March
    // 2026, "15032" replaces only the last digit of 2026 and gives 2022, "150399" keeps the
    // century and gives 2099, and an empty text gives today.
    const Caso casos[] = {
        {"1503", "15/03/2026"},   {"15032", "15/03/2022"},    {"3", "03/03/2026"},
        {"", "10/03/2026"},       {"25", "25/03/2026"},       {"153", "15/03/2026"},
        {"150399", "15/03/2099"}, {"15031999", "15/03/1999"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitos);
        EXPECT_EQ(SairCom(QString::fromLatin1(c.digitos)), QString::fromLatin1(c.esperado));
    }
    EXPECT_TRUE(Mensagens().isEmpty());
}

TEST_F(TEditNTest, DataInvalidaAvisaEMantemAVariavel)
{
    e->SetEditType(TEditN::etDate);
    QDate data(2025, 12, 31);
    e->SetPtrToData(&data);
    EXPECT_EQ(e->text(), QStringLiteral("31/12/2025"));
    // 31 February doesn't exist: one message is shown, the variable keeps its value and the box
    // goes back to showing it.
    SairCom(QStringLiteral("310299"));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Data incorreta.")});
    EXPECT_EQ(data, QDate(2025, 12, 31));
    EXPECT_EQ(e->text(), QStringLiteral("31/12/2025"));
    // The missing year comes from the clock, 2026, and not from the 2025 of the bound date.
    SairCom(QStringLiteral("0104"));
    EXPECT_EQ(data, QDate(2026, 4, 1));
}

TEST_F(TEditNTest, CompletaHorasSemSegundos)
{
    e->SetEditType(TEditN::etTime);
    EXPECT_EQ(SairCom(QStringLiteral("0930")), QStringLiteral("09:30"));
    EXPECT_EQ(SairCom(QStringLiteral("7")), QStringLiteral("07:00"));
    EXPECT_TRUE(Mensagens().isEmpty());
    // Three digits are refused where "0930" and "7" are accepted. With no variable bound, the box
    // falls back to the clock's 14:25.
    EXPECT_EQ(SairCom(QStringLiteral("930")), QStringLiteral("14:25"));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Hora incorreta.")});

    // Clears the first message, so that the last check sees only the one from the bound case,
    // where the fallback is the variable's 08:00 and not the clock.
    TDialogosRoteirizados::Padrao().Limpar();
    QTime hora(8, 0);
    e->SetPtrToData(&hora);
    EXPECT_EQ(SairCom(QStringLiteral("930")), QStringLiteral("08:00"));
    EXPECT_EQ(hora, QTime(8, 0));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Hora incorreta.")});
}

TEST_F(TEditNTest, InteiroComMenosNoFimEForaDoIntervalo)
{
    e->SetEditType(TEditN::etInteger);
    Entrar();
    QTest::keyClicks(e, QStringLiteral("12-"));
    // Eleven characters are just enough for "-2147483647", a sign and ten digits.
    EXPECT_EQ(e->maxLength(), 11);
    Sair();
    EXPECT_EQ(e->text(), QStringLiteral("-12"));
    EXPECT_EQ(e->ValueInteger(), -12);

    Entrar();
    e->clear();
    // The first minus and the digits stay; the second minus, the letter and the space are dropped,
    // which leaves "-57".
    QTest::keyClicks(e, QStringLiteral("-5-a 7"));
    EXPECT_EQ(e->text(), QStringLiteral("-57"));

    // Set by code, ten digits can exceed 2147483647. The value then reads as 0 and the message
    // gives the range, whose lower end is -2147483647.
    e->setText(QStringLiteral("3000000000"));
    EXPECT_EQ(e->ValueInteger(), 0);
    EXPECT_EQ(Mensagens(),
              QStringList{QStringLiteral("Valor fora do intervalo: -2147483647 a 2147483647.")});
}

TEST_F(TEditNTest, DecimalExato)
{
    e->SetEditType(TEditN::etFloat);
    e->SetEditPrecision(2);
    EXPECT_EQ(SairCom(QStringLiteral("1234,5")), QStringLiteral("1234,50"));
    EXPECT_EQ(SairCom(QStringLiteral("")), QStringLiteral("0,00"));
    EXPECT_EQ(SairCom(QStringLiteral("7")), QStringLiteral("7,00"));
    // Extra decimals are cut and not rounded: rounding "1,239" would give 1,24.
    EXPECT_EQ(SairCom(QStringLiteral("1,239")), QStringLiteral("1,23"));

    Entrar();
    e->clear();
    // In text inserted whole, dots are thousands separators, so this is 123456 cents; the integer
    // reading drops the 56 cents.
    e->insert(QStringLiteral("1.234,56"));   // pasted
    EXPECT_EQ(e->ValorExato(), Valor::DeCentavos(123456));
    EXPECT_EQ(e->ValueInteger(), 1234);
    EXPECT_TRUE(Mensagens().isEmpty());

    e->setText(QStringLiteral("1,2,3"));
    // The message is there before any value is asked for, so setting the text is enough to raise
    // it. The readings that follow give zero.
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Valor numérico inválido.")});
    EXPECT_EQ(e->ValorExato(), Valor());
    EXPECT_EQ(e->ValueInteger(), 0);
}

TEST_F(TEditNTest, DecimalDigitadoUsaVirgulaUmaVez)
{
    e->SetEditType(TEditN::etFloat);
    Entrar();
    // A typed dot becomes the decimal comma, unlike the dot in inserted text, and the second
    // separator is dropped: "12,53", or 1253 cents.
    QTest::keyClicks(e, QStringLiteral("12.5,3"));
    EXPECT_EQ(e->text(), QStringLiteral("12,53"));
    EXPECT_EQ(e->ValorExato(), Valor::DeCentavos(1253));
    EXPECT_TRUE(Mensagens().isEmpty());
}

TEST_F(TEditNTest, VariavelDeDinheiroGravadaNaSaida)
{
    e->SetEditType(TEditN::etFloat);
    e->SetEditPrecision(2);
    Valor v = Valor::DeCentavos(1050);
    e->SetPtrToData(&v);
    EXPECT_EQ(e->text(), QStringLiteral("10,50"));
    // On leaving, "99,9" is completed to two decimals and stored as 9990 cents.
    SairCom(QStringLiteral("99,9"));
    EXPECT_EQ(v, Valor::DeCentavos(9990));
}

TEST_F(TEditNTest, TextoVinculadoSoMudaNaSaida)
{
    QString nome = QStringLiteral("Ana");
    e->SetPtrToData(&nome);
    Entrar();
    e->setText(QStringLiteral("Beatriz"));
    EXPECT_EQ(nome, QStringLiteral("Ana"));
    Sair();
    EXPECT_EQ(nome, QStringLiteral("Beatriz"));
}

TEST_F(TEditNTest, EscRestauraOTextoDaEntrada)
{
    e->setText(QStringLiteral("inicial"));
    Entrar();
    // Moves the cursor to the end with nothing selected, so the keys add to the text instead of
    // replacing a selection.
    e->end(false);
    QTest::keyClicks(e, QStringLiteral(" mais"));
    EXPECT_EQ(e->text(), QStringLiteral("inicial mais"));
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_EQ(e->text(), QStringLiteral("inicial"));
}

TEST_F(TEditNTest, TextoNaSaidaMaiusculaEAlinhamento)
{
    struct Caso
    {
        const char* nome;
        TEditN::TEditAlign alinhamento;
        int tamanho;
        bool maiuscula;
        const char* entrada;
        const char* saida;
    };
    // On the right, "ab" in a width of 6 gets four spaces before it. On the left, the text loses
    // its own leading spaces before it is filled to 5. A text longer than the width, "abc" in 2,
    // is not cut.
    const Caso casos[] = {
        {"maiuscula", TEditN::etAlignNone, 0, true, "ana", "Ana"},
        {"uma letra", TEditN::etAlignNone, 0, true, "a", "A"},
        {"direita", TEditN::etAlignRight, 6, false, "ab", "    ab"},
        {"esquerda", TEditN::etAlignLeft, 5, false, "  ab", "ab   "},
        {"centro", TEditN::etAlignCenter, 6, false, "ab", "  ab   "},
        {"ja cheio", TEditN::etAlignRight, 2, false, "abc", "abc"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The editor is shared by the rounds, so each one sets all three options; otherwise one
        // case would inherit those of the case before.
        e->SetEditAlign(c.alinhamento);
        e->SetEditLengthAlign(c.tamanho);
        e->SetFirstCharUpper(c.maiuscula);
        EXPECT_EQ(SairCom(QString::fromLatin1(c.entrada)), QString::fromLatin1(c.saida));
    }
}

TEST_F(TEditNTest, InteiroComZerosAEsquerda)
{
    e->SetEditType(TEditN::etInteger);
    e->SetEditAlign(TEditN::etAlignValue);
    e->SetEditLengthAlign(4);
    EXPECT_EQ(SairCom(QStringLiteral("42")), QStringLiteral("0042"));
    // The zeros are only for display: "0042" still reads as decimal 42.
    EXPECT_EQ(e->ValueInteger(), 42);
}

TEST_F(TEditNTest, InsertAlternaSobrescrita)
{
    e->setText(QStringLiteral("abcd"));
    Entrar();
    // With the cursor after "a", X and Y replace "b" and "c". Back in insert mode, Z goes in
    // before "d" and nothing is lost.
    e->setCursorPosition(1);
    QTest::keyClick(e, Qt::Key_Insert);
    EXPECT_TRUE(e->Sobrescrevendo());
    QTest::keyClicks(e, QStringLiteral("XY"));
    EXPECT_EQ(e->text(), QStringLiteral("aXYd"));
    EXPECT_EQ(e->palette().color(QPalette::Text), e->FontColorOnOverWrite);
    QTest::keyClick(e, Qt::Key_Insert);
    QTest::keyClicks(e, QStringLiteral("Z"));
    EXPECT_EQ(e->text(), QStringLiteral("aXYZd"));
    EXPECT_EQ(e->palette().color(QPalette::Text), e->FontColorOnFocus);
}

TEST_F(TEditNTest, CoresELarguraNoFoco)
{
    e->SetWidthOnFocus(300);
    Entrar();
    EXPECT_EQ(e->width(), 300);
    EXPECT_EQ(e->palette().color(QPalette::Base), e->ColorOnFocus);
    Sair();
    // Leaving restores the width set in SetUp, not a fixed default.
    EXPECT_EQ(e->width(), 200);
    EXPECT_EQ(e->palette().color(QPalette::Base), e->ColorOnNotFocus);
    EXPECT_EQ(e->palette().color(QPalette::Text), e->FontColorOnNotFocus);
}

TEST_F(TEditNTest, DatasERecusaDeLetras)
{
    e->SetEditType(TEditN::etDate);
    Entrar();
    // The letter, the slash and the minus are dropped while typing; leaving completes "1503" with
    // the year 2026.
    QTest::keyClicks(e, QStringLiteral("1a5/0-3"));
    EXPECT_EQ(e->text(), QStringLiteral("1503"));
    Sair();
    EXPECT_EQ(e->ValueDate(), QDate(2026, 3, 15));
}

TEST_F(TEditNTest, HintSoParaTextoCortado)
{
    THintController& h = THintController::Controller();
    // The controller is a single shared object, so state left by another test has to be cleared
    // before the ticks are counted.
    h.ResetCaptive();
    e->setText(QStringLiteral("curto"));
    h.CheckMouseMove(e);
    h.DoTimer();
    // Two ticks would show the hint for a cut text; here the text fits, so the status is still 0
    // after both.
    h.DoTimer();
    EXPECT_FALSE(h.HintVisivel());
    EXPECT_EQ(h.CurStatus(), 0);

    // Eighty wide letters cannot fit in 200 pixels. The first tick shows nothing yet and the
    // second shows the hint with the full text.
    e->setText(QString(80, QLatin1Char('W')));
    h.CheckMouseMove(e);
    h.DoTimer();
    EXPECT_FALSE(h.HintVisivel());
    h.DoTimer();
    EXPECT_TRUE(h.HintVisivel());
    EXPECT_EQ(h.TextoHint(), e->text());
    // Any hint on show must go when the user returns to the keyboard; the status back at 0 means
    // the count starts again.
    QTest::keyClick(e, Qt::Key_Right);
    EXPECT_FALSE(h.HintVisivel());
    EXPECT_EQ(h.CurStatus(), 0);
}

}   // namespace
