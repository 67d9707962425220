#pragma once
// The yearly account block ("contasAno"): twelve month slots of payments received from
// individuals. Months are shared by the blocks copied from one another (Assign), and a whole
// block may be shared by income blocks of two declarations; each lives while anyone refers to it.

#include "TContasAnoMes.h"
#include <declaration/TMOBase.h>

#include <array>
#include <memory>

// "janeiro" .. "dezembro" ("marco" without a cedilla) for 0 .. 11; nullptr outside.
const char* NomeMesDeclaracao(int indice);
// The month number held as "0" .. "11"; -1 for any other text.
int IndiceMesDeclaracao(const QString& mes);

class TContasAno final : public TMOSecao<TContasAno>
{
public:
    static constexpr int MESES = 12;

    TContasAno();
    const TDescricaoElemento& Descricao() const override;

    // Slots made empty (the months themselves stay with whoever else refers to them).
    void LimparDados() override;
    // Fills the slots in document order whatever the children's names; children beyond the
    // twelfth are ignored (and logged).
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
    // "contasAno" with the filled slots in slot order, each named by its position.
    void EscreverXml(TEscritorXml& saida, const char* nome) const override;

    // Assign (inherited) makes every slot refer to the source's month: months are shared.
    // A block of its own with copies of every month and entry.
    std::shared_ptr<TContasAno> Copia() const;

    // The month in the slot (nullptr when the slot is empty or the index is outside 0-11).
    TContasAnoMes* Item(int indice);
    const TContasAnoMes* Item(int indice) const;
    std::shared_ptr<TContasAnoMes> ItemCompartilhado(int indice) const;
    // Puts the month into the slot (ignored outside 0-11).
    void Add(int indice, std::shared_ptr<TContasAnoMes> mes);
    // Number of filled slots.
    int QtdMeses() const;

    // How an income block holds its account block: copying the holder gives the copy a block
    // of its own whose slots refer to the same months (Assign); nullptr is "no block".
    class TReferencia
    {
    public:
        TReferencia() = default;
        TReferencia(const TReferencia& o) { CopiarDe(o); }
        TReferencia& operator=(const TReferencia& o)
        {
            if (this != &o)
                CopiarDe(o);
            return *this;
        }
        std::shared_ptr<TContasAno> P;

    private:
        void CopiarDe(const TReferencia& o)
        {
            if (!o.P) {
                P.reset();
                return;
            }
            auto bloco = std::make_shared<TContasAno>();
            bloco->Assign(*o.P);
            P = std::move(bloco);
        }
    };

private:
    std::array<std::shared_ptr<TContasAnoMes>, MESES> FContasAnoMes;
};
