// The confirmations of a separation.

#include "TfrmSeparacaoComplementar.h"

#include <common/ModeloAno.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/CaminhoArquivo.h>
#include <simulation/unificacao/TSimulacao.h>

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Builds a modal dialog whose five pages are created up front in the constructor and lie in one
// stack, so page index and mode differ by one. The opener fills the plain fields (mode, names,
// CPFs, separation id, data folder) before showing the dialog, because showEvent is where they are
// read and turned into texts. For the two undo pages, showEvent also looks up the stored
// separation in the database. The buttons end the dialog, and the opener reads the outcome from
// FConfirma.
QLabel* Texto(const QString& texto, QWidget* pai, bool negrito = false)
{
    auto* l = new QLabel(texto, pai);
    l->setWordWrap(true);
    if (negrito) {
        // Changes a copy of the label's font and sets it back, so family and size stay as
        // inherited and the weight alone differs.
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Makes an empty wrapping label that can be found by its object name. Its text depends on fields
// set after construction, so showEvent fills it in.
QLabel* Rotulo(const char* nome, QWidget* pai)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setWordWrap(true);
    return l;
}

}   // namespace

// Creates the widgets of all five modes whatever mode will be shown, which lets showEvent write to
// any label without a null check. FExercicio is a member object, so the dialog keeps its own copy
// of the year's settings.
TfrmSeparacaoComplementar::TfrmSeparacaoComplementar(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOForm(parent), FExercicio(exercicio)
{
    SetTitulo(QStringLiteral("Separação Complementar"));
    setModal(true);
    resize(620, 439);
    auto* raiz = new QVBoxLayout(this);
    pgcSeparacao = new QStackedWidget(this);
    pgcSeparacao->setObjectName(QStringLiteral("pgcSeparacao"));
    raiz->addWidget(pgcSeparacao);

    // Creates the page of one mode and appends it to the stack. The calls must run in the order 1,
    // 2, 3, 4, 5, since showEvent selects a page by index modo - 1 and nothing else ties a page to
    // its mode.
    auto pagina = [this](int modo, const QString& confirmar, bool cancelar) {
        auto* p = new QWidget(pgcSeparacao);
        auto* l = new QVBoxLayout(p);
        pgcSeparacao->addWidget(p);
        // The bar has no parent yet. The caller has to hand it to the page's layout with
        // addLayout, after its texts, so that the buttons end up at the bottom.
        auto* barra = new QHBoxLayout;
        barra->addStretch();
        auto* b = new TMOFlatButton(confirmar, p);
        b->setObjectName(QStringLiteral("btnConfirmar%1").arg(modo));
        b->setMinimumWidth(100);
        // The array counts from 0 and the modes from 1: the button of mode 5 goes to slot 4.
        btnConfirmar[modo - 1] = b;
        barra->addWidget(b);
        // The refusal has nothing to confirm, so its "OK" just closes the dialog as rejected and
        // leaves FConfirma as it was.
        if (modo == 2) {
            connect(b, &QAbstractButton::clicked, this, &QDialog::reject);
        } else {
            connect(b, &QAbstractButton::clicked, this,
                    &TfrmSeparacaoComplementar::btnConfirmar1Click);
        }
        // Modes 1 and 3 ask for this button. The pages of modes 2, 4 and 5 have just the one
        // button made above.
        if (cancelar) {
            auto* c = new TMOFlatButton(QStringLiteral("Cancelar"), p);
            c->setObjectName(QStringLiteral("btnCancelar%1").arg(modo));
            c->setMinimumWidth(100);
            connect(c, &QAbstractButton::clicked, this,
                    &TfrmSeparacaoComplementar::btnCancelar1Click);
            barra->addWidget(c);
        }
        // Gives back the page, as parent for further widgets, with its vertical layout and the
        // button bar that is still to be added.
        return std::pair{p, std::pair{l, barra}};
    };

    {   // 1: one dependant.
        auto [p, lb] = pagina(1, QStringLiteral("Separar"), true);
        auto* l = lb.first;
        l->addWidget(Texto(QStringLiteral("Antes de realizar a separação, é importante que "
                                          "todas as declarações no programa da Receita estejam "
                                          "fechadas."),
                           p, true));
        // Stays empty here because the sentence names the year's folder, which showEvent inserts.
        lblTexto1 = Rotulo("lblTexto1", p);
        l->addWidget(lblTexto1);
        l->addWidget(Texto(QStringLiteral("* Uma nova declaração para o mesmo contribuinte, "
                                          "desconsiderando as informações do dependente "
                                          "separado."),
                           p));
        l->addWidget(Texto(QStringLiteral("* Uma declaração individual para o contribuinte que "
                                          "deixou de ser dependente."),
                           p));
        l->addWidget(Texto(QStringLiteral("Se precisar retornar os dados da declaração conjunta, "
                                          "acesse a Análise de Caixa de um dos contribuintes aqui "
                                          "simulados e clique sobre o botão 'Desfazer'."),
                           p));
        lblOrigem = Rotulo("lblOrigem", p);
        lblSeparar = Rotulo("lblSeparar", p);
        lblLocal = Rotulo("lblLocal", p);
        for (QLabel* r : {lblOrigem, lblSeparar, lblLocal})
            l->addWidget(r);
        // The stretch takes the spare height, so the texts stay at the top and the bar sits at the
        // bottom edge.
        l->addStretch();
        l->addLayout(lb.second);
    }
    {   // 2: refusal.
        // Everything on this page is fixed text, so it keeps no label members and showEvent has no
        // case for it.
        auto [p, lb] = pagina(2, QStringLiteral("OK"), false);
        auto* l = lb.first;
        l->addWidget(Texto(QStringLiteral("Não será possível oficializar a separação da "
                                          "declaração. Já existe outro tipo de simulação "
                                          "(unificação ou separação) oficializada para o "
                                          "contribuinte principal E/OU seu dependente."),
                           p, true));
        l->addWidget(Texto(QStringLiteral("Acesse a área de Análise de Caixa desse contribuinte "
                                          "ou do dependente e desfaça a oficialização da "
                                          "simulação anterior para que seja possível oficializar "
                                          "outra simulação."),
                           p));
        l->addStretch();
        l->addLayout(lb.second);
    }
    {   // 3: several dependants.
        auto [p, lb] = pagina(3, QStringLiteral("Separar"), true);
        auto* l = lb.first;
        l->addWidget(Texto(QStringLiteral("Antes de realizar a separação, é importante que "
                                          "todas as declarações no programa da Receita esteja, "
                                          "fechadas."),
                           p, true));
        // Label suffixes do not follow the mode numbers. Mode 3 uses lblTexto3 together with the
        // labels ending in 4, mode 4 those ending in 5, and mode 5 those ending in 6.
        lblTexto3 = Rotulo("lblTexto3", p);
        l->addWidget(lblTexto3);
        l->addWidget(Texto(QStringLiteral("Se precisar retornar os dados da declaração conjunta, "
                                          "acesse a Análise de Caixa desse contribuinte e clique "
                                          "sobre o botão 'Desfazer'."),
                           p));
        lblDecConjunta4 = Rotulo("lblDecConjunta4", p);
        lblBackup4 = Rotulo("lblBackup4", p);
        l->addWidget(lblDecConjunta4);
        l->addWidget(lblBackup4);
        l->addStretch();
        l->addLayout(lb.second);
    }
    // Builds the part that the two undo pages share. The text in copia is put into the middle of a
    // sentence, between "o sistema efetuará" and "e retornará", so it must be a noun phrase
    // without a capital or a full stop.
    auto desfazer = [&](int modo, const QString& copia) {
        auto [p, lb] = pagina(modo, QStringLiteral("Desfazer"), false);
        auto* l = lb.first;
        l->addWidget(Texto(QStringLiteral("Antes de desfazer a separação, é importante que todas "
                                          "as declarações no programa da Receita Federal estejam "
                                          "fechadas."),
                           p, true));
        l->addWidget(Texto(QStringLiteral("Ao desfazer, o sistema efetuará ") + copia
                               + QStringLiteral(" e retornará o backup da declaração conjunta "
                                                "(realizado no momento da oficialização da "
                                                "separação) para a respectiva pasta."),
                           p));
        l->addWidget(Texto(QStringLiteral("Após desfazer a separação, acesse o programa da "
                                          "Receita Federal e confira os valores e informações."),
                           p));
        // The texts above are the same for any separation; the details of the one being undone go
        // into this box, whose layout is returned for the caller to fill.
        auto* grupo = new QGroupBox(QStringLiteral("Informações da Separação"), p);
        auto* g = new QVBoxLayout(grupo);
        l->addWidget(grupo);
        l->addStretch();
        l->addLayout(lb.second);
        return std::pair{grupo, g};
    };
    {   // 4: undo, several dependants.
        auto [grupo, g] = desfazer(4, QStringLiteral("cópia da declaração separada"));
        lblDecConjunta5 = Rotulo("lblDecConjunta5", grupo);
        lblBackup5 = Rotulo("lblBackup5", grupo);
        lblDataSep5 = Rotulo("lblDataSep5", grupo);
        for (QLabel* r : {lblDecConjunta5, lblBackup5, lblDataSep5})
            g->addWidget(r);
    }
    {   // 5: undo, one dependant.
        auto [grupo, g] = desfazer(5, QStringLiteral("cópia das declarações separadas"));
        // This page has one label more than mode 4: with a single dependant there is one separated
        // declaration that can be named.
        lblDecConjunta6 = Rotulo("lblDecConjunta6", grupo);
        lblDecSeparada6 = Rotulo("lblDecSeparada6", grupo);
        lblBackup6 = Rotulo("lblBackup6", grupo);
        lblDataSep6 = Rotulo("lblDataSep6", grupo);
        for (QLabel* r : {lblDecConjunta6, lblDecSeparada6, lblBackup6, lblDataSep6})
            g->addWidget(r);
    }
}

// Composes the folder shown as the backup's place. With separation id 12 it is the data folder
// followed by Simulacao, Separacao and SIM_12, written with the platform's separators. It returns
// a text and creates nothing on disk, so FSeparacaoId has to be set before showing or the text
// ends in SIM_0.
QString TfrmSeparacaoComplementar::PastaBackup() const
{
    const QString dados = FPastaDados.isEmpty() ? FExercicio.Pasta() : FPastaDados;
    return QDir::toNativeSeparators(
        JuntarCaminho({dados, QStringLiteral("Simulacao"), QStringLiteral("Separacao"),
                       QStringLiteral("SIM_") + QString::number(FSeparacaoId)}));
}

// Runs on each show event, so the same dialog object can be given another mode or other names and
// shown again. The texts are rebuilt from the current fields each time.
void TfrmSeparacaoComplementar::showEvent(QShowEvent* e)
{
    TfrmMOForm::showEvent(e);
    // Keeps the page index and the two tables below within bounds: a mode of 0 becomes 1 and a
    // mode of 9 becomes 5.
    const int modo = qBound(1, FSelecionarTela, 5);
    pgcSeparacao->setCurrentIndex(modo - 1);
    // One height per mode, in mode order. The width is left as it is, so mode 2 gives a 265 pixel
    // high dialog of the current width.
    static const int ALTURAS[5] = {439, 265, 361, 439, 439};
    resize(width(), ALTURAS[modo - 1]);
    static const char* const TITULOS[5] = {
        "Confirmação Separação", "Atenção", "Confirmação Separação",
        "Desfazer Separação da Declaração", "Desfazer Separação da Declaração"};
    // The titles are plain char literals with accents, so they must be decoded as UTF-8; a Latin-1
    // conversion would garble "Separação".
    SetTitulo(QString::fromUtf8(TITULOS[modo - 1]));
    // This text and the next are set in any mode. That is harmless, as both labels exist from the
    // constructor on and lie on pages that may stay hidden.
    lblTexto1->setText(QStringLiteral("Ao separar, será efetuada uma cópia da declaração "
                                      "conjunta para a pasta do backup informada logo abaixo e o "
                                      "arquivo XML dessa declaração será removido da pasta ")
                       + FExercicio.Exercicio()
                       + QStringLiteral(". Em seguida, o sistema criará:"));
    lblTexto3->setText(QStringLiteral("Ao separar, será efetuado uma cópia da declaração conjunta "
                                      "para a pasta do backup informada a baixo e o arquivo XML "
                                      "dessa declaração será removido da pasta ")
                       + FExercicio.Exercicio()
                       + QStringLiteral(". Em seguida, será criada uma nova declaração para o "
                                        "mesmo contribuinte, desconsiderando as informações dos "
                                        "dependentes separados."));
    // Shared by modes 1, 3, 4 and 5, in the form "Declaração Conjunta: name (CPF)".
    const QString conjunta = QStringLiteral("Declaração Conjunta: ") + FNomeOrig
                             + QStringLiteral(" (") + FCpfOrig + QLatin1Char(')');
    const QString backup = QStringLiteral("Pasta do Backup: ") + PastaBackup();
    switch (modo) {
    case 1:
        lblOrigem->setText(conjunta);
        lblSeparar->setText(QStringLiteral("Declaração a Separar: ") + FNomeSeparar
                            + QStringLiteral(" (") + FCpfSeparar + QLatin1Char(')'));
        lblLocal->setText(backup);
        break;
    case 3:
        lblDecConjunta4->setText(conjunta);
        lblBackup4->setText(backup);
        break;
    case 4:
    case 5: {
        TSimulacao registro(FExercicio);
        // The search fills the fields of registro as well as returning an id, so it has to come
        // before the date and time are read from registro in the next statement.
        const auto id = registro.PesquisaCpfUnificado(FCpfOrig);
        const QString quando = QStringLiteral("Data da Separação: ") + registro.FUnificacaoData
                               + QLatin1Char(' ') + registro.FUnificacaoHora;
        if (modo == 4) {
            lblDecConjunta5->setText(conjunta);
            lblBackup5->setText(backup);
            lblDataSep5->setText(quando);
        } else {
            lblDecConjunta6->setText(conjunta);
            lblBackup6->setText(backup);
            lblDataSep6->setText(quando);
            TSeparacao separacao(FExercicio);
            // The id is unwrapped only when the search succeeded; otherwise 0 is passed on. The
            // label of the separated declaration then stays empty unless the call yields at least
            // one dependant, and the first one is shown because this mode covers a single
            // dependant.
            const auto deps = separacao.getSeparacaoDependente(id ? int(id.Valor()) : 0);
            if (deps && !deps.Valor().isEmpty())
                lblDecSeparada6->setText(QStringLiteral("Declaração Separada: ")
                                         + deps.Valor().first().Nome + QStringLiteral(" (")
                                         + deps.Valor().first().Cpf + QLatin1Char(')'));
        }
        break;
    }
    default: break;
    }
}

void TfrmSeparacaoComplementar::btnConfirmar1Click()
{
    // Set before accept(), which ends the modal loop and returns control to the opener that reads
    // it.
    FConfirma = true;
    accept();
}

void TfrmSeparacaoComplementar::btnCancelar1Click()
{
    // Written explicitly because the field is public and may hold true from setConfirma or from an
    // earlier confirmation of the same object.
    FConfirma = false;
    reject();
}
