// The undo dialog of a unification.

#include "TfrmUnificacaoDesfazer.h"

#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>
#include <simulation/unificacao/AvisoUnificacao.h>
#include <simulation/unificacao/TSimulacao.h>

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Shows which declarations a recorded unification joined, where its backups are and when it was
// made, and undoes it after a confirmation. The constructor leaves the undo button disabled;
// showEvent reads the record of FID and enables it only when that succeeds, so FID must be set
// before showing. The undo itself is done by TDesfazerUnificacao with the same folders and id.
// Success sets FDesfez, sends the change notice, shows any warnings and accepts; failure leaves
// the dialog open.
TfrmUnificacaoDesfazer::TfrmUnificacaoDesfazer(TPastasUnificacao pastas, QWidget* parent)
    : TfrmMOForm(parent), FPastas(std::move(pastas))
{
    SetTitulo(QStringLiteral("Desfazer Unificação de Declaração"));
    setModal(true);
    resize(640, 400);
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Antes de desfazer a unificação é importante estar "
                                             "com todas as declarações no programa da Receita "
                                             "Federal fechadas."),
                              this);
    titulo->setWordWrap(true);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    raiz->addWidget(titulo);
    auto* texto = new QLabel(
        QStringLiteral("Ao desfazer, o sistema irá efetuar uma cópia da declaração unificada e "
                       "retornará os backups realizados no momento da unificação para as "
                       "respectivas pastas. Após desfazer a unificação, acesso o programa da "
                       "Receita Federal e confire os valores e informações. Qualquer alteração "
                       "feita após a unificação deverá ser inclusa na declaração principal."),
        this);
    texto->setWordWrap(true);
    raiz->addWidget(texto);
    auto* grupo = new QGroupBox(QStringLiteral("Informações da unificação"), this);
    auto* form = new QFormLayout(grupo);
    lblPrincipal = new QLabel(grupo);
    lblPrincipal->setObjectName(QStringLiteral("lblPrincipal"));
    lblUnificada = new QLabel(grupo);
    lblUnificada->setObjectName(QStringLiteral("lblUnificada"));
    lblPastaBackup = new QLabel(grupo);
    lblPastaBackup->setObjectName(QStringLiteral("lblPastaBackup"));
    lblPastaBackup->setWordWrap(true);
    lblData = new QLabel(grupo);
    lblData->setObjectName(QStringLiteral("lblData"));
    form->addRow(QStringLiteral("Declaração Principal"), lblPrincipal);
    form->addRow(QStringLiteral("Declaração Unificada"), lblUnificada);
    form->addRow(QStringLiteral("Pasta do backup"), lblPastaBackup);
    form->addRow(QStringLiteral("Data da unificação"), lblData);
    raiz->addWidget(grupo);
    raiz->addStretch();
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    btnDesfazerUnificacao = new TMOFlatButton(QStringLiteral("&Desfazer"), this);
    btnDesfazerUnificacao->setObjectName(QStringLiteral("btnDesfazerUnificacao"));
    // Stays disabled until showEvent has read the record, so an undo cannot be started for a
    // unification whose data is not on screen.
    btnDesfazerUnificacao->setEnabled(false);
    btnFechar = new TMOFlatButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    barra->addWidget(btnDesfazerUnificacao);
    barra->addWidget(btnFechar);
    raiz->addLayout(barra);
    connect(btnDesfazerUnificacao, &QAbstractButton::clicked, this,
            &TfrmUnificacaoDesfazer::btnDesfazerUnificacaoClick);
    connect(btnFechar, &QAbstractButton::clicked, this, &QDialog::reject);
}

// Reads the record again at each showing, so the button follows the record's current state.
void TfrmUnificacaoDesfazer::showEvent(QShowEvent* e)
{
    TfrmMOForm::showEvent(e);
    TSimulacao registro(FPastas.Exercicio);
    const auto lido = registro.Ler(FID);
    // Two cases end here: the reading failed, or it worked but returned a false value. The second
    // test relies on the first, since the value is taken only from a successful result.
    if (!lido || !lido.Valor()) {
        // Disabled again explicitly, because an earlier showing may have enabled it.
        btnDesfazerUnificacao->setEnabled(false);
        return;
    }
    lblPrincipal->setText(registro.FContribANome + QStringLiteral(" ( ") + registro.FContribACpf
                          + QStringLiteral(" )"));
    lblUnificada->setText(registro.FContribBNome + QStringLiteral(" ( ") + registro.FContribBCpf
                          + QStringLiteral(" )"));
    // The path is derived from the folders and FID, not taken from the record; toNativeSeparators
    // changes only how it is displayed.
    lblPastaBackup->setText(QDir::toNativeSeparators(FPastas.Backup(FID)));
    lblData->setText(registro.FUnificacaoData + QLatin1Char(' ') + registro.FUnificacaoHora);
    btnDesfazerUnificacao->setEnabled(true);
}

// Asks, undoes and reports; any answer but yes returns before anything is touched.
void TfrmUnificacaoDesfazer::btnDesfazerUnificacaoClick()
{
    if (!PerguntarSimNao(QStringLiteral("Confirma desfazer a unificação das declarações?")))
        return;
    // Kept in a variable because its warnings are read after the undo has finished.
    TDesfazerUnificacao desfazer(FPastas, FOperacoes);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ResultadoSimples r = desfazer.Desfazer(FID);
    // Restored before either message, so that the user does not answer a dialog under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    // The dialog stays open with the button still enabled, so the undo can be tried again; FDesfez
    // is left unchanged and no notice is sent.
    if (!r) {
        MostrarAviso(QStringLiteral("Não foi possível desfazer a unificação:\n") + r.Erro());
        return;
    }
    // Set before the notice, so the flag is already true for anything that reacts to it.
    FDesfez = true;
    AvisarUnificacaoAlterada();
    QString sucesso = QStringLiteral(
        "As declarações foram desunificadas com sucesso. Acesse o programa da Receita Federal e "
        "confira as informações antes de realizar a análise do caixa.");
    // An undo can succeed and still leave warnings; each goes on its own line below the message,
    // so two warnings add two lines. Without any, no empty line is added.
    if (!desfazer.Avisos().isEmpty())
        sucesso += QLatin1Char('\n') + desfazer.Avisos().join(QLatin1Char('\n'));
    MostrarAviso(sucesso);
    accept();
}
