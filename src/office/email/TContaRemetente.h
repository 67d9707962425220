#pragma once
// The office's sender account of the e-mails to taxpayers: only its name matters (the sender
// address is the e-mail service's fixed one), kept as the one account file of the exercise's Email
// folder.

#include <platform/Resultado.h>

#include <QString>

#include <functional>

class TEmailConta;
class TExercicio;

class TContaRemetente
{
public:
    // Writes the account file; by default TEmailConta::Gravar (a test may fail it).
    using TGravador = std::function<ResultadoSimples(const TEmailConta&)>;

    // The characters a name may not hold, as the screen lists them.
    static QString CaracteresProibidos();
    // Empty when the name may be saved; otherwise the message that says why.
    static QString VerificarNome(const QString& nome);

    // Writes the account file of `nome` (every other setting empty or off) and only then
    // removes every other file of the folder, so the folder keeps exactly that account. A failed
    // write leaves the old files as they were.
    static ResultadoSimples Salvar(const QString& pasta, const QString& nome,
                                   const TGravador& gravador = {});

    // <exercise's data folder>/Email.
    static QString Pasta(const TExercicio& exercicio);
};
