// The still picture of the main window's look.

#include "TfrmAmbienteCores.h"

#include <controls/Tag.h>
#include <controls/telas/TMOFlatButton.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// Builds a fixed sample of the main window out of ordinary widgets: a header with office name and
// search box, a side menu, a titled grid, an edit row and a button bar. All of it happens in the
// constructor, with literal texts and no signal connected, so nothing here reacts to a click.
// DefinirTag gives the parts numbers, some shared by a frame and the controls inside it. Widgets
// belong to this form or to one of its frames and are destroyed with it.
TfrmAmbienteCores::TfrmAmbienteCores(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("frmAmbienteCores"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto* cabecalho = new QFrame(this);
    DefinirTag(cabecalho, 100);
    auto* lc = new QHBoxLayout(cabecalho);
    auto* escritorio = new QLabel(QStringLiteral("Escritório Modelo"), cabecalho);
    DefinirTag(escritorio, 200);
    // font() returns a copy, so the changes show only once it is set back on the label.
    QFont f = escritorio->font();
    f.setBold(true);
    f.setPointSize(11);
    escritorio->setFont(f);
    auto* pesquisa = new QLineEdit(cabecalho);
    DefinirTag(pesquisa, 300);
    pesquisa->setPlaceholderText(QStringLiteral("Pesquisar"));
    lc->addWidget(escritorio, 1);
    lc->addWidget(pesquisa);
    raiz->addWidget(cabecalho);

    // Created without a parent: it gets its owner when raiz takes it at the end. The same goes for
    // area, which corpo takes, so both addLayout calls are needed.
    auto* corpo = new QHBoxLayout;
    corpo->setSpacing(0);
    auto* menu = new QFrame(this);
    DefinirTag(menu, 101);
    auto* lm = new QVBoxLayout(menu);
    lm->setContentsMargins(0, 0, 0, 0);
    auto* tituloMenu = new QLabel(QStringLiteral("Menu"), menu);
    lm->addWidget(tituloMenu);
    auto* arvore = new QTreeWidget(menu);
    DefinirTag(arvore, 400);
    arvore->setHeaderHidden(true);
    // The literals hold accented letters, so they are decoded as UTF-8. The tree takes ownership
    // of the items.
    for (const char* no : {"Dados dos contribuintes", "Preparação de dados", "Compromissos",
                           "Análise de Caixa", "DARFs", "Protocolos"})
        arvore->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromUtf8(no)}));
    arvore->setFixedWidth(170);
    lm->addWidget(arvore);
    corpo->addWidget(menu);

    auto* area = new QVBoxLayout;
    auto* cabecGrid = new QFrame(this);
    DefinirTag(cabecGrid, 102);
    auto* lg = new QHBoxLayout(cabecGrid);
    auto* tituloGrid = new QLabel(QStringLiteral("Contribuintes"), cabecGrid);
    DefinirTag(tituloGrid, 102);
    lg->addWidget(tituloGrid);
    area->addWidget(cabecGrid);
    auto* grade = new QTableWidget(3, 3, this);
    grade->setHorizontalHeaderLabels(
        {QStringLiteral("CPF"), QStringLiteral("Nome"), QStringLiteral("Status")});
    // Three rows of three texts, in the column order of the header labels. The grid size and both
    // loop bounds repeat these numbers and must change with them.
    const char* const linhas[][3] = {{"529.982.247-25", "MARIA DA SILVA", "Em Andamento"},
                                     {"123.456.789-09", "JOÃO DA SILVA", "Finalizada"},
                                     {"111.444.777-35", "ANA SOUZA", "Não Inicializada"}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            grade->setItem(i, j, new QTableWidgetItem(QString::fromUtf8(linhas[i][j])));
    }
    // Column 1, the name, takes the width that the other two leave.
    grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    area->addWidget(grade, 1);

    auto* edicao = new QFrame(this);
    DefinirTag(edicao, 105);
    auto* le = new QHBoxLayout(edicao);
    auto* rotulo = new QLabel(QStringLiteral("Observação"), edicao);
    DefinirTag(rotulo, 105);
    auto* caixa = new QLineEdit(QStringLiteral("Texto de exemplo"), edicao);
    DefinirTag(caixa, 105);
    le->addWidget(rotulo);
    le->addWidget(caixa, 1);
    area->addWidget(edicao);

    auto* barra = new QFrame(this);
    DefinirTag(barra, 106);
    auto* lb = new QHBoxLayout(barra);
    // The stretch comes before the buttons and takes the spare width, which pushes them to the
    // right edge.
    lb->addStretch(1);
    for (const char* b : {"Incluir", "Alterar", "Excluir"}) {
        auto* botao = new TMOFlatButton(QString::fromUtf8(b), barra);
        botao->setMinimumSize(80, 25);
        lb->addWidget(botao);
    }
    area->addWidget(barra);
    corpo->addLayout(area, 1);
    raiz->addLayout(corpo, 1);
}
