#pragma once
// The "Dashboard" tab: the year's cards (declarations, alerts, taxes, fees), the ranking of the
// five largest patrimonies and the charts of the tax-authority status, the analysis status and
// the taxation kinds; a click filters the home panel, opens a tool on a filter or a workspace.

#include "IAnfitriaoPainel.h"
#include "IPainelDashboard.h"

#include <panel/TdmDashboard.h>

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QToolButton;
class IPainelInicial;
QT_BEGIN_NAMESPACE
class QChartView;
class QPieSeries;
class QHorizontalBarSeries;
QT_END_NAMESPACE

class TfrmDashoardInfo : public QWidget, public IPainelDashboard
{
    Q_OBJECT
public:
    explicit TfrmDashoardInfo(IAnfitriaoPainel& anfitriao, QWidget* pai = nullptr);
    ~TfrmDashoardInfo() override;

    // IPainelDashboard
    void AtualizarDashboard() override;
    bool ExecucaoDash() const override { return bExecucaoDash; }
    void DefinirPainel(IPainelInicial* painel) override { oPainel = painel; }
    void DefinirMenuPrincipal(bool visivel) override { lMenuPric = visivel; }

    // The cards' figures and the status line.
    void LerInformacoes();
    // The figures, the three charts and the ranking.
    void MontaGraficos();
    // "Recarregar Dashboard": the registry, the home panel and the charts gathered again.
    void Atualizar();
    // The chart clicks, with the segment's label as shown.
    void FiltroRFB(const QString& rotulo);
    void FiltroStatusDeclaracao(const QString& rotulo);
    void FiltroTipoTributacao(const QString& rotulo);
    // A figure of the cards clicked: its caption and its text.
    void FiltroCards(const QString& qual, const QString& texto);
    // A ranked name or value clicked (1 to 5).
    void AcessarAnaliseCaixa(int posicao);
    // The user's last-update stamp.
    static QString LerUltimaAtual();
    // The line of the portal's totals.
    static QString TextoTotaisPortal(const TTotaisPortal& totais);
    // The sizes of rows and columns for the width (the layout rule).
    void AplicarLayout(int largura);
    // The program's hints, set when the tab is shown: 500 ms before one shows, and shown for
    // as long as the pointer stays on its control.
    static void DefinirDicasDaAplicacao();

    QLabel* lblAtualizacao = nullptr;
    QLabel* lblPortal = nullptr;
    QToolButton* imgAt1 = nullptr;
    QPushButton* lblDeclaracoes = nullptr;
    QPushButton* lblCpfAusente = nullptr;
    QPushButton* lblSaldoNegativo = nullptr;
    QPushButton* lblPendencias = nullptr;
    QPushButton* lblRestituir = nullptr;
    QPushButton* lblPagar = nullptr;
    QPushButton* lblReceber = nullptr;
    QPushButton* lblRecebidos = nullptr;
    std::array<QPushButton*, 5> lblNome{};
    std::array<QPushButton*, 5> lblValor{};
    QChartView* WebBrowserRFB = nullptr;
    QChartView* WebBrowserStatusDeclaracao = nullptr;
    QChartView* WebBrowserTiposTributacao = nullptr;
    QWidget* pnlLinhaCircular = nullptr;
    QTimer Timer1;

    int iTamGrfRfd = 110;
    int iFonteLegRfd = 8;
    bool lAtuaAuto = false;
    bool lMenuPric = true;
    // The data-preparation mode (read at creation; tests set it).
    bool lModoExibir = false;
    // The figures as last read.
    TResumoDashboard FResumo;
    QList<TLinhaDashboard> FStatus, FSituacao, FTiposBase, FTiposExercicio;
    QList<TLinhaRanking> FRanking;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void MontarTela();
    void MontarGraficoCircular(QChartView* vista, const QList<TLinhaDashboard>& linhas, bool rosca,
                               const std::function<void(const QString&)>& clique);
    void MontarGraficoBarras();
    void MontarRanking();
    void Timer1Timer();
    void HabilitarAtualizacao(bool habilitar);
    QPushButton* Figura(const QString& nome, const QString& legenda, QWidget* pai);

    IAnfitriaoPainel& FAnfitriao;
    IPainelInicial* oPainel = nullptr;
    bool bExecucaoDash = false;
    std::array<QWidget*, 4> FCards{};
    std::array<QWidget*, 3> FSeparadores{};
    QWidget* FColunaGrafico = nullptr;
    QWidget* FColunaRanking = nullptr;
    QLabel* FMensagemRanking = nullptr;
    QList<QToolButton*> FAtualizarCards;
    bool FSemMensagens = false;   // a build during a resize: failures only logged
};
