#pragma once
// The choice of the client certificate a site asks for: subject, issuer and validity of each
// certificate of the user's store; "Cancelar" sends none.

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>

class QTableWidget;
class TMOFlatButton;

struct TCertificadoCliente
{
    QString Titular;
    QString Emissor;
    QDateTime Validade;
};

class TfrmCertificadoCliente : public QDialog
{
    Q_OBJECT
public:
    TfrmCertificadoCliente(const QList<TCertificadoCliente>& certificados, const QString& site,
                           QWidget* parent = nullptr);

    // The row chosen, -1 when none.
    int Escolhido() const;

    QTableWidget* grdCertificados = nullptr;
    TMOFlatButton* btnOk = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
};
