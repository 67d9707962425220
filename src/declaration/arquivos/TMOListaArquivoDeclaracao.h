#pragma once
// The file list specialised for declarations: each recorded file keeps a copy of the declaration
// last loaded from it, so that loading an unchanged file gives that copy without reading it again.

#include "TMOListaDetalheArquivo.h"

#include <QString>

#include <memory>
#include <vector>

class TDeclaracao;

class TMOListaArquivoDeclaracao : public TMOListaDetalheArquivo
{
public:
    TMOListaArquivoDeclaracao();
    ~TMOListaArquivoDeclaracao() override;

    // The list's own working declaration.
    TDeclaracao& GetMODeclaracao() { return *FMODeclaracao; }
    const TDeclaracao& GetMODeclaracao() const { return *FMODeclaracao; }
    void SetMODeclaracao(const TDeclaracao& declaracao);

    using TMOListaDetalheArquivo::Adicionar;
    // Records a loaded declaration under its Arquivo. When that file is listed (exactly): if it
    // changed since it was recorded, the cached copy takes the declaration's content; then the
    // declaration takes the cached copy's content. When not listed: a new detail with a copy of
    // the declaration. -1 when the file does not exist or is listed in another letter case.
    int Adicionar(TDeclaracao& declaracao);

    // Loads `arquivo` into `declaracao` through the cache: when the file is recorded and has
    // not changed since, the declaration becomes the cached copy (result 0, nothing read);
    // otherwise the file is loaded and, when that succeeds, recorded with the times seen before
    // the load, so a file rewritten during the load counts as changed next time. A failed load
    // (result 10) drops the file's cached copy. A partial load is served from a full copy too;
    // a full load is never served from a partial one.
    int Carregar(TDeclaracao& declaracao, const QString& arquivo, bool parcial = false);

    // The cached copy of the file at that index, or nullptr.
    const TDeclaracao* DeclaracaoEmCache(int indice) const;

    // Paths and times of the other list (not its cached copies, so every file is read again on
    // its next load here), and its working declaration.
    void Assign(const TMOListaArquivoDeclaracao& origem);

private:
    TDeclaracao* Copia(int indice) const;
    TDeclaracao& CriarCopia(int indice);
    void DescartarCopia(int indice);

    std::unique_ptr<TDeclaracao> FMODeclaracao;
    // The cached copies, owned here, by detail index (attached to their details too).
    std::vector<std::unique_ptr<TDeclaracao>> FCopias;
};
