#pragma once
// The pending-items tool's work: the taxpayers of its exercise's tax program (the tool's window
// gives 2015), from its declaration index, and a pending item appended to the chosen taxpayer's
// notebook in that exercise's data folder.

#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

class TExercicio;

class TRegistroPendencias
{
public:
    // The exercise's tax program folder: on Windows value "InstallLocation" of the uninstall
    // entry "IRPF<exercise>" (then the same under Wow6432Node); elsewhere, or when both are
    // empty, the default folder of that year's tax program.
    static QString PastaIrpf(const TExercicio& exercicio);

    // "<cpf> - <nome>" of each entry of the index, in file order. Fails with "Não foi possível
    // ler a relação de contribuintes." when the index cannot be read.
    static Resultado<QStringList> CarregarContribuintes(const TExercicio& exercicio);

    // Appends the item (status "0", no dates) to the notebook <data folder>/Dados/<CPF>.xml of
    // the exercise for the taxpayer whose entry is `entrada`; the CPF is that of the entry
    // ("ddd.ddd.ddd-dd" at its start) and must have 11 digits. Fails with "Não foi possível
    // gravar a pendência." and the cause.
    static ResultadoSimples Gravar(const TExercicio& exercicio, const QString& entrada,
                                   const QString& documento, const QString& observacao);
};
