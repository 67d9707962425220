#pragma once
// "Baixar Declarações via eCAC": the registry's taxpayers with a declaration of the exercise,
// searchable and groupable; "Verificar as Declarações Disponíveis no eCAC" opens the e-CAC
// download dialog for the current taxpayer.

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
class TfrmBaixarDeclaracoesECAC;
class TListaAgrupadaTela;
class TModeloGradeContribuintes;
class TMOFlatButton;

class TfrmBaixarDeclaracoes : public TfrmMOFormBase
{
    Q_OBJECT
public:
    // The download dialogs work on the exercise `exercicio`.
    explicit TfrmBaixarDeclaracoes(TExercicio exercicio, QWidget* parent = nullptr);
    ~TfrmBaixarDeclaracoes() override;

    // Before every download dialog is shown (the program gives it its usage event).
    void DefinirAoAbrirDialogo(std::function<void(TfrmBaixarDeclaracoesECAC&)> f)
    {
        FAoAbrirDialogo = std::move(f);
    }

    void grdContribuinteClickCell();
    void btnVerificarDecClick();
    QString CpfAtual() const;

    QLabel* lblTitulo = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    TMOFlatButton* btnVerificarDec = nullptr;
    TMOFlatButton* btnAgrupar = nullptr;
    TMOFlatButton* btnDesagrupar = nullptr;
    QTreeView* grdContribuinte = nullptr;
    QMenu* popup = nullptr;
    TListaAgrupadaTela* Lista() const { return FLista; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AjustarColunas(int d);

    TExercicio FExercicio;
    std::unique_ptr<TContribuinte> FContribuinte;
    TModeloGradeContribuintes* FModelo = nullptr;
    TListaAgrupadaTela* FLista = nullptr;
    QComboBox* FFiltro = nullptr;
    bool FMostrado = false;
    std::function<void(TfrmBaixarDeclaracoesECAC&)> FAoAbrirDialogo;
};
