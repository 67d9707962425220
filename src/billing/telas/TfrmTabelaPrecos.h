#pragma once
// "Tabela de Preços": the office's price tables with insert, edit, delete and the default mark,
// and per table one price editor for each of the five base years shown.

#include <billing/acesso/TCRUD.h>
#include <controls/telas/TfrmMOFormBase.h>
#include <data/TExercicio.h>

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTimer;
class TfrmPrecos;
class TModeloGradeTexto;
class TMOFlatButton;
class TMOFlatCheckBox;
class TTabelaPrecos;

class TfrmTabelaPrecos : public TfrmMOFormBase
{
    Q_OBJECT
public:
    // Grid columns.
    enum EColuna
    {
        ColIndex,
        ColCodigo,
        ColTitulo,
        ColPadrao,
        ColReferencia
    };
    static constexpr int INTERVALO_ATUALIZACAO = 11000;

    // The price tables of `exercicio`'s base year and administration database.
    explicit TfrmTabelaPrecos(const TExercicio& exercicio, QWidget* pai = nullptr);
    ~TfrmTabelaPrecos() override;

    TTabelaPrecos* TabelaPrecos() const { return fTabelaPrecos.get(); }
    // The embedded editors, the current base year's first.
    const std::vector<TfrmPrecos*>& ListaFrmPrecos() const { return fListFrmPrecos; }
    TModeloGradeTexto* Modelo() const { return FModelo; }
    TCRUDStatus StatusCrud() const { return FStatusCrud; }
    bool TemAlteracoesPendentes() const override;

    TMOFlatButton* BtnInserir = nullptr;
    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnExcluir = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
    QStackedWidget* pgcTabelaPrecos = nullptr;
    QWidget* tbshGrid = nullptr;
    QWidget* tbshCRUD = nullptr;
    QLabel* lblTitulo = nullptr;
    QTableView* grdPrecoGrupoContribuinte = nullptr;
    QMenu* popMenu = nullptr;
    QAction* MenuAtribuirPadrao = nullptr;
    QLineEdit* edtTitulo = nullptr;
    TMOFlatCheckBox* chkDefinirTabPadrao = nullptr;
    QTabWidget* pgcPrecos = nullptr;
    QTimer* TimerAtualizaDados = nullptr;

    // The screen's actions, as its buttons and menu run them.
    void BtnInserirClick();
    void btnEditarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void MenuAtribuirPadraoClick();
    void ReajustarClick();
    void TimerAtualizaDadosTimer();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void BotoesEnabled(TCRUDStatus status);
    // Reloads the tables, the grid and the count; a failed load shows its cause (the refresh
    // timer logs it instead, not to repeat a box every few seconds).
    bool Recarregar(bool avisar = true);
    void PreencherGrade();
    void AtualizarContagem();
    void MontarAbasAnos();
    void LimparEditores();
    void MostrarLista();
    int LinhaAtual() const;
    QString Celula(int coluna) const;
    void AtualizarBotaoExcluir();
    void MenuGrade(const QPoint& ponto);
    QString PerguntaPadrao(const QString& padrao, const QString& titulo) const;

    TExercicio FExercicio;
    std::unique_ptr<TTabelaPrecos> fTabelaPrecos;
    std::vector<TfrmPrecos*> fListFrmPrecos;
    TModeloGradeTexto* FModelo = nullptr;
    TCRUDStatus FStatusCrud = TCRUDStatus::ctUnload;
    bool FMostrada = false;
};
