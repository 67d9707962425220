// The legal deductions of a simulation under the complete model.
#include "TDeducoes.h"

#include "CamposSecao.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TDeducoes>;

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

void TDeducoes::ZerarValores()
{
    FTotalDeducoes = Valor();
    FContrPrevOficFUNRESP = Valor();
    FContrPrevOficAcum = Valor();
    FContrPrevComplFAPI = Valor();
    FDependentes = Valor();
    FDespesasInstrucao = Valor();
    FDespesasMedicas = Valor();
    FPensaoAlimenticiaJudicial = Valor();
    FPensaoAlimentEscrtPublica = Valor();
    FPensaoAlimentJudicialAcum = Valor();
    FLivroCaixa = Valor();
    FTotalManual = false;
}

void TDeducoes::CarregarDados(const pugi::xml_node& no)
{
    LerSecao<TDeducoes>(no, *this, CAMPOS);
    FContrPrevOficFUNRESP_Ori = FContrPrevOficFUNRESP;
}

QString TDeducoes::RetornarXml() const
{
    return EscreverSecao<TDeducoes>("deducoes", *this, CAMPOS);
}

}   // namespace simulacao
