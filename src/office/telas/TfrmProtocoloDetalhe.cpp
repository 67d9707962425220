// A new delivery protocol.

#include "TfrmProtocoloDetalhe.h"

#include "EditorProtocolo.h"
#include "TGradeItensProtocolo.h"

#include <controls/NotificacaoEvento.h>
#include <office/protocolos/TEdicaoProtocolo.h>

#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

// Collects a taxpayer, a subject and items and stores them as a new protocol. Choosing a taxpayer
// by click or Enter runs ContribuinteEscolhido, which looks up the id, names, address and phone;
// the id and names wait in fields until btnSalvarClick puts them in the record. The event filter
// moves Enter on to the item grid and asks for a taxpayer when the user leaves the list without
// one. The save button follows the grid's SalvarMudou signal, and a failed save leaves the dialog
// open with its entries.
TfrmProtocoloDetalhe::TfrmProtocoloDetalhe(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOForm(parent), FExercicio(exercicio)
{
    setObjectName(QStringLiteral("frmProtocoloDetalhe"));
    DefinirLayoutPadrao(true);   // the standard flat look each time it is shown
    SetTitulo(QStringLiteral("Novo Protocolo"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    EditorProtocolo::MontarBarra(this, layout, btnSalvar, btnCancelar);

    QFormLayout* campos = EditorProtocolo::MontarDestinatario(this, layout);
    cbxContribuinte = new QListWidget(this);
    cbxContribuinte->setObjectName(QStringLiteral("cbxContribuinte"));
    cbxContribuinte->setMaximumHeight(110);
    cbxContribuinte->installEventFilter(this);
    campos->addRow(QStringLiteral("Contribuinte"), cbxContribuinte);
    EditorProtocolo::MontarContato(this, campos, lblEndereco, lblTelefone);
    edAssunto = EditorProtocolo::MontarAssunto(this, campos, 60);
    edAssunto->installEventFilter(this);

    grdItens = new TGradeItensProtocolo(FExercicio, 9, this);
    layout->addWidget(grdItens, 1);
    auto* dicas = new QHBoxLayout();
    dicas->addWidget(new QLabel(QStringLiteral("F4 = Deleta item"), this));
    dicas->addWidget(new QLabel(QStringLiteral("F12 = Pesquisa histórico"), this));
    dicas->addStretch();
    layout->addLayout(dicas);
    resize(720, 560);

    EditorProtocolo::LigarGrade(this, grdItens, btnSalvar);
    // Off until the grid reports through SalvarMudou that there is something to save.
    btnSalvar->setEnabled(false);
    connect(grdItens, &TGradeItensProtocolo::SalvarMudou, btnSalvar, &QWidget::setEnabled);
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { reject(); });
    connect(cbxContribuinte, &QListWidget::itemClicked, this, [this] { ContribuinteEscolhido(); });

    TContribuinte c(FExercicio);
    // A failed load shows its error and leaves the list empty; the dialog still opens.
    const Resultado<QStringList> itens = c.CarregarComboboxAnoAtual(true);
    if (itens)
        cbxContribuinte->addItems(itens.Valor());
    else
        MostrarErro(itens.Erro());
}

bool TfrmProtocoloDetalhe::eventFilter(QObject* objeto, QEvent* e)
{
    // Enter in the list or the subject goes to the code cell of the first item. Returning true
    // consumes the key, so neither the widget nor the dialog acts on it as well.
    if (e->type() == QEvent::KeyPress && (objeto == cbxContribuinte || objeto == edAssunto)) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == cbxContribuinte)
                ContribuinteEscolhido();
            grdItens->setFocus();
            grdItens->setCurrentCell(0, TGradeItensProtocolo::Codigo);
            return true;
        }
    }
    // Leaving the taxpayer list (Tab, click elsewhere) with nothing chosen: the same message,
    // the focus back on the list. Cancelling and the window's own focus changes (a message
    // box, another window) do not ask.
    if (objeto == cbxContribuinte && EditorProtocolo::SaidaDoUsuario(e)
        && !cbxContribuinte->currentItem() && QApplication::focusWidget() != btnCancelar
        && isVisible())
        QTimer::singleShot(0, this, [this] {
            // Runs after the focus change has finished, so the conditions are tested again: by now
            // a row may be current, the dialog hidden or the focus on Cancelar.
            if (!cbxContribuinte->currentItem() && isVisible()
                && QApplication::focusWidget() != btnCancelar)
                ContribuinteEscolhido();
        });
    return TfrmMOForm::eventFilter(objeto, e);
}

// Also the place where a missing choice is reported, which is why the event filter calls it with
// no current row.
void TfrmProtocoloDetalhe::ContribuinteEscolhido()
{
    QListWidgetItem* item = cbxContribuinte->currentItem();
    if (!item) {
        MostrarInformacao(QStringLiteral(
            "A seleção do contribuinte é obrigatório para a emissão do protocolo."));
        cbxContribuinte->setFocus();
        return;
    }
    // The list text starts with the 11 digits of the CPF; btnSalvarClick cuts it the same way.
    const QString cpf = item->text().left(11);
    TContribuinte c(FExercicio);
    const Resultado<QString> id = c.PesquisarCpf(cpf);
    // A failed lookup leaves the id empty, and btnSalvarClick then tries once more.
    FContribuinteId = id ? id.Valor() : QString();
    FNomeRegistro = c.FNome;
    FNomeDeclaracao = EdicaoProtocolo::NomeDaDeclaracao(FExercicio, cpf);
    lblEndereco->setText(EdicaoProtocolo::EnderecoDaDeclaracao(FExercicio, cpf));
    lblTelefone->setText(c.FTelefone);
}

void TfrmProtocoloDetalhe::btnSalvarClick()
{
    QListWidgetItem* item = cbxContribuinte->currentItem();
    if (!item || item->text().trimmed().isEmpty()) {
        MostrarInformacao(QStringLiteral("Selecione o contribuinte."));
        cbxContribuinte->setFocus();
        return;
    }
    // Moving to a row with the arrow keys does not run the lookup, so it is done here while the id
    // is still empty.
    if (FContribuinteId.isEmpty())
        ContribuinteEscolhido();
    const int total = grdItens->TotalItens();
    if (!EditorProtocolo::ConferirItensEAssunto(grdItens, edAssunto, total))
        return;
    TProtocolo protocolo(FExercicio);
    STR_PTC& p = protocolo.PTC;
    EditorProtocolo::PreencherProtocolo(FExercicio, p, *grdItens, total, edAssunto);
    // The name in the declaration comes first; the registry name serves when the declaration gives
    // none.
    p.para = FNomeDeclaracao.isEmpty() ? FNomeRegistro : FNomeDeclaracao;
    p.contribuinteid = FContribuinteId;
    p.cpf = item->text().left(11);
    const Resultado<QString> r = FGravar ? FGravar(protocolo) : protocolo.AdicionarPtc();
    if (!r) {
        // The entries stay for another try.
        MostrarErro(r.Erro());
        return;
    }
    // Reached only once the protocol is stored; listeners can then read it.
    NotificarEvento(QStringLiteral("Protocolos"));
    accept();
}
