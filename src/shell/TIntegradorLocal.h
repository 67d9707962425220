#pragma once
// The exchange with the local integrator of the integrated edition: the declarations of the
// previous exercise sent as a JSON array (statuses kept in RetornoFiscor of the yearly
// database) and the integrator's per-taxpayer status files read back. The traces log.txt and
// log2.txt hold CPFs, counts, sizes and errors, never a declaration.

#include "IIntegradorLocal.h"

#include <data/TExercicio.h>

#include <QList>
#include <QString>
#include <QStringList>

class TIntegradorLocal
{
public:
    // The exchange of the exercise `exercicio` (its own copy): the declarations of the one before
    // it go out, the statuses are kept in the exercise's yearly database.
    TIntegradorLocal(const TExercicio& exercicio, IIntegradorLocal& transporte);

    // Sends the declarations of the CPFs (the grid's third column), in the sharing mode `modo`
    // to the integrator at `endereco`. Gives the messages to show, titled "Atenção", in order.
    QStringList EnviarJson(const QStringList& cpfs, const QString& modo, const QString& endereco);
    // Reads the status files of the rows waiting for the integrator.
    void ReceberJson();

    // Standard Base64 of the text's UTF-16LE code units (as many as the trimmed text's length)
    // followed by one NUL code unit; "" for an empty text.
    static QString ConvertByteArrey(const QString& texto);
    // Whether plain http may go to that address: only loopback and private-network hosts.
    static bool EnderecoPermitido(const QUrl& endereco);

    // <install root>/<exercise>/log.txt and log2.txt.
    static QString CaminhoLogEnvio(const TExercicio& exercicio);
    static QString CaminhoLogRetorno(const TExercicio& exercicio);
    // <the exercise's data folder>/dados/retornostatus/<cpf>.json.
    static QString CaminhoStatus(const TExercicio& exercicio, const QString& cpf);

private:
    void Rastrear(const QString& linha) { FRastro.append(linha); }
    void GravarRastro(const QString& arquivo);
    void ZerarStatus(const QStringList& cpfs);
    // Runs one change in its own transaction on the exercise's yearly database.
    bool Alterar(const QString& sql, const QVariantList& valores) const;

    TExercicio FExercicio;
    IIntegradorLocal& FTransporte;
    QStringList FRastro;
};
