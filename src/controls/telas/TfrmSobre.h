#pragma once
// The about box: the product, its version, its maker and the Qt version it runs on, under the
// picture "IMAGENS/Sobre.jpg" of the year's data folder when it exists.

#include <QDialog>

class QLabel;

class TfrmSobre : public QDialog
{
    Q_OBJECT
public:
    // `pastaDados`: the data folder of the year the opening window works on.
    explicit TfrmSobre(QString pastaDados, QWidget* parent = nullptr);

    QLabel* imgSobre = nullptr;
    QLabel* lblProduto = nullptr;

    // "Tarvel Fiscor", "Versão <versão>", the maker and "Qt <versão>", one a line.
    static QString TextoSobre();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString FPastaDados;
};
