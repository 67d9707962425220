#pragma once
// An existing delivery protocol changed: its subject, items and delivery.

#include <office/protocolos/TProtocolo.h>

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

class QLabel;
class QLineEdit;
class TGradeItensProtocolo;
class TMOFlatButton;

class TfrmProtocoloAlteracao : public TfrmMOForm
{
    Q_OBJECT
public:
    explicit TfrmProtocoloAlteracao(const TExercicio& exercicio, QWidget* parent = nullptr);

    // The number of the protocol; CarregarProtocolo reads it into the dialog.
    QString Numero;
    void CarregarProtocolo();

    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
    QLabel* lblContribuinte = nullptr;
    QLabel* lblEndereco = nullptr;
    QLabel* lblTelefone = nullptr;
    QLineEdit* edAssunto = nullptr;
    TGradeItensProtocolo* grdItens = nullptr;
    QLabel* lblNumero = nullptr;
    QLineEdit* edEntrega = nullptr;
    QLineEdit* edEntreguePara = nullptr;

    // Writes the protocol (tests make it fail); by default TProtocolo::AlterarPtc.
    std::function<ResultadoSimples(TProtocolo&, const QString& numero)> FGravar;

private:
    TExercicio FExercicio;
    void btnSalvarClick();

    QString FContribuinteId;
};
