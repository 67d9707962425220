// The capital gain on the sale of a property, and the parts the donation screen shares.

#include "TfrmSimulacaoGanhoCapital.h"

#include "CaixasTela.h"

#include <simulation/TModeloGrade.h>
#include <simulation/documento/TSimulacaoAnaliseCaixa.h>
#include <simulation/imoveis/TListaImoveis.h>

#include <common/Conversoes.h>
#include <common/FormatoN.h>
#include <common/ModeloAno.h>
#include <controls/NotificacaoEvento.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace simulacao;

namespace {

// Takes a property sale from typed data to the calculated capital gain and on to the cash
// analysis. In the base class, leaving a box validates and formats it, an answer opens or closes
// later questions, and showing the result tab copies the boxes into the property, simulates and
// displays the figures. The derived form adds the property grid and the save, apply and undo
// buttons. The property is found by the ID given to DefinirImovel, so that call precedes loading.
// bValidar suspends the required-field checks, and FDevolvendo silences other boxes while focus
// returns to a refused one.
const QString ATENCAO = QStringLiteral("Atenção");
const QString DATA_INVALIDA =
    QStringLiteral("Data informada é invalida. Informe a data no formato dd/mm/aaaa.");
const QString CORRETAGEM = QStringLiteral(
    "Custo de corretagem / Custo de aquisição deve ser menor que o valor da alienação");
// Column numbers in the grid model that FImoveis builds. They have to follow that model's column
// order, since cells are read by number and their texts decide which buttons are enabled.
constexpr int COL_ITEM = 0;
constexpr int COL_SIMULADO = 6;
constexpr int COL_APLICADO = 7;
// These serve as button ids in each question's group and as the column offset in the layout, so
// Marcado(4, PARCIAL) asks for the third button of the fifth question.
constexpr int SIM = 0;
constexpr int NAO = 1;
constexpr int PARCIAL = 2;

// Drops everything that is not a digit, keeping the order; the date tests below use it to ignore
// the mask's separators.
QString Digitos(const QString& texto)
{
    QString r;
    for (const QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

// A masked box left blank still returns its separators, so isEmpty would not recognise it; without
// any digit the date counts as empty.
bool DataVazia(const QLineEdit* caixa)
{
    return caixa->text().trimmed() == u"/  /" || Digitos(caixa->text()).isEmpty();
}

// The box holds digits: its digits compare greater than "0" as text.
bool TemDigitos(const QLineEdit* caixa)
{
    // No digits and a single "0" give false, while two or more digits give true, even "00": this
    // says that something was typed, not that it is a date.
    return Digitos(caixa->text()) > u"0";
}

// An incomplete or impossible date, such as 31 February, gives an invalid QDate, which callers can
// recognise with isValid.
QDate Data(const QLineEdit* caixa)
{
    return QDate::fromString(caixa->text(), QStringLiteral("dd/MM/yyyy"));
}

// 30/12/1899 counts as no date, just like an invalid one; both give empty text, which leaves the
// masked box blank.
QString TextoData(const QDate& d)
{
    return d.isValid() && d != QDate(1899, 12, 30) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                                   : QString();
}

// The width of 15 equals the maximum length caixaMoeda gives its boxes; the zero checks trim the
// text before comparing it with "0,00".
QString Moeda(const Valor& v)
{
    return FormatoN(v, 15, 2, Arredonda::MeioParaCima);
}

// A plain Brazilian decimal: digits with an optional decimal comma, no thousands points.
bool NumeroSimples(const QString& texto, Valor& v)
{
    // Accepts "1234", "1234," and "1234,56" but refuses "1.234,56", which is why the enter handler
    // of a money box strips the thousands points. The pattern is static so that it is compiled
    // once; v is not touched on a refusal.
    static const QRegularExpression re(QStringLiteral("^-?\\d+(,\\d*)?$"));
    if (!re.match(texto.trimmed()).hasMatch())
        return false;
    v = ConverteString(texto.trimmed());
    return true;
}

}   // namespace

// Builds both tabs but leaves placing pgcPrincipal in a layout to the derived class.
// MontarInformacoes has to run before DesabilitarControlesTela, which works on the question groups
// and the application box created there. That call empties the application box, hence the "0,00"
// set after it.
TfrmBaseGanhoCapital::TfrmBaseGanhoCapital(TListaImoveis& imoveis,
                                           TSimulacaoAnaliseCaixa& simulacao, Valor limiteCaixas,
                                           QWidget* parent)
    : TfrmMOFormBase(parent), FImoveis(imoveis), FSimulacaoAnaliseCaixa(simulacao),
      FLimiteCaixas(limiteCaixas)
{
    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    tabInformacoes = MontarInformacoes();
    tabApuracaoGanho = MontarApuracao();
    pgcPrincipal->addTab(tabInformacoes, QStringLiteral("Informações"));
    pgcPrincipal->addTab(tabApuracaoGanho, QStringLiteral("Apuração do Ganho de Capital"));
    connect(pgcPrincipal, &QTabWidget::currentChanged, this, [this](int) {
        // Compares the widget, not the index, because derived forms insert a tab in front and
        // shift the positions.
        if (pgcPrincipal->currentWidget() == tabApuracaoGanho)
            AoMostrarApuracao();
    });
    DesabilitarControlesTela();
    edValorAplicacaoImovel->setText(QStringLiteral("0,00"));
}

TfrmBaseGanhoCapital::~TfrmBaseGanhoCapital() = default;

// Enter moves to the next box as Tab does. Returning without the base call keeps the key from the
// form's own handling, and the move of focus sets off the leave check of the box.
void TfrmBaseGanhoCapital::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextPrevChild(true);
        return;
    }
    TfrmMOFormBase::keyPressEvent(e);
}

QWidget* TfrmBaseGanhoCapital::MontarInformacoes()
{
    auto* pagina = new QWidget;
    auto* raiz = new QVBoxLayout(pagina);
    const auto caixaMoeda = [&](const char* nome) {
        auto* c = new QLineEdit(QStringLiteral("0,00"), pagina);
        c->setObjectName(QString::fromLatin1(nome));
        c->setAlignment(Qt::AlignRight);
        c->setMaxLength(15);
        // The validator allows only digits, points, commas and blanks, so a minus sign cannot be
        // typed; whether the text is a number is settled in LigarCaixaDinheiro.
        c->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,\\s]*")), c));
        return c;
    };
    const auto caixaData = [&](const char* nome) {
        auto* c = new QLineEdit(pagina);
        c->setObjectName(QString::fromLatin1(nome));
        c->setInputMask(QStringLiteral("99/99/9999;_"));
        return c;
    };
    auto* imovel = new QGroupBox(QStringLiteral(" Dados do Imóvel "), pagina);
    auto* gi = new QGridLayout(imovel);
    edIdentificacaoImovel = new QLineEdit(imovel);
    edIdentificacaoImovel->setObjectName(QStringLiteral("edIdentificacaoImovel"));
    edIdentificacaoImovel->setMaxLength(100);
    edDataAquisicao = caixaData("edDataAquisicao");
    edValorAquisicaoImovel = caixaMoeda("edValorAquisicaoImovel");
    gi->addWidget(new QLabel(QStringLiteral("Identificação do Imóvel :")), 0, 0);
    gi->addWidget(edIdentificacaoImovel, 0, 1, 1, 3);
    gi->addWidget(new QLabel(QStringLiteral("Data de Aquisição : ")), 1, 0);
    gi->addWidget(edDataAquisicao, 1, 1);
    gi->addWidget(new QLabel(QStringLiteral("Valor da Aquisição do Imóvel :")), 1, 2);
    gi->addWidget(edValorAquisicaoImovel, 1, 3);
    raiz->addWidget(imovel);

    auto* venda = new QGroupBox(QStringLiteral(" Dados da Venda "), pagina);
    auto* gv = new QGridLayout(venda);
    edDataAlienacao = caixaData("edDataAlienacao");
    edValorAlienacao = caixaMoeda("edValorAlienacao");
    edCustoCorretagem = caixaMoeda("edCustoCorretagem");
    edCustoAquisicao = caixaMoeda("edCustoAquisicao");
    gv->addWidget(new QLabel(QStringLiteral("Data da Alienação :")), 0, 0);
    gv->addWidget(edDataAlienacao, 0, 1);
    gv->addWidget(new QLabel(QStringLiteral("Valor da Alienação :")), 0, 2);
    gv->addWidget(edValorAlienacao, 0, 3);
    gv->addWidget(new QLabel(QStringLiteral("Custo da Corretagem :")), 1, 0);
    gv->addWidget(edCustoCorretagem, 1, 1);
    gv->addWidget(new QLabel(QStringLiteral("Custo de Aquisição :")), 1, 2);
    gv->addWidget(edCustoAquisicao, 1, 3);
    raiz->addWidget(venda);

    auto* perguntas = new QGroupBox(QStringLiteral(" Perguntas "), pagina);
    auto* gp = new QGridLayout(perguntas);
    const QString textos[5] = {
        QStringLiteral("O Valor TOTAL do conjunto de bens que serão alienados em MM/AAAA é "
                       "superior a R$ 35.000,00?"),
        QStringLiteral("O Contribuinte possui outro imóvel, seja como proprietário individual, "
                       "em condomínio ou em comunhão?"),
        QStringLiteral("Nos últimos cinco anos, o contribuinte efetuou outra alienação de imóvel "
                       "a qualquer título, tributada ou não?"),
        QStringLiteral("Proprietário Reside no Imóvel ?"),
        QStringLiteral("O produto da alienação será aplicado na aquisição de imóvel residencial "
                       "no prazo de 180 dias?")};
    for (int q = 0; q < 5; ++q) {
        auto* rotulo = new QLabel(textos[q], perguntas);
        rotulo->setWordWrap(true);
        // Kept because SairDataAlienacao replaces MM/AAAA with the month of the sale.
        if (q == 0)
            lblQuestao1 = rotulo;
        gp->addWidget(rotulo, q, 0);
        FQuestoes[q] = new QButtonGroup(this);
        // Only the fifth question offers "Parcialmente"; asking another group for that id gives a
        // null button, which Marcado handles.
        const int botoes = q == 4 ? 3 : 2;
        for (int b = 0; b < botoes; ++b) {
            auto* r = new QRadioButton(b == SIM   ? QStringLiteral("Sim")
                                       : b == NAO ? QStringLiteral("Não")
                                                  : QStringLiteral("Parcialmente"),
                                       perguntas);
            r->setObjectName(
                QStringLiteral("rdb%1%2").arg(q + 1).arg(b == SIM   ? QStringLiteral("Sim")
                                                         : b == NAO ? QStringLiteral("Nao")
                                                                    : QStringLiteral("Parcial")));
            FQuestoes[q]->addButton(r, b);
            gp->addWidget(r, q, 1 + b);
            // Fires for changes made by code as well as by clicks, which CarregarDadosSimulacao
            // uses to open the questions. Unchecking is ignored, so Limpar can clear a group
            // without starting another round of Responder.
            connect(r, &QAbstractButton::toggled, this, [this, q, b](bool marcado) {
                if (marcado)
                    Responder(q, b);
            });
        }
    }
    gp->setColumnStretch(0, 1);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Valor de Aplicação em Outro Imóvel :")));
    edValorAplicacaoImovel = caixaMoeda("edValorAplicacaoImovel");
    edValorAplicacaoImovel->setMaxLength(16);
    // Reached by a click only: Tab and Enter pass over it.
    edValorAplicacaoImovel->setFocusPolicy(Qt::ClickFocus);
    linha->addWidget(edValorAplicacaoImovel);
    linha->addStretch();
    gp->addLayout(linha, 5, 0, 1, 4);
    raiz->addWidget(perguntas);
    raiz->addStretch();

    const QString maior = QStringLiteral("O maior valor permitido é de R$ %1.")
                              .arg(FormatoN(FLimiteCaixas, 0, 2, Arredonda::MeioParaCima));
    // The check sits in the function called after formatting, when a blank or zero amount has
    // become "0,00" and one comparison covers both.
    LigarCaixaDinheiro(edValorAquisicaoImovel, FLimiteCaixas, maior, {}, [this] {
        if (bValidar && edValorAquisicaoImovel->text().trimmed() == u"0,00") {
            MostrarInformacao(
                QStringLiteral("É necessário informar o valor da aquisição do imóvel."), ATENCAO);
            Informacoes();
            Devolver(edValorAquisicaoImovel);
        }
    });
    LigarCaixaDinheiro(edValorAlienacao, FLimiteCaixas, maior, {}, [this] {
        if (!bValidar)
            return;
        if (edValorAlienacao->text().trimmed() == u"0,00") {
            MostrarInformacao(
                QStringLiteral("É necessário informar o valor da alienação do imóvel."), ATENCAO);
            Informacoes();
            Devolver(edValorAlienacao);
        } else if (TemDigitos(edDataAquisicao) && Data(edDataAquisicao) > QDate(1969, 12, 31)) {
            // A sale value starts the questions afresh: the first call clears the answers, the
            // second opens the questions that fit the amount. Leaving this box therefore discards
            // answers already given, even when the value is unchanged. For a property acquired up
            // to 31/12/1969 neither call is made.
            DesabilitarControlesTela();
            HabilitarControlesTela();
        }
    });
    LigarCaixaDinheiro(edCustoCorretagem, FLimiteCaixas, maior, {}, [this] {
        // A brokerage equal to the sale value passes; only a larger one is refused.
        if (bValidar
            && ConverteString(edCustoCorretagem->text())
                   > ConverteString(edValorAlienacao->text())) {
            MostrarInformacao(CORRETAGEM, ATENCAO);
            Informacoes();
            Devolver(edCustoCorretagem);
        }
    });
    LigarCaixaDinheiro(
        edCustoAquisicao, FLimiteCaixas, maior,
        [this] {
            const Valor alienacao = ConverteString(edValorAlienacao->text());
            const Valor custo = ConverteString(edCustoAquisicao->text());
            // This runs before formatting, and false leaves the typed text in place. With a sale
            // of 100.000,00 and a brokerage of 6.000,00, a cost of 95.000,00 is refused, as the
            // two together reach 101.000,00.
            if (bValidar
                && (custo > alienacao
                    || custo + ConverteString(edCustoCorretagem->text()) > alienacao)) {
                MostrarInformacao(CORRETAGEM, ATENCAO);
                Informacoes();
                Devolver(edCustoAquisicao);
                return false;
            }
            return true;
        },
        {});
    // The limit is fixed here and not taken from FLimiteCaixas. Leaving the box with an accepted
    // amount shows the result tab, which in turn starts validation and calculation through the
    // currentChanged handler. A read-only box does not get this far.
    LigarCaixaDinheiro(edValorAplicacaoImovel, Valor::Fixo("999999999.99"),
                       QStringLiteral("O maior valor permitido é de R$ 999.999.999,99."), {},
                       [this] { pgcPrincipal->setCurrentWidget(tabApuracaoGanho); });
    new TFocoCaixa(edIdentificacaoImovel, [this] { SairIdentificacao(); });
    new TFocoCaixa(edDataAquisicao, [this] { SairDataAquisicao(); });
    new TFocoCaixa(edDataAlienacao, [this] { SairDataAlienacao(); });
    return pagina;
}

// Builds the value labels in a fixed order: eleven results, then one total for each of the two
// lower groups. CarregarApuracaoGanhoCapital fills them by position from an array of thirteen
// amounts, so a line added here needs its amount at the same place there; with fewer amounts than
// labels the loop would read past the array.
QWidget* TfrmBaseGanhoCapital::MontarApuracao()
{
    auto* pagina = new QWidget;
    auto* raiz = new QVBoxLayout(pagina);
    const auto grupo = [&](const QString& titulo, const QStringList& linhas) {
        auto* g = new QGroupBox(titulo, pagina);
        auto* l = new QGridLayout(g);
        for (int i = 0; i < linhas.size(); ++i) {
            auto* legenda = new QLabel(linhas[i], g);
            auto* valor = new QLabel(QStringLiteral("0,00"), g);
            valor->setObjectName(QStringLiteral("lblResultado%1").arg(FResultados.size()));
            valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            valor->setMinimumWidth(140);
            // The caption that changes with the answers is found by its prefix; "Valor de Redução
            // 1 :" does not match because it lacks "ref". Rewording the line without that prefix
            // would leave lblReducaoVariavel unset.
            if (linhas[i].startsWith(u"Valor de Redução ref")) {
                lblReducaoVariavel = legenda;
                legenda->setObjectName(QStringLiteral("lblReducaoVariavel"));
            }
            l->addWidget(legenda, i, 0);
            l->addWidget(valor, i, 1);
            FResultados << valor;
        }
        l->setColumnStretch(0, 1);
        raiz->addWidget(g);
    };
    grupo(QStringLiteral(" Resultado "),
          {QStringLiteral("Valor Líquido da Alienação :"),
           QStringLiteral("Valor Passível de Redução Resultado 1 :"),
           QStringLiteral("Valor de Redução 1 :"),
           QStringLiteral("Ganho de Capital - Resultado 2 :"),
           QStringLiteral("Valor de Redução 2 :"),
           QStringLiteral("Ganho de Capital - Resultado 3:"),
           QStringLiteral("Valor de Redução 3 :"),
           QStringLiteral("Ganho de Capital - Resultado 4 :"),
           QStringLiteral("Valor de Redução ref Aplicação em Outro Imóvel :"),
           QStringLiteral("Ganho de Capital Resultado 5 :"),
           QStringLiteral("Valor do Imposto a pagar :")});
    grupo(QStringLiteral(" Rendimentos Isentos e Não Tributáveis "), {QStringLiteral("Total :")});
    grupo(QStringLiteral(" Rendimentos Sujeitos à Tributação Definitiva "),
          {QStringLiteral("Total :")});
    raiz->addStretch();
    return pagina;
}

// Gives a money box its leave and enter behaviour. On leaving, the text passes the number test,
// the limit and antes, is then formatted, and only then depois runs; a refusal at any step ends
// the chain. On entering, the text is turned back into a plain number for editing. The arguments
// are captured by value because the handlers outlive this call.
void TfrmBaseGanhoCapital::LigarCaixaDinheiro(QLineEdit* caixa, Valor limite,
                                              const QString& mensagem, std::function<bool()> antes,
                                              std::function<void()> depois)
{
    new TFocoCaixa(
        caixa,
        [this, caixa, limite, mensagem, antes, depois] {
            // Read-only boxes keep their text untouched, and a box left only because the focus is
            // going back to a refused one is not checked, which avoids a second message.
            if (caixa->isReadOnly() || Suspenso(caixa))
                return;
            if (caixa->text().trimmed().isEmpty())
                caixa->setText(QStringLiteral("0"));
            Valor v;
            if (!NumeroSimples(caixa->text(), v)) {
                MostrarInformacao(QStringLiteral("Valor inválido."), ATENCAO);
                caixa->clear();
                Informacoes();
                Devolver(caixa);
                return;
            }
            // An amount equal to the limit is accepted. A larger one stays in the box for
            // correction, unlike text that is no number, which is cleared.
            if (v > limite) {
                MostrarInformacao(mensagem, ATENCAO);
                Informacoes();
                Devolver(caixa);
                return;
            }
            if (antes && !antes())
                return;
            caixa->setText(Moeda(v));
            if (depois)
                depois();
        },
        [caixa] {
            if (caixa->isReadOnly())
                return;
            // Zero becomes an empty box, ready for typing, and 1.234,56 becomes 1234,56, the form
            // NumeroSimples accepts on leaving.
            const Valor v = ConverteString(caixa->text().trimmed());
            caixa->setText(v == Valor() ? QString()
                                        : FormatoN(v, 0, 2, Arredonda::MeioParaCima).remove(u'.'));
            // Selecting has to wait for the focus event to finish, as a mouse click would clear
            // the selection again.
            QTimer::singleShot(0, caixa, [caixa] { caixa->selectAll(); });
        });
}

QString TfrmBaseGanhoCapital::MensagemJanelaAlienacao() const
{
    const QString ano = FSimulacaoAnaliseCaixa.Exercicio().AnoBase();
    return QStringLiteral("É necessário informar a data de alienação entre janeiro/%1 e "
                          "dezembro/%1.")
        .arg(ano);
}

// Both ends count: the first and the last day of the base year are inside, and an invalid date is
// not.
bool TfrmBaseGanhoCapital::DentroJanelaAlienacao(const QDate& dia) const
{
    const int ano = FSimulacaoAnaliseCaixa.Exercicio().AnoBase().toInt();
    return dia.isValid() && dia >= QDate(ano, 1, 1) && dia <= QDate(ano, 12, 31);
}

// Sends the focus back to a refused box. The call can come from a leave handler while the focus is
// still moving, so setFocus waits for the event loop. FDevolvendo is set at once and cleared only
// after setFocus, so the box that loses the focus again finds itself suspended and stays silent.
void TfrmBaseGanhoCapital::Devolver(QWidget* caixa)
{
    FDevolvendo = caixa;
    QTimer::singleShot(0, caixa, [this, caixa] {
        caixa->setFocus();
        FDevolvendo = nullptr;
    });
}

// The refused box itself is not suspended, only the others, and only until the focus is back.
bool TfrmBaseGanhoCapital::Suspenso(const QWidget* caixa) const
{
    return FDevolvendo && FDevolvendo != caixa;
}

void TfrmBaseGanhoCapital::Informacoes()
{
    pgcPrincipal->setCurrentWidget(tabInformacoes);
}

void TfrmBaseGanhoCapital::SairIdentificacao()
{
    if (Suspenso(edIdentificacaoImovel))
        return;
    if (bValidar && edIdentificacaoImovel->text().trimmed().isEmpty()) {
        MostrarInformacao(QStringLiteral("É necessário informar a identificação do imóvel."),
                          ATENCAO);
        Informacoes();
        Devolver(edIdentificacaoImovel);
    }
}

// With an acquisition up to 31/12/1969 the questions are cleared and closed. A later date does not
// open them here; that happens on leaving the sale value, whose handler looks at this date.
void TfrmBaseGanhoCapital::SairDataAquisicao()
{
    if (!bValidar || Suspenso(edDataAquisicao))
        return;
    if (DataVazia(edDataAquisicao)) {
        MostrarInformacao(QStringLiteral("É necessário informar a data de aquisição do imóvel."),
                          ATENCAO);
        Informacoes();
        Devolver(edDataAquisicao);
        return;
    }
    if (!TemDigitos(edDataAquisicao))
        return;
    const QDate d = Data(edDataAquisicao);
    if (!d.isValid()) {
        MostrarAviso(DATA_INVALIDA, ATENCAO);
        Informacoes();
        Devolver(edDataAquisicao);
    } else if (d <= QDate(1969, 12, 31)) {
        MostrarInformacao(QStringLiteral("O grupo de perguntas foi desabilitado pois a data de "
                                         "aquisição informada é igual ou anterior a 1969."),
                          ATENCAO);
        DesabilitarControlesTela();
    }
}

// bValidar governs only the messages: with the checks off, a blank or invalid date ends the call
// quietly, while a real one still puts its month into the first question.
void TfrmBaseGanhoCapital::SairDataAlienacao()
{
    if (Suspenso(edDataAlienacao))
        return;
    if (DataVazia(edDataAlienacao)) {
        if (!bValidar)
            return;
        MostrarInformacao(QStringLiteral("É necessário informar a data da alienação do imóvel."),
                          ATENCAO);
        Informacoes();
        Devolver(edDataAlienacao);
        return;
    }
    const QDate d = Data(edDataAlienacao);
    if (!d.isValid()) {
        // Not a calendar date: said as such, not as a date outside the window.
        if (bValidar) {
            MostrarAviso(DATA_INVALIDA, ATENCAO);
            Informacoes();
            Devolver(edDataAlienacao);
        }
        return;
    }
    if (bValidar && !DentroJanelaAlienacao(d)) {
        MostrarInformacao(MensagemJanelaAlienacao(), ATENCAO);
        Informacoes();
        Devolver(edValorAlienacao);
    }
    lblQuestao1->setText(QStringLiteral("O Valor TOTAL do conjunto de bens que serão alienados "
                                        "em %1 é superior a R$ 35.000,00?")
                             .arg(d.toString(QStringLiteral("MM/yyyy"))));
}

// Gives null for an id the group does not have. The cast holds because MontarInformacoes adds
// nothing but QRadioButtons to the groups.
QRadioButton* TfrmBaseGanhoCapital::Resposta(int questao, int botao) const
{
    return static_cast<QRadioButton*>(FQuestoes[questao]->button(botao));
}

bool TfrmBaseGanhoCapital::Marcado(int questao, int botao) const
{
    const QRadioButton* r = Resposta(questao, botao);
    return r && r->isChecked();
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
// the loop and restored afterwards.
void TfrmBaseGanhoCapital::Limpar(int questao)
{
    FQuestoes[questao]->setExclusive(false);
    for (QAbstractButton* b : FQuestoes[questao]->buttons())
        b->setChecked(false);
    FQuestoes[questao]->setExclusive(true);
}

void TfrmBaseGanhoCapital::Ativar(int questao, bool ativa)
{
    for (QAbstractButton* b : FQuestoes[questao]->buttons())
        b->setEnabled(ativa);
}

// Read-only also switches off the box's leave and enter handlers, so a text set here together with
// it, even an empty one, is not validated or reformatted.
void TfrmBaseGanhoCapital::AplicacaoSomenteLeitura(bool somenteLeitura, const QString& texto)
{
    edValorAplicacaoImovel->setReadOnly(somenteLeitura);
    edValorAplicacaoImovel->setText(texto);
}

// Both an unanswered question and "Parcialmente" give a blank, so the stored letter alone cannot
// tell them apart; loading goes by the applied amount.
QString TfrmBaseGanhoCapital::Flag(int questao) const
{
    QString f = QStringLiteral(" ");
    if (Marcado(questao, SIM))
        f = QStringLiteral("S");
    if (Marcado(questao, NAO))
        f = QStringLiteral("N");
    return f;
}

// The sale value decides where the questions start. Up to and including 35.000,00 the first is
// opened; above that and up to 440.000,00 the second; beyond, as with 500.000,00, the fourth
// directly. Answers are not touched, just whether they can be given, and Responder opens the rest
// as answers come in.
void TfrmBaseGanhoCapital::HabilitarControlesTela()
{
    const Valor v = ConverteString(edValorAlienacao->text());
    if (v <= Valor::DeInteiro(35000)) {
        Ativar(0, true);
        Ativar(1, false);
        Ativar(2, false);
    } else if (v <= Valor::DeInteiro(440000)) {
        Ativar(0, false);
        Ativar(1, true);
        Ativar(3, false);
    } else {
        Ativar(0, false);
        Ativar(1, false);
        Ativar(2, false);
        Ativar(3, true);
    }
}

// Brings the questions back to the starting state, closed and without answers, with the
// application box empty and locked. Clearing matters before loading, because
// CarregarDadosSimulacao sets answers but does not itself remove old ones.
void TfrmBaseGanhoCapital::DesabilitarControlesTela()
{
    for (int q = 0; q < 5; ++q) {
        Ativar(q, false);
        Limpar(q);
    }
    AplicacaoSomenteLeitura(true, QString());
}

// Works out which questions follow from answer b to question q, both counted from zero. fechar and
// abrir both clear the question, so an answer given under other conditions does not survive. "Sim"
// to the second question, for instance, closes the third and fifth and opens the fourth; "Não"
// opens the third and closes the fourth and fifth.
void TfrmBaseGanhoCapital::Responder(int q, int b)
{
    const auto fechar = [this](int questao) {
        Ativar(questao, false);
        Limpar(questao);
    };
    const auto abrir = [this](int questao) {
        Ativar(questao, true);
        Limpar(questao);
    };
    switch (q) {
    case 0:
        if (b == SIM)
            abrir(3);
        else {
            fechar(3);
            fechar(4);
            AplicacaoSomenteLeitura(true, QStringLiteral("0,00"));
        }
        break;
    case 1:
        if (b == SIM) {
            fechar(2);
            abrir(3);
            fechar(4);
            AplicacaoSomenteLeitura(true, QStringLiteral("0,00"));
        } else {
            fechar(4);
            AplicacaoSomenteLeitura(true, QStringLiteral("0,00"));
            abrir(2);
            fechar(3);
        }
        break;
    case 2:
        if (b == SIM)
            abrir(3);
        else {
            fechar(3);
            fechar(4);
            AplicacaoSomenteLeitura(true, QStringLiteral("0,00"));
        }
        break;
    case 3: AposQuestao4(); break;
    // The fifth question decides on the amount box: "Sim" with a sale value above zero locks it
    // with its text kept, "Não" locks it at 0,00, and "Parcialmente" opens it at 0,00 for typing.
    default:
        if (b == SIM) {
            if (ConverteString(edValorAlienacao->text()) > Valor())
                edValorAplicacaoImovel->setReadOnly(true);
        } else if (b == NAO)
            AplicacaoSomenteLeitura(true, QStringLiteral("0,00"));
        else
            AplicacaoSomenteLeitura(false, QStringLiteral("0,00"));
        break;
    }
}

// Decides whether the fifth question applies once the fourth is answered. It is closed after "Não"
// to the first, or after "Não" to the second while the third is disabled; otherwise "Sim" to the
// fourth opens it, and "Não" closes it and empties the amount.
void TfrmBaseGanhoCapital::AposQuestao4()
{
    // Either button would do, since Ativar switches a whole question at once.
    const bool q3Desativada = !Resposta(2, SIM)->isEnabled();
    if (Marcado(0, NAO) || (Marcado(1, NAO) && q3Desativada)) {
        Ativar(4, false);
        Limpar(4);
    } else if (Marcado(3, SIM)) {
        Ativar(4, true);
        Resposta(4, SIM)->setChecked(false);
        // The amount restarts at 0,00 and can be edited only while "Parcialmente" is marked.
        AplicacaoSomenteLeitura(!Marcado(4, PARCIAL), QStringLiteral("0,00"));
    } else {
        Ativar(4, false);
        Limpar(4);
        edValorAplicacaoImovel->clear();
    }
}

// Looks the property up by ID on every call instead of relying on iNumeroItem, so a changed
// position in the list does no harm. Returns -1 for an unknown ID, which callers treat as nothing
// to do.
int TfrmBaseGanhoCapital::PosicaoImovel() const
{
    if (!FImoveis.PesquisarImovelPorID(iIdSimulacao))
        return -1;
    for (int k = 0; k < FImoveis.Count(); ++k)
        if (FImoveis.Item(k).ID == iIdSimulacao)
            return k;
    return -1;
}

// Sets the key that loading, calculating and saving depend on, so it has to be called before them;
// the boxes are not filled here.
void TfrmBaseGanhoCapital::DefinirImovel(int numeroItem, int idSimulacao,
                                         const QString& codigoImovel)
{
    iNumeroItem = numeroItem;
    iIdSimulacao = idSimulacao;
    sCodigoImovel = codigoImovel;
}

// Checks one field after another and stops at the first problem, so a single message appears and
// the focus goes to that box. With bValidar off it accepts the boxes unchecked.
bool TfrmBaseGanhoCapital::ValidarCampos()
{
    if (!bValidar)
        return true;
    // Going back to the first tab fires currentChanged again, but its handler reacts only to the
    // result tab, so there is no loop.
    const auto recusar = [this](const QString& mensagem, QWidget* caixa) {
        MostrarInformacao(mensagem, ATENCAO);
        Informacoes();
        Devolver(caixa);
        return false;
    };
    if (edIdentificacaoImovel->text().trimmed().isEmpty())
        return recusar(QStringLiteral("É necessário informar a identificação do imóvel."),
                       edIdentificacaoImovel);
    if (DataVazia(edDataAquisicao))
        return recusar(QStringLiteral("É necessário informar a data de aquisição do imóvel."),
                       edDataAquisicao);
    if (edValorAquisicaoImovel->text().trimmed() == u"0,00")
        return recusar(QStringLiteral("É necessário informar o valor da aquisição do imóvel."),
                       edValorAquisicaoImovel);
    if (DataVazia(edDataAlienacao))
        return recusar(QStringLiteral("É necessário informar a data da alienação do imóvel."),
                       edDataAlienacao);
    if (edValorAlienacao->text().trimmed().isEmpty())
        return recusar(QStringLiteral("É necessário informar o valor da alienação do imóvel."),
                       edValorAlienacao);
    const QDate d = Data(edDataAlienacao);
    if (!d.isValid())
        return recusar(DATA_INVALIDA, edDataAlienacao);
    if (!DentroJanelaAlienacao(d))
        return recusar(MensagemJanelaAlienacao(), edDataAlienacao);
    return true;
}

void TfrmBaseGanhoCapital::AoMostrarApuracao()
{
    if (ValidarCampos())
        AtualizarDados();
}

// Carries the boxes into the property in the list, simulates and shows the result. The fields have
// to be set before Simular, and the display comes after it. FImoveis.Salvar is left to the
// buttons.
void TfrmBaseGanhoCapital::AtualizarDados()
{
    const int p = PosicaoImovel();
    if (p < 0)
        return;
    iNumeroItem = p;
    TImovel& i = FImoveis.ParaAlterar(p);
    i.TipoDoImovel = sCodigoImovel;
    i.Discriminacao = edIdentificacaoImovel->text();
    // A box without digits keeps the date the property already has rather than replacing it with
    // an invalid one.
    if (TemDigitos(edDataAquisicao))
        i.DataAquisicaoImovel = Data(edDataAquisicao);
    i.ValorAquisicaoImovel = ConverteString(edValorAquisicaoImovel->text().trimmed());
    if (TemDigitos(edDataAlienacao))
        i.DataAlienacaoImovel = Data(edDataAlienacao);
    i.ValorAlienacaoImovel = ConverteString(edValorAlienacao->text().trimmed());
    i.CustoCorretagem = ConverteString(edCustoCorretagem->text().trimmed());
    i.CustoAquisicao = ConverteString(edCustoAquisicao->text().trimmed());
    i.ValorAplicacaoEmOutroImovel = ConverteString(edValorAplicacaoImovel->text().trimmed());
    i.TotalBensAlienadosMaior35Mil = Flag(0);
    i.ContribuintePossuiOutroImovel = Flag(1);
    i.HouveOutraAlienacaoUltimos5Anos = Flag(2);
    i.ProprietarioResideImovel = Flag(3);
    i.SeraUsadoCompraOutroAte180dias = Flag(4);
    FImoveis.Simular(p);
    CarregarApuracaoGanhoCapital();
}

// Fills the boxes and answers from the property, then shows its figures without simulating again.
// Answers from an earlier property could stay where the new one has none, so callers reusing the
// form run DesabilitarControlesTela first.
void TfrmBaseGanhoCapital::CarregarDadosSimulacao()
{
    const int p = PosicaoImovel();
    if (p < 0)
        return;
    iNumeroItem = p;
    // A cost of zero takes the acquisition value, and in the list item itself, not just on screen:
    // a property bought for 200.000,00 with no cost entered gets a cost of 200.000,00.
    if (FImoveis.Item(p).CustoAquisicao == Valor())
        FImoveis.ParaAlterar(p).CustoAquisicao = FImoveis.Item(p).ValorAquisicaoImovel;
    const TImovel i = FImoveis.Item(p);
    edIdentificacaoImovel->setText(i.Discriminacao);
    edDataAquisicao->setText(TextoData(i.DataAquisicaoImovel));
    edDataAlienacao->setText(TextoData(i.DataAlienacaoImovel));
    edValorAquisicaoImovel->setText(Moeda(i.ValorAquisicaoImovel));
    edValorAlienacao->setText(Moeda(i.ValorAlienacaoImovel));
    edCustoCorretagem->setText(Moeda(i.CustoCorretagem));
    edCustoAquisicao->setText(Moeda(i.CustoAquisicao));
    edValorAplicacaoImovel->setText(Moeda(i.ValorAplicacaoEmOutroImovel));
    const QString flags[5] = {i.TotalBensAlienadosMaior35Mil, i.ContribuintePossuiOutroImovel,
                              i.HouveOutraAlienacaoUltimos5Anos, i.ProprietarioResideImovel,
                              i.SeraUsadoCompraOutroAte180dias};
    // The order from first to fifth matters. Each setChecked that marks a button runs Responder,
    // which clears questions further down, so a later answer set too early would be lost. "S" in
    // the first, for example, opens and empties the fourth, whose own "S" then opens the fifth.
    for (int q = 0; q < 5; ++q) {
        if (flags[q] == u"S")
            Resposta(q, SIM)->setChecked(true);
        if (flags[q] == u"N")
            Resposta(q, NAO)->setChecked(true);
    }
    // A partly applied amount is stored with no answer: the answers loaded before reset the
    // box, so the amount and "Parcialmente" are shown again (a later save would lose it).
    if (i.ValorAplicacaoEmOutroImovel > Valor() && flags[4] != u"S") {
        Resposta(4, PARCIAL)->setEnabled(true);
        Resposta(4, PARCIAL)->setChecked(true);
        edValorAplicacaoImovel->setText(Moeda(i.ValorAplicacaoEmOutroImovel));
    }
    CarregarApuracaoGanhoCapital();
}

void TfrmBaseGanhoCapital::CarregarApuracaoGanhoCapital()
{
    const int p = PosicaoImovel();
    if (p < 0)
        return;
    // The last match sets the caption, so the application wins over the only property, and that
    // over the small value. With no match the caption keeps its present text.
    if (Marcado(0, NAO))
        lblReducaoVariavel->setText(QStringLiteral("Valor de Redução ref Bem de pequeno valor :"));
    if (Marcado(1, NAO) && Marcado(2, NAO))
        lblReducaoVariavel->setText(QStringLiteral("Valor de Redução ref Único imóvel :"));
    if (Marcado(4, SIM) || Marcado(4, PARCIAL))
        lblReducaoVariavel->setText(
            QStringLiteral("Valor de Redução ref Aplicação em outro imóvel :"));
    const TImovel& i = FImoveis.Item(p);
    const Valor valores[] = {i.ValorLiquidoAlienacao,
                             i.ValorPassivelReducao_Res1,
                             i.ValorReducao1,
                             i.GanhoCapital_Resultado2,
                             i.ValorReducao2,
                             i.GanhoCapital_Resultado3,
                             i.ValorReducao3,
                             i.GanhoCapital_Resultado4,
                             i.ValorReducaoAplicNovoImovel_Red4,
                             i.GanhoCapital_Resultado5,
                             i.ValorImpostoPagar,
                             i.RendIsentosNaoTribut,
                             i.RendSujeitosTribExcl};
    for (int k = 0; k < FResultados.size(); ++k)
        FResultados[k]->setText(FormatoN(valores[k], 0, 2, Arredonda::MeioParaCima));
}

// ----------------------------------------------------------------------------------------------

TfrmSimulacaoGanhoCapital::TfrmSimulacaoGanhoCapital(TListaImoveis& imoveis,
                                                     TSimulacaoAnaliseCaixa& simulacao, bool lista,
                                                     QWidget* parent)
    : TfrmBaseGanhoCapital(imoveis, simulacao, Valor::Fixo("99999999.99"), parent), FLista(lista)
{
    // FLista picks between two uses of the form: the grid of properties, or one property set
    // beforehand through DefinirImovel. The widgets are built the same way for both, and showEvent
    // applies the difference.
    setObjectName(QStringLiteral("frmSimulacaoGanhoCapital"));
    SetTitulo(QStringLiteral("Simulação de Ganho de Capital "));
    resize(900, 640);
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    const auto botao = [&](const char* nome, const QString& legenda) {
        auto* b = new TMOFlatButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumSize(qMax(110, b->fontMetrics().horizontalAdvance(legenda) + 24), 34);
        barra->addWidget(b);
        return b;
    };
    btnAtualizar = botao("btnAtualizar", QStringLiteral("&Salvar"));
    btnCancelar = botao("btnCancelar", QStringLiteral("&Cancelar"));
    btnAplicar = botao("btnAplicar", QStringLiteral("&Aplicar ao caixa"));
    btnDesfazerAplicar = botao("btnDesfazerAplicar", QStringLiteral("&Desfazer Aplicação"));
    barra->addStretch();
    raiz->addLayout(barra);
    raiz->addWidget(pgcPrincipal, 1);

    tabLista = new QWidget;
    auto* l = new QVBoxLayout(tabLista);
    grdRelacaoImoveis = new QTableView(tabLista);
    grdRelacaoImoveis->setObjectName(QStringLiteral("grdRelacaoImoveis"));
    grdRelacaoImoveis->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRelacaoImoveis->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRelacaoImoveis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRelacaoImoveis->setSortingEnabled(true);
    grdRelacaoImoveis->verticalHeader()->hide();
    grdRelacaoImoveis->horizontalHeader()->setStretchLastSection(true);
    Aparencia::MontaGridPadrao(grdRelacaoImoveis, false);
    // The proxy sorts the view, so a grid row is not a position in FImoveis; PosicaoLinha
    // translates. It also lets CarregarGrade replace the model underneath while the grid keeps the
    // proxy.
    FOrdem = new QSortFilterProxyModel(this);
    grdRelacaoImoveis->setModel(FOrdem);
    l->addWidget(grdRelacaoImoveis);
    // As the new tab takes position 0, the base tabs become 1 and 2, the numbers showEvent,
    // grdClick and btnCancelarClick use.
    pgcPrincipal->blockSignals(true);
    pgcPrincipal->insertTab(0, tabLista, QStringLiteral("Imóveis"));
    pgcPrincipal->blockSignals(false);

    connect(btnAtualizar, &QAbstractButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnAplicar, &QAbstractButton::clicked, this, [this] { btnAplicarClick(); });
    connect(btnDesfazerAplicar, &QAbstractButton::clicked, this,
            [this] { btnDesfazerAplicarClick(); });
    connect(grdRelacaoImoveis, &QTableView::clicked, this, [this] { grdClick(); });
    btnCancelar->installEventFilter(this);
}

// The model held by FModelo goes before the child widgets do, so the grid is detached first and
// does not follow a model that is being destroyed.
TfrmSimulacaoGanhoCapital::~TfrmSimulacaoGanhoCapital()
{
    grdRelacaoImoveis->setModel(nullptr);
}

bool TfrmSimulacaoGanhoCapital::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving a box to press "Cancelar" raises none of the box checks.
    if (objeto == btnCancelar) {
        if (evento->type() == QEvent::Enter)
            bValidar = false;
        else if (evento->type() == QEvent::Leave)
            bValidar = true;
    }
    return TfrmBaseGanhoCapital::eventFilter(objeto, evento);
}

void TfrmSimulacaoGanhoCapital::showEvent(QShowEvent* e)
{
    TfrmBaseGanhoCapital::showEvent(e);
    // A show that comes from the window system, such as restoring the window, must not read the
    // register again and discard the work in progress.
    if (e->spontaneous())
        return;
    bValidar = true;
    // Hiding or selecting tabs could fire currentChanged and start a calculation before the data
    // are loaded, so signals stay blocked until the end.
    pgcPrincipal->blockSignals(true);
    if (FLista) {
        pgcPrincipal->setTabVisible(0, true);
        pgcPrincipal->setTabVisible(1, false);
        pgcPrincipal->setTabVisible(2, false);
        pgcPrincipal->setCurrentIndex(0);
        // A failed read is reported, and the grid is still built from whatever the list holds.
        const ResultadoSimples r = FImoveis.Ler();
        if (!r)
            MostrarErro(r.Erro(), QStringLiteral("Atenção"));
        CarregarGrade();
        btnAplicar->show();
        btnDesfazerAplicar->show();
    } else {
        pgcPrincipal->setTabVisible(0, false);
        pgcPrincipal->setCurrentWidget(tabInformacoes);
        btnAplicar->hide();
        btnDesfazerAplicar->hide();
        CarregarDadosSimulacao();
    }
    pgcPrincipal->blockSignals(false);
}

// The proxy is pointed at the new model before the move assignment frees the old one; the other
// way round it would refer to a deleted model for a moment. Changing the source also resets the
// grid's current row.
void TfrmSimulacaoGanhoCapital::CarregarGrade()
{
    auto novo = FImoveis.ModeloGrade(FSimulacaoAnaliseCaixa.FListaImoveisSimulados,
                                     FSimulacaoAnaliseCaixa.FListaDoacao);
    FOrdem->setSourceModel(novo.get());
    FModelo = std::move(novo);
    grdRelacaoImoveis->resizeColumnsToContents();
}

// Reads the ID from the first column of the sorted row and searches the list for it. If ID 7 is
// shown on top but stands at position 3 of the list, the answer is 3; with no current row or no
// match it is -1.
int TfrmSimulacaoGanhoCapital::PosicaoLinha() const
{
    const QModelIndex i = grdRelacaoImoveis->currentIndex();
    if (!i.isValid())
        return -1;
    const int id = FOrdem->index(i.row(), COL_ITEM).data().toString().trimmed().toInt();
    for (int k = 0; k < FImoveis.Count(); ++k)
        if (FImoveis.Item(k).ID == id)
            return k;
    return -1;
}

QString TfrmSimulacaoGanhoCapital::Celula(int coluna) const
{
    const QModelIndex i = grdRelacaoImoveis->currentIndex();
    return i.isValid() ? FOrdem->index(i.row(), coluna).data().toString().trimmed() : QString();
}

void TfrmSimulacaoGanhoCapital::grdClick()
{
    const int p = PosicaoLinha();
    if (p < 0)
        return;
    pgcPrincipal->setTabVisible(1, true);
    pgcPrincipal->setTabVisible(2, true);
    const TImovel& i = FImoveis.Item(p);
    DefinirImovel(p, i.ID, i.TipoDoImovel);
    const QString s = Celula(COL_SIMULADO);
    const QString a = Celula(COL_APLICADO);
    // The two buttons exclude each other: a simulated property that is not applied can be applied,
    // and one applied as a sale can be undone. Any other text in the two cells disables both.
    btnAplicar->setEnabled(s == u"Sim" && a == u"Não");
    btnDesfazerAplicar->setEnabled(s == u"Sim" && a == u"Sim-Venda");
    // The checks are off while code fills the boxes, and the earlier setting is restored
    // afterwards. The order counts: old answers are cleared, stored ones loaded, and then the
    // questions are opened or closed by the sale value just loaded.
    const bool validar = bValidar;
    bValidar = false;
    DesabilitarControlesTela();
    CarregarDadosSimulacao();
    HabilitarControlesTela();
    bValidar = validar;
}

// Both answers to the question save; they decide only whether cash records are created or removed.
// The cash analysis is changed after a successful Salvar, so a failed one leaves it as it was and
// puts the Simulado mark back in memory.
void TfrmSimulacaoGanhoCapital::btnAtualizarClick()
{
    const int p = PosicaoImovel();
    if (FImoveis.Count() == 0 || p < 0)
        return;
    const bool aplicar = PerguntarSimNao(
        QStringLiteral("Deseja salvar e aplicar ao caixa a simulação de ganho de capital?\n"
                       "Sim - Salva a simulação e aplica ao caixa\n"
                       "Não - Salva a simulação e não aplica ao caixa"),
        QStringLiteral("Atenção"));
    const bool simulado = FImoveis.Item(p).Simulado;
    FImoveis.ParaAlterar(p).Simulado = true;
    const ResultadoSimples r = FImoveis.Salvar();
    if (!r) {
        FImoveis.ParaAlterar(p).Simulado = simulado;
        MostrarErro(r.Erro(), QStringLiteral("Atenção"));
        return;
    }
    NotificarEvento(QStringLiteral("SalvarSimulacao"),
                    {{}, {}, {QStringLiteral("Simul Ganho Capital")}});
    // "Não" has to remove the records as well as not create them, because the property may have
    // been applied on an earlier occasion.
    if (aplicar)
        FImoveis.GerarRegistroNaAnaliseCaixa(p, FSimulacaoAnaliseCaixa.FListaImoveisSimulados);
    else
        FImoveis.ApagarRegistroNaAnaliseCaixa(p, FSimulacaoAnaliseCaixa.FListaImoveisSimulados);
    btnAtualizar->setEnabled(false);
    CarregarGrade();
    if (FecharAoSalvar)
        accept();
}

// Reloads the boxes from the property in the list, dropping text not yet copied into it. bValidar
// is saved rather than simply set to true, because the pointer is normally still on the button and
// the event filter has switched it off.
void TfrmSimulacaoGanhoCapital::btnCancelarClick()
{
    const bool validar = bValidar;
    bValidar = false;
    DesabilitarControlesTela();
    CarregarDadosSimulacao();
    bValidar = validar;
    // Position 0 is the list and 1 the data tab, so neither choice starts the calculation.
    pgcPrincipal->setCurrentIndex(FLista ? 0 : 1);
    if (FecharAoSalvar)
        reject();
}

void TfrmSimulacaoGanhoCapital::btnAplicarClick()
{
    if (FImoveis.Count() == 0
        || !PerguntarSimNao(QStringLiteral("Deseja aplicar o valor desta simulação ao caixa?"),
                            QStringLiteral("Atenção")))
        return;
    // Works on the grid's current row, not on the ID set by DefinirImovel. The position is taken
    // before CarregarGrade, which resets the current row.
    const int p = PosicaoLinha();
    if (p < 0)
        return;
    FImoveis.GerarRegistroNaAnaliseCaixa(p, FSimulacaoAnaliseCaixa.FListaImoveisSimulados);
    CarregarGrade();
    const ResultadoSimples r = FImoveis.Salvar();
    if (!r)
        MostrarErro(r.Erro(), QStringLiteral("Atenção"));
}

// Mirrors btnAplicarClick step by step: confirm, find the row, remove the cash records, rebuild
// the grid, save. Declining the question or having no current row ends it without a change.
void TfrmSimulacaoGanhoCapital::btnDesfazerAplicarClick()
{
    if (FImoveis.Count() == 0
        || !PerguntarSimNao(
            QStringLiteral("Deseja desfazer a aplicação do valor desta simulação no caixa?"),
            QStringLiteral("Atenção")))
        return;
    const int p = PosicaoLinha();
    if (p < 0)
        return;
    FImoveis.ApagarRegistroNaAnaliseCaixa(p, FSimulacaoAnaliseCaixa.FListaImoveisSimulados);
    CarregarGrade();
    const ResultadoSimples r = FImoveis.Salvar();
    if (!r)
        MostrarErro(r.Erro(), QStringLiteral("Atenção"));
}
