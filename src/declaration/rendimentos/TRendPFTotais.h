#pragma once
// The ten yearly totals that the holder's and the dependants' income from individuals and abroad
// share (attributes "total..."), and their sum over the parts of the block.

#include <declaration/TMOBase.h>

#include <common/Conversoes.h>
#include <common/Valor.h>

#include <array>
#include <vector>

template <class TBase>
class TRendPFTotais : public TBase
{
    using B = TRendPFTotais;

public:
    // The totals' attributes in writing order, with the values of a new declaration and of an
    // absent attribute; the block puts its own attributes before them.
    static std::vector<TAtributo> AtributosTotais(std::vector<TAtributo> antes, const char* limpo,
                                                  const char* ausente)
    {
        for (const auto& [nome, campo] : {
                 std::pair{"totalAlugueis", &B::FTotalAlugueis},
                 std::pair{"totalDarfPago", &B::FTotalDarfPago},
                 std::pair{"totalDependentes", &B::FTotalDependentes},
                 std::pair{"totalExterior", &B::FTotalExterior},
                 std::pair{"totalImpostoPagoExteriorCompensar", &B::FTotalImpPagoExtComp},
                 std::pair{"totalLivroCaixa", &B::FTotalLivroCaixa},
                 std::pair{"totalOutros", &B::FTotalOutros},
                 std::pair{"totalPensao", &B::FTotalPensao},
                 std::pair{"totalPessoaFisica", &B::FTotalPessoaFisica},
                 std::pair{"totalPrevidencia", &B::FTotalPrevidencia},
             })
            antes.push_back(Campo(nome, campo, limpo, ausente));
        return antes;
    }

    // The totals, in the order that Somar adds them.
    std::array<const QString*, 10> ValoresTotais() const
    {
        return {&FTotalPrevidencia,    &FTotalPessoaFisica, &FTotalPensao,   &FTotalLivroCaixa,
                &FTotalExterior,       &FTotalDependentes,  &FTotalDarfPago, &FTotalAlugueis,
                &FTotalImpPagoExtComp, &FTotalOutros};
    }

    MO_TEXTO(TotalPrevidencia)
    MO_TEXTO(TotalPessoaFisica)
    MO_TEXTO(TotalPensao)
    MO_TEXTO(TotalLivroCaixa)
    MO_TEXTO(TotalExterior)
    MO_TEXTO(TotalDependentes)
    MO_TEXTO(TotalDarfPago)
    MO_TEXTO(TotalAlugueis)
    MO_TEXTO(TotalImpPagoExtComp)
    MO_TEXTO(TotalOutros)

protected:
    using TBase::TBase;

    // Each total is the exact sum of the same amount of the n parts; valores(i) gives the ten
    // amounts of part i in the order of ValoresTotais.
    template <class TValores>
    void SomarTotais(int n, TValores valores)
    {
        std::array<Valor, 10> somas;
        for (int i = 0; i < n; ++i) {
            const std::array<const QString*, 10> v = valores(i);
            for (std::size_t k = 0; k < somas.size(); ++k)
                somas[k] += ConverteString(*v[k]);
        }
        QString* const totais[] = {&FTotalPrevidencia, &FTotalPessoaFisica, &FTotalPensao,
                                   &FTotalLivroCaixa,  &FTotalExterior,     &FTotalDependentes,
                                   &FTotalDarfPago,    &FTotalAlugueis,     &FTotalImpPagoExtComp,
                                   &FTotalOutros};
        for (std::size_t k = 0; k < somas.size(); ++k)
            *totais[k] = ConverteValor(somas[k], Arredonda::Truncar);
    }
};
