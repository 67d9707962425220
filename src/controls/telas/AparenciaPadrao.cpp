// Standard look of the screens: grids, edit boxes, layout pass, colour pass and tab colours.

#include "AparenciaPadrao.h"

#include "../CoresEsquema.h"
#include "../TEsquemaCores.h"
#include "../Tag.h"
#include "../TextoCor.h"
#include "TEditN.h"
#include "TMOButton.h"
#include "TMOFlatButton.h"
#include "TfrmMOForm.h"

#include <common/Log.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>

#include <optional>
#include <typeindex>
#include <typeinfo>

namespace {

const QColor BORDA(198, 198, 198);
const QColor SELECAO(182, 202, 234);
const QColor CINZA_CLARO(234, 234, 234);
const QColor TITULO(53, 180, 148);

// The classes the forms name, each standing for exactly one Qt class.
enum class Classe
{
    Nenhuma,
    Panel,
    Label,
    Edit,
    EditN,
    PageControl,
    StringGrid,
    GroupBox,
    Splitter,
    MOButton,
    CheckBox,
    RadioButton,
    ListBox,
    RichEdit,
    Memo,
    ComboBox,
    ScrollBox,
    TreeView,
    // Classes of the screens that the form files name by their role: a list view (a list, table
    // or tree of a model), the planner (a month calendar), the date-time picker, the calculator
    // edit (a number box) and the glow button (the flat button).
    ListView,
    Planner,
    DateTimePicker,
    CalcEdit,
    GlowButton
};

struct ClasseQt
{
    Classe classe;
    std::type_index tipo;
};

Classe ClasseDe(const QObject* o)
{
    static const ClasseQt TABELA[] = {
        {Classe::Panel, typeid(QFrame)},
        {Classe::Label, typeid(QLabel)},
        {Classe::Edit, typeid(QLineEdit)},
        {Classe::EditN, typeid(TEditN)},
        {Classe::PageControl, typeid(QTabWidget)},
        {Classe::StringGrid, typeid(QTableWidget)},
        {Classe::GroupBox, typeid(QGroupBox)},
        {Classe::Splitter, typeid(QSplitter)},
        {Classe::MOButton, typeid(TMOButton)},
        {Classe::CheckBox, typeid(QCheckBox)},
        {Classe::RadioButton, typeid(QRadioButton)},
        {Classe::ListBox, typeid(QListWidget)},
        {Classe::RichEdit, typeid(QTextEdit)},
        {Classe::Memo, typeid(QPlainTextEdit)},
        {Classe::ComboBox, typeid(QComboBox)},
        {Classe::ScrollBox, typeid(QScrollArea)},
        {Classe::TreeView, typeid(QTreeWidget)},
        {Classe::ListView, typeid(QTreeView)},
        {Classe::ListView, typeid(QTableView)},
        {Classe::ListView, typeid(QListView)},
        {Classe::Planner, typeid(QCalendarWidget)},
        {Classe::DateTimePicker, typeid(QDateEdit)},
        {Classe::DateTimePicker, typeid(QDateTimeEdit)},
        {Classe::CalcEdit, typeid(QDoubleSpinBox)},
        {Classe::CalcEdit, typeid(QSpinBox)},
        {Classe::GlowButton, typeid(TMOFlatButton)},
    };
    for (const ClasseQt& c : TABELA) {
        // The exact class: a subclass (with or without its own meta-object) is not matched.
        if (std::type_index(typeid(*o)) == c.tipo)
            return c.classe;
    }
    return Classe::Nenhuma;
}

// A control's colour and font colour. A container's (a panel, a label, the form) reach only what
// it paints itself and the labels inside it; an input's or a view's (`entrada`) are those of its
// text area. So a panel's colour never becomes the background of the edit boxes it holds, as a
// form's panel colour never reaches its edit boxes.
void CorDeFundo(QWidget* w, const QColor& c, bool entrada = false)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    if (entrada)
        p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void CorDaFonte(QWidget* w, const QColor& c, bool entrada = false)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    if (entrada) {
        p.setColor(QPalette::Text, c);
        p.setColor(QPalette::ButtonText, c);
    }
    w->setPalette(p);
}

// What a component looked like before the first scheme pass, kept on it so that the standard
// look can come back (the default scheme is the standard look).
const char* const PALETA_ORIGINAL = "EsquemaPaleta";
const char* const PALETA_PROPRIA = "EsquemaPaletaPropria";
const char* const PREENCHIA = "EsquemaPreenchia";
const char* const BOTAO_ORIGINAL = "EsquemaBotao";
const char* const DIAS_ORIGINAL = "EsquemaDias";

void Guardar(QWidget* w)
{
    if (w->property(PALETA_ORIGINAL).isValid())
        return;
    w->setProperty(PALETA_ORIGINAL, QVariant::fromValue(w->palette()));
    w->setProperty(PALETA_PROPRIA, w->testAttribute(Qt::WA_SetPalette));
    w->setProperty(PREENCHIA, w->autoFillBackground());
}

void Restaurar(QWidget* w)
{
    const QVariant paleta = w->property(PALETA_ORIGINAL);
    if (paleta.isValid()) {
        // A palette the form never set goes back to the one it inherits.
        w->setPalette(w->property(PALETA_PROPRIA).toBool() ? paleta.value<QPalette>()
                                                           : QPalette());
        w->setAutoFillBackground(w->property(PREENCHIA).toBool());
        for (const char* p : {PALETA_ORIGINAL, PALETA_PROPRIA, PREENCHIA})
            w->setProperty(p, QVariant());
    }
    if (auto* b = qobject_cast<TMOFlatButton*>(w)) {
        const QList<QVariant> cores = w->property(BOTAO_ORIGINAL).toList();
        if (cores.size() == 2) {
            b->SetColorDown(cores.at(0).value<QColor>());
            b->SetColorFocused(cores.at(1).value<QColor>());
        }
        w->setProperty(BOTAO_ORIGINAL, QVariant());
    }
    if (auto* calendario = qobject_cast<QCalendarWidget*>(w)) {
        const QVariant dias = w->property(DIAS_ORIGINAL);
        if (dias.isValid())
            calendario->setHeaderTextFormat(dias.value<QTextCharFormat>());
        w->setProperty(DIAS_ORIGINAL, QVariant());
    }
}

// The classes whose colours are those of their text area.
bool Entrada(Classe c)
{
    switch (c) {
    case Classe::Edit:
    case Classe::EditN:
    case Classe::StringGrid:
    case Classe::ListBox:
    case Classe::RichEdit:
    case Classe::Memo:
    case Classe::ComboBox:
    case Classe::TreeView:
    case Classe::ListView:
    case Classe::Planner:
    case Classe::DateTimePicker:
    case Classe::CalcEdit: return true;
    default: return false;
    }
}

void Fonte(QWidget* w, const QString& nome, int pontos, bool negrito = false)
{
    QFont f = w->font();
    f.setFamily(nome);
    if (pontos > 0)
        f.setPointSize(pontos);
    f.setBold(negrito);
    w->setFont(f);
}

void MontaEdit(QLineEdit* edit, bool desabilitadoCinza, int limite)
{
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid #C6C6C6; background: white; }")
        + (desabilitadoCinza ? QStringLiteral("QLineEdit:disabled { background: #EAEAEA; }")
                             : QString()));
    Fonte(edit, QStringLiteral("Tahoma"), 8);
    CorDaFonte(edit, edit->palette().color(QPalette::Active, QPalette::WindowText), true);
    if (limite > 0)
        edit->setMaxLength(limite);
    edit->clear();
}

// `indicador`: the header's sort indicator as the string grids show it (a grid over a model
// keeps its own).
void LayoutGrid(QTableView* grid, bool indicador = true)
{
    grid->setFrameShape(QFrame::Box);
    grid->setStyleSheet(QStringLiteral("QTableView { border: 1px solid #C6C6C6; }"));
    QPalette p = grid->palette();
    p.setColor(QPalette::Highlight, SELECAO);
    p.setColor(QPalette::Base, p.color(QPalette::Base));
    grid->setPalette(p);
    Fonte(grid, QStringLiteral("Tahoma"), 8);
    QFont cabecalho = grid->font();
    cabecalho.setBold(true);
    grid->horizontalHeader()->setFont(cabecalho);
    grid->setWordWrap(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    if (indicador) {
        grid->horizontalHeader()->setSortIndicatorShown(Tag(grid) != 999);
        grid->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    }
    grid->verticalHeader()->setVisible(false);
}

// Whole-row selection, column sizing, lines, and cell editing only with `aEdit`.
void SelecaoEEdicao(QTableView* grid, bool aEdit)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->setShowGrid(true);
    grid->setEditTriggers(aEdit ? QAbstractItemView::DoubleClicked
                                      | QAbstractItemView::EditKeyPressed
                                      | QAbstractItemView::AnyKeyPressed
                                : QAbstractItemView::NoEditTriggers);
}

// A colour text of the scheme read for one component: nothing (logged) when it is not a colour.
std::optional<QColor> CorDoEsquema(const TEsquemaCores& esquema, const QString& nome,
                                   const QObject* componente)
{
    QString texto;
    if (!esquema.Cor(nome, texto))
        return std::nullopt;
    const std::optional<QColor> cor = CorDeTexto(texto);
    if (!cor) {
        RegistrarLog(QStringLiteral("AplicaCores"), componente->objectName(),
                     QStringLiteral("Cor inválida em %1: \"%2\"").arg(nome, texto));
    }
    return cor;
}

// The components of a form in their order, the form first; what lies inside a part that keeps
// colours of its own (a sample of another scheme) is left out.
QList<QWidget*> Componentes(QWidget* formulario)
{
    QList<QWidget*> lista{formulario};
    const auto filhos = formulario->findChildren<QWidget*>();
    for (QWidget* w : filhos) {
        bool proprio = false;
        for (QWidget* p = w->parentWidget(); p && p != formulario; p = p->parentWidget())
            proprio = proprio || p->property("EsquemaProprio").toBool();
        if (!proprio)
            lista << w;
    }
    return lista;
}

const char* const ABAS_DO_ESQUEMA = "AbasDoEsquema";

// Whether the calendar is a date editor's own (in its pop-up, or right inside it).
bool CalendarioDeData(const QWidget* calendario)
{
    const QWidget* p = calendario->parentWidget();
    return p
           && (qobject_cast<const QDateTimeEdit*>(p)
               || qobject_cast<const QDateTimeEdit*>(p->parentWidget()));
}

}   // namespace

namespace Aparencia {

void MontaGridPadrao(QTableView* grid, bool aEdit)
{
    LayoutGrid(grid, false);
    SelecaoEEdicao(grid, aEdit);
    grid->horizontalHeader()->setSortIndicatorShown(grid->isSortingEnabled());
}

void MontaGridPadrao(QTableWidget* grid, bool aEdit, bool aGroup)
{
    grid->clearContents();
    grid->setRowCount(1);
    grid->horizontalHeader()->setVisible(true);
    LayoutGrid(grid);
    grid->setProperty("MesclaCabecalho", aGroup);
    SelecaoEEdicao(grid, aEdit);
    grid->horizontalHeader()->setSortIndicatorShown(true);
}

void MontaEditPadrao(QLineEdit* edit)
{
    MontaEdit(edit, false, 60);
    edit->setPlaceholderText(QStringLiteral("Pesquise pelo CPF ou nome do contribuinte"));
}

void MontaEditValor(QLineEdit* edit, bool negativo)
{
    const QString padrao = (negativo ? QStringLiteral("^-?") : QStringLiteral("^"))
                           + QStringLiteral("[0-9.]*(,[0-9]*)?$");
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), edit));
}

void MontaEditPadraoCadastro(QLineEdit* edit)
{
    MontaEdit(edit, true, 60);
    edit->setPlaceholderText(QString());
}

void MontaBtnEditPadraoCadastro(QLineEdit* edit)
{
    MontaEdit(edit, true, 0);
    edit->setPlaceholderText(QString());
}

void FormataADVPageControl(QTabWidget* pager)
{
    int esquerda = 10, topo = 2, direita = 10;
    int pontos = 10;
    if (pager->tabPosition() == QTabWidget::West) {
        if (Tag(pager) == 999) {
            esquerda = 5, topo = 0, direita = 0;
            pontos = 8;
        } else if (Tag(pager) == 5000) {
            esquerda = 5, topo = 2, direita = 10;
        } else {
            esquerda = 4, topo = 15, direita = 15;
        }
    }
    Fonte(pager, QStringLiteral("Arial"), pontos);
    // The margins are those of the tab row: before the first tab, above the tabs and after the
    // last one; the tabs themselves stand side by side.
    pager->setStyleSheet(
        QStringLiteral("QTabWidget::pane { border: 1px solid #C6C6C6; background: white; }"
                       "QTabBar::tab { background: white; border: 1px solid #C6C6C6; "
                       "min-height: 27px; padding: 0 8px; margin-top: %2px; }"
                       "QTabBar::tab:first { margin-left: %1px; }"
                       "QTabBar::tab:last { margin-right: %3px; }"
                       "QTabBar::tab:only-one { margin-left: %1px; margin-right: %3px; }"
                       "QTabBar::tab:selected { background: white; }")
            .arg(esquerda)
            .arg(topo)
            .arg(direita));
    pager->setContentsMargins(0, 9, 0, 0);
    pager->setProperty("MargensAba", QList<QVariant>{esquerda, topo, direita});
}

void AplicaLayout(QWidget* formulario)
{
    const auto componentes = formulario->findChildren<QWidget*>();
    for (QWidget* w : componentes) {
        const int tag = Tag(w);
        switch (ClasseDe(w)) {
        case Classe::PageControl:
            if (tag != 666)
                FormataADVPageControl(static_cast<QTabWidget*>(w));
            break;
        case Classe::Splitter: {
            auto* s = static_cast<QSplitter*>(w);
            s->setHandleWidth(10);
            CorDeFundo(s, Qt::white);
            break;
        }
        case Classe::Panel: {
            auto* f = static_cast<QFrame*>(w);
            f->setFrameShape(QFrame::NoFrame);
            f->setLineWidth(0);
            CorDeFundo(f, tag == 999 ? CINZA_CLARO : QColor(Qt::white));
            break;
        }
        case Classe::GroupBox:
            // The border drawn by the sheet; the title keeps its room above the box.
            w->setStyleSheet(QStringLiteral(
                "QGroupBox { border: 1px solid #C6C6C6; margin-top: 1.2ex; }"
                "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; "
                "left: 6px; padding: 0 2px; }"));
            break;
        case Classe::StringGrid: {
            auto* g = static_cast<QTableWidget*>(w);
            LayoutGrid(g);
            g->setSelectionMode(QAbstractItemView::SingleSelection);
            break;
        }
        case Classe::MOButton: {
            auto* b = static_cast<TMOButton*>(w);
            b->BackColorMouseEnter = QColor(20, 70, 126);
            b->BackColorMouseDown = QColor(128, 128, 128);
            b->BackColorMouseLeave = Qt::white;
            b->BackColorMouseUP = QColor(20, 70, 126);
            b->BackColorDisable = Qt::white;
            b->FontColorMouseEnter = Qt::white;
            b->FontColorMouseDown = Qt::white;
            b->FontColorMouseLeave = b->palette().color(QPalette::WindowText);
            b->FontColorMouseUP = Qt::white;
            b->FontColorDisable = b->palette().color(QPalette::Disabled, QPalette::Text);
            break;
        }
        case Classe::Label: {
            QFont f = w->font();
            f.setFamily(QStringLiteral("Tahoma"));
            w->setFont(f);
            if (tag == 999) {
                CorDaFonte(w, f.pointSize() >= 12
                                  ? TITULO
                                  : CorDeTexto(u"clWindowText").value_or(Qt::black));
            }
            break;
        }
        default: break;
        }
    }
}

void AplicaCores(QWidget* formulario, const TEsquemaCores& esquema)
{
    const QList<QWidget*> componentes = Componentes(formulario);
    for (QWidget* w : componentes) {
        const int tag = Tag(w);
        const bool form = w == formulario;
        const Classe classe = form ? Classe::Nenhuma : ClasseDe(w);
        auto cor = [&](const QString& nome) { return CorDoEsquema(esquema, nome, w); };
        const bool entrada = Entrada(classe);
        auto fonte = [&](const QString& nome) {
            if (const auto c = cor(nome)) {
                Guardar(w);
                CorDaFonte(w, *c, entrada);
            }
        };
        auto fundo = [&](const QString& nome) {
            if (const auto c = cor(nome)) {
                Guardar(w);
                CorDeFundo(w, *c, entrada);
            }
        };
        auto par = [&](const QString& prefixo) {
            fonte(prefixo + QStringLiteral("Fonte"));
            fundo(prefixo + QStringLiteral("Fundo"));
        };
        auto transparente = [w] {
            Guardar(w);
            w->setAutoFillBackground(false);
        };
        const bool painelOuEdit = classe == Classe::Panel || classe == Classe::Edit;
        const bool painelOuRolagem = classe == Classe::Panel || classe == Classe::ScrollBox;

        if (tag == 100)
            fundo(QStringLiteral("CabecCorFundo"));
        if (tag == 200) {
            fonte(QStringLiteral("CabecCorFonte"));
            transparente();
        }
        if (tag == 300) {
            fonte(QStringLiteral("PesquisaCorFonte"));
            fundo(QStringLiteral("PesquisaCorFundo"));
        }
        if (tag == 101 && painelOuEdit)
            par(QStringLiteral("MenuCabec"));
        // A glow button's pressed and hot colours.
        auto realce = [&](const QString& nome) {
            if (const auto c = cor(nome)) {
                auto* b = static_cast<TMOFlatButton*>(w);
                if (!b->property(BOTAO_ORIGINAL).isValid())
                    b->setProperty(BOTAO_ORIGINAL,
                                   QList<QVariant>{b->ColorDown(), b->ColorFocused()});
                b->SetColorDown(*c);
                b->SetColorFocused(*c);
            }
        };
        if (tag == 101 && classe == Classe::GlowButton)
            realce(QStringLiteral("HighLightBotaoFundo"));
        if (tag == 400 && (classe == Classe::TreeView || classe == Classe::Panel))
            par(QStringLiteral("MenuItens"));
        if (tag == 102 && classe == Classe::Panel)
            par(QStringLiteral("GridCabec"));
        // A list view of any tag: the grid's data colours.
        if (classe == Classe::ListView)
            par(QStringLiteral("GridDados"));
        if (tag == 102 && classe == Classe::Label) {
            fonte(QStringLiteral("GridCabecFonte"));
            transparente();
        }
        if (tag == 103 && classe == Classe::Panel)
            par(QStringLiteral("PaineisCabec"));
        if (tag == 103 && classe == Classe::Label) {
            fonte(QStringLiteral("PaineisCorpoFonte"));
            transparente();
        }
        if (tag == 104)
            par(QStringLiteral("PaineisCorpo"));
        if (tag == 105 && form)
            par(QStringLiteral("Edicao"));
        if (tag == 105) {
            switch (classe) {
            case Classe::CheckBox:
            case Classe::Panel:
            case Classe::GroupBox:
            case Classe::ScrollBox: par(QStringLiteral("Edicao")); break;
            case Classe::RadioButton: fonte(QStringLiteral("EdicaoFonte")); break;
            case Classe::PageControl: {
                fonte(QStringLiteral("EdicaoFonte"));
                auto* pager = static_cast<QTabWidget*>(w);
                if (pager->count() > 0) {
                    if (const auto c = CorDoEsquema(esquema, QStringLiteral("EdicaoFundo"), w)) {
                        Guardar(pager->widget(0));
                        CorDeFundo(pager->widget(0), *c);
                    }
                }
                break;
            }
            case Classe::ListBox:
            case Classe::RichEdit:
            case Classe::Memo:
            case Classe::ComboBox:
            case Classe::Edit:
            case Classe::CalcEdit:
            case Classe::EditN: par(QStringLiteral("EdicaoEdit")); break;
            case Classe::DateTimePicker: {
                par(QStringLiteral("Edicao"));
                auto* data = static_cast<QDateTimeEdit*>(w);
                if (!data->calendarPopup())
                    break;
                // The calendar: its days and months on the edit boxes' background, its title
                // in the editing area's colours.
                QCalendarWidget* calendario = data->calendarWidget();
                Guardar(calendario);
                if (const auto c = cor(QStringLiteral("EdicaoEditFundo")))
                    CorDeFundo(calendario, *c, true);
                if (auto* titulo = calendario->findChild<QWidget*>(
                        QStringLiteral("qt_calendar_navigationbar"))) {
                    Guardar(titulo);
                    if (const auto c = cor(QStringLiteral("EdicaoFundo")))
                        CorDeFundo(titulo, *c);
                    if (const auto c = cor(QStringLiteral("EdicaoFonte")))
                        CorDaFonte(titulo, *c);
                }
                break;
            }
            case Classe::Label:
                fonte(QStringLiteral("EdicaoFonte"));
                transparente();
                break;
            case Classe::StringGrid:
                fonte(QStringLiteral("EdicaoEditFonte"));
                fundo(QStringLiteral("EdicaoEditFundo"));
                break;
            default: break;
            }
        }
        if (tag == 106 && classe == Classe::Panel)
            par(QStringLiteral("Naveg"));
        if (tag == 106 && classe == Classe::GlowButton)
            realce(QStringLiteral("NavegFundo"));
        if (tag == 500 && painelOuRolagem)
            par(QStringLiteral("PaineisCabec"));
        if (tag == 500 && classe == Classe::Label) {
            fonte(QStringLiteral("PaineisCabecFonte"));
            transparente();
        }
        if (tag == 600 && painelOuRolagem)
            par(QStringLiteral("PaineisCorpo"));
        if (tag == 600 && classe == Classe::Label) {
            fonte(QStringLiteral("PaineisCorpoFonte"));
            transparente();
        }
        // A grid's (and a list view's) heading row in the grid header's colours.
        auto cabecalho = [&](QHeaderView* h) {
            if (!h)
                return;
            Guardar(h);
            QPalette p = h->palette();
            if (const auto c = cor(QStringLiteral("GridCabecFundo"))) {
                p.setColor(QPalette::Button, *c);
                p.setColor(QPalette::Window, *c);
                p.setColor(QPalette::Base, *c);
            }
            if (const auto c = cor(QStringLiteral("GridCabecFonte"))) {
                p.setColor(QPalette::ButtonText, *c);
                p.setColor(QPalette::WindowText, *c);
                p.setColor(QPalette::Text, *c);
            }
            h->setPalette(p);
        };
        if (classe == Classe::StringGrid) {
            par(QStringLiteral("GridDados"));
            auto* g = static_cast<QTableWidget*>(w);
            cabecalho(g->horizontalHeader());
            g->horizontalHeader()->setSortIndicatorShown(true);
        }
        if (classe == Classe::ListView) {
            if (auto* arvore = qobject_cast<QTreeView*>(w))
                cabecalho(arvore->header());
            else if (auto* tabela = qobject_cast<QTableView*>(w))
                cabecalho(tabela->horizontalHeader());
        }
        // The planner (a month calendar) of any tag: the grid's data colours, its header in
        // the grid header's background.
        // (A date editor's own calendar takes the editor's colours instead.)
        if (classe == Classe::Planner && !CalendarioDeData(w)) {
            auto* calendario = static_cast<QCalendarWidget*>(w);
            Guardar(calendario);
            if (!calendario->property(DIAS_ORIGINAL).isValid())
                calendario->setProperty(DIAS_ORIGINAL,
                                        QVariant::fromValue(calendario->headerTextFormat()));
            if (const auto c = cor(QStringLiteral("GridDadosFonte")))
                CorDaFonte(calendario, *c, true);
            if (const auto c = cor(QStringLiteral("GridDadosFundo")))
                CorDeFundo(calendario, *c, true);
            if (const auto c = cor(QStringLiteral("GridCabecFundo"))) {
                QTextCharFormat dias = calendario->headerTextFormat();
                dias.setBackground(*c);
                calendario->setHeaderTextFormat(dias);
            }
        }
    }
}

void AplicarEsquemaAtual(QWidget* formulario)
{
    if (!formulario)
        return;
    // The default scheme is the standard look: a screen keeps (or gets back) the look its
    // own code gives it; any other colours are the office's and are applied.
    if (EsquemaPadraoEmUso()) {
        for (QWidget* w : Componentes(formulario))
            Restaurar(w);
    } else {
        AplicaCores(formulario, EsquemaCoresAtual());
    }
    QList<QTabWidget*> pagers = formulario->findChildren<QTabWidget*>();
    if (auto* proprio = qobject_cast<QTabWidget*>(formulario))
        pagers.prepend(proprio);
    for (QTabWidget* pager : std::as_const(pagers))
        if (pager->property(ABAS_DO_ESQUEMA).toBool())
            CorPageControl(pager);
}

void AplicarEsquemaNasTelasAbertas()
{
    // The outermost forms: each pass reaches the forms inside them.
    const QWidgetList todas = QApplication::allWidgets();
    for (QWidget* w : todas) {
        if (!qobject_cast<TfrmMOForm*>(w))
            continue;
        bool dentro = false;
        for (QWidget* p = w->parentWidget(); p && !dentro; p = p->parentWidget())
            dentro = qobject_cast<TfrmMOForm*>(p) != nullptr;
        if (!dentro)
            AplicarEsquemaAtual(w);
    }
}

void AplicaCoresForm(QWidget*) {}

void CorPageControl(QTabWidget* pager)
{
    // The pager keeps the scheme's tab colours: a later change of the scheme repaints it.
    pager->setProperty(ABAS_DO_ESQUEMA, true);
    const QColor fundo = RetornaCor(QStringLiteral("EdicaoFundo"));
    const QColor fonte = RetornaCor(QStringLiteral("EdicaoFonte"));
    pager->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab:selected { background: %1; color: %2; }")
            .arg(fundo.name(), fonte.name()));
}

void Arredonda(QWidget* controle)
{
    QPainterPath caminho;
    caminho.addRoundedRect(QRectF(controle->rect()), 10, 10);
    controle->setMask(QRegion(caminho.toFillPolygon().toPolygon()));
    if (auto* edit = qobject_cast<QLineEdit*>(controle))
        edit->setTextMargins(5, 5, 5, 5);
    controle->update();
}

int GetPixelsPerInchY()
{
    // The default printer when there is one; otherwise QPrinter's own resolution.
    QPrinter impressora(QPrinter::HighResolution);
    return impressora.resolution();
}

}   // namespace Aparencia
