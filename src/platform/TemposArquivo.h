#pragma once
// A file's times and size read with one call to the system, in UTC, without converting to local
// time (the cache of declaration files asks this of thousands of files on every refresh).

#include <QString>

#include <cstdint>

struct TTemposArquivo
{
    bool Existe = false;
    bool Pasta = false;
    // Nanoseconds since 1970-01-01 UTC; 0 when the file system does not keep that time.
    std::int64_t Criacao = 0;
    std::int64_t Modificacao = 0;
    std::int64_t Acesso = 0;
    std::int64_t Tamanho = -1;
};

// The times and size of the file or folder at `caminho` (Existe false when there is none).
TTemposArquivo LerTemposArquivo(const QString& caminho);
