#pragma once
// Machine-wide settings that the product keeps in the Windows registry (HKEY_LOCAL_MACHINE):
// the per-year data folder, the sync program's folder, the DARF captcha area, and so on.
// On Windows this is the real registry; elsewhere an INI file in the install root.

#include <QString>

#include <memory>
#include <optional>

class IConfiguracoesMaquina
{
public:
    virtual ~IConfiguracoesMaquina() = default;

    // Reads value `nome` of key `chave` ("SOFTWARE\\Tarvel\\TvFiscor\\2025\\DIR_P"; "\\" or "/"
    // separate levels). An empty `nome` is the key's default (unnamed) value. Absent key or value,
    // or any failure to read, gives std::nullopt. Nothing is cached between calls.
    virtual std::optional<QString> Ler(const QString& chave, const QString& nome) const = 0;

    // Writes a text value, creating the key when missing. False on any failure.
    virtual bool Gravar(const QString& chave, const QString& nome, const QString& valor) = 0;

    // True when the key exists.
    virtual bool ExisteChave(const QString& chave) const = 0;
};

// The settings store of the running program's services; the platform's own when none is
// installed. The object answered never changes: each call goes to the store installed at that
// time. Thread-safe.
IConfiguracoesMaquina& ConfiguracoesMaquina();

// The platform's own store: the registry on Windows, else the INI file of the install root.
std::unique_ptr<IConfiguracoesMaquina> CriarConfiguracoesDaPlataforma();

// The INI-file store used where there is no Windows registry: `arquivo` holds one section per key.
// Every write leaves the file readable and writable by its owner only (0600).
std::unique_ptr<IConfiguracoesMaquina> CriarConfiguracoesEmArquivo(const QString& arquivo);
