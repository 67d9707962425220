// The printed comparison of the taxpayer and the spouse.

#include "TfrmRelatorioComparativo.h"

#include "TDesenhoRelatorio.h"

#include <common/Conversoes.h>
#include <common/FormatoN.h>
#include <common/Relogio.h>
#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TDadosConjuge.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TIdentificador.h>

#include <QPainter>

#include <array>

namespace {

// "%15.2n" of an amount and "%15.0n" of a percentage.
QString N15(const Valor& v)
{
    return FormatoN(v, 15, 2, Arredonda::MeioParaCima);
}

QString P15(const Valor& v)
{
    // Each share is rounded to a whole number on its own, halves going up, so the two printed
    // shares of a row need not add up to 100: 12.5 and 87.5 print as 13 and 88.
    return FormatoN(v, 15, 0, Arredonda::MeioParaCima);
}

// The position here is the index into `r` and `s` in AtualizarDadosAnalise, so the order must not
// change without the row formulas there. The texts are compared exactly, capitals included, with
// the selection's descriptions, and differ from the printed captions of Legenda.
const std::array<const char*, 5> ITENS = {"Rendimentos", "Resultado da atividade rural",
                                          "Variação patrimonial", "Pagamentos e doações",
                                          "Saldo do caixa"};

}   // namespace

// A key does three jobs: it is the suffix of the row's cell names, the lookup key of Legenda, and,
// through its first letter, part of what decides in Desenhar whether the row is drawn as a total.
QStringList TfrmRelatorioComparativo::Linhas()
{
    return {QStringLiteral("Rend"),     QStringLiteral("AtvRural"),    QStringLiteral("TRend"),
            QStringLiteral("VarPatri"), QStringLiteral("PagtDoacoes"), QStringLiteral("TPagtos"),
            QStringLiteral("SldCaixa")};
}

QString TfrmRelatorioComparativo::Legenda(const QString& linha)
{
    static const QMap<QString, QString> legendas = {
        {QStringLiteral("Rend"), QStringLiteral("Rendimentos")},
        {QStringLiteral("AtvRural"), QStringLiteral("Resultado da Atividade Rural")},
        {QStringLiteral("TRend"), QStringLiteral("Total de Rendimentos")},
        {QStringLiteral("VarPatri"), QStringLiteral("Variação Patrimonial")},
        {QStringLiteral("PagtDoacoes"), QStringLiteral("Pagamentos e Doações")},
        {QStringLiteral("TPagtos"), QStringLiteral("Total de Pagamentos")},
        {QStringLiteral("SldCaixa"), QStringLiteral("Saldo do Caixa")}};
    // An unknown key gives an empty caption, so a key added to Linhas alone prints a row without a
    // description.
    return legendas.value(linha);
}

QString TfrmRelatorioComparativo::CpfConjuge(const TDeclaracao& declaracao)
{
    bool ok = false;
    int exercicio = declaracao.Identificador().Fexercicio.trimmed().toInt(&ok);
    // A year that is not a number counts as 0 and therefore takes the spouse section's CPF, as
    // "2015" does; "2016" is the first to take the taxpayer's.
    if (!ok)
        exercicio = 0;
    return exercicio < 2016 ? declaracao.DadosConjuge().FCpfConjuge
                            : declaracao.DadosContribuinte().FCPFConjuge;
}

// Desenhar prints only what is stored here, so this has to run first. The item texts are turned
// into amounts, the subtotals are worked out from those amounts, and only the results are
// formatted into cells.
void TfrmRelatorioComparativo::AtualizarDadosAnalise(const TSelecaoGrafico& selecao,
                                                     const QImage& grafico,
                                                     const TDadosRelatorioComparacao& dados)
{
    txtTipoRelatorio =
        QStringLiteral("Análise proporcional dos itens do Caixa do contribuinte e seu cônjuge");
    lblContribuinte = dados.Nome;
    lblCpfContribuinte = dados.Cpf;
    lblNomeConjuge = dados.NomeConjuge;
    lblCPFConjuge = dados.CpfConjuge;
    lblDataEmissao =
        QStringLiteral("Emitido em ") + AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy"));
    lblAnoBase = QStringLiteral("Contempla os valores do ano base de ") + dados.AnoBase;
    FCelulas.clear();

    // The five amounts of each side, by item.
    std::array<Valor, 5> r{}, s{};
    // Both arrays start with empty amounts, so an item not found in the selection keeps its
    // initial value. The first line with the description wins, because the search stops there.
    for (std::size_t i = 0; i < ITENS.size(); ++i) {
        const QString item = QString::fromUtf8(ITENS[i]);
        for (const TLinhaGrafico& l : selecao.Itens()) {
            if (l.Descricao == item) {
                r[i] = ConverteString(l.Coluna1);
                s[i] = ConverteString(l.Coluna2);
                break;
            }
        }
    }
    // Writes the five cells of one row. The shares are taken of that row's own total, not of the
    // whole table: 300 and 100 give a total of 400 and shares of 75 and 25.
    const auto linha = [this](const QString& chave, const Valor& contribuinte,
                              const Valor& conjuge) {
        const Valor total = contribuinte + conjuge;
        const auto pct = [total](const Valor& parte) {
            return TDadosGraficosAnalise::RetornaPorcentagem(parte, total);
        };
        // These name prefixes, odd spellings included, are repeated in Desenhar. A name that
        // differs there finds no cell and prints blank.
        FCelulas[QStringLiteral("lbtContrib") + chave] = N15(contribuinte);
        FCelulas[QStringLiteral("lblPercContribr") + chave] = P15(pct(contribuinte));
        FCelulas[QStringLiteral("lblConjuge") + chave] = N15(conjuge);
        FCelulas[QStringLiteral("lblPercConj") + chave] = P15(pct(conjuge));
        FCelulas[QStringLiteral("lbtTotGeral") + chave] = N15(total);
    };
    linha(QStringLiteral("Rend"), r[0], s[0]);
    linha(QStringLiteral("AtvRural"), r[1], s[1]);
    // The subtotal's shares come from the added amounts, not from adding percentages: 300 + 100
    // against 100 + 0 makes 400 and 100 of 500, hence 80 and 20.
    linha(QStringLiteral("TRend"), r[0] + r[1], s[0] + s[1]);
    linha(QStringLiteral("VarPatri"), r[2], s[2]);
    linha(QStringLiteral("PagtDoacoes"), r[3], s[3]);
    linha(QStringLiteral("TPagtos"), r[2] + r[3], s[2] + s[3]);
    // The balance is the selection's own item and is not derived from the two subtotals above, so
    // it stays 0 when that item is absent even if the subtotals are not.
    linha(QStringLiteral("SldCaixa"), r[4], s[4]);

    txtPersonalizado = dados.Rodape;
    lblEAEmpresaLicenciada = dados.NomeEscritorio;
    EPCLogo = dados.Logo;
    imgGraficoComparativo = grafico;
}

void TfrmRelatorioComparativo::Desenhar(QPainter& pintor) const
{
    TDesenhoRelatorio d(pintor);
    // Coordinates from here on count from this corner. The content is 531 wide, which with 32 on
    // both sides fills the 595 points of an A4 page's width.
    d.Origem(QPointF(32, 32));
    // The chart's picture goes behind everything else.
    d.Imagem(0, 330, 531, 380, imgGraficoComparativo);
    d.Imagem(0, 0, 129, 42, EPCLogo);
    d.Texto(140, 0, txtTipoRelatorio, 11, true);
    d.Texto(140, 17, lblAnoBase, 9);
    // Direita takes the left edge, the width and then the top, unlike Texto with its left and top;
    // this text ends at 431 + 100 = 531, the right edge of the content.
    d.Direita(431, 100, 30, lblDataEmissao, 8);
    d.Texto(0, 56, QStringLiteral("Contribuinte:"), 8, true);
    d.Texto(60, 56, lblContribuinte, 8);
    d.Texto(330, 56, QStringLiteral("CPF:"), 8, true);
    d.Texto(355, 56, lblCpfContribuinte, 8);
    d.Texto(0, 68, QStringLiteral("Cônjuge:"), 8, true);
    d.Texto(60, 68, lblNomeConjuge, 8);
    d.Texto(330, 68, QStringLiteral("CPF:"), 8, true);
    d.Texto(355, 68, lblCPFConjuge, 8);
    d.Linha(0, 84, 531, 84);

    // Columns: description, taxpayer, %, spouse, %, total.
    const double x[6] = {0, 170, 262, 302, 394, 434};
    // Each width must fit before the next start in `x`: the taxpayer column ends at 170 + 87 = 257
    // and the next begins at 262. The last one ends at 434 + 97 = 531, on the frame.
    const double w[6] = {170, 87, 35, 87, 35, 97};
    const QStringList titulos = {QStringLiteral("Descrição"), QStringLiteral("Contribuinte"),
                                 QStringLiteral("%"),         QStringLiteral("Cônjuge"),
                                 QStringLiteral("%"),         QStringLiteral("Total Geral")};
    double y = 100;
    for (int k = 0; k < 6; ++k) {
        if (k == 0)
            d.Texto(x[k] + 3, y, titulos.at(k), 8, true);
        else
            d.Direita(x[k], w[k] - 3, y, titulos.at(k), 8, true);
    }
    d.Linha(0, y + 12, 531, y + 12);
    y += 18;
    for (const QString& chave : Linhas()) {
        // A new key beginning with "T" would turn bold and get a rule below it; the balance row
        // lacks that letter and is named explicitly.
        const bool total = chave.startsWith(u'T') || chave == u"SldCaixa";
        d.Texto(3, y, Legenda(chave), 8, total);
        const QString celulas[5] = {Celula(QStringLiteral("lbtContrib") + chave),
                                    Celula(QStringLiteral("lblPercContribr") + chave),
                                    Celula(QStringLiteral("lblConjuge") + chave),
                                    Celula(QStringLiteral("lblPercConj") + chave),
                                    Celula(QStringLiteral("lbtTotGeral") + chave)};
        // Cell k belongs to column k + 1, since column 0 holds the description.
        for (int k = 0; k < 5; ++k)
            d.Direita(x[k + 1], w[k + 1] - 3, y, celulas[k], 8, total);
        // The step comes before the rule, so the rule falls between this row and the next.
        // Starting at 118, seven rows leave `y` at 230, and the frame below runs from 96 to there.
        y += 16;
        if (total)
            d.Linha(0, y - 3, 531, y - 3);
    }
    d.Caixa(0, 96, 531, y - 96);

    d.Origem(QPointF(32, 770));
    d.Linha(0, 0, 531, 0);
    d.Centro(0, 531, 2, txtPersonalizado, 8);
    d.Centro(0, 531, 13, lblEAEmpresaLicenciada, 8);
}
