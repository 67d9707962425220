// The bar-coded DARF through SICALC.

#include "TfrmDarfCodBarras.h"

#include "../TRespostaSicalc.h"
#include "../TSituacaoDarf.h"
#include "TfrmDarfCalibrarCaptcha.h"

#include <common/Documentos.h>
#include <common/ModeloAno.h>
#include <common/Rotinas2019.h>
#include <controls/Ganchos.h>
#include <controls/VariantePrograma.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/ServicoDialogos.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Settings key under which the SICALC addresses and the names of the captcha's controls are looked
// up. A missing address falls back to SICALC_PADRAO; the captcha names have no default, and the
// methods that need them stop with a warning.
const QString CHAVE_ENDERECOS = QStringLiteral("SOFTWARE/Tarvel/TvFiscor/Enderecos");
const QString SICALC_PADRAO = QStringLiteral("https://sicalc.receita.economia.gov.br");
const QString CAMINHO_RAPIDO = QStringLiteral("/sicalc/rapido/contribuinte/0211/01");
const QString CAMINHO_WEB =
    QStringLiteral("/SicalcWeb/UF.asp?AP=P&Person=N&TipTributo=1&FormaPagto=1");
// Serves both as the status text and as a marker: ConectaSicalcGeraCaptcha stores it in FErro and
// compares with it at the end to tell a missed wait from a connection.
const QString SEM_RESPOSTA = QStringLiteral("Sem resposta do Sicalc.");
const QString NAO_CONFIGURADO = QStringLiteral("Endereço não configurado neste computador.");
const QString CAPTCHA_NAO_CONFIGURADO =
    QStringLiteral("Captcha do Sicalc não configurado neste computador.");

// The page's own functions and ours, run with their values as arguments.
constexpr TScriptConstante SETA_PAGINA("SetaPagina");
// Run after each filled step of the form: the revenue code, the period and value, the due date,
// and the captcha. The caller then waits for a marker of the page that should follow.
constexpr TScriptConstante CRITICAR_DADOS("CriticarDados");
constexpr TScriptConstante DADOS_CONTRIBUINTE("DadosContribuinteJSDarf");
constexpr TScriptConstante
    TEM_VERIFICACAO("function(){return document.querySelectorAll('div[id=checkbox]').length>0;}");
// Clicks the first input whose value is exactly 'Continuar'. If there is none the script still
// runs without error, so the missing page shows up in the marker wait that follows the call.
constexpr TScriptConstante CLICAR_CONTINUAR(
    "function(){var l=document.querySelectorAll('input');for(var i=0;i<l.length;i++){"
    "if(l[i].value==='Continuar'){l[i].click();return true;}}return false;}");

// Column positions of grdQuotas. The header labels in the constructor and the cell list in
// Carregar are written in this same order, so a change here has to be made in both.
enum Coluna
{
    NumQuota,
    Vencimento,
    ValorQuota,
    Juros,
    Multa,
    Gerada
};

// The optional keeps "no entry" apart from an entry that is blank: value_or replaces the first
// with a default, while the second stays empty and counts as not configured.
std::optional<QString> Configuracao(const QString& nome)
{
    return ConfiguracoesMaquina().Ler(CHAVE_ENDERECOS, nome);
}

// The snapshot SICALC_DARF.JPG built through this path is the same file the calibration screen
// converts and shows, so both sides have to keep the folder and the name.
QString ArquivoDados(const TExercicio& exercicio, const QString& nome)
{
    return QDir(exercicio.Pasta()).filePath(QStringLiteral("Dados/") + nome);
}

// The window of the DARF that SICALC opens: its page, saved as a PDF, and "Imprimir".
class TJanelaDarf final : public QDialog
{
public:
    // Takes over the browser that SICALC's new window came with. The downloads go to a temporary
    // folder private to this window, so a PDF found there belongs to this DARF; the folder is
    // removed with the window.
    TJanelaDarf(std::unique_ptr<INavegadorEmbutido> navegador, QWidget* pai)
        : QDialog(pai), FNavegador(std::move(navegador))
    {
        if (FBaixados.isValid())
            FNavegador->DefinirPastaDownload(FBaixados.path());
        setObjectName(QStringLiteral("JanelaDarf"));
        setWindowTitle(QStringLiteral("Darf"));
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 6);
        QWidget* visao = FNavegador->Visao();
        visao->setParent(this);
        visao->setMinimumWidth(900);
        layout->addWidget(visao, 1);
        auto* linha = new QHBoxLayout;
        lblPdf = new QLabel(this);
        lblPdf->setObjectName(QStringLiteral("lblPdf"));
        butImprimir = new TMOFlatButton(QStringLiteral("Imprimir"), this);
        butImprimir->setObjectName(QStringLiteral("butImprimir"));
        // Stays disabled until Salvar has a finished file to open.
        butImprimir->setEnabled(false);
        linha->addWidget(lblPdf, 1);
        linha->addWidget(butImprimir);
        layout->addLayout(linha);
        connect(butImprimir, &TMOFlatButton::clicked, this, [this] {
            if (!FPdf.isEmpty())
                Dialogos().AbrirArquivo(FPdf);
        });
        const QRect tela = QApplication::primaryScreen()->availableGeometry();
        // Leaves 200 pixels of the screen free but does not go under 400: a screen 1080 high gives
        // 880, one 500 high gives 400 instead of 300.
        const int altura = std::max(400, QApplication::primaryScreen()->geometry().height() - 200);
        resize(920, altura);
        move(tela.center() - QPoint(920 / 2, altura / 2));
    }
    ~TJanelaDarf() override
    {
        // The view belongs to the browser: it goes with it.
        if (FNavegador && FNavegador->Visao())
            FNavegador->Visao()->setParent(nullptr);
    }

    // Waits for the page and saves it as the PDF, replacing the file. A DARF that SICALC sends
    // as a PDF file comes as a download: it is taken once its size stops growing.
    void Salvar(const QString& arquivo)
    {
        // A failed load is not yet a failure, because it is also what happens when SICALC sends a
        // file in place of a page. In that case the download gets ten more seconds to appear;
        // after a loaded page one look is enough, so the usual path is not delayed.
        const bool carregada = FNavegador->WaitLoading();
        const QString baixado = PdfBaixado(carregada ? 0 : 10);
        if (!carregada && baixado.isEmpty()) {
            lblPdf->setText(QStringLiteral("A Darf não pôde ser carregada."));
            return;
        }
        // QFile::copy does not overwrite, so the old PDF has to go first. If it cannot be removed,
        // nothing is saved and the message asks whether the file is open.
        if (QFileInfo::exists(arquivo) && !QFile::remove(arquivo)) {
            lblPdf->setText(QStringLiteral("Não foi possível substituir o arquivo ")
                            + QDir::toNativeSeparators(arquivo)
                            + QStringLiteral(": verifique se ele está aberto."));
            return;
        }
        // A downloaded PDF is taken as it is; the page is turned into a PDF just when there was no
        // download.
        if (!baixado.isEmpty()) {
            if (!QFile::copy(baixado, arquivo)) {
                lblPdf->setText(QStringLiteral("Não foi possível gravar o arquivo ")
                                + QDir::toNativeSeparators(arquivo) + u'.');
                return;
            }
        } else {
            const ResultadoSimples r = FNavegador->SalvarPdf(arquivo);
            if (!r) {
                lblPdf->setText(r.Erro());
                return;
            }
        }
        // Set after the file is complete, since the "Imprimir" button opens whatever path stands
        // here.
        FPdf = arquivo;
        lblPdf->setText(QStringLiteral("PDF salvo em ") + QDir::toNativeSeparators(arquivo));
        butImprimir->setEnabled(true);
    }

    QLabel* lblPdf = nullptr;
    TMOFlatButton* butImprimir = nullptr;

private:
    // The PDF downloaded into the window's folder, once two reads a second apart give the same
    // size; after `segundos` reads without one, none.
    QString PdfBaixado(int segundos)
    {
        // No file size equals -1, so the first read cannot pass as stable. Reads of 0, 40000,
        // 90000 and 90000 bytes return the file on the fourth; a size of 0 is not accepted even
        // when repeated.
        qint64 anterior = -1;
        for (int i = 0;; ++i) {
            const QFileInfoList pdfs =
                QDir(FBaixados.path())
                    .entryInfoList({QStringLiteral("*.pdf"), QStringLiteral("*.PDF")},
                                   QDir::Files);
            if (!pdfs.isEmpty()) {
                const qint64 tamanho = pdfs.first().size();
                if (tamanho > 0 && tamanho == anterior)
                    return pdfs.first().absoluteFilePath();
                anterior = tamanho;
            } else if (i >= segundos) {
                return {};
            }
            // Ends the wait for a file that keeps growing or stays empty. With `segundos` 10 the
            // last read is the one with i = 20, about twenty seconds after the first; with 0 it is
            // the one with i = 10.
            if (i >= segundos + 10)
                return {};
            FNavegador->WaitSeconds(1);
        }
    }

    std::unique_ptr<INavegadorEmbutido> FNavegador;
    QTemporaryDir FBaixados;
    QString FPdf;
};

}   // namespace

// Builds the controls and reads the captcha rectangle. The declaration, the browser and the talk
// with SICALC wait for the first show, in Carregar.
TfrmDarfCodBarras::TfrmDarfCodBarras(const TExercicio& exercicio, const QString& cpf,
                                     const QString& nome, const QString& codReceita, QWidget* pai)
    : TfrmMOForm(pai), FDarf(exercicio)
{
    setObjectName(QStringLiteral("frmDarfCodBarras"));
    SetTitulo(QStringLiteral("Darf Cód. Barras"));
    auto* raiz = new QVBoxLayout(this);

    auto* dados = new QGridLayout;
    auto edit = [this, dados](const QString& rotulo, const char* nomeObjeto, int linha,
                              int coluna) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nomeObjeto));
        e->setReadOnly(true);
        Aparencia::MontaEditPadraoCadastro(e);
        auto* l = new QLabel(rotulo, this);
        l->setBuddy(e);
        // Each pair takes two grid columns: `coluna` 1 puts the label in column 2 and the field in
        // column 3, which is why column 3 gets the stretch that widens the name.
        dados->addWidget(l, linha, coluna * 2);
        dados->addWidget(e, linha, coluna * 2 + 1);
        return e;
    };
    edCpf = edit(QStringLiteral("CPF"), "edCpf", 0, 0);
    edNome = edit(QStringLiteral("Contribuinte"), "edNome", 0, 1);
    edtCodReceita = edit(QStringLiteral("Cód. Receita"), "edtCodReceita", 0, 2);
    edPeriodoApuracao = edit(QStringLiteral("Período de Apuração"), "edPeriodoApuracao", 1, 0);
    edQuantQuotas = edit(QStringLiteral("Quant. Quotas"), "edQuantQuotas", 1, 1);
    edImpostoPagar = edit(QStringLiteral("Imposto a Pagar R$"), "edImpostoPagar", 1, 2);
    dados->setColumnStretch(3, 1);
    raiz->addLayout(dados);

    grdQuotas = new QTableWidget(0, 6, this);
    grdQuotas->setObjectName(QStringLiteral("grdQuotas"));
    grdQuotas->setToolTip(QStringLiteral("Clique na linha da quota que deseja gerar a Darf."));
    grdQuotas->setHorizontalHeaderLabels({QStringLiteral("Nº Quota"), QStringLiteral("Vencimento"),
                                          QStringLiteral("Valor R$"), QStringLiteral("Juros R$"),
                                          QStringLiteral("Multa R$"), QStringLiteral("Gerada")});
    grdQuotas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdQuotas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdQuotas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdQuotas->verticalHeader()->hide();
    grdQuotas->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdQuotas->setMinimumHeight(220);
    connect(grdQuotas, &QTableWidget::cellClicked, this,
            [this](int linha, int) { grdQuotasClickCell(linha); });
    // A click on the header has no quota; -1 sends it down the warning path, which goes back to
    // the first row.
    connect(grdQuotas->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int) { grdQuotasClickCell(-1); });
    raiz->addWidget(grdQuotas, 1);

    auto* meio = new QHBoxLayout;
    auto* caixaStatus =
        new QGroupBox(QStringLiteral("Status da Comunicação com o Sicalc :"), this);
    auto* ls = new QVBoxLayout(caixaStatus);
    lblStatus = new QLabel(caixaStatus);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    ls->addWidget(lblStatus);
    butGerarDarf = new TMOFlatButton(QStringLiteral("Preparar a impressão da quota selecionada"),
                                     caixaStatus);
    butGerarDarf->setObjectName(QStringLiteral("butGerarDarf"));
    ls->addWidget(butGerarDarf);
    meio->addWidget(caixaStatus, 1);

    grbxCaptcha = new QGroupBox(QStringLiteral("Captcha"), this);
    grbxCaptcha->setObjectName(QStringLiteral("grbxCaptcha"));
    auto* lc = new QGridLayout(grbxCaptcha);
    imgCaptcha = new QLabel(grbxCaptcha);
    imgCaptcha->setObjectName(QStringLiteral("imgCaptcha"));
    imgCaptcha->setFixedSize(210, 74);
    imgCaptcha->setScaledContents(true);
    lc->addWidget(imgCaptcha, 0, 0, 1, 3);
    lc->addWidget(new QLabel(QStringLiteral("Digite o conteúdo da imagem :"), grbxCaptcha), 1, 0,
                  1, 3);
    edCaptcha = new QLineEdit(grbxCaptcha);
    edCaptcha->setObjectName(QStringLiteral("edCaptcha"));
    lc->addWidget(edCaptcha, 2, 0);
    butOK = new TMOFlatButton(QStringLiteral("OK"), grbxCaptcha);
    butOK->setObjectName(QStringLiteral("butOK"));
    lc->addWidget(butOK, 2, 1);
    butNovoCaptcha = new TMOFlatButton(QStringLiteral("Atualizar"), grbxCaptcha);
    butNovoCaptcha->setObjectName(QStringLiteral("butNovoCaptcha"));
    butNovoCaptcha->setToolTip(QStringLiteral("Atualizar Captcha"));
    lc->addWidget(butNovoCaptcha, 3, 0);
    butCalibrarCaptcha = new TMOFlatButton(QStringLiteral("Recortar"), grbxCaptcha);
    butCalibrarCaptcha->setObjectName(QStringLiteral("butCalibrarCaptcha"));
    butCalibrarCaptcha->setToolTip(QStringLiteral("Recortar Captcha "));
    lc->addWidget(butCalibrarCaptcha, 3, 1);
    meio->addWidget(grbxCaptcha);
    raiz->addLayout(meio);

    auto* nota1 =
        new QLabel(QStringLiteral("Não feche esta janela enquanto o programa se comunica "
                                  "com o Sicalc: só depois que o captcha aparecer."),
                   this);
    nota1->setWordWrap(true);
    auto* nota2 =
        new QLabel(QStringLiteral("Os dados vêm da página do Sicalc: ") + EnderecoWeb(), this);
    nota2->setWordWrap(true);
    raiz->addWidget(nota1);
    raiz->addWidget(nota2);

    connect(butGerarDarf, &TMOFlatButton::clicked, this, [this] { butGerarDarfClick(); });
    connect(butNovoCaptcha, &TMOFlatButton::clicked, this, [this] { butNovoCaptchaClick(); });
    connect(butOK, &TMOFlatButton::clicked, this, [this] { butOKClick(); });
    connect(butCalibrarCaptcha, &TMOFlatButton::clicked, this,
            [this] { butCalibrarCaptchaClick(); });
    connect(edCaptcha, &QLineEdit::returnPressed, this, [this] { butOKClick(); });

    edCpf->setText(cpf);
    edNome->setText(nome);
    edtCodReceita->setText(codReceita);
    // This one object is read by RecortarCaptcha and handed by reference to the calibration
    // screen, so a new marking reaches the next cut without a reload.
    FArea = TAreaCaptcha::Ler(exercicio.Exercicio());
    resize(900, 620);
}

TfrmDarfCodBarras::~TfrmDarfCodBarras()
{
    // The calibration screen holds a reference to FArea. As a child it would otherwise be deleted
    // by the base class, after FArea is gone. If it was closed before, the guarded pointer is null
    // and the delete does nothing.
    delete FCalibracao.data();
}

QString TfrmDarfCodBarras::EnderecoRapido()
{
    const QString base = Configuracao(QStringLiteral("Sicalc")).value_or(SICALC_PADRAO).trimmed();
    // An empty result means "not configured" and must stay empty: with the path added, the check
    // in ConectaSicalcGeraCaptcha would not catch it.
    return base.isEmpty() ? QString() : base + CAMINHO_RAPIDO;
}

QString TfrmDarfCodBarras::EnderecoWeb()
{
    // Looked up in the order SicalcWeb, Sicalc, default. An entry that exists but is blank does
    // not move on to the next one; it gives an empty address.
    QString base = Configuracao(QStringLiteral("SicalcWeb"))
                       .value_or(Configuracao(QStringLiteral("Sicalc")).value_or(SICALC_PADRAO))
                       .trimmed();
    return base.isEmpty() ? QString() : base + CAMINHO_WEB;
}

QString TfrmDarfCodBarras::Status() const
{
    return lblStatus->text();
}

void TfrmDarfCodBarras::DefinirStatus(const QString& texto)
{
    lblStatus->setText(texto);
}

void TfrmDarfCodBarras::Cursor(bool ocupado)
{
    // Override cursors are stacked by Qt and each set needs its own restore. FOcupado lets callers
    // repeat the same state: two calls with true push one cursor, and a call with false when idle
    // pops nothing.
    if (ocupado && !FOcupado)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (!ocupado && FOcupado)
        QApplication::restoreOverrideCursor();
    FOcupado = ocupado;
}

void TfrmDarfCodBarras::Respondeu()
{
    // Many paths report the first answer, among them success, a warning, a question and closing.
    // The flag turns them into a single signal for the life of the screen.
    if (FRespondeu)
        return;
    FRespondeu = true;
    emit SicalcRespondeu();
}

void TfrmDarfCodBarras::showEvent(QShowEvent* e)
{
    TfrmMOForm::showEvent(e);
    // Show events come again, for instance after a restore, and must not start a second connection
    // over the running one.
    if (FMostrada)
        return;
    FMostrada = true;
    // After the window is on screen: the steps pump the message queue.
    QTimer::singleShot(0, this, [this] { Carregar(); });
}

// Works in a fixed order: declaration, browser, first connection, then Darf.xml and the quota
// grid. The connection needs the CPF, birth date, municipality and state read here;
// butGerarDarfClick later needs the period, the number of quotas and the grid rows.
void TfrmDarfCodBarras::Carregar()
{
    sCPF = edCpf->text();
    TDeclaracao declaracao;
    const QString xml = BuscaDiretorioXML(FDarf.Exercicio().AnoTrabalho(),
                                          FDarf.Exercicio().Exercicio(), sCPF, false);
    if (xml.isEmpty() || declaracao.CarregarXml(xml) != 0) {
        // Called ahead of the message so that the waiting notice is gone when the message box
        // opens.
        Respondeu();
        MostrarAviso(xml.isEmpty()
                         ? QStringLiteral("Declaração não localizada no programa do IRPF ")
                               + FDarf.Exercicio().Exercicio() + u'.'
                         : declaracao.ErroCarga());
        close();
        return;
    }
    FNascimento = declaracao.DadosContribuinte().DataNascimento().trimmed();
    FMunicipio = declaracao.DadosContribuinte().MunicipioCodigo().trimmed();
    FUF = declaracao.DadosContribuinte().UF().trimmed();
    // Computed while the declaration is at hand but examined after the connection; an error then
    // leaves the quota grid empty.
    const Resultado<TSituacaoDarf> situacao = TSituacaoDarf::DaDeclaracao(declaracao);

    WB = CriarNavegadorEmbutido(nullptr);
    if (!WB) {
        Respondeu();
        MostrarAviso(MensagemNavegadorIndisponivel());
        close();
        return;
    }
    WB->DefinirOculto(true);
    WB->Visao()->resize(768, 1024);
    QCoreApplication::processEvents();
    grbxCaptcha->hide();
    iQuotaImpressa = 1;

    ConectaSicalcGeraCaptcha();
    // The connection steps pump the message queue, so the user may have closed the screen in the
    // meantime; nothing more may be loaded or asked then.
    if (FFechando)
        return;

    const ResultadoSimples lido = FDarf.Ler();
    if (!lido)
        MostrarAviso(QStringLiteral("Arquivo Darf.xml localizado na pasta ")
                     + FDarf.Exercicio().Pasta()
                     + QStringLiteral("\\Dados está danificado. Para resolver este problema, "
                                      "apague o arquivo da pasta dados ou retorne uma cópia."));
    sCodigoReceita = FDarf.CodigoReceita();
    // A different code is kept if the user says no, and the user is told so. If the user says yes,
    // the new code is saved and also put in edtCodReceita, because that field is what a connection
    // sends to SICALC.
    if (sCodigoReceita != QStringLiteral("0211")) {
        if (PerguntarSimNao(QStringLiteral("O código da receita está diferente de 0211. Deseja "
                                           "alterá-lo para este código?"))) {
            FDarf.DefinirCodigoReceita(QStringLiteral("0211"));
            sCodigoReceita = FDarf.CodigoReceita();
            const ResultadoSimples r = FDarf.Salvar();
            if (!r)
                MostrarAviso(r.Erro());
            edtCodReceita->setText(sCodigoReceita);
        } else {
            MostrarAviso(QStringLiteral("Os DARF serão impressos com o código de receita ")
                         + sCodigoReceita);
        }
    }
    if (!situacao) {
        MostrarAviso(situacao.Erro());
        return;
    }
    dImp = situacao.Valor().FValorImpostoPagar;
    // With no tax to pay there are no quotas to list, and the grid keeps its zero rows.
    if (dImp <= Valor())
        return;
    sPeriodoApuracao = QStringLiteral("31/12/") + FDarf.Exercicio().AnoBase();
    iQuotas = situacao.Valor().FQuantidadeQuotas;
    edPeriodoApuracao->setText(sPeriodoApuracao);
    edQuantQuotas->setText(QString::number(iQuotas));
    edImpostoPagar->setText(sicalc::Texto(dImp));
    grdQuotas->setRowCount(iQuotas);
    // Quotas count from 1 and rows from 0, so quota 3 sits in row 2; the other methods rely on
    // this by using iQuotaImpressa - 1. Interest and fine hold a placeholder until SICALC returns
    // the figures, and the last column stays blank until the DARF is generated.
    for (int k = 1; k <= iQuotas; ++k) {
        const QStringList celulas{QString::number(k),
                                  FDarf.Vencimento(k),
                                  sicalc::Texto(situacao.Valor().FValorQuota),
                                  QStringLiteral("a ser calculado"),
                                  QStringLiteral("a ser calculado"),
                                  QString()};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* item = new QTableWidgetItem(celulas.at(c).trimmed());
            item->setTextAlignment(c == NumQuota || c == Vencimento || c == Gerada
                                       ? Qt::AlignCenter
                                       : Qt::AlignRight | Qt::AlignVCenter);
            grdQuotas->setItem(k - 1, c, item);
        }
    }
}

void TfrmDarfCodBarras::AtivarBotoes(bool ativar)
{
    butGerarDarf->setEnabled(ativar);
    butNovoCaptcha->setEnabled(ativar);
    butCalibrarCaptcha->setEnabled(ativar);
    // Enabling the buttons also hides the captcha box. A caller that wants the box visible has to
    // show it after this call.
    if (ativar)
        grbxCaptcha->hide();
}

QString TfrmDarfCodBarras::Html()
{
    const Resultado<QString> html = WB->ReturnHTML2();
    // An error reads as an empty page, so a marker search simply fails and is tried again.
    return html ? html.Valor() : QString();
}

bool TfrmDarfCodBarras::EsperarMarcador(const QString& marcador, EPagina onde, bool pausaDepois)
{
    // Looks at the page up to ten times with a second between looks, so a missing marker costs
    // nine waits. The closing flag is tested after each failed look and ends the wait early; the
    // caller then gets the same false as for a timeout and has to check FFechando itself.
    for (int falhas = 0;;) {
        const QString pagina = onde == EPagina::Texto ? WB->ReturnContent() : Html();
        if (pagina.contains(marcador)) {
            if (pausaDepois)
                WB->WaitSeconds(1);
            return true;
        }
        if (++falhas >= 10 || FFechando)
            return false;
        WB->WaitSeconds(1);
    }
}

bool TfrmDarfCodBarras::Executar(TScriptConstante script, const QList<QVariant>& argumentos)
{
    // Reports whether the script ran, not what it returned. FErro changes on failure alone, so
    // callers clear it when they start and later show it in the question to the user.
    const Resultado<QVariant> r = WB->ExecJavaScript(script, argumentos);
    if (!r)
        FErro = r.Erro().trimmed();
    return r.Ok();
}

void TfrmDarfCodBarras::PerguntarNovamente(const QString& mensagem)
{
    // The wait cursor and the waiting notice have to be gone before the question appears. A yes
    // starts again from the first address, whatever step had failed; a no closes the screen.
    Cursor(false);
    Respondeu();
    if (PerguntarSimNao(mensagem)) {
        AtivarBotoes(false);
        ConectaSicalcGeraCaptcha();
        return;
    }
    DefinirStatus(SEM_RESPOSTA);
    close();
}

void TfrmDarfCodBarras::ConectaSicalcGeraCaptcha()
{
    if (!WB || FFechando)
        return;
    // Everything the user could press is switched off, because the steps below pump the message
    // queue and a click would start a second exchange inside this one.
    AtivarBotoes(false);
    butOK->setEnabled(false);
    edCaptcha->setEnabled(false);
    if (EnderecoRapido().isEmpty() || EnderecoWeb().isEmpty()) {
        // Nothing to talk to on this computer.
        Respondeu();
        MostrarAviso(NAO_CONFIGURADO);
        DefinirStatus(SEM_RESPOSTA);
        close();
        return;
    }
    Cursor(true);
    edCaptcha->clear();
    DefinirStatus(QStringLiteral("Conectando ao site do SICALC"));
    FErro.clear();

    const auto excecao = [this] {
        PerguntarNovamente(QStringLiteral("Erro na comunicação com o Sicalc (A") + FPasso
                           + QStringLiteral(" - ") + FErro
                           + QStringLiteral("), tentar a comunicação novamente ?"));
    };
    // The steps end in one of three ways: ok with an empty FErro is connected, ok with
    // SEM_RESPOSTA is a marker that did not come, and not ok is an error with its text in FErro.
    // FPasso names the step, so a refusal of the second address is shown as "A7".
    bool ok = false;
    [&] {
        FPasso = QStringLiteral("1");
        const QString rapido = EnderecoRapido();
        WB->DefinirURL(rapido);
        // False here means the address itself was refused. A site that does not answer is noticed
        // by the marker wait below.
        if (!WB->OpenURL()) {
            FErro = QStringLiteral("Endereço recusado: ") + rapido;
            return;
        }
        WB->WaitLoading();
        if (!EsperarMarcador(QStringLiteral("CPF"), EPagina::Texto, true)) {
            FPasso = QStringLiteral("2");
            ok = true;   // a missed wait, not an error
            FErro = SEM_RESPOSTA;
            return;
        }
        FPasso = QStringLiteral("03");
        WB->FillControl(QStringLiteral("cpfFormatado"), FormatarCpf(sCPF));
        WB->FillControl(QStringLiteral("nascimento"), FNascimento);
        WB->WaitLoading();
        // The captcha provider's check box is the user's to tick.
        const Resultado<QVariant> temVerificacao = WB->ExecJavaScript(TEM_VERIFICACAO);
        if (!temVerificacao) {
            FErro = temVerificacao.Erro().trimmed();
            return;
        }
        if (temVerificacao.Valor().toBool()) {
            // SICALC asks the user: the waiting notice must not cover it.
            Respondeu();
            QDialog verificacao(this);
            verificacao.setWindowTitle(QStringLiteral("Verificação do Sicalc"));
            auto* l = new QVBoxLayout(&verificacao);
            l->addWidget(new QLabel(QStringLiteral("Marque a verificação e feche esta janela."),
                                    &verificacao));
            // The hidden view, shown for the check box, and hidden again.
            QWidget* visao = WB->Visao();
            // The view is lent to the dialog for a moment. Its former parent is kept so that it
            // can be given back.
            QWidget* paiAntes = visao->parentWidget();
            WB->DefinirOculto(false);
            visao->setParent(&verificacao);
            l->addWidget(visao, 1);
            visao->show();
            verificacao.resize(800, 600);
            Dialogos().ExibirJanela(&verificacao);
            // The view must leave the dialog before the dialog goes out of scope: a widget deletes
            // its children, and the browser would be left with a dead view.
            l->removeWidget(visao);
            visao->hide();
            visao->setParent(paiAntes);
            WB->DefinirOculto(true);
            // Back to the size set in Carregar, since the dialog's layout had stretched the view
            // to its own.
            visao->resize(768, 1024);
        }
        WB->WaitSeconds(3);
        if (!Executar(CLICAR_CONTINUAR))
            return;
        WB->WaitLoading();
        // This marker is a piece of page script and not visible text, so the HTML is searched. The
        // first page is recognised by a word the user can read, hence EPagina::Texto there.
        if (!EsperarMarcador(QStringLiteral("document.frmMunic.municipio.focus"), EPagina::Html,
                             true)) {
            FPasso = QStringLiteral("4");
            ok = true;
            FErro = SEM_RESPOSTA;
            return;
        }
        FPasso = QStringLiteral("5");
        WB->WaitSeconds(1);
        // The 2019 program first picks the state, which reloads the municipalities.
        if (Programa2019()) {
            WB->FillControl(QStringLiteral("UF"), CodUFSicalc(FUF));
            WB->WaitSeconds(3);
            if (!Executar(SETA_PAGINA))
                return;
            WB->WaitLoading();
        }
        WB->FillControl(QStringLiteral("municipio"), FMunicipio);
        WB->WaitSeconds(3);
        if (!Executar(SETA_PAGINA))
            return;
        WB->WaitLoading();
        if (!EsperarMarcador(QStringLiteral("CodigoDasReceitas"), EPagina::Html, true)) {
            FPasso = QStringLiteral("6");
            ok = true;
            FErro = SEM_RESPOSTA;
            return;
        }
        FPasso = QStringLiteral("7");
        const QString web = EnderecoWeb();
        WB->DefinirURL(web);
        if (!WB->OpenURL()) {
            FErro = QStringLiteral("Endereço recusado: ") + web;
            return;
        }
        WB->WaitLoading();
        // A miss here does not stop the sequence; if the form really is not there, the wait for
        // DescPerApur below reports it.
        if (!EsperarMarcador(QStringLiteral("CodigoDasReceitas"), EPagina::Html, true))
            FPasso = QStringLiteral("8");   // goes on
        FPasso = QStringLiteral("9");
        WB->FillControl(QStringLiteral("CodReceita"), edtCodReceita->text().trimmed());
        QCoreApplication::processEvents();
        if (!Executar(CRITICAR_DADOS))
            return;
        DefinirStatus(QStringLiteral("Preenchendo parâmetros."));
        imgCaptcha->clear();
        if (!EsperarMarcador(QStringLiteral("DescPerApur"), EPagina::Html, true)) {
            FPasso = QStringLiteral("10");
            ok = true;
            FErro = SEM_RESPOSTA;
            return;
        }
        ok = true;
        FErro.clear();
    }();
    // closeEvent has already restored the cursor and sent the signal, so a closed screen has
    // nothing left to do, not even ask for a retry.
    if (FFechando)
        return;
    if (!ok) {
        excecao();
        return;
    }
    Cursor(false);
    // A missed wait is logged and shown in the status without a question, unlike an error, which
    // goes through PerguntarNovamente.
    if (FErro == SEM_RESPOSTA) {
        RegistrarUso(QStringLiteral("DarfCodBarras"), QStringLiteral("FALHA"));
        DefinirStatus(SEM_RESPOSTA);
    } else {
        DefinirStatus(QStringLiteral("Conectado."));
    }
    Respondeu();
    AtivarBotoes(true);
    WB->WaitSeconds(1);
}

void TfrmDarfCodBarras::grdQuotasClickCell(int linha)
{
    // The quota comes from the cell's text and not from the row number. The header's -1, a missing
    // item and text that is not a number all end in the warning, with quota 1 and row 0 chosen
    // together so that grid and field agree.
    const QTableWidgetItem* item = linha >= 0 ? grdQuotas->item(linha, NumQuota) : nullptr;
    bool ok = false;
    const int quota = item ? item->text().trimmed().toInt(&ok) : 0;
    if (ok) {
        iQuotaImpressa = quota;
        return;
    }
    MostrarAviso(QStringLiteral("Selecione uma linha com a quota que deseja gerar a Darf."));
    iQuotaImpressa = 1;
    if (grdQuotas->rowCount() > 0)
        grdQuotas->selectRow(0);
}

bool TfrmDarfCodBarras::RecortarCaptcha()
{
    const QString foto = ArquivoDados(FDarf.Exercicio(), QStringLiteral("SICALC_DARF.JPG"));
    const QString captcha = ArquivoDados(FDarf.Exercicio(), QStringLiteral("CAPTCHA_DARF.JPG"));
    // The previous cut is removed first; if both cuts below failed, the screen would otherwise
    // show an old captcha as if it were the current one.
    QFile::remove(captcha);
    if (WB->CutImageToFile2(FArea.C1, FArea.L1, FArea.C2, FArea.L2, foto, captcha))
        return true;
    // The marked rectangle could not be cut. A small fixed region is cut instead, so that there is
    // a picture to show, and false tells the caller to open the calibration.
    WB->CutImageToFile2(20, 20, 40, 40, foto, captcha);
    return false;
}

void TfrmDarfCodBarras::MostrarCaptcha()
{
    imgCaptcha->setPixmap(
        QPixmap(ArquivoDados(FDarf.Exercicio(), QStringLiteral("CAPTCHA_DARF.JPG"))));
}

void TfrmDarfCodBarras::AbrirCalibracao()
{
    // One calibration screen at a time, as two would write to the same FArea. It deletes itself on
    // closing, which clears the guarded pointer, so the next call creates a new one.
    if (FCalibracao) {
        FCalibracao->raise();
        return;
    }
    auto* t = new TfrmDarfCalibrarCaptcha(FDarf.Exercicio(), FArea, this);
    t->setAttribute(Qt::WA_DeleteOnClose);
    FCalibracao = t;
    t->show();
}

void TfrmDarfCodBarras::butCalibrarCaptchaClick()
{
    AbrirCalibracao();
}

void TfrmDarfCodBarras::butGerarDarfClick()
{
    if (!WB)
        return;
    FPasso = QStringLiteral("0");
    FErro.clear();
    RegistrarUso(QStringLiteral("DarfCodBarras"), QStringLiteral("DARFs Barras"));
    AtivarBotoes(false);
    // Drops the due dates of the previous run; the list is filled again from the page further
    // down.
    sDatasVenc = QStringList(8, QString());
    DefinirStatus(QStringLiteral("Comunicando com o Sicalc."));
    if (!Html().contains(QStringLiteral("AAAA")))
        return;
    Cursor(true);
    enum class EFim
    {
        Pronto,
        Espera,
        Excecao
    };
    // Kept outside the lambda because a failed cut is not a failed exchange: the steps still end
    // as Pronto, and the calibration opens once the screen is ready.
    bool calibrar = false;
    // Each step that fails leaves through a return, and the switch below handles the outcome in
    // one place. Espera is a page or due date that did not come, asked with the letter B; Excecao
    // is a script or snapshot that failed, asked with C and the text of FErro.
    const EFim fim = [&]() -> EFim {
        const QString ano = sicalc::AnoPA(sPeriodoApuracao);
        FPasso = QStringLiteral("1");
        WB->WaitSeconds(1);
        WB->FillControl(QStringLiteral("PA"), ano);
        FPasso = QStringLiteral("2");
        WB->WaitSeconds(1);
        WB->FillControl(QStringLiteral("PADesFormatada"), ano);
        FPasso = QStringLiteral("3");
        WB->WaitSeconds(1);
        const QTableWidgetItem* valor = grdQuotas->item(iQuotaImpressa - 1, ValorQuota);
        WB->FillControl(QStringLiteral("TxtValRec"),
                        sicalc::ValorRecolher(valor ? valor->text() : QString()));
        FPasso = QStringLiteral("4");
        WB->WaitSeconds(1);
        if (!Executar(CRITICAR_DADOS))
            return EFim::Excecao;
        FPasso = QStringLiteral("5");
        if (!EsperarMarcador(QStringLiteral("CD_TIPO_DATA_VENCIMENTO"), EPagina::Html, true)) {
            FPasso = QStringLiteral("61");
            return EFim::Espera;
        }
        FPasso = QStringLiteral("6");
        WB->WaitSeconds(1);
        FPasso = QStringLiteral("7");
        sDatasVenc = sicalc::Vencimentos(Html());
        FPasso = QStringLiteral("16");
        // value() gives an empty string beyond the end of the list. If SICALC offers five dates
        // and quota 8 is chosen, index 7 yields nothing and the run stops here, before an empty
        // date is sent.
        const QString vencimento = sDatasVenc.value(iQuotaImpressa - 1);
        if (vencimento.isEmpty()) {
            FErro = QStringLiteral("O Sicalc não ofereceu o vencimento da quota ")
                    + QString::number(iQuotaImpressa) + u'.';
            return EFim::Espera;
        }
        WB->FillControl(QStringLiteral("mVcto"), vencimento);
        WB->WaitSeconds(1);
        FPasso = QStringLiteral("17");
        if (!Executar(CRITICAR_DADOS))
            return EFim::Excecao;
        if (!EsperarMarcador(QStringLiteral("Num_Princ"), EPagina::Html, false)) {
            FPasso = QStringLiteral("18");
            return EFim::Espera;
        }
        // One copy of the page serves both figures, so the fine and the interest come from the
        // same calculation. They replace the placeholders Carregar wrote in the quota's row.
        const QString html = Html();
        const int linha = iQuotaImpressa - 1;
        if (grdQuotas->item(linha, Multa))
            grdQuotas->item(linha, Multa)->setText(sicalc::Texto(sicalc::Multa(html)).trimmed());
        FPasso = QStringLiteral("19");
        if (grdQuotas->item(linha, Juros))
            grdQuotas->item(linha, Juros)->setText(sicalc::Texto(sicalc::Juros(html)).trimmed());
        FPasso = QStringLiteral("20");
        WB->WaitSeconds(1);
        WB->FillControl(QStringLiteral("Num_Princ"), sicalc::CpfPrincipal(edCpf->text()));
        FPasso = QStringLiteral("21");
        WB->WaitSeconds(1);
        WB->FillControl(QStringLiteral("Num_DV"), sicalc::CpfDigitos(edCpf->text()));
        FPasso = QStringLiteral("22");
        // Taken once the fields are filled. RecortarCaptcha cuts the captcha out of this file, and
        // the calibration screen shows it, so it has to exist before either runs.
        const ResultadoSimples foto = WB->SaveImageToFile(
            ArquivoDados(FDarf.Exercicio(), QStringLiteral("SICALC_DARF.JPG")));
        if (!foto) {
            FErro = foto.Erro().trimmed();
            return EFim::Excecao;
        }
        WB->WaitSeconds(1);
        FPasso = QStringLiteral("23");
        calibrar = !RecortarCaptcha();
        FPasso = QStringLiteral("24");
        MostrarCaptcha();
        FPasso = QStringLiteral("25");
        return EFim::Pronto;
    }();
    if (FFechando)
        return;
    Cursor(false);
    switch (fim) {
    case EFim::Pronto:
        DefinirStatus(QStringLiteral("Captcha gerado."));
        grbxCaptcha->show();
        butOK->setEnabled(true);
        edCaptcha->setEnabled(true);
        // This call hides the captcha box, so the box is shown again below. Generating stays
        // disabled afterwards because the page is now waiting for the captcha's text.
        AtivarBotoes(true);
        butGerarDarf->setEnabled(false);
        grbxCaptcha->show();
        edCaptcha->setFocus();
        if (calibrar)
            AbrirCalibracao();
        return;
    case EFim::Espera:
        RegistrarUso(QStringLiteral("DarfCodBarras"), QStringLiteral("FALHA"));
        PerguntarNovamente(QStringLiteral("Erro na comunicação com o Sicalc (B") + FPasso
                           + QStringLiteral("), tentar a comunicação novamente ?"));
        return;
    case EFim::Excecao:
        PerguntarNovamente(QStringLiteral("Erro na comunicação com o Sicalc (C") + FPasso
                           + QStringLiteral(" - ") + FErro
                           + QStringLiteral("), tentar a comunicação novamente ?"));
        return;
    }
}

void TfrmDarfCodBarras::butNovoCaptchaClick()
{
    if (!WB)
        return;
    const QString recarregar =
        Configuracao(QStringLiteral("SicalcCaptchaRecarregar")).value_or(QString()).trimmed();
    // The name of the page's reload control comes from the settings. Without it nothing has been
    // changed yet, and the captcha on screen can still be answered.
    if (recarregar.isEmpty()) {
        MostrarAviso(CAPTCHA_NAO_CONFIGURADO);
        return;
    }
    AtivarBotoes(false);
    DefinirStatus(QStringLiteral("Obtendo um novo captcha."));
    WB->ClickControlID(recarregar);
    WB->SaveImageToFile(ArquivoDados(FDarf.Exercicio(), QStringLiteral("SICALC_DARF.JPG")));
    WB->WaitLoading();
    const bool cortado = RecortarCaptcha();
    MostrarCaptcha();
    DefinirStatus(QStringLiteral("Captcha gerado."));
    AtivarBotoes(true);
    grbxCaptcha->show();
    butGerarDarf->setEnabled(false);
    edCaptcha->clear();
    edCaptcha->setFocus();
    // Reported after the buttons are back, so that the user can go on from the calibration. A new
    // rectangle does not cut again by itself; "Atualizar" does, by coming through here once more.
    if (!cortado) {
        MostrarAviso(QStringLiteral("Tamanho do captcha inválido. Por favor calibre novamente."));
        AbrirCalibracao();
    }
}

void TfrmDarfCodBarras::butOKClick()
{
    // Enter in the captcha field leads here as well as the button, so the button's state is
    // checked to refuse an answer while none is expected.
    if (!WB || !butOK->isEnabled())
        return;
    FPasso = QStringLiteral("0");
    FErro.clear();
    if (edCaptcha->text().trimmed().isEmpty()) {
        MostrarAviso(QStringLiteral("É necessário preencher o captcha."));
        edCaptcha->setFocus();
        return;
    }
    const QString campoTexto =
        Configuracao(QStringLiteral("SicalcCaptchaTexto")).value_or(QString()).trimmed();
    if (campoTexto.isEmpty()) {
        MostrarAviso(CAPTCHA_NAO_CONFIGURADO);
        return;
    }
    FPasso = QStringLiteral("1");
    AtivarBotoes(false);
    butOK->setEnabled(false);
    edCaptcha->setEnabled(false);
    FPasso = QStringLiteral("2");
    WB->FillControl(campoTexto, edCaptcha->text());
    WB->WaitSeconds(1);
    FPasso = QStringLiteral("3");
    DefinirStatus(QStringLiteral("Gerando a Darf."));
    if (!Executar(CRITICAR_DADOS)) {
        PerguntarNovamente(QStringLiteral("Erro na comunicação com o Sicalc (E") + FPasso
                           + QStringLiteral(" - ") + FErro
                           + QStringLiteral("), tentar a comunicação novamente ?"));
        return;
    }
    FPasso = QStringLiteral("4");
    // "Imprimir" on the page means that the captcha was accepted. If it does not come within the
    // ten looks, the page is examined below for the reason.
    const bool imprimir = EsperarMarcador(QStringLiteral("Imprimir"), EPagina::Html, false);
    if (FFechando)
        return;
    FPasso = QStringLiteral("5");
    if (imprimir) {
        FPasso = QStringLiteral("6");
        // The receiver has to be in place before the script runs, because that script makes SICALC
        // open the DARF's window. It is taken away again before any retry, so that a later window
        // does not land here.
        WB->DefinirReceberJanela([this](std::unique_ptr<INavegadorEmbutido> janela) {
            WebBrowser1NewWindow2(std::move(janela));
        });
        FPasso = QStringLiteral("7");
        const bool executado = Executar(DADOS_CONTRIBUINTE, {QStringLiteral("../Darf/senda.asp")});
        // For the second of eight quotas the status reads "Darf 2/8 gerada."
        if (executado)
            DefinirStatus(QStringLiteral("Darf %1/%2 gerada.").arg(iQuotaImpressa).arg(iQuotas));
        QCoreApplication::processEvents();
        FPasso = QStringLiteral("8");
        WB->DefinirReceberJanela({});
        if (!executado) {
            PerguntarNovamente(QStringLiteral("Erro na comunicação com o Sicalc (E") + FPasso
                               + QStringLiteral(" - ") + FErro
                               + QStringLiteral("), tentar a comunicação novamente ?"));
            return;
        }
        FPasso = QStringLiteral("9");
        QCoreApplication::processEvents();
        // The item is null when the grid has no such row, for example when the quotas were not
        // loaded.
        if (QTableWidgetItem* gerada = grdQuotas->item(iQuotaImpressa - 1, Gerada))
            gerada->setText(QStringLiteral("Sim"));
        WB->WaitSeconds(3);
        FPasso = QStringLiteral("10");
        AtivarBotoes(true);
        imgCaptcha->clear();
        FPasso = QStringLiteral("11");
        // The next quota needs the form from its beginning, so the whole connection is made again.
        // It also empties the captcha field and hides the box.
        ConectaSicalcGeraCaptcha();
        FPasso = QStringLiteral("12");
        return;
    }
    const QString html = Html();
    // The page still offers "Continuar", which is taken as a refused captcha. The user stays on
    // the same form and gets a new picture without connecting again.
    if (html.contains(QStringLiteral("Continuar"))) {
        FPasso = QStringLiteral("13");
        MostrarAviso(QStringLiteral("Captcha inválido. Tente novamente."));
        grbxCaptcha->show();
        // butNovoCaptchaClick does not enable the field and the OK button, which were switched off
        // at the start of this method, so it is done here.
        edCaptcha->setEnabled(true);
        butOK->setEnabled(true);
        butNovoCaptchaClick();
        return;
    }
    FPasso = QStringLiteral("15");
    // The text starts at the last letter of "não", so it matches whether the page writes the
    // accented letter directly or as an entity.
    if (Html().contains(QStringLiteral("o existe na base"))) {
        FPasso = QStringLiteral("16");
        MostrarAviso(QStringLiteral("O Número do CPF informado não existe na base Cadastro de "
                                    "Pessoa Física da RFB."));
        ConectaSicalcGeraCaptcha();
        return;
    }
    FPasso = QStringLiteral("16");
    // None of the known answers was found on the page, so the user decides whether to start over;
    // the letter D tells this case from a failed script, which uses E.
    PerguntarNovamente(QStringLiteral("Erro na comunicação com o Sicalc (D") + FPasso
                       + QStringLiteral("), tentar a comunicação novamente ?"));
}

void TfrmDarfCodBarras::WebBrowser1NewWindow2(std::unique_ptr<INavegadorEmbutido> janela)
{
    // One window per DARF.
    WB->DefinirReceberJanela({});
    if (!janela)
        return;
    // Has no parent and deletes itself on closing, so the DARF stays open when this screen is
    // closed.
    auto* darf = new TJanelaDarf(std::move(janela), nullptr);
    FJanelaDarf = darf;
    darf->show();
    const Resultado<QString> pasta = FDarf.Exercicio().PastaPDFs(sCPF);
    // Without a folder for the PDF the window still shows the DARF; it gets the error text, and
    // "Imprimir" stays disabled.
    if (!pasta) {
        darf->lblPdf->setText(pasta.Erro());
        return;
    }
    // Quota 2 gives DARF_SICALC_Q2.PDF. The name depends on the quota alone, so generating the
    // same one again replaces its file in Salvar.
    const QString arquivo =
        QDir(pasta.Valor()).filePath(QStringLiteral("DARF_SICALC_Q%1.PDF").arg(iQuotaImpressa));
    // After SICALC has its window: the page loads while the screen goes on.
    QPointer<TJanelaDarf> alvo = darf;
    // The window is the timer's context, so the call is dropped if the window is deleted before
    // the timer fires.
    QTimer::singleShot(0, darf, [alvo, arquivo] {
        if (alvo)
            alvo->Salvar(arquivo);
    });
}

void TfrmDarfCodBarras::closeEvent(QCloseEvent* e)
{
    // Set before anything else: a step sequence may still be waiting further up the call stack,
    // and this flag makes it leave without touching the screen or asking for a retry.
    FFechando = true;
    Cursor(false);
    // Sent on closing too, so that whoever waits for the first answer is not left waiting when the
    // user gives up early.
    Respondeu();
    // Closing it runs its own closeEvent, which writes the rectangle to the settings while FArea
    // still exists.
    if (FCalibracao)
        FCalibracao->close();
    TfrmMOForm::closeEvent(e);
}
