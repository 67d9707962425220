// News window: the text, the article opened in the browser (the window stays) and "OK".

#include "TFrmInformativoFiscor.h"

#include "../Ganchos.h"
#include "TMOFlatButton.h"

#include <platform/ServicoDialogos.h>

#include <QHBoxLayout>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

TFrmInformativoFiscor::TFrmInformativoFiscor(const QString& novidade, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Atenção"));
    setFixedSize(893, 660);
    txtNovidade = new QTextBrowser(this);
    txtNovidade->setPlainText(novidade);
    btnSaibaMais = new TMOFlatButton(QStringLiteral("Saiba mais sobre as novidades"), this);
    btnSaibaMais->setFixedSize(200, 33);
    btnSaibaMais->setCursor(Qt::PointingHandCursor);
    connect(btnSaibaMais, &TMOFlatButton::clicked, this, [] {
        Dialogos().AbrirEndereco(QUrl(EnderecoDoFabricante(EnderecoFabricante::ArtigoNovidades)));
    });
    btnOK = new TMOFlatButton(QStringLiteral("OK"), this);
    btnOK->setFixedSize(100, 33);
    btnOK->SetModalResult(TMOFlatButton::mrOk);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(btnSaibaMais);
    rodape->addStretch();
    rodape->addWidget(btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtNovidade, 1);
    layout->addLayout(rodape);
}
