// Web-desktop page: a short text and the button that opens the web desktop in the browser.

#include "TfrmPontelar.h"

#include "../Ganchos.h"
#include "TMOFlatButton.h"

#include <platform/ServicoDialogos.h>

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

TfrmPontelar::TfrmPontelar(QWidget* parent) : QWidget(parent)
{
    resize(1239, 526);
    lblInfo = new QLabel(
        QStringLiteral("A área de trabalho web do Tarvel Fiscor abre no seu navegador."), this);
    btnAbrir = new TMOFlatButton(QStringLiteral("Abrir no navegador"), this);
    btnAbrir->setFixedSize(160, 33);
    btnAbrir->SetColorFocused(QColor(20, 70, 126));
    btnAbrir->SetColorDown(QColor(20, 70, 126));
    connect(btnAbrir, &TMOFlatButton::clicked, this, [this] { AbrirNoNavegador(); });
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(lblInfo, 0, Qt::AlignHCenter);
    layout->addWidget(btnAbrir, 0, Qt::AlignHCenter);
    layout->addStretch();
}

QString TfrmPontelar::EnderecoAreaTrabalho()
{
    QString base = EnderecoDoFabricante(EnderecoFabricante::AreaTrabalhoWeb).trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/#/main?sysname=tarvel_fiscor");
}

bool TfrmPontelar::AbrirNoNavegador()
{
    lCancel = false;
    return Dialogos().AbrirEndereco(QUrl(EnderecoAreaTrabalho()));
}

bool TfrmPontelar::AbrirJanelaExterna(const QUrl& endereco)
{
    // Only http and https: an address never becomes a command line.
    return EnderecoWebPermitido(endereco) && Dialogos().AbrirEndereco(endereco);
}
