#pragma once
// The register of the standard item descriptions of delivery protocols: insert, change, delete
// unless an item uses it, the PDF list and the import of the previous year's descriptions.

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

class QLabel;
class QLineEdit;
class QTableWidget;
class TMOFlatButton;

class TfrmHistorico : public TfrmMOForm
{
    Q_OBJECT
public:
    explicit TfrmHistorico(const TExercicio& exercicio, QWidget* parent = nullptr);

    // -1 browsing, 0 inserting, 1 editing.
    int Modo() const { return FModo; }

    QLineEdit* edtCodigo = nullptr;
    QLineEdit* edtDescricao = nullptr;
    QLabel* lblTitulo = nullptr;
    QTableWidget* grdHistoricos = nullptr;
    TMOFlatButton* btnInserir = nullptr;
    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnExcluir = nullptr;
    TMOFlatButton* btnImprimir = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
    TMOFlatButton* btnImportar = nullptr;

    // The row of the list clicked (0 for the first description).
    void SelecionarLinha(int linha);

private:
    TExercicio FExercicio;
    void Carregar();
    void Navegar();
    void Editar(int modo);
    void btnSalvarClick();
    void btnExcluirClick();
    void btnImportarClick();
    void btnImprimirClick();

    int FModo = -1;
};
