// The records with the unification's screens.

#include "TServicosSimulacaoTelas.h"

#include "TfrmSeparacaoComplementar.h"
#include "TfrmUnificacaoDesfazer.h"

#include <common/ModeloAno.h>
#include <simulation/unificacao/TSimulacao.h>

#include <platform/ServicoDialogos.h>
#include <simulation/unificacao/TRetomadaOperacoes.h>

// Joins the unification records to their dialogs and to the separation and resumption services,
// asking FExercicio for the exercise at each call so that a change of year is followed.
void TServicosSimulacaoTelas::DesfazerUnificacao(int id, QWidget* pai)
{
    const TExercicio exercicio = FExercicio();
    const auto pastas = TPastasUnificacao::DoExercicio(exercicio);
    if (!pastas) {
        MostrarAviso(pastas.Erro());
        return;
    }
    // The dialog needs the exercise's folders, so a failure to find them ends above with a warning
    // and no window.
    TfrmUnificacaoDesfazer dialogo(pastas.Valor(), pai);
    dialogo.FID = id;
    Dialogos().ExibirJanela(&dialogo);
}

QStringList TServicosSimulacaoTelas::RetomarOperacoes(const QStringList& cpfs)
{
    // Taken once, so the exercise and its folder belong to the same year.
    const TExercicio exercicio = FExercicio();
    return TRetomadaOperacoes(exercicio, exercicio.Pasta()).Retomar(cpfs);
}

bool TServicosSimulacaoTelas::ConfirmarSeparacaoComplementar(int modo, const QString& cpf,
                                                             const QString& nome, int id,
                                                             QWidget* pai)
{
    // The dialog is filled before it is shown, and its FConfirma is read only after the modal
    // window has closed.
    TfrmSeparacaoComplementar dialogo(FExercicio(), pai);
    dialogo.setSelTela(modo);
    dialogo.setCpfOrig(cpf);
    dialogo.setNomeOrig(nome);
    dialogo.setSeparacaoId(id);
    Dialogos().ExibirJanela(&dialogo);
    return dialogo.FConfirma;
}

ResultadoSimples TServicosSimulacaoTelas::AtualizarDesfazer(int id)
{
    TSeparacao separacao(FExercicio());
    separacao.FUnificacaoId = id;
    // A false result becomes a failure that names the record.
    if (!separacao.AtualizarDesfazer())
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível marcar a separação %1 como desfeita.").arg(id));
    return {};
}
