#pragma once
// Typed repeating group: TSelf is the collection class itself, TItem its item class.

#include "TColecaoBase.h"

#include <memory>
#include <vector>

template <class TSelf, class TItem>
class TColecao : public TColecaoBase
{
public:
    TColecao() = default;
    TColecao(const TColecao& o) : TColecaoBase(o) { CopiarItens(o); }
    TColecao& operator=(const TColecao& o)
    {
        if (this != &o) {
            TColecaoBase::operator=(o);
            CopiarItens(o);
        }
        return *this;
    }

    // Copies the container fields and every item (deep copies).
    void Assign(const TSelf& origem) { static_cast<TSelf&>(*this) = origem; }
    void AssignBase(const TMOBase& origem) override { Assign(static_cast<const TSelf&>(origem)); }

    // Appends an item with its cleared values.
    TItem& Add()
    {
        FItens.push_back(std::make_unique<TItem>());
        return *FItens.back();
    }
    // Removes the item at the position (counted from 0); an invalid position is ignored.
    void Delete(int indice)
    {
        if (indice >= 0 && indice < Count())
            FItens.erase(FItens.begin() + indice);
    }
    int Count() const override { return static_cast<int>(FItens.size()); }
    TItem& Items(int indice) { return *FItens.at(static_cast<std::size_t>(indice)); }
    const TItem& Items(int indice) const { return *FItens.at(static_cast<std::size_t>(indice)); }

protected:
    TMOBase& NovoItemBase() override { return Add(); }
    const TMOBase& ItemBase(int indice) const override { return Items(indice); }
    void RemoverTodos() override
    {
        while (!FItens.empty())
            FItens.pop_back();
    }

private:
    void CopiarItens(const TColecao& o)
    {
        FItens.clear();
        FItens.reserve(o.FItens.size());
        for (const auto& i : o.FItens)
            FItens.push_back(std::make_unique<TItem>(*i));
    }

    std::vector<std::unique_ptr<TItem>> FItens;
};
