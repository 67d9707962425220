// The year of a run and the start-up's work on the data module's yearly connection.

#include "ExercicioInicial.h"

#include <common/ModeloAno.h>
#include <common/TTabelaIrpf.h>
#include <data/Tdm.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/TServicosPrograma.h>


TExercicio EscolherExercicioInicial()
{
    DefinirModoExibir(false);
    AtualizaPlataformaRefs(QString());
    TExercicio exercicio = TExercicio::DoModelo(&PastaProgramaIrpf);
    InstalarExercicioDaExecucao(ServicosPrograma(), exercicio.Exercicio());
    return exercicio;
}

Resultado<TMigraDadosFiscor> MigracaoDoExercicio(const TExercicio& exercicio)
{
    return TMigraDadosFiscor::Create(exercicio.Dados(), EConexao::cn, exercicio.Exercicio());
}

void FecharConexaoAnual(Tdm& dados)
{
    dados.Fechar(EConexao::cn);
}
