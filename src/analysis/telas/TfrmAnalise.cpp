// The analysis screen of one declaration year.

#include "TfrmAnalise.h"

#include "TfrmGraficosAnalise.h"

#include "IAnfitriaoAnalise.h"
#include "IEnvioEmailAnalise.h"
#include "IFaturamentoAnalise.h"
#include "IJanelaPrincipalAnalise.h"
#include "TfrmMOResultadoAuditoria.h"
#include "TfrmOutros.h"
#include "TfrmRelacao.h"

#include <analysis/TDesfazerSeparacao.h>
#include <analysis/TGradesDetalheAnalise.h>
#include <analysis/TSaldoNegativoAnalise.h>
#include <analysis/TTransferenciaBens.h>
#include <analysis/TValoresAnaliseCaixa.h>
#include <analysis/relatorios/TDadosRelatorioComparacao.h>
#include <analysis/relatorios/TRelatorioAnaliseCaixa.h>
#include <common/Conversoes.h>
#include <common/FormatoN.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/RotinasProcesso.h>
#include <common/RotinasTexto.h>
#include <controls/Ganchos.h>
#include <controls/NotificacaoEvento.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOButton.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TParametros.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <declaration/cadastro/TDadosConjuge.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/resumo/TResumo.h>
#include <platform/CaminhoArquivo.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/ServicoDialogos.h>
#include <registry/TSituacaoRfb.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Source name given to the log entries of this screen.
const QString ROTINA = QStringLiteral("unAnalise");
// Height of a closed block and of its heading strip. MontarCaixa starts the detail lines at this
// height, and AlternarBloco takes a block no higher than this as closed, so both depend on the
// same number.
constexpr int ALTURA_FECHADA = 32;
// Height of a detail line and the step from one automatically placed line to the next.
constexpr int ALTURA_LINHA = 18;

// One line of a block's detail.
struct TLinha
{
    // An empty caption turns the value into one wide label, aligned left, that starts where the
    // captions start.
    QString Legenda;
    // Object name of the value label and its key in FRotulos. PreencherRotulos finds the label by
    // this name, so it has to match the name the analysis values use.
    QString Rotulo;
    QString NomeLegenda;   // when the caption itself is addressed
    // Offset below the heading strip; a negative number puts the line right after the one before
    // it.
    int Topo = -1;
};

// One block of a column; without a panel it is a single line.
struct TBloco
{
    QString Legenda;
    QString Rotulo;
    // An empty sign is recorded as the property `sinalDoValor`, which lets PreencherRotulos write
    // the sign of each calculation, an empty one included.
    QString Sinal;   // fixed sign; empty: from the value
    // Name of the block's widget and key of FBlocos and FAlturas. Without it the block gets no
    // arrow and cannot be opened.
    QString Painel;
    // Least height of the open block. MontarCaixa raises it when the lines need more room.
    int Altura = 0;
    QList<TLinha> Linhas;
    QString NomeLegenda;
    // Own name for the arrow; empty gives the panel's name followed by "Seta".
    QString Seta;
};

// Keeps the order of the pairs and leaves each position automatic, so the order in the list is the
// order on the screen.
QList<TLinha> Linhas(const QList<QPair<QString, QString>>& pares)
{
    QList<TLinha> r;
    for (const auto& [legenda, rotulo] : pares)
        r.append({legenda, rotulo, {}, -1});
    return r;
}

QList<TLinha> LinhasIsentos()
{
    QList<TLinha> r;
    for (int n = 1; n <= 30; ++n) {
        int topo = 40 + 18 * (n - 1);
        if (n > 25 && n <= 29)
            topo = 490 + 18 * (n - 26);
        if (n == 30)
            topo = 562;
        r.append(
            {TValoresAnaliseCaixa::LegendaIsento(n), QStringLiteral("lblRendIsentos%1").arg(n),
             QStringLiteral("lblC%1").arg(n, 2, 10, QLatin1Char('0')), topo - ALTURA_FECHADA});
    }
    return r;
}

// A block with no detail panel (all empty: the gap between two groups).
TBloco Simples(const QString& legenda, const QString& rotulo, const QString& sinal)
{
    return {legenda, rotulo, sinal, {}, 0, {}, {}, {}};
}

// The income column from top to bottom. The names are the link to the calculated values:
// PreencherRotulos passes over a name it has no label for without a message, so a name changed
// here alone leaves its amount at the starting text.
QList<TBloco> ColunaEsquerda()
{
    using P = QPair<QString, QString>;
    QList<TBloco> b;
    b.append(Simples(QStringLiteral("Rendimentos/Origens"), QStringLiteral("lblTotalRendimentos"),
                     QStringLiteral("+")));
    b.append({QStringLiteral("Isentos / Não tributáveis"),
              QStringLiteral("lblRendIsentos"),
              QStringLiteral("+"),
              QStringLiteral("pnlRendIsentosDet"),
              600,
              LinhasIsentos(),
              {},
              {}});
    b.append({QStringLiteral("Tributáveis"),
              QStringLiteral("lblRendTributaveis"),
              QStringLiteral("+"),
              QStringLiteral("pnlRendTributaveisDetalhe"),
              171,
              Linhas({P(QStringLiteral("01) Pessoa jurídica - Titular"),
                        QStringLiteral("lblRendTributaveisA1")),
                      P(QStringLiteral("02) Pessoa jurídica - Dependentes"),
                        QStringLiteral("lblRendTributaveisA2")),
                      P(QStringLiteral("03) Pessoa física / Exterior - Titular"),
                        QStringLiteral("lblRendTributaveisA3")),
                      P(QStringLiteral("04) Pessoa física / Exterior - Dependentes"),
                        QStringLiteral("lblRendTributaveisA4")),
                      P(QStringLiteral("05) Receb. Acumul. PJ - Titular"),
                        QStringLiteral("lblRendTributaveisA5")),
                      P(QStringLiteral("06) Receb. Acumul. PJ - Dependentes"),
                        QStringLiteral("lblRendTributaveisA6"))}),
              {},
              {}});
    // Fifteen lines once the two below are added. The last one starts at 32 + 14 * 18 = 284 and
    // needs room down to 306, so the open block becomes 306 high instead of the 296 given.
    QList<TLinha> exclusiva =
        Linhas({P(QStringLiteral("01) 13o salário"), QStringLiteral("lblRendTribExclusiva1")),
                P(QStringLiteral("02) G. Capital na alien. de bens e/ou direitos"),
                  QStringLiteral("lblRendTribExclusiva2")),
                P(QStringLiteral("03) G. Capital na alien. de bens em moeda estr."),
                  QStringLiteral("lblRendTribExclusiva3")),
                P(QStringLiteral("04) G. Capital na alien. de em moeda estr. esp."),
                  QStringLiteral("lblRendTribExclusiva4")),
                P(QStringLiteral("05) Ganho líquidos em rendas variáveis"),
                  QStringLiteral("lblRendTribExclusiva5")),
                P(QStringLiteral("05.a)   Operações comuns / day trade"),
                  QStringLiteral("lblRendTribExclusiva5a")),
                P(QStringLiteral("05.b)   Operações Fundos Invest. Imobiliário"),
                  QStringLiteral("lblRendTribExclusiva5b")),
                P(QStringLiteral("06) Rendimentos de aplicações financeiras"),
                  QStringLiteral("lblRendTribExclusiva6")),
                P(QStringLiteral("07) Rendimentos recebidos acumuladamente"),
                  QStringLiteral("lblRendTribExclusiva7")),
                P(QStringLiteral("08) 13o salário recebido pelos dependentes"),
                  QStringLiteral("lblRendTribExclusiva8")),
                P(QStringLiteral("09) Rendimentos recebidos acum. pelos dep."),
                  QStringLiteral("lblRendTribExclusiva9")),
                P(QStringLiteral("10) Juros sobre Capital Próprio"),
                  QStringLiteral("lblRendTribExclusiva10")),
                P(QStringLiteral("11) Participação nos Lucros ou Resultados"),
                  QStringLiteral("lblRendTribExclusiva11"))});
    exclusiva.append({QStringLiteral("12) Outros"), QStringLiteral("lblRendTribExclusiva12"),
                      QStringLiteral("Label209"), -1});
    exclusiva.append({QStringLiteral("99) Outros"), QStringLiteral("lblRendTribExclusiva13"),
                      QStringLiteral("Label309"), -1});
    b.append({QStringLiteral("Tributação exclusiva"),
              QStringLiteral("lblRendTributacaoExclusiva"),
              QStringLiteral("+"),
              QStringLiteral("pnlRendTribExclusivaDet"),
              296,
              exclusiva,
              {},
              {}});
    b.append({QStringLiteral("Tributação com exigência suspensa"),
              QStringLiteral("lblRendTributacaoES"),
              QStringLiteral("+"),
              QStringLiteral("pnlRendTribExigSuspDet"),
              100,
              Linhas({P(QStringLiteral("01) Rendimentos do titular"),
                        QStringLiteral("lblRendTributacaoES1")),
                      P(QStringLiteral("02) Rendimentos dos dependentes"),
                        QStringLiteral("lblRendTributacaoES2"))}),
              {},
              {}});
    b.append(Simples(QStringLiteral("Reembolsos médicos"), QStringLiteral("lblReembolsoMedico"),
                     QStringLiteral("+")));
    b.append(Simples(QStringLiteral("Outros recebimentos"),
                     QStringLiteral("lblTotalOutrosRendimentos"), QStringLiteral("+")));
    // An empty block still takes the height of a closed one, which makes the gap before the two
    // results.
    b.append(Simples({}, {}, {}));
    // The sign is left empty because the result may be a gain or a loss; it is written with each
    // calculation.
    b.append(
        {QStringLiteral("Resultado da atividade rural"),
         QStringLiteral("lblResultAtividadeRural"),
         QString(),
         QStringLiteral("pnlResAtivRuralDet"),
         250,
         Linhas({P(QStringLiteral("01) Receita bruta total"), QStringLiteral("lblAtivRural1")),
                 P(QStringLiteral("02) Despesas de custeios e investimentos"),
                   QStringLiteral("lblAtivRural2")),
                 P(QStringLiteral("03) Resultado"), QStringLiteral("lblAtivRural4")),
                 P(QStringLiteral("Apuração do resultado tributável"),
                   QStringLiteral("lblAtivRural5")),
                 P(QStringLiteral("04) Limite de 20% sobre a receita bruta total"),
                   QStringLiteral("lblAtivRural11")),
                 P(QStringLiteral("05) Opção pela forma de tributação"),
                   QStringLiteral("lblAtivRural13")),
                 P(QStringLiteral("06) Compensação de prejuízos de exercícios anteriores"),
                   QStringLiteral("lblAtivRural12")),
                 P(QStringLiteral("Variação de bens e dívidas"), QStringLiteral("lblAtivRural10")),
                 P(QStringLiteral("01) Variação das dívidas"), QStringLiteral("lblAtivRural6")),
                 P(QStringLiteral("02) Variação dos bens"), QStringLiteral("lblAtivRural7"))}),
         {},
         {}});
    // The first two lines have no caption: they are the wide labels for the spouse's name and CPF.
    // MontarCaixa adds the option box and the button to open the declaration under the last line
    // of this block.
    b.append(
        {QStringLiteral("Resultado do cônjuge"),
         QStringLiteral("lblResultConjuge"),
         QString(),
         QStringLiteral("pnlRConjugeDet"),
         319,
         Linhas({P(QString(), QStringLiteral("lblRNomeConjuge")),
                 P(QString(), QStringLiteral("lblRCPFConjuge")),
                 P(QStringLiteral("01) Rendimentos"), QStringLiteral("lblRConjuge1")),
                 P(QStringLiteral("02) Resultado da Atividade Rural"),
                   QStringLiteral("lblRAtividadeRuralTotal")),
                 P(QStringLiteral("Total"), QStringLiteral("lblSubTotal1")),
                 P(QStringLiteral("03) Variação Patrimonial"),
                   QStringLiteral("lblRVariacaoPatrimonialConjuge")),
                 P(QStringLiteral("04) Pagamentos e Doações"), QStringLiteral("lblRConjuge2")),
                 P(QStringLiteral("Total"), QStringLiteral("lblRSubTotal2")),
                 P(QStringLiteral("05) Saldo do Caixa"), QStringLiteral("lblRConjuge4")),
                 P(QStringLiteral("06) Média Mensal"), QStringLiteral("lblRConjuge5"))}),
         {},
         {}});
    return b;
}

// The outgoings column from top to bottom, under the same rule for names as the income column. The
// change in assets has no fixed sign because it can go either way.
QList<TBloco> ColunaDireita()
{
    using P = QPair<QString, QString>;
    QList<TBloco> b;
    b.append({QStringLiteral("Variação patrimonial"),
              QStringLiteral("lblVarPatrimonial"),
              QString(),
              QStringLiteral("pnlVariacaoPatrimonialDet"),
              140,
              Linhas({P(QStringLiteral("01) Bens e Direitos - Ano anterior"),
                        QStringLiteral("lblVarPatrimonial1")),
                      P(QStringLiteral("02) Bens e Direitos - Ano atual"),
                        QStringLiteral("lblVarPatrimonial2")),
                      P(QStringLiteral("03) Dívidas e Ônus Reais - Ano anterior"),
                        QStringLiteral("lblVarPatrimonial3")),
                      P(QStringLiteral("04) Dívidas e Ônus Reais - Ano atual"),
                        QStringLiteral("lblVarPatrimonial4"))}),
              {},
              {}});
    b.append(Simples({}, {}, {}));
    b.append(Simples(QStringLiteral("Pagamentos e doações"), QStringLiteral("lblTotalPagamentos"),
                     QStringLiteral("-")));
    b.append(
        {QStringLiteral("Impostos pagos"),
         QStringLiteral("lblImpostosPagos"),
         QStringLiteral("-"),
         QStringLiteral("pnlImpostosPagosDet"),
         214,
         Linhas(
             {P(QStringLiteral("01) Imposto Retido Fonte / IRRF sobre 13o"),
                QStringLiteral("lblImpostosPagos1")),
              P(QStringLiteral("02) Imposto retido na fonte - dependentes"),
                QStringLiteral("lblImpostosPagos2")),
              P(QStringLiteral("03) Carnê-Leão do titular"), QStringLiteral("lblImpostosPagos3")),
              P(QStringLiteral("04) Carnê-Leão dos dependentes"),
                QStringLiteral("lblImpostosPagos4")),
              P(QStringLiteral("05) Imposto complementar"), QStringLiteral("lblImpostosPagos5")),
              P(QStringLiteral("06) Imposto pago no exterior"),
                QStringLiteral("lblImpostosPagos6")),
              P(QStringLiteral("07) Imposto retido RRA"), QStringLiteral("lblImpostosPagos7")),
              P(QStringLiteral("08) Imposto retido na fonte (Lei 11.033)"),
                QStringLiteral("lblImpostosPagos8"))}),
         {},
         {}});
    QList<TLinha> pagamentos;
    // Label41 and Label42 are looked up by name in MontarCaixa, which makes these two captions
    // open the list of payments or of donations.
    pagamentos.append({QStringLiteral("01) Total de pagamentos"), QStringLiteral("lblPagamentos1"),
                       QStringLiteral("Label41"), -1});
    pagamentos.append({QStringLiteral("02) Total de doações"), QStringLiteral("lblPagamentos2"),
                       QStringLiteral("Label42"), -1});
    pagamentos.append(
        Linhas({P(QStringLiteral("03) Previdência"), QStringLiteral("lblPagamentos3")),
                P(QStringLiteral("04) Livro Caixa"), QStringLiteral("lblPagamentos4"))}));
    // This block names its own caption and arrow. AlternarBloco repeats the arrow's name as an
    // exception, so the two places have to change together.
    b.append({QStringLiteral("Pagamentos / Doações / Outros"), QStringLiteral("lblPagamentos"),
              QStringLiteral("-"), QStringLiteral("pnlPagamentosDet"), 138, pagamentos,
              QStringLiteral("lblDescrPagamentos"), QStringLiteral("setaPagamentos")});
    b.append(Simples(QStringLiteral("Doações a partidos políticos"),
                     QStringLiteral("lblDoacoesPartidos"), QStringLiteral("-")));
    b.append(Simples(QStringLiteral("Perdas de Capital - origem Rendas Variáveis"),
                     QStringLiteral("edGanhoCapital"), QStringLiteral("-")));
    b.append(Simples(QStringLiteral("Prejuízos na atividade rural"),
                     QStringLiteral("lblOutros_PrejAtivRural"), QStringLiteral("-")));
    b.append(Simples(QStringLiteral("Outros gastos ou perdas"), QStringLiteral("lblOutros"),
                     QStringLiteral("-")));
    return b;
}

QString Cor(const char* rgb)
{
    return QString::fromLatin1(rgb);
}

// Besides painting the label it stores both colours as properties, so they can be read back
// without taking the style sheet apart.
void Pintar(QLabel* l, const QString& fundo, const QString& texto = QStringLiteral("#FFFFFF"))
{
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background-color: %1; color: %2;").arg(fundo, texto));
    l->setProperty("corFundo", fundo);
    l->setProperty("corTexto", texto);
}

QString N15(const Valor& v)
{
    return FormatoN(v, 15, 2, Arredonda::MeioParaCima);
}

}   // namespace

// The order matters. The screen's own empty declaration comes first, so FDeclaracao has a target
// before anything reads it. The widgets come before AjustaAbas, which works on the tabs and the
// buttons. The registry record and the calculation wait for FormShow.
TfrmAnalise::TfrmAnalise(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOFormBase(parent), FExercicioTrabalho(exercicio)
{
    // Closing the window only hides it; the object stays until its owner destroys it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    FDeclaracaoPropria = std::make_unique<TDeclaracao>();
    FDeclaracao = FDeclaracaoPropria.get();
    FAnaliseCaixa = std::make_unique<TAnaliseCaixa>(FExercicioTrabalho);
    // The folder is copied into the function, so a call does not depend on this screen still
    // existing. It is a member so that another check can be put in its place; btnTransferirClick
    // hands it to the transfer.
    Integridade = [pasta = FExercicioTrabalho.Pasta()](const QString& cpf, const QString& xml) {
        return ExecutarBAT(pasta, cpf, xml);
    };
    VerificacaoIntegridade = [pasta = FExercicioTrabalho.Pasta()] {
        return VerificarFerramentaIntegridade(pasta);
    };
    // Also replaceable. A false result makes btnIrpfClick tell the user that the program did not
    // start.
    IniciarPrograma = [](const QString& programa, const QStringList& argumentos,
                         const QString& pasta) {
        return WinExecAndWait(programa, argumentos, 1, false, pasta);
    };
    MontarTela();
    FAbaExibicao = TAbaExibicao::beNenhum;
    AjustaAbas();
}

TfrmAnalise::~TfrmAnalise() = default;

// The declaration is borrowed: whoever passes it keeps it alive while the screen uses it. Null
// goes back to the screen's own empty declaration, so FDeclaracao is not null after this call.
void TfrmAnalise::DefinirDeclaracao(TDeclaracao* declaracao)
{
    FDeclaracao = declaracao ? declaracao : FDeclaracaoPropria.get();
}

// Gives null for a name that was not registered. PreencherRotulos tests for it;
// CarregarDadosImposto does not, and so relies on the names MontarImpostos creates.
QLabel* TfrmAnalise::Rotulo(const QString& nome) const
{
    return FRotulos.value(nome, nullptr);
}

// Digits only. The identifier's CPF is the fallback when the declaration gives none without
// punctuation.
QString TfrmAnalise::Cpf() const
{
    const QString cpf = FDeclaracao->CpfSemPontuacao();
    return cpf.isEmpty() ? RemoverPontoTraco(FDeclaracao->Identificador().cpf()) : cpf;
}

// Reads the record held in memory, so it is right only after LerRegistro, GravarFechado or a
// refresh has brought that record up to date.
bool TfrmAnalise::Fechado() const
{
    return FContribuinte.FFechado == QLatin1String("S");
}

// ---------------------------------------------------------------- building

void TfrmAnalise::MontarTela()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(MontarBarra());
    // The menu may come after the bar although a button of the bar opens it, because the click
    // handler reads ppmMaisAcoes only when it runs.
    MontarMenu();

    pgcAnaliseCaixa = new QTabWidget(this);
    pgcAnaliseCaixa->setObjectName(QStringLiteral("pgcAnaliseCaixa"));
    // The selected tab in the office scheme's editing colours.
    Aparencia::CorPageControl(pgcAnaliseCaixa);
    // The cash page has to stay first: AjustaAbas hides the tabs from index 1 on and leaves index
    // 0 in view.
    tabAnaliseCaixa = MontarCaixa();
    pgcAnaliseCaixa->addTab(tabAnaliseCaixa, QStringLiteral("Análise Caixa"));
    tabImpostos = MontarImpostos();
    pgcAnaliseCaixa->addTab(tabImpostos, QStringLiteral("Impostos"));
    AdvTabSheet1 = new QWidget;
    AdvTabSheet1->setObjectName(QStringLiteral("AdvTabSheet1"));
    pgcAnaliseCaixa->addTab(
        NovaGrade(AdvTabSheet1, grdDependentes, QStringLiteral("grdDependentes")),
        QStringLiteral("Dependentes"));
    tabBens = new QWidget;
    tabBens->setObjectName(QStringLiteral("tabBens"));
    pgcAnaliseCaixa->addTab(NovaGrade(tabBens, grdBens, QStringLiteral("grdBens")),
                            QStringLiteral(" Bens"));
    tabPagtoEfetuados = new QWidget;
    tabPagtoEfetuados->setObjectName(QStringLiteral("tabPagtoEfetuados"));
    pgcAnaliseCaixa->addTab(NovaGrade(tabPagtoEfetuados, grdPagamentosEfetuados,
                                      QStringLiteral("grdPagamentosEfetuados")),
                            QStringLiteral("Pagamentos Efetuados"));
    tabDoacoes = new QWidget;
    tabDoacoes->setObjectName(QStringLiteral("tabDoacoes"));
    pgcAnaliseCaixa->addTab(
        NovaGrade(tabDoacoes, grdDoacoesEfetuadas, QStringLiteral("grdDoacoesEfetuadas")),
        QStringLiteral("Doações Efetuadas"));
    tabDivida = new QWidget;
    tabDivida->setObjectName(QStringLiteral("tabDivida"));
    pgcAnaliseCaixa->addTab(NovaGrade(tabDivida, grdDividasOnus, QStringLiteral("grdDividasOnus")),
                            QStringLiteral("Dívidas e Ônus"));
    TabComparativos = new QWidget;
    TabComparativos->setObjectName(QStringLiteral("TabComparativos"));
    auto* graficos = new QVBoxLayout(TabComparativos);
    frmGraficos = new TfrmGraficosAnalise(TabComparativos);
    frmGraficos->setObjectName(QStringLiteral("frmGraficos"));
    graficos->addWidget(frmGraficos);
    // The charts ask the screen through these functions each time, so they see the current tab and
    // year instead of a copy. Without a host the screen counts as an active year tab.
    TContextoGraficosAnalise contexto;
    contexto.AbaDeAnoAtiva = [this] { return !FAnfitriao || FAnfitriao->AbaDeAnoAtiva(); };
    contexto.LegendaAbaAno = [this] { return FAnoBase; };
    contexto.AbaGraficosAtiva = [this] {
        return pgcAnaliseCaixa->currentWidget() == TabComparativos;
    };
    frmGraficos->DefinirContexto(std::move(contexto));
    pgcAnaliseCaixa->addTab(TabComparativos, QStringLiteral("Gráficos"));
    tbsFaturamento = new QWidget;
    tbsFaturamento->setObjectName(QStringLiteral("tbsFaturamento"));
    // Left empty here. CriaFormFaturamento puts either the fee form or a notice into this layout
    // when the screen opens.
    new QVBoxLayout(tbsFaturamento);
    pgcAnaliseCaixa->addTab(tbsFaturamento, QStringLiteral("Faturamento"));
    raiz->addWidget(pgcAnaliseCaixa, 1);
    // Connected after the last page is in. Adding the first page already changes the current
    // index, which would otherwise run the handler on a half-built screen.
    connect(pgcAnaliseCaixa, &QTabWidget::currentChanged, this,
            &TfrmAnalise::pgcAnaliseCaixaChange);
}

QWidget* TfrmAnalise::MontarBarra()
{
    Panel6 = new QWidget(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    auto* barra = new QHBoxLayout(Panel6);
    // Creates a button, stores it through the reference and connects it if there is an action. A
    // button that is not visible stays out of the bar's layout but still exists, so the page rules
    // can enable and disable it like the others.
    auto botao = [&](TMOButton*& b, const QString& nome, const QString& legenda, bool visivel,
                     void (TfrmAnalise::*acao)()) {
        b = new TMOButton(legenda, Panel6);
        b->setObjectName(nome);
        b->setMinimumSize(90, 30);
        b->SetEnabled(true);
        b->setVisible(visivel);
        if (visivel)
            barra->addWidget(b);
        if (acao)
            connect(b, &TMOButton::clicked, this, acao);
    };
    botao(btnAtualizar, QStringLiteral("btnAtualizar"), QStringLiteral("Atualizar"), true,
          &TfrmAnalise::btnAtualizarClick);
    botao(btnTransferir, QStringLiteral("btnTransferir"), QStringLiteral("Transferir"), true,
          &TfrmAnalise::btnTransferirClick);
    botao(btnAnalise, QStringLiteral("btnAnalise"), QStringLiteral("Abrir Análise"), true,
          &TfrmAnalise::btnFecharClick);
    botao(btnIR, QStringLiteral("btnIR"), QStringLiteral("IR"), true, &TfrmAnalise::btnIrpfClick);
    botao(btnAuditoria, QStringLiteral("btnAuditoria"), QStringLiteral("Auditoria"), true,
          &TfrmAnalise::btnAuditoriaClick);
    botao(btnMaisAcoes, QStringLiteral("btnMaisAcoes"), QStringLiteral("Mais Ações"), true,
          nullptr);
    botao(btnDesfazer, QStringLiteral("btnDesfazer"), QStringLiteral("Desfazer"), false, nullptr);
    // The helper enables each button it makes, so this one is switched off afterwards.
    btnDesfazer->SetEnabled(false);
    botao(btnEnviar, QStringLiteral("btnEnviar"), QStringLiteral("Enviar e-mail"), false,
          &TfrmAnalise::actEnviarEmailExecute);
    botao(btnGerarPDF, QStringLiteral("btnGerarPDF"), QStringLiteral("Imprimir / PDF"), false,
          &TfrmAnalise::actImprimirPDFExecute);
    // The point (0, height) is the button's lower left corner, so the menu drops down right under
    // it.
    connect(btnMaisAcoes, &TMOButton::clicked, this, [this] {
        ppmMaisAcoes->popup(btnMaisAcoes->mapToGlobal(QPoint(0, btnMaisAcoes->height())));
    });

    auto* status = new QGridLayout;
    // Each call fills two cells, the title and the value beside it, which is why the second pair
    // of a row starts at column 2. The value label is registered in FRotulos too.
    auto rotulo = [&](QLabel*& l, const QString& nome, const QString& titulo, int linha,
                      int coluna) {
        status->addWidget(new QLabel(titulo, Panel6), linha, coluna);
        l = new QLabel(Panel6);
        l->setObjectName(nome);
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignCenter);
        status->addWidget(l, linha, coluna + 1);
        FRotulos.insert(nome, l);
    };
    rotulo(lblTipoDeclaracao, QStringLiteral("lblTipoDeclaracao"), QStringLiteral("Tributação"), 0,
           0);
    rotulo(lblStatusDeclaracao, QStringLiteral("lblStatusDeclaracao"), QStringLiteral("Status"), 0,
           2);
    rotulo(lblTipo, QStringLiteral("lblTipo"), QStringLiteral("Tipo"), 1, 0);
    rotulo(lblStatusRFB, QStringLiteral("lblStatusRFB"), QStringLiteral("Situação RFB"), 1, 2);
    barra->addStretch();
    barra->addLayout(status);
    return Panel6;
}

void TfrmAnalise::MontarMenu()
{
    ppmMaisAcoes = new QMenu(this);
    ppmMaisAcoes->setObjectName(QStringLiteral("ppmMaisAcoes"));
    // The action is returned so that the few entries whose state changes later can be kept in a
    // member; for the others the result is dropped.
    auto acao = [&](const QString& nome, const QString& legenda, auto fn) {
        QAction* a = ppmMaisAcoes->addAction(legenda);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    // beNenhum has no page of its own, so AjustaAbas leaves just the cash tab.
    acao(QStringLiteral("actAnaliseCaixa"), QStringLiteral("Analise de Caixa"),
         [this] { MostrarAba(TAbaExibicao::beNenhum); });
    ppmMaisAcoes->addSeparator();
    acao(QStringLiteral("actBens"), QStringLiteral("Bens"), [this] { actBensExecute(); });
    acao(QStringLiteral("actDependentes"), QStringLiteral("Dependentes"),
         [this] { MostrarAba(TAbaExibicao::beDependente); });
    acao(QStringLiteral("actDividasOnus"), QStringLiteral("Dívidas e Ônus"),
         [this] { MostrarAba(TAbaExibicao::beDividaOnus); });
    ppmMaisAcoes->addSeparator();
    acao(QStringLiteral("actDoacoesEfetuadas"), QStringLiteral("Doações Efetuadas"),
         [this] { MostrarAba(TAbaExibicao::beDoacoesEfetuadas); });
    acao(QStringLiteral("actFaturamento"), QStringLiteral("Faturamento"),
         [this] { actFaturamentoExecute(); });
    // The previous exercise's fee, for the current exercise's analysis only.
    actReciboAnoAnterior =
        acao(QStringLiteral("actReciboAnoAnterior"), QStringLiteral("Recibo ano anterior"),
             [this] { FaturamentoAnalise().MostrarReciboAnoAnterior(Cpf(), this); });
    acao(QStringLiteral("actGraficos"), QStringLiteral("Gráficos"),
         [this] { actGraficosExecute(); });
    ppmMaisAcoes->addSeparator();
    acao(QStringLiteral("actImpostos"), QStringLiteral("Impostos"),
         [this] { MostrarAba(TAbaExibicao::beImpostos); });
    acao(QStringLiteral("actPagamentosEfetuados"), QStringLiteral("Pagamentos Efetuados"),
         [this] { MostrarAba(TAbaExibicao::bePagamentoEfetuado); });
    ppmMaisAcoes->addSeparator();
    actImprimirPDF = acao(QStringLiteral("actImprimirPDF"), QStringLiteral("Imprimir PDF"),
                          [this] { actImprimirPDFExecute(); });
    ppmMaisAcoes->addSeparator();
    actEnviarEmail = acao(QStringLiteral("actEnviarEmail"), QStringLiteral("Enviar por e-mail"),
                          [this] { actEnviarEmailExecute(); });
    ppmMaisAcoes->addSeparator();
    btnDesfazer1 = acao(QStringLiteral("btnDesfazer1"), QStringLiteral("Desfazer"),
                        [this] { btnDesfazer1Click(); });
    // Stays hidden until btnAtualizarClick finds a unification or separation that can be undone.
    btnDesfazer1->setVisible(false);
    btnDesfazer1->setEnabled(false);
}

// Has to run after each fill and after each AplicaLayout, since both texts and fonts change the
// widths. The parts are recognised by the property `caixa` that MontarCaixa sets; a label without
// it keeps its place.
void TfrmAnalise::AjustarColunasCaixa()
{
    // The columns of the cash tab laid out again for the fonts the screen ended up with (the
    // office's look sets them when the screen is shown): captions never cut, values aligned.
    for (QScrollArea* area : {pnlEsquerdo, pnlDireito}) {
        QWidget* conteudo = area ? area->widget() : nullptr;
        if (!conteudo)
            continue;
        const QList<QLabel*> rotulos = conteudo->findChildren<QLabel*>();
        // One width serves the whole column, headings and detail lines alike, so the amounts line
        // up. 200 and 60 are the least widths.
        int largLegenda = 200;
        int largValor = 60;
        for (const QLabel* l : rotulos) {
            const QString papel = l->property("caixa").toString();
            if (papel == QLatin1String("legenda"))
                largLegenda =
                    std::max(largLegenda, l->fontMetrics().horizontalAdvance(l->text()) + 4);
            else if (papel == QLatin1String("valor"))
                largValor = std::max(largValor, l->fontMetrics().horizontalAdvance(l->text()) + 4);
        }
        // With the least widths the sign goes to 22 + 200 + 2 = 224, the value to 236, and the
        // block becomes 298 wide. A wide label then covers 274, from the captions' left edge to
        // the values' right edge.
        const int xSinal = 22 + largLegenda + 2;
        const int xValor = xSinal + 12;
        const int largura = xValor + largValor + 2;
        for (QLabel* l : rotulos) {
            const QString papel = l->property("caixa").toString();
            const QRect g = l->geometry();
            if (papel == QLatin1String("legenda"))
                l->setGeometry(22, g.y(), largLegenda, g.height());
            else if (papel == QLatin1String("sinal"))
                l->setGeometry(xSinal, g.y(), 12, g.height());
            else if (papel == QLatin1String("valor"))
                l->setGeometry(xValor, g.y(), largValor, g.height());
            else if (papel == QLatin1String("largo"))
                l->setGeometry(22, g.y(), xValor + largValor - 22, g.height());
        }
        // The blocks' width, not the column's: the column's layout keeps its own minimum
        // height (a closed block never overlaps an open one).
        for (QWidget* w : conteudo->findChildren<QWidget*>()) {
            const QString papel = w->property("caixa").toString();
            if (papel == QLatin1String("cabecalho"))
                w->resize(largura, w->height());
            else if (papel == QLatin1String("bloco"))
                w->setMinimumWidth(largura);
        }
    }
    // The result lines lie below the scroll areas, in a grid layout, so the loop above does not
    // reach them. They get a minimum width and the layout does the placing.
    for (QLabel* l : tabAnaliseCaixa->findChildren<QLabel*>()) {
        if (l->property("caixa").toString() == QLatin1String("resultado"))
            l->setMinimumWidth(l->fontMetrics().horizontalAdvance(l->text()) + 10);
    }
}

QWidget* TfrmAnalise::MontarCaixa()
{
    auto* aba = new QWidget;
    aba->setObjectName(QStringLiteral("tabAnaliseCaixa"));
    auto* colunas = new QHBoxLayout(aba);

    // Builds one column: the blocks in a scroll area and, under it, a strip with the results that
    // stays in view while the blocks scroll. The area is stored through the reference for
    // AjustarColunasCaixa.
    auto montarColuna = [&](QScrollArea*& area, const QString& nome, const QList<TBloco>& blocos,
                            const QList<TBloco>& resultado) {
        auto* coluna = new QVBoxLayout;
        area = new QScrollArea(aba);
        area->setObjectName(nome);
        area->setWidgetResizable(true);
        auto* conteudo = new QWidget;
        auto* lista = new QVBoxLayout(conteudo);
        lista->setSpacing(2);
        // The column is laid out for its longest caption and its widest amount at the form's
        // font: no caption or value is ever cut.
        // (the form's font, or the program's when the form's is not on the machine, whichever
        // is wider).
        const QFontMetrics doForm(font());
        const QFontMetrics doPrograma(QApplication::font());
        // Takes the wider of the two fonts and adds 10 pixels of margin.
        const auto medir = [&](const QString& t) {
            return std::max(doForm.horizontalAdvance(t), doPrograma.horizontalAdvance(t)) + 10;
        };
        int largLegenda = 250;
        for (const TBloco& b : blocos) {
            largLegenda = std::max(largLegenda, medir(b.Legenda));
            for (const TLinha& l : b.Linhas)
                largLegenda = std::max(largLegenda, medir(l.Legenda));
        }
        // The sample stands for the widest amount expected, sign included, because the real values
        // are not known yet.
        const int largValor = std::max(110, medir(QStringLiteral("-9.999.999.999,99")));
        // With the least widths, 250 and 110, the sign is at 280, the value at 296 and the heading
        // is 420 wide. AjustarColunasCaixa works the positions out again once the final font is
        // set.
        const int xSinal = 24 + largLegenda + 6;
        const int xValor = xSinal + 16;
        const int largCabecalho = xValor + largValor + 14;
        for (const TBloco& b : blocos) {
            auto* bloco = new QWidget(conteudo);
            bloco->setProperty("caixa", QStringLiteral("bloco"));
            bloco->setMinimumWidth(largCabecalho);
            bloco->setObjectName(b.Painel.isEmpty() ? QStringLiteral("linha_") + b.Rotulo
                                                    : b.Painel);
            // The detail lines exist from the start but lie below this height, where the block
            // clips them. Opening a block therefore only means giving it more height.
            bloco->setFixedHeight(ALTURA_FECHADA);
            auto* cab = new QWidget(bloco);
            cab->setProperty("caixa", QStringLiteral("cabecalho"));
            cab->setGeometry(0, 0, largCabecalho, ALTURA_FECHADA);
            auto* legenda = new QLabel(b.Legenda, cab);
            legenda->setProperty("caixa", QStringLiteral("legenda"));
            legenda->setGeometry(24, 6, largLegenda, 20);
            if (!b.NomeLegenda.isEmpty()) {
                legenda->setObjectName(b.NomeLegenda);
                FRotulos.insert(b.NomeLegenda, legenda);
            }
            if (!b.Rotulo.isEmpty()) {
                // The sign is registered under the value's name plus "Sinal"; PreencherRotulos
                // builds the same name to find it.
                auto* sinal = new QLabel(b.Sinal, cab);
                sinal->setObjectName(b.Rotulo + QStringLiteral("Sinal"));
                sinal->setProperty("caixa", QStringLiteral("sinal"));
                sinal->setGeometry(xSinal, 6, 14, 20);
                // True when the block fixes no sign. It tells PreencherRotulos to replace the text
                // even with an empty sign.
                sinal->setProperty("sinalDoValor", b.Sinal.isEmpty());
                FRotulos.insert(sinal->objectName(), sinal);
                auto* valor = new QLabel(QStringLiteral("0,00"), cab);
                valor->setObjectName(b.Rotulo);
                valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                valor->setProperty("caixa", QStringLiteral("valor"));
                valor->setGeometry(xValor, 6, largValor, 20);
                FRotulos.insert(b.Rotulo, valor);
            }
            if (!b.Painel.isEmpty()) {
                auto* seta = new QLabel(QStringLiteral("▸"), cab);
                seta->setGeometry(4, 6, 16, 20);
                seta->setObjectName(b.Seta.isEmpty() ? b.Painel + QStringLiteral("Seta") : b.Seta);
                FRotulos.insert(seta->objectName(), seta);
                // The caption and the arrow both open the block. They are plain labels, so the
                // event filter catches the mouse, and the property tells it which block is meant.
                for (QLabel* clicavel : {legenda, seta}) {
                    clicavel->setProperty("bloco", b.Painel);
                    clicavel->setCursor(Qt::PointingHandCursor);
                    clicavel->installEventFilter(this);
                }
                FBlocos.insert(b.Painel, bloco);
                int topo = ALTURA_FECHADA;
                int fundo = b.Altura;
                for (const TLinha& l : b.Linhas) {
                    // A given position counts from the bottom of the heading strip: 8 ends up at
                    // 40. Automatic lines follow at 32, 50, 68 and so on.
                    const int y = l.Topo >= 0 ? ALTURA_FECHADA + l.Topo : topo;
                    // Keeps the block high enough for its lowest line plus 4 pixels. Four
                    // automatic lines end at 86 + 18 + 4 = 108, so a given height of 140 stays.
                    fundo = std::max(fundo, y + ALTURA_LINHA + 4);
                    auto* leg = new QLabel(l.Legenda, bloco);
                    leg->setProperty("caixa", QStringLiteral("legenda"));
                    leg->setGeometry(24, y, largLegenda, ALTURA_LINHA);
                    if (!l.NomeLegenda.isEmpty()) {
                        leg->setObjectName(l.NomeLegenda);
                        FRotulos.insert(l.NomeLegenda, leg);
                        // Marks a label that lies in the detail area. PreencherRotulos uses it
                        // when the values bring a new position.
                        leg->setProperty("deslocamento", ALTURA_FECHADA);
                    }
                    auto* val = new QLabel(bloco);
                    val->setObjectName(l.Rotulo);
                    val->setProperty("deslocamento", ALTURA_FECHADA);
                    val->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    // A value without a caption is marked as wide, so that AjustarColunasCaixa
                    // later gives it the full line and not just the column of amounts.
                    val->setProperty("caixa", l.Legenda.isEmpty() ? QStringLiteral("largo")
                                                                  : QStringLiteral("valor"));
                    val->setGeometry(l.Legenda.isEmpty() ? 24 : xValor, y,
                                     l.Legenda.isEmpty() ? xValor + largValor - 24 : largValor,
                                     ALTURA_LINHA);
                    if (l.Legenda.isEmpty())
                        val->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                    FRotulos.insert(l.Rotulo, val);
                    topo += ALTURA_LINHA;
                }
                // An open block shows all of its lines.
                FAlturas.insert(b.Painel, b.Painel == QLatin1String("pnlRConjugeDet")
                                              ? std::max(fundo, topo + 36)
                                              : fundo);
                // After the loop `topo` is the first free position, 212 for the ten lines here.
                // The box goes to 218 and the button to 216. The height kept is the larger of 319
                // and 212 + 36 = 248, so both fit.
                if (b.Painel == QLatin1String("pnlRConjugeDet")) {
                    chkConsiderarDadosConjuge =
                        new QCheckBox(QStringLiteral("Considerar dados do cônjuge."), bloco);
                    chkConsiderarDadosConjuge->setObjectName(
                        QStringLiteral("chkConsiderarDadosConjuge"));
                    chkConsiderarDadosConjuge->setGeometry(24, topo + 6, 220, 22);
                    connect(chkConsiderarDadosConjuge, &QCheckBox::clicked, this,
                            &TfrmAnalise::chkConsiderarDadosConjugeClick);
                    btnAbrirDeclaracaoConjuge =
                        new TMOFlatButton(QStringLiteral("Abrir declaração"), bloco);
                    btnAbrirDeclaracaoConjuge->setObjectName(
                        QStringLiteral("btnAbrirDeclaracaoConjuge"));
                    btnAbrirDeclaracaoConjuge->setGeometry(250, topo + 4, 130, 26);
                    // AlternarBloco decides whether it can be used, each time the block opens.
                    btnAbrirDeclaracaoConjuge->setEnabled(false);
                    connect(btnAbrirDeclaracaoConjuge, &QAbstractButton::clicked, this,
                            &TfrmAnalise::btnAbrirDeclaracaoConjugeClick);
                }
                if (b.Painel == QLatin1String("pnlPagamentosDet")) {
                    // The loop above has just registered both captions, so the lookup finds them.
                    // The last digit of the name gives the list: Label41 is 0 and Label42 is 1,
                    // the number AbrirRelacao receives.
                    for (const char* n : {"Label41", "Label42"}) {
                        QLabel* l = FRotulos.value(QString::fromLatin1(n));
                        l->setCursor(Qt::PointingHandCursor);
                        l->setProperty("relacao", n[6] == '1' ? 0 : 1);
                        l->installEventFilter(this);
                    }
                }
            }
            // These two blocks have no detail, so the place of the arrow is free for a button that
            // opens the list behind the amount.
            if (b.Rotulo == QLatin1String("lblTotalOutrosRendimentos")
                || b.Rotulo == QLatin1String("lblOutros")) {
                const bool receb = b.Rotulo == QLatin1String("lblTotalOutrosRendimentos");
                // A reference to the member pointer, so the lines below serve either button.
                QToolButton*& botaoLista = receb ? btnOutrosRecebimentos : btnOutrosPagamentos;
                botaoLista = new QToolButton(cab);
                botaoLista->setObjectName(receb ? QStringLiteral("btnOutrosRecebimentos")
                                                : QStringLiteral("btnOutrosPagamentos"));
                botaoLista->setText(QStringLiteral("…"));
                botaoLista->setGeometry(4, 6, 18, 20);
                // 1 means blocked: AbrirOutros returns at once. FormShow sets it to 0 for the
                // years that have these lists.
                botaoLista->setProperty("Tag", 1);
                // `receb` is captured by value because it ends with this turn of the loop, long
                // before the click.
                connect(botaoLista, &QToolButton::clicked, this, [this, receb] {
                    AbrirOutros(receb ? TOutros::TIPO_RECEBIMENTO : TOutros::TIPO_PAGAMENTO);
                });
            }
            lista->addWidget(bloco);
        }
        // Takes up the spare height, so closed blocks stay together at the top.
        lista->addStretch();
        area->setWidget(conteudo);
        coluna->addWidget(area, 1);
        auto* faixa = new QWidget(aba);
        faixa->setFixedHeight(60);
        auto* grade = new QGridLayout(faixa);
        int linha = 0;
        // The results reuse TBloco, but only caption, value name and sign are read here. Without a
        // fixed sign "=" stands until the first values arrive.
        for (const TBloco& r : resultado) {
            auto* legendaResultado = new QLabel(r.Legenda, faixa);
            legendaResultado->setMinimumWidth(medir(r.Legenda));
            legendaResultado->setProperty("caixa", QStringLiteral("resultado"));
            grade->addWidget(legendaResultado, linha, 0);
            auto* sinal = new QLabel(QStringLiteral("="), faixa);
            sinal->setObjectName(r.Rotulo + QStringLiteral("Sinal"));
            sinal->setProperty("sinalDoValor", r.Sinal.isEmpty());
            if (!r.Sinal.isEmpty())
                sinal->setText(r.Sinal);
            FRotulos.insert(sinal->objectName(), sinal);
            grade->addWidget(sinal, linha, 1);
            auto* valor = new QLabel(QStringLiteral("0,00"), faixa);
            valor->setObjectName(r.Rotulo);
            valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            valor->setMinimumWidth(largValor);
            FRotulos.insert(r.Rotulo, valor);
            grade->addWidget(valor, linha, 2);
            ++linha;
        }
        coluna->addWidget(faixa);
        colunas->addLayout(coluna, 1);
    };
    // The literal entries list each field of TBloco in its order, so a new field in that struct
    // has to be considered here and in the column functions.
    montarColuna(pnlEsquerdo, QStringLiteral("pnlEsquerdo"), ColunaEsquerda(),
                 {{QStringLiteral("Total geral de rendimentos/origens"),
                   QStringLiteral("lblTotalRendimentosGeral"),
                   QStringLiteral("+"),
                   {},
                   0,
                   {},
                   {},
                   {}},
                  {QStringLiteral("Média mensal"),
                   QStringLiteral("lblMediaMensal"),
                   QString(),
                   {},
                   0,
                   {},
                   {},
                   {}}});
    montarColuna(pnlDireito, QStringLiteral("pnlDireito"), ColunaDireita(),
                 {{QStringLiteral("Total geral de aplicações"),
                   QStringLiteral("lblGeralDeducoes"),
                   QString(),
                   {},
                   0,
                   {},
                   {},
                   {}},
                  {QStringLiteral("Saldo do caixa"),
                   QStringLiteral("lblSaldoCaixa"),
                   QString(),
                   {},
                   0,
                   {},
                   {},
                   {}}});
    return aba;
}

// Builds the four pages of the tax tab. Each line is known by its page's prefix and its number,
// starting at 1, and nothing else ties it to its value. A caption added, removed or moved here
// needs the same change in the matching list of CarregarDadosImposto.
QWidget* TfrmAnalise::MontarImpostos()
{
    auto* aba = new QWidget;
    aba->setObjectName(QStringLiteral("tabImpostos"));
    auto* raiz = new QVBoxLayout(aba);
    auto* abas = new QTabWidget(aba);
    auto pagina = [&](const QString& titulo, const QStringList& legendas, const QString& prefixo) {
        auto* p = new QWidget;
        auto* g = new QGridLayout(p);
        for (int i = 0; i < legendas.size(); ++i) {
            auto* legenda = new QLabel(legendas.at(i), p);
            legenda->setObjectName(prefixo + QStringLiteral("Legenda") + QString::number(i + 1));
            g->addWidget(legenda, i, 0);
            auto* v = new QLabel(p);
            v->setObjectName(prefixo + QString::number(i + 1));
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FRotulos.insert(v->objectName(), v);
            g->addWidget(v, i, 1);
        }
        // The row after the last line takes the spare height and keeps the lines at the top.
        g->setRowStretch(int(legendas.size()), 1);
        abas->addTab(p, titulo);
        return p;
    };
    pagina(QStringLiteral("Rendimentos"),
           {QStringLiteral("Recebidos de Pessoa Jurídica pelo titular"),
            QStringLiteral("Recebidos de Pessoa Jurídica pelos dependentes"),
            QStringLiteral("Recebidos de Pessoa Física / Exterior pelo titular"),
            QStringLiteral("Recebidos de Pessoa Física / Exterior pelos dependentes"),
            QStringLiteral("Recebidos acumuladamente pelo titular"),
            QStringLiteral("Recebidos acumuladamente pelos dependentes"),
            QStringLiteral("Resultado tributável da atividade rural"),
            QStringLiteral("Total de rendimentos")},
           QStringLiteral("lblImpRend"));
    pagina(QStringLiteral("Deduções"),
           {QStringLiteral("Contribuição à previdência oficial e Funpresp"),
            QStringLiteral("Contribuição à previdência oficial (Rendimentos recebidos "
                           "acumuladamente)"),
            QStringLiteral("Contribuição à previdência complementar e Fapi"),
            QStringLiteral("Dependentes"), QStringLiteral("Despesas com instrução"),
            QStringLiteral("Despesas médicas"), QStringLiteral("Pensão alimentícia judicial"),
            QStringLiteral("Pensão alimentícia por escritura pública"),
            QStringLiteral("Pensão alimentícia judicial (Rendimentos recebidos acumuladamente)"),
            QStringLiteral("Livro caixa"), QStringLiteral("Total de deduções")},
           QStringLiteral("lblImpDed"));
    QWidget* calculo = pagina(
        QStringLiteral("Cálculo de Imposto"),
        {QStringLiteral("Base de cálculo"), QStringLiteral("Imposto devido"),
         QStringLiteral("Dedução de incentivo"), QStringLiteral("Imposto devido I"),
         QStringLiteral("Contribuição prev. emp. doméstica"), QStringLiteral("Imposto devido II"),
         QStringLiteral("Imposto devido RRA"), QStringLiteral("Imposto Lei 14.754/2023"),
         QStringLiteral("Total do imposto devido"),
         QStringLiteral("Imposto retido na fonte do titular"),
         QStringLiteral("Imposto retido na fonte dos dep."),
         QStringLiteral("Carnê-Leão do titular"), QStringLiteral("Carnê-Leão dos dependentes"),
         QStringLiteral("Imposto complementar"), QStringLiteral("Imposto pago no exterior"),
         QStringLiteral("Imposto retido na fonte (Lei 11.033/2004)"),
         QStringLiteral("Imposto retido RRA"), QStringLiteral("Total do imposto pago")},
        QStringLiteral("lblImpCalc"));
    // The cast holds because `pagina` gives each page a QGridLayout.
    auto* g = static_cast<QGridLayout*>(calculo->layout());
    // The total line's caption follows the refund or payment (the last line of the page).
    if (auto* total = calculo->findChild<QLabel*>(QStringLiteral("lblImpCalcLegenda18"))) {
        // Renamed and registered so that CarregarDadosImposto can change its text; the other
        // captions of these pages are not in FRotulos. The number 18 in the lookup is the last
        // line of the page, so it moves when a line is added.
        total->setObjectName(QStringLiteral("lblLegendaTotalImposto"));
        FRotulos.insert(total->objectName(), total);
    }
    // The row count is the first row beyond those already used, so the balance and the instalments
    // go below the list.
    const int base = g->rowCount();
    auto* legValor = new QLabel(QStringLiteral("Valor do imposto a pagar"), calculo);
    legValor->setObjectName(QStringLiteral("lblLegendaSaldoImposto"));
    FRotulos.insert(legValor->objectName(), legValor);
    g->addWidget(legValor, base, 0);
    auto* valor = new QLabel(calculo);
    valor->setObjectName(QStringLiteral("lblSaldoImposto"));
    FRotulos.insert(valor->objectName(), valor);
    g->addWidget(valor, base, 1);
    // Shown only when there is tax to pay; CarregarDadosImposto decides that at each calculation.
    pnlQuotas = new QWidget(calculo);
    pnlQuotas->setObjectName(QStringLiteral("pnlQuotas"));
    auto* q = new QHBoxLayout(pnlQuotas);
    auto* quotas = new QLabel(pnlQuotas);
    quotas->setObjectName(QStringLiteral("lblQuotas"));
    FRotulos.insert(quotas->objectName(), quotas);
    q->addWidget(quotas);
    q->addWidget(new QLabel(QStringLiteral("Valor por quota"), pnlQuotas));
    auto* vq = new QLabel(pnlQuotas);
    vq->setObjectName(QStringLiteral("lblValorQuota"));
    FRotulos.insert(vq->objectName(), vq);
    q->addWidget(vq);
    g->addWidget(pnlQuotas, base + 1, 0, 1, 2);
    pnlQuotas->setVisible(false);
    pagina(QStringLiteral("Outras Informações"),
           {QStringLiteral("Bens e direitos - Ano anterior"),
            QStringLiteral("Bens e direitos - Ano atual"),
            QStringLiteral("Dívidas e ônus reais - Ano anterior"),
            QStringLiteral("Dívidas e ônus reais - Ano atual"),
            QStringLiteral("Informações do cônjuge"),
            QStringLiteral("Rend. isentos e não tributáveis"),
            QStringLiteral("Rend. suj. à trib. exclusiva/def."),
            QStringLiteral("Rend. tributáveis (imp. com exig. susp.)"),
            QStringLiteral("Depósito judicial do imposto"),
            QStringLiteral("Imposto pago sobre Gan.Capital"),
            QStringLiteral("Imp. pago Ganho Cap. Moeda Estr."),
            QStringLiteral("Total do imposto ret. na fonte (Lei 11.033/2004)"),
            QStringLiteral("Imposto pago sobre renda variável"),
            QStringLiteral("Doações a partidos políticos"),
            QStringLiteral("Imp. a pagar sobre Ganho de Capital"),
            QStringLiteral("Imp. diferido dos Ganhos de Capital"),
            QStringLiteral("Imp. devido sobre Ganhos de Capital"),
            QStringLiteral("Imp. devido sobre ganho liquido em rendas variáveis"),
            QStringLiteral("Imposto devido sobre Ganhos de Capital Moeda Estrangeira (bens, "
                           "direitos e apl.)")},
           QStringLiteral("lblImpOutras"));
    raiz->addWidget(abas);
    return aba;
}

// Puts the grid into the page, stores it through the reference and returns the page, so the call
// can stand inside addTab. The event filter is what sets the column widths again when the grid
// changes size.
QWidget* TfrmAnalise::NovaGrade(QWidget* aba, QTableWidget*& grade, const QString& nome)
{
    auto* l = new QVBoxLayout(aba);
    grade = new QTableWidget(aba);
    grade->setObjectName(nome);
    Aparencia::MontaGridPadrao(grade, false, false);
    grade->setWordWrap(true);
    grade->installEventFilter(this);
    l->addWidget(grade);
    return aba;
}

void TfrmAnalise::AjustarLarguras(QTableWidget* grade)
{
    // The widths of each detail grid, in pixels; a negative one is that percentage of the
    // grid's width.
    struct Larguras
    {
        const char* grade;
        std::initializer_list<int> colunas;
    };
    // The negative percentages are repeated in CarregarGrades, which uses them to work out how
    // many characters fit a column. Both have to change together.
    static const Larguras LARGURAS[] = {
        {"grdDependentes", {81, 165, 121, 97}},
        {"grdBens", {40, 40, 320, 360, 150, 150}},
        {"grdPagamentosEfetuados", {40, 35, -28, -30, 150, 230, 140, 140}},
        {"grdDoacoesEfetuadas", {40, 40, -36, -40, 200, 150, 150}},
        {"grdDividasOnus", {40, 40, -38, -40, 160, 160, 160}},
    };
    if (!grade)
        return;
    // A grid on a hidden tab can still be very narrow, so at least 400 pixels are assumed. At 1000
    // pixels an entry of -28 gives a column of 280.
    const int largura = std::max(400, grade->viewport()->width());
    for (const Larguras& l : LARGURAS) {
        if (grade->objectName() != QLatin1String(l.grade))
            continue;
        int c = 0;
        for (const int w : l.colunas) {
            // The grid may not be filled yet, or may have fewer columns than the table lists.
            if (c < grade->columnCount())
                grade->setColumnWidth(c, w < 0 ? largura * -w / 100 : w);
            ++c;
        }
    }
    // No heading is ever cut: a column is at least as wide as its heading.
    QHeaderView* h = grade->horizontalHeader();
    for (int c = 0; c < grade->columnCount(); ++c) {
        const QTableWidgetItem* titulo = grade->horizontalHeaderItem(c);
        if (!titulo)
            continue;
        // Measured in bold with 16 pixels to spare, so a heading drawn in bold fits as well.
        QFont f = h->font();
        f.setBold(true);
        const int minimo = QFontMetrics(f).horizontalAdvance(titulo->text()) + 16;
        if (grade->columnWidth(c) < minimo)
            grade->setColumnWidth(c, minimo);
    }
    // A grid not filled yet has no second column to stretch.
    if (grade->objectName() == QLatin1String("grdDependentes") && h->count() > 1)
        h->setSectionResizeMode(1, QHeaderView::Stretch);
}

// Serves the grids, which need new column widths after a resize, and the labels that work as
// links. A click that was handled ends here; the other events go on to the base class.
bool TfrmAnalise::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::Resize) {
        for (QTableWidget* g : {grdDependentes, grdBens, grdPagamentosEfetuados,
                                grdDoacoesEfetuadas, grdDividasOnus}) {
            if (alvo == g)
                AjustarLarguras(g);
        }
    }
    if (evento->type() == QEvent::MouseButtonRelease) {
        // A property that was not set comes back invalid, so objects without either property fall
        // through to the base class.
        const QVariant bloco = alvo->property("bloco");
        if (bloco.isValid()) {
            AlternarBloco(bloco.toString());
            return true;
        }
        const QVariant relacao = alvo->property("relacao");
        if (relacao.isValid()) {
            AbrirRelacao(relacao.toInt());
            return true;
        }
    }
    return TfrmMOFormBase::eventFilter(alvo, evento);
}

// ---------------------------------------------------------------- opening

void TfrmAnalise::showEvent(QShowEvent* e)
{
    // FAberta lets the opening run once; showing the window again after it was hidden does not
    // load it anew.
    TfrmMOFormBase::showEvent(e);
    if (!FAberta)
        FormShow();
}

// Loads the screen in a fixed order: calculation, registry record, stored balance flag, spouse
// option, charts and look. It ends in a full refresh, which sets the status labels and the
// buttons. Failures of the analysis are logged and the opening goes on.
void TfrmAnalise::FormShow()
{
    // Set before anything else, so that another show event does not start a second opening. From
    // here on the resize, close and tab handlers do their work too.
    FAberta = true;
    // Keeps the notice about the spouse option quiet until the opening has finished; it is
    // switched on near the end.
    lMsgDadosConjugue = false;
    bExibeRelatorio = true;
    FbtnEmail = false;
    FbtnAnalise = true;
    FbtnTransferir = true;

    // The lists of other receipts and payments, and the closing of an analysis, exist from this
    // base year on. Earlier years keep the two list buttons blocked.
    const bool listas = FAnoBase.toInt() >= ANO_INI_OUTROS;
    for (QToolButton* b : {btnOutrosRecebimentos, btnOutrosPagamentos}) {
        b->setProperty("Tag", listas ? 0 : 1);
        b->setCursor(listas ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    btnAnalise->SetEnabled(listas);
    FbtnAnalise = listas;

    // Needed before the refresh at the end, which updates the fee form if there is one.
    CriaFormFaturamento();

    // FAno holds the exercise, not the base year; AbrirOutros takes one off to get the base year.
    // Apostrophes are removed so that the text converts to a number.
    FAnaliseCaixa->FAno = FExercicio;
    FAnaliseCaixa->FAno.remove(QLatin1Char('\''));
    const ResultadoSimples sd = FAnaliseCaixa->SetDeclaracao(FDeclaracao);
    if (!sd)
        RegistrarLog(ROTINA, QStringLiteral("OnShow - Passo : 7"),
                     QStringLiteral("Erro : ") + sd.Erro());
    // Calculates before GravarSaldoNegativo below, which stores the sign of the balance found
    // here.
    AtualizarDados();

    btnTransferir->SetEnabled(true);
    FbtnTransferir = true;
    btnIR->SetCaption(QStringLiteral("IR ") + FExercicio);

    // Fills FContribuinte, which the lines below need for the e-mail address, the closed flag and
    // the RFB status.
    LerRegistro();
    // Sending needs both an address in the registry and an e-mail service. The answer is kept in
    // FbtnEmail, because the charts and fee pages switch the button off and the other pages bring
    // it back.
    const bool temEmail = !FContribuinte.FEmail.trimmed().isEmpty();
    FbtnEmail = temEmail && EnvioEmailAnalise().Disponivel();
    btnEnviar->SetEnabled(FbtnEmail);
    actEnviarEmail->setEnabled(FbtnEmail);

    GravarSaldoNegativo();

    // Spouse option: ticked exactly when the analysis counted the spouse; nothing is saved.
    const QString conjuge = CpfConjuge();
    {
        // The box only shows the state here, so its signals are held back and no listener takes
        // this for a choice of the user.
        const QSignalBlocker b(chkConsiderarDadosConjuge);
        if (!conjuge.isEmpty()) {
            chkConsiderarDadosConjuge->setVisible(true);
            chkConsiderarDadosConjuge->setEnabled(!Fechado());
            chkConsiderarDadosConjuge->setChecked(FAnaliseCaixa->ConjugeConsiderado());
        } else {
            chkConsiderarDadosConjuge->setEnabled(false);
            chkConsiderarDadosConjuge->setChecked(false);
        }
    }
    // The block is still closed at this point. AlternarBloco enables the button when the block
    // opens and the spouse's declaration is there.
    btnAbrirDeclaracaoConjuge->setEnabled(false);
    TiposDeclaracao();
    lblStatusRFB->setText(FContribuinte.FStatusReceita);

    // The stored chart options are loaded before the values are handed over.
    frmGraficos->CarregaConfigGraficos(FExercicioTrabalho.Pasta(), Cpf());
    CarregarGraficos();
    // The office's look changes the fonts, so the columns are measured again right after it.
    Aparencia::AplicaLayout(this);
    AjustarColunasCaixa();
    FAnoSelecionado = FAnfitriao ? FAnfitriao->FiltroAno() : QString();
    // The receipt entry belongs to the work exercise alone, so the screens of other years hide it.
    actReciboAnoAnterior->setVisible(FExercicio == FExercicioTrabalho.Exercicio());
    lMsgDadosConjugue = true;
    // Last on purpose: it reads the record and the declaration again, recalculates, and sets
    // status texts, undo entry and buttons from the final state.
    btnAtualizarClick();
}

// Creates the fee form once. When the service gives none, a notice takes its place and
// fFrmFaturamentoAnual stays null.
void TfrmAnalise::CriaFormFaturamento()
{
    if (fFrmFaturamentoAnual)
        return;
    fFrmFaturamentoAnual =
        FaturamentoAnalise().CriarAbaFaturamento(Cpf(), FExercicio, tbsFaturamento);
    if (!fFrmFaturamentoAnual) {
        auto* aviso =
            new QLabel(QStringLiteral("Faturamento não disponível nesta versão."), tbsFaturamento);
        aviso->setObjectName(QStringLiteral("lblFaturamentoIndisponivel"));
        aviso->setAlignment(Qt::AlignCenter);
        tbsFaturamento->layout()->addWidget(aviso);
        return;
    }
    // The form starts with its content held back; choosing the fee page switches it on.
    FaturamentoAnalise().DefinirMostrar(fFrmFaturamentoAnual, false);
    tbsFaturamento->layout()->addWidget(fFrmFaturamentoAnual);
    fFrmFaturamentoAnual->show();
}

// Finds the record by CPF. A failure is only logged, so the screen also opens for a declaration
// whose taxpayer cannot be read from the registry.
void TfrmAnalise::LerRegistro()
{
    const Resultado<QString> id = FContribuinte.PesquisarCpf(Cpf());
    if (!id)
        RegistrarLog(ROTINA, QStringLiteral("OnShow - Passo : 9"),
                     QStringLiteral("Erro : ") + id.Erro());
}

// The taxpayer's own data come first and the spouse's sheet is the fallback. Empty means no spouse
// is known.
QString TfrmAnalise::CpfConjuge() const
{
    QString cpf = FDeclaracao->DadosContribuinte().CPFConjuge();
    if (cpf.trimmed().isEmpty())
        cpf = FDeclaracao->DadosConjuge().CpfConjuge();
    return RemoverPontoTraco(cpf);
}

// Spouse's CPF known and his declaration of the exercise present.
bool TfrmAnalise::ConjugeDisponivel() const
{
    // Up to the exercise 2015 the spouse's sheet is used, and the CPF counts only when the spouse
    // filed and the calculation base is neither empty nor "0,00". From 2016 on the taxpayer's data
    // hold the CPF.
    QString cpf;
    if (FExercicio.toInt() >= 2016) {
        cpf = RemoverPontoTraco(FDeclaracao->DadosContribuinte().CPFConjuge());
    } else {
        const TDadosConjuge& c = FDeclaracao->DadosConjuge();
        const QString base = c.BaseCalculoImposto().trimmed();
        if (c.DecEntregou() == QLatin1String("S") && !base.isEmpty()
            && base != QLatin1String("0,00"))
            cpf = RemoverPontoTraco(c.CpfConjuge());
    }
    if (cpf.isEmpty())
        return false;
    // Knowing the CPF is not enough: the declaration file of the same exercise must exist.
    return QFileInfo::exists(
        BuscaDiretorioXML(FExercicioTrabalho.AnoTrabalho(), FExercicio, cpf, false));
}

// The negative flag goes to the store of the screen's exercise; the registry record shown
// takes it when the registry was written.
void TfrmAnalise::GravarSaldoNegativo()
{
    const Resultado<EArmazemContribuinte> r = TSaldoNegativoAnalise::Gravar(
        Cpf(), FExercicio, FAnaliseCaixa->FSaldoCaixa, FExercicioTrabalho);
    if (!r)
        RegistrarLog(ROTINA, QStringLiteral("SaldoNegativo"),
                     QStringLiteral("Erro : ") + r.Erro());
    else if (r.Valor() == EArmazemContribuinte::Cadastro)
        FContribuinte.FSaldoNegativo = TSaldoNegativoAnalise::Marca(FAnaliseCaixa->FSaldoCaixa);
}

void TfrmAnalise::GravarFechado(const QString& fechado)
{
    // A fresh record is read and only its flag is changed, so the update does not write back older
    // values that the screen still holds.
    TContribuinte c(FExercicioTrabalho);
    const Resultado<QString> id = c.PesquisarCpf(Cpf());
    // With no record to update, the flag is kept in memory alone, so that Fechado() answers with
    // the new state.
    if (!id || id.Valor().isEmpty()) {
        FContribuinte.FFechado = fechado;
        return;
    }
    c.FFechado = fechado;
    const ResultadoSimples r = c.AlterarContribuinte(id.Valor().toLongLong(), true);
    if (!r) {
        RegistrarLog(ROTINA, QStringLiteral("btnFecharClick"),
                     QStringLiteral("Erro : ") + r.Erro());
        MostrarErro(r.Erro());
        return;
    }
    // Taken over only after the update succeeded. After an error the screen keeps the old record
    // and so the old state.
    FContribuinte = c;
}

// Before the opening there is no calculated balance, so closing a window that was never shown
// stores nothing.
void TfrmAnalise::closeEvent(QCloseEvent* e)
{
    if (FAberta)
        GravarSaldoNegativo();
    TfrmMOFormBase::closeEvent(e);
}

// Resize events also arrive before the first show, when nothing is loaded, hence the test of
// FAberta. Of the open screens just the one of the current base year reads its simulation again.
void TfrmAnalise::resizeEvent(QResizeEvent* e)
{
    TfrmMOFormBase::resizeEvent(e);
    if (FAberta && FAnoBase == FExercicioTrabalho.AnoBase())
        CarregarSimulacao();
}

void TfrmAnalise::CarregarSimulacao()
{
    // The shared pointer stays in a local variable so that the services live for as long as the
    // reference below is used.
    const std::shared_ptr<IServicosSimulacao> servicos = ServicosSimulacao(FExercicioTrabalho);
    IServicosSimulacao& s = *servicos;
    const QString cpf = Cpf();
    // The unified side of a unification is looked for first, then the plain CPF. Finding neither
    // clears the old record, so an undo that no longer applies is not offered.
    if (auto u = s.PesquisaCpfUnificado(cpf))
        FSimulacao = *u;
    else if (auto p = s.PesquisaCpf(cpf))
        FSimulacao = *p;
    else
        FSimulacao = {};
}

// ---------------------------------------------------------------- values

void TfrmAnalise::AtualizarDados()
{
    // If the calculation fails the screen keeps the figures it had. Pages, grids and tax tab are
    // filled together or not at all, so they do not show different calculations.
    const ResultadoSimples r = FAnaliseCaixa->CalcularAnalise(true);
    if (!r) {
        RegistrarLog(ROTINA, QStringLiteral("AtualizarDados - Passo : 1"),
                     QStringLiteral("Erro : ") + r.Erro());
        return;
    }
    CarregarRendimentos();
    CarregarGrades();
    CarregarDadosImposto();
}

void TfrmAnalise::CarregarRendimentos()
{
    // The widths depend on the texts just written, so the columns are laid out again after each
    // fill.
    const TValoresAnaliseCaixa v(*FAnaliseCaixa);
    PreencherRotulos(v);
    AjustarColunasCaixa();
}

// Moves the calculated values into the labels by name. The values decide text, visibility, colour,
// sign and sometimes the position, and a name without a label is passed over.
void TfrmAnalise::PreencherRotulos(const TValoresAnaliseCaixa& v)
{
    const QStringList nomes = v.Nomes();
    for (const QString& nome : nomes) {
        QLabel* l = Rotulo(nome);
        if (!l)
            continue;
        const TRotuloValor r = v.Rotulo(nome);
        l->setText(r.Texto);
        l->setVisible(r.Visivel);
        // Without red the style is emptied, which also takes away the red of an earlier
        // calculation.
        l->setStyleSheet(r.Vermelho ? QStringLiteral("color: #FF0000;") : QString());
        // For a label of the detail area the stored offset and ALTURA_FECHADA cancel out, so a
        // position of 58 puts it at y = 58, counted from the top of the block. Without the offset
        // it would be 58 - 32 = 26.
        if (r.Topo >= 0) {
            const int deslocamento = l->property("deslocamento").toInt();
            l->move(l->x(), r.Topo + deslocamento - ALTURA_FECHADA);
        }
        if (QLabel* s = Rotulo(nome + QStringLiteral("Sinal"))) {
            // A fixed "+" or "-" stays unless the value brings a sign of its own. Where the sign
            // follows the value, an empty one is written too and clears the old.
            if (s->property("sinalDoValor").toBool() || !r.Sinal.isEmpty())
                s->setText(r.Sinal);
            s->setStyleSheet(r.Vermelho ? QStringLiteral("color: #FF0000;") : QString());
        }
    }
}

// `direita` holds the indexes of the columns aligned right, the amounts. They count from 0 and
// have to follow the order of the titles.
void TfrmAnalise::PreencherGrade(QTableWidget* grade, const TGradeDetalhe& g,
                                 const QList<int>& direita)
{
    // Clearing also removes the headings, so they are set again afterwards.
    grade->clear();
    grade->setColumnCount(int(g.Titulos.size()));
    grade->setHorizontalHeaderLabels(g.Titulos);
    // An empty list still shows one blank row under the headings.
    grade->setRowCount(std::max<int>(1, int(g.Linhas.size())));
    for (int i = 0; i < g.Linhas.size(); ++i) {
        // When the data carry a total it is their last row, and that row alone is set in bold.
        const bool total = g.TemTotal && i == g.Linhas.size() - 1;
        for (int c = 0; c < g.Linhas.at(i).size(); ++c) {
            auto* item = new QTableWidgetItem(g.Linhas.at(i).at(c));
            if (direita.contains(c))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (total) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            grade->setItem(i, c, item);
        }
        // The list of heights may be shorter than the rows: value() gives 0 beyond its end and the
        // row keeps its default height.
        if (g.Alturas.value(i) > 0)
            grade->setRowHeight(i, g.Alturas.at(i));
    }
}

void TfrmAnalise::CarregarGrades()
{
    PreencherGrade(grdDependentes,
                   TGradesDetalheAnalise::Dependentes(*FDeclaracao, FAnoBase.toInt()), {});
    // Reading the assets can fail. The error is logged, that grid keeps its former content and the
    // other grids are still filled.
    const Resultado<TGradeDetalhe> bens =
        TGradesDetalheAnalise::Bens(FExercicioTrabalho, *FDeclaracao);
    if (bens)
        PreencherGrade(grdBens, bens.Valor(), {4, 5});
    else
        RegistrarLog(ROTINA, QStringLiteral("CarregarBens"),
                     QStringLiteral("Erro : ") + bens.Erro());
    // Estimates how many characters fit a line by the width of a "W", one of the widest letters,
    // so texts break early rather than too late. The lower limit of 1 avoids a division by zero
    // when the font gives no width.
    const int w = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('W')));
    // With a grid 1000 pixels wide and a "W" of 10, the 28% column takes 280 / 10 = 28 characters
    // and the 30% column 30. The width of the payments grid stands for all three grids, and the
    // percentages are those of AjustarLarguras.
    const int larg = std::max(400, grdPagamentosEfetuados->width());
    PreencherGrade(grdPagamentosEfetuados,
                   TGradesDetalheAnalise::Pagamentos(FExercicioTrabalho, *FDeclaracao,
                                                     larg * 28 / 100 / w, larg * 30 / 100 / w),
                   {6, 7});
    PreencherGrade(grdDoacoesEfetuadas,
                   TGradesDetalheAnalise::Doacoes(FExercicioTrabalho, *FDeclaracao,
                                                  larg * 36 / 100 / w, larg * 40 / 100 / w),
                   {5, 6});
    PreencherGrade(grdDividasOnus,
                   TGradesDetalheAnalise::Dividas(FExercicioTrabalho, *FDeclaracao,
                                                  larg * 38 / 100 / w, larg * 40 / 100 / w),
                   {4, 5, 6});
    // The widths can be set only now, because the filling is what creates the columns.
    for (QTableWidget* g :
         {grdDependentes, grdBens, grdPagamentosEfetuados, grdDoacoesEfetuadas, grdDividasOnus})
        AjustarLarguras(g);
}

void TfrmAnalise::CarregarDadosImposto()
{
    const TAnaliseCaixa& c = *FAnaliseCaixa;
    const auto& t = c.FRendTributavel;
    const QList<Valor> rend = {
        t.FRTPessoaJuridicaTitular,          t.FRTPessoaJuridicaDependente,
        t.FRTPessoaFisicaExtTitular,         t.FRTPessoaFisicaExtDependente,
        t.FRTPessoaJuridicaAcmTitular,       t.FRTPessoaJuridicaAcmDependente,
        c.FResAtivRural.FResultadoTributavel};
    Valor total;
    for (int i = 0; i < rend.size(); ++i) {
        Rotulo(QStringLiteral("lblImpRend%1").arg(i + 1))->setText(N15(rend.at(i)));
        total += rend.at(i);
    }
    Rotulo(QStringLiteral("lblImpRend8"))->setText(N15(total));
    // A declaration of the current base year with rural activity: a usage event (the program
    // records it at most once a day per taxpayer).
    if (!(c.FResAtivRural.FResultadoTributavel == Valor())
        && FAnoBase == FExercicioTrabalho.AnoBase())
        NotificarEvento(QStringLiteral("AtividadeRural"), {Cpf(), {}, {}});

    const TResumo& r = FDeclaracao->Resumo();
    const auto& d = r.RendimentosTributaveisDeducoes();
    // Eleven texts in the order of the captions. The amount for dependents comes from the cash
    // analysis and is formatted here; the others are shown as the declaration's summary gives
    // them.
    const QStringList deducoes = {d.PrevidenciaOficial(),   d.PrevidenciaOficialRRA(),
                                  d.PrevidenciaFAPI(),      N15(c.FPagamentos.FDependentes),
                                  d.DespesasInstrucao(),    d.DespesasMedicas(),
                                  d.PensaoAlimenticia(),    d.PensaoCartoral(),
                                  d.PensaoAlimenticiaRRA(), d.LivroCaixa(),
                                  d.TotalDeducoes()};
    for (int i = 0; i < deducoes.size(); ++i)
        Rotulo(QStringLiteral("lblImpDed%1").arg(i + 1))->setText(deducoes.at(i));

    const auto& k = r.CalculoImposto();
    // Eighteen texts in the order of the captions, and the method names run one step behind: the
    // line "Imposto devido I" takes ImpostoDevido, "Imposto devido II" takes ImpostoDevidoI and
    // the total due takes ImpostoDevidoII. Go by the position in the list, not by the name.
    const QStringList calculo = {k.BaseCalculo(),
                                 k.Imposto(),
                                 k.DeducaoIncentivo(),
                                 k.ImpostoDevido(),
                                 k.TotalContribEmpregadoDomestico(),
                                 k.ImpostoDevidoI(),
                                 k.ImpostoDevidoRRA(),
                                 k.ImpostoDevidoLei14754(),
                                 k.ImpostoDevidoII(),
                                 k.ImpostoRetidoFonteTitular(),
                                 k.ImpostoRetidoFonteDependentes(),
                                 k.CarneLeaoTitular(),
                                 k.CarneLeaoDependentes(),
                                 k.ImpostoComplementar(),
                                 k.ImpostoPagoExterior(),
                                 k.ImpostoRetidoFonteLei11033(),
                                 k.ImpostoRetidoRRA(),
                                 k.TotalImpostoPago()};
    for (int i = 0; i < calculo.size(); ++i)
        Rotulo(QStringLiteral("lblImpCalc%1").arg(i + 1))->setText(calculo.at(i));
    // A refund of zero counts as payment, so a declaration that comes out even reads "a pagar".
    const bool pagar = ConverteString(k.ImpostoRestituir()) <= Valor();
    Rotulo(QStringLiteral("lblLegendaSaldoImposto"))
        ->setText(pagar ? QStringLiteral("Valor do imposto a pagar")
                        : QStringLiteral("Valor do imposto a restituir"));
    Rotulo(QStringLiteral("lblLegendaTotalImposto"))
        ->setText(pagar ? QStringLiteral("Total do imposto pago")
                        : QStringLiteral("Total do imposto retido"));
    // Hidden first, so that the instalments of an earlier calculation do not stay when there is
    // nothing left to pay.
    pnlQuotas->setVisible(false);
    // With no balance to pay the line shows the refund, which may be zero. Otherwise it shows the
    // balance, and the instalments appear.
    if (ConverteString(k.SaldoImpostoPagar()) <= Valor()) {
        Rotulo(QStringLiteral("lblSaldoImposto"))->setText(k.ImpostoRestituir());
    } else {
        Rotulo(QStringLiteral("lblSaldoImposto"))->setText(k.SaldoImpostoPagar());
        // For the base year two before the current one the instalments are read from the
        // calculation itself; for the other years they come from the payment plan.
        const bool proprio = FAnoBase == FExercicioTrabalho.AnoBaseAnterior(2);
        Rotulo(QStringLiteral("lblQuotas"))
            ->setText(QStringLiteral("Quotas ")
                      + (proprio ? k.numQuotas() : k.Parcelamento().NumQuotas()));
        Rotulo(QStringLiteral("lblValorQuota"))
            ->setText(proprio ? k.valorQuota() : k.Parcelamento().ValorQuota());
        pnlQuotas->setVisible(true);
    }

    const auto& o = r.OutrasInformacoes();
    // Nineteen texts in the order of the captions. The fifteenth is the one that comes from the
    // tax calculation `k` and not from the other information.
    const QStringList outras = {o.BensDireitosExercicioAnterior(),
                                o.BensDireitosExercicioAtual(),
                                o.DividasOnusReaisExercicioAnterior(),
                                o.DividasOnusReaisExercicioAtual(),
                                o.InformacoesConjuge(),
                                o.RendIsentosNaoTributaveis(),
                                o.RendIsentosTributacaoExclusiva(),
                                o.RendTributaveisExigibilidadeSuspensa(),
                                o.DepositosJudiciais(),
                                o.ImpostoPagoGCAP(),
                                o.ImpostoPagoME(),
                                o.TotalImpostoRetidoNaFonte(),
                                o.ImpostoPagoSobreRendaVariavel(),
                                o.TotalDoacoesCampanhasEleitorais(),
                                k.ImpostoEspecie(),
                                o.ImpostoDiferidoGCAP(),
                                o.ImpostoDevidoGCAP(),
                                o.ImpostoDevidoRendaVariavel(),
                                o.ImpostoDevidoGCME()};
    for (int i = 0; i < outras.size(); ++i)
        Rotulo(QStringLiteral("lblImpOutras%1").arg(i + 1))->setText(outras.at(i));
}

// ---------------------------------------------------------------- tabs

void TfrmAnalise::MostrarAba(TAbaExibicao aba)
{
    // The choice is kept in the member because AjustaAbas reads it from there.
    FAbaExibicao = aba;
    AjustaAbas();
}

void TfrmAnalise::AjustaAbas()
{
    // Hiding tabs can change the current one several times. The signals are held back meanwhile,
    // and the handler is called once by hand at the end, when the final page is set.
    const QSignalBlocker b(pgcAnaliseCaixa);
    // Starts at 1 because the cash tab stays visible. The screen thus shows the cash tab and at
    // most one other.
    for (int i = 1; i < pgcAnaliseCaixa->count(); ++i)
        pgcAnaliseCaixa->setTabVisible(i, false);
    pgcAnaliseCaixa->setEnabled(false);
    QWidget* alvo = nullptr;
    switch (FAbaExibicao) {
    case TAbaExibicao::beBens: alvo = tabBens; break;
    case TAbaExibicao::beDependente: alvo = AdvTabSheet1; break;
    case TAbaExibicao::beDividaOnus: alvo = tabDivida; break;
    case TAbaExibicao::beDoacoesEfetuadas: alvo = tabDoacoes; break;
    case TAbaExibicao::beFaturamento:
        alvo = tbsFaturamento;
        // The fee form is told to show its content before its page comes to the front.
        FaturamentoAnalise().DefinirMostrar(fFrmFaturamentoAnual, true);
        break;
    case TAbaExibicao::beGraficos: alvo = TabComparativos; break;
    case TAbaExibicao::beImpostos: alvo = tabImpostos; break;
    case TAbaExibicao::bePagamentoEfetuado: alvo = tabPagtoEfetuados; break;
    // These values have no page in this screen. No tab is added, and the cash tab is what remains.
    case TAbaExibicao::beNenhum:
    case TAbaExibicao::beAgenda:
    case TAbaExibicao::beAnotacoes:
    case TAbaExibicao::bePendencia: break;
    }
    if (alvo) {
        const int i = pgcAnaliseCaixa->indexOf(alvo);
        pgcAnaliseCaixa->setTabVisible(i, true);
        pgcAnaliseCaixa->setCurrentIndex(i);
    }
    pgcAnaliseCaixa->setEnabled(true);
    // Runs even when the index did not change, so choosing the same page again still sets its
    // buttons.
    pgcAnaliseCaixaChange(pgcAnaliseCaixa->currentIndex());
}

void TfrmAnalise::pgcAnaliseCaixaChange(int indice)
{
    // Every change of the screen's tabs ticks all of "Contribuinte x Cônjuge" again (and
    // stores it), on the figures the cash tab shows now.
    if (FAberta)
        MarcarTodosConjuge();
    AtualizarBotoesPagina(indice);
}

void TfrmAnalise::MarcarTodosConjuge()
{
    // The values go in before the ticks, so that the charts do not work with figures from before
    // the last calculation.
    frmGraficos->DefinirValores(TValoresAnaliseCaixa(*FAnaliseCaixa));
    frmGraficos->CheckAll(TDadosGraficosAnalise::PAGINA_CONJUGE, true);
}

// Sets the buttons for the page shown. The charts and fee pages switch several of them off
// whatever the state of the analysis. The other pages bring them back from FbtnTransferir,
// FbtnEmail and FbtnAnalise, so code that changes what is allowed has to update those flags as
// well as the button.
void TfrmAnalise::AtualizarBotoesPagina(int indice)
{
    QWidget* pagina = pgcAnaliseCaixa->widget(indice);
    if (pagina == TabComparativos) {
        btnAtualizar->SetEnabled(false);
        for (TMOButton* b : {btnTransferir, btnEnviar, btnAnalise})
            b->SetEnabled(false);
        btnGerarPDF->SetEnabled(true);
        btnIR->SetEnabled(true);
    } else if (pagina == tbsFaturamento) {
        btnAtualizar->SetEnabled(true);
        for (TMOButton* b : {btnTransferir, btnEnviar, btnAnalise})
            b->SetEnabled(false);
        btnIR->SetEnabled(true);
        // On the fee page the PDF is offered for the work exercise only.
        btnGerarPDF->SetEnabled(FExercicio == FExercicioTrabalho.Exercicio());
    } else {
        btnAtualizar->SetEnabled(true);
        btnTransferir->SetEnabled(FbtnTransferir);
        btnEnviar->SetEnabled(FbtnEmail);
        btnAnalise->SetEnabled(FbtnAnalise);
        btnGerarPDF->SetEnabled(true);
        btnIR->SetEnabled(true);
    }
}

void TfrmAnalise::actGraficosExecute()
{
    // The tab rule ends in the page change, which ticks all of "Contribuinte x Cônjuge" and
    // rebuilds the four pages once the charts tab is the one shown (the percentages need it).
    MostrarAba(TAbaExibicao::beGraficos);
}

// The host says whether the taxpayer has a fee table; a screen without a host counts as having
// one. Without the table the fee form is told to hold its content back and the page shown does not
// change.
void TfrmAnalise::actFaturamentoExecute()
{
    const bool tabela = !FAnfitriao || FAnfitriao->GetTabelaContribuinte();
    if (tabela) {
        FaturamentoAnalise().DefinirMostrar(fFrmFaturamentoAnual, true);
        MostrarAba(TAbaExibicao::beFaturamento);
    } else {
        FaturamentoAnalise().DefinirMostrar(fFrmFaturamentoAnual, false);
    }
}

// ---------------------------------------------------------------- blocks and drill-downs

void TfrmAnalise::AlternarBloco(const QString& painel)
{
    QWidget* b = FBlocos.value(painel);
    if (!b)
        return;
    // The height itself is the record of open or closed; no separate flag exists that could
    // disagree with it.
    const bool abrir = b->height() <= ALTURA_FECHADA;
    // The open height was worked out by MontarCaixa from the lines of the block, so 306 may stand
    // here where the block asked for 296.
    b->setFixedHeight(abrir ? FAlturas.value(painel) : ALTURA_FECHADA);
    if (QLabel* seta =
            Rotulo(painel == QLatin1String("pnlPagamentosDet") ? QStringLiteral("setaPagamentos")
                                                               : painel + QStringLiteral("Seta")))
        seta->setText(abrir ? QStringLiteral("▾") : QStringLiteral("▸"));
    // Looked at again on each opening, because the spouse's file may have appeared or gone since.
    // A closed year keeps the button off, and closing the block switches it off as well.
    if (painel == QLatin1String("pnlRConjugeDet"))
        btnAbrirDeclaracaoConjuge->setEnabled(abrir && !FechadoNoAno() && ConjugeDisponivel());
}

// Before 2017 an exercise's open/closed state lives in the old store of that exercise.
bool TfrmAnalise::FechadoNoAno() const
{
    // A comparison of texts, which puts four-digit years in the right order: "2016" is before
    // "2017".
    if (FExercicio < QLatin1String("2017"))
        return TSaldoNegativoAnalise::FechadoLegado(Cpf(), FExercicio,
                                                    FExercicioTrabalho.Exercicio())
               == QLatin1String("S");
    return Fechado();
}

// Stores the option for the taxpayer, not for this year, which is why the notice speaks of all
// years. The change goes into a freshly read record, as in GravarFechado, and the screen takes
// that record over only when the update succeeded.
void TfrmAnalise::chkConsiderarDadosConjugeClick()
{
    if (lMsgDadosConjugue)
        MostrarInformacao(
            QStringLiteral("Ao marcar/desmarcar a opção \"Considerar dados do Cônjuge\"\r"
                           "todos os anos de análise de caixa deste contribuinte serão afetados.\r"
                           "Isto ocorrerá após reabrir a tela de análise de caixa.\r"
                           "Recarregue a rotina para aplicar a atualização."));
    TContribuinte c(FExercicioTrabalho);
    const Resultado<QString> id = c.PesquisarCpf(Cpf());
    // A taxpayer without a registry record has nowhere to keep the option, so nothing is stored.
    if (id && !id.Valor().isEmpty()) {
        c.FConsideraConjuge =
            chkConsiderarDadosConjuge->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        const ResultadoSimples r = c.AlterarContribuinte(id.Valor().toLongLong(), true);
        if (!r)
            MostrarErro(r.Erro());
        else
            FContribuinte = c;
    }
    // Runs after a failed update too, so the screen shows the stored data again.
    btnAtualizarClick();
}

void TfrmAnalise::btnAbrirDeclaracaoConjugeClick()
{
    // Follows the same change in 2016 as ConjugeDisponivel: the spouse's sheet before it, the
    // taxpayer's data from then on. A different rule here could open another CPF than the one
    // checked.
    const QString conjuge = RemoverPontoTraco(FExercicio.toInt() < 2016
                                                  ? FDeclaracao->DadosConjuge().CpfConjuge()
                                                  : FDeclaracao->DadosContribuinte().CPFConjuge());
    // The main window opens the declaration, so without one the click has no effect.
    if (FJanela && !conjuge.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FJanela->AbreDeclaracaoConjuge(conjuge, Cpf());
        QApplication::restoreOverrideCursor();
    }
}

// `tipo` is the number MontarCaixa put on the caption, 0 for payments and 1 for donations. The
// window reads the declaration of this screen, which has to stay alive while it is open.
void TfrmAnalise::AbrirRelacao(int tipo)
{
    TfrmRelacao relacao(this);
    relacao.Tipo = tipo;
    relacao.Declaracao = FDeclaracao;
    Dialogos().ExibirJanela(&relacao);
}

// Opens the list of other receipts or payments and recalculates when it closes, since its entries
// count in the cash balance.
void TfrmAnalise::AbrirOutros(int tipoOutros)
{
    QToolButton* b =
        tipoOutros == TOutros::TIPO_RECEBIMENTO ? btnOutrosRecebimentos : btnOutrosPagamentos;
    // The button is not disabled in years without lists, so the click arrives here and is dropped.
    if (b->property("Tag").toInt() == 1)
        return;
    TfrmOutros outros(FExercicioTrabalho, this);
    outros.setTipoOutros(tipoOutros);
    // The closed state is read from the text of the status label, which AtualizarBotaoAnalise
    // writes. Changing that text there would change the mode passed to the window here.
    outros.Tipo =
        lblStatusDeclaracao->text() == QLatin1String("Fechado") ? QStringLiteral("C") : QString();
    // FAno holds the exercise, so 2024 gives the base year 2023. A text that is not a number gives
    // 0.
    const int ano = FAnaliseCaixa->FAno.toInt();
    outros.AnoBase = ano > 0 ? ano - 1 : 0;
    outros.Cpf = FContribuinte.FCpf;
    outros.ContribuinteId = FContribuinte.FID.toLongLong();
    Dialogos().ExibirJanela(&outros);
    AtualizarDados();
    btnAtualizarClick();
}

// ---------------------------------------------------------------- refresh

void TfrmAnalise::TiposDeclaracao()
{
    // The declaration's summary is asked first and its identifier only when the summary is empty.
    // "0" means the complete model; any other text, an empty one included, is shown as simplified.
    const TResumo& r = FDeclaracao->Resumo();
    QString tipo = r.IdentificadorDeclaracao().TipoDeclaracao();
    if (tipo.isEmpty())
        tipo = FDeclaracao->Identificador().tipoDeclaracao();
    if (tipo == QLatin1String("0")) {
        lblTipoDeclaracao->setText(QStringLiteral("Completa"));
        Pintar(lblTipoDeclaracao, Cor("#7393BD"));
    } else {
        lblTipoDeclaracao->setText(QStringLiteral("Simplificada"));
        Pintar(lblTipoDeclaracao, Cor("#D0B3ED"));
    }
    QString retif = r.IdentificadorDeclaracao().DeclaracaoRetificadora();
    if (retif.isEmpty())
        retif = FDeclaracao->Identificador().declaracaoRetificadora();
    // A correcting declaration is marked with "1" or with "true" in any case; everything else
    // counts as the original.
    if (retif == QLatin1String("1")
        || retif.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        lblTipo->setText(QStringLiteral("Retificadora"));
        Pintar(lblTipo, Cor("#4F1D50"));
    } else {
        lblTipo->setText(QStringLiteral("Original"));
        Pintar(lblTipo, Cor("#00C800"));
    }
}

void TfrmAnalise::AtualizarStatusRfb()
{
    // The colour is found by the exact text of the status, accents and capitals included.
    static const QList<QPair<QString, QString>> cores = {
        {QStringLiteral("Não transmitida"), QStringLiteral("#818181")},
        {QStringLiteral("Transmitida"), QStringLiteral("#818181")},
        {QStringLiteral("Processadas"), QStringLiteral("#7393BD")},
        {QStringLiteral("Em Processamento"), QStringLiteral("#D0B3ED")},
        {QStringLiteral("Com pendência"), QStringLiteral("#FE0101")},
        {QStringLiteral("Em análise"), QStringLiteral("#FF8000")},
        {QStringLiteral("Retificada"), QStringLiteral("#B062FF")},
        {QStringLiteral("Cancelada"), QStringLiteral("#FF1C8D")},
        {QStringLiteral("Tratamento manual"), QStringLiteral("#FFFF1C")},
        {QStringLiteral("Creditada"), QStringLiteral("#00C800")}};
    const QString status = FContribuinte.FStatusReceita;
    lblStatusRFB->setText(status);
    // Grey is the answer for an empty status or one that is not in the list.
    QString fundo = QStringLiteral("#818181");
    for (const auto& [texto, cor] : cores) {
        if (texto == status)
            fundo = cor;
    }
    Pintar(lblStatusRFB, fundo);
}

void TfrmAnalise::AtualizarBotaoAnalise()
{
    const bool anoComListas = FAnoBase.toInt() >= ANO_INI_OUTROS;
    // Closing is offered when the list years apply and either the tax program's folder for the
    // work year is found or the screen shows the base year just before the current one.
    const bool habilitado = anoComListas
                            && (Irpf_ExerA_Existe(FExercicioTrabalho.AnoTrabalho())
                                || FAnoBase == FExercicioTrabalho.AnoBaseAnterior(1));
    btnAnalise->SetEnabled(habilitado);
    FbtnAnalise = habilitado;
    // A year in which the button is not allowed is shown as closed, whatever its record says. The
    // caption names what the click will do, so an open analysis offers to close it.
    if (habilitado && !Fechado()) {
        lblStatusDeclaracao->setText(QStringLiteral("Em aberto"));
        Pintar(lblStatusDeclaracao, Cor("#BD8E1B"));
        btnAnalise->SetCaption(QStringLiteral("Fechar Análise"));
    } else {
        lblStatusDeclaracao->setText(QStringLiteral("Fechado"));
        Pintar(lblStatusDeclaracao, Cor("#00C800"));
        btnAnalise->SetCaption(QStringLiteral("Abrir Análise"));
    }
}

// The common refresh: the opening, the closing of an analysis, the transfer, the lists and the
// undo all end here. It reads from outside first (RFB status, registry record, options,
// declaration file), then calculates, and last updates host, status labels and buttons, which
// depend on those results.
void TfrmAnalise::btnAtualizarClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString cpf = Cpf();
    // Comes before the record is read, because the status label further down is filled from that
    // record.
    TSituacaoRfb::AtualizarSituacaRFBApi(FExercicioTrabalho, cpf, 0);
    // With a known number the record is read directly. Otherwise it is searched by CPF, and `id`
    // stays 0 for the rest of this run, so the name is not updated this time.
    const qint64 id = FContribuinte.FID.toLongLong();
    if (id > 0)
        FContribuinte.LerContribuinte(id);
    else
        LerRegistro();

    if (fFrmFaturamentoAnual)
        FaturamentoAnalise().AtualizarFaturamento(fFrmFaturamentoAnual);

    // The office's options as they stand now (a setting changed since the opening applies).
    if (const ResultadoSimples p = FAnaliseCaixa->AtualizarParametros(); !p)
        RegistrarLog(ROTINA, QStringLiteral("btnAtualizarClick"),
                     QStringLiteral("Erro : ") + p.Erro());
    // The screen's own empty declaration has no file, so there is nothing to read again.
    if (!FDeclaracao->Arquivo().isEmpty())
        FDeclaracao->Atualizar();
    // Has to follow both the options and the declaration, since the calculation uses the two of
    // them.
    AtualizarDados();

    CarregarSimulacao();

    // Without a host the screen stands alone, with no evolutions or heading to bring up to date.
    if (FAnfitriao) {
        FAnfitriao->AtualizarEvolucoes();
        FAnfitriao->SetTipoDeclaracao(FDeclaracao->Identificador().tipoDeclaracao()
                                              == QLatin1String("0")
                                          ? QStringLiteral("Completa")
                                          : QStringLiteral("Simplificada"));
    }

    const QString nome = FDeclaracao->Identificador().nome();
    if (FAnoBase == FExercicioTrabalho.Exercicio() && id > 0 && !nome.isEmpty()
        && FContribuinte.FNome != nome) {
        FContribuinte.FNome = nome;
        const ResultadoSimples r = FContribuinte.AlterarContribuinte(id, true);
        if (!r)
            RegistrarLog(ROTINA, QStringLiteral("btnAtualizarClick"),
                         QStringLiteral("Erro : ") + r.Erro());
        if (FAnfitriao)
            FAnfitriao->DefinirNomeContribuinte(nome);
    }

    // The undo is offered when the simulation found for this CPF is official or when the CPF is a
    // dependent split off. The result is kept because btnFecharClick enables and disables the
    // entry as the analysis opens and closes.
    FDesfazerVisivel = FSimulacao.Unificada == QLatin1String("S")
                       || ServicosSimulacao(FExercicioTrabalho)->DependenteSeparado(cpf);
    btnDesfazer1->setVisible(FDesfazerVisivel);
    btnDesfazer1->setEnabled(FDesfazerVisivel);

    TiposDeclaracao();
    AtualizarStatusRfb();
    AtualizarBotaoAnalise();

    // Override cursors are stacked, so each set needs its own restore. A return added above this
    // line would leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    // AtualizarBotaoAnalise may just have enabled the button, which the fee page does not allow.
    // On the other pages the page rule is applied in full.
    if (pgcAnaliseCaixa->currentWidget() == tbsFaturamento)
        btnAnalise->SetEnabled(false);
    else
        AtualizarBotoesPagina(pgcAnaliseCaixa->currentIndex());
    // The refresh changed captions and texts, so the look is applied again and the columns are
    // measured after it.
    Aparencia::AplicaLayout(this);
    AjustarColunasCaixa();
}

// ---------------------------------------------------------------- actions

void TfrmAnalise::btnFecharClick()
{
    // The same button closes and opens the analysis. Opening it again brings back the spouse
    // controls only if the spouse's declaration exists.
    if (Fechado()) {
        GravarFechado(QStringLiteral("N"));
        const bool conjuge = ConjugeDisponivel();
        chkConsiderarDadosConjuge->setEnabled(conjuge);
        btnAbrirDeclaracaoConjuge->setEnabled(conjuge);
        if (FDesfazerVisivel)
            btnDesfazer1->setEnabled(true);
    } else {
        // When both the sum of the tax totals and the exempt income are zero, the declaration has
        // probably not been filled in, so closing has to be confirmed. Cancel is the default, and
        // any answer but Ok leaves the analysis open and unsaved.
        const auto& k = FDeclaracao->Resumo().CalculoImposto();
        if (k.SomaTotais().EhZero()
            && ConverteString(FDeclaracao->RendIsentos().Total()).EhZero()) {
            PedidoDialogo p;
            p.tipo = TipoDialogo::Pergunta;
            p.titulo = QStringLiteral("Atenção");
            p.texto = QStringLiteral("Esta declaração não possuí redimentos tributáveis ou não "
                                     "tributáveis!\nDeseja realmente fechar a análise de caixa?");
            p.botoes = {RespostaDialogo::Ok, RespostaDialogo::Cancelar};
            p.padrao = RespostaDialogo::Cancelar;
            if (Dialogos().Mostrar(p) != RespostaDialogo::Ok)
                return;
        }
        // Stored before the controls change. The refresh at the end reads the record again and
        // shows the state that was really saved.
        GravarFechado(QStringLiteral("S"));
        chkConsiderarDadosConjuge->setEnabled(false);
        btnAbrirDeclaracaoConjuge->setEnabled(false);
        if (FDesfazerVisivel)
            btnDesfazer1->setEnabled(false);
    }
    FaturamentoAnalise().DefinirMostrar(fFrmFaturamentoAnual, true);
    btnAtualizarClick();
}

void TfrmAnalise::btnAuditoriaClick()
{
    // Rounded to cents with halves upwards, as the amounts on the screen are, so the audit starts
    // from the figure the user sees: 1234.565 becomes 1234.57.
    const Valor tributaveis = FAnaliseCaixa->FRendTributavel.FRendimentoTributavel.Arredondado(
        2, Arredonda::MeioParaCima);
    TfrmMOResultadoAuditoria auditoria(FExercicioTrabalho, *FDeclaracao, tributaveis, this);
    Dialogos().ExibirJanela(&auditoria);
}

void TfrmAnalise::btnIrpfClick()
{
    const QString pasta = GetIrpfPath(FExercicioTrabalho.AnoTrabalho(), FExercicio, false);
    // An absent program shows either as an empty folder or as the special text for a folder not
    // found, so both are tested.
    if (pasta.isEmpty() || pasta == DiretorioIrpfNaoEncontrado()) {
        MostrarAviso(QStringLiteral("Não foi possível executar o programa da IRPF. Feche esta "
                                    "declaração e abra-a novamente."));
        return;
    }
    const TComandoIrpf comando = ComandoProgramaIrpf(pasta, FExercicio);
    // A program that cannot start is said, not left without a sign.
    if (!IniciarPrograma(comando.Programa, comando.Argumentos, comando.Pasta))
        MostrarAviso(QStringLiteral("Não foi possível iniciar o programa da Receita Federal de ")
                     + FExercicio + QStringLiteral(" (")
                     + QDir::toNativeSeparators(comando.Programa)
                     + QStringLiteral("). Verifique se o Java e o programa estão instalados "
                                      "neste computador."));
}

void TfrmAnalise::btnTransferirClick()
{
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.titulo = QStringLiteral("Atenção");
    p.texto =
        QStringLiteral("Esta rotina irá repetir os valores dos bens do ano anterior para o ano "
                       "atual, sobrepondo-os, desde que estejam zerados, sem alterar as "
                       "demais informações. Confirma ?");
    p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
    // The transfer overwrites values in a declaration, so No is the default answer.
    p.padrao = RespostaDialogo::Nao;
    if (Dialogos().Mostrar(p) == RespostaDialogo::Sim) {
        const QString cpf = Cpf();
        // The file is the one of the work exercise, whichever year this screen shows.
        const QString arquivo = BuscaDiretorioXML(FExercicioTrabalho.AnoTrabalho(),
                                                  FExercicioTrabalho.Exercicio(), cpf, false);
        // The transfer gets the integrity functions of this screen, so a replacement put in those
        // members applies here too. Its working folder is "Transferencias" inside the exercise's
        // folder.
        TTransferenciaBens t(
            FExercicioTrabalho.Pasta(),
            JuntarCaminho({FExercicioTrabalho.Pasta(), QStringLiteral("Transferencias")}),
            Integridade, VerificacaoIntegridade);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Resultado<int> r = t.Transferir(cpf, arquivo);
        QApplication::restoreOverrideCursor();
        // Success is not announced; the refreshed figures show it.
        if (!r)
            MostrarErro(r.Erro());
    }
    // The screen is refreshed after each answer, also when the transfer was declined or failed.
    btnAtualizarClick();
}

void TfrmAnalise::GerarAtualizarRegistroHonorario()
{
    const QString cpf = Cpf();
    // The unified side of an officialized unification has no fee record of its own here.
    if (ServicosSimulacao(FExercicioTrabalho)->PesquisaCpfUnificado(cpf))
        return;
    TPedidoHonorario p;
    p.Cpf = cpf;
    p.Nome = FDeclaracao->Identificador().nome();
    p.Exercicio = FExercicio;
    // The host knows the total over its years. A screen without a host uses its own fee for both
    // amounts.
    p.ValorTotal = FAnfitriao ? FAnfitriao->TotalHonorario() : FValorHonorario;
    p.ValorHonorario = FValorHonorario;
    // A fee the sheet refused (told to the user there) leaves the record as it is.
    if (p.ValorTotal.trimmed().isEmpty())
        return;
    const ResultadoSimples r = FaturamentoAnalise().GerarAtualizarRegistroHonorario(p);
    if (!r)
        RegistrarLog(ROTINA, QStringLiteral("GerarAtualizarRegistroHonorario"),
                     QStringLiteral("Erro : ") + r.Erro());
}

void TfrmAnalise::AtualizarEvolucaoCaixaExterno()
{
    if (FAnfitriao)
        FAnfitriao->AtualizaEvolucaoFaturamento();
}

void TfrmAnalise::CarregarGraficos()
{
    const TValoresAnaliseCaixa valores(*FAnaliseCaixa);
    frmGraficos->CarregaDados_ItensCaixa_Graficos(valores);
}

// The analysis report into the save folder (or the taxpayer's PDF folder, then opened when the
// report flag is set); on the charts page the comparison of the page shown; on the fee page the
// annual fee PDF.
void TfrmAnalise::actImprimirPDFExecute()
{
    // Three outcomes share this action, chosen by the page in view: comparison, fee PDF or
    // analysis report. FArquivoPDF is where the e-mail window picks up the name of the file, so a
    // path that makes a report has to set it.
    RegistrarImpressao(QStringLiteral("Analise Caixa"), false);
    // With a host, the report belongs to a year tab; on its other tabs there is nothing to print.
    if (FAnfitriao && !FAnfitriao->AbaDeAnoAtiva()) {
        MostrarAviso(QStringLiteral("Arquivo PDF não foi gerado. "));
        return;
    }
    // When this function is set it replaces the whole report run, whichever page is shown, and its
    // result is taken as the file name.
    if (AoGerarPDF) {
        FArquivoPDF = AoGerarPDF(*this);
        return;
    }
    QWidget* pagina = pgcAnaliseCaixa->currentWidget();
    if (pagina == TabComparativos) {
        ImprimirComparacao();
        return;
    }
    if (pagina == tbsFaturamento) {
        const ResultadoSimples r = FaturamentoAnalise().ImprimirPDF(
            fFrmFaturamentoAnual, FAnfitriao ? FAnfitriao->FiltroAno() : FAnoSelecionado);
        if (!r)
            MostrarErro(r.Erro());
        return;
    }
    const TValoresAnaliseCaixa valores(*FAnaliseCaixa);
    const TRelatorioAnaliseCaixa relatorio(*FAnaliseCaixa, valores);
    TOpcoesRelatorioAnalise opcoes;
    opcoes.CaminhoLogo = FCaminhoLogo;
    opcoes.NomeEmpresa = FNomeEmpresa;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Resultado<QString> r = relatorio.ImprimirPDF(sDiretorioSalvar, opcoes);
    QApplication::restoreOverrideCursor();
    // The name is cleared, so a caller that reads FArquivoPDF does not take the file of an earlier
    // run for this one. The error is always logged, but shown only when no save folder is set,
    // since a run into a folder should not stop for a message.
    if (!r) {
        FArquivoPDF.clear();
        RegistrarLog(ROTINA, QStringLiteral("actImprimirPDFExecute"),
                     QStringLiteral("Erro : ") + r.Erro());
        if (sDiretorioSalvar.isEmpty())
            MostrarErro(r.Erro());
        return;
    }
    FArquivoPDF = r.Valor();
    sNomeArquivo = FArquivoPDF;
    // The file opens only for a user who asked for it on the screen: the e-mail run clears the
    // flag, and a run with a save folder leaves the file where it is.
    if (bExibeRelatorio && sDiretorioSalvar.isEmpty())
        Dialogos().AbrirArquivo(FArquivoPDF);
}

void TfrmAnalise::ImprimirComparacao()
{
    TDadosRelatorioComparacao dados;
    dados.Nome = FDeclaracao->Identificador().nome();
    dados.Cpf = FDeclaracao->Identificador().cpf();
    dados.AnoBase = FAnoBase;
    dados.CpfConjuge = CpfConjuge();
    // The name comes from the declaration index and is empty when the spouse is not listed there.
    dados.NomeConjuge = getNomeContribuinte(FExercicioTrabalho, dados.CpfConjuge);
    // Footer and office name are extras: if the options cannot be read they stay empty and the
    // report is still made.
    TParametros parametros(FExercicioTrabalho);
    if (parametros.Carregar(QString()).Ok()) {
        dados.Rodape = parametros.FEscritorio.FRodape;
        dados.NomeEscritorio = parametros.FEscritorio.FNome;
    }
    if (!FCaminhoLogo.isEmpty())
        dados.Logo = QImage(ResolverCaminho(FCaminhoLogo));
    // The charts form makes the PDF, because it knows which of its pages is shown; this screen
    // adds the names, the footer and the logo.
    const Resultado<QString> r = frmGraficos->ImprimirPDF(FExercicioTrabalho, dados);
    if (!r) {
        // The file name of the last run stays; a run into a save folder is silent.
        RegistrarLog(ROTINA, QStringLiteral("ImprimirComparacao"),
                     QStringLiteral("Erro : ") + r.Erro());
        if (sDiretorioSalvar.isEmpty())
            MostrarAviso(r.Erro());
        return;
    }
    FArquivoPDF = r.Valor();
    sNomeArquivo = FArquivoPDF;
    // Unlike the analysis report, the file is also checked for existence before it is opened.
    if (bExibeRelatorio && sDiretorioSalvar.isEmpty() && QFileInfo::exists(FArquivoPDF))
        Dialogos().AbrirArquivo(FArquivoPDF);
}

void TfrmAnalise::actEnviarEmailExecute()
{
    RegistrarEnvioEmail(QStringLiteral("Análise"));
    // The menu entry is normally disabled without a service, but the action can be called in other
    // ways, so it is tested here again.
    if (!EnvioEmailAnalise().Disponivel())
        return;
    // The e-mail's copy of the report first (no logo, no office line, no page of other
    // values); the window then asks this screen for the full report, not opened.
    QString arquivo;
    if (AoGerarPDF) {
        arquivo = AoGerarPDF(*this);
    } else {
        const TValoresAnaliseCaixa valores(*FAnaliseCaixa);
        // Called without options, which leaves logo and office name out of this copy.
        const Resultado<QString> r = TRelatorioAnaliseCaixa(*FAnaliseCaixa, valores).GerarPDF();
        if (!r) {
            MostrarErro(r.Erro());
            return;
        }
        arquivo = r.Valor();
    }
    TPedidoEmailAnalise p;
    p.Nome = FDeclaracao->Identificador().nome();
    p.Cpf = Cpf();
    p.Ano = FAnoBase;
    p.ArquivoPDF = arquivo;
    p.Email = FContribuinte.FEmail;
    // The function lets the e-mail window have the full report made on demand. The flag is off
    // just for that run, so the PDF is not opened on the screen, and is set to true afterwards. If
    // the analysis report fails, the name returned is empty.
    EnvioEmailAnalise().Enviar(
        p,
        [this] {
            bExibeRelatorio = false;
            actImprimirPDFExecute();
            bExibeRelatorio = true;
            return FArquivoPDF;
        },
        this);
}

// ---------------------------------------------------------------- undo

void TfrmAnalise::btnDesfazer1Click()
{
    // Three cases end here: a unification, a separation with several dependents and one with a
    // single dependent. The last is also reached from the dependent's own declaration. Each asks
    // first and stops at a No with nothing changed.
    const std::shared_ptr<IServicosSimulacao> servicos = ServicosSimulacao(FExercicioTrabalho);
    IServicosSimulacao& s = *servicos;
    const QString cpf = Cpf();
    // Asked anew instead of relying on the menu entry, which reflects the last refresh.
    const bool dependente = s.DependenteSeparado(cpf);
    const bool oficial = FSimulacao.Unificada == QLatin1String("S");
    // Neither state holds any more, so there is nothing left to undo. The entry is switched off
    // and the user is sent to reopen the declaration.
    if (!oficial && !dependente) {
        btnDesfazer1->setEnabled(false);
        MostrarAviso(QStringLiteral("Declarações desunificadas, feche e acesse o contribuinte "
                                    "novamente, para verificação de valores."));
        return;
    }
    const QString quebra = QStringLiteral("\n\r");
    if (oficial && FSimulacao.Tipo == QLatin1String("U")) {
        if (!PerguntarSimNao(
                QStringLiteral("Esta declaração foi unificada. Confirma desfazer a unificação?")))
            return;
        s.DesfazerUnificacao(FSimulacao.UnificacaoID, this);
        btnDesfazer1->setEnabled(false);
        // The record is read again so that the screen does not keep the state from before the
        // undo. If it cannot be read the old one stays, until the refresh below looks it up by
        // CPF.
        if (auto r = s.Ler(FSimulacao.UnificacaoID))
            FSimulacao = *r;
        btnAtualizarClick();
        return;
    }
    // With several dependents the whole separation goes back at once, and the second confirmation
    // names the holder from the simulation record.
    if (oficial && FSimulacao.Tipo == QLatin1String("S") && FSimulacao.QtdeDependente > 1) {
        if (!PerguntarSimNao(
                QStringLiteral("Esta declaração foi separada. Ao desfazer o processo, os") + quebra
                    + QStringLiteral("dependentes desvinculados voltam a compor a "
                                     "declaração")
                    + quebra + QStringLiteral("conjunta. Confirma S/N?"),
                QStringLiteral("Pergunta")))
            return;
        if (!s.ConfirmarSeparacaoComplementar(4, FSimulacao.ContribACpf, FSimulacao.ContribANome,
                                              FSimulacao.UnificacaoID, this))
            return;
        DesfazerSeparacao(false, QString());
        return;
    }
    // One dependent: either this is the holder's declaration of such a separation, or it is the
    // declaration of the dependent split off. Undoing removes the dependent's declaration, which
    // the question says.
    if ((oficial && FSimulacao.Tipo == QLatin1String("S") && FSimulacao.QtdeDependente == 1)
        || dependente) {
        if (!PerguntarSimNao(
                QStringLiteral("Esta declaração foi separada, tendo sido criada uma nova") + quebra
                    + QStringLiteral("declaração para o dependente desvinculado.") + quebra
                    + QStringLiteral("Ao desfazer o processo, o dependente desvinculado volta a")
                    + quebra
                    + QStringLiteral("compor a declaração conjunta e a sua declaração será "
                                     "excluída.")
                    + quebra + QStringLiteral("Confirma S/N?"),
                QStringLiteral("Pergunta")))
            return;
        // The CPF of the other party, whose open tab DesfazerSeparacao closes: the holder when the
        // undo starts from the dependent, the dependent when it starts from the holder.
        QString outro;
        if (dependente) {
            // Seen from the dependent, FSimulacao may hold another record or none. The
            // separation's record replaces it, because the confirmation and DesfazerSeparacao take
            // number, holder and type from there.
            if (auto r = s.Ler(s.UnificacaoIdDepSeparado(cpf))) {
                FSimulacao = *r;
                outro = r->ContribACpf;
            }
        } else {
            // Gives an empty text when the list is empty, and then no other tab is closed.
            outro = s.DependentesSeparados(FSimulacao.UnificacaoID).value(0);
        }
        if (!s.ConfirmarSeparacaoComplementar(5, FSimulacao.ContribACpf, FSimulacao.ContribANome,
                                              FSimulacao.UnificacaoID, this))
            return;
        DesfazerSeparacao(true, outro);
    }
}

// Runs the undo in steps that may each stop it: finish interrupted operations, verify, ask with
// the list of changes, then change the files. Files and stored state are left to
// TDesfazerSeparacao and the simulation services. FSimulacao has to hold the separation's record
// before the call.
void TfrmAnalise::DesfazerSeparacao(bool umDependente, const QString& outroCpf)
{
    const std::shared_ptr<IServicosSimulacao> servicos = ServicosSimulacao(FExercicioTrabalho);
    IServicosSimulacao& s = *servicos;
    TDadosSeparacao dados;
    dados.Id = FSimulacao.UnificacaoID;
    // Official means both marks together: the simulation was put into effect and it is a
    // separation.
    dados.Oficializada =
        FSimulacao.Unificada == QLatin1String("S") && FSimulacao.Tipo == QLatin1String("S");
    dados.CpfTitular = FSimulacao.ContribACpf;
    dados.NomeTitular = FSimulacao.ContribANome;
    dados.CpfsDependentes = s.DependentesSeparados(dados.Id);
    // An interrupted operation with these declarations is finished or put back first; the
    // screen then shows what it read before, so nothing is undone now.
    const QStringList retomadas =
        s.RetomarOperacoes(QStringList{dados.CpfTitular} + dados.CpfsDependentes);
    // Something was resumed, so the declarations may have changed since this screen read them. The
    // undo stops and the user has to open the taxpayer again.
    if (!retomadas.isEmpty()) {
        MostrarAviso(retomadas.join(QLatin1Char('\n'))
                     + QStringLiteral("\nFeche e acesse o contribuinte novamente."));
        return;
    }
    // The folder carries the number of the simulation: number 12 is Simulacao/Separacao/SIM_12
    // below the exercise's folder.
    const QString pastaSeparacao = ResolverCaminho(JuntarCaminho(
        {FExercicioTrabalho.Pasta(), QStringLiteral("Simulacao"), QStringLiteral("Separacao"),
         QStringLiteral("SIM_") + QString::number(dados.Id)}));
    TDesfazerSeparacao desfazer(
        GetIrpfPath(FExercicioTrabalho.AnoTrabalho(), FExercicioTrabalho.Exercicio(), false),
        pastaSeparacao);
    const QString erro = QStringLiteral("Ocorreram erros no processamento.");
    // Checked before the question, so the user is not asked to confirm something that cannot be
    // done.
    const ResultadoSimples ok = desfazer.Verificar(dados, umDependente);
    if (!ok) {
        MostrarAviso(erro + QLatin1Char('\n') + ok.Erro());
        return;
    }
    QString pergunta = QStringLiteral("Confirma desfazer a separação da declaração?");
    // What the undo would change in the declarations is listed above the question, so the user
    // decides with it in view.
    const QStringList alteracoes = desfazer.Alteracoes(dados, umDependente);
    if (!alteracoes.isEmpty())
        pergunta = alteracoes.join(QLatin1Char('\n')) + QLatin1Char('\n') + pergunta;
    if (!PerguntarSimNao(pergunta, QStringLiteral("Pergunta")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The last argument updates the stored record of the separation and reports whether that
    // worked, so files and store can be kept in step. It holds references to local variables and
    // must not be used after this call.
    const ResultadoSimples r = desfazer.Desfazer(
        dados, umDependente, [&s, &dados] { return s.AtualizarDesfazer(dados.Id); });
    QApplication::restoreOverrideCursor();
    if (!r) {
        MostrarAviso(erro + QLatin1Char('\n') + r.Erro());
        return;
    }
    NotificarEvento(QStringLiteral("DesfazerDeclaracaoSeparacao"));
    const QString quebra = QStringLiteral("\n\r");
    QString sucesso = QStringLiteral("A separação da declaração foi desfeita com sucesso. Acesse")
                      + quebra
                      + QStringLiteral("o programa da Receita Federal e confira as informações "
                                       "antes")
                      + quebra + QStringLiteral("de realizar a análise do caixa.");
    // Warnings do not make the undo a failure; they are added to the success message.
    if (!desfazer.Avisos().isEmpty())
        sucesso += QLatin1Char('\n') + desfazer.Avisos().join(QLatin1Char('\n'));
    MostrarAviso(sucesso);
    // Brings the record in line with the store. When it cannot be read, the former one is kept.
    if (auto lido = s.Ler(dados.Id))
        FSimulacao = *lido;
    // With several dependents this is the holder's declaration, which goes on existing, so the
    // screen stays open and is refreshed.
    if (!umDependente) {
        btnDesfazer1->setVisible(false);
        btnAtualizarClick();
        return;
    }
    // With a single dependent the other party's tab, if it is open, would show a declaration that
    // is gone or changed. A negative index means it is not open.
    if (FJanela && !outroCpf.isEmpty()) {
        const int aba = FJanela->LocalizaDeclaracaoAtiva(outroCpf);
        if (aba >= 0)
            FJanela->FecharAbaAnaliseCaixaTitDep(aba);
    }
    // No refresh follows in this case: the host closes this analysis, and the user opens the
    // taxpayer again to see the joined declaration.
    if (FAnfitriao)
        FAnfitriao->ExecutaFechamentoAbaAnaliseCaixa();
}

// ---------------------------------------------------------------- index

QString TfrmAnalise::getNomeContribuinte(const TExercicio& exercicio, const QString& cpf)
{
    // The index is searched by the plain eleven digits, so a CPF with punctuation or an empty one
    // gives an empty name at once, without reading the index.
    if (cpf.size() != 11)
        return {};
    // The index is read from the disk at each call, so a loop over many taxpayers would read it as
    // many times.
    const Resultado<TIndiceDeclaracoes> indice = TIndiceDeclaracoes::Ler(exercicio.PastaIrpf());
    // The entry lies inside the index held by `indice`, so the pointer is good only within this
    // function; the name is copied out on return. An unreadable index and an unknown CPF both give
    // an empty name.
    const TEntradaIndice* entrada = indice ? indice.Valor().Procurar(cpf) : nullptr;
    return entrada ? entrada->Nome : QString();
}
