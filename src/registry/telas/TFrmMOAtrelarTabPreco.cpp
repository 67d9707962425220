#include "TFrmMOAtrelarTabPreco.h"

#include "../IServicosTabelaPrecos.h"

#include <common/Log.h>
#include <common/ModeloAno.h>

#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>

#include <QHBoxLayout>
#include <QLabel>

TFrmMOAtrelarTabPreco::TFrmMOAtrelarTabPreco(QWidget* pai, const QString& ListaCPF)
    : TFrmMOAtualizar(pai), FListaCPF(ListaCPF)
{
    setWindowTitle(QStringLiteral("Atrelar Tabela de Preços"));
    setObjectName(QStringLiteral("FrmMOAtrelarTabPreco"));
    resize(460, 200);
    btnAtualizar->hide();
    auto* titulo = new QLabel(
        QStringLiteral("Selecione a tabela de preços desejada para atrelar aos contribuintes."),
        pnlBotoes);
    titulo->setGeometry(10, 12, 440, 20);

    auto* linha = new QHBoxLayout(pnlDetalhe);
    linha->setContentsMargins(10, 4, 10, 4);
    linha->addWidget(new QLabel(QStringLiteral("Selecionar Tabela: "), pnlDetalhe));
    cbbTabela = new TMOFlatComboBox(pnlDetalhe);
    cbbTabela->setObjectName(QStringLiteral("cbbTabela"));
    const auto tabelas = IServicosTabelaPrecos::Atual().Tabelas(ATUAL_ANOBASE());
    if (!tabelas)
        RegistrarLog(QStringLiteral("unFrmMOAtrelarTabPreco"), QStringLiteral("Carregar"),
                     QStringLiteral("Erro : ") + tabelas.Erro());
    else
        for (const TTabelaPrecoResumo& t : tabelas.Valor())
            cbbTabela->addItem(QString::number(t.Id) + QStringLiteral(" - ") + t.Titulo, t.Id);
    linha->addWidget(cbbTabela, 1);

    auto* botoes = new QHBoxLayout(pnlGrade);
    botoes->setContentsMargins(10, 4, 10, 4);
    botoes->addStretch(1);
    btnSalvar = new TMOFlatButton(QStringLiteral("&Salvar"), pnlGrade);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setFixedSize(100, 30);
    btnCancelar = new TMOFlatButton(QStringLiteral("&Cancelar"), pnlGrade);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setFixedSize(100, 30);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { Salvar(); });
    connect(btnCancelar, &QAbstractButton::clicked, this,
            [this] { done(TMOFlatButton::mrCancel); });
}

void TFrmMOAtrelarTabPreco::Salvar()
{
    // Without a table chosen nothing is attached.
    if (cbbTabela->currentIndex() < 0) {
        done(TMOFlatButton::mrCancel);
        return;
    }
    const qint64 id = cbbTabela->currentData().toLongLong();
    const int n = IServicosTabelaPrecos::Atual().Atribuir(FListaCPF, id);
    done(n > 0 ? TMOFlatButton::mrOk : TMOFlatButton::mrCancel);
}
