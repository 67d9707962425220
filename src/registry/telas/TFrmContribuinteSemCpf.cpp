#include "TFrmContribuinteSemCpf.h"

#include "../TContribuinte.h"

#include <controls/telas/TMOButton.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

QTableWidget* CriarGradeContribuintes(QWidget* pai)
{
    auto* g = new QTableWidget(pai);
    g->setObjectName(QStringLiteral("grdLista"));
    g->setColumnCount(2);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    g->setColumnWidth(0, 114);
    g->setColumnWidth(1, 486);
    g->setMinimumWidth(622);
    return g;
}

void PreencherGradeContribuintes(QTableWidget* grade, const QList<QPair<QString, QString>>& linhas)
{
    grade->setHorizontalHeaderLabels({QStringLiteral("CPF"), QStringLiteral("Contribuinte")});
    grade->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        grade->setItem(i, 0, new QTableWidgetItem(linhas[i].first));
        grade->setItem(i, 1, new QTableWidgetItem(linhas[i].second));
    }
}

TFrmContribuinteSemCpf::TFrmContribuinteSemCpf(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Contribuintes sem E-MAIL"));
    setObjectName(QStringLiteral("frmContribuinteSemCpf"));
    auto* l1 = new QLabel(
        QStringLiteral("O(s) contribuinte(s) abaixo não possui(em) email cadastrado."), this);
    auto* l2 = new QLabel(QStringLiteral("Atualize o campo referente ao email desses "
                                         "contribuintes para realizar a integração."),
                          this);
    l1->setAlignment(Qt::AlignCenter);
    l2->setAlignment(Qt::AlignCenter);
    grdLista = CriarGradeContribuintes(this);
    btnFechar = new TMOButton(this);
    btnFechar->SetCaption(QStringLiteral("&Fechar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setFixedSize(102, 30);
    connect(btnFechar, &TMOButton::clicked, this, &QDialog::accept);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(l1);
    layout->addWidget(l2);
    layout->addWidget(grdLista, 1);
    layout->addLayout(rodape);
}

void TFrmContribuinteSemCpf::AddCPFEMail(const TContribuinte& c)
{
    FListaCPFSemEmail.append({c.FCpf, c.FNome});
}

void TFrmContribuinteSemCpf::showEvent(QShowEvent* e)
{
    QList<QPair<QString, QString>> linhas;
    for (const RContribuinteInvalido& r : std::as_const(FListaCPFSemEmail))
        linhas.append({r.CPF, r.Nome});
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    PreencherGradeContribuintes(grdLista, linhas);
    QDialog::showEvent(e);
}

void TFrmContribuinteSemCpf::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::AltModifier && e->key() == Qt::Key_F)
        return accept();
    QDialog::keyPressEvent(e);
}
