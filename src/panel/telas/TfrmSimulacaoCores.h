#pragma once
// A still picture of the spouses' unification comparison, for the colour-scheme editor's
// preview: two taxpayer lines, the button and a comparison page, with no behaviour of its own.

#include <QWidget>

class TfrmSimulacaoCores : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmSimulacaoCores(QWidget* pai = nullptr);
};
