#pragma once
// The print dialog of protocols: the protocol pages of a range of numbers or of save dates.

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

class QDateEdit;
class QRadioButton;
class TEditN;
class TMOFlatButton;

class TfrmProtocolosImpressao : public TfrmMOForm
{
    Q_OBJECT
public:
    explicit TfrmProtocolosImpressao(const TExercicio& exercicio, QWidget* parent = nullptr);

    TMOFlatButton* btnImprimir = nullptr;
    QRadioButton* chkData = nullptr;
    QRadioButton* chkProtocolo = nullptr;
    QDateEdit* txtDataDe = nullptr;
    QDateEdit* txtDataAte = nullptr;
    TEditN* txtProtocoloDe = nullptr;
    TEditN* txtProtocoloAte = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    TExercicio FExercicio;
    void Habilitar();
    void btnImprimirClick();
};
