/*
 * Lets the user choose one of three kinds of transfer, tick taxpayers in a grouped grid and run
 * the transfer over them. The constructor builds the widgets and wires their signals, while the
 * first show loads the grid and finds out whether a transfer is possible at all. From then on the
 * Transferir button follows two facts, a ticked row in the model and FAnteriorExiste. A click asks
 * for confirmation, gathers the ticked CPFs, hands them to FTransferencia under a waiting window
 * and builds one closing message from the result.
 */
#include "TfrmTransferencia.h"

#include "TJanelaEspera.h"

#include <common/IProgresso.h>
#include <common/Log.h>
#include <controls/NotificacaoEvento.h>
#include <controls/VariantePrograma.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TPainelListaContribuintes.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/ServicoDialogos.h>
#include <preparation/manutencao/TTransferenciaValores.h>
#include <registry/TContribuinte.h>
#include <registry/TModeloGradeContribuintes.h>
#include <registry/telas/TAgrupamentoTela.h>
#include <registry/telas/TListaAgrupadaTela.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Messages processed between taxpayers: the screen and the waiting window stay alive.
class TProgressoEventos final : public IProgresso
{
public:
    void DefinirTotal(int) override {}
    // Events delivered here reach this window in the middle of a transfer, so a click on the grid
    // can run EstadoBotao before Executar has returned. FExecutando is there for that case.
    void DefinirPasso(int) override { QApplication::processEvents(); }
    void DefinirTexto(const QString&) override {}
    bool Cancelado() const override { return false; }
};

}   // namespace

TfrmTransferencia::TfrmTransferencia(const TExercicio& exercicio, QWidget* pai)
    : TfrmMOFormBase(pai), FTransferencia(std::make_unique<TTransferenciaValores>(exercicio)),
      FContribuinte(std::make_unique<TContribuinte>(exercicio))
{
    setObjectName(QStringLiteral("frmTransferencia"));
    SetTitulo(QStringLiteral(" Transferência de valores"));
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* opcoes = new QGroupBox(QStringLiteral("Opções de transferência"), this);
    auto* lo = new QHBoxLayout(opcoes);
    rbBens = new QRadioButton(QStringLiteral("Bens e direitos"), opcoes);
    rbBens->setObjectName(QStringLiteral("rbBens"));
    rbDoacoes = new QRadioButton(QStringLiteral("Doações"), opcoes);
    rbDoacoes->setObjectName(QStringLiteral("rbDoacoes"));
    rbPagamentos = new QRadioButton(QStringLiteral("Pagamentos"), opcoes);
    rbPagamentos->setObjectName(QStringLiteral("rbPagamentos"));
    rbBens->setChecked(true);
    for (QRadioButton* r : {rbBens, rbDoacoes, rbPagamentos})
        lo->addWidget(r);
    topo->addWidget(opcoes);
    btnTransferirPad = new TMOFlatButton(QStringLiteral("Transferir"), this);
    btnTransferirPad->setObjectName(QStringLiteral("btnTransferirPad"));
    btnTransferirPad->setMinimumSize(110, 30);
    topo->addWidget(btnTransferirPad, 0, Qt::AlignBottom);
    topo->addStretch();
    l->addLayout(topo);

    FModelo = new TModeloGradeContribuintes(this);
    auto* painel =
        new TPainelListaContribuintes({.NomeTitulo = QStringLiteral("lblTitulo"),
                                       .DicaPesquisa = TOpcoesPainelLista::DicaCpfOuNome(),
                                       .MenuContexto = true},
                                      this);
    l->addWidget(painel, 1);
    lblTitulo = painel->Titulo;
    edtPesquisar = painel->Pesquisa;
    cbxFiltroGrupos = painel->Filtro;
    grdContribuinte = painel->Grade;
    // Comes after the panel because the list works on the panel's grid and group filter.
    FLista = new TListaAgrupadaTela(grdContribuinte, FModelo, cbxFiltroGrupos, COL_GRUPO, COL_NOME,
                                    this);
    // The 2019 program's group and ungroup buttons above the grid.
    if (Programa2019())
        painel->Corpo->insertWidget(painel->Corpo->indexOf(grdContribuinte),
                                    FLista->Agrupamento()->BotoesAgrupamento(this, true));
    // The callback gets the column offset of the current view, see AjustarColunas.
    FLista->FAjustarColunas = [this](int d) { AjustarColunas(d); };
    popup = FLista->MontarMenu(this, true, [this](bool marcar) { MarcarTodos(marcar); });

    connect(btnTransferirPad, &QAbstractButton::clicked, this,
            [this] { btnTransferirPadClick(); });
    connect(edtPesquisar, &QLineEdit::textChanged, this,
            [this](const QString& t) { FLista->Pesquisar(t); });
    connect(grdContribuinte, &QTreeView::clicked, this, [this] { EstadoBotao(); });
    // Ticks can also change without a click on the grid, so the button follows the model's own
    // signal too.
    connect(FModelo, &QAbstractItemModel::dataChanged, this, [this] { EstadoBotao(); });
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// forward-declares them.
TfrmTransferencia::~TfrmTransferencia() = default;

// The loading is done on the first show only. FMostrado is set before the work starts, so hiding
// and showing the window again keeps the grid and its ticks.
void TfrmTransferencia::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    if (FMostrado)
        return;
    FMostrado = true;
    const bool anoAtual = Irpf_ExerA_Existe(FTransferencia->Exercicio().AnoTrabalho());
    for (QRadioButton* r : {rbBens, rbDoacoes, rbPagamentos})
        r->setEnabled(true);
    btnTransferirPad->setEnabled(false);
    FAnteriorExiste = Irpf_ExerB_Existe(FTransferencia->Exercicio().AnoTrabalho());
    // Without the previous data there is nothing to carry over: the grid, the search and the
    // options are switched off, but the list is still loaded and shown.
    if (!FAnteriorExiste) {
        MostrarInformacao(FTransferencia->MensagemSemProgramaAnterior());
        grdContribuinte->setEnabled(false);
        edtPesquisar->setEnabled(false);
        for (QRadioButton* r : {rbBens, rbDoacoes, rbPagamentos})
            r->setEnabled(false);
    }
    // PrepararCarga and ConcluirCarga enclose the filling of the model, so keep the load between
    // them.
    FLista->PrepararCarga();
    const Resultado<int> r =
        FContribuinte->CarregaGridContribuinteBaseChkSepTelaDarf(*FModelo, {}, true, anoAtual);
    // A failed load is only logged. The window still opens, and the title then counts the rows the
    // model holds.
    if (!r)
        RegistrarLog(QStringLiteral("unTransferencia"), QStringLiteral("FormShow"),
                     QStringLiteral("Erro : ") + r.Erro());
    lblTitulo->setText(
        QStringLiteral("Contribuintes ( %1 )").arg(r ? r.Valor() : FModelo->Quantidade()));
    FLista->ConcluirCarga();
    FLista->Agrupamento()->MenuAgrupamento(true, false, false, false);
    FLista->Preparar();
    cbxFiltroGrupos->setCurrentIndex(0);
    // A dataChanged raised during the load runs EstadoBotao, so the button is switched off once
    // more at the end.
    btnTransferirPad->setEnabled(false);
}

// Lays out the columns for a view shifted by d. With d = 0 the model columns 0 to 4 are shown in
// place. With d = 1 view column 0 is 19 wide, model column 1 moves to view column 2 with width 97,
// and the group column, now at 5, is hidden. The test against COL_GRUPO also keeps the index
// inside the five widths.
void TfrmTransferencia::AjustarColunas(int d)
{
    const int larguras[] = {19, 97, 181, 285, 195};
    QHeaderView* cabecalho = grdContribuinte->header();
    if (d == 1)
        grdContribuinte->setColumnWidth(0, 19);
    for (int col = 0; col < FModelo->columnCount(); ++col) {
        const bool visivel = col <= COL_GRUPO && !(d == 1 && col == COL_GRUPO);
        grdContribuinte->setColumnHidden(col + d, !visivel);
        if (visivel)
            grdContribuinte->setColumnWidth(col + d, larguras[col]);
    }
    for (int col = 0; col < cabecalho->count(); ++col)
        cabecalho->setSectionResizeMode(col, QHeaderView::Interactive);
}

// Enables the button when at least one row is ticked and FAnteriorExiste holds; the scan stops at
// the first ticked row. It does nothing during a transfer, so the button stays off until the run
// ends.
void TfrmTransferencia::EstadoBotao()
{
    if (FExecutando)
        return;
    bool algum = false;
    for (int linha = 0; linha < FModelo->Quantidade() && !algum; ++linha)
        algum = FModelo->Linha(linha).Marcado;
    btnTransferirPad->setEnabled(algum && FAnteriorExiste);
}

void TfrmTransferencia::MarcarTodos(bool marcar)
{
    FLista->MarcarTodos(marcar);
    btnTransferirPad->setEnabled(marcar && FAnteriorExiste);
}

void TfrmTransferencia::btnTransferirPadClick()
{
    btnTransferirPad->setEnabled(false);
    // Bens is the starting choice and stands when neither of the other two options is checked.
    ETransferencia tipo = ETransferencia::Bens;
    QString pergunta = FTransferencia->PerguntaBens();
    if (rbPagamentos->isChecked()) {
        tipo = ETransferencia::Pagamentos;
        pergunta = TTransferenciaValores::PerguntaPagamentos();
    } else if (rbDoacoes->isChecked()) {
        tipo = ETransferencia::Doacoes;
        pergunta = TTransferenciaValores::PerguntaDoacoes();
    }
    if (!PerguntarSimNao(pergunta)) {
        EstadoBotao();
        return;
    }
    // The CPFs are copied in the list's order before the run, so ticks changed while events are
    // being processed do not alter this transfer.
    QStringList cpfs;
    for (int linha : FLista->LinhasEmOrdem())
        if (FModelo->Linha(linha).Marcado)
            cpfs << FModelo->Cpf(linha);
    FExecutando = true;
    // Starts as a failure because the real result is assigned inside the block. The block ends the
    // waiting window before any message is shown.
    Resultado<TResultadoTransferencia> r = Resultado<TResultadoTransferencia>::Falha(QString());
    {
        TJanelaEspera espera(QStringLiteral("Aguarde, transferindo dados."), Qt::white,
                             QFont(QStringLiteral("Tahoma"), 12));
        TProgressoEventos progresso;
        r = FTransferencia->Executar(tipo, cpfs, progresso);
    }
    // Must be cleared before the EstadoBotao call at the end, which would otherwise return at once
    // and leave the button disabled.
    FExecutando = false;
    if (!r) {
        MostrarErro(r.Erro());
    } else {
        const QString nomes[] = {QStringLiteral("Bens"), QStringLiteral("Pagamentos"),
                                 QStringLiteral("Doações")};
        NotificarEvento(QStringLiteral("TransferenciaDeclaracao"),
                        {{},
                         {},
                         {tipo == ETransferencia::Pagamentos ? nomes[1]
                          : tipo == ETransferencia::Doacoes  ? nomes[2]
                                                             : nomes[0]}});
        // Resumed items go before the closing text, the others after it. With A and B in Retomadas
        // the message reads A, B, an empty line, then the closing text.
        QString fim = TTransferenciaValores::MensagemFim(tipo);
        if (!r.Valor().Retomadas.isEmpty())
            fim = r.Valor().Retomadas.join(u'\r') + QStringLiteral("\r\r") + fim;
        if (!r.Valor().JaTransferidos.isEmpty())
            fim += QStringLiteral("\r\rJá estavam transferidos antes (nada foi repetido):\r")
                   + r.Valor().JaTransferidos.join(u'\r');
        if (!r.Valor().FalhasIntegridade.isEmpty())
            fim += QStringLiteral("\r\rNão foi possível gerar o arquivo de integridade de:\r")
                   + r.Valor().FalhasIntegridade.join(u'\r');
        MostrarInformacao(fim);
    }
    EstadoBotao();
}
