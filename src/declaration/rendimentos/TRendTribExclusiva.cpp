// Income under exclusive or definitive taxation.

#include "TRendTribExclusiva.h"

#include <common/Conversoes.h>
#include <common/Valor.h>

// Describes the section's lines and its four detail tables, and works out the totals from the
// tables. The kind number of a table links everything: it is the position of the child's name, the
// argument of Quadro and the index of the line that receives the table's sum.
TRendTribExclusiva::TRendTribExclusiva()
{
    LimparDados();
}

const TDescricaoElemento& TRendTribExclusiva::Descricao() const
{
    using T = TRendTribExclusiva;
    // The child names follow the order of the cases in Quadro; changing one order without the
    // other would pair a name with the wrong table.
    static const TDescricaoElemento d{
        {
            Dinheiro("decimoTerceiro", &T::FDecimoTerceiro),
            Dinheiro("decimoTerceiroDependentes", &T::FDecimoTerceiroDependentes),
            Dinheiro("ganhosCapital", &T::FGanhosCapital),
            Dinheiro("ganhosCapitalEmEspecie", &T::FGanhosCapitalEmEspecie),
            Dinheiro("ganhosCapitalEstrangeira", &T::FGanhosCapitalEstrangeira),
            Dinheiro("ganhosRendaVariavel", &T::FGanhosRendaVariavel),
            Dinheiro("jurosCapitalProprio", &T::FJurosCapitalProprio),
            // Read by the cash analysis; kept in its alphabetical place so it is never lost.
            Dinheiro("lei14754", &T::FLei14754),
            Dinheiro("outros", &T::FOutros),
            Dinheiro("participacaoLucrosResultados", &T::FParticipacaoLucrosResultados),
            Dinheiro("rendAplicacoes", &T::FRendAplicacoes),
            Dinheiro("rraDependentes", &T::FRraDependentes),
            Dinheiro("rraTitular", &T::FRraTitular),
            Dinheiro("total", &T::FTotal),
        },
        {
            TQuadroAuxiliar::NomeElemento(TQuadroAuxiliar::RendAplicacoes),
            TQuadroAuxiliar::NomeElemento(TQuadroAuxiliar::Outros),
            TQuadroAuxiliar::NomeElemento(TQuadroAuxiliar::JurosCapitalProprio),
            TQuadroAuxiliar::NomeElemento(TQuadroAuxiliar::ParticipacaoLucrosResultados),
        }};
    return d;
}

TMOBase* TRendTribExclusiva::SubElemento(int indice)
{
    // The child's position is used directly as the kind number, so no second mapping has to be
    // kept.
    return Quadro(indice);
}

TQuadroAuxiliar* TRendTribExclusiva::Quadro(int quadro)
{
    switch (quadro) {
    case TQuadroAuxiliar::RendAplicacoes: return &FRendAplicacoesQuadroAuxiliar;
    case TQuadroAuxiliar::Outros: return &FOutrosQuadroAuxiliar;
    case TQuadroAuxiliar::JurosCapitalProprio: return &FJurosCapitalProprioQuadroAuxiliar;
    case TQuadroAuxiliar::ParticipacaoLucrosResultados:
        return &FParticipacaoLucrosResultadosQuadroAuxiliar;
    default: return nullptr;
    }
}

const TQuadroAuxiliar* TRendTribExclusiva::Quadro(int quadro) const
{
    // Reuses the switch above. The cast does no harm because that overload only takes an address,
    // and the result is const again for the caller.
    return const_cast<TRendTribExclusiva*>(this)->Quadro(quadro);
}

void TRendTribExclusiva::CalcularTotais()
{
    // Indexed by kind, so the entries must keep the order of the kinds. A new kind without an
    // entry here would leave a null member pointer.
    QString TRendTribExclusiva::*const linhas[TQuadroAuxiliar::QuantidadeQuadros] = {
        &TRendTribExclusiva::FRendAplicacoes,
        &TRendTribExclusiva::FOutros,
        &TRendTribExclusiva::FJurosCapitalProprio,
        &TRendTribExclusiva::FParticipacaoLucrosResultados,
    };
    Valor total = ConverteString(FDecimoTerceiro) + ConverteString(FDecimoTerceiroDependentes);
    for (int q = 0; q < TQuadroAuxiliar::QuantidadeQuadros; ++q) {
        // The result is dereferenced without a test, so each kind below QuantidadeQuadros needs
        // its case in Quadro.
        TQuadroAuxiliar& quadro = *Quadro(q);
        const Valor s = quadro.Soma();
        quadro.FTotais = ConverteValor(s, Arredonda::Truncar);
        this->*linhas[q] = ConverteValor(s, Arredonda::Truncar);
        // Adds the sum itself, not the text just stored, so truncation happens once, at the end.
        // With 13th salaries of 5,00 and 1,00 and tables of 10,00, 20,00, 0,00 and 0,00, the total
        // is 36,00.
        total += s;
    }
    FTotal = ConverteValor(total, Arredonda::Truncar);
}
