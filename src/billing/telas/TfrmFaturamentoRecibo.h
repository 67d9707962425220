#pragma once
// "Controle de Recibos de Honorário": the taxpayers with a declaration of the exercise, grouped,
// searched and ticked; issues their fee receipts (a PDF each and the batch PDF), opens one,
// e-mails them and exports their fees to Stellum.

#include <billing/calculo/IDecisoesFaturamento.h>
#include <billing/recibos/TEmissaoRecibos.h>
#include <billing/recibos/TEnvioRecibosEmail.h>
#include <controls/telas/TfrmMOFormBase.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QStandardItemModel;
class QToolButton;
class QTreeView;
class TAgrupamentoTela;
class TContribuinte;
class TListaAgrupadaTela;
class TMOButton;
class TMOFlatButton;
class TMOFlatComboBox;
class TModeloGradeContribuintes;
class TParametros;

// The list's columns, flat view (in the grouped view the columns before the group are one
// place right and the group column is gone).
namespace ColunaRecibo {
constexpr int MARCA = 0;
constexpr int CPF = 1;
constexpr int NOME = 2;
constexpr int EMAIL = 3;
constexpr int GRUPO = 4;
constexpr int TABELA = 5;
constexpr int SITUACAO = 6;
}   // namespace ColunaRecibo

class TfrmFaturamentoRecibo : public TfrmMOFormBase, public IDecisoesFaturamento
{
    Q_OBJECT
public:
    // The receipts of `exercicio`; `enviar`: the e-mail routine the e-mail screen sends with.
    explicit TfrmFaturamentoRecibo(const TExercicio& exercicio, QWidget* pai = nullptr,
                                   TEnvioRecibosEmail::TEnviar enviar = &EnviarEmail);
    ~TfrmFaturamentoRecibo() override;

    // (Re)loads the list and the options, in the flat view.
    void MontaInformacoes();
    // The issue run; `imprimir` false for the e-mail run (silent, nothing opened). False when
    // refused or failed.
    bool ImprimePDF(bool imprimir);
    void btnImprimirClick();
    void btnEnviarEmailClick();
    void btnVisualizarClick();
    void btnStellumClick();
    // The e-mail checks: the message, empty when they pass.
    QString ValidaSelecao() const;
    void MarcarTodos(bool marcar);
    bool Agrupado() const;
    // The ticked payment types, in combo order.
    QStringList TiposMarcados() const;
    // The list's rows in view order (groups expanded).
    QList<int> LinhasNaOrdem() const;

    TModeloGradeContribuintes* Modelo() const { return FModelo; }
    TAgrupamentoTela* Grupos() const;
    QStandardItemModel* ModeloTipos() const { return FTipos; }

    // The questions of the fee recomputed before each receipt, as the fee tab asks them.
    bool CancelarBaixa(const QString& pergunta) override;
    bool LimparVencimento(const QString& pergunta) override;
    bool AtrelarTabela(const QString& aviso, const QString& cpf) override;
    void Avisar(const QString& texto) override;

    QTreeView* grdContribuinte = nullptr;
    QLineEdit* edtContribuintePesquisa = nullptr;
    QComboBox* cbxFiltroGrupos = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* rbCompleta = nullptr;
    QRadioButton* rbSimplificada = nullptr;
    QRadioButton* rbUmaVia = nullptr;
    QRadioButton* rbDuasVias = nullptr;
    QCheckBox* chkExibirRec = nullptr;
    TMOFlatComboBox* chkcmbTipoPagtos = nullptr;
    QToolButton* imgDuvidas = nullptr;
    QFrame* pnMensagem = nullptr;
    QLabel* lblAqui = nullptr;
    TMOButton* btnImprimir = nullptr;
    TMOButton* btnVisualizar = nullptr;
    TMOButton* btnAtualizar = nullptr;
    TMOButton* btnEnviarEmail = nullptr;
    TMOButton* btnStellum = nullptr;
    QFrame* pnlImpressao = nullptr;
    QLabel* lblContribuinte = nullptr;
    TMOFlatButton* MOFlatButton1 = nullptr;
    QMenu* popup = nullptr;
    QAction* acMarcarTodos = nullptr;
    QAction* acDesmarcarTodos = nullptr;

    // Between receipts of an issue run, after the pending events (tests press "Cancelar").
    std::function<void()> AoPassar;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    class TProgressoPainel;

    void MontarTela();
    void CarregarValorStatusAnaliseCaixa();
    void PreencheChkCombobox();
    void TipoPagtoMudou(int linha);
    void AbrirListaTipos();
    void AbrirAjuda();
    void AjustarColunas();
    void PosicionaPesquisaFiltro();
    int ColunaGrade(int coluna) const;
    bool AlgumMarcado() const;
    QList<TLinhaEmissao> LinhasEmissao() const;
    QList<TLinhaEnvioRecibo> LinhasEnvio() const;
    TOpcoesRecibo Opcoes() const;
    void GravarOpcoes();

    TExercicio FExercicio;
    TEnvioRecibosEmail::TEnviar FEnviar;
    std::unique_ptr<TContribuinte> FContribuinte;
    std::unique_ptr<TParametros> FParametros;
    TModeloGradeContribuintes* FModelo = nullptr;
    TListaAgrupadaTela* FLista = nullptr;
    QStandardItemModel* FTipos = nullptr;
    bool lStart = false;
    bool lResult = true;
    bool FCancelado = false;
    bool FMudandoTipo = false;
    bool FMostrado = false;
};
