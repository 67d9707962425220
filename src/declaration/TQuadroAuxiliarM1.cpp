// A detail table of exempt income.

#include "TQuadroAuxiliarM1.h"

#include "TiposQuadroAuxiliar.h"

#include <common/Conversoes.h>

namespace {

constexpr const char* TRANSPORTE = kItemQuadroTransporte;
constexpr const char* RENDIMENTOS_NI = "serpro.ppgd.irpf.ItemQuadroRendimentosNI";
// Kinds 14 and 15 share this item class, so only the element name tells their tables apart.
constexpr const char* ACOES_OURO = "serpro.ppgd.irpf.ItemQuadroGanhosAcoesOuro";

// By kind. Kinds 6 and 13 are also read under older names (see TRendIsentos); they are always
// written under these.
constexpr TTipoQuadro TIPOS[TQuadroAuxiliarM1::QuantidadeQuadros] = {
    {"bolsaEstudosQuadroAuxiliar", TRANSPORTE},
    {"indenizacoesQuadroAuxiliar", RENDIMENTOS_NI},
    {"lucroRecebidoQuadroAuxiliar", TRANSPORTE},
    {"parcIsentaAposentadoriaQuadroAuxiliar", TRANSPORTE},
    {"poupancaQuadroAuxiliar", TRANSPORTE},
    {"rendSocioQuadroAuxiliar", TRANSPORTE},
    {"impostoRendasAnterioresCompensadoJudicialmenteQuadroAuxiliar", RENDIMENTOS_NI},
    {"rendAssalariadoMoedaEstrangeiraQuadroAuxiliar", TRANSPORTE},
    {"incorporacaoReservaCapitalQuadroAuxiliar", TRANSPORTE},
    {"medicosResidentesQuadroAuxiliar", TRANSPORTE},
    {"voluntariosCopaQuadroAuxiliar", TRANSPORTE},
    {"outrosQuadroAuxiliar", "serpro.ppgd.irpf.ItemQuadroOutrosRendimentos"},
    {"transferenciasQuadroAuxiliar", "serpro.ppgd.irpf.ItemQuadroTransferenciaPatrimonial"},
    {"meacaoDissolucaoQuadroAuxiliar", "serpro.ppgd.irpf.ItemQuadroMeacaoDissolucao"},
    {"ganhosLiquidosAcoesQuadroAuxiliar", ACOES_OURO},
    {"ganhosCapitalOuroQuadroAuxiliar", ACOES_OURO},
    {"pensaoAlimenticiaQuadroAuxiliar", "serpro.ppgd.irpf.ItemQuadroPensaoAlimenticiaRendIsentos"},
};

} // namespace

// A kind outside the table falls back to 0, so 17 gives a BolsaEstudos table and FQuadro can index
// the descriptions without a further check.
TQuadroAuxiliarM1::TQuadroAuxiliarM1(int quadro)
    : FQuadro(QuadroValido(TIPOS, quadro) ? quadro : 0)
{
    LimparDados();
}

TQuadroAuxiliarM1& TQuadroAuxiliarM1::operator=(const TQuadroAuxiliarM1& o)
{
    if (this == &o)
        return *this;
    TColecao::operator=(o);
    FTotais = o.FTotais;
    // The assignment leaves FQuadro alone, so the items brought over must be given this table's
    // kind again.
    for (int i = 0; i < Count(); ++i)
        Items(i).DefinirQuadro(FQuadro);
    return *this;
}

const TDescricaoElemento& TQuadroAuxiliarM1::Descricao() const
{
    // An empty table is one self-closed element.
    static const std::vector<TDescricaoElemento> tabelas =
        DescricoesQuadros(TIPOS, &TQuadroAuxiliarM1::FTotais, true);
    // The descriptions of all kinds are built together on the first call and shared by every
    // table; FQuadro only selects one.
    return tabelas[static_cast<std::size_t>(FQuadro)];
}

// Hides the collection's Add so that the kind is set on each new item; NovoItemBase comes through
// here too.
TQuadroAuxiliarM1Item& TQuadroAuxiliarM1::Add()
{
    TQuadroAuxiliarM1Item& i = TColecao::Add();
    i.DefinirQuadro(FQuadro);
    return i;
}

QString TQuadroAuxiliarM1::RetornarTipo(int quadro, bool abertura)
{
    return RetornarTipoQuadro(TIPOS, quadro, abertura);
}

const char* TQuadroAuxiliarM1::NomeElemento(int quadro)
{
    return NomeElementoQuadro(TIPOS, quadro);
}

QString TQuadroAuxiliarM1::RetornarXml() const
{
    return RetornarXml(NomeElemento(FQuadro));
}

void TQuadroAuxiliarM1::CalculaTotais()
{
    // The loop adds to FTotais itself, so it must start from zero: items of 10,00 and 5,50 give
    // 15,50 on every call, and an empty table gives 0,00.
    FTotais = QStringLiteral("0,00");
    // The total goes through text on each turn, so fractions of a cent are not carried over: three
    // items of 0,004 end at 0,00, while Soma gives 0,012.
    for (int i = 0; i < Count(); ++i)
        FTotais =
            ConverteValor(ConverteStringValor(Items(i).FValor) + ConverteStringValor(FTotais));
}

// Keeps the sum as a Valor throughout and leaves FTotais untouched, so it can differ from what
// CalculaTotais stores.
Valor TQuadroAuxiliarM1::Soma() const
{
    Valor s;
    for (int i = 0; i < Count(); ++i)
        s += ConverteStringValor(Items(i).FValor);
    return s;
}
