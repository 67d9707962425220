// A detail table of exclusive-taxation income.

#include "TQuadroAuxiliar.h"

#include <common/Conversoes.h>

namespace {

struct TTipoQuadro
{
    const char* Elemento;
    const char* TipoItens;
};

constexpr const char* TRANSPORTE = "serpro.ppgd.irpf.ItemQuadroTransporteDetalhado";

constexpr TTipoQuadro TIPOS[TQuadroAuxiliar::QuantidadeQuadros] = {
    {"rendAplicacoesQuadroAuxiliar", TRANSPORTE},
    {"outrosQuadroAuxiliar", "serpro.ppgd.irpf.ItemQuadroOutrosRendimentos"},
    {"jurosCapitalProprioQuadroAuxiliar", TRANSPORTE},
    {"participacaoLucrosResultadosQuadroAuxiliar", TRANSPORTE},
};

bool QuadroValido(int quadro)
{
    return quadro >= 0 && quadro < TQuadroAuxiliar::QuantidadeQuadros;
}

} // namespace

TQuadroAuxiliar::TQuadroAuxiliar(int quadro) : FQuadro(QuadroValido(quadro) ? quadro : 0)
{
    LimparDados();
}

TQuadroAuxiliar& TQuadroAuxiliar::operator=(const TQuadroAuxiliar& o)
{
    if (this == &o)
        return *this;
    TColecao::operator=(o);
    FTotais = o.FTotais;
    for (int i = 0; i < Count(); ++i)
        Items(i).DefinirQuadro(FQuadro);
    return *this;
}

const TDescricaoElemento& TQuadroAuxiliar::Descricao() const
{
    using T = TQuadroAuxiliar;
    static const auto tabelas = [] {
        std::vector<TDescricaoElemento> v;
        v.reserve(QuantidadeQuadros);
        for (const TTipoQuadro& t : TIPOS) {
            // An empty table is written open and closed.
            v.emplace_back(std::vector<TAtributo>{Fixo("tipoItens", t.TipoItens),
                                                  Dinheiro("totais", &T::FTotais)},
                           std::vector<const char*>{}, false);
        }
        return v;
    }();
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
    if (!QuadroValido(quadro))
        return QString();
    const TTipoQuadro& t = TIPOS[quadro];
    QString s = QString::fromUtf8(t.Elemento);
    if (abertura)
        s += QStringLiteral(" tipoItens=\"") + QString::fromUtf8(t.TipoItens) + u'"';
    return s;
}

const char* TQuadroAuxiliar::NomeElemento(int quadro)
{
    return QuadroValido(quadro) ? TIPOS[quadro].Elemento : "";
}

QString TQuadroAuxiliar::RetornarXml() const
{
    return RetornarXml(NomeElemento(FQuadro));
}

Valor TQuadroAuxiliar::Soma() const
{
    Valor s;
    for (int i = 0; i < Count(); ++i)
        s += ConverteStringValor(Items(i).FValor);
    return s;
}
