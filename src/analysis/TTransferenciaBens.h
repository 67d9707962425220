#pragma once
// The transfer of the previous year's asset values into a declaration file of the tax program:
// each asset still at zero this year takes last year's value and the section total grows by
// it. Works on the parsed file, keeps the old bytes under a stamped name first, writes the new
// ones atomically and regenerates the integrity file.

#include <platform/Resultado.h>

#include <QString>

#include <functional>

class TTransferenciaBens
{
public:
    // The integrity step (ExecutarBAT by default): CPF and declaration file.
    using TIntegridade = std::function<ResultadoSimples(const QString& cpf, const QString& xml)>;

    // Whether the integrity step can run, asked before anything is written.
    using TVerificacao = std::function<ResultadoSimples()>;

    // `pastaCopias`: where the old bytes are kept (created when missing). Without an integrity
    // step of its own the transfer runs ExecutarBAT with the tool of `pastaAno` (the data
    // folder of the exercise worked on) and first checks that tool
    // (VerificarFerramentaIntegridade); `verificacao` replaces that check.
    TTransferenciaBens(QString pastaAno, QString pastaCopias, TIntegridade integridade = {},
                       TVerificacao verificacao = {});

    // Transfers into `arquivo`. Answers how many assets took their previous value; a failure
    // ("Não foi possível transferir os valores: " and the cause, or the check of the integrity
    // tool's own message) leaves the file as it was and runs no integrity step. A failed integrity
    // step comes back as its own message (the file is transferred then).
    Resultado<int> Transferir(const QString& cpf, const QString& arquivo);

    // Where the last run kept the old bytes.
    const QString& Copia() const { return FCopia; }

private:
    QString FPastaCopias;
    TIntegridade FIntegridade;
    TVerificacao FVerificacao;
    QString FCopia;
};
