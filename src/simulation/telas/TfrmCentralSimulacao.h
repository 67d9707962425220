#pragma once
// The simulation centre: the taxpayers with a declaration of the exercise, the stored
// simulations of the chosen one, and the start, opening and deletion of simulations. Hosts at
// most one simulation editor in a closable tab of its own; the list of simulations is read
// again one second after the editor closes.

#include "TfrmAnaliseSimulacao.h"

#include <controls/telas/TfrmMOFormBase.h>
#include <data/TExercicio.h>

#include <QPointer>
#include <QString>

class IJanelaPrincipalSimulacao;
class QLineEdit;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class QTimer;
class TModeloGradeContribuintes;
class TMOFlatButton;

namespace simulacao {
class TSimulacoes;
}

class TfrmCentralSimulacao : public TfrmMOFormBase
{
    Q_OBJECT
public:
    static constexpr int INTERVALO_ATUALIZACAO_MS = 1000;

    // The simulations of the exercise `exercicio`.
    explicit TfrmCentralSimulacao(const TExercicio& exercicio,
                                  IJanelaPrincipalSimulacao* janela = nullptr,
                                  QWidget* parent = nullptr);
    ~TfrmCentralSimulacao() override;

    // The open editor, null when none.
    TfrmAnaliseSimulacao* Editor() const { return FEditor.data(); }
    QTimer* TimerAtualizacao() const { return tmrAtualizaLista; }

private:
    void CarregarContribuintes();
    void AtualizarListaSimulacoes(const QString& cpf);
    QString CpfAtual() const;
    QString NomeAtual() const;
    // The name the taxpayer grid holds for the CPF (the current row's when none).
    QString NomeDoCpf(const QString& cpf) const;
    int LinhaSimulacao() const;

    void edtPesquisaChange(const QString& texto);
    void grdContribuinteClick();
    void btnNovaSimulacaoClick();
    void btnAltSimulacaoClick();
    void btnDelSimulacaoClick();
    void AbrirAnaliseSimulacao(int tipo);
    void FecharAnaliseSimulacao();
    void tmrAtualizaListaTimer();

    TExercicio FExercicio;
    IJanelaPrincipalSimulacao* FJanela = nullptr;
    TModeloGradeContribuintes* FModeloContribuintes = nullptr;
    QSortFilterProxyModel* FOrdemContribuintes = nullptr;
    simulacao::TSimulacoes* FListaSimulacoes = nullptr;
    QPointer<TfrmAnaliseSimulacao> FEditor;
    int FColunaPesquisa = 1;

    QTabWidget* pcPrincipal = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QTableView* grdContribuinte = nullptr;
    QTableView* grdSimulacao = nullptr;
    TMOFlatButton* btnNovaSimulacao = nullptr;
    TMOFlatButton* btnAltSimulacao = nullptr;
    TMOFlatButton* btnDelSimulacao = nullptr;
    QTimer* tmrAtualizaLista = nullptr;
};
