// The letter model editor.

#include "TfrmEditor.h"

#include "../CartasApresentacao.h"
#include "../TEscritorRtf.h"
#include "../TLeitorRtf.h"
#include "TReguaEditor.h"

#include <platform/CaminhoArquivo.h>
#include <platform/ServicoDialogos.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Building the form only stores FTag and lays out the widgets; the model file itself is read by
// the first showEvent. The order matters twice: the ruler is handed edTexto, so the text editor is
// created before it, and CriarBarra adds to WPToolBar1, so it runs after the toolbar exists.
TfrmEditor::TfrmEditor(int tag, QWidget* parent) : TfrmMOForm(parent), FTag(tag)
{
    setObjectName(QStringLiteral("frmEditor"));
    SetTitulo(QStringLiteral("Editor de Carta"));
    resize(782, 556);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    WPToolBar1 = new QToolBar(this);
    WPToolBar1->setObjectName(QStringLiteral("WPToolBar1"));
    edTexto = new QTextEdit(this);
    edTexto->setObjectName(QStringLiteral("edTexto"));
    edTexto->setAcceptRichText(true);
    WPRuler1 = new TReguaEditor(edTexto, this);
    // Indent changes made on the ruler do not pass through Executar, so the flag is raised here
    // for them.
    connect(WPRuler1, &TReguaEditor::Alterado, this, [this] { lSalvo = true; });
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    // Three panels without text, at least 120, 60 and 50 pixels wide.
    for (const int largura : {120, 60, 50}) {
        auto* painel = new QLabel(StatusBar);
        painel->setMinimumWidth(largura);
        StatusBar->addWidget(painel);
    }
    layout->addWidget(WPToolBar1);
    layout->addWidget(WPRuler1);
    // The stretch of 1 gives all the spare height to the text; the bars and the ruler keep their
    // own.
    layout->addWidget(edTexto, 1);
    layout->addWidget(StatusBar);
    CriarBarra();
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Both showEvent and done ask here, so the file read is the file written back. Any tag other than
// 0 gives the cover letter: 1 and 2 choose the same file.
QString TfrmEditor::ArquivoModelo() const
{
    return FTag != 0 ? ModeloCartaApresentacao() : ModeloCartaAutorizacao();
}

// The flag goes up even when the command changes nothing, such as an undo with an empty history.
// Text typed into the editor does not come this way; done covers it by asking at every close.
void TfrmEditor::Executar(const std::function<void()>& comando)
{
    comando();
    lSalvo = true;
}

void TfrmEditor::CriarBarra()
{
    // Adds one button whose click runs the command through Executar. The command is captured by
    // copy because the connection outlives this method, while the function passed in does not.
    const auto acao = [this](const QString& nome, const QString& texto, const QString& dica,
                             const std::function<void()>& comando) {
        QAction* a = WPToolBar1->addAction(texto);
        a->setObjectName(nome);
        a->setToolTip(dica);
        connect(a, &QAction::triggered, this, [this, comando] { Executar(comando); });
        return a;
    };
    // Builds an empty format, lets the caller set one property and merges it. Merging touches only
    // the properties set, so a selection with mixed fonts keeps them when it is made bold. With no
    // selection it applies to what is typed next.
    const auto formato = [this](const std::function<void(QTextCharFormat&)>& muda) {
        QTextCharFormat f;
        muda(f);
        edTexto->mergeCurrentCharFormat(f);
    };
    // The helper is captured by copy, since it is a local that is gone by the time the button is
    // clicked.
    acao(QStringLiteral("acaoNegrito"), QStringLiteral("N"), QStringLiteral("Negrito"), [=, this] {
        formato([this](QTextCharFormat& f) {
            // The toggle looks at the weight at the cursor: anything from bold up (a black face
            // too) turns normal, anything lighter turns bold. A mixed selection therefore becomes
            // uniform.
            f.setFontWeight(edTexto->fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
        });
    });
    acao(QStringLiteral("acaoItalico"), QStringLiteral("I"), QStringLiteral("Itálico"), [=, this] {
        formato([this](QTextCharFormat& f) { f.setFontItalic(!edTexto->fontItalic()); });
    });
    acao(QStringLiteral("acaoSublinhado"), QStringLiteral("S"), QStringLiteral("Sublinhado"),
         [=, this] {
             formato(
                 [this](QTextCharFormat& f) { f.setFontUnderline(!edTexto->fontUnderline()); });
         });
    WPToolBar1->addSeparator();
    auto* fonte = new QFontComboBox(WPToolBar1);
    fonte->setObjectName(QStringLiteral("cbxFonte"));
    fonte->setToolTip(QStringLiteral("Fonte"));
    WPToolBar1->addWidget(fonte);
    // textActivated comes only from a choice by the user, so setting the box from code neither
    // formats text nor marks the model as changed.
    connect(fonte, &QFontComboBox::textActivated, this, [=, this](const QString& familia) {
        Executar([=] { formato([&](QTextCharFormat& f) { f.setFontFamilies({familia}); }); });
    });
    auto* tamanho = new QComboBox(WPToolBar1);
    tamanho->setObjectName(QStringLiteral("cbxTamanho"));
    tamanho->setToolTip(QStringLiteral("Tamanho da fonte"));
    for (const int t : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36})
        tamanho->addItem(QString::number(t));
    // Sets only what the box displays; no text is resized by it.
    tamanho->setCurrentText(QStringLiteral("12"));
    WPToolBar1->addWidget(tamanho);
    connect(tamanho, &QComboBox::textActivated, this, [=, this](const QString& t) {
        // The item's text is the size itself: "14" becomes 14.0 points. The inner reference
        // captures are valid because Executar runs the command before returning.
        Executar([=] { formato([&](QTextCharFormat& f) { f.setFontPointSize(t.toDouble()); }); });
    });
    // Text colour from a short palette (no system dialog).
    auto* cores = new QMenu(WPToolBar1);
    const std::pair<QString, QColor> paleta[] = {{QStringLiteral("Preto"), Qt::black},
                                                 {QStringLiteral("Vermelho"), Qt::red},
                                                 {QStringLiteral("Azul"), Qt::blue},
                                                 {QStringLiteral("Verde"), Qt::darkGreen},
                                                 {QStringLiteral("Cinza"), Qt::darkGray}};
    for (const auto& [nome, cor] : paleta) {
        // A plain copy for the lambda to capture by value, as the palette is a local array that
        // ends with this method.
        const QColor c = cor;
        QAction* a = cores->addAction(nome);
        connect(a, &QAction::triggered, this, [=, this] {
            Executar([=] { formato([&](QTextCharFormat& f) { f.setForeground(c); }); });
        });
    }
    auto* botaoCor = new QToolButton(WPToolBar1);
    botaoCor->setObjectName(QStringLiteral("btnCor"));
    botaoCor->setText(QStringLiteral("Cor"));
    botaoCor->setToolTip(QStringLiteral("Cor do texto"));
    botaoCor->setMenu(cores);
    // The button has no action of its own, so a press opens the palette at once.
    botaoCor->setPopupMode(QToolButton::InstantPopup);
    WPToolBar1->addWidget(botaoCor);
    WPToolBar1->addSeparator();
    const std::pair<const char*, std::pair<QString, Qt::Alignment>> alinhamentos[] = {
        {"acaoEsquerda", {QStringLiteral("Alinhar à esquerda"), Qt::AlignLeft}},
        {"acaoCentro", {QStringLiteral("Centralizar"), Qt::AlignHCenter}},
        {"acaoDireita", {QStringLiteral("Alinhar à direita"), Qt::AlignRight}},
        {"acaoJustificar", {QStringLiteral("Justificar"), Qt::AlignJustify}},
    };
    // Button captions, matched by position with the alignments above: a new alignment needs its
    // caption at the same index, or rotulos.at would go past the end.
    const QStringList rotulos = {QStringLiteral("Esq."), QStringLiteral("Centro"),
                                 QStringLiteral("Dir."), QStringLiteral("Just.")};
    int i = 0;
    for (const auto& [nome, a] : alinhamentos) {
        const Qt::Alignment alinhamento = a.second;
        acao(QString::fromLatin1(nome), rotulos.at(i++), a.first,
             [this, alinhamento] { edTexto->setAlignment(alinhamento); });
    }
    acao(QStringLiteral("acaoMarcadores"), QStringLiteral("Lista"), QStringLiteral("Marcadores"),
         [this] {
             QTextCursor c = edTexto->textCursor();
             // Works as a toggle on the paragraph that holds the cursor: one already in a list
             // leaves it, any other starts a new bulleted list.
             if (c.currentList())
                 c.currentList()->remove(c.block());
             else
                 c.createList(QTextListFormat::ListDisc);
         });
    WPToolBar1->addSeparator();
    acao(QStringLiteral("acaoDesfazer"), QStringLiteral("Desfazer"), QStringLiteral("Desfazer"),
         [this] { edTexto->undo(); });
    acao(QStringLiteral("acaoRefazer"), QStringLiteral("Refazer"), QStringLiteral("Refazer"),
         [this] { edTexto->redo(); });
    WPToolBar1->addSeparator();
    QAction* quebra = WPToolBar1->addAction(QStringLiteral("Quebra de página"));
    quebra->setObjectName(QStringLiteral("SpeedButton1"));
    quebra->setToolTip(QStringLiteral("Inserir uma quebra de página."));
    // Connected directly, without the acao helper, but still through Executar so that the break
    // counts as a change.
    connect(quebra, &QAction::triggered, this,
            [this] { Executar([this] { InserirQuebraPagina(); }); });
}

void TfrmEditor::InserirQuebraPagina()
{
    edTexto->setFocus();
    // textCursor returns a copy: edits through it reach the document, but the visible caret moves
    // only when the copy is set back at the end.
    QTextCursor c = edTexto->textCursor();
    QTextBlockFormat f = c.blockFormat();
    // The break is a property of the new paragraph, not a character: it copies the current
    // paragraph's format, adds "break before" and is inserted at the caret. Text to the right of
    // the caret moves into that paragraph and so to the next page.
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(f);
    edTexto->setTextCursor(c);
}

void TfrmEditor::showEvent(QShowEvent* evento)
{
    TfrmMOForm::showEvent(evento);
    // Only the first show loads the model; hiding and showing the form again must not replace text
    // being edited.
    if (FCarregado)
        return;
    // Set before the file is opened, so a model that is missing now is not looked for again at a
    // later show.
    FCarregado = true;
    lSalvo = false;
    QFile f(ResolverCaminho(ArquivoModelo()));
    if (!f.open(QIODevice::ReadOnly))
        return;   // a missing model opens an empty editor
    TDocumentoRtf lido = TLeitorRtf::Ler(f.readAll());
    // The reader's result gives up ownership here, since it ends with this method. QTextEdit does
    // not adopt a document it is given, so making the editor its parent is what gets it deleted
    // later.
    QTextDocument* documento = lido.Documento.release();
    documento->setParent(edTexto);
    edTexto->setDocument(documento);
}

void TfrmEditor::done(int resultado)
{
    // Asked whether or not anything changed, so typed text that never raised lSalvo can be kept
    // too.
    if (PerguntarSimNao(QStringLiteral("Deseja salvar as alterações?"))) {
        const ResultadoSimples gravado =
            TEscritorRtf::GravarModelo(*edTexto->document(), ArquivoModelo());
        // Returning before the base class's done is what keeps the form, and the unsaved text, on
        // screen.
        if (!gravado) {
            MostrarErro(gravado.Erro());
            return;   // the editor stays open
        }
        // Needed when only typing changed the text, as no toolbar action has raised the flag then.
        // The "no" branch leaves the flag as it was.
        lSalvo = true;
        MostrarInformacao(QStringLiteral("Informações salvas com sucesso"));
    } else {
        MostrarInformacao(QStringLiteral("As alterações não foram salvas ."));
    }
    TfrmMOForm::done(resultado);
}
