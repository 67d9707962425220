// The status query page in the program.

#include "TfrmConsultaSituacaoReceita.h"

#include <legacy/TExtratoEcac.h>

#include <common/RotinasTexto.h>
#include <controls/telas/NavegadorEmbutido.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

// Loads the refund status page in an embedded browser and types the taxpayer's CPF and birth date
// into it. Abrir checks the CPF, puts up a wait window and runs the form modally; the first
// showEvent then queues one automatic fill, and the button repeats it on demand. Both go through
// btnPreencherDadosClick, which waits for the page before touching its fields. FCPF and FDataNasc
// must be set before the form is shown, since the fill reads them from there.
const QString TfrmConsultaSituacaoReceita::CAMINHO_PAGINA =
    QStringLiteral("/aplicacoes/Atrjo/ConsRest/Atual.app/paginas/mobile/restituicaoMobi.asp");

TfrmConsultaSituacaoReceita::TfrmConsultaSituacaoReceita(QWidget* parent) : TfrmMOFormBase(parent)
{
    setObjectName(QStringLiteral("TfrmConsultaSituacaoReceita"));
    SetTitulo(QStringLiteral("Situação da Declaração na RFB"));
    resize(900, 680);
    auto* l = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    btnPreencherDados =
        new TMOFlatButton(QStringLiteral("Preencher CPF e Data de Nascimento"), this);
    btnPreencherDados->setObjectName(QStringLiteral("btnPreencherDados"));
    btnPreencherDados->setMinimumWidth(
        btnPreencherDados->fontMetrics().horizontalAdvance(btnPreencherDados->text()) + 24);
    barra->addWidget(btnPreencherDados);
    barra->addStretch();
    l->addLayout(barra);
    // A null browser is a case handled here: the form still opens, with the message in place of
    // the page and the button off, and the later methods test FNavegador first.
    FNavegador = CriarNavegadorEmbutido(this, ESessaoNavegador::Usuario);
    if (FNavegador) {
        FNavegador->DefinirNovaJanela(false);
        l->addWidget(FNavegador->Visao(), 1);
    } else {
        auto* aviso = new QLabel(MensagemNavegadorIndisponivel(), this);
        aviso->setAlignment(Qt::AlignCenter);
        l->addWidget(aviso, 1);
        btnPreencherDados->setEnabled(false);
    }
    connect(btnPreencherDados, &QAbstractButton::clicked, this,
            [this] { btnPreencherDadosClick(); });
}

// Defined here because the header only forward-declares INavegadorEmbutido, and unique_ptr needs
// the complete type to delete it.
TfrmConsultaSituacaoReceita::~TfrmConsultaSituacaoReceita() = default;

void TfrmConsultaSituacaoReceita::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    if (FPreenchido || !FNavegador)
        return;
    // Set before the fill is queued, so showing the form again doesn't retype over what the user
    // entered.
    FPreenchido = true;
    // After the window is on screen: the fill waits for the page.
    QTimer::singleShot(0, this, [this] { btnPreencherDadosClick(); });
}

void TfrmConsultaSituacaoReceita::btnPreencherDadosClick()
{
    if (!FNavegador)
        return;
    // Checked before the cursor and button change, so this early return has nothing to restore.
    const QString host = TExtratoEcac::Host(QStringLiteral("RFBRestituicao"));
    if (host.isEmpty()) {
        MostrarAviso(TExtratoEcac::SEM_ENDERECO);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    btnPreencherDados->setEnabled(false);
    FNavegador->DefinirURL(host + CAMINHO_PAGINA);
    // WaitLoading runs only if OpenURL succeeded; the fields are filled only when both did.
    const bool aberta = FNavegador->OpenURL() && FNavegador->WaitLoading();
    if (aberta) {
        FNavegador->FillControl(QStringLiteral("cpf"), FCPF);
        FNavegador->WaitSeconds(1);
        FNavegador->FillControl(QStringLiteral("data_nascimento"), FDataNasc);
        FNavegador->PressTab(2);
    }
    btnPreencherDados->setEnabled(true);
    QApplication::restoreOverrideCursor();
    // The warning waits until the normal cursor is back.
    if (!aberta)
        MostrarAviso(QStringLiteral("Houve um problema ao acessar o link, tente novamente."));
}

void TfrmConsultaSituacaoReceita::Abrir(QWidget* pai, const QString& cpf,
                                        const QString& dataNascimento)
{
    const QString digitos = cpf.trimmed();
    if (digitos.isEmpty() || ExisteCaracter(digitos))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QWidget espera(nullptr, Qt::FramelessWindowHint | Qt::Tool);
    espera.setObjectName(QStringLiteral("EsperaRFB"));
    auto* le = new QVBoxLayout(&espera);
    auto* texto = new QLabel(QStringLiteral("Aguarde, comunicando com o site da RFB."), &espera);
    texto->setFont(QFont(QStringLiteral("Arial"), 12));
    texto->setAlignment(Qt::AlignCenter);
    le->addWidget(texto);
    espera.setFixedHeight(150);
    espera.resize(420, 150);
    if (const QScreen* tela = QApplication::primaryScreen())
        espera.move(tela->availableGeometry().center() - espera.rect().center());
    espera.show();
    {
        TfrmConsultaSituacaoReceita consulta(pai);
        // Set before ExibirJanela, whose showing triggers the automatic fill.
        consulta.FCPF = digitos;
        consulta.FDataNasc = dataNascimento;
        QApplication::restoreOverrideCursor();
        // The inner block destroys the form, and its browser with it, before the wait window
        // closes.
        Dialogos().ExibirJanela(&consulta);
    }
    espera.close();
}
