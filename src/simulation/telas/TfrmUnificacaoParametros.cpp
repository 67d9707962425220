// The dependant code of a unification.

#include "TfrmUnificacaoParametros.h"

#include <controls/telas/TMOFlatButton.h>
#include <declaration/TDeclaracao.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QStringList TfrmUnificacaoParametros::Codigos()
{
    // The first two characters of each entry are the code itself: the constructor, showEvent and
    // done all take it with left(2). "21 - Filho(a) ou enteado(a)..." therefore gives "21", and a
    // new entry must start the same way.
    return {
        QStringLiteral("11 - Companheiro(a) com o(a) qual o(a) contribuinte tenha filho(a) ou "
                       "viva há mais de 5 (cinco) anos, ou cônjuge."),
        QStringLiteral("21 - Filho(a) ou enteado(a) até 21 (vinte e um) anos."),
        QStringLiteral("22 - Filho(a) ou enteado(a) cursando estabelecimento de ensino superior "
                       "ou escola técnica de 2º grau, até 24 (vinte e quatro) anos."),
        QStringLiteral("23 - Filho(a) ou enteado(a) em qualquer idade, quando incapacitado "
                       "física e/ou mentalmente para o trabalho."),
        QStringLiteral("24 - Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, do(a) qual o "
                       "contribuinte detém a guarda judicial, até 21 (vinte e um) anos."),
        QStringLiteral("25 - Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, com idade até "
                       "24 anos, se ainda estiver cursando estabelecimento de ensino superior ou "
                       "escola técnica de 2º grau, desde que o contribuinte tenha detido sua "
                       "guarda judicial até os 21 anos."),
        QStringLiteral("26 - Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, do(a) qual o "
                       "contribuinte detém a guarda judicial, em qualquer idade, quando "
                       "incapacitado física e/ou mentalmente para o trabalho."),
        QStringLiteral("31 - Pais, avós e bisavós que, em 2016, receberam rendimentos, "
                       "tributáveis ou não, até R$ 22.847,76."),
        QStringLiteral("41 - Menor pobre, até 21 (vinte e um) anos, que o contribuinte crie e "
                       "eduque e do qual detenha a guarda judicial."),
        QStringLiteral("51 - A pessoa absolutamente incapaz, da qual o contribuinte seja tutor ou "
                       "curador.")};
}

QStringList TfrmUnificacaoParametros::ItensNaoLevados()
{
    // The order is part of the contract: ItemNaoLevado picks its text by position in this list, so
    // moving or inserting an item means changing the indexes there too.
    return {QStringLiteral("Resultado da atividade rural"), QStringLiteral("Renda variável"),
            QStringLiteral("Moeda estrangeira"), QStringLiteral("Ganhos de capital"),
            QStringLiteral("Doações ao Estatuto da Criança e do Adolescente")};
}

// Reduces a section to the text the dialogs show for it. The texts also serve as keys, because the
// filtered TextoItensNaoLevados compares them to decide what to list.
QString TfrmUnificacaoParametros::ItemNaoLevado(ESecao secao)
{
    const QStringList itens = ItensNaoLevados();
    switch (secao) {
    case ESecao::AtividadeRural: return itens.at(0);
    case ESecao::RendaVariavel:
    case ESecao::RendaVariavelDependentes:
    case ESecao::FundoInvestimento:
    case ESecao::FundoInvestimentoDependente: return itens.at(1);
    case ESecao::MoedaEstrangeira: return itens.at(2);
    case ESecao::GanhoCapital: return itens.at(3);
    case ESecao::DoacoesECA: return itens.at(4);
    // This text is not in ItensNaoLevados, so a section without its own case shows up in the
    // filtered list only because that list appends the item separately.
    default: return QStringLiteral("Outras informações");
    }
}

namespace {

const QString TITULO_NAO_LEVADOS = QStringLiteral(
    "Os seguintes itens da declaração a unificar não serão levados para a declaração principal:");

// Each item brings its own line break in front, so the result can be joined straight to a heading.
// An empty list gives an empty string.
QString Linhas(const QStringList& itens)
{
    QString texto;
    for (const QString& item : itens)
        texto += QStringLiteral("\n- ") + item;
    return texto;
}

}   // namespace

QString TfrmUnificacaoParametros::TextoItensNaoLevados()
{
    return TITULO_NAO_LEVADOS + Linhas(ItensNaoLevados());
}

// Filters the fixed list by the items found, instead of listing the sections themselves, which
// gives a stable order and drops repeats. RendaVariavel, AtividadeRural and FundoInvestimento give
// two lines: "Resultado da atividade rural", then "Renda variável".
QString TfrmUnificacaoParametros::TextoItensNaoLevados(const std::vector<ESecao>& secoes)
{
    QStringList presentes;
    for (ESecao s : secoes)
        presentes << ItemNaoLevado(s);
    QStringList itens;
    // Saida has no case of its own in ItemNaoLevado, so it stands here for the default text, which
    // is placed last.
    for (const QString& item : ItensNaoLevados() + QStringList{ItemNaoLevado(ESecao::Saida)})
        if (presentes.contains(item))
            itens << item;
    return QStringLiteral("Os seguintes itens da declaração a unificar não foram levados para a "
                          "declaração principal:")
           + Linhas(itens);
}

TfrmUnificacaoParametros::TfrmUnificacaoParametros(QWidget* parent) : TfrmMOForm(parent)
{
    SetTitulo(QStringLiteral("Parâmetros para a Unificação"));
    setModal(true);
    resize(620, 300);
    auto* raiz = new QVBoxLayout(this);
    auto* texto = new QLabel(
        QStringLiteral("O contribuinte da \"Declaração a Unificar\" será incluído na Ficha de "
                       "Dependentes na \"Declaração Principal\" e todos os Rendimentos serão "
                       "transferidos. Selecione abaixo, o código do dependente a ser "
                       "adicionado, conforme relação da Receita Federal. "),
        this);
    texto->setWordWrap(true);
    raiz->addWidget(texto);
    auto* itens = new QLabel(TextoItensNaoLevados(), this);
    itens->setObjectName(QStringLiteral("lblItensNaoLevados"));
    itens->setWordWrap(true);
    raiz->addWidget(itens);
    raiz->addWidget(new QLabel(QStringLiteral("Código do dependente a ser criado:"), this));
    cboCodigo = new QComboBox(this);
    cboCodigo->setObjectName(QStringLiteral("cboCodigo"));
    // Filled before the signal is connected: the first entry becomes current by itself at this
    // point, and that must not write FCodigo, which stays empty until the dialog is shown.
    cboCodigo->addItems(Codigos());
    cboCodigo->setMinimumContentsLength(40);
    // The entries are whole sentences, so the box takes its width from the 40 characters above and
    // not from the longest entry, which would stretch the dialog.
    cboCodigo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    raiz->addWidget(cboCodigo);
    raiz->addStretch();
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    btnConfirmar = new TMOFlatButton(QStringLiteral("&Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    barra->addWidget(btnConfirmar);
    raiz->addLayout(barra);
    connect(cboCodigo, &QComboBox::currentIndexChanged, this,
            [this] { FCodigo = cboCodigo->currentText().left(2); });
    connect(btnConfirmar, &QAbstractButton::clicked, this, &QDialog::accept);
}

// Turns the code left in FCodigo by the opener into a selected entry. "22" selects index 2, while
// an empty or unknown code falls back to index 0.
void TfrmUnificacaoParametros::showEvent(QShowEvent* e)
{
    TfrmMOForm::showEvent(e);
    int escolhido = 0;
    if (!FCodigo.isEmpty()) {
        for (int i = 0; i < cboCodigo->count(); ++i) {
            if (cboCodigo->itemText(i).left(2) == FCodigo) {
                escolhido = i;
                break;
            }
        }
    }
    // The search above must be over by now, since a change of index runs the connected handler,
    // which overwrites FCodigo.
    cboCodigo->setCurrentIndex(escolhido);
    // Needed even with the handler connected: no signal comes when the index stays the same. On a
    // first showing with an empty FCodigo the box is already at 0, and this line is what sets
    // "11".
    FCodigo = cboCodigo->currentText().left(2);
}

// Accepting and rejecting both end here, so FCodigo holds the selected code in either case, and
// only the dialog's result tells whether it was confirmed. It is set before the base call, which
// announces the end.
void TfrmUnificacaoParametros::done(int r)
{
    FCodigo = cboCodigo->currentText().left(2);
    TfrmMOForm::done(r);
}
