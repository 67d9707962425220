#pragma once
// A new delivery protocol: the taxpayer, the subject and the items, saved as one protocol.

#include <office/protocolos/TProtocolo.h>

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

class QLabel;
class QLineEdit;
class QListWidget;
class TGradeItensProtocolo;
class TMOFlatButton;

class TfrmProtocoloDetalhe : public TfrmMOForm
{
    Q_OBJECT
public:
    explicit TfrmProtocoloDetalhe(const TExercicio& exercicio, QWidget* parent = nullptr);

    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
    QListWidget* cbxContribuinte = nullptr;
    QLabel* lblEndereco = nullptr;
    QLabel* lblTelefone = nullptr;
    QLineEdit* edAssunto = nullptr;
    TGradeItensProtocolo* grdItens = nullptr;

    // Writes the protocol (tests make it fail); by default TProtocolo::AdicionarPtc.
    std::function<Resultado<QString>(TProtocolo&)> FGravar;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    TExercicio FExercicio;
    void ContribuinteEscolhido();
    void btnSalvarClick();

    QString FContribuinteId;
    QString FNomeRegistro;
    QString FNomeDeclaracao;
};
