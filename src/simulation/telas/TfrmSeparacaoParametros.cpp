// The choice of the dependants of a separation.

#include "TfrmSeparacaoParametros.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/cadastro/TDependentes.h>
#include <platform/CaminhoArquivo.h>
#include <platform/ServicoDialogos.h>
#include <registry/BancoRegistro.h>
#include <simulation/unificacao/TRetomadaOperacoes.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Lists the dependants that can still be taken out of a holder's declaration and returns the
// chosen ones in FNrCpfSel and FRecDependente. The first show event runs FormShow, which reads the
// declaration, drops dependants already separated, derives Regra from how many remain and fills
// the grid to suit. MOFlatButton1Click later reads the choice back from the grid's cell texts, so
// the column layout and the word for a missing CPF are an agreement between the two methods. The
// opener must set FCpfOrig before showing.
const QString INEXISTENTE = QStringLiteral("inexistente");

// Works on its own copy of the text and strips the mask, so "123.456.789-00" becomes
// "12345678900". Blanks are trimmed at the ends but kept inside.
QString Digitos(QString cpf)
{
    return cpf.remove(QLatin1Char('.'))
        .remove(QLatin1Char('-'))
        .remove(QLatin1Char('/'))
        .trimmed();
}

// Tells whether a CPF field is empty in effect. An unfilled mask such as "   .   .   -  " starts
// with a dot once trimmed, and a text made of mask characters alone leaves nothing after Digitos;
// both count as no CPF.
bool SemCpf(const QString& cpf)
{
    const QString t = cpf.trimmed();
    return t.isEmpty() || t.startsWith(QLatin1Char('.')) || Digitos(t).isEmpty();
}

}   // namespace

TfrmSeparacaoParametros::TfrmSeparacaoParametros(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOForm(parent), FExercicio(exercicio)
{
    SetTitulo(QStringLiteral("Parâmetros da Separação"));
    setModal(true);
    resize(625, 504);
    auto* raiz = new QVBoxLayout(this);
    lblMensagem = new QLabel(
        QStringLiteral("Esse contribuinte possui mais de um dependente. Se for selecionado apenas "
                       "um dependente para desvincular dessa declaração, serão apresentados três "
                       "cenários com os resultados da simulação, sendo:"),
        this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setWordWrap(true);
    raiz->addWidget(lblMensagem);
    // These texts describe the case of several dependants, which is the state the dialog starts
    // in. The labels are collected in FCenarios so that FormShow can hide them together when a
    // single dependant is listed.
    for (const QString& t :
         {QStringLiteral("* Declaração em Conjunto"),
          QStringLiteral("* Declaração a separar (o dependente selecionado será excluído da ficha "
                         "de 'Dependentes' da declaração em conjunto e todos os seus rendimentos "
                         "e pagamentos serão incluídos em uma nova declaração individual)"),
          QStringLiteral("* Simulação da Separação (da declaração do contribuinte principal)"),
          QStringLiteral("Se for selecionado mais de um dependente para desvincular dessa "
                         "declaração, serão apresentados dois cenários com os resultados da "
                         "simulação, sendo:"),
          QStringLiteral("* Declaração em Conjunto"),
          QStringLiteral("* Simulação da Separação")}) {
        auto* l = new QLabel(t, this);
        l->setWordWrap(true);
        raiz->addWidget(l);
        FCenarios << l;
    }
    lblTituloGrid = new QLabel(
        QStringLiteral("Selecione abaixo o(s) dependente(s) que deseja separar dessa declaração:"),
        this);
    lblTituloGrid->setObjectName(QStringLiteral("lblTituloGrid"));
    raiz->addWidget(lblTituloGrid);
    grdDependente = new QTableWidget(this);
    grdDependente->setObjectName(QStringLiteral("grdDependente"));
    Aparencia::MontaGridPadrao(grdDependente, false, false);
    // The stretch factor gives the grid the height that the labels and the button do not need.
    raiz->addWidget(grdDependente, 1);
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    btnConfirmar = new TMOFlatButton(QStringLiteral("&Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnConfirmar->setMinimumWidth(100);
    barra->addWidget(btnConfirmar);
    raiz->addLayout(barra);
    connect(btnConfirmar, &QAbstractButton::clicked, this,
            &TfrmSeparacaoParametros::MOFlatButton1Click);
}

void TfrmSeparacaoParametros::showEvent(QShowEvent* e)
{
    TfrmMOForm::showEvent(e);
    // The filling runs once per dialog. Another show event, for instance after the window was
    // minimized, would otherwise rebuild the grid and lose the ticks.
    if (FMostrado)
        return;
    // Set before the call, so a show event that arrives while FormShow is still busy does not
    // start it a second time.
    FMostrado = true;
    FormShow();
}

// Reads the declaration, filters its dependants, sets the rule and builds the grid, in that order,
// since each step works on the result of the one before.
void TfrmSeparacaoParametros::FormShow()
{
    Regra = 0;
    const QString pasta =
        FPastaIrpf.isEmpty() ? GetIrpfPath(FExercicio.AnoTrabalho(), FExercicio.Exercicio(), false)
                             : FPastaIrpf;
    // An interrupted operation with this declaration is finished or put back before it is read.
    const QStringList retomadas =
        TRetomadaOperacoes(FExercicio, FExercicio.Pasta()).Retomar({FCpfOrig});
    if (!retomadas.isEmpty())
        MostrarAviso(retomadas.join(QLatin1Char('\n')));
    // Must live until the end of the method: listados below holds pointers to the dependants
    // inside this object, not copies.
    TDeclaracao declaracao;
    declaracao.CarregarXml(
        ResolverCaminho(JuntarCaminho({pasta, QStringLiteral("aplicacao"), QStringLiteral("dados"),
                                       FCpfOrig, FCpfOrig + QStringLiteral("-0000000000.xml")})));

    // The dependants that earlier one-dependant separations of this holder already hold.
    QStringList usados;
    // Looks only at separations with exactly one dependant, so a dependant who was taken out
    // together with others is still offered here.
    const QString sql = QStringLiteral(
        "SELECT s.CPF FROM SeparacaoDependente s JOIN Unificacao u ON "
        "u.UnificacaoId = s.UnificacaoId WHERE u.CpfA = ? AND u.QtdeDependente = 1");
    const auto banco = FExercicio.AbrirBanco();
    // A database that does not open is turned into a failed query result, which leaves one error
    // branch for both causes.
    auto q = banco ? registro::Executar(banco.Valor(), sql, {FCpfOrig})
                   : Resultado<QSqlQuery>::Falha(banco.Erro());
    if (q) {
        while (q.Valor().next())
            usados << Digitos(q.Valor().value(0).toString());
    } else {
        // The failure goes to the log and usados stays empty, so no dependant is filtered out.
        RegistrarLog(QStringLiteral("TfrmSeparacaoParametros"),
                     QStringLiteral("CpfDependenteUtilizados"), q.Erro());
    }
    QList<const TDependente*> listados;
    const TDependentes& deps = declaracao.Dependentes();
    for (int i = 0; i < deps.Count(); ++i) {
        const TDependente& d = deps.Items(i);
        // Both sides are compared as bare digits, so a masked and an unmasked form of the same CPF
        // match. A dependant without a CPF cannot be matched to a separation and therefore stays
        // in the list.
        if (!SemCpf(d.Cpf()) && usados.contains(Digitos(d.Cpf())))
            continue;
        listados << &d;
    }

    // The rule comes from the dependants listed: with none left nothing can be chosen.
    if (listados.size() == 1) {
        // With one dependant there is no choice between scenarios, so the explanations go and the
        // window shrinks to fit. The message label is not in the list because its text is replaced
        // below.
        for (QLabel* l : std::as_const(FCenarios))
            l->hide();
        resize(631, 324);
        if (SemCpf(listados.first()->Cpf())) {
            // Without a CPF no declaration of its own can be produced for the dependant, and the
            // message says so. Rule 2 differs in that text and in the title over the grid.
            Regra = 1;
            lblMensagem->setText(QStringLiteral(
                "O dependente da 'Declaração a Separar' será excluído da ficha de "
                "'Dependentes', com todos os seus rendimentos e pagamentos, mas não será gerada "
                "uma nova declaração para ele, devido não possuir CPF cadastrado."));
            lblTituloGrid->setText(QStringLiteral("Identificação do dependente a ser separado:"));
        } else {
            Regra = 2;
            lblMensagem->setText(QStringLiteral(
                "O dependente da 'Declaração a Separar' será excluído da ficha de "
                "'Dependentes' e todos os seus rendimentos e pagamentos serão incluídos em uma "
                "nova declaração individual."));
            lblTituloGrid->setText(
                QStringLiteral("Identificação do dependente a ser individualizado:"));
        }
    } else if (listados.size() > 1) {
        // The constructor's texts already fit this rule, so nothing is replaced.
        Regra = 3;
    }
    // With nothing to list the grid is left without rows and columns, and confirming then simply
    // closes the dialog with a count of 0.
    if (Regra == 0)
        return;
    const bool marcas = Regra == 3;
    QStringList titulos;
    if (marcas)
        titulos << QString();
    titulos << QStringLiteral("Cód. IRPF") << QStringLiteral("CPF") << QStringLiteral("Nome")
            << QStringLiteral("Dt. Nascimento");
    grdDependente->setColumnCount(int(titulos.size()));
    grdDependente->setHorizontalHeaderLabels(titulos);
    // Offset of the data columns: the tick column exists under rule 3 alone and moves the others
    // right by one. The CPF is thus in column 1 under rules 1 and 2 and in column 2 under rule 3,
    // and MOFlatButton1Click uses those same numbers.
    const int c0 = marcas ? 1 : 0;
    if (marcas)
        grdDependente->setColumnWidth(0, 21);
    grdDependente->setColumnWidth(c0, 81);
    grdDependente->setColumnWidth(c0 + 1, 101);
    grdDependente->setColumnWidth(c0 + 3, 131);
    grdDependente->horizontalHeader()->setSectionResizeMode(c0 + 2, QHeaderView::Stretch);
    grdDependente->setRowCount(int(listados.size()));
    for (int r = 0; r < listados.size(); ++r) {
        const TDependente& d = *listados.at(r);
        if (marcas) {
            auto* marca = new QTableWidgetItem;
            // The flags leave out editing, so the user can tick the cell but not type into it.
            marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            marca->setCheckState(Qt::Unchecked);
            grdDependente->setItem(r, 0, marca);
        }
        // The order must match titulos. A missing CPF is shown as the INEXISTENTE word, which the
        // confirming method recognizes by comparing the text.
        const QStringList valores = {d.Codigo(), SemCpf(d.Cpf()) ? INEXISTENTE : d.Cpf(), d.Nome(),
                                     d.DataNascimento()};
        for (int c = 0; c < valores.size(); ++c) {
            auto* item = new QTableWidgetItem(valores.at(c));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grdDependente->setItem(r, c0 + c, item);
        }
    }
    // Makes the first row current, which under rules 1 and 2 is the dependant to be taken. The
    // tick column is skipped.
    grdDependente->setCurrentCell(0, c0);
}

// Checks the choice against the rule and accepts, or shows a message and leaves the dialog open
// for another try.
void TfrmSeparacaoParametros::MOFlatButton1Click()
{
    const QString quebra = QStringLiteral("\n\r");
    const QString semCpf =
        QStringLiteral("Foi selecionado um dependente com CPF inexistente, dessa forma,") + quebra
        + QStringLiteral("o cenário 'Declaração a Separar' será apresentado com valores") + quebra
        + QStringLiteral("zerados e com a opção de oficialização desabilitada.");
    // The opener may supply its own lookup through FExisteDeclaracao; without one, the program's
    // own check for the working year is used. Either way the CPF is passed as bare digits.
    auto existe = [this](const QString& cpf) {
        return FExisteDeclaracao
                   ? FExisteDeclaracao(Digitos(cpf))
                   : getExisteDeclaracaoAtual(FExercicio.AnoTrabalho(), Digitos(cpf));
    };
    auto celula = [this](int linha, int coluna) {
        const QTableWidgetItem* i = grdDependente->item(linha, coluna);
        return i ? i->text() : QString();
    };
    // Cleared at the start because a refused attempt leaves the dialog open and the method can run
    // again on the same object.
    FNrCpfSel = 0;
    FRecDependente.clear();
    if (Regra == 1 || Regra == 2) {
        // currentRow() is -1 when no cell is current; row 0 is then taken.
        const int linha = qMax(0, grdDependente->currentRow());
        QString cpf = celula(linha, 1);
        if (cpf == INEXISTENTE)
            cpf = QStringLiteral("0");
        // "0" stands for a missing CPF in the output too. The message informs about the zeroed
        // scenario but does not stop the choice, whereas an existing declaration does.
        if (cpf == QLatin1String("0")) {
            MostrarInformacao(semCpf);
        } else if (existe(cpf)) {
            MostrarInformacao(
                QStringLiteral("Foi identificado que o dependente do contribuinte selecionado já "
                               "possui declaração cadastrada no programa da Receita Federal.")
                + quebra + QStringLiteral("Não será possível prosseguir com a simulação."));
            return;
        }
        FNrCpfSel = 1;
        // The record takes code, name, CPF and birth date, while the grid shows the CPF before the
        // name. That is why column 2 comes before cpf here.
        FRecDependente << TSeparacaoDependente{celula(linha, 0), celula(linha, 2), cpf,
                                               celula(linha, 3)};
        accept();
        return;
    }
    if (Regra == 3) {
        // The ticked rows are gathered first, because the number of them decides below whether the
        // missing CPF message appears.
        QList<int> marcadas;
        for (int r = 0; r < grdDependente->rowCount(); ++r) {
            if (grdDependente->item(r, 0)
                && grdDependente->item(r, 0)->checkState() == Qt::Checked)
                marcadas << r;
        }
        if (marcadas.isEmpty()) {
            MostrarInformacao(
                QStringLiteral("Nenhum dependente foi selecionado para a separação."));
            return;
        }
        for (int r : std::as_const(marcadas)) {
            QString cpf = celula(r, 2);
            if (cpf == INEXISTENTE)
                cpf = QStringLiteral("0");
            // The notice about a missing CPF speaks of the individual declaration's scenario,
            // which exists only when one dependant is chosen, so with several ticks it is skipped.
            // The second condition keeps "0" from being looked up as if it were a CPF.
            if (marcadas.size() == 1 && cpf == QLatin1String("0")) {
                MostrarInformacao(semCpf);
            } else if (cpf != QLatin1String("0") && existe(cpf)) {
                MostrarInformacao(
                    QStringLiteral("Foi identificado que o dependente selecionado possui "
                                   "declaração cadastrada no programa da Receita Federal.")
                    + quebra + QStringLiteral("Não será possível prosseguir com a simulação."));
                // Earlier rows may already be in the output. If the second of three ticked rows is
                // refused, the count goes from 1 back to 0 and the list is emptied, so no partial
                // choice is left.
                FNrCpfSel = 0;
                FRecDependente.clear();
                return;
            }
            ++FNrCpfSel;
            FRecDependente << TSeparacaoDependente{celula(r, 1), celula(r, 3), cpf, celula(r, 4)};
        }
        accept();
        return;
    }
    // Nothing listed (no dependants, or every one already separated): nothing chosen.
    accept();
}
