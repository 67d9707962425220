// The DEC files' import screen.

#include "TfrmConverteDEC_XML.h"

#include <legacy/TCabecalhoDec.h>

#include <common/Log.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TExercicio.h>
#include <platform/ServicoDialogos.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A cell of the file list as a header click sorts it: the tick column by its tick (unticked
// first, ascending), the others by their text, case counting.
class TCelulaArquivo final : public QTableWidgetItem
{
public:
    using QTableWidgetItem::QTableWidgetItem;
    // The text order is by character, not by number or language: "10.DEC" comes before "9.DEC",
    // and "B.DEC" before "a.DEC".
    bool operator<(const QTableWidgetItem& outra) const override
    {
        if (column() == 0)
            return checkState() < outra.checkState();
        return text().compare(outra.text(), Qt::CaseSensitive) < 0;
    }
};

// Builds a TCelulaArquivo, as Texto does, so that sorting uses its operator<. The flags leave out
// Qt::ItemIsEditable, so the user can tick the cell but not type in it.
QTableWidgetItem* Marca(bool marcado)
{
    auto* i = new TCelulaArquivo;
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    i->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    return i;
}

QTableWidgetItem* Texto(const QString& t)
{
    auto* i = new TCelulaArquivo(t);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return i;
}

}   // namespace

TfrmConverteDEC_XML::TfrmConverteDEC_XML(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOFormBase(parent), FAnoTrabalho(exercicio.AnoTrabalho())
{
    setObjectName(QStringLiteral("TfrmConverteDEC_XML"));
    SetTitulo(QStringLiteral("Converter arquivos baixados do eCAC para o formato XML"));
    resize(720, 460);

    auto* l = new QVBoxLayout(this);
    auto* dados = new QGridLayout;
    edtCPF = new QLineEdit(this);
    edtCPF->setObjectName(QStringLiteral("edtCPF"));
    edtCPF->setReadOnly(true);
    edtContribuinte = new QLineEdit(this);
    edtContribuinte->setObjectName(QStringLiteral("edtContribuinte"));
    edtContribuinte->setReadOnly(true);
    edtCaminho = new QLineEdit(this);
    edtCaminho->setObjectName(QStringLiteral("edtCaminho"));
    for (QLineEdit* e : {edtCPF, edtContribuinte, edtCaminho})
        Aparencia::MontaEditPadraoCadastro(e);
    SpeedButton1 = new TMOFlatButton(QStringLiteral("..."), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Selecionar a pasta dos arquivos baixados"));
    dados->addWidget(new QLabel(QStringLiteral("CPF"), this), 0, 0);
    dados->addWidget(edtCPF, 0, 1);
    dados->addWidget(new QLabel(QStringLiteral("Contribuinte"), this), 0, 2);
    dados->addWidget(edtContribuinte, 0, 3, 1, 2);
    dados->addWidget(new QLabel(QStringLiteral("Pasta dos arquivos baixados :"), this), 1, 0);
    dados->addWidget(edtCaminho, 1, 1, 1, 3);
    dados->addWidget(SpeedButton1, 1, 4);
    dados->setColumnStretch(3, 1);
    l->addLayout(dados);

    grdArquivos = new QTableWidget(this);
    grdArquivos->setObjectName(QStringLiteral("grdArquivos"));
    Aparencia::MontaGridPadrao(grdArquivos, false, false);
    // With this policy Qt builds the context menu from the actions added to the grid, so no menu
    // handler is needed.
    grdArquivos->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* marcar = new QAction(QStringLiteral("Marcar todos"), grdArquivos);
    auto* desmarcar = new QAction(QStringLiteral("Desmarcar todos"), grdArquivos);
    grdArquivos->addAction(marcar);
    grdArquivos->addAction(desmarcar);
    connect(marcar, &QAction::triggered, this, [this] { MarcarTodos(true); });
    connect(desmarcar, &QAction::triggered, this, [this] { MarcarTodos(false); });
    // A header click sorts the list by that column; clicked again, the other way round.
    grdArquivos->horizontalHeader()->setSectionsClickable(true);
    grdArquivos->horizontalHeader()->setSortIndicatorShown(true);
    // (the header has turned its indicator by the time it tells of the click).
    connect(grdArquivos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // Sorting moves whole rows, so the tick, exercise, name and status of a file stay
        // together; ProcessaArquivos depends on that, as it reads the cells by row.
        grdArquivos->sortItems(c, grdArquivos->horizontalHeader()->sortIndicatorOrder());
    });
    l->addWidget(grdArquivos, 1);

    auto* botoes = new QHBoxLayout;
    butLista = new TMOFlatButton(QStringLiteral("Listar os arquivos"), this);
    butLista->setObjectName(QStringLiteral("butLista"));
    butLista->setMinimumWidth(butLista->fontMetrics().horizontalAdvance(butLista->text()) + 24);
    butConverte = new TMOFlatButton(QStringLiteral("Converter arquivos para formato XML"), this);
    butConverte->setObjectName(QStringLiteral("butConverte"));
    butConverte->setMinimumWidth(butConverte->fontMetrics().horizontalAdvance(butConverte->text())
                                 + 24);
    botoes->addWidget(butLista);
    botoes->addWidget(butConverte);
    botoes->addStretch();
    l->addLayout(botoes);

    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(butLista, &QAbstractButton::clicked, this, [this] { butListaClick(); });
    connect(butConverte, &QAbstractButton::clicked, this, [this] { butConverteClick(); });
    MontaGrid();
}

// The form keeps the janelas pointer without owning it, so the object must outlive any conversion.
// A null pointer means JanelasExternas() is used, while the environment given here replaces the
// default one for later runs.
void TfrmConverteDEC_XML::DefinirImportacao(IJanelasExternas* janelas,
                                            TAmbienteImportacaoDec ambiente)
{
    FJanelas = janelas;
    FAmbiente = std::move(ambiente);
}

// Each showing starts with an empty list, so conversion is off until files are listed again.
// Listing is allowed at once when the caller has already put a folder in edtCaminho.
void TfrmConverteDEC_XML::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    MontaGrid();
    butLista->setEnabled(!edtCaminho->text().trimmed().isEmpty());
    butConverte->setEnabled(false);
}

void TfrmConverteDEC_XML::MontaGrid()
{
    grdArquivos->clearContents();
    grdArquivos->setColumnCount(4);
    grdArquivos->setRowCount(0);
    // Comes after setColumnCount, because the labels are only applied to columns that exist.
    grdArquivos->setHorizontalHeaderLabels({QString(), QStringLiteral("Exercício"),
                                            QStringLiteral("Arquivo"), QStringLiteral("Status")});
    grdArquivos->setColumnWidth(0, 21);
    grdArquivos->setColumnWidth(1, 91);
    // The fixed columns take 21 + 91 + 127 = 239, and 261 leaves 22 to spare: a grid 700 wide
    // gives 439 here, while one 300 wide would give 39 and gets the minimum of 120.
    grdArquivos->setColumnWidth(2, std::max(120, grdArquivos->width() - 261));
    grdArquivos->setColumnWidth(3, 127);
    // From here on Qt sizes this column to the space left, so the width above is only a starting
    // value.
    grdArquivos->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

void TfrmConverteDEC_XML::SpeedButton1Click()
{
    const QString arquivo = Dialogos().EscolherArquivo(
        QStringLiteral("Selecione um arquivo da pasta dos arquivos baixados"),
        edtCaminho->text().trimmed(), QStringLiteral("Arquivos DEC (*.DEC *.dec)"), false);
    if (arquivo.isEmpty())
        return;
    edtCaminho->setText(QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath())
                        + QDir::separator());
    butLista->setEnabled(true);
}

void TfrmConverteDEC_XML::butListaClick()
{
    MontaGrid();
    // Turned off before the folder check, so an empty path leaves neither old rows nor an active
    // conversion button.
    butConverte->setEnabled(false);
    const QString pasta = edtCaminho->text().trimmed();
    if (pasta.isEmpty()) {
        MostrarAviso(
            QStringLiteral("Selecione a pasta onde estão os arquivos a serem convertidos."));
        edtCaminho->setFocus();
        return;
    }
    bool algum = false;
    // ListarArquivosDec gets the taxpayer's CPF along with the folder and reports through algum,
    // which alone decides below whether conversion is allowed.
    const QList<TArquivoDec> arquivos = ListarArquivosDec(pasta, edtCPF->text(), &algum);
    for (const TArquivoDec& a : arquivos) {
        const int r = grdArquivos->rowCount();
        grdArquivos->insertRow(r);
        grdArquivos->setItem(r, 0, Marca(true));
        grdArquivos->setItem(r, 1, Texto(a.Exercicio));
        grdArquivos->setItem(r, 2, Texto(a.Nome));
        // The empty status cell has to exist: ProcessaArquivos writes to column 3 through item(),
        // which returns null where no item was set.
        grdArquivos->setItem(r, 3, Texto(QString()));
    }
    butConverte->setEnabled(algum);
}

void TfrmConverteDEC_XML::MarcarTodos(bool marcar)
{
    // Relies on butListaClick having put a tick cell in each row it adds.
    for (int r = 0; r < grdArquivos->rowCount(); ++r)
        grdArquivos->item(r, 0)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
}

void TfrmConverteDEC_XML::butConverteClick()
{
    // Listing is off during the run because it would rebuild the grid while ProcessaArquivos walks
    // its rows.
    butLista->setEnabled(false);
    bool algum = false;
    // Looks for a tick first, so the user is asked to confirm only when there is something to
    // convert.
    for (int r = 0; r < grdArquivos->rowCount(); ++r)
        algum = algum || grdArquivos->item(r, 0)->checkState() == Qt::Checked;
    if (!algum)
        MostrarAviso(QStringLiteral("É necessário selecionar ao menos um arquivo."));
    else if (PerguntarSimNao(QStringLiteral("Confirma a conversão dos arquivos listados ?")))
        ProcessaArquivos();
    butLista->setEnabled(true);
}

void TfrmConverteDEC_XML::ProcessaArquivos()
{
    // One importer serves the whole run. Without an environment from DefinirImportacao, a default
    // one is built from FAnoTrabalho at each run.
    TImportacaoDec importacao(FJanelas ? *FJanelas : JanelasExternas(),
                              FAmbiente ? *FAmbiente
                                        : TAmbienteImportacaoDec::Padrao(FAnoTrabalho));
    const QString pasta = edtCaminho->text().trimmed();
    butConverte->setEnabled(false);
    // Goes from top to bottom in the order displayed, so a header sort also changes the import
    // order. Unticked rows keep their status text.
    for (int r = 0; r < grdArquivos->rowCount(); ++r) {
        if (grdArquivos->item(r, 0)->checkState() != Qt::Checked)
            continue;
        // The exercise comes from the file's own row, not from FAnoTrabalho, so one run can import
        // files of different exercises.
        const QString ano = grdArquivos->item(r, 1)->text();
        const QString caminho = QDir::toNativeSeparators(
            QDir(pasta).absoluteFilePath(grdArquivos->item(r, 2)->text()));
        grdArquivos->item(r, 3)->setText(QStringLiteral("Convertendo..."));
        const auto resultado = importacao.Importar(ano, edtCPF->text(), caminho);
        // The first failure ends the run: its status is cleared, earlier rows keep theirs, later
        // ones are not tried and the closing message is not shown. The ticks stay, so another run
        // also takes the rows already done unless the user unticks them.
        if (!resultado) {
            grdArquivos->item(r, 3)->setText(QString());
            RegistrarLog(QStringLiteral("ConverteDEC"), QStringLiteral("ProcessaArquivos"),
                         resultado.Erro());
            MostrarAviso(resultado.Erro() + u'\n'
                         + QStringLiteral("Erro durante a conversão, verifique o arquivo."));
            butConverte->setEnabled(true);
            return;
        }
        // For a manual import the full path goes to the clipboard before any message appears,
        // ready to paste while the user reads it. With several such files, each path replaces the
        // one before.
        if (resultado.Valor() == EImportacaoDec::Manual)
            QApplication::clipboard()->setText(caminho);
        grdArquivos->item(r, 3)->setText(TImportacaoDec::TextoStatus(resultado.Valor()));
        if (!importacao.Mensagem().isEmpty())
            MostrarAviso(importacao.Mensagem());
    }
    butConverte->setEnabled(true);
    MostrarInformacao(QStringLiteral("Processo finalizado."));
}
