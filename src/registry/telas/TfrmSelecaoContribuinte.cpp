#include "TfrmSelecaoContribuinte.h"

#include "../TContribuinte.h"
#include "../TModeloGradeContribuintes.h"

#include <common/Log.h>
#include <common/RotinasTexto.h>

#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>

#include <platform/ServicoDialogos.h>

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kColCpf = 0;
constexpr int kColNome = 1;
constexpr int kColGrupo = 3;

class TOrdenacaoSelecao : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        static const QStringList titulos = {QStringLiteral("CPF"), QStringLiteral("Contribuinte"),
                                            QStringLiteral("E-mail"), QStringLiteral("Grupo")};
        if (o == Qt::Horizontal && papel == Qt::DisplayRole)
            return secao < titulos.size() ? titulos.at(secao) : QString();
        return QSortFilterProxyModel::headerData(secao, o, papel);
    }
};

}   // namespace

TfrmSelecaoContribuinte::TfrmSelecaoContribuinte(int Tela, QWidget* pai)
    : TfrmMOForm(pai), FTela(Tela)
{
    setWindowTitle(QStringLiteral("Selecionar Contribuintes / Simulação"));
    setObjectName(QStringLiteral("frmSelecaoContribuinte"));
    resize(788, FTela == 0 ? 359 : 561);
    auto* layout = new QVBoxLayout(this);
    btnSelecionar = new TMOFlatButton(
        FTela == 0 ? QStringLiteral("Selecionar") : QStringLiteral("Simular"), this);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    btnSelecionar->setFixedSize(100, 30);
    btnSelecionar->setEnabled(false);
    layout->addWidget(btnSelecionar);
    auto* titulo = new QHBoxLayout;
    lblContribuintes = new QLabel(QStringLiteral("  Contribuintes ( 0 )"), this);
    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    Aparencia::MontaEditPadrao(edtPesquisa);
    titulo->addWidget(lblContribuintes);
    titulo->addWidget(edtPesquisa, 1);
    layout->addLayout(titulo);

    FModelo = new TModeloGradeContribuintes(this);
    FOrdenacao = new TOrdenacaoSelecao(this);
    FOrdenacao->setSourceModel(FModelo);
    FOrdenacao->setSortCaseSensitivity(Qt::CaseInsensitive);
    grdContribuintes = new QTableView(this);
    grdContribuintes->setObjectName(QStringLiteral("grdContribuintes"));
    grdContribuintes->setModel(FOrdenacao);
    grdContribuintes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContribuintes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdContribuintes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdContribuintes->setSortingEnabled(true);
    grdContribuintes->verticalHeader()->hide();
    grdContribuintes->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(grdContribuintes, 1);

    popup = new QMenu(this);
    if (FTela == 1) {
        auto* marcar = popup->addAction(QStringLiteral("Marcar todos"));
        auto* desmarcar = popup->addAction(QStringLiteral("Desmarcar todos"));
        connect(marcar, &QAction::triggered, this, [this] {
            for (int i = 0; i < FModelo->Quantidade(); ++i)
                FModelo->Marcar(i, true);
        });
        connect(desmarcar, &QAction::triggered, this, [this] {
            for (int i = 0; i < FModelo->Quantidade(); ++i)
                FModelo->Marcar(i, false);
        });
    }
    connect(grdContribuintes, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (!popup->isEmpty())
            popup->popup(grdContribuintes->viewport()->mapToGlobal(p));
    });
    connect(btnSelecionar, &QAbstractButton::clicked, this, [this] { Aceitar(); });
    connect(grdContribuintes, &QTableView::clicked, this, [this] { AtualizarBotao(); });
    connect(grdContribuintes, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (FTela != 0)
            return;
        grdContribuintes->setCurrentIndex(i);
        Aceitar();
    });
    connect(FModelo, &QAbstractItemModel::dataChanged, this, [this] { AtualizarBotao(); });
    connect(edtPesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { Pesquisar(t); });
    Carregar();
}

void TfrmSelecaoContribuinte::Carregar()
{
    TContribuinte c;
    const ResultadoSimples r = c.CarregarListView(*FModelo, true, true);
    if (!r.Ok())
        RegistrarLog(QStringLiteral("unSelecaoContribuinte"), QStringLiteral("Carregar"),
                     QStringLiteral("Erro : ") + r.Erro());
    lblContribuintes->setText(QStringLiteral("  Contribuintes ( %1 )").arg(FModelo->Quantidade()));
    grdContribuintes->sortByColumn(kColNome, Qt::AscendingOrder);
    for (int col = 4; col < FModelo->columnCount(); ++col)
        grdContribuintes->setColumnHidden(col, true);
    grdContribuintes->setColumnWidth(kColCpf, 91);
    grdContribuintes->setColumnWidth(kColNome, 181);
    grdContribuintes->setColumnWidth(2, 195);
    grdContribuintes->setColumnWidth(kColGrupo, 145);
}

bool TfrmSelecaoContribuinte::LinhaDeContribuinte(int linha) const
{
    const QString cpf = FOrdenacao->index(linha, kColCpf).data().toString().trimmed();
    return linha >= 0 && !cpf.isEmpty() && !ExisteCaracter(cpf);
}

void TfrmSelecaoContribuinte::AtualizarBotao()
{
    if (FTela != 1) {
        btnSelecionar->setEnabled(LinhaDeContribuinte(grdContribuintes->currentIndex().row()));
        return;
    }
    int marcados = 0;
    for (int i = 0; i < FOrdenacao->rowCount(); ++i) {
        if (LinhaDeContribuinte(i)
            && FOrdenacao->index(i, kColCpf).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            ++marcados;
    }
    btnSelecionar->setEnabled(marcados >= 2);
}

void TfrmSelecaoContribuinte::Aceitar()
{
    FCPFA.clear();
    FNomeA.clear();
    FCPFB.clear();
    FNomeB.clear();
    if (FTela == 0) {
        const int linha = grdContribuintes->currentIndex().row();
        if (!LinhaDeContribuinte(linha))
            return;
        FCPFA = FOrdenacao->index(linha, kColCpf).data().toString().trimmed();
        FNomeA = FOrdenacao->index(linha, kColNome).data().toString();
        accept();
        return;
    }
    // The first ticked row is the first taxpayer, the last ticked row the second.
    QVariant grupoA;
    QVariant grupoB;
    for (int i = 0; i < FOrdenacao->rowCount(); ++i) {
        const QModelIndex indice = FOrdenacao->index(i, kColCpf);
        if (!LinhaDeContribuinte(i) || indice.data(Qt::CheckStateRole).toInt() != Qt::Checked)
            continue;
        const QString cpf = indice.data().toString().trimmed();
        const QString nome = FOrdenacao->index(i, kColNome).data().toString();
        if (FCPFA.isEmpty()) {
            FCPFA = cpf;
            FNomeA = nome;
            grupoA = indice.data(TModeloGradeContribuintes::PapelGrupo);
        } else {
            FCPFB = cpf;
            FNomeB = nome;
            grupoB = indice.data(TModeloGradeContribuintes::PapelGrupo);
        }
    }
    if (FCPFB.isEmpty())
        return;
    if (grupoA.toInt() != grupoB.toInt()) {
        MostrarAviso(QStringLiteral("Os contribuintes não fazem parte do mesmo grupo."));
        FCPFA.clear();
        FNomeA.clear();
        FCPFB.clear();
        FNomeB.clear();
        return;
    }
    accept();
}

void TfrmSelecaoContribuinte::Pesquisar(const QString& texto)
{
    if (texto.size() == 1)
        FColunaPesquisa = texto.at(0).isDigit() ? kColCpf : kColNome;
    if (texto.isEmpty())
        return;
    for (int i = 0; i < FOrdenacao->rowCount(); ++i) {
        const QModelIndex indice = FOrdenacao->index(i, FColunaPesquisa);
        if (indice.data().toString().contains(texto, Qt::CaseInsensitive)) {
            grdContribuintes->setCurrentIndex(indice);
            return;
        }
    }
}
