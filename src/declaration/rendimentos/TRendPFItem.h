#pragma once
// One month of the holder's income from individuals and abroad (a month element of
// "rendPFTitular").

#include <declaration/TMOBase.h>

#include <QByteArray>

class TRendPFItem final : public TMOSecao<TRendPFItem>
{
public:
    TRendPFItem();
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
    MO_TEXTO(ImpostoPgCompExt)
    MO_TEXTO(Outros)

private:
    QByteArray FNomeLido;
};
