// The records with the unification's screens.

#include "TServicosSimulacaoTelas.h"

#include "TfrmUnificacaoDesfazer.h"

#include <platform/ServicoDialogos.h>

void TServicosSimulacaoTelas::DesfazerUnificacao(int id, QWidget* pai)
{
    const auto pastas = TPastasUnificacao::DoPrograma();
    if (!pastas) {
        MostrarAviso(pastas.Erro());
        return;
    }
    TfrmUnificacaoDesfazer dialogo(pastas.Valor(), pai);
    dialogo.FID = id;
    Dialogos().ExibirJanela(&dialogo);
}
