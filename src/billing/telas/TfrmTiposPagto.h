/*
 * Declares a Qt screen that keeps a list page and an editing page in one stacked widget and moves
 * between them through its button handlers. The constructor takes the exercise, and the screen
 * holds a data access object, one payment type record and two text grid models, one of them for
 * banks. The handlers, the validation and the saving work on this shared state, so the mode, code
 * and bank id members must stay in step with the page being shown.
 */
#pragma once
// "Tipos de Pagamentos": the office's ways of receiving fees, listed with insert, edit and
// delete; the editing page shows the fields of the chosen kind (PIX key, bank account, holder).

#include <billing/pagamentos/TTiposPagto.h>
#include <controls/telas/TfrmMOFormBase.h>
#include <data/TExercicio.h>

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableView;
class TModeloGradeTexto;
class TMOFlatButton;
class TMOFlatCheckBox;
class TTiposPagtoDAO;

class TfrmTiposPagto : public TfrmMOFormBase
{
    Q_OBJECT
public:
    // Bank list columns.
    enum EColunaBanco
    {
        BancoCodigo,
        BancoNome,
        BancoId
    };

    // The payment types of `exercicio`'s administration database and its bank list.
    explicit TfrmTiposPagto(const TExercicio& exercicio, QWidget* pai = nullptr);
    // Has to be defined where TTiposPagtoDAO is a complete type, because unique_ptr needs the full
    // class to delete it and this header only forward-declares it.
    ~TfrmTiposPagto() override;

    TModeloGradeTexto* Modelo() const { return FModelo; }
    TModeloGradeTexto* ModeloBancos() const { return FBancos; }
    // Reads 0 until a bank id has been assigned.
    int IdBancoEscolhido() const { return idCodigoBCO; }
    bool TemAlteracoesPendentes() const override;

    // The widget pointers start null and may be used only once the screen has built its controls.
    TMOFlatButton* BtnInserir = nullptr;
    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnExcluir = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
    QStackedWidget* pgcTiposPagto = nullptr;
    QWidget* tbshGrid = nullptr;
    QWidget* tbshCRUD = nullptr;
    QLabel* lblTitulo = nullptr;
    QTableView* grdTiposPagtos = nullptr;

    QComboBox* cmbTipoPagamento = nullptr;
    QFrame* pnlApelido = nullptr;
    QLineEdit* edtApelido = nullptr;
    QFrame* pnlPIX = nullptr;
    QComboBox* cmbTipoChave = nullptr;
    QLineEdit* edtChavePix = nullptr;
    QComboBox* cmbCodigoPais = nullptr;
    QLabel* lblCodigoPais = nullptr;
    QFrame* pnlDadosBanco = nullptr;
    QComboBox* cmbTipoConta = nullptr;
    QLineEdit* edtConta = nullptr;
    QLineEdit* edtAgencia = nullptr;
    TMOFlatCheckBox* chkSemAge = nullptr;
    QLineEdit* edtOperacao = nullptr;
    QLineEdit* edtDV = nullptr;
    QComboBox* cmbBanco = nullptr;
    QLabel* lblTipoConta = nullptr;
    QLabel* lblConta = nullptr;
    QLabel* lblOperacao = nullptr;
    QLabel* lblAgencia = nullptr;
    QLabel* lblBanco = nullptr;
    QFrame* pnlResponsavel = nullptr;
    QLineEdit* edtDoctoResp = nullptr;
    QLineEdit* edtNomeResp = nullptr;
    QLineEdit* edtMunicipio = nullptr;
    QLabel* lblDoctoResp = nullptr;
    QLabel* lblNomeResp = nullptr;
    QLabel* lblMunicipio = nullptr;
    QFrame* pnlObs = nullptr;
    QLineEdit* edtObs = nullptr;
    QLabel* lblObs = nullptr;

    void BtnInserirClick();
    void btnEditarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void cmbTipoPagamentoClick();
    void cmbTipoChaveChange();
    void chkSemAgeClick();
    void cmbBancoExit();

    // The country entries, in list order.
    static const QStringList& Paises();

protected:
    void showEvent(QShowEvent* e) override;
    // Qt calls this only for objects on which this screen was installed as event filter; returning
    // true stops the event from reaching the object.
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void FormShow();
    void MontaGrid();
    void HabilitaBotoes();
    void DesabilitaBoteos();
    void LimpaCampos();
    // False when the record could not be read: the list is shown again.
    bool Alteracao();
    void ModificaLabel(const QString& marca);
    bool ValidaCamposObrigatorios();
    bool Salvar();
    void CarregarBancos();
    int LinhaAtual() const;
    QString CodigoPaisEscolhido() const;

    // Held by value, so the screen does not depend on the lifetime of the caller's object.
    TExercicio FExercicio;
    std::unique_ptr<TTiposPagtoDAO> uTTiposPagtoDao;
    std::unique_ptr<TTiposPagto> oTTiposPagtoNE;
    // Unlike the two smart pointers above, these raw pointers do not delete their models.
    TModeloGradeTexto* FModelo = nullptr;
    TModeloGradeTexto* FBancos = nullptr;
    QString FMunicipioEscritorio;
    int iCodigo = 0;
    int iModo = 0;
    int idCodigoBCO = 0;
    int iQtdContrib = 0;
    bool FBuscaPorCodigo = false;
};
