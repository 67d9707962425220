// The separation simulation screen.

#include "TfrmSimulacaoSeparacao.h"

#include "TfrmCadNovoContribuinte.h"
#include "TfrmRelResultadoSimulaSeparacao.h"
#include "TfrmSeparacaoComplementar.h"
#include "TfrmSimulacao.h"

#include <analysis/TAnaliseCaixa.h>
#include <common/DescricoesCodigo.h>
#include <common/FormatoN.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <controls/Ganchos.h>
#include <controls/NotificacaoEvento.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TListagemPaginada.h>
#include <data/TParametros.h>
#include <data/TTabelasCodigo.h>
#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/resumo/TResumo.h>
#include <platform/CaminhoArquivo.h>
#include <platform/ServicoDialogos.h>
#include <simulation/unificacao/TRetomadaOperacoes.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Passed as the first argument of the RegistrarLog calls in this screen, so its log entries are
// found under one name.
const QString ROTINA = QStringLiteral("TfrmSimulacaoSeparacao");
// Row positions within the LINHAS rows of each column. Preencher writes computed sums into rows 8
// and 16, and the constructor sets those two rows in bold. Moving a row in the analysis list means
// changing these constants, the summing ranges in Preencher and the legend replaced in the
// constructor together.
constexpr int TOTAL_ORIGENS = 8;
constexpr int TOTAL_APLICACOES = 16;
constexpr int PREJUIZO_RURAL = 14;

// Formats an amount with two decimals. The balance in Preencher is read back from this text, so a
// change of format here must stay readable by Numero.
QString N(const Valor& v, int largura = 15)
{
    return FormatoN(v, largura, 2, Arredonda::MeioParaCima);
}

// Reverse of N: the text is trimmed first because it may carry padding up to the requested width.
// Text that does not parse yields a default Valor, which the callers treat as zero, so a blank tax
// field counts as no tax due.
Valor Numero(const QString& t)
{
    return Valor::DeTextoBR(t.trimmed()).value_or(Valor());
}

// Works on its by-value copy, so the caller's text stays as it was. For example "111.222.333-44"
// becomes "11122233344". Blanks are removed at the two ends only, not between digits.
QString Digitos(QString cpf)
{
    return cpf.remove(QLatin1Char('.'))
        .remove(QLatin1Char('-'))
        .remove(QLatin1Char('/'))
        .trimmed();
}

const QString SUCESSO = QStringLiteral(
    "Declaração separada com sucesso. Acesse o programa da Receita Federal e confira as "
    "informações separadas antes de realizar a análise do caixa.");

}   // namespace

// Builds the widgets and connects the buttons, but reads no declaration. The data come in
// FormShow, on the first show, so the holder, the dependants, FNrCpfs and FPastas must be in place
// before the widget is shown. FDeclaracaoOrig serves two columns in turn: the joint declaration
// first, then the same object without the dependants.
TfrmSimulacaoSeparacao::TfrmSimulacaoSeparacao(const TExercicio& exercicio, QWidget* parent)
    : QWidget(parent), FExercicio(exercicio), FDeclaracaoOrig(std::make_unique<TDeclaracao>()),
      FDeclaracaoSeparar(std::make_unique<TDeclaracao>()),
      FAnaliseCaixaOrig(std::make_unique<TAnaliseCaixa>(exercicio)),
      FAnaliseCaixaSeparar(std::make_unique<TAnaliseCaixa>(exercicio)),
      FAnaliseCaixaTitSeparacao(std::make_unique<TAnaliseCaixa>(exercicio))
{
    setObjectName(QStringLiteral("frmSimulacaoSeparacao"));
    auto* raiz = new QVBoxLayout(this);
    auto* cab = new QGridLayout;
    auto rotulo = [this](const char* nome, int largura = 0) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        if (largura)
            l->setMinimumWidth(largura);
        return l;
    };
    lblNomeA = rotulo("lblNomeA");
    lblCpfA = rotulo("lblCpfA", 100);
    ATipoDeclaracao = rotulo("ATipoDeclaracao", 90);
    AStatus = rotulo("AStatus", 90);
    lblNomeB = rotulo("lblNomeB");
    lblCpfB = rotulo("lblCpfB", 100);
    BTipoDeclaracao = rotulo("BTipoDeclaracao", 90);
    BStatus = rotulo("BStatus", 90);
    // Both header lines are laid out from this table. Its inner order (name, CPF, type, status)
    // must match the grid columns 1, 3, 5 and 7 filled in the loop.
    const std::array<std::array<QLabel*, 4>, 2> linhas = {
        std::array<QLabel*, 4>{lblNomeA, lblCpfA, ATipoDeclaracao, AStatus},
        std::array<QLabel*, 4>{lblNomeB, lblCpfB, BTipoDeclaracao, BStatus}};
    for (int i = 0; i < 2; ++i) {
        cab->addWidget(new QLabel(QStringLiteral("Contribuinte:"), this), i, 0);
        cab->addWidget(linhas[size_t(i)][0], i, 1);
        cab->addWidget(new QLabel(QStringLiteral("CPF:"), this), i, 2);
        cab->addWidget(linhas[size_t(i)][1], i, 3);
        cab->addWidget(new QLabel(QStringLiteral("Tipo:"), this), i, 4);
        cab->addWidget(linhas[size_t(i)][2], i, 5);
        cab->addWidget(new QLabel(QStringLiteral("Status:"), this), i, 6);
        cab->addWidget(linhas[size_t(i)][3], i, 7);
    }
    cab->setColumnStretch(1, 1);
    btnUnificar = new TMOFlatButton(QStringLiteral("Separar declaração"), this);
    btnUnificar->setObjectName(QStringLiteral("btnUnificar"));
    btnUnificar->setMinimumWidth(150);
    btnImprimirGerarPDF = new TMOFlatButton(QStringLiteral("Imprimir/ PDF"), this);
    btnImprimirGerarPDF->setObjectName(QStringLiteral("btnImprimirGerarPDF"));
    btnImprimirGerarPDF->setMinimumWidth(110);
    cab->addWidget(btnUnificar, 0, 8);
    cab->addWidget(btnImprimirGerarPDF, 1, 8);
    raiz->addLayout(cab);

    auto* paginas = new QTabWidget(this);
    tbsComparativo = new QWidget(paginas);
    tbsComparativo->setObjectName(QStringLiteral("tbsComparativo"));
    paginas->addTab(tbsComparativo, QStringLiteral("Comparativo"));
    raiz->addWidget(paginas, 1);
    const QString nomes[3] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("S")};
    const QString descricoes[3] = {QStringLiteral("Declaração Conjunta"),
                                   QStringLiteral("Simulação da Separação"),
                                   QStringLiteral("Declaração a Separar")};
    // A local copy, so replacing legend 13 changes this screen alone. The list must hold at least
    // LINHAS entries, since each row below takes its legend by position.
    QStringList legendas = TfrmSimulacao::Legendas();
    legendas[13] = QStringLiteral("- Perdas de capital - orig. Rendas Variáveis");
    // Builds the three columns side by side: 0 is the joint declaration, 1 the holder after the
    // separation, 2 the dependant's own declaration. The same indexes are used by Preencher and
    // FormShow, and the letters A, B and S only form the object names.
    for (int p = 0; p < 3; ++p) {
        auto* painel = new QWidget(tbsComparativo);
        painel->setObjectName(QStringLiteral("pnl") + nomes[p]);
        pnl[size_t(p)] = painel;
        auto* g = new QGridLayout(painel);
        g->setContentsMargins(4, 4, 4, 4);
        g->setVerticalSpacing(2);
        // Running grid row. It advances after the second cell of a row is placed, so a column with
        // an extra line, such as the second tax figure of column 2, pushes down the rows below it.
        int l = 0;
        auto* descricao = new QLabel(descricoes[p], painel);
        descricao->setObjectName(nomes[p] + QStringLiteral("Descricao"));
        QFont negrito = descricao->font();
        negrito.setBold(true);
        descricao->setFont(negrito);
        lblDescricao[size_t(p)] = descricao;
        g->addWidget(descricao, l, 0);
        if (p == 2) {
            chkbxOficializar = new QCheckBox(QStringLiteral("Oficializar"), painel);
            chkbxOficializar->setObjectName(QStringLiteral("chkbxOficializar"));
            g->addWidget(chkbxOficializar, l, 1, Qt::AlignRight);
        }
        ++l;
        g->addWidget(
            new QLabel(p == 2 ? QStringLiteral("Dependente:") : QStringLiteral("Contribuinte:"),
                       painel),
            l, 0);
        lblNome[size_t(p)] = new QLabel(painel);
        lblNome[size_t(p)]->setObjectName(nomes[p] + QStringLiteral("Nome"));
        g->addWidget(lblNome[size_t(p)], l++, 1);
        g->addWidget(new QLabel(QStringLiteral("Saldo do Caixa"), painel), l, 0);
        lblSaldo[size_t(p)] = new QLabel(QStringLiteral("0,00"), painel);
        lblSaldo[size_t(p)]->setObjectName(nomes[p] + QStringLiteral("SaldoCaixa"));
        lblSaldo[size_t(p)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(lblSaldo[size_t(p)], l++, 1);
        // Created for all three columns but placed further down, because in column 2 it sits
        // beside a radio button and in the others beside a plain caption.
        lblImposto[size_t(p)] = new QLabel(QStringLiteral("0,00"), painel);
        lblImposto[size_t(p)]->setObjectName(nomes[p] + QStringLiteral("Imposto"));
        lblImposto[size_t(p)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The two radio buttons share a parent, so Qt makes them exclusive. Neither starts
        // checked, which is why btnUnificarClick has to test that a form of taxation was chosen.
        if (p == 2) {
            rdbSImpDescComp =
                new QRadioButton(QStringLiteral("Imposto a pagar (completa)"), painel);
            rdbSImpDescComp->setObjectName(QStringLiteral("rdbSImpDescComp"));
            rdbSImpDescSimp =
                new QRadioButton(QStringLiteral("Imposto a pagar (simplificada)"), painel);
            rdbSImpDescSimp->setObjectName(QStringLiteral("rdbSImpDescSimp"));
            SImpostoSimp = new QLabel(QStringLiteral("0,00"), painel);
            SImpostoSimp->setObjectName(QStringLiteral("SImpostoSimp"));
            SImpostoSimp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->addWidget(rdbSImpDescComp, l, 0);
            g->addWidget(lblImposto[2], l++, 1);
            g->addWidget(rdbSImpDescSimp, l, 0);
            g->addWidget(SImpostoSimp, l++, 1);
            // Outside the grid: the icon keeps its own left position.
            img1 = new QToolButton(painel);
            img1->setObjectName(QStringLiteral("img1"));
            img1->setAutoRaise(true);
            img1->setCursor(Qt::PointingHandCursor);
            img1->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
            img1->setIconSize(QSize(16, 16));
            img1->setFixedSize(20, 20);
            img1->setToolTip(QStringLiteral("Informação"));
            // Stays hidden until FormShow has a declaration to show in column 2, as the
            // information it opens concerns the simplified figure.
            img1->hide();
            // The layout places the radio button later and moves it on each resize. Watching its
            // move and resize events lets eventFilter bring the icon along, since no layout does
            // so.
            rdbSImpDescSimp->installEventFilter(this);
        } else {
            // Created for columns 0 and 1 only. Preencher tests the pointer before writing,
            // because column 2 has its captions on the radio buttons.
            lblImpostoDescr[size_t(p)] = new QLabel(painel);
            lblImpostoDescr[size_t(p)]->setObjectName(nomes[p] + QStringLiteral("ImpostoDescr"));
            g->addWidget(lblImpostoDescr[size_t(p)], l, 0);
            g->addWidget(lblImposto[size_t(p)], l++, 1);
        }
        auto* bloco = new QLabel(QStringLiteral("Análise do Caixa"), painel);
        bloco->setFont(negrito);
        g->addWidget(bloco, l++, 0, 1, 2);
        // One caption and one value for each analysis row. The value labels are named by column
        // and row, as in lblValorA_0, and are kept in lblValor so that Preencher can write them by
        // index.
        for (int i = 0; i < LINHAS; ++i) {
            auto* legenda = new QLabel(legendas.at(i), painel);
            auto* valor = new QLabel(QStringLiteral("0,00"), painel);
            valor->setObjectName(QStringLiteral("lblValor%1_%2").arg(nomes[p]).arg(i));
            valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (i == TOTAL_ORIGENS || i == TOTAL_APLICACOES) {
                legenda->setFont(negrito);
                valor->setFont(negrito);
            }
            g->addWidget(legenda, l, 0);
            g->addWidget(valor, l++, 1);
            lblValor[size_t(p)][size_t(i)] = valor;
        }
        g->setRowStretch(l, 1);
        g->setColumnStretch(0, 1);
        g->setColumnMinimumWidth(1, 120);
    }

    // The list of the dependants taken out (several dependants), in place of column S.
    pnlRelDependentes = new QWidget(tbsComparativo);
    pnlRelDependentes->setObjectName(QStringLiteral("pnlRelDependentes"));
    auto* rel = new QVBoxLayout(pnlRelDependentes);
    rel->setContentsMargins(4, 4, 4, 4);
    auto* titulo =
        new QLabel(QStringLiteral("Relação de dependentes desvinculados"), pnlRelDependentes);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    rel->addWidget(titulo);
    // A fixed set of 15 blocks, all hidden at first. PreencheRelDependente shows one for each
    // dependant, and its loop limit must stay equal to this count and to the size of the label
    // arrays.
    for (int k = 0; k < 15; ++k) {
        auto* p = new QWidget(pnlRelDependentes);
        p->setObjectName(QStringLiteral("pnlDependente%1").arg(k + 1));
        auto* g = new QGridLayout(p);
        g->setContentsMargins(0, 0, 0, 0);
        g->setVerticalSpacing(0);
        lblCodigoDep[size_t(k)] = new QLabel(p);
        lblNomeDep[size_t(k)] = new QLabel(p);
        lblCpfDep[size_t(k)] = new QLabel(p);
        lblDtNascDep[size_t(k)] = new QLabel(p);
        g->addWidget(lblCodigoDep[size_t(k)], 0, 0, 1, 2);
        g->addWidget(lblNomeDep[size_t(k)], 1, 0, 1, 2);
        g->addWidget(lblCpfDep[size_t(k)], 2, 0);
        g->addWidget(lblDtNascDep[size_t(k)], 2, 1);
        p->hide();
        pnlDependente[size_t(k)] = p;
        rel->addWidget(p);
    }
    // Takes the spare height, so the visible blocks stay together at the top when there are few
    // dependants.
    rel->addStretch();
    pnlRelDependentes->hide();

    // The information on the simplified figure, over the page until "X".
    auto* info = new QFrame(tbsComparativo);
    info->setObjectName(QStringLiteral("pnlInfoDigito"));
    info->setFrameShape(QFrame::Box);
    info->setAutoFillBackground(true);
    info->setStyleSheet(QStringLiteral("#pnlInfoDigito { background: #FFFFE1; "
                                       "border: 1px solid #C6C6C6; }"));
    // The frame belongs to no layout, so it needs a size of its own. Its position is worked out by
    // img1Click each time it opens.
    info->setFixedSize(420, 130);
    auto* li = new QGridLayout(info);
    auto* tituloInfo = new QLabel(QStringLiteral("Informação"), info);
    tituloInfo->setFont(negrito);
    btnFecharMsg = new TMOFlatButton(QStringLiteral("X"), info);
    btnFecharMsg->setObjectName(QStringLiteral("btnFecharMsg"));
    btnFecharMsg->setFixedSize(24, 22);
    lblInfoDigito = new QLabel(
        QStringLiteral("O resultado do imposto demonstrado para a opção \"Simplificada\" é um "
                       "valor aproximado. Ao oficializar a simulação, os dados serão "
                       "recalculados, apresentando o valor exato a ser pago ou restituído pelo "
                       "contribuinte."),
        info);
    lblInfoDigito->setObjectName(QStringLiteral("lblInfoDigito"));
    lblInfoDigito->setWordWrap(true);
    li->addWidget(tituloInfo, 0, 0);
    li->addWidget(btnFecharMsg, 0, 1, Qt::AlignRight);
    li->addWidget(lblInfoDigito, 1, 0, 1, 2);
    li->setRowStretch(1, 1);
    info->hide();
    pnlInfoDigito = info;

    connect(btnUnificar, &QAbstractButton::clicked, this,
            &TfrmSimulacaoSeparacao::btnUnificarClick);
    connect(btnImprimirGerarPDF, &QAbstractButton::clicked, this,
            &TfrmSimulacaoSeparacao::btnImprimirGerarPDFClick);
    connect(img1, &QAbstractButton::clicked, this, &TfrmSimulacaoSeparacao::img1Click);
    connect(btnFecharMsg, &QAbstractButton::clicked, this,
            &TfrmSimulacaoSeparacao::btnFecharMsgClick);
}

// Defined here because destroying the unique_ptr members requires the complete types, which this
// source includes.
TfrmSimulacaoSeparacao::~TfrmSimulacaoSeparacao() = default;

// Tells whether the dependant gets a declaration of his own. FNrCpfs is held apart from the list,
// so the list is checked for emptiness before first() is called. A Cpf of exactly "0" marks a
// dependant without a number. FormShow and btnUnificarClick both choose their path by this answer.
bool TfrmSimulacaoSeparacao::UmDependenteComCpf() const
{
    return FNrCpfs == 1 && !vtDependente.isEmpty()
           && vtDependente.first().Cpf != QLatin1String("0");
}

void TfrmSimulacaoSeparacao::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Done on each show, since the three columns are placed by hand and not by a layout.
    AjustarPaineis();
    if (FMostrada)
        return;
    // Set before FormShow runs, so that a show event arriving meanwhile cannot start the loading
    // again. A second run would treat the already stripped or saved state as new.
    FMostrada = true;
    FormShow();
}

void TfrmSimulacaoSeparacao::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    AjustarPaineis();
}

// Only observes the radio button: the event goes on to the base class and is not consumed.
bool TfrmSimulacaoSeparacao::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == rdbSImpDescSimp && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
        PosicionarIcone();
    return QWidget::eventFilter(objeto, e);
}

// Puts the icon at LeftImagem or 4 pixels after the caption, whichever is further right. With the
// button at 4, a caption width of 200 and LeftImagem 220, the caption ends at 208 and the icon
// stays at 220; with a width of 230 it moves to 238. It is centred on the height of the button.
void TfrmSimulacaoSeparacao::PosicionarIcone()
{
    // Past the caption when this computer's font draws it wider than the form's.
    const QRect linha = rdbSImpDescSimp->geometry();
    const int texto = linha.left() + rdbSImpDescSimp->sizeHint().width() + 4;
    img1->move(std::max(LeftImagem, texto), linha.top() + (linha.height() - img1->height()) / 2);
}

void TfrmSimulacaoSeparacao::img1Click()
{
    const QSize pagina = tbsComparativo->size();
    // Centred across the page, with its top edge at half the page height. It is recomputed at each
    // opening, so it follows a resized window.
    pnlInfoDigito->move((pagina.width() - pnlInfoDigito->width()) / 2, pagina.height() / 2);
    pnlInfoDigito->show();
    // The frame overlaps the columns, so it has to be brought to the front of its siblings.
    pnlInfoDigito->raise();
}

void TfrmSimulacaoSeparacao::btnFecharMsgClick()
{
    pnlInfoDigito->hide();
}

// Gives each column a third of the page less a gap of 10. A page 930 wide yields columns of 300 at
// 0, 310 and 620. The height is kept from going negative while the page is still very low.
void TfrmSimulacaoSeparacao::AjustarPaineis()
{
    const int largura = tbsComparativo->width() / 3 - 10;
    const int altura = qMax(tbsComparativo->height() - 20, 0);
    int x = 0;
    for (QWidget* p : pnl) {
        p->setGeometry(x, 0, largura, altura);
        x += largura + 10;
    }
    // The list of dependants takes the exact place of column 2, so either one can be shown without
    // moving anything else.
    pnlRelDependentes->setGeometry(pnl[2]->geometry());
}

// Fills one column from an analysis already calculated and, with comImposto, from the tax summary
// of its declaration. It stores nothing, so it must run before the declaration or the analysis is
// changed for another column.
void TfrmSimulacaoSeparacao::Preencher(int coluna, const TDeclaracao& d, const TAnaliseCaixa& a,
                                       bool comImposto)
{
    auto& v = lblValor[size_t(coluna)];
    const auto valores = TfrmSimulacao::ValoresAnalise(a);
    // Writes all the rows, including the two totals, which are replaced below by sums made here.
    // Row 14 alone is formatted one character narrower.
    for (int i = 0; i < LINHAS; ++i)
        v[size_t(i)]->setText(N(valores[size_t(i)], i == PREJUIZO_RURAL ? 14 : 15));
    // The total of the origins starts from this figure of the spouse's result and adds rows 0 to
    // 6. Row 7 is displayed but not added by the loop.
    Valor origens = a.FResultadoConjuge.FRCRendTribExclusiva;
    for (int i = 0; i < 7; ++i)
        origens = origens + valores[size_t(i)];
    Valor aplicacoes;
    // Rows 9 to 15 make up the second total, which goes to row 16.
    for (int i = 9; i < 16; ++i)
        aplicacoes = aplicacoes + valores[size_t(i)];
    v[TOTAL_ORIGENS]->setText(N(origens));
    v[TOTAL_APLICACOES]->setText(N(aplicacoes));
    // The balance of the column as shown, so that it never contradicts its own two totals.
    lblSaldo[size_t(coluna)]->setText(
        N(Numero(v[TOTAL_ORIGENS]->text()) - Numero(v[TOTAL_APLICACOES]->text())));
    if (!comImposto)
        return;
    const auto& calculo = d.Resumo().CalculoImposto();
    // A balance to pay of zero or less means the refund is shown instead. With "0,00" to pay and
    // "350,00" to refund, the column shows 350,00 under the refund caption. When both are zero it
    // also takes the refund caption.
    const bool restituir = Numero(calculo.SaldoImpostoPagar()) <= Valor();
    lblImposto[size_t(coluna)]->setText(
        N(Numero(restituir ? calculo.ImpostoRestituir() : calculo.SaldoImpostoPagar())));
    if (lblImpostoDescr[size_t(coluna)]) {
        QString texto =
            restituir ? QStringLiteral("Imposto a restituir") : QStringLiteral("Imposto a pagar");
        // With several dependants there is no column 2 offering the choice of taxation, so the
        // caption itself says which form the figure belongs to.
        if (coluna == 1 && FNrCpfs > 1)
            texto += QStringLiteral(" (completa)");
        lblImpostoDescr[size_t(coluna)]->setText(texto);
    }
}

// Loads everything once, in an order that must be kept: unfinished operations first, then the
// joint declaration, then the dependant's declaration taken from it, and last the holder's, which
// alters the joint object. The record and the locking of the controls come after the columns are
// filled.
void TfrmSimulacaoSeparacao::FormShow()
{
    const auto pastas = FPastas();
    // Without the folders nothing can be read, so the screen stays with its initial zeros and the
    // separation button is disabled.
    if (!pastas) {
        btnUnificar->setEnabled(false);
        MostrarAviso(pastas.Erro());
        return;
    }
    FPastasUsadas = pastas.Valor();
    // An interrupted operation with these declarations is finished or put back before they
    // are read.
    {
        // Includes the holder and all the dependants, in plain digits, because an interrupted
        // operation may have touched the declaration of any of them.
        QStringList cpfs = {Digitos(FCpfOrig)};
        for (const TSeparacaoDependente& d : std::as_const(vtDependente))
            cpfs << Digitos(d.Cpf);
        const QStringList retomadas =
            TRetomadaOperacoes(FPastasUsadas.Exercicio, FPastasUsadas.Dados).Retomar(cpfs);
        if (!retomadas.isEmpty())
            MostrarAviso(retomadas.join(QLatin1Char('\n')));
    }
    pnlInfoDigito->hide();
    chkbxOficializar->setEnabled(true);
    lblNomeA->setText(FNomeOrig);
    lblCpfA->setText(FCpfOrig);
    ATipoDeclaracao->setText(QStringLiteral("Completa"));
    // A failed lookup or an unlisted code leaves the status blank. btnUnificarClick goes ahead
    // only with "Em Aberto", so a blank status never leads to a separation.
    const auto situacao = TTabelasCodigo::SimulacaoContribuintePrincipal(FExercicio, FCpfOrig);
    const QString s = situacao.ValorOu(QString());
    AStatus->setText(s == QLatin1String("0")   ? QStringLiteral("Em Aberto")
                     : s == QLatin1String("S") ? QStringLiteral("Separada")
                     : s == QLatin1String("U") ? QStringLiteral("Unificada")
                                               : QString());
    lblNome[0]->setText(FNomeOrig);
    lblNome[1]->setText(FNomeOrig);
    const bool umComCpf = UmDependenteComCpf();
    // The second header line is filled only here. With several dependants, or one without a
    // number, it stays empty, and so does BStatus.
    if (umComCpf) {
        const TSeparacaoDependente& dep = vtDependente.first();
        lblNomeB->setText(dep.Nome);
        lblCpfB->setText(Digitos(dep.Cpf));
        lblNome[2]->setText(dep.Nome.trimmed().isEmpty() ? QStringLiteral("Inexistente")
                                                         : dep.Nome);
        // The separated state is looked up first and wins over the unified one. A failed lookup
        // counts as no, leaving the status blank.
        if (TTabelasCodigo::DependenteSeparado(FExercicio, Digitos(dep.Cpf)).ValorOu(false))
            BStatus->setText(QStringLiteral("Separada"));
        else if (TTabelasCodigo::UnificacaoContribuinteB(FExercicio, Digitos(dep.Cpf))
                     .ValorOu(false))
            BStatus->setText(QStringLiteral("Unificada"));
    }

    // The joint declaration (column A), its analysis stored as the analysis screen stores it.
    const QString arquivo =
        ResolverCaminho(FPastasUsadas.Declaracao(FCpfOrig) + QStringLiteral("-0000000000.xml"));
    // A holder's declaration that does not read whole is shown as far as it was read, and
    // cannot be officialized: writing it back would lose what was not read.
    const bool lida = FDeclaracaoOrig->CarregarXml(arquivo) == 0
                      && FDeclaracaoOrig->EstadoCarga() == EEstadoCarga::Completo;
    // A file that does not exist is not treated as unreadable: the flag needs a file that is there
    // but was not read whole.
    FTitularIlegivel = !lida && QFileInfo(arquivo).isFile();
    if (FTitularIlegivel) {
        RegistrarLog(ROTINA, QStringLiteral("DeclaracaoOrigem"), FDeclaracaoOrig->ErroCarga());
        MostrarAviso(QStringLiteral("A declaração de %1 não pôde ser lida por inteiro (%2) e a "
                                    "separação não poderá ser oficializada.")
                         .arg(FNomeOrig, FDeclaracaoOrig->ErroCarga()));
    }
    FAnaliseCaixaOrig->FAno = FExercicio.Exercicio();
    ResultadoSimples r = FAnaliseCaixaOrig->SetDeclaracao(FDeclaracaoOrig.get());
    // The calculation runs only over a file that exists. A failure along this chain is logged and
    // does not stop the screen from loading.
    if (r && QFileInfo(arquivo).isFile())
        r = FAnaliseCaixaOrig->CalcularAnalise(true);
    if (!r)
        RegistrarLog(ROTINA, QStringLiteral("DeclaracaoOrigem"), r.Erro());
    // The name stored in the declaration replaces the one given to the screen, unless it is empty.
    lblNome[0]->setText(FDeclaracaoOrig->Identificador().nome().isEmpty()
                            ? FNomeOrig
                            : FDeclaracaoOrig->Identificador().nome());
    // Must come before the dependants are removed further down, since column 0 shows the joint
    // figures. Without a file the column keeps its zeros.
    if (QFileInfo(arquivo).isFile())
        Preencher(0, *FDeclaracaoOrig, *FAnaliseCaixaOrig, true);

    // The new taxpayer's data known so far.
    const TDadosContribuinte& dc = FDeclaracaoOrig->DadosContribuinte();
    // Starting values for the registration window opened by btnUnificarClick. Telephone and
    // address are taken from the holder, and they are read here while FDeclaracaoOrig is still the
    // joint declaration.
    FDadosContribuinte.PossuiConjuge = false;
    FDadosContribuinte.DescricaoGrupo =
        TTabelasCodigo::getDescricaoGrupoContribuinte(FExercicio, Digitos(FCpfOrig))
            .ValorOu(QString());
    FDadosContribuinte.DadosContribuinte.DDDTelefone = dc.DDD();
    FDadosContribuinte.DadosContribuinte.Telefone = dc.Telefone();
    TRecEnderecoContribSep& e = FDadosContribuinte.EnderecoContribuinte;
    e.Brasil = dc.PaisCodigo() == QLatin1String("105");
    e.MudancaEndereco = FDeclaracaoOrig->Identificador().enderecoDiferente() == QLatin1String("1");
    e.Tipo = dc.TipoLogradouro();
    e.Logradouro = dc.Logradouro();
    e.Numero = dc.Numero();
    e.Complemento = dc.Complemento();
    e.Bairro = dc.Bairro();
    e.UF = dc.UF();
    e.Municipio = dc.MunicipioDescricao();
    e.CEP = dc.Cep();
    if (umComCpf) {
        const TDependentes& deps = FDeclaracaoOrig->Dependentes();
        // The dependant is found by comparing the CPF texts as they are, so both must have the
        // same punctuation. The first match ends the search; without one, DadosDependente is left
        // as it was.
        for (int i = 0; i < deps.Count(); ++i) {
            const TDependente& d = deps.Items(i);
            if (d.Cpf() != vtDependente.first().Cpf)
                continue;
            FDadosContribuinte.DadosDependente = {d.Codigo(), d.Nome(), Digitos(d.Cpf()),
                                                  d.DataNascimento()};
            // Dependant code 11 is handled as the spouse: the new declaration then names the
            // holder's CPF as that of the spouse.
            if (d.Codigo() == QLatin1String("11")) {
                FDadosContribuinte.PossuiConjuge = true;
                FDadosContribuinte.DadosContribuinte.CpfConjuge = FDeclaracaoOrig->Cpf();
            }
            break;
        }
    }

    // Column S: the dependant's own declaration, built before the holder's is stripped.
    if (umComCpf) {
        // Each step runs only if the one before succeeded, and the first failure is what reaches
        // the log. This uses the simulation calculation, unlike column 0, whose analysis is
        // stored.
        r = FDeclaracaoSeparar->SeparacaoDeclaracaoNovaDependente(
            *FDeclaracaoOrig, vtDependente.first().Cpf, FExercicio.AnoBase());
        if (r) {
            FAnaliseCaixaSeparar->FAno = FExercicio.Exercicio();
            r = FAnaliseCaixaSeparar->SetDeclaracao(FDeclaracaoSeparar.get());
        }
        if (r)
            r = FAnaliseCaixaSeparar->CalcularAnaliseSimulacao();
        if (!r)
            RegistrarLog(ROTINA, QStringLiteral("DeclaracaoSeparar"), r.Erro());
        Preencher(2, *FDeclaracaoSeparar, *FAnaliseCaixaSeparar, true);
        const auto simplificada = FDeclaracaoSeparar->CalculaIRSimplificado();
        // If the simplified tax cannot be calculated, the label shows zero.
        SImpostoSimp->setText(N(simplificada.ValorOu(Valor())));
        // The captions of both options follow the balance of the complete calculation.
        const bool restituir =
            Numero(FDeclaracaoSeparar->Resumo().CalculoImposto().SaldoImpostoPagar()) <= Valor();
        rdbSImpDescComp->setText(restituir ? QStringLiteral("Imposto a restituir (completa)")
                                           : QStringLiteral("Imposto a pagar (completa)"));
        rdbSImpDescSimp->setText(restituir ? QStringLiteral("Imposto a restituir (simplificada)")
                                           : QStringLiteral("Imposto a pagar (simplificada)"));
        // The refund captions are longer, so the icon starts further right. It is placed again at
        // once because the new text changes the width measured by PosicionarIcone.
        LeftImagem = restituir ? 232 : 220;
        PosicionarIcone();
        img1->show();
    } else if (FNrCpfs == 1) {
        // A single dependant without a number has no declaration of his own, so the tax choice is
        // hidden and the figures of column 2 stay at zero.
        rdbSImpDescComp->hide();
        rdbSImpDescSimp->hide();
        lblImposto[2]->hide();
        SImpostoSimp->hide();
        chkbxOficializar->setEnabled(false);
    }

    // Column B: the holder without the dependants (the same object, stripped in place).
    QStringList cpfs, nomes;
    // The two lists run in parallel: the same position holds the number and the name of the same
    // dependant.
    for (const TSeparacaoDependente& d : std::as_const(vtDependente)) {
        cpfs << d.Cpf;
        nomes << d.Nome;
    }
    // From here on FDeclaracaoOrig is the holder's declaration without the dependants, and this is
    // the object that Oficializar hands over. Anything needed from the joint version must be read
    // above this line.
    r = FDeclaracaoOrig->SeparacaoDeclaracaoTitularRetiraDependente(cpfs, nomes);
    if (r) {
        FAnaliseCaixaTitSeparacao->FAno = FExercicio.Exercicio();
        r = FAnaliseCaixaTitSeparacao->SetDeclaracao(FDeclaracaoOrig.get());
    }
    if (r)
        r = FAnaliseCaixaTitSeparacao->CalcularAnaliseSimulacao();
    if (!r)
        RegistrarLog(ROTINA, QStringLiteral("DeclaracaoTitSeparacao"), r.Erro());
    if (QFileInfo(arquivo).isFile())
        Preencher(1, *FDeclaracaoOrig, *FAnaliseCaixaTitSeparacao, true);

    if (FNrCpfs > 1)
        PreencheRelDependente();
    // A simulation opened with an id already has its record, so no second one is created. Only a
    // new one, with id 0, is saved.
    if (FSeparacaoId == 0)
        GravaDadosSeparacao();
    if (AStatus->text() == QLatin1String("Separada")
        || AStatus->text() == QLatin1String("Unificada"))
        chkbxOficializar->setEnabled(false);
    // Comes last so that no earlier step can enable the controls again. It also blocks the button,
    // since FDeclaracaoOrig lacks what could not be read.
    if (FTitularIlegivel) {
        chkbxOficializar->setEnabled(false);
        btnUnificar->setEnabled(false);
    }
}

// Used for several dependants: hides column 2 and lists them in its place, ordered by dependant
// code.
void TfrmSimulacaoSeparacao::PreencheRelDependente()
{
    pnl[2]->hide();
    pnlRelDependentes->show();
    QList<QPair<int, TSeparacaoDependente>> ordem;
    for (const TSeparacaoDependente& d : std::as_const(vtDependente)) {
        bool ok = false;
        const int codigo = d.Codigo.trimmed().toInt(&ok);
        // A code that is not a number becomes 999, which sorts it to the end and later shows
        // "Inexistente". Codes "21", "" and "11" therefore come out as 11, 21 and 999.
        ordem.append({ok ? codigo : 999, d});
    }
    // The stable sort keeps dependants with the same code, such as several children, in the order
    // in which they were given.
    std::stable_sort(ordem.begin(), ordem.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Stops at the 15 blocks built by the constructor, so the arrays are never read past their
    // end.
    for (int k = 0; k < 15 && k < ordem.size(); ++k) {
        const auto& [codigo, d] = ordem.at(k);
        pnlDependente[size_t(k)]->show();
        lblCodigoDep[size_t(k)]->setText(
            codigo == 999 ? QStringLiteral("Inexistente")
                          : QString::number(codigo) + QStringLiteral(" - ")
                                + getDescCodigoDependente(QString::number(codigo)).left(100));
        lblCpfDep[size_t(k)]->setText(d.Cpf.trimmed().isEmpty() ? QStringLiteral("Inexistente")
                                                                : QStringLiteral("CPF: ") + d.Cpf);
        lblNomeDep[size_t(k)]->setText(d.Nome);
        lblDtNascDep[size_t(k)]->setText(QStringLiteral("Nascimento: ") + d.DtNasc);
    }
}

void TfrmSimulacaoSeparacao::GravaDadosSeparacao()
{
    TSeparacao s(FExercicio);
    // Date and time are taken from one reading of the clock, so they cannot fall on different
    // sides of midnight.
    const QDateTime agora = AgoraLocal();
    s.FCpfA = Digitos(FCpfOrig);
    s.FNomeA = FNomeOrig;
    s.FData = agora.toString(QStringLiteral("dd/MM/yyyy"));
    s.FHora = agora.toString(QStringLiteral("hh:mm:ss"));
    s.FQtdeDependente = FNrCpfs;
    const int id = s.IncluirSeparacao();
    // Only a positive id counts as saved. Otherwise FSeparacaoId keeps its 0 and the button is
    // disabled, as Oficializar identifies the separation by this id.
    if (id <= 0) {
        // Without a record this simulation cannot be officialized.
        MostrarAviso(QStringLiteral("Não foi possível gravar a simulação da separação. Ela não "
                                    "poderá ser oficializada."));
        btnUnificar->setEnabled(false);
        return;
    }
    FSeparacaoId = id;
    // Called on the same object once the separation itself has been saved. A failure here warns
    // the user but keeps the id and leaves the button as it was.
    const ResultadoSimples r = s.IncluirSeparacaoDependente(vtDependente);
    if (!r)
        MostrarAviso(QStringLiteral("Não foi possível gravar os dependentes da separação: ")
                     + r.Erro());
}

// Gathers the request and runs it in the folders found by FormShow, so it depends on FormShow
// having completed. The request holds plain pointers, while this screen keeps ownership of both
// declarations. For one dependant, the data from the registration window must already be in
// FDeclaracaoSeparar.
ResultadoSimples TfrmSimulacaoSeparacao::Oficializar(bool umDependente)
{
    TPedidoSeparacao p;
    p.Id = FSeparacaoId;
    p.CpfTitular = Digitos(FCpfOrig);
    p.UmDependente = umDependente;
    p.Titular = FDeclaracaoOrig.get();
    if (umDependente) {
        // The number comes from the declaration being created and not from the label, so the
        // request and its content agree.
        p.CpfDependente = FDeclaracaoSeparar->CpfSemPontuacao();
        p.Dependente = FDeclaracaoSeparar.get();
    }
    TOficializacaoSeparacao oficializacao(FPastasUsadas, FOperacoes, FIntegridade);
    return oficializacao.Oficializar(p);
}

// Takes one of three paths: a separation or unification already made is only displayed, a single
// dependant with a number goes through registration and confirmation, and several dependants go
// straight to confirmation. In other cases, such as a single dependant without a number, it ends
// without doing anything.
void TfrmSimulacaoSeparacao::btnUnificarClick()
{
    const QString a = AStatus->text();
    const QString b = BStatus->text();
    auto bloqueado = [](const QString& s) {
        return s == QLatin1String("Separada") || s == QLatin1String("Unificada");
    };
    // Shows the complementary window and returns its answer. Mode 1 serves one dependant, 2 a case
    // already closed and 3 several dependants. The window is a local object, so FConfirma is read
    // before it is destroyed.
    auto confirmar = [this](int modo) {
        TfrmSeparacaoComplementar dialogo(FExercicio, this);
        dialogo.setSelTela(modo);
        dialogo.setCpfOrig(lblCpfA->text());
        dialogo.setNomeOrig(lblNomeA->text());
        dialogo.setCpfSeparar(lblCpfB->text());
        dialogo.setNomeSeparar(lblNomeB->text());
        dialogo.setSeparacaoId(FSeparacaoId);
        dialogo.FPastaDados = FPastasUsadas.Dados;
        Dialogos().ExibirJanela(&dialogo);
        return dialogo.FConfirma;
    };
    if (bloqueado(a) || bloqueado(b)) {
        // The answer is ignored here, because nothing more can be done with this separation.
        confirmar(2);
        return;
    }
    if (a != QLatin1String("Em Aberto"))
        return;
    if (UmDependenteComCpf()) {
        if (!rdbSImpDescComp->isChecked() && !rdbSImpDescSimp->isChecked()) {
            MostrarAviso(QStringLiteral("Para prosseguir você deve informar a tributação para a "
                                        "declaração a separar."));
            return;
        }
        FDadosContribuinte.Tributacao =
            rdbSImpDescComp->isChecked() ? QStringLiteral("C") : QStringLiteral("S");
        FDadosContribuinte.DadosDependente.Cpf = Digitos(lblCpfB->text());
        FDadosContribuinte.DadosDependente.Nome = lblNomeB->text();
        // FCadastro, when set, replaces the registration window. The copy is written back before
        // the answer is tested, so what was filled in is offered again on the next click even
        // after a cancellation.
        TRecCadNovoContribuinte copia = FDadosContribuinte;
        const bool confirmado = FCadastro
                                    ? FCadastro(copia, this)
                                    : TfrmCadNovoContribuinte::Mostrar(FExercicio, copia, this);
        FDadosContribuinte = copia;
        if (!confirmado)
            return;
        // Puts the registration data into the dependant's declaration in memory. It has to come
        // before Oficializar, which passes on that same object.
        const ResultadoSimples gravado =
            IncDadosDeclaracaoSeparar(FExercicio, *FDeclaracaoSeparar, FDadosContribuinte);
        if (!gravado) {
            RegistrarLog(ROTINA, QStringLiteral("IncDadosDeclaracaoSeparar"), gravado.Erro());
            MostrarAviso(QStringLiteral("Ocorreram erro na gravação dos dados.\r")
                         + gravado.Erro());
            return;
        }
        MostrarInformacao(QStringLiteral("Informações gravadas com sucesso."),
                          QStringLiteral("Informação"));
        chkbxOficializar->setChecked(true);
        // Giving up here leaves the button enabled, so the user can click again and go through the
        // steps once more.
        if (!confirmar(1))
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const ResultadoSimples r = Oficializar(true);
        // Restored before the result is examined, so every exit below leaves the cursor balanced
        // and the messages appear with the normal one.
        QApplication::restoreOverrideCursor();
        if (!r) {
            MostrarAviso(r.Erro());
            return;
        }
        // One dependant made official: the holder's declaration and the dependant's own.
        NotificarEvento(QStringLiteral("Separacao"), {{}, {}, {QStringLiteral("Titular")}});
        NotificarEvento(QStringLiteral("Separacao"), {{}, {}, {QStringLiteral("Dependente")}});
        MostrarInformacao(SUCESSO, QStringLiteral("Informação"));
        // AStatus still reads "Em Aberto" after a success, so disabling the button is what
        // prevents the same separation from being made twice on this screen.
        btnUnificar->setEnabled(false);
        return;
    }
    if (FNrCpfs > 1) {
        if (!confirmar(3))
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Only the holder's declaration is passed on, as no separate declaration is built for
        // several dependants. For the same reason a single event is sent below.
        const ResultadoSimples r = Oficializar(false);
        QApplication::restoreOverrideCursor();
        if (!r) {
            MostrarAviso(r.Erro());
            return;
        }
        NotificarEvento(QStringLiteral("Separacao"), {{}, {}, {QStringLiteral("Titular")}});
        MostrarInformacao(SUCESSO + QStringLiteral(" \rO Fiscor deve ser reiniciado."),
                          QStringLiteral("Informação"));
        btnUnificar->setEnabled(false);
    }
}

void TfrmSimulacaoSeparacao::btnImprimirGerarPDFClick()
{
    RegistrarImpressao(QStringLiteral("Simulção Separação"), false);
    const QString c = Digitos(FCpfOrig);
    const auto pasta = FExercicio.PastaPDFs(c);
    QString arquivo;
    // A failure to obtain the folder is carried into r, so it skips the generation and reaches the
    // same handling as a failure to write.
    ResultadoSimples r = pasta ? ResultadoSimples() : ResultadoSimples::Falha(pasta.Erro());
    if (r) {
        // The name depends only on the holder's number, as in COMP11122233344.PDF, so each new
        // printing for the same holder uses the same file.
        arquivo =
            JuntarCaminho({pasta.Valor(), QStringLiteral("COMP") + c + QStringLiteral(".PDF")});
        const auto relatorio = TfrmRelResultadoSimulaSeparacao::Para(*this);
        relatorio->AtualizaDados(*this);
        // The report is filled from this screen beforehand, and the function given here draws it
        // into the writer. Its result comes back in r together with any failure in writing the
        // file.
        r = TListagemPaginada::GravarPdf(arquivo, [&](QPdfWriter& pdf) {
            pdf.setTitle(QStringLiteral("COMP") + c);
            return relatorio->Imprimir(pdf);
        });
    }
    if (!r) {
        RegistrarLog(ROTINA, QStringLiteral("btnImprimirGerarPDFClick"), r.Erro());
        MostrarAviso(QStringLiteral("Arquivo PDF já gerado. Verifique se este encontra-se "
                                    "aberto."));
        return;
    }
    // Reached only after the file was written successfully, so an older PDF is not opened in place
    // of a failed one.
    Dialogos().AbrirArquivo(arquivo);
}
