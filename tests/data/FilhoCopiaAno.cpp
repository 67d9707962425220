// A program that runs the year copy of exercise 2025 under the install root of FISCOR_ROOT and
// nothing else: the kill tests start it and kill it half-way. Exit code 0 when the copy was
// made, 1 when there was nothing to copy, 2 on a failure.

#include <common/ModeloAno.h>
#include <data/Tdm.h>
#include <data/migracao/TMigraDadosFiscor.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/RaizInstalacao.h>
#include <platform/TServicosPrograma.h>

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TServicosPrograma servicos;
    servicos.Instalar<IConfiguracoesMaquina>(
        CriarConfiguracoesEmArquivo(RaizInstalacao() + QStringLiteral("/registro.ini")));
    TEscopoServicos escopo(servicos);
    if (!AtualizaPlataformaRefs(QStringLiteral("2025")))
        return 2;
    TEsperasBanco semPausa;
    semPausa.PausaReconexaoMs = 0;
    semPausa.PausaTentativaMs = 0;
    Tdm tdm(semPausa);
    Resultado<TMigraDadosFiscor> m =
        TMigraDadosFiscor::Create(tdm, EConexao::cn, QStringLiteral("2025"));
    if (!m)
        return 2;
    const Resultado<bool> r = m.Valor().ExecutaMigracao();
    tdm.FecharTodas();
    if (!r) {
        std::fprintf(stderr, "%s\n", r.Erro().toUtf8().constData());
        return 2;
    }
    return r.Valor() ? 0 : 1;
}
