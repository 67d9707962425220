#include "TFrmMOAtrelarTabPreco.h"

#include <common/Log.h>
#include <common/ModeloAno.h>

#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <platform/ServicoDialogos.h>

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

TFrmMOAtrelarTabPreco::TFrmMOAtrelarTabPreco(const TExercicio& exercicio, QWidget* pai,
                                             const QString& ListaCPF)
    : TFrmMOAtualizar(pai), FExercicio(exercicio)
{
    setWindowTitle(QStringLiteral("Atribuir Tabela de Preços"));
    setObjectName(QStringLiteral("FrmMOAtrelarTabPreco"));
    resize(520, 200);
    btnAtualizar->hide();
    // Each ";" closes an entry: two in a row give an empty entry, which matches no taxpayer.
    FListaCPF = ListaCPF.split(QLatin1Char(';'));

    auto* titulo = new QLabel(
        QStringLiteral("Selecione a tabela de preços para atribuir aos contribuintes"), pnlBotoes);
    titulo->setObjectName(QStringLiteral("lblDetalhe"));
    titulo->setGeometry(10, 12, 500, 20);

    auto* linha = new QHBoxLayout(pnlDetalhe);
    linha->setContentsMargins(10, 4, 10, 4);
    linha->addWidget(new QLabel(QStringLiteral("Selecionar Tabela de Preços: "), pnlDetalhe));
    cbbTabelaPreco = new TMOFlatComboBox(pnlDetalhe);
    cbbTabelaPreco->setObjectName(QStringLiteral("cbbTabelaPreco"));
    cbbTabelaPreco->setEditable(true);
    cbbTabelaPreco->setInsertPolicy(QComboBox::NoInsert);
    cbbTabelaPreco->installEventFilter(this);
    cbbTabelaPreco->lineEdit()->installEventFilter(this);
    linha->addWidget(cbbTabelaPreco, 1);
    CarregarTabelas();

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

void TFrmMOAtrelarTabPreco::CarregarTabelas()
{
    cbbTabelaPreco->clear();
    const auto tabelas = IServicosTabelaPrecos::Atual().Tabelas(FExercicio.AnoBase());
    if (!tabelas) {
        RegistrarLog(QStringLiteral("unFrmMOAtrelarTabPreco"), QStringLiteral("Carregar"),
                     QStringLiteral("Erro : ") + tabelas.Erro());
        FTabelas.clear();
        return;
    }
    FTabelas = tabelas.Valor();
    int padrao = 0;
    for (int i = 0; i < FTabelas.size(); ++i) {
        const TTabelaPrecoResumo& t = FTabelas.at(i);
        cbbTabelaPreco->addItem(QString::number(t.Id) + QStringLiteral(" - ") + t.Titulo, t.Id);
        if (t.Tipo == QStringLiteral("1"))
            padrao = i;   // the last one marked default
    }
    cbbTabelaPreco->setCurrentIndex(FTabelas.isEmpty() ? -1 : padrao);
}

qint64 TFrmMOAtrelarTabPreco::TabelaDaEntrada(const QString& entrada)
{
    const int traco = entrada.indexOf(QLatin1Char('-'));
    QString digitos;
    for (const QChar c : (traco < 0 ? entrada : entrada.left(traco)))
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    bool ok = false;
    const qint64 id = digitos.left(18).toLongLong(&ok);
    return ok ? id : 0;
}

void TFrmMOAtrelarTabPreco::Salvar()
{
    iTabPrecoSelecionado = TabelaDaEntrada(cbbTabelaPreco->currentText());
    // A text that names no table would take every taxpayer off his table: refused.
    const bool existe =
        std::any_of(FTabelas.cbegin(), FTabelas.cend(),
                    [this](const TTabelaPrecoResumo& t) { return t.Id == iTabPrecoSelecionado; });
    if (iTabPrecoSelecionado <= 0 || !existe) {
        MostrarAviso(QStringLiteral("Selecione uma tabela de preços."));
        cbbTabelaPreco->setFocus();
        return;
    }
    FAtribuicao = IServicosTabelaPrecos::Atual().Atribuir(FListaCPF.join(QLatin1Char(';')),
                                                          iTabPrecoSelecionado);
    done(TMOFlatButton::mrOk);
}

bool TFrmMOAtrelarTabPreco::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::FocusOut
        && (objeto == cbbTabelaPreco || objeto == cbbTabelaPreco->lineEdit())
        && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason
        && cbbTabelaPreco->currentText().isEmpty())
        CarregarTabelas();
    return TFrmMOAtualizar::eventFilter(objeto, e);
}
