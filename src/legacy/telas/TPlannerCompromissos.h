#pragma once
// The agenda panel's planner: the day (one column) or the week (seven columns, Sunday first)
// in half-hour rows, each appointment painted as a box over its rows with the taxpayer's name;
// or the month, six weeks of days from Sunday with each day's appointments listed in its cell
// and the arrows of the title bar (or Page Up and Page Down) moving to the month before or
// after. A double click on a box names its appointment; in the month, one on a day names it.

#include <office/agenda/TCompromisso.h>

#include <QDate>
#include <QStringList>
#include <QTime>
#include <QWidget>

class QPainter;
class QScrollArea;

class TPlannerCompromissos : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ALTURA_LINHA = 20;
    static constexpr int LARGURA_HORAS = 46;
    static constexpr int ALTURA_CABECALHO = 22;
    static constexpr int ALTURA_ITEM_MES = 16;

    explicit TPlannerCompromissos(QWidget* parent = nullptr);

    // The number of columns (1 day, 7 week) with their headings (the first caption is the
    // hours column's).
    void DefinirPosicoes(int posicoes, const QStringList& cabecalho);
    int Posicoes() const { return FPosicoes; }
    QStringList Cabecalho() const { return FCabecalho; }
    void DefinirItens(const QList<TItemPlanner>& itens);
    const QList<TItemPlanner>& Itens() const { return FItens; }
    // The date the planner shows (a day, or a day of the week shown).
    QDate Data() const { return FData; }
    void DefinirData(const QDate& dia) { FData = dia; }
    // The month view of that day's month (the day kept as the date); DefinirPosicoes goes back
    // to the day or week.
    void DefinirMes(const QDate& dia);
    bool Mensal() const { return FMensal; }
    // In the month: the first day shown (the Sunday on or before the 1st), the cell of a day
    // (empty when not shown), the day under a point (invalid when none) and the arrow of the
    // month before (-1) or after (+1).
    QDate PrimeiroDia() const;
    QRect RetanguloDia(const QDate& dia) const;
    QDate DiaEm(const QPoint& ponto) const;
    QRect Seta(int sentido) const;
    // The month before or after (`meses` < 0 or > 0), named by MesAlterado.
    void MudarMes(int meses);
    // The box of an item, in the widget's coordinates (empty for an item the month does not
    // show: another month, or more than its day's cell holds).
    QRect Retangulo(int item) const;
    // The item under that point, -1 when none.
    int ItemEm(const QPoint& ponto) const;
    // The row of that time (two per hour).
    static int Linha(const QTime& hora) { return hora.hour() * 2 + (hora.minute() >= 30 ? 1 : 0); }
    // Scrolls the surrounding area to the row of that time.
    void RolarPara(const QTime& hora);

    QSize sizeHint() const override;

signals:
    void CompromissoAcionado(const QString& id);
    void DataAcionada(const QDate& dia);
    void MesAlterado(const QDate& dia);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    int LarguraColuna() const;
    void PintarMes(QPainter& p);
    // The month's items of that day in the order they are listed, and how many lines its cell
    // holds below the day's number.
    QList<int> ItensDoDia(const QDate& dia) const;
    int LinhasPorDia() const;

    int FPosicoes = 1;
    QStringList FCabecalho;
    QList<TItemPlanner> FItens;
    QDate FData;
    bool FMensal = false;
};
