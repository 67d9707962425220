// The settings dialog of the office.

#include "TfrmParametros.h"

#include "TfrmPersonalizacao.h"

#include <panel/RegrasParametros.h>

#include <common/Documentos.h>
#include <common/IProgresso.h>
#include <common/ModeloAno.h>
#include <common/RotinasTexto.h>
#include <controls/ExecucaoComProgresso.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatCheckBox.h>
#include <controls/telas/TMOFlatRadioButton.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/ServicoDialogos.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

namespace {

// The constructor copies this text to FPlaceHolder, and AtualizarDadosEscritorio compares the
// folder box with it: a box that holds just this text is stored as an empty path.
const QString PLACEHOLDER = QStringLiteral("C:\\Arquivos de Programas RFB");
const QString MSG_TELEFONE = QStringLiteral("Número inválido, por favor digite novamente\r"
                                            "utilizando DD. Ex: 99123456789 ou 9912345678");
const QString MSG_CEP = QStringLiteral("Número do CEP incorreto. Favor informar o número do CEP "
                                       "correto com ou sem traço.");
// Salvar shows this for a percentage that is empty or not above zero. The upper limit of 100 has
// its own message in PercentualExit.
const QString MSG_PERCENTUAL = QStringLiteral("O campo Percentual das Depesas Médicas é "
                                              "obrigatório. Informe um número maior que zero.");

// The 26 states, DF and EX. A stored state is looked up here by exact text, so a code missing from
// the list shows as no selection and is then saved as empty.
const char* const ESTADOS[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "EX", "GO",
                               "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR", "RJ",
                               "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// The cash-analysis questions: caption, explanation, and whether "Sim" is the default (the
// first five; the two rural-property questions default to "Não").
struct TPergunta
{
    // Goes into the radio buttons' object names, as in "rbDescontoSimplificadoSim". It is read as
    // Latin-1, unlike the two texts below it, which are read as UTF-8, so it must stay plain
    // ASCII.
    const char* FNome;
    const char* FTitulo;
    const char* FExplicacao;
    // Decides how an unclear answer is read, both ways: with true, a stored value other than "N"
    // loads as "Sim"; with false, only "S" does. Saving uses the same rule when neither button of
    // the pair is checked.
    bool FPadraoSim;
};

// The order is a contract. CarregarDadosCaixa and AtualizarDadosCaixa pair these entries by
// position with the fields of TParametrosCaixa, and the two RENDA_VARIAVEL constants index them. A
// question inserted, moved or removed needs the same change in all of those places, or answers are
// read from and written to the wrong field.
const TPergunta PERGUNTAS[] = {
    {"DescontoSimplificado", "DECLARAÇÃO SIMPLIFICADA - Desconto simplificado de 20%?",
     "Opte pelo desconto de 20%, ou considere os valores informados no quadro \"Pagamentos e "
     "Doações efetuadas\".",
     true},
    {"RendTribPJExigSusp", "RENDIMENTOS PESSOA JURÍDICA - Com exigibilidade suspensa?",
     "Opte pela soma dos valores informados no cálculo da análise do caixa.", true},
    {"RendaVariavelPrejuizo", "RENDA VARIÁVEL - Prejuízo? Sem compensação.",
     "Opte em fazer a compensação do prejuízo do exercício do demonstrativo da renda variável, "
     "transferindo esse valor para o campo perdas de capital no cálculo da análise do caixa.",
     true},
    {"RendaVariavelPrejuizoCompensar", "RENDA VARIÁVEL - Prejuízo? Com compensação.",
     "Opte em fazer a compensação do prejuízo do exercício do demonstrativo da renda variável, "
     "transferindo esse valor para o campo perdas de capital no cálculo da análise do caixa, da "
     "diferença entre as operações comuns e operações day trade.",
     true},
    {"AtividadeRuralPrejuizo", "ATIVIDADE RURAL - Prejuízo?",
     "Opte em fazer a compensação do prejuízo (resultado negativo) do demonstrativo da atividade "
     "rural do exercício, transferindo este valor para o campo correspondente na área de "
     "Pagamentos e Doações da análise do caixa.",
     true},
    {"AtividadeRuralBens", "ATIVIDADE RURAL - Bens da atividade rural.",
     "Ao informar SIM a soma dos bens informados na atividade rural serão subtraídos da análise "
     "do caixa. Caso seja informado NÃO, este valor não será considerado na análise do caixa.",
     false},
    {"AtividadeRuralDividas", "ATIVIDADE RURAL - Dívidas",
     "Ao informar SIM a soma das dívidas informadas na atividade rural serão subtraídas da "
     "análise do caixa. Caso seja informado NÃO, este valor não será considerado na análise do "
     "caixa.",
     false},
};

// Zero-based positions in PERGUNTAS: 2 is "RendaVariavelPrejuizo" and 3 is
// "RendaVariavelPrejuizoCompensar". The first one rules the second through RegraRendaVariavel.
constexpr int RENDA_VARIAVEL_SEM = 2;
constexpr int RENDA_VARIAVEL_COM = 3;

QLabel* Rotulo(const QString& texto, QWidget* pai, bool negrito = false)
{
    auto* l = new QLabel(texto, pai);
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A limit of 0 sets no maximum and leaves Qt's own default in force. The telephone box uses that
// because eventFilter watches its length, and the percentage box gets its limit of 3 here as well
// as in a validator.
QLineEdit* Caixa(const QString& nome, int limite, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    if (limite > 0)
        e->setMaxLength(limite);
    return e;
}

TMOFlatButton* Botao(const QString& nome, const QString& texto, QWidget* pai)
{
    auto* b = new TMOFlatButton(texto, pai);
    b->setObjectName(nome);
    b->setMinimumSize(90, 25);
    return b;
}

}   // namespace

// The status panel of the folder search as the progress of the loop.
class TfrmParametros::TProgressoStatus final : public IProgresso
{
public:
    // Holds only a reference to the form. The object lives on the stack of btnRedefinirClick, so
    // it ends before the form, which cannot be closed while a search is running.
    explicit TProgressoStatus(TfrmParametros& form) : FForm(form) {}
    void DefinirTotal(int total) override { FForm.pbStatus->setMaximum(total); }
    void DefinirPasso(int passo) override { FForm.pbStatus->setValue(passo); }
    void DefinirTexto(const QString& texto) override { FForm.lblStatus->setText(texto); }
    // Reads the flag that the "Cancelar" button sets, so the loop and the button share one state
    // and no second flag has to be kept in step.
    bool Cancelado() const override { return FForm.FCancelarBusca; }

private:
    TfrmParametros& FForm;
};

// Builds every control first and then fills them from the loaded parameters, because the loading
// methods write straight into the boxes. When loading fails the dialog is left built but unfilled,
// and Exibir reports the error instead of showing it.
TfrmParametros::TfrmParametros(const TExercicio& exercicio, int opcao, QWidget* pai)
    : TfrmMOForm(pai), FExercicio(exercicio), FParametros(exercicio), FOpcao(opcao)
{
    setObjectName(QStringLiteral("frmParametros"));
    SetTitulo(QStringLiteral("Parâmetros do Sistema"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    pcParametros = new QTabWidget(this);
    pcParametros->setObjectName(QStringLiteral("pcParametros"));
    // The selected tab in the office scheme's editing colours.
    Aparencia::CorPageControl(pcParametros);
    tsEmpresa = MontarEmpresa();
    tsCaixa = MontarCaixa();
    pcParametros->addTab(tsEmpresa, QStringLiteral("Dados da Empresa"));
    pcParametros->addTab(tsCaixa, QStringLiteral("Cálculo da Análise do Caixa"));
    raiz->addWidget(pcParametros, 1);
    raiz->addWidget(MontarStatus());

    auto* barra = new QFrame(this);
    barra->setObjectName(QStringLiteral("pnlBotoes"));
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(0, 4, 0, 0);
    btnTemas = Botao(QStringLiteral("btnTemas"), QStringLiteral("Configurar Temas"), barra);
    btnTemas->setMinimumWidth(130);
    // The office's colour scheme, shown on every screen.
    cbTema = new QComboBox(barra);
    cbTema->setObjectName(QStringLiteral("cbTema"));
    cbTema->setMinimumWidth(170);
    btnSalvar = Botao(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"), barra);
    lb->addWidget(btnTemas);
    lb->addSpacing(12);
    lb->addWidget(Rotulo(QStringLiteral("Tema:"), barra));
    lb->addWidget(cbTema);
    lb->addStretch(1);
    lb->addWidget(btnSalvar);
    raiz->addWidget(barra);
    connect(btnSalvar, &TMOFlatButton::clicked, this, [this] { Salvar(); });
    connect(btnTemas, &TMOFlatButton::clicked, this, [this] { btnTemasClick(); });

    // Show, in its order.
    FPlaceHolder = PLACEHOLDER;
    Aparencia::AplicaLayout(this);
    // The general file is looked for below the exercise's folder. When it does not exist, Carregar
    // receives an empty path in place of the name of a missing file.
    const QString geral = QDir(FExercicio.Pasta()).filePath(QStringLiteral("Dados/Geral.xml"));
    const ResultadoSimples carga =
        FParametros.Carregar(QFileInfo::exists(geral) ? geral : QString());
    // Keeps the error for Exibir and stops here, so that no box is filled, and no theme list is
    // built, from parameters that were not read.
    if (!carga) {
        FErroCarga = carga.Erro();
        return;
    }
    CarregarDadosEscritorio();
    CarregarDadosCaixa();
    CarregarDadosCompartilharXML();
    MontaListaTemas();
    MontaLabelAnos();
    edCaminhoDeclaracoesXML->setText(
        LerDiretorioIRPF(QStringLiteral("IRPF") + FExercicio.Exercicio()));
    const int ano = FExercicio.Exercicio().toInt();
    // The four boxes hold the years before the exercise, nearest first: for exercise 2024, k = 0
    // reads the path of 2023 and k = 3 that of 2020. MontaLabelAnos and btnRedefinirClick use the
    // same mapping.
    for (int k = 0; k < 4; ++k) {
        QString salvo = GetPathSalvo(QString::number(ano - k - 1));
        // A saved "*" is shown as the "not found" text. That same text is recognised again when
        // the paths are stored, and becomes empty there.
        if (salvo == QStringLiteral("*"))
            salvo = DiretorioIrpfNaoEncontrado();
        edtAnoAnt[size_t(k)]->setText(salvo);
    }
    // Starts with the pane of earlier years folded. The height of 611 on the next line is the one
    // SplitterMovido uses for the folded state, so the two must be changed together.
    splAnos->setSizes({1, 0});
    resize(905, 611);
    AtivarPaginaDaOpcao();
}

TfrmParametros::~TfrmParametros() = default;

// Creates the dialog, shows it modally and destroys it, returning the result of the window. A
// failed load shows its message and returns 0 without opening anything.
int TfrmParametros::Exibir(const TExercicio& exercicio, int opcao, QWidget* pai)
{
    auto* form = new TfrmParametros(exercicio, opcao, pai);
    // The form may be destroyed by its parent while the modal loop runs. The QPointer is then null
    // and the delete below does nothing, where a raw pointer would be deleted twice.
    const QPointer<TfrmParametros> guarda(form);
    int resultado = 0;
    if (!form->Carregado())
        MostrarInformacao(form->ErroCarga());
    else
        resultado = Dialogos().ExibirJanela(form);
    delete guarda.data();
    return resultado;
}

void TfrmParametros::DefinirOpcao(int opcao)
{
    FOpcao = opcao;
    AtivarPaginaDaOpcao();
}

// Option 1 selects the office page and 2 the cash-analysis page. Any other value leaves the
// current tab as it is. It runs in the constructor, in DefinirOpcao and again at each show, so a
// dialog shown again returns to the requested tab.
void TfrmParametros::AtivarPaginaDaOpcao()
{
    if (FOpcao == 1)
        pcParametros->setCurrentWidget(tsEmpresa);
    else if (FOpcao == 2)
        pcParametros->setCurrentWidget(tsCaixa);
}

QWidget* TfrmParametros::MontarEmpresa()
{
    auto* pagina = new QWidget(this);
    auto* grade = new QGridLayout(pagina);
    grade->setContentsMargins(6, 6, 6, 6);

    // Identification.
    auto* gbIdentificacao = new QGroupBox(QStringLiteral("Identificação"), pagina);
    auto* li = new QGridLayout(gbIdentificacao);
    auto* tipos = new QWidget(gbIdentificacao);
    auto* lt = new QHBoxLayout(tipos);
    lt->setContentsMargins(0, 0, 0, 0);
    rbFisica = new TMOFlatRadioButton(QStringLiteral("Pessoa Física"), tipos);
    rbFisica->setObjectName(QStringLiteral("rbFisica"));
    rbJuridica = new TMOFlatRadioButton(QStringLiteral("Pessoa jurídica"), tipos);
    rbJuridica->setObjectName(QStringLiteral("rbJuridica"));
    lt->addWidget(rbFisica);
    lt->addWidget(rbJuridica);
    // 18 characters hold a punctuated CNPJ, 00.000.000/0000-00. EscolherTipo lowers the limit to
    // 14 when the person type is a CPF, 000.000.000-00.
    edCNPJCPF = Caixa(QStringLiteral("edCNPJCPF"), 18, gbIdentificacao);
    edCRC = Caixa(QStringLiteral("edCRC"), 20, gbIdentificacao);
    li->addWidget(Rotulo(QStringLiteral("Tipo"), gbIdentificacao), 0, 0);
    li->addWidget(tipos, 0, 1);
    li->addWidget(Rotulo(QStringLiteral("CNPJ / CPF"), gbIdentificacao), 1, 0);
    li->addWidget(edCNPJCPF, 1, 1);
    li->addWidget(Rotulo(QStringLiteral("CRC"), gbIdentificacao), 2, 0);
    li->addWidget(edCRC, 2, 1);
    connect(rbFisica, &TMOFlatRadioButton::clicked, this, [this] { EscolherTipo(true); });
    connect(rbJuridica, &TMOFlatRadioButton::clicked, this, [this] { EscolherTipo(false); });

    // Office data.
    auto* gbDados = new QGroupBox(QStringLiteral("Dados"), pagina);
    auto* ld = new QGridLayout(gbDados);
    edRazaoSocial = Caixa(QStringLiteral("edRazaoSocial"), 60, gbDados);
    edEndereco = Caixa(QStringLiteral("edEndereco"), 60, gbDados);
    edBairro = Caixa(QStringLiteral("edBairro"), 40, gbDados);
    edMunicipio = Caixa(QStringLiteral("edMunicipio"), 40, gbDados);
    edTelefone = Caixa(QStringLiteral("edTelefone"), 0, gbDados);
    edCEP = Caixa(QStringLiteral("edCEP"), 0, gbDados);
    cbEstado = new QComboBox(gbDados);
    cbEstado->setObjectName(QStringLiteral("cbEstado"));
    for (const char* uf : ESTADOS)
        cbEstado->addItem(QString::fromLatin1(uf));
    // A combo box selects its first item as soon as items are added. Without this reset an office
    // with no state stored would appear as "AC" and be saved that way.
    cbEstado->setCurrentIndex(-1);
    int linha = 0;
    // Adds a full-width row, label in column 0 and control over columns 1 to 3, and advances the
    // shared row counter. The telephone and the CEP are placed by hand because they share one row,
    // which is why the grid has four columns.
    auto par = [&](const QString& rotulo, QWidget* w) {
        ld->addWidget(Rotulo(rotulo, gbDados), linha, 0);
        ld->addWidget(w, linha++, 1, 1, 3);
    };
    par(QStringLiteral("Razão social"), edRazaoSocial);
    par(QStringLiteral("Endereço"), edEndereco);
    par(QStringLiteral("Bairro"), edBairro);
    par(QStringLiteral("Municipio"), edMunicipio);
    ld->addWidget(Rotulo(QStringLiteral("Telefone"), gbDados), linha, 0);
    ld->addWidget(edTelefone, linha, 1);
    ld->addWidget(Rotulo(QStringLiteral("CEP"), gbDados), linha, 2);
    ld->addWidget(edCEP, linha++, 3);
    ld->addWidget(Rotulo(QStringLiteral("Estado"), gbDados), linha, 0);
    ld->addWidget(cbEstado, linha++, 1);
    // The form sees the events of these two boxes before they do: eventFilter screens the
    // telephone's keys and checks either box when the focus leaves it.
    edTelefone->installEventFilter(this);
    edCEP->installEventFilter(this);

    // Logo.
    auto* gbLogo = new QGroupBox(QStringLiteral("Logomarca"), pagina);
    auto* ll = new QGridLayout(gbLogo);
    imgLogo = new QLabel(gbLogo);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setFixedSize(LOGO_LARGURA_MAXIMA, LOGO_ALTURA_MAXIMA);
    imgLogo->setFrameShape(QFrame::Box);
    // The picture is stretched to the fixed size of the label, whatever its own size, so a smaller
    // logo appears enlarged here.
    imgLogo->setScaledContents(true);
    lblCaminhoImagem = new QLabel(gbLogo);
    lblCaminhoImagem->setObjectName(QStringLiteral("lblCaminhoImagem"));
    lblCaminhoImagem->setWordWrap(true);
    btnLocalizar = Botao(QStringLiteral("btnLocalizar"), QStringLiteral("Localizar"), gbLogo);
    ll->addWidget(imgLogo, 0, 0, 3, 1);
    ll->addWidget(Rotulo(QStringLiteral("Tamanho da imagem"), gbLogo, true), 0, 1);
    ll->addWidget(Rotulo(QStringLiteral("49 pixels de altura e 154 pixels de largura."), gbLogo),
                  1, 1);
    ll->addWidget(btnLocalizar, 2, 1, Qt::AlignLeft);
    ll->addWidget(lblCaminhoImagem, 3, 0, 1, 2);
    connect(btnLocalizar, &TMOFlatButton::clicked, this, [this] { btnLocalizarClick(); });

    // Reports.
    auto* gbRelatorios = new QGroupBox(QStringLiteral("Relatórios"), pagina);
    auto* lr = new QVBoxLayout(gbRelatorios);
    edRodape = Caixa(QStringLiteral("edRodape"), 70, gbRelatorios);
    lr->addWidget(
        Rotulo(QStringLiteral("Rodapé a ser impresso nos relatórios do sistema"), gbRelatorios));
    lr->addWidget(edRodape);

    // Fees.
    auto* gbHonorarios = new QGroupBox(QStringLiteral("Honorários"), pagina);
    auto* lh = new QGridLayout(gbHonorarios);
    edIR = Caixa(QStringLiteral("edIR"), 0, gbHonorarios);
    Aparencia::MontaEditValor(edIR);
    edIR->setAlignment(Qt::AlignRight);
    chkControlarMinimo =
        new TMOFlatCheckBox(QStringLiteral("Controlar valor mínimo"), gbHonorarios);
    chkControlarMinimo->setObjectName(QStringLiteral("chkControlarMinimo"));
    chkVincularBaixa = new TMOFlatCheckBox(
        QStringLiteral("Vincular baixa dos honorários com fechamento da declaração"),
        gbHonorarios);
    chkVincularBaixa->setObjectName(QStringLiteral("chkVincularBaixa"));
    chkVincularBaixa->setMinimumWidth(330);
    lh->addWidget(Rotulo(QStringLiteral("Porcentagem do IR"), gbHonorarios), 0, 0);
    lh->addWidget(edIR, 0, 1);
    lh->addWidget(chkControlarMinimo, 1, 0, 1, 2);
    lh->addWidget(chkVincularBaixa, 2, 0, 1, 2);

    // The tax program's folders.
    auto* gbXml = new QGroupBox(QStringLiteral("Declarações - XML"), pagina);
    auto* lx = new QVBoxLayout(gbXml);
    splAnos = new QSplitter(Qt::Vertical, gbXml);
    splAnos->setObjectName(QStringLiteral("splAnos"));
    splAnos->setChildrenCollapsible(true);
    splAnos->setToolTip(QStringLiteral("Mostra caminho de anos anteriores"));
    auto* atual = new QWidget(splAnos);
    auto* la = new QGridLayout(atual);
    la->setContentsMargins(0, 0, 0, 0);
    lblAnoAtual = Rotulo(QString(), atual, true);
    lblAnoAtual->setObjectName(QStringLiteral("lblAnoAtual"));
    edCaminhoDeclaracoesXML = Caixa(QStringLiteral("edCaminhoDeclaracoesXML"), 0, atual);
    // The path can only be changed by the search behind "Redefinir". The same holds for the boxes
    // of the four earlier years.
    edCaminhoDeclaracoesXML->setReadOnly(true);
    btnRedefinir = Botao(QStringLiteral("btnRedefinir"), QStringLiteral("Redefinir "), atual);
    la->addWidget(
        Rotulo(QStringLiteral("Local de armazenamento das declarações (arquivo XML)"), atual), 0,
        0, 1, 3);
    la->addWidget(lblAnoAtual, 1, 0);
    la->addWidget(edCaminhoDeclaracoesXML, 1, 1);
    la->addWidget(btnRedefinir, 1, 2);
    auto* anteriores = new QWidget(splAnos);
    anteriores->setObjectName(QStringLiteral("pnlAnosAnteriores"));
    auto* lp = new QGridLayout(anteriores);
    lp->setContentsMargins(0, 0, 0, 0);
    for (int k = 0; k < 4; ++k) {
        lblAnoAnt[size_t(k)] = Rotulo(QString(), anteriores, true);
        edtAnoAnt[size_t(k)] = Caixa(QStringLiteral("edtAnoAnt%1").arg(k + 1), 0, anteriores);
        edtAnoAnt[size_t(k)]->setReadOnly(true);
        lp->addWidget(lblAnoAnt[size_t(k)], k, 0);
        lp->addWidget(edtAnoAnt[size_t(k)], k, 1);
    }
    // The order matters: the current year must be pane 0, which is made non-collapsible below, and
    // the earlier years pane 1, whose size SplitterMovido reads to tell whether they are open.
    splAnos->addWidget(atual);
    splAnos->addWidget(anteriores);
    splAnos->setCollapsible(0, false);
    lx->addWidget(splAnos);
    connect(btnRedefinir, &TMOFlatButton::clicked, this, [this] { btnRedefinirClick(); });
    connect(splAnos, &QSplitter::splitterMoved, this, [this] { SplitterMovido(); });

    grade->addWidget(gbIdentificacao, 0, 0);
    grade->addWidget(gbDados, 1, 0, 2, 1);
    grade->addWidget(gbLogo, 0, 1);
    grade->addWidget(gbRelatorios, 1, 1);
    grade->addWidget(gbHonorarios, 2, 1);
    grade->addWidget(gbXml, 3, 0, 1, 2);
    grade->setColumnStretch(0, 1);
    grade->setColumnStretch(1, 1);
    grade->setRowStretch(4, 1);
    return pagina;
}

QWidget* TfrmParametros::MontarCaixa()
{
    auto* rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto* pagina = new QWidget(rolagem);
    auto* l = new QVBoxLayout(pagina);
    // Makes one bordered panel with a bold title and a wrapped explanation in column 0, and
    // returns its layout so that the caller can put the answer in column 1 across both rows. The
    // layout's parentWidget is the panel itself, which then owns the answer's widgets.
    auto painel = [&](const QString& titulo, const QString& explicacao) {
        auto* p = new QFrame(pagina);
        p->setFrameShape(QFrame::StyledPanel);
        auto* lp = new QGridLayout(p);
        lp->setContentsMargins(6, 3, 6, 3);
        lp->setVerticalSpacing(1);
        lp->addWidget(Rotulo(titulo, p, true), 0, 0);
        auto* e = Rotulo(explicacao, p);
        e->setWordWrap(true);
        lp->addWidget(e, 1, 0);
        lp->setColumnStretch(0, 1);
        l->addWidget(p);
        return lp;
    };
    for (int i = 0; i < QTDE_PERGUNTAS; ++i) {
        const TPergunta& q = PERGUNTAS[i];
        QGridLayout* lp = painel(QString::fromUtf8(q.FTitulo), QString::fromUtf8(q.FExplicacao));
        auto* par = new QWidget(lp->parentWidget());
        auto* lr = new QHBoxLayout(par);
        lr->setContentsMargins(0, 0, 0, 0);
        // Taken by reference, so the buttons created below land in FPerguntas. Loading, saving and
        // the variable-income rule all reach them through that array.
        TParRadio& r = FPerguntas[size_t(i)];
        r.FSim = new TMOFlatRadioButton(QStringLiteral("Sim"), par);
        r.FNao = new TMOFlatRadioButton(QStringLiteral("Não"), par);
        r.FSim->setObjectName(QStringLiteral("rb%1Sim").arg(QLatin1String(q.FNome)));
        r.FNao->setObjectName(QStringLiteral("rb%1Nao").arg(QLatin1String(q.FNome)));
        r.FSim->setFixedWidth(50);
        r.FNao->setFixedWidth(50);
        lr->addWidget(r.FSim);
        lr->addWidget(r.FNao);
        lp->addWidget(par, 0, 1, 2, 1, Qt::AlignVCenter);
    }
    // Connected after the loop, once the array is filled. Just this one question has an effect on
    // another; the remaining pairs are independent.
    connect(FPerguntas[RENDA_VARIAVEL_SEM].FSim, &TMOFlatRadioButton::clicked, this,
            [this] { RegraRendaVariavel(true); });
    connect(FPerguntas[RENDA_VARIAVEL_SEM].FNao, &TMOFlatRadioButton::clicked, this,
            [this] { RegraRendaVariavel(false); });

    QGridLayout* lp = painel(
        QStringLiteral("AUDITORIA - Definir o percentual para auditar Despesas Médicas versus "
                       "Rendimentos Tributáveis"),
        QStringLiteral("O valor definido será utilizado para auditar se o percentual de "
                       "Despesas Médicas indica a possibilidade da declaração ser retida pela "
                       "Malha Fina da Receita Federal. "));
    auto* perc = new QWidget(lp->parentWidget());
    auto* lpc = new QHBoxLayout(perc);
    lpc->setContentsMargins(0, 0, 0, 0);
    edtPercDespMedicas = Caixa(QStringLiteral("edtPercDespMedicas"), 3, perc);
    edtPercDespMedicas->setAlignment(Qt::AlignRight);
    edtPercDespMedicas->setFixedWidth(50);
    // Accepts digits only, at most three, and still lets "150" or "0" be typed. PercentualExit
    // objects to values above 100 and Salvar to zero or an empty box.
    edtPercDespMedicas->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), perc));
    edtPercDespMedicas->installEventFilter(this);
    lpc->addWidget(edtPercDespMedicas);
    lpc->addWidget(Rotulo(QStringLiteral("%"), perc));
    lp->addWidget(perc, 0, 1, 2, 1, Qt::AlignVCenter);

    // The two age checks of the audit are kept switched off (their panels stay hidden).
    edtIdadeDependente = Caixa(QStringLiteral("edtIdadeDependente"), 3, pagina);
    edtIdadeAlimentado = Caixa(QStringLiteral("edtIdadeAlimentado"), 3, pagina);
    edtIdadeDependente->hide();
    edtIdadeAlimentado->hide();
    l->addStretch(1);
    rolagem->setWidget(pagina);
    return rolagem;
}

QWidget* TfrmParametros::MontarStatus()
{
    pnlStatus = new QFrame(this);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus->setFrameShape(QFrame::StyledPanel);
    auto* l = new QHBoxLayout(pnlStatus);
    lblStatus = Rotulo(QStringLiteral("Localizando diretório IRPF"), pnlStatus, true);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    pbStatus = new QProgressBar(pnlStatus);
    pbStatus->setObjectName(QStringLiteral("pbStatus"));
    // Five steps: the exercise's own year and the four before it.
    pbStatus->setMaximum(5);
    btnCancelarBusca =
        Botao(QStringLiteral("btnCancelarBusca"), QStringLiteral("Cancelar"), pnlStatus);
    l->addWidget(lblStatus, 1);
    l->addWidget(pbStatus, 1);
    l->addWidget(btnCancelarBusca);
    // Cancelling needs both actions. The flag stops the loop between two years, when no thread
    // exists and FLinhaBusca is null; the stop request reaches the disk search that is running at
    // that moment, which does not look at the flag.
    connect(btnCancelarBusca, &TMOFlatButton::clicked, this, [this] {
        FCancelarBusca = true;
        if (FLinhaBusca)
            FLinhaBusca->request_stop();
    });
    pnlStatus->hide();
    return pnlStatus;
}

// Copies the loaded office data to the controls and decides whether the office's identity may
// still be typed. AtualizarDadosEscritorio is its counterpart, and a field added to one must be
// added to the other.
void TfrmParametros::CarregarDadosEscritorio()
{
    const TEscritorio& e = FParametros.FEscritorio;
    const TIdentificacaoEscritorio id = IdentificacaoEscritorio(e.FCnpj);
    // A fresh installation types its office's number and name once; then they are read-only.
    FIdentificacaoLivre = RemoverPontoTraco(e.FCnpj).isEmpty();
    // The length limit has to be set before the text: QLineEdit cuts what it is given to its
    // maximum, so an 18-character CNPJ put in under the CPF limit of 14 would lose its end.
    EscolherTipo(id.FFisica);
    (id.FFisica ? rbFisica : rbJuridica)->SetChecked(true);
    edCNPJCPF->setText(id.FNumero);
    // The type, the number and the name are locked or freed together, since they identify the
    // office as a whole. The casts give the list one common pointer type.
    for (QWidget* w : {static_cast<QWidget*>(rbFisica), static_cast<QWidget*>(rbJuridica),
                       static_cast<QWidget*>(edCNPJCPF), static_cast<QWidget*>(edRazaoSocial)})
        w->setEnabled(FIdentificacaoLivre);
    edCRC->setText(e.FCrc);
    edRazaoSocial->setText(e.FNome);
    edEndereco->setText(e.FEndereco);
    edBairro->setText(e.FBairro);
    edMunicipio->setText(e.FMunicipio);
    edTelefone->setText(e.FTelefone);
    edCEP->setText(e.FCep);
    // findText gives -1 for an empty or unknown state, which leaves the combo box without a
    // selection.
    cbEstado->setCurrentIndex(cbEstado->findText(e.FEstado, Qt::MatchExactly));
    lblCaminhoImagem->setText(e.FArquivoLogo);
    imgLogo->clear();
    // The picture stored with the parameters is preferred, and the file is read only when no
    // stored bytes exist. If the chosen source cannot be decoded the label stays empty, without a
    // message.
    if (!e.FArquivoLogo.isEmpty()) {
        QPixmap logo;
        if (!e.FLogo.isEmpty() ? logo.loadFromData(e.FLogo) : logo.load(e.FArquivoLogo))
            imgLogo->setPixmap(logo);
    }
    edRodape->setText(e.FRodape);
    edIR->setText(e.FIrf);
    // These two switches are stored as "Sim" and "Não", while the cash-analysis answers use "S"
    // and "N". Any text other than "Sim" leaves the box unchecked.
    chkControlarMinimo->SetChecked(e.FControlarMinimo == QStringLiteral("Sim"));
    chkVincularBaixa->SetChecked(e.FVincularBaixa == QStringLiteral("Sim"));
}

void TfrmParametros::EscolherTipo(bool fisica)
{
    // Lowering the limit also shortens text already in the box: going from CNPJ to CPF cuts 18
    // typed characters to the first 14.
    edCNPJCPF->setMaxLength(fisica ? 14 : 18);
}

void TfrmParametros::CarregarDadosCaixa()
{
    const TParametrosCaixa& c = FParametros.FParametrosCaixa;
    // Listed in the order of PERGUNTAS, because the loop below pairs value and question by index.
    const QString valores[QTDE_PERGUNTAS] = {
        c.FDescontoSimplificado,           c.FRendTribPJExigSusp,     c.FRendaVariavelPrejuizo,
        c.FRendaVariavelPrejuizoCompensar, c.FAtividadeRuralPrejuizo, c.FAtividadeRuralBens,
        c.FAtividadeRuralDividas};
    // Each pair takes its default, then the stored value; the clicks apply the variable-income
    // rule as they go.
    for (int i = 0; i < QTDE_PERGUNTAS; ++i) {
        const TParRadio& r = FPerguntas[size_t(i)];
        const bool padraoSim = PERGUNTAS[i].FPadraoSim;
        (padraoSim ? r.FSim : r.FNao)->SetChecked(true);
        // The default decides what an empty or unexpected value means. For the first five
        // questions an empty value loads as "Sim", since only "N" says no; for the two
        // rural-property ones it loads as "Não", since only "S" says yes.
        const bool sim =
            padraoSim ? valores[i] != QStringLiteral("N") : valores[i] == QStringLiteral("S");
        (sim ? r.FSim : r.FNao)->SetChecked(true);
    }
    edtIdadeDependente->setText(QStringLiteral("0"));
    edtIdadeAlimentado->setText(QStringLiteral("0"));
    edtPercDespMedicas->setText(c.FPercentualdespesasMedicas);
}

void TfrmParametros::CarregarDadosCompartilharXML()
{
    // The sharing block is not shown: only its stored switch takes part in the save.
}

// Labels the boxes in the order the constructor fills them: for exercise 2024 the current one
// reads "IRPF2024" and the earlier ones run from "IRPF2023" down to "IRPF2020".
void TfrmParametros::MontaLabelAnos()
{
    const QString atual = FExercicio.Exercicio();
    lblAnoAtual->setText(QStringLiteral("IRPF") + atual);
    for (int k = 0; k < 4; ++k)
        lblAnoAnt[size_t(k)]->setText(QStringLiteral("IRPF")
                                      + QString::number(atual.toInt() - k - 1));
}

// Compensating a loss makes sense only if the loss is considered at all. "Não" on the first
// question therefore forces "Não" on the second and locks the pair. "Sim" unlocks it but leaves
// the answer at "Não" until the user changes it.
void TfrmParametros::RegraRendaVariavel(bool sim)
{
    const TParRadio& com = FPerguntas[RENDA_VARIAVEL_COM];
    if (!sim)
        com.FNao->SetChecked(true);
    com.FSim->setEnabled(sim);
    com.FNao->setEnabled(sim);
}

// Screens the keys of the telephone box as they are typed and runs the checks of three boxes when
// the focus leaves them. Returning true swallows an event; everything else goes on to the base
// class.
bool TfrmParametros::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == edTelefone && evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        const QString t = k->text();
        // Editing and navigation keys must pass untouched, because the test below admits only
        // single printable characters and would otherwise block deleting, moving the cursor and
        // leaving the box.
        const bool edicao =
            k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Left
            || k->key() == Qt::Key_Right || k->key() == Qt::Key_Home || k->key() == Qt::Key_End
            || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Return
            || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape;
        if (!edicao) {
            const bool aceito =
                t.size() == 1 && (t.at(0).isDigit() || t == u"(" || t == u")" || t == u" ");
            // Fourteen characters fit "(99) 999999999". At that length a key is still let through
            // when text is selected, because it replaces the selection instead of adding to it.
            const bool cabe = edTelefone->text().size() < 14 || edTelefone->hasSelectedText();
            if (!aceito || !cabe)
                return true;   // dropped
        }
    }
    if (evento->type() == QEvent::FocusOut) {
        // Only a move to another control of the form: not a message box or another window.
        const auto* f = static_cast<QFocusEvent*>(evento);
        // MostrarInformacao opens a window of its own, which also takes the focus away. Without
        // this test the message of a failed check could set off the same check again.
        const bool mudanca =
            f->reason() != Qt::ActiveWindowFocusReason && f->reason() != Qt::PopupFocusReason;
        if (mudanca && objeto == edTelefone)
            TelefoneExit();
        else if (mudanca && objeto == edCEP)
            CepExit();
        else if (mudanca && objeto == edtPercDespMedicas)
            PercentualExit();
    }
    // The focus event is passed on even after a failed check, so the box still finishes its own
    // handling of the loss of focus, such as hiding the cursor.
    return TfrmMOForm::eventFilter(objeto, evento);
}

namespace {

void DevolverFoco(QLineEdit* caixa)
{
    // The check runs in the middle of a focus change, and the control entered next would take the
    // focus straight back. The zero timer waits until that change is over. With the box as context
    // object, the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, caixa, [caixa] { caixa->setFocus(Qt::OtherFocusReason); });
}

}   // namespace

// TelefoneAoSair gives either the text to keep or nothing when the number is not acceptable. A
// refused number stays in the box for correction and the focus returns to it.
void TfrmParametros::TelefoneExit()
{
    const std::optional<QString> r = TelefoneAoSair(edTelefone->text());
    if (!r) {
        MostrarInformacao(MSG_TELEFONE);
        DevolverFoco(edTelefone);
        return;
    }
    // Written only when it differs, because setText moves the cursor to the end and discards the
    // undo history even if the text is the same.
    if (*r != edTelefone->text())
        edTelefone->setText(*r);
}

// Works like TelefoneExit, with the rules of CepAoSair: a refused text is kept and gets the focus
// back, an accepted one is replaced by its normalised form.
void TfrmParametros::CepExit()
{
    const std::optional<QString> r = CepAoSair(edCEP->text());
    if (!r) {
        MostrarInformacao(MSG_CEP);
        DevolverFoco(edCEP);
        return;
    }
    if (*r != edCEP->text())
        edCEP->setText(*r);
}

void TfrmParametros::PercentualExit()
{
    // Only the upper limit is checked on leaving: "101" brings the message, "100" passes. Empty
    // and "0" pass as well, so the user can move about the form freely, and are refused when
    // saving.
    const QString t = edtPercDespMedicas->text().trimmed();
    if (!t.isEmpty() && t.toInt() > 100) {
        MostrarInformacao(QStringLiteral("Valor não pode ser maior que 100."));
        DevolverFoco(edtPercDespMedicas);
    }
}

void TfrmParametros::keyPressEvent(QKeyEvent* e)
{
    // Enter moves to the next control, Esc to the previous one.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Returning without calling the base class keeps Enter from pressing a default button, and
        // Esc below from closing the dialog with the edits lost.
        focusNextChild();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        focusPreviousChild();
        return;
    }
    TfrmMOForm::keyPressEvent(e);
}

void TfrmParametros::showEvent(QShowEvent* e)
{
    TfrmMOForm::showEvent(e);
    AtivarPaginaDaOpcao();
    // The search begins with a question to the user, so it is started from the event loop after
    // the show event has ended, when the window is already visible behind that question.
    if (FAbrirDiretorioAutomatico)
        QTimer::singleShot(0, this, [this] { btnRedefinirClick(); });
}

void TfrmParametros::closeEvent(QCloseEvent* e)
{
    // The search's thread is waited for: the window stays until "Cancelar" has stopped it.
    if (FBuscando) {
        // Besides the thread, btnRedefinirClick is still on the stack inside a nested event loop
        // and goes on using the form's controls once the loop ends, so the form must outlive it.
        e->ignore();
        return;
    }
    TfrmMOForm::closeEvent(e);
}

void TfrmParametros::SplitterMovido()
{
    // A folded pane has size 0, and value(1) also gives 0 if there is no second pane. The window
    // grows to 770 to show the earlier years and returns to the initial 611 without them.
    const bool aberto = splAnos->sizes().value(1) > 0;
    resize(width(), aberto ? 770 : 611);
}

// Takes the picture through its checks in order of cost: extension, dimensions, copy, and finally
// decoding of the copy. The preview and the path change only once all of them have passed, and the
// path reaches the parameters when the dialog is saved.
void TfrmParametros::btnLocalizarClick()
{
    const QString arquivo = Dialogos().EscolherArquivo(
        QStringLiteral("Selecione uma imagem."), QString(),
        QStringLiteral("Arquivos JPEG (*.Jpg *.jpg *.JPG *.jpeg)"), false);
    if (arquivo.isEmpty())
        return;
    if (arquivo.right(4).toUpper() != QStringLiteral(".JPG")) {
        MostrarAviso(QStringLiteral("Selecione um arquivo do tipo JPG."));
        return;
    }
    // For errors that come from the file itself: shows the cause and empties the preview. A wrong
    // extension or an oversized picture is refused before this with its own message, and the
    // previous preview remains.
    auto falha = [this](const QString& erro) {
        MostrarAviso(
            QStringLiteral("Não foi possível utilizar o arquivo selecionado devido ao erro ")
            + erro);
        imgLogo->clear();
    };
    // Three outcomes: an error means the size could not be read, false means the picture is too
    // large, and true lets it go on.
    const Resultado<bool> tamanho = DimensaoImagemValida(arquivo);
    if (!tamanho) {
        falha(tamanho.Erro());
        return;
    }
    if (!tamanho.Valor()) {
        MostrarAviso(QStringLiteral(
            "A imagem selecionada é maior do que o tamanho permitido pelo sistema. "));
        return;
    }
    const Resultado<QString> copia = CopiarLogo(arquivo);
    if (!copia) {
        falha(copia.Erro());
        return;
    }
    // The copy is loaded, not the file the user picked, so the preview proves that the file whose
    // path is about to be kept can be decoded.
    QPixmap logo;
    if (!logo.load(copia.Valor())) {
        falha(QStringLiteral("Arquivo JPG inválido."));
        return;
    }
    imgLogo->setPixmap(logo);
    lblCaminhoImagem->setText(copia.Valor());
}

// Looks for the folder of one year and returns only when the thread has ended, while the local
// event loop keeps the window painting and "Cancelar" clickable. `parado` tells the caller that a
// stop was requested, in which case the returned folder must not be used.
QString TfrmParametros::BuscarPastaAno(const QString& ano, bool& parado)
{
    // The disk search runs on a thread of its own while the window stays alive; "Cancelar"
    // stops it through its stop token.
    QEventLoop laco;
    // Set by the thread just before it asks the loop to quit. It lets this method skip the loop
    // altogether when the search is over before the loop could start.
    auto terminou = std::make_shared<std::atomic_bool>(false);
    QString pasta;
    // std::jthread hands its own stop token to the function as the first argument. The year and
    // the working year are copied in, while pasta and laco are shared by reference and must live
    // until the join below.
    std::jthread linha([&pasta, trabalho = FExercicio.AnoTrabalho(), ano, terminou,
                        &laco](std::stop_token parada) {
        pasta = GetIrpfPath(trabalho, ano, true, {}, parada);
        terminou->store(true);
        // Queued, because the loop belongs to the main thread: the quit is carried out there. If
        // the search ends between the test of the flag and exec, the queued call is still waiting
        // and ends the loop as soon as it runs.
        QMetaObject::invokeMethod(&laco, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Gives the "Cancelar" button access to the running thread. It points to a local object, so it
    // has to be null again before this method returns.
    FLinhaBusca = &linha;
    if (!terminou->load())
        laco.exec();
    // A click that comes in while the search is already finishing still counts as a cancellation,
    // even if a folder was found.
    parado = linha.get_stop_token().stop_requested();
    // Only after the join may pasta be read here, as the thread writes to it without a lock. The
    // join also keeps the thread from touching laco after it is gone.
    linha.join();
    FLinhaBusca = nullptr;
    return pasta;
}

// After the user agrees, searches the folders of five years, shows each result in its box and
// hands the earlier years' paths on at once. The events handled meanwhile could start it again or
// save half-updated data, hence FBuscando and the two disabled buttons.
void TfrmParametros::btnRedefinirClick()
{
    if (FBuscando)
        return;
    const QString pergunta =
        QStringLiteral("O Fiscor realiza uma busca automática, para localizar os \r"
                       "diretórios da instalação do programa IRPF da Receita Federal.\r"
                       "Isto é importante para que o fiscor possa visualizar e\r"
                       "analisar os dados dos .xmls das declarações dos contribuintes.\r"
                       "Ao prosseguir com a redefinição de diretórios, o Fiscor irá \r"
                       "realizar a busca novamente do caminho dos .xmls das declarações.\r"
                       "\r"
                       "Deseja prosseguir? ");
    if (!PerguntarSimNao(pergunta))
        return;
    FBuscando = true;
    FCancelarBusca = false;
    lblStatus->setText(QStringLiteral("Localizando diretório IRPF"));
    pbStatus->setMaximum(5);
    pbStatus->setValue(0);
    pnlStatus->show();
    btnRedefinir->setEnabled(false);
    btnSalvar->setEnabled(false);
    iPasso = 0;

    const int ano = FExercicio.Exercicio().toInt();
    QString resumo;
    TProgressoStatus progresso(*this);
    // Step 0 is the exercise's own year and steps 1 to 4 go back one year each. For exercise 2024,
    // step 3 searches 2021 and fills edtAnoAnt[2], the box the constructor uses for the same year.
    ExecutarComProgresso(progresso, 5, [&](int i) {
        ++iPasso;
        const QString a = QString::number(ano - i);
        progresso.DefinirTexto(QStringLiteral("Definindo diretório IRPF") + a);
        // An optional pause before each search. Its small event loop keeps the window responding,
        // and a cancellation clicked meanwhile is caught by the test that follows it.
        if (FEsperaPassoMs > 0) {
            QEventLoop espera;
            QTimer::singleShot(FEsperaPassoMs, &espera, &QEventLoop::quit);
            espera.exec();
        }
        if (FCancelarBusca)
            return;
        bool parado = false;
        QString pasta = BuscarPastaAno(a, parado);
        // Leaves the box of this year with its previous path. With the flag set, any further step
        // returns early and the closing message is not shown.
        if (parado) {
            FCancelarBusca = true;
            return;
        }
        if (pasta.isEmpty())
            pasta = DiretorioIrpfNaoEncontrado();
        QLineEdit* caixa = i == 0 ? edCaminhoDeclaracoesXML : edtAnoAnt[size_t(i - 1)];
        caixa->setText(pasta);
        // The paths of all four earlier years are posted after each step, with the "not found"
        // text turned into an empty path. They do not wait for "Salvar", so cancelling halfway
        // keeps those already posted. The exercise's own path is not among them: it is stored with
        // the office data on saving.
        for (int k = 0; k < 4; ++k) {
            const QString texto = edtAnoAnt[size_t(k)]->text();
            PostPathIRPF(QString::number(ano - k - 1),
                         texto == DiretorioIrpfNaoEncontrado() ? QString() : texto);
        }
        resumo += a + QStringLiteral(" - ") + caixa->text() + u'\r';
    });
    // The controls are restored after a cancelled run too, and before the closing message, so the
    // form is usable again as soon as the message is dismissed.
    pnlStatus->hide();
    btnRedefinir->setEnabled(true);
    btnSalvar->setEnabled(true);
    FBuscando = false;
    if (FCancelarBusca)
        return;
    MostrarInformacao(QStringLiteral("Processo de redefinição dos diretórios solicitado com "
                                     "sucesso.\r"
                                     "Por favor, feche e abra o Fiscor para que seja efetuada\r"
                                     "as alterações e a busca automática das declarações.\r"
                                     " \r")
                      + resumo);
}

// The office's CPF (11 digits) or CNPJ (14) with fitting check digits, not one digit repeated.
static bool NumeroEscritorioValido(const QString& digitos, bool fisica)
{
    // Has to come first: it also rules out an empty string, for which front() in the next test
    // would be undefined.
    if (digitos.size() != (fisica ? 11 : 14))
        return false;
    // Needed in addition to the check digits, because a CPF such as 111.111.111-11 satisfies their
    // arithmetic.
    if (digitos.count(digitos.front()) == digitos.size())
        return false;
    return ValidaDocumento(digitos, fisica ? TipoDocumento::Cpf : TipoDocumento::Cnpj);
}

// Checks the office's number and leaves it in the box in its punctuated form. On refusal it shows
// the reason and brings the office page forward. Salvar calls it before AtualizarDadosEscritorio,
// which reads the number from the box as it was left here.
bool TfrmParametros::ValidaCNPJCPF()
{
    const bool fisica = rbFisica->Checked();
    const QString tipo = fisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    // Returns false so that each check can end with a single "return recusar(...)".
    auto recusar = [this](const QString& texto) {
        MostrarInformacao(texto);
        pcParametros->setCurrentWidget(tsEmpresa);
        return false;
    };
    if (edCNPJCPF->text().trimmed().isEmpty())
        return recusar(QStringLiteral("Número de ") + tipo
                       + QStringLiteral(" não informado. Favor informar um número válido de ")
                       + tipo);
    const QString digitos = RemoverPontoTraco(edCNPJCPF->text());
    // The bare digits go back into the box at once, so after a refusal below the user sees exactly
    // the characters that were counted.
    edCNPJCPF->setText(digitos);
    // The length is checked for a locked number as well; only the check digits are limited to a
    // number typed now.
    if (fisica && digitos.size() != 11)
        return recusar(
            QStringLiteral("Número de CPF incorreto. Favor informar um número válido de CPF."));
    if (!fisica && digitos.size() != 14)
        return recusar(
            QStringLiteral("Número de CNPJ incorreto. Favor informar um número válido de CNPJ."));
    // A number typed now is printed on every receipt and locked once saved: its check digits
    // must fit. One saved before stays as it is, so that the rest can still be saved.
    if (FIdentificacaoLivre && !NumeroEscritorioValido(digitos, fisica))
        return recusar(QStringLiteral("Número de ") + tipo
                       + QStringLiteral(" com dígitos verificadores inválidos. Favor informar um "
                                        "número válido de ")
                       + tipo + u'.');
    edCNPJCPF->setText(fisica ? FormatarCpf(digitos) : PadraoCnpj(digitos));
    return true;
}

void TfrmParametros::AtualizarDadosEscritorio()
{
    TEscritorio& e = FParametros.FEscritorio;
    // A person is "S" and a company "N"; whenever the CPF button is not the checked one, the
    // office counts as a company.
    e.FFisica = rbFisica->Checked() ? QStringLiteral("S") : QStringLiteral("N");
    e.FCnpj = edCNPJCPF->text();
    e.FCrc = edCRC->text();
    e.FIrf = edIR->text();
    e.FNome = edRazaoSocial->text();
    e.FEndereco = edEndereco->text();
    e.FBairro = edBairro->text();
    e.FMunicipio = edMunicipio->text();
    // No selection is stored as an empty state, which loads again as no selection.
    e.FEstado = cbEstado->currentIndex() >= 0 ? cbEstado->currentText() : QString();
    e.FCep = edCEP->text();
    e.FTelefone = edTelefone->text();
    e.FArquivoLogo = lblCaminhoImagem->text();
    e.FControlarMinimo =
        chkControlarMinimo->Checked() ? QStringLiteral("Sim") : QStringLiteral("Não");
    e.FVincularBaixa = chkVincularBaixa->Checked() ? QStringLiteral("Sim") : QStringLiteral("Não");
    e.FRodape = edRodape->text();
    // A folder the search did not find is stored empty, never as its message.
    const QString pasta = edCaminhoDeclaracoesXML->text().trimmed();
    e.FCaminhoDeclaracoesXML = pasta == FPlaceHolder || pasta == DiretorioIrpfNaoEncontrado()
                                   ? QString()
                                   : edCaminhoDeclaracoesXML->text();
}

void TfrmParametros::AtualizarDadosCaixa()
{
    TParametrosCaixa& c = FParametros.FParametrosCaixa;
    // Pointers to the fields, in the order of PERGUNTAS and of the value list in
    // CarregarDadosCaixa. All three lists have to agree.
    QString* campos[QTDE_PERGUNTAS] = {
        &c.FDescontoSimplificado,           &c.FRendTribPJExigSusp,     &c.FRendaVariavelPrejuizo,
        &c.FRendaVariavelPrejuizoCompensar, &c.FAtividadeRuralPrejuizo, &c.FAtividadeRuralBens,
        &c.FAtividadeRuralDividas};
    for (int i = 0; i < QTDE_PERGUNTAS; ++i) {
        const TParRadio& r = FPerguntas[size_t(i)];
        // If neither button of a pair is checked, the question falls back to its default: "Sim" is
        // assumed unless "Não" is checked for the first five, and requires its own check for the
        // last two.
        const bool sim = PERGUNTAS[i].FPadraoSim ? !r.FNao->Checked() : r.FSim->Checked();
        *campos[i] = sim ? QStringLiteral("S") : QStringLiteral("N");
    }
    c.FIdadeMinimaCpfDependente = edtIdadeDependente->text();
    c.FIdadeMinimaCpfAlimentado = edtIdadeAlimentado->text();
    c.FPercentualdespesasMedicas = edtPercDespMedicas->text();
}

// Runs every check on the input before changing FParametros, then prepares the theme, and writes
// last. Each failure returns false with the dialog open and its cause shown; only a completed
// write closes the dialog.
bool TfrmParametros::Salvar()
{
    if (FBuscando)
        return false;
    if (!ValidaCNPJCPF())
        return false;
    const QString perc = edtPercDespMedicas->text().trimmed();
    if (perc.isEmpty() || perc.toInt() <= 0) {
        MostrarInformacao(MSG_PERCENTUAL);
        // The page has to be brought forward before the focus is set, since a box on a hidden tab
        // cannot take it.
        pcParametros->setCurrentWidget(tsCaixa);
        edtPercDespMedicas->setFocus();
        return false;
    }
    // These two values come from the loaded parameters, as no control on the form edits them.
    // Sharing switched on without a storage place stops the save.
    const TCompartilharXML& x = FParametros.FCompartilharXML;
    if (x.FHabilitarCompartilhamento == QStringLiteral("S")
        && x.FLocalArmazenamentoDeclaracao.trimmed().isEmpty()) {
        MostrarInformacao(QStringLiteral("O campo Local de Armazenamento é obrigatório. É "
                                         "necessário preencher o local do armazenamento."));
        pcParametros->setCurrentWidget(tsEmpresa);
        return false;
    }
    AtualizarDadosEscritorio();
    AtualizarDadosCaixa();
    const QString tema = cbTema->currentText().trimmed();
    // With no theme in the list the stored name is left alone. Otherwise the name is taken over
    // only after PrepararTema has succeeded, so a theme that could not be prepared is never
    // written.
    if (!tema.isEmpty()) {
        const ResultadoSimples preparado = PrepararTema(FExercicio, tema);
        if (!preparado) {
            MostrarErro(preparado.Erro());
            return false;
        }
        FParametros.FTema = tema;
    }
    const ResultadoSimples r = FParametros.Salvar();
    if (!r) {
        // The cause is shown; nothing claims success and the dialog stays open.
        MostrarErro(r.Erro());
        return false;
    }
    MostrarInformacao(QStringLiteral("Informações salvas com sucesso."));
    accept();
    return true;
}

void TfrmParametros::btnTemasClick()
{
    // A local object, destroyed when this method ends. ExibirJanela runs it modally, so the list
    // is rebuilt only after the editor has closed.
    TfrmPersonalizacao editor(FExercicio, this);
    Dialogos().ExibirJanela(&editor);
    // A scheme saved there may be chosen now.
    MontaListaTemas();
}

void TfrmParametros::MontaListaTemas()
{
    // The first call finds the combo box empty and starts from the stored theme. Later calls keep
    // what is selected on the screen, so a choice not yet saved survives a visit to the theme
    // editor.
    const QString atual =
        cbTema->count() > 0 ? cbTema->currentText() : FParametros.FTema.trimmed();
    // Emptying and refilling the list changes the current item several times; blocked signals keep
    // those steps from looking like choices made by the user.
    const QSignalBlocker bloqueio(cbTema);
    cbTema->clear();
    cbTema->addItems(TemasOferecidos(FExercicio));
    // A theme that is no longer offered is added back under its name. Otherwise the first item
    // would be selected in its place, and the next save would change the office's theme unasked.
    // The comparison ignores case.
    if (!atual.isEmpty() && cbTema->findText(atual, Qt::MatchFixedString) < 0)
        cbTema->addItem(atual);
    // findText gives -1 when no theme was stored, and qMax turns that into the first item. In an
    // empty list index 0 selects nothing, and Salvar then skips the theme.
    cbTema->setCurrentIndex(qMax(0, cbTema->findText(atual, Qt::MatchFixedString)));
}
