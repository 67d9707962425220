#pragma once
// The picker of a standard item description: Enter or a double click takes the current row,
// Esc leaves with nothing.

#include <controls/telas/TfrmMOForm.h>

class QTableWidget;
class TExercicio;

class TfrmPesquisaHistorico : public TfrmMOForm
{
    Q_OBJECT
public:
    // The descriptions of the exercise's registry.
    explicit TfrmPesquisaHistorico(const TExercicio& exercicio, QWidget* parent = nullptr);

    // The choice: the number (whole, as the list shows it) and the description; both empty
    // when the user left with Esc.
    QString Codigo;
    QString descricao;

    QTableWidget* grdHistoricos = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Escolher();
};
