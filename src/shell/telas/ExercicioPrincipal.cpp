// The main window's start on the year model and the model kept in step with its exercise.

#include "ExercicioPrincipal.h"

#include "GanchosPrincipal.h"
#include "TfrmMOPrincipal.h"

#include <common/ModeloAno.h>
#include <common/TTabelaIrpf.h>
#include <data/Tdm.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/TServicosPrograma.h>

#include <QFileInfo>

namespace {

// Points the year model and the data module's yearly connection at one exercise, first at start-up
// and again each time the window's exercise changes. The model's references are set before the
// database is touched, and they are set even when the exercise carries no data module. File paths
// are compared in canonical form, so one file spelled two ways does not cause a reconnection.
bool MesmoArquivo(const QString& a, const QString& b)
{
    return a == b || QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

}   // namespace

TExercicio IniciarExercicioPrincipal()
{
    LimparPathsSalvos();
    AtualizaPlataformaRefs(QString());
    const TExercicio exercicio = TExercicio::DoModelo(&PastaProgramaIrpf);
    if (exercicio.TemDados()) {
        exercicio.Dados().Fechar(EConexao::cn);
        exercicio.Dados().Abrir(EConexao::cn);
    }
    return exercicio;
}

void ModeloSegueExercicio(const TExercicio& exercicio)
{
    AtualizaPlataformaRefs(exercicio.Exercicio());
    DefinirModoExibir(exercicio.Preparacao());
    InstalarExercicioDaExecucao(ServicosPrograma(), exercicio.Exercicio());
    if (!exercicio.TemDados())
        return;
    Tdm& dados = exercicio.Dados();
    const QString banco = exercicio.CaminhoBanco();
    // Has to come before the comparisons below: canonicalFilePath() is empty for a missing file,
    // so two missing files would pass for the same one.
    if (!QFileInfo::exists(banco)) {
        dados.DefinirCaminho(EConexao::cn, banco);
        return;
    }
    if (MesmoArquivo(dados.CaminhoBanco(EConexao::cn), banco))
        return;
    dados.Fechar(EConexao::fdcFiscorCfg);
    // The empty path is tried first; the exercise's file is set explicitly only if the path the
    // module then reports is another file.
    dados.DefinirCaminho(EConexao::cn, QString());
    if (!MesmoArquivo(dados.CaminhoBanco(EConexao::cn), banco))
        dados.DefinirCaminho(EConexao::cn, banco);
    dados.Abrir(EConexao::fdcFiscorCfg);
}

TExercicio ExercicioDoPrograma()
{
    const auto ganchos = ServicosPrograma().Obter<TGanchosPrincipal>();
    if (ganchos && ganchos->FJanela)
        return ganchos->FJanela->Exercicio();
    return TExercicio::DoModelo(&PastaProgramaIrpf);
}
