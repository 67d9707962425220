/*
 * Walks a tax program's declaration index and brings taxpayer names into the registry through a
 * single TContribuinte record. AtualizarContribuinte calls Passar once per exercise, and Passar
 * looks up each CPF, then renames, inserts or skips. The record is shared by both passes and
 * overwritten as they go, so the caller should not expect its fields to survive.
 */
#include "TAtualizacaoCadastro.h"

#include "TContribuinte.h"

#include <common/Log.h>
#include <common/ModeloAno.h>

#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>

namespace {

struct TPassagem
{
    QString Tela;
    QString Inicio;
    QString Linha;
    QString Fim;
};

ResultadoSimples Passar(TContribuinte& c, const QString& pastaPrograma, const TPassagem& p)
{
    // The latest step set, for the error log: 1 reading the index, 2 index read and nothing
    // written yet, 3 last write a name change, 4 last write an insertion.
    QString passo = QStringLiteral("1");
    RegistrarLog(p.Tela, QStringLiteral("AtualizarContribuintes"), p.Inicio);
    auto indice = TIndiceDeclaracoes::Ler(pastaPrograma);
    ResultadoSimples r;
    if (!indice) {
        r = ResultadoSimples::Falha(indice.Erro());
    } else {
        passo = QStringLiteral("2");
        for (const TEntradaIndice& e : indice.Valor().Entradas()) {
            // Only entries that carry a whole CPF name a taxpayer.
            const QString cpf = e.CpfDigitos();
            if (cpf.isEmpty())
                continue;
            const Resultado<QString> id = c.PesquisarCpf(cpf);
            if (!id) {
                // The first failed lookup or write ends the pass; what is left of the index is not
                // visited.
                r = ResultadoSimples::Falha(id.Erro());
                break;
            }
            if (!id.Valor().isEmpty()) {
                if (c.FNome == e.Nome)
                    continue;
                passo = QStringLiteral("3");
                c.FNome = e.Nome;
                r = c.AlterarContribuinte(id.Valor().toLongLong(), true);
            } else {
                passo = QStringLiteral("4");
                // The record still holds the taxpayer handled before, so it is emptied first;
                // otherwise that person's data would be stored under the new CPF.
                c.LimparInformacoes();
                c.FCpf = cpf;
                c.FNome = e.Nome;
                c.FGrupoId.clear();
                RegistrarLog(p.Tela, QStringLiteral("AtualizarContribuintes"),
                             p.Linha + cpf + QStringLiteral(" Nome : ") + e.Nome);
                r = c.AdicionarContribuinte(true);
            }
            if (!r)
                break;
        }
    }
    if (!r) {
        RegistrarLog(p.Tela, QStringLiteral("AtualizarContribuintes - Passo : ") + passo,
                     QStringLiteral("Erro : ") + r.Erro());
        return r;
    }
    RegistrarLog(p.Tela, QStringLiteral("AtualizarContribuintes"), p.Fim);
    return {};
}

}   // namespace

TAtualizacaoCadastro::TResultado TAtualizacaoCadastro::AtualizarContribuinte(TContribuinte& c)
{
    TResultado resultado;
    const TExercicio exercicio = c.Exercicio();
    // A pass that does not run leaves its default result, which is the same success value that
    // Passar returns at its end.
    if (Irpf_Exer_Existe(exercicio.Ano()))
        resultado.Atual = Passar(c, exercicio.PastaIrpf(),
                                 {QStringLiteral("frmMOMeuPainel"),
                                  QStringLiteral("Iniciando importação do ano base atual"),
                                  QStringLiteral("Ano base atual - CPF : "),
                                  QStringLiteral("Fim da importação do ano base atual")});
    if (Irpf_Exer_Existe(exercicio.ExercicioAnterior(1).toInt()))
        resultado.Anterior = Passar(c, exercicio.PastaIrpfAnterior(),
                                    {QStringLiteral("frmPrincipal"),
                                     QStringLiteral("Iniciando importação do ano base anterior"),
                                     QStringLiteral("Ano base anterior - CPF : "),
                                     QStringLiteral("Fim da importação do ano base anterior")});
    return resultado;
}
