// The outgoing e-mail account picker.

#include "TfrmEmailSaida.h"

#include <common/Log.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <data/TExercicio.h>
#include <office/email/TEmailConta.h>
#include <platform/ServicoDialogos.h>

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Lets the user pick an outgoing e-mail account from the entries of the Email folder and confirms
// it against the password read for that account. CarregaCombo fills the names on construction and
// again at each showing, so changes in the folder are picked up. btnOkClick writes the folder and
// name into the caller's TEmailConta, has it read the account and accepts only if the typed
// password matches. That object must outlive the dialog, and it keeps what was written to it even
// if the user then cancels.
TfrmEmailSaida::TfrmEmailSaida(TEmailConta* email, const TExercicio& exercicio, QWidget* parent)
    : TfrmMOForm(parent), FEmail(email),
      FPasta(QDir(exercicio.Pasta()).filePath(QStringLiteral("Email")))
{
    setObjectName(QStringLiteral("frmEmailSaida"));
    SetTitulo(QStringLiteral("E-mail de Saída"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Conta de Envio de E-mail"), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    titulo->setFont(negrito);
    layout->addWidget(titulo);
    auto* subtitulo = new QLabel(
        QStringLiteral("Informe o nome e senha de acesso à conta de envio de e-mail."), this);
    subtitulo->setWordWrap(true);
    layout->addWidget(subtitulo);

    auto* campos = new QFormLayout();
    cbxNome = new TMOFlatComboBox(this);
    cbxNome->setObjectName(QStringLiteral("cbxNome"));
    campos->addRow(QStringLiteral("Nome:"), cbxNome);
    edSenha = new QLineEdit(this);
    edSenha->setObjectName(QStringLiteral("edSenha"));
    edSenha->setEchoMode(QLineEdit::Password);
    campos->addRow(QStringLiteral("Senha:"), edSenha);
    layout->addLayout(campos);

    auto* botoes = new QHBoxLayout();
    botoes->addStretch();
    btnOk = new TMOFlatButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar = new TMOFlatButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (TMOFlatButton* b : {btnOk, btnCancelar}) {
        b->setMinimumSize(90, 28);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    resize(400, 190);

    connect(btnOk, &QAbstractButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { reject(); });
    CarregaCombo();
}

void TfrmEmailSaida::showEvent(QShowEvent* e)
{
    TfrmMOForm::showEvent(e);
    CarregaCombo();
}

void TfrmEmailSaida::CarregaCombo()
{
    cbxNome->clear();
    const QDir pasta(FPasta);
    // A missing folder just leaves the list empty; btnOkClick then stops at its check for a blank
    // name.
    if (!pasta.exists())
        return;
    for (const QString& nome :
         pasta.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDir::Name | QDir::IgnoreCase)) {
        // QDir::Hidden brings in hidden entries, but those whose names start with a dot are
        // dropped here.
        if (nome.startsWith(u'.'))
            continue;
        // Cuts the last four characters, whatever they are, which fits a dot and a three-letter
        // extension: "casa.cfg" has 8, so "casa" is shown.
        cbxNome->addItem(nome.left(nome.size() - 4));
    }
}

void TfrmEmailSaida::btnOkClick()
{
    int passo = 1;
    // Captures passo by reference, so the log gets the step reached when erro is called, not the 1
    // it holds here: a failed read logs "Passo : 4".
    const auto erro = [&passo](const QString& detalhe) {
        MostrarAviso(QStringLiteral(
            "Foi encontrado um erro na configuração de email. Verifique o arquivo de LOG."));
        RegistrarLog(USUARIO(), Maquina(), QStringLiteral("unEmailSaida"),
                     QStringLiteral("onClick() - Passo : ") + QString::number(passo),
                     QStringLiteral("Erro : ") + detalhe);
    };
    // Only the name is checked; an empty password goes on to the comparison below. FEmail is still
    // untouched at this point.
    if (cbxNome->currentText().trimmed().isEmpty()) {
        MostrarAviso(QStringLiteral("Não foram informados o usuário e a senha. Para o envio de "
                                    "email é necessário informá-los."));
        cbxNome->setFocus();
        return;
    }
    // The log names the last step reached: 2 the folder, 3 the name, 4 the file read, 5 the
    // password check, 6 the choice taken.
    passo = 2;
    // Caminho and Nome are set before Ler, which takes no arguments and works on the object
    // itself.
    FEmail->Caminho = FPasta;
    passo = 3;
    FEmail->Nome = cbxNome->currentText();
    passo = 4;
    const ResultadoSimples lido = FEmail->Ler();
    if (!lido) {
        erro(lido.Erro());
        return;
    }
    passo = 5;
    // The match is exact, case included. On a mismatch the dialog stays open, and the next OK
    // reads the account again before comparing.
    if (FEmail->SenhaArquivo != edSenha->text()) {
        MostrarAviso(
            QStringLiteral("O usuário ou a senha não conferem. Informe novamente a senha."));
        return;
    }
    passo = 6;
    accept();
}
