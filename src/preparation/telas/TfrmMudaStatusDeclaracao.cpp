/*
 * Lets the user pick a new status level for one declaration and hands the choice back in lConfirma
 * and FTag. The caller fills the CPF, the name and iNivelAtual and selects a level before showing,
 * because showEvent looks up the portal sync by that CPF and decides from the levels whether OK is
 * enabled. Each later click on an item repeats that decision. OK asks for confirmation, ends the
 * sync if there is one, and accepts; storing the new status is left to the caller.
 */
#include "TfrmMudaStatusDeclaracao.h"

#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TExercicio.h>
#include <platform/ServicoDialogos.h>
#include <registry/TSituacaoRfb.h>

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The position is the level: "Transmitida" is 0 and "Processadas" is 8. Reordering the texts would
// change the meaning of iNivelAtual and FTag.
const char* const ITENS[] = {
    "Transmitida",       "Em Processamento",       "Em análise", "Com pendência", "Retificada",
    "Tratamento manual", "Em fila de restituição", "Cancelada",  "Processadas"};
// Has to equal the number of texts above: it bounds the loop that reads them and the clamp in
// SelecionarNivel.
constexpr int QTD_ITENS = 9;

}   // namespace

TfrmMudaStatusDeclaracao::TfrmMudaStatusDeclaracao(const TExercicio& exercicio, QWidget* pai)
    : TfrmMOForm(pai)
{
    setObjectName(QStringLiteral("frmMudaStatusDeclaracao"));
    SetTitulo(QStringLiteral("Alterar a Situação da Declaração"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    btnOk = new TMOFlatButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar = new TMOFlatButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (TMOFlatButton* b : {btnOk, btnCancelar})
        b->setMinimumSize(90, 28);
    topo->addWidget(btnOk);
    topo->addWidget(btnCancelar);
    topo->addStretch();
    l->addLayout(topo);

    auto* dados = new QFormLayout;
    edCpf = new QLineEdit(this);
    edCpf->setObjectName(QStringLiteral("edCpf"));
    edContribuinte = new QLineEdit(this);
    edContribuinte->setObjectName(QStringLiteral("edContribuinte"));
    for (QLineEdit* e : {edCpf, edContribuinte}) {
        Aparencia::MontaEditPadraoCadastro(e);
        e->setReadOnly(true);
    }
    edContribuinte->setMinimumWidth(320);
    dados->addRow(QStringLiteral("CPF"), edCpf);
    dados->addRow(QStringLiteral("Contribuinte"), edContribuinte);
    l->addLayout(dados);

    auto* caixa = new QGroupBox(QStringLiteral("Situação da Declaração na RFB"), this);
    caixa->setObjectName(QStringLiteral("RadioGroup1"));
    auto* lc = new QVBoxLayout(caixa);
    RadioGroup1 = new QButtonGroup(this);
    for (int i = 0; i < QTD_ITENS; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(ITENS[i]), caixa);
        r->setObjectName(QStringLiteral("rbNivel%1").arg(i));
        // The level doubles as the button's id, so checkedId gives the level directly.
        RadioGroup1->addButton(r, i);
        lc->addWidget(r);
    }
    l->addWidget(caixa);

    pnlInfoIntegracao = new QWidget(this);
    pnlInfoIntegracao->setObjectName(QStringLiteral("pnlInfoIntegracao"));
    auto* li = new QVBoxLayout(pnlInfoIntegracao);
    li->setContentsMargins(0, 0, 0, 0);
    auto* info = new QLabel(QStringLiteral("*A declaração desse contribuinte está \n"
                                           "sincronizado com o Portal Fiscor."),
                            pnlInfoIntegracao);
    info->setStyleSheet(QStringLiteral("color: #FF0000;"));
    li->addWidget(info);
    // Stays hidden until showEvent knows whether this CPF is synced.
    pnlInfoIntegracao->hide();
    l->addWidget(pnlInfoIntegracao);

    // Default lookups, with the exercise copied in because they run after the constructor. Both
    // members are public, so a caller can replace them before showing the form.
    FIntegrado = [exercicio](const QString& cpf) {
        return TSituacaoRfb::RetornaIntegracaoRfbCPF(exercicio, cpf) == 1;
    };
    FEncerrarIntegracao = [exercicio](const QString& cpf) {
        TSituacaoRfb::EncerraIntegracaoPortalRFB(exercicio, cpf);
    };

    // idClicked fires for clicks only, not for setChecked. A level set through SelecionarNivel
    // therefore leaves OK alone, and showEvent sets its first state.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { SelecionarItem(); });
    connect(btnOk, &QAbstractButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { btnCancelarClick(); });
}

QRadioButton* TfrmMudaStatusDeclaracao::Item(int nivel) const
{
    // Null for a level outside 0 to 8, as no button has that id.
    return qobject_cast<QRadioButton*>(RadioGroup1->button(nivel));
}

void TfrmMudaStatusDeclaracao::SelecionarNivel(int nivel)
{
    // A level without an item ("Creditada") shows the last one selected.
    Item(qBound(0, nivel, QTD_ITENS - 1))->setChecked(true);
}

int TfrmMudaStatusDeclaracao::NivelSelecionado() const
{
    // -1 when no item is checked.
    return RadioGroup1->checkedId();
}

void TfrmMudaStatusDeclaracao::showEvent(QShowEvent* e)
{
    TfrmMOForm::showEvent(e);
    if (QAbstractButton* marcado = RadioGroup1->checkedButton())
        marcado->setFocus();
    // Read again at every show, so the CPF must already be in edCpf. An emptied FIntegrado counts
    // as not synced.
    lTemIntegracaoPortal = FIntegrado && FIntegrado(edCpf->text().trimmed());
    pnlInfoIntegracao->setVisible(lTemIntegracaoPortal);
    // Without sync any other level is allowed; with it the second test overrides this one and only
    // higher levels pass. From level 3, an unsynced declaration can go to 0 or 5, a synced one
    // only to 4 through 8.
    btnOk->setEnabled(NivelSelecionado() != iNivelAtual);
    if (lTemIntegracaoPortal)
        btnOk->setEnabled(NivelSelecionado() > iNivelAtual);
}

void TfrmMudaStatusDeclaracao::SelecionarItem()
{
    const int nivel = NivelSelecionado();
    btnOk->setEnabled(nivel != iNivelAtual);
    if (lTemIntegracaoPortal)
        btnOk->setEnabled(nivel > iNivelAtual);
}

void TfrmMudaStatusDeclaracao::btnOkClick()
{
    const int nivel = NivelSelecionado();
    // With nothing checked the level is -1, which differs from iNivelAtual and can leave OK
    // enabled, so the case is stopped here.
    if (nivel < 0)
        return;
    // A synced declaration gets its own question, since going on also cuts the link to the portal.
    // It replaces the plain confirmation below instead of adding to it.
    if (lTemIntegracaoPortal && nivel > iNivelAtual) {
        PedidoDialogo p;
        p.tipo = TipoDialogo::Informacao;
        p.titulo = QStringLiteral("Atenção");
        p.texto = QStringLiteral("Esta declaração está sincronizada com o Status do Portal\r"
                                 "Fiscor, ao alterar o sincronismo será interrompido.\r"
                                 "Deseja continuar?");
        p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
        // "No" is the default button, so a stray Enter does not end the sync.
        p.padrao = RespostaDialogo::Nao;
        if (Dialogos().Mostrar(p) != RespostaDialogo::Sim)
            return;
        // Runs before accept, so the sync has been ended by the time the caller gets the result.
        if (FEncerrarIntegracao)
            FEncerrarIntegracao(edCpf->text().trimmed());
        FTag = nivel;
        lConfirma = true;
        accept();
        return;
    }
    // Cleared first, so that answering "no" leaves no confirmation standing; the form stays open
    // for another choice.
    lConfirma = false;
    if (!PerguntarSimNao(QStringLiteral("Confirma a mudança da situação da declaração na RFB ?")))
        return;
    FTag = nivel;
    lConfirma = true;
    accept();
}

void TfrmMudaStatusDeclaracao::btnCancelarClick()
{
    // 99 lies outside the levels 0 to 8, so it cannot be mistaken for a choice.
    FTag = 99;
    reject();
}
