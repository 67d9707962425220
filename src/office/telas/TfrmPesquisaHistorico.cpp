// The picker of a standard item description.

#include "TfrmPesquisaHistorico.h"

#include <office/protocolos/THistorico.h>

#include <platform/ServicoDialogos.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

// Lists the registered descriptions and hands one back through Codigo and descricao. The
// constructor fills the grid once; Escolher, reached by Enter or a double click, copies the
// current row and accepts, while Esc empties both strings and rejects. The window deletes itself
// on closing, so the caller has to take the two strings in time.
TfrmPesquisaHistorico::TfrmPesquisaHistorico(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOForm(parent)
{
    setObjectName(QStringLiteral("frmPesquisaHistorico"));
    SetTitulo(QStringLiteral("Pesquisa Histórico"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    grdHistoricos = new QTableWidget(this);
    grdHistoricos->setObjectName(QStringLiteral("grdHistoricos"));
    grdHistoricos->setColumnCount(2);
    grdHistoricos->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Descrição")});
    grdHistoricos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHistoricos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdHistoricos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHistoricos->verticalHeader()->hide();
    grdHistoricos->horizontalHeader()->setStretchLastSection(true);
    grdHistoricos->setColumnWidth(0, 60);
    layout->addWidget(grdHistoricos);
    layout->addWidget(new QLabel(QStringLiteral("Para selecionar um histórico pressione a tecla "
                                                "ENTER ou dê um duplo clique sobre o histórico "
                                                "desejado."),
                                 this));
    layout->addWidget(new QLabel(QStringLiteral("Pressione ESC para sair sem selecionar um "
                                                "histórico."),
                                 this));
    resize(620, 420);

    const Resultado<QList<TLinhaHistorico>> lista = THistorico::Listar(exercicio);
    // A failed read shows the error and leaves an empty grid; the window can still be opened and
    // left.
    if (!lista) {
        MostrarErro(lista.Erro());
    } else {
        grdHistoricos->setRowCount(int(lista.Valor().size()));
        for (int i = 0; i < lista.Valor().size(); ++i) {
            auto* codigo = new QTableWidgetItem(lista.Valor().at(i).Codigo);
            codigo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdHistoricos->setItem(i, 0, codigo);
            grdHistoricos->setItem(i, 1, new QTableWidgetItem(lista.Valor().at(i).Descricao));
        }
        // Selecting the first row makes it current, so Enter works at once without touching the
        // list.
        if (grdHistoricos->rowCount() > 0)
            grdHistoricos->selectRow(0);
    }
    // A double click makes its row current before the signal, so Escolher needs no row argument.
    connect(grdHistoricos, &QTableWidget::cellDoubleClicked, this, [this] { Escolher(); });
}

void TfrmPesquisaHistorico::Escolher()
{
    // With an empty list the current row is -1: the strings stay as they were, yet the window
    // still accepts. An accepted result alone therefore does not prove a choice; Codigo does.
    const int linha = grdHistoricos->currentRow();
    if (linha >= 0 && grdHistoricos->item(linha, 0)) {
        Codigo = grdHistoricos->item(linha, 0)->text();
        descricao = grdHistoricos->item(linha, 1)->text();
    }
    accept();
}

void TfrmPesquisaHistorico::keyPressEvent(QKeyEvent* e)
{
    // Qt tells the main Enter key (Key_Return) from the keypad one (Key_Enter), so both are
    // tested.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Escolher();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // The strings are emptied before reject, so a caller that looks only at them sees no
        // choice.
        Codigo.clear();
        descricao.clear();
        reject();
        return;
    }
    TfrmMOForm::keyPressEvent(e);
}
