// The e-mail account set-up wizard.

#include "TfrmSmtpConfig.h"

#include "TrabalhoEmSegundoPlano.h"

#include <common/TModeloEmail.h>
#include <office/email/TEmail.h>

#include <common/ModeloAno.h>
#include <common/ModelosDocumento.h>
#include <controls/NotificacaoEvento.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/CaminhoArquivo.h>
#include <platform/ServicoDialogos.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Grows the label's own font instead of setting a fixed size, so a 9 point font gives an 11 point
// title that still follows the application font. Word wrap lets long titles break instead of
// widening the dialog.
QLabel* TituloPagina(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

// Body text of the pages. Wrapping matters here because several texts are whole paragraphs on one
// line.
QLabel* Texto(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setWordWrap(true);
    return l;
}

// Listing, reading and saving accounts all take the folder from here; if one of them used another
// path, saved accounts would not appear in the name list.
QString PastaEmail(const TExercicio& exercicio)
{
    return exercicio.Pasta() + QStringLiteral("/Email");
}

// The recovery message when the data folder holds no template of its own.
const QString CORPO_RECUPERACAO = QStringLiteral(
    "<html><body><p>$DATAHORA</p><p>Conta de e-mail: $CONTAEMAIL</p>"
    "<p>Código de recuperação da senha de configuração: <b>$SENHARECUPERADA</b></p>"
    "<p>Informe este código no campo Senha do assistente de configuração de e-mail do Fiscor. "
    "Ele vale uma única vez.</p></body></html>");

}   // namespace

// Builds the six pages, then fills the first with the accounts found on disk. Email is the account
// being edited: page 0 names or opens it, page 1 may apply a provider, page 2 edits its servers,
// page 3 tests it, and page 4 or 5 ends with the save. LerConta copies the boxes into Email and
// MostrarConta copies Email into the boxes, so code that changes Email must show it again, and
// code about to use it must read the boxes first.
TfrmSmtpConfig::TfrmSmtpConfig(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOForm(parent), FExercicio(exercicio)
{
    setObjectName(QStringLiteral("frmSmtpConfig"));
    SetTitulo(QStringLiteral("Configuração de E-mail"));
    setAttribute(Qt::WA_DeleteOnClose);
    FArquivo = FExercicio.Pasta() + QStringLiteral("/Dados/Email.htm");

    auto* layout = new QVBoxLayout(this);
    pgPaginas = new QStackedWidget(this);
    pgPaginas->setObjectName(QStringLiteral("pgPaginas"));
    // The order fixes the page numbers used by IrPara and by the switches on iPainel: 0 name and
    // password, 1 provider, 2 servers, 3 test, 4 success, 5 failure. Inserting a page means
    // renumbering those.
    pgPaginas->addWidget(CriarPaginaInicial());
    pgPaginas->addWidget(CriarPaginaProvedor());
    pgPaginas->addWidget(CriarPaginaServidor());
    pgPaginas->addWidget(CriarPaginaTeste());
    pgPaginas->addWidget(CriarPaginaFinal(true));
    pgPaginas->addWidget(CriarPaginaFinal(false));
    layout->addWidget(pgPaginas);

    auto* linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    layout->addWidget(linha);
    auto* botoes = new QHBoxLayout();
    botoes->addStretch();
    btnVoltar = new TMOFlatButton(QStringLiteral("< Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnAvancar = new TMOFlatButton(QStringLiteral("Avançar >"), this);
    btnAvancar->setObjectName(QStringLiteral("btnAvancar"));
    btnCancelar = new TMOFlatButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (TMOFlatButton* b : {btnVoltar, btnAvancar, btnCancelar}) {
        b->setMinimumSize(90, 28);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    resize(640, 560);

    connect(btnAvancar, &QAbstractButton::clicked, this, [this] { btnAvancarClick(); });
    connect(btnVoltar, &QAbstractButton::clicked, this, [this] { btnVoltarClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { reject(); });

    // On opening: the folder, the account object and the names of the accounts there.
    QDir().mkpath(PastaEmail(FExercicio));
    // The account object needs its folder before it can be saved; the places that later replace
    // Email as a whole set it again.
    Email.Caminho = PastaEmail(FExercicio);
    // Each account is one file named after it, so cutting the four characters of ".dat" gives the
    // name: "conta1.dat" becomes "conta1". Names starting with a dot are skipped.
    for (const QString& arquivo :
         ListarComCuringa(PastaEmail(FExercicio), QStringLiteral("*.dat")))
        if (!arquivo.startsWith(QLatin1Char('.')))
            FNomes << arquivo.chopped(4);
    // Filling an empty combo box selects its first entry, and the connected signal then runs
    // NomeAlterado, which uses btnAvancar. So this must come after the buttons are created and
    // FNomes is filled. The next two lines undo the selection, so that no account is offered by
    // default.
    cbNome->addItems(FNomes);
    cbNome->setCurrentIndex(-1);
    cbNome->setEditText(QString());
    // Called directly because with no accounts on disk the text never changed and no signal came.
    // It puts the page in the state for a new account: confirmation shown, "Avançar" off.
    NomeAlterado(QString());
    btnVoltar->setEnabled(false);
    IrPara(0);
}

// The first page serves two cases at once: a listed name needs only its password, a new one needs
// a password and its confirmation. NomeAlterado switches between them as the name changes.
QWidget* TfrmSmtpConfig::CriarPaginaInicial()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    l->addWidget(TituloPagina(
        QStringLiteral("Seja bem-vindo ao assistente de configuração de e-mail."), p));
    QString introducao = QStringLiteral(
        "Este assistente irá ajudá-lo a configurar a sua conta de e-mail para facilitar o envio "
        "de planilhas e análises financeiras aos contribuintes registrados no programa IRPF9999 "
        "da Receita Federal.\n \nPara isso, os e-mails deverão ser informados na opção contas de "
        "e-mail da rotina Preparação da Declaração.\n\nTodas as informações de configurações "
        "serão armazenadas em um arquivo criptografado e informado no final do processo.\n\nPor "
        "segurança, informe o seu nome e senha para acessar as configurações do e-mail. Este "
        "nome e senha serão solicitados todas as vezes que for solicitado o envio de e-mail em "
        "rotinas do Fiscor.");
    // The text carries IRPF9999 as a placeholder for the year in use; with "2024" it reads
    // IRPF2024.
    introducao.replace(QStringLiteral("IRPF9999"),
                       QStringLiteral("IRPF") + FExercicio.Exercicio());
    l->addWidget(Texto(introducao, p));

    auto* campos = new QFormLayout();
    cbNome = new QComboBox(p);
    cbNome->setObjectName(QStringLiteral("cbNome"));
    cbNome->setEditable(true);
    // Without this, Enter would add the typed name to the list, which would then no longer match
    // FNomes, the list that decides whether an account exists.
    cbNome->setInsertPolicy(QComboBox::NoInsert);
    campos->addRow(QStringLiteral("Nome:"), cbNome);
    edtSenha = new QLineEdit(p);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setMaxLength(60);
    campos->addRow(QStringLiteral("Senha:"), edtSenha);
    lblConfirma = new QLabel(QStringLiteral("Confirme a senha:"), p);
    edtConfirma = new QLineEdit(p);
    edtConfirma->setObjectName(QStringLiteral("edtConfirma"));
    edtConfirma->setEchoMode(QLineEdit::Password);
    edtConfirma->setMaxLength(60);
    campos->addRow(lblConfirma, edtConfirma);
    l->addLayout(campos);
    // Why "Avançar" waits while a new account's password is not confirmed.
    lblDicaSenha = new QLabel(p);
    lblDicaSenha->setObjectName(QStringLiteral("lblDicaSenha"));
    lblDicaSenha->setStyleSheet(QStringLiteral("color: #C00000;"));
    lblDicaSenha->hide();
    l->addWidget(lblDicaSenha);

    pnlRecuperar = new QFrame(p);
    pnlRecuperar->setObjectName(QStringLiteral("pnlRecuperar"));
    auto* r = new QHBoxLayout(pnlRecuperar);
    r->addWidget(Texto(QStringLiteral("Esqueceu a senha? Um código de acesso pode ser enviado "
                                      "para o endereço de e-mail da conta."),
                       pnlRecuperar));
    btnRecuperar = new TMOFlatButton(QStringLiteral("Recuperar senha"), pnlRecuperar);
    btnRecuperar->setObjectName(QStringLiteral("btnRecuperar"));
    btnRecuperar->setMinimumSize(120, 28);
    r->addWidget(btnRecuperar);
    // Shown by btnAvancarClick only after a wrong password for an existing account.
    pnlRecuperar->hide();
    l->addWidget(pnlRecuperar);
    l->addStretch();

    // currentTextChanged covers both typing and picking from the list. Typing towards a listed
    // name therefore switches the page at the moment the text matches it, and back again with the
    // next letter.
    connect(cbNome, &QComboBox::currentTextChanged, this,
            [this](const QString& nome) { NomeAlterado(nome); });
    connect(edtSenha, &QLineEdit::textChanged, this, [this] { ConferirConfirmacao(); });
    connect(edtConfirma, &QLineEdit::textChanged, this, [this] { ConferirConfirmacao(); });
    connect(btnRecuperar, &QAbstractButton::clicked, this, [this] { btnRecuperarClick(); });
    return p;
}

// The provider list is left empty here; CarregarProvedores fills it whenever the wizard enters
// this page.
QWidget* TfrmSmtpConfig::CriarPaginaProvedor()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    l->addWidget(TituloPagina(QStringLiteral("Selecione o provedor de e-mail."), p));
    l->addWidget(Texto(QStringLiteral("Escolha qual é o seu provedor de e-mail ou selecione a "
                                      "opção 'Desejo informar os dados para envio de e-mail "
                                      "manualmente.'"),
                       p));
    lstProvedores = new QListWidget(p);
    lstProvedores->setObjectName(QStringLiteral("lstProvedores"));
    l->addWidget(lstProvedores);
    chkManual = new QCheckBox(
        QStringLiteral("Desejo informar manualmente os dados para envio de e-mail."), p);
    chkManual->setObjectName(QStringLiteral("chkManual"));
    l->addWidget(chkManual);
    return p;
}

// The login boxes appear twice, for outgoing and incoming mail, and are independent: nothing
// copies one tab to the other. This page holds the boxes that LerConta and MostrarConta exchange
// with Email.
QWidget* TfrmSmtpConfig::CriarPaginaServidor()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    l->addWidget(TituloPagina(QStringLiteral("Informações sobre a conta de e-mail"), p));
    auto* linhaEmail = new QFormLayout();
    edtEmail = new QLineEdit(p);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    linhaEmail->addRow(QStringLiteral("E-mail:"), edtEmail);
    l->addLayout(linhaEmail);
    l->addWidget(TituloPagina(QStringLiteral("Configurações do Servidor de E-mail"), p));

    auto* abas = new QTabWidget(p);
    auto* smtp = new QWidget(abas);
    auto* fs = new QFormLayout(smtp);
    edtSmtpServidor = new QLineEdit(smtp);
    edtSmtpServidor->setObjectName(QStringLiteral("edtSmtpServidor"));
    fs->addRow(QStringLiteral("Servidor:"), edtSmtpServidor);
    // The usual SMTP port without encryption, as 110 below is for POP3. Both are starting texts
    // that MostrarConta replaces with what the account or provider holds.
    edtSmtpPorta = new QLineEdit(QStringLiteral("25"), smtp);
    edtSmtpPorta->setObjectName(QStringLiteral("edtSmtpPorta"));
    fs->addRow(QStringLiteral("Porta:"), edtSmtpPorta);
    chkRequerAutenticacao = new QCheckBox(QStringLiteral("Requer autenticação."), smtp);
    chkRequerAutenticacao->setObjectName(QStringLiteral("chkRequerAutenticacao"));
    fs->addRow(chkRequerAutenticacao);
    edtSmtpUsuario = new QLineEdit(smtp);
    edtSmtpUsuario->setObjectName(QStringLiteral("edtSmtpUsuario"));
    fs->addRow(QStringLiteral("Usuário:"), edtSmtpUsuario);
    edtSmtpSenha = new QLineEdit(smtp);
    edtSmtpSenha->setObjectName(QStringLiteral("edtSmtpSenha"));
    edtSmtpSenha->setEchoMode(QLineEdit::Password);
    fs->addRow(QStringLiteral("Senha:"), edtSmtpSenha);
    chkRequerPop3 = new QCheckBox(QStringLiteral("Requer login na conta de entrada (POP3)"), smtp);
    chkRequerPop3->setObjectName(QStringLiteral("chkRequerPop3"));
    fs->addRow(chkRequerPop3);
    // Radio buttons exclude each other within one parent. Each trio needs its own group box, or
    // choosing SSL for SMTP would clear the choice made for the other buttons beside it.
    auto* cripto = new QGroupBox(QStringLiteral("Tipo de conexão criptografada:"), smtp);
    auto* lc = new QHBoxLayout(cripto);
    rbSmtpNenhum = new QRadioButton(QStringLiteral("Nenhum"), cripto);
    rbSmtpNenhum->setObjectName(QStringLiteral("rbSmtpNenhum"));
    rbSmtpSSL = new QRadioButton(QStringLiteral("SSL"), cripto);
    rbSmtpSSL->setObjectName(QStringLiteral("rbSmtpSSL"));
    rbSmtpTLS = new QRadioButton(QStringLiteral("TLS"), cripto);
    rbSmtpTLS->setObjectName(QStringLiteral("rbSmtpTLS"));
    rbSmtpNenhum->setChecked(true);
    lc->addWidget(rbSmtpNenhum);
    lc->addWidget(rbSmtpSSL);
    lc->addWidget(rbSmtpTLS);
    fs->addRow(cripto);
    abas->addTab(smtp, QStringLiteral("Servidor de Saída (SMTP)"));

    auto* pop = new QWidget(abas);
    auto* fp = new QFormLayout(pop);
    edtPopServidor = new QLineEdit(pop);
    edtPopServidor->setObjectName(QStringLiteral("edtPopServidor"));
    fp->addRow(QStringLiteral("Servidor:"), edtPopServidor);
    edtPopPorta = new QLineEdit(QStringLiteral("110"), pop);
    edtPopPorta->setObjectName(QStringLiteral("edtPopPorta"));
    fp->addRow(QStringLiteral("Porta:"), edtPopPorta);
    edtPopUsuario = new QLineEdit(pop);
    edtPopUsuario->setObjectName(QStringLiteral("edtPopUsuario"));
    fp->addRow(QStringLiteral("Usuário:"), edtPopUsuario);
    edtPopSenha = new QLineEdit(pop);
    edtPopSenha->setObjectName(QStringLiteral("edtPopSenha"));
    edtPopSenha->setEchoMode(QLineEdit::Password);
    fp->addRow(QStringLiteral("Senha:"), edtPopSenha);
    auto* criptoPop = new QGroupBox(QStringLiteral("Tipo de conexão criptografada:"), pop);
    auto* lp = new QHBoxLayout(criptoPop);
    rbPopNenhum = new QRadioButton(QStringLiteral("Nenhum"), criptoPop);
    rbPopNenhum->setObjectName(QStringLiteral("rbPopNenhum"));
    rbPopSSL = new QRadioButton(QStringLiteral("SSL"), criptoPop);
    rbPopSSL->setObjectName(QStringLiteral("rbPopSSL"));
    rbPopTLS = new QRadioButton(QStringLiteral("TLS"), criptoPop);
    rbPopTLS->setObjectName(QStringLiteral("rbPopTLS"));
    rbPopNenhum->setChecked(true);
    lp->addWidget(rbPopNenhum);
    lp->addWidget(rbPopSSL);
    lp->addWidget(rbPopTLS);
    fp->addRow(criptoPop);
    abas->addTab(pop, QStringLiteral("Servidor de Entrada (POP3)"));
    l->addWidget(abas);
    return p;
}

QWidget* TfrmSmtpConfig::CriarPaginaTeste()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    l->addWidget(Texto(
        QStringLiteral("Para validarmos se as configurações realizadas anteriormente estão "
                       "corretas, iremos enviar um e-mail para a caixa de entrada da conta "
                       "descrita na configuração.\n\nCaso você não queira realizar este teste, "
                       "basta clicar sobre o botão Avançar."),
        p));
    const QString passos[3] = {QStringLiteral("Conectando  no servidor"),
                               QStringLiteral("Enviando e-mail"),
                               QStringLiteral("Desconectando do servidor")};
    // The array index is the step number MarcarPasso takes, while the object names count from 1:
    // step 0 is "lblPasso1". The labels start empty, with a minimum width so that the step texts
    // stay aligned before a mark is drawn.
    for (int i = 0; i < 3; ++i) {
        auto* linha = new QHBoxLayout();
        lblPasso[i] = new QLabel(p);
        lblPasso[i]->setObjectName(QStringLiteral("lblPasso%1").arg(i + 1));
        lblPasso[i]->setMinimumWidth(20);
        linha->addWidget(lblPasso[i]);
        linha->addWidget(new QLabel(passos[i], p));
        linha->addStretch();
        l->addLayout(linha);
    }
    auto* botoes = new QHBoxLayout();
    btnTeste = new TMOFlatButton(QStringLiteral("Realizar Teste"), p);
    btnTeste->setObjectName(QStringLiteral("btnTeste"));
    btnDetalhes = new TMOFlatButton(QStringLiteral("Exibir Detalhes"), p);
    btnDetalhes->setObjectName(QStringLiteral("btnDetalhes"));
    for (TMOFlatButton* b : {btnTeste, btnDetalhes}) {
        b->setMinimumSize(120, 28);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    l->addLayout(botoes);
    memDetalhes = new QPlainTextEdit(p);
    memDetalhes->setObjectName(QStringLiteral("memDetalhes"));
    memDetalhes->setReadOnly(true);
    memDetalhes->hide();
    l->addWidget(memDetalhes);
    l->addStretch();

    connect(btnTeste, &QAbstractButton::clicked, this, [this] { btnTesteClick(); });
    connect(btnDetalhes, &QAbstractButton::clicked, this, [this] {
        // isHidden tells whether the memo itself was hidden, whatever the state of the page around
        // it, so the button text and the memo stay in step. The memo keeps collecting lines while
        // hidden.
        const bool mostrar = memDetalhes->isHidden();
        memDetalhes->setVisible(mostrar);
        btnDetalhes->setText(mostrar ? QStringLiteral("Ocultar Detalhes")
                                     : QStringLiteral("Exibir Detalhes"));
    });
    return p;
}

// Builds both endings. lblArquivo is created only by the success page, so it may be filled only
// for that one; btnAvancarClick writes the file name there just before showing it.
QWidget* TfrmSmtpConfig::CriarPaginaFinal(bool sucesso)
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    if (sucesso) {
        l->addWidget(TituloPagina(QStringLiteral("Parabéns !"), p));
        l->addWidget(Texto(QStringLiteral("Você já pode enviar e-mail aos contribuintes "
                                          "registrados no programa do Imposto de Renda de "
                                          "Pessoas Físicas da Receita Federal pelo Tarvel "
                                          "Fiscor."),
                           p));
        lblArquivo = Texto(QString(), p);
        lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
        l->addWidget(lblArquivo);
    } else {
        l->addWidget(TituloPagina(QStringLiteral("Falha na configuração"), p));
        l->addWidget(Texto(
            QStringLiteral("Para gravar os dados atuais e realizar a configurações mais tarde, "
                           "clique sobre o botão Finalizar.\n \nPara rever as configurações, "
                           "clique sobre o botão voltar até a configuração desejada.\n\nEsta "
                           "conta ainda não poderá ser utilizada para envio de e-mail."),
            p));
    }
    l->addStretch();
    return p;
}

// Moves the stack and iPainel together; setting only one would make the buttons act for a page
// that is not on screen. The state and text of the buttons are left to the callers.
void TfrmSmtpConfig::IrPara(int pagina)
{
    iPainel = pagina;
    pgPaginas->setCurrentIndex(pagina);
}

// Runs on each change of the name, and again when the user comes back to the first page. Besides
// showing or hiding the confirmation, it drops a pending password replacement, so an accepted
// recovery code does not carry over to another name.
void TfrmSmtpConfig::NomeAlterado(const QString& nome)
{
    Email.Nome = nome;
    // An existing account (the name as listed, letter case included) opens with its password;
    // a new one asks the password twice.
    const bool existente = FNomes.contains(nome);
    bNovaSenha = false;
    lblConfirma->setVisible(!existente);
    edtConfirma->setVisible(!existente);
    if (existente) {
        // An existing account may go on at once, since its password is checked by btnAvancarClick
        // after the file is read.
        btnAvancar->setEnabled(true);
        lblDicaSenha->hide();
        btnAvancar->setToolTip(QString());
    } else {
        ConferirConfirmacao();
    }
}

// Keeps "Avançar" off until both password boxes are filled and equal. It acts only on the first
// page and only while the confirmation is asked for, because on later pages the button must not
// depend on these boxes.
void TfrmSmtpConfig::ConferirConfirmacao()
{
    if (iPainel != 0 || edtConfirma->isHidden())
        return;
    const QString senha = edtSenha->text().trimmed();
    const QString confirma = edtConfirma->text().trimmed();
    // Equality is tested on the raw texts and emptiness on the trimmed ones. So "abc" and "abc "
    // do not match, and a password made only of spaces counts as empty.
    const bool confere = edtSenha->text() == edtConfirma->text();
    btnAvancar->setEnabled(!senha.isEmpty() && !confirma.isEmpty() && confere);
    // Said once something is typed: which of the two boxes still holds "Avançar" back.
    const QString dica = senha.isEmpty() && confirma.isEmpty() ? QString()
                         : senha.isEmpty()    ? QStringLiteral("Informe a senha da nova conta.")
                         : confirma.isEmpty() ? QStringLiteral("Confirme a senha para avançar.")
                         : !confere ? QStringLiteral("As senhas digitadas não conferem.")
                                    : QString();
    lblDicaSenha->setText(dica);
    lblDicaSenha->setVisible(!dica.isEmpty());
    btnAvancar->setToolTip(dica);
}

// Locks what a provider dictates: servers, ports, encryption and the two requirement boxes. The
// e-mail address and the user names and passwords are left out on purpose of the list, since they
// belong to the user and must stay editable with a chosen provider.
void TfrmSmtpConfig::HabilitarServidor(bool ligado)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             edtSmtpServidor, edtSmtpPorta, chkRequerAutenticacao, chkRequerPop3, edtPopServidor,
             edtPopPorta, rbSmtpNenhum, rbSmtpSSL, rbSmtpTLS, rbPopNenhum, rbPopSSL, rbPopTLS})
        w->setEnabled(ligado);
}

// Overwrites the whole server page from Email. Text typed there and not yet taken by LerConta is
// lost, so callers that may have unsaved typing read it first.
void TfrmSmtpConfig::MostrarConta()
{
    edtEmail->setText(Email.Endereco);
    const TServidorSMTP& s = Email.ServidorSMTP;
    edtSmtpServidor->setText(s.Servidor);
    edtSmtpPorta->setText(s.Porta);
    chkRequerAutenticacao->setChecked(s.RequerAutenticacao);
    chkRequerPop3->setChecked(s.RequerLoginPOP3);
    edtSmtpUsuario->setText(s.Usuario);
    edtSmtpSenha->setText(s.Senha);
    // "Nenhum" is checked first so that an account with neither flag does not keep the choice of
    // the one shown before. If both flags were set, TLS would be checked last and win.
    rbSmtpNenhum->setChecked(true);
    if (s.SSLAtivo)
        rbSmtpSSL->setChecked(true);
    if (s.TLSAtivo)
        rbSmtpTLS->setChecked(true);
    const TServidorPOP& p = Email.ServidorPOP;
    edtPopServidor->setText(p.Servidor);
    edtPopPorta->setText(p.Porta);
    edtPopUsuario->setText(p.Usuario);
    edtPopSenha->setText(p.Senha);
    rbPopNenhum->setChecked(true);
    if (p.SSLAtivo)
        rbPopSSL->setChecked(true);
    if (p.TLSAtivo)
        rbPopTLS->setChecked(true);
}

// The counterpart of MostrarConta. The name, folder, access password and provider have no box on
// the server page and keep their values in Email. As the radio buttons exclude each other, at most
// one of SSLAtivo and TLSAtivo comes out true for each server.
void TfrmSmtpConfig::LerConta()
{
    Email.Endereco = edtEmail->text();
    TServidorSMTP& s = Email.ServidorSMTP;
    s.Servidor = edtSmtpServidor->text();
    s.Porta = edtSmtpPorta->text();
    s.RequerAutenticacao = chkRequerAutenticacao->isChecked();
    s.RequerLoginPOP3 = chkRequerPop3->isChecked();
    s.Usuario = edtSmtpUsuario->text();
    s.Senha = edtSmtpSenha->text();
    s.SSLAtivo = rbSmtpSSL->isChecked();
    s.TLSAtivo = rbSmtpTLS->isChecked();
    TServidorPOP& p = Email.ServidorPOP;
    p.Servidor = edtPopServidor->text();
    p.Porta = edtPopPorta->text();
    p.Usuario = edtPopUsuario->text();
    p.Senha = edtPopSenha->text();
    p.SSLAtivo = rbPopSSL->isChecked();
    p.TLSAtivo = rbPopTLS->isChecked();
}

// The rows of lstProvedores and the entries of FProvedores must keep the same order, because
// btnAvancarClick uses the selected row as an index. Both are cleared first, so a failed read
// leaves both empty and the manual option still leads on.
void TfrmSmtpConfig::CarregarProvedores()
{
    lstProvedores->clear();
    FProvedores.clear();
    QString aviso;
    const Resultado<QList<TProvedorEmail>> lidos = CarregarProvedoresEmail(FExercicio, aviso);
    if (!lidos) {
        MostrarAviso(lidos.Erro());
        return;
    }
    // A notice can come along with a valid list; it is shown and the loading goes on.
    if (!aviso.isEmpty())
        MostrarAviso(aviso);
    // Reloading builds new rows, so a provider picked earlier has to be picked again.
    FProvedores = lidos.Valor();
    for (const TProvedorEmail& p : FProvedores)
        lstProvedores->addItem(p.Nome);
}

// Acts for the current page: checks it, moves what it holds into Email and chooses the next one. A
// refused step returns without leaving the page. The account file is written only at the end, in
// the default branch, so cancelling earlier changes nothing on disk.
void TfrmSmtpConfig::btnAvancarClick()
{
    // Tested on whatever page is current, since the name also becomes the file name; without one
    // the wizard goes back to the start.
    if (cbNome->currentText().trimmed().isEmpty()) {
        MostrarAviso(QStringLiteral("Selecionar ou informar um nome de usuário"));
        IrPara(0);
        cbNome->setFocus();
        return;
    }
    switch (iPainel) {
    case 0: {
        Email.Nome = cbNome->currentText();
        // A visible confirmation means a new account or a password being replaced after recovery;
        // a hidden one means an existing account to open. isHidden reads the box's own state,
        // which NomeAlterado and the recovery branch set.
        if (!edtConfirma->isHidden()) {
            if (edtSenha->text() != edtConfirma->text()) {
                MostrarAviso(
                    QStringLiteral("A senha informada não confere, favor digitá-la novamente."));
                edtSenha->setFocus();
                return;
            }
            // Held in memory until the save at the end; until then the file keeps its earlier
            // password.
            Email.SenhaArquivo = edtSenha->text();
            if (bNovaSenha) {
                // The recovery code opened the account: it goes on with the new password.
                bNovaSenha = false;
                // Email already holds the account that was read when the code was accepted, so the
                // provider page is skipped and its settings are shown as stored.
                HabilitarServidor(true);
                MostrarConta();
                IrPara(2);
                btnVoltar->setEnabled(true);
                return;
            }
            CarregarProvedores();
            IrPara(1);
            btnVoltar->setEnabled(true);
            return;
        }
        // Read into a separate object, so Email does not receive the stored settings before the
        // password or the recovery code is accepted.
        TEmailConta conta;
        conta.Caminho = PastaEmail(FExercicio);
        conta.Nome = Email.Nome;
        const ResultadoSimples lida = conta.Ler();
        if (!lida) {
            MostrarAviso(
                QStringLiteral("Não foi possível abrir o arquivo ")
                + QDir::toNativeSeparators(PastaEmail(FExercicio) + QLatin1Char('/') + Email.Nome)
                + QStringLiteral(".dat. Exclua este arquivo da pasta e configure "
                                 "novamente a conta de e-mail."));
            return;
        }
        const QString digitada = edtSenha->text();
        // The access password is stored inside the account file, so the file must be read before
        // the typed text can be compared with it.
        if (conta.SenhaArquivo == digitada) {
            Email = conta;
            Email.Caminho = PastaEmail(FExercicio);
            pnlRecuperar->hide();
            HabilitarServidor(true);
            MostrarConta();
            IrPara(2);
            btnVoltar->setEnabled(true);
            return;
        }
        // Comes after the password test, so a code is tried only when the normal password does not
        // match.
        if (FCodigo.Conferir(digitada)) {
            // Opened once by the code: a new access password replaces the forgotten one.
            Email = conta;
            Email.Caminho = PastaEmail(FExercicio);
            pnlRecuperar->hide();
            edtSenha->clear();
            edtConfirma->clear();
            lblConfirma->show();
            edtConfirma->show();
            // Tells the next click that this is an existing account with a new password. Without
            // it, the visible confirmation would send the user through the new-account path and
            // the provider page.
            bNovaSenha = true;
            // Off until ConferirConfirmacao sees two equal passwords; both boxes were just
            // emptied.
            btnAvancar->setEnabled(false);
            MostrarInformacao(QStringLiteral("Código de recuperação aceito. Informe a nova senha "
                                             "de acesso e a sua confirmação."));
            edtSenha->setFocus();
            return;
        }
        MostrarAviso(QStringLiteral("Senha ou usuário não confere."));
        // A wrong password is the moment the recovery offer becomes useful.
        pnlRecuperar->show();
        return;
    }
    case 1: {
        // Starts unlocked, so a lock left by an earlier provider choice does not survive a switch
        // to manual entry.
        HabilitarServidor(true);
        if (!chkManual->isChecked()) {
            HabilitarServidor(false);
            const QList<QListWidgetItem*> escolhidos = lstProvedores->selectedItems();
            const int linha = escolhidos.isEmpty() ? -1 : lstProvedores->row(escolhidos.first());
            // Reads the boxes before the provider is applied, because MostrarConta rewrites them
            // all from Email afterwards. On a new account this also carries the starting ports 25
            // and 110 into Email.
            LerConta();
            // No selected row gives -1: the provider name is emptied and no settings are applied.
            Email.Provedor = linha >= 0 ? FProvedores.at(linha).Nome : QString();
            if (linha >= 0) {
                FProvedores.at(linha).Aplicar(Email);
                MostrarConta();
            }
        }
        IrPara(2);
        return;
    }
    case 2:
        LerConta();
        // Sent on leaving the page with an address that is not blank, before any test or save.
        if (!Email.Endereco.trimmed().isEmpty())
            NotificarEvento(QStringLiteral("ConfiguracaoEmail"), {{}, {}, {Email.Endereco}});
        // The settings may have changed since the last test, so an earlier success no longer
        // counts and must be earned again.
        bTeste = false;
        bErros = false;
        IrPara(3);
        btnVoltar->setEnabled(true);
        return;
    case 3:
        // Success needs a test that ran and had no errors. A skipped test (bTeste false) and a
        // failed one (both true) lead to page 5, where "Voltar" stays available for corrections.
        if (bTeste && !bErros) {
            lblArquivo->setText(QStringLiteral("Todas as informações desta configuração foram "
                                               "armazenadas no arquivo ")
                                + Email.Nome
                                + QStringLiteral(".DAT. Caso você não lembre a senha basta "
                                                 "excluir este arquivo e executar este "
                                                 "assistente novamente."));
            IrPara(4);
            btnAvancar->setText(QStringLiteral("Concluir"));
            // After a successful test the only way on is "Concluir", which saves the account.
            btnVoltar->setEnabled(false);
            btnCancelar->setEnabled(false);
        } else {
            IrPara(5);
            btnAvancar->setText(QStringLiteral("Finalizar"));
            btnCancelar->setEnabled(false);
        }
        return;
    // Pages 4 and 5 share the save. If it fails, the error is shown and the dialog stays on the
    // page, so the same button can try again.
    default: {
        // A failed or skipped test still keeps the account.
        Email.Caminho = PastaEmail(FExercicio);
        const ResultadoSimples gravada = Email.Gravar();
        if (!gravada) {
            MostrarErro(gravada.Erro());
            return;
        }
        accept();
        return;
    }
    }
}

// Besides moving back, each case restores the button states and texts that the page it returns to
// expects.
void TfrmSmtpConfig::btnVoltarClick()
{
    switch (iPainel) {
    case 1:
        IrPara(0);
        btnVoltar->setEnabled(false);
        // Must follow IrPara(0), because ConferirConfirmacao does nothing while iPainel is another
        // page. It sets "Avançar" and the confirmation again for the name in the box.
        NomeAlterado(cbNome->currentText());
        break;
    case 2:
        // Keeps what was typed on the server page, which the next step forward may rewrite from
        // Email.
        LerConta();
        CarregarProvedores();
        IrPara(1);
        break;
    case 3: IrPara(2); break;
    case 4:
    case 5:
        IrPara(3);
        // The end pages renamed "Avançar" and disabled "Cancelar"; the test page needs both as
        // they were.
        btnAvancar->setText(QStringLiteral("Avançar >"));
        btnVoltar->setEnabled(true);
        btnCancelar->setEnabled(true);
        break;
    default: break;
    }
}

// passo runs from 0 to 2, the size of lblPasso. The mark is also stored as the property "marca",
// so the state can be read without comparing pictures.
void TfrmSmtpConfig::MarcarPasso(int passo, EMarcaPasso marca)
{
    // Drawn by the style, so that no symbol font is needed.
    QLabel* l = lblPasso[passo];
    // SP_CustomBase stands for "no picture" here, so EMarcaPasso::Nenhuma empties the label.
    QStyle::StandardPixmap figura = QStyle::SP_CustomBase;
    switch (marca) {
    case EMarcaPasso::EmCurso: figura = QStyle::SP_ArrowRight; break;
    case EMarcaPasso::Feito: figura = QStyle::SP_DialogApplyButton; break;
    case EMarcaPasso::Falhou: figura = QStyle::SP_MessageBoxCritical; break;
    case EMarcaPasso::Nenhuma: break;
    }
    l->setProperty("marca", int(marca));
    if (figura == QStyle::SP_CustomBase)
        l->clear();
    else
        l->setPixmap(style()->standardIcon(figura, nullptr, l).pixmap(16, 16));
}

void TfrmSmtpConfig::AdicionarDetalhe(const QString& linha)
{
    memDetalhes->appendPlainText(linha);
}

// Sends a message from the account to itself with the settings in the boxes, saved or not. The
// outcome goes into bTeste and bErros, which btnAvancarClick uses to choose the last page.
void TfrmSmtpConfig::btnTesteClick()
{
    for (int i = 0; i < 3; ++i)
        MarcarPasso(i, EMarcaPasso::Nenhuma);
    memDetalhes->clear();
    bTeste = false;
    MarcarPasso(0, EMarcaPasso::EmCurso);
    LerConta();

    // A copy, so the background work uses the settings as they were at the click and does not
    // touch the dialog's own object.
    const TEmailConta conta = Email;
    QString corpo;
    // The user's message template, with its years replaced. When the file is missing or the
    // replacement fails, corpo stays empty and the body of the message is not set below.
    if (QFileInfo(FArquivo).isFile()) {
        const Resultado<QString> r = TrocaAnosDocto(TModeloEmail::Ler(FArquivo).Texto,
                                                    FExercicio.Exercicio(), FExercicio.AnoBase());
        corpo = r ? r.Valor() : QString();
    }
    const QString logo = ArquivoLogoEmail();

    bool conectou = false;
    bool enviou = false;
    QPointer<TfrmSmtpConfig> eu(this);
    // Called from the background work, while the memo may be touched only in the dialog's thread;
    // the queued call carries the line over there. The QPointer is tested when the line arrives,
    // as the dialog may be gone by then.
    auto status = [eu](const QString& linha) {
        QMetaObject::invokeMethod(
            eu.data(),
            [eu, linha] {
                if (eu)
                    eu->AdicionarDetalhe(linha);
            },
            Qt::QueuedConnection);
    };
    // Set before the work starts and cleared after it: the disabled window takes no clicks, and
    // closeEvent refuses to close while FOcupado is true.
    FOcupado = true;
    setEnabled(false);
    // The work captures local variables by reference and its results are read right below, so this
    // relies on the call returning only when the work has ended. It reports through those
    // variables and status, and leaves the widgets alone.
    ExecutarEmSegundoPlano([&] {
        TEmail e;
        e.ConfigurarConta(conta);
        e.OnStatus = status;
        bool portaOk = false;
        // The port is text typed by the user: " 587 " passes, while "abc" or an empty box fails.
        // Returning here leaves conectou false, so the first step gets the error mark.
        conta.ServidorSMTP.Porta.trimmed().toInt(&portaOk);
        if (!portaOk) {
            status(QStringLiteral("Não foi possível conectar no servidor. Erro: a porta \"%1\" "
                                  "não é um número.")
                       .arg(conta.ServidorSMTP.Porta));
            return;
        }
        conectou = e.Conectar();
        if (!conectou)
            return;
        e.De = conta.Endereco;
        e.Para = conta.Endereco;
        e.Assunto = QStringLiteral("Fiscor - Teste de envio de email");
        if (!corpo.isEmpty())
            e.Corpo = QStringList{corpo};
        e.Anexos = QStringList{logo};
        enviou = e.Enviar();
        e.Desconectar();
    });
    setEnabled(true);
    FOcupado = false;
    // Each step done gets its tick; the one that failed, the error mark.
    MarcarPasso(0, conectou ? EMarcaPasso::Feito : EMarcaPasso::Falhou);
    // Later steps are marked only if they were reached. Connected but not sent gives a tick, an
    // error mark and a blank third step, and bErros becomes true.
    if (conectou)
        MarcarPasso(1, enviou ? EMarcaPasso::Feito : EMarcaPasso::Falhou);
    if (enviou)
        MarcarPasso(2, EMarcaPasso::Feito);
    bErros = !(conectou && enviou);
    // Set last: it says that a test ran to its end, not that it succeeded.
    bTeste = true;
}

// Sends a one-time code to the address stored in the account, using the account's own saved
// settings. It therefore works only for an account whose file can be read and whose server accepts
// the login. Email is not touched, as the user has not been let in yet.
void TfrmSmtpConfig::btnRecuperarClick()
{
    const QString nome = cbNome->currentText();
    if (!FNomes.contains(nome)) {
        MostrarAviso(QStringLiteral("Selecione um usuário válido na lista."));
        cbNome->setFocus();
        return;
    }
    TEmailConta conta;
    conta.Caminho = PastaEmail(FExercicio);
    conta.Nome = nome;
    const ResultadoSimples lida = conta.Ler();
    if (!lida) {
        bErros = true;
        MostrarAviso(QStringLiteral("Houve um erro ao enviar e-mail de recuperação de senha.\r")
                     + lida.Erro());
        return;
    }
    // FCodigo keeps the code in this dialog for btnAvancarClick to compare, so it is of use only
    // while this wizard stays open.
    const QString codigo = FCodigo.Gerar();
    QString corpo = CORPO_RECUPERACAO;
    const QString modelo = FExercicio.Pasta() + QStringLiteral("/Dados/EmailRecuperacao.html");
    // A template in the data folder replaces the built-in text as a whole. It must contain
    // $SENHARECUPERADA, or the message goes out without the code; a missing placeholder is
    // otherwise just not replaced.
    if (QFileInfo(modelo).isFile())
        corpo = TModeloEmail::Ler(modelo).Texto;
    corpo.replace(QStringLiteral("$DATAHORA"), QStringLiteral("Enviado em: ")
                                                   + QDateTime::currentDateTime().toString(
                                                       QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    // Filled with the SMTP user name, which can differ from the address the message is sent to.
    corpo.replace(QStringLiteral("$CONTAEMAIL"), conta.ServidorSMTP.Usuario);
    corpo.replace(QStringLiteral("$SENHARECUPERADA"), codigo);
    const QString logo = FExercicio.Pasta() + QStringLiteral("/Dados/Logo.png");

    bool enviou = false;
    QString erro;
    FOcupado = true;
    setEnabled(false);
    ExecutarEmSegundoPlano([&] {
        TEmail e;
        e.ConfigurarConta(conta);
        if (!e.Conectar()) {
            // The error text is taken inside the work, because the TEmail object that holds it
            // ends there.
            erro = e.UltimoErro();
            return;
        }
        e.De = conta.Endereco;
        e.Para = conta.Endereco;
        e.Assunto = QStringLiteral("Fiscor - Recuperação da senha de configuração do email");
        e.Corpo = QStringList{corpo};
        e.Anexos = QStringList{logo};
        enviou = e.Enviar();
        if (!enviou)
            erro = e.UltimoErro();
        e.Desconectar();
    });
    setEnabled(true);
    FOcupado = false;
    if (!enviou) {
        bErros = true;
        MostrarAviso(QStringLiteral("Houve um erro ao enviar e-mail de recuperação de senha.\r")
                     + erro);
        return;
    }
    MostrarInformacao(QStringLiteral("Uma mensagem com o código de recuperação da senha foi "
                                     "enviada para o endereço ")
                      + conta.Endereco
                      + QStringLiteral(". Informe o código no campo Senha para acessar a conta."));
}

// Closing during a test or a recovery would destroy the dialog while the background work still
// uses local variables of its handlers, so the request is ignored until FOcupado is cleared.
void TfrmSmtpConfig::closeEvent(QCloseEvent* e)
{
    if (FOcupado) {
        e->ignore();
        return;
    }
    TfrmMOForm::closeEvent(e);
}
