#pragma once
// The confirmations of a separation, one page per mode: 1 officializing one dependant, 2 the
// refusal when something is already officialized, 3 officializing several dependants, 4 and 5
// undoing a separation of several or of one dependant (opened by the analysis screen).
// FConfirma tells whether the user confirmed.

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

class QLabel;
class QStackedWidget;
class TMOFlatButton;

class TfrmSeparacaoComplementar : public TfrmMOForm
{
    Q_OBJECT
public:
    explicit TfrmSeparacaoComplementar(const TExercicio& exercicio, QWidget* parent = nullptr);

    void setSelTela(int modo) { FSelecionarTela = modo; }
    void setCpfOrig(const QString& v) { FCpfOrig = v; }
    void setNomeOrig(const QString& v) { FNomeOrig = v; }
    void setCpfSeparar(const QString& v) { FCpfSeparar = v; }
    void setNomeSeparar(const QString& v) { FNomeSeparar = v; }
    void setSeparacaoId(int v) { FSeparacaoId = v; }
    void setConfirma(bool v) { FConfirma = v; }

    int FSelecionarTela = 1;
    QString FCpfOrig, FNomeOrig, FCpfSeparar, FNomeSeparar;
    int FSeparacaoId = 0;
    bool FConfirma = false;
    // The year's data folder that holds the backups (DIR_P unless set).
    QString FPastaDados;

    QStackedWidget* pgcSeparacao = nullptr;
    QLabel *lblTexto1 = nullptr, *lblTexto3 = nullptr;
    QLabel *lblOrigem = nullptr, *lblSeparar = nullptr, *lblLocal = nullptr;
    QLabel *lblDecConjunta4 = nullptr, *lblBackup4 = nullptr;
    QLabel *lblDecConjunta5 = nullptr, *lblBackup5 = nullptr, *lblDataSep5 = nullptr;
    QLabel *lblDecConjunta6 = nullptr, *lblDecSeparada6 = nullptr, *lblBackup6 = nullptr,
           *lblDataSep6 = nullptr;
    // The confirming button of each page (mode 2: "OK").
    TMOFlatButton* btnConfirmar[5] = {};

    void btnConfirmar1Click();
    void btnCancelar1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TExercicio FExercicio;
    QString PastaBackup() const;
};
