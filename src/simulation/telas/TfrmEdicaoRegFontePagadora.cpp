// The income-source editor.

#include "TfrmEdicaoRegFontePagadora.h"

#include "CaixasTela.h"

#include <simulation/NumeroGeral.h>
#include <simulation/documento/TSimulacaoAnaliseCaixa.h>
#include <simulation/editor/TCaixasSimulacao.h>
#include <simulation/fontes/TFontesPagadoras.h>

#include <common/FormatoN.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <common/Conversoes.h>

#include <algorithm>
#include <optional>

using namespace simulacao;

namespace {

// Builds and runs the window that adds or edits one income record of a simulation, with a page of
// boxes for each of five income types. A static table of fields drives the building, loading and
// storing of the pages. Choosing a type shows its page and enables the buttons; leaving a numeric
// or document box checks and formats its text. Saving tests the page as a whole, asks for
// confirmation, then writes the record into the shared list of sources and saves that list. If
// that fails, the change is undone in memory and the window stays open.
const QString ATENCAO = QStringLiteral("Atenção");
const QString NUMERICO = QStringLiteral("O conteúdo deve ser numérico.");
// Highest amount a money box accepts, itself included. The refusal text in SairCampo spells the
// same number out, so the two have to change together.
const Valor MAXIMO = Valor::Fixo("99999999.99");

// Drops the separators of a document number, so "123.456.789-01" becomes "12345678901". The text
// is taken by value, and the caller has to put the result back in the box.
QString SemPontos(QString texto)
{
    return texto.remove(u'.').remove(u'-').remove(u'/');
}

// A text in Brazilian notation as a number; nothing for anything else.
std::optional<Valor> Numero(const QString& texto)
{
    return Valor::DeTextoBR(texto.trimmed());
}

// Cuts the text into groups of the given sizes and puts one separator between each two:
// "12345678901" with 3, 3, 3, 2 and "..-" gives "123.456.789-01". There must be at least one
// separator fewer than groups. A short text would leave separators with nothing between them, so
// callers check the length first.
QString Padrao(const QString& t, std::initializer_list<int> grupos, const QString& separadores)
{
    QString r;
    int pos = 0;
    int k = 0;
    for (const int n : grupos) {
        if (k > 0)
            r += separadores.at(k - 1);
        r += t.mid(pos, n);
        pos += n;
        ++k;
    }
    return r;
}

}   // namespace

// The boxes of every page, in the order they are shown. A row with a member pointer is loaded and
// stored through it with no further code; a row with nullptr is handled by name in Carregar and
// Gravar. A new money row still has to be added by hand to the sum in btnSalvarClick and to the
// totals in Gravar.
const std::vector<TfrmEdicaoRegFontePagadora::TCampo>& TfrmEdicaoRegFontePagadora::Campos()
{
    using T = ETipoCampo;
    using R = TRegistroFontePagadora;
    // Built once and never changed, so the addresses of its rows stay valid; the focus handlers
    // set in the constructor keep pointers to them.
    static const std::vector<TCampo> campos = {
        {1, "edtPJ_NomeFontePagadora", "Nome da Fonte Pagadora", T::Texto, 60, nullptr},
        {1, "edtPJ_CPF_CNPJFontePagadora", "CPF/CNPJ da Fonte Pagadora", T::CpfCnpjSemPontos, 19,
         nullptr},
        {1, "edtPJ_Rendimento", "Rendimento Recebido de PJ", T::Dinheiro, 15,
         &R::RecPJ_ValorRecebidoPJ},
        {1, "edtPJ_ContrPrevOficial", "Contribuição Previdenciária Oficial", T::Dinheiro, 15,
         &R::RecPJ_ContrPrevidenciaSocial},
        {1, "edtPJ_ImpRetFonte", "Imposto Retido na Fonte", T::Dinheiro, 15,
         &R::RecPJ_ValorImpRetidoFonte},
        {1, "edtPJ_13Salario", "13º Salário", T::Dinheiro, 15, &R::RecPJ_Valor13Salario},
        {1, "edtPJ_IRRF13", "IRRF sobre 13º Salário", T::Dinheiro, 15,
         &R::RecPJ_IRPFSobre13Salario},
        {2, "edtPF1_CPF_CNPJFontePagadora", "CPF Titular do Pagamento", T::Cpf, 20, nullptr},
        {2, "edtPF1_TrabNaoAssalariado", "Trabalho não Assalariado", T::Dinheiro, 15,
         &R::RecPFEx_RendTrabAssalariado},
        {3, "edtPF2_NIT_PIS_PASEP", "NIT/PIS/PASEP", T::Nit, 15, nullptr},
        {3, "edtPF2_TrabNaoAssalariado", "Trabalho Não Assalariado", T::Exibicao, 15, nullptr},
        {3, "edtPF2_Alugueis", "Aluguéis", T::Dinheiro, 15, &R::RecPFEx_RendAlugueis},
        {3, "edtPF2_Outros", "Outros", T::Dinheiro, 15, &R::RecPFEx_RendOutros},
        {3, "edtPF2_Exterior", "Exterior", T::Dinheiro, 15, &R::RecPFEx_RendExterior},
        {3, "edtPF2_PrevOficial", "Previdência Oficial", T::Dinheiro, 15,
         &R::RecPFEx_DedPrevidenciaOficial},
        {3, "edtPF2_LivroCaixa", "Livro Caixa", T::Dinheiro, 15, &R::RecPFEx_DedLivroCaixa},
        {3, "edtPF2_CarneLeao", "Imposto Pago Carnê-Leão", T::Dinheiro, 15,
         &R::RecPFEx_DedImpostoPagoCarneLeao},
        {4, "edtRRA_NomeFontePagadora", "Nome da Fonte Pagadora", T::Texto, 60, nullptr},
        {4, "edtRRA_CPF_CNPJFontePagadora", "CPF/CNPJ da Fonte Pagadora", T::CpfCnpj, 20, nullptr},
        {4, "edtRRA_Rendimento", "Rendimento Recebido de PJ", T::Dinheiro, 15,
         &R::RRA_RendimentosRecebidos},
        {4, "edtRRA_ContrPrevOficial", "Contribuição Previdenciária Oficial", T::Dinheiro, 15,
         &R::RRA_ContrPrevidenciariaOficial},
        {4, "edtRRA_PensaoAlimenticia", "Pensão Alimentícia", T::Dinheiro, 15,
         &R::RRA_PensaoAlimenticia},
        {4, "edtRRA_IRRF", "Imposto Retido na Fonte", T::Dinheiro, 15, &R::RRA_ImpostoRetidoFonte},
        {4, "edtRRA_NumeroMeses", "Nº de Meses", T::Meses, 6, nullptr},
        {4, "edtRRA_ImpostoDevido", "Imposto Devido RRA", T::Dinheiro, 15, &R::RRA_ImpostoDevido},
        {5, "edtRI_NomeFontaPagadora", "Nome da Fonte Pagadora", T::Texto, 60, nullptr},
        {5, "edtRI_CPF_CNPJFontePagadora", "CPF/CNPJ da Fonte Pagadora", T::CpfCnpj, 20, nullptr},
        {5, "edtRI_Rendimento", "Rendimento Recebido de PJ", T::Dinheiro, 15,
         &R::RIPPA_RendRecebidoPJ},
        {5, "edtRI_ContrPrevOficial", "Contribuição Previdenciária Oficial", T::Dinheiro, 15,
         &R::RIPPA_ContrPrevidenciariaOficial},
        {5, "edtRI_IRRF", "Imposto Retido na Fonte", T::Dinheiro, 15,
         &R::RIPPA_ImpostoRetidoFonte},
        {5, "edtRI_13Salario", "13º Salário", T::Dinheiro, 15, &R::RIPPA_Valor13Salario},
        {5, "edtRI_IRRF13", "IRRF sobre 13º Salário", T::Dinheiro, 15,
         &R::RIPPA_IRPFSobre13Salario},
    };
    return campos;
}

// An index below zero opens an empty window for a new record; an index inside the list loads that
// record. The list and the simulation are held by reference and must outlive the window.
TfrmEdicaoRegFontePagadora::TfrmEdicaoRegFontePagadora(TFontesPagadoras& fontes,
                                                       const TSimulacaoAnaliseCaixa& simulacao,
                                                       int indice, QWidget* parent)
    : TfrmMOForm(parent), FFontes(fontes), FSimulacao(simulacao), FIndice(indice)
{
    setObjectName(QStringLiteral("frmEdicaoRegFontePagadora"));
    DefinirLayoutPadrao(true);   // the standard flat look each time it is shown
    SetTitulo(QStringLiteral("Dados do rendimento"));
    setFixedSize(794, 632);
    sOperacao = FIndice < 0 ? QStringLiteral("inclusão") : QStringLiteral("alteração");
    auto* raiz = new QVBoxLayout(this);
    auto* botoes = new QHBoxLayout;
    btnSalvar = new TMOFlatButton(QStringLiteral("Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnCancelar = new TMOFlatButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (TMOFlatButton* b : {btnSalvar, btnCancelar}) {
        b->setFixedSize(90, 28);
        // Both buttons stay disabled until TipoEscolhido gets a valid type, so nothing can be
        // saved from the blank page.
        b->setEnabled(false);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    raiz->addLayout(botoes);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo do rendimento"), this));
    cmbTipoRendimento = new QComboBox(this);
    cmbTipoRendimento->setObjectName(QStringLiteral("cmbTipoRendimento"));
    cmbTipoRendimento->addItems(
        {QStringLiteral("1-Recebidos de PJ"),
         QStringLiteral("2-Recebidos de PF / Trab. Não Assalariado"),
         QStringLiteral("3-Recebidos de PF / Exterior - Outras Informações"),
         QStringLiteral("4-Recebidos Acumuladamente-RRA"),
         QStringLiteral("5-Rendimentos Isentos-Pensão")});
    // Adding items to an empty combo box selects the first one. Without this reset, type 1 would
    // look chosen while the blank page is shown, and picking it would raise no change signal.
    cmbTipoRendimento->setCurrentIndex(-1);
    tipo->addWidget(cmbTipoRendimento, 1);
    raiz->addLayout(tipo);

    // The dependants of the simulation, for every page.
    QStringList nomes;
    for (int i = 0; i < FSimulacao.FListaDependentes.Count(); ++i)
        nomes << FSimulacao.FListaDependentes.Item(i).Nome;

    // The blank page takes index 0, so pages 1 to 5 have the same index as their type.
    // TipoEscolhido and btnSalvarClick use the one as the other.
    FPaginas = new QStackedWidget(this);
    FPaginas->addWidget(new QWidget);   // none chosen
    for (int p = 1; p <= 5; ++p) {
        auto* pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("tsTipo%1").arg(p));
        auto* g = new QGridLayout(pagina);
        int r = 0;
        auto* titular = new QRadioButton(QStringLiteral("Titular"), pagina);
        titular->setObjectName(QStringLiteral("rdbTitular%1").arg(p));
        auto* dependente = new QRadioButton(QStringLiteral("Dependente"), pagina);
        dependente->setObjectName(QStringLiteral("rdbDependente%1").arg(p));
        titular->setChecked(true);
        g->addWidget(titular, r, 0);
        g->addWidget(dependente, r++, 1);
        g->addWidget(new QLabel(QStringLiteral("Nome do Dependente"), pagina), r, 0);
        auto* lista = new QComboBox(pagina);
        lista->setObjectName(QStringLiteral("cmbDependente%1").arg(p));
        lista->addItems(nomes);
        lista->setCurrentIndex(-1);
        lista->setEnabled(false);
        g->addWidget(lista, r++, 1);
        FTitular.insert(p, titular);
        FDependente.insert(p, dependente);
        FDependentes.insert(p, lista);
        // Going back to the holder also clears the dependant, because Gravar stores whatever name
        // the combo box shows without looking at the radio buttons.
        connect(titular, &QRadioButton::clicked, this, [lista] {
            lista->setCurrentIndex(-1);
            lista->setEnabled(false);
        });
        connect(dependente, &QRadioButton::clicked, this, [lista] { lista->setEnabled(true); });
        if (p == 4) {
            // The group box is the parent of these two radio buttons, which makes them exclusive
            // between themselves. Directly on the page they would share one group with Titular and
            // Dependente, and choosing one would uncheck the others.
            auto* forma = new QGroupBox(QStringLiteral("Forma de Tributação"), pagina);
            auto* lf = new QHBoxLayout(forma);
            rdbAjusteAnual = new QRadioButton(QStringLiteral("Ajuste Anual"), forma);
            rdbAjusteAnual->setObjectName(QStringLiteral("rdbAjusteAnual"));
            rdbExclusiva = new QRadioButton(QStringLiteral("Exclusiva na Fonte"), forma);
            rdbExclusiva->setObjectName(QStringLiteral("rdbExclusiva"));
            rdbAjusteAnual->setChecked(true);
            lf->addWidget(rdbAjusteAnual);
            lf->addWidget(rdbExclusiva);
            g->addWidget(forma, r++, 0, 1, 2);
        }
        for (const TCampo& c : Campos()) {
            if (c.Pagina != p)
                continue;
            auto* legenda = new QLabel(QString::fromUtf8(c.Legenda), pagina);
            g->addWidget(legenda, r, 0);
            auto* caixa = new QLineEdit(pagina);
            caixa->setObjectName(QString::fromLatin1(c.Nome));
            caixa->setMaxLength(c.Maximo);
            // The validator limits what can be typed, so a minus sign cannot be entered here. Text
            // set by code does not pass through it, and SairCampo still tests the range.
            if (c.Tipo == ETipoCampo::Dinheiro || c.Tipo == ETipoCampo::Meses
                || c.Tipo == ETipoCampo::Exibicao) {
                caixa->setAlignment(Qt::AlignRight);
                caixa->setText(QStringLiteral("0,00"));
                caixa->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9.,]*")), caixa));
            } else if (c.Tipo != ETipoCampo::Texto) {
                caixa->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9./-]*")), caixa));
            }
            // This box shows a sum worked out in Carregar. It takes no input and is left out of
            // the focus handling below and of saving.
            if (c.Tipo == ETipoCampo::Exibicao) {
                caixa->setReadOnly(true);
                caixa->setEnabled(false);
            }
            g->addWidget(caixa, r++, 1);
            FCaixas.insert(caixa->objectName(), caixa);
            // The caption is kept with its box, so both appear and vanish together with the form
            // of taxation.
            if (qstrcmp(c.Nome, "edtRRA_NumeroMeses") == 0
                || qstrcmp(c.Nome, "edtRRA_ImpostoDevido") == 0)
                FSoExclusiva << legenda << caixa;
            // The month is a combo box and has no row in the table; it is placed while the loop
            // passes the row it must follow. Loading and saving handle it apart.
            if (p == 4 && qstrcmp(c.Nome, "edtRRA_IRRF") == 0) {
                g->addWidget(new QLabel(QStringLiteral("Mês do Recebimento"), pagina), r, 0);
                cmbRRA_MesRecebimento = new QComboBox(pagina);
                cmbRRA_MesRecebimento->setObjectName(QStringLiteral("cmbRRA_MesRecebimento"));
                cmbRRA_MesRecebimento->addItems(
                    {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"),
                     QStringLiteral("Março"), QStringLiteral("Abril"), QStringLiteral("Maio"),
                     QStringLiteral("Junho"), QStringLiteral("Julho"), QStringLiteral("Agosto"),
                     QStringLiteral("Setembro"), QStringLiteral("Outubro"),
                     QStringLiteral("Novembro"), QStringLiteral("Dezembro")});
                cmbRRA_MesRecebimento->setCurrentIndex(-1);
                g->addWidget(cmbRRA_MesRecebimento, r++, 1);
            }
            if (c.Tipo != ETipoCampo::Texto && c.Tipo != ETipoCampo::Exibicao) {
                // Points into the static table, so the handlers can use it after this loop has
                // ended.
                const TCampo* campo = &c;
                new TFocoCaixa(
                    caixa, [this, campo, caixa] { SairCampo(*campo, caixa); },
                    [campo, caixa] {
                        if (campo->Tipo == ETipoCampo::Dinheiro
                            || campo->Tipo == ETipoCampo::Meses) {
                            // On entry an amount is rewritten for editing and selected, so that
                            // typing replaces it. Text that is not a number becomes zero.
                            const Valor v =
                                Valor::DeTextoBR(caixa->text().trimmed()).value_or(Valor());
                            caixa->setText(TextoGeral(v));
                            caixa->selectAll();
                        } else {
                            // The separators must go before editing, because SairCampo tells
                            // documents apart by length: a formatted CPF has 14 characters, as
                            // many as the bare digits of a CNPJ.
                            caixa->setText(SemPontos(caixa->text()));
                        }
                    });
            }
        }
        g->setRowStretch(r, 1);
        g->setColumnStretch(1, 1);
        // The page was created without a parent; the stacked widget takes ownership of it here.
        FPaginas->addWidget(pagina);
    }
    raiz->addWidget(FPaginas, 1);
    // Matches the initial choice of Ajuste Anual, which does not use these boxes.
    for (QWidget* w : std::as_const(FSoExclusiva)) {
        w->hide();
        w->setEnabled(false);
    }
    // Switches the boxes used only by Exclusiva na Fonte. Leaving that form sets them to zero
    // first, because hidden boxes are still read on saving: a forgotten tax of 300,00 would count
    // in the sum of btnSalvarClick and in the deductions of the record.
    const auto forma = [this](bool exclusiva) {
        if (!exclusiva) {
            Caixa("edtRRA_NumeroMeses")->setText(QStringLiteral("0"));
            Caixa("edtRRA_ImpostoDevido")->setText(QStringLiteral("0"));
        }
        for (QWidget* w : std::as_const(FSoExclusiva)) {
            w->setVisible(exclusiva);
            w->setEnabled(exclusiva);
        }
    };
    connect(rdbAjusteAnual, &QRadioButton::clicked, this, [forma] { forma(false); });
    connect(rdbExclusiva, &QRadioButton::clicked, this, [forma] { forma(true); });

    // Turns the zero-based position into the type number; no selection, -1, becomes 0, which
    // TipoEscolhido ignores. The connection comes before Carregar, so loading a record also runs
    // through it.
    connect(cmbTipoRendimento, &QComboBox::currentIndexChanged, this,
            [this](int i) { TipoEscolhido(i + 1); });
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] {
        if (PerguntarSimNao(QStringLiteral("Os dados serão descartados. Confirma?"), ATENCAO))
            reject();
    });

    // Loading comes last because it needs all the boxes and pages in place. The type is then
    // locked: Gravar writes only the fields of the current page, and a changed type would leave
    // the old page's values in the record.
    if (FIndice >= 0 && FIndice < FFontes.Count()) {
        Carregar(FFontes.Item(FIndice));
        cmbTipoRendimento->setEnabled(false);
        // Carregar sets the radio buttons by code, which does not raise clicked, so the visibility
        // has to be brought in line here. Calling the handler above instead would also wipe the
        // loaded values when the form is Ajuste Anual.
        for (QWidget* w : std::as_const(FSoExclusiva)) {
            w->setVisible(rdbExclusiva->isChecked());
            w->setEnabled(rdbExclusiva->isChecked());
        }
    }
}

// Enter moves to the next control and does not reach the base class. The box left behind goes
// through its usual check on losing focus.
void TfrmEdicaoRegFontePagadora::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextPrevChild(true);
        return;
    }
    TfrmMOForm::keyPressEvent(e);
}

// Finds a box by the name it has in the table. An unknown name gives a null pointer, which callers
// here use unchecked, so names must match the table exactly.
QLineEdit* TfrmEdicaoRegFontePagadora::Caixa(const char* nome) const
{
    return FCaixas.value(QString::fromLatin1(nome));
}

QString TfrmEdicaoRegFontePagadora::Texto(const char* nome) const
{
    return Caixa(nome)->text();
}

// Reads the text as it stands in the box. The sum that decides whether a page may be saved and the
// values stored by Gravar both come from here.
Valor TfrmEdicaoRegFontePagadora::Quantia(const char* nome) const
{
    return ConverteString(Texto(nome));
}

// Can be called twice for the same type, as happens in Carregar, with no further effect. A number
// outside 1 to 5 leaves the page and the buttons as they are.
void TfrmEdicaoRegFontePagadora::TipoEscolhido(int tipo)
{
    if (tipo < 1 || tipo > 5)
        return;
    FPaginas->setCurrentIndex(tipo);
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
}

// Fills the page of the record's type: first the person, then the money fields through the table,
// then the fields that need handling by name. It changes only the window, not the record.
void TfrmEdicaoRegFontePagadora::Carregar(const TRegFontePagadora& r)
{
    const int p = r.TipoDoRendimento;
    cmbTipoRendimento->setCurrentIndex(p - 1);
    TipoEscolhido(p);
    if (p < 1 || p > 5)
        return;
    // A checked radio button of an exclusive group cannot be unchecked directly. For a dependant
    // the first call therefore does nothing, and checking the other button in the second call
    // makes the switch.
    FTitular.value(p)->setChecked(r.ReferenteAoTitular);
    FDependente.value(p)->setChecked(!r.ReferenteAoTitular);
    QComboBox* lista = FDependentes.value(p);
    lista->setEnabled(!r.ReferenteAoTitular);
    // A name no longer in the list gives -1, an empty choice. If the record refers to a dependant,
    // btnSalvarClick then asks for one before saving.
    lista->setCurrentIndex(lista->findText(r.NomeDependente));
    for (const TCampo& c : Campos()) {
        if (c.Pagina != p)
            continue;
        QLineEdit* caixa = Caixa(c.Nome);
        if (c.Dinheiro)
            caixa->setText(TextoMoeda(r.*c.Dinheiro));
    }
    switch (p) {
    case 1:
        Caixa("edtPJ_NomeFontePagadora")->setText(r.NomeFontePagadora);
        Caixa("edtPJ_CPF_CNPJFontePagadora")->setText(r.CpfCnpjFontePagadora);
        break;
    case 2: Caixa("edtPF1_CPF_CNPJFontePagadora")->setText(r.CpfCnpjFontePagadora); break;
    case 3: {
        Caixa("edtPF2_NIT_PIS_PASEP")->setText(r.CpfCnpjFontePagadora);
        // Adds up the non-salaried work income of all the records in the list that belong to the
        // same person, whatever their type. Two records of the holder with 1.000,00 and 500,00
        // show 1.500,00. Dependants are matched by exact name.
        Valor soma;
        for (int i = 0; i < FFontes.Count(); ++i) {
            const TRegFontePagadora& o = FFontes.Item(i);
            if (r.ReferenteAoTitular
                    ? o.ReferenteAoTitular
                    : (!o.ReferenteAoTitular && o.NomeDependente == r.NomeDependente))
                soma += o.RecPFEx_RendTrabAssalariado;
        }
        Caixa("edtPF2_TrabNaoAssalariado")->setText(TextoMoeda(soma));
        break;
    }
    case 4:
        Caixa("edtRRA_NomeFontePagadora")->setText(r.NomeFontePagadora);
        Caixa("edtRRA_CPF_CNPJFontePagadora")->setText(r.CpfCnpjFontePagadora);
        // Follows the same rule as the person's radio buttons: if the record has neither flag set,
        // Ajuste Anual stays checked from the constructor.
        rdbAjusteAnual->setChecked(r.RRA_AjusteAnual);
        rdbExclusiva->setChecked(r.RRA_ExclusivaNaFonte);
        Caixa("edtRRA_NumeroMeses")->setText(TextoGeral(r.RRA_NumeroDeMeses));
        // Months are stored from 1 to 12 and the list counts from 0: March, 3, selects position 2.
        // A stored 0 gives -1, no month chosen.
        cmbRRA_MesRecebimento->setCurrentIndex(r.RRA_MesRecebimento - 1);
        break;
    case 5:
        Caixa("edtRI_NomeFontaPagadora")->setText(r.NomeFontePagadora);
        Caixa("edtRI_CPF_CNPJFontePagadora")->setText(r.CpfCnpjFontePagadora);
        break;
    default: break;
    }
}

// Checks one box when the focus leaves it and, if the content is accepted, writes it back
// formatted. A refused box gets the focus back; text that is not numeric is cleared, while a wrong
// length or range leaves it there to be corrected.
void TfrmEdicaoRegFontePagadora::SairCampo(const TCampo& campo, QLineEdit* caixa)
{
    const auto recusar = [&](const QString& mensagem, bool esvaziar) {
        MostrarAviso(mensagem, ATENCAO);
        if (esvaziar)
            caixa->clear();
        DevolverFoco(caixa);
    };
    // Must come before the text is read, so that a number typed with separators is measured by its
    // digits alone.
    if (campo.Tipo == ETipoCampo::CpfCnpjSemPontos)
        caixa->setText(SemPontos(caixa->text()));
    const QString texto = caixa->text().trimmed();
    // An empty box is allowed here; which fields are required is decided only when saving.
    if (texto.isEmpty())
        return;
    // A document is a number when it is all digits (too long for an amount).
    const bool digitos =
        std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isDigit(); });
    const bool documento = campo.Tipo != ETipoCampo::Dinheiro && campo.Tipo != ETipoCampo::Meses;
    const std::optional<Valor> numero = Numero(texto);
    // Documents pass as plain digits or as a number, amounts and months only as a number. After
    // this test the number is sure to hold a value in the money and months case below.
    if (documento ? !(digitos || numero) : !numero) {
        recusar(NUMERICO, true);
        return;
    }
    switch (campo.Tipo) {
    case ETipoCampo::CpfCnpj:
    case ETipoCampo::CpfCnpjSemPontos:
        // The length alone chooses the pattern: 11 characters are a CPF, and 14 a CNPJ, so
        // "12345678901234" becomes "12.345.678/9012-34".
        if (texto.size() == 11)
            caixa->setText(Padrao(texto, {3, 3, 3, 2}, QStringLiteral("..-")));
        else if (texto.size() == 14)
            caixa->setText(Padrao(texto, {2, 3, 3, 4, 2}, QStringLiteral("../-")));
        else
            recusar(QStringLiteral("Deverá ser digitado um CPF ou CNPJ."), false);
        break;
    case ETipoCampo::Cpf:
        if (texto.size() == 11)
            caixa->setText(Padrao(texto, {3, 3, 3, 2}, QStringLiteral("..-")));
        else
            recusar(QStringLiteral("Deverá ser digitado um CPF."), false);
        break;
    case ETipoCampo::Nit:
        if (texto.size() == 11)
            caixa->setText(Padrao(texto, {3, 5, 2, 1}, QStringLiteral("..-")));
        else
            recusar(QStringLiteral("Deverá ser digitado um NIT/PIS/PASEP."), false);
        break;
    case ETipoCampo::Dinheiro:
    case ETipoCampo::Meses: {
        const bool meses = campo.Tipo == ETipoCampo::Meses;
        // Both limits are inclusive: 999 months and 99.999.999,99 pass, while 999,5 months or
        // 100.000.000,00 are refused.
        if (numero->EhNegativo())
            recusar(QStringLiteral("O valor deverá ser maior ou igual a zero."), false);
        else if (*numero > (meses ? Valor::DeInteiro(999) : MAXIMO))
            recusar(meses ? QStringLiteral("O valor não poderá ser maior que 999.")
                          : QStringLiteral("O valor não poderá ser maior que 99.999.999,99."),
                    false);
        else
            caixa->setText(meses ? FormatoN(*numero, 3, 2, Arredonda::MeioParaCima).trimmed()
                                 : TextoMoeda(*numero));
        break;
    }
    default: break;
    }
}

// Tests the page in order: identification, dependant, month, amounts, number of months. The first
// failure shows its message and stops, with the window still open and nothing written. The user
// confirms only after all of them pass.
void TfrmEdicaoRegFontePagadora::btnSalvarClick()
{
    const int p = FPaginas->currentIndex();
    if (p < 1 || p > 5)
        return;
    // Joins name and document, so that either one is enough to identify the source; the result is
    // empty only when both are.
    const auto nomeCpf = [this](const char* nome, const char* cpf) {
        return Texto(nome).trimmed() + Texto(cpf).trimmed();
    };
    QString chave;
    Valor soma;
    const auto somar = [&](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            soma += Quantia(n);
    };
    switch (p) {
    case 1:
        chave = nomeCpf("edtPJ_NomeFontePagadora", "edtPJ_CPF_CNPJFontePagadora");
        somar({"edtPJ_Rendimento", "edtPJ_ContrPrevOficial", "edtPJ_ImpRetFonte",
               "edtPJ_13Salario", "edtPJ_IRRF13"});
        break;
    case 2:
        chave = Texto("edtPF1_CPF_CNPJFontePagadora").trimmed();
        somar({"edtPF1_TrabNaoAssalariado"});
        break;
    case 3:
        chave = Texto("edtPF2_NIT_PIS_PASEP");
        // The display box of this page is left out, since its sum comes from the records in the
        // list and would let a page with no amounts of its own be saved.
        somar({"edtPF2_Alugueis", "edtPF2_Outros", "edtPF2_Exterior", "edtPF2_PrevOficial",
               "edtPF2_LivroCaixa", "edtPF2_CarneLeao"});
        break;
    case 4:
        chave = nomeCpf("edtRRA_NomeFontePagadora", "edtRRA_CPF_CNPJFontePagadora");
        somar({"edtRRA_Rendimento", "edtRRA_ContrPrevOficial", "edtRRA_PensaoAlimenticia",
               "edtRRA_IRRF", "edtRRA_ImpostoDevido"});
        // SairCampo lets this box be left empty, so it is set to zero before the number test
        // further down. The months are not part of the sum: 12 months with no amounts are still
        // refused.
        if (Texto("edtRRA_NumeroMeses").trimmed().isEmpty())
            Caixa("edtRRA_NumeroMeses")->setText(QStringLiteral("0"));
        break;
    default:
        chave = nomeCpf("edtRI_NomeFontaPagadora", "edtRI_CPF_CNPJFontePagadora");
        somar({"edtRI_Rendimento", "edtRI_ContrPrevOficial", "edtRI_IRRF", "edtRI_13Salario",
               "edtRI_IRRF13"});
        break;
    }
    if (chave.trimmed().isEmpty()) {
        MostrarAviso(p == 3 ? QStringLiteral("Deverá ser digitado o NIT/PIS/PASEP.")
                     : p == 2
                         ? QStringLiteral("Deverá ser digitado o CPF do Titular do Pagamento.")
                         : QStringLiteral("Deverá ser digitado ao menos um Nome de Fonte "
                                          "Pagadora ou CPF/CNPJ."),
                     ATENCAO);
        return;
    }
    if (FDependente.value(p)->isChecked()
        && FDependentes.value(p)->currentText().trimmed().isEmpty()) {
        MostrarAviso(QStringLiteral("Deverá ser selecionado o dependente."), ATENCAO);
        return;
    }
    if (p == 4 && cmbRRA_MesRecebimento->currentText().trimmed().isEmpty()) {
        MostrarAviso(QStringLiteral("Deverá ser selecionado o mês de recebimento."), ATENCAO);
        return;
    }
    if (soma.EhZero()) {
        MostrarAviso(QStringLiteral("Deverá ser informado ao menos um valor maior que zero."),
                     ATENCAO);
        return;
    }
    if (p == 4 && !Numero(Texto("edtRRA_NumeroMeses"))) {
        MostrarAviso(NUMERICO, ATENCAO);
        Caixa("edtRRA_NumeroMeses")->setFocus();
        return;
    }
    if (!PerguntarSimNao(QStringLiteral("Confirma a gravação dos dados?"), ATENCAO))
        return;
    // The window closes only when the list has been saved; otherwise the typed data stays on
    // screen for another attempt.
    if (Gravar(p))
        accept();
}

// Writes the page into the record (a new one when inserting) and the whole store; a failure is
// shown and the store keeps its records as they were.
bool TfrmEdicaoRegFontePagadora::Gravar(int p)
{
    // An index past the end is treated as new too. With three records, an index of 5 adds a record
    // at position 3.
    const bool novo = FIndice < 0 || FIndice >= FFontes.Count();
    const int indice = novo ? FFontes.Count() : FIndice;
    std::optional<TRegFontePagadora> anterior;
    if (novo)
        FFontes.Add();
    else
        anterior = FFontes.Item(indice);
    // Taken after Add, since a new record does not exist before it. From here on the changes go
    // straight into the shared list.
    TRegFontePagadora& r = FFontes.Item(indice);
    const QString nomeDependente = FDependentes.value(p)->currentText();
    // Set on edits as well, so a record with another origin counts as typed in once it is saved
    // here.
    r.Origem = ORIGEM_DIGITADO;
    r.TipoDoRendimento = p;
    r.ReferenteAoTitular = FTitular.value(p)->isChecked();
    // Zero remains when no dependant matches, as for the holder, whose combo box is empty. The
    // comparison ignores case and the loop runs to the end, so among equal names the last one
    // gives the id.
    r.IDDependente = 0;
    for (int i = 0; i < FSimulacao.FListaDependentes.Count(); ++i)
        if (FSimulacao.FListaDependentes.Item(i).Nome.compare(nomeDependente.trimmed(),
                                                              Qt::CaseInsensitive)
            == 0)
            r.IDDependente = FSimulacao.FListaDependentes.Item(i).Id;
    // Saving also lifts the deleted mark from an edited record.
    r.Deletado = false;
    // Has to run before the switch below, which works out the totals from these fields. Members
    // belonging to other pages keep their values.
    for (const TCampo& c : Campos())
        if (c.Pagina == p && c.Dinheiro)
            r.*c.Dinheiro = Quantia(c.Nome);
    switch (p) {
    case 1:
        r.NomeDependente = nomeDependente;
        r.CpfCnpjFontePagadora = Texto("edtPJ_CPF_CNPJFontePagadora");
        r.NomeFontePagadora = Texto("edtPJ_NomeFontePagadora");
        r.ValorRendimento = r.RecPJ_ValorRecebidoPJ;
        r.ValorDeducao = r.RecPJ_ValorImpRetidoFonte + r.RecPJ_IRPFSobre13Salario
                         + r.RecPJ_ContrPrevidenciaSocial + r.RecPJ_Valor13Salario;
        break;
    case 2:
        r.NomeDependente = nomeDependente;
        r.CpfCnpjFontePagadora = Texto("edtPF1_CPF_CNPJFontePagadora");
        r.NomeFontePagadora.clear();
        r.ValorRendimento = r.RecPFEx_RendTrabAssalariado;
        // This page has no deduction boxes and no name box, so both are reset and nothing from
        // before remains in an edited record.
        r.ValorDeducao = Valor();
        break;
    case 3:
        r.NomeDependente = nomeDependente;
        r.CpfCnpjFontePagadora = Texto("edtPF2_NIT_PIS_PASEP");
        r.NomeFontePagadora.clear();
        // With rents of 1.000,00, other income of 200,00 and 300,00 from abroad, the income is
        // 1.500,00; deductions of 100,00, 50,00 and 25,00 give 175,00.
        r.ValorRendimento = r.RecPFEx_RendAlugueis + r.RecPFEx_RendOutros + r.RecPFEx_RendExterior;
        r.ValorDeducao = r.RecPFEx_DedPrevidenciaOficial + r.RecPFEx_DedLivroCaixa
                         + r.RecPFEx_DedImpostoPagoCarneLeao;
        break;
    case 4:
        r.NomeDependente = nomeDependente.trimmed();
        r.CpfCnpjFontePagadora = Texto("edtRRA_CPF_CNPJFontePagadora");
        r.NomeFontePagadora = Texto("edtRRA_NomeFontePagadora");
        r.RRA_AjusteAnual = rdbAjusteAnual->isChecked();
        r.RRA_ExclusivaNaFonte = rdbExclusiva->isChecked();
        // The reverse of the shift in Carregar: position 2, March, is stored as 3. btnSalvarClick
        // has already made sure that a month is chosen.
        r.RRA_MesRecebimento = cmbRRA_MesRecebimento->currentIndex() + 1;
        // The fallback to zero is not reached through btnSalvarClick, which refuses text that is
        // not a number before calling this method.
        r.RRA_NumeroDeMeses = Numero(Texto("edtRRA_NumeroMeses")).value_or(Valor());
        r.ValorRendimento = r.RRA_RendimentosRecebidos;
        r.ValorDeducao = r.RRA_ContrPrevidenciariaOficial + r.RRA_PensaoAlimenticia
                         + r.RRA_ImpostoRetidoFonte + r.RRA_ImpostoDevido;
        break;
    default:
        r.NomeDependente = nomeDependente.trimmed();
        r.CpfCnpjFontePagadora = Texto("edtRI_CPF_CNPJFontePagadora");
        r.NomeFontePagadora = Texto("edtRI_NomeFontaPagadora");
        r.ValorRendimento = r.RIPPA_RendRecebidoPJ;
        r.ValorDeducao = r.RIPPA_ContrPrevidenciariaOficial + r.RIPPA_ImpostoRetidoFonte
                         + r.RIPPA_Valor13Salario + r.RIPPA_IRPFSobre13Salario;
        break;
    }
    const ResultadoSimples gravacao = FFontes.Salvar();
    if (!gravacao) {
        MostrarAviso(gravacao.Erro(), ATENCAO);
        if (novo) {
            // The new record has no row yet: it only leaves the memory.
            (void)FFontes.Delete(indice);
        } else {
            // Puts back the whole record, including origin, dependant and deleted mark, and not
            // just the fields of the page.
            FFontes.Item(indice) = *anterior;
        }
        return false;
    }
    // Set only after a successful save, so it holds the position of a record that was really
    // stored, new or edited.
    FSalvo = indice;
    return true;
}
