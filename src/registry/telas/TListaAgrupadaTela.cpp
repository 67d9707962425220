#include "TListaAgrupadaTela.h"

#include "../TAgrupamentoContribuintes.h"
#include "../TModeloGradeContribuintes.h"
#include "TAgrupamentoTela.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

// Every cell framed by a 1-pixel line in #C0C0C0; with marks on, a cell without text whose row
// carries an image there shows a round mark.
class TBordaCelulas final : public QStyledItemDelegate
{
public:
    TBordaCelulas(const bool& marcas, QObject* pai) : QStyledItemDelegate(pai), FMarcas(marcas) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opcao,
               const QModelIndex& indice) const override
    {
        QStyledItemDelegate::paint(p, opcao, indice);
        p->save();
        if (FMarcas && indice.data().toString().isEmpty()
            && indice.data(TModeloGradeContribuintes::PapelIcone).toInt() >= 0) {
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(0x2E, 0xA0, 0x43));
            const int d = qMin(9, opcao.rect.height() - 4);
            p->drawEllipse(
                QRect(0, 0, d, d).translated(opcao.rect.center() - QPoint(d / 2, d / 2)));
        }
        p->setPen(QColor(0xC0, 0xC0, 0xC0));
        p->drawRect(opcao.rect.adjusted(0, 0, -1, -1));
        p->restore();
    }

private:
    const bool& FMarcas;
};

}   // namespace

TListaAgrupadaTela::TListaAgrupadaTela(QTreeView* grade, TModeloGradeContribuintes* modelo,
                                       QComboBox* filtro, int colunaGrupo, int colunaNome,
                                       QObject* pai)
    : QObject(pai), FGrade(grade), FModelo(modelo), FColunaNome(colunaNome),
      FColunaPesquisa(modelo->ColunaCpf())
{
    FOrdenacao = new QSortFilterProxyModel(this);
    FOrdenacao->setSourceModel(FModelo);
    FOrdenacao->setSortCaseSensitivity(Qt::CaseInsensitive);
    FGrupos = new TAgrupamentoContribuintes(this);
    FGrade->setModel(FOrdenacao);
    FGrade->setRootIsDecorated(false);
    FGrade->setUniformRowHeights(true);
    FGrade->setSortingEnabled(true);
    FGrade->setItemDelegate(new TBordaCelulas(FMostrarMarcas, FGrade));
    FGrade->header()->setStretchLastSection(false);
    FTela = new TAgrupamentoTela(FGrade, FOrdenacao, FGrupos, filtro, colunaGrupo,
                                 FModelo->ColunaCpf(), pai);
    FTela->FColunaNome = [this] { return FColunaNome; };
    FTela->FAjustarColunas = [this] {
        if (FAjustarColunas)
            FAjustarColunas(1);
    };
    FTela->FVoltarPlano = [this] {
        FTela->MostrarPlano();
        FGrade->sortByColumn(FColunaNome, Qt::AscendingOrder);
        if (FAjustarColunas)
            FAjustarColunas(0);
    };
    FTela->FAposTrocar = [this] {
        if (FAposTrocar)
            FAposTrocar();
    };
    // A reload of the grouped view keeps the menu of the collapsed groups.
    connect(FGrupos, &QAbstractItemModel::modelReset, pai, [this] {
        if (FTela->Agrupado() && FTela->AcaoAgrupar())
            FTela->MenuAgrupamento(false, true, false, true);
    });
}

bool TListaAgrupadaTela::Agrupado() const
{
    return FTela->Agrupado();
}

void TListaAgrupadaTela::PrepararCarga()
{
    FTela->MostrarPlano();
    if (FTela->AcaoAgrupar())
        FTela->MenuAgrupamento(true, false, false, false);
}

void TListaAgrupadaTela::ConcluirCarga()
{
    FGrade->sortByColumn(FColunaNome, Qt::AscendingOrder);
    if (FAjustarColunas)
        FAjustarColunas(Agrupado() ? 1 : 0);
    if (!Agrupado() && FOrdenacao->rowCount() > 0)
        FGrade->setCurrentIndex(FOrdenacao->index(0, FModelo->ColunaCpf()));
}

void TListaAgrupadaTela::Preparar()
{
    FGrade->setUpdatesEnabled(false);
    FTela->Agrupar();
    FTela->Desagrupar();
    FGrade->setUpdatesEnabled(true);
}

QList<int> TListaAgrupadaTela::LinhasEmOrdem() const
{
    QList<int> linhas;
    if (!Agrupado()) {
        for (int i = 0; i < FOrdenacao->rowCount(); ++i)
            linhas << FOrdenacao->mapToSource(FOrdenacao->index(i, 0)).row();
        return linhas;
    }
    for (int g = 0; g < FGrupos->rowCount(); ++g) {
        const QModelIndex grupo = FGrupos->index(g, 0);
        for (int f = 0; f < FGrupos->rowCount(grupo); ++f) {
            const QModelIndex o = FGrupos->MapearParaOrigem(FGrupos->index(f, 1, grupo));
            if (o.isValid())
                linhas << FOrdenacao->mapToSource(o).row();
        }
    }
    return linhas;
}

int TListaAgrupadaTela::LinhaAtual() const
{
    QModelIndex i = FGrade->currentIndex();
    if (!i.isValid())
        return -1;
    if (Agrupado()) {
        if (TAgrupamentoContribuintes::EhCabecalho(i))
            return -1;
        i = FGrupos->MapearParaOrigem(i.siblingAtColumn(1));
        if (!i.isValid())
            return -1;
    }
    return FOrdenacao->mapToSource(i).row();
}

void TListaAgrupadaTela::MarcarTodos(bool marcar)
{
    if (Agrupado())
        FTela->ExpandirGrupos();
    FModelo->MarcarTodos(marcar);
}

bool TListaAgrupadaTela::Pesquisar(const QString& texto)
{
    if (texto.size() == 1)
        FColunaPesquisa = texto.at(0).isDigit() ? FModelo->ColunaCpf() : FColunaNome;
    if (texto.isEmpty())
        return false;
    for (int linha : LinhasEmOrdem()) {
        if (FModelo->Texto(linha, FColunaPesquisa).contains(texto, Qt::CaseInsensitive)) {
            QModelIndex i = FOrdenacao->mapFromSource(FModelo->index(linha, FColunaPesquisa));
            if (Agrupado()) {
                i = FGrupos->MapearDaOrigem(i);
                if (i.parent().isValid())
                    FGrade->expand(i.parent());
            }
            FGrade->setCurrentIndex(i);
            FGrade->scrollTo(i);
            return true;
        }
    }
    return false;
}
