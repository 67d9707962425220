#pragma once
// A detail table of exempt income: one kind of source list of "rendIsentos" (scholarships,
// indemnities, savings, transfers...), the kind fixed when the table is created.

#include "TQuadroAuxiliarBase.h"
#include "TQuadroAuxiliarM1Item.h"

class TQuadroAuxiliarM1 final
    : public TQuadroAuxiliarBase<TQuadroAuxiliarM1, TQuadroAuxiliarM1Item>
{
public:
    // The seventeen kinds of table.
    enum : int
    {
        BolsaEstudos = 0,
        Indenizacoes = 1,
        LucroRecebido = 2,
        ParcIsentaAposentadoria = 3,
        Poupanca = 4,
        RendSocio = 5,
        ImpostoRendasAnteriores = 6,
        RendAssalariadoMoedaEstrangeira = 7,
        IncorporacaoReservaCapital = 8,
        MedicosResidentes = 9,
        VoluntariosCopa = 10,
        Outros = 11,
        Transferencias = 12,
        MeacaoDissolucao = 13,
        GanhosLiquidosAcoes = 14,
        GanhosCapitalOuro = 15,
        PensaoAlimenticia = 16,
        QuantidadeQuadros = 17
    };

    explicit TQuadroAuxiliarM1(int quadro = BolsaEstudos) : TQuadroAuxiliarBase(quadro) {}

    // The seventeen kinds; an empty table is one self-closed element.
    static std::span<const TTipoQuadro> Tipos();
    static constexpr bool VAZIO_AUTO_FECHADO = true;

    // FTotais becomes the running total of the items' amounts; the total is held as money text,
    // so it is rounded to cents after each item.
    void CalculaTotais();
};
