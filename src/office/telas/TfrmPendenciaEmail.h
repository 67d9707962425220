#pragma once
// The e-mail of a taxpayer's pending items: the ticked items inside the text of the
// "EmailPendencia.htm" template, with the office's logo.

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

#include <QStringList>

class QLabel;
class QLineEdit;
class TMOFlatButton;

class TfrmPendenciaEmail : public TfrmMOForm
{
    Q_OBJECT
public:
    // `descricoes`: the ticked items' descriptions in the workspace's row order.
    TfrmPendenciaEmail(const TExercicio& exercicio, const QString& nome, const QString& email,
                       const QString& cpf, const QStringList& descricoes,
                       QWidget* parent = nullptr);

    QLineEdit* edtAssunto = nullptr;
    QLabel* lblNome = nullptr;
    QLabel* lblEmail = nullptr;
    QLabel* stbStatus = nullptr;
    TMOFlatButton* btnEnviar = nullptr;
    TMOFlatButton* btnConfigurar = nullptr;
    TMOFlatButton* btnEditarMensagem = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    TExercicio FExercicio;
    void btnEnviarClick();

    QString FNome;
    QString FCpf;
    QStringList FDescricoes;
    bool FEnviando = false;
};
