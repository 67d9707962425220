// A detail table of exempt income.

#include "TQuadroAuxiliarM1.h"

#include <common/Conversoes.h>

namespace {

struct TTipoQuadro
{
    const char* Elemento;
    const char* TipoItens;
};

constexpr const char* TRANSPORTE = "serpro.ppgd.irpf.ItemQuadroTransporteDetalhado";
constexpr const char* RENDIMENTOS_NI = "serpro.ppgd.irpf.ItemQuadroRendimentosNI";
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

bool QuadroValido(int quadro)
{
    return quadro >= 0 && quadro < TQuadroAuxiliarM1::QuantidadeQuadros;
}

} // namespace

TQuadroAuxiliarM1::TQuadroAuxiliarM1(int quadro) : FQuadro(QuadroValido(quadro) ? quadro : 0)
{
    LimparDados();
}

TQuadroAuxiliarM1& TQuadroAuxiliarM1::operator=(const TQuadroAuxiliarM1& o)
{
    if (this == &o)
        return *this;
    TColecao::operator=(o);
    FTotais = o.FTotais;
    for (int i = 0; i < Count(); ++i)
        Items(i).DefinirQuadro(FQuadro);
    return *this;
}

const TDescricaoElemento& TQuadroAuxiliarM1::Descricao() const
{
    using T = TQuadroAuxiliarM1;
    static const auto tabelas = [] {
        std::vector<TDescricaoElemento> v;
        v.reserve(QuantidadeQuadros);
        for (const TTipoQuadro& t : TIPOS) {
            // An empty table is one self-closed element.
            v.emplace_back(std::vector<TAtributo>{Fixo("tipoItens", t.TipoItens),
                                                  Dinheiro("totais", &T::FTotais)},
                           std::vector<const char*>{}, true);
        }
        return v;
    }();
    return tabelas[static_cast<std::size_t>(FQuadro)];
}

TQuadroAuxiliarM1Item& TQuadroAuxiliarM1::Add()
{
    TQuadroAuxiliarM1Item& i = TColecao::Add();
    i.DefinirQuadro(FQuadro);
    return i;
}

QString TQuadroAuxiliarM1::RetornarTipo(int quadro, bool abertura)
{
    if (!QuadroValido(quadro))
        return QString();
    const TTipoQuadro& t = TIPOS[quadro];
    QString s = QString::fromUtf8(t.Elemento);
    if (abertura)
        s += QStringLiteral(" tipoItens=\"") + QString::fromUtf8(t.TipoItens) + u'"';
    return s;
}

const char* TQuadroAuxiliarM1::NomeElemento(int quadro)
{
    return QuadroValido(quadro) ? TIPOS[quadro].Elemento : "";
}

QString TQuadroAuxiliarM1::RetornarXml() const
{
    return RetornarXml(NomeElemento(FQuadro));
}

void TQuadroAuxiliarM1::CalculaTotais()
{
    FTotais = QStringLiteral("0,00");
    for (int i = 0; i < Count(); ++i)
        FTotais =
            ConverteValor(ConverteStringValor(Items(i).FValor) + ConverteStringValor(FTotais));
}

Valor TQuadroAuxiliarM1::Soma() const
{
    Valor s;
    for (int i = 0; i < Count(); ++i)
        s += ConverteStringValor(Items(i).FValor);
    return s;
}
