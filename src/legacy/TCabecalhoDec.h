#pragma once
// What the 2019 program reads of a declaration file in the tax program's transmission format
// (.DEC): only the first line's header, "IRPF" in characters 1 to 4, the exercise year in 9 to
// 12 and the taxpayer's CPF in 22 to 32. The body is the tax program's own and is never read.

#include <QList>
#include <QString>

#include <optional>

struct TCabecalhoDec
{
    QString Exercicio;
    QString Cpf;

    // The header of a first line; nothing when it does not begin with "IRPF" or its exercise is
    // not four digits.
    static std::optional<TCabecalhoDec> DeLinha(const QString& linha);
    // The first line of a file (at most 512 bytes, Latin-1); nothing when unreadable.
    static std::optional<TCabecalhoDec> DeArquivo(const QString& caminho);
};

struct TArquivoDec
{
    QString Exercicio;
    QString Nome;   // file name without folder
};

// The DEC files of a folder ("*.DEC", any case) whose header holds the CPF, in name order.
// `encontrouAlgum` tells whether the folder held any DEC file at all. A file whose exercise is
// not numeric is skipped and logged.
QList<TArquivoDec> ListarArquivosDec(const QString& pasta, const QString& cpf,
                                     bool* encontrouAlgum = nullptr);
