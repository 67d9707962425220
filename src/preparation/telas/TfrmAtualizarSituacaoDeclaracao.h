#pragma once
// "Situação da Declaração na RFB": the transmitted declarations of the exercise with their
// status at the tax authority, receipt and status letter; refreshes receipts and statuses (the
// tax program's files and the portal's integration service), changes one status by hand, prints
// the list, e-mails the status letters and opens the refund, help and portal pages.

#include <controls/telas/TfrmMOFormBase.h>
#include <data/TExercicio.h>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTreeView;
class TContribuinte;
class TListaAgrupadaTela;
class TMOFlatButton;
class TModeloGradeContribuintes;

// A program whose status query page opens inside it (the 2019 program) installs this service:
// the refund button then hands it the selected row's CPF and birth date instead of opening the
// page in the default browser.
struct TConsultaSituacaoNoPrograma
{
    std::function<void(QWidget* pai, const QString& cpf, const QString& dataNascimento)> Abrir;
};

class TfrmAtualizarSituacaoDeclaracao : public TfrmMOFormBase
{
    Q_OBJECT
public:
    // The declarations of the exercise `exercicio`.
    explicit TfrmAtualizarSituacaoDeclaracao(const TExercicio& exercicio, QWidget* pai = nullptr);
    ~TfrmAtualizarSituacaoDeclaracao() override;

    // The main window's declaration-sharing sync (none: nothing runs).
    std::function<void()> FSincronizar;

    // Columns of the list (the model's).
    static constexpr int COL_CPF = 0, COL_NOME = 1, COL_DATA_NASCIMENTO = 2, COL_EMAIL = 3,
                         COL_PORTAL = 4, COL_SITUACAO = 5, COL_CARTA = 7, COL_GRUPO = 9,
                         COL_ID = 10;

    void btnAtualizarClick();
    void btnModificarSituacaoClick();
    void btnImprimirPDFClick();
    // The printed list of the grid's taxpayers, "Fim da Impressão." when done.
    void btnImprimirListagemClick();
    void btnEnviarEmailClick();
    void btnConsultarReceitaClick();
    void AbrirAjuda();
    void AbrirPortal();

    TModeloGradeContribuintes* Modelo() const { return FModelo; }
    TListaAgrupadaTela* Lista() const { return FLista; }

    TMOFlatButton* btnConsultarReceita = nullptr;
    TMOFlatButton* btnModificarSituacao = nullptr;
    TMOFlatButton* btnImprimirPDF = nullptr;
    TMOFlatButton* btnImprimirListagem = nullptr;   // the printed list
    TMOFlatButton* btnEnviarEmail = nullptr;
    TMOFlatButton* btnAtualizar = nullptr;
    QLabel* lblUltimaAtualizaco = nullptr;
    QLabel* lblTituloContribuintes = nullptr;
    QLineEdit* edtPesquisar = nullptr;
    QComboBox* cbxFiltroGrupos = nullptr;
    QTreeView* grdContribuinte = nullptr;
    QMenu* popup = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void AtualizaNumRecibo();
    void AtualizacaoRegistro();
    void IniExecGrid();
    void AtivarBotoes(bool ativar);
    void grdContribuinteClick();
    void AjustarColunas(int deslocamento);
    void AbrirEnderecoConfigurado(const QString& nome);
    void ConectarSelecao();

    TExercicio FExercicio;
    std::unique_ptr<TContribuinte> FContribuinte;
    TModeloGradeContribuintes* FModelo = nullptr;
    TListaAgrupadaTela* FLista = nullptr;
    bool FMostrado = false;
    QMetaObject::Connection FSelecao;
};
