#pragma once
// The editor of one e-mail template: formatted text with a small toolbar, loaded from the file
// and saved back to it (created when missing) whenever the window closes.

#include <common/TModeloEmail.h>

#include <controls/telas/TfrmMOForm.h>

class QTextEdit;

class TfrmEmailMensagem : public TfrmMOForm
{
    Q_OBJECT
public:
    TfrmEmailMensagem(const QString& arquivo, QWidget* parent = nullptr);

    void done(int resultado) override;

    QTextEdit* edtMensagem = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Salvar();

    QString FArquivo;
    TModeloEmail FModelo;
    bool FSalvo = false;
};
