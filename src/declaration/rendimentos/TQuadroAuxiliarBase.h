#pragma once
// What the exclusive-taxation and the exempt-income detail tables share: the kind fixed when the
// table is created (its element name and item class), the money total, items that carry the
// table's kind, and a copy that keeps the table's own kind.
//
// TSelf provides `static std::span<const TTipoQuadro> Tipos()` (one row per kind) and
// `static constexpr bool VAZIO_AUTO_FECHADO` (how a table without items is written).

#include "TiposQuadroAuxiliar.h"
#include <declaration/TColecao.h>

#include <common/Conversoes.h>
#include <common/Valor.h>

template <class TSelf, class TItem>
class TQuadroAuxiliarBase : public TColecao<TSelf, TItem>
{
    using Colecao = TColecao<TSelf, TItem>;

public:
    explicit TQuadroAuxiliarBase(int quadro)
        : FQuadro(QuadroValido(TSelf::Tipos(), quadro) ? quadro : 0)
    {
        this->LimparDados();
    }
    TQuadroAuxiliarBase(const TQuadroAuxiliarBase&) = default;
    // Copies the total and the items; the table keeps its own kind.
    TQuadroAuxiliarBase& operator=(const TQuadroAuxiliarBase& o)
    {
        if (this == &o)
            return *this;
        Colecao::operator=(o);
        FTotais = o.FTotais;
        for (int i = 0; i < this->Count(); ++i)
            this->Items(i).DefinirQuadro(FQuadro);
        return *this;
    }

    const TDescricaoElemento& Descricao() const override
    {
        static const std::vector<TDescricaoElemento> tabelas = DescricoesQuadros(
            TSelf::Tipos(), &TQuadroAuxiliarBase::FTotais, TSelf::VAZIO_AUTO_FECHADO);
        return tabelas[static_cast<std::size_t>(FQuadro)];
    }
    int Quadro() const { return FQuadro; }

    // Appends an item of this table's kind with its cleared values.
    TItem& Add()
    {
        TItem& i = Colecao::Add();
        i.DefinirQuadro(FQuadro);
        return i;
    }

    // The element name of a kind; with abertura, followed by " tipoItens=" and the tax program's
    // item class in double quotes. Empty for a kind the table does not have.
    static QString RetornarTipo(int quadro, bool abertura)
    {
        return RetornarTipoQuadro(TSelf::Tipos(), quadro, abertura);
    }
    // The element name under which a kind is written.
    static const char* NomeElemento(int quadro)
    {
        return NomeElementoQuadro(TSelf::Tipos(), quadro);
    }
    // The table's element as the tax program writes it.
    QString RetornarXml() const { return TMOBase::RetornarXml(NomeElemento(FQuadro)); }
    using TMOBase::RetornarXml;

    // The items' amounts added exactly (rounded by whoever stores the sum).
    Valor Soma() const
    {
        Valor s;
        for (int i = 0; i < this->Count(); ++i)
            s += ConverteString(this->Items(i).FValor);
        return s;
    }

    MO_TEXTO(Totais)

protected:
    TMOBase& NovoItemBase() override { return Add(); }

private:
    int FQuadro = 0;
};
