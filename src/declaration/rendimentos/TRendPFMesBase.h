#pragma once
// What a month of the holder's and of a dependant's income from individuals and abroad share:
// the amounts, the month, and the element name that follows the month.
//
// TSelf provides `static constexpr const char* MES_LIMPO` (the month of a new entry).

#include "TContasAno.h"
#include <declaration/TMOBase.h>

#include <QByteArray>

#include <array>

template <class TSelf>
class TRendPFMesBase : public TMOSecao<TSelf>
{
    using B = TRendPFMesBase;

public:
    TRendPFMesBase() { this->LimparDados(); }

    const TDescricaoElemento& Descricao() const final
    {
        static const TDescricaoElemento d{{
            Dinheiro("alugueis", &B::FAlugueis),
            Dinheiro("carneLeao", &B::FCarneLeao),
            Dinheiro("darfPago", &B::FDarfPago),
            Dinheiro("dependentes", &B::FDependentes),
            Dinheiro("exterior", &B::FExterior),
            Dinheiro("impostoPagoCompensarExterior", &B::FImpostoPgCompExt),
            Dinheiro("livroCaixa", &B::FLivroCaixa),
            Campo("mes", &B::FMes, TSelf::MES_LIMPO, "0,00"),
            Dinheiro("outros", &B::FOutros),
            Dinheiro("pensao", &B::FPensao),
            Dinheiro("pessoaFisica", &B::FPessoaFisica),
            Dinheiro("previdencia", &B::FPrevidencia),
        }};
        return d;
    }

    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override
    {
        TMOBase::CarregarDados(elemento, contexto);
        FNomeLido = elemento.name();
    }

    // The month's element name by "mes"; an entry whose "mes" is not "0".."11" keeps the name it
    // was read with ("item" when it was never read).
    const char* NomeElemento() const
    {
        if (const char* mes = NomeMesDeclaracao(IndiceMesDeclaracao(FMes)))
            return mes;
        return FNomeLido.isEmpty() ? "item" : FNomeLido.constData();
    }

    // The ten amounts that the yearly totals add up, in the order of TRendPFTotais.
    std::array<const QString*, 10> Valores() const
    {
        return {&FPrevidencia, &FPessoaFisica, &FPensao,   &FLivroCaixa,       &FExterior,
                &FDependentes, &FDarfPago,     &FAlugueis, &FImpostoPgCompExt, &FOutros};
    }

    MO_TEXTO(Exterior)
    MO_TEXTO(Previdencia)
    MO_TEXTO(PessoaFisica)
    MO_TEXTO(Pensao)
    MO_TEXTO(Mes)
    MO_TEXTO(LivroCaixa)
    MO_TEXTO(Dependentes)
    MO_TEXTO(DarfPago)
    MO_TEXTO(CarneLeao)
    MO_TEXTO(Alugueis)
    MO_TEXTO(ImpostoPgCompExt)
    MO_TEXTO(Outros)

private:
    QByteArray FNomeLido;
};
