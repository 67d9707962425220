// The unification simulation screen.

#include "TfrmSimulacao.h"

#include "TfrmUnificacao.h"
#include "TfrmUnificacaoParametros.h"

#include <analysis/TAnaliseCaixa.h>
#include <common/FormatoN.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <controls/Ganchos.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatCheckBox.h>
#include <data/TListagemPaginada.h>
#include <data/TParametros.h>
#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TDadosConjuge.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/resumo/TResumo.h>
#include <platform/CaminhoArquivo.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>
#include <simulation/unificacao/TRetomadaOperacoes.h>

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Compares two declarations, A and B, with a simulated merge of them, S, in three panels side by
// side. The first show event runs FormShow, which finds the folders, loads and analyses A, then B,
// and refuses the pair if their taxation types differ. If the unify button is still enabled after
// that, SimularUnificacao merges one declaration into the other and fills the third panel. The
// label texts serve as working data: totals, S's summed lines and the PDF are read back from them,
// so the panels must be filled in that order. The enabled state of the button carries the verdict
// of the earlier checks.
const QString ROTINA = QStringLiteral("TfrmSimulacao");

// Row numbers of a panel, counted from 0. Legendas(), ValoresAnalise(), the value list in
// SimularUnificacao, the captions of the PDF and lblValor are all indexed by them, so a row added
// or moved here has to be added or moved in each of those, and LINHAS has to match the 17 entries.
enum ELinha
{
    Tributaveis,
    Isentos,
    Exclusiva,
    ExigSuspensa,
    Reembolso,
    OutrosRecebimentos,
    Rural,
    Conjuge,
    TotalOrigens,
    VarPatrimonial,
    ImpostosPagos,
    Pagamentos,
    DoacoesPartidos,
    PerdasCapital,
    PrejuizoRural,
    OutrosGastos,
    TotalAplicacoes
};

// Formats an amount with two decimals, rounding halves up. The panel totals are added up from
// these texts, so the rounding done here carries into them.
QString N(const Valor& v, int largura = 15)
{
    return FormatoN(v, largura, 2, Arredonda::MeioParaCima);
}

// Reads a Brazilian formatted text such as "1.234,56" back as an amount. Blanks around it are
// ignored, and an empty or unreadable text counts as the default Valor, so a label without a
// number adds nothing.
Valor Numero(const QString& texto)
{
    return Valor::DeTextoBR(texto.trimmed()).value_or(Valor());
}

// The lines of the shown texts of a panel, read back as numbers.
Valor Soma(const std::array<QLabel*, TfrmSimulacao::LINHAS>& l, std::initializer_list<int> linhas)
{
    // The sum is taken from the rounded amounts on the screen, so a total agrees to the cent with
    // the lines the user sees above it.
    Valor v;
    for (int i : linhas)
        v = v + Numero(l[size_t(i)]->text());
    return v;
}

// A panel's "Total Rend./Origens": its income lines and the spouse's exclusive-taxation income
// (a figure of the spouse block other than the "+ Rendimentos do cônjuge" line).
Valor TotalOrigensPainel(const std::array<QLabel*, TfrmSimulacao::LINHAS>& l,
                         const Valor& exclusivaConjuge)
{
    // The Conjuge line is left out on purpose and its exclusive-taxation part comes in as a
    // separate argument. If the seven lines add up to 100.000,00 and that part is 5.000,00, the
    // total is 105.000,00, whatever the spouse line shows.
    return Soma(l, {Tributaveis, Isentos, Exclusiva, ExigSuspensa, Reembolso, OutrosRecebimentos,
                    Rural})
           + exclusivaConjuge;
}

// A panel's "Total Aplicações": its application lines.
Valor TotalAplicacoesPainel(const std::array<QLabel*, TfrmSimulacao::LINHAS>& l)
{
    // Covers the rows between the two totals, from VarPatrimonial to OutrosGastos. Their captions
    // carry a minus sign, but the amounts are added here and the subtraction happens in the
    // balance.
    return Soma(l, {VarPatrimonial, ImpostosPagos, Pagamentos, DoacoesPartidos, PerdasCapital,
                    PrejuizoRural, OutrosGastos});
}

}   // namespace

// Captions of the panel rows, in the order of ELinha. The list is built on the first call and
// shared by later ones through the returned reference.
const QStringList& TfrmSimulacao::Legendas()
{
    static const QStringList legendas = {
        QStringLiteral("+ Rend. Tributáveis"),
        QStringLiteral("+ Rend. Isentos/Não trib."),
        QStringLiteral("+ Rend. Trib. Exclusiva"),
        QStringLiteral("+ Rend. Trib. exig. suspensa"),
        QStringLiteral("+ Reembolso médico"),
        QStringLiteral("+ Outros Recebimentos"),
        QStringLiteral("+ Resultado ativ. rural"),
        QStringLiteral("+ Rendimentos do cônjuge"),
        QStringLiteral("Total Rend./Origens"),
        QStringLiteral("- Variação Patrimonial"),
        QStringLiteral("- Impostos Pagos"),
        QStringLiteral("- Pagamentos/Doações/Outros"),
        QStringLiteral("- Doações a Part. Políticos"),
        QStringLiteral("- Perdas de capital-orig.Rendas Variáveis"),
        QStringLiteral("- Prejuízos na Atividade Rural"),
        QStringLiteral("- Outros Gastos ou Perdas"),
        QStringLiteral("Total Aplicações")};
    return legendas;
}

// Picks the figures of an analysis in row order. The entries at TotalOrigens and TotalAplicacoes
// are empty placeholders, since totals are computed from the labels after the other rows have been
// written.
std::array<Valor, TfrmSimulacao::LINHAS> TfrmSimulacao::ValoresAnalise(const TAnaliseCaixa& a)
{
    return {a.FRendTributavel.FRendimentoTributavel,
            a.FRendIsentos.FRendimentoIsentos,
            a.FRendTributacaoExclusiva.FRendimentosTributacaoExclusiva,
            a.FRendTribExigSusp.FRendTribComExigibilidadeSuspensa,
            a.FReembolsosMedicos,
            a.FOutrosRendimentos,
            a.FResAtivRural.FResultadoAtividadeRural,
            a.FResultadoConjuge.FResultadoConjuge,
            Valor(),
            a.FVarPatrimonial.FVariacaoPatrimonial,
            a.FImpostosPagos.FTotalImpostosPagos,
            a.FPagamentos.FTotalPagamentos,
            a.FDoacoesPartidos,
            a.FGanhoCapital,
            a.FOutrosValoresPrejAtivRural,
            a.FOutrosPagamentos,
            Valor()};
}

// Creates the two declarations, three analyses and the empty widgets; no declaration is read until
// the first show. There is no third declaration object, because the merge is made inside A or B
// and FDeclaracaoS merely points to the one used.
TfrmSimulacao::TfrmSimulacao(const TExercicio& exercicio, QWidget* parent)
    : QWidget(parent), FExercicio(exercicio), FDeclaracaoA(std::make_unique<TDeclaracao>()),
      FDeclaracaoB(std::make_unique<TDeclaracao>()),
      FAnaliseCaixaA(std::make_unique<TAnaliseCaixa>(exercicio)),
      FAnaliseCaixaB(std::make_unique<TAnaliseCaixa>(exercicio)),
      FAnaliseCaixaS(std::make_unique<TAnaliseCaixa>(exercicio))
{
    setObjectName(QStringLiteral("frmSimulacao"));
    auto* raiz = new QVBoxLayout(this);

    // Header strip.
    auto* cabecalho = new QGridLayout;
    const QString sufixo[2] = {QStringLiteral("A"), QStringLiteral("B")};
    for (int i = 0; i < 2; ++i) {
        // Makes a header label named with the side's suffix, such as lblNomeA or lblNomeB. It uses
        // the loop's i, so it is valid within this pass only.
        auto rotulo = [&](const QString& nome) {
            auto* l = new QLabel(this);
            l->setObjectName(nome + sufixo[i]);
            return l;
        };
        cabecalho->addWidget(new QLabel(QStringLiteral("Contribuinte:"), this), i, 0);
        lblNome[size_t(i)] = rotulo(QStringLiteral("lblNome"));
        cabecalho->addWidget(lblNome[size_t(i)], i, 1);
        cabecalho->addWidget(new QLabel(QStringLiteral("CPF:"), this), i, 2);
        lblCpf[size_t(i)] = rotulo(QStringLiteral("lblCpf"));
        cabecalho->addWidget(lblCpf[size_t(i)], i, 3);
        cabecalho->addWidget(new QLabel(QStringLiteral("Tipo: "), this), i, 4);
        lblTipo[size_t(i)] = rotulo(QStringLiteral("lblTipo"));
        cabecalho->addWidget(lblTipo[size_t(i)], i, 5);
        cabecalho->addWidget(new QLabel(QStringLiteral("Status: "), this), i, 6);
        lblStatus[size_t(i)] = rotulo(QStringLiteral("lblStatus"));
        cabecalho->addWidget(lblStatus[size_t(i)], i, 7);
    }
    for (auto* l : {lblCpf[0], lblCpf[1]})
        l->setMinimumWidth(100);
    for (auto* l : {lblTipo[0], lblTipo[1]})
        l->setMinimumWidth(90);
    for (auto* l : {lblStatus[0], lblStatus[1]})
        l->setMinimumWidth(90);
    cabecalho->setColumnStretch(1, 1);
    cabecalho->setColumnMinimumWidth(1, 300);
    btnUnificar = new TMOFlatButton(QStringLiteral("Unificar declarações"), this);
    btnUnificar->setObjectName(QStringLiteral("btnUnificar"));
    btnImprimirGerarPDF = new TMOFlatButton(QStringLiteral("Imprimir/ PDF"), this);
    btnImprimirGerarPDF->setObjectName(QStringLiteral("btnImprimirGerarPDF"));
    btnUnificar->setMinimumWidth(150);
    btnImprimirGerarPDF->setMinimumWidth(110);
    // The buttons share column 8 of the header grid, one beside each taxpayer's row.
    cabecalho->addWidget(btnUnificar, 0, 8);
    cabecalho->addWidget(btnImprimirGerarPDF, 1, 8);
    raiz->addLayout(cabecalho);

    // Page "Comparativo" with the three panels.
    pgcSimulacao = new QTabWidget(this);
    // This page gets no layout. Its three panels are positioned by hand in AjustarPaineis, so a
    // layout added here would compete with that.
    tbsComparativo = new QWidget(pgcSimulacao);
    tbsComparativo->setObjectName(QStringLiteral("tbsComparativo"));
    pgcSimulacao->addTab(tbsComparativo, QStringLiteral("Comparativo"));
    raiz->addWidget(pgcSimulacao, 1);
    const QString subtitulos[3] = {QStringLiteral("Declaração Principal"),
                                   QStringLiteral("Declaração a Unificar"),
                                   QStringLiteral("Simulação da Unificação")};
    const QString nomes[3] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("S")};
    for (int p = 0; p < 3; ++p) {
        auto* painel = new QWidget(tbsComparativo);
        painel->setObjectName(QStringLiteral("pnl") + nomes[p]);
        pnl[size_t(p)] = painel;
        auto* g = new QGridLayout(painel);
        g->setContentsMargins(4, 4, 4, 4);
        g->setVerticalSpacing(2);
        int linha = 0;
        lblSubtitulo[size_t(p)] = new QLabel(subtitulos[p], painel);
        lblSubtitulo[size_t(p)]->setObjectName(QStringLiteral("lblSubtitulo") + nomes[p]);
        QFont negrito = lblSubtitulo[size_t(p)]->font();
        negrito.setBold(true);
        lblSubtitulo[size_t(p)]->setFont(negrito);
        g->addWidget(lblSubtitulo[size_t(p)], linha, 0);
        // The simulated panel cannot be the principal one, so the tick box exists for A and B
        // alone.
        if (p < 2) {
            auto* chk = new TMOFlatCheckBox(painel);
            chk->SetCaption(QStringLiteral("Principal"));
            chk->setObjectName(QStringLiteral("chkPrincipal") + nomes[p]);
            chk->setMinimumWidth(80);
            g->addWidget(chk, linha, 1, Qt::AlignRight);
            (p == 0 ? chkPrincipalA : chkPrincipalB) = chk;
        }
        ++linha;
        g->addWidget(new QLabel(QStringLiteral("Contribuinte:"), painel), linha, 0);
        lblContribuinte[size_t(p)] = new QLabel(painel);
        lblContribuinte[size_t(p)]->setObjectName(QStringLiteral("lblContribuinte") + nomes[p]);
        g->addWidget(lblContribuinte[size_t(p)], linha++, 1);
        g->addWidget(new QLabel(QStringLiteral("Saldo do Caixa"), painel), linha, 0);
        lblSaldo[size_t(p)] = new QLabel(painel);
        lblSaldo[size_t(p)]->setObjectName(QStringLiteral("lblSaldo") + nomes[p]);
        lblSaldo[size_t(p)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(lblSaldo[size_t(p)], linha++, 1);
        // Caption and amount of the tax row are both filled later, because the caption depends on
        // whether there is tax to pay or to get back.
        lblImpostoLegenda[size_t(p)] = new QLabel(painel);
        lblImpostoLegenda[size_t(p)]->setObjectName(QStringLiteral("lblImpostoLegenda")
                                                    + nomes[p]);
        g->addWidget(lblImpostoLegenda[size_t(p)], linha, 0);
        lblImposto[size_t(p)] = new QLabel(painel);
        lblImposto[size_t(p)]->setObjectName(QStringLiteral("lblImposto") + nomes[p]);
        lblImposto[size_t(p)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(lblImposto[size_t(p)], linha++, 1);
        auto* bloco = new QLabel(QStringLiteral("Análise do Caixa"), painel);
        bloco->setFont(negrito);
        g->addWidget(bloco, linha++, 0, 1, 2);
        for (int i = 0; i < LINHAS; ++i) {
            auto* legenda = new QLabel(Legendas().at(i), painel);
            auto* valor = new QLabel(painel);
            // Gives names such as lblValorA_0 or lblValorS_16, made of the panel's letter and the
            // ELinha row.
            valor->setObjectName(QStringLiteral("lblValor%1_%2").arg(nomes[p]).arg(i));
            valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (i == TotalOrigens || i == TotalAplicacoes) {
                legenda->setFont(negrito);
                valor->setFont(negrito);
            }
            g->addWidget(legenda, linha, 0);
            g->addWidget(valor, linha++, 1);
            lblValor[size_t(p)][size_t(i)] = valor;
        }
        g->setRowStretch(linha, 1);
        g->setColumnStretch(0, 1);
        g->setColumnMinimumWidth(1, 120);
    }
    // Done before the signals are connected, so setting the initial state cannot run the handler
    // that rewrites the stored simulation.
    chkPrincipalA->SetChecked(true);

    connect(chkPrincipalA, &TMOFlatMarcador::clicked, this, &TfrmSimulacao::chkPrincipalAClick);
    connect(chkPrincipalB, &TMOFlatMarcador::clicked, this, &TfrmSimulacao::chkPrincipalBClick);
    connect(btnUnificar, &QAbstractButton::clicked, this, &TfrmSimulacao::btnUnificarClick);
    connect(btnImprimirGerarPDF, &QAbstractButton::clicked, this,
            &TfrmSimulacao::btnImprimirGerarPDFClick);
}

// The unique_ptr members can be destroyed only where their types are complete, which they are here
// through the includes above.
TfrmSimulacao::~TfrmSimulacao() = default;

void TfrmSimulacao::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Placed before the early return so that the panels are laid out on each show, while the
    // loading below happens on the first one only.
    AjustarPaineis();
    if (FMostrada)
        return;
    // Set before the call, because FormShow opens messages and dialogs and must not be entered
    // again by a show event that arrives meanwhile.
    FMostrada = true;
    FormShow();
}

void TfrmSimulacao::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    AjustarPaineis();
}

// Splits the page into three equal columns with gaps of 10. A page 900 wide gives panels of 900 /
// 3 - 10 = 290, placed at 0, 300 and 600.
void TfrmSimulacao::AjustarPaineis()
{
    const int largura = tbsComparativo->width() / 3 - 10;
    const int altura = tbsComparativo->height() - 20;
    int x = 0;
    for (QWidget* p : pnl) {
        // A page lower than 20 pixels would give a negative height, which is raised to 0.
        p->setGeometry(x, 0, largura, qMax(altura, 0));
        x += largura + 10;
    }
}

// Switches the unify button and both tick boxes together, since changing the principal makes sense
// only while unifying is possible. The PDF button is left alone.
void TfrmSimulacao::HabilitarUnificacao(bool ligado)
{
    btnUnificar->setEnabled(ligado);
    chkPrincipalA->setEnabled(ligado);
    chkPrincipalB->setEnabled(ligado);
}

// Gives up on the current pair: the controls are switched off and a page held in a stacked widget
// is removed. Callers return right after it.
void TfrmSimulacao::Recusar()
{
    // Leaves a trace of the refusal that can be read after FormShow has returned.
    FRecusada = true;
    HabilitarUnificacao(false);
    btnImprimirGerarPDF->setEnabled(false);
    // Inside the main window's tabs the page goes away with its tab; nothing half-filled stays.
    if (qobject_cast<QStackedWidget*>(parentWidget()))
        deleteLater();
}

// Composes the path of a taxpayer's declaration file. It relies on FPastasUsadas, which FormShow
// fills, so it gives a useful path only after that point.
QString TfrmSimulacao::CaminhoDeclaracao(const QString& cpf) const
{
    return ResolverCaminho(FPastasUsadas.Declaracao(cpf) + QStringLiteral("-0000000000.xml"));
}

// Works out the status text by letting later checks overrule earlier ones: open, then transmitted,
// then closed, then unified. A declaration that is both transmitted and already unified is thus
// shown as "Unificada".
QString TfrmSimulacao::Status(int lado)
{
    const TDeclaracao& d = lado == 0 ? *FDeclaracaoA : *FDeclaracaoB;
    const QString cpf = lado == 0 ? FCpfA : FCpfB;
    QString status = QStringLiteral("Em Aberto");
    if (d.Identificador().transmitida() == QLatin1String("1"))
        status = QStringLiteral("Transmitida");
    TContribuinte contribuinte(FExercicio);
    // The search also fills the fields of contribuinte, so FFechado is looked at only when the CPF
    // was found.
    const auto id = contribuinte.PesquisarCpf(cpf);
    if (id && !id.Valor().isEmpty() && contribuinte.FFechado == QLatin1String("S"))
        status = QStringLiteral("Fechado");
    TSimulacao registro(FExercicio);
    // The search returns "0" when there is no simulation with this CPF. The stored record counts
    // only if it is marked as unified, so a mere simulation does not change the status.
    const auto achado = registro.PesquisaCpf(cpf);
    if (achado && achado.Valor() != QLatin1String("0")
        && registro.FUnificada == QLatin1String("S"))
        status = QStringLiteral("Unificada");
    return status;
}

// Loads one side, 0 for A and 1 for B: settles interrupted operations, reads the file, runs the
// analysis, fills the panel and derives type and status. The result is also reflected in the
// enabled state of the controls, which is what FormShow goes by.
bool TfrmSimulacao::CarregarLado(int lado)
{
    TDeclaracao& d = lado == 0 ? *FDeclaracaoA : *FDeclaracaoB;
    TAnaliseCaixa& analise = lado == 0 ? *FAnaliseCaixaA : *FAnaliseCaixaB;
    const QString cpf = lado == 0 ? FCpfA : FCpfB;
    const QString nome = lado == 0 ? FNomeA : FNomeB;
    lblNome[size_t(lado)]->setText(nome);
    lblCpf[size_t(lado)]->setText(cpf);
    // An interrupted operation with this declaration is finished or put back before it is
    // read.
    if (!cpf.trimmed().isEmpty()) {
        const QStringList retomadas =
            TRetomadaOperacoes(FPastasUsadas.Exercicio, FPastasUsadas.Dados).Retomar({cpf});
        if (!retomadas.isEmpty())
            MostrarAviso(retomadas.join(QLatin1Char('\n')));
    }
    const QString arquivo = CaminhoDeclaracao(cpf);
    // The default result counts as success. When the file does not exist, nothing is loaded, no
    // error is reported here and PreencherPainel shows zeros.
    ResultadoSimples r;
    if (QFileInfo(arquivo).isFile()) {
        d.CarregarXml(arquivo);
        // The year has to be set before the declaration is handed over and the analysis
        // calculated.
        analise.FAno = FExercicio.Exercicio();
        r = analise.SetDeclaracao(&d);
        if (r)
            r = analise.CalcularAnalise(true);
    }
    // Only the code "0" means the complete form. Anything else, including an empty code, is
    // treated as simplified, and FormShow compares these texts to decide whether the pair can be
    // merged.
    FTipo[size_t(lado)] = d.Identificador().tipoDeclaracao() == QLatin1String("0")
                              ? QStringLiteral("Completa")
                              : QStringLiteral("Simplificada");
    PreencherPainel(lado);
    lblTipo[size_t(lado)]->setText(FTipo[size_t(lado)]);
    // Loading A switches the controls on again, overriding what FormShow set from the stored
    // record. The status and error checks that follow may switch them off, so they have to stay
    // after this line.
    if (lado == 0)
        HabilitarUnificacao(true);
    FStatus[size_t(lado)] = Status(lado);
    lblStatus[size_t(lado)]->setText(FStatus[size_t(lado)]);
    // A transmitted or closed principal declaration blocks unifying and swapping at once. For B,
    // being transmitted does not block; FormShow checks both sides for closed or unified.
    if (lado == 0
        && (FStatus[0] == QLatin1String("Transmitida") || FStatus[0] == QLatin1String("Fechado")))
        HabilitarUnificacao(false);
    if (!r) {
        RegistrarLog(ROTINA, QStringLiteral("CarregarLado"), r.Erro());
        // A failure on A disables the tick boxes too, while one on B disables just the unify
        // button.
        if (lado == 0)
            HabilitarUnificacao(false);
        else
            btnUnificar->setEnabled(false);
        MostrarAviso(QStringLiteral("Não foi possível abrir a declaração do contribuinte ") + nome
                     + QStringLiteral(" devido ao erro ") + r.Erro());
        return false;
    }
    return true;
}

// Writes the figures of A or B to its panel. It runs after the analysis, and for a side without a
// file it writes zeros instead of the analysis object's contents.
void TfrmSimulacao::PreencherPainel(int lado)
{
    const TDeclaracao& d = lado == 0 ? *FDeclaracaoA : *FDeclaracaoB;
    const TAnaliseCaixa& a = lado == 0 ? *FAnaliseCaixaA : *FAnaliseCaixaB;
    auto& v = lblValor[size_t(lado)];
    const bool carregada = QFileInfo(CaminhoDeclaracao(lado == 0 ? FCpfA : FCpfB)).isFile();
    const std::array<Valor, LINHAS> valores = ValoresAnalise(a);
    // Goes through the two total rows as well; they receive a placeholder that is overwritten just
    // below.
    for (int i = 0; i < LINHAS; ++i)
        v[size_t(i)]->setText(
            N(carregada ? valores[size_t(i)] : Valor(), i == PrejuizoRural ? 14 : 15));
    // Has to follow the loop, because the total is added up from the texts just written. The
    // application total after it depends on the loop in the same way.
    v[TotalOrigens]->setText(
        N(TotalOrigensPainel(v, carregada ? a.FResultadoConjuge.FRCRendTribExclusiva : Valor())));
    v[TotalAplicacoes]->setText(N(TotalAplicacoesPainel(v)));
    lblContribuinte[size_t(lado)]->setText(d.Identificador().nome());
    lblSaldo[size_t(lado)]->setText(N(carregada ? a.FSaldoCaixa : Valor()));
    const auto& calculo = d.Resumo().CalculoImposto();
    // A payable balance of zero or less selects the refund caption, so a declaration with neither
    // tax nor refund appears as "Imposto a restituir" with a zero amount.
    if (Numero(calculo.SaldoImpostoPagar()) <= Valor()) {
        lblImpostoLegenda[size_t(lado)]->setText(QStringLiteral("Imposto a restituir"));
        lblImposto[size_t(lado)]->setText(N(Numero(calculo.ImpostoRestituir())));
    } else {
        lblImpostoLegenda[size_t(lado)]->setText(QStringLiteral("Imposto a pagar"));
        lblImposto[size_t(lado)]->setText(N(Numero(calculo.SaldoImpostoPagar())));
    }
}

// Runs the screen's whole sequence once: folders, stored simulation, A, B, checks, then the merge
// and its record. The checks come after both sides are loaded because they need both statuses and
// both types.
void TfrmSimulacao::FormShow()
{
    // The folders come from a callable that the opener must have set. Without a valid answer no
    // path can be composed, so the method stops with the controls disabled.
    const auto pastas = FPastas();
    if (!pastas) {
        HabilitarUnificacao(false);
        MostrarAviso(pastas.Erro());
        return;
    }
    FPastasUsadas = pastas.Valor();
    btnUnificar->setEnabled(true);
    if (!FID.isEmpty()) {
        const auto lido = FSimulacao.Ler(FID.toLongLong());
        // Two conditions: the read must have succeeded, and it must have found the record.
        // Otherwise the names and CPFs set by the opener remain in force.
        if (lido && lido.Valor()) {
            FNomeA = FSimulacao.FContribANome;
            FCpfA = FSimulacao.FContribACpf;
            FNomeB = FSimulacao.FContribBNome;
            FCpfB = FSimulacao.FContribBCpf;
            FCodigoDependente = FSimulacao.FCodigoDep;
            HabilitarUnificacao(FSimulacao.FUnificada != QLatin1String("S"));
        }
    }
    lblNome[0]->setText(FNomeA);
    lblCpf[0]->setText(FCpfA);
    lblNome[1]->setText(FNomeB);
    lblCpf[1]->setText(FCpfB);

    // Looks for a stored simulation of this very pair. A record counts only if A and B are in the
    // same order, so a simulation of the same two people with the roles swapped is not picked up.
    auto idDoPar = [this] {
        TSimulacao achado(FExercicio);
        const auto id = achado.PesquisaCpf(FCpfA);
        if (id && id.Valor() != QLatin1String("0") && achado.FContribACpf == FCpfA
            && achado.FContribBCpf == FCpfB)
            FID = id.Valor();
    };
    // A goes first because the CPF of B may have to be taken from A's spouse data.
    CarregarLado(0);
    idDoPar();

    if (FCpfB.isEmpty()) {
        const QString conjuge = FDeclaracaoA->DadosConjuge().CpfConjuge();
        // Takes the digit groups out of a masked CPF by position: 0 to 2, 4 to 6, 8 to 10 and 12
        // to 13. From "123.456.789-00" it gets "12345678900"; an unmasked CPF would lose digits.
        const QString digitos =
            conjuge.mid(0, 3) + conjuge.mid(4, 3) + conjuge.mid(8, 3) + conjuge.mid(12, 2);
        // An unfilled mask leaves blanks in the first group, so testing three characters is enough
        // to tell that no spouse was entered.
        if (digitos.left(3).trimmed().isEmpty()) {
            MostrarAviso(QStringLiteral("O contribuinte ") + FNomeA
                         + QStringLiteral(" não possui conjuge para realizar simulação. Favor "
                                          "selecionar um contribuinte com conjuge ou dois "
                                          "contribuintes do mesmo grupo. Esta simulação será "
                                          "cancelada."));
            Recusar();
            return;
        }
        FCpfB = digitos;
        // Repeated because the first search ran while the CPF of B was still empty and could not
        // match this pair.
        idDoPar();
    }
    CarregarLado(1);
    // When B came from the spouse data no name was known, so it is taken from the declaration just
    // loaded.
    if (FNomeB.isEmpty()) {
        FNomeB = FDeclaracaoB->Identificador().nome();
        lblNome[1]->setText(FNomeB);
    }

    // A side that is closed or already unified rules out another unification, whichever side it
    // is. Only the unify button is affected, so the figures stay visible and can be printed.
    for (const QString& s : FStatus) {
        if (s == QLatin1String("Fechado") || s == QLatin1String("Unificada"))
            btnUnificar->setEnabled(false);
    }
    // Complete and simplified declarations cannot be merged. The page is refused before the
    // simulation, after both panels were filled.
    if (FTipo[0] != FTipo[1]) {
        const QString quebra = QStringLiteral("\n\r");
        MostrarInformacao(
            QStringLiteral("Não será possível simular declarações que possuam tipo de tributação "
                           "diferente!")
            + quebra + quebra + QStringLiteral(" - ") + FNomeA + QStringLiteral(" - ") + FTipo[0]
            + quebra + QStringLiteral(" - ") + FNomeB + QStringLiteral(" - ") + FTipo[1]);
        Recusar();
        return;
    }
    // The button's state sums up the checks so far: a load error or a blocking status has disabled
    // it, and then neither the parameter dialog nor the merge runs.
    if (btnUnificar->isEnabled()) {
        TfrmUnificacaoParametros parametros(this);
        parametros.FCodigo = FCodigoDependente;
        Dialogos().ExibirJanela(&parametros);
        // A dialog left without a code keeps the code known before, for instance the one from the
        // stored simulation.
        if (!parametros.FCodigo.isEmpty())
            FCodigoDependente = parametros.FCodigo;
        SimularUnificacao();
        // A record is created only for a pair that has none, so opening the same simulation again
        // does not add duplicates.
        if (FID.isEmpty()) {
            TSimulacao novo(FExercicio);
            novo.LimparInformacoes();
            const QDateTime agora = AgoraLocal();
            novo.FContribACpf = FCpfA;
            novo.FContribANome = FNomeA;
            // The labels are used for B because they hold the CPF and name finally in force,
            // including those derived from the spouse data.
            novo.FContribBCpf = lblCpf[1]->text();
            novo.FContribBNome = lblNome[1]->text();
            novo.FData = agora.toString(QStringLiteral("dd/MM/yyyy"));
            novo.FHora = agora.toString(QStringLiteral("hh:mm:ss"));
            novo.FCodigoDep = FCodigoDependente;
            const QString id = novo.Incluir();
            // "0" reports that the record was not stored. FID then stays empty, and a later change
            // of the principal is answered with a message that the simulation was not saved.
            if (id != QLatin1String("0"))
                FID = id;
            else
                MostrarAviso(QStringLiteral("Não foi possível gravar a simulação."));
        }
    }
    if (FStatus[0] == QLatin1String("Fechado") || FStatus[1] == QLatin1String("Fechado"))
        MostrarInformacao(QStringLiteral("Existem declarações fechadas na análise "
                                         "impossibilitando a realização da simulação. A "
                                         "declaração simulada não será calculada."));
}

// Merges the two declarations and fills the third panel. It needs both side panels filled
// beforehand, because several of S's lines are sums of their texts.
void TfrmSimulacao::SimularUnificacao()
{
    // A is the principal when its box is ticked and also when neither is. B takes the role only if
    // it alone is ticked.
    const bool principalA = chkPrincipalA->Checked() || !chkPrincipalB->Checked();
    // The merge is made in the principal's own object, which changes it in memory. From here on
    // that object no longer describes the single declaration, although the panel still shows it.
    // Calling this method twice on the same objects would merge again into an already merged one.
    FDeclaracaoS = principalA ? FDeclaracaoA.get() : FDeclaracaoB.get();
    const TDeclaracao& outra = principalA ? *FDeclaracaoB : *FDeclaracaoA;
    const auto unidas = FDeclaracaoS->UnificarDeclaracao(outra, FCodigoDependente);
    if (!unidas) {
        MostrarAviso(QStringLiteral("Não foi possível simular a unificação: ") + unidas.Erro());
        btnUnificar->setEnabled(false);
        // Cleared so that the pointer is not taken for a usable merged declaration after a
        // failure.
        FDeclaracaoS = nullptr;
        return;
    }
    // A successful merge can still report items that were not carried over; the user is told which
    // before seeing the figures.
    if (!unidas.Valor().empty()) {
        MostrarInformacao(TfrmUnificacaoParametros::TextoItensNaoLevados(unidas.Valor()));
    }
    auto& a = lblValor[0];
    auto& b = lblValor[1];
    auto& s = lblValor[2];
    // Adds a row of A and B from the label texts. They keep the figures from before the merge,
    // which the principal's object can no longer supply.
    auto soma = [&](int linha) {
        return Numero(a[size_t(linha)]->text()) + Numero(b[size_t(linha)]->text());
    };
    FAnaliseCaixaS->FAno = FExercicio.Exercicio();
    // These two amounts are handed to the analysis before it is calculated, as sums of what the
    // two single panels show.
    FAnaliseCaixaS->setOutrosRendimentos(soma(OutrosRecebimentos));
    FAnaliseCaixaS->setOutrosPagamentos(soma(OutrosGastos));
    ResultadoSimples r = FAnaliseCaixaS->SetDeclaracao(FDeclaracaoS);
    if (r)
        r = FAnaliseCaixaS->CalcularAnaliseSimulacao();
    if (!r)
        RegistrarLog(ROTINA, QStringLiteral("SimularUnificacao"), r.Erro());
    TAnaliseCaixa& u = *FAnaliseCaixaS;
    // Written once more after the calculation, so the analysis object holds the same sums that the
    // panel is about to show, whatever the calculation left there.
    u.FOutrosRendimentos = soma(OutrosRecebimentos);
    u.FOutrosPagamentos = soma(OutrosGastos);
    u.FOutrosValoresPrejAtivRural = soma(PrejuizoRural);
    // Two sources are mixed here, in ELinha order: most rows come from the merged analysis, while
    // exclusive taxation, other receipts, rural losses and other expenses are the plain sums of A
    // and B.
    const std::array<Valor, LINHAS> valores = {
        u.FRendTributavel.FRendimentoTributavel,
        u.FRendIsentos.FRendimentoIsentos,
        soma(Exclusiva),
        u.FRendTribExigSusp.FRendTribComExigibilidadeSuspensa,
        u.FReembolsosMedicos,
        soma(OutrosRecebimentos),
        u.FResAtivRural.FResultadoAtividadeRural,
        u.FResultadoConjuge.FResultadoConjuge,
        Valor(),
        u.FVarPatrimonial.FVariacaoPatrimonial,
        u.FImpostosPagos.FTotalImpostosPagos,
        u.FPagamentos.FTotalPagamentos,
        u.FDoacoesPartidos,
        u.FGanhoCapital,
        soma(PrejuizoRural),
        soma(OutrosGastos),
        Valor()};
    for (int i = 0; i < LINHAS; ++i)
        s[size_t(i)]->setText(N(valores[size_t(i)], i == PrejuizoRural ? 14 : 15));
    // S's totals are the sums of S's own lines, by the rule of A's and B's panels: the merged
    // analysis counts shared items (the rural result, the taxes paid) once, the two totals
    // would count them twice.
    s[TotalOrigens]->setText(N(TotalOrigensPainel(s, u.FResultadoConjuge.FRCRendTribExclusiva)));
    s[TotalAplicacoes]->setText(N(TotalAplicacoesPainel(s)));
    // The balance is the difference of the two totals as shown: 150.000,00 of origins less
    // 120.000,00 of applications gives 30.000,00. A and B take theirs from the analysis instead,
    // so for S the value is also stored back in FSaldoCaixa.
    const Valor saldo = Numero(s[TotalOrigens]->text()) - Numero(s[TotalAplicacoes]->text());
    u.FSaldoCaixa = saldo;
    lblSaldo[2]->setText(N(saldo));
    lblContribuinte[2]->setText(FDeclaracaoS->Identificador().nome());
    const auto& calculo = FDeclaracaoS->Resumo().CalculoImposto();
    // Tests the refund first, the reverse of PreencherPainel. With neither refund nor tax the
    // caption here is therefore "Previsão imp. a pagar". The amounts are shown as the declaration
    // supplies them, without passing through N.
    if (Numero(calculo.ImpostoRestituir()) <= Valor()) {
        lblImpostoLegenda[2]->setText(QStringLiteral("Previsão imp. a pagar"));
        lblImposto[2]->setText(calculo.SaldoImpostoPagar());
    } else {
        lblImpostoLegenda[2]->setText(QStringLiteral("Previsão imp. a restituir"));
        lblImposto[2]->setText(calculo.ImpostoRestituir());
    }
}

// Rewrites the stored simulation with the chosen side as principal. Nothing is recalculated and
// the panels keep their places; the new order takes effect when the simulation is opened again, as
// the message says.
void TfrmSimulacao::Trocar(bool paraA)
{
    TSimulacao registro(FExercicio);
    // Without an id there is nothing to read, which is expressed as a successful read that found
    // no record. It then ends in the same message as an id whose record no longer exists.
    const auto lido = FID.isEmpty() ? Resultado<bool>(false) : registro.Ler(FID.toLongLong());
    QString causa;
    if (!lido)
        causa = lido.Erro();
    else if (!lido.Valor())
        causa = QStringLiteral("a simulação não foi gravada.");
    else {
        const QDateTime agora = AgoraLocal();
        // The labels stay tied to their sides, so the pair can be composed directly from the
        // chosen side, with no need to know what was stored before. Choosing B puts B's CPF and
        // name in the record's A fields.
        const QString cpfP = paraA ? lblCpf[0]->text() : lblCpf[1]->text();
        const QString nomeP = paraA ? lblNome[0]->text() : lblNome[1]->text();
        const QString cpfO = paraA ? lblCpf[1]->text() : lblCpf[0]->text();
        const QString nomeO = paraA ? lblNome[1]->text() : lblNome[0]->text();
        registro.FContribACpf = cpfP;
        registro.FContribANome = nomeP;
        registro.FContribBCpf = cpfO;
        registro.FContribBNome = nomeO;
        registro.FData = agora.toString(QStringLiteral("dd/MM/yyyy"));
        registro.FHora = agora.toString(QStringLiteral("hh:mm:ss"));
        // The record becomes a fresh simulation: it is marked as not unified, and the fields about
        // a previous unification are emptied.
        registro.FUnificada = QStringLiteral("N");
        registro.FContribUCpf.clear();
        registro.FContribUNome.clear();
        registro.FUnificacaoData.clear();
        registro.FUnificacaoHora.clear();
        if (!registro.Alterar(FID.toLongLong()))
            causa = QStringLiteral("a simulação não pôde ser gravada.");
    }
    if (!causa.isEmpty()) {
        MostrarAviso(QStringLiteral("Não foi possível trocar o contribuinte principal: ") + causa);
        return;
    }
    MostrarInformacao(paraA ? QStringLiteral("A troca do contribuinte principal foi realizada. "
                                             "Esta simulação precisará ser fechada e reabrí-la "
                                             "para a realização da nova simulação.")
                            : QStringLiteral("A troca do contribuinte principal foi realizada. "
                                             "Esta simulação precisará ser fechada e reaberta "
                                             "para a realização da nova simulação."));
    // The merge on the screen was made before B became principal, so it must not be made official
    // any more. Choosing A again does not switch the button back on here.
    if (!paraA)
        btnUnificar->setEnabled(false);
}

void TfrmSimulacao::chkPrincipalAClick(bool marcado)
{
    // Clearing the tick is ignored: neither the other box nor the stored record changes. The
    // record is rewritten only when a side is chosen.
    if (!marcado)
        return;
    // Keeps the two boxes exclusive, as they are independent widgets and not a button group.
    chkPrincipalB->SetChecked(false);
    lblSubtitulo[0]->setText(QStringLiteral("Declaracao Principal"));
    lblSubtitulo[1]->setText(QStringLiteral("Declaracao a Unificar"));
    Trocar(true);
}

// Counterpart of the handler for A: the subtitles change places and the record is rewritten with B
// as principal.
void TfrmSimulacao::chkPrincipalBClick(bool marcado)
{
    if (!marcado)
        return;
    chkPrincipalA->SetChecked(false);
    lblSubtitulo[1]->setText(QStringLiteral("Declaracao Principal"));
    lblSubtitulo[0]->setText(QStringLiteral("Declaracao a Unificar"));
    Trocar(false);
}

// Opens the dialog that makes the unification official, handing it the record id, both taxpayers
// and the merged declaration.
void TfrmSimulacao::btnUnificarClick()
{
    TfrmUnificacao dialogo(FExercicio, FPastasUsadas, this);
    // An id of 0 tells the dialog that there is no stored simulation.
    dialogo.FID = FID.isEmpty() ? 0 : FID.toLongLong();
    dialogo.FNomeA = lblNome[0]->text();
    dialogo.FCpfA = lblCpf[0]->text();
    dialogo.FNomeB = lblNome[1]->text();
    dialogo.FCpfB = lblCpf[1]->text();
    // Passed as a plain pointer. The declaration stays owned by this screen, which outlives the
    // dialog because that is a local object.
    dialogo.FUnificada = FDeclaracaoS;
    dialogo.FOperacoes = FOperacoes;
    dialogo.FIntegridade = FIntegridade;
    Dialogos().ExibirJanela(&dialogo);
    // Once unified, the pair must not be unified or swapped again from this page, so the controls
    // go off without a reload.
    if (dialogo.FUnificou)
        HabilitarUnificacao(false);
}

// Registers the print, writes the PDF and opens it. If writing fails, the cause goes to the log
// and nothing is opened.
void TfrmSimulacao::btnImprimirGerarPDFClick()
{
    RegistrarImpressao(QStringLiteral("Simulação"), false);
    const auto r = GerarPdf();
    if (!r) {
        RegistrarLog(ROTINA, QStringLiteral("btnImprimirGerarPDFClick"), r.Erro());
        MostrarAviso(QStringLiteral("Arquivo PDF já gerado. Verifique se este encontra-se "
                                    "aberto."));
        return;
    }
    Dialogos().AbrirArquivo(r.Valor());
}

namespace {

// Builds the XMP metadata packet with the creating tool and the current date in ISO form. The tool
// name is inserted as it stands, so it must not contain characters that are special in XML.
QByteArray Xmp(const QString& criador)
{
    const QString hoje = AgoraLocal().date().toString(Qt::ISODate);
    return QStringLiteral(
               "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
               "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
               "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
               "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">"
               "<dc:creator><rdf:Seq><rdf:li>Tarvel Tecnologia</rdf:li></rdf:Seq></dc:creator>"
               "<xmp:CreatorTool>%1</xmp:CreatorTool><xmp:CreateDate>%2</xmp:CreateDate>"
               "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>")
        .arg(criador, hoje)
        .toUtf8();
}

}   // namespace

// Draws the comparison on a single page from the label texts, so the PDF shows exactly what the
// panels show and nothing is recalculated. The file is named after A's CPF, so another run for the
// same A writes to the same path.
Resultado<QString> TfrmSimulacao::GerarPdf()
{
    const auto pasta = FExercicio.PastaPDFs(FCpfA);
    if (!pasta)
        return Resultado<QString>::Falha(pasta.Erro());
    const QString arquivo =
        JuntarCaminho({pasta.Valor(), QStringLiteral("COMP") + FCpfA + QStringLiteral(".PDF")});
    auto curto = [](const QLabel* l, int maximo) { return l->text().trimmed().size() <= maximo; };
    // Decides between a narrow and a wide page by the length of a few amounts in the three panels.
    // "123.456,78" has 10 characters and fits the limit of 11 for payments; "1.234.567,89" has 12,
    // so one such value in any panel makes the page wide.
    bool padrao = true;
    for (int p = 0; p < 3; ++p) {
        padrao = padrao && curto(lblValor[size_t(p)][Pagamentos], 11)
                 && curto(lblImposto[size_t(p)], 11)
                 && curto(lblValor[size_t(p)][ExigSuspensa], 14)
                 && curto(lblValor[size_t(p)][PerdasCapital], 9);
    }
    const int larguraPagina = padrao ? 609 : 787;
    QString escritorio;
    {
        // The office name is an extra for the footer. If the parameters cannot be loaded, it stays
        // empty and the PDF is still made.
        TParametros parametros(FExercicio);
        if (parametros.Carregar(QString()).Ok())
            escritorio = parametros.FEscritorio.FNome;
    }
    // The PDF has its own captions, which differ in wording from those of Legendas() but must keep
    // the ELinha order, because the drawing loop and the replacements below index them by it.
    QStringList legendas = {QStringLiteral("+ Rend. Tributáveis"),
                            QStringLiteral("+ Rend. Isentos/Não trib."),
                            QStringLiteral("+ Rend. Tributação Exclusiva"),
                            QStringLiteral("+ Rend. Trib. exig. suspensa"),
                            QStringLiteral("+ Reembolso médico"),
                            QStringLiteral("+ Outros Recebimentos"),
                            QStringLiteral("+ Resultado ativ. rural"),
                            QStringLiteral("+ Rendimentos do cônjuge"),
                            QStringLiteral("Total Rend./Origens"),
                            QStringLiteral("Variação patrimonial"),
                            QStringLiteral("Impostos pagos"),
                            QStringLiteral("Pagamentos / Doações / Outros"),
                            QStringLiteral("Doações a Part. Políticos"),
                            QStringLiteral("Perdas de capital-Rendas Variáveis"),
                            QStringLiteral("Prejuizos na Atividade Rural"),
                            QStringLiteral("Outros Gastos ou Perdas"),
                            QStringLiteral("Total Aplicações")};
    if (!padrao) {
        legendas[Exclusiva] = QStringLiteral("+ Rend. Trib. Exclusiva");
        legendas[Pagamentos] = QStringLiteral("Pagamentos/Doações/Outros");
    }
    // The drawing callback captures local variables by reference, which works because the result
    // is needed before this method goes on.
    const ResultadoSimples r = TListagemPaginada::GravarPdf(arquivo, [&](QPdfWriter& pdf) {
        pdf.setCreator(QStringLiteral("Fiscor 8"));
        pdf.setTitle(QStringLiteral("COMP") + FCpfA);
        pdf.setDocumentXmpMetadata(Xmp(QStringLiteral("Fiscor 8")));
        // At 72 dots per inch one unit equals one point, so the coordinates below match the page
        // size given in points.
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(QSizeF(larguraPagina, 800), QPageSize::Point));
        // Without margins the origin is the corner of the sheet. The 30 point border is kept by
        // the coordinates themselves.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p;
        // Page size, resolution and margins have to be set before this, since painting starts with
        // the first page already laid out.
        if (!p.begin(&pdf))
            return ResultadoSimples::Falha(QStringLiteral("Não foi possível desenhar o PDF."));
        QFont f(QStringLiteral("Arial"), 12, QFont::Bold);
        p.setFont(f);
        p.drawText(30, 40, QStringLiteral("Simulação da Unificação de Declarações"));
        f.setPointSize(8);
        f.setBold(false);
        p.setFont(f);
        p.drawText(larguraPagina - 150, 40,
                   QStringLiteral("Emissão: ")
                       + AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy")));
        p.drawText(30, 56, QStringLiteral("Ano Base ") + FExercicio.AnoBase());
        int y = 80;
        for (int i = 0; i < 2; ++i) {
            p.drawText(30, y,
                       QStringLiteral("Contribuinte: ") + lblNome[size_t(i)]->text()
                           + QStringLiteral("   CPF: ") + lblCpf[size_t(i)]->text()
                           + QStringLiteral("   Tipo: ") + lblTipo[size_t(i)]->text()
                           + QStringLiteral("   Status: ") + lblStatus[size_t(i)]->text());
            y += 14;
        }
        const int colunaLegenda = 30;
        const int larguraValor = padrao ? 100 : 150;
        // The three value columns are set against the right border. The narrow page gives 609 - 30
        // - 300 = 279 and the wide one 787 - 30 - 450 = 307, and captions have the space from 30
        // up to there.
        const int inicioValores = larguraPagina - 30 - 3 * larguraValor;
        y += 14;
        f.setBold(true);
        p.setFont(f);
        for (int c = 0; c < 3; ++c) {
            // The cell starts 10 above the text line at y and is 12 high, so right-aligned amounts
            // stand level with captions drawn at y. Four points are left free between columns.
            const QRect celula(inicioValores + c * larguraValor, y - 10, larguraValor - 4, 12);
            p.drawText(celula, Qt::AlignRight, lblSubtitulo[size_t(c)]->text());
            // The name goes one row lower and is cut to 18 or 26 characters so that it does not
            // run into the next column.
            p.drawText(celula.translated(0, 14), Qt::AlignRight,
                       lblContribuinte[size_t(c)]->text().left(padrao ? 18 : 26));
        }
        y += 34;
        f.setBold(false);
        p.setFont(f);
        // Draws one row, a caption and three amounts, and moves y down by 14, so the order of the
        // calls is the order on the page.
        auto linha = [&](const QString& legenda, const std::array<QString, 3>& valores,
                         bool negrito) {
            // Uses a copy of the font, so bold for one row does not alter f for the rows after it.
            QFont fl = f;
            fl.setBold(negrito);
            p.setFont(fl);
            p.drawText(colunaLegenda, y, legenda);
            for (int c = 0; c < 3; ++c)
                p.drawText(QRect(inicioValores + c * larguraValor, y - 10, larguraValor - 4, 12),
                           Qt::AlignRight, valores[size_t(c)].trimmed());
            y += 14;
        };
        linha(QStringLiteral("Saldo do Caixa"),
              {lblSaldo[0]->text(), lblSaldo[1]->text(), lblSaldo[2]->text()}, true);
        // The tax captions can differ from column to column, so they are drawn as a row of their
        // own above the amounts, which then get an empty caption on the left.
        for (int c = 0; c < 3; ++c) {
            p.drawText(QRect(inicioValores + c * larguraValor, y - 10, larguraValor - 4, 12),
                       Qt::AlignRight, lblImpostoLegenda[size_t(c)]->text());
        }
        y += 14;
        linha(QString(), {lblImposto[0]->text(), lblImposto[1]->text(), lblImposto[2]->text()},
              false);
        y += 6;
        linha(QStringLiteral("Análise do Caixa"), {}, true);
        // The 17 rows start at y = 218 and the last one stands at 218 + 16 * 14 = 442, well above
        // the footer line at 770, so a single page is enough.
        for (int i = 0; i < LINHAS; ++i)
            linha(legendas.at(i),
                  {lblValor[0][size_t(i)]->text(), lblValor[1][size_t(i)]->text(),
                   lblValor[2][size_t(i)]->text()},
                  i == TotalOrigens || i == TotalAplicacoes);
        // The last row was drawn in bold, so the normal font is restored for the footer.
        p.setFont(f);
        p.drawLine(30, 770, larguraPagina - 30, 770);
        p.drawText(30, 784, QStringLiteral("Personalização"));
        p.drawText(larguraPagina / 2 - 30, 784, QStringLiteral("Página: 1"));
        // The box is 300 wide and ends 30 before the page edge, in line with the rule above it, so
        // a long office name grows to the left.
        p.drawText(QRect(larguraPagina - 330, 774, 300, 12), Qt::AlignRight, escritorio);
        // Finishes the painting before control returns to the code that owns the writer.
        p.end();
        return ResultadoSimples();
    });
    if (!r)
        return Resultado<QString>::Falha(r.Erro());
    return arquivo;
}
