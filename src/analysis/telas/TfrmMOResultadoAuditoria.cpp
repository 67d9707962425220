// Audit window: the findings on their tabs, row heights by message lines, and the PDF.

#include "TfrmMOResultadoAuditoria.h"

#include <analysis/auditoria/TfrmRelResultadoAuditoria.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/RotinasTexto.h>
#include <controls/Ganchos.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TAlimentandos.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/cadastro/TIdentificador.h>
#include <platform/ServicoDialogos.h>

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Shows the findings of a declaration's audit, one tab for each kind, and prints them to PDF. The
// constructor settles the parameters, creates the audit from them and builds the tabs; the first
// show event runs the audit and hands its findings out to the grids. Tabs start hidden and appear
// when a finding needs them, while the dependants' tab also carries the message that nothing was
// found. The PDF button reads the same audit object, so the report lists the findings on screen
// and needs the audit to have run.
QTableWidget* Grade(QWidget* pai, const QString& nome, const QStringList& colunas)
{
    auto* g = new QTableWidget(pai);
    g->setObjectName(nome);
    Aparencia::MontaGridPadrao(g, false, false);
    g->setColumnCount(static_cast<int>(colunas.size()));
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setWordWrap(true);
    return g;
}

// The page gets an empty vertical layout straight away, because the constructor adds the widgets
// through layout(), which would otherwise be null.
QWidget* Aba(QTabWidget* pc, const QString& nome, const QString& titulo)
{
    auto* w = new QWidget(pc);
    w->setObjectName(nome);
    new QVBoxLayout(w);
    pc->addTab(w, titulo);
    return w;
}

}   // namespace

// Parameters passed by the caller take precedence; with a null pointer they are loaded from the
// exercise's folder.
TfrmMOResultadoAuditoria::TfrmMOResultadoAuditoria(const TExercicio& exercicio,
                                                   const TDeclaracao& declaracao,
                                                   Valor rendimentosTributaveis, QWidget* parent,
                                                   const TParametros* parametros)
    : TFrmMOImprimir(parent), FExercicio(exercicio), FDeclaracao(declaracao),
      FParametros(exercicio)
{
    setObjectName(QStringLiteral("frmMOResultadoAuditoria"));
    SetTitulo(QStringLiteral("Auditoria"));
    setModal(true);
    btnAtualizar->hide();
    btnEnviarEMailPDF->hide();

    if (parametros) {
        FParametros = *parametros;
    } else {
        // When Geral.xml does not exist, Carregar receives an empty name instead of the path. A
        // failed load is only logged, and the window opens with what FParametros holds.
        const QString geral = QDir(FExercicio.Pasta()).filePath(QStringLiteral("Dados/Geral.xml"));
        const ResultadoSimples r =
            FParametros.Carregar(QFileInfo::exists(geral) ? geral : QString());
        if (!r.Ok())
            RegistrarLog(QStringLiteral("Auditoria"), QStringLiteral("Parâmetros"), r.Erro());
    }
    // The audit's options are derived from FParametros, so this must come after the parameters are
    // settled. Nothing is checked yet: Executar runs at the first show.
    FAuditoria = std::make_unique<TAuditoriaDeclaracao>(
        FExercicio, declaracao, rendimentosTributaveis,
        TOpcoesAuditoria::DeParametros(FParametros.FParametrosCaixa));

    pcInconsistencias = new QTabWidget(pnlGrade);
    pcInconsistencias->setObjectName(QStringLiteral("pcInconsistencias"));
    auto* layoutGrade = new QVBoxLayout(pnlGrade);
    layoutGrade->addWidget(pcInconsistencias);

    tsDependentes =
        Aba(pcInconsistencias, QStringLiteral("tsDependentes"), QStringLiteral("Dependentes"));
    tsAlimentandos =
        Aba(pcInconsistencias, QStringLiteral("tsAlimentandos"), QStringLiteral("Alimentandos"));
    tsBenseDireitos = Aba(pcInconsistencias, QStringLiteral("tsBenseDireitos"),
                          QStringLiteral("Bens e Direitos"));
    tsDespesasMedicas = Aba(pcInconsistencias, QStringLiteral("tsDespesasMedicas"),
                            QStringLiteral("Despesas Médicas"));

    grdDependentes = Grade(
        tsDependentes, QStringLiteral("grdDependentes"),
        {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Inconsistência")});
    // Label and grid share this tab, and Listar shows one and hides the other depending on the
    // findings.
    lblMsgDependentes = new QLabel(QStringLiteral("Não existem inconsistências"), tsDependentes);
    lblMsgDependentes->setObjectName(QStringLiteral("lblMsgDependentes"));
    tsDependentes->layout()->addWidget(lblMsgDependentes);
    tsDependentes->layout()->addWidget(grdDependentes);

    grdAlimentandos = Grade(tsAlimentandos, QStringLiteral("grdAlimentandos"),
                            {QStringLiteral("Nome"), QStringLiteral("Inconsistência")});
    tsAlimentandos->layout()->addWidget(grdAlimentandos);
    grdBens =
        Grade(tsBenseDireitos, QStringLiteral("grdBens"),
              {QStringLiteral("Item"), QStringLiteral("Nome"), QStringLiteral("Inconsistência")});
    tsBenseDireitos->layout()->addWidget(grdBens);

    lblMsgDespMedicas = new QLabel(QStringLiteral("Atenção"), tsDespesasMedicas);
    lblMsgDespMedicas->setObjectName(QStringLiteral("lblMsgDespMedicas"));
    mmMsgDespMedicas = new QPlainTextEdit(tsDespesasMedicas);
    mmMsgDespMedicas->setObjectName(QStringLiteral("mmMsgDespMedicas"));
    mmMsgDespMedicas->setReadOnly(true);
    tsDespesasMedicas->layout()->addWidget(lblMsgDespMedicas);
    tsDespesasMedicas->layout()->addWidget(mmMsgDespMedicas);

    connect(btnImprimirPDF, &QAbstractButton::clicked, this,
            &TfrmMOResultadoAuditoria::btnImprimirPDFClick);
}

TfrmMOResultadoAuditoria::~TfrmMOResultadoAuditoria() = default;

void TfrmMOResultadoAuditoria::showEvent(QShowEvent* evento)
{
    TFrmMOImprimir::showEvent(evento);
    // The audit runs once per window: showing it again (after the viewer or a message) keeps
    // the rows it has.
    if (FAuditado)
        return;
    // Set before Executar, so a show event arriving while the audit is still running does not
    // start a second one.
    FAuditado = true;
    FAuditoria->Executar();
    Listar();
}

// Hiding a tab does not remove it, so indexOf still finds it and it can come back in its place. An
// empty title leaves the caption as it is.
void TfrmMOResultadoAuditoria::MostrarAba(QWidget* aba, bool visivel, const QString& titulo)
{
    const int i = pcInconsistencias->indexOf(aba);
    pcInconsistencias->setTabVisible(i, visivel);
    if (!titulo.isEmpty())
        pcInconsistencias->setTabText(i, titulo);
}

// Listar leaves each grid with one blank row. The first finding fills that row and clears the
// flag, and later ones append: three findings give three rows, with no blank one above them.
void TfrmMOResultadoAuditoria::ListarLinha(QTableWidget* grid, bool& primeira, int linhas,
                                           const QStringList& textos)
{
    if (primeira)
        primeira = false;
    else
        grid->setRowCount(grid->rowCount() + 1);
    const int linha = grid->rowCount() - 1;
    // The row grows with the message's line count: with a default height of 30, a message of 3
    // lines gets 90. Cells do not size themselves, so linhas must match the text.
    grid->setRowHeight(linha, grid->verticalHeader()->defaultSectionSize() * linhas);
    for (int c = 0; c < textos.size(); ++c) {
        QString t = textos[c];
        // Messages may separate their lines with carriage returns; as line feeds they break inside
        // the cell.
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        grid->setItem(linha, c, new QTableWidgetItem(t));
    }
}

void TfrmMOResultadoAuditoria::Listar()
{
    for (QTableWidget* g : {grdDependentes, grdAlimentandos, grdBens}) {
        g->clearContents();
        // The single row left here is the one ListarLinha expects to fill first.
        g->setRowCount(1);
    }
    mmMsgDespMedicas->clear();
    MostrarAba(tsAlimentandos, false, QString());
    MostrarAba(tsBenseDireitos, false, QString());
    MostrarAba(tsDespesasMedicas, false, QString());

    const auto& lista = FAuditoria->Inconsistencias();
    // With no findings, the dependants' tab becomes the result tab: it is renamed, its grid is
    // hidden and the label takes over.
    if (lista.empty()) {
        MostrarAba(tsDependentes, true, QStringLiteral("Resultado da Auditoria"));
        grdDependentes->hide();
        lblMsgDependentes->show();
        return;
    }
    // From here the dependants' tab is treated like the others and shows again only if a finding
    // of its kind turns up.
    MostrarAba(tsDependentes, false, QString());
    lblMsgDependentes->hide();
    grdDependentes->hide();
    // One flag for each grid, since each has its own blank first row, whatever the order in which
    // the kinds arrive.
    bool primDep = true, primAlim = true, primBem = true;
    for (const TInconsistencia& f : lista) {
        switch (f.Tipo) {
        case TTipoInconsistencia::tiDependente:
            ListarLinha(grdDependentes, primDep, f.LinhasMensagem,
                        {QString::number(f.Codigo), f.Nome, f.Mensagem});
            // The caption is given explicitly because this tab can also carry the title used for
            // an empty result.
            MostrarAba(tsDependentes, true, QStringLiteral("Dependentes"));
            lblMsgDependentes->hide();
            grdDependentes->show();
            break;
        case TTipoInconsistencia::tiAlimentando:
            ListarLinha(grdAlimentandos, primAlim, f.LinhasMensagem, {f.Nome, f.Mensagem});
            MostrarAba(tsAlimentandos, true, QString());
            break;
        case TTipoInconsistencia::tiDespMedica:
            // The character # marks the line breaks in this message: "A#B" is shown as two lines.
            // setPlainText replaces the whole text rather than adding to it.
            mmMsgDespMedicas->setPlainText(
                f.Mensagem.split(QLatin1Char('#')).join(QLatin1Char('\n')));
            lblMsgDespMedicas->show();
            mmMsgDespMedicas->show();
            MostrarAba(tsDespesasMedicas, true, QString());
            break;
        case TTipoInconsistencia::tiBem:
            ListarLinha(grdBens, primBem, f.LinhasMensagem,
                        {QString::number(f.Codigo), f.Nome, f.Mensagem});
            MostrarAba(tsBenseDireitos, true, QString());
            break;
        }
    }
}

// Fills the report from the declaration, the parameters and the finished audit, then opens the
// PDF.
void TfrmMOResultadoAuditoria::btnImprimirPDFClick()
{
    RegistrarImpressao(QStringLiteral("Auditoria"), false);
    TfrmRelResultadoAuditoria rel(FExercicio);
    rel.QtdDependentes = FDeclaracao.Dependentes().Count();
    rel.QtdAlimentandos = FDeclaracao.Alimentandos().Count();
    // Goods and medical expenses are counted by the audit itself, whereas dependants and alimony
    // recipients are counted straight from the declaration.
    rel.QtdBens = FAuditoria->QtdBensConsistidos();
    rel.QtdDespMedicas = FAuditoria->QtdDespConsistidas();
    rel.PercDespMedicas = FAuditoria->Opcoes().PercentualDespMedicas;
    // A CPF made up only of spaces counts as missing, and the one in Identificador is used.
    // Trimming serves the test alone; a CPF that is present is passed on unchanged.
    rel.ContribuinteCPF = FDeclaracao.Cpf().trimmed().isEmpty() ? FDeclaracao.Identificador().cpf()
                                                                : FDeclaracao.Cpf();
    rel.ContribuinteNome = FDeclaracao.Identificador().nome();
    rel.EscritorioNome = FParametros.FEscritorio.FNome;
    rel.EscritorioRodape = FParametros.FEscritorio.FRodape;
    rel.Exercicio = FAuditoria->Exercicio();
    const Resultado<QString> r = rel.GerarPDF(FAuditoria->Inconsistencias(), false, false);
    // On failure there is no file to open, so the error is shown and the method ends before
    // r.Valor() is read.
    if (!r.Ok()) {
        MostrarErro(r.Erro());
        return;
    }
    Dialogos().AbrirArquivo(r.Valor());
}
