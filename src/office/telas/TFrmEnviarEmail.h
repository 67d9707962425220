#pragma once
// The e-mail of an evolution report: the report as PDF and/or spreadsheet, each optionally
// zipped, with the body of the template the opener names.

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class TMOFlatButton;

// What the opener gives the report e-mail.
struct TDadosEmailRelatorio
{
    QString ArquivoXLS;   // may be empty
    QString ArquivoPDF;
    QString TipoMensagem;      // "EVO", "EVOSDCX", "EVOATVRURAL" or "EVOFAT"
    QString ArquivoMensagem;   // template file name in Modelos
    QString Informacao;        // help text of the information panel
    QString Assunto;           // "9998"/"9997": the current exercise and base year
    QString EmailContribuinte;
    QString NomeContribuinte;
    QString Titulo;
};

class TFrmEnviarEmail : public TfrmMOForm
{
    Q_OBJECT
public:
    TFrmEnviarEmail(const TExercicio& exercicio, const TDadosEmailRelatorio& dados,
                    QWidget* parent = nullptr);

    QLineEdit* edtAssunto = nullptr;
    QCheckBox* chkPDF = nullptr;
    QCheckBox* chkExcel = nullptr;
    QCheckBox* chkZip = nullptr;
    TMOFlatButton* btnInformacao = nullptr;
    QFrame* pnlInformacao = nullptr;
    TMOFlatButton* btnFecharInformacao = nullptr;
    TMOFlatButton* btnEditarMensagem = nullptr;
    TMOFlatButton* btnConfigurar = nullptr;
    TMOFlatButton* btnEnviar = nullptr;
    QFrame* pnlProgresso = nullptr;
    TMOFlatButton* btnCancelar = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    TExercicio FExercicio;
    QString ArquivoModelo() const;
    bool GarantirModelo();
    void btnEnviarClick();

    TDadosEmailRelatorio FDados;
    bool FEnviando = false;
    bool FFecharAoTerminar = false;
};
