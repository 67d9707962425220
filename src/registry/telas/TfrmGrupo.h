#pragma once
// The group register of the registry screen: lists the office's groups and inserts, edits and
// deletes one group with its description, representative taxpayer and e-mail.

#include <controls/telas/TfrmMOFormBase.h>
#include <data/TExercicio.h>

class QLabel;
class QLineEdit;
class QTableWidget;
class TMOFlatButton;
class TMOFlatComboBox;

class TfrmGrupo : public TfrmMOFormBase
{
    Q_OBJECT
public:
    explicit TfrmGrupo(const TExercicio& exercicio, QWidget* pai = nullptr);

    // Fills the grid with the groups, sorted by description.
    void ConfigInicioGrid();
    // Shows the group of the grid's current row.
    void PosClickGrid();
    // An insert or an edit is under way while "&Salvar" is enabled.
    bool TemAlteracoesPendentes() const override;

    TMOFlatButton* btnInserir = nullptr;
    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnExcluir = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
    QLineEdit* edCodigo = nullptr;
    QLineEdit* edDescricao = nullptr;
    TMOFlatComboBox* cbxRepresentante = nullptr;
    QLineEdit* edEmail = nullptr;
    QLabel* lblTitulo = nullptr;
    QTableWidget* grdGrupo = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void MostrarGrupo(int linha);
    void ClicarCelula(int linha);
    void HabilitarCampos(bool habilitar);
    void EstadoInicialBotoes();
    void Inserir();
    void Editar();
    void Salvar();
    void Excluir();
    void Cancelar();
    void RepresentanteEscolhido();
    void EmEdicao();

    TExercicio FExercicio;
    bool FCarregando = false;
};
