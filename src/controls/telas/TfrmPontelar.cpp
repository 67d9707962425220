// Web-desktop page: the embedded browser on the configured address, pop-ups in the default
// browser, and the "Abrir no navegador" button.

#include "TfrmPontelar.h"

#include "../Ganchos.h"
#include "NavegadorEmbutido.h"
#include "TMOFlatButton.h"

#include <platform/ServicoDialogos.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString SEM_ENDERECO = QStringLiteral("Endereço não configurado neste computador.");

}   // namespace

TfrmPontelar::TfrmPontelar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPontelar"));
    resize(1239, 526);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    btnAbrir = new TMOFlatButton(QStringLiteral("Abrir no navegador"), this);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir->setFixedSize(160, 33);
    btnAbrir->SetColorFocused(QColor(20, 70, 126));
    btnAbrir->SetColorDown(QColor(20, 70, 126));
    connect(btnAbrir, &TMOFlatButton::clicked, this, [this] { AbrirNoNavegador(); });

    auto* layout = new QVBoxLayout(this);
    const bool configurado = !EnderecoAreaTrabalho().isEmpty();
    if (configurado)
        FNavegador = CriarNavegadorEmbutido(this);
    if (FNavegador) {
        // Only web pages; the page's own windows go to the default browser.
        FNavegador->DefinirNovaJanela(false);
        FNavegador->DefinirReceberJanela([this](std::unique_ptr<INavegadorEmbutido> janela) {
            ReceberJanela(std::move(janela));
        });
        // The page closed its browser.
        FNavegador->DefinirAoFechar([this] { lCancel = true; });
        lblInfo->setText(QStringLiteral("Área de trabalho web do Tarvel Fiscor"));
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* barra = new QHBoxLayout;
        barra->setContentsMargins(6, 4, 6, 4);
        barra->addWidget(lblInfo, 1);
        barra->addWidget(btnAbrir);
        layout->addLayout(barra);
        layout->addWidget(FNavegador->Visao(), 1);
        return;
    }
    // The fallback: a short text in the middle of the page and the button below it.
    lblInfo->setText(configurado ? QStringLiteral("A área de trabalho web do Tarvel Fiscor abre "
                                                  "no seu navegador.")
                                 : QStringLiteral("A área de trabalho web não está configurada "
                                                  "neste computador."));
    layout->addStretch(1);
    layout->addWidget(lblInfo, 0, Qt::AlignHCenter);
    layout->addWidget(btnAbrir, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

TfrmPontelar::~TfrmPontelar() = default;

QString TfrmPontelar::EnderecoAreaTrabalho()
{
    QString base = EnderecoDoFabricante(EnderecoFabricante::AreaTrabalhoWeb).trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty())
        return {};
    return base + QStringLiteral("/#/main?sysname=tarvel_fiscor");
}

bool TfrmPontelar::Carregar()
{
    lCancel = false;
    const QString endereco = EnderecoAreaTrabalho();
    if (!FNavegador || endereco.isEmpty())
        return false;
    if (FCarregado == endereco)
        return true;   // shown again: the page stays where the user left it
    FNavegador->DefinirURL(endereco);
    if (!FNavegador->OpenURL())
        return false;
    FCarregado = endereco;
    return true;
}

bool TfrmPontelar::AbrirNoNavegador()
{
    lCancel = false;
    const QString endereco = EnderecoAreaTrabalho();
    if (endereco.isEmpty()) {
        MostrarInformacao(SEM_ENDERECO);
        return false;
    }
    if (!Dialogos().AbrirEndereco(QUrl(endereco))) {
        MostrarAviso(QStringLiteral("Não foi possível abrir o endereço ") + endereco);
        return false;
    }
    return true;
}

bool TfrmPontelar::AbrirJanelaExterna(const QUrl& endereco)
{
    // Only http and https: an address never becomes a command line.
    return EnderecoWebPermitido(endereco) && Dialogos().AbrirEndereco(endereco);
}

void TfrmPontelar::ReceberJanela(std::unique_ptr<INavegadorEmbutido> janela)
{
    if (!janela)
        return;
    // The window is never shown: its first address goes to the default browser and the window
    // is dropped.
    INavegadorEmbutido* nova = janela.get();
    nova->DefinirOculto(true);
    nova->DefinirAntesNavegar([this, nova](const QUrl& endereco) {
        AbrirJanelaExterna(endereco);
        QTimer::singleShot(0, this, [this, nova] {
            std::erase_if(FJanelas, [nova](const auto& j) { return j.get() == nova; });
        });
        return false;
    });
    FJanelas.push_back(std::move(janela));
}

void TfrmPontelar::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    Carregar();
}
