#pragma once
// "Controle de Baixa": the base year's fee receipts by status, one row per taxpayer, settled or
// cancelled singly or in a batch, grouped and searched, and printed as the fee list PDF.

#include <billing/pagamentos/TModeloRecibosBaixa.h>
#include <controls/telas/TfrmMOFormBase.h>

#include <QList>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTreeView;
class TAgrupamentoTela;
class TListaAgrupadaTela;
class TMOButton;

class TfrmFaturamentoBaixa : public TfrmMOFormBase
{
    Q_OBJECT
public:
    // The payments of `exercicio`'s base year.
    explicit TfrmFaturamentoBaixa(const TExercicio& exercicio, QWidget* pai = nullptr);
    ~TfrmFaturamentoBaixa() override;

    // The main window's sharing sync, run on each activation; empty does nothing.
    std::function<void()> FSincronizar;

    TStatusRecibo Status() const;
    // Selects the status filter; reloads when the list was already shown.
    void DefinirStatus(TStatusRecibo status);
    // Ungroups, reloads, syncs and enables printing when there is a row.
    void Atualizar();
    void btnBaixarClick();
    void btnCancelarBaixaClick();
    void btnImprimirClick();
    void MarcarNaoBaixados(bool marcar);
    bool Agrupado() const;
    // The model rows in view order (groups expanded).
    QList<int> LinhasNaOrdem() const;

    TModeloRecibosBaixa* Modelo() const { return FModelo; }
    TAgrupamentoTela* Grupos() const;

    QLabel* lblTitulo = nullptr;
    QRadioButton* rdTodos = nullptr;
    QRadioButton* rdEmAberto = nullptr;
    QRadioButton* rdBaixadas = nullptr;
    QLineEdit* edtContribuintePesquisa = nullptr;
    QComboBox* cbxFiltroGrupos = nullptr;
    QTreeView* grdRecibos = nullptr;
    TMOButton* btnBaixar = nullptr;
    TMOButton* btnCancelarBaixa = nullptr;
    TMOButton* btnImprimir = nullptr;
    TMOButton* btnAtualizar = nullptr;
    QMenu* popup = nullptr;
    QAction* acMarcarTodos = nullptr;
    QAction* acDesmarcarTodos = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void MontarTela();
    // Loads the status's receipts in date order and retitles.
    void RecarregarGrid();
    void StatusClicado();
    void CheckBoxClicado();
    void AjustarColunas();
    int ColunaGrade(int coluna) const;
    // Opens the settlement dialog for the rows; `baixa` false cancels.
    void ChamaFormBaixa(const QList<int>& linhas, bool baixa);

    TExercicio FExercicio;
    TModeloRecibosBaixa* FModelo = nullptr;
    TListaAgrupadaTela* FLista = nullptr;
    bool FMostrado = false;
};
