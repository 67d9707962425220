// The pension table of exempt income.

#include "TPensaoQA.h"

#include <common/Conversoes.h>
#include <common/Valor.h>

namespace {

// total += parcela, the total held as money text.
void Somar(QString& total, Valor parcela)
{
    // The total goes from text to number and back on each call, so it is brought to cents before
    // the next amount is added: "10,00" plus 5,50 is stored as "15,50".
    total = ConverteValor(ConverteString(total) + parcela, Arredonda::Truncar);
}

Valor V(const QString& texto)
{
    return ConverteString(texto);
}

}   // namespace

TPensaoQA::TPensaoQA()
{
    LimparDados();
}

const TDescricaoElemento& TPensaoQA::Descricao() const
{
    using T = TPensaoQA;
    // The tax program writes the two official-pension totals first, then the item class, then
    // the rest in alphabetical order. An empty table is one self-closed element.
    static const TDescricaoElemento d{
        {
            Dinheiro("totalPrevidenciaOficialDependentes", &T::FTotalPrevOficialDependentes),
            Dinheiro("totalPrevidenciaOficialTitular", &T::FTotalPrevOficialTitular),
            Fixo("tipoItens", "serpro.ppgd.irpf.ItemQuadroPensaoMolestiaGrave"),
            Dinheiro("totais", &T::FTotais),
            Dinheiro("total13Salario", &T::FTotal13Salario),
            Dinheiro("totalIRRF13SalarioDependentes", &T::FTotalIRRF13SalarioDependentes),
            Dinheiro("totalIRRF13SalarioTitular", &T::FTotalIRRF13SalarioTitular),
            Dinheiro("totalIRRFDependentes", &T::FTotalIRRFDependentes),
            Dinheiro("totalIRRFTitular", &T::FTotalIRRFTitular),
            Dinheiro("totalRendimento", &T::FTotalRendimento),
        },
        {},
        true};
    return d;
}

// Starts again from zero, so repeated calls give the same totals. The item's own FValorTotal takes
// no part.
void TPensaoQA::CalculaTotais()
{
    // Somar adds to what the field already holds, so without this reset a second call would count
    // each item twice.
    for (QString* t : {&FTotais, &FTotalRendimento, &FTotalIRRFTitular, &FTotalIRRFDependentes,
                       &FTotalIRRF13SalarioTitular, &FTotalIRRF13SalarioDependentes,
                       &FTotal13Salario, &FTotalPrevOficialDependentes, &FTotalPrevOficialTitular})
        *t = QStringLiteral("0,00");
    for (int i = 0; i < Count(); ++i) {
        const TPensaoQAItem& it = Items(i);
        // A pension of 1.000,00 with a 13th salary of 200,00 adds 1.200,00 here, then 1.000,00 and
        // 200,00 to the two separate totals below.
        Somar(FTotais, V(it.FValor) + V(it.FValor13Salario));
        Somar(FTotalRendimento, V(it.FValor));
        Somar(FTotal13Salario, V(it.FValor13Salario));
        // An item with another or an empty type still counts in the three totals above but in
        // neither group, so the two groups need not add up to the whole table.
        if (it.FTipo == QLatin1String("Titular")) {
            Somar(FTotalPrevOficialTitular, V(it.FValorPrevidenciaOficial));
            Somar(FTotalIRRFTitular, V(it.FValorIRRF));
            Somar(FTotalIRRF13SalarioTitular, V(it.FValorIRRF13Salario));
        } else if (it.FTipo == QLatin1String("Dependente")) {
            Somar(FTotalPrevOficialDependentes, V(it.FValorPrevidenciaOficial));
            Somar(FTotalIRRFDependentes, V(it.FValorIRRF));
            Somar(FTotalIRRF13SalarioDependentes, V(it.FValorIRRF13Salario));
        }
    }
}

// Leaves the stored totals untouched and does not need CalculaTotais first.
// TRendIsentos::CalcularTotais takes the pension amount from here.
Valor TPensaoQA::Soma() const
{
    Valor s;
    for (int i = 0; i < Count(); ++i)
        s += V(Items(i).FValor) + V(Items(i).FValor13Salario);
    return s;
}
