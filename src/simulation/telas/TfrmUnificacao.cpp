// The officialization dialog of a unification.

#include "TfrmUnificacao.h"
#include "TfrmUnificacaoParametros.h"

#include <common/ModeloAno.h>
#include <controls/NotificacaoEvento.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>
#include <simulation/unificacao/AvisoUnificacao.h>

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

// Explains what unifying two declarations will do, names both and the backup folder, and on
// confirmation hands the unified declaration to TOficializacaoUnificacao. The constructor only
// builds the widgets, because the caller sets the id, names, CPFs and declaration afterwards;
// showEvent turns them into text. A failure leaves the dialog open with FUnificou false, while
// success sets it, sends the notices and accepts.
TfrmUnificacao::TfrmUnificacao(const TExercicio& exercicio, TPastasUnificacao pastas,
                               QWidget* parent)
    : TfrmMOForm(parent), FExercicio(exercicio), FPastas(std::move(pastas))
{
    SetTitulo(QStringLiteral("Unificação de Declarações"));
    setModal(true);
    resize(640, 420);
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Antes de realizar a unificação é importante estar "
                                             "com todas as declarações no programa da Receita "
                                             "Federal fechadas."),
                              this);
    titulo->setWordWrap(true);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    raiz->addWidget(titulo);
    lblInstrucoes = new QLabel(this);
    lblInstrucoes->setObjectName(QStringLiteral("lblInstrucoes"));
    lblInstrucoes->setWordWrap(true);
    QString instrucoes = QStringLiteral(
        "Ao unificar, será efetuada a cópia de cada declaração, para a pasta do backup informada "
        "abaixo, e a \"Declaração a Unificar\", será removida da pasta IRPF 9999. Para "
        "separá-las, acesse a \"Declaração Principal\" e clique sobre o botão Desfazer.");
    // "9999" in the text is a placeholder for the exercise, so the message names the folder of the
    // exercise in use.
    instrucoes.replace(QStringLiteral("9999"), FExercicio.Exercicio(), Qt::CaseInsensitive);
    lblInstrucoes->setText(instrucoes);
    raiz->addWidget(lblInstrucoes);
    // The text comes from the parameters dialog, so both places describe the items not carried
    // over in the same words.
    auto* itens = new QLabel(TfrmUnificacaoParametros::TextoItensNaoLevados(), this);
    itens->setObjectName(QStringLiteral("lblItensNaoLevados"));
    itens->setWordWrap(true);
    raiz->addWidget(itens);
    lblPrincipal = new QLabel(this);
    lblPrincipal->setObjectName(QStringLiteral("lblPrincipal"));
    lblUnificar = new QLabel(this);
    lblUnificar->setObjectName(QStringLiteral("lblUnificar"));
    raiz->addWidget(lblPrincipal);
    raiz->addWidget(lblUnificar);
    raiz->addWidget(new QLabel(QStringLiteral("Pasta do backup"), this));
    lblPastaBackup = new QLabel(this);
    lblPastaBackup->setObjectName(QStringLiteral("lblPastaBackup"));
    lblPastaBackup->setWordWrap(true);
    // Lets the user select the path and copy it.
    lblPastaBackup->setTextInteractionFlags(Qt::TextSelectableByMouse);
    raiz->addWidget(lblPastaBackup);
    raiz->addStretch();
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    btnUnificar = new TMOFlatButton(QStringLiteral("&Unificar"), this);
    btnUnificar->setObjectName(QStringLiteral("btnUnificar"));
    btnCancelarUnificacao = new TMOFlatButton(QStringLiteral("&Cancelar"), this);
    btnCancelarUnificacao->setObjectName(QStringLiteral("btnCancelarUnificacao"));
    barra->addWidget(btnUnificar);
    barra->addWidget(btnCancelarUnificacao);
    raiz->addLayout(barra);
    connect(btnUnificar, &QAbstractButton::clicked, this, &TfrmUnificacao::btnUnificarClick);
    connect(btnCancelarUnificacao, &QAbstractButton::clicked, this, &QDialog::reject);
}

// The labels are filled at each showing, so FID, the names and the CPFs must be set before the
// dialog is shown; later changes do not reach the screen.
void TfrmUnificacao::showEvent(QShowEvent* e)
{
    TfrmMOForm::showEvent(e);
    lblPrincipal->setText(QStringLiteral("Declaração Principal: ") + FNomeA + QStringLiteral("( ")
                          + FCpfA + QStringLiteral(" )"));
    lblUnificar->setText(QStringLiteral("Declaração a Unificar: ") + FNomeB + QStringLiteral("( ")
                         + FCpfB + QStringLiteral(" )"));
    // The backup folder depends on FID, the same id that btnUnificarClick passes on, so the path
    // shown belongs to the simulation being officialized.
    lblPastaBackup->setText(QDir::toNativeSeparators(FPastas.Backup(FID)));
}

// Runs the officialization and closes the dialog only if it succeeds.
void TfrmUnificacao::btnUnificarClick()
{
    // The declaration is a borrowed pointer that starts as null; the caller keeps ownership and
    // must keep it alive while the dialog can be used.
    if (!FUnificada) {
        MostrarAviso(QStringLiteral("Não há declaração unificada para gravar."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TOficializacaoUnificacao oficializacao(FPastas, FOperacoes, FIntegridade);
    const ResultadoSimples r = oficializacao.Oficializar(FID, *FUnificada);
    // Override cursors stack, so each one set needs its own restore. It is done before the result
    // is examined, so that neither message appears under the wait cursor.
    QApplication::restoreOverrideCursor();
    // Nothing is announced on failure, and the dialog stays open so that the user can try again or
    // cancel.
    if (!r) {
        MostrarAviso(r.Erro());
        return;
    }
    // Set before the notices and the message, so the flag is already true for anything that runs
    // during them.
    FUnificou = true;
    NotificarEvento(QStringLiteral("UnificacaoDeclaracao"));
    AvisarUnificacaoAlterada();
    MostrarAviso(QStringLiteral("Declarações unificadas com sucesso. Acesse o programa da "
                                "Receita Federal e confira as informações unificadas antes de "
                                "realizar a análise do caixa."));
    accept();
}
