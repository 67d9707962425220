#pragma once
// The capital gain of selling a property of the simulated taxpayer: the sale data, five
// questions that choose the legal reductions, the computation and its application to the
// simulation's cash. TfrmBaseGanhoCapital holds what the sale and the donation screens share.

#include <controls/telas/TfrmMOFormBase.h>

#include <common/Valor.h>

#include <QPointer>

#include <functional>
#include <memory>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class TMOFlatButton;

namespace simulacao {
class TListaImoveis;
class TModeloGrade;
class TSimulacaoAnaliseCaixa;
}   // namespace simulacao

class TfrmBaseGanhoCapital : public TfrmMOFormBase
{
    Q_OBJECT
public:
    TfrmBaseGanhoCapital(simulacao::TListaImoveis& imoveis,
                         simulacao::TSimulacaoAnaliseCaixa& simulacao, Valor limiteCaixas,
                         QWidget* parent);
    ~TfrmBaseGanhoCapital() override;

    // The property the screen works on: its position in the list and its id.
    void DefinirImovel(int numeroItem, int idSimulacao, const QString& codigoImovel);

    bool ValidarCampos();
    void HabilitarControlesTela();
    void DesabilitarControlesTela();
    void AtualizarDados();
    void CarregarDadosSimulacao();
    virtual void CarregarApuracaoGanhoCapital();

    // The alienation dates accepted: the base year, "janeiro/AAAA e dezembro/AAAA".
    QString MensagemJanelaAlienacao() const;
    bool DentroJanelaAlienacao(const QDate& dia) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The current property's position in the list, found by its id; -1 when absent.
    int PosicaoImovel() const;
    void Informacoes();
    // Gives the focus back to a box that refused its text once the focus change has ended; until
    // then no other box checks what it holds, so that two refusing boxes never take the focus
    // from each other for ever.
    void Devolver(QWidget* caixa);
    bool Suspenso(const QWidget* caixa) const;
    QRadioButton* Resposta(int questao, int botao) const;
    bool Marcado(int questao, int botao) const;
    void Limpar(int questao);
    void Ativar(int questao, bool ativa);
    void AplicacaoSomenteLeitura(bool somenteLeitura, const QString& texto);
    QString Flag(int questao) const;
    void AoMostrarApuracao();

    simulacao::TListaImoveis& FImoveis;
    simulacao::TSimulacaoAnaliseCaixa& FSimulacaoAnaliseCaixa;
    int iIdSimulacao = 0;
    int iNumeroItem = -1;
    QString sCodigoImovel;
    bool bValidar = false;
    Valor FLimiteCaixas;

    QTabWidget* pgcPrincipal = nullptr;
    QWidget* tabInformacoes = nullptr;
    QWidget* tabApuracaoGanho = nullptr;
    QLineEdit* edIdentificacaoImovel = nullptr;
    QLineEdit* edDataAquisicao = nullptr;
    QLineEdit* edValorAquisicaoImovel = nullptr;
    QLineEdit* edDataAlienacao = nullptr;
    QLineEdit* edValorAlienacao = nullptr;
    QLineEdit* edCustoCorretagem = nullptr;
    QLineEdit* edCustoAquisicao = nullptr;
    QLineEdit* edValorAplicacaoImovel = nullptr;
    QLabel* lblQuestao1 = nullptr;
    QLabel* lblReducaoVariavel = nullptr;
    QButtonGroup* FQuestoes[5] = {};
    QList<QLabel*> FResultados;

private:
    QWidget* MontarInformacoes();
    QWidget* MontarApuracao();
    void LigarCaixaDinheiro(QLineEdit* caixa, Valor limite, const QString& mensagem,
                            std::function<bool()> antes, std::function<void()> depois);
    void SairIdentificacao();
    void SairDataAquisicao();
    void SairDataAlienacao();
    void Responder(int questao, int botao);
    void AposQuestao4();
    QPointer<QWidget> FDevolvendo;
};

class TfrmSimulacaoGanhoCapital : public TfrmBaseGanhoCapital
{
    Q_OBJECT
public:
    // With `lista` the screen lists every property (the editor's tab); without it, it works on
    // the property given by DefinirImovel and closes after saving or cancelling.
    TfrmSimulacaoGanhoCapital(simulacao::TListaImoveis& imoveis,
                              simulacao::TSimulacaoAnaliseCaixa& simulacao, bool lista,
                              QWidget* parent = nullptr);
    ~TfrmSimulacaoGanhoCapital() override;

    bool FecharAoSalvar = false;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CarregarGrade();
    int PosicaoLinha() const;
    QString Celula(int coluna) const;
    void grdClick();
    void btnAtualizarClick();
    void btnCancelarClick();
    void btnAplicarClick();
    void btnDesfazerAplicarClick();

    bool FLista;
    std::unique_ptr<simulacao::TModeloGrade> FModelo;
    QSortFilterProxyModel* FOrdem = nullptr;
    QWidget* tabLista = nullptr;
    QTableView* grdRelacaoImoveis = nullptr;
    TMOFlatButton* btnAtualizar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
    TMOFlatButton* btnAplicar = nullptr;
    TMOFlatButton* btnDesfazerAplicar = nullptr;
};
