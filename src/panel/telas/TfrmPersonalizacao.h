#pragma once
// "Personalização": opens, edits with a live preview and saves the office's named colour
// schemes (<exercise's data folder>/Esquemas/<name>.xml).

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QWidget;
class TEsquemaCores;
class TMOFlatButton;
class TfrmAmbienteCores;
class TfrmHistorico;
class TfrmSimulacaoCores;

// The program's older main window as the "Ambiente geral" sample, when the program has one
// (a service of the program's services object); the general sample screen otherwise.
struct TAmostraJanelaPrincipal
{
    std::function<QWidget*()> Criar;
};

class TfrmPersonalizacao : public TfrmMOForm
{
    Q_OBJECT
public:
    explicit TfrmPersonalizacao(const TExercicio& exercicio, QWidget* pai = nullptr);
    ~TfrmPersonalizacao() override;

    // The grid's rows: the k-th pair of colours (k = 0 to 14) at rows 3k + 1 (font) and
    // 3k + 2 (background) under its heading at row 3k.
    static constexpr int QTDE_LINHAS = 45;
    // The scheme property of a colour row ("CabecCorFonte"); empty for a heading row.
    static QString PropriedadeDaLinha(int linha);

    // The scheme being edited; null until one is open.
    TEsquemaCores* Esquema() const { return FEsquemaCores.get(); }

    void DefineGrid();
    void MontaListaEsquemas();
    void btnAbrirClick();
    void btnSalvarClick();
    // A click on a cell of the grid.
    void grdCoresClick(int linha, int coluna);
    void CarregaCores();
    void AtualizaCores();

    QComboBox* cmbEsquemas = nullptr;
    TMOFlatButton* btnAbrir = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    QTableWidget* grdCores = nullptr;
    QTabWidget* pcAmostras = nullptr;
    TfrmAmbienteCores* frmTemp = nullptr;   // null while the main window is the sample
    QWidget* frmPrincipal = nullptr;        // the program's older main window, as a sample
    TfrmHistorico* frmTemp2 = nullptr;
    TfrmSimulacaoCores* frmTemp3 = nullptr;

private:
    TExercicio FExercicio;
    QScrollArea* Amostra(QWidget* tela, const QString& titulo);
    void PintarAmostra(int linha);
    QString TextoCorDaLinha(int linha) const;
    void DefinirTextoCor(int linha, const QString& texto);
    void AplicarNasAmostras();

    std::unique_ptr<TEsquemaCores> FEsquemaCores;
};
