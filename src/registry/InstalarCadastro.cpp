// The registry's services of the running program.

#include "InstalarCadastro.h"

#include "TContribuinte.h"

#include <data/legado/ServicosIrpfLegado.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <platform/TServicosPrograma.h>
#include <reports/ExportacaoPlanilhas.h>

#include <memory>

// Installs two sets of callbacks; their bodies run when a consumer calls them, not here. They
// capture nothing, and each call works on the exercise, year or file it is handed.
void InstalarCadastro(TServicosPrograma& servicos)
{
    servicos.Instalar(std::make_shared<TFonteLoginPortal>(TFonteLoginPortal{
        [](const TExercicio& exercicio, const QString& cpf) -> Resultado<std::optional<QString>> {
            // Three outcomes stay apart: a failed search is a failure, an empty id is a success
            // without value, and a taxpayer found gives his login, even an empty one. The login is
            // read from the same object that ran the search.
            TContribuinte c(exercicio);
            const Resultado<QString> id = c.PesquisarCpf(cpf);
            if (!id)
                return Resultado<std::optional<QString>>::Falha(id.Erro());
            if (id.Valor().isEmpty())
                return std::optional<QString>();
            return std::optional<QString>(c.FLoginPortal);
        }}));
    // The old taxpayer store of earlier exercises finds the tax program and its declarations
    // through the declaration area, which sits beside the data area.
    TServicosIrpfLegado irpf;
    irpf.DiretorioIrpf = [](const TAnoTrabalho& trabalho) {
        return PastaProgramaIrpf(trabalho, false);
    };
    irpf.BuscaDiretorioXML = [](const TAnoTrabalho& trabalho, const QString& ano,
                                const QString& cpf, bool pasta) {
        return BuscaDiretorioXML(trabalho, ano, cpf, pasta);
    };
    irpf.TelefoneDeclaracao = [](const QString& arquivo) -> std::pair<QString, QString> {
        // CarregarXml answers 0 on success; any other code gives an empty area code and number, so
        // the caller can't tell an unreadable file from a declaration without telephone.
        TDeclaracao declaracao(QString{});
        if (declaracao.CarregarXml(arquivo) != 0)
            return {};
        const TDadosContribuinte& d = declaracao.DadosContribuinte();
        return {d.DDD(), d.Telefone()};
    };
    irpf.ModeloDeclaracao = [](const TAnoTrabalho& trabalho, const QString& cpf) -> QString {
        // The index is read anew at each call. An unreadable index and a CPF that is not in it
        // both end as "". The entry is used while `indice` is still in scope.
        const Resultado<TIndiceDeclaracoes> indice =
            TIndiceDeclaracoes::Ler(PastaProgramaIrpf(trabalho, false));
        const TEntradaIndice* entrada = indice ? indice.Valor().Procurar(cpf) : nullptr;
        return entrada ? entrada->Modelo() : QString();
    };
    servicos.Instalar(std::make_shared<TServicosIrpfLegado>(std::move(irpf)));
}
