// The capital gain of a property sale: the reduction table for acquisitions up to 1988, the
// factors FR1 and FR2, the exemptions and the tax at 15 %.
#include "TImovel.h"

#include <algorithm>
#include <cmath>

namespace simulacao {

namespace {

constexpr Valor PEQUENO_VALOR = Valor::Fixo("35000");
constexpr Valor UNICO_IMOVEL = Valor::Fixo("440000");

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
        ValorReducao1 = res1.PorCento(Valor::DeInteiro(p), Arredonda::MeioParaPar);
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

        if (ValorLiquidoAlienacao == ValorAplicacaoEmOutroImovel
            || ValorLiquidoAlienacao < PEQUENO_VALOR || doisNao) {
            ValorReducaoAplicNovoImovel_Red4 = res4;
        } else {
            // The share applied to another property, at most the whole proceeds.
            const Valor aplicado =
                std::clamp(ValorAplicacaoEmOutroImovel, Valor(), ValorLiquidoAlienacao);
            ValorReducaoAplicNovoImovel_Red4 =
                ProporcaoExata(res4, aplicado, ValorLiquidoAlienacao);
        }
        GanhoCapital_Resultado5 = res4 - ValorReducaoAplicNovoImovel_Red4;

        if (ValorAlienacaoImovel >= PEQUENO_VALOR && ValorAlienacaoImovel <= UNICO_IMOVEL
            && doisNao)
            ValorImpostoPagar = Valor();
        else
            ValorImpostoPagar =
                GanhoCapital_Resultado5.PorCento(Valor::DeInteiro(15), Arredonda::MeioParaPar);
        if (ValorImpostoPagar.EhNegativo())
            ValorImpostoPagar = Valor();
    }
    RendIsentosNaoTribut = res1 - GanhoCapital_Resultado5;
    RendSujeitosTribExcl = res1 - (ValorImpostoPagar + RendIsentosNaoTribut);
}

}   // namespace simulacao
