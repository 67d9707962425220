#pragma once
// A list of recorded files (TMODetalheArquivo) that tells whether a file changed since it was
// recorded.

#include "TMODetalheArquivo.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

struct TTemposArquivo;

class TMOListaDetalheArquivo
{
public:
    TMOListaDetalheArquivo() = default;
    virtual ~TMOListaDetalheArquivo();
    TMOListaDetalheArquivo(const TMOListaDetalheArquivo&) = delete;
    TMOListaDetalheArquivo& operator=(const TMOListaDetalheArquivo&) = delete;

    int RecordCount() const { return static_cast<int>(FDetalheArquivo.size()); }
    // The detail at that index (0 .. RecordCount() - 1). Changing a detail's path through the
    // writable reference is allowed: the list finds it by its new path afterwards.
    TMODetalheArquivo& GeTMODetalheArquivo(int indice);
    const TMODetalheArquivo& GeTMODetalheArquivo(int indice) const;
    // Copies a detail's path and times into the detail at that index.
    void SeTMODetalheArquivo(int indice, const TMODetalheArquivo& detalhe);

    // -1, adding nothing, when the file does not exist or the list already holds it (in any
    // letter case); otherwise appends a detail with the file's current times and gives its index.
    int Adicionar(const QString& arquivo);
    // True when some detail's path equals the given one ignoring letter case.
    bool ArquivoNaLista(const QString& arquivo) const;
    // The index of the first detail whose path equals the given one exactly, or -1.
    int DetalheIndex(const QString& arquivo) const;
    // False when the file does not exist or is not listed (exactly); otherwise compares the
    // listed detail with the file's current state, which the detail then keeps.
    bool ArquivoAlterado(const QString& arquivo);

    // Same length as the source, each detail taking the source's path and times; attached
    // objects are not copied.
    void Assign(const TMOListaDetalheArquivo& origem);

protected:
    // Appends a detail for a file whose times were just read (the caller knows it exists and is
    // not listed) and gives its index.
    int Acrescentar(const QString& arquivo, const TTemposArquivo& tempos);
    TMODetalheArquivo& Detalhe(int indice) { return *FDetalheArquivo[std::size_t(indice)]; }

    std::vector<std::unique_ptr<TMODetalheArquivo>> FDetalheArquivo;

private:
    // The paths as they are spelt and in case-folded form, to the first index that holds them;
    // rebuilt when a detail may have been changed from outside.
    void Indexar(int indice) const;
    void ConferirIndices() const;
    mutable QHash<QString, int> FPorCaminho;
    mutable QHash<QString, int> FPorCaminhoDobrado;
    mutable bool FIndicesSujos = false;
};
