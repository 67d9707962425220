#pragma once
// Where the program keeps the secrets it receives at run time (the portal's tokens): never in
// the clear, never in the data folders that other machines share, each user his own. On Windows
// each value is protected by the system for the user (DPAPI); elsewhere each value is enciphered
// with AES-256-GCM under a random key of the user's, both in files only he may read, in his
// configuration folder.

#include "Resultado.h"

#include <QString>

#include <memory>

class ICofreSegredos
{
public:
    virtual ~ICofreSegredos() = default;
    // Keeps `valor` under `nome` ("portal/2025/acesso"), replacing an earlier one.
    virtual ResultadoSimples Gravar(const QString& nome, const QString& valor) = 0;
    // The value kept under `nome`, empty when there is none. A value that cannot be read back
    // (damaged, or enciphered under another key) is a failure.
    virtual Resultado<QString> Ler(const QString& nome) const = 0;
    // Forgets the value; nothing to forget is no failure.
    virtual ResultadoSimples Apagar(const QString& nome) = 0;
};

// The vault of the running program's services; the platform's own, in the user's folder, when
// none is installed.
std::shared_ptr<ICofreSegredos> CofreSegredos();

// The platform's own vault: DPAPI on Windows, the enciphered files elsewhere.
std::unique_ptr<ICofreSegredos> CriarCofreDaPlataforma();

// The enciphered files (AES-256-GCM) in `pasta`: one file per value, named by a digest of its
// name, and the key in the file "chave"; the folder 0700, the files 0600.
std::unique_ptr<ICofreSegredos> CriarCofreEmPasta(const QString& pasta);

// The user's vault folder: "Tarvel/Fiscor/Cofre" of his configuration folder.
QString PastaCofreUsuario();
