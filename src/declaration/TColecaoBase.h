#pragma once
// A repeating group of the declaration file: container attributes on its element, and one item
// per child element (the tax program names them "item"; any name is read as an item).

#include "TMOBase.h"

class TColecaoBase : public TMOBase
{
public:
    virtual int Count() const = 0;

    void LimparDados() override;
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
    void EscreverXml(TEscritorXml& saida, const char* nome) const override;

protected:
    TColecaoBase() = default;
    TColecaoBase(const TColecaoBase&) = default;
    TColecaoBase& operator=(const TColecaoBase&) = default;

    virtual TMOBase& NovoItemBase() = 0;
    virtual const TMOBase& ItemBase(int indice) const = 0;
    virtual void RemoverTodos() = 0;
};
