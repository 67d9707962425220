// The still picture of the unification comparison.

#include "TfrmSimulacaoCores.h"

#include <controls/Tag.h>
#include <controls/telas/TMOFlatButton.h>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds a fixed picture from sample texts: two taxpayer lines, a bar with a button and a table
// that compares separate and joint declarations. The constructor stacks them from top to bottom
// and connects no signal, so pressing the button has no effect. Each frame, label and table gets a
// parent on creation, so the whole picture is freed with its widget.
QFrame* LinhaContribuinte(const QString& nome, const QString& cpf, QWidget* pai)
{
    auto* linha = new QFrame(pai);
    DefinirTag(linha, 500);
    auto* l = new QHBoxLayout(linha);
    const QStringList textos{QStringLiteral("Contribuinte:"), nome,
                             QStringLiteral("CPF:"),          cpf,
                             QStringLiteral("Tipo: "),        QStringLiteral("Completa"),
                             QStringLiteral("Status: "),      QStringLiteral("Em Andamento")};
    for (const QString& t : textos) {
        auto* rotulo = new QLabel(t, linha);
        DefinirTag(rotulo, 500);
        l->addWidget(rotulo);
    }
    // Takes up the spare width, which keeps the labels together at the left.
    l->addStretch(1);
    return linha;
}

}   // namespace

TfrmSimulacaoCores::TfrmSimulacaoCores(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("frmSimulacaoCores"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(LinhaContribuinte(QStringLiteral("MARIA DA SILVA"),
                                   QStringLiteral("529.982.247-25"), this));
    l->addWidget(LinhaContribuinte(QStringLiteral("JOÃO DA SILVA"),
                                   QStringLiteral("123.456.789-09"), this));
    auto* barra = new QFrame(this);
    DefinirTag(barra, 106);
    auto* lb = new QHBoxLayout(barra);
    auto* unificar = new TMOFlatButton(QStringLiteral("Unificar declarações"), barra);
    unificar->setMinimumSize(150, 25);
    lb->addWidget(unificar);
    lb->addStretch(1);
    l->addWidget(barra);

    auto* paginas = new QTabWidget(this);
    DefinirTag(paginas, 105);
    auto* grade = new QTableWidget(4, 3, paginas);
    grade->setHorizontalHeaderLabels(
        {QStringLiteral("Descrição"), QStringLiteral("Separadas"), QStringLiteral("Unificada")});
    // The rows and columns must match the 4 x 3 table and the loops below. The sample figures
    // agree with each other: the tax falls from 9.876,54 to 8.765,43 and the refund rises from
    // 1.234,56 to 2.345,67, both by 1.111,11.
    const char* const linhas[][3] = {{"Rendimentos tributáveis", "85.000,00", "85.000,00"},
                                     {"Imposto devido", "9.876,54", "8.765,43"},
                                     {"Imposto a restituir", "1.234,56", "2.345,67"},
                                     {"Imposto a pagar", "0,00", "0,00"}};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j)
            grade->setItem(i, j, new QTableWidgetItem(QString::fromUtf8(linhas[i][j])));
    }
    // The description column absorbs the width the two value columns leave.
    grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    paginas->addTab(grade, QStringLiteral("Comparativo"));
    // With stretch 1 the comparison page takes the height left under the lines and the bar.
    l->addWidget(paginas, 1);
}
