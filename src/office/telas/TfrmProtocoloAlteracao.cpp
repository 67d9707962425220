// An existing delivery protocol changed.

#include "TfrmProtocoloAlteracao.h"

#include "EditorProtocolo.h"
#include "TGradeItensProtocolo.h"

#include <controls/NotificacaoEvento.h>
#include <office/protocolos/TEdicaoProtocolo.h>

#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Lets the user change the items, subject and delivery data of a stored protocol and writes it
// back under the same number. The caller sets Numero and then calls CarregarProtocolo, because the
// constructor only builds the empty form. The labels act as storage too: saving takes the CPF, the
// name and the number back from their texts, not from the record that was read. Saving fills a
// fresh TProtocolo, notifies the "Protocolos" event and closes, and the dialog deletes itself on
// closing.
TfrmProtocoloAlteracao::TfrmProtocoloAlteracao(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOForm(parent), FExercicio(exercicio)
{
    setObjectName(QStringLiteral("frmProtocoloAlteracao"));
    DefinirLayoutPadrao(true);   // the standard flat look each time it is shown
    SetTitulo(QStringLiteral("Alterar Protocolo"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    EditorProtocolo::MontarBarra(this, layout, btnSalvar, btnCancelar);

    QFormLayout* campos = EditorProtocolo::MontarDestinatario(this, layout);
    lblContribuinte = new QLabel(this);
    lblContribuinte->setObjectName(QStringLiteral("lblContribuinte"));
    campos->addRow(QStringLiteral("Contribuinte"), lblContribuinte);
    EditorProtocolo::MontarContato(this, campos, lblEndereco, lblTelefone);
    edAssunto = EditorProtocolo::MontarAssunto(this, campos, 70);

    grdItens = new TGradeItensProtocolo(FExercicio, 1, this);
    grdItens->FEdicao = true;
    layout->addWidget(grdItens, 1);
    auto* rodape = new QHBoxLayout();
    auto* dicas = new QVBoxLayout();
    dicas->addWidget(new QLabel(QStringLiteral("F4 = Deleta item"), this));
    dicas->addWidget(new QLabel(QStringLiteral("F12 = Pesquisa histórico"), this));
    rodape->addLayout(dicas);
    auto* caixaNumero = new QGroupBox(QStringLiteral("Protocolo Número"), this);
    auto* ln = new QVBoxLayout(caixaNumero);
    lblNumero = new QLabel(caixaNumero);
    lblNumero->setObjectName(QStringLiteral("lblNumero"));
    ln->addWidget(lblNumero);
    rodape->addWidget(caixaNumero);
    auto* caixaEntrega = new QGroupBox(this);
    auto* le = new QFormLayout(caixaEntrega);
    edEntrega = new QLineEdit(caixaEntrega);
    edEntrega->setObjectName(QStringLiteral("edEntrega"));
    edEntrega->setInputMask(QStringLiteral("99/99/9999;_"));
    edEntreguePara = new QLineEdit(caixaEntrega);
    edEntreguePara->setObjectName(QStringLiteral("edEntreguePara"));
    le->addRow(QStringLiteral("Data da entrega"), edEntrega);
    le->addRow(QStringLiteral("Entregue para"), edEntreguePara);
    rodape->addWidget(caixaEntrega, 1);
    layout->addLayout(rodape);
    resize(720, 560);

    EditorProtocolo::LigarGrade(this, grdItens, btnSalvar);
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { reject(); });
}

// A failed read shows the error and returns before any box is touched.
void TfrmProtocoloAlteracao::CarregarProtocolo()
{
    TProtocolo protocolo(FExercicio);
    const ResultadoSimples lido = protocolo.LePtc(Numero);
    if (!lido) {
        MostrarErro(lido.Erro());
        return;
    }
    const STR_PTC& p = protocolo.PTC;
    lblContribuinte->setText(p.cpf + QStringLiteral(" - ") + p.para);
    TContribuinte c(FExercicio);
    // The phone shown below comes from this same lookup. When it fails or finds no id, the id
    // stored with the protocol is kept, so saving does not drop the link to the taxpayer.
    const Resultado<QString> id = c.PesquisarCpf(p.cpf);
    FContribuinteId = id && !id.Valor().isEmpty() ? id.Valor() : p.contribuinteid;
    lblEndereco->setText(EdicaoProtocolo::EnderecoDaDeclaracao(FExercicio, p.cpf));
    lblTelefone->setText(c.FTelefone);
    edAssunto->setText(p.assunto);
    // The input mask takes ten characters, so a time after the date is cut: "05/03/2024 00:00:00"
    // becomes "05/03/2024".
    edEntrega->setText(p.dataentrega.left(10));
    edEntreguePara->setText(p.entreguepara);
    lblNumero->setText(p.numero);
    // A protocol without items still gets one row, so there is a line to type in.
    grdItens->setRowCount(std::max<int>(1, int(p.itens.size())));
    for (int i = 0; i < p.itens.size(); ++i) {
        const STR_IPTC& it = p.itens.at(i);
        grdItens->DefinirTexto(i, TGradeItensProtocolo::Codigo, it.historico);
        grdItens->DefinirTexto(i, TGradeItensProtocolo::Descricao, it.descricao);
        grdItens->DefinirTexto(i, TGradeItensProtocolo::Vencimento, it.vencimento);
        grdItens->DefinirTexto(i, TGradeItensProtocolo::Competencia, it.competencia);
        grdItens->DefinirTexto(i, TGradeItensProtocolo::Valor,
                               EdicaoProtocolo::ValorParaMostrar(it.valor));
    }
}

void TfrmProtocoloAlteracao::btnSalvarClick()
{
    const int total = grdItens->TotalItens();
    if (!EditorProtocolo::ConferirItensEAssunto(grdItens, edAssunto, total))
        return;
    // The delivery date, when typed whole; an empty box clears it.
    QString entrega = edEntrega->text();
    // The mask keeps its slashes in the text, so an empty box reads "//" and is blank only once
    // they are removed. remove() changes entrega itself, which is why the box is read again below.
    if (entrega.remove(u'/').trimmed().isEmpty()) {
        entrega.clear();
    } else {
        entrega = edEntrega->text();
        // Refuses half-typed dates and impossible ones such as 31/02/2024.
        if (!QDate::fromString(entrega, QStringLiteral("dd/MM/yyyy")).isValid()) {
            MostrarInformacao(QStringLiteral(
                "Data informada é invalida. Informe a data no formato dd/MM/yyyy."));
            edEntrega->setFocus();
            return;
        }
    }
    TProtocolo protocolo(FExercicio);
    STR_PTC& p = protocolo.PTC;
    EditorProtocolo::PreencherProtocolo(FExercicio, p, *grdItens, total, edAssunto);
    // Undoes the label text "CPF - name". With "11122233344 - NOME", left(11) gives the CPF and
    // mid(13) gives " NOME", trimmed to "NOME". Changing the separator or the CPF length in
    // CarregarProtocolo breaks this.
    p.para = lblContribuinte->text().mid(13).trimmed();
    p.cpf = lblContribuinte->text().left(11);
    p.contribuinteid = FContribuinteId;
    p.dataentrega = entrega;
    p.entreguepara = edEntreguePara->text();
    p.numero = lblNumero->text();
    // FGravar, when set, replaces the real write.
    const ResultadoSimples r =
        FGravar ? FGravar(protocolo, p.numero) : protocolo.AlterarPtc(p.numero);
    if (!r) {
        // The entries stay for another try.
        MostrarErro(r.Erro());
        return;
    }
    // Sent only after a successful write, so listeners do not reload for a change that failed.
    NotificarEvento(QStringLiteral("Protocolos"));
    accept();
}
