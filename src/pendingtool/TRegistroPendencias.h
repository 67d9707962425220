#pragma once
// The pending-items tool's work: the taxpayers of the 2015 tax program, from its declaration
// index, and a pending item appended to the chosen taxpayer's notebook in the 2015 data folder.

#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

class TRegistroPendencias
{
public:
    // The 2015 tax program's folder: on Windows value "InstallLocation" of the uninstall entry
    // "IRPF2015" (then the same under Wow6432Node); elsewhere, or when both are empty, the
    // default folder of that year's tax program.
    static QString DIR_IRPF();
    // The 2015 data folder (DIR_P of 2015).
    static QString DIR_P();

    // "<cpf> - <nome>" of each entry of the index, in file order. Fails with "Não foi possível
    // ler a relação de contribuintes." when the index cannot be read.
    static Resultado<QStringList> CarregarContribuintes();

    // Appends the item (status "0", no dates) to the notebook <DIR_P>/Dados/<CPF>.xml of the
    // taxpayer whose entry is `entrada`; the CPF is that of the entry ("ddd.ddd.ddd-dd" at its
    // start) and must have 11 digits. Fails with "Não foi possível gravar a pendência." and the
    // cause.
    static ResultadoSimples Gravar(const QString& entrada, const QString& documento,
                                   const QString& observacao);
};
