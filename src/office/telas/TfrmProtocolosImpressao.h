#pragma once
// The print dialog of protocols: the protocol pages of a range of numbers or of save dates.

#include <controls/telas/TfrmMOForm.h>

class QDateEdit;
class QRadioButton;
class TEditN;
class TMOFlatButton;

class TfrmProtocolosImpressao : public TfrmMOForm
{
    Q_OBJECT
public:
    explicit TfrmProtocolosImpressao(QWidget* parent = nullptr);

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
    void Habilitar();
    void btnImprimirClick();
};
