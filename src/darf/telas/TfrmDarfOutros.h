#pragma once
// "Outros DARFs": the free-form DARFs of one taxpayer (DarfsDiversos.xml of the year's Dados
// folder): listed, typed in, changed, deleted and printed, the checked ones, on the form the
// office chooses.

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

#include <QString>

#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTreeView;
class TDarfOutros;
class TMOFlatButton;
class TModeloDarfsOutros;

class TfrmDarfOutros : public TfrmMOForm
{
    Q_OBJECT
public:
    // The other DARFs of the taxpayer kept in the exercise's data folder.
    TfrmDarfOutros(const TExercicio& exercicio, const QString& cpf, QWidget* pai = nullptr);
    ~TfrmDarfOutros() override;

    void btnIncluirClick();
    void btnEditarClick();
    void btnExcluirClick();
    void btnImprimirClick();
    void btnSalvarClick();
    void btnCancelarClick();
    // Loads the DARF of a grid row (the current record of the store).
    void CarregarLinha(int linha);

    TDarfOutros& Store() { return *FDarfOutros; }
    TModeloDarfsOutros* Modelo() const { return FModelo; }

    TMOFlatButton* btnIncluir = nullptr;
    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnExcluir = nullptr;
    TMOFlatButton* btnImprimir = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
    QLabel* lblNOME = nullptr;
    QLabel* lblTELEFONE = nullptr;
    QLabel* lblCPF = nullptr;
    QLineEdit* txtObservacoes = nullptr;
    QDateEdit* txtPeriodo = nullptr;
    QLineEdit* txtReceita = nullptr;
    QLineEdit* txtReferencia = nullptr;
    QDateEdit* txtVencimento = nullptr;
    QLineEdit* txtPrincipal = nullptr;
    QLineEdit* txtMulta = nullptr;
    QLineEdit* txtJuros = nullptr;
    QLineEdit* txtTotal = nullptr;
    QRadioButton* rbLaser = nullptr;
    QRadioButton* rbJatoTinta = nullptr;
    QRadioButton* rbFormulario = nullptr;
    QSpinBox* edCopias = nullptr;
    QLabel* lblTitulo = nullptr;
    QTreeView* grdDarf = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void HabilitarCampos(bool habilitar);
    void Recarregar();
    void Totalizar();
    void LimparCampos();
    void HabilitarImpressao();
    void edCopiasChange(int valor);

    TExercicio FExercicio;
    QString FCPF;
    std::unique_ptr<TDarfOutros> FDarfOutros;
    TModeloDarfsOutros* FModelo = nullptr;
};
