#pragma once
// Where the program keeps its secrets (the portal's tokens, the services' client secrets and API
// keys): never in the clear, never in the data folders that other machines share, each user his
// own. On Windows each value is protected by the system for the user (DPAPI); elsewhere each
// value is enciphered with AES-256-GCM under a random key of the user's, the values in files only
// he may read in his configuration folder, the key in the desktop's secret service where one
// runs (through QtKeychain) and only otherwise in a file beside them that only he may read.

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
    // Where the vault's key is kept, for the log (never the key itself); empty when unknown.
    virtual QString OndeEstaAChave() const { return {}; }
};

// A keeper of a vault's key outside the vault's folder: the desktop's secret service.
class IGuardaChaveCofre
{
public:
    virtual ~IGuardaChaveCofre() = default;
    // Whether the service answers on this session (asked once; a failure counts as not).
    virtual bool Disponivel() = 0;
    // The key kept, empty when none is kept yet.
    virtual Resultado<QByteArray> Ler() = 0;
    virtual ResultadoSimples Gravar(const QByteArray& chave) = 0;
    // The service's name for the log ("serviço de segredos da sessão").
    virtual QString Descricao() const = 0;
};

// The vault of the running program's services; the platform's own, in the user's folder, when
// none is installed.
std::shared_ptr<ICofreSegredos> CofreSegredos();

// The platform's own vault: DPAPI on Windows, the enciphered files elsewhere.
std::unique_ptr<ICofreSegredos> CriarCofreDaPlataforma();

// The enciphered files (AES-256-GCM) in `pasta`: one file per value, named by a digest of its
// name, and the key in the file "chave"; the folder 0700, the files 0600.
std::unique_ptr<ICofreSegredos> CriarCofreEmPasta(const QString& pasta);

// The same files with the key kept by `servico` while it answers: a key found in the file
// "chave" moves into the service (the file is removed and the mark "chave.servico" left in its
// place). Where the service does not answer, the file "chave" as above, except that a vault
// whose key went into the service is refused rather than given a new key.
std::unique_ptr<ICofreSegredos> CriarCofreEmPasta(const QString& pasta,
                                                  std::unique_ptr<IGuardaChaveCofre> servico);

// The desktop's secret service of this session through QtKeychain (the freedesktop Secret
// Service or KWallet), holding the key of the vault in `pasta`; none where no session bus runs
// (nor on Windows, whose vault is DPAPI's).
std::unique_ptr<IGuardaChaveCofre> CriarGuardaServicoSessao(const QString& pasta);

// The user's vault folder: "Tarvel/Fiscor/Cofre" of his configuration folder.
QString PastaCofreUsuario();
