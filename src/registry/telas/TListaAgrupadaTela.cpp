#include "TListaAgrupadaTela.h"

#include "../TAgrupamentoContribuintes.h"
#include "../TModeloGradeContribuintes.h"
#include "TAgrupamentoTela.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

// The status marks as small pictures centred in the cell: the letter-sent image an envelope,
// any other (the status that follows the portal) a green disc with a white tick.
void DesenharMarca(QPainter* p, const QRect& celula, int imagem)
{
    p->setRenderHint(QPainter::Antialiasing);
    const int d = qMax(6, qMin(13, celula.height() - 4));
    const QRectF r = QRectF(0, 0, d, d).translated(QPointF(celula.center()) - QPointF(d, d) / 2);
    if (imagem == TModeloGradeContribuintes::IMAGEM_CARTA_ENVIADA) {
        const QRectF envelope = r.adjusted(0, d * 0.18, 0, -d * 0.18);
        p->setPen(QPen(QColor(0x1F, 0x5F, 0xA8), 1.2));
        p->setBrush(QColor(0xFF, 0xF4, 0xD6));
        p->drawRect(envelope);
        const QPointF dobra[] = {envelope.topLeft(), envelope.center() + QPointF(0, d * 0.08),
                                 envelope.topRight()};
        p->drawPolyline(dobra, 3);
        return;
    }
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0x2E, 0xA0, 0x43));
    p->drawEllipse(r);
    p->setPen(QPen(Qt::white, qMax(1.2, d / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF visto[] = {r.topLeft() + QPointF(d * 0.27, d * 0.52),
                             r.topLeft() + QPointF(d * 0.44, d * 0.70),
                             r.topLeft() + QPointF(d * 0.74, d * 0.33)};
    p->drawPolyline(visto, 3);
}

// Every cell framed by a 1-pixel line in #C0C0C0; with marks on, a cell without text whose row
// carries an image there shows its mark.
class TBordaCelulas final : public QStyledItemDelegate
{
public:
    TBordaCelulas(const bool& marcas, QObject* pai) : QStyledItemDelegate(pai), FMarcas(marcas) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opcao,
               const QModelIndex& indice) const override
    {
        QStyledItemDelegate::paint(p, opcao, indice);
        p->save();
        const int imagem = indice.data(TModeloGradeContribuintes::PapelIcone).toInt();
        if (FMarcas && indice.data().toString().isEmpty() && imagem >= 0) {
            DesenharMarca(p, opcao.rect, imagem);
            p->restore();
            p->save();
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
                                       QObject* pai, const TOpcoesListaAgrupada& opcoes)
    : TListaAgrupadaTela(grade, static_cast<QAbstractItemModel*>(modelo), modelo->ColunaCpf(),
                         filtro, colunaGrupo, colunaNome, pai, opcoes)
{
    FModelo = modelo;
}

TListaAgrupadaTela::TListaAgrupadaTela(QTreeView* grade, QAbstractItemModel* origem, int colunaCpf,
                                       QComboBox* filtro, int colunaGrupo, int colunaNome,
                                       QObject* pai, const TOpcoesListaAgrupada& opcoes)
    : QObject(pai), FGrade(grade), FOrigem(origem), FColunaCpf(colunaCpf), FColunaNome(colunaNome),
      FColunaPesquisa(opcoes.ColunaPesquisa >= 0 ? opcoes.ColunaPesquisa : colunaCpf)
{
    FOrdenacao = opcoes.Ordenacao;
    if (!FOrdenacao) {
        FOrdenacao = new QSortFilterProxyModel(this);
        FOrdenacao->setSortCaseSensitivity(Qt::CaseInsensitive);
    }
    FOrdenacao->setSourceModel(FOrigem);
    FGrupos = new TAgrupamentoContribuintes(this);
    FGrade->setModel(FOrdenacao);
    FGrade->setRootIsDecorated(false);
    FGrade->setUniformRowHeights(true);
    FGrade->setSortingEnabled(true);
    if (opcoes.Bordas)
        FGrade->setItemDelegate(new TBordaCelulas(FMostrarMarcas, FGrade));
    FGrade->header()->setStretchLastSection(false);
    FTela =
        new TAgrupamentoTela(FGrade, FOrdenacao, FGrupos, filtro, colunaGrupo, FColunaCpf, pai);
    FTela->FColunaNome = [this] { return FColunaNome; };
    FTela->FAjustarColunas = [this] {
        if (FAjustarColunas)
            FAjustarColunas(1);
    };
    const int plano = opcoes.ColunaPlano >= 0 ? opcoes.ColunaPlano : colunaNome;
    FTela->FVoltarPlano = [this, plano] {
        FTela->MostrarPlano();
        FGrade->sortByColumn(plano, Qt::AscendingOrder);
        if (FAjustarColunas)
            FAjustarColunas(0);
    };
    FTela->FAposTrocar = [this] {
        if (FAposTrocar)
            FAposTrocar();
    };
    // A reload of the grouped view keeps the menu of the collapsed groups.
    if (opcoes.MenuAoRecarregar)
        connect(FGrupos, &QAbstractItemModel::modelReset, pai, [this] {
            if (FTela->Agrupado() && FTela->AcaoAgrupar())
                FTela->MenuAgrupamento(false, true, false, true);
        });
}

QMenu* TListaAgrupadaTela::MontarMenu(QWidget* tela, bool minusculas,
                                      std::function<void(bool)> marcar)
{
    auto* menu = new QMenu(tela);
    FMarcar = menu->addAction(QStringLiteral("Marcar todos"));
    FMarcar->setObjectName(QStringLiteral("acMarcarTodos"));
    FDesmarcar = menu->addAction(QStringLiteral("Desmarcar todos"));
    FDesmarcar->setObjectName(QStringLiteral("acDesmarcarTodos"));
    menu->addSeparator();
    FTela->AdicionarAcoes(menu);
    if (minusculas) {
        FTela->AcaoAgrupar()->setText(QStringLiteral("Agrupar contribuintes"));
        FTela->AcaoExpandir()->setText(QStringLiteral("Expandir grupos"));
        FTela->AcaoContrair()->setText(QStringLiteral("Contrair grupos"));
        FTela->AcaoDesagrupar()->setText(QStringLiteral("Desagrupar contribuintes"));
    }
    connect(FMarcar, &QAction::triggered, tela, [marcar] { marcar(true); });
    connect(FDesmarcar, &QAction::triggered, tela, [marcar] { marcar(false); });
    FGrade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FGrade, &QWidget::customContextMenuRequested, tela,
            [this, menu](const QPoint& p) { menu->popup(FGrade->viewport()->mapToGlobal(p)); });
    return menu;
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
        FGrade->setCurrentIndex(FOrdenacao->index(0, ColunaCpf()));
}

void TListaAgrupadaTela::Preparar()
{
    FGrade->setUpdatesEnabled(false);
    FTela->Agrupar();
    FTela->Desagrupar();
    FGrade->setUpdatesEnabled(true);
}

QList<int> TListaAgrupadaTela::LinhasEmOrdem(bool soAbertos) const
{
    QList<int> linhas;
    if (!Agrupado()) {
        for (int i = 0; i < FOrdenacao->rowCount(); ++i)
            linhas << FOrdenacao->mapToSource(FOrdenacao->index(i, 0)).row();
        return linhas;
    }
    for (int g = 0; g < FGrupos->rowCount(); ++g) {
        const QModelIndex grupo = FGrupos->index(g, 0);
        if (soAbertos && !FGrade->isExpanded(grupo))
            continue;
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
    if (FModelo)
        FModelo->MarcarTodos(marcar);
}

bool TListaAgrupadaTela::Pesquisar(const QString& texto)
{
    if (texto.size() == 1)
        FColunaPesquisa = texto.at(0).isDigit() ? ColunaCpf() : FColunaNome;
    if (texto.isEmpty())
        return false;
    for (int linha : LinhasEmOrdem()) {
        if (Texto(linha, FColunaPesquisa).contains(texto, Qt::CaseInsensitive)) {
            QModelIndex i = FOrdenacao->mapFromSource(FOrigem->index(linha, FColunaPesquisa));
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

int TListaAgrupadaTela::ColunaCpf() const
{
    // The grid model's CPF column comes with its load.
    return FModelo ? FModelo->ColunaCpf() : FColunaCpf;
}

QString TListaAgrupadaTela::Texto(int linha, int coluna) const
{
    return FOrigem->index(linha, coluna).data().toString();
}
