#pragma once
// The dialog in which the user picks the taxpayer (mode 0, a workspace), the pair of taxpayers
// of one group (mode 1, a unification) or the taxpayer and dependants of a separation (mode 2)
// that a tool of the main window works on, or a stored simulation of the mode.

#include "../IRegistrosSimulacao.h"

#include <controls/telas/TfrmMOForm.h>

#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class TMOFlatButton;
class TModeloGradeContribuintes;

class TfrmSelecaoContribuinte : public TfrmMOForm
{
    Q_OBJECT
public:
    // The separation parameters dialog: the dependants chosen for the taxpayer of that CPF,
    // none when cancelled.
    using TParametrosSeparacao =
        std::function<QList<TSeparacaoDependente>(const QString& cpf, QWidget* pai)>;
    // Installs it; without one no dependant is ever chosen.
    static void DefinirParametrosSeparacao(TParametrosSeparacao parametros);

    // Tela: 0 a workspace, 1 a unification, 2 a separation.
    explicit TfrmSelecaoContribuinte(int Tela, QWidget* pai = nullptr);

    int Tela() const { return FTela; }
    const QString& CpfA() const { return FCPFA; }
    const QString& NomeA() const { return FNomeA; }
    const QString& CpfB() const { return FCPFB; }
    const QString& NomeB() const { return FNomeB; }
    const QString& ID() const { return FID; }
    int NrCpfs() const { return FNrCpfs; }
    int NrDependente() const { return FNrDependente; }
    const QList<TSeparacaoDependente>& DepParam() const { return FDepParam; }

    TModeloGradeContribuintes* Modelo() const { return FModelo; }
    QSortFilterProxyModel* Ordenacao() const { return FOrdenacao; }
    QStandardItemModel* Simulacoes() const { return FSimulacoes; }

    TMOFlatButton* btnSelecionar = nullptr;
    TMOFlatButton* btnImprimir = nullptr;
    QLabel* lblContribuintes = nullptr;
    QLabel* lblSimulacoes = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QTableView* grdContribuintes = nullptr;
    QTableView* grdSimulacoes = nullptr;
    QMenu* popup = nullptr;

    // Loads the taxpayers whose declaration file exists and the simulations of the mode.
    void Carregar();
    void Aceitar();
    // The simulation of that row of the simulation grid: chosen, or deleted after the question.
    void EscolherSimulacao(int linha);
    void ExcluirSimulacao(int linha);
    void Imprimir();

    // Dependants of the CPF already taken out by separation simulations.
    static Resultado<int> NrDependentesUtilizados(const QString& cpf);
    // True when the CPF has no separation made official.
    static Resultado<bool> TestaUnificadoFechado(const QString& cpf);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool LinhaDeContribuinte(int linha) const;
    QString Celula(int linha, int coluna) const;
    void AtualizarBotao();
    void Pesquisar(const QString& texto);
    void CarregarSimulacoes();
    // The code of a simulation row, 0 for none; its official mark.
    qint64 CodigoSimulacao(int linha, bool* oficial = nullptr) const;
    void LimparEscolha();

    int FTela = 0;
    int FColunaPesquisa = 1;
    QString FCPFA;
    QString FNomeA;
    QString FCPFB;
    QString FNomeB;
    QString FID = QStringLiteral("0");
    int FNrCpfs = 0;
    int FNrDependente = 0;
    QList<TSeparacaoDependente> FDepParam;
    TModeloGradeContribuintes* FModelo = nullptr;
    QSortFilterProxyModel* FOrdenacao = nullptr;
    QStandardItemModel* FSimulacoes = nullptr;
};
