#pragma once
// A per-user, machine-wide single-instance lock by name (a named mutex on Windows).

#include <QString>

#include <memory>

class QLockFile;

class TTravaInstancia
{
public:
    explicit TTravaInstancia(const QString& nome);
    ~TTravaInstancia();
    TTravaInstancia(const TTravaInstancia&) = delete;
    TTravaInstancia& operator=(const TTravaInstancia&) = delete;

    // Takes the lock; false when another live process (or another object) holds it.
    bool Adquirir();
    bool Adquirida() const;
    void Liberar();

    // True when some process holds a lock of that name now.
    static bool Existe(const QString& nome);

private:
    QString FNome;
    std::unique_ptr<QLockFile> FArquivo;
    void* FHandle = nullptr;   // Windows mutex handle
};
