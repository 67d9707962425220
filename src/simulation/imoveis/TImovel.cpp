// The capital gain of a property sale: the reduction table for acquisitions up to 1988, the
// factors FR1 and FR2, the exemptions and the tax by the slices of the gain.
#include "TImovel.h"

#include <algorithm>
#include <cmath>

namespace simulacao {

namespace {

// Sales of small value are exempt up to this sale value; the only property of a taxpayer who
// sold none in five years, up to the other.
constexpr Valor PEQUENO_VALOR = Valor::Fixo("35000");
constexpr Valor UNICO_IMOVEL = Valor::Fixo("440000");

// The slices of a capital gain and their rates; the last slice has no upper bound.
struct TFatiaGanho
{
    Valor Ate;
    Valor Aliquota;
};
constexpr TFatiaGanho FATIAS_GANHO[] = {
    {Valor::Fixo("5000000"), Valor::Fixo("15")},
    {Valor::Fixo("10000000"), Valor::Fixo("17.5")},
    {Valor::Fixo("30000000"), Valor::Fixo("20")},
    {Valor::Maximo(), Valor::Fixo("22.5")},
};

int MesDe(const QDate& d)
{
    return d.year() * 12 + d.month();
}

// a * b / c to six places, half to even, with no intermediate rounding; c is above zero.
Valor ProporcaoExata(Valor a, Valor b, Valor c)
{
    const __int128 p = static_cast<__int128>(a.Unidades()) * b.Unidades();
    const __int128 d = c.Unidades();
    __int128 q = p / d;
    const __int128 resto = p % d;
    const __int128 r2 = (resto < 0 ? -resto : resto) * 2;
    if (r2 > d || (r2 == d && q % 2 != 0))
        q += p < 0 ? -1 : 1;
    return Valor::DeUnidades(static_cast<std::int64_t>(q));
}

}   // namespace

Valor TImovel::ImpostoSobreGanho(const Valor& ganho)
{
    Valor imposto;
    Valor de;
    for (const TFatiaGanho& f : FATIAS_GANHO) {
        if (!(ganho > de))
            break;
        const Valor fatia = std::min(ganho, f.Ate) - de;
        imposto += fatia.PorCentoTruncado(f.Aliquota);
        de = f.Ate;
    }
    return imposto;
}

void TImovel::Simular()
{
    const QDate a = DataAquisicaoImovel;
    const QDate s = DataAlienacaoImovel;
    const auto nao = [](const QString& r) { return r == QStringLiteral("N"); };
    const bool doisNao =
        nao(ContribuintePossuiOutroImovel) && nao(HouveOutraAlienacaoUltimos5Anos);

    ValorLiquidoAlienacao = ValorAlienacaoImovel - CustoCorretagem;
    const Valor res1 = ValorLiquidoAlienacao - CustoAquisicao;
    ValorPassivelReducao_Res1 = res1;

    if (a >= QDate(1969, 12, 31) && a <= QDate(1988, 12, 31)) {
        const int p = 100 - 5 * (a.year() - 1969);
        ValorReducao1 = res1.PorCentoTruncado(Valor::DeInteiro(p));
    } else {
        ValorReducao1 = Valor();
    }

    if (a < QDate(1969, 12, 31)) {
        ValorReducao1 = res1;
        GanhoCapital_Resultado2 = ValorReducao2 = GanhoCapital_Resultado3 = Valor();
        ValorReducao3 = GanhoCapital_Resultado4 = Valor();
        M1 = 0;
        FR1 = TFator();
        M2 = 0;
        FR2 = TFator();
        ValorReducaoAplicNovoImovel_Red4 = GanhoCapital_Resultado5 = ValorImpostoPagar = Valor();
    } else {
        const Valor res2 = res1 - ValorReducao1;
        GanhoCapital_Resultado2 = res2;
        Valor res3 = res2;
        if (a > QDate(2005, 11, 30)) {
            M1 = 0;
            FR1 = TFator();
        } else {
            const QDate d1 = std::max(a, QDate(1996, 1, 1));
            M1 = (2005 * 12 + 11) - MesDe(d1) + 1;
            FR1 = TFator::DeDouble(1.0 / std::pow(1.0060, M1));
            res3 = FR1.Aplicar(res2, Arredonda::MeioParaPar);
        }
        GanhoCapital_Resultado3 = res3;
        ValorReducao2 = res2 - res3;

        const QDate d2 = std::max(a, QDate(2005, 12, 31));
        M2 = MesDe(s) - MesDe(d2) + 1;
        FR2 = TFator::DeDouble(1.0 / std::pow(1.0035, M2));
        const Valor res4 =
            FR2.Aplicar(res3, Arredonda::MeioParaPar).Arredondado(2, Arredonda::MeioParaPar);
        GanhoCapital_Resultado4 = res4;
        ValorReducao3 = res3 - res4;

        // Exempt: the whole proceeds applied to another property, a sale of small value, or the
        // only property of one who sold none in five years, sold for at most 440.000,00. Net
        // proceeds of nothing leave no share to apply either.
        if (ValorLiquidoAlienacao == ValorAplicacaoEmOutroImovel
            || !(ValorLiquidoAlienacao > Valor()) || ValorAlienacaoImovel <= PEQUENO_VALOR
            || (doisNao && ValorAlienacaoImovel <= UNICO_IMOVEL)) {
            ValorReducaoAplicNovoImovel_Red4 = res4;
        } else {
            // The share applied to another property, at most the whole proceeds.
            const Valor aplicado =
                std::clamp(ValorAplicacaoEmOutroImovel, Valor(), ValorLiquidoAlienacao);
            ValorReducaoAplicNovoImovel_Red4 =
                ProporcaoExata(res4, aplicado, ValorLiquidoAlienacao);
        }
        GanhoCapital_Resultado5 = res4 - ValorReducaoAplicNovoImovel_Red4;

        ValorImpostoPagar = ImpostoSobreGanho(GanhoCapital_Resultado5);
    }
    RendIsentosNaoTribut = res1 - GanhoCapital_Resultado5;
    RendSujeitosTribExcl = res1 - (ValorImpostoPagar + RendIsentosNaoTribut);
}

}   // namespace simulacao
