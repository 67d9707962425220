// An existing delivery protocol changed.

#include "TfrmProtocoloAlteracao.h"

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

#include <QDate>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

TfrmProtocoloAlteracao::TfrmProtocoloAlteracao(QWidget* parent) : TfrmMOForm(parent)
{
    setObjectName(QStringLiteral("frmProtocoloAlteracao"));
    SetTitulo(QStringLiteral("Alterar Protocolo"));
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
    lblContribuinte = new QLabel(this);
    lblContribuinte->setObjectName(QStringLiteral("lblContribuinte"));
    campos->addRow(QStringLiteral("Contribuinte"), lblContribuinte);
    lblEndereco = new QLabel(this);
    lblEndereco->setObjectName(QStringLiteral("lblEndereco"));
    campos->addRow(QStringLiteral("Endereço"), lblEndereco);
    lblTelefone = new QLabel(this);
    lblTelefone->setObjectName(QStringLiteral("lblTelefone"));
    campos->addRow(QStringLiteral("Telefone"), lblTelefone);
    edAssunto = new QLineEdit(this);
    edAssunto->setObjectName(QStringLiteral("edAssunto"));
    Aparencia::MontaEditPadraoCadastro(edAssunto);
    edAssunto->setMaxLength(70);
    campos->addRow(QStringLiteral("Assunto"), edAssunto);
    layout->addLayout(campos);

    grdItens = new TGradeItensProtocolo(1, this);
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

    grdItens->FPesquisar = [this](QString& codigo, QString& descricao) {
        QPointer<TfrmPesquisaHistorico> p(new TfrmPesquisaHistorico(this));
        Dialogos().ExibirJanela(p);
        codigo = p ? p->Codigo : QString();
        descricao = p ? p->descricao : QString();
        delete p.data();
        return !codigo.isEmpty();
    };
    grdItens->FIrParaSalvar = [this] { btnSalvar->setFocus(); };
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { reject(); });
}

void TfrmProtocoloAlteracao::CarregarProtocolo()
{
    TProtocolo protocolo;
    const ResultadoSimples lido = protocolo.LePtc(Numero);
    if (!lido) {
        MostrarErro(lido.Erro());
        return;
    }
    const STR_PTC& p = protocolo.PTC;
    lblContribuinte->setText(p.cpf + QStringLiteral(" - ") + p.para);
    TContribuinte c;
    const Resultado<QString> id = c.PesquisarCpf(p.cpf);
    FContribuinteId = id && !id.Valor().isEmpty() ? id.Valor() : p.contribuinteid;
    lblEndereco->setText(EdicaoProtocolo::EnderecoDaDeclaracao(p.cpf));
    lblTelefone->setText(c.FTelefone);
    edAssunto->setText(p.assunto);
    edEntrega->setText(p.dataentrega.left(10));
    edEntreguePara->setText(p.entreguepara);
    lblNumero->setText(p.numero);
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
    // The delivery date, when typed whole; an empty box clears it.
    QString entrega = edEntrega->text();
    if (entrega.remove(u'/').trimmed().isEmpty()) {
        entrega.clear();
    } else {
        entrega = edEntrega->text();
        if (!QDate::fromString(entrega, QStringLiteral("dd/MM/yyyy")).isValid()) {
            MostrarInformacao(QStringLiteral(
                "Data informada é invalida. Informe a data no formato dd/MM/yyyy."));
            edEntrega->setFocus();
            return;
        }
    }
    TParametros parametros;
    parametros.Carregar(QDir(DIR_P()).filePath(QStringLiteral("Dados/Geral.xml")));
    TProtocolo protocolo;
    STR_PTC& p = protocolo.PTC;
    const QDateTime agora = AgoraLocal();
    p.data = agora.date().toString(QStringLiteral("dd/MM/yyyy"));
    p.hora = agora.time().toString(QStringLiteral("HH:mm:ss"));
    p.de = parametros.FEscritorio.FNome;
    p.para = lblContribuinte->text().mid(13).trimmed();
    p.cpf = lblContribuinte->text().left(11);
    p.contribuinteid = FContribuinteId;
    p.totalitens = QString::number(total);
    p.assunto = edAssunto->text();
    p.dataentrega = entrega;
    p.entreguepara = edEntreguePara->text();
    p.numero = lblNumero->text();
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
    const ResultadoSimples r =
        FGravar ? FGravar(protocolo, p.numero) : protocolo.AlterarPtc(p.numero);
    if (!r) {
        // The entries stay for another try.
        MostrarErro(r.Erro());
        return;
    }
    accept();
}
