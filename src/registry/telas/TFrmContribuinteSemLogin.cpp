#include "TFrmContribuinteSemLogin.h"

#include "TFrmContribuinteSemCpf.h"

#include "../TContribuinte.h"

#include <controls/telas/TMOButton.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmContribuinteSemLogin::TFrmContribuinteSemLogin(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("CPF sem login portal"));
    setObjectName(QStringLiteral("frmContribuinteSemLogin"));
    auto* texto = new QLabel(
        QStringLiteral("O(s) contribuinte(s) abaixo não possui(em) login cadastrado para o "
                       "Portal. Podemos sugerir os dados principais do email desse(s) "
                       "contribuinte(s) como login e realizar a integração? S/N?"),
        this);
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    grdLista = CriarGradeContribuintes(this);
    btnSim = new TMOButton(this);
    btnSim->SetCaption(QStringLiteral("&Sim"));
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnNao = new TMOButton(this);
    btnNao->SetCaption(QStringLiteral("&Não"));
    btnNao->setObjectName(QStringLiteral("btnNao"));
    for (TMOButton* b : {btnSim, btnNao})
        b->setFixedSize(102, 30);
    connect(btnSim, &TMOButton::clicked, this, &TFrmContribuinteSemLogin::Sim);
    connect(btnNao, &TMOButton::clicked, this, &QDialog::reject);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnSim);
    rodape->addWidget(btnNao);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    layout->addWidget(grdLista, 1);
    layout->addLayout(rodape);
}

void TFrmContribuinteSemLogin::AddContribuinteSemLogin(const TContribuinte& c)
{
    FListaCPFSemLogin.append({c.FCpf, c.FNome});
}

void TFrmContribuinteSemLogin::showEvent(QShowEvent* e)
{
    QList<QPair<QString, QString>> linhas;
    for (const RContribuinteSemLogin& r : std::as_const(FListaCPFSemLogin))
        linhas.append({r.CPF, r.Nome});
    PreencherGradeContribuintes(grdLista, linhas);
    QDialog::showEvent(e);
}

void TFrmContribuinteSemLogin::Sim()
{
    FSugerirLogin = true;
    accept();
}

void TFrmContribuinteSemLogin::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::AltModifier && e->key() == Qt::Key_S)
        return Sim();
    if (e->modifiers() == Qt::AltModifier && (e->key() == Qt::Key_N || e->key() == Qt::Key_F))
        return reject();
    QDialog::keyPressEvent(e);
}
