/*
 * Draws appointments in one of two layouts, a grid of half-hour rows with one to seven columns, or
 * a month of six weeks, and turns clicks and keys into signals. DefinirPosicoes selects the grid
 * and DefinirMes the month; both layouts read the item list that DefinirItens replaces. Retangulo
 * is the single source of an item's place: painting, hit testing through ItemEm, double clicks and
 * tooltips all go through it, so what is seen and what is clicked agree. In the month it rests in
 * turn on RetanguloDia, ItensDoDia and LinhasPorDia.
 */
#include "TPlannerCompromissos.h"

#include <common/Relogio.h>

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace {

// Half-hour rows of a whole day: row 17 starts at 08:30, and 48 is the end of the day.
constexpr int LINHAS = 48;
// The month: six weeks under the title bar and the weekday names.
constexpr int SEMANAS = 6;
// Least height of one week, so the month asks for at least 6 * 40 = 240 pixels below TOPO_MES.
constexpr int ALTURA_MINIMA_SEMANA = 40;
constexpr int TOPO_MES = 2 * TPlannerCompromissos::ALTURA_CABECALHO;

}   // namespace

TPlannerCompromissos::TPlannerCompromissos(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(ALTURA_CABECALHO + LINHAS * ALTURA_LINHA);
    // Without keyboard focus the Page Up and Page Down handling in keyPressEvent would not be
    // reached.
    setFocusPolicy(Qt::StrongFocus);
    // Promises Qt that painting covers the whole widget, so both paint paths begin by filling
    // rect(); dropping that fill would leave stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TPlannerCompromissos::sizeHint() const
{
    if (FMensal)
        return {7 * 90, TOPO_MES + SEMANAS * 80};
    return {LARGURA_HORAS + 7 * 60, ALTURA_CABECALHO + LINHAS * ALTURA_LINHA};
}

// Leaves the month layout if it was on. The count is held to 1..7, which also keeps LarguraColuna
// from dividing by zero. The headings are read from index 1 on, so entry 0 of the list is not
// drawn.
void TPlannerCompromissos::DefinirPosicoes(int posicoes, const QStringList& cabecalho)
{
    FPosicoes = qBound(1, posicoes, 7);
    FCabecalho = cabecalho;
    if (FMensal) {
        FMensal = false;
        setMinimumHeight(ALTURA_CABECALHO + LINHAS * ALTURA_LINHA);
        updateGeometry();
    }
    update();
}

// Switches to the month holding this day, which also becomes the highlighted one. It emits
// nothing, so a slot of MesAlterado may call it without starting a loop. The minimum height
// changes only on a real switch of layout.
void TPlannerCompromissos::DefinirMes(const QDate& dia)
{
    FData = dia;
    if (!FMensal) {
        FMensal = true;
        setMinimumHeight(TOPO_MES + SEMANAS * ALTURA_MINIMA_SEMANA);
        updateGeometry();
    }
    update();
}

// The Sunday that opens the month's page, or an invalid date when none is set. Qt numbers Monday 1
// to Sunday 7, so the remainder by 7 is the number of days to step back: a month starting on
// Wednesday (3) goes back three days, one starting on Sunday none. At most 6 + 31 = 37 cells are
// needed, so six weeks are enough.
QDate TPlannerCompromissos::PrimeiroDia() const
{
    if (!FData.isValid())
        return {};
    const QDate primeiro(FData.year(), FData.month(), 1);
    return primeiro.addDays(-(primeiro.dayOfWeek() % 7));
}

// The day's cell, empty for a day outside the 42 shown. Day offset 10, for example, lands in
// column 3 of the second week.
QRect TPlannerCompromissos::RetanguloDia(const QDate& dia) const
{
    const QDate inicio = PrimeiroDia();
    if (!FMensal || !inicio.isValid() || !dia.isValid())
        return {};
    const qint64 n = inicio.daysTo(dia);
    if (n < 0 || n >= 7 * SEMANAS)
        return {};
    const int largura = qMax(1, width() / 7);
    const int altura = qMax(1, (height() - TOPO_MES) / SEMANAS);
    return {int(n % 7) * largura, TOPO_MES + int(n / 7) * altura, largura, altura};
}

// The inverse of RetanguloDia; the two must keep the same width and height arithmetic. Negative x
// is refused first because integer division would round it into column 0.
QDate TPlannerCompromissos::DiaEm(const QPoint& ponto) const
{
    const QDate inicio = PrimeiroDia();
    if (!FMensal || !inicio.isValid() || ponto.y() < TOPO_MES || ponto.x() < 0)
        return {};
    const int largura = qMax(1, width() / 7);
    const int altura = qMax(1, (height() - TOPO_MES) / SEMANAS);
    const int coluna = ponto.x() / largura;
    const int semana = (ponto.y() - TOPO_MES) / altura;
    // Division leaves a strip at the right and bottom that belongs to no day: at width 705 the
    // columns are 100 wide, and x = 703 gives column 7.
    if (coluna > 6 || semana >= SEMANAS)
        return {};
    return inicio.addDays(semana * 7 + coluna);
}

// Click area of an arrow at either end of the title bar, used for both painting and hit testing.
// Outside the month it is empty and contains no point.
QRect TPlannerCompromissos::Seta(int sentido) const
{
    if (!FMensal)
        return {};
    return sentido < 0
               ? QRect(0, 0, ALTURA_CABECALHO * 2, ALTURA_CABECALHO)
               : QRect(width() - ALTURA_CABECALHO * 2, 0, ALTURA_CABECALHO * 2, ALTURA_CABECALHO);
}

// addMonths shortens the day when the target month lacks it, so 31 January moves to the last day
// of February and a further step stays on that shorter day. The signal goes out after FData has
// changed.
void TPlannerCompromissos::MudarMes(int meses)
{
    if (!FMensal || meses == 0)
        return;
    FData = (FData.isValid() ? FData : AgoraLocal().date()).addMonths(meses);
    update();
    emit MesAlterado(FData);
}

// Item lines that fit in a cell below the line of the day number, 0 when there is no room.
int TPlannerCompromissos::LinhasPorDia() const
{
    const int altura = qMax(1, (height() - TOPO_MES) / SEMANAS);
    return qMax(0, (altura - ALTURA_ITEM_MES - 2) / ALTURA_ITEM_MES);
}

// Indexes into FItens, not copies, in order of start time. The stable sort keeps items of equal
// start in list order, so Retangulo and PintarMes agree on each one's line.
QList<int> TPlannerCompromissos::ItensDoDia(const QDate& dia) const
{
    QList<int> doDia;
    for (int i = 0; i < FItens.size(); ++i)
        if (FItens.at(i).Data == dia)
            doDia << i;
    std::stable_sort(doDia.begin(), doDia.end(),
                     [this](int a, int b) { return FItens.at(a).Inicio < FItens.at(b).Inicio; });
    return doDia;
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

// Takes a valid index into FItens. In the month the result is empty when the day is off the page
// or the item is among those counted in the cell's last line.
QRect TPlannerCompromissos::Retangulo(int item) const
{
    const TItemPlanner& i = FItens.at(item);
    if (FMensal) {
        const QRect celula = RetanguloDia(i.Data);
        if (celula.isEmpty())
            return {};
        const QList<int> doDia = ItensDoDia(i.Data);
        const int linhas = LinhasPorDia();
        // A full cell keeps its last line for the count of the others.
        const int mostrados = doDia.size() > linhas ? linhas - 1 : int(doDia.size());
        const int ordem = int(doDia.indexOf(item));
        if (ordem < 0 || ordem >= mostrados)
            return {};
        return {celula.left() + 2, celula.top() + ALTURA_ITEM_MES + 2 + ordem * ALTURA_ITEM_MES,
                celula.width() - 4, ALTURA_ITEM_MES - 1};
    }
    const int coluna = FPosicoes == 1 ? 0 : qBound(0, i.Coluna, FPosicoes - 1);
    // Clamping keeps the block inside the day and at least one row high: start 18 with end 18
    // becomes 18..19, and a start of 60 becomes 47..48.
    const int inicio = qBound(0, i.SlotInicio, LINHAS - 1);
    const int termino = qBound(inicio + 1, i.SlotTermino, LINHAS);
    const int largura = LarguraColuna();
    return {LARGURA_HORAS + coluna * largura + 2, ALTURA_CABECALHO + inicio * ALTURA_LINHA + 1,
            largura - 4, (termino - inicio) * ALTURA_LINHA - 2};
}

// Searches backwards because later items are painted over earlier ones, so the topmost one under
// the point wins. Returns -1 when there is none.
int TPlannerCompromissos::ItemEm(const QPoint& ponto) const
{
    for (int i = int(FItens.size()) - 1; i >= 0; --i)
        if (const QRect r = Retangulo(i); !r.isEmpty() && r.contains(ponto))
            return i;
    return -1;
}

void TPlannerCompromissos::RolarPara(const QTime& hora)
{
    if (FMensal)
        return;
    // The scroll area is not the direct parent, since its viewport lies between, hence the climb.
    // Without such an ancestor nothing happens.
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            // An hour before, so that what is about to start shows too.
            area->verticalScrollBar()->setValue(qMax(0, Linha(hora) - 2) * ALTURA_LINHA);
            return;
        }
}

void TPlannerCompromissos::PintarMes(QPainter& p)
{
    static const char* const DIAS[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"};
    p.fillRect(rect(), Qt::white);
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // The title bar: the month between its two arrows, then the weekday names.
    p.fillRect(QRect(0, 0, width(), ALTURA_CABECALHO), QColor(0xDC, 0xE6, 0xF4));
    p.setPen(QColor(0x1E, 0x39, 0x5B));
    p.drawText(Seta(-1), Qt::AlignCenter, QStringLiteral("◀"));
    p.drawText(Seta(1), Qt::AlignCenter, QStringLiteral("▶"));
    QString mes = brasil.standaloneMonthName(FData.month());
    // The locale gives Portuguese month names in lower case; the check guards the access to the
    // first letter.
    if (!mes.isEmpty())
        mes[0] = mes[0].toUpper();
    QFont negrito = p.font();
    negrito.setBold(true);
    const QFont normal = p.font();
    p.setFont(negrito);
    p.drawText(QRect(0, 0, width(), ALTURA_CABECALHO), Qt::AlignCenter,
               mes + QStringLiteral(" de ") + QString::number(FData.year()));
    p.setFont(normal);
    const int largura = qMax(1, width() / 7);
    p.fillRect(QRect(0, ALTURA_CABECALHO, width(), ALTURA_CABECALHO), QColor(0xEE, 0xEE, 0xEE));
    p.setPen(Qt::black);
    for (int c = 0; c < 7; ++c)
        p.drawText(QRect(c * largura, ALTURA_CABECALHO, largura, ALTURA_CABECALHO),
                   Qt::AlignCenter, QString::fromLatin1(DIAS[c]));
    const QDate hoje = AgoraLocal().date();
    const int linhas = LinhasPorDia();
    for (int n = 0; n < 7 * SEMANAS; ++n) {
        const QDate dia = PrimeiroDia().addDays(n);
        const QRect celula = RetanguloDia(dia);
        const bool doMes = dia.month() == FData.month();
        QColor fundo = doMes ? QColor(Qt::white) : QColor(0xF4, 0xF4, 0xF4);
        // The chosen day's colour overrides that of its month, while today is marked by bold type,
        // so both marks can meet in one cell.
        if (dia == FData)
            fundo = QColor(0xFF, 0xF6, 0xD5);
        p.fillRect(celula, fundo);
        p.setPen(QColor(0xCC, 0xCC, 0xCC));
        // drawRect with a one-pixel pen reaches one pixel past the rectangle's size, hence the -1.
        p.drawRect(celula.adjusted(0, 0, -1, -1));
        p.setPen(doMes ? QColor(Qt::black) : QColor(Qt::gray));
        p.setFont(dia == hoje ? negrito : normal);
        p.drawText(QRect(celula.left() + 3, celula.top() + 1, celula.width() - 7, ALTURA_ITEM_MES),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(dia.day()));
        p.setFont(normal);
        const QList<int> doDia = ItensDoDia(dia);
        for (int item : doDia) {
            const QRect r = Retangulo(item);
            if (r.isEmpty())
                continue;
            const TItemPlanner& i = FItens.at(item);
            p.fillRect(r, QColor(0xD6, 0xE6, 0xF7));
            p.setPen(QColor(0x4A, 0x7E, 0xBB));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(Qt::black);
            p.drawText(
                r.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                p.fontMetrics().elidedText(i.Inicio.toString(QStringLiteral("HH:mm ")) + i.Titulo,
                                           Qt::ElideRight, r.width() - 5));
        }
        if (linhas > 0 && doDia.size() > linhas) {
            // The last line is given up to this text, so one item fewer than the lines is visible:
            // 5 items in 3 lines give 5 - 2 = 3.
            const int outros = int(doDia.size()) - (linhas - 1);
            p.setPen(QColor(0x1E, 0x39, 0x5B));
            p.drawText(QRect(celula.left() + 4,
                             celula.top() + ALTURA_ITEM_MES + 2 + (linhas - 1) * ALTURA_ITEM_MES,
                             celula.width() - 8, ALTURA_ITEM_MES),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("+ %1 compromisso(s)").arg(outros));
        }
    }
}

// The order matters in the grid: background rows, column lines, items, and the headings last so
// that they cover whatever has scrolled beneath them.
void TPlannerCompromissos::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (FMensal) {
        PintarMes(p);
        return;
    }
    p.fillRect(rect(), Qt::white);
    const int largura = LarguraColuna();
    // Working hours a shade lighter than the night.
    for (int linha = 0; linha < LINHAS; ++linha) {
        const int y = ALTURA_CABECALHO + linha * ALTURA_LINHA;
        // Rows 16 to 35, that is 08:00 up to 18:00.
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

void TPlannerCompromissos::mousePressEvent(QMouseEvent* e)
{
    const QPoint ponto = e->position().toPoint();
    if (FMensal && e->button() == Qt::LeftButton) {
        if (Seta(-1).contains(ponto))
            MudarMes(-1);
        else if (Seta(1).contains(ponto))
            MudarMes(1);
    }
    QWidget::mousePressEvent(e);
}

// Page keys turn the month; in the grid they go to the base class, which leaves them unaccepted so
// that a parent can use them.
void TPlannerCompromissos::keyPressEvent(QKeyEvent* e)
{
    if (FMensal && (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown)) {
        MudarMes(e->key() == Qt::Key_PageUp ? -1 : 1);
        return;
    }
    QWidget::keyPressEvent(e);
}

// In the month an item takes precedence over its day, and the day is reported where no visible
// item lies. In the grid a spot without an item does nothing.
void TPlannerCompromissos::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint ponto = e->position().toPoint();
    if (FMensal) {
        // A quick second click on an arrow moves on once more.
        if (Seta(-1).contains(ponto))
            MudarMes(-1);
        else if (Seta(1).contains(ponto))
            MudarMes(1);
        else if (const int item = ItemEm(ponto); item >= 0)
            emit CompromissoAcionado(FItens.at(item).Id);
        else if (const QDate dia = DiaEm(ponto); dia.isValid())
            emit DataAcionada(dia);
        return;
    }
    // The headings are painted at the top of the visible part, over any item there, so a click on
    // them must not open the item hidden below.
    if (ponto.y() < visibleRegion().boundingRect().top() + ALTURA_CABECALHO)
        return;   // the headings
    const int item = ItemEm(ponto);
    if (item >= 0)
        emit CompromissoAcionado(FItens.at(item).Id);
}

// Answers tooltip requests itself, hiding an earlier hint when there is nothing to say here; other
// events go to the base class.
bool TPlannerCompromissos::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* ajuda = static_cast<QHelpEvent*>(e);
        const int item = ItemEm(ajuda->pos());
        // The month's narrow lines name the whole appointment in their hint.
        QString dica = item >= 0 ? FItens.at(item).Dica : QString();
        if (item >= 0 && FMensal)
            dica = FItens.at(item).Inicio.toString(QStringLiteral("HH:mm "))
                   + FItens.at(item).Titulo + (dica.isEmpty() ? QString() : u'\n' + dica);
        if (!dica.isEmpty())
            QToolTip::showText(ajuda->globalPos(), dica, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}
