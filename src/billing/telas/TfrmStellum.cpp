// The export of fees to Stellum.

#include "TfrmStellum.h"

#include <billing/exportacao/TExportacaoStellum.h>
#include <common/IProgresso.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <controls/NotificacaoEvento.h>
#include <controls/telas/TEditN.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>

#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Keeps the window alive between taxpayers.
class TProgressoJanela final : public IProgresso
{
public:
    // The total and the texts are dropped because this dialog has no bar or label to show them;
    // only the steps matter here.
    void DefinirTotal(int) override {}
    // Each step lets Qt handle the waiting events, so the window repaints during the export.
    // Clicks are delivered too, which is why btnExportarClick disables its button before it
    // starts.
    void DefinirPasso(int) override { QCoreApplication::processEvents(); }
    void DefinirTexto(const QString&) override {}
    // The dialog offers no way to stop an export, so the exporter is told to go on each time it
    // asks.
    bool Cancelado() const override { return false; }
};

}   // namespace

// Builds the whole dialog in code and keeps its own copies of the exercise and the taxpayer list,
// so neither has to outlive the caller. Nothing is exported until btnExportar is clicked.
TfrmStellum::TfrmStellum(const TExercicio& exercicio, QStringList cpfs, QWidget* pai)
    : TfrmMOForm(pai), FExercicio(exercicio), FCpfs(std::move(cpfs))
{
    setObjectName(QStringLiteral("frmStellum"));
    setWindowTitle(QStringLiteral("Exportação de Honorários para o Stellum"));
    resize(560, 330);

    auto* painel = new QGroupBox(QStringLiteral("Informações para Exportação"), this);
    txtContaCorrente = new QLineEdit(painel);
    txtContaCorrente->setObjectName(QStringLiteral("txtContaCorrente"));
    txtContaCorrente->setMaxLength(12);
    txtTransacao = new QLineEdit(painel);
    txtTransacao->setObjectName(QStringLiteral("txtTransacao"));
    txtTransacao->setMaxLength(5);
    txtVencimento = new TEditN(painel);
    txtVencimento->setObjectName(QStringLiteral("txtVencimento"));
    txtVencimento->SetEditType(TEditN::etDate);
    // The date field gets the same clock that fills in its first value on the next line, so both
    // agree on what today is.
    txtVencimento->DefinirRelogio([] { return AgoraLocal(); });
    // The due date starts as today. The pattern must stay the same as the one btnExportarClick
    // parses with, or the untouched default would be refused.
    txtVencimento->setText(AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy")));
    txtVencimento->setFixedWidth(110);
    auto* form = new QFormLayout;
    // Each label goes above its field, since the category label is far too long to sit beside a
    // five-character box.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(QStringLiteral("Conta Corrente"), txtContaCorrente);
    form->addRow(QStringLiteral("Categoria de transação para provisão do contas a receber."),
                 txtTransacao);
    form->addRow(QStringLiteral("Data do Vencimento"), txtVencimento);
    // The folder the file really goes to.
    const QString pasta =
        QDir::toNativeSeparators(QDir(FExercicio.Pasta()).filePath(QStringLiteral("EXP")));
    lblDescricao = new QLabel(
        QStringLiteral("Somente as declarações selecionadas na tela do Faturamento serão "
                       "exportadas para o Stellum. O arquivo texto gerado por esta rotina, será "
                       "localizado na pasta %1 com o nome EXPddmmaaaahhmm.TXT, onde ddmmaaaa é a "
                       "data atual e hhmm é a hora e minuto do início da exportação.")
            .arg(pasta),
        painel);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    lblDescricao->setWordWrap(true);
    auto* dentro = new QVBoxLayout(painel);
    dentro->addLayout(form);
    dentro->addWidget(lblDescricao);

    btnExportar = new TMOFlatButton(QStringLiteral("Exportar"), this);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    btnExportar->setFixedSize(100, 30);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnExportar);
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(painel, 1);
    coluna->addLayout(botoes);
    connect(btnExportar, &QAbstractButton::clicked, this, [this] { btnExportarClick(); });
}

// Checks the two required texts and the date, runs the export with the button disabled, then
// either stays open with the error or reports the end and closes with mrOk.
void TfrmStellum::btnExportarClick()
{
    // The method is public and events run during the export, so a call that arrives while one is
    // in progress is dropped here.
    if (!btnExportar->isEnabled())
        return;
    // Stellum files each document under its account and category: neither may be left out.
    const std::pair<QLineEdit*, QString> exigidos[] = {
        {txtContaCorrente, QStringLiteral("Informe a Conta Corrente.")},
        {txtTransacao, QStringLiteral("Informe a Categoria de transação para provisão do contas a "
                                      "receber.")}};
    // The fields are checked in screen order and the first empty one stops the export, with the
    // focus put on it. A field holding only spaces counts as empty.
    for (const auto& [campo, aviso] : exigidos) {
        if (campo->text().trimmed().isEmpty()) {
            MostrarAviso(aviso);
            campo->setFocus();
            return;
        }
    }
    // The date has to exist in the calendar: 31/02/2024 fits the pattern but gives an invalid
    // QDate, as does an empty field.
    const QDate vencimento =
        QDate::fromString(txtVencimento->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!vencimento.isValid()) {
        MostrarAviso(QStringLiteral("Data do Vencimento inválida."));
        txtVencimento->setFocus();
        return;
    }
    btnExportar->setEnabled(false);
    TProgressoJanela progresso;
    TExportacaoStellum exportacao(FExercicio);
    const Resultado<TResultadoExportacao> r = exportacao.Exportar(
        FCpfs, txtContaCorrente->text(), txtTransacao->text(), vencimento, progresso);
    // Enabled again before the result is looked at, so a refused export can be corrected and tried
    // once more.
    btnExportar->setEnabled(true);
    // A refused export keeps the dialog with what was typed.
    if (!r) {
        MostrarAviso(r.Erro());
        return;
    }
    // Set only after a success, so Arquivo() keeps its earlier value when an export is refused.
    FArquivo = r.Valor().Arquivo;
    NotificarEvento(QStringLiteral("ExportarStellum"));
    QString fim = QStringLiteral("Fim do Processamento.");
    // Taxpayers without a price table do not make the export fail; they are left out and named in
    // the closing message.
    if (!r.Valor().SemTabela.isEmpty())
        fim += QStringLiteral("\nNão exportado(s), sem tabela de preços: ")
               + r.Valor().SemTabela.join(QStringLiteral(", "));
    MostrarInformacao(fim);
    done(TMOFlatButton::mrOk);
}
