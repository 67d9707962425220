// The colour-scheme editor with its three previews.

#include "TfrmPersonalizacao.h"

#include "TfrmAmbienteCores.h"
#include "TfrmSimulacaoCores.h"

#include <panel/RegrasParametros.h>
#include <platform/TServicosPrograma.h>

#include <controls/TEsquemaCores.h>
#include <controls/TextoCor.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <office/telas/TfrmHistorico.h>
#include <platform/ServicoDialogos.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>

namespace {

// Edits one colour scheme at a time through a grid and shows the result on three disabled sample
// screens. The table of groups below fixes both the grid's layout and the property name behind
// each colour row. Opening a scheme copies its colour texts into the grid and then paints the
// samples; a picked colour goes the other way, from cell to scheme to samples. Saving copies the
// grid into the scheme once more before the file is written. Until a scheme has been opened
// FEsquemaCores is null, and the methods that need it return at once.
struct TGrupoCores
{
    // Holds UTF-8 because the titles have accents; DefineGrid decodes it as such, while the
    // property names are read as Latin-1.
    const char* FTitulo;
    // True for a group shown as part of the one above it: its heading keeps the plain background
    // and its labels are indented further.
    bool FSubtitulo;
    const char* FFonte;
    const char* FFundo;
};

// The position in this table decides the rows: group k fills rows 3k to 3k + 2. The fifteen groups
// must agree with QTDE_LINHAS (3 x 15 = 45), which is written separately in the header. With fewer
// groups PropriedadeDaLinha would read past the table's end; with more, DefineGrid would address
// rows the grid lacks.
const TGrupoCores GRUPOS[] = {
    {"Cabeçalho", false, "CabecCorFonte", "CabecCorFundo"},
    {"Pesquisa", false, "PesquisaCorFonte", "PesquisaCorFundo"},
    {"Cabeçalho do menu", false, "MenuCabecFonte", "MenuCabecFundo"},
    {"Itens do menu", false, "MenuItensFonte", "MenuItensFundo"},
    {"Cabeçalho do grid de dados", false, "GridCabecFonte", "GridCabecFundo"},
    {"Títulos do Grid de dados", false, "GridTitulosFonte", "GridTitulosFundo"},
    {"Grid de dados", false, "GridDadosFonte", "GridDadosFundo"},
    {"Barra de navegação / ações", false, "NavegFonte", "NavegFundo"},
    {"     Botões", true, "NavegBotaoFonte", "NavegBotaoFundo"},
    {"Edição", false, "EdicaoFonte", "EdicaoFundo"},
    {"     Caixa de edição", true, "EdicaoEditFonte", "EdicaoEditFundo"},
    {"Cabeçalhos dos paineis", false, "PaineisCabecFonte", "PaineisCabecFundo"},
    {"Corpos dos paineis", false, "PaineisCorpoFonte", "PaineisCorpoFundo"},
    {"Highlight do menu", false, "HighLightMenuFonte", "HighLightMenuFundo"},
    {"Highlight do botão", false, "HighLightBotaoFonte", "HighLightBotaoFundo"},
};
constexpr int QTDE_GRUPOS = int(std::size(GRUPOS));

}   // namespace

// Builds the controls first, then the samples, and calls DefineGrid and MontaListaEsquemas last
// because they fill widgets created here. The window starts with the grid and "Salvar" disabled
// and no scheme open.
TfrmPersonalizacao::TfrmPersonalizacao(const TExercicio& exercicio, QWidget* pai)
    : TfrmMOForm(pai), FExercicio(exercicio)
{
    setObjectName(QStringLiteral("frmPersonalizacao"));
    SetTitulo(QStringLiteral("Personalização"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    cmbEsquemas = new QComboBox(this);
    cmbEsquemas->setObjectName(QStringLiteral("cmbEsquemas"));
    // Editable so that a name without a file can be typed; btnAbrirClick then offers to create it.
    cmbEsquemas->setEditable(true);
    cmbEsquemas->setMinimumWidth(220);
    btnAbrir = new TMOFlatButton(QStringLiteral("Abrir"), this);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    btnSalvar = new TMOFlatButton(QStringLiteral("Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    for (TMOFlatButton* b : {btnAbrir, btnSalvar})
        b->setMinimumSize(80, 25);
    btnSalvar->setEnabled(false);
    topo->addWidget(new QLabel(QStringLiteral("Nome do esquema de cores :"), this));
    topo->addWidget(cmbEsquemas);
    topo->addWidget(btnAbrir);
    topo->addWidget(btnSalvar);
    topo->addStretch(1);
    raiz->addLayout(topo);

    auto* corpo = new QHBoxLayout;
    grdCores = new QTableWidget(QTDE_LINHAS, 3, this);
    grdCores->setObjectName(QStringLiteral("grdCores"));
    grdCores->horizontalHeader()->hide();
    grdCores->verticalHeader()->hide();
    // Colours are not typed into the cells; they change through the picker that grdCoresClick
    // opens.
    grdCores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCores->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCores->verticalHeader()->setDefaultSectionSize(20);
    corpo->addWidget(grdCores);
    pcAmostras = new QTabWidget(this);
    pcAmostras->setObjectName(QStringLiteral("pcAmostras"));
    corpo->addWidget(pcAmostras, 1);
    raiz->addLayout(corpo, 1);
    connect(btnAbrir, &TMOFlatButton::clicked, this, [this] { btnAbrirClick(); });
    connect(btnSalvar, &TMOFlatButton::clicked, this, [this] { btnSalvarClick(); });
    connect(grdCores, &QTableWidget::cellClicked, this,
            [this](int linha, int coluna) { grdCoresClick(linha, coluna); });

    // Show: the three samples, the grid and the list of schemes.
    if (const auto amostra = ServicosPrograma().Obter<TAmostraJanelaPrincipal>();
        amostra && amostra->Criar)
        frmPrincipal = amostra->Criar();
    // Covers a missing service, an empty factory and a factory that returns null. Exactly one of
    // frmPrincipal and frmTemp is therefore set from here on.
    if (!frmPrincipal)
        frmTemp = new TfrmAmbienteCores;
    frmTemp2 = new TfrmHistorico(FExercicio);
    // Drops the top-level window flags so that the screen can sit inside a scroll area as an
    // ordinary child.
    frmTemp2->setWindowFlags(Qt::Widget);
    frmTemp2->edtDescricao->setText(QStringLiteral("Teste"));
    frmTemp3 = new TfrmSimulacaoCores;
    pcAmostras->addTab(Amostra(frmPrincipal ? frmPrincipal : static_cast<QWidget*>(frmTemp),
                               QStringLiteral("frmAmbiente")),
                       QStringLiteral("Ambiente geral"));
    pcAmostras->addTab(Amostra(frmTemp2, QStringLiteral("frmEdicao")), QStringLiteral("Edição"));
    pcAmostras->addTab(Amostra(frmTemp3, QStringLiteral("frmOutros")), QStringLiteral("Outros"));
    DefineGrid();
    MontaListaEsquemas();
    resize(1100, 615);
}

// Defined here because the header only forward-declares TEsquemaCores, and unique_ptr needs the
// complete type to delete it.
TfrmPersonalizacao::~TfrmPersonalizacao() = default;

// Wraps a sample for a tab. The samples are created without a parent; setWidget hands their
// ownership to the scroll area, which dies with this window. `nome` becomes the object name, while
// the visible tab title is given by the caller.
QScrollArea* TfrmPersonalizacao::Amostra(QWidget* tela, const QString& nome)
{
    auto* rolagem = new QScrollArea(this);
    rolagem->setObjectName(nome);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(tela);
    // Qt hides a widget when its parent changes, so the sample is shown explicitly.
    tela->show();
    // A picture: nothing in it responds.
    rolagem->setEnabled(false);
    return rolagem;
}

// The quotient picks the group and the remainder the colour. Row 7 gives 7 / 3 = 2 and remainder
// 1, hence "MenuCabecFonte"; row 8 gives "MenuCabecFundo"; row 6 is a heading and gives an empty
// string. The range test comes first, so an invalid row never indexes the table.
QString TfrmPersonalizacao::PropriedadeDaLinha(int linha)
{
    if (linha < 0 || linha >= QTDE_LINHAS || linha % 3 == 0)
        return {};
    const TGrupoCores& g = GRUPOS[linha / 3];
    return QString::fromLatin1(linha % 3 == 1 ? g.FFonte : g.FFundo);
}

// Creates an item for every cell of the 45 rows. DefinirTextoCor and PintarAmostra use the items
// of columns 1 and 2 without a null test, so this must run before any scheme is loaded.
void TfrmPersonalizacao::DefineGrid()
{
    grdCores->setColumnWidth(0, 170);
    grdCores->setColumnWidth(1, 190);
    grdCores->setColumnWidth(2, 20);
    // The columns take 170 + 190 + 20 = 380 of these 410 pixels. The other 30 leave room for the
    // frame and the vertical scroll bar, since 45 rows of 20 pixels are taller than the window.
    grdCores->setFixedWidth(170 + 190 + 50);
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (int k = 0; k < QTDE_GRUPOS; ++k) {
        const TGrupoCores& g = GRUPOS[k];
        // For k = 8 the heading is row 24, the font colour row 25 and the background colour row
        // 26.
        const int cab = 3 * k;
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(c == 0 ? QString::fromUtf8(g.FTitulo) : QString());
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            if (!g.FSubtitulo)
                item->setBackground(face);
            grdCores->setItem(cab, c, item);
        }
        const QString recuo =
            g.FSubtitulo ? QStringLiteral("          ") : QStringLiteral("     ");
        grdCores->setItem(cab + 1, 0,
                          new QTableWidgetItem(recuo + QStringLiteral("Cor da fonte:")));
        grdCores->setItem(cab + 2, 0,
                          new QTableWidgetItem(recuo + QStringLiteral("Cor do fundo:")));
        // Column 1 keeps the colour's text and readable name, column 2 is the swatch.
        for (int linha : {cab + 1, cab + 2}) {
            grdCores->setItem(linha, 1, new QTableWidgetItem);
            grdCores->setItem(linha, 2, new QTableWidgetItem);
        }
    }
    // btnAbrirClick enables the grid once a scheme is open.
    grdCores->setEnabled(false);
}

// Rebuilds the list from the files in the schemes' folder. The text in the edit field is kept
// aside and put back, because clearing the list and adding the first item both change it. On the
// first call that text is empty, so no scheme is suggested at the start.
void TfrmPersonalizacao::MontaListaEsquemas()
{
    const QString texto = cmbEsquemas->currentText();
    const QStringList arquivos =
        QDir(PastaEsquemas(FExercicio))
            .entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}, QDir::Files);
    cmbEsquemas->clear();
    for (QString nome : arquivos)
        cmbEsquemas->addItem(nome.remove(QStringLiteral(".xml"), Qt::CaseInsensitive));
    cmbEsquemas->setEditText(texto);
}

// Each early return leaves the open scheme, the grid and the samples as they were. The scheme is
// replaced only after the new one has been read.
void TfrmPersonalizacao::btnAbrirClick()
{
    const QString nome = cmbEsquemas->currentText().trimmed();
    if (nome.isEmpty()) {
        MostrarInformacao(QStringLiteral("É necessário informar o nome para o esquema de cores."));
        return;
    }
    // The name becomes a file of the schemes' folder, never a path elsewhere.
    if (!NomeEsquemaValido(nome)) {
        MostrarAviso(QStringLiteral("Nome de esquema inválido."));
        return;
    }
    const QString arquivo = ArquivoEsquema(FExercicio, nome);
    if (!QFileInfo::exists(arquivo)) {
        PedidoDialogo p;
        p.tipo = TipoDialogo::Pergunta;
        p.titulo = QStringLiteral("Atenção");
        p.texto = QStringLiteral("O esquema de cores não existe, deseja criá-lo ?");
        p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
        // "Não" is the default answer, so a mistyped name does not easily become a new scheme.
        p.padrao = RespostaDialogo::Nao;
        if (Dialogos().Mostrar(p) != RespostaDialogo::Sim) {
            // After a refusal the field goes back to the first scheme in the list, which is
            // selected but not opened.
            if (cmbEsquemas->count() > 0)
                cmbEsquemas->setCurrentIndex(0);
            return;
        }
    }
    // An existing file and a confirmed new name both go through this call. completeBaseName cuts
    // only the last suffix: "Azul.v2.xml" gives "Azul.v2", where baseName would give "Azul".
    Resultado<TEsquemaCores> aberto =
        TEsquemaCores::Abrir(QFileInfo(arquivo).completeBaseName(), arquivo);
    if (!aberto) {
        // The grid keeps what it showed.
        MostrarErro(aberto.Erro());
        return;
    }
    // Destroys the scheme that was open, so a pointer taken earlier from Esquema() is no longer
    // valid.
    FEsquemaCores = std::make_unique<TEsquemaCores>(std::move(aberto.Valor()));
    grdCores->setEnabled(true);
    btnSalvar->setEnabled(true);
    CarregaCores();
    AplicarNasAmostras();
}

// Copies from scheme to grid, the opposite of AtualizaCores. Heading rows have no property and are
// skipped.
void TfrmPersonalizacao::CarregaCores()
{
    if (!FEsquemaCores)
        return;
    for (int linha = 0; linha < QTDE_LINHAS; ++linha) {
        const QString propriedade = PropriedadeDaLinha(linha);
        if (propriedade.isEmpty())
            continue;
        // Declared inside the loop so that each row starts from an empty text and cannot inherit
        // the colour of the row before.
        QString texto;
        FEsquemaCores->Cor(propriedade, texto);
        DefinirTextoCor(linha, texto);
    }
}

// Reads the scheme's own text from the cell's user data, not the readable name on display, which
// is not what the scheme stores.
QString TfrmPersonalizacao::TextoCorDaLinha(int linha) const
{
    const QTableWidgetItem* item = grdCores->item(linha, 1);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Changes the grid only; AtualizaCores has to follow for the new text to reach the scheme.
void TfrmPersonalizacao::DefinirTextoCor(int linha, const QString& texto)
{
    // The scheme's text stays with the cell; the user reads the colour's name beside its swatch.
    QTableWidgetItem* item = grdCores->item(linha, 1);
    item->setData(Qt::UserRole, texto);
    item->setText(NomeCorLegivel(texto));
    item->setToolTip(texto);
    PintarAmostra(linha);
}

void TfrmPersonalizacao::PintarAmostra(int linha)
{
    const QString texto = TextoCorDaLinha(linha);
    const std::optional<QColor> cor = texto.isEmpty() ? std::nullopt : CorDeTexto(texto);
    // An empty or unreadable text gives an empty brush, which clears a swatch painted earlier.
    grdCores->item(linha, 2)->setBackground(cor ? QBrush(*cor) : QBrush());
}

// Writes all thirty colour rows back, not just the one that changed, so the grid is the source of
// every value the scheme gets here.
void TfrmPersonalizacao::AtualizaCores()
{
    if (!FEsquemaCores)
        return;
    for (int linha = 0; linha < QTDE_LINHAS; ++linha) {
        const QString propriedade = PropriedadeDaLinha(linha);
        if (!propriedade.isEmpty())
            FEsquemaCores->DefinirCor(propriedade, TextoCorDaLinha(linha));
    }
}

// Paints from the scheme, not from the grid, so after an edit AtualizaCores must come first.
void TfrmPersonalizacao::AplicarNasAmostras()
{
    if (!FEsquemaCores)
        return;
    // The casts give the list's elements one common type, which the loop needs. The null test
    // skips whichever of the first two samples was not created.
    for (QWidget* amostra : {frmPrincipal, static_cast<QWidget*>(frmTemp),
                             static_cast<QWidget*>(frmTemp2), static_cast<QWidget*>(frmTemp3)})
        if (amostra)
            Aparencia::AplicaCores(amostra, *FEsquemaCores);
}

void TfrmPersonalizacao::grdCoresClick(int linha, int coluna)
{
    // Only the column with the colour's name opens the picker; a click on the label or the swatch
    // does nothing.
    if (!FEsquemaCores || !grdCores->isEnabled() || coluna != 1 || linha < 0
        || linha >= QTDE_LINHAS)
        return;
    QTableWidgetItem* rotulo = grdCores->item(linha, 0);
    if (!rotulo || !rotulo->text().contains(QStringLiteral("Cor")))
        return;
    const QString atual = TextoCorDaLinha(linha);
    const std::optional<QColor> inicial = atual.isEmpty() ? std::nullopt : CorDeTexto(atual);
    // The picker starts at the present colour as "#rrggbb", or gets an empty string when the cell
    // has no readable colour. The row's label without its indentation serves as the title.
    const QString escolhida =
        Dialogos().EscolherCor(inicial ? inicial->name() : QString(), rotulo->text().trimmed());
    const QColor cor = QColor::fromString(escolhida);
    // An empty or invalid answer leaves cell, scheme and samples untouched.
    if (escolhida.isEmpty() || !cor.isValid())
        return;
    // Each of these three steps reads what the one before wrote: cell, scheme, samples.
    DefinirTextoCor(linha, TextoDeCor(cor));
    AtualizaCores();
    AplicarNasAmostras();
}

void TfrmPersonalizacao::btnSalvarClick()
{
    if (!FEsquemaCores)
        return;
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.titulo = QStringLiteral("Atenção");
    p.texto = QStringLiteral("Deseja salvar as modificações no esquema de cores ?");
    p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
    p.padrao = RespostaDialogo::Nao;
    if (Dialogos().Mostrar(p) != RespostaDialogo::Sim)
        return;
    // Brings the scheme in line with the grid right before writing. If the write fails, the scheme
    // stays open with its changes and can be saved again.
    AtualizaCores();
    const ResultadoSimples r = FEsquemaCores->Salvar();
    if (!r) {
        MostrarErro(r.Erro());
        return;
    }
    // A scheme saved for the first time now appears in the list, and the name in the field
    // survives the rebuild.
    MontaListaEsquemas();
}
