// The frame of a taxpayer list panel.

#include "TPainelListaContribuintes.h"

#include "AparenciaPadrao.h"
#include "TMOFlatButton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

// Builds the panel from top to bottom, title, search row and tree, with the options choosing the
// frame, the names, the grouping controls and the selection. The parts stay reachable through
// public pointers, and those of the grouping style not chosen remain null, so a screen must use
// the ones that match its options. The widgets are children of the panel and are deleted with it.
TPainelListaContribuintes::TPainelListaContribuintes(const TOpcoesPainelLista& o, QWidget* pai)
    : QFrame(pai)
{
    Corpo = new QVBoxLayout(this);
    if (o.Moldura)
        setFrameShape(QFrame::StyledPanel);
    else
        Corpo->setContentsMargins(0, 0, 0, 0);

    Titulo = new QLabel(o.Titulo, this);
    if (!o.NomeTitulo.isEmpty())
        Titulo->setObjectName(o.NomeTitulo);
    Corpo->addWidget(Titulo);

    // Created without a parent; addLayout below hands it to Corpo, which then owns it.
    BarraPesquisa = new QHBoxLayout;
    Pesquisa = new QLineEdit(this);
    Pesquisa->setObjectName(o.NomePesquisa);
    Aparencia::MontaEditPadrao(Pesquisa);
    if (!o.DicaPesquisa.isEmpty())
        Pesquisa->setPlaceholderText(o.DicaPesquisa);
    // The stretch gives the search box the row's spare width, while the controls beside it have
    // none.
    BarraPesquisa->addWidget(Pesquisa, 1);
    if (o.Agrupamento == TOpcoesPainelLista::Grupos::Filtro) {
        Filtro = new QComboBox(this);
        Filtro->setObjectName(QStringLiteral("cbxFiltroGrupos"));
        Filtro->addItems(
            {QStringLiteral("Mostrar Contribuintes"), QStringLiteral("Mostrar Grupos")});
        BarraPesquisa->addSpacing(10);
        BarraPesquisa->addWidget(Filtro);
    } else {
        Agrupar = new TMOFlatButton(QStringLiteral("Agrupar"), this);
        Agrupar->setObjectName(QStringLiteral("btnAgrupar"));
        Desagrupar = new TMOFlatButton(QStringLiteral("Desagrupar"), this);
        Desagrupar->setObjectName(QStringLiteral("btnDesagrupar"));
        BarraPesquisa->addWidget(Agrupar);
        BarraPesquisa->addWidget(Desagrupar);
    }
    Corpo->addLayout(BarraPesquisa);

    Grade = new QTreeView(this);
    Grade->setObjectName(QStringLiteral("grdContribuinte"));
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (o.SelecaoUnica)
        Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // The tree then emits customContextMenuRequested instead of showing a menu, and the screen has
    // to connect to it.
    if (o.MenuContexto)
        Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    Corpo->addWidget(Grade, 1);
}
