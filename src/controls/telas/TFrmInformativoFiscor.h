#pragma once
// The news window shown once at every start: the news text, a link to the article about it and
// "OK".

#include <QDialog>

class QLabel;
class QTextBrowser;
class TMOFlatButton;

class TFrmInformativoFiscor : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmInformativoFiscor(const QString& novidade, QWidget* parent = nullptr);

    QTextBrowser* txtNovidade = nullptr;
    TMOFlatButton* btnSaibaMais = nullptr;
    TMOFlatButton* btnOK = nullptr;
};
