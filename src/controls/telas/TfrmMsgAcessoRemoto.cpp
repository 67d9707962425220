// Remote-access notice: the two lines; "Ok" opens the remote-support page and closes.

#include "TfrmMsgAcessoRemoto.h"

#include "../Ganchos.h"
#include "TMOFlatButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Shows two lines about the support page and an "Ok" button that asks for the AcessoRemoto address
// to be opened and then accepts the dialog. Accepted therefore tells the caller only that "Ok" was
// pressed.
TfrmMsgAcessoRemoto::TfrmMsgAcessoRemoto(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Acesso Remoto"));
    setFixedSize(524, 149);
    lblLinha1 = new QLabel(
        QStringLiteral("Você será redirecionado a uma página de internet, onde deve informar o "
                       "código da sessão informada pelo suporte, para que seja iniciado o "
                       "download automático da ferramenta."),
        this);
    lblLinha1->setWordWrap(true);
    lblLinha2 = new QLabel(
        QStringLiteral("Em seguida abra a aplicação baixada para dar início a sessão remota."),
        this);
    btnOk = new TMOFlatButton(QStringLiteral("Ok"), this);
    btnOk->setFixedSize(100, 33);
    connect(btnOk, &TMOFlatButton::clicked, this, [this] {
        AbrirEnderecoDoFabricante(EnderecoFabricante::AcessoRemoto);
        accept();
    });
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblLinha1);
    layout->addWidget(lblLinha2);
    layout->addLayout(rodape);
    // The size is already fixed here, so rect() is final: 524 x 149 gives the centre (261, 74),
    // and subtracting it from the centre of the parent's top-level window yields the top-left
    // corner. Without a parent the position is left to Qt.
    if (parent)
        move(parent->window()->frameGeometry().center() - rect().center());
}
