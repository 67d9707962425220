#pragma once
// The general read-only message window: the caller's lines in a scrolling text area and "Fechar".

#include <QDialog>
#include <QStringList>

class QTextEdit;
class TMOFlatButton;

class TFrmMensagem : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmMensagem(QWidget* parent = nullptr);

    // The lines shown (a copy of the caller's list).
    const QStringList& Mensagem() const { return FMensagem; }
    void SetMensagem(const QStringList& linhas) { FMensagem = linhas; }

    QTextEdit* memMensagem = nullptr;
    TMOFlatButton* btnFechar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QStringList FMensagem;
};
