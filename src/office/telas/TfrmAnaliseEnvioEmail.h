#pragma once
// The e-mail of a taxpayer's analysis: the analysis PDF, the taxpayer's files of the tax
// program's folder and any file the user adds, with the body of the "EmailAnalise.htm" template.

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class TMOFlatButton;

// What the analysis screen gives the e-mail.
struct TDadosEnvioEmailAnalise
{
    QString Nome;
    QString Cpf;   // 11 digits
    QString Email;
    QString AnoBase;   // the analysis's base year
    QString ArquivoPDF;
};

class TfrmAnaliseEnvioEmail : public TfrmMOForm
{
    Q_OBJECT
public:
    // `regenerar`, when the analysis screen opened the window, makes its PDF again without
    // showing it.
    TfrmAnaliseEnvioEmail(const TExercicio& exercicio, const TDadosEnvioEmailAnalise& dados,
                          const std::function<QString()>& regenerar = {},
                          QWidget* parent = nullptr);

    QStringList Anexos() const;

    QLineEdit* edtAssunto = nullptr;
    QLabel* lblNome = nullptr;
    QLabel* lblEmail = nullptr;
    QListWidget* lstAnexos = nullptr;
    QLabel* lblTamanho = nullptr;
    QLabel* stbStatus = nullptr;
    TMOFlatButton* btnEnviar = nullptr;
    TMOFlatButton* btnEditarMensagem = nullptr;
    TMOFlatButton* btnConfigurar = nullptr;
    TMOFlatButton* btnAnexar = nullptr;
    TMOFlatButton* btnRemover = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    TExercicio FExercicio;
    void MostrarTamanho();
    void AdicionarAnexo(const QString& arquivo);
    void btnEnviarClick();
    void btnAnexarClick();
    void btnRemoverClick();
    void Status(const QString& texto);

    TDadosEnvioEmailAnalise FDados;
    bool FEnviando = false;
};
