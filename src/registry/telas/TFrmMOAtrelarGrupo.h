#pragma once
// The dialog that puts a list of taxpayers, given by their CPFs, into one chosen group.

#include <controls/telas/TFrmMOAtualizar.h>
#include <data/TExercicio.h>

#include <QStringList>

class QComboBox;
class TMOFlatButton;

class TFrmMOAtrelarGrupo : public TFrmMOAtualizar
{
    Q_OBJECT
public:
    // ListaCPF: CPFs separated by ";" (an empty entry between two ";" is kept and skipped).
    TFrmMOAtrelarGrupo(const TExercicio& exercicio, QWidget* pai, const QString& ListaCPF);

    const QStringList& ListaCPF() const { return FListaCPF; }
    // The CPFs whose taxpayer could not be changed by the last save.
    const QStringList& CpfsNaoAlterados() const { return FNaoAlterados; }
    // The group id of a combo entry "<id> - <description>": the digits before the first "-".
    static qint64 GrupoDaEntrada(const QString& entrada);

    QComboBox* cbbGrupo = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;

private:
    TExercicio FExercicio;
    void Salvar();

    QStringList FListaCPF;
    QStringList FNaoAlterados;
    QString FGrupoSelecionado;
};
