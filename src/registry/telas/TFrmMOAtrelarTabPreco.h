#pragma once
// The dialog that gives a list of taxpayers, given by their CPFs, one of the base year's price
// tables.

#include <controls/telas/TFrmMOAtualizar.h>

#include <QStringList>

class QComboBox;
class TMOFlatButton;

class TFrmMOAtrelarTabPreco : public TFrmMOAtualizar
{
    Q_OBJECT
public:
    // ListaCPF: CPFs separated by ";".
    TFrmMOAtrelarTabPreco(QWidget* pai, const QString& ListaCPF);

    QComboBox* cbbTabela = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;

private:
    void Salvar();

    QString FListaCPF;
};
