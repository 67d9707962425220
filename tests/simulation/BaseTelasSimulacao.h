/*
 * Drives the simulation screens through real key and mouse events and reads back what they show,
 * store or print. A test opens a screen with AbrirCentro or AbrirEditor, which keep it in a
 * member, and then works on its widgets by name. Grade and ClicarContribuinte look inside the
 * centre, so AbrirCentro has to come first. The screens are given the address of janela and an
 * exercise that points to tdm, so they must be gone before the base is torn down. LinhasPdf and
 * TemLinha need no fixture and turn a PDF into searchable lines.
 */
#pragma once
// What the simulation screen tests share: the install root of the cash-analysis tests with the
// simulation's tables, a fixed clock in 2025, the centre or an editor shown offscreen, typing
// into a box and leaving it, and the PDF's words gathered by line.

#include "../analysis/BaseAnalise.h"
#include "../reports/LeitorPdf.h"
#include "CapturaTela.h"
#include "FilhoPorNome.h"
#include "TDialogosRoteirizados.h"

#include <simulation/documento/TSimulacaoAnaliseCaixa.h>
#include <simulation/documento/TSimulacoes.h>
#include <simulation/editor/TCaixasSimulacao.h>
#include <simulation/editor/TRelatorioSimulacao.h>
#include <simulation/telas/IJanelaPrincipalSimulacao.h>
#include <simulation/telas/TfrmAnaliseSimulacao.h>
#include <simulation/telas/TfrmCentralSimulacao.h>

#include <analysis/TAnaliseCaixa.h>
#include <common/Relogio.h>
#include <controls/Ganchos.h>
#include <controls/telas/TMOFlatButton.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace simulacao;

// Stands in for the main window: a request to open the simulation only raises a counter, so a test
// can check the request without another window appearing.
class TJanelaSimulacaoDupla : public IJanelaPrincipalSimulacao
{
public:
    void AbreSimulacao() override { ++Unificacoes; }
    int Unificacoes = 0;
};

// The page's words gathered by line (words whose middles are within 3 points), left to right.
inline QStringList LinhasPdf(const QString& arquivo)
{
    // meio is the middle of the first word put in the line and does not move as words join.
    struct TLinha
    {
        double meio;
        QList<TPalavraPdf> palavras;
    };
    QList<TLinha> linhas;
    for (const TPalavraPdf& p : TLeitorPdf(arquivo).Palavras()) {
        // Comparing middles lets words of different heights share a line: one from 100 to 110
        // (middle 105) and one from 103 to 109 (middle 106) are 1 apart.
        const double meio = (p.yMin + p.yMax) / 2;
        // The first line near enough wins, and a difference of exactly 3 opens a new one. With
        // middles 105, 107.5 and 109 in that order, the second joins the first, but the third is 4
        // away from 105 and starts its own line.
        auto it = std::find_if(linhas.begin(), linhas.end(),
                               [&](const TLinha& l) { return std::abs(l.meio - meio) < 3; });
        if (it == linhas.end())
            linhas.append({meio, {p}});
        else
            it->palavras.append(p);
    }
    QStringList textos;
    for (TLinha& l : linhas) {
        // Only the words within a line are sorted; the lines stay in the order their first words
        // were read.
        std::sort(l.palavras.begin(), l.palavras.end(),
                  [](const TPalavraPdf& a, const TPalavraPdf& b) { return a.xMin < b.xMin; });
        QStringList palavras;
        for (const TPalavraPdf& p : std::as_const(l.palavras))
            palavras << p.texto;
        // Words are joined by one space whatever the gap on the page, so a searched phrase needs
        // single spaces.
        textos << palavras.join(u' ');
    }
    return textos;
}

// Matches case-sensitively within a single line, so a phrase that wraps on the page is not found
// whole.
inline bool TemLinha(const QStringList& linhas, const QString& trecho)
{
    return std::any_of(linhas.cbegin(), linhas.cend(),
                       [&](const QString& l) { return l.contains(trecho); });
}

class BaseTelasSimulacao : public BaseAnalise
{
protected:
    void SetUp() override
    {
        // The base goes first because the structure updates below work on its tdm. If one of them
        // fails, the test body is skipped but TearDown still runs.
        BaseAnalise::SetUp();
        ASSERT_TRUE(AtualizaEstrutura(tdm).Ok());
        ASSERT_TRUE(AtualizaEstrutura2(tdm).Ok());
        servicos.FixarRelogio(QDateTime(QDate(2025, 3, 10), QTime(14, 25)));
        // The scripted dialogs are one shared object, so anything an earlier test left there would
        // reach this one.
        dialogos.Limpar();
    }

    void TearDown() override
    {
        // Left to the member destructors, the screens would outlive the base's teardown.
        centro.reset();
        editor.reset();
        BaseAnalise::TearDown();
    }

    // The exercise the screens are given (the one the base's yearly database belongs to).
    TExercicio exercicio{2025, &tdm};

    // A second call builds the new centre before the old one is deleted, and references from the
    // earlier call then dangle.
    TfrmCentralSimulacao& AbrirCentro()
    {
        centro = std::make_unique<TfrmCentralSimulacao>(exercicio, &janela);
        centro->resize(1300, 700);
        centro->show();
        centro->activateWindow();
        // Focus and typing depend on an active window. EXPECT is used because ASSERT cannot appear
        // in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(centro.get()));
        return *centro;
    }

    // An editor of its own over a simulation made here.
    TfrmAnaliseSimulacao& AbrirEditor(std::unique_ptr<TSimulacaoAnaliseCaixa> s,
                                      const QString& cpf)
    {
        editor = std::make_unique<TfrmAnaliseSimulacao>(std::move(s), cpf,
                                                        QStringLiteral("Fulano"), &janela);
        editor->resize(1300, 700);
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        return *editor;
    }

    // Makes an unnamed simulation and, unlike Guardar, does not call Salvar. Answers null, with
    // the failure recorded, when it cannot be made.
    std::unique_ptr<TSimulacaoAnaliseCaixa> Vazia(const QString& cpf)
    {
        auto s = TSimulacaoAnaliseCaixa::Nova(exercicio, cpf, QString(), true);
        EXPECT_TRUE(s.Ok()) << s.Erro().toStdString();
        return s.Ok() ? std::move(s.Valor()) : nullptr;
    }

    static QLineEdit* Caixa(QWidget& tela, const char* nome)
    {
        return Filho<QLineEdit>(tela, nome);
    }

    // Types into a box and leaves it with Enter.
    static void Digitar(QWidget& tela, const char* nome, const QString& texto)
    {
        QLineEdit* ed = Caixa(tela, nome);
        // Ends only this helper; the calling test goes on.
        ASSERT_NE(ed, nullptr);
        ed->setFocus(Qt::TabFocusReason);
        // With the old text selected, the first key typed replaces it instead of adding to it.
        ed->selectAll();
        QTest::keyClicks(ed, texto);
        QTest::keyClick(ed, Qt::Key_Return);
    }

    // Without a point, mouseClick hits the widget's centre, which in a wide radio button can lie
    // past the caption; one 20 pixels high is clicked at (6, 10) instead.
    static void Clicar(QWidget* w)
    {
        // A radio button answers on its indicator and caption, at the left.
        if (qobject_cast<QRadioButton*>(w))
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        else
            QTest::mouseClick(w, Qt::LeftButton);
    }

    // Every button's caption fits its width on a 1366x768 screen.
    static void TextosCabem(QWidget& tela)
    {
        tela.resize(1366, 768);
        for (const TMOFlatButton* b : tela.findChildren<TMOFlatButton*>())
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width())
                << b->text().toStdString();
    }

    // Dereferences both the centre and the table found, so the centre must be open and the name
    // must exist in it.
    QTableView& Grade(const char* nome) { return *Filho<QTableView>(*centro, nome); }

    // Clicks the taxpayer row with that CPF.
    void ClicarContribuinte(const QString& cpf)
    {
        QTableView& g = Grade("grdContribuinte");
        for (int r = 0; r < g.model()->rowCount(); ++r)
            if (g.model()->index(r, 0).data().toString() == cpf) {
                const QModelIndex i = g.model()->index(r, 1);
                // A row outside the visible area would not receive the click, so it is scrolled
                // into view before its rectangle is taken. The rectangle is in viewport
                // coordinates, hence the click on the viewport.
                g.scrollTo(i);
                QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(i).center());
                return;
            }
        ADD_FAILURE() << "sem contribuinte " << cpf.toStdString();
    }

    // A stored simulation of that taxpayer, saved now.
    void Guardar(const QString& cpf, const QString& nome)
    {
        auto s = TSimulacaoAnaliseCaixa::Nova(exercicio, cpf, nome, true);
        ASSERT_TRUE(s.Ok()) << s.Erro().toStdString();
        const ResultadoSimples r = s.Valor()->Salvar();
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    }

    // The condition goes into the WHERE as written; the default "1" holds for every row and counts
    // them all. Answers -1 when the query gives no row, which keeps a failure apart from a count
    // of 0.
    int Simulacoes(const QString& condicao = QStringLiteral("1"))
    {
        // A connection of its own counts what has reached the database file, not what another
        // connection still holds uncommitted.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anual_teste"));
        db.setDatabaseName(tdm.CaminhoBanco(EConexao::cn));
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM Simulacao WHERE ") + condicao));
        const int n = q.next() ? q.value(0).toInt() : -1;
        // Qt wants no query or handle left on a connection when it is removed, so both are emptied
        // first, the query before its database. Removal frees the name for the next call.
        q = QSqlQuery();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("anual_teste"));
        return n;
    }

    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();
    // Declared before the screens that receive its address, so it is destroyed after them.
    TJanelaSimulacaoDupla janela;
    std::unique_ptr<TfrmCentralSimulacao> centro;
    std::unique_ptr<TfrmAnaliseSimulacao> editor;
};
