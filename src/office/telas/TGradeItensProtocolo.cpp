// The item grid of the protocol editors.

#include "TGradeItensProtocolo.h"

#include <office/protocolos/TEdicaoProtocolo.h>
#include <office/protocolos/THistorico.h>

#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <data/TExercicio.h>
#include <platform/ServicoDialogos.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

namespace {

// The editor of one column: its key filter, and the check of the text on commit.
class TDelegadoColuna : public QStyledItemDelegate
{
public:
    // The grid is the delegate's parent and so destroys it; FGrade therefore stays valid for the
    // delegate's whole life.
    TDelegadoColuna(TGradeItensProtocolo* grade, int coluna)
        : QStyledItemDelegate(grade), FGrade(grade), FColuna(coluna)
    {}

    // Returning null keeps the cell closed. The validators only limit which characters can be
    // typed, not the form of the text: "99/99" passes the due date's filter, and is judged later
    // by ConferirCelula.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override
    {
        // Only a code may start a row.
        if (FColuna != TGradeItensProtocolo::Codigo && !FGrade->TemCodigo(indice.row()))
            return nullptr;
        auto* e = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(pai, opcao, indice));
        if (!e)
            return nullptr;
        QString filtro;
        switch (FColuna) {
        case TGradeItensProtocolo::Codigo: filtro = QStringLiteral("[0-9]*"); break;
        case TGradeItensProtocolo::Vencimento: filtro = QStringLiteral("[0-9/]*"); break;
        case TGradeItensProtocolo::Valor: filtro = QStringLiteral("[0-9.,]*"); break;
        // The description and the competence take free typing; the competence is checked on
        // commit.
        default: break;
        }
        if (!filtro.isEmpty())
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(filtro), e));
        return e;
    }

    // The model parameter is not used: ConferirCelula writes the cell itself, in the form the
    // check returns, or decides what a refused text leaves behind.
    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& indice) const override
    {
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (!e)
            return;
        // A commit made while the refusal's box is up (the editor losing the focus to it) is
        // not the answer: the first check's is.
        const bool primeira = !FGrade->Conferindo();
        // When the refusal's box causes a second commit, FConferindo is already set, so that inner
        // call returns false without checking and, with primeira false, leaves FRecusado to the
        // outer one.
        const bool aceito = FGrade->ConferirCelula(indice.row(), FColuna, e->text());
        if (primeira)
            FRecusado = !aceito;
    }

    // Enter is handled here while an editor is open, and in the grid's keyPressEvent otherwise;
    // both end in ProcessarEnter.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                auto* editor = qobject_cast<QWidget*>(objeto);
                // The cell is noted before the commit and the close, since either may move the
                // current cell.
                const int linha = FGrade->currentRow();
                const int coluna = FGrade->currentColumn();
                FRecusado = false;
                // Runs setModelData before it returns, which sets FRecusado; the flag is copied
                // before closeEditor so that the close cannot alter the answer.
                emit commitData(editor);
                const bool recusado = FRecusado;
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // A refused text keeps the cell, so that what is typed next goes into it.
                if (recusado)
                    FGrade->setCurrentCell(linha, coluna);
                else
                    FGrade->ProcessarEnter();
                // Stops the base class from handling the same Enter, which would commit and close
                // a second time.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    TGradeItensProtocolo* FGrade;
    int FColuna;
    // Mutable because setModelData is const; it carries the answer of the check from there to
    // eventFilter.
    mutable bool FRecusado = false;
};

}   // namespace

// Starts with the given number of rows and grows one at a time in ProcessarEnter.
TGradeItensProtocolo::TGradeItensProtocolo(const TExercicio& exercicio, int linhas,
                                           QWidget* parent)
    : QTableWidget(linhas, Colunas, parent), FExercicio(exercicio),
      FAnoBase(exercicio.AnoBase().toInt())
{
    setObjectName(QStringLiteral("grdItens"));
    setHorizontalHeaderLabels({QStringLiteral("Cod."), QStringLiteral("Descrição / Histórico"),
                               QStringLiteral("Vcto/Pgto"), QStringLiteral("Competência"),
                               QStringLiteral("Valor")});
    const int larguras[] = {60, 300, 90, 90, 100};
    for (int c = 0; c < Colunas; ++c) {
        setColumnWidth(c, larguras[c]);
        // The view does not take ownership of a column's delegate, so it is given the grid as
        // parent.
        setItemDelegateForColumn(c, new TDelegadoColuna(this, c));
    }
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::EditKeyPressed);
    setMinimumWidth(660);
    // Changes made by DefinirTexto arrive here too, so the save state follows both typed and
    // computed texts.
    connect(this, &QTableWidget::itemChanged, this, [this] { emit SalvarMudou(PodeSalvar()); });
}

// A cell that was never filled has no item and reads as empty text.
QString TGradeItensProtocolo::Texto(int linha, int coluna) const
{
    const QTableWidgetItem* i = item(linha, coluna);
    return i ? i->text() : QString();
}

// Creates the item on first use; the alignment of the value column is set only then.
void TGradeItensProtocolo::DefinirTexto(int linha, int coluna, const QString& texto)
{
    QTableWidgetItem* i = item(linha, coluna);
    if (!i) {
        i = new QTableWidgetItem();
        if (coluna == Valor)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(linha, coluna, i);
    }
    i->setText(texto);
}

// Counts from the top and stops at the first row without a code: with codes in rows 0, 1 and 3 the
// result is 2.
int TGradeItensProtocolo::TotalItens() const
{
    int n = 0;
    while (n < rowCount() && TemCodigo(n))
        ++n;
    return n;
}

// Only the first row decides: it needs a code and a description that is not just spaces.
bool TGradeItensProtocolo::PodeSalvar() const
{
    return rowCount() > 0 && TemCodigo(0) && !Texto(0, Descricao).trimmed().isEmpty();
}

void TGradeItensProtocolo::Mover(int linha, int coluna)
{
    setCurrentCell(linha, coluna);
}

void TGradeItensProtocolo::LimparLinha(int linha)
{
    for (int c = 0; c < Colunas; ++c)
        DefinirTexto(linha, c, QString());
}

// Checks a text and writes the accepted form into the cell. A refused code, competence or value
// clears its cell, while a refused due date leaves the earlier text. Returns false on refusal, and
// also when called again while a check is still open.
bool TGradeItensProtocolo::ConferirCelula(int linha, int coluna, const QString& texto)
{
    if (FConferindo)
        return false;
    FConferindo = true;
    bool aceito = true;
    const QString t = texto.trimmed();
    switch (coluna) {
    case Codigo:
        if (t.isEmpty()) {
            // Emptying the code empties the whole row, since the other columns depend on it, and
            // this counts as accepted.
            LimparLinha(linha);
        } else {
            const auto r = EdicaoProtocolo::ConferirCodigo(FExercicio, t);
            if (!r) {
                MostrarAviso(r.Erro());
                DefinirTexto(linha, Codigo, QString());
                aceito = false;
            } else {
                DefinirTexto(linha, Codigo, r.Valor().Codigo);
                // The description comes with the code and replaces whatever the row had.
                DefinirTexto(linha, Descricao, r.Valor().Descricao);
            }
        }
        break;
    case Vencimento: {
        // The due date is checked against today's year, the competence below against the
        // exercise's base year.
        const auto r = EdicaoProtocolo::ConferirVencimento(t, AgoraLocal().date().year());
        if (!r) {
            MostrarAviso(r.Erro());
            aceito = false;
        } else {
            DefinirTexto(linha, Vencimento, r.Valor());
        }
        break;
    }
    case Competencia: {
        const auto r = EdicaoProtocolo::ConferirCompetencia(t, FAnoBase);
        if (!r) {
            MostrarAviso(r.Erro());
            DefinirTexto(linha, Competencia, QString());
            aceito = false;
        } else {
            DefinirTexto(linha, Competencia, r.Valor());
        }
        break;
    }
    case Valor: {
        const auto r = EdicaoProtocolo::ConferirValor(t);
        if (!r) {
            MostrarAviso(r.Erro());
            DefinirTexto(linha, Valor, QString());
            aceito = false;
        } else {
            DefinirTexto(linha, Valor, r.Valor());
        }
        break;
    }
    default: DefinirTexto(linha, coluna, texto); break;
    }
    // Each case has to reach this line: a return inside the switch would leave the flag set, and
    // later checks would all be refused.
    FConferindo = false;
    emit SalvarMudou(PodeSalvar());
    return aceito;
}

// Moves along code, due date, competence and value, then to the code of the next row. The
// description is skipped, as it is filled from the code; Enter on it does nothing.
void TGradeItensProtocolo::ProcessarEnter()
{
    const int linha = currentRow();
    const int coluna = currentColumn();
    if (linha < 0 || coluna < 0)
        return;
    switch (coluna) {
    case Codigo: {
        const QString codigo = Texto(linha, Codigo).trimmed();
        if (codigo.isEmpty()) {
            // When editing, Enter on an empty code means the list is finished and goes on to
            // saving, if the owner has set that callback.
            if (FEdicao) {
                if (FIrParaSalvar)
                    FIrParaSalvar();
            } else {
                LimparLinha(linha);
                emit SalvarMudou(false);
            }
            return;
        }
        // The code is read again because one placed by PesquisarHistorico has not been through
        // ConferirCelula. If it is not found, the cell stays current.
        THistorico h(FExercicio);
        const Resultado<bool> lido = h.Ler(codigo.toLongLong());
        if (!lido || !lido.Valor()) {
            MostrarAviso(
                QStringLiteral("Código do histórico não encontrado. Pressione a tecla F12 "
                               "para realizar pesquisa."));
            return;
        }
        DefinirTexto(linha, Descricao, h.Descricao);
        Mover(linha, Vencimento);
        emit SalvarMudou(PodeSalvar());
        return;
    }
    case Vencimento: {
        const QString dia = Texto(linha, Vencimento).trimmed();
        // An empty due date is allowed and simply passed over.
        if (!dia.isEmpty()) {
            const auto r = EdicaoProtocolo::ConferirVencimento(dia, AgoraLocal().date().year());
            if (!r) {
                MostrarAviso(r.Erro());
                return;
            }
            DefinirTexto(linha, Vencimento, r.Valor());
        }
        Mover(linha, Competencia);
        return;
    }
    case Competencia: Mover(linha, Valor); return;
    case Valor:
        // Rows count from 0, so with a limit of 10 this is true from row 9: no row is added, and
        // the flow goes to saving.
        if (linha >= MAXIMO_ITENS - 1) {
            Mover(linha, Codigo);
            if (FIrParaSalvar)
                FIrParaSalvar();
            return;
        }
        // Adds a row only when leaving the last one: with 3 rows, Enter on the value of row 2
        // makes a fourth and moves to row 3.
        if (linha == rowCount() - 1)
            setRowCount(rowCount() + 1);
        Mover(linha + 1, Codigo);
        return;
    default: return;
    }
}

// Moves the texts below up by one and keeps the number of rows: deleting row 1 of A, B, C, D
// leaves A, C, D and an empty row.
void TGradeItensProtocolo::ApagarLinha()
{
    const int linha = currentRow();
    if (linha < 0)
        return;
    for (int r = linha; r < rowCount() - 1; ++r)
        for (int c = 0; c < Colunas; ++c)
            DefinirTexto(r, c, Texto(r + 1, c));
    // Its texts were copied up, so without this the last item would appear twice. When the last
    // row itself is deleted, the loop does nothing and this does the work.
    LimparLinha(rowCount() - 1);
    emit SalvarMudou(PodeSalvar());
}

void TGradeItensProtocolo::PesquisarHistorico()
{
    const int linha = currentRow();
    if (linha < 0 || !FPesquisar)
        return;
    QString codigo;
    QString descricao;
    const bool escolhido = FPesquisar(codigo, descricao);
    // When editing, a search without a choice leaves the row as it was. Otherwise the row takes
    // what the search left in the two strings, which start empty.
    if (escolhido || !FEdicao) {
        DefinirTexto(linha, Codigo, codigo.trimmed());
        DefinirTexto(linha, Descricao, descricao);
    }
    emit SalvarMudou(PodeSalvar());
    ProcessarEnter();
}

void TGradeItensProtocolo::keyPressEvent(QKeyEvent* e)
{
    const int linha = currentRow();
    const int coluna = currentColumn();
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: ProcessarEnter(); return;
    case Qt::Key_F4: ApagarLinha(); return;
    case Qt::Key_F12: PesquisarHistorico(); return;
    case Qt::Key_Delete:
        if (linha >= 0 && coluna >= 0) {
            // Goes through the check so that deleting the code clears the entire row; in other
            // columns only the cell is emptied.
            if (coluna == Codigo)
                ConferirCelula(linha, Codigo, QString());
            else
                DefinirTexto(linha, coluna, QString());
        }
        return;
    default: break;
    }
    // Keys without text, such as the arrows, still pass, so the user can move over empty rows.
    // Double click and the edit key are stopped by createEditor instead.
    if (!e->text().isEmpty() && linha >= 0 && coluna > Codigo && !TemCodigo(linha))
        return;   // a row starts with its code
    QTableWidget::keyPressEvent(e);
}
