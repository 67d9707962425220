#pragma once
// A detail table of exclusive-taxation income (financial investments, other income, interest on
// own capital, profit sharing), the kind fixed when the table is created.

#include "TColecao.h"
#include "TQuadroAuxiliarItem.h"

class TQuadroAuxiliar final : public TColecao<TQuadroAuxiliar, TQuadroAuxiliarItem>
{
public:
    enum : int
    {
        RendAplicacoes = 0,
        Outros = 1,
        JurosCapitalProprio = 2,
        ParticipacaoLucrosResultados = 3,
        QuantidadeQuadros = 4
    };

    explicit TQuadroAuxiliar(int quadro = RendAplicacoes);
    TQuadroAuxiliar(const TQuadroAuxiliar&) = default;
    // Copies the total and the items; the table keeps its own kind.
    TQuadroAuxiliar& operator=(const TQuadroAuxiliar& o);

    const TDescricaoElemento& Descricao() const override;
    int Quadro() const { return FQuadro; }

    // Appends an item of this table's kind with its cleared values.
    TQuadroAuxiliarItem& Add();

    // The element name of a kind; with abertura, followed by " tipoItens=" and the tax program's
    // item class in double quotes. Empty for a kind outside 0 to 3.
    static QString RetornarTipo(int quadro, bool abertura);
    static const char* NomeElemento(int quadro);
    // The table's element as the tax program writes it (open and closed even when empty).
    QString RetornarXml() const;
    using TMOBase::RetornarXml;

    // FTotais = 0,00 and every item removed.
    void LimparCampos() { LimparDados(); }
    // The items' amounts added exactly (rounded by whoever stores the sum).
    Valor Soma() const;

    MO_TEXTO(Totais)

protected:
    TMOBase& NovoItemBase() override { return Add(); }

private:
    int FQuadro = RendAplicacoes;
};
