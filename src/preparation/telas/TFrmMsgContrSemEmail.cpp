/*
 * Builds a fixed-size modal-style notice with a warning icon, a bold first line, a body of
 * instructions and one Ok button. All the work happens in the constructor: the widgets are created
 * first, then nested layouts place them, and the size is frozen last. The dialog holds no state of
 * its own, and Ok simply accepts it.
 */
#include "TFrmMsgContrSemEmail.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFrmMsgContrSemEmail::TFrmMsgContrSemEmail(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FrmMsgContrSemEmail"));
    setWindowTitle(QStringLiteral("Atenção"));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto* icone = new QLabel(this);
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icone->setAlignment(Qt::AlignTop);
    lblPrimeiraLinha = new QLabel(QStringLiteral("Endereço de e-mail não cadastrado."), this);
    // The label's own font is copied and only its weight changed, so family and size still follow
    // the application.
    QFont negrito = lblPrimeiraLinha->font();
    negrito.setBold(true);
    lblPrimeiraLinha->setFont(negrito);
    lblTexto = new QLabel(
        QStringList{QStringLiteral("Não é possível prosseguir para o envio dos e-mails,"),
                    QStringLiteral("pois um ou mais contribuintes selecionados não possuem"),
                    QStringLiteral("endereço de e-mail cadastrado no sistema."), QString(),
                    QStringLiteral("Para corrigir:"),
                    QStringLiteral("1. Acesse a rotina 'Dados dos Contribuintes' e adicione os "
                                   "e-mails"),
                    QStringLiteral("ausentes  para os contribuintes necessários."),
                    QStringLiteral("2. Ou remova da seleção atual os contribuintes que estão sem "
                                   "e-mail."),
                    QString(),
                    QStringLiteral("Após realizar uma dessas ações, tente enviar o e-mail "
                                   "novamente")}
            .join(u'\n'),
        this);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    // As the default button, Ok also answers the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* textos = new QVBoxLayout;
    textos->addWidget(lblPrimeiraLinha);
    textos->addWidget(lblTexto);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(icone);
    corpo->addLayout(textos, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    // Giving the dialog as parent installs this layout on it; the inner layouts get their owner
    // when they are added.
    auto* geral = new QVBoxLayout(this);
    geral->addLayout(corpo);
    geral->addLayout(botoes);
    // This must come after the layouts are filled, because sizeHint measures their contents. A
    // first line replaced later is not measured again.
    setFixedSize(sizeHint());
}
