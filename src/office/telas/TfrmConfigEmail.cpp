// The office's sender name of the e-mails to taxpayers.

#include "TfrmConfigEmail.h"

#include <office/email/TEmailConta.h>

#include <controls/telas/TMOFlatButton.h>
#include <network/EmailTransacional.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/ServicoDialogos.h>

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Lets the user change the sender name of the office's e-mails and shows the fixed address next to
// it. NomeEscr keeps the name as last loaded or saved, and the save button is enabled only while
// the field differs from it. btnSalvarClick validates the name, writes it through TContaRemetente
// and then makes the written name the new reference.
TfrmConfigEmail::TfrmConfigEmail(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOForm(parent), FExercicio(exercicio)
{
    setObjectName(QStringLiteral("frmConfigEmail"));
    SetTitulo(QStringLiteral("Configuração de E-Mail"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* introducao = new QLabel(
        QStringLiteral(
            "O envio de e-mail facilita a disponibilização de planilhas e análises financeiras "
            "aos contribuintes registrados no programa IRPF da Receita Federal.\n\nPara isso "
            "antes é importante que os contribuintes possuam e-mail informado na rotina de "
            "Dados do Contribuinte.\n\nE abaixo configure o nome de identificação que será "
            "exibido na caixa de entrada dos e-mails enviados."),
        this);
    introducao->setWordWrap(true);
    layout->addWidget(introducao);

    auto* grupo = new QGroupBox(QStringLiteral("Conta de E-Mail"), this);
    auto* campos = new QVBoxLayout(grupo);
    campos->addWidget(new QLabel(QStringLiteral("Nome"), grupo));
    edtNome = new QLineEdit(grupo);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(100);
    campos->addWidget(edtNome);
    campos->addWidget(new QLabel(QStringLiteral("E-Mail"), grupo));
    edtEmail = new QLineEdit(grupo);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    edtEmail->setEnabled(false);
    // The address comes from the machine's settings and stays empty when they do not hold it. It
    // is for display only, as saving never reads this field.
    edtEmail->setText(ConfiguracoesMaquina()
                          .Ler(ChaveEmailTransacional(), QStringLiteral("RemetenteSemResposta"))
                          .value_or(QString()));
    campos->addWidget(edtEmail);
    campos->addWidget(new QLabel(QStringLiteral("* O endereço de e-mail é fixo, utilizamos "
                                                "internamente \ncomo remetente de envio."),
                                 grupo));
    layout->addWidget(grupo);

    auto* botoes = new QHBoxLayout();
    botoes->addStretch();
    btnSalvar = new TMOFlatButton(QStringLiteral("Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnCancelar = new TMOFlatButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (TMOFlatButton* b : {btnSalvar, btnCancelar}) {
        b->setMinimumSize(90, 28);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    resize(460, 380);

    // The account as the e-mails show it now.
    QDir().mkpath(TContaRemetente::Pasta(FExercicio));
    // The same call supplies the sender name when the analysis e-mail is sent, so the user sees
    // here the name that would go out.
    NomeEscr = TEmailConta::PrimeiraConta(FExercicio);
    edtNome->setText(NomeEscr);
    btnSalvar->setEnabled(false);

    // Connected after the initial filling, which therefore does not trigger it. Typing the
    // original name back disables the button again, while an added space at the end enables it.
    connect(edtNome, &QLineEdit::textChanged, this,
            [this](const QString& texto) { btnSalvar->setEnabled(texto != NomeEscr); });
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { reject(); });
}

void TfrmConfigEmail::btnSalvarClick()
{
    const QString nome = edtNome->text();
    // The check returns the text of the problem, and an empty text means the name is accepted.
    const QString erro = TContaRemetente::VerificarNome(nome);
    if (!erro.isEmpty()) {
        MostrarAviso(erro);
        edtNome->setFocus();
        return;
    }
    // On failure NomeEscr keeps the old name, so the button remains enabled and the user can try
    // again.
    const ResultadoSimples r =
        TContaRemetente::Salvar(TContaRemetente::Pasta(FExercicio), nome, FGravador);
    if (!r) {
        MostrarErro(r.Erro());
        edtNome->setFocus();
        return;
    }
    MostrarInformacao(QStringLiteral("Salvo com sucesso"), QStringLiteral("Salvo"));
    // The reference must change before the field does, because setText fires the comparison with
    // NomeEscr. " Escritório " becomes "Escritório" in both, so they count as equal.
    NomeEscr = nome.trimmed();
    edtNome->setText(NomeEscr);
    // Needed even after setText: when the name had no spaces to trim, the text does not change, no
    // signal is emitted and the button would stay enabled.
    btnSalvar->setEnabled(false);
}
