// The 2019 program's data module and start-up work.

#include "Dados2019.h"

#include <common/Rotinas2019.h>
#include <data/Tdm.h>
#include <shell/TTrabalhoInicial.h>

// Both functions only adjust the object they are handed: one redirects a single database
// connection, the other adds to the start-up hooks already there.
void PrepararDados2019(Tdm& dados)
{
    dados.DefinirCaminho(EConexao::cnAnoAnterior, Tdm::CaminhoBancoAnual(DIR_P2017()));
}

void GanchosInicio2019(TGanchosInicio& ganchos)
{
    ganchos.PastasAno << QStringLiteral("PDFs") << QStringLiteral("Simulacao");
    ganchos.EncerrarSeVerificacaoFalhar = true;
}
