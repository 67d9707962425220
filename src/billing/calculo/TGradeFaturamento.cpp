// The cells of the annual fee grid.
#include "TGradeFaturamento.h"

#include <billing/honorarios/THonorario.h>
#include <common/Conversoes.h>
#include <common/FormatoN.h>

// Turns the quantities, prices and fee record of one taxpayer into the text cells of the grid,
// then computes from those same texts. Montar sets the titles and labels, Preencher writes
// quantities and unit prices, and only then can TotalizaPrecos and CalculaTotalDeItens give
// meaningful results, since both read the cells back through Numero. Working from the text keeps
// the figures in step with what is shown, including anything typed over a cell.
QString TGradeFaturamento::Dinheiro(const Valor& v)
{
    return FormatoN(v, 0, 2, Arredonda::MeioParaCima);
}

Valor TGradeFaturamento::Numero(int linha, int coluna) const
{
    return ConverteString((*this)(linha, coluna));
}

void TGradeFaturamento::Montar()
{
    for (auto& l : Celulas)
        l.fill(QString());
    (*this)(0, Descricao) = QStringLiteral("Descrição");
    (*this)(0, Qtde) = QStringLiteral("Qtde");
    (*this)(0, Unitario) = QStringLiteral("Preço Unitário");
    (*this)(0, Subtotal) = QStringLiteral("Sub-Total");
    // Starts at 1 because row 0 holds the titles; the labels come from the shared label function.
    for (int i = 1; i < LINHAS; ++i)
        (*this)(i, Descricao) = RotuloLinhaFaturamento(i, TRotuloFaturamento::Grade);
}

void TGradeFaturamento::PreencherZeros()
{
    for (int i = 1; i < LINHAS; ++i) {
        (*this)(i, Qtde) = QStringLiteral("0");
        (*this)(i, Unitario) = QStringLiteral("0,00");
        (*this)(i, Subtotal) = QStringLiteral("0,00");
    }
}

void TGradeFaturamento::Preencher(const TQuantidadesFaturamento& q, int simulacoes, bool gerouRAC,
                                  bool gerouEP, const TPrecos& p, const THonorario& h)
{
    auto linha = [&](int l, int qtde, TPrecos::Item item) {
        (*this)(l, Qtde) = QString::number(qtde);
        (*this)(l, Unitario) = Dinheiro(p[item]);
    };
    (*this)(Hora, Qtde) = h.QtdeHoras >= 1 ? QString::number(h.QtdeHoras) : QStringLiteral("0");
    (*this)(Hora, Unitario) = Dinheiro(p[TPrecos::Hora]);
    // The result is indexed by TPrecos::Item, not by grid row; each service's Linha gives the row
    // it lands on.
    const std::array<int, TPrecos::ITENS> qtde =
        QuantidadesServicos(q, simulacoes, gerouRAC, gerouEP, 0);
    // Hora is skipped because its quantity comes from the record and was written just above; the
    // loop would overwrite it.
    for (const TServicoFaturamento& s : ServicosFaturamento())
        if (s.Item != TPrecos::Hora)
            linha(s.Linha, qtde[static_cast<size_t>(s.Item)], s.Item);
    // Zero and negative values both show as the zero text passed in.
    const auto texto = [](const Valor& v, const QString& zero) {
        return v > Valor() ? Dinheiro(v) : zero;
    };
    (*this)(Fator, Qtde) = h.ValorFatorSVM > Valor()
                               ? FormatoN(h.ValorFatorSVM, 0, 0, Arredonda::MeioParaCima)
                               : QStringLiteral("0");
    // A whole factor stays short, a fractional one needs its decimals: 2 shows as "2", while 1.5,
    // first rounded to "2", is replaced here by "1,50".
    if (h.ValorFatorSVM > Valor() && h.ValorFatorSVM.Truncado(0) != h.ValorFatorSVM)
        (*this)(Fator, Qtde) = Dinheiro(h.ValorFatorSVM);
    (*this)(Fator, Unitario) = QString();
    (*this)(Fixo, Qtde) = QStringLiteral("1");
    (*this)(Fixo, Unitario) = texto(h.ValorFixo, QStringLiteral("0,00"));
    PreencherDesconto(h);
}

// Touches only the two discount cells, so it can be called alone without disturbing the rest of
// the grid.
void TGradeFaturamento::PreencherDesconto(const THonorario& h)
{
    const auto texto = [](const Valor& v, const QString& zero) {
        return v > Valor() ? Dinheiro(v) : zero;
    };
    (*this)(Desconto, Qtde) = texto(h.PorcentagemDesconto, QStringLiteral("0"));
    (*this)(Desconto, Unitario) = texto(h.ValorDesconto, QStringLiteral("0,00"));
}

// Multiplies the unit price as shown, already rounded to two decimals: "3" times "12,50" gives
// "37,50". Rows after Minimo keep their subtotal.
void TGradeFaturamento::TotalizaPrecos()
{
    for (int i = Hora; i <= Minimo; ++i)
        (*this)(i, Subtotal) =
            Dinheiro(Numero(i, Qtde).Vezes(Numero(i, Unitario), Arredonda::MeioParaCima));
}

int TGradeFaturamento::CalculaTotalDeItens() const
{
    int n = 0;
    for (int i = 1; i < LINHAS; ++i) {
        bool ok = false;
        // Only whole numbers count: "3" at "50,00" adds 3, "3" at "0,00" adds nothing, and a
        // quantity such as "1,50" fails the conversion and is left out.
        const int qtde = (*this)(i, Qtde).trimmed().toInt(&ok);
        if (ok && qtde > 0 && Numero(i, Unitario) > Valor())
            n += qtde;
    }
    return n;
}
