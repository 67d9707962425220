// The year of a run and the start-up's work on the data module's yearly connection.

#include "ExercicioInicial.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/TTabelaIrpf.h>
#include <data/Tdm.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/TServicosPrograma.h>

#include <QDir>

TExercicio EscolherExercicioInicial()
{
    DefinirModoExibir(false);
    AtualizaPlataformaRefs(QString());
    TExercicio exercicio = TExercicio::DoModelo(&PastaProgramaIrpf);
    ServicosPrograma().Instalar(
        std::make_shared<TExercicioDoLog>(TExercicioDoLog{exercicio.Exercicio()}));
    ServicosPrograma().Instalar(std::make_shared<TPastaTabelasIrpf>(
        TPastaTabelasIrpf{QDir(exercicio.Pasta()).filePath(QStringLiteral("Dados"))}));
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
