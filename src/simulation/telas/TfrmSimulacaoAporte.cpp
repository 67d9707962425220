// The private-pension contribution screen.

#include "TfrmSimulacaoAporte.h"

#include "CaixasTela.h"

#include <simulation/aporte/TSimulacaoAporte.h>
#include <simulation/editor/TCaixasSimulacao.h>

#include <common/Conversoes.h>
#include <platform/ServicoDialogos.h>

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace simulacao;

namespace {

// Shows ten rows of figures in three columns side by side and lets the user pick one column as the
// simulation's option. The constructor builds the columns from a table of captions, selects the
// option held by the simulation and fills in the figures. Clicks on the headings and Enter in the
// contribution box both arrive through eventFilter, which passes them to EscolherColuna or
// edAporteEnter. The simulation object, held by reference, is the shared state: results are read
// from it, and the chosen letter and the typed contribution are written straight into it.
const QString ATENCAO = QStringLiteral("Atenção");

struct TLinhaAporte
{
    const char* Legenda;
    bool Negrito;
};

// The index of an entry is the row number MostrarColuna writes to, so the order here and the
// numbers 0 to 9 there must change together. The null caption marks row 2, whose text differs per
// column and comes from the column's terceira.
const TLinhaAporte LINHAS[] = {{"- Total de rendimentos", false},
                               {"- Total de deduções", false},
                               {nullptr, false},
                               {"- Base de cálculo do IRRF", false},
                               {"- IRRF devido", false},
                               {"- IRRF pago", false},
                               {"- IRRF resultado", false},
                               {"- Economia fiscal", true},
                               {"Saldo do caixa", true},
                               {"Média mensal", true}};

// Base and tax below zero are shown as zero; the result row does not pass through here because its
// sign picks the caption.
Valor NaoNegativo(const Valor& v)
{
    return v.EhNegativo() ? Valor() : v;
}

}   // namespace

// The simulation is kept by reference and must outlive the screen; the rules are moved into the
// screen's own copy. The widgets have to exist before the calls at the end, since EscolherColuna
// and Mostrar find panels, headings and value labels in the hashes filled by the loop.
TfrmSimulacaoAporte::TfrmSimulacaoAporte(TSimulacaoAporte& aporte, TRegrasIrpf regras,
                                         QWidget* parent)
    : TfrmMOFormBase(parent), FSimulacaoAporte(aporte), FRegras(std::move(regras))
{
    setObjectName(QStringLiteral("frmSimulacaoAporte"));
    SetTitulo(QStringLiteral("Simulação de Aporte da Previdência Complementar"));
    auto* raiz = new QHBoxLayout(this);
    const struct
    {
        QChar letra;
        const char* cabecalho;
        const char* nomeCabecalho;
        const char* terceira;
    } colunas[] = {
        {u'A', "Dados já simulados na área de impostos", "Panel5", "- Contrib.Compl./FAPI Anual"},
        {u'B', "Dados simulados após definição do valor do aporte", "Panel3", "- Valor a aportar"},
        {u'C', "Dados simulados com aporte máximo permitido", "Panel8",
         "- Aporte máximo cf. RFB"}};
    for (const auto& c : colunas) {
        auto* grupo = new QGroupBox(this);
        auto* lg = new QVBoxLayout(grupo);
        auto* painel = new QFrame(grupo);
        painel->setObjectName(QStringLiteral("pnlOpcao") + c.letra);
        painel->setAutoFillBackground(true);
        painel->setPalette(QPalette(Qt::white));
        auto* lp = new QVBoxLayout(painel);
        lp->setContentsMargins(4, 4, 4, 4);
        auto* cab = new QLabel(QString::fromUtf8(c.cabecalho), painel);
        cab->setObjectName(QString::fromLatin1(c.nomeCabecalho));
        cab->setFixedHeight(41);
        cab->setWordWrap(true);
        cab->setAlignment(Qt::AlignCenter);
        cab->setAutoFillBackground(true);
        QFont f = cab->font();
        f.setBold(true);
        cab->setFont(f);
        // The cursor is more than decoration: EscolherColuna reads the forbidden shape as "already
        // chosen".
        cab->setCursor(c.letra == u'A' ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so the click is caught in eventFilter.
        cab->installEventFilter(this);
        lp->addWidget(cab);
        auto* corpo = new QWidget(painel);
        corpo->setAutoFillBackground(true);
        auto* g = new QGridLayout(corpo);
        int r = 0;
        for (const TLinhaAporte& l : LINHAS) {
            auto* legenda = new QLabel(
                l.Legenda ? QString::fromUtf8(l.Legenda) : QString::fromUtf8(c.terceira), corpo);
            legenda->setObjectName(QStringLiteral("lblLegenda%1%2").arg(c.letra).arg(r));
            if (l.Negrito) {
                QFont fn = legenda->font();
                fn.setBold(true);
                legenda->setFont(fn);
            }
            g->addWidget(legenda, r, 0);
            // Only column B gets an input box in row 2, so no label named lblValorB2 exists;
            // MostrarColuna relies on a missing label being skipped.
            if (!l.Legenda && c.letra == u'B') {
                edAporte = NovaCaixaDinheiro(corpo, QStringLiteral("edAporte"));
                edAporte->installEventFilter(this);
                g->addWidget(edAporte, r, 1);
            } else {
                auto* valor = new QLabel(QStringLiteral("0,00"), corpo);
                valor->setObjectName(QStringLiteral("lblValor%1%2").arg(c.letra).arg(r));
                valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                valor->setMinimumWidth(110);
                FValores.insert(valor->objectName(), valor);
                g->addWidget(valor, r, 1);
            }
            ++r;
        }
        // After the loop r is 10, an empty row that takes the spare height and keeps the ten rows
        // together at the top.
        g->setRowStretch(r, 1);
        lp->addWidget(corpo, 1);
        lg->addWidget(painel);
        FPaineis.insert(c.letra, painel);
        FCabecalhos.insert(c.letra, cab);
        raiz->addWidget(grupo, 1);
    }

    FSimulacaoAporte.Salvar = false;
    const QString opcao = FSimulacaoAporte.Opcao;
    // Any stored text other than "A" or "B", empty included, selects C, and EscolherColuna then
    // writes "C" back into the simulation.
    EscolherColuna(opcao == u"A" ? u'A' : opcao == u"B" ? u'B' : u'C');
    Mostrar();
}

bool TfrmSimulacaoAporte::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonRelease) {
        for (auto it = FCabecalhos.cbegin(); it != FCabecalhos.cend(); ++it)
            if (it.value() == objeto)
                EscolherColuna(it.key());
    } else if (objeto == edAporte && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            edAporteEnter();
            // Returning true ends the key press here, so Enter calculates and goes no further.
            return true;
        }
    }
    return TfrmMOFormBase::eventFilter(objeto, evento);
}

void TfrmSimulacaoAporte::EscolherColuna(QChar coluna)
{
    QLabel* cab = FCabecalhos.value(coluna);
    // Covers an unknown letter and the column already chosen. Past this point FPaineis holds the
    // letter too, as both hashes are filled with the same keys.
    if (!cab || cab->cursor().shape() == Qt::ForbiddenCursor)
        return;
    // Copied before the loop repaints anything: a column not yet chosen still has the plain
    // palette, and that one is handed to the others. Going from B to C, C's plain palette is what
    // B gets back.
    const QPalette anterior = FPaineis.value(coluna)->palette();
    for (auto it = FPaineis.cbegin(); it != FPaineis.cend(); ++it) {
        if (it.key() == coluna) {
            it.value()->setPalette(QPalette(Qt::black));
            FCabecalhos.value(it.key())->setCursor(Qt::ForbiddenCursor);
        } else {
            it.value()->setPalette(anterior);
            FCabecalhos.value(it.key())->setCursor(Qt::PointingHandCursor);
        }
    }
    // The headings and rows keep their own background inside the frame.
    for (QLabel* c : std::as_const(FCabecalhos))
        c->setPalette(QPalette(Qt::white));
    FSimulacaoAporte.Opcao = QString(coluna);
}

void TfrmSimulacaoAporte::MostrarColuna(QChar coluna)
{
    const TSimulacaoAporte& a = FSimulacaoAporte;
    const auto valor = [&](int linha, const Valor& v) {
        if (QLabel* l = FValores.value(QStringLiteral("lblValor%1%2").arg(coluna).arg(linha)))
            l->setText(TextoMoeda(v));
    };
    const bool b = coluna == u'B';
    const bool c = coluna == u'C';
    valor(0, a.TotalRendimento);
    valor(1, coluna == u'A' ? a.TotalDeducao : a.TotalDeducaoOpcao);
    valor(2, c ? a.AporteMaximo : a.PrevidenciaComplementar);
    valor(3, NaoNegativo(b ? a.BaseCalculoB : c ? a.BaseCalculoC : a.BaseCalculoA));
    valor(4, NaoNegativo(b ? a.ImpostoDevidoB : c ? a.ImpostoDevidoC : a.ImpostoDevidoA));
    valor(5, a.ImpostoPago);
    const Valor resultado = b   ? a.ResultadoImpostoB
                            : c ? a.ResultadoImpostoC
                                : a.ResultadoImpostoA;
    // The amount is shown without its sign and the caption of row 6 tells the direction: -500
    // appears as 500 under "(Restituir)", 500 as 500 under "(Pagar)".
    valor(6, resultado.Abs());
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblLegenda%1%2").arg(coluna).arg(6)))
        l->setText(resultado.EhNegativo() ? QStringLiteral("- IRRF resultado (Restituir)")
                                          : QStringLiteral("- IRRF resultado (Pagar)"));
    valor(7, b ? a.EconomiaFiscalB : c ? a.EconomiaFiscalC : a.EconomiaFiscalA);
    valor(8, b ? a.SaldoCaixaB : c ? a.SaldoCaixaC : a.SaldoCaixaA);
    valor(9, b ? a.MediaSaldoB : c ? a.MediaSaldoC : a.MediaSaldoA);
}

void TfrmSimulacaoAporte::Mostrar()
{
    for (QChar c : {u'A', u'B', u'C'})
        MostrarColuna(c);
}

void TfrmSimulacaoAporte::edAporteEnter()
{
    TSimulacaoAporte& a = FSimulacaoAporte;
    // The contribution must be stored before CalcularOpcaoB, which receives only the rules as its
    // argument.
    a.ValorAporte = ConverteString(edAporte->text());
    a.CalcularOpcaoB(FRegras);
    if (a.ValorAporte + a.PrevidenciaComplementar > a.AporteMaximo + a.PrevidenciaComplementar)
        MostrarInformacao(
            QStringLiteral("As deduções relativas à Contribuições a Entidades de Previdência "
                           "Privada (inclusive FAPI e Funpresp) não podem exceder a 12% dos "
                           "Rendimentos Tributáveis e, de acordo com os dados da sua simulação, "
                           "esse limite foi ultrapassado.\n\rPara o cálculo do imposto devido, "
                           "será levado em consideração o valor do limite legal, "
                           "indepedentemente dos valores aqui informados."),
            ATENCAO);
    // Rewrites the B labels with the recalculated figures, including row 1 with TotalDeducaoOpcao;
    // the replacement of that row below therefore has to come after it.
    MostrarColuna(u'B');
    // After a typed contribution the deductions are those without the contributions held.
    if (QLabel* l = FValores.value(QStringLiteral("lblValorB1")))
        l->setText(TextoMoeda(a.TotalDeducao));
}
