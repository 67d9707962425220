// The editor of one e-mail template.

#include "TfrmEmailMensagem.h"

#include <platform/ServicoDialogos.h>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

// Edits one e-mail template as rich text and writes it back when the window closes. The
// constructor builds the formatting bar, reads the file into FModelo and shows its text. There is
// no save button: done and closeEvent both lead to Salvar, and FSalvo lets only the first of them
// write. Keeping FModelo from reading to writing lets its encoding setting reach Gravar.
TfrmEmailMensagem::TfrmEmailMensagem(const QString& arquivo, QWidget* parent)
    : TfrmMOForm(parent), FArquivo(arquivo)
{
    setObjectName(QStringLiteral("frmEmailMensagem"));
    SetTitulo(QStringLiteral("Mensagem do E-mail"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* abas = new QTabWidget(this);
    auto* edicao = new QWidget(abas);
    auto* layoutEdicao = new QVBoxLayout(edicao);
    auto* barra = new QToolBar(edicao);
    barra->setObjectName(QStringLiteral("tbFormatacao"));
    edtMensagem = new QTextEdit(edicao);
    edtMensagem->setObjectName(QStringLiteral("edtMensagem"));
    edtMensagem->setAcceptRichText(true);

    // Makes a toggle button for one character property. It listens to triggered, which Qt emits
    // for user actions and not for setChecked, so updating the buttons from the cursor does not
    // change the text.
    auto alternar = [this](const QString& texto, const QString& dica,
                           const std::function<void(QTextCharFormat&, bool)>& aplicar,
                           QToolBar* b) {
        QAction* a = b->addAction(texto);
        a->setToolTip(dica);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, aplicar](bool ligado) {
            // The format starts empty and receives a single property, so merging it leaves the
            // others alone: making a partly italic selection bold keeps its italics.
            QTextCharFormat f;
            aplicar(f, ligado);
            edtMensagem->mergeCurrentCharFormat(f);
        });
        return a;
    };
    QAction* negrito = alternar(
        QStringLiteral("N"), QStringLiteral("Negrito"),
        [](QTextCharFormat& f, bool l) { f.setFontWeight(l ? QFont::Bold : QFont::Normal); },
        barra);
    QAction* italico = alternar(
        QStringLiteral("I"), QStringLiteral("Itálico"),
        [](QTextCharFormat& f, bool l) { f.setFontItalic(l); }, barra);
    QAction* sublinhado = alternar(
        QStringLiteral("S"), QStringLiteral("Sublinhado"),
        [](QTextCharFormat& f, bool l) { f.setFontUnderline(l); }, barra);
    barra->addSeparator();
    // Alignment applies to whole paragraphs, those of the cursor or the selection, and these
    // buttons keep no pressed state.
    auto alinhar = [this, barra](const QString& texto, const QString& dica,
                                 Qt::Alignment alinhamento) {
        QAction* a = barra->addAction(texto);
        a->setToolTip(dica);
        connect(a, &QAction::triggered, this,
                [this, alinhamento] { edtMensagem->setAlignment(alinhamento); });
    };
    alinhar(QStringLiteral("Esq."), QStringLiteral("Alinhar à esquerda"), Qt::AlignLeft);
    alinhar(QStringLiteral("Centro"), QStringLiteral("Centralizar"), Qt::AlignHCenter);
    alinhar(QStringLiteral("Dir."), QStringLiteral("Alinhar à direita"), Qt::AlignRight);
    alinhar(QStringLiteral("Just."), QStringLiteral("Justificar"), Qt::AlignJustify);
    // Moving the cursor makes the buttons show the format found there.
    connect(edtMensagem, &QTextEdit::currentCharFormatChanged, this,
            [negrito, italico, sublinhado](const QTextCharFormat& f) {
                // Any weight from Bold up shows as bold, so Black lights the button and DemiBold
                // does not.
                negrito->setChecked(f.fontWeight() >= QFont::Bold);
                italico->setChecked(f.fontItalic());
                sublinhado->setChecked(f.fontUnderline());
            });

    layoutEdicao->addWidget(barra);
    layoutEdicao->addWidget(edtMensagem);
    abas->addTab(edicao, QStringLiteral("Edição"));
    layout->addWidget(abas);
    resize(800, 560);

    FModelo = TModeloEmail::Ler(FArquivo);
    if (!FModelo.Existe)
        FModelo.Utf8 = true;   // a new template is written in UTF-8
    else
        edtMensagem->setHtml(FModelo.Texto);
}

void TfrmEmailMensagem::Salvar()
{
    if (FSalvo)
        return;
    // Set before the writing, so a failed attempt is not repeated and its error appears only once
    // while the window closes.
    FSalvo = true;
    QDir().mkpath(QFileInfo(FArquivo).path());
    // What is written is the full HTML document Qt generates from the editor, even when the user
    // changed nothing.
    const ResultadoSimples r = FModelo.Gravar(FArquivo, edtMensagem->toHtml());
    if (!r)
        MostrarErro(QStringLiteral("Não foi possível gravar a mensagem do e-mail.\n") + r.Erro());
}

// Accepting and rejecting a dialog both pass through here. Saving comes first because the base
// call closes the window, which may then be deleted.
void TfrmEmailMensagem::done(int resultado)
{
    Salvar();
    TfrmMOForm::done(resultado);
}

// Closing by the title bar arrives here, and Qt's own dialog handling may go on to call done. The
// second Salvar then finds FSalvo set and returns.
void TfrmEmailMensagem::closeEvent(QCloseEvent* e)
{
    Salvar();
    TfrmMOForm::closeEvent(e);
}
