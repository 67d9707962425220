// A detail table of exclusive-taxation income.

#include "TQuadroAuxiliar.h"

#include "TiposQuadroAuxiliar.h"

#include <common/Conversoes.h>

namespace {

constexpr const char* TRANSPORTE = kItemQuadroTransporte;

// The row number is the kind, so the rows must stay in the order of the header's enum; a row left
// out at the end would still compile.
constexpr TTipoQuadro TIPOS[TQuadroAuxiliar::QuantidadeQuadros] = {
    {"rendAplicacoesQuadroAuxiliar", TRANSPORTE},
    {"outrosQuadroAuxiliar", "serpro.ppgd.irpf.ItemQuadroOutrosRendimentos"},
    {"jurosCapitalProprioQuadroAuxiliar", TRANSPORTE},
    {"participacaoLucrosResultadosQuadroAuxiliar", TRANSPORTE},
};

} // namespace

TQuadroAuxiliar::TQuadroAuxiliar(int quadro)
    : FQuadro(QuadroValido(TIPOS, quadro) ? quadro : 0)
{
    // Must follow the setting of FQuadro, since clearing is driven by Descricao(), which picks its
    // table by that number.
    LimparDados();
}

TQuadroAuxiliar& TQuadroAuxiliar::operator=(const TQuadroAuxiliar& o)
{
    if (this == &o)
        return *this;
    TColecao::operator=(o);
    FTotais = o.FTotais;
    // FQuadro is not copied, so the items taken from the other table are set to this table's kind:
    // an Outros table (1) assigned to a RendAplicacoes one (0) leaves items of kind 0.
    for (int i = 0; i < Count(); ++i)
        Items(i).DefinirQuadro(FQuadro);
    return *this;
}

const TDescricaoElemento& TQuadroAuxiliar::Descricao() const
{
    // An empty table is written open and closed.
    static const std::vector<TDescricaoElemento> tabelas =
        DescricoesQuadros(TIPOS, &TQuadroAuxiliar::FTotais, false);
    return tabelas[static_cast<std::size_t>(FQuadro)];
}

TQuadroAuxiliarItem& TQuadroAuxiliar::Add()
{
    TQuadroAuxiliarItem& i = TColecao::Add();
    i.DefinirQuadro(FQuadro);
    return i;
}

QString TQuadroAuxiliar::RetornarTipo(int quadro, bool abertura)
{
    return RetornarTipoQuadro(TIPOS, quadro, abertura);
}

const char* TQuadroAuxiliar::NomeElemento(int quadro)
{
    return NomeElementoQuadro(TIPOS, quadro);
}

QString TQuadroAuxiliar::RetornarXml() const
{
    return RetornarXml(NomeElemento(FQuadro));
}

Valor TQuadroAuxiliar::Soma() const
{
    // Adds up the items' own texts; FTotais is neither read nor updated.
    Valor s;
    for (int i = 0; i < Count(); ++i)
        s += ConverteStringValor(Items(i).FValor);
    return s;
}
