// Attaches a price table to the taxpayers of a list of CPFs.
#include "AtribuirTabelaPreco.h"

#include <common/Log.h>
#include <registry/TContribuinte.h>

#include <QStringList>

// Looks up each CPF with its own TContribuinte and writes the table id back through that same
// object, so no data passes from one taxpayer to the next. A failure is noted and the loop goes
// on; what was written earlier stays.
int AtribuirTabelaPreco(const TExercicio& exercicio, const QString& listaCpf, int idTabela,
                        QStringList* naoAtribuidos)
{
    int n = 0;
    const QStringList cpfs = listaCpf.split(QLatin1Char(';'));
    for (const QString& cpf : cpfs) {
        if (cpf.trimmed().isEmpty())
            continue;
        TContribuinte c(exercicio);
        const Resultado<QString> id = c.PesquisarCpf(cpf.trimmed());
        if (!id || id.Valor().isEmpty()) {
            // An unknown CPF is only reported to the caller; the log is for searches that failed.
            if (!id)
                RegistrarLog(QStringLiteral("AtribuirTabelaPreco"), cpf, id.Erro());
            if (naoAtribuidos)
                *naoAtribuidos << cpf.trimmed();
            continue;
        }
        // AlterarContribuinte is given only the registry id, so the table id has to be in the
        // field before the call.
        c.FIdTabelaPreco = idTabela;
        const ResultadoSimples r = c.AlterarContribuinte(id.Valor().toLongLong(), true);
        if (r)
            ++n;
        else {
            RegistrarLog(QStringLiteral("AtribuirTabelaPreco"), cpf, r.Erro());
            if (naoAtribuidos)
                *naoAtribuidos << cpf.trimmed();
        }
    }
    return n;
}
