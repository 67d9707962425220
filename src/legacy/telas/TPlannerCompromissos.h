#pragma once
// The agenda panel's planner: the day (one column) or the week (seven columns, Sunday first)
// in half-hour rows, each appointment painted as a box over its rows with the taxpayer's name.
// A double click on a box names its appointment.

#include <office/agenda/TCompromisso.h>

#include <QDate>
#include <QStringList>
#include <QTime>
#include <QWidget>

class QScrollArea;

class TPlannerCompromissos : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ALTURA_LINHA = 20;
    static constexpr int LARGURA_HORAS = 46;
    static constexpr int ALTURA_CABECALHO = 22;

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
    // The box of an item, in the widget's coordinates.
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

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    int LarguraColuna() const;

    int FPosicoes = 1;
    QStringList FCabecalho;
    QList<TItemPlanner> FItens;
    QDate FData;
};
