#pragma once
// A detail table of exempt income: one kind of source list of "rendIsentos" (scholarships,
// indemnities, savings, transfers...), the kind fixed when the table is created.

#include "TColecao.h"
#include "TQuadroAuxiliarM1Item.h"

class TQuadroAuxiliarM1 final : public TColecao<TQuadroAuxiliarM1, TQuadroAuxiliarM1Item>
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

    explicit TQuadroAuxiliarM1(int quadro = BolsaEstudos);
    TQuadroAuxiliarM1(const TQuadroAuxiliarM1&) = default;
    // Copies the total and the items; the table keeps its own kind.
    TQuadroAuxiliarM1& operator=(const TQuadroAuxiliarM1& o);

    const TDescricaoElemento& Descricao() const override;
    int Quadro() const { return FQuadro; }

    // Appends an item of this table's kind with its cleared values.
    TQuadroAuxiliarM1Item& Add();

    // The element name of a kind; with abertura, followed by " tipoItens=" and the tax program's
    // item class in double quotes. Empty for a kind outside 0 to 16.
    static QString RetornarTipo(int quadro, bool abertura);
    // The element name under which a kind is written.
    static const char* NomeElemento(int quadro);
    // The table's element as the tax program writes it.
    QString RetornarXml() const;
    using TMOBase::RetornarXml;

    // FTotais becomes the running total of the items' amounts; the total is held as money text,
    // so it is rounded to cents after each item.
    void CalculaTotais();
    // The items' amounts added exactly (rounded by whoever stores the sum).
    Valor Soma() const;

    MO_TEXTO(Totais)

protected:
    TMOBase& NovoItemBase() override { return Add(); }

private:
    int FQuadro = BolsaEstudos;
};
