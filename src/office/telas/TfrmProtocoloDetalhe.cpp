// A new delivery protocol.

#include "TfrmProtocoloDetalhe.h"

#include "ExibirJanela.h"
#include "TGradeItensProtocolo.h"
#include "TfrmPesquisaHistorico.h"

#include <office/protocolos/TEdicaoProtocolo.h>

#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TParametros.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>

#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

TfrmProtocoloDetalhe::TfrmProtocoloDetalhe(QWidget* parent) : TfrmMOForm(parent)
{
    setObjectName(QStringLiteral("frmProtocoloDetalhe"));
    SetTitulo(QStringLiteral("Novo Protocolo"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout();
    btnSalvar = new TMOFlatButton(QStringLiteral("Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnCancelar = new TMOFlatButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (TMOFlatButton* b : {btnSalvar, btnCancelar}) {
        b->setMinimumSize(90, 30);
        barra->addWidget(b);
    }
    barra->addStretch();
    layout->addLayout(barra);

    auto* titulo = new QLabel(QStringLiteral("Destinatário"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    layout->addWidget(titulo);
    auto* campos = new QFormLayout();
    cbxContribuinte = new QListWidget(this);
    cbxContribuinte->setObjectName(QStringLiteral("cbxContribuinte"));
    cbxContribuinte->setMaximumHeight(110);
    cbxContribuinte->installEventFilter(this);
    campos->addRow(QStringLiteral("Contribuinte"), cbxContribuinte);
    lblEndereco = new QLabel(this);
    lblEndereco->setObjectName(QStringLiteral("lblEndereco"));
    campos->addRow(QStringLiteral("Endereço"), lblEndereco);
    lblTelefone = new QLabel(this);
    lblTelefone->setObjectName(QStringLiteral("lblTelefone"));
    campos->addRow(QStringLiteral("Telefone"), lblTelefone);
    edAssunto = new QLineEdit(this);
    edAssunto->setObjectName(QStringLiteral("edAssunto"));
    edAssunto->setMaxLength(60);
    Aparencia::MontaEditPadraoCadastro(edAssunto);
    edAssunto->setMaxLength(60);
    edAssunto->installEventFilter(this);
    campos->addRow(QStringLiteral("Assunto"), edAssunto);
    layout->addLayout(campos);

    grdItens = new TGradeItensProtocolo(9, this);
    layout->addWidget(grdItens, 1);
    auto* dicas = new QHBoxLayout();
    dicas->addWidget(new QLabel(QStringLiteral("F4 = Deleta item"), this));
    dicas->addWidget(new QLabel(QStringLiteral("F12 = Pesquisa histórico"), this));
    dicas->addStretch();
    layout->addLayout(dicas);
    resize(720, 560);

    grdItens->FPesquisar = [this](QString& codigo, QString& descricao) {
        QPointer<TfrmPesquisaHistorico> p(new TfrmPesquisaHistorico(this));
        Dialogos().ExibirJanela(p);
        codigo = p ? p->Codigo : QString();
        descricao = p ? p->descricao : QString();
        delete p.data();
        return !codigo.isEmpty();
    };
    grdItens->FIrParaSalvar = [this] { btnSalvar->setFocus(); };
    btnSalvar->setEnabled(false);
    connect(grdItens, &TGradeItensProtocolo::SalvarMudou, btnSalvar, &QWidget::setEnabled);
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { reject(); });
    connect(cbxContribuinte, &QListWidget::itemClicked, this, [this] { ContribuinteEscolhido(); });

    TContribuinte c;
    const Resultado<QStringList> itens = c.CarregarComboboxAnoAtual(true);
    if (itens)
        cbxContribuinte->addItems(itens.Valor());
    else
        MostrarErro(itens.Erro());
}

bool TfrmProtocoloDetalhe::eventFilter(QObject* objeto, QEvent* e)
{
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
    return TfrmMOForm::eventFilter(objeto, e);
}

void TfrmProtocoloDetalhe::ContribuinteEscolhido()
{
    QListWidgetItem* item = cbxContribuinte->currentItem();
    if (!item) {
        MostrarInformacao(QStringLiteral(
            "A seleção do contribuinte é obrigatório para a emissão do protocolo."));
        cbxContribuinte->setFocus();
        return;
    }
    const QString cpf = item->text().left(11);
    TContribuinte c;
    const Resultado<QString> id = c.PesquisarCpf(cpf);
    FContribuinteId = id ? id.Valor() : QString();
    FNomeRegistro = c.FNome;
    FNomeDeclaracao = EdicaoProtocolo::NomeDaDeclaracao(cpf);
    lblEndereco->setText(EdicaoProtocolo::EnderecoDaDeclaracao(cpf));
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
    if (FContribuinteId.isEmpty())
        ContribuinteEscolhido();
    const int total = grdItens->TotalItens();
    if (total == 0) {
        MostrarInformacao(QStringLiteral("Não é possível gravar um protocolo sem item."));
        grdItens->setFocus();
        return;
    }
    if (edAssunto->text().trimmed().isEmpty()) {
        MostrarInformacao(QStringLiteral("O assunto deve ser informado."));
        edAssunto->setFocus();
        return;
    }
    TParametros parametros;
    parametros.Carregar(QDir(DIR_P()).filePath(QStringLiteral("Dados/Geral.xml")));
    TProtocolo protocolo;
    STR_PTC& p = protocolo.PTC;
    const QDateTime agora = AgoraLocal();
    p.data = agora.date().toString(QStringLiteral("dd/MM/yyyy"));
    p.hora = agora.time().toString(QStringLiteral("HH:mm:ss"));
    p.de = parametros.FEscritorio.FNome;
    p.para = FNomeDeclaracao.isEmpty() ? FNomeRegistro : FNomeDeclaracao;
    p.totalitens = QString::number(total);
    p.contribuinteid = FContribuinteId;
    p.cpf = item->text().left(11);
    p.assunto = edAssunto->text();
    for (int i = 0; i < total; ++i) {
        STR_IPTC it;
        it.numero = QString::number(i + 1);
        it.historico = grdItens->Texto(i, TGradeItensProtocolo::Codigo).trimmed();
        it.descricao = grdItens->Texto(i, TGradeItensProtocolo::Descricao);
        it.vencimento = grdItens->Texto(i, TGradeItensProtocolo::Vencimento).trimmed();
        it.competencia = grdItens->Texto(i, TGradeItensProtocolo::Competencia).trimmed();
        it.valor =
            EdicaoProtocolo::ValorParaGravar(grdItens->Texto(i, TGradeItensProtocolo::Valor));
        p.itens << it;
    }
    const Resultado<QString> r = FGravar ? FGravar(protocolo) : protocolo.AdicionarPtc();
    if (!r) {
        // The entries stay for another try.
        MostrarErro(r.Erro());
        return;
    }
    accept();
}
