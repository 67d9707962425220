#pragma once
// The letter model editor ("Editor de Carta"): one of the office's two letter models opened in a
// rich-text editor with its formatting toolbar, a ruler and a page-break button, saved as RTF on
// closing when the user says so. `lSalvo` tells the caller that the model was saved or that any
// toolbar action ran.

#include <controls/telas/TfrmMOForm.h>

class QLabel;
class QStatusBar;
class QTextEdit;
class QToolBar;
class TReguaEditor;

class TfrmEditor : public TfrmMOForm
{
    Q_OBJECT
public:
    // `tag`: 1 the cover-letter model (Apresentacao.rtf), 0 the authorization model
    // (Autorizacao.rtf), both in the install root's Modelos folder.
    explicit TfrmEditor(int tag, QWidget* parent = nullptr);

    // The model file that `Tag` chooses.
    QString ArquivoModelo() const;

    bool lSalvo = false;
    QToolBar* WPToolBar1 = nullptr;
    TReguaEditor* WPRuler1 = nullptr;   // the paragraph indents, under the toolbar
    QTextEdit* edTexto = nullptr;
    QStatusBar* StatusBar = nullptr;

public slots:
    // Every close asks whether to save; a model that cannot be written keeps the editor open.
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void CriarBarra();
    void InserirQuebraPagina();
    // Runs a toolbar command on the editor and marks the model as changed.
    void Executar(const std::function<void()>& comando);

    int FTag;
    bool FCarregado = false;
};
