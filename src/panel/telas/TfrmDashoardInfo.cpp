// The dashboard tab.

#include "TfrmDashoardInfo.h"

#include "IPainelInicial.h"

#include <panel/ConsultaPainel.h>

#include <common/ArquivoConfiguracao.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <controls/telas/AparenciaPadrao.h>
#include <platform/ServicoDialogos.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLinearGradient>
#include <QPieSeries>
#include <QPieSlice>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace painel;

namespace {

// Shown when a card's figure is clicked while it stands at zero. The next text takes the place of
// the ranking's rows when the ranking is empty.
const QString SEM_INFORMACOES = QStringLiteral("Não existem informações a serem apresentadas.");
const QString SEM_BENS = QStringLiteral("Nenhum bem encontrado no ano exercício selecionado!");

// Turns a colour kept as text into a QColor: "30, 182,203" is cut at the commas, trimmed and read
// as 30, 182 and 203. Text without exactly three parts gives the fallback colour, and a part that
// is not a number counts as 0, as toInt returns 0 on failure.
QColor CorRgb(const QString& rgb, const QColor& padrao)
{
    const QStringList partes = rgb.split(u',');
    if (partes.size() != 3)
        return padrao;
    return QColor(partes.at(0).trimmed().toInt(), partes.at(1).trimmed().toInt(),
                  partes.at(2).trimmed().toInt());
}

// The page behind each chart: the gradient from #5e72e4 to #825ee4 at 87 degrees.
QBrush FundoGradiente()
{
    // The angle counts clockwise from straight up, so the direction is (sin, -cos) with y growing
    // downwards. For 87 degrees sin is about 0.999 and cos about 0.052: the line runs from about
    // (0.001, 0.526) to (0.999, 0.474), nearly level from left to right and rising slightly.
    const double angulo = 87.0 * M_PI / 180.0;
    QLinearGradient g(QPointF(0.5 - std::sin(angulo) / 2, 0.5 + std::cos(angulo) / 2),
                      QPointF(0.5 + std::sin(angulo) / 2, 0.5 - std::cos(angulo) / 2));
    // The two points are fractions of the painted area, not pixels, so the gradient stretches with
    // the chart when it changes size.
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, QColor(0x5e, 0x72, 0xe4));
    g.setColorAt(1, QColor(0x82, 0x5e, 0xe4));
    return QBrush(g);
}

// The header's refresh picture, and the one shown while a refresh works.
const QString IMAGEM_RECARREGAR = QStringLiteral("↻");
const QString IMAGEM_TRABALHANDO = QStringLiteral("⌛");

// The program's hints as the dashboard wants them: shown 500 ms after the pointer rests, and
// kept until it leaves the control.
constexpr int ESPERA_DICA_MS = 500;

// Wraps the style in use and changes a single hint, the delay before a tooltip appears. The other
// hints and the drawing go on to the wrapped style.
class TEstiloDicas final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* opcao, const QWidget* w,
                  QStyleHintReturn* retorno) const override
    {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay)
            return ESPERA_DICA_MS;
        return QProxyStyle::styleHint(hint, opcao, w, retorno);
    }
};

// Every control's hint shown with no time limit (until the pointer leaves it).
class TDicasSemPrazo final : public QObject
{
public:
    using QObject::QObject;
    // Installed on the application, this sees a ToolTip event before the control does, in time to
    // change how long the hint stays. It returns false so that the event goes on and the hint is
    // still shown.
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            auto* w = qobject_cast<QWidget*>(objeto);
            // A negative duration is Qt's default, with the time worked out from the text's
            // length. A control that was given a duration of its own keeps it. The largest int, in
            // milliseconds, is close to 25 days.
            if (w && w->toolTipDuration() < 0)
                w->setToolTipDuration(std::numeric_limits<int>::max());
        }
        return false;
    }
};

QFont FonteRotulos()
{
    QFont f(QStringLiteral("Open Sans"));
    f.setPointSize(12);
    f.setBold(true);
    return f;
}

// Makes a chart view with the shared look. The view brings an empty chart with it, which lives as
// long as the view; the Montar methods clear and refill that chart rather than replace it.
QChartView* NovoGrafico(const QString& nome, QWidget* pai)
{
    auto* vista = new QChartView(pai);
    vista->setObjectName(nome);
    vista->setRenderHint(QPainter::Antialiasing);
    vista->chart()->setBackgroundBrush(FundoGradiente());
    vista->chart()->setTitle(QString());
    return vista;
}

}   // namespace

// Builds the screen with zero figures and reads no data yet. The first gathering comes from
// AtualizarDashboard, through the timer, or from a resize that passes the test in resizeEvent. The
// host is kept by reference, so it must outlive the tab.
TfrmDashoardInfo::TfrmDashoardInfo(IAnfitriaoPainel& anfitriao, QWidget* pai)
    : QWidget(pai), FAnfitriao(anfitriao)
{
    setObjectName(QStringLiteral("frmDashoardInfo"));
    // Read once: a later change of the host's mode does not reach this tab. While it is true the
    // click handlers return without acting, though the figures and charts are still drawn.
    lModoExibir = FAnfitriao.Exercicio().Preparacao();
    Timer1.setInterval(500);
    Timer1.setSingleShot(false);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    MontarTela();
}

TfrmDashoardInfo::~TfrmDashoardInfo()
{
    // The callback given to the home panel in Timer1Timer holds this object's pointer, so it is
    // withdrawn before the tab goes. The panel is a plain pointer: if it is destroyed first,
    // DefinirPainel(nullptr) has to be called before this destructor runs.
    if (oPainel && bExecucaoDash)
        oPainel->DefinirAoRecarregar({});
}

// Makes one clickable figure of a card. The caption is fixed at creation, while the number is read
// from the button at the moment of the click, so FiltroCards judges what the user sees then.
QPushButton* TfrmDashoardInfo::Figura(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* b = new QPushButton(pai);
    b->setObjectName(nome);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(legenda);
    QFont f = b->font();
    f.setPointSize(14);
    f.setBold(true);
    b->setFont(f);
    // The caption works as a key: FiltroCards compares it letter by letter, without trimming.
    // Changing a caption in MontarTela means changing it there too.
    connect(b, &QPushButton::clicked, this,
            [this, b, legenda] { FiltroCards(legenda, b->text()); });
    return b;
}

// Creates the widgets from top to bottom: header, portal line, cards, bar chart with ranking,
// circular charts. The later methods use the pointers stored here without testing them, so it must
// run before any reading or layout.
void TfrmDashoardInfo::MontarTela()
{
    // The fixed rows and columns scroll when the window is smaller than they are.
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    auto* rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("sbxDashboard"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto* conteudo = new QWidget(rolagem);
    rolagem->setWidget(conteudo);
    externo->addWidget(rolagem);
    auto* raiz = new QVBoxLayout(conteudo);
    auto* cabecalho = new QHBoxLayout;
    lblAtualizacao = new QLabel(this);
    lblAtualizacao->setObjectName(QStringLiteral("lblAtualizacao"));
    imgAt1 = new QToolButton(this);
    imgAt1->setObjectName(QStringLiteral("imgAt1"));
    imgAt1->setText(IMAGEM_RECARREGAR);
    imgAt1->setToolTip(QStringLiteral("Recarregar Dashboard"));
    connect(imgAt1, &QToolButton::clicked, this, [this] { Atualizar(); });
    cabecalho->addWidget(lblAtualizacao, 1);
    cabecalho->addWidget(imgAt1);
    raiz->addLayout(cabecalho);
    // The portal's totals, filled by the refresh where the portal is configured.
    lblPortal = new QLabel(this);
    lblPortal->setObjectName(QStringLiteral("lblPortal"));
    lblPortal->hide();
    raiz->addWidget(lblPortal);

    // The four cards.
    auto* cards = new QHBoxLayout;
    // Makes card i, counted from 0, and returns its grid with the title across row 0; rows from 1
    // on are for the figures. Object names count from 1, so card 0 is pnlCard1.
    auto card = [&](int i, const QString& titulo) {
        auto* c = new QFrame(this);
        c->setObjectName(QStringLiteral("pnlCard%1").arg(i + 1));
        c->setFrameShape(QFrame::StyledPanel);
        // The rule names the card by its object name, so the white background applies to the frame
        // and is not taken up by the buttons and labels inside it.
        c->setStyleSheet(QStringLiteral("#pnlCard%1 { background: white; }").arg(i + 1));
        auto* l = new QGridLayout(c);
        auto* t = new QLabel(titulo, c);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        l->addWidget(t, 0, 0, 1, 2);
        FCards[size_t(i)] = c;
        cards->addWidget(c, 1);
        // Four cards have three gaps. The gaps are widgets rather than layout spacing so that
        // AplicarLayout can give each its own width.
        if (i < 3) {
            auto* sep = new QWidget(this);
            sep->setFixedWidth(6);
            FSeparadores[size_t(i)] = sep;
            cards->addWidget(sep);
        }
        return l;
    };
    // Adds a row with the caption on the left and the figure on the right, and hands the figure
    // back through the reference parameter. Both are buttons with the same action, so a click on
    // either filters.
    auto linha = [&](QGridLayout* l, int r, const QString& nome, const QString& legenda,
                     QPushButton*& figura, const QString& inicial) {
        // The member must be filled before the connect below: the lambda copies the pointer as it
        // is at that moment.
        figura = Figura(nome, legenda, l->parentWidget());
        figura->setText(inicial);
        auto* rotulo = new QPushButton(legenda, l->parentWidget());
        rotulo->setFlat(true);
        connect(rotulo, &QPushButton::clicked, this,
                [this, figura, legenda] { FiltroCards(legenda, figura->text()); });
        l->addWidget(rotulo, r, 0, Qt::AlignLeft);
        l->addWidget(figura, r, 1, Qt::AlignRight);
    };
    // The starting texts are the same two that FiltroCards takes for "nothing to show", so a click
    // before the first reading brings the message and not an empty list.
    const QString zero = QStringLiteral("0");
    const QString zeroReais = QStringLiteral("R$ 0,00");
    QGridLayout* c1 = card(0, QStringLiteral("Declarações"));
    linha(c1, 1, QStringLiteral("lblDeclaracoes"), QStringLiteral("Declarações"), lblDeclaracoes,
          zero);
    QGridLayout* c2 = card(1, QStringLiteral("Alertas"));
    // The space at the end of the caption is part of the key that FiltroCards compares; without it
    // the click would match no case.
    linha(c2, 1, QStringLiteral("lblCpfAusente"), QStringLiteral("CPF ausente "), lblCpfAusente,
          zero);
    linha(c2, 2, QStringLiteral("lblSaldoNegativo"), QStringLiteral("Saldo negativo"),
          lblSaldoNegativo, zero);
    linha(c2, 3, QStringLiteral("lblPendencias"), QStringLiteral("Pendências"), lblPendencias,
          zero);
    QGridLayout* c3 = card(2, QStringLiteral("Impostos"));
    linha(c3, 1, QStringLiteral("lblRestituir"), QStringLiteral("A Restituir"), lblRestituir,
          zeroReais);
    linha(c3, 2, QStringLiteral("lblPagar"), QStringLiteral("A Pagar"), lblPagar, zeroReais);
    // The tax and fee cards carry a refresh picture of their own.
    auto atualizarCard = [this](QGridLayout* l, const QString& nome) {
        auto* b = new QToolButton(l->parentWidget());
        b->setObjectName(nome);
        b->setText(QStringLiteral("↻"));
        b->setAutoRaise(true);
        b->setToolTip(QStringLiteral("Atualizar informações "));
        connect(b, &QToolButton::clicked, this, [this] { Atualizar(); });
        // The picture shares row 0 with the title, which spans both columns, and sits at its right
        // end.
        l->addWidget(b, 0, 1, Qt::AlignRight);
        // Kept in a list so that HabilitarAtualizacao can switch these pictures off together with
        // the one in the header.
        FAtualizarCards << b;
    };
    atualizarCard(c3, QStringLiteral("imgAtImpostos"));
    QGridLayout* c4 = card(3, QStringLiteral("Honorários"));
    atualizarCard(c4, QStringLiteral("imgAtHonorarios"));
    linha(c4, 1, QStringLiteral("lblReceber"), QStringLiteral("A Receber"), lblReceber, zeroReais);
    linha(c4, 2, QStringLiteral("lblRecebidos"), QStringLiteral("Recebidos"), lblRecebidos,
          zeroReais);
    raiz->addLayout(cards);

    // "Tipos Tributação" beside the ranking.
    auto* meio = new QHBoxLayout;
    FColunaGrafico = new QWidget(this);
    auto* lg = new QVBoxLayout(FColunaGrafico);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(new QLabel(QStringLiteral("Tipos Tributação"), FColunaGrafico));
    WebBrowserTiposTributacao =
        NovoGrafico(QStringLiteral("WebBrowserTiposTributacao"), FColunaGrafico);
    lg->addWidget(WebBrowserTiposTributacao, 1);
    FColunaRanking = new QWidget(this);
    auto* lr = new QGridLayout(FColunaRanking);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->addWidget(new QLabel(QStringLiteral("Ranking dos patrimônios"), FColunaRanking), 0, 0, 1,
                  2);
    for (int i = 0; i < 5; ++i) {
        auto* nome = new QPushButton(FColunaRanking);
        nome->setObjectName(QStringLiteral("lblNome%1").arg(i + 1));
        nome->setFlat(true);
        nome->setStyleSheet(QStringLiteral("text-align: left; color: #4E4E4E;"));
        auto* valor = new QPushButton(FColunaRanking);
        valor->setObjectName(QStringLiteral("lblValor%1").arg(i + 1));
        valor->setFlat(true);
        // Positions are passed counting from 1, as AcessarAnaliseCaixa expects: the first row, i =
        // 0, asks for position 1.
        connect(nome, &QPushButton::clicked, this, [this, i] { AcessarAnaliseCaixa(i + 1); });
        connect(valor, &QPushButton::clicked, this, [this, i] { AcessarAnaliseCaixa(i + 1); });
        lblNome[size_t(i)] = nome;
        lblValor[size_t(i)] = valor;
        lr->addWidget(nome, i + 1, 0);
        lr->addWidget(valor, i + 1, 1, Qt::AlignRight);
    }
    FMensagemRanking = new QLabel(SEM_BENS, FColunaRanking);
    FMensagemRanking->setObjectName(QStringLiteral("lblSemBens"));
    FMensagemRanking->setAlignment(Qt::AlignCenter);
    FMensagemRanking->hide();
    // Row 3 also holds the third name and value, so MontarRanking hides the rows whenever it shows
    // this message.
    lr->addWidget(FMensagemRanking, 3, 0, 1, 2);
    // The row after the five names takes the spare height, which keeps the ranking together at the
    // top.
    lr->setRowStretch(6, 1);
    meio->addWidget(FColunaGrafico);
    meio->addWidget(FColunaRanking);
    meio->addStretch(1);
    raiz->addLayout(meio);

    // The two circular charts.
    pnlLinhaCircular = new QWidget(this);
    auto* lc = new QHBoxLayout(pnlLinhaCircular);
    lc->setContentsMargins(0, 0, 0, 0);
    auto coluna = [&](const QString& titulo, QChartView*& vista, const QString& nome) {
        auto* w = new QWidget(pnlLinhaCircular);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(titulo, w));
        vista = NovoGrafico(nome, w);
        l->addWidget(vista, 1);
        lc->addWidget(w, 1);
    };
    coluna(QStringLiteral("Situação RFB"), WebBrowserRFB, QStringLiteral("WebBrowserRFB"));
    coluna(QStringLiteral("Status Declaração"), WebBrowserStatusDeclaracao,
           QStringLiteral("WebBrowserStatusDeclaracao"));
    raiz->addWidget(pnlLinhaCircular);
    raiz->addStretch(1);
    // A provisional width gives the rows and columns a size until the first real resize. It sets
    // sizes without reading data.
    AplicarLayout(1000);
}

void TfrmDashoardInfo::AtualizarDashboard()
{
    // Starting a running timer begins its 500 ms again, so several requests in quick succession
    // end in one refresh. The wait also lets the caller finish before the gathering starts.
    Timer1.start();
}

// The delayed refresh asked for by AtualizarDashboard. The timer is a repeating one, so it is
// stopped here before the work; otherwise the gathering would run again every half second.
// lAtuaAuto stays true until Atualizar ends.
void TfrmDashoardInfo::Timer1Timer()
{
    lAtuaAuto = true;
    Timer1.stop();
    // Done on the first tick only. From here ExecucaoDash answers true, and the destructor uses
    // the same flag to know that a callback may have to be withdrawn.
    if (!bExecucaoDash) {
        bExecucaoDash = true;
        // From now on the home panel's own reloads redraw the charts.
        if (oPainel)
            oPainel->DefinirAoRecarregar([this] { MontaGraficos(); });
    }
    // Stays until LerInformacoes replaces it with the time of the last update.
    lblAtualizacao->setText(
        QStringLiteral("Coletando informações para seu Dashboard. Aguarde um momento..."));
    Atualizar();
}

void TfrmDashoardInfo::HabilitarAtualizacao(bool habilitar)
{
    for (QToolButton* b : std::as_const(FAtualizarCards))
        b->setEnabled(habilitar);
    imgAt1->setEnabled(habilitar);
    // While working the refresh picture gives way to the working one, with its own hint.
    imgAt1->setText(habilitar ? IMAGEM_RECARREGAR : IMAGEM_TRABALHANDO);
    imgAt1->setToolTip(habilitar ? QStringLiteral("Recarregar Dashboard")
                                 : QStringLiteral("Atualizar informações "));
}

// The whole refresh, shared by the timer and the refresh pictures. The home panel reloads first,
// so that the figures and charts are read after its work, and the portal's totals come last. The
// pictures are switched off throughout, so a second click cannot start another refresh.
void TfrmDashoardInfo::Atualizar()
{
    HabilitarAtualizacao(false);
    ResultadoSimples r;
    if (oPainel)
        r = oPainel->AtualizarPeloDashboard();
    // Run whatever the panel's result was: after a failed reload the charts still show what can be
    // read.
    MontaGraficos();
    const std::optional<TTotaisPortal> portal = FAnfitriao.AtualizarTotaisPortal();
    // No totals from the host hides the line, so those of an earlier refresh do not stay on
    // screen.
    lblPortal->setVisible(portal.has_value());
    if (portal)
        lblPortal->setText(TextoTotaisPortal(*portal));
    // The pictures and the panel's timer come back also after a failure, then shown.
    HabilitarAtualizacao(true);
    lAtuaAuto = false;
    if (!r)
        MostrarErro(r.Erro());
}

QString TfrmDashoardInfo::TextoTotaisPortal(const TTotaisPortal& t)
{
    // Each arg fills the lowest marker still open, so the order of the calls decides which number
    // goes where: 3, 1, 2, 0 reads 3 sent and 1 received for pending items, then 2 and 0 for the
    // spreadsheets.
    QString texto = QStringLiteral("Interação com clientes - Pendências: %1 enviados, %2 "
                                   "recebidos | Planilha de Dados: %3 enviados, %4 recebidos")
                        .arg(t.PendenciasEnviadas)
                        .arg(t.PendenciasRetornadas)
                        .arg(t.PlanilhasEnviadas)
                        .arg(t.PlanilhasRetornadas);
    if (t.Atualizacao.isValid())
        texto += QStringLiteral(" | Atualizado em ")
                 + t.Atualizacao.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    return texto;
}

QString TfrmDashoardInfo::LerUltimaAtual()
{
    return UltimaAtualizacaoUsuario();
}

// Runs the queries one after another, keeps the results in the F fields for the chart methods and
// writes the cards. A query that fails leaves its field empty or at its starting value instead of
// the previous figures, and the others still run.
void TfrmDashoardInfo::LerInformacoes()
{
    for (QWidget* c : FCards)
        Aparencia::Arredonda(c);
    const TExercicio ex = FAnfitriao.Exercicio();
    const QString exercicio = ex.Exercicio();
    // The base year is the one before the exercise year: exercise 2025 has base 2024. The fees and
    // one set of the taxation bars are read for the base year.
    const QString base = QString::number(exercicio.toInt() - 1);
    QStringList erros;
    // Notes the error of a failed result and tells whether the value may be used. Each result has
    // to pass through here before Valor() is called.
    auto guardar = [&erros](const auto& r) {
        if (!r)
            erros << r.Erro();
        return bool(r);
    };
    const auto resumo = TdmDashboard::qryResumoDeclaracoes(ex, exercicio);
    FResumo = guardar(resumo) ? resumo.Valor() : TResumoDashboard();
    const auto status = TdmDashboard::qryStatusDeclaracao(ex, exercicio);
    FStatus = guardar(status) ? status.Valor() : QList<TLinhaDashboard>();
    const auto ranking = TdmDashboard::qryRankPatimonial(ex, exercicio, 5);
    FRanking = guardar(ranking) ? ranking.Valor() : QList<TLinhaRanking>();
    const auto tiposE = TdmDashboard::qryTipoTributacaoExercicio(ex, exercicio);
    FTiposExercicio = guardar(tiposE) ? tiposE.Valor() : QList<TLinhaDashboard>();
    const auto tiposB = TdmDashboard::qryTipoTributacaoBase(ex, base);
    FTiposBase = guardar(tiposB) ? tiposB.Valor() : QList<TLinhaDashboard>();
    // Adds up the list of amounts a fee query returns. An empty list or a failed query leaves the
    // total as it was constructed.
    auto soma = [&](const Resultado<QList<Valor>>& r) {
        Valor total;
        if (guardar(r)) {
            for (const Valor& v : r.Valor())
                total = total + v;
        }
        return total;
    };
    const Valor abertos = soma(TdmDashboard::qryHonAbertas(ex, base));
    const Valor pagos = soma(TdmDashboard::qryHonPagas(ex, base));
    const auto situacao = TdmDashboard::qrySituacaoRFB(ex, exercicio);
    FSituacao = guardar(situacao) ? situacao.Valor() : QList<TLinhaDashboard>();

    lblDeclaracoes->setText(QString::number(FResumo.TOTDeclaracoes));
    lblCpfAusente->setText(QString::number(FResumo.TOTCpfAusente));
    lblSaldoNegativo->setText(QString::number(FResumo.TOTNegativo));
    lblPendencias->setText(QString::number(FResumo.TOTPendencias));
    lblRestituir->setText(TextoDinheiroDashboard(FResumo.TOTRestituir));
    lblPagar->setText(TextoDinheiroDashboard(FResumo.TOTImpostoDevido));
    lblReceber->setText(TextoDinheiroDashboard(abertos));
    lblRecebidos->setText(TextoDinheiroDashboard(pagos));
    lblAtualizacao->setText(QStringLiteral("Atualizado em ") + LerUltimaAtual());
    // Several queries may fail for one and the same cause, so a single message, the first, is
    // logged and shown. During a resize FSemMensagens holds back the dialog but not the log.
    if (!erros.isEmpty()) {
        RegistrarLog(QStringLiteral("frmDashoardInfo"), QStringLiteral("LerInformacoes"),
                     erros.first());
        if (!FSemMensagens)
            MostrarErro(erros.first());
    }
}

// Redraws one circular chart from its rows, as a full pie or, with rosca, as a ring. Rows 5, 0, 3
// give two segments, 5 and 3. If no row is above zero they are all kept, without data labels, so
// that the legend still names them.
void TfrmDashoardInfo::MontarGraficoCircular(QChartView* vista,
                                             const QList<TLinhaDashboard>& linhas, bool rosca,
                                             const std::function<void(const QString&)>& clique)
{
    QChart* grafico = vista->chart();
    // The chart deletes the old series here, and with it the segments and their click connections,
    // so repeated builds do not pile up.
    grafico->removeAllSeries();
    auto* serie = new QPieSeries(grafico);
    if (rosca)
        serie->setHoleSize(0.45);
    bool algum = false;
    for (const TLinhaDashboard& l : linhas)
        algum = algum || l.Value > 0;
    // Data labels black when a row has a value, white otherwise.
    const QColor corRotulo = algum ? QColor(0, 0, 0) : QColor(255, 255, 255);
    QStringList rotulos;
    QStringList cores;
    for (const TLinhaDashboard& l : linhas) {
        if (l.Value <= 0 && algum)
            continue;   // empty segments are left out
        auto* fatia = serie->append(l.Label, l.Value);
        // rotulos and cores grow together with the series, and a skipped row enters none of the
        // three. That is what lets the loops below pair them by index.
        rotulos << l.Label;
        fatia->setProperty("rotulo", l.Label);
        cores << l.RGB;
        // The segment's own label is the number drawn on the chart. The legend would repeat it,
        // which is why the markers are renamed at the end.
        fatia->setLabel(QString::number(l.Value));
        fatia->setLabelVisible(l.Value > 0);
        const QString rotulo = l.Label;
        // The click comes long after this method has returned, so the lambda keeps its own copies
        // of the function and the label.
        connect(fatia, &QPieSlice::clicked, this, [clique, rotulo] { clique(rotulo); });
    }
    grafico->addSeries(serie);
    // The chart's theme is applied when the series is added: the data labels' look after it.
    const QList<QPieSlice*> fatias = serie->slices();
    for (int i = 0; i < fatias.size(); ++i) {
        QPieSlice* fatia = fatias.at(i);
        // A row whose colour text cannot be split in three keeps the colour the theme gave the
        // segment.
        fatia->setColor(CorRgb(cores.value(i), fatia->color()));
        fatia->setLabelColor(corRotulo);
        fatia->setLabelFont(FonteRotulos());
    }
    // The legend names the segments: bold Arial of the legend size, on the right.
    QLegend* legenda = grafico->legend();
    legenda->setVisible(true);
    legenda->setAlignment(Qt::AlignRight);
    QFont f(QStringLiteral("Arial"));
    // The size comes from AplicarLayout, so a new width reaches the legend only if the layout runs
    // before the chart is built, as in resizeEvent.
    f.setPointSize(iFonteLegRfd);
    f.setBold(true);
    legenda->setFont(f);
    // Light on the charts' dark gradient, on both charts.
    legenda->setLabelColor(QColor(255, 255, 255));
    // The markers exist only once the series is in the chart, and there is one for each segment,
    // in the same order.
    const QList<QLegendMarker*> marcas = legenda->markers(serie);
    for (int i = 0; i < marcas.size() && i < rotulos.size(); ++i)
        marcas.at(i)->setLabel(rotulos.at(i));
}

// Draws the base year and the exercise year side by side for each kind of taxation. The two lists
// are paired by position and not by label, so both queries must return the kinds in the same
// order.
void TfrmDashoardInfo::MontarGraficoBarras()
{
    QChart* grafico = WebBrowserTiposTributacao->chart();
    grafico->removeAllSeries();
    // Removing the series leaves the axes in the chart; without this each build would add another
    // pair beside the old ones.
    for (QAbstractAxis* eixo : grafico->axes())
        grafico->removeAxis(eixo);
    const QString exercicio = FAnfitriao.Exercicio().Exercicio();
    const QString base = QString::number(exercicio.toInt() - 1);
    auto* conjuntoBase = new QBarSet(base);
    conjuntoBase->setColor(QColor(30, 182, 203));
    auto* conjuntoExercicio = new QBarSet(exercicio);
    conjuntoExercicio->setColor(QColor(65, 105, 225));
    QStringList categorias;
    for (const TLinhaDashboard& l : FTiposBase) {
        categorias << l.Label;
        *conjuntoBase << l.Value;
    }
    for (int i = 0; i < FTiposExercicio.size(); ++i) {
        // The base year's labels come first, and the exercise adds one only past their end: with 2
        // base rows and 3 exercise rows, the third category takes its name from the exercise.
        if (i >= categorias.size())
            categorias << FTiposExercicio.at(i).Label;
        *conjuntoExercicio << FTiposExercicio.at(i).Value;
    }
    auto* serie = new QHorizontalBarSeries(grafico);
    serie->append(conjuntoBase);
    serie->append(conjuntoExercicio);
    serie->setLabelsVisible(true);
    for (QBarSet* conjunto : {conjuntoBase, conjuntoExercicio}) {
        // The index is the bar's place within its set, which is also its place in categorias. The
        // list is copied, so a click uses the labels of the build that drew the bar.
        connect(conjunto, &QBarSet::clicked, this, [this, categorias](int indice) {
            if (indice >= 0 && indice < categorias.size())
                FiltroTipoTributacao(categorias.at(indice));
        });
    }
    grafico->addSeries(serie);
    for (QBarSet* conjunto : {conjuntoBase, conjuntoExercicio}) {
        // As with the segments of the circular charts, the theme comes in when the series is
        // added, so colours and label look are set after it.
        conjunto->setColor(conjunto == conjuntoBase ? QColor(30, 182, 203) : QColor(65, 105, 225));
        conjunto->setLabelColor(QColor(0, 0, 0));
        conjunto->setLabelFont(FonteRotulos());
    }
    auto* eixoCategorias = new QBarCategoryAxis(grafico);
    eixoCategorias->append(categorias);
    eixoCategorias->setLabelsColor(QColor(255, 255, 255));
    grafico->addAxis(eixoCategorias, Qt::AlignLeft);
    // Without being attached to both axes, the bars would not follow the scale that the axes show.
    serie->attachAxis(eixoCategorias);
    // Starts at 1 so that the axis keeps a range when the lists are empty or all values are zero.
    int maximo = 1;
    for (const QList<TLinhaDashboard>* linhas : {&FTiposBase, &FTiposExercicio}) {
        for (const TLinhaDashboard& l : *linhas)
            maximo = std::max(maximo, l.Value);
    }
    auto* eixoValores = new QValueAxis(grafico);
    eixoValores->setRange(0, maximo);
    // Small counts get one tick for each whole number: a maximum of 4 gives 5 ticks, 0 to 4. From
    // 10 on there are 11 ticks, so a maximum of 50 is marked in steps of 5.
    eixoValores->setTickCount(std::min(maximo, 10) + 1);
    eixoValores->setLabelFormat(QStringLiteral("%d"));
    eixoValores->setLabelsColor(QColor(255, 255, 255));
    grafico->addAxis(eixoValores, Qt::AlignBottom);
    serie->attachAxis(eixoValores);
    QFont fonteEixo = eixoCategorias->labelsFont();
    fonteEixo.setPointSize(8);
    eixoCategorias->setLabelsFont(fonteEixo);
    grafico->legend()->setVisible(true);
    grafico->legend()->setAlignment(Qt::AlignBottom);
    grafico->legend()->setLabelColor(QColor(255, 255, 255));
}

// Starts by blanking and showing all five rows, which undoes the hiding left by an earlier empty
// ranking. With 3 entries, rows 4 and 5 stay visible but blank.
void TfrmDashoardInfo::MontarRanking()
{
    for (int i = 0; i < 5; ++i) {
        lblNome[size_t(i)]->setText(QString());
        lblValor[size_t(i)]->setText(QString());
        lblNome[size_t(i)]->setVisible(true);
        lblValor[size_t(i)]->setVisible(true);
    }
    FMensagemRanking->setVisible(FRanking.isEmpty());
    if (FRanking.isEmpty()) {
        for (int i = 0; i < 5; ++i) {
            lblNome[size_t(i)]->setVisible(false);
            lblValor[size_t(i)]->setVisible(false);
        }
        return;
    }
    for (int i = 0; i < 5 && i < FRanking.size(); ++i) {
        const TLinhaRanking& l = FRanking.at(i);
        lblNome[size_t(i)]->setText(FormatarNome(l.Label));
        lblValor[size_t(i)]->setText(TextoDinheiroDashboard(l.Value));
    }
}

// Reads first, then draws, as the chart methods take their data from the F fields alone. It is
// reached from Atualizar, from a resize and from the home panel's reload callback.
void TfrmDashoardInfo::MontaGraficos()
{
    LerInformacoes();
    MontarGraficoCircular(WebBrowserRFB, FSituacao, false,
                          [this](const QString& r) { FiltroRFB(r); });
    MontarGraficoCircular(WebBrowserStatusDeclaracao, FStatus, true,
                          [this](const QString& r) { FiltroStatusDeclaracao(r); });
    MontarGraficoBarras();
    MontarRanking();
}

// Decides what a click on a card does. The four counters filter the home panel and bring it to the
// front; the four amounts open a module with a filter already chosen. A counter without a home
// panel falls through the last chain and does nothing.
void TfrmDashoardInfo::FiltroCards(const QString& qual, const QString& texto)
{
    if (lModoExibir)
        return;
    const QString t = texto.trimmed();
    // The test is on the displayed text, so these two must stay equal to the way zero is written
    // on the cards.
    if (t == QStringLiteral("0") || t == QStringLiteral("R$ 0,00")) {
        MostrarInformacao(SEM_INFORMACOES);
        return;
    }
    const bool contador =
        qual == QStringLiteral("Declarações") || qual == QStringLiteral("CPF ausente ")
        || qual == QStringLiteral("Saldo negativo") || qual == QStringLiteral("Pendências");
    if (contador && oPainel) {
        oPainel->MarcarFiltroDashboard();
        if (qual == QStringLiteral("CPF ausente "))
            oPainel->FiltrarCpfAusente();
        // A separate if, not an else: "CPF ausente " sets its own filter above and then reaches
        // the last branch, which presses the filter for all.
        if (qual == QStringLiteral("Saldo negativo"))
            oPainel->PressionarFiltro(FILTRO_SALDO_NEGATIVO);
        else if (qual == QStringLiteral("Pendências"))
            oPainel->PressionarFiltro(FILTRO_COM_PENDENCIA);
        else
            oPainel->PressionarFiltro(FILTRO_TODAS);
        FAnfitriao.AtivarMeuPainel();
        return;
    }
    if (qual == QStringLiteral("A Restituir"))
        FAnfitriao.AtivarModuloMenu(QStringLiteral("Darfs"), QStringLiteral("Restituir"));
    else if (qual == QStringLiteral("A Pagar"))
        FAnfitriao.AtivarModuloMenu(QStringLiteral("Darfs"), QStringLiteral("Pagar"));
    else if (qual == QStringLiteral("A Receber"))
        FAnfitriao.AtivarModuloMenu(QStringLiteral("Pagamentos"), QStringLiteral("Receber"));
    else if (qual == QStringLiteral("Recebidos"))
        FAnfitriao.AtivarModuloMenu(QStringLiteral("Pagamentos"), QStringLiteral("Pago"));
}

// A click on the tax-authority chart. The label is the row's name, not the number drawn on the
// segment, and GetValorStatus turns it into the value the panel selects by.
void TfrmDashoardInfo::FiltroRFB(const QString& rotulo)
{
    if (lModoExibir || !oPainel)
        return;
    oPainel->MarcarFiltroDashboard();
    oPainel->SelecionarSituacaoRfb(GetValorStatus(rotulo));
    FAnfitriao.AtivarMeuPainel();
}

void TfrmDashoardInfo::FiltroStatusDeclaracao(const QString& rotulo)
{
    if (lModoExibir || !oPainel)
        return;
    oPainel->MarcarFiltroDashboard();
    // A label outside these three presses no filter, but the home panel still comes to the front.
    const QString t = rotulo.trimmed();
    if (t == QStringLiteral("Não Inicializada"))
        oPainel->PressionarFiltro(FILTRO_NAO_INICIADAS);
    else if (t == QStringLiteral("Em Andamento"))
        oPainel->PressionarFiltro(FILTRO_EM_ANDAMENTO);
    else if (t == QStringLiteral("Finalizada"))
        oPainel->PressionarFiltro(FILTRO_FINALIZADAS);
    FAnfitriao.AtivarMeuPainel();
}

void TfrmDashoardInfo::FiltroTipoTributacao(const QString& rotulo)
{
    if (lModoExibir || !oPainel)
        return;
    oPainel->MarcarFiltroDashboard();
    const QString t = rotulo.trimmed();
    // Another label keeps the kind chosen before.
    oPainel->FiltrarTipoTributacao(t == QStringLiteral("Declaração Simplificada") ? 0
                                   : t == QStringLiteral("Declaração Completa")   ? 1
                                                                                  : -1);
    oPainel->PressionarFiltro(FILTRO_TODAS);
    FAnfitriao.AtivarMeuPainel();
}

// Opens the cash analysis for a ranked person. Positions outside 1 to 5 are ignored.
void TfrmDashoardInfo::AcessarAnaliseCaixa(int posicao)
{
    if (lModoExibir || !oPainel || posicao < 1 || posicao > 5)
        return;
    // The ranking as it stands now, not the names shown.
    const TExercicio ex = FAnfitriao.Exercicio();
    // The position doubles as the query's limit: for position 3 the first three are asked for and
    // the last of them, index 2, is used.
    const auto r = TdmDashboard::qryRankPatimonial(ex, ex.Exercicio(), posicao);
    if (!r) {
        MostrarErro(r.Erro());
        return;
    }
    // The ranking may be shorter than the position clicked, as with one of the blank rows, and
    // then nothing opens.
    if (r.Valor().size() < posicao)
        return;
    const TLinhaRanking& l = r.Valor().at(posicao - 1);
    oPainel->AnalisedeCaixa(l.Cpf, l.Nome, true);
}

void TfrmDashoardInfo::DefinirDicasDaAplicacao()
{
    // Without a QApplication, as in a program with only the core application, there are no styles
    // or hints to set.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    // This runs each time the tab is shown, and the test keeps the style from being wrapped again
    // and again. The proxy takes ownership of the current style, and the application takes
    // ownership of the proxy.
    if (QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay) != ESPERA_DICA_MS)
        QApplication::setStyle(new TEstiloDicas(QApplication::style()));
    // One filter for the application, made with the first tab shown.
    static QPointer<QObject> filtro;
    // The filter belongs to the application and dies with it. The QPointer then turns null, so a
    // later application gets a filter of its own.
    if (!filtro) {
        filtro = new TDicasSemPrazo(app);
        app->installEventFilter(filtro);
    }
}

// Applies the sizes that LayoutDashboard works out from the width and the main menu's visibility,
// and keeps the legend's font size for the next chart build. It changes sizes only; the charts are
// redrawn by the caller.
void TfrmDashoardInfo::AplicarLayout(int largura)
{
    const TLayoutDashboard l = LayoutDashboard(largura, lMenuPric);
    iTamGrfRfd = l.FAlturaGrafico;
    iFonteLegRfd = l.FFonteLegenda;
    for (int i = 0; i < 3; ++i)
        FSeparadores[size_t(i)]->setFixedWidth(l.FSeparadores[i]);
    // The two columns side by side never wider than the tab (margins, spacing and the
    // vertical scroll bar left out), so that no figure on the right is cut.
    const int cabe = std::max(200, (largura - 60) / 2);
    FColunaGrafico->setFixedWidth(std::min(l.FLarguraColuna, cabe));
    FColunaRanking->setFixedWidth(std::min(l.FLarguraColuna, cabe));
    WebBrowserTiposTributacao->setFixedHeight(220);
    pnlLinhaCircular->setFixedHeight(l.FAlturaLinhaCircular);
}

void TfrmDashoardInfo::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The layout rule runs while the tab is in front, or while the home panel is still in its
    // first run (the window takes its size then).
    if (FAnfitriao.PaginaAtiva() != IAnfitriaoPainel::EPagina::Dashboard
        && !FAnfitriao.PainelEmPrimeiraExecucao())
        return;
    // A failure of the build during a resize is ignored (logged, not shown).
    const QScopedValueRollback<bool> silencio(FSemMensagens, true);
    // Layout before charts, since the legend takes its font size from it. MontaGraficos also reads
    // the data again, so each resize that gets this far runs the queries.
    AplicarLayout(width());
    MontaGraficos();
}

void TfrmDashoardInfo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    DefinirDicasDaAplicacao();
}
