#pragma once
// "Alterar a Situação da Declaração": the choice of a new status at the tax authority for one
// taxpayer's declaration. A taxpayer whose status follows the portal can only be moved forward,
// and confirming that ends the portal sync; the caller stores the choice.

#include <controls/telas/TfrmMOForm.h>

#include <functional>

class QButtonGroup;
class QLineEdit;
class QRadioButton;
class QWidget;
class TExercicio;
class TMOFlatButton;

class TfrmMudaStatusDeclaracao : public TfrmMOForm
{
    Q_OBJECT
public:
    explicit TfrmMudaStatusDeclaracao(const TExercicio& exercicio, QWidget* pai = nullptr);

    // Filled by the caller before showing.
    QLineEdit* edCpf = nullptr;
    QLineEdit* edContribuinte = nullptr;
    int iNivelAtual = 0;
    // Selects the item of a level (the last item above 8).
    void SelecionarNivel(int nivel);
    int NivelSelecionado() const;

    // Read after closing.
    bool lConfirma = false;
    int FTag = 99;
    bool lTemIntegracaoPortal = false;

    // The portal sync of a CPF (StatusRfbOrigem 1) and its end; TSituacaoRfb on the exercise given
    // by default.
    std::function<bool(const QString& cpf)> FIntegrado;
    std::function<void(const QString& cpf)> FEncerrarIntegracao;

    QRadioButton* Item(int nivel) const;
    TMOFlatButton* btnOk = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
    QWidget* pnlInfoIntegracao = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void SelecionarItem();
    void btnOkClick();
    void btnCancelarClick();

    QButtonGroup* RadioGroup1 = nullptr;
};
