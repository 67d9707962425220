// The legal deductions of a simulation under the complete model.
#include "TDeducoes.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TDeducoes>;

// FContrPrevOficFUNRESP_Ori has no row here, so a saved document carries only the current
// FContrPrevOficFUNRESP. If that was changed from 500,00 to 300,00 before saving, the next load
// takes 300,00 as the original.
const C CAMPOS[] = {{"totalDeducoes", &TDeducoes::FTotalDeducoes, nullptr},
                    {"contrPrevOficFUNRESP", &TDeducoes::FContrPrevOficFUNRESP, nullptr},
                    {"contrPrevOficAcum", &TDeducoes::FContrPrevOficAcum, nullptr},
                    {"contrPrevComplFAPI", &TDeducoes::FContrPrevComplFAPI, nullptr},
                    {"dependentes", &TDeducoes::FDependentes, nullptr},
                    {"despesasInstrucao", &TDeducoes::FDespesasInstrucao, nullptr},
                    {"despesasMedicas", &TDeducoes::FDespesasMedicas, nullptr},
                    {"pensaoAlimenticiaJudicial", &TDeducoes::FPensaoAlimenticiaJudicial, nullptr},
                    {"pensaoAlimentEscrtPublica", &TDeducoes::FPensaoAlimentEscrtPublica, nullptr},
                    {"pensaoAlimentJudicialAcum", &TDeducoes::FPensaoAlimentJudicialAcum, nullptr},
                    {"livroCaixa", &TDeducoes::FLivroCaixa, nullptr},
                    {"totalManual", nullptr, &TDeducoes::FTotalManual}};

}   // namespace

std::span<const TCampoSecao<TDeducoes>> TDeducoes::Campos()
{
    return CAMPOS;
}

// Afterwards the two contribution fields can differ: with both at 500,00, FContrPrevOficFUNRESP
// becomes 0 and FContrPrevOficFUNRESP_Ori stays 500,00.
void TDeducoes::ZerarValores()
{
    // Copied before the base reset and put back after it, so the original survives whatever that
    // reset touches.
    const Valor original = FContrPrevOficFUNRESP_Ori;
    TSecaoSimulacao::ZerarValores();
    FContrPrevOficFUNRESP_Ori = original;
}

void TDeducoes::CarregarDados(const pugi::xml_node& no)
{
    TSecaoSimulacao::CarregarDados(no);
    // Must follow the base read, or it would copy the amount held before loading.
    FContrPrevOficFUNRESP_Ori = FContrPrevOficFUNRESP;
}

}   // namespace simulacao
