#include "TPlannerCompromissos.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

namespace {

constexpr int LINHAS = 48;

}   // namespace

TPlannerCompromissos::TPlannerCompromissos(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(ALTURA_CABECALHO + LINHAS * ALTURA_LINHA);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TPlannerCompromissos::sizeHint() const
{
    return {LARGURA_HORAS + 7 * 60, ALTURA_CABECALHO + LINHAS * ALTURA_LINHA};
}

void TPlannerCompromissos::DefinirPosicoes(int posicoes, const QStringList& cabecalho)
{
    FPosicoes = qBound(1, posicoes, 7);
    FCabecalho = cabecalho;
    update();
}

void TPlannerCompromissos::DefinirItens(const QList<TItemPlanner>& itens)
{
    FItens = itens;
    update();
}

int TPlannerCompromissos::LarguraColuna() const
{
    return qMax(1, (width() - LARGURA_HORAS) / FPosicoes);
}

QRect TPlannerCompromissos::Retangulo(int item) const
{
    const TItemPlanner& i = FItens.at(item);
    const int coluna = FPosicoes == 1 ? 0 : qBound(0, i.Coluna, FPosicoes - 1);
    const int inicio = qBound(0, i.SlotInicio, LINHAS - 1);
    const int termino = qBound(inicio + 1, i.SlotTermino, LINHAS);
    const int largura = LarguraColuna();
    return {LARGURA_HORAS + coluna * largura + 2, ALTURA_CABECALHO + inicio * ALTURA_LINHA + 1,
            largura - 4, (termino - inicio) * ALTURA_LINHA - 2};
}

int TPlannerCompromissos::ItemEm(const QPoint& ponto) const
{
    for (int i = int(FItens.size()) - 1; i >= 0; --i)
        if (Retangulo(i).contains(ponto))
            return i;
    return -1;
}

void TPlannerCompromissos::RolarPara(const QTime& hora)
{
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            // An hour before, so that what is about to start shows too.
            area->verticalScrollBar()->setValue(qMax(0, Linha(hora) - 2) * ALTURA_LINHA);
            return;
        }
}

void TPlannerCompromissos::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const int largura = LarguraColuna();
    // Working hours a shade lighter than the night.
    for (int linha = 0; linha < LINHAS; ++linha) {
        const int y = ALTURA_CABECALHO + linha * ALTURA_LINHA;
        const bool expediente = linha >= 16 && linha < 36;
        p.fillRect(QRect(LARGURA_HORAS, y, width() - LARGURA_HORAS, ALTURA_LINHA),
                   expediente ? QColor(0xFF, 0xFF, 0xF0) : QColor(0xF4, 0xF4, 0xEA));
        p.setPen(QColor(0xDD, 0xDD, 0xDD));
        p.drawLine(LARGURA_HORAS, y, width(), y);
        if (linha % 2 == 0) {
            p.setPen(Qt::darkGray);
            p.drawText(QRect(0, y, LARGURA_HORAS - 4, ALTURA_LINHA),
                       Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("%1:00").arg(linha / 2, 2, 10, QLatin1Char('0')));
        }
    }
    for (int c = 0; c < FPosicoes; ++c) {
        p.setPen(QColor(0xBB, 0xBB, 0xBB));
        p.drawLine(LARGURA_HORAS + c * largura, 0, LARGURA_HORAS + c * largura, height());
    }
    for (int i = 0; i < FItens.size(); ++i) {
        const QRect r = Retangulo(i);
        p.fillRect(r, QColor(0xD6, 0xE6, 0xF7));
        p.setPen(QColor(0x4A, 0x7E, 0xBB));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawText(r.adjusted(4, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   FItens.at(i).Texto.isEmpty() ? FItens.at(i).Titulo : FItens.at(i).Texto);
    }
    // The headings stay at the top of the part shown.
    const int topo = visibleRegion().boundingRect().top();
    p.fillRect(QRect(0, topo, width(), ALTURA_CABECALHO), QColor(0xEE, 0xEE, 0xEE));
    p.setPen(Qt::black);
    for (int c = 0; c < FPosicoes; ++c)
        p.drawText(QRect(LARGURA_HORAS + c * largura, topo, largura, ALTURA_CABECALHO),
                   Qt::AlignCenter, FCabecalho.value(c + 1));
}

void TPlannerCompromissos::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint ponto = e->position().toPoint();
    if (ponto.y() < visibleRegion().boundingRect().top() + ALTURA_CABECALHO)
        return;   // the headings
    const int item = ItemEm(ponto);
    if (item >= 0)
        emit CompromissoAcionado(FItens.at(item).Id);
}

bool TPlannerCompromissos::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* ajuda = static_cast<QHelpEvent*>(e);
        const int item = ItemEm(ajuda->pos());
        if (item >= 0 && !FItens.at(item).Dica.isEmpty())
            QToolTip::showText(ajuda->globalPos(), FItens.at(item).Dica, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}
