/*
 * Decides in which store a taxpayer's record of an exercise lives, and reads or writes its flags
 * there. Gravar turns the balance into a mark, picks the store by comparing the exercise with the
 * current one, finds the record by CPF, and only then changes and saves it. The old store is
 * reached through a path built from the exercise's folder, and both methods that open it first
 * check that the file exists. Nothing is kept between calls.
 */
#include "TSaldoNegativoAnalise.h"

#include <common/ModeloAno.h>
#include <common/Valor.h>
#include <data/TExercicio.h>
#include <data/legado/TContribuinteXML.h>
#include <platform/CaminhoArquivo.h>
#include <registry/TContribuinte.h>

#include <QFileInfo>

EArmazemContribuinte TSaldoNegativoAnalise::Armazem(const QString& exercicio,
                                                    const QString& exercicioAtual)
{
    return exercicio == exercicioAtual ? EArmazemContribuinte::Cadastro
                                       : EArmazemContribuinte::Legado;
}

// A balance of exactly zero gives "N".
QString TSaldoNegativoAnalise::Marca(const Valor& saldoCaixa)
{
    return saldoCaixa.EhNegativo() ? QStringLiteral("S") : QStringLiteral("N");
}

namespace {

QString ArquivoLegado(const QString& exercicio)
{
    return ResolverCaminho(JuntarCaminho(
        {DIR_Exercicio(exercicio), QStringLiteral("Dados"), QStringLiteral("Contribuinte.xml")}));
}

}   // namespace

QString TSaldoNegativoAnalise::FechadoLegado(const QString& cpf, const QString& exercicio,
                                             const QString& exercicioAtual)
{
    const QString arquivo = ArquivoLegado(exercicio);
    if (cpf.isEmpty() || !QFileInfo(arquivo).isFile())
        return {};
    TContribuinteXML legado(arquivo, exercicioAtual);
    // The search must come before Fechado, which takes no CPF and answers for the record found.
    if (legado.PesquisarCpf(cpf).isEmpty())
        return {};
    return legado.Fechado();
}

Resultado<EArmazemContribuinte> TSaldoNegativoAnalise::Gravar(const QString& cpf,
                                                              const QString& exercicio,
                                                              const Valor& saldoCaixa,
                                                              const TExercicio& atual)
{
    const QString exercicioAtual = atual.Exercicio();
    const QString marca = Marca(saldoCaixa);
    if (cpf.isEmpty())
        return EArmazemContribuinte::Nenhum;
    if (Armazem(exercicio, exercicioAtual) == EArmazemContribuinte::Cadastro) {
        TContribuinte c(atual);
        const Resultado<QString> id = c.PesquisarCpf(cpf);
        if (!id || id.Valor().isEmpty())
            return EArmazemContribuinte::Nenhum;
        // Set after the search, because the search reads the stored record into the object and the
        // save then writes it back with this one change.
        c.FSaldoNegativo = marca;
        const ResultadoSimples r = c.AlterarContribuinte(id.Valor().toLongLong(), true);
        if (!r)
            return Resultado<EArmazemContribuinte>::Falha(r.Erro());
        return EArmazemContribuinte::Cadastro;
    }
    const QString arquivo = ArquivoLegado(exercicio);
    if (!QFileInfo(arquivo).isFile())
        return EArmazemContribuinte::Nenhum;
    TContribuinteXML legado(arquivo, exercicioAtual);
    const QString id = legado.PesquisarCpf(cpf);
    if (id.isEmpty())
        return EArmazemContribuinte::Nenhum;
    // Same order as for the registry: find the record, change the mark, save under the id found.
    legado.DefinirSaldoNegativo(marca);
    const ResultadoSimples r = legado.AlterarContribuinte(id.toInt());
    if (!r)
        return Resultado<EArmazemContribuinte>::Falha(r.Erro());
    return EArmazemContribuinte::Legado;
}
