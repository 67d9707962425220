// The pending-items tool's window.

#include "TfrmPrincipal.h"

#include <controls/telas/TEditN.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <pendingtool/TRegistroPendencias.h>
#include <platform/ServicoDialogos.h>

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Shows a small fixed window in which the user picks a taxpayer, names a document, adds a note and
// records it as a pending item. The taxpayers are loaded when the window is first shown, and a
// failed load disables the entry fields. Every change to the document field decides whether
// "Gravar" is available. Reading and writing are left to TRegistroPendencias, whose messages reach
// the user through the dialog service given to the constructor.
constexpr int LARGURA = 416;
constexpr int ALTURA = 244;

QLabel* Rotulo(const QString& texto, const QString& nome, int y, QWidget* pai)
{
    auto* r = new QLabel(texto, pai);
    r->setObjectName(nome);
    r->setGeometry(8, y, 401, 16);
    return r;
}

void Mostrar(IServicoDialogos& dialogos, TipoDialogo tipo, const QString& texto)
{
    PedidoDialogo p;
    p.tipo = tipo;
    p.titulo = QStringLiteral("Atenção");
    p.texto = texto;
    dialogos.Mostrar(p);
}

}   // namespace

TfrmPrincipal::TfrmPrincipal(const TExercicio& exercicio, IServicoDialogos& dialogos, QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      FExercicio(exercicio), FDialogos(dialogos)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Registro de Pendências"));
    // The size cannot change because the controls sit at absolute positions with no layout to move
    // them.
    setFixedSize(LARGURA, ALTURA);

    Rotulo(QStringLiteral("Contribuinte"), QStringLiteral("lblContribuinte"), 6, this);
    FContribuinte = new TMOFlatComboBox(this);
    FContribuinte->setObjectName(QStringLiteral("cbxContribuinte"));
    FContribuinte->setGeometry(8, 23, 401, 22);

    Rotulo(QStringLiteral("Documento"), QStringLiteral("lblDocumento"), 51, this);
    FDocumento = new TEditN(this);
    FDocumento->setObjectName(QStringLiteral("edDocumento"));
    FDocumento->SetEditType(TEditN::etString);
    FDocumento->ColorOnNotFocus = Qt::white;
    FDocumento->setGeometry(8, 68, 401, 21);
    connect(FDocumento, &TEditN::Saiu, this, [this] { edDocumentoExit(); });
    // Follows typing and also changes made by code: the clear() after a save arrives here and
    // turns "Gravar" off again.
    connect(FDocumento, &QLineEdit::textChanged, this, [this] { edDocumentoExit(); });

    Rotulo(QStringLiteral("Observação"), QStringLiteral("lblObservacao"), 95, this);
    FObservacao = new QPlainTextEdit(this);
    FObservacao->setObjectName(QStringLiteral("edObservacao"));
    FObservacao->setGeometry(8, 112, 401, 89);
    // Tab moves on to the next control instead of putting a tab character in the note.
    FObservacao->setTabChangesFocus(true);

    auto* fabricante = new QLabel(QStringLiteral("Tarvel"), this);
    fabricante->setObjectName(QStringLiteral("lblFabricante"));
    fabricante->setGeometry(8, 214, 120, 16);
    QFont pequena = fabricante->font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.85);
    fabricante->setFont(pequena);
    fabricante->setStyleSheet(QStringLiteral("color: #808080;"));

    FGravar = new TMOFlatButton(QStringLiteral("Gravar"), this);
    FGravar->setObjectName(QStringLiteral("btnGravar"));
    // Puts the button at x = 416 - 8 - 180 - 8 = 220, so it ends at 310. "Cancelar" starts at 318,
    // which leaves a gap of 8 and the same margin at the right.
    FGravar->setGeometry(LARGURA - 8 - 2 * 90 - 8, 206, 90, 30);
    FGravar->setEnabled(false);
    connect(FGravar, &QAbstractButton::clicked, this, [this] { btnGravarClick(); });
    FCancelar = new TMOFlatButton(QStringLiteral("Cancelar"), this);
    FCancelar->setObjectName(QStringLiteral("btnCancelar"));
    FCancelar->setGeometry(LARGURA - 8 - 90, 206, 90, 30);
    connect(FCancelar, &QAbstractButton::clicked, this, [this] { btnCancelarClick(); });

    setTabOrder(FContribuinte, FDocumento);
    setTabOrder(FDocumento, FObservacao);
    setTabOrder(FObservacao, FGravar);
    setTabOrder(FGravar, FCancelar);
}

// The child widgets are destroyed later, by QWidget's destructor, when this class's own part of
// the object is already gone.
TfrmPrincipal::~TfrmPrincipal()
{
    // The fields lose the focus while the window goes away: nothing here may answer them then.
    FDocumento->disconnect(this);
}

void TfrmPrincipal::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Loads once; hiding and showing the window again keeps the list and whatever was typed.
    if (!FCarregado)
        FormShow();
}

void TfrmPrincipal::FormShow()
{
    // Set before the load, so a show event that arrives while an error message is open does not
    // start a second one. A failed load is therefore not repeated either.
    FCarregado = true;
    CarregarContribuintes();
}

void TfrmPrincipal::CarregarContribuintes()
{
    FContribuinte->clear();
    const Resultado<QStringList> entradas = TRegistroPendencias::CarregarContribuintes(FExercicio);
    if (!entradas) {
        Mostrar(FDialogos, TipoDialogo::Informacao, entradas.Erro());
        // Disabling the document field also keeps "Gravar" off, since edDocumentoExit tests for
        // it.
        FDocumento->setEnabled(false);
        FObservacao->setEnabled(false);
        return;
    }
    FContribuinte->addItems(entradas.Valor());
}

// Only an empty text blocks the button; a single space is enough to enable it.
void TfrmPrincipal::edDocumentoExit()
{
    FGravar->setEnabled(FDocumento->isEnabled() && !FDocumento->text().isEmpty());
}

void TfrmPrincipal::btnGravarClick()
{
    // Passes the whole entry, CPF and name, as Gravar extracts the CPF itself.
    const ResultadoSimples r = TRegistroPendencias::Gravar(
        FExercicio, FContribuinte->currentText(), FDocumento->text(), FObservacao->toPlainText());
    if (!r) {
        Mostrar(FDialogos, TipoDialogo::Erro, r.Erro());
        return;   // the fields stay for another try
    }
    // The taxpayer stays selected and the focus returns to the document, ready for another item of
    // the same person.
    FDocumento->clear();
    FObservacao->clear();
    FDocumento->setFocus();
}

void TfrmPrincipal::btnCancelarClick()
{
    close();
}
