#pragma once
// One month of a dependant's income from individuals and abroad (a month element of
// "rendimentos").

#include <declaration/TMOBase.h>

#include <QByteArray>

class TRendPFDepItem final : public TMOSecao<TRendPFDepItem>
{
public:
    TRendPFDepItem();
    const TDescricaoElemento& Descricao() const override;
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;

    // The month's element name by "mes"; an entry whose "mes" is not "0".."11" keeps the name it
    // was read with ("item" when it was never read).
    const char* NomeElemento() const;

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
    MO_TEXTO(ImpPagoExtComp)
    MO_TEXTO(Outros)

private:
    QByteArray FNomeLido;
};
