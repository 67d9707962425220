#pragma once
// "Envio da planilha por e-mail": the preparation screen's ticked clients listed and ticked; the
// office picks the worksheet types, edits the subject and sends each client the documents the
// preparation screen asks for. The work itself is TEnvioPlanilhaEmail's; the screen lists,
// checks and shows the progress.

#include "../EnvioPlanilhaEmail.h"

#include <controls/telas/TfrmMOForm.h>

#include <QList>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTreeView;
class TAgrupamentoTela;
class TListaAgrupadaTela;
class TMOFlatButton;
class TModeloGradeContribuintes;
class TParametros;

class TfrmPlanilhaEmail : public TfrmMOForm
{
    Q_OBJECT
public:
    TfrmPlanilhaEmail(const TExercicio& exercicio, TOpcoesEmailPlanilha opcoes,
                      const TParametros& parametros, QWidget* pai = nullptr,
                      TEnvioPlanilhaEmail::TEnviar enviar = &EnviarEmail);
    ~TfrmPlanilhaEmail() override;

    void btnPlanilhaEmailClick();
    // The list's rows in the order shown (groups in their order), with their ticks.
    QList<TLinhaEmailPlanilha> Linhas() const;
    bool Agrupado() const;

    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnConfig = nullptr;
    TMOFlatButton* btnPlanilhaEmail = nullptr;
    QLineEdit* edAssunto = nullptr;
    QGroupBox* chkTipoPlanilhaAnexo = nullptr;
    QCheckBox* chkPlanilhaPDF = nullptr;
    QCheckBox* chkPlanilhaExcel = nullptr;
    QCheckBox* chkResponsavel = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    TMOFlatButton* btnAgrupar = nullptr;
    TMOFlatButton* btnDesagrupar = nullptr;
    QTreeView* grdContribuinte = nullptr;
    QMenu* popup = nullptr;
    QAction* acMarcarTodos = nullptr;
    QAction* acDesmarcarTodos = nullptr;
    QAction* acVisualizarPDF = nullptr;
    QFrame* pnlImpressao = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* lblContribuinte = nullptr;
    QLabel* lblTituloStatus = nullptr;
    QLabel* lblStatus = nullptr;
    TMOFlatButton* btnCancelar = nullptr;

    // The grid's model, sorter and grouping (tests reach the rows through them).
    TModeloGradeContribuintes* Modelo() const { return FModelo; }
    TAgrupamentoTela* Grupos() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void CarregarLista();
    void AjustarColunas(int deslocamento);
    void SelecionaContribuinte();

    TOpcoesEmailPlanilha FOpcoes;
    const TParametros& FParametros;
    TEnvioPlanilhaEmail FEnvio;
    TModeloGradeContribuintes* FModelo = nullptr;
    TListaAgrupadaTela* FLista = nullptr;
    bool FMostrada = false;
};
