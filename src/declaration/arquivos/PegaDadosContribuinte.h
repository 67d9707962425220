#pragma once
// A taxpayer's birth date and contact data as the current exercise's declaration holds them
// (the home panel shows them).

#include <common/AnoTrabalho.h>
#include <platform/Resultado.h>

#include <QString>

struct TRetornosContribuinte
{
    QString DataNascimento;
    QString Email;
    QString Telefone;
    QString Celular;
    QString dddTelefone;
    QString dddCelular;

    bool operator==(const TRetornosContribuinte&) const = default;
};

// The six fields from the taxpayer's declaration file of the exercise `trabalho`; all empty
// when the tax program holds no file for the CPF; a failure when the file cannot be loaded.
Resultado<TRetornosContribuinte> PegaDadosContribuinte(const TAnoTrabalho& trabalho,
                                                       const QString& cpf);
