// Standard look of the screens: grids, edit boxes, layout pass, colour pass and tab colours.

#include "AparenciaPadrao.h"

#include "../CoresEsquema.h"
#include "../TEsquemaCores.h"
#include "../Tag.h"
#include "../TextoCor.h"
#include "TEditN.h"
#include "TMOButton.h"

#include <common/Log.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include <optional>
#include <typeindex>
#include <typeinfo>

namespace {

// Screens are dressed in passes: AplicaLayout and AplicaCores each walk the descendants of a form,
// classify a widget with ClasseDe, read its Tag number and set fonts, palettes and style sheets
// from the two. The Monta functions dress one grid or edit box at a time with the same private
// helpers. Scheme colours arrive as texts through CorDoEsquema, and one that cannot be read leaves
// the widget's present colour in place. The form itself is not visited by either pass, since
// findChildren returns only descendants.
const QColor BORDA(198, 198, 198);
const QColor SELECAO(182, 202, 234);
const QColor CINZA_CLARO(234, 234, 234);
const QColor TITULO(53, 180, 148);

// The classes the forms name, each standing for exactly one Qt class.
enum class Classe
{
    // The answer for a widget whose exact class is not in the table of ClasseDe; rules that ask
    // for a class then pass it by.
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
    TreeView
};

struct ClasseQt
{
    Classe classe;
    std::type_index tipo;
};

// Compares the dynamic type and not inheritance, because QLabel, QTableWidget and QTextEdit all
// descend from QFrame and would otherwise count as panels. The static casts in the two passes rely
// on this match. A new widget subclass needs its own row to be styled by class. The pointer must
// not be null, as typeid on a null object throws.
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
    };
    for (const ClasseQt& c : TABELA) {
        // The exact class: a subclass (with or without its own meta-object) is not matched.
        if (std::type_index(typeid(*o)) == c.tipo)
            return c.classe;
    }
    return Classe::Nenhuma;
}

// Sets both roles because plain widgets paint their background with Window and text boxes and item
// views with Base. Without the auto fill, a plain child widget would go on showing its parent's
// background.
void CorDeFundo(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Covers the text roles of labels, entry fields and buttons. setColor without a group writes all
// groups, so disabled text takes this colour too.
void CorDaFonte(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

// A size of 0 or less keeps the present one. Bold is always written, so calling this without the
// last argument removes it.
void Fonte(QWidget* w, const QString& nome, int pontos, bool negrito = false)
{
    QFont f = w->font();
    f.setFamily(nome);
    if (pontos > 0)
        f.setPointSize(pontos);
    f.setBold(negrito);
    w->setFont(f);
}

// Ends by clearing the box, so it has to run before a value is loaded into it. A limit of 0 leaves
// the maximum length as it is.
void MontaEdit(QLineEdit* edit, bool desabilitadoCinza, int limite)
{
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid #C6C6C6; background: white; }")
        + (desabilitadoCinza ? QStringLiteral("QLineEdit:disabled { background: #EAEAEA; }")
                             : QString()));
    Fonte(edit, QStringLiteral("Tahoma"), 8);
    // Takes the active text colour and writes it to all groups, so text in a disabled box is not
    // greyed.
    CorDaFonte(edit, edit->palette().color(QPalette::Active, QPalette::WindowText));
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
    // Reads the base colour of the palette's current group and writes it to all groups, which
    // gives active, inactive and disabled grids one background.
    p.setColor(QPalette::Base, p.color(QPalette::Base));
    grid->setPalette(p);
    Fonte(grid, QStringLiteral("Tahoma"), 8);
    // Copied after Fonte has run, so the header gets the same face and size with only bold added.
    QFont cabecalho = grid->font();
    cabecalho.setBold(true);
    grid->horizontalHeader()->setFont(cabecalho);
    grid->setWordWrap(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    if (indicador) {
        grid->horizontalHeader()->setSortIndicatorShown(Tag(grid) != 999);
        // On a grid with sorting enabled, a change of the indicator also sorts the rows, which is
        // why a grid over a model asks for this step to be left out.
        grid->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    }
    grid->verticalHeader()->setVisible(false);
}

// Whole-row selection, column sizing, lines, and cell editing only with `aEdit`.
void SelecaoEEdicao(QTableView* grid, bool aEdit)
{
    // With the single selection set in LayoutGrid, this lets the user pick one whole row at a
    // time.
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
    // A property name the scheme does not know ends quietly. A known property whose text is not a
    // colour, an empty one included, is logged with the component's name.
    if (!esquema.Cor(nome, texto))
        return std::nullopt;
    const std::optional<QColor> cor = CorDeTexto(texto);
    if (!cor) {
        RegistrarLog(QStringLiteral("AplicaCores"), componente->objectName(),
                     QStringLiteral("Cor inválida em %1: \"%2\"").arg(nome, texto));
    }
    return cor;
}

}   // namespace

namespace Aparencia {

void MontaGridPadrao(QTableView* grid, bool aEdit)
{
    LayoutGrid(grid, false);
    SelecaoEEdicao(grid, aEdit);
    // The arrow is shown only where a click on the header really sorts; the sort column and the
    // rows are left alone.
    grid->horizontalHeader()->setSortIndicatorShown(grid->isSortingEnabled());
}

void MontaGridPadrao(QTableWidget* grid, bool aEdit, bool aGroup)
{
    // Wipes the cells and leaves a single row, so call this before filling the grid. The header
    // texts survive, since clearContents does not touch them.
    grid->clearContents();
    grid->setRowCount(1);
    grid->horizontalHeader()->setVisible(true);
    LayoutGrid(grid);
    // Here the flag is only stored on the grid as a dynamic property; it changes nothing else in
    // this call.
    grid->setProperty("MesclaCabecalho", aGroup);
    SelecaoEEdicao(grid, aEdit);
    // Comes after LayoutGrid and overrides it: a grid tagged 999, whose indicator was hidden
    // there, shows it again.
    grid->horizontalHeader()->setSortIndicatorShown(true);
}

void MontaEditPadrao(QLineEdit* edit)
{
    MontaEdit(edit, false, 60);
    edit->setPlaceholderText(QStringLiteral("Pesquise pelo CPF ou nome do contribuinte"));
}

// Allows digits and dots in any mix, then at most one comma with digits after it: "1.234,56"
// passes, "1,2,3" does not, and "-5" passes only with `negativo`. The grouping is not checked, so
// "1.2.3" and an empty text pass too, and whoever reads the number must cope with them.
void MontaEditValor(QLineEdit* edit, bool negativo)
{
    const QString padrao = (negativo ? QStringLiteral("^-?") : QStringLiteral("^"))
                           + QStringLiteral("[0-9.]*(,[0-9]*)?$");
    // setValidator does not take ownership; the box is passed as parent so that the validator is
    // destroyed with it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), edit));
}

void MontaEditPadraoCadastro(QLineEdit* edit)
{
    MontaEdit(edit, true, 60);
    edit->setPlaceholderText(QString());
}

// Differs from MontaEditPadraoCadastro only in the limit: 0 keeps the maximum length the box
// already has.
void MontaBtnEditPadraoCadastro(QLineEdit* edit)
{
    MontaEdit(edit, true, 0);
    edit->setPlaceholderText(QString());
}

void FormataADVPageControl(QTabWidget* pager)
{
    int esquerda = 10, topo = 2, direita = 10;
    int pontos = 10;
    // The tag counts only for tabs on the left side; other positions keep margins 10, 2, 10 and 10
    // points. On the left, tag 999 gives 5, 0, 0 in 8 points, tag 5000 gives 5, 2, 10, and other
    // tags give 4, 15, 15.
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
    pager->setStyleSheet(
        QStringLiteral("QTabWidget::pane { border: 1px solid #C6C6C6; background: white; }"
                       "QTabBar::tab { background: white; border: 1px solid #C6C6C6; "
                       "min-height: 27px; margin-left: %1px; margin-top: %2px; "
                       "margin-right: %3px; }"
                       "QTabBar::tab:selected { background: white; }")
            .arg(esquerda)
            .arg(topo)
            .arg(direita));
    pager->setContentsMargins(0, 9, 0, 0);
    // Keeps the same margins as numbers, in the order left, top, right, so they can be read
    // without parsing the style sheet.
    pager->setProperty("MargensAba", QList<QVariant>{esquerda, topo, direita});
}

// Run this before AplicaCores: it paints panels white or light grey and splitters white, so
// running it afterwards would wipe the scheme's panel colours.
void AplicaLayout(QWidget* formulario)
{
    const auto componentes = formulario->findChildren<QWidget*>();
    for (QWidget* w : componentes) {
        const int tag = Tag(w);
        switch (ClasseDe(w)) {
        case Classe::PageControl:
            // Tag 666 marks a pager that keeps the look it already has.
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
            w->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid #C6C6C6; }"));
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
            // Copied from the palette at this moment, as is the disabled colour below; a later
            // palette change does not reach the button until the pass runs again.
            b->FontColorMouseLeave = b->palette().color(QPalette::WindowText);
            b->FontColorMouseUP = Qt::white;
            b->FontColorDisable = b->palette().color(QPalette::Disabled, QPalette::Text);
            break;
        }
        case Classe::Label: {
            // Only the family changes. Size and weight stay as designed, and the size decides the
            // colour of a label tagged 999 below.
            QFont f = w->font();
            f.setFamily(QStringLiteral("Tahoma"));
            w->setFont(f);
            if (tag == 999) {
                // From 12 points up the label counts as a title and turns green, smaller ones take
                // the window text colour. A font sized in pixels reports -1 points and so counts
                // as small.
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

// The tag says which area of the screen a widget belongs to, and for many tags the class then
// picks the colour pair. The tests are separate ifs, not a chain, so a widget may be coloured more
// than once and the last match stands.
void AplicaCores(QWidget* formulario, const TEsquemaCores& esquema)
{
    const auto componentes = formulario->findChildren<QWidget*>();
    for (QWidget* w : componentes) {
        const int tag = Tag(w);
        const Classe classe = ClasseDe(w);
        // These helpers act on the widget of the present turn. A colour that cannot be read skips
        // its own step only, so a font colour may be applied while the background stays.
        auto fonte = [&](const QString& nome) {
            if (const auto c = CorDoEsquema(esquema, nome, w))
                CorDaFonte(w, *c);
        };
        auto fundo = [&](const QString& nome) {
            if (const auto c = CorDoEsquema(esquema, nome, w))
                CorDeFundo(w, *c);
        };
        // Builds both property names from one prefix: "MenuCabec" reads MenuCabecFonte and
        // MenuCabecFundo. The joined names must match the scheme's properties exactly, since an
        // unknown one is skipped without a log entry.
        auto par = [&](const QString& prefixo) {
            fonte(prefixo + QStringLiteral("Fonte"));
            fundo(prefixo + QStringLiteral("Fundo"));
        };
        // Used for labels, so that the coloured panel behind them shows through.
        auto transparente = [w] { w->setAutoFillBackground(false); };
        const bool painelOuEdit = classe == Classe::Panel || classe == Classe::Edit;
        const bool painelOuRolagem = classe == Classe::Panel || classe == Classe::ScrollBox;

        // Tags 100, 200 and 300 are applied without looking at the class, unlike most tags below.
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
        if (tag == 400 && (classe == Classe::TreeView || classe == Classe::Panel))
            par(QStringLiteral("MenuItens"));
        if (tag == 102 && classe == Classe::Panel)
            par(QStringLiteral("GridCabec"));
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
                // An empty pager has no page 0 and widget(0) would be null. Only the first page
                // gets the background; the pager itself gets just the font colour.
                if (pager->count() > 0) {
                    if (const auto c = CorDoEsquema(esquema, QStringLiteral("EdicaoFundo"), w))
                        CorDeFundo(pager->widget(0), *c);
                }
                break;
            }
            case Classe::ListBox:
            case Classe::RichEdit:
            case Classe::Memo:
            case Classe::ComboBox:
            case Classe::Edit:
            case Classe::EditN: par(QStringLiteral("EdicaoEdit")); break;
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
        // Applies to string grids whatever their tag, and comes last on purpose of order: a grid
        // tagged 105 first gets the EdicaoEdit colours and ends with those of GridDados.
        if (classe == Classe::StringGrid) {
            par(QStringLiteral("GridDados"));
            auto* g = static_cast<QTableWidget*>(w);
            // Starts from the header's present palette, so a header colour that cannot be read
            // keeps its old value while the other one is still applied.
            QPalette p = g->horizontalHeader()->palette();
            if (const auto c = CorDoEsquema(esquema, QStringLiteral("GridCabecFundo"), w)) {
                p.setColor(QPalette::Button, *c);
                p.setColor(QPalette::Window, *c);
            }
            if (const auto c = CorDoEsquema(esquema, QStringLiteral("GridCabecFonte"), w))
                p.setColor(QPalette::ButtonText, *c);
            g->horizontalHeader()->setPalette(p);
            // Shows the indicator even on a grid tagged 999, for which AplicaLayout hides it.
            g->horizontalHeader()->setSortIndicatorShown(true);
        }
    }
}

void AplicaCoresForm(QWidget*) {}

void CorPageControl(QTabWidget* pager)
{
    const QColor fundo = RetornaCor(QStringLiteral("EdicaoFundo"));
    const QColor fonte = RetornaCor(QStringLiteral("EdicaoFonte"));
    // The sheet is set on the tab bar and not on the pager, so the one from FormataADVPageControl
    // survives. A widget's own sheet wins over its parent's, so the selected tab takes these
    // colours instead of white.
    pager->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab:selected { background: %1; color: %2; }")
            .arg(fundo.name(), fonte.name()));
}

// The mask is cut from the size the widget has now and does not follow a resize, so call this
// after layout and again when the size changes.
void Arredonda(QWidget* controle)
{
    QPainterPath caminho;
    caminho.addRoundedRect(QRectF(controle->rect()), 10, 10);
    controle->setMask(QRegion(caminho.toFillPolygon().toPolygon()));
    // The inner margins keep the text of an edit box away from the corners cut off by the mask.
    if (auto* edit = qobject_cast<QLineEdit*>(controle))
        edit->setTextMargins(5, 5, 5, 5);
    controle->update();
}

// Builds a printer object at each call, so keep the result when it is needed repeatedly. The
// number describes the printer, not the screen.
int GetPixelsPerInchY()
{
    // The default printer when there is one; otherwise QPrinter's own resolution.
    QPrinter impressora(QPrinter::HighResolution);
    return impressora.resolution();
}

}   // namespace Aparencia
