// The data of the four charts of the analysis tab.

#include "TDadosGraficosAnalise.h"

#include <analysis/TValoresAnaliseCaixa.h>
#include <common/ConfigGraficos.h>
#include <common/Conversoes.h>
#include <common/FormatoN.h>
#include <common/Valor.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

QString L(const char* s)
{
    return QString::fromUtf8(s);
}

// The amount with the sign of its sign label: "-" and the trimmed text when it reads "-".
QString ComSinal(const TValoresAnaliseCaixa& v, const char* rotulo)
{
    const TRotuloValor r = v.Rotulo(L(rotulo));
    if (r.Sinal == u"-")
        return QStringLiteral("-") + r.Texto.trimmed();
    return r.Texto;
}

// The text without a leading minus: trimmed, and the 20 characters after a leading "-";
// otherwise the text as it stands.
QString SemMenos(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.startsWith(u'-'))
        return t.mid(1, 20);
    return texto;
}

// The items of page n in the layout (const or not, as the layout given).
template <typename Layout>
auto Secao(Layout& d, int n) -> decltype(&d.RendItem)
{
    switch (n) {
    case 1: return &d.RendItem;
    case 2: return &d.PagtoItem;
    case 3: return &d.CxItem;
    case 4: return &d.CCItem;
    default: return nullptr;
    }
}

}   // namespace

QString TDadosGraficosAnalise::TituloPagina(int n)
{
    switch (n) {
    case 1: return QStringLiteral("Rendimentos");
    case 2: return QStringLiteral("Pagamentos");
    case 3: return QStringLiteral("Caixa");
    case 4: return QStringLiteral("Contribuinte x Cônjuge");
    default: return {};
    }
}

QStringList TDadosGraficosAnalise::Cabecalho(int n)
{
    if (n == PAGINA_CONJUGE)
        return {QStringLiteral("Descrição"), QStringLiteral("Contribuinte"),
                QStringLiteral("Cônjuge")};
    return {QStringLiteral("Descrição"), QStringLiteral("Valor"), QString()};
}

QList<TLinhaGrafico> TDadosGraficosAnalise::Itens(int n, const TValoresAnaliseCaixa& v)
{
    const auto T = [&v](const char* rotulo) { return v.Texto(L(rotulo)); };
    const auto I = [](const char* descricao, const QString& valor1, const QString& valor2 = {}) {
        return TLinhaGrafico{L(descricao), valor1, valor2};
    };
    switch (n) {
    case 1:
        return {I("Total de rendimentos/origens", T("lblTotalRendimentos")),
                I("Tributáveis", T("lblRendTributaveis")),
                I("Isentos / não tributáveis", T("lblRendIsentos")),
                I("Tributação exclusiva", T("lblRendTributacaoExclusiva")),
                I("Tributação com exig. suspensa", T("lblRendTributacaoES")),
                I("Reembolsos médicos", T("lblReembolsoMedico")),
                I("Outros recebimentos", QStringLiteral("0,00")),
                I("Resultado da atividade rural", T("lblResultAtividadeRural")),
                I("Caixa do cônjuge", T("lblResultConjuge"))};
    case 2:
        return {I("Impostos Pagos", T("lblImpostosPagos")),
                I("Pagamentos / Doações /Outros", T("lblPagamentos")),
                I("Doações a partidos politicos", T("lblDoacoesPartidos")),
                I("Perdas de capital", T("edGanhoCapital")),
                I("Prejuízo na atividade rural", T("lblOutros_PrejAtivRural")),
                I("Outros pagamentos", T("lblOutros"))};
    case 3:
        return {I("Total de rendimentos/origens", T("lblTotalRendimentos")),
                I("Resultado da atividade rural", T("lblResultAtividadeRural")),
                I("Caixa do cônjuge", T("lblResultConjuge")),
                I("Variação patrimonial", T("lblVarPatrimonial")),
                I("Total de pagamentos e doações", T("lblTotalPagamentos")),
                I("Total geral dos rendimentos/origens", ComSinal(v, "lblTotalRendimentosGeral")),
                I("Total geral das aplicações", ComSinal(v, "lblGeralDeducoes")),
                I("Saldo do caixa", ComSinal(v, "lblSaldoCaixa"))};
    case 4:
        return {
            I("Rendimentos", T("lblTotalRendimentos"), T("lblRConjuge1")),
            I("Resultado da atividade rural", T("lblResultAtividadeRural"),
              T("lblRAtividadeRuralTotal")),
            I("Variação patrimonial", T("lblVarPatrimonial"), T("lblRVariacaoPatrimonialConjuge")),
            I("Pagamentos e doações", SemMenos(T("lblTotalPagamentos")),
              SemMenos(T("lblRConjuge2"))),
            I("Saldo do caixa", T("lblSaldoCaixa"), T("lblRConjuge4"))};
    default: return {};
    }
}

double TDadosGraficosAnalise::NoEixo(const QString& texto)
{
    return ConverteString(texto).EmDouble();
}

QString TDadosGraficosAnalise::Formatar17(const Valor& valor)
{
    return FormatoN(valor, 17, 2, Arredonda::MeioParaCima);
}

Valor TDadosGraficosAnalise::RetornaPorcentagem(const Valor& parte, const Valor& total)
{
    return (parte * 100).Dividido(total, Arredonda::MeioParaCima).value_or(Valor());
}

TSelecaoGrafico TDadosGraficosAnalise::Selecao(int n, const QList<TLinhaGrafico>& itens,
                                               const QList<bool>& marcados, bool percentual)
{
    TSelecaoGrafico s;
    s.Cabecalho = Cabecalho(n);
    for (qsizetype k = 0; k < itens.size(); ++k) {
        if (k >= marcados.size() || !marcados.at(k))
            continue;
        const Valor a1 = ConverteString(itens.at(k).Coluna1);
        const Valor a2 = ConverteString(itens.at(k).Coluna2);
        s.Linhas.append({itens.at(k).Descricao, Formatar17(a1), Formatar17(a2)});
        s.Soma1 += a1;
        s.Soma2 += a2;
    }
    s.Linhas.append({QStringLiteral("Total"), Formatar17(s.Soma1), Formatar17(s.Soma2)});
    if (percentual) {
        s.Cabecalho[2] = QStringLiteral("%");
        for (TLinhaGrafico& l : s.Linhas)
            l.Coluna2 = s.Soma1.EhZero()
                            ? QStringLiteral("0,00")
                            : Formatar17(RetornaPorcentagem(ConverteString(l.Coluna1), s.Soma1));
    }
    return s;
}

int TDadosGraficosAnalise::IncrementoEixo(const QList<TLinhaGrafico>& itens, int anterior)
{
    Valor maior;
    for (const TLinhaGrafico& l : itens)
        maior = std::max(maior, ConverteString(l.Coluna1));
    const Valor m = maior.Arredondado(0, Arredonda::ParaBaixo);
    const struct
    {
        std::int64_t Ate;
        int Passo;
    } passos[] = {{10000, 1000},   {50000, 5000},     {100000, 10000},
                  {500000, 50000}, {1000000, 100000}, {5000000, 500000}};
    for (const auto& p : passos)
        if (m <= Valor::DeInteiro(p.Ate))
            return p.Passo;
    return anterior;
}

QString TDadosGraficosAnalise::RotuloBarra(const QString& descricao)
{
    if (descricao == u"Resultado da atividade rural")
        return QStringLiteral("Atividade Rural");
    if (descricao == QStringLiteral("Pagamentos e doações"))
        return QStringLiteral("Pagamentos");
    if (descricao == QStringLiteral("Variação patrimonial"))
        return QStringLiteral("Variação Patrimonial");
    return descricao;
}

QStringList TDadosGraficosAnalise::CoresPizza()
{
    return {QStringLiteral("#46A938"), QStringLiteral("#2C416B"), QStringLiteral("#E9390E"),
            QStringLiteral("#F39D34"), QStringLiteral("#0097DF"), QStringLiteral("#7300E6"),
            QStringLiteral("#006464"), QStringLiteral("#95981F"), QStringLiteral("#808080")};
}

QList<bool> TDadosGraficosAnalise::MarcasGuardadas(const TRDadosPosGraficos& config, int n,
                                                   int linhas)
{
    QList<bool> marcas;
    const std::array<int, 10>* secao = Secao(config, n);
    for (int k = 0; k < linhas; ++k)
        marcas.append(secao && k < 10 && (*secao)[static_cast<std::size_t>(k)] == 1);
    return marcas;
}

void TDadosGraficosAnalise::GuardarMarcas(TRDadosPosGraficos& config, int n,
                                          const QList<bool>& marcados)
{
    std::array<int, 10>* secao = Secao(config, n);
    if (!secao)
        return;
    for (qsizetype k = 0; k < marcados.size() && k < 10; ++k)
        (*secao)[static_cast<std::size_t>(k)] = marcados.at(k) ? 1 : 0;
}
