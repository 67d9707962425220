#pragma once
// What every section of a simulation document shares: it is cleared, read from its element and
// written back through its attribute table, and a cash section applies the typed-total rule to
// the lines of its total. `T` is the section (its `ELEMENTO` and `Campos()`), `Bloco` the cash
// analysis block it builds on, when there is one.

#include "CamposSecao.h"

#include <analysis/caixa/TParcela.h>
#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

#include <span>

namespace simulacao {

// The base of a section that builds on no cash block.
struct TSemBloco
{};

template <class T, class Bloco = TSemBloco>
class TSecaoSimulacao : public Bloco
{
public:
    // Every amount 0 and every flag false.
    void ZerarValores() { Propria() = T(); }
    // Reads the section's element.
    void CarregarDados(const pugi::xml_node& no) { LerSecao<T>(no, Propria(), T::Campos()); }
    // The section's element.
    QString RetornarXml() const { return EscreverSecao<T>(T::ELEMENTO, Propria(), T::Campos()); }

protected:
    // The section total rule: with the typed total (`FTotalManual`) every line of both tables
    // is cleared and the total kept; otherwise the total is the block's lines and the
    // section's own lines added up.
    void AplicarTotal(Valor Bloco::*total, std::span<const caixa::TParcela<Bloco>> doBloco,
                      std::span<const caixa::TParcela<T>> proprias = {})
    {
        T& s = Propria();
        if (s.FTotalManual) {
            caixa::Zerar<Bloco>(s, doBloco);
            caixa::Zerar<T>(s, proprias);
            return;
        }
        s.*total = caixa::Somar<Bloco>(s, doBloco) + caixa::Somar<T>(s, proprias);
    }

private:
    T& Propria() { return static_cast<T&>(*this); }
    const T& Propria() const { return static_cast<const T&>(*this); }
};

}   // namespace simulacao
