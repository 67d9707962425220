#pragma once
// The registration data of the taxpayer a one-dependant separation creates, prefilled from the
// simulation; "Confirmar" checks the name and the birth date. The main occupation is chosen in
// the occupation tree (TfrmOcupacaoPrincipal).

#include <simulation/unificacao/TRecCadNovoContribuinte.h>

#include <controls/telas/TfrmMOForm.h>

#include <data/TExercicio.h>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;
class TMOFlatButton;

class TfrmCadNovoContribuinte : public TfrmMOForm
{
    Q_OBJECT
public:
    // The code lists (states, municipalities, groups, occupations) come from the databases of
    // the exercise `exercicio`.
    explicit TfrmCadNovoContribuinte(const TExercicio& exercicio, QWidget* parent = nullptr);

    // Shows the dialog on the record (copied back whatever the answer); true when confirmed.
    static bool Mostrar(const TExercicio& exercicio, TRecCadNovoContribuinte& dados, QWidget* pai);

    TRecCadNovoContribuinte FDadosContribuinte;
    bool FConfirmar = false;
    QString FCpfConjugeOrig;

    QLabel* Label22 = nullptr;
    QLineEdit *edtCPF = nullptr, *edtContribuinte = nullptr, *edtEmail = nullptr,
              *edtTituloEleitor = nullptr, *edtDDDTel = nullptr, *edtTelefone = nullptr,
              *edtDDDCel = nullptr, *edtCelular = nullptr, *edtCPFConjuge = nullptr,
              *edtObservacoes = nullptr, *edtLogradouro = nullptr, *edtNumero = nullptr,
              *edtComplemento = nullptr, *edtBairro = nullptr, *edtCep = nullptr,
              *edtCodOcupPrincipal = nullptr, *edtDescOcupPrincipal = nullptr;
    QDateEdit* edtDtNascimento = nullptr;
    QRadioButton *rdbSimConjuge = nullptr, *rdbNaoConjuge = nullptr, *rdbBrasil = nullptr,
                 *rdbExterior = nullptr, *rdbSimMudanca = nullptr, *rdbNaoMudanca = nullptr;
    QCheckBox* chkbxDoencaGrave = nullptr;
    QComboBox *cbxGrupo = nullptr, *cbxTipo = nullptr, *cbxUF = nullptr, *cbxMunicipio = nullptr,
              *cbxNatOcupacao = nullptr;
    TMOFlatButton *btnOcupacao = nullptr, *btnConfirmar = nullptr, *btnCancelar = nullptr;

    void btnConfirmarClick();
    void btnCancelarClick();
    void edtCodOcupPrincipalClickBtn();
    void CarregarMunicipios();

    static QStringList TiposLogradouro();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void PreencheDadosAuto();
    void ArmazenaDadosTemporario();
    bool FMostrado = false;
    TExercicio FExercicio;
};

// The main occupations by group; a double-click on an occupation chooses it.
class TfrmOcupacaoPrincipal : public TfrmMOForm
{
    Q_OBJECT
public:
    // The occupations of the exercise's yearly database.
    explicit TfrmOcupacaoPrincipal(const TExercicio& exercicio, QWidget* parent = nullptr);

    QString FCodigo, FDescricao;
    QTreeWidget* tvOcup = nullptr;
    TMOFlatButton* btnFechar = nullptr;

    void CarregaOcupacaoPrincipal();
    void tvOcupDblClick();

private:
    TExercicio FExercicio;
};
