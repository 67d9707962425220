#pragma once
// The taxpayer's open pending items beside the workspace's name and CPF: "(n)" and an icon, red
// when something is open, grey text and a green icon when nothing is.

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class TExercicio;

class TfrmIndicadoresDeclaracao : public QWidget
{
    Q_OBJECT
public:
    // The pending items are those of the registry of the exercise.
    explicit TfrmIndicadoresDeclaracao(const TExercicio& exercicio, QWidget* pai = nullptr);

    // The taxpayer's CPF, set before the indicator is shown.
    QString FCnpjContribuinte;
    // The count of open pending items of a CPF; TPendencia by default (0 when the query fails).
    std::function<int(const QString& cpf)> FContarAbertas;

    // Refreshes the count and the icon; nothing without a CPF.
    void AtualizaIndicadores();

    QLabel* lblPendencias = nullptr;
    QLabel* imgPendencias = nullptr;
    // Whether the icon shown is the red one.
    bool Vermelho() const { return FVermelho; }

signals:
    // A click on the icon: the workspace opens its pending items.
    void PendenciasClicadas();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool FVermelho = false;
};
