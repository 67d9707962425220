// The e-CAC download dialog.

#include "TfrmBaixarDeclaracoesECAC.h"

#include "TfrmConverteDEC_XML.h"

#include <legacy/TExtratoEcac.h>

#include <common/Documentos.h>
#include <common/Log.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/NavegadorEmbutido.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TExercicio.h>
#include <online/ConfiguracoesOnline.h>
#include <platform/ServicoDialogos.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Logs in to the e-CAC site in an embedded browser, lists the declarations offered there and
// downloads the marked ones into the taxpayer's folder. The caller must fill edCPF and edNome
// before use: the CPF is checked against the page after login and also decides the download folder
// and the file names. Buscar creates the browser, follows the pages and fills the list;
// butDownloadClick then passes each marked row to Baixar, which uses the same browser and so the
// same login. Waiting is done by polling in the interface thread, with events processed between
// checks.
const QString ORIGEM = QStringLiteral("BaixarDeclaracoesECAC");
// Submits the login page's certificate form.
constexpr TScriptConstante SCRIPT_LOGIN_CERTIFICADO("function(){document.loginCert.submit();}");
// Shown whenever Buscar returns false, which covers a refused address, a page that could not be
// read and a list that could not be parsed.
const QString ERRO_LOGIN = QStringLiteral(
    "Erro ao logar no site do eCAC com o certificado digital do contribuinte. Verifique se o "
    "certificado digital selecionado pertence ao contribuinte e tente novamente.");

// Qt keeps override cursors on a stack, so each one set needs one restore. Tying the pair to a
// scope covers the many returns inside Buscar.
class TEsperaCursor
{
public:
    TEsperaCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TEsperaCursor() { QApplication::restoreOverrideCursor(); }
};

}   // namespace

TfrmBaixarDeclaracoesECAC::TfrmBaixarDeclaracoesECAC(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOFormBase(parent), FPastaDados(exercicio.Pasta()), FExercicio(exercicio)
{
    setObjectName(QStringLiteral("TfrmBaixarDeclaracoesECAC"));
    SetTitulo(QStringLiteral("Obter Declarações via eCAC"));
    resize(900, 560);
    // Shown as a dialog of its own: a frame with its close button, "Fechar" and Escape end it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    auto* l = new QVBoxLayout(this);
    auto* dados = new QGridLayout;
    edCPF = new QLineEdit(this);
    edCPF->setObjectName(QStringLiteral("edCPF"));
    edNome = new QLineEdit(this);
    edNome->setObjectName(QStringLiteral("edNome"));
    // Both fields are read-only because the rest of the dialog relies on them, above all on the
    // CPF, as filled by the caller.
    for (QLineEdit* e : {edCPF, edNome}) {
        e->setReadOnly(true);
        Aparencia::MontaEditPadraoCadastro(e);
    }
    dados->addWidget(new QLabel(QStringLiteral("CPF"), this), 0, 0);
    dados->addWidget(edCPF, 0, 1);
    dados->addWidget(new QLabel(QStringLiteral("Contribuinte"), this), 0, 2);
    dados->addWidget(edNome, 0, 3);
    dados->setColumnStretch(3, 1);
    l->addLayout(dados);

    // When no login address is available, the label shows the corresponding message instead of an
    // address.
    const QString login = TExtratoEcac::EnderecoLogin().ValorOu(TExtratoEcac::SEM_ENDERECO);
    auto* origem =
        new QLabel(QStringLiteral("Dados baixados a partir do portal  do eCAC : ") + login, this);
    origem->setObjectName(QStringLiteral("lblEndereco"));
    l->addWidget(origem);

    auto* atencao = new QGroupBox(QStringLiteral("Atenção"), this);
    auto* la = new QVBoxLayout(atencao);
    auto* texto = new QLabel(
        QStringLiteral(
            "\n     Para utilizar esse recurso é necessário ter previamente instalado no "
            "computador a cadeia de certificados digitais do site do eCAC.\n\n     É "
            "necessário também que o certificado digital do contribuinte (via cartão "
            "inteligente ou token), esteja com o driver instalado e \nconectado ao "
            "computador."),
        atencao);
    texto->setWordWrap(true);
    la->addWidget(texto);
    l->addWidget(atencao);

    auto* botoes = new QHBoxLayout;
    butConectarECAC = new TMOFlatButton(
        QStringLiteral("Verificar declarações disponíveis no site do eCAC"), this);
    butConectarECAC->setObjectName(QStringLiteral("butConectarECAC"));
    butConectarECAC->setMinimumWidth(
        butConectarECAC->fontMetrics().horizontalAdvance(butConectarECAC->text()) + 24);
    butDownload =
        new TMOFlatButton(QStringLiteral("Efetuar o download das declarações selecionadas"), this);
    butDownload->setObjectName(QStringLiteral("butDownload"));
    butDownload->setMinimumWidth(butDownload->fontMetrics().horizontalAdvance(butDownload->text())
                                 + 24);
    // Stays disabled until Buscar has filled the list. That also guarantees that the browser
    // exists when butDownloadClick runs from the button.
    butDownload->setEnabled(false);
    butConverterDEC_XML = new TMOFlatButton(QStringLiteral("XML"), this);
    butConverterDEC_XML->setObjectName(QStringLiteral("butConverterDEC_XML"));
    butConverterDEC_XML->setToolTip(
        QStringLiteral("Converter os arquivos baixados para o formato XML"));
    botoes->addWidget(butConectarECAC);
    botoes->addWidget(butDownload);
    botoes->addStretch();
    botoes->addWidget(butConverterDEC_XML);
    btnFechar = new TMOFlatButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setMinimumWidth(90);
    // Gives the button a cancel result, so that "Fechar" ends the dialog the way Escape does.
    btnFechar->SetModalResult(TMOFlatButton::mrCancel);
    botoes->addWidget(btnFechar);
    l->addLayout(botoes);

    auto* st = new QHBoxLayout;
    st->addWidget(new QLabel(QStringLiteral("Status da Comunicação com o eCAC :"), this));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    st->addWidget(lblStatus, 1);
    l->addLayout(st);

    grpDeclaracoes = new QGroupBox(
        QStringLiteral("Declarações disponíveis para download no site do eCAC"), this);
    grpDeclaracoes->setObjectName(QStringLiteral("grpDeclaracoes"));
    grpDeclaracoes->setEnabled(false);
    auto* lg = new QVBoxLayout(grpDeclaracoes);
    lvwDeclaracoes = new QTreeWidget(grpDeclaracoes);
    lvwDeclaracoes->setObjectName(QStringLiteral("lvwDeclaracoes"));
    lvwDeclaracoes->setRootIsDecorated(false);
    lvwDeclaracoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwDeclaracoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwDeclaracoes->setHeaderLabels({QString(), QStringLiteral("Exercício"),
                                     QStringLiteral("Ano Base"),
                                     QStringLiteral("Link para Download")});
    lvwDeclaracoes->setColumnWidth(0, 20);
    lvwDeclaracoes->setColumnWidth(1, 60);
    lvwDeclaracoes->setColumnWidth(2, 60);
    lvwDeclaracoes->setColumnWidth(3, 650);
    // With automatic sorting off, rows keep the order in which they are added; they are sorted
    // only when a heading is clicked.
    lvwDeclaracoes->setSortingEnabled(false);
    lvwDeclaracoes->header()->setSectionsClickable(true);
    connect(lvwDeclaracoes->header(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // Column 0 holds only the check box, so a click on its heading sorts nothing. The other
        // columns sort in ascending order each time.
        if (coluna > 0)
            lvwDeclaracoes->sortItems(coluna, Qt::AscendingOrder);
    });
    lvwDeclaracoes->setToolTip(
        QStringLiteral("Utilize o botão direito para marcar/desmarcar as linhas."));
    // With this policy the tree builds its context menu from its own actions, so the two added
    // below are the whole menu.
    lvwDeclaracoes->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* marcar = new QAction(QStringLiteral("Marcar todos"), lvwDeclaracoes);
    auto* desmarcar = new QAction(QStringLiteral("Desmarcar todos"), lvwDeclaracoes);
    lvwDeclaracoes->addAction(marcar);
    lvwDeclaracoes->addAction(desmarcar);
    connect(marcar, &QAction::triggered, this, [this] { MarcarTodos(true); });
    connect(desmarcar, &QAction::triggered, this, [this] { MarcarTodos(false); });
    lg->addWidget(lvwDeclaracoes);
    l->addWidget(grpDeclaracoes, 1);

    connect(butConectarECAC, &QAbstractButton::clicked, this, [this] { butConectarECACClick(); });
    connect(butDownload, &QAbstractButton::clicked, this, [this] { butDownloadClick(); });
    connect(butConverterDEC_XML, &QAbstractButton::clicked, this,
            [this] { butConverterDEC_XMLClick(); });
}

TfrmBaixarDeclaracoesECAC::~TfrmBaixarDeclaracoesECAC()
{
    // The browser is released first, while the login window that holds its view still exists; that
    // window is a child of the dialog and goes later, in the base destructor.
    FNavegador.reset();
}

void TfrmBaixarDeclaracoesECAC::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    TfrmMOFormBase::keyPressEvent(e);
}

// The callback receives the exercise of each declaration, right after its file has been saved
// under its final name.
void TfrmBaixarDeclaracoesECAC::DefinirAoBaixar(std::function<void(const QString&)> aoBaixar)
{
    FAoBaixar = std::move(aoBaixar);
}

void TfrmBaixarDeclaracoesECAC::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    Aparencia::AplicaLayout(this);
}

void TfrmBaixarDeclaracoesECAC::Status(const QString& texto)
{
    lblStatus->setText(texto);
}

// The folder depends on the CPF field, so the result is meaningful only once the caller has filled
// it.
QString TfrmBaixarDeclaracoesECAC::PastaDownloads() const
{
    return TExtratoEcac::PastaDownloads(FPastaDados, edCPF->text().trimmed());
}

void TfrmBaixarDeclaracoesECAC::MarcarTodos(bool marcar)
{
    for (int i = 0; i < lvwDeclaracoes->topLevelItemCount(); ++i)
        lvwDeclaracoes->topLevelItem(i)->setCheckState(0, marcar ? Qt::Checked : Qt::Unchecked);
}

// Looks for the text in the page up to 20 times, with a wait of one second after each miss, so it
// gives up after about 20 seconds. A text found on the fifth check costs four waits. FNavegador
// must exist.
TfrmBaixarDeclaracoesECAC::EEspera TfrmBaixarDeclaracoesECAC::EsperarTexto(const QString& alvo)
{
    for (int passo = 0; passo < 20; ++passo) {
        QCoreApplication::processEvents();
        if (FNavegador->ReturnContent().contains(alvo))
            return EEspera::Achou;
        FNavegador->WaitSeconds(1);
    }
    return EEspera::Esgotou;
}

TfrmBaixarDeclaracoesECAC::EEspera TfrmBaixarDeclaracoesECAC::EsperarLogin()
{
    // The user logs in and solves any check in the login window: no limit but that window.
    const QPointer<QDialog> janela = FJanelaLogin;
    for (;;) {
        QCoreApplication::processEvents();
        // A closed or hidden login window ends the wait with the same result as a timeout. The
        // window must therefore be visible before this method is called, or it would return at
        // once.
        if (!janela || !janela->isVisible())
            return EEspera::Esgotou;
        if (FNavegador->ReturnContent().contains(TExtratoEcac::TEXTO_GRUPO))
            return EEspera::Achou;
        FNavegador->WaitSeconds(1);
    }
}

void TfrmBaixarDeclaracoesECAC::MostrarLogin(bool mostrar)
{
    // There is no window before the first search, or after the browser could not be created; the
    // error path of butConectarECACClick can then call this without a test of its own.
    if (!FJanelaLogin)
        return;
    if (mostrar) {
        FJanelaLogin->show();
        FJanelaLogin->raise();
    } else {
        FJanelaLogin->hide();
    }
}

void TfrmBaixarDeclaracoesECAC::butConectarECACClick()
{
    if (!PerguntarSimNao(QStringLiteral("O certificado digital está conectado no computador ?"))) {
        MostrarAviso(QStringLiteral("Essa operação poderá ser executada somente com um "
                                    "certificado digital conectado ao computador."));
        Status(QStringLiteral("Erro."));
        butConectarECAC->setEnabled(true);
        return;
    }
    // False means a failure that Buscar has not told the user about. True covers success and also
    // the failures it has already reported, so nothing is shown twice.
    if (!Buscar()) {
        MostrarLogin(false);
        MostrarAviso(ERRO_LOGIN);
        Status(QStringLiteral("Erro."));
        butConectarECAC->setEnabled(true);
    }
}

bool TfrmBaixarDeclaracoesECAC::Buscar()
{
    // The old rows go before anything else, so a failed search leaves no declarations of an
    // earlier one to download.
    lvwDeclaracoes->clear();
    butConectarECAC->setEnabled(false);
    butDownload->setEnabled(false);
    Status(QStringLiteral("Acessando o site do eCAC."));

    const auto login = TExtratoEcac::EnderecoLogin();
    const auto extrato = TExtratoEcac::EnderecoExtrato();
    const auto prefixo = TExtratoEcac::PrefixoDownload();
    // All three addresses are checked before a browser is created, since the later steps cannot do
    // without any of them.
    if (!login || !extrato || !prefixo) {
        MostrarAviso(TExtratoEcac::SEM_ENDERECO);
        Status(QStringLiteral("Erro."));
        butConectarECAC->setEnabled(true);
        return true;
    }
    // The window and the browser are created on the first search and kept for the next ones.
    // Baixar also depends on them staying alive.
    if (!FNavegador) {
        FJanelaLogin = new QDialog(this);
        FJanelaLogin->setObjectName(QStringLiteral("JanelaLoginEcac"));
        FJanelaLogin->setWindowTitle(QStringLiteral("Login no e-CAC"));
        auto* l = new QVBoxLayout(FJanelaLogin);
        l->setContentsMargins(0, 0, 0, 0);
        FNavegador = CriarNavegadorEmbutido(FJanelaLogin, ESessaoNavegador::Usuario);
        if (!FNavegador) {
            // The window is deleted and its pointer cleared, so that the next click starts again
            // from nothing instead of finding a window without a browser.
            delete FJanelaLogin;
            FJanelaLogin = nullptr;
            MostrarAviso(MensagemNavegadorIndisponivel());
            Status(QStringLiteral("Erro."));
            butConectarECAC->setEnabled(true);
            return true;
        }
        l->addWidget(FNavegador->Visao());
        FNavegador->Visao()->setMinimumSize(768, 1024 / 2);
        FJanelaLogin->resize(768, 700);
        FNavegador->DefinirNovaJanela(false);
    }
    FNavegador->DefinirPastaDownload(QString());

    // Set when any wait runs out. The steps that follow are then skipped, and control reaches the
    // message after the block, where the normal cursor is back.
    bool tempo = false;
    {
        TEsperaCursor cursor;
        // The window has to be on screen from here until EsperarLogin returns, both for the user
        // to log in and because that wait ends when it is not visible.
        MostrarLogin(true);
        FNavegador->DefinirURL(login.Valor());
        if (!FNavegador->OpenURL())
            return false;
        FNavegador->WaitLoading();
        Status(QStringLiteral("Fazendo o login com o certificado digital."));
        FNavegador->WaitSeconds(3);
        // The script needs the login form to be in the page, hence the load wait and the three
        // extra seconds before it.
        FNavegador->ExecJavaScript(SCRIPT_LOGIN_CERTIFICADO);
        FNavegador->WaitLoading();
        tempo = EsperarLogin() == EEspera::Esgotou;
        MostrarLogin(false);
        if (!tempo) {
            // The outcome is kept but not acted on yet: the CPF is compared first, so a
            // certificate of another taxpayer gets its own message even if this wait ran out.
            const bool servicos = EsperarTexto(TExtratoEcac::TEXTO_SERVICOS) == EEspera::Achou;
            QString visivel = FNavegador->ReturnContent();
            visivel.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // The page after login must contain the formatted CPF of the chosen taxpayer.
            // Otherwise the dialog closes here, before declarations of someone else can be listed.
            if (!visivel.contains(FormatarCpf(edCPF->text().trimmed()))) {
                MostrarAviso(QStringLiteral(
                    "O CPF selecionado não confere com o CPF do certificado digital."));
                Status(QStringLiteral("Erro."));
                butConectarECAC->setEnabled(true);
                reject();
                return true;
            }
            // Only with the CPF confirmed does a missing services text count as a timeout.
            tempo = !servicos;
        }
        if (!tempo) {
            FNavegador->DefinirURL(extrato.Valor());
            if (!FNavegador->OpenURL())
                return false;
            Status(QStringLiteral("Verificando as declarações de imposto de renda disponíveis."));
            tempo = EsperarTexto(TExtratoEcac::TEXTO_DECLARACOES) == EEspera::Esgotou;
            Status(QStringLiteral("Preparando para download."));
        }
        if (!tempo) {
            grpDeclaracoes->setEnabled(true);
            // The rows are read from the page's HTML, while the waits above look in the content
            // given by ReturnContent.
            const auto html = FNavegador->ReturnHTML2();
            if (!html)
                return false;
            const auto linhas = TExtratoEcac::LerDeclaracoes(html.Valor(), prefixo.Valor());
            if (!linhas) {
                RegistrarLog(ORIGEM, QStringLiteral("butConectarECACClick"), linhas.Erro());
                return false;
            }
            for (const TDeclaracaoEcac& d : linhas.Valor()) {
                // Column 0 is for the check box, 1 the exercise, 2 the base year and 3 the link.
                // butDownloadClick reads columns 1 and 3 back as text, so this order must match
                // there.
                auto* item = new QTreeWidgetItem(
                    lvwDeclaracoes, QStringList{QString(), d.Exercicio, d.AnoBase, d.Link});
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // A check state has to be set for the box to appear at all; rows start unmarked.
                item->setCheckState(0, Qt::Unchecked);
            }
            Status(QStringLiteral("Downloads preparados."));
            grpDeclaracoes->setTitle(
                QString::number(linhas.Valor().size())
                + QStringLiteral(" declarações disponíveis para download no site do eCAC"));
            butConectarECAC->setEnabled(true);
            butDownload->setEnabled(true);
            return true;
        }
    }
    // Common end of the three waits, for the login, the services page and the list. It returns
    // true because the user is told here.
    MostrarAviso(QStringLiteral("Excedido o tempo de resposta do eCAC ou certificado digital "
                                "inexistente.\nVerifique a conexão de internet, o certificado "
                                "digital e tente novamente."));
    Status(QStringLiteral("Erro."));
    butConectarECAC->setEnabled(true);
    return true;
}

void TfrmBaixarDeclaracoesECAC::butDownloadClick()
{
    // The marked rows are collected before the first download, in the order the list shows at that
    // moment.
    QList<QTreeWidgetItem*> marcados;
    for (int i = 0; i < lvwDeclaracoes->topLevelItemCount(); ++i)
        if (lvwDeclaracoes->topLevelItem(i)->checkState(0) == Qt::Checked)
            marcados << lvwDeclaracoes->topLevelItem(i);
    if (marcados.isEmpty()) {
        MostrarAviso(
            QStringLiteral("Deverá ser selecionada no mínimo uma declaração para o download."));
        return;
    }
    // Disabled through the question and the downloads, because events are processed meanwhile and
    // a second click would start another run. Each way out enables it again.
    butDownload->setEnabled(false);
    if (!PerguntarSimNao(QStringLiteral("Confirma o download das declarações selecionadas ?"))) {
        butDownload->setEnabled(true);
        return;
    }
    Status(QStringLiteral("Efetuando download."));
    for (qsizetype i = 0; i < marcados.size(); ++i) {
        const ResultadoSimples r = Baixar(marcados[i]->text(3), marcados[i]->text(1));
        // The first failure ends the run. Files already saved stay in the folder, and the rows
        // keep their marks.
        if (!r) {
            RegistrarLog(ORIGEM, QStringLiteral("butDownloadClick"), r.Erro());
            Status(QStringLiteral("Erro durante o download."));
            MostrarAviso(QStringLiteral(
                "Ocorreu um erro durante o download do(s) arquivo(s). Tente novamente."));
            butDownload->setEnabled(true);
            return;
        }
        if (FAoBaixar)
            FAoBaixar(marcados[i]->text(1));
        // The pause falls only between downloads: three marked rows give two pauses of two
        // seconds, with none after the last.
        if (i + 1 < marcados.size())
            FNavegador->WaitSeconds(2);
    }
    Status(QStringLiteral("Download concluído."));
    butDownload->setEnabled(true);
}

// Downloads one link and gives the file its final name. The browser is not asked for the file's
// name or progress: the method watches the folder for a name that was not there before and for a
// size that stops changing.
ResultadoSimples TfrmBaixarDeclaracoesECAC::Baixar(const QString& link, const QString& exercicio)
{
    const QString pasta = PastaDownloads();
    if (!QDir().mkpath(pasta))
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível criar a pasta ") + pasta);
    const QDir dir(pasta);
    // The names already present are recorded before the address is opened; taken later, the list
    // could include the new file, which would then never be noticed.
    const QSet<QString> antes = [&] {
        const QStringList l = dir.entryList(QDir::Files);
        return QSet<QString>(l.begin(), l.end());
    }();
    FNavegador->DefinirPastaDownload(pasta);
    FNavegador->DefinirURL(link);
    if (!FNavegador->OpenURL())
        return ResultadoSimples::Falha(QStringLiteral("Endereço recusado: ") + link);
    // A positive FLimiteDownload replaces the browser's general load time as the limit in seconds.
    const int limite = FLimiteDownload > 0 ? FLimiteDownload : TempoCargaNavegadorSegundos();
    QString novo;
    // No file has this size, so the first reading cannot pass for an unchanged one.
    qint64 tamanho = -1;
    // A limit of 3 gives four checks and three waits, with the last check made after the last
    // wait.
    for (int s = 0; s <= limite; ++s) {
        QCoreApplication::processEvents();
        for (const QString& n : dir.entryList(QDir::Files))
            if (!antes.contains(n))
                novo = n;
        if (!novo.isEmpty()) {
            const qint64 agora = QFileInfo(dir.filePath(novo)).size();
            // The file counts as complete when two checks in a row give the same size above zero.
            // Readings of 0, 4096, 9000 and 9000 end the loop at the fourth; two readings of 0 do
            // not.
            if (agora > 0 && agora == tamanho)
                break;
            tamanho = agora;
        }
        if (s < limite)
            FNavegador->WaitSeconds(1);
    }
    FNavegador->DefinirPastaDownload(QString());
    // Fails when no new name appeared, and also when the new file was still empty at the last
    // reading.
    if (novo.isEmpty() || tamanho <= 0)
        return ResultadoSimples::Falha(QStringLiteral("Nenhum arquivo recebido de ") + link);
    const QString nome = TExtratoEcac::NomeArquivo(novo, edCPF->text().trimmed(), exercicio);
    // When the received name is already the final one, this whole step must be skipped: the
    // removal below would delete the file just downloaded.
    if (nome != novo) {
        // QFile::rename does not overwrite, so a file left from an earlier download of the same
        // declaration has to go first.
        QFile::remove(dir.filePath(nome));
        if (!QFile::rename(dir.filePath(novo), dir.filePath(nome)))
            return ResultadoSimples::Falha(QStringLiteral("Não foi possível renomear ") + novo);
    }
    return {};
}

void TfrmBaixarDeclaracoesECAC::butConverterDEC_XMLClick()
{
    TfrmConverteDEC_XML conversao(FExercicio, this);
    conversao.edtCPF->setText(edCPF->text());
    conversao.edtContribuinte->setText(edNome->text());
    // The path is suggested only when the taxpayer's folder exists, which Baixar sees to on the
    // first download; otherwise the field is left as the conversion window set it.
    if (QFileInfo(PastaDownloads()).isDir())
        conversao.edtCaminho->setText(QDir::toNativeSeparators(PastaDownloads()));
    // The hook gets the window with its fields filled and before it is shown.
    if (FAoAbrirConversao)
        FAoAbrirConversao(&conversao);
    Dialogos().ExibirJanela(&conversao);
}
