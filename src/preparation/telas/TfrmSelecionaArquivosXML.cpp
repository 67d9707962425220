/*
 * Compares the shared folder's list of declarations with the local XML folder and lets the user
 * choose which of them the sync may bring in. Exibir drives the whole path: the constructor finds
 * the local folder, Preparar fills the tree, and the window is shown only when Preparar returns
 * true. The tree is the only store between filling and confirming: column 0 carries the tick and
 * column 2 the CPF. Confirming saves the CPFs left unticked and then calls the sync callback.
 */
#include "TfrmSelecionaArquivosXML.h"

#include <common/Log.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TParametros.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/CaminhoArquivo.h>
#include <platform/ServicoDialogos.h>
#include <preparation/manutencao/TSelecaoArquivosXml.h>
#include <registry/TContribuinte.h>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmSelecionaArquivosXML::TfrmSelecionaArquivosXML(const TExercicio& exercicio,
                                                   std::function<void()> sincronizar, QWidget* pai)
    : TfrmMOForm(pai), FExercicio(exercicio), FSincronizar(std::move(sincronizar))
{
    setObjectName(QStringLiteral("frmSelecionaArquivosXML"));
    SetTitulo(QStringLiteral("Atualizar arquivos"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(854, 462);
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Atualizar arquivos"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    titulo->setFont(f);
    l->addWidget(titulo);
    auto* mensagem = new QLabel(
        QStringLiteral("As declarações compartilhadas sãos mais atuais que as locais. Selecione "
                       "na lista abaixo as declarações que deseja atualizar. \n"
                       "Se confirmar a atualização, todas as informações das declarações locais "
                       "serão perdidas."),
        this);
    mensagem->setObjectName(QStringLiteral("lblMenssagem"));
    mensagem->setWordWrap(true);
    l->addWidget(mensagem);
    lstViewArquivosXML = new QTreeWidget(this);
    lstViewArquivosXML->setObjectName(QStringLiteral("lstViewArquivosXML"));
    lstViewArquivosXML->setRootIsDecorated(false);
    lstViewArquivosXML->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The column order is shared with Preparar, which builds its rows in this order, and with
    // btnConfirmaClick, which reads the CPF from column 2.
    lstViewArquivosXML->setHeaderLabels({QString(), QStringLiteral("Nome"), QStringLiteral("CPF"),
                                         QStringLiteral("Data de Alteração"),
                                         QStringLiteral("Arquivo XML")});
    // One width per header label; the loop's limit of 5 is written apart, so a new column changes
    // labels, widths and limit together. The widths add up to 1060, more than the fixed 854 of the
    // window, so the list scrolls sideways.
    const int larguras[] = {30, 250, 120, 140, 520};
    for (int c = 0; c < 5; ++c)
        lstViewArquivosXML->setColumnWidth(c, larguras[c]);
    l->addWidget(lstViewArquivosXML, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnConfirma = new TMOFlatButton(QStringLiteral("Confirmar"), this);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    btnCancelar = new TMOFlatButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (TMOFlatButton* b : {btnConfirma, btnCancelar}) {
        b->setMinimumSize(100, 30);
        botoes->addWidget(b);
    }
    l->addLayout(botoes);
    // Set here so that a caller can still replace the folder before Preparar, which hands it to
    // the comparison.
    FPastaLocal =
        BuscaDiretorioXML(FExercicio.AnoTrabalho(), FExercicio.Exercicio(), QString(), false);
    connect(btnConfirma, &QAbstractButton::clicked, this, [this] { btnConfirmaClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { btnCancelarClick(); });
}

// A folder given by the caller skips the parameters altogether. False covers two cases: parameters
// that failed, after a warning, and an empty list, with no message.
bool TfrmSelecionaArquivosXML::Preparar(const QString& pastaServidor)
{
    CaminhoServidorXML = pastaServidor;
    if (CaminhoServidorXML.isEmpty()) {
        TParametros parametros(FExercicio);
        const QString geral = JuntarCaminho(
            {FExercicio.Pasta(), QStringLiteral("Dados"), QStringLiteral("Geral.xml")});
        // An empty path is passed when Geral.xml does not exist. A failed load returns before the
        // tree is cleared, so rows from an earlier call stay.
        const ResultadoSimples p =
            parametros.Carregar(QFileInfo::exists(geral) ? geral : QString());
        if (!p) {
            MostrarAviso(p.Erro());
            return false;
        }
        CaminhoServidorXML = parametros.FCompartilharXML.FLocalArmazenamentoDeclaracao;
    }
    TContribuinte contribuinte(FExercicio);
    const QList<TArquivoCompartilhado> arquivos = TSelecaoArquivosXml::Comparar(
        TSelecaoArquivosXml::LerListaServidor(
            TSelecaoArquivosXml::ArquivoListaServidor(CaminhoServidorXML)),
        CaminhoServidorXML, FPastaLocal,
        [&](const QString& cpf) { return contribuinte.LerNomeContribuinte(cpf); });
    lstViewArquivosXML->clear();
    for (const TArquivoCompartilhado& a : arquivos) {
        // The tree given as parent takes ownership of the row, and the clear() above deletes the
        // rows of an earlier call.
        auto* item = new QTreeWidgetItem(lstViewArquivosXML,
                                         {QString(), a.Nome, a.Cpf, a.DataAlteracao, a.Arquivo});
        item->setCheckState(0, Qt::Checked);
    }
    return lstViewArquivosXML->topLevelItemCount() > 0;
}

void TfrmSelecionaArquivosXML::btnConfirmaClick()
{
    if (PerguntarSimNao(QStringLiteral("Deseja confirmar a atualização?"))) {
        QStringList cpfs;
        for (int i = 0; i < lstViewArquivosXML->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = lstViewArquivosXML->topLevelItem(i);
            // The saved list names the exceptions, not the choices: with three rows and only the
            // second unticked, it holds the second CPF alone. With every row ticked the list is
            // empty but is still written.
            if (item->checkState(0) != Qt::Checked)
                cpfs << item->text(2);
        }
        const ResultadoSimples r = TSelecaoArquivosXml::GravarListaXml(
            cpfs, TSelecaoArquivosXml::ArquivoListaXml(FExercicio));
        if (!r) {
            // The sync program must not run without the user's choice in place.
            MostrarErro(QStringLiteral("Não foi possível gravar a lista de declarações: ")
                        + r.Erro());
            RegistrarLog(QStringLiteral("untFrmSelecionaArquivosXML"),
                         QStringLiteral("btnConfirmaClick"), r.Erro());
        } else if (FSincronizar) {
            // Runs before accept(), so the dialog is still open during the sync. An empty callback
            // is skipped, as calling it would throw.
            FSincronizar();
        }
    }
    accept();
}

// Answering no leaves the dialog open with its ticks; answering yes closes it with nothing written
// and no sync.
void TfrmSelecionaArquivosXML::btnCancelarClick()
{
    if (PerguntarSimNao(QStringLiteral("Deseja cancelar a atualização?")))
        reject();
}

void TfrmSelecionaArquivosXML::Exibir(const TExercicio& exercicio,
                                      std::function<void()> sincronizar, QWidget* pai)
{
    TfrmSelecionaArquivosXML dialogo(exercicio, std::move(sincronizar), pai);
    if (!dialogo.Preparar())
        return;
    // The dialog lives on this function's stack, so this call has to last until the window is
    // closed.
    Dialogos().ExibirJanela(&dialogo);
}
