#pragma once
// A declaration file the user picks for a year of the taxpayer's workspace: checked against the
// taxpayer and the year, then copied where the tax program of its exercise keeps it.

#include <QString>

class TExercicio;

struct TCopiaDeclaracao
{
    enum class ESituacao
    {
        Copiada,
        Inexistente,   // the chosen file does not exist: told, and the next file goes on
        Recusada,      // another taxpayer, another year, no tax program: told, and the rest stop
    };
    ESituacao FSituacao = ESituacao::Recusada;
    QString FMensagem;
    QString FDestino;
};

// Checks `arquivo` (its "copiaIdentificador": the CPF, punctuation ignored, must be `cpf`, and
// the exercise must be the year after `anoBaseAba`) and writes it, atomically, as
// <data folder of that exercise's tax program>/<cpf>/<cpf>-0000000000.xml, the name the
// program's own search finds. The destination is built only from the workspace's 11-digit CPF
// and the exercise as a number, never from the file's texts. `trabalho` is the exercise the
// screen works on (the tax programs of it and the four before it are looked in).
TCopiaDeclaracao CopiarDeclaracaoEscolhida(const TExercicio& trabalho, const QString& arquivo,
                                           const QString& cpf, const QString& anoBaseAba);
