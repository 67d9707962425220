#pragma once
// The dialog of the office's extra receipts or payments of a taxpayer for a base year: the
// list with its total, and inserting, editing and deleting one entry at a time.

#include <analysis/TOutros.h>
#include <controls/telas/TfrmMOFormBase.h>

class QLabel;
class QLineEdit;
class QTableWidget;
class TMOFlatButton;

class TfrmOutros : public TfrmMOFormBase
{
    Q_OBJECT
public:
    explicit TfrmOutros(const TExercicio& exercicio, QWidget* parent = nullptr);

    // Set before showing: the kind (1 receipts, 0 payments; also the caption); the base year;
    // the registry id and CPF; "C" for a closed analysis (read-only).
    void setTipoOutros(int tipo);
    int TipoOutros = TOutros::TIPO_RECEBIMENTO;
    int AnoBase = 0;
    qint64 ContribuinteId = 0;
    QString Cpf;
    QString Tipo;

    TMOFlatButton* btnNovo = nullptr;
    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnExcluir = nullptr;
    TMOFlatButton* btnOK = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
    QLabel* lblExercicio = nullptr;
    QLineEdit* edtDescricao = nullptr;
    QLineEdit* edtValor = nullptr;
    QTableWidget* grdOutros = nullptr;
    QLabel* lblValTotal = nullptr;

    void btnNovoClick();
    void btnEditarClick();
    void btnOKClick();
    void btnExcluirClick();
    void btnCancelarClick();
    // A line is being typed while "&Salvar" is enabled.
    bool TemAlteracoesPendentes() const override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void Carregar();
    void StatusBotoesInicial();
    // While a line is typed: only OK and Cancel.
    void StatusBotoesEdicao();
    void Edicao(bool ligada);
    bool IsExisteRegistro() const;
    qint64 IdLinhaAtual() const;

    TOutros FOutros;
    bool FInsert = false;
    bool FMostrado = false;
    int FQuantidade = 0;
};
