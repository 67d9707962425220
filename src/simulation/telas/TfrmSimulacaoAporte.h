#pragma once
// The private-pension contribution of a simulation in three columns: as the simulation stands
// (A), with a typed contribution (B) and with the largest contribution the 12 % limit allows
// (C); a click on a column's heading makes it the simulation's option. Embedded in the editor's
// tab "Prev. Complementar"; the typed contribution and the option stay in the simulation.

#include <controls/telas/TfrmMOFormBase.h>

#include <common/TTabelaIrpf.h>

#include <QHash>

class QFrame;
class QLabel;
class QLineEdit;

namespace simulacao {
class TSimulacaoAporte;
}

class TfrmSimulacaoAporte : public TfrmMOFormBase
{
    Q_OBJECT
public:
    TfrmSimulacaoAporte(simulacao::TSimulacaoAporte& aporte, TRegrasIrpf regras,
                        QWidget* parent = nullptr);

    // The column of an option ("A", "B", "C") made the chosen one; nothing for the chosen one.
    void EscolherColuna(QChar coluna);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Mostrar();
    void MostrarColuna(QChar coluna);
    void edAporteEnter();

    simulacao::TSimulacaoAporte& FSimulacaoAporte;
    TRegrasIrpf FRegras;
    QHash<QChar, QFrame*> FPaineis;
    QHash<QChar, QLabel*> FCabecalhos;
    QHash<QString, QLabel*> FValores;
    QLineEdit* edAporte = nullptr;
};
