#include "TFrmMensagemInfoPortal.h"

#include <controls/telas/TMOButton.h>
#include <controls/telas/TMOFlatCheckBox.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

TFrmMensagemInfoPortal::TFrmMensagemInfoPortal(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Atenção"));
    setObjectName(QStringLiteral("frmMensagemInfoPortal"));
    auto* imagem = new QLabel(this);
    imagem->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    auto* texto = new QLabel(
        QStringLiteral(
            "Durante o processo de integração, será verificado se o CPF do contribuinte enviado "
            "já se encontra cadastrado no portal e, em caso positivo, o Fiscor irá assumir que o "
            "contribuinte do Fiscor é o mesmo usuário cadastrado no portal. Essas informações são "
            "de responsabilidade da empresa e é importante que estejam sempre consistentes."),
        this);
    texto->setWordWrap(true);
    texto->setFixedWidth(420);
    chkNaoMostrarMSG = new TMOFlatCheckBox(QStringLiteral("Não mostrar novamente"), this);
    chkNaoMostrarMSG->setObjectName(QStringLiteral("chkNaoMostrarMSG"));
    chkNaoMostrarMSG->setMinimumWidth(190);
    btnOK = new TMOButton(this);
    btnOK->SetCaption(QStringLiteral("&OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setFixedSize(102, 30);
    connect(btnOK, &TMOButton::clicked, this, &TFrmMensagemInfoPortal::Ok);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(imagem, 0, Qt::AlignTop);
    corpo->addWidget(texto, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(chkNaoMostrarMSG);
    rodape->addStretch();
    rodape->addWidget(btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(corpo);
    layout->addLayout(rodape);
}

void TFrmMensagemInfoPortal::Ok()
{
    FNaoApresentarMensagem = chkNaoMostrarMSG->Checked();
    accept();
}

void TFrmMensagemInfoPortal::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::AltModifier && e->key() == Qt::Key_O)
        return Ok();
    QDialog::keyPressEvent(e);
}
