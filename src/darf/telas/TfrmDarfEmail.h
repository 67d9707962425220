#pragma once
// "Envio dos DARF's por E-mail": the taxpayers marked in the DARF centre, all ticked; the office
// edits the subject and sends each ticked taxpayer the PDF of its quotas. The work is
// TEnvioDarfEmail's; the screen lists, groups, shows the course and the log.

#include "../TEnvioDarfEmail.h"

#include <controls/telas/TfrmMOForm.h>

#include <QList>
#include <QStringList>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTreeView;
class TAgrupamentoTela;
class TDarf;
class TListaAgrupadaTela;
class TMOFlatButton;
class TModeloGradeContribuintes;

class TfrmDarfEmail : public TfrmMOForm
{
    Q_OBJECT
public:
    // `selecionados`: the centre's marked taxpayers (CPF, "Imp. Pagar", e-mail address).
    TfrmDarfEmail(QList<QStringList> selecionados, TOpcoesEmailDarf opcoes, const TDarf& darf,
                  QWidget* pai = nullptr, TEnvioDarfEmail::TEnviar enviar = &EnviarEmail);
    ~TfrmDarfEmail() override;

    void btnPlanilhaEmailClick();
    // The rows a send walks: in the order shown, those inside contracted groups left out.
    QList<TLinhaEmailDarf> Linhas() const;
    TAgrupamentoTela* Grupos() const;

    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnConfig = nullptr;
    TMOFlatButton* btnPlanilhaEmail = nullptr;
    QLineEdit* edAssunto = nullptr;
    QLineEdit* edtPesquisar = nullptr;
    TMOFlatButton* btnAgrupar = nullptr;
    TMOFlatButton* btnDesagrupar = nullptr;
    QTreeView* grdContribuinte = nullptr;
    QMenu* popuplv = nullptr;
    QAction* Marcartodos1 = nullptr;
    QAction* Desmarcartodos1 = nullptr;
    QFrame* pnlImpressao = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* lblContribuinte = nullptr;
    QLabel* lblStatus = nullptr;
    QListWidget* lstLog = nullptr;
    TMOFlatButton* btnCancelar = nullptr;

    // The pause after a taxpayer left unsent (1000 ms; tests set 0).
    int FPausa = 1000;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AjustarColunas(int deslocamento);
    void MarcarTodos(bool marcar);

    QList<QStringList> FSelecionados;
    TOpcoesEmailDarf FOpcoes;
    const TDarf& FDarf;
    TEnvioDarfEmail FEnvio;
    TModeloGradeContribuintes* FModelo = nullptr;
    TListaAgrupadaTela* FLista = nullptr;
    bool FMostrada = false;
};
